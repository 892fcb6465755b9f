#include "hosts/content/picture_input.h"

#include "hosts/content/embedding_conditions.h"

namespace hosts {

bool CheckEmbeddablePcx(const std::vector<std::uint8_t>& pcx, const std::string& name, std::string& error) {
  const std::string problem = UnmetEmbeddingCondition(pcx);
  if (problem.empty()) return true;
  error = name + ": " + problem;
  return false;
}

}  // namespace hosts
