#include "engine/video/internal/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>
#include <new>

#include "base/error.h"
#include "base/text/text.h"

namespace Engine {
namespace {

constexpr int kMaxSoundRate = 384'000;
/// Pictures' packets that may wait while the sound is read ahead of them.
constexpr size_t kMostPacketsAhead = 64;
/// A read that stalls for this long ends the video.
constexpr const char* kNetworkTimeoutMicroseconds = "15000000";

/// The protocols that each scheme may reach, nested ones included: a playlist from the web cannot name a local file.
const char* ProtocolsFor(std::string_view scheme) { return scheme == "file" ? "file" : "http,https,tcp,tls"; }

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

void Check(int code, std::string_view what) {
  if (code < 0) throw FormatError("{}: {}", what, ErrorText(code));
}

struct FormatCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScalerFreer {
  void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResamplerFreer {
  void operator()(SwrContext* context) const { swr_free(&context); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

void QuietenLibraries() {
  // Whatever goes wrong reaches the player as an error message; the libraries' own lines would only repeat it.
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

CodecPtr OpenDecoder(const AVStream& stream, int threads) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) throw FormatError("there is no decoder for {}", avcodec_get_name(stream.codecpar->codec_id));
  CodecPtr context(avcodec_alloc_context3(codec));
  if (!context) throw std::bad_alloc();
  Check(avcodec_parameters_to_context(context.get(), stream.codecpar), "the stream's parameters");
  context->thread_count = threads;
  Check(avcodec_open2(context.get(), codec, nullptr), "the decoder does not open");
  return context;
}

double Seconds(int64_t timestamp, AVRational base) { return static_cast<double>(timestamp) * av_q2d(base); }

}  // namespace

/// The open file and its decoders, on the decoding thread only.
class VideoDecoder::Session {
 public:
  explicit Session(VideoDecoder& owner) : m_owner(owner) {}

  void Run() {
    Open();
    VideoFacts facts = ReadFacts();
    if (m_owner.m_wantsSound) OpenSound(facts);
    m_owner.Post({.kind = VideoMessage::Kind::Opened, .facts = std::move(facts)});
    int64_t decoded = 0;
    while (!m_owner.m_stopping) {
      const int64_t frames = DecodePass();
      if (m_owner.m_stopping) return;
      decoded += frames;
      if (decoded == 0) throw FormatError("the video has no frames");
      const bool loops = m_owner.m_loops;
      m_owner.Post(
          {.kind = VideoMessage::Kind::End, .time = m_passStart + m_passEnd, .endTime = m_passEnd, .loops = loops});
      if (!loops) return;
      m_passStart += m_passEnd;
      Rewind();
    }
  }

 private:
  void Open() {
    const std::string scheme = SchemeOf(m_owner.m_url);
    if (m_owner.m_url.empty()) throw FormatError("it has no URL");
    if (scheme.empty()) throw FormatError("only files and http or https can be played");
    // A path is named as a file, so that FFmpeg reads nothing in it as a protocol of its own.
    const bool isPath = scheme == "file" && !Text::ToLower(m_owner.m_url).starts_with("file:");
    const std::string location = isPath ? "file:" + m_owner.m_url : m_owner.m_url;
    AVFormatContext* context = avformat_alloc_context();
    if (!context) throw std::bad_alloc();
    context->interrupt_callback = {
        [](void* stopping) { return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0; }, &m_owner.m_stopping};
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", ProtocolsFor(scheme), 0);
    av_dict_set(&options, "rw_timeout", kNetworkTimeoutMicroseconds, 0);
    const int opened = avformat_open_input(&context, location.c_str(), nullptr, &options);
    av_dict_free(&options);
    Check(opened, "it does not open");
    m_format.reset(context);
    Check(avformat_find_stream_info(context, nullptr), "it is not a video");

    m_videoIndex = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoIndex < 0) throw FormatError("it has no pictures");
    m_video = OpenDecoder(*context->streams[m_videoIndex], 2);
    if (m_video->width <= 0 || m_video->height <= 0) throw FormatError("its pictures have no size");
    m_audioIndex = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, m_videoIndex, nullptr, 0);
    m_packet.reset(av_packet_alloc());
    m_frame.reset(av_frame_alloc());
    if (!m_packet || !m_frame) throw std::bad_alloc();
  }

