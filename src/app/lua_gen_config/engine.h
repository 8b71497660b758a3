#pragma once

#include "base/dictionary.h"
#include "base/event.h"
#include "base/exposure.h"
#include "base/math/color.h"
#include "base/math/curve.h"
#include "base/math/geometry.h"
#include "base/math/gradient.h"
#include "base/math/random.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/spring_bone.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_bundle_manifest.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/input/clipboard.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/graphics_device.h"
#include "engine/platform/log.h"
#include "engine/platform/profiler.h"
#include "engine/render/camera/camera.h"
#include "engine/render/effects/blob_shadow.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/projector.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/render/immediate/immediate_gui.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/mesh/primitives.h"
#include "engine/render/pipeline/command_buffer.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/render/renderer/skinned_mesh_renderer.h"
#include "engine/render/renderer/static_batching.h"
#include "engine/scene/asset.h"
#include "engine/scene/layers.h"
#include "engine/scene/messages.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "engine/web/url.h"
#include "engine/web/web_request.h"

namespace LuaGenConfig {

using BaseTypes = Exposed<Object, Type, ListBase, DictionaryBase, EventBase, ByteArray>;

using MathTypes = Exposed<Engine::Math, Vector2, Vector3, Vector4, Quaternion, Matrix4x4, Color, Color32, Ray, Rect,
                          Bounds, Engine::Plane, Engine::AnimationCurve, Engine::Gradient, Engine::Random>;

using SceneTypes = Exposed<Engine::Node, Engine::Component, Engine::Asset, Engine::Scenes, Engine::Layers, Engine::Time,
                           Engine::Operation, Engine::Messages>;

using AnimationTypes = Exposed<Engine::Animator, Engine::ClipPlayer, Engine::SpringBone, Engine::SpringBoneCollider>;

using AssetTypes = Exposed<Engine::AssetBundle, Engine::AssetBundleManifest, Engine::ImageFiles, Engine::Resources,
                           Engine::SceneLoader, Engine::TextAsset>;

using AudioTypes = Exposed<Engine::AudioClip, Engine::AudioSource, Engine::AudioListener, Engine::AudioMixerGroup>;

using InputTypes = Exposed<Engine::Input, Engine::Cursor, Engine::Clipboard>;

using PhysicsTypes = Exposed<Engine::Physics, Engine::BoxCollider, Engine::SphereCollider, Engine::CapsuleCollider,
                             Engine::MeshCollider, Engine::Rigidbody>;

using WebTypes = Exposed<Engine::WebRequest, Engine::Url>;

using RenderTypes = Exposed<Engine::Texture2D, Engine::Cubemap, Engine::RenderTexture, Engine::Mesh, Engine::Primitives,
                            Engine::Shader, Engine::Material, Engine::MaterialPropertyBlock, Engine::MeshFilter,
                            Engine::MeshRenderer, Engine::SkinnedMeshRenderer, Engine::StaticBatching, Engine::Camera,
                            Engine::Skybox, Engine::Light, Engine::RenderSettings, Engine::QualitySettings,
                            Engine::Graphics, Engine::CommandBuffer, Engine::RenderStats, Engine::ImmediateGui>;

using RenderEffectTypes = Exposed<Engine::ParticleSystem, Engine::ParticleRenderer, Engine::LineRenderer,
                                  Engine::TrailRenderer, Engine::Projector, Engine::BlobShadow, Engine::BlobShadows>;

using VideoTypes = Exposed<Engine::VideoPlayer, Engine::VideoClip>;

using PlatformTypes =
    Exposed<Engine::Application, Engine::Screen, Engine::Device, Engine::GraphicsDevice, Engine::Log, Engine::Profiler>;

}  // namespace LuaGenConfig
