#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine {

/// What is known of a video once it is open.
struct VideoFacts {
  int width = 0;
  int height = 0;
  double frameRate = 0.0;
  /// In seconds; 0 when the container does not say.
  double length = 0.0;
  /// The container's count, or one worked out from the length and the rate.
  int64_t frameCount = 0;
  /// Of the first sound track, which comes as `Sound` messages; 0 without one or when none was asked for.
  int soundChannels = 0;
  int soundFrequency = 0;
  /// Something the player should log, such as a sound that cannot be played.
  std::string warning;
};

/// What the decoding thread tells the main thread, in the order it happened.
struct VideoMessage {
  enum class Kind { Opened, Frame, Sound, End, Error };

  Kind kind = Kind::Frame;
  /// `Opened`.
  VideoFacts facts;
  /// `Frame`: when it is due, in seconds from the start of its pass, and its place in the pass.
  double time = 0.0;
  int64_t index = 0;
  /// `Frame`: RGBA rows from the bottom up, so that the picture is upright in a texture.
  std::vector<uint8_t> pixels;
  /// `Sound`: interleaved samples, with `time` that of the first one, in seconds from the start of the first pass:
  /// the passes before count with their `endTime`, so that the sound's time runs on over the loop points.
  std::vector<int16_t> sound;
  /// `End`: when the pass ends, which is `time` of the last frame plus its duration, and whether another follows;
  /// `time` is then where it ends on the sound's timeline.
  double endTime = 0.0;
  bool loops = false;
  /// `Error`.
  std::string error;
};

/// Decodes one video on a thread of its own, its pictures and its first sound track together. That thread and the main
/// thread meet only in the message queue: the thread posts, the main thread drains, gives frame buffers back and says
/// how much sound it still holds. A few frames are decoded ahead and no more; sound, no more than `kSoundAhead`
/// seconds, for which the pictures' packets are read ahead and kept undecoded. Only while no picture is out may the
/// sound run further ahead, since the main thread then waits for the picture that comes after it. The queue holds at
/// most `kMostMessages` between two drains.
///
/// Only regular local files and http or https are opened. A file is read by the decoder itself, so that nothing that
/// blocks, such as a pipe or a device, is ever opened; FFmpeg is kept to the protocols that the web needs, and a file
/// may name no other. A frame with a side longer than `largestSide` is an error before any picture is decoded.
class VideoDecoder {
 public:
  static constexpr int kFramesAhead = 4;
  static constexpr double kSoundAhead = 0.4;
  static constexpr size_t kMostMessages = 256;
  /// The longest that stopping waits for the thread. One caught in a call that cannot be cut short, such as a name
  /// lookup or a read from a disk that hangs, is left to end by itself.
  static constexpr std::chrono::milliseconds kStopWait{250};

  VideoDecoder(std::string url, bool wantsSound, bool loops, int largestSide = 4096);
  /// Decodes a whole file held in memory, as though it had been read from a disk.
  VideoDecoder(std::vector<uint8_t> file, bool wantsSound, bool loops, int largestSide = 4096);
  /// Stops the thread, also in the middle of a network read, and waits for it, at most `kStopWait`.
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  /// Read at the end of each pass.
  void set_loops(bool loops);

  /// Moves what was posted since the last call to the back of `into`. The sound it moves counts as held until the next
  /// `set_soundHeld`, so that the thread finds no room between a drain and the count.
  void Drain(std::vector<VideoMessage>& into);
  /// Hands back the pixels of a frame that the main thread is done with, which makes room for another.
  void Recycle(std::vector<uint8_t>&& pixels);
  /// The sound samples, of all channels, that the main thread has drained and not played yet. It says so after each
  /// drain once it has handled what it drained, or the thread waits for room that it never finds.
  void set_soundHeld(int64_t samples);

  /// "file", "http" or "https" for a URL that may be opened, and empty for any other. A path is a file.
  static std::string SchemeOf(std::string_view url);

 private:
  class Session;
  /// What the thread and the main thread share. The thread holds a share of its own, so that one left to end by
  /// itself still has it.
  struct Shared;

  VideoDecoder(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> m_shared;
  std::thread m_thread;
};

}  // namespace Engine
