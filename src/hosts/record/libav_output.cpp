#include "hosts/record/libav_output.h"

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
  if (muxer_ && muxer_->pb) avio_closep(&muxer_->pb);
  avformat_free_context(muxer_);
  muxer_ = nullptr;
  avcodec_free_context(&encoder_);
  av_frame_free(&frame_);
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
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!stream_ || !encoder_ || !frame_ || !packet_) return "out of memory";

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

  frame_->format = settings.pixel_format;
  frame_->width = size.width;
  frame_->height = size.height;
  status = av_frame_get_buffer(frame_, 0);
  if (status < 0) return LibavFailure("frame buffer", status);
  if (settings.pixel_format != AV_PIX_FMT_YUV420P && settings.pixel_format != AV_PIX_FMT_RGB24)
    return "the recorder writes only 4:2:0 Y'CbCr or packed RGB";

  status = avio_open(&muxer_->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (status < 0) return LibavFailure("cannot create the file", status);
  options = nullptr;
  for (const auto& [name, value] : settings.muxer_options) av_dict_set(&options, name, value, 0);
  status = avformat_write_header(muxer_, &options);
  av_dict_free(&options);
  if (status < 0) return LibavFailure("cannot write the header", status);
  return "";
}

std::string LibavOutput::Write(const IndexedImage& display, int64_t frame) {
  int status = av_frame_make_writable(frame_);
  if (status < 0) return LibavFailure("frame buffer", status);
  const FrameSize size{frame_->width, frame_->height};
  if (frame_->format == AV_PIX_FMT_RGB24)
    ScaleToRgb24(display, size, frame_->data[0], frame_->linesize[0]);
  else
    ScaleToYuv420(display, size,
                  Yuv420Planes{frame_->data[0], frame_->data[1], frame_->data[2], frame_->linesize[0], frame_->linesize[1]});
  frame_->pts = frame;
  return SendToEncoder(frame_);
}

std::string LibavOutput::SendToEncoder(const AVFrame* frame) {
  int status = avcodec_send_frame(encoder_, frame);
  if (status < 0) return LibavFailure("encoder failed", status);
  while ((status = avcodec_receive_packet(encoder_, packet_)) >= 0) {
    packet_->duration = 1;
    av_packet_rescale_ts(packet_, encoder_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    status = av_interleaved_write_frame(muxer_, packet_);
    if (status < 0) return LibavFailure("cannot write", status);
  }
  if (status != AVERROR(EAGAIN) && status != AVERROR_EOF) return LibavFailure("encoder failed", status);
  return "";
}

std::string LibavOutput::Finish() {
  std::string error = SendToEncoder(nullptr);
  if (!error.empty()) return error;
  int status = av_write_trailer(muxer_);
  if (status < 0) return LibavFailure("cannot finish the file", status);
  if (muxer_->pb->error < 0) return LibavFailure("cannot write", muxer_->pb->error);
  status = avio_closep(&muxer_->pb);
  if (status < 0) return LibavFailure("cannot close the file", status);
  return "";
}

}  // namespace hosts
