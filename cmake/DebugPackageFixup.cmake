# Run by CPack after it made the packages (CPACK_POST_BUILD_SCRIPTS): puts
# right what CMake 3.25 gets wrong in the debug symbols package, so that dpkg
# can verify it and it reads as Debian's own debug packages do:
# - its md5sums name the files by their full paths in CPack's staging folder,
#   not by their paths in the package;
# - the debug files keep the executable modes of the files they came from;
# - it has no copyright and change log, which Debian's debug packages take
#   from their package through a link to its documentation folder.
find_program(dpkg_deb dpkg-deb REQUIRED)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "-dbgsym_[^/]*\\.ddeb$")
    continue()
  endif()
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${dpkg_deb} --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)

  file(GLOB_RECURSE debug_files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
  list(SORT debug_files)
  set(sums "")
  foreach(file IN LISTS debug_files)
    file(CHMOD ${tree}/${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(MD5 ${tree}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${sums}")

  file(STRINGS ${tree}/DEBIAN/control depends REGEX "^Depends: ")
  string(REGEX REPLACE "^Depends: ([^ ]+) .*" "\\1" main_package "${depends}")
  file(MAKE_DIRECTORY ${tree}/usr/share/doc)
  file(CREATE_LINK ${main_package} ${tree}/usr/share/doc/${main_package}-dbgsym SYMBOLIC)
  # Both packages are built from the same source, so that the link may point
  # into the other's folder.
  file(READ ${tree}/DEBIAN/control control)
  if(NOT control MATCHES "\nSource: ")
    string(REGEX REPLACE "\nVersion: " "\nSource: ${main_package}\nVersion: " control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
  endif()

  file(REMOVE ${package})
  execute_process(COMMAND ${dpkg_deb} --root-owner-group --build ${tree} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
