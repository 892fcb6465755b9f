/*
 * Checks how content gets into the web page: its image is encoded as Base64 and put into the
 * page's one empty content element, and a page without exactly one such element is refused.
 */
#include "hosts/make/web_page.h"

#include <gtest/gtest.h>

namespace {

// The last case starts with the six-bit groups 62 and 63, which gives '+' and '/'.
TEST(WebPageTest, Base64OfEveryTailLength) {
  const struct {
    std::vector<uint8_t> bytes;
    std::string text;
  } cases[] = {{{}, ""},
               {{'M'}, "TQ=="},
               {{'M', 'a'}, "TWE="},
               {{'M', 'a', 'n'}, "TWFu"},
               {{0xFB, 0xFF, 0x00, 0x3E}, "+/8APg=="}};
  for (const auto& c : cases) EXPECT_EQ(hosts::Base64(c.bytes), c.text);
}

TEST(WebPageTest, TheContentGoesIntoTheOneEmptyElement) {
  hosts::LoadedContent content;
  content.record = assets::BuiltInContent();
  content.picture = {1, 2, 3};
  const std::string element = hosts::kContentElement;
  std::string made, error;
  ASSERT_TRUE(hosts::MadeWebPage("<p>" + element + "</script><b>", content, made, error)) << error;
  EXPECT_EQ(made, "<p>" + element + hosts::Base64(hosts::ContentImage(content)) + "</script><b>");

  // No element, one that is already filled, and two empty ones.
  for (const std::string& page :
       {std::string("<p>no element"), element + "x</script>", element + "</script>" + element + "</script>"}) {
    EXPECT_FALSE(hosts::MadeWebPage(page, content, made, error)) << page;
    EXPECT_EQ(error, "the built-in web page has no single empty content element");
  }
}

}  // namespace
