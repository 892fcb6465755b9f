// Shrinks a picture by area averaging: each target pixel is the mean of the
// source area it covers, partly covered source pixels counted by their
// share. Integer weights, so the result is exact and reproducible.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/display/image.h"

namespace hosts {

class BoxFilter {
 public:
  // Target at most as large as the source in each direction.
  BoxFilter(int source_width, int source_height, int target_width, int target_height);

  // `image` is source-sized; `out` gets target_width * target_height colours,
  // row by row.
  void Apply(const IndexedImage& image, std::vector<Rgb8>& out);

 private:
  struct Share {
    int source;
    int weight;
  };
  // For each target index, the source pixels it covers; weights sum to the
  // source length.
  static std::vector<std::vector<Share>> Shares(int source_length, int target_length);

  int source_width_, source_height_, target_width_, target_height_;
  std::vector<std::vector<Share>> columns_, rows_;
  std::vector<uint32_t> row_sums_;  // source rows filtered across, 3 channels
};

}  // namespace hosts
