// A video file read from memory: the demuxer and the decoders on the decoding thread, and the frames and the sound
// taken from it as the player takes them, over one loop point.

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/video/internal/video_decoder.h"
#include "support/fuzz.h"

void Fuzz::Test(Fuzz::Input input) {
  using Engine::VideoMessage;
  // Small frames: a header that claims a large one is refused before anything is decoded, as the player's bound does.
  constexpr int kLargestSide = 256;
  Engine::VideoDecoder decoder(std::vector<uint8_t>(input.begin(), input.end()), true, true, kLargestSide);
  std::vector<VideoMessage> messages;
  size_t frameSize = 0;
  for (int ends = 0; ends < 2;) {
    messages.clear();
    decoder.Drain(messages);
    // The processor time of the whole process counts against the input, so the wait leaves it to the decoder.
    if (messages.empty()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    for (VideoMessage& message : messages) {
      switch (message.kind) {
        case VideoMessage::Kind::Opened:
          Fuzz::Require(message.facts.width > 0 && message.facts.height > 0, "a video opens without a size");
          Fuzz::Require(std::max(message.facts.width, message.facts.height) <= kLargestSide,
                        "a video opens with frames over the bound");
          frameSize = static_cast<size_t>(message.facts.width) * message.facts.height * 4;
          break;
        case VideoMessage::Kind::Frame:
          Fuzz::Require(message.pixels.size() == frameSize, "a frame is not of the size the video opened with");
          decoder.Recycle(std::move(message.pixels));
          break;
        case VideoMessage::Kind::Sound:
          break;
        case VideoMessage::Kind::End:
          ++ends;
          break;
        case VideoMessage::Kind::Error:
          return;
      }
    }
  }
}
