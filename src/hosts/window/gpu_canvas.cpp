/*
 * Draws palette pictures through an OpenGL context that the canvas owns. Create makes the context
 * and Build sets up the program, quad and texture once, leaving them bound for the canvas's whole
 * life. Show then expands a picture to RGBA, uploads it and draws; Redraw repeats only the drawing
 * from the texture already there. The layout is worked out afresh at each draw, so a resized
 * window needs no other notice. GL calls act on the current context, so it must be current on the
 * calling thread.
 */
#include "hosts/window/gpu_canvas.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "hosts/window/gl_shaders.h"

namespace hosts {

namespace {
// Builds one shader; 0, with GL's log in `error`, when it does not compile.
// `prelude` comes first.
GLuint Compile(const GlFunctions& gl, GLenum kind, const char* prelude, const char* source, std::string& error) {
  const GLuint shader = gl.CreateShader(kind);
  if (shader == 0) {
    error = "glCreateShader failed";
    return 0;
  }
  // GLSL wants the version line ahead of any other code, so the prelude is the first of the two
  // strings.
  const char* const parts[] = {prelude, source};
  gl.ShaderSource(shader, 2, parts, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[512] = {};
  gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string("a shader did not compile: ") + log;
  gl.DeleteShader(shader);
  return 0;
}

// The major version at the start of GL_VERSION ("4.5 (Compatibility
// Profile) Mesa ..."; "OpenGL ES 3.2 ..." on GLES).
int MajorVersion(const char* version) {
  // No version string gives 0, which Build rejects as too old.
  if (version == nullptr) return 0;
  while (*version && (*version < '0' || *version > '9')) ++version;
  // Parsing stops at the dot: "4.5 ..." gives 4 and "OpenGL ES 3.2 ..." gives 3. Without a digit
  // the pointer is at the terminator and the result is 0.
  return std::atoi(version);
}

// Two triangles over the viewport, which is the target.
constexpr float kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
}  // namespace

Uint32 GpuCanvas::PrepareWindow() {
  // Version 2.1 is the one that brings GLSL 1.20, which the shaders are written in.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  return SDL_WINDOW_OPENGL;
}

std::unique_ptr<GpuCanvas> GpuCanvas::Create(SDL_Window* window, bool integer_scale, Look look, std::string& error) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    error = std::string("no OpenGL context: ") + SDL_GetError();
    return nullptr;
  }
  // The canvas owns the context from here, so if Build fails, its destructor frees the context and
  // whatever was already built.
  std::unique_ptr<GpuCanvas> canvas(new GpuCanvas(window, context, integer_scale, look));
  error = canvas->Build();
  if (!error.empty()) return nullptr;
  return canvas;
}

GpuCanvas::GpuCanvas(SDL_Window* window, SDL_GLContext context, bool integer_scale, Look look)
    : window_(window), context_(context), integer_scale_(integer_scale), look_(look) {}

std::string GpuCanvas::Build() {
  // Creating the context also made it current, which these lookups and all the calls below rely
  // on.
  if (const char* missing = gl_.Load()) return std::string("OpenGL has no ") + missing;
  const char* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
  if (MajorVersion(version) < 2) return std::string("OpenGL ") + (version ? version : "?") + " has no shaders";
  const char* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
  renderer_ = renderer ? renderer : "";
  std::string error;
  const char* const version_line = "#version 120\n";
  const char* const prelude = look_ == Look::kSharp       ? version_line
                              : look_ == Look::kCrtGrille ? "#version 120\n#define GRILLE 1\n"
                                                          : "#version 120\n#define GRILLE 0\n";
  const GLuint vertex = Compile(gl_, GL_VERTEX_SHADER, version_line, kQuadVertexShader, error);
  const GLuint fragment = vertex == 0
                              ? 0
                              : Compile(gl_, GL_FRAGMENT_SHADER, prelude,
                                        look_ == Look::kSharp ? kSharpFragmentShader : kCrtFragmentShader, error);
  if (fragment == 0) {
    if (vertex) gl_.DeleteShader(vertex);
    return error;
  }
  program_ = gl_.CreateProgram();
  gl_.AttachShader(program_, vertex);
  gl_.AttachShader(program_, fragment);
  // A binding only takes effect at the next link, so it comes first. Slot 0 is the one the quad's
  // vertex pointer uses below.
  gl_.BindAttribLocation(program_, 0, "corner");
  gl_.LinkProgram(program_);
  // While attached, the shaders are only marked for deletion; they go when the program does.
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint linked = GL_FALSE;
  gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    char log[512] = {};
    gl_.GetProgramInfoLog(program_, sizeof log, nullptr, log);
    return std::string("the shaders did not link: ") + log;
  }
  // Uniform calls set values in the program in use, so this must precede them. It stays in use for
  // every draw.
  gl_.UseProgram(program_);
  gl_.Uniform1i(gl_.GetUniformLocation(program_, "picture"), 0);
  source_at_ = gl_.GetUniformLocation(program_, "source");
  target_size_at_ = gl_.GetUniformLocation(program_, "target_size");
  origin_at_ = gl_.GetUniformLocation(program_, "origin");
  // A uniform the chosen shader does not have gives -1, and GL ignores values set at -1. That is
  // also why the grille values can be set without the grille.
  prescaled_at_ = gl_.GetUniformLocation(program_, "prescaled");
  per_row_at_ = gl_.GetUniformLocation(program_, "per_row");
  if (look_ != Look::kSharp) {
    gl_.Uniform1f(gl_.GetUniformLocation(program_, "gain"), float(kCrtGain));
    gl_.Uniform1f(gl_.GetUniformLocation(program_, "edge"), float(kCrtEdge));
    static_assert(kGrillePitch == 3, "the shader's stripes are three columns");
    gl_.Uniform1f(gl_.GetUniformLocation(program_, "grille_strength"), float(kGrilleStrength));
    gl_.Uniform1f(gl_.GetUniformLocation(program_, "grille_gain"), float(kGrilleGain));
  }

  gl_.GenBuffers(1, &quad_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, quad_);
  gl_.BufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(0);
  // The null pointer means offset 0 in the buffer bound above, not client memory.
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  gl_.GenTextures(1, &texture_);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  // The shaders do their own blending, so fetches must return unfiltered texels. GL's default
  // minifying filter expects mipmaps, and without them the texture would be incomplete.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Vsync paces presentation to the user's display; without it pictures
  // are still presented only as they arrive.
  SDL_GL_SetSwapInterval(1);
  return "";
}

