#include "engine/video/internal/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <utility>

#include "base/error.h"
#include "base/text/text.h"

namespace Engine {
namespace {

constexpr int kMaxSoundRate = 384'000;
/// Pictures' packets that may wait while the sound is read ahead of them.
constexpr size_t kMostPacketsAhead = 64;
/// A read that stalls for this long ends the video.
constexpr const char* kNetworkTimeoutMicroseconds = "15000000";

/// The protocols that the web may reach, nested ones included: a playlist from the web cannot name a local file.
constexpr const char* kWebProtocols = "http,https,tcp,tls";
/// No protocol has this name: a file that names another, as a playlist does, cannot open it.
constexpr const char* kNoProtocols = "none";
/// What the input reads at a time.
constexpr int kInputBuffer = 32 * 1024;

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

/// The most that the libraries may take in one allocation: a frame of the largest size in all its planes fits many
/// times over, and a header that claims a table of millions of entries is refused instead of filling the memory.
constexpr size_t kMostAllocation = 128 << 20;

void SetLibrariesUp() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Whatever goes wrong reaches the player as an error message; the libraries' own lines would only repeat it.
    av_log_set_level(AV_LOG_FATAL);
    av_max_alloc(kMostAllocation);
  });
}

/// With no picture larger than `mostPixels` allocated, also in the middle of the stream.
CodecPtr OpenDecoder(const AVStream& stream, int threads, int64_t mostPixels) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) throw FormatError("there is no decoder for {}", avcodec_get_name(stream.codecpar->codec_id));
  CodecPtr context(avcodec_alloc_context3(codec));
  if (!context) throw std::bad_alloc();
  Check(avcodec_parameters_to_context(context.get(), stream.codecpar), "the stream's parameters");
  context->thread_count = threads;
  context->max_pixels = mostPixels;
  Check(avcodec_open2(context.get(), codec, nullptr), "the decoder does not open");
  return context;
}

double Seconds(int64_t timestamp, AVRational base) { return static_cast<double>(timestamp) * av_q2d(base); }

/// Bytes that the decoder reads itself, through FFmpeg's custom input. The results are FFmpeg's: a count of bytes or
/// a position, `AVERROR_EOF` at the end, another negative code for an error.
class Source {
 public:
  virtual ~Source() = default;
  virtual int Read(uint8_t* into, int size) = 0;
  /// `whence` is that of `lseek`, or `AVSEEK_SIZE` for the size.
  virtual int64_t Seek(int64_t offset, int whence) = 0;
};

/// A regular file. It is opened without waiting and looked at before anything is read: a pipe, a device or a folder
/// is refused, since reading one may wait for ever.
class FileSource final : public Source {
 public:
  explicit FileSource(const std::string& path) : m_file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (m_file < 0) throw FormatError("it does not open: {}", std::strerror(errno));
    struct stat facts {};
    if (::fstat(m_file, &facts) != 0 || !S_ISREG(facts.st_mode)) {
      ::close(m_file);
      throw FormatError("it is not a file");
    }
    m_size = facts.st_size;
  }
  ~FileSource() override { ::close(m_file); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  int Read(uint8_t* into, int size) override {
    for (;;) {
      const ssize_t read = ::read(m_file, into, static_cast<size_t>(size));
      if (read > 0) return static_cast<int>(read);
      if (read == 0) return AVERROR_EOF;
      if (errno != EINTR) return AVERROR(errno);
    }
  }

  int64_t Seek(int64_t offset, int whence) override {
    if (whence == AVSEEK_SIZE) return m_size;
    const off_t at = ::lseek(m_file, offset, whence);
    return at < 0 ? AVERROR(errno) : at;
  }

 private:
  int m_file;
  int64_t m_size = 0;
};

/// A whole file in memory.
class MemorySource final : public Source {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

