# SPDX-License-Identifier: MIT
# nlohmann/json (Debian: nlohmann-json3-dev), with which the catalogue's
# generator reads the TopoJSON areas and the tests read TopoJSON and the
# GeoJSON of pindora-search: the target pindora_json, where it is installed.
# It is headers only, so a cross build takes the same headers, through a folder
# that holds nothing else (the host's /usr/include also holds its C library).
if(CMAKE_CROSSCOMPILING)
  find_path(PINDORA_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
  if(PINDORA_JSON_INCLUDE)
    set(pindora_json_dir ${CMAKE_BINARY_DIR}/include-json)
    file(MAKE_DIRECTORY ${pindora_json_dir})
    file(CREATE_LINK ${PINDORA_JSON_INCLUDE}/nlohmann ${pindora_json_dir}/nlohmann SYMBOLIC)
    add_library(pindora_json INTERFACE)
    target_include_directories(pindora_json SYSTEM INTERFACE ${pindora_json_dir})
  endif()
else()
  find_package(nlohmann_json 3 QUIET)
  if(nlohmann_json_FOUND)
    add_library(pindora_json INTERFACE)
    target_link_libraries(pindora_json INTERFACE nlohmann_json::nlohmann_json)
  endif()
endif()
