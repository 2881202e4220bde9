# The program's own executable names none of the solver's libraries (the
# factorization, BLAS, LAPACK, OpenMP, the orderings): they would be loaded,
# and BLAS would start its threads, at every start of the program although
# only the analysis program factorizes.
execute_process(COMMAND readelf -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "NEEDED[^\n]*" needed "${dynamic}")
if(needed STREQUAL "")
  message(FATAL_ERROR "no libraries found in ${PROGRAM}")
endif()
foreach(line IN LISTS needed)
  if(line MATCHES "cholmod|suitesparse|blas|lapack|gomp|metis|camd|colamd|ccolamd")
    message(FATAL_ERROR "${PROGRAM} needs a library of the solver: ${line}")
  endif()
endforeach()
