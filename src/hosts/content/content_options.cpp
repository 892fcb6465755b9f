/*
 * Registers the command-line options that fill a ContentOptions, then turns the filled struct into
 * one record with its picture. Parsing has to run between the two functions, because the bindings
 * write into the struct only then. Loading starts from a full copy of the built-in content and
 * overwrites what was given. The results are handed over at the very end, so a failed load leaves
 * `content` and `notice` as they were.
 */
#include "hosts/content/content_options.h"

#include <CLI/CLI.hpp>
#include <cstring>

#include "hosts/content/credits_input.h"
#include "hosts/content/message_input.h"
#include "hosts/content/picture_input.h"

namespace hosts {

// The bindings and the callback keep references into `options`, so it must outlive the parsing of
// `app`.
void AddContentOptions(CLI::App& app, ContentOptions& options) {
  app.add_option("--picture", options.picture,
                 "the picture, a 320x200 PCX or PNG, black in rows 62-181 where the animation runs; other colours "
                 "are reduced to the palette entries the balls and dots leave free")
      ->option_text("FILE")
      ->group(kContentGroup);
  CLI::Option* message = app.add_option_function<std::string>(
                                "--message",
                                [&options](const std::string& text) {
                                  options.message = text;
                                  // Tells an empty text apart from no option at all: an empty
                                  // message is then refused rather than ignored.
                                  options.message_given = true;
                                },
                                "the scroller message: 1 to 255 printable ASCII characters")
                             ->option_text("TEXT")
                             ->group(kContentGroup);
  app.add_option("--message-file", options.message_file,
                 "the scroller message from a UTF-8 file (one final line end ignored)")
      ->option_text("FILE")
      ->excludes(message)
      ->group(kContentGroup);
  app.add_option("--credits", options.credits,
                 "the closing screen's lines from a UTF-8 file: up to three lines, shown on rows 1 (blue), 3 and 4 "
                 "(bright white), each at most 80 columns of ASCII or code page 437 characters")
      ->option_text("FILE")
      ->group(kContentGroup);
}

bool LoadContent(const ContentOptions& options, LoadedContent& content, std::string& error, std::string& notice) {
  LoadedContent out;
  out.record = assets::BuiltInContent();
  const uint8_t* built_in = assets::BuiltInPicture();
  out.picture.assign(built_in, built_in + out.record.picture_length);

  std::string picture_notice;
  if (!options.picture.empty()) {
    if (!LoadPicture(options.picture, out.picture, error, picture_notice)) return false;
    // The record carries the picture's length, which was still the built-in one's.
    out.record.picture_length = uint32_t(out.picture.size());
  }
  std::vector<uint8_t> message;
  if (options.message_given && !MessageFromText(options.message, "--message", message, error)) return false;
  if (!options.message_file.empty() && !LoadMessageFile(options.message_file, message, error)) return false;
  // Empty here means that neither option was used, since both loaders refuse an empty message.
  if (!message.empty()) {
    // Cleared first so that no tail of the built-in text stays behind a shorter one. The length
    // goes in front: "HELLO" is stored as 5, then its five characters.
    std::memset(out.record.message, 0, sizeof out.record.message);
    out.record.message[0] = uint8_t(message.size());
    std::memcpy(out.record.message + 1, message.data(), message.size());
  }
  // Has to follow the last write to the message, which it covers.
  out.record.message_checksum = assets::MessageChecksum(out.record.message);
  if (!options.credits.empty()) {
    CreditTexts lines;
    if (!LoadCreditsFile(options.credits, lines, error)) return false;
    // Runs over the whole array, so a file with one line blanks the other built-in credits.
    for (size_t i = 0; i < lines.size(); ++i) {
      assets::CreditLine& line = out.record.credits[i];
      std::memset(&line, 0, sizeof line);
      line.length = uint8_t(lines[i].size());
      std::memcpy(line.text, lines[i].data(), lines[i].size());
    }
  }
  content = std::move(out);
  notice = std::move(picture_notice);
  return true;
}

}  // namespace hosts
