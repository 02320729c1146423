# The Debian package of what cmake/Install.cmake installs: `cpack -G DEB` in
# the build folder.
set(CPACK_PACKAGE_NAME drelvane-config)
set(CPACK_PACKAGE_VENDOR "Drelvane developers")
set(CPACK_PACKAGE_CONTACT "Drelvane developers <drelvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration tool of the game Drelvane")
set(CPACK_PACKAGE_DESCRIPTION
  "Edits the game's options (language, screen, rendering quality, sound, camera and hints) in a dialog or from the command line, and writes the option file back exactly as the game reads it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are the packages of the libraries the files link to.
# dpkg-shlibdeps finds our own libraries in the package through their
# $ORIGIN run paths.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its Wayland platform plug-in at run time, so no file of the
# package links to it; without it a Wayland desktop runs the program as an
# X11 client, where it has Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
# The files keep their debug information: the crash log takes source files
# and lines from it.
set(CPACK_STRIP_FILES OFF)
include(CPack)
