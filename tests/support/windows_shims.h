// The few POSIX calls the tests use, on Windows: put in front of every test
// file of a Windows build, so the cases read the same on both systems.
#pragma once
#ifdef _WIN32
#include <direct.h>
#include <stdlib.h>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && getenv(name)) return 0;
    return _putenv_s(name, value);
}
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
inline int mkdir(const char* path, int) { return _mkdir(path); }
#endif
