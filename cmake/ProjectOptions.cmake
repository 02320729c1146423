# Settings shared by every target of the project.

# Debug information always: the crash log resolves source files and lines.
add_compile_options(-g -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The crash log finds source lines through the address ranges table,
  # which Clang leaves out unless asked.
  add_compile_options(-gdwarf-aranges)
endif()
# Assertion reports name their source as the path under the source root.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)

# Relocations made read-only before the program runs, as Debian hardens its
# packages.
add_link_options(-Wl,-z,relro -Wl,-z,now)

if(DRELVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    # The crash handler reports a division by zero itself; its tests need the real fault.
    -fno-sanitize=integer-divide-by-zero)
  add_link_options(-fsanitize=address,undefined)
endif()

# One library a layer. Layers are shared libraries, so that what they register
# during static initialisation is always there, whichever program links them.
function(drelvane_layer name)
  add_library(${name} SHARED)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME drelvane-${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  # A layer that uses what it does not link fails to link.
  if(NOT DRELVANE_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# A program of the project: its crash handler finds the helper beside it.
function(drelvane_program name)
  add_dependencies(${name} drelvane-crash-helper)
endfunction()
