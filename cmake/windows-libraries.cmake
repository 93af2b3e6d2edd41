# The libraries of the Windows build, as tools/windows.sh built them into
# PELIKOR_WINDOWS_DEPS, under the target names pkg-config gives them on
# Linux. Static throughout: the programs need no DLL beside them.
if(NOT PELIKOR_WINDOWS_DEPS OR NOT EXISTS ${PELIKOR_WINDOWS_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "PELIKOR_WINDOWS_DEPS must name the libraries tools/windows.sh built")
endif()
set(deps ${PELIKOR_WINDOWS_DEPS})

include(${CMAKE_CURRENT_LIST_DIR}/built-library.cmake)

# The game has its own main: SDL's is not wanted.
pelikor_built_library(SDL2 INCLUDES ${deps}/include/SDL2 DEFINITIONS SDL_MAIN_HANDLED
  LIBRARIES ${deps}/lib/libSDL2.a m user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi
  shell32 dinput8)
pelikor_built_library(FREETYPE INCLUDES ${deps}/include/freetype2 LIBRARIES ${deps}/lib/libfreetype.a)
pelikor_built_library(PNG INCLUDES ${deps}/include/libpng16
  LIBRARIES ${deps}/lib/libpng16.a /usr/x86_64-w64-mingw32/lib/libz.a)
pelikor_built_library(IMGUI INCLUDES ${deps}/include/imgui LIBRARIES ${deps}/lib/libimgui.a PkgConfig::SDL2)
