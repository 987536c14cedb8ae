# `cpack -G DEB` in the build folder: itinerix_<version>_<arch>.deb holding what
# `cmake --install` installs, under /usr. Its Qt dependencies come from dpkg-shlibdeps; it
# has no maintainer scripts, as Debian's own triggers refresh the desktop and MIME databases.
set(CPACK_PACKAGE_NAME itinerix)
set(CPACK_PACKAGE_VENDOR "The Itinerix developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor of travel descriptions: map sheets, places, ways, pictures and routes")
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
