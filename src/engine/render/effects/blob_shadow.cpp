/*
 * Finds the ground under each blob with a downward ray in the late update, and draws the blobs
 * that are on as quads of a single mesh. The ray's result stays in the component as centre, normal
 * and strength, and the batch reads it when a view asks for draws. The batch also holds the
 * settings that BlobShadows exposes, so these exist before the first blob does.
 */
#include "engine/render/effects/blob_shadow.h"

#include "engine/assets/resources.h"
#include "engine/physics/physics.h"
#include "engine/render/internal/effect_mesh.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/pipeline/render_view.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

/// The ray starts this far above the node, whose feet may be a little in the ground.
constexpr float kProbeHeight = 1.f;
/// Keeps the flat spot clear of small bumps.
constexpr float kLift = 0.02f;

}  // namespace

/// The blobs that are on, as one mesh.
class BlobBatch final : public DrawSource {
 public:
  static BlobBatch& Instance() {
    static auto& batch = *new BlobBatch;
    return batch;
  }

  void Join(BlobShadow& blob) {
    if (!m_builtInMaterial) m_builtInMaterial = Resources::Load<Material>("Effect/BlobShadow");
    // Only the first blob registers the batch and the last to leave removes it, so this test must
    // come before the push.
    if (m_blobs.empty()) DrawSource::Add(*this);
    m_blobs.push_back(&blob);
  }

  void Leave(BlobShadow& blob) {
    // The batch holds plain pointers, so a blob has to leave before it is destroyed.
    std::erase(m_blobs, &blob);
    if (m_blobs.empty()) DrawSource::Remove(*this);
  }

  bool enabled = true;
  Ref<Material> material;
  Ref<Texture> texture;

 private:
  void SubmitDraws(RenderView& view) override {
    if (!enabled) return;
    EffectMesh& builder = EffectMesh::Begin();
    for (const BlobShadow* blob : m_blobs) {
      if (blob->m_strength > 0.f && view.Shows(blob->node().layer())) AddSpot(*blob, view, builder);
    }
    if (!m_mesh) m_mesh = New<Mesh>();
    view.SubmitDecal({.mesh = builder.Fill(*m_mesh),
                      .material = (material ? material : m_builtInMaterial).get(),
                      .mainTexture = texture.get()});
  }

  static void AddSpot(const BlobShadow& blob, const RenderView& view, EffectMesh& builder) {
    const float radius = 0.5f * blob.size * blob.node().localToWorld().MultiplyVector(Vector3::right).magnitude();
    // The box is cut from the radius alone and holds the quad at any tilt: its corners lie about
    // 1.41 radii from the centre.
    if (!view.frustum().Intersects(Bounds(blob.m_center, Vector3::one * (3.f * radius)))) return;
    const Vector3 right = Vector3::Perpendicular(blob.m_normal) * radius;
    builder.AddQuad(blob.m_center, right, Vector3::Cross(right, blob.m_normal),
                    Color::white.WithAlpha(blob.m_strength));
  }

  std::vector<BlobShadow*> m_blobs;
  Ref<Material> m_builtInMaterial;
  Ref<Mesh> m_mesh;
};

void BlobShadow::OnEnable() {
  // Hides the spot until a ray finds ground, and makes a static blob search again after being
  // turned off and on.
  m_strength = 0.f;
  BlobBatch::Instance().Join(*this);
}

void BlobShadow::OnDisable() { BlobBatch::Instance().Leave(*this); }

void BlobShadow::OnLateUpdate() {
  // A static blob keeps probing until it has a strength above 0, so ground that appears late is
  // still found.
  if (!BlobShadows::enabled() || (isStatic && m_strength > 0.f)) return;
  const Ray probe(node().position() + Vector3::up * kProbeHeight, Vector3::down);
  RaycastHit ground;
  m_strength = 0.f;
  if (!Physics::Raycast(probe, ground, kProbeHeight + fadeHeight, groundMask)) return;
  m_normal = ground.normal;
  m_center = ground.point + ground.normal * kLift;
  // The probe height is taken off to measure from the node. With fadeHeight 6 and a hit at
  // distance 4, the node is 3 above ground and the strength is 0.5.
  m_strength = 1.f - Math::InverseLerp(0.f, fadeHeight, ground.distance - kProbeHeight);
}

bool BlobShadows::enabled() { return BlobBatch::Instance().enabled; }
void BlobShadows::set_enabled(bool value) { BlobBatch::Instance().enabled = value; }
Ref<Material> BlobShadows::material() { return BlobBatch::Instance().material; }
void BlobShadows::set_material(const Ref<Material>& value) { BlobBatch::Instance().material = value; }
Ref<Texture> BlobShadows::texture() { return BlobBatch::Instance().texture; }
void BlobShadows::set_texture(const Ref<Texture>& value) { BlobBatch::Instance().texture = value; }

}  // namespace Engine
