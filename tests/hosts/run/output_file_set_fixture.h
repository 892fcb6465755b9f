// A folder of its own for each test of the file sets, and what stands in
// it.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "support/temporary_folder.h"

namespace testing_support {

class OutputFileSetTest : public TemporaryFolderTest {
 protected:
  static std::string Slurp(const std::filesystem::path& path) { return testing_support::Slurp(path); }
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }
  // The temporary of `name` process `pid` writes.
  std::string TemporaryOf(const std::string& name, long pid = TestProcessId()) const {
    return In("." + name + "." + std::to_string(pid) + ".part");
  }
};

}  // namespace testing_support
