# SPDX-License-Identifier: MIT
# The texts that name the place data's source, for data renewed on 01.12.2026 (Maa- ja
# Ruumiamet since 2025) that keeps the snapshot of 01.09.2018 and the reform's of 15.10.2017: the
# short ones today's date alone (the reform's was Maa-amet's), the full ones every date.
#   cmake -DMODULE=cmake/DataSource.cmake -DSCRATCH=... -P DataSourceText.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(WRITE ${SCRATCH}/date.txt "2026-12-01\n")
file(WRITE ${SCRATCH}/asustusyksus-2018-09-01.csv "")
file(WRITE ${SCRATCH}/asustusyksus-2017-10-15.csv "")
set(pindora_data_source ${SCRATCH})
include(${MODULE})
foreach(pair
    "PINDORA_DATA_DATE|01.12.2026"
    "PINDORA_DATA_PUBLISHER|Maa- ja Ruumiamet"
    "PINDORA_DATA_SOURCE_ET|Maa- ja Ruumiamet, EHAK (01.12.2026)"
    "PINDORA_DATA_SOURCES_ET|Maa- ja Ruumiamet, EHAK (01.12.2026)\\; Maa-amet, EHAK (01.09.2018 ja 15.10.2017)"
    "PINDORA_DATA_SOURCES_EN|Maa- ja Ruumiamet (Estonian Land Board), EHAK, validity date 01.12.2026\\; Maa-amet (Estonian Land Board), EHAK, validity dates 01.09.2018 and 15.10.2017")
  string(FIND "${pair}" "|" bar)
  string(SUBSTRING "${pair}" 0 ${bar} name)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${pair}" ${from} -1 expected)
  string(REPLACE "\\;" ";" expected "${expected}")
  if(NOT "${${name}}" STREQUAL "${expected}")
    message(SEND_ERROR "${name} is \"${${name}}\", not \"${expected}\"")
  endif()
endforeach()
