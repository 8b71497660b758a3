#include <gmock/gmock.h>

#include <thread>

#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;

/// The live assets of one type that a test named, with their sizes, as the memory tools list them.
std::map<std::string, int64_t> Sizes(const Type& type) {
  std::map<std::string, int64_t> sizes;
  for (const Ref<Asset>& asset : Asset::FindAll(type)) {
    if (asset->name().starts_with("test ")) sizes[asset->name()] = asset->byteSize();
  }
  return sizes;
}

template <class T>
Ref<T> Named(Ref<T> asset, std::string name) {
  asset->set_name("test " + name);
  return asset;
}

TEST(AssetRegistry, ListsLiveAssetsOfEachKindWithTheirSizes) {
  TestEngine engine;
  // Every level of a chain down to one pixel: 64x32, 32x16, ... 1x1 is 2731 pixels, not four thirds of the first.
  const auto chain = Named(New<Texture2D>(64, 32, TextureFormat::RGBA32, true), "chain");
  const auto flat = Named(New<Texture2D>(64, 32, TextureFormat::RGBA32), "flat");
  Ref<Texture2D> strip = Named(New<Texture2D>(256, 1, TextureFormat::Alpha8, true), "strip");
  const auto doomed = Named(New<Texture2D>(8, 8), "doomed");
  const auto mesh = Named(New<Mesh>(), "quad");
  mesh->set_vertices({Vector3::zero, Vector3::right, Vector3::up, Vector3::one});
  mesh->set_triangles({0, 2, 1, 1, 2, 3});
  const auto sound = Named(New<AudioClip>(std::vector<int16_t>(1000, 7), 2, 22050), "sound");
  const auto clip = Named(New<AnimationClip>(), "walk");
  const float times[] = {0.f, 0.5f, 1.f};
  const Vector4 places[] = {{0.f, 0.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}, {2.f, 0.f, 0.f, 0.f}};
  clip->AddChannel("hips", LocalPose::kPosition, times, places);

  doomed->DestroyNow();
  EXPECT_EQ(Sizes(TypeOf<Texture>()), (std::map<std::string, int64_t>{
                                          {"test chain", 2731 * 4}, {"test flat", 64 * 32 * 4}, {"test strip", 511}}));
  EXPECT_EQ(Sizes(TypeOf<Mesh>()), (std::map<std::string, int64_t>{{"test quad", 4 * 12 + 6 * 4}}));
  EXPECT_EQ(Sizes(TypeOf<AudioClip>()), (std::map<std::string, int64_t>{{"test sound", 1000 * 2}}));
  const int64_t walk = sizeof(AnimationClip::Target) + sizeof(LocalPose) + 3 * 4 + 3 * 16;
  EXPECT_EQ(Sizes(TypeOf<AnimationClip>()), (std::map<std::string, int64_t>{{"test walk", walk}}));
  // Kinds do not mix, and the base type lists them all.
  EXPECT_EQ(Sizes(TypeOf<Asset>()).size(), 6u);

  // Resizing changes the size reported; a freed asset leaves the list.
  flat->Resize(16, 16);
  EXPECT_EQ(flat->byteSize(), 16 * 16 * 4);
  strip = nullptr;
  EXPECT_EQ(Sizes(TypeOf<Texture>()).count("test strip"), 0u);
}

TEST(AssetRegistry, AnAssetMadeOnAWorkerThreadIsListedOncePublished) {
  TestEngine engine;
  Ref<Texture2D> made;
  std::thread([&] { made = Named(New<Texture2D>(4, 4), "worker"); }).join();
  EXPECT_TRUE(Sizes(TypeOf<Texture2D>()).empty());
  made->Publish();
  EXPECT_EQ(Sizes(TypeOf<Texture2D>()), (std::map<std::string, int64_t>{{"test worker", 64}}));
}

}  // namespace
