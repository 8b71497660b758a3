/*
 * Checks meshes from their numbers to the drawn picture: normals, bounds, index checks, combining,
 * skinning and static batching. The skinning tests build on MakeBendingSquare and compare the
 * bounds a renderer has kept with those of a detached copy, which works them out afresh. Where the
 * picture counts too, they read a pixel just inside and one just outside the upper edge. The order
 * of a change and the frame is part of what is tested, since kept bounds and bone rows are filled
 * by frames and must notice whatever happens afterwards.
 */
#include "engine/animation/clip_player.h"
#include "engine/physics/collider.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/renderer/skinned_mesh_renderer.h"
#include "engine/render/renderer/static_batching.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

TEST(Meshes, PrimitivesFaceOutward) {
  for (const auto type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Plane, PrimitiveType::Quad}) {
    const Ref<Mesh> mesh = Primitives::CreateMesh(type);
    // This has to be a copy, because RecalculateNormals replaces the mesh's normals. The new ones
    // follow from the order of the triangle corners, so a face wound the wrong way gives a
    // negative product with the given normal.
    const std::vector<Vector3> given = mesh->normals();
    mesh->RecalculateNormals();
    const size_t probe = given.size() / 2;
    EXPECT_GT(Vector3::Dot(mesh->normals()[probe], given[probe]), 0.9f) << EnumName(type);
  }
}

TEST(Meshes, DegenerateShapesGiveNoNaN) {
  TestStage stage;
  const auto mesh = New<Mesh>();
  // Two corners coincide and the third has no valid x, so neither triangle has a direction, and
  // the normals fall back to up. In the bounds just the bad component is passed over: y = 2 still
  // counts.
  mesh->set_vertices({{1, 1, 1}, {1, 1, 1}, {NAN, 2, 1}});
  mesh->set_triangles({0, 1, 1, 0, 1, 2});
  mesh->RecalculateNormals();
  EXPECT_EQ(mesh->normals(), std::vector<Vector3>(3, Vector3::up));
  EXPECT_EQ(mesh->bounds().max(), Vector3(1, 2, 1));

  // Flattened to zero depth, the cube's transform has no inverse, which lighting would normally
  // need for the normals. The front face must still come out lit.
  stage.AddShape(PrimitiveType::Cube, stage.MakeMaterial(Color::white, "Diffuse"), {}, {2, 2, 0});
  stage.RunFrames();
  EXPECT_GT(stage.ColorAt({}).g, 0.3f);
}

TEST(Meshes, AFiltersOwnMeshIsRedrawnAfterEachChangeAndBadIndicesAreLeftOut) {
  TestStage stage;
  const auto renderer = stage.AddSquare(stage.MakeMaterial(Color::white, "Effect/Additive"), {}, 1);
  const auto filter = renderer->node().GetComponent<MeshFilter>();
  const Ref<Mesh> shared = filter->sharedMesh();
  // Asking for mesh() gives the filter a copy of its own, so the changes below do not touch the
  // shared one. The frame after it draws this copy once, so later frames must notice that it has
  // changed.
  const Ref<Mesh> mesh = filter->mesh();
  EXPECT_NE(mesh, shared);
  stage.RunFrames();

  // More vertices than a 16-bit index can reach.
  std::vector<Vector3> vertices(70000);
  vertices.insert(vertices.end(), {{1, -1, 0}, {2, 2, 0}, {3, -1, 0}});
  mesh->Clear();
  // The indices are set while the mesh has no vertices at all, and the vertices follow in the next
  // call. Indices are therefore judged when drawing and not when set.
  mesh->set_triangles({70000, 70001, 70002});
  mesh->set_vertices(vertices);
  mesh->set_colors32(std::vector(vertices.size(), Color32(Color::green)));
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({}), Color::black));
  // The triangle uses just the last three vertices, so its indices need more than 16 bits; cut to
  // 16 they would point at the vertices that all lie at the origin. Black at the origin shows that
  // the old square is gone.
  EXPECT_TRUE(LooksLike(stage.ColorAt({2, 0, 0}), Color::green));

  mesh->set_vertices({{0.06f, 0.06f, 0}});
  mesh->SetIndices({0}, MeshTopology::Points, 0);
  stage.RunFrames();
  // The mesh now has one vertex, and it shows white: the green belonged to the longer list and
  // does not carry over.
  EXPECT_TRUE(LooksLike(stage.ColorAt({0.06f, 0.06f, 0}), Color::white));

  // Index 1 is out of range for a single vertex, so the draw is left out instead of reading past
  // the data. Two frames run, yet the message is logged once.
  mesh->set_triangles({0, 0, 1});
  stage.RunFrames(2);
  EXPECT_EQ(RenderStats::drawCalls(), 0);
  EXPECT_EQ(stage.log.Count("index beyond"), 1);
  stage.log.Clear();
}

