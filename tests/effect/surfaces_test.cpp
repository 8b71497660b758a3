/*
 * Tests the grass field and the mirror floor by what they put on screen and by how many draws they
 * cost. Grass is checked for its layout, its batches and both ways of drawing; the mirror for its
 * picture, its cameras per viewer, its culling and its clean-up. The draw checks take a count
 * first and compare with it later, so the cost of the stage itself drops out. The last test works
 * on the mirror's matrices alone.
 */
#include <cstdlib>

#include "effect/surface/create_grass.h"
#include "effect/surface/create_mirror_render_texture.h"
#include "engine/render/pipeline/render_stats.h"
#include "support/test_stage.h"

namespace {

using namespace Engine;

void Shoot(const char* name) {
  if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS")) {
    Graphics::SaveScreenshot(std::string(folder) + "/" + name + ".png");
  }
}

class Grass : public testing::Test, public TestStage {
 protected:
  Ref<CreateGrass> AddField(int planeSize, int grassCount, const Vector3& at = {-4.f, -1.f, 0.f}) {
    const auto node = New<Node>("Grass");
    // The field is set up while its node is off, so that it lays out its blades from these values
    // and not from the defaults.
    node->SetActive(false);
    node->set_position(at);
    const auto grass = node->AddComponent<CreateGrass>();
    grass->planeSize = planeSize;
    grass->grassCount = grassCount;
    // Without random offsets the blades stand exactly on their grid, and positions can be compared
    // for equality.
    grass->offsetRange = 0.f;
    grass->grassMaterial = MakeMaterial(Color::white);
    node->SetActive(true);
    return grass;
  }

  static int Blades(const CreateGrass& grass) {
    int count = 0;
    for (const auto& batch : grass.batches()) {
      // A matrix of nothing but zeros is an unused place in a batch, so only the others count as
      // blades.
      for (const Matrix4x4& matrix : batch) count += matrix != Matrix4x4{Vector4(), Vector4(), Vector4(), Vector4()};
    }
    return count;
  }
};

