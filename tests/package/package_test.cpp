// The Debian package from the outside: what dpkg, lintian and the desktop
// tools see, and the intro it unpacks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// These paths have no leading slash. Joined to a root with `/`, an absolute path would replace the
// root, and the package listing needs "./" put in front of them.
const std::string kDataDir = std::string("usr/share/") + PACKAGE_NAME;
const std::string kDocDir = std::string("usr/share/doc/") + PACKAGE_NAME;

// What a shell command left behind: status is its exit code, or -1 when it did not exit normally,
// for example when a signal ended it.
struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so a comparison
// of two results means something only when one is known to have content.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Inside single quotes the shell expands nothing, so spaces and `$` in a path are harmless. The
// string must not contain a single quote itself, as that would end the quoting.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Runs `command` through the shell, with its output in files under `dir`.
CommandResult RunIn(const fs::path& dir, const std::string& command) {
  // Each call with the same `dir` overwrites these two files, which is why their contents are
  // returned as strings. Two such calls must not run at once.
  const fs::path out = dir / "stdout", err = dir / "stderr";
  // The parentheses make the redirections cover the whole command, including both sides of `cd ...
  // && ...`. With /dev/null as input, a tool that asks a question gets end of file instead of
  // waiting.
  const std::string line = "(" + command + ") >" + Quoted(out) + " 2>" + Quoted(err) + " </dev/null";
  const int raw = std::system(line.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

// Splits the comma-separated ICON_SIZES: "16,32" would give 16 and 32. std::stoi throws on a piece
// that does not start with a number, so a malformed list fails loudly.
std::vector<int> IconSizes() {
  std::vector<int> sizes;
  std::stringstream list(ICON_SIZES);
  for (std::string size; std::getline(list, size, ',');) sizes.push_back(std::stoi(size));
  return sizes;
}

std::string IconPath(int size) {
  const std::string square = std::to_string(size) + "x" + std::to_string(size);
  return "usr/share/icons/hicolor/" + square + "/apps/" + PACKAGE_NAME + ".png";
}

// Each installed file and the file of the source or build tree it must
// equal byte for byte.
std::map<std::string, fs::path> InstalledCopies() {
  std::map<std::string, fs::path> copies = {
      {std::string("usr/share/applications/") + PACKAGE_NAME + ".desktop",
       fs::path(SOURCE_DIR) / "packaging" / (std::string(PACKAGE_NAME) + ".desktop")},
      {kDocDir + "/README.md", fs::path(SOURCE_DIR) / "README.md"},
      {kDocDir + "/copyright", fs::path(SOURCE_DIR) / "LICENSE"},
  };
  for (int size : IconSizes()) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    copies[IconPath(size)] = fs::path(SOURCE_DIR) / "packaging" / "icons" / (square + ".png");
  }
  // The remaining entries depend on the build: INTRO.COM is expected only if a path for it was
  // configured, and a page only if its file exists when the test runs.
  if (std::string(INTRO_COM_FILE) != "") copies[kDataDir + "/INTRO.COM"] = INTRO_COM_FILE;
  for (const fs::path& page : {fs::path(INTRO_WEB_PAGE), fs::path(INTRO_MAKER_PAGE)})
    if (fs::exists(page)) copies[kDataDir + "/" + page.filename().string()] = page;
  return copies;
}

// Unpacks the package once for the whole suite with `dpkg-deb -x`, which neither installs it nor
// needs root. The process id in the directory name keeps simultaneous runs apart. The tests share
// that directory until the suite ends, so files they create there need names that do not clash.
class PackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(fs::temp_directory_path() / ("intro-package-" + std::to_string(::getpid())));
    fs::create_directories(*dir_ / "root");
    unpacked_ = RunIn(*dir_, "dpkg-deb -x " + Quoted(DEB_FILE) + " " + Quoted(*dir_ / "root")).status == 0;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  void SetUp() override { ASSERT_TRUE(unpacked_) << "dpkg-deb -x failed on " << DEB_FILE; }

  static fs::path Root() { return *dir_ / "root"; }
  static CommandResult Run(const std::string& command) { return RunIn(*dir_, command); }
  // Changes to the test directory first, so a relative name in `args`, such as x.gif, ends up
  // there and is removed with it. `args` reaches the shell unquoted and is split into words.
  static CommandResult RunInstalledIntro(const std::string& args) {
    return Run("cd " + Quoted(*dir_) + " && " + Quoted(Root() / "usr/games/intro") + " " + args);
  }

  // Static, because the suite's set-up and tear-down run without a test object. The set-up records
  // its result in unpacked_, and SetUp turns a failure into a message for each test.
  static fs::path* dir_;
  static bool unpacked_;
};

