/*
 * Turns snapshots of the machine's display into terminal updates: text, block cells or a sixel
 * image. Post hands a snapshot over; without a thread it is presented on the spot, with one it
 * waits in pending_ until Run takes it. There is one such place, so a newer snapshot replaces one
 * still waiting and a slow terminal skips pictures. mutex_ guards pending_, relayout_ and stop_;
 * layout, painter and sixel state are used outside it, by the thread that presents.
 */
#include "hosts/terminal/picture_writer.h"

#include <algorithm>

#include "hosts/display/display_capture.h"
#include "hosts/terminal/sixel_encoder.h"

namespace hosts {

namespace {
// Synchronised output: a terminal that knows this mode shows everything between the two codes in
// one step.
constexpr std::string_view kBeginUpdate = "\x1b[?2026h";
constexpr std::string_view kEndUpdate = "\x1b[?2026l";

bool SamePicture(const IndexedImage& a, const IndexedImage& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels && a.palette == b.palette;
}

// The first and last rows where two pictures of one size differ.
std::pair<int, int> ChangedRows(const IndexedImage& a, const IndexedImage& b) {
  // Both pictures must have the same size. At least one row is returned, even for equal pixels.
  const size_t width = size_t(a.width);
  auto same = [&](int y) {
    return std::equal(a.pixels.begin() + long(y * width), a.pixels.begin() + long((y + 1) * width),
                      b.pixels.begin() + long(y * width));
  };
  int first = 0, last = a.height - 1;
  while (first < last && same(first)) ++first;
  while (last > first && same(last)) --last;
  return {first, last};
}

IndexedImage Rows(const IndexedImage& image, int first, int last) {
  // Copied whole to carry the width and palette along; both row numbers are inclusive.
  IndexedImage part = image;
  part.height = last - first + 1;
  part.pixels.assign(image.pixels.begin() + long(first * image.width),
                     image.pixels.begin() + long((last + 1) * image.width));
  return part;
}
}  // namespace

DisplaySnapshot TakeSnapshot(const pc::Machine& machine) {
  DisplaySnapshot snapshot;
  // Only the current mode's fields are filled, and Present goes by the same flag.
  snapshot.text_mode = machine.InTextMode();
  if (snapshot.text_mode) {
    snapshot.text = machine.Text();
    snapshot.dac = machine.TheDac().Colours();
  } else {
    snapshot.graphics = CaptureGraphics(machine);
  }
  return snapshot;
}

PictureWriter::PictureWriter(TerminalSession& session, bool sixel, ColourDepth depth, bool threaded,
                             TerminalCharset charset)
    : session_(session),
      sixel_(sixel),
      blocks_(depth, charset.HasHalfBlock()),
      painter_(depth, blocks_.Blank(), charset) {
  // Done before the thread starts, so Run finds the size and layout ready.
  Relayout();
  if (threaded) thread_ = std::thread([this] { Run(); });
}

PictureWriter::~PictureWriter() { Stop(); }

void PictureWriter::Post(DisplaySnapshot snapshot, bool relayout) {
  // Also the case after Stop has joined the thread: later snapshots are presented by the caller.
  if (!thread_.joinable()) {
    if (relayout) Relayout();
    Present(snapshot);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = std::move(snapshot);
    // Kept if already set: the snapshot that asked for it may be replaced before Run sees it.
    relayout_ = relayout_ || relayout;
  }
  news_.notify_one();
}

void PictureWriter::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  news_.notify_one();
  // A second call, as from the destructor after an explicit Stop, finds nothing to join.
  if (thread_.joinable()) thread_.join();
}

void PictureWriter::Run() {
  for (;;) {
    DisplaySnapshot snapshot;
    bool relayout = false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      news_.wait(lock, [this] { return stop_ || pending_.has_value(); });
      // Stopping comes first; a snapshot still waiting is dropped.
      if (stop_) return;
      snapshot = std::move(*pending_);
      pending_.reset();
      std::swap(relayout, relayout_);
    }
    // The lock is released by now, so Post need not wait for a slow terminal.
    if (relayout) Relayout();
    Present(snapshot);
  }
}

void PictureWriter::Relayout() {
  size_ = session_.Size();
  blocks_.Resize(size_.columns, size_.rows);
  // After a resize the screen's content is unknown, so cells and image are both sent afresh.
  painter_.Invalidate();
  sixel_shown_ = false;
}

void PictureWriter::PresentSixel(const IndexedImage& picture, std::string& out) {
  if (sixel_shown_ && SamePicture(picture, last_sixel_)) return;
  if (!sixel_shown_) {
    // A black screen for the image to go on.
    grid_.Reset(size_.columns, size_.rows, blocks_.Blank());
    painter_.Invalidate();
    painter_.Paint(grid_, out);
    // The painter knows nothing of the image about to cover its cells; without this, a following
    // text screen would be painted as changes to a blank one and leave parts of the image
    // standing.
    painter_.Invalidate();
  }
  // Centred where the terminal tells its size in pixels.
  int row = 0, column = 0, cell_height = 0;
  if (size_.pixel_width > 0 && size_.pixel_height > 0) {
    // At 800 x 480 pixels and 80 x 24 cells a cell is 10 x 20, so the 320 x 200 picture starts at
    // column 24, row 7.
    const int cell_width = std::max(1, size_.pixel_width / size_.columns);
    cell_height = std::max(1, size_.pixel_height / size_.rows);
    column = std::max(0, (size_.pixel_width - kGraphicsWidth) / 2 / cell_width);
    row = std::max(0, (size_.pixel_height - kGraphicsHeight) / 2 / cell_height);
  }
  // An image can only start at a cell: with the cell height known and the
  // palette as before, the rows from the cell row of the first change down
  // to the last change go over the old ones; else the whole picture.
  if (sixel_shown_ && cell_height > 0 && picture.palette == last_sixel_.palette) {
    auto [first, last] = ChangedRows(picture, last_sixel_);
    // With cells 20 high and the first change in row 47, this goes back to row 40, two cells below
    // the picture's top.
    first -= first % cell_height;
    out += "\x1b[" + std::to_string(row + 1 + first / cell_height) + ';' + std::to_string(column + 1) + 'H';
    AppendSixel(Rows(picture, first, last), out);
  } else {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
    AppendSixel(picture, out);
  }
  last_sixel_ = picture;
  sixel_shown_ = true;
}

void PictureWriter::Present(const DisplaySnapshot& snapshot) {
  frame_.assign(kBeginUpdate);
  if (snapshot.text_mode) {
    // The text is drawn over the image, so the next sixel picture has to be sent whole on a
    // cleared screen.
    sixel_shown_ = false;
    blocks_.DrawText(snapshot.text, snapshot.dac, grid_);
    painter_.Paint(grid_, frame_);
  } else if (sixel_) {
    PresentSixel(snapshot.graphics, frame_);
  } else {
    blocks_.DrawPicture(snapshot.graphics, grid_);
    painter_.Paint(grid_, frame_);
  }
  // The opening code is always there, so its length alone means that no drawing was added.
  if (frame_.size() == kBeginUpdate.size()) return;  // nothing changed
  frame_ += kEndUpdate;
  session_.Write(frame_);
}

}  // namespace hosts
