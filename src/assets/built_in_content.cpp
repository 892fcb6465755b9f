#include "assets/content.h"
#include "assets/picture_data.h"

namespace assets {

namespace {
constexpr char kMessage[] =
    "    Call Vorlynx BBS      KaLiX MeMba BoaRd     YouR SkiZZO : GlimmeR"
    "     2 GiGZ of WarEZ OnlinE     Open 24h A Day     SpeeDZ up TO 28k8   ";
constexpr const char* kCredits[kCreditLines] = {
    "Intro C0Ded By : Ravlok Of Kyr", "Call Vorrlynx  ( K4LiX MemBa BoREd )", "               2 GigZ OnLinE 24h AdAy"};

// The record and the picture right behind it, as a made program carries
// them.
struct RecordAndPicture {
  Content record;
  uint8_t picture[kPictureLength];
};

constexpr RecordAndPicture Make() {
  RecordAndPicture out{};
  for (uint8_t i = 0; i < sizeof(kContentTag); ++i) out.record.tag[i] = kContentTag[i];
  out.record.picture_length = kPictureLength;
  out.record.message[0] = uint8_t(sizeof(kMessage) - 1);
  for (uint16_t i = 0; i + 1u < sizeof(kMessage); ++i) out.record.message[1 + i] = uint8_t(kMessage[i]);
  out.record.message_checksum = MessageChecksum(out.record.message);
  for (uint8_t line = 0; line < kCreditLines; ++line) {
    uint8_t length = 0;
    for (; kCredits[line][length] != 0; ++length) out.record.credits[line].text[length] = kCredits[line][length];
    out.record.credits[line].length = length;
  }
  for (uint32_t i = 0; i < kPictureLength; ++i) out.picture[i] = PictureData[i];
  return out;
}

static_assert(sizeof(kMessage) - 1 == 140);

// The only constant data of this file: the DOS link puts it last in the
// program's image.
constinit const RecordAndPicture kBuiltIn = Make();
}  // namespace

const Content& BuiltInContent() { return kBuiltIn.record; }
const uint8_t* BuiltInPicture() { return kBuiltIn.picture; }
const Content* ShownContent = &kBuiltIn.record;
const uint8_t* ShownPicture = kBuiltIn.picture;

}  // namespace assets
