/*
 * Checks that the guard accepts the built-in message with its stored checksum and rejects the pair
 * once either is altered. The alterations are made on a copy, so the built-in content stays as it
 * is for the other tests.
 */
#include "intro/message_guard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/content.h"

namespace {

TEST(MessageGuardTest, BuiltInMessagePassesWithTheValueItShippedWith) {
  EXPECT_TRUE(intro::MessageIntact(assets::BuiltInContent()));
  // Pinned as a number, so that message and checksum cannot change together unnoticed.
  EXPECT_EQ(assets::BuiltInContent().message_checksum, 0x1D10);
}

TEST(MessageGuardTest, BuiltInMessageIsTheBoardsText) {
  const uint8_t* message = assets::BuiltInContent().message;
  // Byte 0 is the length; the text fills bytes 1 to 140.
  ASSERT_EQ(message[0], 140);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(message + 1), 140),
            "    Call Vorlynx BBS      KaLiX MeMba BoaRd     YouR SkiZZO : GlimmeR     2 GiGZ of WarEZ OnlinE"
            "     Open 24h A Day     SpeeDZ up TO 28k8   ");
}

struct Alteration {
  const char* name;
  void (*apply)(assets::Content&);
};

class AlteredMessageTest : public ::testing::TestWithParam<Alteration> {};

TEST_P(AlteredMessageTest, Fails) {
  assets::Content content = assets::BuiltInContent();
  GetParam().apply(content);
  EXPECT_FALSE(intro::MessageIntact(content));
}

// The swap keeps the same bytes in another order, which a plain sum would miss. Offsets 0 and 140
// are the first and last bytes of the message.
INSTANTIATE_TEST_SUITE_P(
    Alterations, AlteredMessageTest,
    ::testing::Values(Alteration{"OneLetter", [](assets::Content& c) { c.message[5] = 'K'; }},
                      Alteration{"SwappedLetters", [](assets::Content& c) { std::swap(c.message[6], c.message[7]); }},
                      Alteration{"Shortened", [](assets::Content& c) { c.message[0] = 139; }},
                      Alteration{"LastCharacter", [](assets::Content& c) { c.message[140] = 'X'; }},
                      Alteration{"BoardRenamed", [](assets::Content& c) { std::memcpy(&c.message[10], "Evilnet", 7); }},
                      Alteration{"GuardValueAlone", [](assets::Content& c) { ++c.message_checksum; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
