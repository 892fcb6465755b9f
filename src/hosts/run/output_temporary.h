// The temporary name a file is written under before it takes its own:
// ".NAME.PID.part" in the final file's folder, hidden, the writer's process
// id in it so that two runs never share one, and the final name in it so
// that a later run writing the same file can tell what a killed run left.
#pragma once

#include <string>

namespace hosts {

// The temporary beside `final_path` for this process, its folder part kept
// as given. NAME is cut where the whole would not fit in a file name, its
// start and its end kept (at character boundaries), so that NAME.COM and
// NAME.html keep temporaries of their own.
std::string TemporaryPathFor(const std::string& final_path);

// Where a file that is about to be replaced keeps its old contents until
// the replacement is certain: ".NAME.PID.kept" beside it.
std::string KeptPathFor(const std::string& final_path);

// Removes the regular files beside `final_path` named as its temporaries or
// kept files of processes that no longer exist (killed beyond catching).
void RemoveLeftoverTemporaries(const std::string& final_path);

}  // namespace hosts
