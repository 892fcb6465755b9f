/*
 * Sets up a libavcodec encoder and a libavformat muxer, then passes pictures one at a time to an
 * encoding thread. Write and WriteRgb fill the picture that FreePicture returns and give it to
 * HandOver; the thread takes it and runs SendToEncoder, which writes the resulting packets. mutex_
 * guards handed_, stopping_ and error_, while the encoder and muxer belong to the thread from the
 * end of Open until it is joined. Finish must follow the last picture: it joins the thread,
 * flushes the encoder and writes the trailer.
 */
#include "hosts/record/libav_output.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include "hosts/record/libav_log.h"

namespace hosts {

namespace {
// The VGA's colours are sRGB-like; HD players assume BT.709 when untagged,
// so convert with it and say so.
void TagBt709(AVCodecContext* encoder) {
  // These tags must match the conversion in ScaleToYuv420 and RgbToYuv420, and be set before
  // avcodec_open2, when the encoder reads them.
  encoder->color_primaries = AVCOL_PRI_BT709;
  encoder->color_trc = AVCOL_TRC_BT709;
  encoder->colorspace = AVCOL_SPC_BT709;
  encoder->color_range = AVCOL_RANGE_MPEG;
  encoder->chroma_sample_location = AVCHROMA_LOC_CENTER;
}

bool IsYuv(AVPixelFormat format) {
  const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
  return d && !(d->flags & AV_PIX_FMT_FLAG_RGB) && d->nb_components >= 3;
}
}  // namespace

LibavOutput::~LibavOutput() { Close(); }

void LibavOutput::Close() {
  // The thread uses what is freed below, so it ends first. After Finish, pb is already null; after
  // a failed Open other pointers may be, which the free functions accept.
  StopEncodingThread();
  if (muxer_ && muxer_->pb) avio_closep(&muxer_->pb);
  avformat_free_context(muxer_);
  muxer_ = nullptr;
  avcodec_free_context(&encoder_);
  for (AVFrame*& picture : pictures_) av_frame_free(&picture);
  av_packet_free(&packet_);
}

std::string LibavOutput::Open(const std::string& path, const LibavStreamSettings& settings, FrameSize size) {
  RouteLibavLogToErrorCapture();
  const AVCodec* codec = avcodec_find_encoder_by_name(settings.encoder);
  if (!codec) return std::string("this libavcodec has no ") + settings.encoder + " encoder";
  int status = avformat_alloc_output_context2(&muxer_, nullptr, settings.muxer, path.c_str());
  if (status < 0) return LibavFailure(std::string("no ") + settings.muxer + " muxer", status);
  stream_ = avformat_new_stream(muxer_, nullptr);
  encoder_ = avcodec_alloc_context3(codec);
  for (AVFrame*& picture : pictures_) picture = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!stream_ || !encoder_ || !pictures_[0] || !pictures_[1] || !packet_) return "out of memory";

  encoder_->width = size.width;
  encoder_->height = size.height;
  encoder_->pix_fmt = settings.pixel_format;
  encoder_->time_base = av_inv_q(settings.frame_rate);
  encoder_->framerate = settings.frame_rate;
  encoder_->thread_count = settings.threads;
  if (IsYuv(settings.pixel_format)) TagBt709(encoder_);
  if (muxer_->oformat->flags & AVFMT_GLOBALHEADER) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  for (const auto& [name, value] : settings.encoder_options) av_dict_set(&options, name, value, 0);
  status = avcodec_open2(encoder_, codec, &options);
  av_dict_free(&options);
  if (status < 0) return LibavFailure(std::string("cannot start the ") + settings.encoder + " encoder", status);

  status = avcodec_parameters_from_context(stream_->codecpar, encoder_);
  if (status < 0) return LibavFailure("stream parameters", status);
  stream_->time_base = encoder_->time_base;
  stream_->avg_frame_rate = stream_->r_frame_rate = settings.frame_rate;

  for (AVFrame* picture : pictures_) {
    picture->format = settings.pixel_format;
    picture->width = size.width;
    picture->height = size.height;
    status = av_frame_get_buffer(picture, 0);
    if (status < 0) return LibavFailure("frame buffer", status);
  }
  // Write and WriteRgb treat whatever is not RGB24 as 4:2:0, so other formats are refused here,
  // before avio_open creates the file.
  if (settings.pixel_format != AV_PIX_FMT_YUV420P && settings.pixel_format != AV_PIX_FMT_RGB24)
    return "the recorder writes only 4:2:0 Y'CbCr or packed RGB";