TEST(Meshes, CombiningSharesVerticesFillsChannelsAndKeepsFacesOutward) {
  const Ref<Mesh> twoParts = Primitives::CreateMesh(PrimitiveType::Quad);
  twoParts->set_subMeshCount(2);
  twoParts->SetTriangles({0, 2, 3}, 1);
  const Ref<Mesh> colored = Primitives::CreateMesh(PrimitiveType::Quad);
  colored->set_colors32(std::vector(4, Color32(Color::red)));

  const auto combined = New<Mesh>();
  // The first two entries take different parts of one mesh and share its four vertices, so there
  // are 4 + 4 = 8 in all. The indices add up to 6 + 3 + 6 = 15.
  combined->CombineMeshes({{twoParts, 0}, {twoParts, 1}, {colored, 0, Matrix4x4::TRS({5, 0, 0}, {}, {-1, 1, 1})}});
  EXPECT_EQ(combined->vertexCount(), 8);
  EXPECT_EQ(combined->GetIndices(0).size(), 15u);
  // The first mesh has no colours, so its vertices are filled with white once another mesh brings
  // some. The red ones start right after, at vertex 4.
  EXPECT_EQ(combined->colors32()[3], Color32(Color::white));
  EXPECT_EQ(combined->colors32()[4], Color32(Color::red));
  EXPECT_EQ(combined->bounds().max().x, 5.5f);
  combined->RecalculateNormals();
  // The third entry is mirrored along x, which would turn its triangles round. Vertex 5 belongs to
  // it and still faces back, so the corner order was reversed while combining.
  EXPECT_EQ(combined->normals()[5], Vector3::back);
}

TEST(Meshes, PositionsRewrittenInPlaceMeasureAsIfTheyWereSet) {
  const std::vector<Vector3> moved = {{-1, 4, 0}, {NAN, 2, 1}, {3, -2, 0.5f}};
  const auto set = New<Mesh>();
  set->set_vertices(moved);
  const auto rewritten = New<Mesh>();
  rewritten->set_vertices({{0, 0, 0}, {9, 9, 9}, {0, 0, 0}});
  const uint32_t version = rewritten->version(), layout = rewritten->layoutVersion();
  rewritten->RewriteVertices([&](std::span<Vector3> positions) {
    Mesh::Extent extent;
    // The assignment writes the position, and its result goes into the extent. Each position must
    // be added, since the returned extent stands in for a second pass over the vertices to find
    // the bounds.
    for (size_t i = 0; i < positions.size(); ++i) extent.Add(positions[i] = moved[i]);
    return extent;
  });
  EXPECT_EQ(rewritten->bounds().min(), set->bounds().min());
  EXPECT_EQ(rewritten->bounds().max(), set->bounds().max());
  EXPECT_EQ(rewritten->vertices()[2], moved[2]);
  // The data changed, so the version must rise, but the number of vertices and their channels did
  // not, so the layout version stays. The old corner at (9, 9, 9) must be gone from the bounds.
  EXPECT_GT(rewritten->version(), version);
  EXPECT_EQ(rewritten->layoutVersion(), layout);
}

