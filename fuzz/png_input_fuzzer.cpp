// libFuzzer target for the picture input's PNG path as the program runs it,
// every chunk's CRC and the stream's Adler-32 checked (the picture input's
// own target takes damaged checksums, to reach the decoding). Whatever the
// bytes, the answer is a PCX the intro can embed or one line naming the
// file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/content/embedding_conditions.h"
#include "hosts/content/picture_input.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Every input a PNG: the signature in front unless it has one.
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> bytes(data, data + size);
  if (size < sizeof kSignature || !std::equal(kSignature, kSignature + sizeof kSignature, data))
    bytes.insert(bytes.begin(), kSignature, kSignature + sizeof kSignature);
  std::vector<std::uint8_t> pcx;
  std::string error, notice;
  if (hosts::PictureFromBytes(bytes, "in.png", pcx, error, notice)) {
    Require(hosts::UnmetEmbeddingCondition(pcx).empty());
    Require(notice.empty());
  } else {
    Require(error.compare(0, 8, "in.png: ") == 0 && error.find('\n') == std::string::npos);
    Require(pcx.empty());
  }
  return 0;
}
