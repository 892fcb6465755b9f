// Where a 4:3 monitor picture goes in a window: the letterboxed rectangle,
// and the whole-number enlargement that keeps pixels sharp on the way.
#pragma once

namespace hosts {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Layout {
  // The source enlarged by whole factors with nearest-neighbour; the only
  // filtered step is from there to `target`, so each source pixel stays a
  // crisp block with at most one blended row or column at its edges.
  Size prescaled;
  Rect target;  // in output pixels, centred
  bool operator==(const Layout&) const = default;
};

// The largest 4:3 rectangle centred in `output`.
Rect FitFourByThree(Size output);

// Smooth scaling: the source enlarged to the next whole multiple at or
// above the target in each direction (capped at `max_texture`), then
// filtered down to the 4:3 target.
Layout SmoothLayout(Size output, Size source, Size max_texture);

// Whole-number blocks only: the largest a x b blocks whose shape is within
// 12 % of the 4:3 monitor's pixel shape (5 x 6 for 320 x 200); when none
// fits that closely, the closest shape, larger on a tie. The blocks are the
// whole enlargement: `prescaled` is the target's size.
Layout IntegerLayout(Size output, Size source);

// The window the host opens on a desktop of `usable` size: the largest
// multiple of 320 x 240 up to 1280 x 960, or, with whole-number blocks,
// the integer layout of 320 x 200 in at most 1600 x 1200.
Size DefaultWindowSize(Size usable, bool integer_scale);

}  // namespace hosts
