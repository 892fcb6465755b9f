#include "hosts/make/dos_program.h"

#include <algorithm>
#include <cstring>

namespace hosts {

namespace {
constexpr size_t kLoadOffset = 0x100;   // DOS loads a .COM behind the PSP
constexpr size_t kSegmentEnd = 0xFFF0;  // the highest stack top: SP stays in the segment
constexpr size_t kParagraphWordOffset = 2;

size_t Paragraphs(size_t bytes) { return (bytes + 15) / 16; }

uint16_t WordAt(const std::vector<uint8_t>& image, size_t at) { return uint16_t(image[at] | image[at + 1] << 8); }

struct Layout {
  size_t record;  // file offset of the content record
  size_t stack;   // bytes of stack behind the image
};

bool Understood(const std::vector<uint8_t>& intro_com, Layout& layout, std::string& error) {
  const auto* tag = reinterpret_cast<const uint8_t*>(assets::kContentTag);
  const auto found = std::find_end(intro_com.begin(), intro_com.end(), tag, tag + sizeof assets::kContentTag);
  const size_t record = size_t(found - intro_com.begin());
  assets::Content built_in{};
  if (found != intro_com.end() && record + sizeof built_in <= intro_com.size())
    std::memcpy(&built_in, &intro_com[record], sizeof built_in);
  const size_t built_in_end = record + sizeof built_in + built_in.picture_length;
  // The start-up begins with a two-byte jump over the paragraph word; the
  // content ends the file, padded to its alignment of four.
  if (intro_com.size() < 4 || intro_com[0] != 0xEB || intro_com[1] != 0x02 || found == intro_com.end() ||
      built_in_end > intro_com.size() || intro_com.size() - built_in_end > 3) {
    error = "the built-in INTRO.COM does not end in its content record and picture";
    return false;
  }
  // The stack the program keeps behind its image, from the built-in word.
  const size_t top = size_t(WordAt(intro_com, kParagraphWordOffset)) * 16;
  const size_t image_end = Paragraphs(kLoadOffset + intro_com.size()) * 16;
  if (top <= image_end || top > kSegmentEnd) {
    error = "the built-in INTRO.COM's stack top is not behind its image";
    return false;
  }
  layout = {record, top - image_end};
  return true;
}

// What the PSP, the code, the data and the record take: all but the picture.
size_t FixedPart(const Layout& layout) { return kLoadOffset + layout.record + sizeof(assets::Content); }
}  // namespace

size_t LargestDosPicture(const std::vector<uint8_t>& intro_com) {
  Layout layout;
  std::string ignored;
  if (!Understood(intro_com, layout, ignored)) return 0;
  return kSegmentEnd - layout.stack - FixedPart(layout);
}

bool MadeDosProgram(const std::vector<uint8_t>& intro_com, const LoadedContent& content, std::vector<uint8_t>& program,
                    std::string& error) {
  Layout layout;
  if (!Understood(intro_com, layout, error)) return false;
  std::vector<uint8_t> out(intro_com.begin(), intro_com.begin() + std::ptrdiff_t(layout.record));
  const std::vector<uint8_t> image = ContentImage(content);
  out.insert(out.end(), image.begin(), image.end());
  const size_t top = Paragraphs(kLoadOffset + out.size()) * 16 + layout.stack;
  if (top > kSegmentEnd) {
    error = "the picture's PCX takes " + std::to_string(content.picture.size()) + " bytes; a .COM has room for " +
            std::to_string(LargestDosPicture(intro_com)) + " (64 KB less " + std::to_string(FixedPart(layout)) +
            " of PSP, code, data and content record and " + std::to_string(layout.stack) +
            " of stack; the frame buffer lies outside)";
    return false;
  }
  out[kParagraphWordOffset] = uint8_t(top / 16);
  out[kParagraphWordOffset + 1] = uint8_t(top / 16 >> 8);
  program = std::move(out);
  return true;
}

}  // namespace hosts
