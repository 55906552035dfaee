# SPDX-License-Identifier: MIT
# Runs the picture generator into an empty folder and has compare-pictures hold what it drew
# against the committed pictures: every committed picture must come out the same (PNG files by
# their pixels, whatever zlib made of them), and the generator must draw no picture that is not
# committed.
#   cmake -DGENERATOR=make-pictures -DCOMPARE=compare-pictures -DPICTURES=res -DOUTPUT=folder
#     -P check-pictures.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var GENERATOR COMPARE PICTURES OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "check-pictures: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${COMPARE} ${PICTURES} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Regenerate the pictures with: ${GENERATOR} ${PICTURES}")
endif()
