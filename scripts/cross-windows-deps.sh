#!/usr/bin/env bash
# The Windows build's libraries, built from Debian's own sources (apt-get
# source, with a deb-src line this script adds as root) by mingw-w64 into
# $DEPS/prefix. zlib is Debian's libz-mingw-w64. Each library is built once:
# a stamp names its source version and a digest of its recipe below, and a
# changed one is built again. `cross-windows-deps.sh cli11 libpng` builds
# those alone; without names, every one. x264, libvpx and FFmpeg need nasm.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=${CROSS_DEPS:-$root/build-windows-deps}
prefix=$deps/prefix
jobs=${JOBS:-$(nproc)}
toolchain=$root/cmake/x86_64-w64-mingw32.cmake
all=(cli11 googletest libpng sdl2 giflib x264 libvpx ffmpeg)
mkdir -p "$deps/src" "$deps/stamps" "$prefix"

# Debian's source lists, for apt-get source: the binary lists' own
# archives as deb-src, from lists of either form: one-line (sources.list,
# as the installer and debootstrap write it) and deb822 (*.sources, as
# container images have).
source_lists=/etc/apt/sources.list.d/intro-deb-src
# Whether apt-get source finds Debian's sources. grep reads all of
# apt-cache's answer: grep -q's early exit would end apt-cache by SIGPIPE,
# which pipefail takes for a failure.
has_source_lists() { [[ $(apt-cache showsrc libpng1.6 2>/dev/null | grep -c '^Package:') -gt 0 ]]; }
add_source_lists() {
  has_source_lists && return
  if [[ $(id -u) -ne 0 ]]; then
    echo "apt-get source needs deb-src lines. As root: scripts/cross-windows-deps.sh" >&2
    exit 1
  fi
  local list
  rm -f "$source_lists.list" "$source_lists.sources"
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $list && $list != "$source_lists.list" ]] && sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$list"
  done >"$source_lists.list"
  for list in /etc/apt/sources.list.d/*.sources; do
    [[ -e $list && $list != "$source_lists.sources" ]] && { sed 's/^Types:.*\bdeb\b.*/Types: deb-src/' "$list"; echo; }
  done >"$source_lists.sources"
  for list in "$source_lists.list" "$source_lists.sources"; do
    [[ -s $list ]] || rm -f "$list"
  done
  apt-get update -q >/dev/null
  has_source_lists ||
    { echo "apt-get source finds no libpng1.6 in Debian's deb-src lists ($source_lists.*)" >&2; exit 1; }
}