  int Read(uint8_t* into, int size) override {
    const int64_t left = std::ssize(m_bytes) - m_at;
    if (left <= 0) return AVERROR_EOF;
    const auto count = static_cast<int>(std::min<int64_t>(size, left));
    std::memcpy(into, m_bytes.data() + m_at, static_cast<size_t>(count));
    m_at += count;
    return count;
  }

  int64_t Seek(int64_t offset, int whence) override {
    const int64_t size = std::ssize(m_bytes);
    if (whence == AVSEEK_SIZE) return size;
    const int64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_at : whence == SEEK_END ? size : -1;
    if (from < 0 || offset < -from) return AVERROR(EINVAL);
    m_at = from + offset;
    return m_at;
  }

 private:
  std::span<const uint8_t> m_bytes;
  int64_t m_at = 0;
};

struct InputCloser {
  void operator()(AVIOContext* input) const {
    // FFmpeg may have put a buffer of its own in place of the one it was given.
    av_freep(&input->buffer);
    avio_context_free(&input);
  }
};
using InputPtr = std::unique_ptr<AVIOContext, InputCloser>;

InputPtr OpenInput(Source& source) {
  auto* buffer = static_cast<unsigned char*>(av_malloc(kInputBuffer));
  if (!buffer) throw std::bad_alloc();
  AVIOContext* input = avio_alloc_context(
      buffer, kInputBuffer, 0, &source,
      [](void* opaque, uint8_t* into, int size) { return static_cast<Source*>(opaque)->Read(into, size); }, nullptr,
      [](void* opaque, int64_t offset, int whence) {
        return static_cast<Source*>(opaque)->Seek(offset, whence & ~AVSEEK_FORCE);
      });
  if (!input) {
    av_free(buffer);
    throw std::bad_alloc();
  }
  return InputPtr(input);
}

}  // namespace

struct VideoDecoder::Shared {
  Shared(std::string url, std::vector<uint8_t> file, bool wantsSound, bool loops, int largestSide)
      : url(std::move(url)), file(std::move(file)), wantsSound(wantsSound), largestSide(largestSide), loops(loops) {}

  void Run();
  /// Waits while the queue is full.
  void Post(VideoMessage&& message);
  /// Waits until a frame may be posted; false once stopping.
  bool WaitForRoom();
  /// Waits until a picture may be decoded (when `picture`) or another packet read (when `read`), and says which:
  /// neither once stopping. Reading waits while the sound posted and held reaches `soundBudget` samples, unless
  /// `needsPicture` and no picture is out.
  std::pair<bool, bool> WaitForWork(bool picture, bool read, int64_t soundBudget, bool needsPicture);
  std::vector<uint8_t> TakeBuffer(size_t size);
  /// Tells the thread to stop; true once it has, within `kStopWait`.
  bool StopAndWait();

  /// Empty for a file in memory.
  const std::string url;
  const std::vector<uint8_t> file;
  const bool wantsSound;
  const int largestSide;
  std::atomic<bool> loops;
  std::atomic<bool> stopping = false;

  std::mutex mutex;
  std::condition_variable roomFreed;
  std::condition_variable ended;
  bool hasEnded = false;
  std::deque<VideoMessage> outbox;
  std::vector<std::vector<uint8_t>> spareBuffers;
  int framesOut = 0;        ///< posted and not yet given back
  int64_t soundPosted = 0;  ///< sound samples posted since the last drain
  /// And those the main thread holds: its last count, with what it has drained since.
  int64_t soundHeld = 0;
};

/// The open file and its decoders, on the decoding thread only.
class VideoDecoder::Session {
 public:
  explicit Session(Shared& shared) : m_shared(shared) {}

