# Helpers shared by every folder: one library per source folder, one test
# executable per library, the same warnings everywhere.

# Warnings stop the normal build; the sanitizer and fuzz builds, which use
# another compiler whose warnings differ, turn that off with ZELK_WERROR=OFF
# (a -Wno-error in CMAKE_CXX_FLAGS would come before the targets' -Werror).
option(ZELK_WERROR "Treat compiler warnings as errors" ON)
set(ZELK_WARNINGS -Wall -Wextra)
if(ZELK_WERROR)
  list(APPEND ZELK_WARNINGS -Werror)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# zelk_library(<target> FOLDERS <dir>... [DEPS <target>...] [QT])
# Collects the *.cpp files of the listed folders (not recursive), so a new file
# in an existing folder needs no edit here.
function(zelk_library target)
  cmake_parse_arguments(ZL "QT" "" "FOLDERS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ZL_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # An empty folder still gives a library, so dependents can link it today.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "namespace zelk { [[maybe_unused]] static int ${target}_empty_unit = 0; }\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${ZELK_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ZL_DEPS})
  if(NOT ZL_QT)
    set_property(TARGET ${target} PROPERTY ZELK_HEADLESS TRUE)
  endif()
  # Its level in the library order (cmake/Layers.cmake): that of its folders.
  set(level "")
  foreach(dir IN LISTS ZL_FOLDERS)
    zelk_folder_level(${dir} dir_level)
    if(NOT dir_level MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${target}: folder src/${dir} has no level; list it in cmake/Layers.cmake")
    endif()
    if(NOT level STREQUAL "" AND NOT level EQUAL dir_level)
      message(FATAL_ERROR "${target}: its folders ${ZL_FOLDERS} lie on different levels")
    endif()
    set(level ${dir_level})
    set_property(GLOBAL APPEND PROPERTY ZELK_LAYER_MAP "${dir}|${target}|${dir_level}")
  endforeach()
  set_property(TARGET ${target} PROPERTY ZELK_LEVEL ${level})
endfunction()

# zelk_test(<name> FOLDER <tests subfolder> DEPS <target>... [SUPPORT <lib>] [WIRED])
# Every *.cpp under tests/<folder> (recursive) becomes one GoogleTest binary.
# SUPPORT names the test helper library (zelk_testsupport by default); WIRED
# installs the composition root's hooks before the tests run.
function(zelk_test name)
  cmake_parse_arguments(ZT "WIRED" "FOLDER;SUPPORT" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ZT_FOLDER}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ZT_SUPPORT)
    set(ZT_SUPPORT zelk_testsupport)
  endif()
  if(ZT_WIRED)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/wired/CompositionRootEnvironment.cpp)
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${ZELK_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ZT_DEPS} ${ZT_SUPPORT} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ZELK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    ZELK_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# The library order holds: no library links one of its own level or above,
# and no source includes a header of such a library (cmake/Layers.cmake). The
# include check also runs as a test (layer_includes), so an include added
# after the last configure is caught by the test run.
function(zelk_check_layers)
  get_property(map GLOBAL PROPERTY ZELK_LAYER_MAP)
  set(libraries)
  foreach(entry IN LISTS map)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 1 lib)
    list(APPEND libraries ${lib})
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  foreach(target IN LISTS libraries)
    get_target_property(level ${target} ZELK_LEVEL)
    get_target_property(libs ${target} LINK_LIBRARIES)
    foreach(lib IN LISTS libs)
      if(TARGET ${lib})
        get_target_property(lib_level ${lib} ZELK_LEVEL)
        if(lib_level MATCHES "^[0-9]+$" AND NOT lib_level LESS level)
          message(FATAL_ERROR "${target} (level ${level}) must not link ${lib} (level ${lib_level}): "
                              "a lower layer declares a hook instead (cmake/Layers.cmake)")
        endif()
      endif()
    endforeach()
  endforeach()
  zelk_check_includes(ROOT ${PROJECT_SOURCE_DIR} MAP ${map} OUT violations)
  if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes against the library order (cmake/Layers.cmake):\n  ${text}")
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/zelk_layer_map.cmake "set(ZELK_LAYER_MAP \"${map}\")\n")
endfunction()

# No headless library may link Qt: checked once every target is known.
function(zelk_check_headless)
  foreach(target IN LISTS ARGN)
    get_target_property(headless ${target} ZELK_HEADLESS)
    if(headless)
      get_target_property(libs ${target} LINK_LIBRARIES)
      foreach(lib IN LISTS libs)
        if(lib MATCHES "^Qt6?::" OR lib STREQUAL "zelk_qt")
          message(FATAL_ERROR "${target} is headless and must not link ${lib}")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
