# Where an install puts the project's files, known before the targets are
# defined: the program finds its crash helper by the same relative path in
# the build tree's copy of this layout as where it is installed.
include(GNUInstallDirs)

set(DRELVANE_APP_ID io.drelvane.Config)
# The libraries are the program's own, not for other programs to link, so
# they live in a folder of their own in the architecture's library folder, as
# Debian keeps private libraries, and are found by run path: the dynamic
# loader's cache has no part in it. (CPack would give a package with libraries
# in or one folder below lib/ itself maintainer scripts that run ldconfig.)
# GNUInstallDirs names the architecture's folder itself for the prefix /usr only.
set(drelvane_architecture_libdir ${CMAKE_INSTALL_LIBDIR})
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT CMAKE_INSTALL_LIBDIR MATCHES "/${CMAKE_LIBRARY_ARCHITECTURE}$")
  string(APPEND drelvane_architecture_libdir /${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(DRELVANE_INSTALL_PRIVATE_LIBDIR ${drelvane_architecture_libdir}/drelvane-config)
# The crash helper is started by the program only, so it is kept with the
# program's helpers rather than on the user's path.
set(DRELVANE_INSTALL_HELPERDIR ${CMAKE_INSTALL_LIBEXECDIR}/drelvane-config)
file(RELATIVE_PATH DRELVANE_HELPERDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${DRELVANE_INSTALL_HELPERDIR})
