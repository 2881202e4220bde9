# cmake -DWORK=<empty folder> -P UpwardInclude.cmake
# A small source tree in which the model includes a header of the app, the
# view one of the app and one of the result diagrams, which stand beside it:
# the include check must name exactly those three lines, and pass the tree
# once they are gone.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Layers.cmake)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/platform/Error.h "#pragma once\n")
file(WRITE ${WORK}/src/model/ModelNew.cpp
  "#include \"model/ModelNew.h\"\n#include \"platform/Error.h\"\n#include <vector>\n")
file(WRITE ${WORK}/src/model/ModelNew.h "#pragma once\n")
file(WRITE ${WORK}/src/model/Upward.cpp "#include \"model/ModelNew.h\"\n  #  include \"app/Form1.h\"\n")
file(WRITE ${WORK}/src/view/draw/ViewRedraw.cpp "#include \"model/ModelNew.h\"\n#include \"app/ShellState.h\"\n")
file(WRITE ${WORK}/src/app/Form1.h "#pragma once\n#include \"view/draw/ViewRedraw.h\"\n")
file(WRITE ${WORK}/src/app/ShellState.h "#pragma once\n")
file(WRITE ${WORK}/src/diagrams/DiagramSettings.h "#pragma once\n#include \"model/ModelNew.h\"\n")
file(WRITE ${WORK}/src/view/draw/ViewSettings.cpp "#include \"diagrams/DiagramSettings.h\"\n")

set(map "platform|zelk_platform|0;model|zelk_model|1;diagrams|zelk_diagrams|5;view/draw|zelk_view|5;app|zelk_app|7")
zelk_check_includes(ROOT ${WORK} MAP ${map} OUT violations)
list(LENGTH violations count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected three refused includes, found ${count}: ${violations}")
endif()
foreach(expected "src/model/Upward.cpp (zelk_model, level 1) includes zelk_app (level 7)"
                 "src/view/draw/ViewRedraw.cpp (zelk_view, level 5) includes zelk_app (level 7)"
                 "src/view/draw/ViewSettings.cpp (zelk_view, level 5) includes zelk_diagrams (level 5)")
  string(FIND "${violations}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${expected}\nreported: ${violations}")
  endif()
endforeach()

file(REMOVE ${WORK}/src/model/Upward.cpp)
file(REMOVE ${WORK}/src/view/draw/ViewSettings.cpp)
file(WRITE ${WORK}/src/view/draw/ViewRedraw.cpp "#include \"model/ModelNew.h\"\n")
zelk_check_includes(ROOT ${WORK} MAP ${map} OUT violations)
if(violations)
  message(FATAL_ERROR "a tree that keeps to the order was refused: ${violations}")
endif()

# The declared order: nested folders take their parent's level, forms halves
# stand above the view.
foreach(case "model:1" "design/members:3" "loads/floor:2" "loads/forms:6" "view/interact:5" "qt:8"
             "platform/forms:0" "diagrams:5" "diagrams/draw:6" "view/draw:5")
  string(REPLACE ":" ";" pair "${case}")
  list(GET pair 0 folder)
  list(GET pair 1 expected)
  zelk_folder_level(${folder} level)
  if(NOT level EQUAL expected)
    message(FATAL_ERROR "${folder}: level ${level}, expected ${expected}")
  endif()
endforeach()
message(STATUS "upward includes refused, the clean tree passes")