GpuCanvas::~GpuCanvas() {
  // The deletions act on the current context, which may have changed since the last draw.
  SDL_GL_MakeCurrent(window_, context_);
  // After a failed Build, function pointers may be null and handles 0, so both are checked.
  if (gl_.DeleteTextures && texture_) gl_.DeleteTextures(1, &texture_);
  if (gl_.DeleteBuffers && quad_) gl_.DeleteBuffers(1, &quad_);
  if (gl_.DeleteProgram && program_) gl_.DeleteProgram(program_);
  SDL_GL_DeleteContext(context_);
}

std::string GpuCanvas::Name() const {
  return "gpu (opengl on " + renderer_ + (look_ == Look::kSharp ? ")" : std::string(", ") + LookName(look_) + " look)");
}

bool GpuCanvas::RastersInSoftware() const {
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(renderer_.c_str(), software)) return true;
  }
  return false;
}

void GpuCanvas::Show(const IndexedImage& picture) {
  Upload(picture);
  DrawAndPresent();
}

void GpuCanvas::Redraw() { DrawAndPresent(); }

void GpuCanvas::Upload(const IndexedImage& picture) {
  const Size size{picture.width, picture.height};
  // An empty picture leaves the previous texture and its size in place, and Show then draws that
  // one again.
  if (size.width <= 0 || size.height <= 0) return;
  uint32_t rgba[256];
  for (int i = 0; i < 256; ++i) {
    const Rgb8& c = picture.palette[i];
    const uint8_t bytes[4] = {c[0], c[1], c[2], 255};
    // Copying bytes keeps the order red, green, blue, alpha in memory on any endianness, as
    // GL_UNSIGNED_BYTE reads them.
    std::memcpy(&rgba[i], bytes, 4);
  }
  pixels_.resize(picture.pixels.size());
  for (size_t i = 0; i < picture.pixels.size(); ++i) pixels_[i] = rgba[picture.pixels[i]];
  // The size starts at 0, so the first picture takes the other branch and allocates the texture;
  // later ones of equal size reuse its storage.
  if (size == source_size_) {
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  } else {
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    source_size_ = size;
  }
}

void GpuCanvas::DrawAndPresent() {
  int width = 0, height = 0;
  // Drawable pixels, which can outnumber the window's own units on a high-DPI display.
  SDL_GL_GetDrawableSize(window_, &width, &height);
  gl_.Viewport(0, 0, width, height);
  gl_.ClearColor(0, 0, 0, 1);
  // A swap leaves the back buffer undefined, so the whole window is cleared; this also paints the
  // bars around the target black.
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  if (source_size_.width > 0) {
    const Size output{width, height};
    const Layout layout = integer_scale_ ? IntegerLayout(output, source_size_)
                                         : SmoothLayout(output, source_size_, Size{INT_MAX, INT_MAX});
    const Rect& t = layout.target;
    // The layout counts y from the top, GL from the bottom: in a window 1000 high, a target at y
    // 100 and 750 tall starts at GL y 150. Its top edge, passed as the origin below, is 900.
    gl_.Viewport(t.x, height - t.y - t.height, t.width, t.height);
    gl_.Uniform2f(source_at_, float(source_size_.width), float(source_size_.height));
    gl_.Uniform2f(target_size_at_, float(t.width), float(t.height));
    gl_.Uniform2f(origin_at_, float(t.x), float(height - t.y));
    if (look_ != Look::kSharp) {
      gl_.Uniform1f(per_row_at_, float(ScanLinesPerRow(source_size_.height)));
    } else {
      gl_.Uniform2f(prescaled_at_, float(layout.prescaled.width), float(layout.prescaled.height));
    }
    gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  SDL_GL_SwapWindow(window_);
}

}  // namespace hosts
