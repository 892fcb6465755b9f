// Feeds arbitrary files to the picture input as a user's --picture: PNG or
// PCX, read, checked and converted. Whatever the bytes, the answer is either
// a PCX the intro can embed or one line naming the file, and nothing else.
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
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::vector<std::uint8_t> pcx;
  std::string error, notice;
  if (hosts::PictureFromBytes(bytes, "in", pcx, error, notice)) {
    Require(hosts::UnmetEmbeddingCondition(pcx).empty());
    Require(notice.empty() || (notice.compare(0, 4, "in: ") == 0 && notice.find('\n') == std::string::npos));
  } else {
    Require(error.size() > 4 && error.compare(0, 4, "in: ") == 0);
    Require(error.find('\n') == std::string::npos);
    Require(pcx.empty());
  }
  return 0;
}
