# SPDX-License-Identifier: MIT
# Runs the picture generator into an empty folder and compares what it wrote with the committed
# pictures byte for byte: every committed picture must come out unchanged, and the generator must
# write no picture that is not committed.
#   cmake -DGENERATOR=make-pictures -DPICTURES=res -DOUTPUT=folder -P check-pictures.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var GENERATOR PICTURES OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "check-pictures: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()

file(GLOB_RECURSE committed RELATIVE ${PICTURES}
  ${PICTURES}/*.bmp ${PICTURES}/*.ico ${PICTURES}/*.png)
file(GLOB_RECURSE written RELATIVE ${OUTPUT} ${OUTPUT}/*)
list(SORT committed)
list(SORT written)

set(faults "")
foreach(name IN LISTS committed)
  if(NOT name IN_LIST written)
    string(APPEND faults "\n  not drawn any more: ${name}")
    continue()
  endif()
  file(SHA256 ${PICTURES}/${name} want)
  file(SHA256 ${OUTPUT}/${name} got)
  if(NOT want STREQUAL got)
    string(APPEND faults "\n  differs from the committed picture: ${name}")
  endif()
endforeach()
foreach(name IN LISTS written)
  if(NOT name IN_LIST committed)
    string(APPEND faults "\n  drawn but not committed: ${name}")
  endif()
endforeach()

list(LENGTH committed count)
if(count EQUAL 0)
  string(APPEND faults "\n  no committed pictures found in ${PICTURES}")
endif()
if(faults)
  message(FATAL_ERROR "The pictures in ${PICTURES} are not what ${GENERATOR} draws:${faults}\n"
    "Regenerate them with: ${GENERATOR} ${PICTURES}")
endif()
message(STATUS "${count} pictures reproduced byte for byte")