  void Run() {
    Open();
    VideoFacts facts = ReadFacts();
    if (m_shared.wantsSound) OpenSound(facts);
    m_shared.Post({.kind = VideoMessage::Kind::Opened, .facts = std::move(facts)});
    for (int pass = 0; !m_shared.stopping; ++pass) {
      const int64_t frames = DecodePass();
      if (m_shared.stopping) return;
      // Also after the first: a damaged file may go back to where nothing decodes, and each pass would end at once.
      if (frames == 0) {
        throw FormatError("{}", pass == 0 ? "the video has no frames" : "it has no frames once it goes back");
      }
      const bool loops = m_shared.loops;
      m_shared.Post(
          {.kind = VideoMessage::Kind::End, .time = m_passStart + m_passEnd, .endTime = m_passEnd, .loops = loops});
      if (!loops) return;
      m_passStart += m_passEnd;
      Rewind();
    }
  }

 private:
  void Open() {
    AVFormatContext* context = avformat_alloc_context();
    if (!context) throw std::bad_alloc();
    context->interrupt_callback = {
        [](void* stopping) { return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0; }, &m_shared.stopping};
    AVDictionary* options = nullptr;
    std::string location;
    try {
      location = OpenSource(*context, options);
    } catch (...) {
      avformat_free_context(context);
      av_dict_free(&options);
      throw;
    }
    const int opened = avformat_open_input(&context, location.c_str(), nullptr, &options);
    av_dict_free(&options);
    Check(opened, "it does not open");
    m_format.reset(context);
    FindStreams();

    m_videoIndex = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoIndex < 0) throw FormatError("it has no pictures");
    m_video = OpenDecoder(*context->streams[m_videoIndex], 2, MostPixels());
    m_width = m_video->width;
    m_height = m_video->height;
    // The decoders refuse a picture over the bound as they find its size, which then stays unknown.
    if (m_width <= 0 || m_height <= 0) {
      throw FormatError("its pictures have no size, or one over {} on a side", m_shared.largestSide);
    }
    if (std::max(m_width, m_height) > m_shared.largestSide) {
      throw FormatError("its pictures are {} x {}, more than {} on a side", m_width, m_height, m_shared.largestSide);
    }
    m_audioIndex = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, m_videoIndex, nullptr, 0);
    m_packet.reset(av_packet_alloc());
    m_frame.reset(av_frame_alloc());
    if (!m_packet || !m_frame) throw std::bad_alloc();
  }

  /// Sets the context up to read what the decoder was given, and gives the name to open it by. A file and bytes in
  /// memory are read here, and may name nothing else to open; the web is FFmpeg's.
  std::string OpenSource(AVFormatContext& context, AVDictionary*& options) {
    const std::string& url = m_shared.url;
    const std::string scheme = m_shared.file.empty() ? SchemeOf(url) : "file";
    if (url.empty() && m_shared.file.empty()) throw FormatError("it has no URL");
    if (scheme.empty()) throw FormatError("only files and http or https can be played");
    if (scheme != "file") {
      av_dict_set(&options, "protocol_whitelist", kWebProtocols, 0);
      av_dict_set(&options, "rw_timeout", kNetworkTimeoutMicroseconds, 0);
      return url;
    }
    const bool isPath = !Text::ToLower(url).starts_with("file:");
    const std::string path = isPath ? url : url.substr(5);
    if (m_shared.file.empty()) {
      m_source = std::make_unique<FileSource>(path);
    } else {
      m_source = std::make_unique<MemorySource>(m_shared.file);
    }
    m_input = OpenInput(*m_source);
    context.pb = m_input.get();
    av_dict_set(&options, "protocol_whitelist", kNoProtocols, 0);
    // The name only hints at the format: the bytes come through the input.
    return path;
  }

  /// Reads the streams' parameters, with no picture larger than the bound decoded on the way.
  void FindStreams() {
    std::vector<AVDictionary*> options(m_format->nb_streams, nullptr);
    for (AVDictionary*& stream : options) av_dict_set_int(&stream, "max_pixels", MostPixels(), 0);
    const int found = avformat_find_stream_info(m_format.get(), options.data());
    for (AVDictionary*& stream : options) av_dict_free(&stream);
    Check(found, "it is not a video");
  }

  int64_t MostPixels() const { return int64_t{m_shared.largestSide} * m_shared.largestSide; }

  VideoFacts ReadFacts() {
    const AVStream& stream = *m_format->streams[m_videoIndex];
    VideoFacts facts;
    facts.width = m_width;
    facts.height = m_height;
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
      m_audio = OpenDecoder(*m_format->streams[m_audioIndex], 1, MostPixels());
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
    m_shared.Post({.kind = VideoMessage::Kind::Sound, .time = m_passStart + time, .sound = std::move(samples)});
  }

  void Rewind() {
    if (!SeekBeforeTheSound()) {
      Check(av_seek_frame(m_format.get(), m_videoIndex, m_startTime, AVSEEK_FLAG_BACKWARD), "it cannot go back");
    }
    avcodec_flush_buffers(m_video.get());
    if (m_audio) avcodec_flush_buffers(m_audio.get());
    m_soundEnd = 0.0;
  }

  /// Goes back to just before the sound's own start, when the sound starts no later than the pictures: a packet that
  /// primes its decoder may come before the start, and without it the first samples come out faint. Sound that starts
  /// later comes after the pictures' first key frame, which going back by the sound could pass, maybe to where no
  /// picture decodes; going back by the pictures then takes in all of it.
  bool SeekBeforeTheSound() {
    const AVStream* sound = m_audio ? m_format->streams[m_audioIndex] : nullptr;
    if (!sound || sound->start_time == AV_NOPTS_VALUE) return false;
    const AVRational pictureBase = m_format->streams[m_videoIndex]->time_base;
    if (av_compare_ts(sound->start_time, sound->time_base, m_startTime, pictureBase) > 0) return false;
    return av_seek_frame(m_format.get(), m_audioIndex, sound->start_time - 1, AVSEEK_FLAG_BACKWARD) >= 0;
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
    while (!m_shared.stopping) {
      const bool hasPackets = !m_pictures.empty();
      if (atEnd && !hasPackets) break;
      const size_t mostPackets = m_audio ? kMostPacketsAhead : 1;
      const bool mayRead = !atEnd && m_pictures.size() < mostPackets;
      const auto [pictureRoom, readRoom] = m_shared.WaitForWork(hasPackets, mayRead, SoundBudget(), !hasPackets);
      if (pictureRoom) {
        // A damaged packet costs its picture, not the video.
        if (avcodec_send_packet(m_video.get(), m_pictures.front().get()) >= 0) receive();
        m_pictures.pop_front();
      } else if (readRoom) {
        atEnd = !ReadPacket();
      }
    }
    if (m_shared.stopping) return posted;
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

    if (!m_shared.WaitForRoom()) return false;
    VideoMessage message{.kind = VideoMessage::Kind::Frame, .time = time, .index = index};
    message.pixels = m_shared.TakeBuffer(static_cast<size_t>(m_width) * m_height * 4);
    Convert(message.pixels.data());
    m_shared.Post(std::move(message));
    return true;
  }

  void Convert(uint8_t* pixels) {
    const int width = m_width;
    const int height = m_height;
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

  Shared& m_shared;
  /// In this order, so that the context closes before its input, and the input before its source.
  std::unique_ptr<Source> m_source;
  InputPtr m_input;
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
  /// Of the pictures as they open: every frame is scaled to it, also one whose size changes on the way.
  int m_width = 0;
  int m_height = 0;
  int m_audioIndex = -1;
  int64_t m_startTime = 0;
  double m_frameDuration = 0.0;
  /// Of the pictures, when the file says; 0 otherwise.
  double m_length = 0.0;
  double m_passEnd = 0.0;
};

