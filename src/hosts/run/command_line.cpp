/*
 * Wraps CLI11 so that every host shares one help layout and one wording of errors.
 * PrepareCommandLine must come before ParseCommandLine: it installs the layout and lets unknown
 * arguments through, which ParseCommandLine then reports itself. The parse turns CLI11's
 * exceptions into a CommandLineOutcome, and GivenOptions can afterwards tell what was given.
 * Arguments are made printable before they are quoted in a message.
 */
#include "hosts/run/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>
#include <sstream>

#include "platform/exit_status.h"

namespace hosts {

namespace {
constexpr size_t kNameColumn = 24;
constexpr size_t kHelpWidth = 79;

// `text` on one line from column `indent` on, wrapped at the word to lines
// indented as far.
std::string WrappedFrom(const std::string& text, size_t indent) {
  // The first word never breaks the line, and a word longer than the room left is not cut. From
  // column 70 a word of 8 ends at 79 and stays; one of 9 moves down. Runs of spaces become one.
  std::string out;
  size_t column = indent;
  std::istringstream words(text);
  std::string word;
  for (bool first = true; words >> word; first = false) {
    if (!first && column + 1 + word.size() > kHelpWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
  }
  return out;
}

// The description (which starts with the usage line), then the options in
// two columns by group, each description wrapped at the word, then the
// notes. A positional argument is described by the notes.
class HelpLayout final : public CLI::Formatter {
 public:
  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
    std::string help = CLI::Formatter::make_help(app, std::move(name), mode);
    // Erases one newline at a time and searches again from the start, so a gap of any length
    // shrinks to a single blank line.
    for (size_t at = help.find("\n\n\n"); at != std::string::npos; at = help.find("\n\n\n")) help.erase(at, 1);
    return help;
  }
  std::string make_description(const CLI::App* app) const override {
    return app->get_description().empty() ? "" : Wrapped(app->get_description()) + "\n";
  }
  // Empty because the description already starts with the usage line.
  std::string make_usage(const CLI::App*, std::string) const override { return ""; }
  std::string make_positionals(const CLI::App*) const override { return ""; }
  std::string make_option(const CLI::Option* option, bool is_positional) const override {
    const std::string left = "  " + make_option_name(option, is_positional) + make_option_opts(option);
    // At least two spaces part the columns: a left side of 22 characters still fits, one of 23
    // puts its description on the next line.
    const std::string gap = left.size() + 2 > kNameColumn ? "\n" + std::string(kNameColumn, ' ')
                                                          : std::string(kNameColumn - left.size(), ' ');
    return left + gap + WrappedFrom(option->get_description(), kNameColumn) + "\n";
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_option_text().empty() ? "" : " " + option->get_option_text();
  }
};

// CLI11 says "NAME: 1 required TYPE missing"; the option's value text
// says better what is missing.
std::string MissingValue(const CLI::App& app, const std::string& message) {
  // "--scale: 1 required TYPE missing" becomes "--scale needs a value (N)". A message of another
  // shape, or an option without value text, comes back unchanged.
  const size_t colon = message.find(": ");
  if (colon == std::string::npos || message.find(" required ", colon) == std::string::npos) return message;
  const std::string name = message.substr(0, colon);
  const CLI::Option* option = app.get_option_no_throw(name);
  if (!option || option->get_option_text().empty()) return message;
  return name + " needs a value (" + option->get_option_text() + ")";
}

// Every argument the line quotes, in its printable form.
std::string EchoSafely(std::string line, std::vector<std::string> args) {
  // Longest first, so that an argument contained in another does not alter part of it before the
  // longer one is looked for.
  std::sort(args.begin(), args.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& arg : args) {
    const std::string shown = Printable(arg);
    if (arg.empty() || shown == arg) continue;
    // The search goes on behind the replacement; a printable form that contains the argument would
    // otherwise be replaced forever.
    for (size_t at = line.find(arg); at != std::string::npos; at = line.find(arg, at + shown.size()))
      line.replace(at, arg.size(), shown);
  }
  // The message may quote only part of an argument, which the loop above does not match.
  return Printable(line, line.size());
}
}  // namespace

void PrepareCommandLine(CLI::App& app) {
  app.formatter(std::make_shared<HelpLayout>());
  app.set_help_flag("-h,--help", "show this help and exit");
  app.allow_extras();  // reported below, in our words
}

int BadCommandLine(const std::string& error, std::ostream& err) {
  err << "intro: " << error << " (try 'intro --help')\n";
  return exit_status::kBadCommandLine;
}

std::string NotTakenBy(const std::string& host, const std::string& argument) {
  return "the " + host + " host does not take '" + Printable(argument) + "'";
}

std::string UnexpectedArgument(const std::string& word) { return "unexpected argument '" + Printable(word) + "'"; }

std::string Wrapped(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  std::string line;
  for (bool first = true; std::getline(lines, line); first = false) {
    // A blank line has no first character to find, so min turns npos into its size, 0. Each line
    // keeps its own indent for its continuation lines.
    const size_t indent = std::min(line.find_first_not_of(' '), line.size());
    out += (first ? "" : "\n") + line.substr(0, indent) + WrappedFrom(line, indent);
  }
  return out;
}

void AddHelpNote(CLI::App& app, const std::string& paragraph) {
  // Notes add up in the order of the calls, a blank line between them.
  const std::string notes = app.get_footer();
  app.footer(notes + (notes.empty() ? "" : "\n\n") + paragraph);
}

CommandLineOutcome ParseCommandLine(CLI::App& app, const std::vector<std::string>& args, const std::string& host) {
  using Kind = CommandLineOutcome::Kind;
  // CLI11 takes the arguments of a vector from its back, so they must be handed over in reverse.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    // The help and version exceptions derive from ParseError and must be caught before it, or both
    // would count as bad command lines.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {Kind::kHelp, app.help()};
  } catch (const CLI::CallForVersion& version) {
    return {Kind::kVersion, std::string(version.what()) + "\n"};
  } catch (const CLI::ParseError& error) {
    return {Kind::kBad, EchoSafely(MissingValue(app, error.what()), args)};
  }
  const std::vector<std::string> extra = app.remaining();
  if (!extra.empty()) {
    const std::string& first = extra.front();
    if (!host.empty()) return {Kind::kBad, NotTakenBy(host, first)};
    // A lone "-" is not taken for an option and falls through to the unexpected arguments.
    if (first.size() > 1 && first[0] == '-') return {Kind::kBad, "unknown option '" + Printable(first) + "'"};
    return {Kind::kBad, UnexpectedArgument(first)};
  }
  return {};
}

std::vector<GivenOption> GivenOptions(const CLI::App& app) {
  std::vector<GivenOption> given;
  for (const CLI::Option* option : app.parse_order()) {
    // A positional argument goes by its first value, such as "clip.gif", as its declared name
    // would not say what the user typed.
    const std::string name =
        option->get_positional() && !option->results().empty() ? option->results().front() : option->get_name();
    // parse_order lists an option once per use; "--scale 2 --scale 3" gives one entry, at its
    // first place.
    const bool seen = std::any_of(given.begin(), given.end(), [&](const GivenOption& g) { return g.name == name; });
    if (!seen) given.push_back({name, option->get_group()});
  }
  return given;
}

}  // namespace hosts
