/*
 * Checks the command line and loads the content first, then builds the DOS program, the page and
 * the ad wholly in memory, and only then hands them to one WriteFileSet call. An early return
 * before that call therefore leaves no output behind. LoadedContent is the link between the steps:
 * the same loaded picture, message and credits go into each output. Which built-in program and
 * page there are to fill is settled at compile time by two macros, and a build lacking either ends
 * with a message.
 */
#include "hosts/make/make_command.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <string_view>

#include "hosts/ansi/ansi_options.h"
#include "hosts/ansi/ansi_recording.h"
#include "hosts/content/content_image.h"
#include "hosts/content/content_options.h"
#include "hosts/make/dos_program.h"
#include "hosts/make/web_page.h"
#include "hosts/run/command_line.h"
#include "hosts/run/option_checks.h"
#include "hosts/run/output_file_set.h"
#include "hosts/run/printable_text.h"
#include "platform/exit_status.h"
#ifdef INTRO_MAKE_DOS_PROGRAM
#include "hosts/make/intro_com_data.h"
#endif
#ifdef INTRO_MAKE_WEB_PAGE
#include "hosts/make/web_page_data.h"
#endif

namespace hosts {

namespace {
constexpr const char* kUsage =
    "Usage: intro make --out NAME [--picture FILE] [--message TEXT | --message-file FILE] [--credits FILE]\n\n"
    "Makes your own board's intro: writes NAME.COM, a DOS program like INTRO.COM (it runs in DOSBox or on a "
    "PC with a VGA), NAME.html, the one-file web page, and NAME.ANS, the board's ANSI ad (an ANSImation of the "
    "default run for a caller at --baud, with a SAUCE record), all with the picture, scroller message and credit "
    "lines given, the built-in ones for those not given. Each input is checked first; a refused one is named in "
    "one line (the file, the place, the reason), exit status 2, and nothing is written. All three files appear, "
    "or none.";

constexpr const char* kOutGroup = "Output";
constexpr const char* kAnsiGroup = "The ANSI ad (NAME.ANS)";

// A name the two files can take: something before the extensions, a last
// part that is not a folder's, nothing that would garble the "wrote" line.
bool IsFileStem(const std::string& name) { return !name.empty() && name.back() != '/' && !HasControlCharacter(name); }

// Filled by the option parser, which holds references to these members, so it has to outlive the
// CLI::App that RunMake sets up over it.
struct MakeOptions {
  std::string out;
  ContentOptions content;
  BbsScreenOptions screen;
  // Empty when no rate was given; kDefaultAnsiBaud takes its place only when the ad is made.
  std::optional<uint32_t> baud;
  SauceOptions sauce;
};

// What this build carries of its DOS program and page; false when it has
// not got them, `missing` then naming what is missing.
bool BuiltInProgram(std::vector<uint8_t>& intro_com, std::string& missing) {
#ifdef INTRO_MAKE_DOS_PROGRAM
  (void)missing;
  intro_com.assign(kIntroCom, kIntroCom + kIntroComLength);
  return true;
#else
  (void)intro_com;
  missing = "INTRO.COM (it needs g++ with -m16)";
  return false;
#endif
}

// Has to run after BuiltInProgram: it appends to `missing`, where the other assigns and would wipe
// out what stood there.
bool BuiltInPage(std::string& page, std::string& missing) {
#ifdef INTRO_MAKE_WEB_PAGE
  (void)missing;
  // The length is passed along, so the data needs no closing NUL.
  page.assign(reinterpret_cast<const char*>(kWebPage), kWebPageLength);
  return true;
#else
  (void)page;
  // With INTRO.COM already named, " and " joins the two into one phrase; alone, the page stands
  // without it.
  missing += std::string(missing.empty() ? "" : " and ") + "the web page (it needs emscripten)";
  return false;
#endif
}

}  // namespace

int RunMake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  MakeOptions options;
  CLI::App app(kUsage, "intro make");
  PrepareCommandLine(app);
  // The check runs while parsing, so a bad name is refused before any input is read: "ads/demo"
  // passes, "ads/" does not.
  app.add_option("--out", options.out, "the files' name, without extension: NAME.COM, NAME.html and NAME.ANS")
      ->option_text("NAME")
      ->required()
      ->check(ValueCheck(IsFileStem, "a name for the files (not empty, not ending in '/', no control characters)"))
      ->group(kOutGroup);
  AddContentOptions(app, options.content);
  AddBbsScreenOptions(app, options.screen, kAnsiGroup);
  AddBaudOption(app, options.baud, kAnsiGroup);
  AddSauceOptions(app, options.sauce, kAnsiGroup);
  const CommandLineOutcome parsed = ParseCommandLine(app, args);
  if (parsed.kind == CommandLineOutcome::Kind::kBad) {
    err << "intro make: " << parsed.text << " (try 'intro make --help')\n";
    return exit_status::kBadCommandLine;
  }
  // Neither bad nor parsed means the parser has text to show, such as the help; that is a success
  // and goes to standard output.
  if (parsed.kind != CommandLineOutcome::Kind::kParsed) {
    out << parsed.text;
    return 0;
  }