VideoDecoder::VideoDecoder(std::string url, bool wantsSound, bool loops, int largestSide)
    : VideoDecoder(std::make_shared<Shared>(std::move(url), std::vector<uint8_t>(), wantsSound, loops, largestSide)) {}

VideoDecoder::VideoDecoder(std::vector<uint8_t> file, bool wantsSound, bool loops, int largestSide)
    : VideoDecoder(std::make_shared<Shared>(std::string(), std::move(file), wantsSound, loops, largestSide)) {}

VideoDecoder::VideoDecoder(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {
  SetLibrariesUp();
  m_thread = std::thread([shared = m_shared] {
    shared->Run();
    const std::scoped_lock lock(shared->mutex);
    shared->hasEnded = true;
    shared->ended.notify_all();
  });
}

VideoDecoder::~VideoDecoder() {
  if (m_shared->StopAndWait()) {
    m_thread.join();
  } else {
    m_thread.detach();
  }
}

void VideoDecoder::set_loops(bool loops) { m_shared->loops = loops; }

void VideoDecoder::Shared::Run() {
  try {
    Session(*this).Run();
  } catch (const std::exception& error) {
    if (!stopping) Post({.kind = VideoMessage::Kind::Error, .error = error.what()});
  }
}

bool VideoDecoder::Shared::StopAndWait() {
  std::unique_lock lock(mutex);
  stopping = true;
  roomFreed.notify_all();
  return ended.wait_for(lock, kStopWait, [this] { return hasEnded; });
}

void VideoDecoder::Shared::Post(VideoMessage&& message) {
  std::unique_lock lock(mutex);
  roomFreed.wait(lock, [this] { return stopping || outbox.size() < kMostMessages; });
  if (message.kind == VideoMessage::Kind::Frame) ++framesOut;
  if (message.kind == VideoMessage::Kind::Sound) soundPosted += std::ssize(message.sound);
  outbox.push_back(std::move(message));
}

std::pair<bool, bool> VideoDecoder::Shared::WaitForWork(bool picture, bool read, int64_t soundBudget,
                                                        bool needsPicture) {
  std::unique_lock lock(mutex);
  const auto pictureRoom = [&] { return picture && framesOut < kFramesAhead; };
  // Without pictures out, the main thread is waiting for one, and it comes only after this sound.
  const auto readRoom = [&] {
    return read && (soundPosted + soundHeld < soundBudget || (needsPicture && framesOut == 0));
  };
  roomFreed.wait(lock, [&] { return stopping || pictureRoom() || readRoom(); });
  if (stopping) return {false, false};
  return {pictureRoom(), readRoom()};
}

bool VideoDecoder::Shared::WaitForRoom() {
  std::unique_lock lock(mutex);
  roomFreed.wait(lock, [this] { return stopping || framesOut < kFramesAhead; });
  return !stopping;
}

std::vector<uint8_t> VideoDecoder::Shared::TakeBuffer(size_t size) {
  std::vector<uint8_t> buffer;
  {
    const std::scoped_lock lock(mutex);
    if (!spareBuffers.empty()) {
      buffer = std::move(spareBuffers.back());
      spareBuffers.pop_back();
    }
  }
  buffer.resize(size);
  return buffer;
}

void VideoDecoder::set_soundHeld(int64_t samples) {
  {
    const std::scoped_lock lock(m_shared->mutex);
    m_shared->soundHeld = samples;
  }
  m_shared->roomFreed.notify_one();
}

void VideoDecoder::Drain(std::vector<VideoMessage>& into) {
  {
    const std::scoped_lock lock(m_shared->mutex);
    for (VideoMessage& message : m_shared->outbox) into.push_back(std::move(message));
    m_shared->outbox.clear();
    // Handed over is not played: it counts as held until the main thread next says how much it holds.
    m_shared->soundHeld += std::exchange(m_shared->soundPosted, 0);
  }
  m_shared->roomFreed.notify_one();
}

void VideoDecoder::Recycle(std::vector<uint8_t>&& pixels) {
  {
    const std::scoped_lock lock(m_shared->mutex);
    --m_shared->framesOut;
    if (m_shared->spareBuffers.size() < kFramesAhead) m_shared->spareBuffers.push_back(std::move(pixels));
  }
  m_shared->roomFreed.notify_one();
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
