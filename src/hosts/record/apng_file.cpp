/*
 * Writes the file in one forward pass, apart from the frame count, which is known only at the end.
 * Open puts down the signature, the header and an animation control chunk with a count of zero;
 * Add appends frames and counts them; Close ends the file and goes back to overwrite that chunk.
 * The calls must come in that order, and Add and Close need an Open that succeeded.
 */
#include "hosts/record/apng_file.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace hosts {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kPlayOnce = 1;
constexpr uint8_t kDisposeNone = 0;
constexpr uint8_t kBlendSource = 0;

// PNG stores its integers with the highest byte first, whatever the machine's own order.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

ApngFile::~ApngFile() {
  if (file_) std::fclose(file_);
}

// The length field counts the data alone, not the four type letters or the checksum.
std::string ApngFile::WriteChunk(const char type[4], const std::vector<uint8_t>& data) {
  std::vector<uint8_t> head;
  Put32(head, uint32_t(data.size()));
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  crc = crc32_z(crc, data.data(), data.size());
  std::vector<uint8_t> tail;
  Put32(tail, uint32_t(crc));
  if (std::fwrite(head.data(), 1, head.size(), file_) != head.size() ||
      (!data.empty() && std::fwrite(data.data(), 1, data.size(), file_) != data.size()) ||
      std::fwrite(tail.data(), 1, tail.size(), file_) != tail.size())
    return SystemError("cannot write");
  return "";
}

// Called from Open and again from Close. Its data is eight bytes both times, so the second chunk
// covers the first exactly and nothing behind it moves.
std::string ApngFile::WriteAnimationControl() {
  std::vector<uint8_t> control;
  Put32(control, frames_);
  Put32(control, kPlayOnce);
  return WriteChunk("acTL", control);
}

std::string ApngFile::Open(const std::string& path, int width, int height) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return SystemError("cannot create the file");
  if (std::fwrite(kSignature, 1, sizeof kSignature, file_) != sizeof kSignature) return SystemError("cannot write");
  std::vector<uint8_t> header;
  Put32(header, uint32_t(width));
  Put32(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
  std::string error = WriteChunk("IHDR", header);
  if (!error.empty()) return error;
  // This is offset 33: 8 bytes of signature and 25 of IHDR (13 of data, 12 around it).
  animation_control_at_ = std::ftell(file_);
  return WriteAnimationControl();
}

// The first frame's area must be the whole image, because its data goes out as IDAT, which PNG
// sizes by the header.
std::string ApngFile::Add(const ApngFrame& frame) {
  std::vector<uint8_t> control;
  Put32(control, sequence_++);
  Put32(control, uint32_t(frame.area.width));
  Put32(control, uint32_t(frame.area.height));
  Put32(control, uint32_t(frame.area.left));
  Put32(control, uint32_t(frame.area.top));
  Put16(control, frame.delay_num);
  Put16(control, frame.delay_den);
  control.push_back(kDisposeNone);
  control.push_back(kBlendSource);
  std::string error = WriteChunk("fcTL", control);
  if (!error.empty()) return error;
  // The first frame is also the still image that plain PNG readers show.
  if (frames_++ == 0) return WriteChunk("IDAT", frame.zlib_stream);
  // fcTL and fdAT draw on one counter, while IDAT carries no number: the first frame uses 0, the
  // second 1 and 2, the third 3 and 4.
  std::vector<uint8_t> data;
  data.reserve(frame.zlib_stream.size() + 4);
  Put32(data, sequence_++);
  data.insert(data.end(), frame.zlib_stream.begin(), frame.zlib_stream.end());
  return WriteChunk("fdAT", data);
}

std::string ApngFile::Close() {
  std::string error = WriteChunk("IEND", {});
  if (error.empty() && std::fseek(file_, animation_control_at_, SEEK_SET) != 0) error = SystemError("cannot seek");
  if (error.empty()) error = WriteAnimationControl();
  // Closing happens whatever failed before, and its result counts because buffered bytes may reach
  // the disk only here. Clearing file_ keeps the destructor from closing it again.
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (error.empty() && closed != 0) error = SystemError("cannot write");
  return error;
}

}  // namespace hosts
