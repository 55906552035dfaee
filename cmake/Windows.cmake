# SPDX-License-Identifier: MIT
# The programs as Windows programs, cross-built with MinGW (the `windows` preset):
#   - each carries the program icon, a manifest and its version information, compiled from
#     packaging/windows/program.rc.in: pindora.exe the icon at each of PINDORA_ICON_SIZES
#     (res/windows/pindora.ico), the console program pindora-search.exe only the small ones
#     (res/windows/pindora-search.ico, PINDORA_CONSOLE_ICON_SIZES);
#   - pindora.exe is a window program (no console window opens with it), pindora-search.exe a
#     console program;
#   - both are linked statically, the C and C++ run-times and the threads library included, and
#     the desktop program takes Qt's plugins in (the Windows platform, and the offscreen one for
#     runs without a screen), so that no DLL has to lie beside them.
enable_language(RC)

# pindora_windows_program(<target> <file description> <icon file in res/windows>)
function(pindora_windows_program target description icon)
  set(PINDORA_RC_NAME ${target})
  set(PINDORA_RC_DESCRIPTION "${description}")
  set(PINDORA_RC_ICON ${PROJECT_SOURCE_DIR}/res/windows/${icon})
  set(PINDORA_RC_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest)
  set(PINDORA_RC_VERSION_COMMAS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
  set(rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The resource compiler does not see what the icon and the manifest it includes hold. (A source
  # file's properties belong to a folder: to the target's own, where it is built.)
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${PINDORA_RC_ICON};${PINDORA_RC_MANIFEST}")
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()

pindora_windows_program(pindora-search "Pindora otsing käsurealt" pindora-search.ico)
if(PINDORA_GUI)
  # Qt's targets are known only in the folders that looked for Qt; the plugins are named here.
  find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)
  pindora_windows_program(pindora "Pindora" pindora.ico)
  set_target_properties(pindora PROPERTIES WIN32_EXECUTABLE ON)
  qt_import_plugins(pindora
    INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin)
endif()

# The window tests run with the offscreen platform (QT_QPA_PLATFORM=offscreen), which a static Qt
# only has where it is linked in; linked statically like the programs, they run under Wine with no
# DLL of the compiler's beside them.
if(PINDORA_GUI AND PINDORA_TESTS)
  get_directory_property(pindora_test_targets DIRECTORY tests BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS pindora_test_targets)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if("Qt6::Test" IN_LIST libraries)
      qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
      target_link_options(${target} PRIVATE -static)
    endif()
  endforeach()
endif()

# What a user gets: program files that need no DLL beside them, with their icon and version.
if(PINDORA_TESTS)
  list(JOIN PINDORA_ICON_SIZES " " icon_sizes)
  list(JOIN PINDORA_CONSOLE_ICON_SIZES " " console_icon_sizes)
  set(pindora_program_files $<TARGET_FILE:pindora-search> "${console_icon_sizes}")
  if(PINDORA_GUI)
    list(APPEND pindora_program_files $<TARGET_FILE:pindora> "${icon_sizes}")
  endif()
  add_test(NAME windows_program_files
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/check-programs.sh ${PROJECT_VERSION}
      ${pindora_program_files})
endif()
