/*
 * Converts one glTF animation into an engine clip. For each channel the target node becomes a
 * path, and the sampler's times and values are read through the document. Splines are flattened
 * into straight pieces, then positions and rotations are mirrored into the engine's handedness.
 * Channels for other properties, or for nodes without a path, are skipped.
 */
#include "engine/assets/internal/gltf/clips.h"

namespace Engine::Gltf {

namespace {

constexpr int kKeysPerSpline = 8;

struct Keys {
  std::vector<float> times;
  std::vector<Vector4> values;
};

std::optional<LocalPose::Part> PartOf(std::string_view property) {
  if (property == "translation") return LocalPose::kPosition;
  if (property == "rotation") return LocalPose::kRotation;
  if (property == "scale") return LocalPose::kScale;
  return std::nullopt;
}

/// Straight pieces for a spline, whose values come as slope in, value, slope out.
Keys Flatten(const Keys& spline) {
  // Two keys need six values. The indexing below relies on this, and on there being at least one
  // key, since the document refuses empty accessors.
  if (spline.values.size() != spline.times.size() * 3) throw FormatError("a spline lacks slopes");
  Keys keys{{spline.times[0]}, {spline.values[1]}};
  for (size_t i = 1; i < spline.times.size(); ++i) {
    const float start = spline.times[i - 1], span = spline.times[i] - start;
    // For i = 1 the pieces are value 1 and its slope out, 2, then slope in, 3, and value 4.
    const Vector4 &from = spline.values[i * 3 - 2], &to = spline.values[i * 3 + 1];
    // Slopes are per unit of time, and the curve below runs from 0 to 1, so they are scaled by the
    // span.
    const Vector4 out = spline.values[i * 3 - 1] * span, in = spline.values[i * 3] * span;
    // Starts at 1 because the key at the start of the span is already there. Three spline keys
    // become 1 + 2 * 8 = 17.
    for (int step = 1; step <= kKeysPerSpline; ++step) {
      const float t = static_cast<float>(step) / kKeysPerSpline, u = 1.f - t;
      keys.times.push_back(std::lerp(start, spline.times[i], t));
      // The cubic Hermite curve. Halfway it gives (from + to) / 2 + (out - in) / 8, and at t = 1
      // exactly `to`.
      keys.values.push_back((from * (1.f + 2.f * t) + out * t) * (u * u) + (to * (1.f + 2.f * u) - in * u) * (t * t));
    }
  }
  return keys;
}

Keys ReadKeys(Document& document, const tinygltf::AnimationSampler& sampler, LocalPose::Part part) {
  const int width = part == LocalPose::kRotation ? 4 : 3;
  Keys keys{document.ReadFloats(sampler.input), document.ReadVectors(sampler.output, width, width)};
  if (sampler.interpolation == "CUBICSPLINE") keys = Flatten(keys);
  // Mirroring an axis and back leaves a scale as it was, so scales are not converted.
  if (part != LocalPose::kScale) {
    std::ranges::transform(keys.values, keys.values.begin(),
                           part == LocalPose::kRotation ? ConvertRotation : ConvertVector);
  }
  return keys;
}

}  // namespace

Ref<AnimationClip> ImportClip(Document& document, size_t index, const std::vector<std::string>& paths) {
  const tinygltf::Animation& source = document.model().animations[index];
  const auto clip = New<AnimationClip>();
  clip->set_name(NameOr(source.name, "Clip", index));
  InContext(clip->name(), [&] {
    for (const tinygltf::AnimationChannel& channel : source.channels) {
      const std::optional<LocalPose::Part> part = PartOf(channel.target_path);
      if (!part || channel.target_node < 0) continue;
      const std::string& path = At(paths, channel.target_node, "node");
      if (path.empty()) continue;
      document.Charge(path.size());
      const tinygltf::AnimationSampler& sampler = At(source.samplers, channel.sampler, "sampler");
      const Keys keys = ReadKeys(document, sampler, *part);
      clip->AddChannel(path, *part, keys.times, keys.values, sampler.interpolation == "STEP");
    }
  });
  return clip;
}

}  // namespace Engine::Gltf
