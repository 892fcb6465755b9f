/*
 * Words the detection's answer for people, keeping the source beside the verdict.
 */
#include "hosts/window/variable_refresh.h"

namespace hosts {

std::string VariableRefreshText(const VariableRefresh& answer) {
  const char* word = !answer.capable ? "unknown" : *answer.capable ? "yes" : "no";
  return std::string(word) + " (" + answer.source + ")";
}

}  // namespace hosts
