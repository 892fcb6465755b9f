// Whether PCX bytes meet the embedding conditions, with the first one
// failed as `error`, the bytes named as the picture input names a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/content/embedding_conditions.h"

namespace testing_support {

inline bool CheckEmbeddablePcx(const std::vector<std::uint8_t>& pcx, const std::string& name, std::string& error) {
  const std::string problem = hosts::UnmetEmbeddingCondition(pcx);
  if (problem.empty()) return true;
  error = name + ": " + problem;
  return false;
}

}  // namespace testing_support