# The source package's version, and its tree unpacked under src/.
version_of() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | head -1; }
unpack() {
  local package=$1 version
  version=$(version_of "$package")
  # Without the epoch's colon, which make takes for a rule's.
  local tree=$deps/src/$package-${version#*:}
  if [[ ! -d $tree ]]; then
    rm -rf "$deps/src/fetch" && mkdir -p "$deps/src/fetch"
    (cd "$deps/src/fetch" && apt-get source -q --download-only "$package=$version" 2>&1 >/dev/null | { grep -v "unsandboxed as root" >&2 || true; } &&
      dpkg-source -x --no-check ./*.dsc tree >/dev/null)
    mv "$deps/src/fetch/tree" "$tree"
    rm -rf "$deps/src/fetch"
  fi
  echo "$tree"
}

cmake_build() {
  local tree=$1 name=$2
  shift 2
  cmake -S "$tree" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DINTRO_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >/dev/null
  cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
}

build_cli11() {
  cmake_build "$(unpack cli11)" cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
}
version_cli11() { version_of cli11; }

# GoogleTest from the sources Debian's googletest package installs.
build_googletest() { cmake_build /usr/src/googletest googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF; }
version_googletest() { dpkg-query -W -f='${Version}' googletest; }

build_libpng() {
  cmake_build "$(unpack libpng1.6)" libpng -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -Dld-version-script=OFF
}
version_libpng() { version_of libpng1.6; }

# The window's SDL2 as a DLL, its video on Windows' own drivers (no
# Vulkan, no tests); SDL2main is left out: the program calls SDL_Init
# from its own main().
build_sdl2() {
  cmake_build "$(unpack libsdl2)" sdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_VULKAN=OFF -DSDL_RENDER_D3D=OFF
}
version_sdl2() { version_of libsdl2; }

# giflib's own Makefile builds for its host alone: its library's sources,
# compiled here into a static library the recorder's DLL takes in.
build_giflib() {
  local tree out=$deps/build/giflib
  tree=$(unpack giflib)
  rm -rf "$out" && mkdir -p "$out"
  for source in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    x86_64-w64-mingw32-gcc-posix -O2 -c "$tree/$source.c" -o "$out/$source.o"
  done
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libgif.a" "$out"/*.o
  cp "$tree/gif_lib.h" "$prefix/include/"
}
version_giflib() { version_of giflib; }

# The library alone, static, with its assembly (nasm).
build_x264() {
  local tree
  tree=$(unpack x264)
  (cd "$tree" && ./configure --host=x86_64-w64-mingw32 --cross-prefix=x86_64-w64-mingw32- --prefix="$prefix" \
    --enable-static --disable-cli --enable-pic --disable-opencl >/dev/null && make -j "$jobs" >/dev/null &&
    make install >/dev/null)
}
version_x264() { version_of x264; }

# The VP9 encoder alone, static.
build_libvpx() {
  local tree
  tree=$(unpack libvpx)
  mkdir -p "$deps/build/libvpx"
  (cd "$deps/build/libvpx" && CROSS=x86_64-w64-mingw32- "$tree/configure" --target=x86_64-win64-gcc \
    --prefix="$prefix" --enable-static --disable-shared --disable-examples --disable-tools --disable-docs \
    --disable-unit-tests --disable-vp8 --disable-vp9-decoder --enable-vp9-encoder --as=nasm >/dev/null &&
    make -j "$jobs" >/dev/null && make install >/dev/null)
}
version_libvpx() { version_of libvpx; }

# Only what the recorder uses: its three encoders, its three muxers and the
# file protocol, as DLLs (avcodec, avformat, avutil, swscale).
build_ffmpeg() {
  local tree
  tree=$(unpack ffmpeg)
  mkdir -p "$deps/build/ffmpeg"
  (cd "$deps/build/ffmpeg" && PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig "$tree/configure" \
    --target-os=mingw32 --arch=x86_64 --cross-prefix=x86_64-w64-mingw32- --cc=x86_64-w64-mingw32-gcc-posix \
    --cxx=x86_64-w64-mingw32-g++-posix --enable-cross-compile --pkg-config=pkg-config --prefix="$prefix" \
    --enable-shared --disable-static --disable-everything --disable-programs --disable-doc --disable-network \
    --disable-autodetect --enable-gpl --enable-libx264 --enable-libvpx \
    --enable-encoder=libx264,libx264rgb,libvpx_vp9 --enable-muxer=mp4,webm,matroska --enable-protocol=file \
    --enable-swscale --disable-avdevice --disable-avfilter --disable-swresample --disable-postproc &&
    make -j "$jobs" >/dev/null && make install >/dev/null)
}
version_ffmpeg() { version_of ffmpeg; }

add_source_lists
for name in "${@:-${all[@]}}"; do
  declare -F "build_$name" >/dev/null || { echo "no such library: $name (one of: ${all[*]})" >&2; exit 2; }
  stamp=$deps/stamps/$name-$("version_$name")-$(declare -f "build_$name" | sha256sum | cut -c1-12)
  [[ -e $stamp ]] && continue
  echo "building $name for Windows"
  started=$SECONDS
  mkdir -p "$deps/logs"
  "build_$name" >"$deps/logs/$name.log" 2>&1 ||
    { tail -40 "$deps/logs/$name.log" >&2; echo "building $name failed: $deps/logs/$name.log" >&2; exit 1; }
  rm -f "$deps/stamps/$name"-*
  touch "$stamp"
  echo "built $name in $((SECONDS - started)) s"
done
