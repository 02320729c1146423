# The Debian package of what cmake/Install.cmake installs, and its debug
# package: `cpack -G DEB` in the build folder makes
# drelvane-config_VERSION-REVISION_ARCH.deb and
# drelvane-config-dbgsym_VERSION-REVISION_ARCH.ddeb.
set(CPACK_PACKAGE_NAME drelvane-config)
set(CPACK_PACKAGE_VENDOR "Drelvane developers")
set(CPACK_PACKAGE_CONTACT "Drelvane developers <drelvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool of the game Drelvane")
# The long description in lines that fit the 80 columns Debian shows; CPack
# puts the summary before it and marks the empty line between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION "The configuration tool that ships beside the game Drelvane edits the game's
options (language, screen mode and size, rendering quality, sound, camera and
interface hints) in a dialog, and writes the option file back exactly as the
game reads it.

From the command line it lists, reads and changes options without a window,
for scripts and launchers; a second dialog edits the whole option store with
its presets.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://drelvane.io/config/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's version is the upstream version with a Debian revision, so
# its change log is changelog.Debian.gz. The revision is numbered as for a
# package Debian itself does not have: 0, the packager's name and its count,
# so that any revision a distribution gives its own package of the same
# version sorts after ours and replaces it. The top entry of
# Configurator/install/changelog.Debian names the same version.
set(DRELVANE_PACKAGE_REVISION 0drelvane1)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION}-${DRELVANE_PACKAGE_REVISION})
# Not games: that section holds the games themselves, installed in
# /usr/games. A tool that edits a game's option file belongs with the
# programs no other section fits.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are the packages of the libraries the files link to.
# dpkg-shlibdeps finds our own libraries in the package through their
# $ORIGIN run paths.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its Wayland platform plug-in at run time, so no file of the
# package links to it; without it a Wayland desktop runs the program as an
# X11 client, where it has Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
# The package's files are stripped, and their debug information goes to the
# -dbgsym package, under /usr/lib/debug/.build-id/, where the crash helper
# finds it by each file's build id: with it installed, the crash log names
# source files and lines as well as functions. CPack strips the files itself
# when it splits them, so they must reach it unstripped.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_STRIP_FILES OFF)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebugPackageFixup.cmake)
include(CPack)
