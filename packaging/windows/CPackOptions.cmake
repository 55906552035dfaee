# SPDX-License-Identifier: MIT
# Read by cpack for each package it makes (CPACK_PROJECT_CONFIG_FILE): the zip unpacks into a
# folder of its own name; the installer chooses its folder itself.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