  VideoFacts ReadFacts() {
    const AVStream& stream = *m_format->streams[m_videoIndex];
    VideoFacts facts;
    facts.width = m_video->width;
    facts.height = m_video->height;
    const AVRational rate = av_guess_frame_rate(m_format.get(), m_format->streams[m_videoIndex], nullptr);
    facts.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    if (stream.duration != AV_NOPTS_VALUE) {
      facts.length = Seconds(stream.duration, stream.time_base);
    } else if (m_format->duration != AV_NOPTS_VALUE) {
      facts.length = static_cast<double>(m_format->duration) / AV_TIME_BASE;
    }
    facts.frameCount = stream.nb_frames > 0 ? stream.nb_frames : std::llround(facts.length * facts.frameRate);
    m_frameDuration = facts.frameRate > 0.0 ? 1.0 / facts.frameRate : 0.0;
    m_length = facts.length;
    m_startTime = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
    return facts;
  }

  /// The first sound track's decoder and its converter to 16 bits in one or two channels. A track that cannot be
  /// played leaves the video silent, with a warning.
  void OpenSound(VideoFacts& facts) {
    if (m_audioIndex < 0) return;
    try {
      m_audio = OpenDecoder(*m_format->streams[m_audioIndex], 1);
    } catch (const FormatError& error) {
      facts.warning = fmt::format("its sound is left out: {}", error.what());
      return;
    }
    m_channels = std::min(m_audio->ch_layout.nb_channels, 2);
    m_rate = m_audio->sample_rate;
    if (m_channels <= 0 || m_rate <= 0 || m_rate > kMaxSoundRate) {
      m_audio.reset();
      facts.warning = "its sound is left out: it has no usable channels or rate";
      return;
    }
    AVChannelLayout layout;
    av_channel_layout_default(&layout, m_channels);
    SwrContext* resampler = nullptr;
    Check(swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, m_rate, &m_audio->ch_layout, m_audio->sample_fmt,
                              m_rate, 0, nullptr),
          "the sound's converter");
    m_converter.reset(resampler);
    Check(swr_init(resampler), "the sound's converter");
    facts.soundChannels = m_channels;
    facts.soundFrequency = m_rate;
  }

  /// Decodes what a sound packet holds, or what the decoder still holds at the end with none.
  void DecodeSound(const AVPacket* packet) {
    // A damaged packet costs its sound, not the video.
    if (avcodec_send_packet(m_audio.get(), packet) < 0) return;
    while (avcodec_receive_frame(m_audio.get(), m_frame.get()) == 0) {
      PostSound();
      av_frame_unref(m_frame.get());
    }
  }

  void PostSound() {
    const AVStream& stream = *m_format->streams[m_audioIndex];
    const int64_t stamp = m_frame->best_effort_timestamp;
    const double start = Seconds(m_startTime, m_format->streams[m_videoIndex]->time_base);
    const double time = stamp != AV_NOPTS_VALUE ? Seconds(stamp, stream.time_base) - start : m_soundEnd;
    m_soundEnd = time + static_cast<double>(m_frame->nb_samples) / m_rate;

    const int room = swr_get_out_samples(m_converter.get(), m_frame->nb_samples);
    if (room <= 0) return;
    std::vector<int16_t> samples(static_cast<size_t>(room) * m_channels);
    uint8_t* out = reinterpret_cast<uint8_t*>(samples.data());
    const int made = swr_convert(m_converter.get(), &out, room, const_cast<const uint8_t**>(m_frame->extended_data),
                                 m_frame->nb_samples);
    // A track that runs on past the pictures is cut where they end, so that the next pass follows without a gap.
    const int64_t kept = m_length > 0.0 ? std::min<int64_t>(made, std::llround((m_length - time) * m_rate)) : made;
    if (kept <= 0) return;
    samples.resize(static_cast<size_t>(kept) * m_channels);
    m_owner.Post({.kind = VideoMessage::Kind::Sound, .time = m_passStart + time, .sound = std::move(samples)});
  }

  void Rewind() {
    // Just before the sound's own start, where there is sound: a packet that primes its decoder may come before the
    // start, and without it the first samples come out faint.
    const AVStream* sound = m_audio ? m_format->streams[m_audioIndex] : nullptr;
    if (!sound || sound->start_time == AV_NOPTS_VALUE ||
        av_seek_frame(m_format.get(), m_audioIndex, sound->start_time - 1, AVSEEK_FLAG_BACKWARD) < 0) {
      Check(av_seek_frame(m_format.get(), m_videoIndex, m_startTime, AVSEEK_FLAG_BACKWARD), "it cannot go back");
    }
    avcodec_flush_buffers(m_video.get());
    if (m_audio) avcodec_flush_buffers(m_audio.get());
    m_soundEnd = 0.0;
  }

