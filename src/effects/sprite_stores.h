// A transparent sprite turned, at compile time, into the stores that put its
// opaque pixels into a frame: each row's runs of opaque pixels as four-byte
// stores (the last one overlapping the one before it where the run's length
// is not a multiple of four), a run of three as two overlapping two-byte
// stores, of two as one, of one as a single byte. Every store writes opaque
// pixels only, each the sprite's own value, so the stores of one sprite
// give what its pixel-by-pixel blit gives, in any order.
#pragma once

#include <stdint.h>

namespace effects {

struct PixelStore {
  uint16_t offset;  // from the sprite's top-left pixel, 320 per row
  uint8_t size;     // 1, 2 or 4 bytes
  uint32_t value;   // the pixels, leftmost in the lowest byte
};

template <int kCount>
struct PixelStores {
  PixelStore stores[kCount];
};

namespace sprite_stores_detail {

// Calls `emit(column, size)` for the stores of one run of opaque pixels.
template <typename Emit>
constexpr void ForEachStoreOfRun(int start, int length, Emit emit) {
  if (length >= 4) {
    for (int column = start; column + 4 <= start + length; column += 4) emit(column, 4);
    if (length % 4 != 0) emit(start + length - 4, 4);
  } else if (length == 3) {
    emit(start, 2);
    emit(start + 1, 2);
  } else {
    emit(start, length);
  }
}

template <typename Emit>
constexpr void ForEachStore(const uint8_t* sprite, int width, int height, Emit emit) {
  for (int row = 0; row < height; ++row) {
    const uint8_t* pixels = sprite + row * width;
    int column = 0;
    while (column < width) {
      if (pixels[column] == 0) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < width && pixels[column] != 0) ++column;
      ForEachStoreOfRun(start, column - start, [&](int first, int size) { emit(row, first, size); });
    }
  }
}

}  // namespace sprite_stores_detail

constexpr int CountPixelStores(const uint8_t* sprite, int width, int height) {
  int count = 0;
  sprite_stores_detail::ForEachStore(sprite, width, height, [&](int, int, int) { ++count; });
  return count;
}

template <int kCount>
constexpr PixelStores<kCount> MakePixelStores(const uint8_t* sprite, int width, int height) {
  PixelStores<kCount> result{};
  int next = 0;
  sprite_stores_detail::ForEachStore(sprite, width, height, [&](int row, int column, int size) {
    uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k) value = value << 8 | sprite[row * width + column + k];
    result.stores[next++] = PixelStore{uint16_t(row * 320 + column), uint8_t(size), value};
  });
  return result;
}

}  // namespace effects
