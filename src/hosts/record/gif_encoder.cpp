/*
 * Samples refreshes into scaled images and writes each one late, when the next different image
 * fixes how long it was shown. Open must succeed before Add, and Finish comes last. Add advances
 * now_ by every refresh, sampled or not, and keeps one image in held_, which WriteHeld writes out.
 * The destructor closes a file that Finish has not closed.
 */
#include "hosts/record/gif_encoder.h"

#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "hosts/os/files.h"
#include "hosts/record/gif_timing.h"
#include "hosts/record/refresh_timing.h"

namespace hosts {

GifEncoder::~GifEncoder() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

std::string GifEncoder::GiflibFailure(const char* what) const {
  const char* reason = GifErrorString(gif_ ? gif_->Error : 0);
  return std::string(what) + ": " + (reason ? reason : "giflib failed");
}

std::string GifEncoder::Open(const std::string& path, FrameSize size) {
  size_ = size;
  // giflib would create the file readable by its owner only.
  const int fd = os::CreateTemporary(path);
  if (fd < 0) return std::string("cannot create the file: ") + std::strerror(errno);
  int error = 0;
  gif_ = EGifOpenFileHandle(fd, &error);
  if (!gif_) {
    ::close(fd);
    const char* reason = GifErrorString(error);
    return std::string("cannot create the file: ") + (reason ? reason : "giflib failed");
  }
  EGifSetGifVersion(gif_, true);  // GIF89a, for the delays
  if (EGifPutScreenDesc(gif_, size.width, size.height, 8, 0, nullptr) == GIF_ERROR)
    return GiflibFailure("cannot write the header");
  return "";
}

std::string GifEncoder::Add(const IndexedImage& display, const pc::RefreshTiming& timing) {
  const int64_t start = now_;
  now_ += PeriodTicks(timing);
  // With kRefreshesPerGifFrame at 2, refreshes 0, 2 and 4 are sampled. If 2 looks like 0 and 4
  // differs, the frame of 0 is written when 4 arrives, timed from the start of 0 to the start of
  // 4.
  if (refreshes_++ % kRefreshesPerGifFrame != 0) return "";
  IndexedImage image = ScaleNearest(display, size_);
  std::optional<PixelRectangle> changed = WholeImage(image);
  if (held_) {
    changed = ChangedArea(held_->image, image);
    if (!changed) return "";
  }
  const std::string error = WriteHeld(start);
  held_ = HeldFrame{std::move(image), *changed, start};
  return error;
}

std::string GifEncoder::WriteHeld(int64_t end) {
  if (!held_) return "";
  // This block applies to the image written next, so it goes out first. DISPOSE_DO_NOT leaves
  // earlier pixels on screen, which a frame holding only the changed rectangle relies on.
  const GraphicsControlBlock control{DISPOSE_DO_NOT, false, GifDelay(held_->start, end), NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_ERROR)
    return GiflibFailure("cannot write");

  const IndexedImage& image = held_->image;
  std::vector<GifColorType> colours(size_t(image.palette_size));
  for (int i = 0; i < image.palette_size; ++i)
    colours[i] = {image.palette[i][0], image.palette[i][1], image.palette[i][2]};
  ColorMapObject* map = GifMakeMapObject(image.palette_size, colours.data());
  if (!map) return "the palette has no power-of-two size";
  const PixelRectangle& r = held_->changed;
  const int status = EGifPutImageDesc(gif_, r.left, r.top, r.width, r.height, false, map);
  // giflib has made its own copy, so the map is freed before the status check, on both paths.
  GifFreeMapObject(map);
  if (status == GIF_ERROR) return GiflibFailure("cannot write");
  for (int y = r.top; y < r.top + r.height; ++y) {
    GifPixelType* row = const_cast<GifPixelType*>(&image.pixels[size_t(y) * image.width + r.left]);
    if (EGifPutLine(gif_, row, r.width) == GIF_ERROR) return GiflibFailure("cannot write");
  }
  return "";
}

std::string GifEncoder::Finish() {
  if (!held_) return "no refresh to write";
  std::string error = WriteHeld(now_);
  int close_error = 0;
  // Closed even after a failed write, whose error is the one reported. gif_ is then cleared so
  // that the destructor does not close it again.
  const int status = EGifCloseFile(gif_, &close_error);
  gif_ = nullptr;
  if (error.empty() && status == GIF_ERROR) {
    const char* reason = GifErrorString(close_error);
    error = std::string("cannot finish the file: ") + (reason ? reason : "giflib failed");
  }
  return error;
}

}  // namespace hosts
