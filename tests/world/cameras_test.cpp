#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/camera/camera.h"
#include "support/test_bundles.h"
#include "support/test_input.h"
#include "support/test_realm.h"
#include "world/camera/camera_gestures.h"
#include "world/camera/camera_sipn.h"
#include "world/camera/creat_role_camer.h"
#include "world/camera/third_person_camera.h"
#include "world/input/input_manager.h"

namespace {

using namespace Engine;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The local player's camera as the client starts it: touches only, which the mouse makes too.
class Cameras : public testing::Test, public TestRealm {
 protected:
  Cameras() {
    camera->node().set_tag("MainCamera");
    InputSystem::InputManager& input = InputSystem::InputManager::Instance();
    input.Init();
    input.Event()->bUseMouse = false;
    input.Event()->bUseKeyBoard = false;
    ThirdPersonCameraOffset::GetUiCamera = [this] { return camera; };
    ThirdPersonCameraOffset::Instance();
    hero = SpawnPlayer(true, At(50, 50));
    follow = hero->RenderGameObject()->GetComponent<ThirdPersonCamera>();
    RunSeconds(1.f);
  }
  ~Cameras() override {
    ThirdPersonCameraOffset::GetUiCamera = nullptr;  // the drags of the next test's would reach this one's camera
    EXPECT_EQ(log.Errors(), "");
  }

