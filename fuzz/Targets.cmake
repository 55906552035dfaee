# SPDX-License-Identifier: MIT
# The fuzz targets, named once: the fuzz build (fuzz/CMakeLists.txt) makes
# libFuzzer programs of them, and the tests (tests/CMakeLists.txt) replay each
# one's corpus in fuzz/corpus/<name>.
#
# pindora_fuzz_targets(<function>) calls <function>(<name> <source> <libraries>...)
# for each target, the source's path taken from this folder.
function(pindora_fuzz_targets add)
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  cmake_language(CALL ${add} line_reader ${here}/LineReaderFuzz.cpp pindora_test_support)
  cmake_language(CALL ${add} search_run ${here}/SearchRunFuzz.cpp pindora_test_support)
  cmake_language(CALL ${add} fast_scan ${here}/FastScanFuzz.cpp pindora_test_support)
  cmake_language(CALL ${add} ini_edit ${here}/IniEditFuzz.cpp pindora_paths)
  cmake_language(CALL ${add} ini_integer ${here}/IniIntegerFuzz.cpp pindora_paths)
  cmake_language(CALL ${add} cp1257 ${here}/Cp1257Fuzz.cpp pindora_converts)
  cmake_language(CALL ${add} map_file ${here}/MapFileFuzz.cpp pindora_map_writer)
endfunction()
