# SPDX-License-Identifier: MIT
# Installing Pindora as a desktop program, and the Debian package made from the same rules.
#
#   <prefix>/lib/pindora/                 pindora, pindora-search, Linnad.dat, Maa.dat, Kaart.dat,
#                                         abi.html: the programs find the catalogue, its map and the
#                                         help page in the folder of their own executable, so they stay
#                                         together
#   <prefix>/bin/                         relative links to the two programs
#   <prefix>/share/applications/          pindora.desktop
#   <prefix>/share/icons/hicolor/NxN/apps pindora.png at each of PINDORA_ICON_SIZES
#   <prefix>/share/metainfo/              the AppStream description
#   <prefix>/share/man/man1/              pindora.1, pindora-search.1
#   <prefix>/share/doc/pindora/           the licence and the copyright file with the data's terms
#   <prefix>/share/lintian/overrides/     why pindora-search is linked statically
#
#   DESTDIR=/tmp/stage cmake --install build --prefix /usr
#   cd build && cpack -G DEB
include(GNUInstallDirs)

set(PINDORA_INSTALL_PROGDIR "lib/pindora" CACHE STRING
  "Folder, under the prefix, of the programs with their catalogue and help page")

set(pindora_programs pindora-search)
if(PINDORA_GUI)
  list(PREPEND pindora_programs pindora)
endif()

install(TARGETS ${pindora_programs} RUNTIME DESTINATION ${PINDORA_INSTALL_PROGDIR})
# The help page is Linux's, as the build made it beside the programs (docs/HelpPage.cmake).
install(FILES data/Linnad.dat data/Maa.dat data/Kaart.dat ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/abi.html
  DESTINATION ${PINDORA_INSTALL_PROGDIR})

# The links in bin/ are relative, so they hold under any DESTDIR and when the tree is moved.
# They are made here in the build folder and installed as they are.
file(RELATIVE_PATH pindora_link_dir
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${PINDORA_INSTALL_PROGDIR})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
foreach(program IN LISTS pindora_programs)
  file(CREATE_LINK ${pindora_link_dir}/${program} ${CMAKE_BINARY_DIR}/install-links/${program}
    SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/install-links/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

if(PINDORA_GUI)
  foreach(size IN LISTS PINDORA_ICON_SIZES)
    install(FILES res/icons/${size}x${size}/pindora.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES packaging/pindora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The data's source and dates filled in (cmake/DataSource.cmake).
  configure_file(packaging/ee.tolvara.pindora.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/packaging/ee.tolvara.pindora.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/ee.tolvara.pindora.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Manual pages and the changelog are compressed as distributions ship them. That happens at
# configure time, so that any build of the programs can be installed; editing one configures again.
find_program(GZIP_PROGRAM gzip)
function(pindora_install_compressed source destination)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  if(GZIP_PROGRAM)
    get_filename_component(name ${source} NAME)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/compressed)
    execute_process(COMMAND ${GZIP_PROGRAM} -9 -n -c ${source}
      OUTPUT_FILE ${CMAKE_BINARY_DIR}/compressed/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${CMAKE_BINARY_DIR}/compressed/${name}.gz DESTINATION ${destination})
  else()
    install(FILES ${source} DESTINATION ${destination})
  endif()
endfunction()

if(PINDORA_GUI)
  pindora_install_compressed(${PROJECT_SOURCE_DIR}/packaging/pindora.1 ${CMAKE_INSTALL_MANDIR}/man1)
endif()
pindora_install_compressed(${PROJECT_SOURCE_DIR}/packaging/pindora-search.1
  ${CMAKE_INSTALL_MANDIR}/man1)
pindora_install_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog
  ${CMAKE_INSTALL_DATADIR}/doc/pindora)
configure_file(packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES LICENSE ${CMAKE_BINARY_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pindora)
# pindora-search is linked statically on purpose (see src/CMakeLists.txt).
install(FILES packaging/lintian-overrides RENAME pindora
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# tests/install checks the installed layout by installing into a temporary folder.

# ---- Debian package: cd build && cpack -G DEB ----------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pindora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pindora authors")
set(CPACK_PACKAGE_CONTACT "The Pindora authors <pindora@tolvara.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find places in a catalogue of Estonian towns and villages")
set(CPACK_PACKAGE_DESCRIPTION
  "Pindora looks places up in a catalogue of Estonia's towns, boroughs,
villages and rural municipalities while you type, and lists the lines
that contain every word typed, at most 40 of them. The program speaks
Estonian. The command pindora-search runs the same search from a
terminal.

The catalogue is based on the Estonian Land Board's classification EHAK.
Place data: ${PINDORA_DATA_SOURCE_EN}.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME pindora)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (package dpkg-dev) finds the libraries the programs need. The windows are laid
# out for Arial, which Liberation Sans stands in for with the same widths. The help page opens in
# the desktop's web browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
