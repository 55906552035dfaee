# SPDX-License-Identifier: MIT
# Runs the catalogue generator on the committed source into an empty folder and
# compares its output with the committed catalogue and map, byte for byte.
#   cmake -DGENERATOR=... -DSOURCE=data/source -DEXPECTED=data -DOUTPUT=... -P Regenerate.cmake
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${SOURCE} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make-catalogue failed: ${result}")
endif()
foreach(name Linnad.dat Maa.dat Kaart.dat)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${EXPECTED}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "${EXPECTED}/${name} is not what the generator makes of ${SOURCE}; "
                       "regenerate it (see data/README.md)")
  endif()
endforeach()
