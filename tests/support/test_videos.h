#pragma once

#include <string>
#include <string_view>

/// A clip that the build encodes: "clip.mp4" is two seconds of 640 x 360 at 30 frames a second with a 440 Hz tone,
/// red at the top left and green at the bottom right, on blue; "silent.mp4" is its picture alone; "no_frames.mkv"
/// has a picture stream and no picture, and "sound_only.m4a" a tone alone.
inline std::string TestVideo(std::string_view name) {
  return std::string(WAYFARER_TEST_VIDEOS "/") + std::string(name);
}
