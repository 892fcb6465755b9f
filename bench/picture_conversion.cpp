// The colour reduction's error and time on the test pictures, for a few
// numbers of k-means passes after the median cut, and for the plainest
// reduction as a baseline (the 229 commonest colours, each pixel the nearest
// of them): PSNR in dB of the picture as the DAC shows it against the
// truecolour source, over all 64000 pixels, and the size of the PCX written.
//   build/bench/picture_conversion [picture.pcx]
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/content/colour_reduction.h"
#include "hosts/content/drawn_pictures.h"
#include "hosts/content/pcx_reader.h"
#include "hosts/content/pcx_writer.h"
#include "hosts/display/image.h"

namespace {

hosts::RgbImage FromBuffer(const testing_support::PixelBuffer& buffer) {
  return hosts::RgbImage{320, 200, buffer.bytes};
}

double Psnr(const hosts::RgbImage& source, const hosts::ReducedPicture& reduced) {
  double squares = 0;
  for (std::size_t k = 0; k < 64000; ++k)
    for (int c = 0; c < 3; ++c) {
      const double d = double(source.rgb[3 * k + c]) - hosts::Expand6To8(reduced.palette[reduced.pixels[k]][c]);
      squares += d * d;
    }
  if (squares == 0) return INFINITY;
  return 10 * std::log10(255.0 * 255.0 / (squares / (64000.0 * 3)));
}

hosts::Rgb6 Levels(const std::uint8_t* rgb) {
  return {hosts::NearestLevel(rgb[0]), hosts::NearestLevel(rgb[1]), hosts::NearestLevel(rgb[2])};
}

// The baseline: the commonest colours beside the reserved ones, each pixel
// the nearest of them, or its reserved entry when it has exactly that colour.
double PopularityPsnr(const hosts::RgbImage& image) {
  std::vector<std::pair<long, hosts::Rgb6>> counts;
  {
    std::vector<long> count(1u << 18);
    for (std::size_t k = 0; k < 64000; ++k) {
      const hosts::Rgb6 c = Levels(&image.rgb[3 * k]);
      ++count[std::size_t(c[0]) << 12 | std::size_t(c[1]) << 6 | c[2]];
    }
    for (std::size_t key = 0; key < count.size(); ++key)
      if (count[key] > 0)
        counts.push_back({count[key], {std::uint8_t(key >> 12), std::uint8_t(key >> 6 & 63), std::uint8_t(key & 63)}});
  }
  auto reserved = [](const hosts::Rgb6& c) {
    return std::any_of(hosts::kReservedEntries.begin(), hosts::kReservedEntries.end(),
                       [&c](const hosts::ReservedEntry& r) { return r.colour == c; });
  };
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<hosts::Rgb6> palette;
  for (const auto& [count, colour] : counts)
    if (!reserved(colour) && palette.size() < 229) palette.push_back(colour);
  double squares = 0;
  for (std::size_t k = 0; k < 64000; ++k) {
    const hosts::Rgb6 c = Levels(&image.rgb[3 * k]);
    hosts::Rgb6 shown = c;
    if (!reserved(c)) {
      double best = 1e9;
      for (const hosts::Rgb6& p : palette) {
        double d = 0;
        for (int j = 0; j < 3; ++j) d += (double(p[j]) - c[j]) * (double(p[j]) - c[j]);
        if (d < best) {
          best = d;
          shown = p;
        }
      }
    }
    for (int j = 0; j < 3; ++j) {
      const double d = double(image.rgb[3 * k + j]) - hosts::Expand6To8(shown[j]);
      squares += d * d;
    }
  }
  if (squares == 0) return INFINITY;
  return 10 * std::log10(255.0 * 255.0 / (squares / (64000.0 * 3)));
}

// Distinct colours once taken to the DAC's levels, the black rows included.
std::size_t DacColours(const hosts::RgbImage& image) {
  std::vector<bool> seen(1u << 18);
  std::size_t count = 0;
  for (std::size_t k = 0; k < 64000; ++k) {
    const std::uint8_t* rgb = &image.rgb[3 * k];
    const std::size_t key = std::size_t(hosts::NearestLevel(rgb[0])) << 12 |
                            std::size_t(hosts::NearestLevel(rgb[1])) << 6 | hosts::NearestLevel(rgb[2]);
    if (!seen[key]) ++count;
    seen[key] = true;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  struct Picture {
    std::string name;
    hosts::RgbImage image;
  };
  std::vector<Picture> pictures{{"gradient", FromBuffer(testing_support::Gradient())},
                                {"noise field", FromBuffer(testing_support::NoiseField())}};
  if (argc > 1) {
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    hosts::RgbImage image;
    std::string reason;
    if (!hosts::ReadPcx(file, image, reason)) {
      std::fprintf(stderr, "%s: %s\n", argv[1], reason.c_str());
      return 2;
    }
    pictures.push_back({argv[1], image});
  }
  std::printf("%-24s %8s %12s %10s %10s %10s\n", "picture", "colours", "k-means", "PSNR dB", "ms", "PCX bytes");
  for (const Picture& picture : pictures) {
    std::printf("%-24s %8zu %12s %10.2f\n", picture.name.c_str(), DacColours(picture.image), "popularity",
                PopularityPsnr(picture.image));
    for (int passes : {0, 4, 16, 64}) {
      const auto start = std::chrono::steady_clock::now();
      const hosts::ReducedPicture reduced = hosts::ReduceColours(picture.image, {passes});
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::printf("%-24s %8zu %12d %10.2f %10.1f %10zu\n", picture.name.c_str(), DacColours(picture.image), passes,
                  Psnr(picture.image, reduced), ms, hosts::EncodePcx(reduced).size());
    }
  }
  return 0;
}
