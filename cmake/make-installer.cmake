# Makes the Windows installer from the program's installed folder, on Linux or on Windows:
#   cmake -DAPP_DIR=<folder> -DOUTPUT=<setup.exe> -DVERSION=<version> -DPUBLISHER=<name>
#         [-DSTRIP=<strip>] [-DMAKENSIS=<makensis>] -P make-installer.cmake
# With STRIP, the folder's executables and DLLs lose what only a debugger needs first. The files
# the installer holds are listed for resources/installer.nsi, so that the uninstaller removes those
# and nothing else.
foreach(_required APP_DIR OUTPUT VERSION PUBLISHER)
  if(NOT DEFINED ${_required})
    message(FATAL_ERROR "make-installer.cmake needs -D${_required}=...")
  endif()
endforeach()
if(NOT MAKENSIS)
  set(MAKENSIS makensis)
endif()

# The folder's own files first, then those of its folders, folder by folder.
file(GLOB _files LIST_DIRECTORIES false RELATIVE ${APP_DIR} ${APP_DIR}/*)
file(GLOB_RECURSE _deeper LIST_DIRECTORIES false RELATIVE ${APP_DIR} ${APP_DIR}/*/*)
list(SORT _files)
list(SORT _deeper)
list(APPEND _files ${_deeper})
if(NOT _files)
  message(FATAL_ERROR "${APP_DIR} holds no files")
endif()

set(_install "")
set(_uninstall "")
set(_folders "")
set(_current "")
foreach(_file IN LISTS _files)
  # WebView2's loader is Microsoft's own build, shipped as it comes.
  if(STRIP AND _file MATCHES "\\.(exe|dll)$" AND NOT _file STREQUAL "WebView2Loader.dll")
    execute_process(COMMAND ${STRIP} --strip-unneeded ${APP_DIR}/${_file} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  get_filename_component(_folder "${_file}" DIRECTORY)
  string(REPLACE "/" "\\" _windows "${_file}")
  if(NOT _folder STREQUAL _current)
    string(REPLACE "/" "\\" _windows_folder "${_folder}")
    if(_folder)
      string(APPEND _install "  SetOutPath \"$INSTDIR\\${_windows_folder}\"\n")
      # The folder, and the folders it is in, which may hold no file of their own.
      set(_up "${_folder}")
      while(_up)
        string(REPLACE "/" "\\" _windows_up "${_up}")
        list(APPEND _folders "${_windows_up}")
        get_filename_component(_up "${_up}" DIRECTORY)
      endwhile()
    endif()
    set(_current "${_folder}")
  endif()
  string(APPEND _install "  File \"${APP_DIR}/${_file}\"\n")
  string(APPEND _uninstall "  Delete \"$INSTDIR\\${_windows}\"\n")
endforeach()
# Deepest folders first, each only once it is empty.
list(REMOVE_DUPLICATES _folders)
list(SORT _folders ORDER DESCENDING)
foreach(_folder IN LISTS _folders)
  string(APPEND _uninstall "  RMDir \"$INSTDIR\\${_folder}\"\n")
endforeach()

get_filename_component(_work "${OUTPUT}" DIRECTORY)
set(_list "${_work}/installer-files.nsh")
file(WRITE "${_list}"
  "!define VERSION \"${VERSION}\"\n!define PUBLISHER \"${PUBLISHER}\"\n"
  "!macro GuildInstallFiles\n${_install}!macroend\n"
  "!macro GuildUninstallFiles\n${_uninstall}!macroend\n")
execute_process(
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 "-DAPP_FILES=${_list}" "-DOUTPUT=${OUTPUT}"
          ${CMAKE_CURRENT_LIST_DIR}/../resources/installer.nsi
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Installer: ${OUTPUT}")