TEST(Renderers, ExtraMaterialsRedrawTheLastSubMeshAndMirroredNodesKeepTheirFaces) {
  TestStage stage;
  // The quad has one sub-mesh and gets three material slots, the middle one empty. A negative x
  // scale reverses its corners on screen, so without a correction it would be culled like the
  // square below that is turned by 180 degrees.
  const auto renderer = stage.AddShape(PrimitiveType::Quad, nullptr, {}, {-2, 2, 2});
  renderer->set_sharedMaterials(
      {stage.MakeMaterial(Color::red), nullptr, stage.MakeMaterial(Color::blue, "Effect/Additive")});
  stage.AddSquare(stage.MakeMaterial(Color::red), {3, 0, 0})->node().set_eulerAngles({0, 180, 0});
  stage.RunFrames();
  // Red (1, 0, 0) with blue (0, 0, 1) added on top gives magenta, so the extra material fell on
  // the same faces.
  EXPECT_TRUE(LooksLike(stage.ColorAt({}), Color::magenta));
  EXPECT_TRUE(LooksLike(stage.ColorAt({3, 0, 0}), Color::black));
  EXPECT_EQ(RenderStats::drawCalls(), 3);
  EXPECT_EQ(RenderStats::triangles(), 6);
}

TEST(Renderers, TheDriversDrawsAreTimedOnlyInTheFramesThatAsk) {
  TestStage stage;
  stage.AddSquare(stage.MakeMaterial(Color::red), {});
  stage.RunFrames();
  EXPECT_EQ(RenderStats::driverDrawSeconds(), 0.0);
  RenderStats::set_timesDriverDraws(true);
  stage.RunFrames();
  RenderStats::set_timesDriverDraws(false);
  // Timing is off again by now, but no frame has run since, so the value is still that of the
  // timed frame. The next frame sets it back to exactly zero.
  EXPECT_GT(RenderStats::driverDrawSeconds(), 0.0);
  stage.RunFrames();
  EXPECT_EQ(RenderStats::driverDrawSeconds(), 0.0);
}

/// A unit square whose lower edge follows bone 0 and whose upper edge follows bone 2, under a detached root.
Ref<Node> MakeBendingSquare() {
  const Ref<Mesh> mesh = Primitives::CreateMesh(PrimitiveType::Quad);
  // Index 99 lies beyond the bones and is left out, and the remaining weight counts as a whole, so
  // the upper edge follows bone 2 fully and not halfway. No vertex uses bone 1, which is null
  // below.
  const BoneWeight lower{{0}, {1}}, upper{{2, 99}, {0.5f, 0.5f}};
  mesh->set_boneWeights({lower, lower, upper, upper});
  // The third bind pose moves the upper edge from y = 0.5 down to 0, in the space of the node
  // "Top" that stands at 0.5. In the resting pose the two cancel out, and the square looks
  // unchanged.
  mesh->set_bindposes({Matrix4x4::identity, Matrix4x4::identity, Matrix4x4::Translate({0, -0.5f, 0})});
  const auto root = New<Node>(Node::Detached{}, "Root");
  const auto top = New<Node>("Top", *root);
  top->set_localPosition({0, 0.5f, 0});
  const auto skin = root->AddComponent<SkinnedMeshRenderer>();
  skin->set_sharedMesh(mesh);
  skin->set_bones({root, nullptr, top});
  skin->set_sharedMaterial(TestStage::MakeMaterial(Color::green));
  return root;
}

TEST(Skinning, ACloneAndItsBoundsFollowItsOwnBones) {
  TestStage stage;
  // The temporary is the only owner, so the weak reference must be empty at once. The skin lists
  // the root among its bones, and if that kept the node alive, the two would hold each other
  // forever.
  const Weak<Node> freed = MakeBendingSquare();
  EXPECT_FALSE(freed);

  const Ref<Node> body = MakeBendingSquare()->Clone();
  body->set_position({0, -20, 0});
  const auto skin = body->GetComponent<SkinnedMeshRenderer>();
  stage.RunFrames();
  EXPECT_FALSE(skin->isVisible());

  // Just the upper bone comes into view, while the root stays at y = -20. The bounds then reach up
  // to y = 2, where the bone is, so the renderer counts as visible again and is drawn up to that
  // edge.
  body->FindChild("Top")->set_position({0, 2, 0});
  stage.RunFrames();
  EXPECT_EQ(skin->bounds().max(), Vector3(0.5f, 2, 0));
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, 1.8f, 0}), Color::green));
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, 2.2f, 0}), Color::black));

  body->FindChild("Top")->DestroyNow();
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, 1.8f, 0}), Color::black));
}