  /// Decodes from where the file stands to its end; gives the number of frames posted.
  int64_t DecodePass() {
    int64_t posted = 0;
    m_passEnd = 0.0;
    const auto receive = [&] {
      int result;
      while ((result = avcodec_receive_frame(m_video.get(), m_frame.get())) == 0) {
        const bool sent = PostFrame(posted);
        av_frame_unref(m_frame.get());
        if (!sent) return;
        ++posted;
      }
      if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) Check(result, "a picture is broken");
    };
    // Pictures are decoded as the main thread makes room for them; meanwhile packets are read on, so that the sound
    // can run ahead of the pictures, and the pictures' packets wait here.
    bool atEnd = false;
    while (!m_owner.m_stopping) {
      const bool hasPackets = !m_pictures.empty();
      if (atEnd && !hasPackets) break;
      const size_t mostPackets = m_audio ? kMostPacketsAhead : 1;
      const bool mayRead = !atEnd && m_pictures.size() < mostPackets;
      const auto [pictureRoom, readRoom] = m_owner.WaitForWork(hasPackets, mayRead, SoundBudget(), !hasPackets);
      if (pictureRoom) {
        // A damaged packet costs its picture, not the video.
        if (avcodec_send_packet(m_video.get(), m_pictures.front().get()) >= 0) receive();
        m_pictures.pop_front();
      } else if (readRoom) {
        atEnd = !ReadPacket();
      }
    }
    if (m_owner.m_stopping) return posted;
    avcodec_send_packet(m_video.get(), nullptr);
    receive();
    if (m_audio) DecodeSound(nullptr);
    return posted;
  }

  /// Reads the next packet: sound is decoded at once, and a picture's packet waits its turn. False at the end.
  bool ReadPacket() {
    const int read = av_read_frame(m_format.get(), m_packet.get());
    if (read == AVERROR_EOF) return false;
    Check(read, "it cannot be read");
    if (m_packet->stream_index == m_videoIndex) {
      PacketPtr picture(av_packet_alloc());
      if (!picture) throw std::bad_alloc();
      av_packet_move_ref(picture.get(), m_packet.get());
      m_pictures.push_back(std::move(picture));
    } else if (m_audio && m_packet->stream_index == m_audioIndex) {
      DecodeSound(m_packet.get());
    }
    av_packet_unref(m_packet.get());
    return true;
  }

  /// In samples of all channels.
  int64_t SoundBudget() const {
    return m_audio ? static_cast<int64_t>(VideoDecoder::kSoundAhead * m_rate) * m_channels : 0;
  }

  bool PostFrame(int64_t index) {
    const AVStream& stream = *m_format->streams[m_videoIndex];
    const int64_t stamp = m_frame->best_effort_timestamp;
    double time = stamp != AV_NOPTS_VALUE ? Seconds(stamp - m_startTime, stream.time_base)
                                          : static_cast<double>(index) * m_frameDuration;
    // Frames come in presentation order, and a broken stamp must not send the clock back.
    time = std::max(time, m_passEnd - m_frameDuration);
    const double duration =
        m_frame->pkt_duration > 0 ? Seconds(m_frame->pkt_duration, stream.time_base) : m_frameDuration;
    m_passEnd = std::max(m_passEnd, time + duration);

    if (!m_owner.WaitForRoom()) return false;
    VideoMessage message{.kind = VideoMessage::Kind::Frame, .time = time, .index = index};
    message.pixels = m_owner.TakeBuffer(static_cast<size_t>(m_video->width) * m_video->height * 4);
    Convert(message.pixels.data());
    m_owner.Post(std::move(message));
    return true;
  }

  void Convert(uint8_t* pixels) {
    const int width = m_video->width;
    const int height = m_video->height;
    m_scaler.reset(sws_getCachedContext(m_scaler.release(), m_frame->width, m_frame->height,
                                        static_cast<AVPixelFormat>(m_frame->format), width, height, AV_PIX_FMT_RGBA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_scaler) throw FormatError("its pictures cannot be converted");
    const int matrix = m_frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
    const int* coefficients = sws_getCoefficients(matrix);
    sws_setColorspaceDetails(m_scaler.get(), coefficients, m_frame->color_range == AVCOL_RANGE_JPEG, coefficients, 1, 0,
                             1 << 16, 1 << 16);
    // The last row first, with a negative stride: textures start at the bottom.
    uint8_t* rows[4] = {pixels + static_cast<size_t>(height - 1) * width * 4, nullptr, nullptr, nullptr};
    const int strides[4] = {-width * 4, 0, 0, 0};
    sws_scale(m_scaler.get(), m_frame->data, m_frame->linesize, 0, m_frame->height, rows, strides);
  }

  VideoDecoder& m_owner;
  FormatPtr m_format;
  CodecPtr m_video;
  PacketPtr m_packet;
  FramePtr m_frame;
  std::unique_ptr<SwsContext, ScalerFreer> m_scaler;
  /// Pictures' packets read ahead, oldest first.
  std::deque<PacketPtr> m_pictures;
  CodecPtr m_audio;
  std::unique_ptr<SwrContext, ResamplerFreer> m_converter;
  int m_channels = 0;
  int m_rate = 0;
  /// Where the sound decoded so far ends, in its pass, for a piece without a stamp.
  double m_soundEnd = 0.0;
  /// Where the current pass starts on the sound's timeline.
  double m_passStart = 0.0;
  int m_videoIndex = -1;
  int m_audioIndex = -1;
  int64_t m_startTime = 0;
  double m_frameDuration = 0.0;
  /// Of the pictures, when the file says; 0 otherwise.
  double m_length = 0.0;
  double m_passEnd = 0.0;
};

