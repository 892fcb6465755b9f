// docs/building.md's layout table against the tree: every folder it names
// exists, every folder of the tree (but what .gitignore leaves out) has its
// row, and the rows of src/'s folders name each folder inside them as
// `name/`, and nothing else as one.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, std::string>;  // folder -> its description

// The table under "| Folder | What |" in the "## Layout" section.
Rows LayoutRows(const std::string& page) {
  Rows rows;
  std::istringstream lines(page.substr(page.find("\n## Layout")));
  bool in_table = false;
  static const std::regex row(R"(^\| `([^`]+)` \| (.*) \|$)");
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| Folder | What |", 0) == 0) {
      in_table = true;
    } else if (in_table && line.rfind("|---", 0) != 0) {
      std::smatch m;
      if (!std::regex_match(line, m, row)) break;
      rows[m[1]] = m[2];
    }
  }
  return rows;
}

// Every `name/` of a description, a folder inside the row's own.
std::set<std::string> NamedSubfolders(const std::string& description) {
  std::set<std::string> named;
  static const std::regex folder(R"(`([a-z0-9_]+)/`)");
  for (auto it = std::sregex_iterator(description.begin(), description.end(), folder); it != std::sregex_iterator();
       ++it)
    named.insert((*it)[1]);
  return named;
}

std::set<std::string> Subfolders(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_directory()) names.insert(entry.path().filename().string());
  return names;
}

// A top-level folder .gitignore leaves out (build folders, the run's output)
// or a hidden one.
bool Untracked(const std::string& name, const std::string& gitignore) {
  if (name[0] == '.') return true;
  std::istringstream lines(gitignore);
  for (std::string pattern; std::getline(lines, pattern);) {
    if (!pattern.empty() && pattern.back() == '/') pattern.pop_back();
    if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
  }
  return false;
}

class DocsLayoutTest : public ::testing::Test {
 protected:
  const fs::path root_ = INTRO_ROOT;
  const Rows rows_ = LayoutRows(testing_support::Slurp(root_ / "docs/building.md"));
};

TEST_F(DocsLayoutTest, EveryFolderTheTableNamesExists) {
  ASSERT_GE(rows_.size(), 5u) << "no layout table in docs/building.md";
  for (const auto& [folder, description] : rows_) EXPECT_TRUE(fs::is_directory(root_ / folder)) << folder;
}

TEST_F(DocsLayoutTest, EveryFolderOfTheTreeHasItsRow) {
  const std::string gitignore = testing_support::Slurp(root_ / ".gitignore");
  for (const std::string& name : Subfolders(root_)) {
    if (Untracked(name, gitignore)) continue;
    // A folder such as src/ is described by its folders' rows.
    const auto next = rows_.lower_bound(name + "/");
    const bool inner_rows = next != rows_.end() && next->first.rfind(name + "/", 0) == 0;
    EXPECT_TRUE(rows_.count(name) || inner_rows) << name << "/ has no row";
  }
  for (const std::string& name : Subfolders(root_ / "src"))
    EXPECT_TRUE(rows_.count("src/" + name)) << "src/" << name << "/ has no row";
}

TEST_F(DocsLayoutTest, SourceRowsNameExactlyTheFoldersInside) {
  for (const auto& [folder, description] : rows_) {
    if (folder.rfind("src/", 0) != 0 || !fs::is_directory(root_ / folder)) continue;
    EXPECT_EQ(NamedSubfolders(description), Subfolders(root_ / folder)) << folder;
  }
}

}  // namespace
