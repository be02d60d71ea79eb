# The program's folder on Windows, as it is installed: lanqi-client.exe with the loader of the
# system's web view (WebView2Loader.dll, from the WebView2 SDK) and its licence and notice (an MSVC
# build's Qt DLLs windeployqt adds). A mingw-w64 build puts every DLL it needs beside the
# executable, so that its folder runs as it stands (windeployqt does not exist in a cross build):
# Qt's libraries, the windows platform plugin and the Windows style (which draws the controls as
# the desktop's theme does, as windeployqt would), libjpeg-turbo, libpng and zlib, and mingw-w64's
# C++ runtime; and with NSIS (makensis) the target installer makes lanqi-client-<version>-setup.exe
# from the installed folder.
install(TARGETS lanqi-client RUNTIME DESTINATION .)
install(FILES ${GUILD_WEBVIEW2_SDK}/LICENSE.txt ${GUILD_WEBVIEW2_SDK}/NOTICE.txt DESTINATION licenses/WebView2)
if(MSVC)
  install(FILES ${GUILD_WEBVIEW2_SDK}/x64/WebView2Loader.dll DESTINATION .)
  return()
endif()

set(_guild_dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
foreach(_dll libjpeg-62.dll libpng16.dll zlib1.dll)
  find_file(GUILD_DLL_${_dll} ${_dll} PATHS ${CMAKE_FIND_ROOT_PATH} PATH_SUFFIXES bin lib NO_DEFAULT_PATH REQUIRED)
  list(APPEND _guild_dlls ${GUILD_DLL_${_dll}})
endforeach()
list(APPEND _guild_dlls ${GUILD_WEBVIEW2_SDK}/x64/WebView2Loader.dll)
foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll} OUTPUT_VARIABLE _path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_path}")
    message(FATAL_ERROR "mingw-w64's ${_dll} was not found")
  endif()
  list(APPEND _guild_dlls ${_path})
endforeach()
add_custom_command(TARGET lanqi-client POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_guild_dlls} $<TARGET_FILE_DIR:lanqi-client>
  COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:lanqi-client>/platforms
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
          $<TARGET_FILE_DIR:lanqi-client>/platforms
  COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:lanqi-client>/styles
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>
          $<TARGET_FILE_DIR:lanqi-client>/styles
  VERBATIM)
install(FILES ${_guild_dlls} DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

find_program(GUILD_MAKENSIS makensis)
if(NOT GUILD_MAKENSIS)
  message(STATUS "NSIS (makensis) is missing: the installer is left out")
  return()
endif()
set(_guild_setup ${CMAKE_BINARY_DIR}/lanqi-client-${PROJECT_VERSION}-setup.exe)
set(_guild_folder ${CMAKE_BINARY_DIR}/installer/lanqi-client)
add_custom_command(OUTPUT ${_guild_setup}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_guild_folder}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${_guild_folder}
  COMMAND ${CMAKE_COMMAND} -DAPP_DIR=${_guild_folder} -DOUTPUT=${_guild_setup} -DVERSION=${PROJECT_VERSION}
          -DPUBLISHER=${GUILD_PUBLISHER} -DSTRIP=${CMAKE_STRIP} -DMAKENSIS=${GUILD_MAKENSIS}
          -P ${CMAKE_SOURCE_DIR}/cmake/make-installer.cmake
  DEPENDS lanqi-client ${CMAKE_SOURCE_DIR}/resources/installer.nsi ${CMAKE_SOURCE_DIR}/cmake/make-installer.cmake
          ${CMAKE_SOURCE_DIR}/resources/icon.ico
  VERBATIM)
add_custom_target(installer DEPENDS ${_guild_setup})
