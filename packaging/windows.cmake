# The Windows zip (make cross-windows): intro.exe with the DLLs it links,
# stripped, the recorder's DLL where it is built, INTRO.COM, the page where
# INTRO_WEB_PAGE names one (a cross build makes none: the native build's
# build/web/intro.html is the same page), and a README for Windows, all in
# one folder: Windows looks for a program's DLLs beside it first.
set(INTRO_WEB_PAGE "" CACHE FILEPATH "The browser build's page, put into the zip when it exists")

install(TARGETS intro RUNTIME DESTINATION .)
if(TARGET intro_record_module)
  install(TARGETS intro_record_module LIBRARY DESTINATION .)
endif()
# The DLLs the program and the recorder link, from the run-time's folders and
# the prefix the dependencies were built into.
set(intro_windows_dlls libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll zlib1.dll libpng16.dll)
# The window's SDL2, where it is built.
if(INTRO_WINDOW_BUILT)
  list(APPEND intro_windows_dlls SDL2.dll)
endif()
# The recorder's module links FFmpeg's libraries (x264, libvpx and giflib
# are inside them and it), whose names carry their major versions.
if(TARGET intro_record_module)
  foreach(library avcodec avformat avutil swscale)
    file(GLOB found RELATIVE ${INTRO_WINDOWS_PREFIX}/bin ${INTRO_WINDOWS_PREFIX}/bin/${library}-*.dll)
    list(APPEND intro_windows_dlls ${found})
  endforeach()
endif()
foreach(dll ${intro_windows_dlls})
  find_file(intro_dll_${dll} ${dll} PATHS ${INTRO_WINDOWS_DLL_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT intro_dll_${dll})
    message(FATAL_ERROR "${dll} not found in ${INTRO_WINDOWS_DLL_DIRS}")
  endif()
  install(FILES ${intro_dll_${dll}} DESTINATION .)
endforeach()
if(TARGET intro_com)
  install(FILES ${CMAKE_BINARY_DIR}/dos/INTRO.COM DESTINATION .)
endif()
if(INTRO_WEB_PAGE AND EXISTS ${INTRO_WEB_PAGE})
  install(FILES ${INTRO_WEB_PAGE} DESTINATION . RENAME intro.html)
  # The maker page, which a Windows operator needs most, beside it.
  get_filename_component(intro_web_dir ${INTRO_WEB_PAGE} DIRECTORY)
  if(EXISTS ${intro_web_dir}/maker.html)
    install(FILES ${intro_web_dir}/maker.html DESTINATION .)
  endif()
endif()
install(FILES packaging/windows/README.txt DESTINATION .)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
# Debian ships the run-time with its symbols (libstdc++-6.dll is 23.7 MB so,
# 1.95 MB stripped).
install(CODE "
  file(GLOB binaries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
  foreach(binary \${binaries})
    execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${binary} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${INTRO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_FILE_NAME ${INTRO_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(INTRO_ZIP_FILE ${CPACK_PACKAGE_FILE_NAME}.zip)
include(CPack)
