// The OpenGL 2.1 entry points the GPU canvas uses, looked up through SDL in
// the current context: the program does not link libGL itself, so a
// machine without a GL driver still runs it, on the CPU canvas.
#pragma once

#define GL_GLEXT_PROTOTYPES 1  // declarations only, for their types
#include <SDL_opengl.h>

namespace hosts {

#define INTRO_GL_FUNCTIONS(X)                           \
  X(GetString, glGetString)                             \
  X(Viewport, glViewport)                               \
  X(ClearColor, glClearColor)                           \
  X(Clear, glClear)                                     \
  X(PixelStorei, glPixelStorei)                         \
  X(GenTextures, glGenTextures)                         \
  X(DeleteTextures, glDeleteTextures)                   \
  X(BindTexture, glBindTexture)                         \
  X(ActiveTexture, glActiveTexture)                     \
  X(TexParameteri, glTexParameteri)                     \
  X(TexImage2D, glTexImage2D)                           \
  X(TexSubImage2D, glTexSubImage2D)                     \
  X(GenBuffers, glGenBuffers)                           \
  X(DeleteBuffers, glDeleteBuffers)                     \
  X(BindBuffer, glBindBuffer)                           \
  X(BufferData, glBufferData)                           \
  X(CreateShader, glCreateShader)                       \
  X(DeleteShader, glDeleteShader)                       \
  X(ShaderSource, glShaderSource)                       \
  X(CompileShader, glCompileShader)                     \
  X(GetShaderiv, glGetShaderiv)                         \
  X(GetShaderInfoLog, glGetShaderInfoLog)               \
  X(CreateProgram, glCreateProgram)                     \
  X(DeleteProgram, glDeleteProgram)                     \
  X(AttachShader, glAttachShader)                       \
  X(BindAttribLocation, glBindAttribLocation)           \
  X(LinkProgram, glLinkProgram)                         \
  X(GetProgramiv, glGetProgramiv)                       \
  X(GetProgramInfoLog, glGetProgramInfoLog)             \
  X(UseProgram, glUseProgram)                           \
  X(GetUniformLocation, glGetUniformLocation)           \
  X(Uniform1i, glUniform1i)                             \
  X(Uniform1f, glUniform1f)                             \
  X(Uniform2f, glUniform2f)                             \
  X(EnableVertexAttribArray, glEnableVertexAttribArray) \
  X(VertexAttribPointer, glVertexAttribPointer)         \
  X(DrawArrays, glDrawArrays)

struct GlFunctions {
#define INTRO_GL_MEMBER(member, name) decltype(&::name) member = nullptr;
  INTRO_GL_FUNCTIONS(INTRO_GL_MEMBER)
#undef INTRO_GL_MEMBER

  // Looks them all up in the current context; the name of the first that
  // is missing, or nullptr when all are there.
  const char* Load();
};

}  // namespace hosts
