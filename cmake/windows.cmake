# The Windows build's own pieces, included by the top CMakeLists.txt: its
# zip (packaging/windows.cmake) and a runner for its programs under wine (the toolchain's emulator, as the tests
# use it), for scripts: build-windows/wine-run PROGRAM.exe [ARG...].
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" intro_emulator)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/wine-run
       CONTENT "#!/bin/sh\n# Runs a program of this build under wine, with the DLLs it links.\nexec \"${intro_emulator}\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

# The recorder's module looks for its DLLs in its own folder alone: FFmpeg's
# beside it in the build folder too.
if(TARGET intro_record_module)
  file(GLOB intro_ffmpeg_dlls ${INTRO_WINDOWS_PREFIX}/bin/av*.dll ${INTRO_WINDOWS_PREFIX}/bin/sw*.dll)
  file(COPY ${intro_ffmpeg_dlls} DESTINATION ${CMAKE_BINARY_DIR})
endif()

include(${CMAKE_SOURCE_DIR}/packaging/windows.cmake)
