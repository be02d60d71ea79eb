# Cross-compiles to 64-bit Windows with Debian's mingw-w64 (its POSIX threads flavour, which the
# C++ standard library's threads need). Used by the windows preset and the ordinary build's
# Windows tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Libraries are looked for in mingw-w64's own tree and in the folders given on CMAKE_PREFIX_PATH
# (Qt, libjpeg-turbo and libpng built for Windows).
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# What the build runs (the check of the guild's values) runs under wine, with the DLLs of those
# folders.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_PREFIX_PATH} --)