fs::path* PackageTest::dir_ = nullptr;
bool PackageTest::unpacked_ = false;

// Compares the mode and owner of the expected paths with the archive listing. A newly installed
// file has to be added to `expected` or to InstalledCopies to be checked here.
TEST_F(PackageTest, ListsEveryInstalledFileOwnedByRootWithItsMode) {
  const CommandResult listing = Run("dpkg-deb -c " + Quoted(DEB_FILE));
  ASSERT_EQ(listing.status, 0) << listing.err;
  // "-rw-r--r-- root/root 1234 2026-01-01 00:00 ./usr/..."
  std::map<std::string, std::pair<std::string, std::string>> entries;
  std::stringstream lines(listing.out);
  for (std::string line; std::getline(lines, line);) {
    std::stringstream fields(line);
    std::string mode, owner, size, date, time, path;
    // Extraction stops at white space, so path gets the sixth column only; for a symbolic link
    // that leaves out the "-> target" part.
    fields >> mode >> owner >> size >> date >> time >> path;
    entries[path] = {mode, owner};
  }
  std::map<std::string, std::string> expected = {
      {"./usr/games/intro", "-rwxr-xr-x"},
      {std::string("./usr/") + MAN_PAGE, "-rw-r--r--"},
      {std::string("./usr/share/lintian/overrides/") + PACKAGE_NAME, "-rw-r--r--"},
      {"./" + kDocDir + "/changelog.gz", "-rw-r--r--"},
      {"./usr/share/bash-completion/completions/intro", "-rw-r--r--"},
      {std::string("./usr/") + MODULE_DIR + "/intro-record.so", "-rw-r--r--"},
  };
  for (const auto& [installed, source] : InstalledCopies()) expected["./" + installed] = "-rw-r--r--";
  for (const auto& [path, mode] : expected) {
    SCOPED_TRACE(path);
    // This has to come before entries[path], which would insert an empty entry for a missing path
    // and blur the failure.
    ASSERT_EQ(entries.count(path), 1u) << listing.out;
    EXPECT_EQ(entries[path].first, mode);
    EXPECT_EQ(entries[path].second, "root/root");
  }
  for (const auto& [path, entry] : entries) {
    if (entry.first[0] == 'd') {
      EXPECT_EQ(entry.first, "drwxr-xr-x") << path;
    }
  }
}

// apt refuses a package that would overwrite another package's file (as
// intro.1, which is Debian's introduction to the manual, would).
TEST_F(PackageTest, ClaimsNoFileOfAnInstalledPackage) {
  // grep keeps the regular files, and sed cuts each line down to an absolute path: "...
  // ./usr/games/intro" becomes "/usr/games/intro". The status is that of sed, the last command in
  // the pipe.
  const CommandResult listing = Run("dpkg-deb -c " + Quoted(DEB_FILE) + " | grep '^-' | sed 's|.* \\./|/|'");
  ASSERT_EQ(listing.status, 0) << listing.err;
  std::stringstream paths(listing.out);
  int files = 0;
  for (std::string path; std::getline(paths, path); ++files) {
    const CommandResult owner = Run("dpkg-query -S " + Quoted(path));
    // A failing query means that no installed package owns the path, which is the good case. If
    // there is an owner it must be this package, as on a machine where it is already installed.
    // rfind with position 0 tests for a prefix.
    if (owner.status == 0) {
      EXPECT_EQ(owner.out.rfind(std::string(PACKAGE_NAME) + ": ", 0), 0u) << owner.out;
    }
  }
  // An empty listing would pass the loop without checking anything.
  EXPECT_GT(files, 10) << listing.out;
}

