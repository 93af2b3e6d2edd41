// A program's start on Windows: the parent's console for a window program,
// binary standard streams, and the arguments in UTF-8 from the wide command
// line.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/program.h"
#include "platform/system/windows_text.h"

namespace plat {

namespace {

bool hasHandle(DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

// A window program gets no console. Started from one, it takes its
// parent's, unless its output already goes somewhere (a file, a pipe).
void attachParentConsole() {
    if (hasHandle(STD_OUTPUT_HANDLE) && hasHandle(STD_ERROR_HANDLE)) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!hasHandle(STD_OUTPUT_HANDLE)) (void)std::freopen("CONOUT$", "w", stdout);
    if (!hasHandle(STD_ERROR_HANDLE)) (void)std::freopen("CONOUT$", "w", stderr);
}

std::vector<std::string> arguments;
std::vector<char*> argumentPointers;

}  // namespace

void startProgram(int& argc, char**& argv) {
    attachParentConsole();
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return;
    arguments.clear();
    for (int i = 0; i < count; ++i) arguments.push_back(fromWide(wide[i]));
    LocalFree(wide);
    argumentPointers.clear();
    for (std::string& a : arguments) argumentPointers.push_back(a.data());
    argumentPointers.push_back(nullptr);
    argc = count;
    argv = argumentPointers.data();
}

}  // namespace plat
