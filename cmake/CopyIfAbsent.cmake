# cmake -DSOURCE_DIR=<folder> -DTARGET_DIR=<folder> -DFILES=a,b -P CopyIfAbsent.cmake
# Copies each file that the target folder does not hold yet: a catalogue the
# user has edited beside the program is never replaced by the shipped one.
string(REPLACE "," ";" names "${FILES}")
foreach(name IN LISTS names)
  if(NOT EXISTS "${TARGET_DIR}/${name}")
    file(COPY "${SOURCE_DIR}/${name}" DESTINATION "${TARGET_DIR}")
  endif()
endforeach()