TEST_F(PackageTest, ControlFieldsCarryTheProjectVersionAndComputedDependencies) {
  const CommandResult fields = Run("dpkg-deb -f " + Quoted(DEB_FILE) + " Package Version Section Depends");
  ASSERT_EQ(fields.status, 0) << fields.err;
  // The newline at the end pins the whole value: version 1.2 must not be satisfied by 1.20.
  EXPECT_NE(fields.out.find(std::string("Package: ") + PACKAGE_NAME + "\n"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find(std::string("Version: ") + PROJECT_VERSION + "\n"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("Section: games\n"), std::string::npos) << fields.out;
  // Only dpkg-shlibdeps, reading the binary, knows these two.
  EXPECT_TRUE(std::regex_search(fields.out, std::regex(R"(Depends: .*\blibc6 \(>= [^)]+\))"))) << fields.out;
  // In these patterns `.` does not match a newline, so the library must stand on the Depends line
  // itself, with a minimum version in brackets.
  EXPECT_TRUE(std::regex_search(fields.out, std::regex(R"(Depends: .*\blibpng16-16 \(>= [^)]+\))"))) << fields.out;
}

TEST_F(PackageTest, InstalledFilesAreThoseOfTheSourceAndBuild) {
  for (const auto& [installed, source] : InstalledCopies()) {
    SCOPED_TRACE(installed);
    const std::string bytes = Slurp(source);
    ASSERT_FALSE(bytes.empty()) << source;
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the contents of both files, icons
    // included, on a mismatch.
    EXPECT_TRUE(Slurp(Root() / installed) == bytes);
  }
}

TEST_F(PackageTest, InstalledIntroPrintsTheProjectVersion) {
  const CommandResult version = RunInstalledIntro("--version");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("intro ") + PROJECT_VERSION + "\n");
}

TEST_F(PackageTest, InstalledIntroRunsHeadlessLikeTheBuiltOne) {
  // Key 0 is waiting from the start, so the animation has one frame and the run 1 + 64 + 1 + 64 =
  // 130, the count looked for below.
  const std::string args = "--headless --key-after 0 --text-shot ";
  const CommandResult installed = RunInstalledIntro(args + "installed.txt");
  ASSERT_EQ(installed.status, 0) << installed.err;
  EXPECT_NE(installed.err.find("frames drawn: 130, exit code: 0"), std::string::npos) << installed.err;
  const CommandResult built = Run("cd " + Quoted(*dir_) + " && " + Quoted(BUILD_INTRO) + " " + args + "built.txt");
  ASSERT_EQ(built.status, 0) << built.err;
  const std::string closing_screen = Slurp(*dir_ / "installed.txt");
  // Without this check, two blank or two missing screens would compare equal.
  EXPECT_NE(closing_screen.find_first_not_of(" \n"), std::string::npos) << "the closing screen is blank";
  EXPECT_EQ(closing_screen, Slurp(*dir_ / "built.txt"));
}

// Every option --help names, as a whole word of the rendered man page,
// and the version.
TEST_F(PackageTest, ManPageNamesEveryOptionOfHelp) {
  const CommandResult help = RunInstalledIntro("--help");
  ASSERT_EQ(help.status, 0) << help.err;
  // Group 1 is the start of the text or a character that may precede an option, so the hyphen
  // inside a word is not taken for one. Group 2 is the option: "[--scale" gives "--scale".
  const std::regex option(R"((^|[\s\[|,(])(--?[A-Za-z][A-Za-z0-9-]*))");
  std::set<std::string> options;
  for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option); it != std::sregex_iterator(); ++it)
    options.insert((*it)[2]);
  ASSERT_TRUE(options.count("--help")) << help.out;
  ASSERT_TRUE(options.count("--headless")) << help.out;

  // ASCII output without overstriking, lines wide enough never to break an option.
  const CommandResult page =
      Run("gzip -dc " + Quoted(Root() / "usr" / MAN_PAGE) + " | groff -man -Tascii -P-cbou -rLL=400n");
  ASSERT_EQ(page.status, 0) << page.err;
  ASSERT_NE(page.out.find("NAME"), std::string::npos) << page.out;
  EXPECT_NE(page.out.find(std::string("intro ") + PROJECT_VERSION), std::string::npos) << "the version";
  for (const std::string& name : options) {
    // The characters on either side must not belong to an option name, or --key-after would
    // satisfy a search for --key. The names hold only letters, digits and hyphens, so they need no
    // escaping.
    const std::regex word("(^|[^A-Za-z0-9-])" + name + "($|[^A-Za-z0-9-])");
    EXPECT_TRUE(std::regex_search(page.out, word)) << name << " is missing from the man page";
  }
}

