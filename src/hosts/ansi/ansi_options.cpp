/*
 * Registers the .ans options on a CLI11 app and turns the values they leave behind into a SAUCE
 * record. The Add functions bind each option by reference to structs the caller owns, so these
 * must outlive the parsing. SAUCE texts are checked during parsing but stayed stored as typed, in
 * UTF-8; SauceFor converts them to code page 437 afterwards. AnsiOptionGiven reads the same
 * structs to tell which values differ from their defaults.
 */
#include "hosts/ansi/ansi_options.h"

#include <CLI/CLI.hpp>

#include "hosts/run/option_checks.h"

namespace hosts {

namespace {
// Adapts SauceText to CLI11's convention: an empty string accepts the value, any other is the
// error message. The converted text is dropped here, so the option keeps its UTF-8.
CLI::Validator SauceCheck(size_t longest) {
  return CLI::Validator(
      [longest](std::string& text) {
        std::string cp437, error;
        return SauceText(text, longest, cp437, error) ? std::string() : error;
      },
      "");
}

// Ignores SauceText's result, so the text must already have passed SauceCheck with the same
// length. One that had not would come back cut off before its first bad character, or too long.
std::string Cp437(const std::string& text, size_t longest) {
  std::string cp437, error;
  SauceText(text, longest, cp437, error);
  return cp437;
}
}  // namespace

void AddBbsScreenOptions(CLI::App& app, BbsScreenOptions& options, const std::string& group) {
  // With take_last a repeated option is no error: the last value given wins.
  app.add_option("--columns", options.columns, "the caller's screen width (default 80)")
      ->option_text("N")
      ->check(WholeNumber(40, 255))
      ->take_last()
      ->group(group);
  app.add_option("--rows", options.rows, "the caller's screen height (default 25)")
      ->option_text("N")
      ->check(WholeNumber(20, 255))
      ->take_last()
      ->group(group);
  app.add_flag_callback(
         "--square-cells", [&options] { options.fit = PictureFit::kSquareHalfCells; },
         "the caller's terminal has cells twice as high as wide (square half blocks), not the VGA's: the picture "
         "keeps its 4:3 in a smaller area, not the whole screen")
      ->group(group);
  app.add_flag("--ice-colors", options.ice_colours,
               "the caller's terminal shows blinking backgrounds bright (iCE colour): the picture may use bright "
               "backgrounds")
      ->group(group);
}

// The callback writes `baud` only when the option is given, so the caller can tell an absent
// option (nullopt) from an explicit 0.
void AddBaudOption(CLI::App& app, std::optional<uint32_t>& baud, const std::string& group) {
  app.add_option_function<uint32_t>(
         "--baud", [&baud](const uint32_t& value) { baud = value; },
         "the caller's speed, bits a second: no more than a tenth of it goes out in bytes a second, pictures "
         "skipped rather than queued (0: no budget). Default: for the door the drop file's, else none; an .ans "
         "recording is paced for 38400")
      ->option_text("N")
      ->check(WholeNumber(0, 10'000'000))
      ->take_last()
      ->group(group);
}

void AddSauceOptions(CLI::App& app, SauceOptions& options, const std::string& group) {
  app.add_option("--title", options.title,
                 "the .ans file's title in its SAUCE record: at most 35 characters of code page 437")
      ->option_text("TEXT")
      ->check(SauceCheck(kSauceTitleLength))
      ->take_last()
      ->group(group);
  app.add_option("--author", options.author, "its author: at most 20 characters of code page 437")
      ->option_text("TEXT")
      ->check(SauceCheck(kSauceAuthorLength))
      ->take_last()
      ->group(group);
  app.add_option("--group", options.group, "the author's group: at most 20 characters of code page 437")
      ->option_text("TEXT")
      ->check(SauceCheck(kSauceGroupLength))
      ->take_last()
      ->group(group);
}

// Compares values, not what was typed: "--columns 80" equals the default and counts as not given.
// With several set, the first in the order below is named.
std::string AnsiOptionGiven(const BbsScreenOptions& screen, const SauceOptions& names) {
  const BbsScreenOptions defaults;
  if (screen.columns != defaults.columns) return "--columns";
  if (screen.rows != defaults.rows) return "--rows";
  if (screen.fit != defaults.fit) return "--square-cells";
  if (screen.ice_colours) return "--ice-colors";
  if (!names.title.empty()) return "--title";
  if (!names.author.empty()) return "--author";
  if (!names.group.empty()) return "--group";
  return "";
}

SauceRecord SauceFor(const SauceOptions& names, const BbsScreenOptions& screen) {
  SauceRecord record;
  record.title = Cp437(names.title, kSauceTitleLength);
  record.author = Cp437(names.author, kSauceAuthorLength);
  record.group = Cp437(names.group, kSauceGroupLength);
  record.date = SauceDate();
  // The option's limit of 255 keeps this cast, and the one for the rows, free of loss.
  record.columns = uint16_t(screen.columns);
  record.rows = uint16_t(screen.rows);
  record.ice_colours = screen.ice_colours;
  return record;
}

}  // namespace hosts