TEST_F(Grass, FieldsAreLaidOutInBatchesOf1023) {
  // The count is per side: 20 makes 400 blades, and 32 makes 1024, one too many for a single
  // batch. The step is the plane's size over the count, 10 / 20 = 0.5, but at most 1, which is why
  // 100 / 20 does not give 5. A count of 0 is filled in, here with 10 per side at a step of 0.5.
  const struct {
    int planeSize, grassCount, blades, batches;
    float step;
  } cases[] = {{10, 20, 400, 1, 0.5f}, {8, 32, 1024, 2, 0.25f}, {100, 20, 400, 1, 1.f}, {5, 0, 100, 1, 0.5f}};
  for (const auto& c : cases) {
    const auto grass = AddField(c.planeSize, c.grassCount, {1.f, 2.f, 3.f});
    RunFrames(1);
    EXPECT_EQ(grass->batchCount(), c.batches) << c.grassCount;
    EXPECT_EQ(Blades(*grass), c.blades) << c.grassCount;
    EXPECT_EQ(grass->batches()[0][0].position(), Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(grass->batches()[0][1].position(), Vector3(1.f, 2.f, 3.f + c.step)) << c.planeSize;
    grass->node().Destroy();
  }
}

TEST_F(Grass, ThousandBladesDrawInTwoBatchesEitherWay) {
  RunFrames(1);
  // What the stage draws by itself, measured before the field exists.
  const int bare = RenderStats::drawCalls();
  const auto grass = AddField(8, 32);
  RunFrames(2);
  EXPECT_EQ(RenderStats::drawCalls(), bare + 2);
  const Color blade = ColorAt({0.f, -1.f, 0.f});
  EXPECT_GT(blade.g, 0.9f);
  EXPECT_LT(blade.r, 0.2f);
  Shoot("grass");

  // Switching the way of drawing on a running field must change neither the picture nor the number
  // of draws.
  grass->isUseCommandBuffer = true;
  RunFrames(2);
  EXPECT_TRUE(grass->hasCommandBuffer());
  EXPECT_EQ(RenderStats::drawCalls(), bare + 2);
  EXPECT_TRUE(LooksLike(ColorAt({0.f, -1.f, 0.f}), blade));

  // Switched off, the field takes its draws off the camera.
  grass->set_enabled(false);
  RunFrames(2);
  EXPECT_FALSE(grass->hasCommandBuffer());
  EXPECT_EQ(RenderStats::drawCalls(), bare);
  grass->set_enabled(true);
  RunFrames(2);
  EXPECT_EQ(RenderStats::drawCalls(), bare + 2);
  // Destroying the field must withdraw its draws too, with no call to disable it first.
  grass->node().DestroyNow();
  RunFrames(2);
  EXPECT_EQ(RenderStats::drawCalls(), bare);
}

/// A perspective camera looks down at a mirror floor with a red box on it, and a green one on the water layer.
class Mirror : public testing::Test, public TestStage {
 protected:
  Mirror() {
    camera->set_orthographic(false);
    camera->node().set_position({0.f, 3.f, -10.f});
    camera->node().LookAt({0.f, 0.f, 0.f});
    AddShape(PrimitiveType::Cube, MakeMaterial(Color::red), {0.f, 1.f, 0.f});
    AddShape(PrimitiveType::Cube, MakeMaterial(Color::green), {2.5f, 1.f, 0.f})->node().set_layer(4);
    floor = AddSquare(MakeMaterial(Color::white, "Scene/Mirror"), {}, 12.f);
    // The turn lays the upright square flat, so that it becomes the floor.
    floor->node().set_eulerAngles({90.f, 0.f, 0.f});
    mirror = floor->node().AddComponent<CreateMirrorRenderTexture>();
  }

  Ref<MeshRenderer> floor;
  Ref<CreateMirrorRenderTexture> mirror;
};

TEST_F(Mirror, ShowsTheSceneUpsideDownButNotTheWater) {
  RunFrames(2);
  Shoot("mirror");
  // The line from the camera through this point of the floor goes on to a height of about -0.9 at
  // z = -0.5. That is on the front face of the mirrored box, which reaches from -1.5 to -0.5.
  EXPECT_TRUE(LooksLike(ColorAt({0.f, 0.f, -2.7f}), Color::red, 0.1f)) << "the box's reflection";
  EXPECT_TRUE(LooksLike(ColorAt({2.5f, 0.f, -2.7f}), Color::black, 0.1f)) << "no water in it";
  EXPECT_TRUE(LooksLike(ColorAt({-2.5f, 0.f, -2.7f}), Color::black, 0.1f));
  EXPECT_EQ(mirror->reflectTexture()->width(), 256);
  EXPECT_EQ(mirror->reflectionCameraCount(), 1);
  // A mirrored view reverses the winding of triangles, so culling is inverted while it is drawn.
  // Left on, the setting would make later draws show their back faces.
  EXPECT_FALSE(Graphics::invertCulling());
}

TEST_F(Mirror, ItsReflectionFollowsWhatMoves) {
  // The camera sees the reflection of a point 1 above the floor three quarters of the way across to it.
  const auto walker = AddShape(PrimitiveType::Cube, MakeMaterial(Color::blue), {});
  for (const float x : {-2.5f, -1.2f}) {
    walker->node().set_position({x, 1.f, 0.f});
    RunFrames(2);
    // The camera is 3 above the floor and the mirrored cube's centre 1 below it, so the line
    // between them crosses the floor after 3 / (3 + 1) of the way, which also scales x by 0.75.
    EXPECT_TRUE(LooksLike(ColorAt({0.75f * x, 0.f, -2.6f}), Color::blue, 0.1f)) << x;
  }
  // -1.875 is 0.75 * -2.5, where the first position was reflected; an old picture kept in the
  // texture would still be blue here.
  EXPECT_TRUE(LooksLike(ColorAt({-1.875f, 0.f, -2.6f}), Color::black, 0.1f)) << "where it was";
}

TEST_F(Mirror, KeepsOneCameraPerViewerAndLetsGoWhenOff) {
  const auto second = AddCamera();
  // The second viewer draws into a texture of its own, apart from the stage's picture.
  second->set_targetTexture(New<RenderTexture>(32, 32, 16));
  RunFrames(1);
  EXPECT_EQ(mirror->reflectionCameraCount(), 2);
  second->node().DestroyNow();
  mirror->reflectTexSize = 128;
  // One frame is enough both to drop the camera of the destroyed viewer and to rebuild the texture
  // in the new size.
  RunFrames(1);
  EXPECT_EQ(mirror->reflectionCameraCount(), 1);
  EXPECT_EQ(mirror->reflectTexture()->width(), 128);

  mirror->set_enabled(false);
  // No frame runs in between: switching off releases the cameras and the texture at once, and
  // clears the material so that it does not hold on to the texture.
  EXPECT_EQ(mirror->reflectionCameraCount(), 0);
  EXPECT_EQ(mirror->reflectTexture(), nullptr);
  EXPECT_EQ(floor->sharedMaterial()->GetTexture(Shader::PropertyToID("_Ref")), nullptr);

  // A zero normal degenerates the reflection, and fails nothing.
  mirror->planeNormal = Vector3();
  mirror->set_enabled(true);
  RunFrames(1);
}

TEST_F(Mirror, DrawsOnlyWhatItsPartOfTheScreenShows) {
  // A small mirror in front of the red box, whose reflection it shows; the camera also sees a box far to its left,
  // whose reflection would lie beside the mirror.
  floor->node().set_localScale(Vector3::one * 2.f);
  floor->node().set_position({0.f, 0.f, -2.5f});
  RunFrames(2);
  EXPECT_TRUE(LooksLike(ColorAt({0.f, 0.f, -2.8f}), Color::red, 0.1f)) << "the box's reflection";
  const int draws = RenderStats::drawCalls();

  const auto aside = AddShape(PrimitiveType::Cube, MakeMaterial(Color::blue), {-3.f, 1.f, 0.f});
  RunFrames(1);
  // The box at x = -3 costs one draw in the camera's own view. Two would mean that the reflection
  // also drew what the mirror cannot show.
  EXPECT_EQ(RenderStats::drawCalls(), draws + 1) << "drawn by the camera alone";
  aside->node().set_position({0.3f, 1.f, -1.f});
  RunFrames(1);
  EXPECT_EQ(RenderStats::drawCalls(), draws + 2) << "drawn in the mirror too";
}

TEST(MirrorMaths, ReflectsPointsInThePlaneAndMovesTheNearPlaneOntoIt) {
  const Matrix4x4 mirror = CreateMirrorRenderTexture::ReflectionMatrix(Vector3::up, {0.f, 2.f, 0.f});
  // The plane lies at height 2, so a point 3 above it lands 3 below it, at -1. Directions, as on
  // the next line, ignore the plane's height and only turn over.
  EXPECT_EQ(mirror.MultiplyPoint({1.f, 5.f, 3.f}), Vector3(1.f, -1.f, 3.f));
  EXPECT_EQ(mirror.MultiplyVector({0.f, 1.f, 1.f}), Vector3(0.f, -1.f, 1.f));

  // In camera space, which looks down -z: a plane 4 in front of the camera, facing it.
  const Matrix4x4 projection = Matrix4x4::Perspective(60.f, 1.f, 0.3f, 100.f);
  // The plane is a normal and an offset: -z - 4 is zero at z = -4.
  const Matrix4x4 oblique = CreateMirrorRenderTexture::ObliqueProjection(projection, {0.f, 0.f, -1.f, -4.f});
  const Vector4 onPlane = oblique * Vector4(0.5f, 0.2f, -4.f, 1.f);
  // A depth of -1 after the division by w is the near plane, so whatever lies between the camera
  // and the mirror plane is clipped, and points beyond it stay inside.
  EXPECT_NEAR(onPlane.z / onPlane.w, -1.f, 1e-4f);
  const Vector4 beyond = oblique * Vector4(0.f, 0.f, -8.f, 1.f);
  EXPECT_GT(beyond.z / beyond.w, -1.f);
}

}  // namespace