  // The inputs first: a refused one is refused whatever the build has.
  LoadedContent content;
  std::string error;
  std::string notice;
  if (!LoadContent(options.content, content, error, notice)) {
    err << "intro make: " << error << "\n";
    return exit_status::kBadCommandLine;
  }
  // A notice does not stop the run; it goes to the error stream, apart from the "wrote" line.
  if (!notice.empty()) err << "intro make: " << notice << "\n";
  std::vector<uint8_t> intro_com, program;
  std::string page, made_page, missing;
  const bool has_program = BuiltInProgram(intro_com, missing);
  // Whether the content fits can be checked only against a built-in program, so a build without
  // one skips this and fails below. A failure here counts as a refused input, hence the bad
  // command line status.
  if (has_program && !MadeDosProgram(intro_com, content, program, error)) {
    err << "intro make: " << PrintablePath(options.content.picture) << ": " << error << "\n";
    return exit_status::kBadCommandLine;
  }
  // BuiltInPage stands first so that || always calls it; with the operands swapped, a build
  // lacking both would name INTRO.COM alone.
  if (!BuiltInPage(page, missing) || !has_program) {
    err << "intro make: this intro was built without " << missing
        << "; a build after make run, or the Debian package, has both\n";
    return exit_status::kOutputFailed;
  }
  // The content has been accepted by now, so a failure here is reported as failed output, not as a
  // bad command line.
  if (!MadeWebPage(page, content, made_page, error)) {
    err << "intro make: " << error << "\n";
    return exit_status::kOutputFailed;
  }
  // The ad plays the made content on the default run, as a recording would.
  std::string ad;
  {
    // MakeAnsiMation is not passed the content, so `shown` has to live across the call; the block
    // ends it right after.
    const ShownContent shown(content);
    ad = MakeAnsiMation(DefaultRun(), options.screen, options.baud.value_or(kDefaultAnsiBaud), options.sauce).bytes;
  }
  // Extensions are appended, never replaced: "demo.v2" gives demo.v2.COM, demo.v2.html and
  // demo.v2.ANS.
  const std::string com_path = options.out + ".COM", html_path = options.out + ".html", ans_path = options.out + ".ANS";
  // A view without a copy: `program` must stay unchanged until the set is written.
  const std::string_view program_bytes(reinterpret_cast<const char*>(program.data()), program.size());
  // An empty result means success; otherwise the text says what could not be written.
  if (const std::string failed = WriteFileSet({{com_path, program_bytes}, {html_path, made_page}, {ans_path, ad}});
      !failed.empty()) {
    err << "intro make: cannot write " << failed << "\n";
    return exit_status::kOutputFailed;
  }
  out << "intro make: wrote " << PrintablePath(com_path) << " (" << program.size() << " bytes), "
      << PrintablePath(html_path) << " (" << made_page.size() << " bytes) and " << PrintablePath(ans_path) << " ("
      << ad.size() << " bytes)\n";
  return 0;
}

}  // namespace hosts
