# What `cmake --install` puts under the prefix, and the Debian package CPack builds from it:
#   bin/ironmaw
#   share/man/man6/ironmaw.6.gz
#   share/doc/ironmaw/README.md, map.png (drawn by the built program), copyright, changelog.gz
#   share/applications/ironmaw.desktop, ironmaw-window.desktop (the program in its own window)
#   share/icons/hicolor/scalable/apps/ironmaw.svg
include(GNUInstallDirs)

set(IRONMAW_DIST ${PROJECT_SOURCE_DIR}/dist)

# The manual page carries the project's version; installed compressed, as Debian wants it.
find_program(IRONMAW_GZIP gzip REQUIRED)
configure_file(${IRONMAW_DIST}/ironmaw.6.in ${CMAKE_BINARY_DIR}/ironmaw.6 @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/ironmaw.6.gz
  COMMAND ${IRONMAW_GZIP} -9nc ${CMAKE_BINARY_DIR}/ironmaw.6 > ${CMAKE_BINARY_DIR}/ironmaw.6.gz
  DEPENDS ${CMAKE_BINARY_DIR}/ironmaw.6
  COMMENT "Compressing the manual page")

# The release notes, in Debian's form, compressed likewise.
configure_file(${IRONMAW_DIST}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${IRONMAW_GZIP} -9nc ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/changelog
  COMMENT "Compressing the changelog")

# The exported map, as the built program draws it.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/map.png
  COMMAND ironmaw --export-map ${CMAKE_BINARY_DIR}/map.png
  DEPENDS ironmaw
  COMMENT "Drawing the exported map")
add_custom_target(ironmaw_install_files ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/ironmaw.6.gz ${CMAKE_BINARY_DIR}/changelog.gz
                          ${CMAKE_BINARY_DIR}/map.png)

install(TARGETS ironmaw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/ironmaw.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/map.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${IRONMAW_DIST}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${IRONMAW_DIST}/ironmaw.desktop ${IRONMAW_DIST}/ironmaw-window.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${IRONMAW_DIST}/ironmaw.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# `make package`: ironmaw_<version>_<arch>.deb. (The Makefile configures it with
# CMAKE_INSTALL_BINDIR=games, since Debian keeps games in /usr/games.)
set(CPACK_GENERATOR DEB)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME ironmaw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "the ironmaw authors <ironmaw@example.org>" CACHE STRING
    "The package's maintainer, as Debian writes it: name <address>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program loads SDL2 only for --window, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
# It loads libpng when it first encodes a picture (an export, a kitty picture) and the
# terminfo library when it first looks up a terminal, so dpkg-shlibdeps sees neither; the
# package depends on them by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpng16-16, libtinfo6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game master's companion for a fantasy adventure module")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ironmaw is a full-screen, keyboard-driven 80x25 colour program that a game
master keeps open at the table while running the adventure module Raiders of
the Ironmaw Clan, for three to six characters of first or second level.
It shows the dungeon map (as a picture where the terminal can show one), the
background for the game master and the description of each of the 17 rooms,
works out saving throws and to-hit rolls from its rule tables, and rolls dice.
It runs in a terminal or, with SDL2 installed, in a desktop window with the
PC display's exact look. It can also write the map as a PNG picture and the
whole module as one printable HTML document.")
include(CPack)
