/*
 * Holds the GLSL text that turns a small RGB picture into output pixels. The vertex stage only
 * places the quad; the fragment stage starts from the output pixel's centre, finds which source
 * pixels or scan lines fall under it, and fetches those by whole coordinates. Both fragment
 * shaders share one block of uniforms and helpers, joined on as a string literal, so a change
 * there alters both looks.
 */
#include "hosts/window/gl_shaders.h"

namespace hosts {

// The corners are already clip coordinates, so the viewport alone decides where the quad lands; no
// matrix is involved.
const char* const kQuadVertexShader = R"(
attribute vec2 corner;
void main() { gl_Position = vec4(corner, 0.0, 1.0); }
)";

// What both fragment shaders begin with.
#define INTRO_FRAGMENT_COMMON                                                              \
  "uniform sampler2D picture;\n"                                                           \
  "uniform vec2 source;\n"                                                                 \
  "uniform vec2 target_size;\n"                                                            \
  "uniform vec2 origin;\n"                                                                 \
  "// The output pixel's centre in the target, y down.\n"                                  \
  "vec2 Centre() { return vec2(gl_FragCoord.x - origin.x, origin.y - gl_FragCoord.y); }\n" \
  "// The picture's pixel at whole coordinates, 0 to 1.\n"                                 \
  "vec3 Texel(float x, float y) { return texture2D(picture, (vec2(x, y) + 0.5) / source).rgb; }\n"

const char* const kSharpFragmentShader = INTRO_FRAGMENT_COMMON R"(
uniform vec2 prescaled;

// Along one axis, where a linear filter of the whole-factor enlargement
// samples at `centre`: the first and second source pixels and the second's
// weight in 256ths (0 inside a block).
vec3 Tap(float centre, float p, float t, float s) {
  float u = max(0.0, centre * p / t - 0.5);
  float i0 = min(floor(u), p - 1.0);
  float i1 = min(i0 + 1.0, p - 1.0);
  float factor = floor(p / s + 0.5);
  float first = floor((i0 + 0.5) / factor);
  float second = floor((i1 + 0.5) / factor);
  float weight = first == second ? 0.0 : floor((u - i0) * 256.0 + 0.5);
  return vec3(first, second, weight);
}

vec3 Levels(vec3 c) { return floor(c * 255.0 + 0.5); }

// Levels 0-255 blended and truncated to whole levels.
vec3 Blend(vec3 a, vec3 b, float weight) {
  return floor((a * (256.0 - weight) + b * weight + 0.5) / 256.0);
}

void main() {
  vec2 at = Centre();
  vec3 x = Tap(at.x, prescaled.x, target_size.x, source.x);
  vec3 y = Tap(at.y, prescaled.y, target_size.y, source.y);
  vec3 top = Blend(Levels(Texel(x.x, y.x)), Levels(Texel(x.y, y.x)), x.z);
  vec3 bottom = Blend(Levels(Texel(x.x, y.y)), Levels(Texel(x.y, y.y)), x.z);
  gl_FragColor = vec4(Blend(top, bottom, y.z) / 255.0, 1.0);
}
)";

// A line's light totals its level however it is shaped: with a gain of 2, level 0.25 gives peak
// 0.5 and width 0.5, while 0.75 gives peak 1 and width 0.75, so bright lines grow wider.
// Differencing the twice-integrated bar across the row and across the edge box gives the blurred
// light without sampling; it divides by edge, which must not be zero. With 400 lines on 1200 rows,
// each row covers a third of a line, and dividing by that share makes the sum a mean. In the
// grille, column 4 has stripe 1, green.
const char* const kCrtFragmentShader = INTRO_FRAGMENT_COMMON R"(
uniform float per_row;
uniform float gain;
uniform float edge;
uniform float grille_strength;
uniform float grille_gain;

// Enough for output rows of 13 scan lines (a target 31 rows tall), far
// below the smallest window.
const int kMaxLines = 16;

// floor((2x + 1) * source.x / (2 * target_size.x)) for output column x,
// exactly: both products are whole numbers a float holds, the quotient
// alone may miss by one.
float Column(float centre) {
  float n = 2.0 * centre * source.x;
  float d = 2.0 * target_size.x;
  float q = floor(n / d);
  if ((q + 1.0) * d <= n) q += 1.0;
  if (q * d > n) q -= 1.0;
  return q;
}

// A bar of width w centred on 0, integrated from minus infinity to x, twice.
vec3 TwiceIntegratedBar(float x, vec3 w) {
  vec3 half_width = 0.5 * w;
  vec3 inside = 0.5 * (x + half_width) * (x + half_width);
  vec3 beyond = 0.5 * w * w + w * (x - half_width);
  vec3 upto = mix(inside, beyond, step(half_width, vec3(x)));
  return upto * step(-half_width, vec3(x));
}

// The light of one scan line of `level` between `from` and `to` scan lines
// from its centre: a bar of peak min(1, gain * level) and width level / peak,
// seen through a box `edge` wide.
vec3 ScanLineLight(vec3 level, float from, float to) {
  vec3 peak = min(vec3(1.0), gain * level);
  vec3 width = level / max(peak, vec3(1e-9));
  float e = 0.5 * edge;
  vec3 boxed = TwiceIntegratedBar(to + e, width) - TwiceIntegratedBar(from + e, width) -
               TwiceIntegratedBar(to - e, width) + TwiceIntegratedBar(from - e, width);
  return peak * boxed / edge;
}

void main() {
  vec2 at = Centre();
  float lines = source.y * per_row;
  float row = floor(at.y);
  float top = row * lines / target_size.y;
  float bottom = (row + 1.0) * lines / target_size.y;
  // Only the lines whose beam reaches into the row: their centres less
  // than half a line and half an edge away from it.
  float reach = 0.5 + 0.5 * edge;
  float first = max(0.0, floor(top - reach - 0.5) + 1.0);
  float last = min(lines - 1.0, ceil(bottom + reach - 0.5) - 1.0);
  float column = Column(at.x);
  vec3 light = vec3(0.0);
  // The two scan lines of a graphics row take one fetch.
  float fetched = -1.0;
  vec3 level = vec3(0.0);
  for (int i = 0; i < kMaxLines; ++i) {
    float line = first + float(i);
    if (line > last) break;
    float row_of_line = floor((line + 0.5) / per_row);
    if (row_of_line != fetched) {
      level = Texel(column, row_of_line);
      fetched = row_of_line;
    }
    // Black gives no light; the rasteriser skips the work for whole blocks.
    if (any(greaterThan(level, vec3(0.0)))) light += ScanLineLight(level, top - line - 0.5, bottom - line - 0.5);
  }
  light = min(vec3(1.0), light / (bottom - top));
#if GRILLE
  // The grille's stripes, red, green, blue, one output column each from
  // the target's left edge: a channel keeps its light on its own stripe and
  // 1 - strength of it on the others, times the gain, clipped again.
  float x = floor(at.x);
  float stripe = x - 3.0 * floor((x + 0.5) / 3.0);
  vec3 own = vec3(equal(vec3(stripe), vec3(0.0, 1.0, 2.0)));
  vec3 factor = grille_gain * (vec3(1.0) - grille_strength * (vec3(1.0) - own));
  light = min(vec3(1.0), factor * light);
#endif
  gl_FragColor = vec4(light, 1.0);
}
)";

}  // namespace hosts
