# Finds the libraries ironmaw builds on. A missing one stops the configure step with one line
# that names the Debian/Ubuntu package to install. Nothing here installs anything:
# tools/install-packages.sh does that, before CMake runs.

# The first line says it all; `make` shows only that line (see the Makefile's configure step).
function(ironmaw_missing what package)
  message(NOTICE "ironmaw needs ${what}: install the package ${package} (Debian/Ubuntu: apt-get install ${package})")
  message(FATAL_ERROR "missing ${package}")
endfunction()

find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  ironmaw_missing("pkg-config" "pkg-config")
endif()

pkg_check_modules(NCURSESW QUIET IMPORTED_TARGET ncursesw)
if(NOT NCURSESW_FOUND)
  ironmaw_missing("the ncursesw library" "libncurses-dev")
endif()

find_package(PNG QUIET)
if(NOT PNG_FOUND)
  ironmaw_missing("libpng" "libpng-dev")
endif()

if(IRONMAW_WINDOW)
  pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
  if(NOT SDL2_FOUND)
    ironmaw_missing("SDL2 for the window (or configure with -DIRONMAW_WINDOW=OFF)" "libsdl2-dev")
  endif()
endif()

# Only the tests use these: the program itself builds without them.
if(IRONMAW_TESTS)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    ironmaw_missing("GoogleTest" "libgtest-dev")
  endif()
  pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  if(NOT VTERM_FOUND)
    ironmaw_missing("libvterm" "libvterm-dev")
  endif()
  if(IRONMAW_WINDOW)
    # The window test talks to the X server itself: it reads the window's pixels and closes it.
    find_package(X11 QUIET)
    if(NOT X11_FOUND)
      ironmaw_missing("Xlib for the window test" "libx11-dev")
    endif()
  endif()
endif()

if(IRONMAW_BENCH)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    ironmaw_missing("Google Benchmark" "libbenchmark-dev")
  endif()
endif()
