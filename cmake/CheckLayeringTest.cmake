# Shows that CheckLayering.cmake fails on every spelling of a Qt include
# outside the window kit's Qt side, on a header of that side outside
# Platform/, and on a header above the including file's layer, and passes a
# tree that keeps the layering. Run as:
#   cmake -DCHECK=.../CheckLayering.cmake -DQT_HEADERS=... -DSCRATCH=<empty folder> -P this file

# Each case: the file, then its one include line.
set(bad_cases
  "UserInterface/Options.cpp|#include <QWidget>"
  "UserInterface/Options.cpp|#include <QtWidgets/QWidget>"
  "UserInterface/Options.cpp|#include <qwidget.h>"
  "UserInterface/Options.cpp|#include \"qwidget.h\""
  "UserInterface/Options.cpp|#include <QtCore>"
  "UserInterface/Options.cpp|#  include <qt6/QtCore/qstring.h>"
  "AttribEditor/Editor.h|#include <QString>"
  "Diagnostics/Report.cpp|#include \"Platform/Window/Qt/QtBridge.h\""
  "Configurator/App.cpp|#include \"Platform/Window/Qt/ToolkitSide.h\""
  "Configurator/App.cpp|#include \"Platform/Window/Qt/Application.h\""
  "Configurator/App.cpp|#include \"Platform/Window/Qt/QtDialogs.h\""
  "Platform/System/FileSystem.cpp|#include <QFile>"
  "Platform/Crash/CrashStack.cpp|#include <qt6/QtCore/qstring.h>"
  "Platform/Window/Menu.cpp|#include \"Platform/Window/Qt/QtBridge.h\""
  "Platform/Window/Menu.cpp|#include \"Platform/Window/Qt/QtDialogs.h\""
  "tests/serialization/ArchiveTest.cpp|#include <QString>"
  "fuzz/Fuzzer.cpp|#include <QByteArray>"
  "Xbuffer/Buffer.cpp|#include \"Util/Serialization/Archive.h\""
  "Util/FileUtils.cpp|#include \"Util/MFC/PopupMenu.h\"")
set(good_lines
  "#include <queue>"
  "#include <quadmath.h>"
  "#include \"Platform/Window/Window.h\""
  "#include \"Platform/Window/MessageBox.h\""
  "#include \"Util/Serialization/Archive.h\"")

# A small source tree: headers of the Qt side with Qt inside them, naming
# its types, or reaching Qt through another; a window kit source that calls
# the Qt side through a header without Qt; and the headers the cases include.
function(make_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/Platform/Window/Window.h" "#pragma once\n")
  file(WRITE "${root}/Platform/Window/Qt/QtBridge.h" "#pragma once\n#include <QWidget>\n")
  file(WRITE "${root}/Platform/Window/Qt/ToolkitSide.h" "#pragma once\n#include <QTreeWidget>\n")
  file(WRITE "${root}/Platform/Window/Qt/Application.h" "#pragma once\nclass QApplication;\n")
  file(WRITE "${root}/Platform/Window/Qt/QtMessageBox.h" "#pragma once\nclass QMessageBox;\n")
  file(WRITE "${root}/Platform/Window/Qt/Widget.cpp" "#include <QWidget>\n#include <qwidget.h>\n")
  file(WRITE "${root}/Platform/Window/Qt/QtDialogs.h" "#pragma once\n#include \"Platform/Window/Qt/ToolkitSide.h\"\n")
  file(WRITE "${root}/Platform/Window/MessageBox.h" "#pragma once\n")
  file(WRITE "${root}/Platform/Window/MessageBox.cpp" "#include \"Platform/Window/Qt/QtMessageBox.h\"\n")
  file(WRITE "${root}/Util/Serialization/Archive.h" "#pragma once\n")
  file(WRITE "${root}/Util/MFC/PopupMenu.h" "#pragma once\n")
endfunction()

function(run_check root result)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${root} -DQT_HEADERS=${QT_HEADERS} -P "${CHECK}"
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  set(${result} ${code} PARENT_SCOPE)
endfunction()

set(failures "")
set(index 0)
foreach(case IN LISTS bad_cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} file)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${case}" ${start} -1 line)
  set(root "${SCRATCH}/bad${index}")
  make_tree("${root}")
  file(WRITE "${root}/${file}" "${line}\n")
  run_check("${root}" code)
  if(code EQUAL 0)
    string(APPEND failures "passed, but must fail: ${file}: ${line}\n")
  endif()
  math(EXPR index "${index} + 1")
endforeach()

set(root "${SCRATCH}/good")
make_tree("${root}")
string(REPLACE ";" "\n" good_text "${good_lines}")
file(WRITE "${root}/UserInterface/Options.cpp" "${good_text}\n")
run_check("${root}" code)
if(NOT code EQUAL 0)
  string(APPEND failures "failed, but must pass: a tree that keeps the layering\n")
endif()

if(failures)
  message(FATAL_ERROR "The layering check is wrong:\n${failures}")
endif()