/// A skeleton of the tests' own, cleared before the model that it poses goes.
Skeleton& OtherSkeleton() {
  // The changes below are plain function pointers and cannot capture anything, so they reach the
  // skeleton through this static object. It outlives each stage and would otherwise still point at
  // nodes that are gone.
  static Skeleton skeleton;
  return skeleton;
}

TEST(Skinning, KeptBoundsAndBoneRowsFollowEveryChangeOfThePose) {
  const struct {
    const char* change;
    void (*apply)(Node& body, SkinnedMeshRenderer& skin);
  } changes[] = {
      {"a bone moved by hand",
       [](Node& body, SkinnedMeshRenderer&) {
         body.FindChild("Top")->set_localPosition({0, 2, 0});
       }},
      {"the root moved",
       [](Node& body, SkinnedMeshRenderer&) {
         body.set_position({1, 0.5f, 0});
       }},
      {"a bone posed in a skeleton's pass",
       [](Node& body, SkinnedMeshRenderer&) {
         Node* const joints[] = {&body, body.FindChild("Top").get()};
         const int parents[] = {-1, 0};
         Skeleton& skeleton = OtherSkeleton();
         skeleton.Assign(joints, parents);
         // The pose goes straight into the skeleton's block, past the setters of the node. Posed
         // then reports which joints were written, here the second one, and the kept bounds have
         // to notice it that way.
         skeleton.poseBlocks()[0].SetParts(1, {Quaternion::identity, {0.5f, 1.5f, 0}},
                                           LocalPose::kPosition | LocalPose::kScale);
         const uint8_t written[] = {0, 1};
         skeleton.Posed(written);
       }},
      {"a bone given another parent",
       [](Node& body, SkinnedMeshRenderer&) {
         const auto holder = New<Node>("Holder", body);
         holder->set_localPosition({0, 1, 0});
         body.FindChild("Top")->SetParent(holder, false);
       }},
      {"other bones",
       [](Node& body, SkinnedMeshRenderer& skin) {
         // Both edges now hang on the root. The upper one loses its 0.5 to the bind pose and ends
         // at y = 0, so the square covers -0.5 to 0.
         skin.set_bones({&body, nullptr, &body});
       }},
      {"new bind poses",
       [](Node&, SkinnedMeshRenderer& skin) {
         skin.sharedMesh()->set_bindposes(std::vector<Matrix4x4>(3, Matrix4x4::Translate({0, 1, 0})));
       }},
  };
  for (const auto& [change, apply] : changes) {
    TestStage stage;
    const Ref<Node> body = MakeBendingSquare()->Clone();
    body->FindChild("Top")->set_localPosition({0, 0.8f, 0});
    const auto skin = body->GetComponent<SkinnedMeshRenderer>();
    stage.RunFrames();
    // Asks once so that there are kept bounds to go stale. Without this and the frame before it,
    // the check after the change could pass by working everything out for the first time.
    static_cast<void>(skin->bounds());

    apply(*body, *skin);
    // A copy that is not in the scene keeps nothing, so it works its bounds out afresh.
    const Ref<Node> copy = body->CloneDetached();
    const Bounds expected = copy->GetComponent<SkinnedMeshRenderer>()->bounds();
    EXPECT_EQ(skin->bounds().min(), expected.min()) << change;
    EXPECT_EQ(skin->bounds().max(), expected.max()) << change;

    // The rows of the last frame are not drawn again: the square's upper edge goes where the bounds say.
    stage.RunFrames();
    // This point is 0.1 below the upper edge and the next one 0.1 above it, so bone rows left over
    // from the last frame would paint the edge in the wrong place and fail one of the two.
    const Vector3 top = {expected.center.x, expected.max().y - 0.1f, 0};
    EXPECT_TRUE(LooksLike(stage.ColorAt(top), Color::green)) << change;
    EXPECT_TRUE(LooksLike(stage.ColorAt(top + Vector3(0, 0.2f, 0)), Color::black)) << change;
    OtherSkeleton().Clear();
  }
}

