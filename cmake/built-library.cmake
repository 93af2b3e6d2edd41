# A library built by one of the cross builds' scripts (tools/windows.sh,
# tools/web.sh), under the target name pkg-config gives it on Linux, so the
# rest of the build names it the same way on every system.
function(pelikor_built_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBRARIES;DEFINITIONS" ${ARGN})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBRARIES}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINITIONS}")
endfunction()