// man reads the page back: every usage line of --help is in the SYNOPSIS,
// and the DESCRIPTION starts with the description, not with a piece of one.
TEST_F(PackageTest, ManShowsTheWholeSynopsis) {
  const CommandResult help = RunInstalledIntro("--help");
  ASSERT_EQ(help.status, 0) << help.err;
  std::vector<std::string> usages;
  std::stringstream help_lines(help.out);
  // The usage lines run up to the first blank line. Each is kept from "intro " on, without
  // whatever stands before it.
  for (std::string line; std::getline(help_lines, line) && !line.empty();) {
    const size_t command = line.find("intro ");
    ASSERT_NE(command, std::string::npos) << line;
    usages.push_back(line.substr(command));
  }
  ASSERT_GE(usages.size(), 2u) << help.out;

  // Not a terminal: man prints plain text.
  const CommandResult page = Run("MANWIDTH=200 man -l " + Quoted(Root() / "usr" / MAN_PAGE));
  ASSERT_EQ(page.status, 0) << page.err;
  std::map<std::string, std::vector<std::string>> sections;
  std::stringstream page_lines(page.out);
  std::string section;
  for (std::string line; std::getline(page_lines, line);) {
    // A line that starts in the first column is taken as a heading, and the indented lines after
    // it as its body, without their indentation. Blank lines are dropped.
    if (!line.empty() && line[0] != ' ') {
      section = line;
    } else if (line.find_first_not_of(' ') != std::string::npos) {
      sections[section].push_back(line.substr(line.find_first_not_of(' ')));
    }
  }
  std::string synopsis;
  for (const std::string& line : sections["SYNOPSIS"]) synopsis += line + "\n";
  // A usage is found only where it runs to the end of a line. MANWIDTH=200 above gives it the room
  // to stay unwrapped.
  for (const std::string& usage : usages) EXPECT_NE(synopsis.find(usage + "\n"), std::string::npos) << usage;
  // Calling front() on an empty vector is undefined, so this must stop the test first.
  ASSERT_FALSE(sections["DESCRIPTION"].empty()) << page.out;
  EXPECT_EQ(sections["DESCRIPTION"].front().rfind("Plays ", 0), 0u) << sections["DESCRIPTION"].front();
}

// The package's completion, as bash runs it when `intro ` and then Tab is
// typed: the options of --help, a value's own words, file names where a
// file is wanted.
TEST_F(PackageTest, BashCompletesTheOptionsAndTheirValues) {
  const fs::path script = Root() / "usr/share/bash-completion/completions/intro";
  ASSERT_TRUE(fs::is_regular_file(script));
  // A directory with a single file in it: in the test directory itself, file name completion would
  // also offer the captured output and the unpacked tree.
  fs::create_directories(*dir_ / "files");
  std::ofstream(*dir_ / "files" / "closing.txt") << "x";
  // Does by hand what bash does on Tab: loads the script, whose path arrives as $0, sets
  // COMP_WORDS and COMP_CWORD, calls _intro and prints COMPREPLY sorted, one candidate per line.
  // An empty last word must be written as "" to count as a word. `words` cannot contain a single
  // quote, since the whole command stands between two.
  const auto complete = [&](const std::string& words) {
    // The last word is the one being completed.
    return Run("cd " + Quoted(*dir_ / "files") + " && bash -c 'source \"$0\"; COMP_WORDS=(intro " + words +
               "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _intro; printf \"%s\\n\" \"${COMPREPLY[@]}\" | sort' " +
               Quoted(script));
  };

  const CommandResult help = RunInstalledIntro("--help");
  ASSERT_EQ(help.status, 0) << help.err;
  std::set<std::string> options;
  std::stringstream lines(help.out);
  // Takes options only after an indent of exactly two spaces. "  -h,--help" fills groups 1 and 2,
  // while "  --headless" fills group 3; groups that took no part are skipped below.
  const std::regex option_line(R"(^  (-[A-Za-z]),?(--[A-Za-z0-9-]+)?|^  (--[A-Za-z0-9-]+))");
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, option_line)) continue;
    for (size_t group = 1; group <= 3; ++group)
      if (match[group].matched) options.insert(match[group]);
  }
  ASSERT_TRUE(options.count("--headless") && options.count("-h")) << help.out;
  std::string every;
  for (const std::string& name : options)
    if (name.rfind("--", 0) == 0) every += name + "\n";

  const struct {
    // `expected` is the complete output. With no candidates it is still "\n", because printf
    // prints its format once even without arguments.
    std::string words, expected;
  } cases[] = {
      {"--", every},
      {"--head", "--headless\n"},
      {"--headless --text-shot \"\"", "closing.txt\n"},
#ifdef INTRO_WINDOW_HOST
      {"--scaling \"\"", "cpu\ngpu\n"},
#endif
      {"--terminal --colors t", "truecolor\n"},
      {"--record \"\"", "closing.txt\n"},
      {"--record --ho", "--hold\n"},
      {"--key-after \"\"", "\n"},  // a number: nothing to offer
  };
  for (const auto& c : cases) {
    const CommandResult completed = complete(c.words);
    EXPECT_EQ(completed.status, 0) << c.words << ": " << completed.err;
    EXPECT_EQ(completed.out, c.expected) << c.words;
  }
}

