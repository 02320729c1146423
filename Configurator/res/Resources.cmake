# The program's images as resources: drelvane_embed_resources(target) builds
# the PNG files beside this script into target and registers them with the
# window layer by identifier and screen scale during static initialisation.
set(DRELVANE_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
# type|identifier|scale in percent|file. Each image is drawn for 1x, 1.5x
# and 2x screens (make_images.py).
set(DRELVANE_RESOURCES
  "icon|128|100|icon128.png"
  "icon|128|150|hicolor/48.png"
  "icon|128|200|hicolor/64.png"
  "bitmap|146|100|bitmap146.png"
  "bitmap|146|150|bitmap146@1.5x.png"
  "bitmap|146|200|bitmap146@2x.png")

function(drelvane_embed_resources target)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(files "")
  foreach(resource IN LISTS DRELVANE_RESOURCES)
    string(REPLACE "|" ";" parts "${resource}")
    list(GET parts 3 file)
    list(APPEND files ${DRELVANE_RESOURCE_DIR}/${file})
  endforeach()
  string(REPLACE ";" "," entries "${DRELVANE_RESOURCES}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DRESOURCE_DIR=${DRELVANE_RESOURCE_DIR} "-DENTRIES=${entries}"
            -P ${DRELVANE_RESOURCE_DIR}/EmbedResources.cmake
    DEPENDS ${files} ${DRELVANE_RESOURCE_DIR}/EmbedResources.cmake
    COMMENT "Embedding the program's images"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
