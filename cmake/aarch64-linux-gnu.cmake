# Cross build for 64-bit ARM Linux (a Raspberry Pi 3 or later) with Debian's
# g++-aarch64-linux-gnu and its multiarch arm64 libraries (make cross-arm64).
# The build runs its own tools and the tests run the intro as arm64
# programs, through qemu-aarch64 registered with binfmt_misc.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Debian keeps arm64 libraries under /usr/lib/aarch64-linux-gnu, which the
# searches take through the library architecture; a find root path would
# hide them.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
find_program(INTRO_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64)
if(INTRO_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${INTRO_QEMU_AARCH64})
endif()