TEST_F(PackageTest, DesktopEntryValidatesAndStartsTheInstalledWindowHost) {
  const fs::path entry = Root() / "usr/share/applications" / (std::string(PACKAGE_NAME) + ".desktop");
  const CommandResult validated = Run("desktop-file-validate " + Quoted(entry));
  EXPECT_EQ(validated.status, 0) << validated.out << validated.err;
  // Any message counts as a failure, even if the exit status is 0.
  EXPECT_EQ(validated.out + validated.err, "");

  std::map<std::string, std::string> keys;
  std::stringstream lines(Slurp(entry));
  for (std::string line; std::getline(lines, line);) {
    // Splits at the first '=', so a value may contain others. Group headers and blank lines have
    // none and are skipped.
    const auto equals = line.find('=');
    if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  EXPECT_EQ(keys["Exec"], "intro --window");
  EXPECT_TRUE(fs::is_regular_file(Root() / "usr/games/intro"));  // on Debian's PATH
  EXPECT_EQ(keys["Icon"], PACKAGE_NAME);
  for (int size : IconSizes()) EXPECT_TRUE(fs::is_regular_file(Root() / IconPath(size))) << size;
}

// `cmake --install` into a prefix of its own: the same files, the command in bin/.
TEST(PlainInstallTest, PutsTheCommandInBinAndTheRestUnderShare) {
  const fs::path dir = fs::temp_directory_path() / ("intro-install-" + std::to_string(::getpid()));
  const fs::path prefix = dir / "prefix";
  fs::create_directories(prefix);
  const CommandResult install =
      RunIn(dir, Quoted(CMAKE_COMMAND) + " --install " + Quoted(BUILD_DIR) + " --prefix " + Quoted(prefix));
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin/intro"));
  EXPECT_EQ(fs::status(prefix / "bin/intro").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_FALSE(fs::exists(prefix / "games"));
  EXPECT_TRUE(fs::is_regular_file(prefix / MAN_PAGE));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/bash-completion/completions/intro"));
  EXPECT_FALSE(fs::exists(prefix / "share/lintian")) << "Debian's checker only needs that in the package";
  for (const auto& [installed, source] : InstalledCopies()) {
    // The package's paths start with usr/, which the prefix replaces: usr/share/doc becomes
    // share/doc.
    const std::string under_prefix = installed.substr(std::string("usr/").size());
    EXPECT_TRUE(Slurp(prefix / under_prefix) == Slurp(source)) << under_prefix;
  }
  // The recorder is a module the command finds from its own place.
  const CommandResult record = RunIn(dir, "cd " + Quoted(dir) + " && timeout 60 " + Quoted(prefix / "bin/intro") +
                                              " --record x.gif --frames 1-2 --scale 1");
  // timeout exits with 124 when the 60 seconds are up, so a recording that hangs fails here too.
  EXPECT_EQ(record.status, 0) << record.err;
  EXPECT_EQ(Slurp(dir / "x.gif").substr(0, 6), "GIF89a");
  fs::remove_all(dir);
}

TEST_F(PackageTest, TheUnpackedCommandRecordsThroughItsModule) {
  const CommandResult record = RunInstalledIntro("--record x.gif --frames 1-2 --scale 1");
  EXPECT_EQ(record.status, 0) << record.err;
  // A GIF file starts with these six bytes, its signature and version; a missing file reads as
  // empty and fails.
  EXPECT_EQ(Slurp(*dir_ / "x.gif").substr(0, 6), "GIF89a");
}

TEST_F(PackageTest, LintianReportsNoErrors) {
  const CommandResult lint = Run("lintian --fail-on error --no-tag-display-limit " + Quoted(DEB_FILE));
  EXPECT_EQ(lint.status, 0) << lint.out << lint.err;
  // Checks the report as well as the status: lintian starts the line of an error with "E: ".
  EXPECT_FALSE(std::regex_search(lint.out, std::regex("(^|\n)E: "))) << lint.out;
}

}  // namespace
