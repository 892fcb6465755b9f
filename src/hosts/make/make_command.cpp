#include "hosts/make/make_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "hosts/content/content_options.h"
#include "hosts/make/dos_program.h"
#include "hosts/make/web_page.h"
#include "hosts/run/command_line.h"
#include "hosts/run/option_checks.h"
#include "hosts/run/output_file.h"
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
    "PC with a VGA), and NAME.html, the one-file web page, both with the picture, scroller message and credit "
    "lines given, the built-in ones for those not given. Each input is checked first; a refused one is named in "
    "one line (the file, the place, the reason), exit status 2, and nothing is written. Both files appear, or "
    "neither.";

constexpr const char* kOutGroup = "Output";

// A name the two files can take: something before the extensions, a last
// part that is not a folder's, nothing that would garble the "wrote" line.
bool IsFileStem(const std::string& name) {
  return !name.empty() && name.back() != '/' && !HasControlCharacter(name);
}

struct MakeOptions {
  std::string out;
  ContentOptions content;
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

bool BuiltInPage(std::string& page, std::string& missing) {
#ifdef INTRO_MAKE_WEB_PAGE
  (void)missing;
  page.assign(reinterpret_cast<const char*>(kWebPage), kWebPageLength);
  return true;
#else
  (void)page;
  missing += std::string(missing.empty() ? "" : " and ") + "the web page (it needs emscripten)";
  return false;
#endif
}

std::string WriteBoth(const std::string& com_path, const std::vector<uint8_t>& program, const std::string& html_path,
                      const std::string& page) {
  OutputFile com(com_path);
  OutputFile html(html_path);
  if (!com.Error().empty()) return PrintablePath(com_path) + ": " + com.Error();
  if (!html.Error().empty()) return PrintablePath(html_path) + ": " + html.Error();
  com.Write(program.data(), program.size());
  html.Write(page.data(), page.size());
  if (const std::string e = com.Commit(); !e.empty()) return PrintablePath(com_path) + ": " + e;
  if (const std::string e = html.Commit(); !e.empty()) {
    std::remove(com_path.c_str());
    return PrintablePath(html_path) + ": " + e;
  }
  return "";
}
}  // namespace

int RunMake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  MakeOptions options;
  CLI::App app(kUsage, "intro make");
  PrepareCommandLine(app);
  app.add_option("--out", options.out, "the files' name, without extension: NAME.COM and NAME.html")
      ->option_text("NAME")
      ->required()
      ->check(ValueCheck(IsFileStem, "a name for the files (not empty, not ending in '/', no control characters)"))
      ->group(kOutGroup);
  AddContentOptions(app, options.content);
  const CommandLineOutcome parsed = ParseCommandLine(app, args);
  if (parsed.kind == CommandLineOutcome::Kind::kBad) {
    err << "intro make: " << parsed.text << " (try 'intro make --help')\n";
    return exit_status::kBadCommandLine;
  }
  if (parsed.kind != CommandLineOutcome::Kind::kParsed) {
    out << parsed.text;
    return 0;
  }

  // The inputs first: a refused one is refused whatever the build has.
  LoadedContent content;
  std::string error;
  if (!LoadContent(options.content, content, error)) {
    err << "intro make: " << error << "\n";
    return exit_status::kBadCommandLine;
  }
  std::vector<uint8_t> intro_com, program;
  std::string page, made_page, missing;
  const bool has_program = BuiltInProgram(intro_com, missing);
  if (has_program && !MadeDosProgram(intro_com, content, program, error)) {
    err << "intro make: " << PrintablePath(options.content.picture) << ": " << error << "\n";
    return exit_status::kBadCommandLine;
  }
  if (!BuiltInPage(page, missing) || !has_program) {
    err << "intro make: this intro was built without " << missing
        << "; the full build (make test) or the Debian package has both\n";
    return exit_status::kOutputFailed;
  }
  if (!MadeWebPage(page, content, made_page, error)) {
    err << "intro make: " << error << "\n";
    return exit_status::kOutputFailed;
  }
  const std::string com_path = options.out + ".COM", html_path = options.out + ".html";
  if (const std::string failed = WriteBoth(com_path, program, html_path, made_page); !failed.empty()) {
    err << "intro make: cannot write " << failed << "\n";
    return exit_status::kOutputFailed;
  }
  out << "intro make: wrote " << PrintablePath(com_path) << " (" << program.size() << " bytes) and "
      << PrintablePath(html_path) << " ("
      << made_page.size() << " bytes)\n";
  return 0;
}

}  // namespace hosts