  status = avio_open(&muxer_->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (status < 0) return LibavFailure("cannot create the file", status);
  options = nullptr;
  for (const auto& [name, value] : settings.muxer_options) av_dict_set(&options, name, value, 0);
  status = avformat_write_header(muxer_, &options);
  av_dict_free(&options);
  if (status < 0) return LibavFailure("cannot write the header", status);
  encoding_ = std::thread(&LibavOutput::EncodeHandedPictures, this);
  return "";
}

AVFrame* LibavOutput::FreePicture() {
  std::unique_lock lock(mutex_);
  // Say picture 0 is being encoded and 1 is handed over. The thread takes 1 only after
  // SendToEncoder has returned for 0, so once handed_ is null, 0 can be filled again.
  changed_.wait(lock, [this] { return handed_ == nullptr; });
  return pictures_[next_picture_];
}

std::string LibavOutput::HandOver(AVFrame* picture, int64_t frame) {
  picture->pts = frame;
  next_picture_ ^= 1;
  const std::lock_guard lock(mutex_);
  handed_ = picture;
  changed_.notify_all();
  // The thread cannot have taken this picture yet, as the lock is still held: an error here comes
  // from an earlier one.
  return error_;
}

void LibavOutput::EncodeHandedPictures() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return handed_ != nullptr || stopping_; });
    // stopping_ counts only when nothing is waiting, so a picture handed over just before the stop
    // is still encoded.
    if (handed_ == nullptr) return;
    const AVFrame* picture = handed_;
    handed_ = nullptr;
    changed_.notify_all();
    // After an error the rest are dropped; the caller hears of it and stops.
    if (!error_.empty()) continue;
    // Encoding runs unlocked so that the caller can fill the other picture meanwhile. error_ was
    // empty here, so storing the result replaces no earlier error.
    lock.unlock();
    std::string error = SendToEncoder(picture);
    lock.lock();
    error_ = std::move(error);
  }
}

void LibavOutput::StopEncodingThread() {
  // Not joinable if Open failed before starting the thread, or if Finish has joined it before
  // Close runs.
  if (!encoding_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  encoding_.join();
}

std::string LibavOutput::Write(const IndexedImage& display, int64_t frame) {
  AVFrame* picture = FreePicture();
  // The encoder may still hold a reference to this buffer from an earlier frame. The picture then
  // gets a new one, so its data pointers are read only afterwards.
  int status = av_frame_make_writable(picture);
  if (status < 0) return LibavFailure("frame buffer", status);
  const FrameSize size{picture->width, picture->height};
  if (picture->format == AV_PIX_FMT_RGB24)
    ScaleToRgb24(display, size, picture->data[0], picture->linesize[0]);
  else
    ScaleToYuv420(
        display, size,
        Yuv420Planes{picture->data[0], picture->data[1], picture->data[2], picture->linesize[0], picture->linesize[1]});
  return HandOver(picture, frame);
}

std::string LibavOutput::WriteRgb(const std::vector<uint8_t>& rgb, int64_t frame) {
  AVFrame* picture = FreePicture();
  int status = av_frame_make_writable(picture);
  if (status < 0) return LibavFailure("frame buffer", status);
  const FrameSize size{picture->width, picture->height};
  if (picture->format == AV_PIX_FMT_RGB24) {
    for (int y = 0; y < size.height; ++y)
      std::memcpy(picture->data[0] + ptrdiff_t(y) * picture->linesize[0], &rgb[size_t(y) * size.width * 3],
                  size_t(size.width) * 3);
  } else {
    RgbToYuv420(
        rgb, size,
        Yuv420Planes{picture->data[0], picture->data[1], picture->data[2], picture->linesize[0], picture->linesize[1]});
  }
  return HandOver(picture, frame);
}

std::string LibavOutput::SendToEncoder(const AVFrame* frame) {
  int status = avcodec_send_frame(encoder_, frame);
  if (status < 0) return LibavFailure("encoder failed", status);
  // One frame may yield no packet or several. EAGAIN means the encoder wants another frame,
  // AVERROR_EOF that the flush begun by a null frame is complete.
  while ((status = avcodec_receive_packet(encoder_, packet_)) >= 0) {
    packet_->duration = 1;
    // avformat_write_header may have changed the stream's time base. From 1/60 to 1/15360, frame 3
    // gets pts 768 and duration 256.
    av_packet_rescale_ts(packet_, encoder_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    status = av_interleaved_write_frame(muxer_, packet_);
    if (status < 0) return LibavFailure("cannot write", status);
  }
  if (status != AVERROR(EAGAIN) && status != AVERROR_EOF) return LibavFailure("encoder failed", status);
  return "";
}

std::string LibavOutput::Finish() {
  StopEncodingThread();
  if (!error_.empty()) return error_;
  std::string error = SendToEncoder(nullptr);
  if (!error.empty()) return error;
  int status = av_write_trailer(muxer_);
  if (status < 0) return LibavFailure("cannot finish the file", status);
  // Output is buffered, so a failed write may show only here, or in avio_closep, which flushes the
  // rest.
  if (muxer_->pb->error < 0) return LibavFailure("cannot write", muxer_->pb->error);
  status = avio_closep(&muxer_->pb);
  if (status < 0) return LibavFailure("cannot close the file", status);
  return "";
}

}  // namespace hosts
