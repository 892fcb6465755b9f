/*
 * Expands the entry-point list into one lookup each, stopping at the first null so later members
 * stay null.
 */
#include "hosts/window/gl_functions.h"

#include <SDL.h>

namespace hosts {

const char* GlFunctions::Load() {
#define INTRO_GL_LOAD(member, name)                                          \
  member = reinterpret_cast<decltype(member)>(SDL_GL_GetProcAddress(#name)); \
  if (member == nullptr) return #name;
  INTRO_GL_FUNCTIONS(INTRO_GL_LOAD)
#undef INTRO_GL_LOAD
  return nullptr;
}

}  // namespace hosts
