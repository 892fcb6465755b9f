// The options that put a user's own content into the intro: picture,
// scroller message, credit lines. Every host and `intro make` take them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/content/content_image.h"
#include "hosts/run/cli_app.h"

namespace hosts {

inline constexpr const char* kContentGroup = "Content options";

struct ContentOptions {
  std::string picture;       // empty: the built-in one
  std::string message;       // the text itself
  std::string message_file;  // or a file holding it
  std::string credits;
  bool message_given = false;
};

void AddContentOptions(CLI::App& app, ContentOptions& options);

// The built-in content with what the options replace, each input read and
// checked; false with `error` one line (the file or option, the place, the
// reason). `notice` is one line to show when a PCX picture was converted
// rather than embedded as it is (why, and what it cost), else empty.
bool LoadContent(const ContentOptions& options, LoadedContent& content, std::string& error, std::string& notice);

}  // namespace hosts
