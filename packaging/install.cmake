# The install and the Debian package.
#
# `cmake --install` puts the game in bin/ and its data in share/pelikor,
# where it looks for it from the executable (../share/pelikor), so both
# paths stay fixed whatever the prefix; the desktop entry, the icons and the
# AppStream data where desktops and software centres look for them; the
# manual page, the licence and the third-party notices.
#
# `cpack -G DEB` packages the same install under /usr, except that Debian
# wants a game's program in /usr/games and a copyright file in place of
# LICENSE: those two differ by component, everything else is shared.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(GZIP gzip REQUIRED)

set(packaging ${CMAKE_CURRENT_LIST_DIR})
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
set(doc_dir share/doc/pelikor)
set(PELIKOR_MAINTAINER "The Pelikor developers <developers@pelikor.invalid>" CACHE STRING
    "The Debian package's Maintainer: the project has no mail of its own yet")

# The changelog as Debian reads it: gzip -n, so the package's bytes do not
# depend on the build's time.
set(changelog_gz ${packaging_out}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}
  COMMAND ${GZIP} -9nc ${packaging}/changelog > ${changelog_gz}
  DEPENDS ${packaging}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(pelikor-changelog DEPENDS ${changelog_gz})
add_dependencies(pelikor pelikor-changelog)

# The manual page from the program's own --help and the help text's keys,
# remade whenever the program is (and so when the changelog or the maker
# change). A cross build's program does not run here, so it has none.
if(NOT CMAKE_CROSSCOMPILING)
  set(manpage ${packaging_out}/pelikor.6)
  add_custom_command(TARGET pelikor POST_BUILD
    COMMAND Python3::Interpreter ${packaging}/make-manpage.py $<TARGET_FILE:pelikor>
            ${PROJECT_SOURCE_DIR}/resources/help/pelikor.txt ${packaging}/changelog ${manpage}
    COMMENT "Writing the manual page pelikor.6"
    VERBATIM)
  set_property(TARGET pelikor APPEND PROPERTY LINK_DEPENDS ${packaging}/changelog ${packaging}/make-manpage.py)
endif()

# Bind every symbol at start so the relocations can be made read-only.
target_link_options(pelikor PRIVATE -Wl,-z,relro,-z,now)

install(TARGETS pelikor RUNTIME DESTINATION bin COMPONENT local)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir} COMPONENT local)
install(TARGETS pelikor RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${packaging}/copyright DESTINATION ${doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)
# A stripped program still carries the compilers' notes; Debian's own
# tools take them out as well.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/pelikor\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT debian EXCLUDE_FROM_ALL)

install(FILES ${PELIKOR_MUSIC_FILES} DESTINATION share/pelikor COMPONENT data)
install(FILES ${packaging}/pelikor.desktop DESTINATION share/applications COMPONENT data)
install(FILES ${packaging}/io.github.pelikor.pelikor.metainfo.xml DESTINATION share/metainfo COMPONENT data)
install(DIRECTORY ${packaging}/icons/ DESTINATION share/icons/hicolor COMPONENT data)
if(NOT CMAKE_CROSSCOMPILING)
  install(FILES ${manpage}.gz DESTINATION share/man/man6 COMPONENT data)
endif()
install(FILES ${packaging}/THIRD-PARTY-NOTICES.txt ${changelog_gz} DESTINATION ${doc_dir} COMPONENT data)

set(CPACK_GENERATOR DEB)
# One package of the components Debian's layout takes.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL data debian)
set(CPACK_PACKAGE_NAME pelikor)
set(CPACK_PACKAGE_VENDOR "The Pelikor developers")
set(CPACK_PACKAGE_CONTACT "${PELIKOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "windowed 3D polygon shoot-'em-up")
set(CPACK_PACKAGE_DESCRIPTION "You fly the ship Pelikor low over a flat field toward a stream of enemies,
through five stages, each ended by a boss. Everything 3D is drawn by the
game's own software engine, shown through a 256-colour palette.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the program links; the text is laid out for
# the Liberation faces; the music needs a General MIDI soundfont, and the
# game's Japanese messages a Japanese face.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm, fonts-ipafont-gothic")
include(CPack)
