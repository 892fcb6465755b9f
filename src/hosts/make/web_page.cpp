/*
 * Fills the built-in page's empty content element with the content image as base64 text, leaving
 * the rest of the page as it was.
 */
#include "hosts/make/web_page.h"

namespace hosts {

// Three bytes become four digits, with '=' for digits that have no input byte: the single byte
// 0x4D gives "TQ==", and empty input gives "".
std::string Base64(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t group = uint32_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += kDigits[group >> 18];
    out += kDigits[group >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[group >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return out;
}

bool MadeWebPage(const std::string& page, const LoadedContent& content, std::string& made, std::string& error) {
  const std::string element = kContentElement;
  const size_t at = page.find(element + "</script>");
  // The second search leaves out the closing tag, so a later element that is already filled is
  // refused too.
  if (at == std::string::npos || page.find(element, at + 1) != std::string::npos) {
    error = "the built-in web page has no single empty content element";
    return false;
  }
  const size_t inside = at + element.size();
  made = page.substr(0, inside) + Base64(ContentImage(content)) + page.substr(inside);
  return true;
}

}  // namespace hosts
