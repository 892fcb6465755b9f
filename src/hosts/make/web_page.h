// A made intro's web page: the one-file page with its content block filled
// with the made content, base64. The page reads its content from there, so
// no compiler is involved.
#pragma once

#include <string>

#include "hosts/content/content_image.h"

namespace hosts {

// The element the page's content goes in, empty in the built-in page.
inline constexpr const char* kContentElement = "<script type=\"application/octet-stream\" id=\"intro-content\">";

// false with `error` one line when `page` has not exactly one empty
// content element.
bool MadeWebPage(const std::string& page, const LoadedContent& content, std::string& made, std::string& error);

std::string Base64(const std::vector<uint8_t>& bytes);

}  // namespace hosts
