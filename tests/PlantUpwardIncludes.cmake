# Plants one include against the layers at a time in a copy of the sources; the layer check must fail on
# each, naming the including file and the header. Run with -DROOT, -DRULE and -DSCRATCH.
cmake_minimum_required(VERSION 3.25)
# The four that an earlier, hand-written rule let through; one more for every room is added below.
set(cases
  "engine/ui/Button.cpp|engine/physics/Physics.h"
  "game/core/Types.cpp|game/autoplay/AutoPlayer.h"
  "game/economy/ResourceController.cpp|game/scenes/Content.h"
  "game/services/AppManager.cpp|game/ui/TestManager.h"
)
include(${RULE})
# Every room that does not reach every other: its first source, including the first header of the first
# room it does not reach.
foreach(folder IN LISTS room_folders)
  file(GLOB own LIST_DIRECTORIES false RELATIVE ${ROOT} "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  if(NOT own)
    continue()
  endif()
  list(SORT own)
  list(GET own 0 source)
  foreach(other IN LISTS room_folders)
    if(other IN_LIST room_reach_${folder})
      continue()
    endif()
    file(GLOB headers LIST_DIRECTORIES false RELATIVE ${ROOT} "${ROOT}/${other}/*.h")
    if(headers)
      list(SORT headers)
      list(GET headers 0 header)
      list(APPEND cases "${source}|${header}")
      break()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES cases)
file(REMOVE_RECURSE ${SCRATCH})
foreach(folder engine game frontend app tests bench)
  file(COPY ${ROOT}/${folder} DESTINATION ${SCRATCH} FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SCRATCH} -DRULE=${RULE} -P ${ROOT}/cmake/CheckLayers.cmake
  RESULT_VARIABLE clean_result OUTPUT_VARIABLE clean_out ERROR_VARIABLE clean_out)
if(NOT clean_result EQUAL 0)
  message(FATAL_ERROR "the unplanted copy already fails the layer check:\n${clean_out}")
endif()

set(missed "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 source)
  list(GET parts 1 header)
  if(NOT EXISTS ${SCRATCH}/${source} OR NOT EXISTS ${SCRATCH}/${header})
    message(FATAL_ERROR "cannot plant: ${source} or ${header} is missing")
  endif()
  file(READ ${SCRATCH}/${source} original)
  file(WRITE ${SCRATCH}/${source} "#include \"${header}\"\n${original}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SCRATCH} -DRULE=${RULE} -P ${ROOT}/cmake/CheckLayers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(WRITE ${SCRATCH}/${source} "${original}")
  string(FIND "${out}" "${source} " at_source)
  string(FIND "${out}" "${header}" at_header)
  message(STATUS "planted ${header} in ${source}")
  if(result EQUAL 0 OR at_source EQUAL -1 OR at_header EQUAL -1)
    list(APPEND missed "${source} including ${header}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
if(missed)
  list(JOIN missed "\n  " shown)
  message(FATAL_ERROR "the layer check let these through or did not name both files:\n  ${shown}")
endif()
