// The look of a VGA monitor's picture tube, drawn on the CPU. The VGA's
// raster has 400 scan lines in both of the intro's modes: mode 13h sends
// each of its 200 rows twice (double scan), text mode's 400 rows once. Each
// scan line is a beam: a bright core with soft edges and a dark gap to the
// next line. docs/looks.md gives the formula; ScanLineLight is it, and
// GrilleFactor the optional aperture-grille mask over it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "hosts/display/display_layout.h"
#include "hosts/display/image.h"
#include "hosts/run/named_values.h"

namespace hosts {

// kCrtGrille is kCrt seen through the mask.
enum class Look { kSharp, kCrt, kCrtGrille };

inline constexpr NamedValue<Look> kLookNames[] = {
    {"sharp", Look::kSharp}, {"crt", Look::kCrt}, {"crt-grille", Look::kCrtGrille}};
inline std::optional<Look> LookNamed(std::string_view name) { return ValueNamed(kLookNames, name); }
inline const char* LookName(Look look) { return NameOf(kLookNames, look).data(); }

// The formula's constants: the gain that gives a dim beam twice the level
// on half the line, and the width of the beam's soft edges, in scan lines.
inline constexpr double kCrtGain = 2.0;
inline constexpr double kCrtEdge = 0.25;
inline constexpr int kCrtScanLines = 400;

// The aperture grille: vertical phosphor stripes red, green, blue, each
// one output column wide, from the target's left edge. A channel keeps
// its light on its own stripe and 1 - kGrilleStrength of it on the
// others; the gain brings a stripe triad's mean back to the light.
inline constexpr double kGrilleStrength = 0.25;
inline constexpr int kGrillePitch = 3;
inline constexpr double kGrilleGain = 1.0 / (1.0 - kGrilleStrength * (kGrillePitch - 1) / kGrillePitch);

// The factor on `channel` (0 red, 1 green, 2 blue) at output column
// `column` of the target; the light times it is clipped at 1.
inline double GrilleFactor(int column, int channel) {
  return column % kGrillePitch == channel ? kGrilleGain : kGrilleGain * (1.0 - kGrilleStrength);
}

// The light of one scan line of `level` (0 to 1) between `from` and `to`
// scan lines from its centre (from <= to). Over the whole line it is
// `level`: a uniform area keeps its mean level, white included.
double ScanLineLight(double level, double from, double to);

// How many times the raster shows each row of a picture `height` rows tall.
inline int ScanLinesPerRow(int height) { return height * 2 <= kCrtScanLines ? 2 : 1; }

// Draws pictures with the look into 32-bit pixels. Tables are kept for the
// last target size; rows whose source rows and palette are as last time
// are not drawn again.
class CrtRenderer {
 public:
  // 0x00RRGGBB (X's 24-bit visuals), or opaque red, green, blue and alpha
  // bytes in memory order (a canvas's ImageData).
  enum class PixelOrder { kXrgb, kRgbaBytes };
  explicit CrtRenderer(PixelOrder order = PixelOrder::kXrgb);

  // kCrt (the default) or kCrtGrille; the next Draw writes every row.
  void SetLook(Look look);

  // Draws `picture` into `out` (rows of `pitch_pixels`) at `target`, each
  // output row the mean light over its share of the raster, each column the
  // source column under its centre. Returns whether any row was drawn.
  bool Draw(const IndexedImage& picture, const Rect& target, uint32_t* out, int pitch_pixels);
  // The next Draw writes every row.
  void Invalidate() { valid_ = false; }
  // The rows of the last Draw, top to bottom, across the target.
  const Rect& DrawnArea() const { return drawn_; }

 private:
  // A scan line's share of one output row, as 256 levels' light in
  // 1/65280ths (255 * 256: one 8-bit step is 256), and as the light of
  // each palette entry's three channels packed kChannelBits apart, so that
  // a pixel's shares add up in one addition. Rows at the same place
  // relative to their scan lines have equal tables: each is kept once.
  static constexpr int kChannelBits = 21;
  struct Table {
    std::array<uint16_t, 256> light{};
    std::array<uint64_t, 256> packed{};
    std::vector<uint32_t> colours;  // of packed alone, per entry (with the grille: one per stripe)
  };
  struct Share {
    int source_row = 0;
    int table = 0;
    bool operator==(const Share&) const = default;
  };
  struct Row {
    std::vector<Share> shares;
    int same_as = -1;  // an output row above with the same shares, so the same pixels
  };
  // Source columns [begin, end) of one row.
  struct Run {
    int begin = 0;
    int end = 0;
  };
  static constexpr int kJoinGap = 8;
  void Prepare(const IndexedImage& picture, const Rect& target);
  int TableFor(const std::array<uint16_t, 256>& light);
  void PackPalette(const IndexedImage& picture);
  // The runs of each source row that changed since the last picture.
  void FindChanges(const IndexedImage& picture, bool everything);
  // Those of an output row's source rows, merged, left to right.
  void MergeRuns(const Row& row);
  void DrawRun(const IndexedImage& picture, const Row& row, const Run& run, uint32_t* out);
  // kShares of 0: any number.
  template <int kShares>
  void DrawColumns(const Row& row, const uint8_t* const* pixels, const Run& run, uint32_t* out) const;
  // The output pixel of a sum of shares (with the grille: one per stripe).
  void Colours(uint64_t sum, uint32_t* colours) const;
  uint32_t Pixel(uint32_t r, uint32_t g, uint32_t b) const {
    return alpha_ | r << red_shift_ | g << 8 | b << blue_shift_;
  }

  uint32_t alpha_ = 0;
  int red_shift_ = 16, blue_shift_ = 0;
  bool grille_ = false;
  // GrilleFactor on a channel's own stripe and on the others, in 32768ths.
  uint32_t own_factor_ = 0, other_factor_ = 0;
  bool valid_ = false;
  Rect target_;
  Rect drawn_;
  Size source_;
  std::vector<Table> tables_;
  std::vector<Row> rows_;
  std::vector<int> column_start_;  // first target column of each source column and after
  std::vector<uint8_t> stripe_;    // the grille's stripe of each target column
  std::vector<uint8_t> last_pixels_;
  std::array<Rgb8, 256> last_palette_{};
  // Per source row r, dirty_[dirty_at_[r], dirty_at_[r + 1]).
  std::vector<Run> dirty_;
  std::vector<size_t> dirty_at_;
  std::vector<Run> merged_;
  std::vector<int> merged_rows_, merged_rows_now_;  // the source rows merged_ is of
  std::vector<const uint8_t*> share_pixels_;        // the source rows of the row being drawn
  int drawn_left_ = 0, drawn_right_ = 0;
};

}  // namespace hosts
