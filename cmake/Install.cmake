# What `cmake --install` puts under the prefix (and debian/rules into the Debian package):
#   bin/ironmaw (games/ironmaw in the package), the front executable
#   lib/<triplet>/ironmaw/libironmaw.so, the program's private library, which the front loads
#     (lib/ironmaw/ where the prefix has no multiarch folder, as /usr/local and /opt do)
#   share/man/man6/ironmaw.6.gz
#   share/doc/ironmaw/README.md, the user's guide (docs/README.md), with the pictures it shows
#     (map.png drawn by the built program, the others from docs/); copyright and changelog.gz
#     (from debian/)
#   share/applications/ironmaw.desktop, ironmaw-window.desktop (the program in its own window)
#   share/icons/hicolor/scalable/apps/ironmaw.svg
# The manual page and the desktop entries name installed paths (the documents, the program),
# so they are filled in at install time, for the prefix actually installed to (which
# `cmake --install --prefix` may change after the configure step).
include(GNUInstallDirs)

set(IRONMAW_DIST ${PROJECT_SOURCE_DIR}/dist)
find_program(IRONMAW_GZIP gzip REQUIRED)

# The manual page as the configured prefix gives it, to read before installing:
# man -l build/ironmaw.6
set(IRONMAW_FULL_DOCDIR ${CMAKE_INSTALL_FULL_DOCDIR})
set(IRONMAW_FULL_LIBRARY ${CMAKE_INSTALL_FULL_LIBDIR}/ironmaw/libironmaw.so)
configure_file(${IRONMAW_DIST}/ironmaw.6.in ${CMAKE_BINARY_DIR}/ironmaw.6 @ONLY)

# The release notes, compressed as Debian wants them (no name or time stamp in the gzip header).
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${IRONMAW_GZIP} -9nc ${PROJECT_SOURCE_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog
  COMMENT "Compressing the changelog")

# The exported map, as the built program draws it.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/map.png
  COMMAND ironmaw --export-map ${CMAKE_BINARY_DIR}/map.png
  DEPENDS ironmaw ironmaw_program
  COMMENT "Drawing the exported map")
add_custom_target(ironmaw_install_files ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_BINARY_DIR}/map.png)

# The installed front finds the library from its own folder (src/CMakeLists.txt).
install(TARGETS ironmaw_installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ironmaw_program LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/ironmaw)
install(FILES ${PROJECT_SOURCE_DIR}/docs/README.md ${CMAKE_BINARY_DIR}/map.png
              ${PROJECT_SOURCE_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The pictures the user's guide links to (Markdown pictures and <img src>), beside it (the map
# is the one drawn above).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/README.md)
file(READ ${PROJECT_SOURCE_DIR}/docs/README.md guide)
# Without its brackets, which would keep a CMake list of the matches from splitting.
string(REGEX REPLACE "[][]" "" guide "${guide}")
string(REGEX MATCHALL "\\([^()/ ]+\\.png\\)|src=\"[^\"/]+\\.png\"" guide_links "${guide}")
set(guide_pictures)
foreach(link IN LISTS guide_links)
  string(REGEX REPLACE "^(\\(|src=\")|(\\)|\")$" "" picture "${link}")
  if(NOT picture STREQUAL "map.png")
    list(APPEND guide_pictures ${PROJECT_SOURCE_DIR}/docs/${picture})
  endif()
endforeach()
list(REMOVE_DUPLICATES guide_pictures)
install(FILES ${guide_pictures} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${IRONMAW_DIST}/ironmaw.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# At install time: the manual page (compressed) and the desktop entries for the prefix
# installed to.
install(CODE "
  set(IRONMAW_DIST \"${IRONMAW_DIST}\")
  set(IRONMAW_GZIP \"${IRONMAW_GZIP}\")
  set(IRONMAW_STAGE \"${CMAKE_BINARY_DIR}/install-stage\")
  set(IRONMAW_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(IRONMAW_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
  set(IRONMAW_PRIVATE_LIBDIR \"${CMAKE_INSTALL_LIBDIR}/ironmaw\")
  set(IRONMAW_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(IRONMAW_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(IRONMAW_RELEASE_DATE \"${IRONMAW_RELEASE_DATE}\")
  set(IRONMAW_HOMEPAGE \"${IRONMAW_HOMEPAGE}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/InstallConfigured.cmake\")")
