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
#                            the newest first, parted by semicolons; of today's lists, and of the
#                            reform's while the Land Board's name is the same (the About window,
#                            --version)
#   PINDORA_DATA_SOURCE_EN   "Maa-amet (Estonian Land Board), EHAK, validity dates 01.09.2018 and
#                            15.10.2017", the same in English
#   PINDORA_DATA_SOURCES_ET, PINDORA_DATA_SOURCES_EN   the same of every snapshot kept as well, whose
#                            changed units have lines of their own (the help page, the copyright)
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

# The texts that name the data of DATES (2018-09-01, ...): each publisher with its dates, the
# publisher of the newest first.
function(pindora_source_texts dates out_et out_en)
  list(SORT dates ORDER DESCENDING)
  set(publishers "")
  foreach(date IN LISTS dates)
    pindora_publisher(${date} publisher)
    string(MAKE_C_IDENTIFIER "${publisher}" key)
    if(NOT publisher IN_LIST publishers)
      list(APPEND publishers "${publisher}")
    endif()
    pindora_day_month_year(${date} day)
    list(APPEND dates_${key} ${day})
  endforeach()
  set(et "")
  set(en "")
  foreach(publisher IN LISTS publishers)
    string(MAKE_C_IDENTIFIER "${publisher}" key)
    pindora_join("${dates_${key}}" "ja" days_et)
    pindora_join("${dates_${key}}" "and" days_en)
    list(LENGTH dates_${key} count)
    if(count GREATER 1)
      set(word "validity dates")
    else()
      set(word "validity date")
    endif()
    if(et)
      string(APPEND et "; ")
      string(APPEND en "; ")
    endif()
    string(APPEND et "${publisher}, EHAK (${days_et})")
    string(APPEND en "${publisher} (Estonian Land Board), EHAK, ${word} ${days_en}")
  endforeach()
  set(${out_et} "${et}" PARENT_SCOPE)
  set(${out_en} "${en}" PARENT_SCOPE)
endfunction()

# The short texts name today's lists, and the reform's where the Land Board had the same name
# then, so that they fit the one line the About window has for them; the full ones name every
# snapshot kept too.
set(pindora_short_dates ${pindora_data_today})
pindora_publisher(${pindora_data_today} pindora_today_publisher)
pindora_publisher(2017-10-15 pindora_reform_publisher)
if("2017-10-15" IN_LIST pindora_data_dates AND pindora_today_publisher STREQUAL pindora_reform_publisher)
  list(APPEND pindora_short_dates 2017-10-15)
endif()
pindora_source_texts("${pindora_short_dates}" PINDORA_DATA_SOURCE_ET PINDORA_DATA_SOURCE_EN)
pindora_source_texts("${pindora_data_dates}" PINDORA_DATA_SOURCES_ET PINDORA_DATA_SOURCES_EN)
pindora_day_month_year(${pindora_data_today} PINDORA_DATA_DATE)
pindora_publisher(${pindora_data_today} PINDORA_DATA_PUBLISHER)