VideoDecoder::VideoDecoder(std::string url, bool wantsSound, bool loops)
    : m_url(std::move(url)), m_wantsSound(wantsSound), m_loops(loops) {
  QuietenLibraries();
  m_thread = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
  {
    const std::scoped_lock lock(m_mutex);
    m_stopping = true;
  }
  m_roomFreed.notify_all();
  m_thread.join();
}

void VideoDecoder::Run() {
  try {
    Session(*this).Run();
  } catch (const std::exception& error) {
    if (!m_stopping) Post({.kind = VideoMessage::Kind::Error, .error = error.what()});
  }
}

void VideoDecoder::Post(VideoMessage&& message) {
  const std::scoped_lock lock(m_mutex);
  if (message.kind == VideoMessage::Kind::Frame) ++m_framesOut;
  if (message.kind == VideoMessage::Kind::Sound) m_soundPosted += std::ssize(message.sound);
  m_outbox.push_back(std::move(message));
}

std::pair<bool, bool> VideoDecoder::WaitForWork(bool picture, bool read, int64_t soundBudget, bool needsPicture) {
  std::unique_lock lock(m_mutex);
  const auto pictureRoom = [&] { return picture && m_framesOut < kFramesAhead; };
  // Without pictures out, the main thread is waiting for one, and it comes only after this sound.
  const auto readRoom = [&] {
    return read && (m_soundPosted + m_soundHeld < soundBudget || (needsPicture && m_framesOut == 0));
  };
  m_roomFreed.wait(lock, [&] { return m_stopping || pictureRoom() || readRoom(); });
  if (m_stopping) return {false, false};
  return {pictureRoom(), readRoom()};
}

void VideoDecoder::set_soundHeld(int64_t samples) {
  {
    const std::scoped_lock lock(m_mutex);
    m_soundHeld = samples;
  }
  m_roomFreed.notify_one();
}

bool VideoDecoder::WaitForRoom() {
  std::unique_lock lock(m_mutex);
  m_roomFreed.wait(lock, [this] { return m_stopping || m_framesOut < kFramesAhead; });
  return !m_stopping;
}

std::vector<uint8_t> VideoDecoder::TakeBuffer(size_t size) {
  std::vector<uint8_t> buffer;
  {
    const std::scoped_lock lock(m_mutex);
    if (!m_spareBuffers.empty()) {
      buffer = std::move(m_spareBuffers.back());
      m_spareBuffers.pop_back();
    }
  }
  buffer.resize(size);
  return buffer;
}

void VideoDecoder::Drain(std::vector<VideoMessage>& into) {
  const std::scoped_lock lock(m_mutex);
  for (VideoMessage& message : m_outbox) into.push_back(std::move(message));
  m_outbox.clear();
  m_soundPosted = 0;
}

void VideoDecoder::Recycle(std::vector<uint8_t>&& pixels) {
  {
    const std::scoped_lock lock(m_mutex);
    --m_framesOut;
    if (m_spareBuffers.size() < kFramesAhead) m_spareBuffers.push_back(std::move(pixels));
  }
  m_roomFreed.notify_one();
}

std::string VideoDecoder::SchemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  const std::string_view prefix = url.substr(0, colon);
  const bool hasScheme = colon != std::string_view::npos && !prefix.empty() && std::isalpha(prefix[0]) &&
                         std::all_of(prefix.begin(), prefix.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                         });
  if (!hasScheme) return url.empty() ? "" : "file";
  const std::string scheme = Text::ToLower(prefix);
  return scheme == "file" || scheme == "http" || scheme == "https" ? scheme : "";
}

}  // namespace Engine
