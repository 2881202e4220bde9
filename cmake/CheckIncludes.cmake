# cmake -DROOT=<source dir> -DMAP_FILE=<build>/zelk_layer_map.cmake -P CheckIncludes.cmake
# The include half of the layer check, run by the tests against the sources
# as they are now.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
include(${MAP_FILE})
zelk_check_includes(ROOT ${ROOT} MAP ${ZELK_LAYER_MAP} OUT violations)
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the library order (cmake/Layers.cmake):\n  ${text}")
endif()
message(STATUS "Every include keeps to the library order")
