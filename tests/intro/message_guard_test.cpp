#include "intro/message_guard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "assets/scroll_message.h"

namespace {

std::vector<uint8_t> ShippedMessage() {
  return {assets::ScrollMessage, assets::ScrollMessage + 1 + assets::kScrollMessageLength};
}

TEST(MessageGuardTest, ShippedMessagePasses) { EXPECT_TRUE(intro::MessageIntact(assets::ScrollMessage)); }

TEST(MessageGuardTest, ShippedMessageIsTheBoardsText) {
  ASSERT_EQ(assets::ScrollMessage[0], 140);
  const char* text = reinterpret_cast<const char*>(assets::ScrollMessage + 1);
  EXPECT_EQ(std::string(text, 140),
            "    Call Vorlynx BBS      KaLiX MeMba BoaRd     YouR SkiZZO : GlimmeR     2 GiGZ of WarEZ OnlinE"
            "     Open 24h A Day     SpeeDZ up TO 28k8   ");
}

struct Alteration {
  const char* name;
  void (*apply)(std::vector<uint8_t>&);
};

class AlteredMessageTest : public ::testing::TestWithParam<Alteration> {};

TEST_P(AlteredMessageTest, Fails) {
  std::vector<uint8_t> message = ShippedMessage();
  GetParam().apply(message);
  EXPECT_FALSE(intro::MessageIntact(message.data()));
}

INSTANTIATE_TEST_SUITE_P(
    Alterations, AlteredMessageTest,
    ::testing::Values(Alteration{"OneLetter", [](std::vector<uint8_t>& m) { m[5] = 'K'; }},
                      Alteration{"SwappedLetters", [](std::vector<uint8_t>& m) { std::swap(m[6], m[7]); }},
                      Alteration{"Shortened", [](std::vector<uint8_t>& m) { m[0] = 139; }},
                      Alteration{"LastCharacter", [](std::vector<uint8_t>& m) { m[140] = 'X'; }},
                      Alteration{"BoardRenamed",
                                 [](std::vector<uint8_t>& m) { std::memcpy(&m[10], "Evilnet", 7); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
