# The libraries of the web build, as tools/web.sh built them with emscripten
# into PELIKOR_WEB_DEPS, under the target names pkg-config gives them on
# Linux. PELIKOR_WEB_OUTPUT is where the page (www/) and the node runner
# (runner/) go.
if(NOT PELIKOR_WEB_DEPS OR NOT EXISTS ${PELIKOR_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "PELIKOR_WEB_DEPS must name the libraries tools/web.sh built")
endif()
set(PELIKOR_WEB_OUTPUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the page (www/) and the node runner (runner/) go")
set(deps ${PELIKOR_WEB_DEPS})

include(${CMAKE_CURRENT_LIST_DIR}/built-library.cmake)

# The game has its own main: SDL's is not wanted.
pelikor_built_library(SDL2 INCLUDES ${deps}/include/SDL2 DEFINITIONS SDL_MAIN_HANDLED LIBRARIES ${deps}/lib/libSDL2.a)
pelikor_built_library(FREETYPE INCLUDES ${deps}/include/freetype2
  LIBRARIES ${deps}/lib/libfreetype.a ${deps}/lib/libz.a)
pelikor_built_library(PNG INCLUDES ${deps}/include/libpng16 LIBRARIES ${deps}/lib/libpng16.a ${deps}/lib/libz.a)
pelikor_built_library(IMGUI INCLUDES ${deps}/include/imgui LIBRARIES ${deps}/lib/libimgui.a PkgConfig::SDL2)
