// A content record with its picture: shown by a host in this process, or
// written as the bytes a made DOS program and web page carry (the record
// as it stands in memory, then the picture), and read back from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/content.h"

namespace hosts {

struct LoadedContent {
  assets::Content record;
  std::vector<uint8_t> picture;
};

// The record and the picture behind it.
std::vector<uint8_t> ContentImage(const LoadedContent& content);

// Those bytes as content; false with `error` one line when they are not
// such an image (its tag, its lengths, its message guard). The picture is
// not checked against the embedding conditions beyond its length: the
// decoder stays in bounds whatever it holds.
bool ReadContentImage(const uint8_t* bytes, size_t size, LoadedContent& content, std::string& error);

// The content the intro shows in this process while an object lives; the
// built-in content again after it.
class ShownContent {
 public:
  explicit ShownContent(const LoadedContent& content);
  ~ShownContent();
  ShownContent(const ShownContent&) = delete;
  ShownContent& operator=(const ShownContent&) = delete;
};

}  // namespace hosts
