# What `cmake --install` puts where, and the Debian package CPack builds from
# the same rules (`make deb`). The programs find the console fonts in
# /usr/share/consolefonts, which the package gets from console-setup-linux.
include(GNUInstallDirs)

set(VEL_PACKAGE_MAINTAINER "vel72k maintainers <maintainers@users.noreply.c-seed-95ba6e70.example>"
    CACHE STRING "The Maintainer field of the Debian package")

# Manual pages and the changelog are installed compressed, as Debian wants
# them; gzip -n keeps the archives free of names and times, so two builds
# give the same bytes. Done at configure time so that a build of the
# programs alone (the run preset) can still be installed.
set(vel_compressed ${PROJECT_BINARY_DIR}/compressed)
file(MAKE_DIRECTORY ${vel_compressed})
function(vel_gzip source target)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${target} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip of ${source} failed")
  endif()
endfunction()

install(TARGETS vel72krt rec72krt tr72k-sim polycorder-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window front end, loaded by the programs when a run opens a window.
if(TARGET vel72k_window)
  install(TARGETS vel72k_window LIBRARY DESTINATION lib/vel72k)
endif()

foreach(page vel72krt rec72krt tr72k-sim polycorder-sim)
  vel_gzip(${PROJECT_SOURCE_DIR}/man/${page}.1 ${vel_compressed}/${page}.1.gz)
  install(FILES ${vel_compressed}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The sample data whole, the Polycorder files in their folder.
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vel72k)

install(FILES packaging/vel72krt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128)
  install(FILES packaging/vel72krt-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vel72krt.png)
endforeach()

vel_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${vel_compressed}/changelog.gz)
install(FILES packaging/copyright ${vel_compressed}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Without the console fonts the programs draw every glyph themselves; say
# so at install time rather than leave the user wondering.
install(CODE [[
  if(NOT EXISTS /usr/share/consolefonts/Uni2-VGA16.psf.gz)
    message(WARNING "The console fonts are missing (/usr/share/consolefonts/Uni2-VGA16.psf.gz): "
                    "install the Debian package console-setup-linux for the programs' screen font.")
  endif()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vel72k)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VEL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VEL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ground conductivity survey processing and field logging")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The survey suite of the TR72K ground-conductivity meter: vel72krt loads,
plots, edits, lists and saves survey lines of data files (*.K72), writes
contour and GPS-merged XYZ files, plots on pen plotters, LaserJets and
dot-matrix printers and copies files from a Polycorder field logger;
rec72krt logs the instrument over a serial port with a live graph.
tr72k-sim and polycorder-sim play the instrument and the field logger on
a pseudo-terminal. The programs run in a desktop window, in a terminal or
scripted from key files, with the screens and file formats of the DOS
programs they replace.")
# The Debian packages of the libraries the programs link (SDL2, libpng,
# zlib, cairo, fontconfig, the C and C++ runtimes; the versions are those
# dpkg-shlibdeps finds for a build on Debian 12) and of the console fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.35), libstdc++6 (>= 11), libgcc-s1 (>= 3.0), libsdl2-2.0-0 (>= 2.0.12), libpng16-16 (>= 1.6.2-1), zlib1g (>= 1:1.2.0), libcairo2 (>= 1.7.2), libfontconfig1 (>= 2.12.6), console-setup-linux")
include(CPack)
