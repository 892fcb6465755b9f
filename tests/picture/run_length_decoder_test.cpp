#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "picture/guarded_frame.h"
#include "picture/picture.h"

namespace {

using testing_support::GuardedFrame;

constexpr uint8_t kMarker = 12;

// A file of exactly header, stream and marker, on the heap with nothing
// after it, so that a sanitizer build catches a read past the marker. The
// header is full of count bytes: the decoder must not read it.
class CraftedFile {
 public:
  explicit CraftedFile(const std::vector<uint8_t>& stream)
      : size_(picture::kRunLengthStart + stream.size() + 1), bytes_(new uint8_t[size_]) {
    std::fill(bytes_.get(), bytes_.get() + picture::kRunLengthStart, 0xC7);
    std::copy(stream.begin(), stream.end(), bytes_.get() + picture::kRunLengthStart);
    bytes_[size_ - 1] = kMarker;
  }
  const uint8_t* data() const { return bytes_.get(); }
  uint32_t marker() const { return uint32_t(size_ - 1); }

 private:
  size_t size_;
  std::unique_ptr<uint8_t[]> bytes_;
};

std::vector<uint8_t> Repeated(const std::vector<uint8_t>& packet, int times) {
  std::vector<uint8_t> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), packet.begin(), packet.end());
  return out;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct PacketCase {
  std::string name;
  std::vector<uint8_t> stream;
  std::vector<uint8_t> pixels;  // all that is written; decoding ends on the marker
};

void PrintTo(const PacketCase& c, std::ostream* os) { *os << c.name; }

class PacketTest : public ::testing::TestWithParam<PacketCase> {};

TEST_P(PacketTest, WritesThePacketsPixelsAndStopsOnTheMarker) {
  const PacketCase& c = GetParam();
  const CraftedFile file(c.stream);
  GuardedFrame out;
  const picture::DecodeResult result = picture::DecodeRunLength(file.data(), file.marker(), out.frame());

  EXPECT_EQ(result.read_position, file.marker());
  EXPECT_EQ(result.pixels, c.pixels.size());
  EXPECT_EQ(std::vector<uint8_t>(out.frame(), out.frame() + c.pixels.size()), c.pixels);
  EXPECT_TRUE(std::all_of(out.frame() + c.pixels.size(), out.frame() + picture::kFramePixels,
                          [](uint8_t b) { return b == GuardedFrame::kUnwritten; }));
  EXPECT_TRUE(out.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Packets, PacketTest,
    ::testing::Values(PacketCase{"CountZeroWritesNothingAndTakesItsValueByte", {0xC0, 0x07, 0x05}, {5}},
                      PacketCase{"CountOneCarriesAValueThatCannotStandAlone", {0xC1, 0xC5}, {197}},
                      PacketCase{"ByteBelow192IsOnePixel", {0xBF}, {191}},
                      PacketCase{"ZeroIsAPixelToo", {0x00, 0x01}, {0, 1}},
                      PacketCase{"LongestRun", {0xFF, 0x09}, std::vector<uint8_t>(63, 9)},
                      // A value byte is never taken as a count byte.
                      PacketCase{"ValueBytesAreNotPackets",
                                 {0x00, 0xC3, 0x02, 0xC0, 0xFF, 0xC2, 0xC0, 0x04},
                                 {0, 2, 2, 2, 0xC0, 0xC0, 4}},
                      PacketCase{"CountByteBeforeTheMarkerRepeatsTheMarker", {0x03, 0xC4}, {3, 12, 12, 12, 12}},
                      PacketCase{"ZeroCountBeforeTheMarker", {0x01, 0xC0}, {1}},
                      PacketCase{"OnlyZeroCounts", Repeated({0xC0, 0x33}, 10), {}}),
    [](const auto& info) { return info.param.name; });

TEST(DecoderStopTest, EndsOnPixel64000BeforeTheMarker) {
  // 1015 runs of 63 and one of 55 fill the frame; three packets follow.
  const auto stream = Repeated({0xFF, 0x07}, 1015) + std::vector<uint8_t>{0xF7, 0x07, 0x01, 0x02, 0x03};
  const CraftedFile file(stream);
  GuardedFrame out;
  const picture::DecodeResult result = picture::DecodeRunLength(file.data(), file.marker(), out.frame());
  EXPECT_EQ(result.pixels, picture::kFramePixels);
  EXPECT_EQ(result.read_position, picture::kRunLengthStart + 2 * 1016);
  EXPECT_TRUE(std::all_of(out.frame(), out.frame() + picture::kFramePixels, [](uint8_t b) { return b == 7; }));
  EXPECT_TRUE(out.GuardsIntact());
}

TEST(DecoderStopTest, BothStopsTogetherWhenTheLastRunEndsOnTheFrame) {
  const auto stream = Repeated({0xFF, 0x07}, 1015) + std::vector<uint8_t>{0xF7, 0x08};
  const CraftedFile file(stream);
  GuardedFrame out;
  const picture::DecodeResult result = picture::DecodeRunLength(file.data(), file.marker(), out.frame());
  EXPECT_EQ(result.pixels, picture::kFramePixels);
  EXPECT_EQ(result.read_position, file.marker());
  EXPECT_EQ(out.frame()[63944], 7);
  EXPECT_EQ(out.frame()[63945], 8);
  EXPECT_EQ(out.frame()[63999], 8);
}

// The equality test on the pixel count never fires for these streams; the
// frame must still take no write past its end, nor wrap to its start.
struct OverrunCase {
  std::string name;
  std::vector<uint8_t> stream;
};

void PrintTo(const OverrunCase& c, std::ostream* os) { *os << c.name; }

class DecoderOverrunTest : public ::testing::TestWithParam<OverrunCase> {};

TEST_P(DecoderOverrunTest, WritesNothingOutsideTheFrame) {
  const CraftedFile file(GetParam().stream);
  GuardedFrame out;
  const picture::DecodeResult result = picture::DecodeRunLength(file.data(), file.marker(), out.frame());
  EXPECT_EQ(result.pixels, picture::kFramePixels);
  EXPECT_LE(result.read_position, file.marker());
  EXPECT_TRUE(out.GuardsIntact());
  // Everything before the crossing run (value 8) is there, the run fills the
  // frame to its last pixel, and nothing after it (value 9) landed anywhere.
  EXPECT_TRUE(std::all_of(out.frame(), out.frame() + 63945, [](uint8_t b) { return b == 7; }));
  EXPECT_TRUE(std::all_of(out.frame() + 63945, out.frame() + picture::kFramePixels, [](uint8_t b) { return b == 8; }));
  EXPECT_EQ(std::count(out.frame(), out.frame() + picture::kFramePixels, 9), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, DecoderOverrunTest,
    ::testing::Values(OverrunCase{"RunCrossesTheEnd", Repeated({0xFF, 0x07}, 1015) + Repeated({0xFF, 0x08}, 1)},
                      OverrunCase{"PixelsFollowACrossingRun",
                                  Repeated({0xFF, 0x07}, 1015) + Repeated({0xFF, 0x08}, 1) + Repeated({0x09}, 3000)},
                      OverrunCase{"RunsFarPastSixteenBits", Repeated({0xFF, 0x07}, 1015) + Repeated({0xFF, 0x08}, 1) +
                                                                Repeated({0xFF, 0x09}, 2000)}),
    [](const auto& info) { return info.param.name; });

}  // namespace
