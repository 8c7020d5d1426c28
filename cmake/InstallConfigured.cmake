# Runs at install time (see Install.cmake), where CMAKE_INSTALL_PREFIX is the prefix being
# installed to: fills in the manual page and the desktop entries with the installed paths, and
# installs them. DESTDIR, if set, is added by file(INSTALL).

# A GNUInstallDirs folder under the prefix, unless it was given as an absolute path.
function(ironmaw_full_path relative out)
  if(IS_ABSOLUTE "${relative}")
    set(${out} "${relative}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${relative}" PARENT_SCOPE)
  endif()
endfunction()
ironmaw_full_path("${IRONMAW_BINDIR}" IRONMAW_FULL_BINDIR)
ironmaw_full_path("${IRONMAW_DOCDIR}" IRONMAW_FULL_DOCDIR)
ironmaw_full_path("${IRONMAW_PRIVATE_LIBDIR}" full_private_libdir)
set(IRONMAW_FULL_LIBRARY "${full_private_libdir}/libironmaw.so")
ironmaw_full_path("${IRONMAW_MANDIR}" full_mandir)
ironmaw_full_path("${IRONMAW_DATADIR}" full_datadir)

file(MAKE_DIRECTORY "${IRONMAW_STAGE}")
configure_file("${IRONMAW_DIST}/ironmaw.6.in" "${IRONMAW_STAGE}/ironmaw.6" @ONLY)
execute_process(COMMAND "${IRONMAW_GZIP}" -9nc "${IRONMAW_STAGE}/ironmaw.6"
                OUTPUT_FILE "${IRONMAW_STAGE}/ironmaw.6.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip of the manual page failed: ${status}")
endif()
file(INSTALL DESTINATION "${full_mandir}/man6" TYPE FILE FILES "${IRONMAW_STAGE}/ironmaw.6.gz")

foreach(entry ironmaw ironmaw-window)
  configure_file("${IRONMAW_DIST}/${entry}.desktop.in" "${IRONMAW_STAGE}/${entry}.desktop" @ONLY)
  file(INSTALL DESTINATION "${full_datadir}/applications" TYPE FILE
       FILES "${IRONMAW_STAGE}/${entry}.desktop")
endforeach()
