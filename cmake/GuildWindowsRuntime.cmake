# A mingw-w64 build: beside the executable, every DLL it needs, so that its folder runs as it stands
# (windeployqt does not exist in a cross build): Qt's libraries and the windows platform plugin,
# libjpeg-turbo, libpng and zlib, and mingw-w64's C++ runtime.
set(_guild_dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
foreach(_dll libjpeg-62.dll libpng16.dll zlib1.dll)
  find_file(GUILD_DLL_${_dll} ${_dll} PATHS ${CMAKE_FIND_ROOT_PATH} PATH_SUFFIXES bin lib NO_DEFAULT_PATH REQUIRED)
  list(APPEND _guild_dlls ${GUILD_DLL_${_dll}})
endforeach()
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
  VERBATIM)