  float Distance() const { return Vector3::Distance(camera->node().position(), hero->GetPosition()); }
  /// With the left button.
  void Drag(const Vector2& from, const Vector2& by, int frames) {
    TestInput::MoveMouse(from);
    TestInput::KeyDown(KeyCode::Mouse0);
    RunFrames();
    for (int i = 1; i <= frames; ++i) {
      TestInput::MoveMouse(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
      RunFrames();
    }
    TestInput::KeyUp(KeyCode::Mouse0);
    RunFrames(2);
  }
  /// A preset that differs from the default in every setting.
  void BlendTo(const Ref<Node>& zone, float time) {
    follow->SetData(zone, time, 3.f, 5.f, 10.f, 50.f, -0.5f, -0.6f, 30.f, 20.f, 0.5f, EEaseType::linear);
  }

  /// Zoomed all the way out, 9 m, looking down at 10 degrees along the world's z at a head 1.6 m up, and settled there;
  /// zoomed in, half a metre.
  void FollowNineMetresOutAlongZ() {
    follow->m_fDistFactorMin = 0.5f;
    follow->m_fDistFactorMax = 9.f;
    follow->m_fFollowoffestMiniY = follow->m_fFollowoffestMaxY = 1.6f;
    follow->m_fFollowEulerX = 10.f;
    follow->m_fFollowEulerY = 0.f;
    follow->SetFactor(1.f);
    RunSeconds(1.f);
  }

  const Ref<Camera> camera = New<Node>("Camera")->AddComponent<Camera>();
  Ref<PlayerObject> hero;
  Ref<ThirdPersonCamera> follow;
};

TEST_F(Cameras, ADragTurnsTheWheelZoomsAndAWallPullsIn) {
  ASSERT_TRUE(follow && IsFinite(camera->node().position()));
  const float yaw = follow->m_fFollowEulerY;
  Drag({100, 128}, {80, 0}, 10);
  EXPECT_GT(std::abs(follow->m_fFollowEulerY - yaw), 5.f);

  const float factor = follow->m_fFollowFactor, far = Distance();
  for (int i = 0; i < 5; ++i) {
    TestInput::Wheel(1.f);
    RunFrames(2);
  }
  RunSeconds(0.5f);
  EXPECT_LT(follow->m_fFollowFactor, factor);
  EXPECT_LT(Distance(), far - 0.5f);

  // A wall right behind the camera, across its line to the player.
  RunSeconds(1.f);
  const float free = Distance();
  const Vector3 back = (camera->node().position() - hero->GetPosition()).normalized();
  const auto wall =
      AddBlock(ELayerName::Floor, hero->GetPosition() + back * (free * 0.8f) + Vector3(0, 1, 0), {8.f, 8.f, 0.2f});
  wall->LookAt(hero->GetPosition() + Vector3(0, 1, 0));
  RunSeconds(1.f);
  EXPECT_LT(Distance(), free * 0.85f);
  EXPECT_GE(Distance(), follow->m_fDistFactorMin * 0.9f);
}

/// Pulled in by a wall, the camera stands where a zoom to that distance would have put it, risen as the zoom's height
/// targets say, and looks the same way; a ceiling over the place it is pulled to stops the rise under it.
TEST_F(Cameras, PulledInTheCameraStandsWhereAZoomWouldPutIt) {
  follow->m_fDistFactorMin = 1.f;
  follow->m_fDistFactorMax = 9.f;
  follow->m_fFollowoffestMiniY = 2.5f;
  follow->m_fFollowoffestMaxY = 1.5f;
  follow->m_fFollowEulerX = 10.f;
  follow->SetFactor(1.f);
  RunSeconds(1.f);
  const Vector3 pivot = hero->GetPosition() + Vector3(0, 1.5f, 0);
  const Vector3 back = (camera->node().position() - pivot).normalized();
  const auto wall = AddBlock(ELayerName::Floor, pivot + back * 5.f, {8.f, 8.f, 0.2f});
  wall->LookAt(pivot);
  RunSeconds(1.f);
  const Vector3 pulled = camera->node().position();
  const Vector3 across = pulled - hero->GetPosition();
  const float distance = Vector2(across.x, across.z).magnitude() / std::cos(10.f * Math::Deg2Rad);
  ASSERT_LT(distance, 5.f);
  EXPECT_GT(pulled.y - pivot.y, back.y * distance + 0.2f) << "risen above the line back from the zoom's height";

  const auto ceiling = AddBlock(ELayerName::Floor, pulled, {1.f, 0.1f, 1.f});
  RunFrames(2);
  EXPECT_LT(camera->node().position().y, pulled.y - 0.1f) << "under the ceiling";

  wall->SetActive(false);
  ceiling->SetActive(false);
  follow->SetFactor((distance - 1.f) / 8.f);
  RunSeconds(2.f);
  EXPECT_LT(Vector3::Distance(camera->node().position(), pulled), 0.05f) << "zoomed in to where it was pulled";
}

/// How far the corners of the camera's near plane are from the camera itself.
float LensReach(const Camera& lens) {
  const float slope = std::tan(lens.fieldOfView() * 0.5f * Math::Deg2Rad);
  return lens.nearClipPlane() * std::sqrt(1.f + slope * slope * (1.f + lens.aspect() * lens.aspect()));
}

/// However near a zoom or a wall right behind the player would bring it, the camera stays far enough from the
/// player's head that its lens does not reach into the player, and so sees the head whole.
TEST_F(Cameras, NeitherAZoomNorAWallBringsTheCameraIntoThePlayersHead) {
  follow->m_fDistFactorMin = 0.3f;
  follow->m_fDistFactorMax = 9.f;
  follow->m_fFollowoffestMiniY = follow->m_fFollowoffestMaxY = 1.6f;
  follow->m_fFollowEulerX = 10.f;
  const Vector3 pivot = hero->GetPosition() + Vector3(0, 1.6f, 0);
  for (const bool wall : {false, true}) {
    follow->SetFactor(1.f);
    RunSeconds(1.f);
    const Vector3 back = (camera->node().position() - pivot).normalized();
    Ref<Node> block;
    if (wall) {
      block = AddBlock(ELayerName::Floor, pivot + back * 0.45f, {8.f, 8.f, 0.2f});
      block->LookAt(pivot);
    } else {
      follow->SetFactor(0.f);
    }
    RunSeconds(1.f);
    const float distance = Vector3::Distance(camera->node().position(), pivot);
    EXPECT_GT(distance, LensReach(*camera) + 0.3f) << wall;
    EXPECT_LT(distance, 1.5f) << wall;
    if (block) block->SetActive(false);
  }
}

/// A slope that the line back from the player meets at a shallow angle pulls the camera in far enough that its lens
/// stays clear of the slope, and of what grows on it, and not just far enough that the cast's sphere touches it.
TEST_F(Cameras, ASlopeBehindThePlayerKeepsOutOfTheLens) {
  FollowNineMetresOutAlongZ();
  // Rising at 30 degrees away from the camera's view from 3 m behind the player, so that the line back, which
  // rises at 10, meets it 8 m out at 20 degrees.
  const Vector3 foot = hero->GetPosition() + Vector3(0, 0, -3.f);
  const Vector3 upSlope(0.f, 0.5f, -std::sqrt(0.75f));
  const auto slope = AddBlock(ELayerName::Floor, foot, {20.f, 1.f, 20.f});
  slope->set_forward(-upSlope);
  const Vector3 normal = slope->up();
  ASSERT_GT(normal.z, 0.4f) << "facing the player";
  slope->set_position(foot - normal * 0.5f + upSlope * 8.f);
  RunSeconds(1.f);
  const float height = Vector3::Dot(camera->node().position() - foot, normal);
  EXPECT_LT(Vector3::Distance(camera->node().position(), hero->GetPosition()), 8.f) << "pulled in";
  EXPECT_GT(height, LensReach(*camera)) << "the lens clear of the slope";
}

/// A line back that only grazes a tree's rounded crown, from under it or past its upper side, leaves the camera in
/// front of where it meets the crown, its lens clear of the leaves. Read as a slope that goes on along the line, such a
/// crown brought the camera to the head, whose hair filled the picture, though a step in from it would have cleared it.
TEST_F(Cameras, ALineThatGrazesACrownKeepsTheCameraInFrontOfIt) {
  FollowNineMetresOutAlongZ();
  const Vector3 pivot = hero->GetPosition() + Vector3(0, 1.6f, 0);
  const Vector3 back = -camera->node().forward();
  const Vector3 up = camera->node().up();
  const Vector3 right = camera->node().right();
  constexpr float kRadius = 2.f;
  struct Case {
    const char* name;
    Vector3 towardsCrown;  // from the line, across it
  };
  const Case cases[] = {{"under the crown", up}, {"past its upper side", -(up * 0.63f + right * 0.78f).normalized()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cast's radius, 0.2 m, reaches 0.19 m past the line into the crown 5 m out.
    const Vector3 centre = pivot + back * 5.f + c.towardsCrown * (kRadius + 0.19f);
    const auto crown = AddBall(ELayerName::Floor, centre, kRadius);
    RunSeconds(1.f);
    const float distance = Vector3::Distance(camera->node().position(), pivot);
    EXPECT_GT(distance, 3.5f) << "at the head";
    EXPECT_LT(distance, 5.f) << "pulled in";
    EXPECT_GT(Vector3::Distance(camera->node().position(), centre) - kRadius, LensReach(*camera)) << "in the leaves";
    crown->SetActive(false);
    RunSeconds(1.f);
  }
}

/// A line back that meets the side of a trunk at a grazing angle leaves the camera a little in front of the trunk, its
/// lens clear of the trunk's side. Read as a wall that goes on along the line, the trunk's side, met 4.5 m out,
/// brought the camera to the head, though a few metres back the lens was clear of it.
TEST_F(Cameras, ALineThatGrazesATrunkKeepsTheCameraInFrontOfIt) {
  FollowNineMetresOutAlongZ();
  const Vector3 pivot = hero->GetPosition() + Vector3(0, 1.6f, 0);
  const Vector3 back = -camera->node().forward();
  const Vector3 right = camera->node().right();
  const Vector3 backFlat = Vector3(back.x, 0.f, back.z).normalized();
  // The trunk's side faces the line, turned 5 degrees towards the player, so that the cast's sphere, 0.2 m, touches the
  // middle of that side 4.5 m out, leaving it at about a twelfth of its pace along the line.
  constexpr float kTurn = 5.f * Math::Deg2Rad;
  const Vector3 side = -right * std::cos(kTurn) - backFlat * std::sin(kTurn);
  const Vector3 size(0.4f, 6.f, 0.4f);
  const auto trunk = AddBlock(ELayerName::Floor, pivot + back * 4.5f - side * (0.2f + size.x / 2), size);
  trunk->set_forward(Vector3::Cross(Vector3::up, side));
  RunSeconds(1.f);
  const float distance = Vector3::Distance(camera->node().position(), pivot);
  EXPECT_GT(distance, 3.f) << "at the head";
  EXPECT_LT(distance, 4.5f) << "pulled in";
  const Vector3 local = trunk->InverseTransformPoint(camera->node().position());
  EXPECT_GT(std::sqrt(Bounds({}, size).SqrDistance(local)), LensReach(*camera)) << "the lens in the trunk";
}

/// Something low a metre behind the player's head, as a tree's crown behind a flyer that has stopped in front of it,
/// pulls the camera all the way in, to the back of the player's head. Allowed to look down more steeply, the camera
/// looks over it from a steeper line instead, keeps its distance and still looks at the head; once the way is clear,
/// it comes back to its own pitch. Against a wall that no steeper line clears it stays on its own line, as
/// `NeitherAZoomNorAWall...` shows.
TEST_F(Cameras, HemmedInBehindThePlayerTheCameraLooksOverWhatIsInTheWay) {
  FollowNineMetresOutAlongZ();
  const Vector3 pivot = hero->GetPosition() + Vector3(0, 1.6f, 0);
  const auto eyeDistance = [&] { return Vector3::Distance(camera->node().position(), pivot); };
  const auto pitch = [&] { return Math::DeltaAngle(0.f, camera->node().eulerAngles().x); };
  const auto looksAtTheHead = [&] {
    return Vector3::Dot(camera->node().forward(), (pivot - camera->node().position()).normalized()) > 0.999f;
  };
  ASSERT_NEAR(eyeDistance(), 9.f, 0.05f);

  for (const float lift : {0.f, 45.f}) {
    follow->m_fHemmedInLift = lift;
    // Its top 0.4 m above the head, a metre behind it.
    const auto block = AddBlock(ELayerName::Floor, pivot + Vector3(0.f, -1.1f, -1.f), {8.f, 3.f, 0.4f});
    RunSeconds(1.f);
    EXPECT_TRUE(looksAtTheHead()) << lift;
    if (lift == 0.f) {
      EXPECT_LT(eyeDistance(), 1.f) << "pulled in along its own line";
      EXPECT_NEAR(pitch(), 10.f, 0.05f);
    } else {
      EXPECT_GT(eyeDistance(), 2.5f) << "not at the back of the head";
      EXPECT_GT(camera->node().position().y, pivot.y + 1.f) << "over the block";
      EXPECT_GT(pitch(), 30.f) << "looking down more steeply";
      EXPECT_LE(pitch(), 10.f + lift + 0.05f);
    }
    block->SetActive(false);
    RunSeconds(1.f);
    EXPECT_NEAR(pitch(), 10.f, 0.05f) << lift << ": its own pitch again";
    EXPECT_NEAR(eyeDistance(), 9.f, 0.05f) << lift;
    EXPECT_TRUE(looksAtTheHead()) << lift;
  }
}

/// However much steeper it may look, a camera hemmed in by what no line short of straight down clears, as a walker
/// pressed against a wall taller than it with the camera dragged down steeply, looks down no more steeply than 80
/// degrees: past straight down, its view turned over.
TEST_F(Cameras, HemmedInTheCameraLooksDownNoMoreSteeplyThanAlmostStraightDown) {
  FollowNineMetresOutAlongZ();
  const Vector3 pivot = hero->GetPosition() + Vector3(0, 1.6f, 0);
  const auto pitch = [&] { return Math::DeltaAngle(0.f, camera->node().eulerAngles().x); };
  follow->m_fFollowEulerX = 50.f;
  follow->UpdateFollowData();
  follow->m_fHemmedInLift = 80.f;
  // Its near face 0.6 m behind the head and its top 6 m above it.
  const auto block = AddBlock(ELayerName::Floor, pivot + Vector3(0.f, 2.f, -1.f), {8.f, 8.f, 0.8f});
  float steepest = 0.f;
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    steepest = std::max(steepest, pitch());
  }
  EXPECT_LE(steepest, 80.05f);
  EXPECT_GE(steepest, 50.f);
  EXPECT_NEAR(Math::DeltaAngle(0.f, camera->node().eulerAngles().z), 0.f, 0.05f) << "turned over";
  block->SetActive(false);
  RunSeconds(1.f);
  EXPECT_NEAR(pitch(), 50.f, 0.05f) << "its own pitch again";
  follow->m_fHemmedInLift = 0.f;
}

/// The angle, in degrees, between two ways the camera faced.
float TurnBetween(const Vector3& from, const Vector3& to) {
  return Math::Rad2Deg * std::acos(std::min(1.f, Vector3::Dot(from, to)));
}

/// Whether a point lies within a block that `AddBlock` made, unturned.
bool Within(const Vector3& point, const Vector3& centre, const Vector3& size) {
  const Vector3 off = point - centre;
  return std::abs(off.x) < size.x / 2 && std::abs(off.y) < size.y / 2 && std::abs(off.z) < size.z / 2;
}

/// What no steeper line clears also brings the camera to the back of the player's head: a tree's crown that overhangs
/// the line back from above, under which a flyer has landed, and a post, as wide as the meadow's, that stands in it a
/// little to one side. Allowed, the camera looks from a flatter line under the crown, no flatter than its lowest pitch,
/// and from a line turned to the side past the post; under a crown that hangs too low for a level line, it looks up
/// from below the head, if it may. It eases over without cutting to the line, stands well back, outside the
/// obstacle and above the ground, looking at the head, and eases back to its own line once the way is clear.
TEST_F(Cameras, HemmedInUnderACrownOrByAPostTheCameraLooksFromBelowOrBeside) {
  FollowNineMetresOutAlongZ();
  const Vector3 pivot = hero->GetPosition() + Vector3(0, 1.6f, 0);
  const auto eyeDistance = [&] { return Vector3::Distance(camera->node().position(), pivot); };
  const auto pitch = [&] { return Math::DeltaAngle(0.f, camera->node().eulerAngles().x); };
  const auto yaw = [&] { return Math::DeltaAngle(0.f, camera->node().eulerAngles().y); };
  const auto looksAtTheHead = [&] {
    return Vector3::Dot(camera->node().forward(), (pivot - camera->node().position()).normalized()) > 0.999f;
  };
  struct Case {
    const char* name;
    float ThirdPersonCamera::*allowance;
    Vector3 centre, size;  // from the head
    float under = 0.f;     // how far the camera may look up from below the head
  };
  const Case cases[] = {
      // Its underside 0.4 m above the head, from half a metre behind it on.
      {"crown", &ThirdPersonCamera::m_fHemmedInDip, {0.f, 2.4f, -5.5f}, {8.f, 4.f, 10.f}},
      // Its near face 0.6 m behind the head, its edge just past the line back.
      {"post", &ThirdPersonCamera::m_fHemmedInSwing, {0.7f, -0.4f, -1.35f}, {1.5f, 4.f, 1.5f}},
      // Its underside 0.1 m above the head, from a metre behind it on.
      {"low crown", &ThirdPersonCamera::m_fHemmedInDip, {0.f, 2.1f, -6.f}, {8.f, 4.f, 10.f}, 10.f},
  };
  for (const Case& c : cases) {
    for (const float allowed : {0.f, 40.f}) {
      SCOPED_TRACE(std::string(c.name) + (allowed > 0.f ? " allowed" : ""));
      (*follow).*c.allowance = allowed;
      follow->m_fHemmedInUnder = allowed > 0.f ? c.under : 0.f;
      // A steeper line, which would look down at the head over the leaves, is taken only where no other frees it.
      follow->m_fHemmedInLift = allowed > 0.f ? 80.f : 0.f;
      const auto block = AddBlock(ELayerName::Floor, pivot + c.centre, c.size);
      // Met this close at once, the obstacle brings the lines on the camera's way over to the head as well as its own:
      // the camera turns past them at a steady pace, and is at the head for a quarter of a second at most. It went over
      // in one frame, and cut its heading by 20 degrees; eased through them, it was at the head for 0.4 s.
      float sharpest = 0.f;
      int atTheHead = 0;
      Vector3 facing = camera->node().forward();
      for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        sharpest = std::max(sharpest, TurnBetween(facing, camera->node().forward()));
        facing = camera->node().forward();
        if (eyeDistance() < 1.5f) ++atTheHead;
      }
      if (allowed > 0.f) {
        EXPECT_LT(sharpest, 5.f) << "cut over to a line";
        EXPECT_LE(atTheHead, 7) << "at the head on its way over";
      }
      RunSeconds(1.f);
      EXPECT_TRUE(looksAtTheHead());
      if (allowed == 0.f) {
        EXPECT_LT(eyeDistance(), 1.f) << "pulled in to the head";
      } else {
        EXPECT_GT(eyeDistance(), 2.5f) << "not at the back of the head";
        EXPECT_FALSE(Within(camera->node().position(), pivot + c.centre, c.size));
        EXPECT_GT(camera->node().position().y, hero->GetPosition().y + 0.3f) << "above the ground";
        if (c.allowance == &ThirdPersonCamera::m_fHemmedInDip) {
          EXPECT_LT(pitch(), c.under > 0.f ? follow->m_fFollowPitchMin : 10.f - 4.f) << "flatter";
          EXPECT_GE(pitch(), follow->m_fFollowPitchMin - c.under - 0.05f);
          EXPECT_NEAR(yaw(), 0.f, 0.05f);
        } else {
          EXPECT_NEAR(pitch(), 10.f, 0.05f);
          // Turned right, the camera stands to the left of its own line, where the post is not.
          EXPECT_GT(yaw(), 4.f) << "turned to the side that passes the post";
          EXPECT_LE(yaw(), allowed + 0.05f);
          // Turned by a drag while it stands to the side, the camera's own line is the one that the drag gave it.
          follow->m_fFollowEulerY = 15.f;
          follow->UpdateFollowData();
          RunFrames(1);
        }
      }
      block->SetActive(false);
      RunSeconds(1.f);
      EXPECT_NEAR(pitch(), 10.f, 0.05f) << "its own line again";
      EXPECT_NEAR(yaw(), follow->m_fFollowEulerY, 0.05f);
      EXPECT_NEAR(eyeDistance(), 9.f, 0.05f);
      follow->m_fFollowEulerY = 0.f;
      follow->UpdateFollowData();
      RunSeconds(1.f);
      (*follow).*c.allowance = 0.f;
      follow->m_fHemmedInUnder = 0.f;
      follow->m_fHemmedInLift = 0.f;
    }
  }
}

/// A walker who steps to and fro where its camera's own line reads about as near as sends the camera looking for
/// another, under a crown that hangs over that line or before a trunk close behind the head, has the camera ease over
/// to one line and keep it, as far back as that line lets it: it turns by no more in a frame than easing allows, and
/// once there it stays. So it does where a wall just behind the trunk pulls in the line that it turns to as well, and
/// only the room that its own line needs before it goes back holds it there. Among the pines west of the house the
/// camera left its line and came back by turns, and cut its heading by 25 degrees in one frame where a line on its way
/// over was at the head.
TEST_F(Cameras, AWalkerWhoseLineHoversAboutTheHemmedInDistanceIsSeenFromOneLine) {
  FollowNineMetresOutAlongZ();
  // As the sample allows on foot.
  follow->m_fHemmedInLift = 80.f;
  follow->m_fHemmedInDip = 30.f;
  follow->m_fHemmedInSwing = 40.f;
  const Vector3 start = hero->GetPosition();
  const Vector3 pivot = start + Vector3(0, 1.6f, 0);
  const Vector3 back = -camera->node().forward();
  const auto eyeDistance = [&] {
    return Vector3::Distance(camera->node().position(), hero->GetPosition() + Vector3(0, 1.6f, 0));
  };
  struct Case {
    const char* name;
    bool crown;  // else a trunk
    float wall;  // how far behind the head a wall just behind the trunk is centred, or 0 for none
    float kept;  // how far back the line that the camera keeps lets it stand, at least
  };
  const Case cases[] = {
      {"crown", true, 0.f, 4.f},
      {"trunk", false, 0.f, 4.f},
      // The line that the camera turns to, 28 degrees off its own, reads 1.8 m: within 0.25 m of its own at 1.59 m,
      // which would take it back were that line's room not held to `kClearBy` more than sends it looking.
      {"trunk before a wall", false, 2.325f, 1.7f},
      // Its own line at 1.59 m has room enough for the search for flatter and turned lines too, but not the 0.5 m more
      // that takes it back from the line 50 degrees steeper over the blocks: it went there and back each frame.
      {"trunk before a farther wall", false, 2.4f, 4.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The line back reads about 2.5 m under the crown, about 1.5 m before the trunk, with the walker where it started.
    Ref<Node> obstacle, wall;
    if (c.crown) {
      obstacle = AddBall(ELayerName::Floor, pivot + back * 4.f + camera->node().up() * 2.1f, 2.f);
    } else {
      obstacle = AddBlock(ELayerName::Floor, pivot + Vector3(0.f, 0.f, -2.3f), {0.8f, 6.f, 0.4f});
    }
    // Its face 2.5 cm behind the trunk's, or 10 cm.
    if (c.wall > 0.f) wall = AddBlock(ELayerName::Floor, pivot + Vector3(0.f, 0.f, -c.wall), {8.f, 6.f, 0.4f});
    // Its line clear of that distance first, and then by turns within it and not, 10 cm a step, at a walker's pace.
    hero->SetPosition(start + Vector3(0.f, 0.f, 0.4f));
    RunSeconds(1.f);
    Vector3 facing = camera->node().forward();
    float sharpest = 0.f, steadiest = 0.f, pulledBack = 0.f;
    for (int frame = 0; frame < 90; ++frame) {
      hero->SetPosition(start + Vector3(0.f, 0.f, frame % 2 ? 0.05f : -0.05f));
      const float was = eyeDistance();
      RunFrames(1);
      const float turn = TurnBetween(facing, camera->node().forward());
      facing = camera->node().forward();
      sharpest = std::max(sharpest, turn);
      if (frame >= 30) {
        steadiest = std::max(steadiest, turn);
        pulledBack = std::max(pulledBack, was - eyeDistance());
      }
    }
    // Easing over to a line 20 degrees away turns it by 3 degrees in a frame at most; it cut by 27.
    EXPECT_LT(sharpest, 5.f) << "cut over to a line";
    EXPECT_LT(steadiest, 0.1f) << "left its line and came back by turns";
    EXPECT_LT(pulledBack, 0.2f) << "pulled back in by its own line";
    EXPECT_GT(eyeDistance(), c.kept) << "not on a line with room";
    obstacle->SetActive(false);
    if (wall) wall->SetActive(false);
    hero->SetPosition(start);
    RunSeconds(1.f);
  }
}

TEST_F(Cameras, AZoneBlendsToItsPresetAndBack) {
  const auto zone = New<Node>("Zone");
  const float distanceMin = follow->m_fDistFactorMin, yaw = follow->m_fFollowEulerY;
  BlendTo(zone, 0.5f);
  RunSeconds(0.25f);
  EXPECT_GT(follow->m_fDistFactorMin, 3.f);
  EXPECT_LT(follow->m_fDistFactorMin, distanceMin);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(follow->m_fDistFactorMin, 3.f);
  EXPECT_FLOAT_EQ(follow->m_fFollowEulerY, 30.f);

  follow->ResetParam(New<Node>("Other zone"), 0.5f);
  RunSeconds(1.f);
  EXPECT_FLOAT_EQ(follow->m_fDistFactorMin, 3.f) << "only the zone that started it ends it";
  follow->ResetParam(zone, 0.5f);
  RunSeconds(1.f);
  EXPECT_FLOAT_EQ(follow->m_fDistFactorMin, distanceMin);
  EXPECT_FLOAT_EQ(follow->m_fFollowEulerY, yaw);
}

TEST_F(Cameras, ABlendOfNoTimeOrCutShortInItsFirstFrameLandsAtOnce) {
  for (const bool cutShort : {false, true}) {
    BlendTo(New<Node>("Zone"), cutShort ? 1.f : 0.f);
    if (cutShort) follow->ImmediatelyLerp();
    RunFrames(2);
    EXPECT_FLOAT_EQ(follow->m_fDistFactorMin, 3.f) << cutShort;
    EXPECT_FLOAT_EQ(follow->m_fFollowFactor, 0.5f) << cutShort;
    EXPECT_FALSE(ThirdPersonCameraLerp::Instance().IsLearp()) << cutShort;
    RunSeconds(0.5f);
    EXPECT_TRUE(IsFinite(camera->node().position())) << cutShort;
    follow->SetDefaultData(6.f, 12.f, 0.f, 60.f, -0.23f, -0.3f, 100.f, 45.f, 1.f);
  }
}

/// A story leaves the camera turned its own way, and its return flies the camera to the preset's place: that is where
/// the follow camera puts the camera once it takes over again, turned as the return turns it, so that it takes over
/// without a jump. Only the height that the camera never eases to, one of 0 or less, leaves the height as it is.
TEST_F(Cameras, APresetsPlaceIsWhereTheFollowCameraTakesOverFrom) {
  for (const float height : {1.6f, -0.3f}) {
    follow->SetDefaultData(1.5f, 14.f, 0.f, 60.f, height, height - 0.2f, 30.f, 18.f, 0.6f);
    RunSeconds(2.f);
    const Vector3 followed = camera->node().position();
    follow->Pause();
    camera->node().set_eulerAngles({40.f, 200.f, 0.f});
    const Vector3 place = follow->GetPositionForData(*follow->GetInitData());
    camera->node().set_eulerAngles(follow->GetEulerForData(*follow->GetInitData()));
    follow->Resume();
    RunFrames(2);
    EXPECT_LT(Vector3::Distance(place, followed), 0.02f) << height;
    EXPECT_LT(Vector3::Distance(camera->node().position(), followed), 0.02f) << height;
  }
}

TEST_F(Cameras, WithoutItsCameraOrPlayerAPresetHasNoPlace) {
  const ThirdPersonCameraData preset;
  EXPECT_NE(follow->GetPositionForData(preset), Vector3::zero);
  const Ref<ThirdPersonCamera> loose = New<Node>("Loose")->AddComponent<ThirdPersonCamera>();
  EXPECT_EQ(loose->GetPositionForData(preset), Vector3::zero);
  EXPECT_EQ(loose->Getposition(1.f, 2.f, 0.f, 0.f, 0.5f), Vector3::zero);
}

TEST_F(Cameras, TheOrbitAndRoleCreationCamerasComeFromASceneFile) {
  hero->Release();
  RunFrames(2);
  const auto bundle = OpenBundle("cameras.ab", {{"cameras.node.json", R"({"children": [
    {"name": "Orbit", "components": [{"class": "Camera"}, {"class": "tarvek.CameraSipn", "minDistance": 2,
                                     "maxDistance": 9}]},
    {"name": "Stage", "components": [{"class": "CreatRoleCamer", "m_isFreeCamera": true, "m_fDistFactorMin": 4,
                                      "m_fDistFactorMax": 4}]}]})"}});
  const auto cameras = bundle->LoadAsset<Node>("cameras")->Clone();
  const auto orbit = cameras->FindChild("Orbit")->GetComponent<tarvek::CameraSipn>();
  const auto stage = cameras->FindChild("Stage")->GetComponent<CreatRoleCamer>();
  ASSERT_TRUE(orbit && stage);
  EXPECT_TRUE(stage->FreeCamera());
  stage->set_FreeCamera(false);
  EXPECT_FALSE(stage->FreeCamera());

  // The orbit camera turns its camera round its look-at point, and keeps within its limits.
  const Ref<Node> eye = &orbit->node();
  orbit->SetTargetPos(At(50, 50));
  orbit->SetCamPos(At(50, 40) + Vector3(0, 5, 0));
  RunFrames(2);
  const Vector3 before = eye->position();
  Drag({100, 128}, {60, 0}, 8);
  RunSeconds(1.f);
  EXPECT_GT(Vector3::Distance(eye->position(), before), 1.f);
  EXPECT_NEAR(Vector3::Distance(eye->position(), At(50, 50)), 9.f, 0.05f) << "as far as it may be";
  eye->SetActive(false);

  // The stage turns with a drag and faces the front again on `Resume`.
  const auto figure = New<Node>("Figure");
  figure->set_position(At(20, 20));
  stage->AttachGameObject(figure, false);
  RunFrames(2);
  stage->Pause();
  stage->m_fFollowEulerY = 20.f;
  stage->Resume();
  RunFrames();
  EXPECT_NEAR(Math::DeltaAngle(camera->node().eulerAngles().y, CreatRoleCamer::kFrontYaw), 0.f, 0.01f);
  EXPECT_EQ(camera->node().localPosition().y, 0.f);
  EXPECT_TRUE(IsFinite(camera->node().position()));
}

}  // namespace
