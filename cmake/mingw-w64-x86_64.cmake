# 64-bit Windows with Debian's mingw-w64: the -posix compilers, whose
# threads back std::thread and std::mutex. PELIKOR_WINDOWS_DEPS is the
# prefix the libraries were built into (tools/windows.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${PELIKOR_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The dependencies' own try_compile runs need to see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PELIKOR_WINDOWS_DEPS)

# pkg-config answers for the cross-built libraries only.
if(PELIKOR_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} ${PELIKOR_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# One file per program: the C and C++ runtimes and the threads linked in,
# so nothing but the system's DLLs is needed beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
