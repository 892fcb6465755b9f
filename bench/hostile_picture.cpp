// How long the picture input takes to answer a hostile PNG against a plain
// one: an IDAT bomb (megabytes of deflated zeros after the rows, a file just
// under the 16 MB a picture may have) and the same picture without the
// zeros, each read whole through hosts::PictureFromBytes; the best of five.
//   build/bench/hostile_picture [megabytes of zeros, default 15000]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/content/picture_input.h"
#include "hosts/content/png_bomb.h"

namespace {

double BestSeconds(const std::vector<std::uint8_t>& file, bool& accepted) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    std::vector<std::uint8_t> pcx;
    std::string error, notice;
    const auto start = std::chrono::steady_clock::now();
    accepted = hosts::PictureFromBytes(file, "in.png", pcx, error, notice);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int megabytes = argc > 1 ? std::atoi(argv[1]) : 15000;
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
  } pictures[] = {{"the picture alone", testing_support::IdatBomb(1, false)},
                  {"with the zeros after its rows", testing_support::IdatBomb(megabytes, false)}};
  std::printf("%-32s %12s %10s %s\n", "PNG", "bytes", "seconds", "answer");
  for (const auto& picture : pictures) {
    bool accepted = false;
    const double seconds = BestSeconds(picture.file, accepted);
    std::printf("%-32s %12zu %10.4f %s\n", picture.what, picture.file.size(), seconds,
                accepted ? "accepted" : "refused");
  }
  return 0;
}
