// The process helper: fork and exec on POSIX systems, CreateProcessW on
// Windows; the outputs go through files in a fresh folder. A child that
// outlives the time limit is killed, so a hung program fails its test
// instead of stopping the whole suite where no runner watches the clock.
#include "support/process.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#endif

#include "platform/temporary_folder.h"

namespace testing_support {

namespace {

// Longer than any program of the suite takes on a slow machine (the complete
// game under Wine on two cores is well under a minute).
constexpr int TimeLimitSeconds = 600;

// A file that cannot be opened gives an empty string, so a child that never got as far as writing
// has empty texts here, not an error.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

#ifdef _WIN32
// Narrow strings are taken as UTF-8, whatever the system's code page is.
std::wstring wide(const std::string& s) { return std::filesystem::u8path(s).wstring(); }

// The quoting CommandLineToArgvW undoes.
std::wstring quoted(const std::wstring& a) {
    // An empty argument still gets its quotes; without them it would vanish from the command line
    // and shift the ones after it.
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
    std::wstring out = L"\"";
    size_t slashes = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes are special only in front of a quote. There each is doubled and one more
        // escapes the quote itself, so one backslash and a quote become three backslashes and a
        // quote. In front of any other character the count stays as it was.
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    // Trailing backslashes come to stand before the closing quote, so they are doubled too;
    // otherwise the last one would escape that quote.
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}

int run(const std::vector<std::string>& arguments, const std::string& directory, const std::filesystem::path& out,
        const std::filesystem::path& err, bool& timedOut) {
    // Marks the three handles as inheritable. Together with the TRUE passed to CreateProcessW this
    // lets the child use them as its standard streams.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE o = CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE e = CreateFileW(err.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
    std::wstring line;
    for (const std::string& a : arguments) line += (line.empty() ? L"" : L" ") + quoted(wide(a));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = in;
    start.hStdOutput = o;
    start.hStdError = e;
    PROCESS_INFORMATION process{};
    std::wstring folder = directory.empty() ? std::wstring() : wide(directory);
    int status = -1;
    // CreateProcessW may write into the command line, so it gets the string's own buffer. With no
    // application name given, the program is the first argument on the line.
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &start, &process)) {
        if (WaitForSingleObject(process.hProcess, DWORD(TimeLimitSeconds) * 1000) == WAIT_TIMEOUT) {
            timedOut = true;
            TerminateProcess(process.hProcess, 1);
            // TerminateProcess returns before the process is gone. Waiting here means the child
            // has ended before its output is read and the folder removed; the status stays -1.
            WaitForSingleObject(process.hProcess, INFINITE);
        } else {
            DWORD code = 0;
            if (GetExitCodeProcess(process.hProcess, &code)) status = int(code);
        }
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(o);
    CloseHandle(e);
    CloseHandle(in);
    return status;
}
#else
int run(const std::vector<std::string>& arguments, const std::string& directory, const std::filesystem::path& out,
        const std::filesystem::path& err, bool& timedOut) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Opened before the chdir below, so relative paths would still count from the parent's
        // directory.
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = ::open("/dev/null", O_RDONLY);
        // _exit leaves at once, without running the exit handlers or flushing the stdio buffers
        // copied from the test program. A child that fails before the program starts ends with
        // status 127.
        if (o < 0 || e < 0 || in < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(127);
        if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execv does not search PATH, and it runs after the chdir, so a relative program path
        // counts from the new directory. It returns only on failure.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The steady clock does not jump when the system time is set, so the limit keeps its length.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(TimeLimitSeconds);
    int raw = 0;
    for (;;) {
        // With WNOHANG the call returns 0 while the child still runs, so the loop polls about
        // every 2 ms. The time is checked only after this, so a child found finished is not
        // counted as timed out.
        pid_t done = waitpid(child, &raw, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() > giveUp) {
            timedOut = true;
            kill(child, SIGKILL);
            // The killed child is still collected, so no zombie stays behind; a signal that
            // interrupts the wait only repeats it.
            while (waitpid(child, &raw, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& arguments, const std::string& directory) {
    ProcessResult r;
    if (arguments.empty()) return r;
    std::filesystem::path scratch = plat::makeTemporaryFolder("pelikor-process-");
    if (scratch.empty()) return r;
    bool timedOut = false;
    // Files take any amount of output, whereas a child writing to a pipe nobody reads would block
    // once it was full.
    r.status = run(arguments, directory, scratch / "output", scratch / "errors", timedOut);
    r.output = readAll(scratch / "output");
    r.errors = readAll(scratch / "errors");
    // What the child wrote before it was killed is kept, and the reason is added after it.
    if (timedOut) r.errors += "\n" + arguments[0] + " was killed after " + std::to_string(TimeLimitSeconds) + " s\n";
    std::error_code ec;
    // With an error code given, a folder that cannot be deleted does not throw and lose the
    // result.
    std::filesystem::remove_all(scratch, ec);
    return r;
}

std::string buildProgram(const std::string& name) {
#ifdef _WIN32
    return std::string(PELIKOR_BINARY_DIR) + "/" + name + ".exe";
#else
    return std::string(PELIKOR_BINARY_DIR) + "/" + name;
#endif
}

}  // namespace testing_support
