# SPDX-License-Identifier: MIT
# Installing Pindora on Windows, and the two packages made from the same rules. Everything lies in
# one folder, as the programs look for the catalogue and the help page beside their executable:
#
#   pindora.exe, pindora-search.exe    the programs (cmake/Windows.cmake)
#   Linnad.dat, Maa.dat, Kaart.dat     the catalogue and its map
#   abi.html                           the help page, the one that speaks of Windows
#   LICENSE.txt, README.txt            the licence, and a short read-me with the catalogue's terms
#
#   cd build-windows && cpack -G ZIP    a portable zip: the folder above, to unpack anywhere
#   cd build-windows && cpack -G NSIS   an installer for the current user, no administrator rights:
#                                       $LOCALAPPDATA\Programs\Pindora, a Start-menu entry, an entry
#                                       among the installed programs; /S installs silently
set(pindora_programs pindora-search)
if(PINDORA_GUI)
  list(PREPEND pindora_programs pindora)
endif()
install(TARGETS ${pindora_programs} RUNTIME DESTINATION .)
# The help page is Windows', as the build made it beside the programs (docs/HelpPage.cmake).
install(FILES data/Linnad.dat data/Maa.dat data/Kaart.dat ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/abi.html
  DESTINATION .)

# The texts with Windows line ends, for the editors that still want them.
foreach(text LICENSE:LICENSE.txt packaging/windows/README.txt:README.txt)
  string(REPLACE ":" ";" text ${text})
  list(GET text 0 source)
  list(GET text 1 name)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
  file(READ ${PROJECT_SOURCE_DIR}/${source} content)
  # The read-me names the place data's source and dates (cmake/DataSource.cmake).
  string(CONFIGURE "${content}" content @ONLY)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows/${name} CONTENT "${content}"
    NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/windows/${name} DESTINATION .)
endforeach()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Pindora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pindora authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Eesti kohtade otsing")
set(CPACK_PACKAGE_FILE_NAME pindora-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Pindora)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Pindora)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The zip unpacks into a folder of its own name (set per package there).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake)

# The installer is made from the template packaging/windows/NSIS.template.in, not CPack's own:
# that one asks for administrator rights and installs for all users where it gets them.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_PACKAGE_NAME Pindora)
set(CPACK_NSIS_DISPLAY_NAME Pindora)
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_INSTALLED_ICON_NAME pindora.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/windows/pindora.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/windows/pindora.ico)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_PINDORA_RUNNING_MUTEX ${PINDORA_RUNNING_MUTEX})
# The version as the installer's own version information wants it: four numbers.
set(CPACK_NSIS_PINDORA_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
include(CPack)
