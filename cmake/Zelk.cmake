# Helpers shared by every folder: one library per source folder, one test
# executable per library, the same warnings everywhere.

set(ZELK_WARNINGS -Wall -Wextra -Werror)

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
endfunction()

# zelk_test(<name> FOLDER <tests subfolder> DEPS <target>...)
# Every *.cpp under tests/<folder> (recursive) becomes one GoogleTest binary.
function(zelk_test name)
  cmake_parse_arguments(ZT "" "FOLDER" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ZT_FOLDER}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${ZELK_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ZT_DEPS} zelk_testsupport GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ZELK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    ZELK_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# No headless library may link Qt: checked once every target is known.
function(zelk_check_headless)
  foreach(target IN LISTS ARGN)
    get_target_property(headless ${target} ZELK_HEADLESS)
    if(headless)
      get_target_property(libs ${target} LINK_LIBRARIES)
      foreach(lib IN LISTS libs)
        if(lib MATCHES "^Qt6?::" OR lib STREQUAL "zelk_platform_qt")
          message(FATAL_ERROR "${target} is headless and must not link ${lib}")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
