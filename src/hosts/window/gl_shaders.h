// The GPU canvas's shaders (GLSL 1.20). One vertex shader draws a quad over
// the 4:3 target; each fragment shader computes an output pixel from the
// picture, which is an RGB texture of its own size sampled at texel centres.
//
// Each shader begins after the lines the canvas puts first: "#version 120"
// and, for the CRT look, "#define GRILLE 1" for the aperture
// grille or "#define GRILLE 0".
//
// Uniforms of both fragment shaders: `picture` (the texture unit), `source`
// (its size), `target_size` (the 4:3 target's, in output pixels), `origin`
// (the target's left and top edges in GL's window coordinates, y up).
#pragma once

namespace hosts {

// The quad's corners come in as the attribute `corner`, -1 to 1.
extern const char* const kQuadVertexShader;

// Sharp blocks: the picture enlarged by whole factors to `prescaled`, then
// filtered linearly to the target, with the CPU scaler's rounding (weights
// in 256ths, each blend truncated), so both canvases draw the same pixels.
extern const char* const kSharpFragmentShader;

// The CRT look of docs/looks.md: each output row the mean light of the scan
// lines over its share of the raster, in closed form, each column the
// source column under its centre. Uniforms: `per_row` (scan lines a picture
// row, 2 or 1), `gain` and `edge` (kCrtGain and kCrtEdge); with the grille,
// `grille_strength` and `grille_gain` (kGrilleStrength and kGrilleGain, a
// pitch of 3 columns).
extern const char* const kCrtFragmentShader;

}  // namespace hosts