TEST(Skinning, BoundsAndBoneRowsOfAnAnimatedModelFollowEveryChange) {
  // Whether the change comes after the frame's pass rather than before it.
  enum When { kBefore, kAfter };
  const struct {
    const char* change;
    When when;
    void (*apply)(Node& body, SkinnedMeshRenderer& skin);
  } changes[] = {
      {"nothing", kBefore, [](Node&, SkinnedMeshRenderer&) {}},
      {"a bone moved by hand after the pass", kAfter,
       [](Node& body, SkinnedMeshRenderer&) {
         body.FindChild("Top")->set_localPosition({0, 2, 0});
       }},
      {"the root moved after the pass", kAfter,
       [](Node& body, SkinnedMeshRenderer&) {
         body.set_position({-1, 0.5f, 0});
       }},
      {"a bone given another parent after the pass", kAfter,
       [](Node& body, SkinnedMeshRenderer&) {
         const auto holder = New<Node>("Holder", body);
         holder->set_localPosition({0, 1, 0});
         body.FindChild("Top")->SetParent(holder, false);
       }},
      {"a bone that a component watches, moved by hand", kAfter,
       [](Node& body, SkinnedMeshRenderer&) {
         const Ref<Node> top = body.FindChild("Top");
         top->AddComponent<BoxCollider>();
         top->set_localPosition({0.5f, 1.5f, 0});
       }},
      {"the player taken off, then a bone moved by hand", kAfter,
       [](Node& body, SkinnedMeshRenderer&) {
         body.GetComponent<ClipPlayer>()->DestroyNow();
         body.FindChild("Top")->set_localPosition({0, 2, 0});
       }},
      {"both edges on the driven bone", kBefore,
       [](Node& body, SkinnedMeshRenderer& skin) {
         skin.set_bones({body.FindChild("Top"), nullptr, body.FindChild("Top")});
       }},
      {"a bone that no clip reaches", kBefore,
       [](Node& body, SkinnedMeshRenderer& skin) {
         const auto tip = New<Node>("Tip", *body.FindChild("Top"));
         tip->set_localPosition({0.5f, 0.5f, 0});
         skin.set_bones({&body, nullptr, tip});
       }},
  };
  const auto lift = New<AnimationClip>();
  // The clip lifts the upper bone from 0.8 to 1.6 within a second and loops, so the pose differs
  // from the resting one and keeps changing from frame to frame.
  lift->AddChannel("Top", LocalPose::kPosition, std::vector{0.f, 1.f},
                   std::vector<Vector4>{{0, 0.8f, 0, 0}, {0, 1.6f, 0, 0}});
  for (const auto& [change, when, apply] : changes) {
    TestStage stage;
    const Ref<Node> body = MakeBendingSquare()->Clone();
    const auto player = body->AddComponent<ClipPlayer>();
    player->AddClip(*lift, "lift");
    player->set_wrapMode(WrapMode::Loop);
    player->Play("lift");
    const auto skin = body->GetComponent<SkinnedMeshRenderer>();
    // Seen, as a model in view is, so that its pose counts in every frame.
    stage.RunFrames(2);
    ASSERT_TRUE(skin->isVisible()) << change;

    // A change before the frame must be taken in by its animation pass and its drawing. One after
    // the frame meets bounds that were already settled by the pass, which must not be trusted any
    // longer.
    if (when == kBefore) apply(*body, *skin);
    stage.RunFrames();
    if (when == kAfter) apply(*body, *skin);
    const Ref<Node> copy = body->CloneDetached();
    const Bounds expected = copy->GetComponent<SkinnedMeshRenderer>()->bounds();
    EXPECT_EQ(skin->bounds().min(), expected.min()) << change;
    EXPECT_EQ(skin->bounds().max(), expected.max()) << change;
    // Running another frame would let the clip pose the bone again and undo a change made by hand,
    // so for late changes the bounds alone are compared.
    if (when == kAfter) continue;
    // What was drawn in that frame reaches the upper edge that the bounds give.
    const Vector3 top = {expected.center.x, expected.max().y - 0.1f, 0};
    EXPECT_TRUE(LooksLike(stage.ColorAt(top), Color::green)) << change;
    EXPECT_TRUE(LooksLike(stage.ColorAt(top + Vector3(0, 0.2f, 0)), Color::black)) << change;
  }
}

