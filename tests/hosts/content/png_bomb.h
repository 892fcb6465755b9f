// A hostile PNG: a 320x200 grey picture whose zlib stream goes on after the
// rows with megabytes of deflated zeros, each megabyte a block of about a
// kilobyte (an "IDAT bomb": a 16 MB file inflates to about 16 GB).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/content/drawn_pictures.h"

namespace testing_support {

inline void AppendChunk(std::vector<std::uint8_t>& png, const char* type, const std::uint8_t* data, std::size_t size) {
  for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(size >> shift));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data, data + size);
  const uLong crc = crc32(0, png.data() + start, uInt(png.size() - start));
  for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(crc >> shift));
}

// The grey of pixel (x, y): a ramp above and below the black rows.
inline std::uint8_t BombGrey(int x, int y) { return InBlackRows(y) ? 0 : std::uint8_t(x + y); }

// `megabytes` of zeros after the rows, in IDAT chunks of 1 MB at most; with
// `damaged_tail`, the last chunk's checksum is wrong.
inline std::vector<std::uint8_t> IdatBomb(int megabytes, bool damaged_tail) {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < 200; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < 320; ++x) rows.push_back(BombGrey(x, y));
  }
  z_stream z{};
  deflateInit(&z, 9);
  std::vector<std::uint8_t> stream(deflateBound(&z, uLong(rows.size())) + 64);
  const auto deflate_all = [&z, &stream](std::vector<std::uint8_t>& in, int flush) {
    const std::size_t before = stream.size() - z.avail_out;
    z.next_in = in.data();
    z.avail_in = uInt(in.size());
    while (true) {
      if (z.avail_out == 0) {
        const std::size_t used = stream.size();
        stream.resize(2 * stream.size());
        z.next_out = stream.data() + used;
        z.avail_out = uInt(stream.size() - used);
      }
      deflate(&z, flush);
      if (z.avail_in == 0 && z.avail_out > 0) break;
    }
    return before;
  };
  z.next_out = stream.data();
  z.avail_out = uInt(stream.size());
  deflate_all(rows, Z_FULL_FLUSH);
  // After a full flush the compressor starts afresh, so a megabyte of zeros
  // deflates to the same bytes every time: made once, then repeated.
  std::vector<std::uint8_t> zeros(1 << 20, 0);
  const std::size_t block_start = deflate_all(zeros, Z_FULL_FLUSH);
  const std::size_t block_end = stream.size() - z.avail_out;
  std::vector<std::uint8_t> empty;
  deflate_all(empty, Z_FINISH);
  stream.resize(stream.size() - z.avail_out);
  deflateEnd(&z);
  const std::vector<std::uint8_t> block(stream.begin() + long(block_start), stream.begin() + long(block_end));
  const std::vector<std::uint8_t> tail(stream.begin() + long(block_end), stream.end());
  stream.resize(block_end);
  for (int k = 1; k < megabytes; ++k) stream.insert(stream.end(), block.begin(), block.end());
  stream.insert(stream.end(), tail.begin(), tail.end());

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const std::uint8_t header[13] = {0, 0, 320 >> 8, 320 & 0xFF, 0, 0, 0, 200, 8, 0, 0, 0, 0};
  AppendChunk(png, "IHDR", header, sizeof header);
  // The rows' data alone in the first chunk, the zeros in the others.
  const std::size_t rows_end = block_start;
  AppendChunk(png, "IDAT", stream.data(), rows_end);
  for (std::size_t at = rows_end; at < stream.size(); at += 1 << 20)
    AppendChunk(png, "IDAT", stream.data() + at, std::min<std::size_t>(1 << 20, stream.size() - at));
  if (damaged_tail) png.back() ^= 0xFF;
  AppendChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace testing_support
