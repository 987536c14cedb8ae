# `cpack -G DEB` in the build folder: itinerix_<version>_<arch>.deb holding what
# `cmake --install` installs, under /usr. Its Qt dependencies come from dpkg-shlibdeps; it
# has no maintainer scripts, as Debian's own triggers refresh the desktop and MIME databases.
set(CPACK_PACKAGE_NAME itinerix)
set(CPACK_PACKAGE_VENDOR "The Itinerix developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor of travel descriptions: map sheets, places, ways, pictures and routes")
set(CPACK_PACKAGE_DESCRIPTION [=[
Itinerix records one journey in one travel file (.trv, XML text): who
travelled and when, a free-text description, map sheets on which places, the
ways between them and pictures are laid out, and routes made of sections that
run along those ways.

The editor shows any number of map and route windows in one main window, with
a property dialog for every object, undo and redo, recovery of unsaved work
after a crash, printing, and export of a sheet to PNG, SVG or PDF and of the
whole travel to a web page. It comes with a sample travel.

itinerix-tool checks, re-saves, renders and publishes travel files from the
command line.]=])
set(CPACK_PACKAGE_CONTACT "The Itinerix developers <itinerix@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://itinerix.github.io/)
# The window-system plugins are loaded at run time, out of dpkg-shlibdeps' sight.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
