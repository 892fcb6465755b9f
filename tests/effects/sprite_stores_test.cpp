#include "effects/sprite_stores.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 10;

// Rows with runs of every length from 1 to 12, at both edges, in the
// middle, and several to a row; 1-9 are all distinct nonzero values.
constexpr uint8_t kSprite[kWidth * kHeight] = {
    1, 0, 2, 3, 0, 4, 5, 6, 0, 0, 0, 7,  // runs of 1, 2, 3 and 1 at the right edge
    1, 2, 3, 4, 0, 5, 6, 7, 8, 9, 0, 0,  // 4 at the left edge, 5
    0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 1,  // 6, 4 at the right edge
    1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0,  // 7
    0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8,  // 8 at the right edge
    9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0,  // 9
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0,  // 10
    1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 0,  // 11
    1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3,  // 12, the whole row
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // nothing
};

constexpr int kCount = effects::CountPixelStores(kSprite, kWidth, kHeight);
constexpr effects::PixelStores<kCount> kStores = effects::MakePixelStores<kCount>(kSprite, kWidth, kHeight);

using Frame = std::array<uint8_t, 64000>;

Frame Background() {
  Frame frame;
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(100 + i % 97);
  return frame;
}

TEST(SpriteStoresTest, StoresGiveWhatThePixelByPixelBlitGives) {
  constexpr int kBase = 10 * 320 + 20;
  Frame blitted = Background();
  for (int row = 0; row < kHeight; ++row)
    for (int column = 0; column < kWidth; ++column)
      if (const uint8_t pixel = kSprite[row * kWidth + column]; pixel != 0) blitted[kBase + row * 320 + column] = pixel;

  Frame stored = Background();
  for (const effects::PixelStore& store : kStores.stores) {
    ASSERT_TRUE(store.size == 1 || store.size == 2 || store.size == 4) << int(store.size);
    for (int k = 0; k < store.size; ++k) stored[kBase + store.offset + k] = uint8_t(store.value >> (8 * k));
  }
  for (size_t i = 0; i < stored.size(); ++i)
    ASSERT_EQ(stored[i], blitted[i]) << "row " << int(i / 320) - 10 << " column " << int(i % 320) - 20;
}

}  // namespace
