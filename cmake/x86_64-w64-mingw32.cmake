# Cross build for 64-bit Windows with Debian's mingw-w64 (its POSIX thread
# model) and the libraries scripts/cross-windows-deps.sh builds from
# Debian's sources into INTRO_WINDOWS_PREFIX (make cross-windows). The
# build's own tools and the tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
get_filename_component(intro_default_prefix "${CMAKE_CURRENT_LIST_DIR}/../build-windows-deps/prefix" ABSOLUTE)
set(INTRO_WINDOWS_PREFIX ${intro_default_prefix} CACHE PATH "Where the Windows libraries are installed")
# try_compile reads this file again in the same process: without the prefix
# it would point pkg-config's environment at the default one.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INTRO_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${INTRO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} ${INTRO_WINDOWS_PREFIX}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# The programs run with the C++ run-time's, zlib's and the prefix's DLLs.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll OUTPUT_VARIABLE intro_libstdcxx
                OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(intro_runtime_dir "${intro_libstdcxx}" DIRECTORY)
set(INTRO_WINDOWS_DLL_DIRS ${intro_runtime_dir} /usr/x86_64-w64-mingw32/lib ${INTRO_WINDOWS_PREFIX}/bin)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${INTRO_WINDOWS_DLL_DIRS} --)
# INTRO.COM is linked as an ELF first: by the machine's own g++ and binutils.
set(INTRO_DOS_TOOLS_PREFIX /usr/bin/)
