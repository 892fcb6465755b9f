// What `intro make` does at its two output names: a name that is not a
// file's refused before any work, every name echoed as one printable line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/sized_pcx.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandResult;

class MakeOutputsTest : public testing_support::TemporaryFolderTest {
 protected:
  // `intro make` with `args` after it, the shell's quoting left to the caller.
  CommandResult Make(const std::string& args) const { return RunInFolder("'" INTRO_BINARY "' make " + args); }

  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    names.erase("stdout");
    names.erase("stderr");
    return names;
  }
};

struct BadName {
  const char* name;
  std::string quoted;  // as the shell gets it
  std::string shown;   // as the error line quotes it
};
void PrintTo(const BadName& b, std::ostream* out) { *out << b.name; }

class OutNameTest : public MakeOutputsTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(OutNameTest, IsRefusedInOneLineWithNothingWritten) {
  fs::create_directory(dir_ / "N");
  const CommandResult r = Make("--out " + GetParam().quoted);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "intro make: --out: '" + GetParam().shown +
                       "' is not a name for the files (not empty, not ending in '/', no control characters) (try "
                       "'intro make --help')\n");
  EXPECT_EQ(Listing(), std::set<std::string>{"N"});
  EXPECT_TRUE(fs::is_empty(dir_ / "N"));
}

INSTANTIATE_TEST_SUITE_P(Table, OutNameTest,
                         ::testing::Values(BadName{"Empty", "''", ""}, BadName{"TrailingSlash", "N/", "N/"},
                                           BadName{"LineEnd", "\"$(printf 'a\\nb')\"", "a\\nb"},
                                           BadName{"Escape", "\"$(printf 'N/\\033[31mred')\"", "N/\\x1B[31mred"}),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef INTRO_COM
// The picture's name in make's own refusal, the one a .COM's room makes.
TEST_F(MakeOutputsTest, APictureNameWithALineEndIsEchoedOnOneLine) {
  const std::vector<uint8_t> pcx = testing_support::SizedPcx(testing_support::kLongestSizedPcx);
  const std::string name = "big\n\x1B[31m.pcx";
  std::ofstream(In(name), std::ios::binary).write(reinterpret_cast<const char*>(pcx.data()), std::streamsize(pcx.size()));
  const CommandResult r = Make("--out B --picture \"$(printf 'big\\n\\033[31m.pcx')\"");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("intro make: big\\n\\x1B[31m.pcx: the picture's PCX takes ", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(Listing(), std::set<std::string>{name});
}
#endif

}  // namespace
