# Fails when a file includes a header of a layer above its own, when a file
# outside the window kit's Qt side (Platform/Window/Qt/) includes Qt, directly
# or through a header of the layer, or when code outside Platform/ includes a
# header of that Qt side. Run as:
#   cmake -DSOURCE_DIR=... [-DQT_HEADERS=<folder holding QtCore/>] -P this file
# QT_HEADERS tells Qt's lowercase headers (<qwidget.h>) from other q*.h headers.
#
# Each rule: folder of the including file | folders it may include from.
set(platform "Platform/")
set(base "${platform},Diagnostics/,Xbuffer/")
set(serialization "${base},Util/")
set(editor "${serialization},AttribEditor/,Util/MFC/")
set(rules
  "Platform/|${platform}"
  "Diagnostics/|${base}"
  "Xbuffer/|${base}"
  "Util/MFC/|${editor}"
  "AttribEditor/|${editor}"
  "Util/|${serialization}"
  "UserInterface/|${serialization},UserInterface/"
)
# Serialization-layer files never reach into the editor's part of Util/.
set(forbidden_for_serialization "Util/MFC/")
# The only folder whose files include Qt.
set(qt_side "Platform/Window/Qt/")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/Platform/*" "${SOURCE_DIR}/Diagnostics/*" "${SOURCE_DIR}/Xbuffer/*"
     "${SOURCE_DIR}/Util/*" "${SOURCE_DIR}/AttribEditor/*" "${SOURCE_DIR}/UserInterface/*"
     "${SOURCE_DIR}/Configurator/*"
     # Tests and fuzzing of layers without windows: no Qt either.
     "${SOURCE_DIR}/tests/serialization/*" "${SOURCE_DIR}/tests/gameoptions/*" "${SOURCE_DIR}/fuzz/*")
list(FILTER files INCLUDE REGEX "\\.(h|hpp|cpp)$")

# Qt's headers in every spelling: <QWidget>, <QtWidgets/QWidget>, <QtCore>,
# <qt6/QtCore/qstring.h>, and <qwidget.h> or "qwidget.h", which are Qt's when
# one of its modules has them (any q*.h without QT_HEADERS).
function(is_qt_header header result)
  set(${result} FALSE PARENT_SCOPE)
  get_filename_component(name "${header}" NAME)
  if(header MATCHES "^Q" OR header MATCHES "^qt[0-9]*/")
    set(${result} TRUE PARENT_SCOPE)
  elseif(name MATCHES "^q[a-z0-9_]*\\.h$")
    if(NOT QT_HEADERS)
      set(${result} TRUE PARENT_SCOPE)
    else()
      file(GLOB found "${QT_HEADERS}/${header}" "${QT_HEADERS}/Qt*/${header}")
      if(found)
        set(${result} TRUE PARENT_SCOPE)
      endif()
    endif()
  endif()
endfunction()

# The headers a file includes, in its order.
function(included_headers path result)
  file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(headers "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
    list(APPEND headers "${header}")
  endforeach()
  set(${result} "${headers}" PARENT_SCOPE)
endfunction()

# Whether a header of the layer includes Qt, itself or through the layer's
# headers it includes.
function(includes_qt header depth result)
  set(${result} "" PARENT_SCOPE)
  if(depth GREATER 8 OR NOT EXISTS "${SOURCE_DIR}/${header}")
    return()
  endif()
  math(EXPR deeper "${depth} + 1")
  included_headers("${SOURCE_DIR}/${header}" inner)
  foreach(inner_header IN LISTS inner)
    is_qt_header("${inner_header}" qt)
    if(qt)
      set(${result} "${inner_header}" PARENT_SCOPE)
      return()
    endif()
    if(inner_header MATCHES "^Platform/" AND NOT inner_header STREQUAL header)
      includes_qt("${inner_header}" ${deeper} found)
      if(found)
        set(${result} "${found}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

set(errors "")
foreach(file IN LISTS files)
  set(allowed "")
  foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 prefixes)
    if(file MATCHES "^${folder}" AND allowed STREQUAL "")
      string(REPLACE "," ";" allowed "${prefixes}")
    endif()
  endforeach()
  included_headers("${SOURCE_DIR}/${file}" includes)
  foreach(header IN LISTS includes)
    if(NOT file MATCHES "^${qt_side}")
      is_qt_header("${header}" qt)
      if(qt)
        string(APPEND errors "${file}: includes Qt (${header}); only ${qt_side} may\n")
      elseif(header MATCHES "^Platform/")
        # A header of the layer that includes Qt is its Qt side too.
        includes_qt("${header}" 0 qt_header)
        if(qt_header)
          string(APPEND errors "${file}: includes ${header}, which includes Qt (${qt_header}); only ${qt_side} may\n")
        endif()
      endif()
    endif()
    if(header MATCHES "^${qt_side}" AND NOT file MATCHES "^Platform/")
      string(APPEND errors "${file}: includes ${header}, the window kit's Qt side; only Platform/ may\n")
    endif()
    if(allowed STREQUAL "" OR NOT header MATCHES "/")
      continue()
    endif()
    if(NOT EXISTS "${SOURCE_DIR}/${header}")
      continue()   # a system or library header
    endif()
    set(ok FALSE)
    foreach(prefix IN LISTS allowed)
      if(header MATCHES "^${prefix}")
        set(ok TRUE)
      endif()
    endforeach()
    if(file MATCHES "^Util/" AND NOT file MATCHES "^Util/MFC/" AND header MATCHES "^${forbidden_for_serialization}")
      set(ok FALSE)
    endif()
    if(NOT ok)
      string(APPEND errors "${file}: includes ${header}, which is above its layer\n")
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Layering violated:\n${errors}")
endif()
