/*
 * Joins a content record and its picture into one block of bytes, takes such a block apart again,
 * and points the intro's two content globals at a loaded record while a guard object lives. The
 * reader tests size and tag first, then the picture's length, the message and the credit lengths,
 * so each later test can rely on the record being there. It fills a local copy, and a refused
 * image leaves the caller's content as it was.
 */
#include "hosts/content/content_image.h"

#include <cstring>

#include "hosts/content/embedding_conditions.h"

namespace hosts {

std::vector<uint8_t> ContentImage(const LoadedContent& content) {
  std::vector<uint8_t> image(sizeof(assets::Content) + content.picture.size());
  std::memcpy(image.data(), &content.record, sizeof(assets::Content));
  if (!content.picture.empty())
    std::memcpy(image.data() + sizeof(assets::Content), content.picture.data(), content.picture.size());
  return image;
}

bool ReadContentImage(const uint8_t* bytes, size_t size, LoadedContent& content, std::string& error) {
  LoadedContent out;
  if (size < sizeof(assets::Content) || std::memcmp(bytes, assets::kContentTag, sizeof assets::kContentTag) != 0) {
    error = "the content does not start with its record";
    return false;
  }
  std::memcpy(&out.record, bytes, sizeof(assets::Content));
  // The subtraction cannot wrap, because a size below the record's was refused above. Equality
  // also refuses bytes left over behind the picture.
  if (out.record.picture_length != size - sizeof(assets::Content)) {
    error = "the content's picture is not the length its record gives";
    return false;
  }
  if (out.record.message[0] == 0 || out.record.message_checksum != assets::MessageChecksum(out.record.message)) {
    error = "the content's message is empty or does not match its guard";
    return false;
  }
  for (const assets::CreditLine& line : out.record.credits) {
    if (line.length > assets::kCreditColumns) {
      error = "a credit line of the content is longer than 80 columns";
      return false;
    }
  }
  // The decoder's reads and writes stay in bounds for any data behind a
  // marker at byte 128 or later; what else a picture must meet, the tool
  // that wrote the content checked.
  if (out.record.picture_length < kPcxHeaderBytes + 1 + kPcxPaletteBytes) {
    error = "the content's picture is too short for a PCX with a 256-colour palette";
    return false;
  }
  out.picture.assign(bytes + sizeof(assets::Content), bytes + size);
  content = std::move(out);
  return true;
}

// Only addresses are stored, so `content` must outlive this object, and its picture must not be
// resized meanwhile.
ShownContent::ShownContent(const LoadedContent& content) {
  assets::ShownContent = &content.record;
  assets::ShownPicture = content.picture.data();
}

// Goes back to the built-in content, not to whatever was shown before, so these objects do not
// nest.
ShownContent::~ShownContent() {
  assets::ShownContent = &assets::BuiltInContent();
  assets::ShownPicture = assets::BuiltInPicture();
}

}  // namespace hosts
