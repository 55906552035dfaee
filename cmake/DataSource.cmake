# SPDX-License-Identifier: MIT
# Whose place data the programs ship, and of which validity dates, as the data's terms ask every
# user to name them: read from data/source (date.txt, the current lists' date; each kept snapshot
# asustusyksus-<date>.csv, the reform's of 2017-10-15 among them), so that a renewal of the data
# (tools/update-places.sh) renews the texts too. The Land Board was Maa-amet until 2025 and is
# Maa- ja Ruumiamet since.
#
#   PINDORA_DATA_DATE        the current lists' validity date, "01.09.2018"
#   PINDORA_DATA_PUBLISHER   the Land Board's name on that date
#   PINDORA_DATA_SOURCE_ET   "Maa-amet, EHAK (01.09.2018 ja 15.10.2017)": each name with its dates,
#                            the newest first, parted by semicolons
#   PINDORA_DATA_SOURCE_EN   "Maa-amet (Estonian Land Board), EHAK, validity dates 01.09.2018 and
#                            15.10.2017", the same in English
#
# pindora_data_source, where set, names another source folder (for the test of these texts).
if(NOT pindora_data_source)
  set(pindora_data_source ${PROJECT_SOURCE_DIR}/data/source)
endif()
file(STRINGS ${pindora_data_source}/date.txt pindora_data_today LIMIT_COUNT 1)
if(NOT pindora_data_today MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "data/source/date.txt holds no date of the form 2018-09-01")
endif()
if(CMAKE_SCRIPT_MODE_FILE)
  file(GLOB pindora_data_snapshots ${pindora_data_source}/asustusyksus-*.csv)
else()
  file(GLOB pindora_data_snapshots CONFIGURE_DEPENDS ${pindora_data_source}/asustusyksus-*.csv)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pindora_data_source}/date.txt)
endif()

set(pindora_data_dates ${pindora_data_today})
foreach(file IN LISTS pindora_data_snapshots)
  if(file MATCHES "asustusyksus-([0-9-]+)\\.csv$")
    list(APPEND pindora_data_dates ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT pindora_data_dates ORDER DESCENDING)

function(pindora_publisher date out)
  if(date STRLESS "2025-01-01")
    set(${out} "Maa-amet" PARENT_SCOPE)
  else()
    set(${out} "Maa- ja Ruumiamet" PARENT_SCOPE)
  endif()
endfunction()

function(pindora_day_month_year date out)
  string(REGEX REPLACE "^([0-9]+)-([0-9]+)-([0-9]+)$" "\\3.\\2.\\1" text "${date}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The dates grouped by publisher, in the order of their newest date.
set(pindora_publishers "")
foreach(date IN LISTS pindora_data_dates)
  pindora_publisher(${date} publisher)
  string(MAKE_C_IDENTIFIER "${publisher}" key)
  if(NOT publisher IN_LIST pindora_publishers)
    list(APPEND pindora_publishers "${publisher}")
  endif()
  pindora_day_month_year(${date} day)
  list(APPEND pindora_dates_${key} ${day})
endforeach()

# "a", "a ja b", "a, b ja c" (Estonian), "a and b" (English).
function(pindora_join items word out)
  list(LENGTH items count)
  if(count LESS 2)
    set(${out} "${items}" PARENT_SCOPE)
    return()
  endif()
  list(POP_BACK items last)
  list(JOIN items ", " text)
  set(${out} "${text} ${word} ${last}" PARENT_SCOPE)
endfunction()

set(PINDORA_DATA_SOURCE_ET "")
set(PINDORA_DATA_SOURCE_EN "")
foreach(publisher IN LISTS pindora_publishers)
  string(MAKE_C_IDENTIFIER "${publisher}" key)
  pindora_join("${pindora_dates_${key}}" "ja" et)
  pindora_join("${pindora_dates_${key}}" "and" en)
  list(LENGTH pindora_dates_${key} count)
  if(count GREATER 1)
    set(dates "validity dates")
  else()
    set(dates "validity date")
  endif()
  if(PINDORA_DATA_SOURCE_ET)
    string(APPEND PINDORA_DATA_SOURCE_ET "; ")
    string(APPEND PINDORA_DATA_SOURCE_EN "; ")
  endif()
  string(APPEND PINDORA_DATA_SOURCE_ET "${publisher}, EHAK (${et})")
  string(APPEND PINDORA_DATA_SOURCE_EN "${publisher} (Estonian Land Board), EHAK, ${dates} ${en}")
endforeach()
pindora_day_month_year(${pindora_data_today} PINDORA_DATA_DATE)
pindora_publisher(${pindora_data_today} PINDORA_DATA_PUBLISHER)
