# The order of the libraries, declared once. A library may link, and its
# sources may include, only libraries of a lower level (and itself); a lower
# layer reaches a higher one through the hooks it declares, installed by the
# application's composition root.
#
# Each entry is <folder under src>:<level>. A folder not listed takes the level
# of the nearest listed folder above it (design/members that of design), so a
# new computation library under engine/, loads/ or design/ needs no entry; a
# new top-level folder must be listed here.
set(ZELK_FOLDER_LEVELS
  # 0: the platform (text, numbers, files, forms, drawing target, hooks)
  platform:0
  # 1: the model (tables, New, the model-changed step, deletion, checks,
  #    reading and writing the data file)
  model:1
  # 2: computation without forms
  engine:2 loads:2 loads/floor:2 catalog:2
  # 3: computation that builds on level 2: the analysis runs (they call the
  #    engine), the section design (it reads the catalogs)
  analysis:3 design:3
  # 5: the view (projection, drawing, picking) and the result diagrams' data,
  #    side by side: neither includes the other (the view reaches the
  #    diagrams' settings and drawing through hooks)
  diagrams:5
  view:5
  # 6: dialogs and menus of every subsystem, the forms halves included
  edit:6 tables:6 output:6
  # the view's own dialogs (typed ranges, find)
  view/forms:6
  # the result diagrams' drawing draws on the view's device; the view reaches
  # it through its redraw hook
  diagrams/draw:6
  # the result diagrams' dialogs (settings, mode shape)
  diagrams/forms:6
  loads/forms:6 loads/floor/forms:6 analysis/forms:6 design/forms:6 catalog/forms:6
  # 7: the application (main window, start-up, the composition root)
  app:7
  # 8: the Qt host, on top of everything headless
  qt:8)

# zelk_folder_level(<folder> <out>): the level of a folder under src, or
# NOTFOUND when neither it nor a folder above it is listed.
function(zelk_folder_level folder out)
  set(best_len -1)
  set(best NOTFOUND)
  foreach(entry IN LISTS ZELK_FOLDER_LEVELS)
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 f)
    list(GET pair 1 lv)
    string(LENGTH "${f}" len)
    if((folder STREQUAL f OR folder MATCHES "^${f}/") AND len GREATER best_len)
      set(best_len ${len})
      set(best ${lv})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# zelk_check_includes(ROOT <dir> MAP <folder|library|level>... OUT <var>)
# Scans the #include "..." lines of every header and source of each mapped
# folder and lists, in <var>, each include of a folder whose library is not
# the including one and does not stand lower.
function(zelk_check_includes)
  cmake_parse_arguments(ZC "" "ROOT;OUT" "MAP" ${ARGN})
  set(violations)
  foreach(entry IN LISTS ZC_MAP)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(GET parts 1 library)
    list(GET parts 2 level)
    file(GLOB files ${ZC_ROOT}/src/${folder}/*.h ${ZC_ROOT}/src/${folder}/*.cpp)
    foreach(file IN LISTS files)
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)/[^/\"]+\".*" "\\1" dir "${line}")
        # The library that owns the included folder: the longest mapped folder
        # that is the folder itself or one above it.
        set(owner "")
        set(owner_level "")
        set(owner_len -1)
        foreach(other IN LISTS ZC_MAP)
          string(REPLACE "|" ";" o "${other}")
          list(GET o 0 ofolder)
          string(LENGTH "${ofolder}" olen)
          if((dir STREQUAL ofolder OR dir MATCHES "^${ofolder}/") AND olen GREATER owner_len)
            set(owner_len ${olen})
            list(GET o 1 owner)
            list(GET o 2 owner_level)
          endif()
        endforeach()
        if(owner STREQUAL "" OR owner STREQUAL library)
          continue()
        endif()
        if(NOT owner_level LESS level)
          file(RELATIVE_PATH rel ${ZC_ROOT} ${file})
          string(STRIP "${line}" line)
          list(APPEND violations "${rel} (${library}, level ${level}) includes ${owner} (level ${owner_level}): ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${ZC_OUT} "${violations}" PARENT_SCOPE)
endfunction()