TEST(Skinning, ABoneTakenOutOfItsSkeletonAfterThePassCountsAsMoved) {
  TestStage stage;
  const Ref<Node> body = MakeBendingSquare()->Clone();
  const Ref<Node> top = body->FindChild("Top");
  const auto tip = New<Node>("Tip", *top);
  // Driving the tip makes both bones the skeleton's, and the first of them is the one that the renderer looks at.
  const auto sway = New<AnimationClip>();
  sway->AddChannel("Top/Tip", LocalPose::kPosition, std::vector{0.f, 1.f},
                   std::vector<Vector4>{{0, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}});
  const auto player = body->AddComponent<ClipPlayer>();
  player->AddClip(*sway, "sway");
  player->Play("sway");
  const auto skin = body->GetComponent<SkinnedMeshRenderer>();
  skin->set_bones({top, nullptr, tip});
  stage.RunFrames(2);
  const Bounds before = skin->bounds();

  // The local position is kept, so the tip moves without any setter for its position being called.
  // It loses the 0.5 of its former parent, and the upper edge drops from y = 1 to 0.5.
  tip->SetParent(body, false);
  const Bounds expected = body->CloneDetached()->GetComponent<SkinnedMeshRenderer>()->bounds();
  // Makes sure that the new parent really moves the bounds; otherwise kept bounds would pass the
  // next two checks unnoticed.
  EXPECT_NE(expected.max(), before.max());
  EXPECT_EQ(skin->bounds().min(), expected.min());
  EXPECT_EQ(skin->bounds().max(), expected.max());
}

TEST(Skinning, AMeshMayUseMoreBonesThanTheUsualFew) {
  TestStage stage;
  constexpr int kBones = 70;
  const auto mesh = New<Mesh>();
  mesh->CombineMeshes(std::vector<CombineInstance>(kBones, {Primitives::CreateMesh(PrimitiveType::Quad)}));
  std::vector<BoneWeight> weights;
  // Each quad has four vertices, so dividing by 4 ties quad n to bone n, from 0 to 69.
  for (int vertex = 0; vertex < mesh->vertexCount(); ++vertex) weights.push_back({{vertex / 4}, {1}});
  mesh->set_boneWeights(weights);
  mesh->set_bindposes(std::vector<Matrix4x4>(kBones));
  // All entries share one node, and then the last is replaced by a node at x = 3. Green there can
  // only come from quad 69, so it shows that the highest bone index arrives intact.
  std::vector<Ref<Node>> bones(kBones, New<Node>("Root"));
  bones.back() = New<Node>("Last");
  bones.back()->set_position({3, 0, 0});

  const auto skin = bones.front()->AddComponent<SkinnedMeshRenderer>();
  skin->set_sharedMesh(mesh);
  skin->set_bones(bones);
  skin->set_sharedMaterial(stage.MakeMaterial(Color::green));
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({3, 0, 0}), Color::green));
}

TEST(StaticBatching, MergesDrawsWhileEachRendererStaysItsOwn) {
  TestStage stage;
  const Ref<Material> materials[] = {stage.MakeMaterial(Color::red), stage.MakeMaterial(Color::green)};
  const auto root = New<Node>("Scenery");
  std::vector<Ref<MeshRenderer>> squares;
  for (int i = 0; i < 6; ++i) {
    squares.push_back(stage.AddSquare(materials[i % 2], {i - 2.5f, 0, 0}, 1));
    squares.back()->node().SetParent(root);
  }
  StaticBatching::Combine(*root);
  stage.RunFrames();
  // Six squares of two materials become two draws, and their 6 * 2 = 12 triangles are all still
  // there.
  EXPECT_EQ(RenderStats::drawCalls(), 2);
  EXPECT_EQ(RenderStats::triangles(), 12);

  squares[2]->set_enabled(false);
  // The merged geometry must not freeze its members: square 2 disappears on its own, and square 5
  // leaves its old place black and shows up 2 higher.
  squares[5]->node().Translate({0, 2, 0});
  stage.RunFrames();
  const Color expected[] = {Color::red, Color::green, Color::black, Color::green, Color::red, Color::black};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(LooksLike(stage.ColorAt({i - 2.5f, 0, 0}), expected[i])) << i;
  EXPECT_TRUE(LooksLike(stage.ColorAt({2.5f, 2, 0}), Color::green));
}

}  // namespace
}  // namespace Engine
