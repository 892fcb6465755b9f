// Feeds arbitrary files to the picture decoder as if each were the embedded
// PCX: run-length data from offset 128, the palette marker 769 bytes before
// the end. Reads must stay inside the file and writes inside the frame.
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "picture/picture.h"

namespace {

// Poisoned guards on both sides of the frame: a write into one is reported
// at once, whatever the value. The guard after the frame reaches past
// offset 65535, so a wrapped 16-bit offset lands in the frame, not beyond.
constexpr size_t kGuard = 2048;
alignas(64) uint8_t frame_block[kGuard + picture::kFramePixels + kGuard];

uint8_t* GuardedFrame() {
  static bool poisoned = [] {
    ASAN_POISON_MEMORY_REGION(frame_block, kGuard);
    ASAN_POISON_MEMORY_REGION(frame_block + kGuard + picture::kFramePixels, kGuard);
    return true;
  }();
  (void)poisoned;
  return frame_block + kGuard;
}

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The intro's own bound: the marker must lie after the data's first byte.
  if (size <= picture::kRunLengthStart + 769) return -1;
  const uint32_t marker = uint32_t(size - 769);

  // An exactly sized copy: nothing after its last byte may be read.
  const std::unique_ptr<uint8_t[]> file(new uint8_t[size]);
  std::memcpy(file.get(), data, size);

  const picture::DecodeResult result = picture::DecodeRunLength(file.get(), marker, GuardedFrame());
  Require(result.pixels <= picture::kFramePixels);
  Require(result.read_position >= picture::kRunLengthStart && result.read_position <= marker);
  // Decoding ends only on one of its two stops.
  Require(result.pixels == picture::kFramePixels || result.read_position == marker);
  return 0;
}
