#pragma once

#include <optional>

#include "logic/camera/follow_camera_control.h"
#include "world/camera/third_person_camera_lerp.h"

/// The local player's camera. Its pose follows from nine settings, chiefly the follow factor: 0 is nearest and 1
/// farthest. A pinch changes that factor, a drag turns the camera, and obstacles pull it in.
class ThirdPersonCamera final : public FollowCameraControl {
 public:
  /// The newest one, while it exists.
  PROPERTY static Ref<ThirdPersonCamera> Instance() { return s_instance.Lock(); }

  /// Its present settings become the default preset.
  void Create() override;
  void Update() override;
  void Pause();
  void Resume();

  /// Applies the settings: distance, height target, yaw and pitch.
  void UpdateFollowData();
  void SetFactor(float factor);
  /// Puts the camera where it belongs. `bSmooth` has no effect, here and below.
  void UpdateCamerePos(bool bSmooth);
  void CalCameraTargetPosition();
  void SetCameraTargetPosition(const Vector3& vPosition);
  /// A height of 0 or less is never approached.
  void SetCameraHeight(float fHeight);
  /// These turn the camera itself and leave the settings alone.
  void SetCameraYaw(float fTargetYaw);
  void SetCameraPitch(float fTargetPitch);
  void SetYAngle(float fAngle);
  /// In pixels: the screen's width is two turns.
  void RotateCamera(float fRotateDistance, bool bSmooth);
  /// The mask of the obstacles.
  void SetTarrigerLayer(int layer);

  PROPERTY bool FreeCamera() const { return m_isFreeCamera; }
  void set_FreeCamera(bool free) { m_isFreeCamera = free; }
  PROPERTY float CameraFV() const { return m_CameraFV; }
  void set_CameraFV(float fieldOfView);
  PROPERTY bool MouseWheelIsLock() const { return m_isMouseWheelLock; }
  void set_MouseWheelIsLock(bool locked) { m_isMouseWheelLock = locked; }

  // ----- Presets: see `ThirdPersonCameraLerp`

  Ref<ThirdPersonCameraData> GetInitData() const;
  void SetDefaultData(float fDistFactorMin, float fDistFactorMax, float fFollowPitchMin, float fFollowPitchMax,
                      float fFollowOffsetMinY, float fFollowOffsetMaxY, float fFollowEulerY, float fFollowEulerX,
                      float fFollowFactor);
  void SetData(const Ref<ThirdPersonCameraData>& data);
  void SetData(const Ref<Engine::Node>& go, float TotalTime, float fDistFactorMin, float fDistFactorMax,
               float fFollowPitchMin, float fFollowPitchMax, float fFollowOffsetMinY, float fFollowOffsetMaxY,
               float fFollowEulerY, float fFollowEulerX, float fFollowFactor, EEaseType easeType);
  void ResetParam(const Ref<Engine::Node>& go, float TotalTime);
  void ImmediatelyLerp();

  /// Where the camera stands once it follows with a preset, turned as `GetEulerForData` turns it, and with nothing in
  /// the way: a story's camera comes back there, and the follow camera takes over from there without a jump. Zero
  /// without a camera or a followed node.
  Vector3 GetPositionForData(const ThirdPersonCameraData& data) const;
  /// The same from loose settings, as the camera faces now.
  Vector3 Getposition(float fDistFactorMin, float fDistFactorMax, float fFollowOffsetMinY, float fFollowOffsetMaxY,
                      float fFollowFactor) const;
  /// The preset's yaw, but the present pitch.
  Vector3 GetEulerForData(const ThirdPersonCameraData& data) const;

  /// No obstacle brings the camera nearer, so it may stand behind a wall; nor does it come nearer than the player's
  /// head can be seen from, whatever this says. With 0 or less the distance stays as it is.
  STORED float m_fDistFactorMin = 6.f;
  STORED float m_fDistFactorMax = 12.f;
  STORED float m_fFollowPitchMin = 0.f;
  STORED float m_fFollowPitchMax = 60.f;
  STORED float m_fFollowEulerX = 45.f;
  STORED float m_fFollowFactor = 1.f;
  /// The height targets at the factors 0 and 1.
  STORED float m_fFollowoffestMiniY = -0.23f;
  STORED float m_fFollowoffestMaxY = -0.3f;
  STORED float m_fFollowEulerY = 100.f;
  /// Whether a drag changes the pitch too.
  STORED bool m_isFreeCamera = false;
  /// Below this pitch the camera comes closer.
  STORED float m_fAutoIndentX = 0.f;
  /// For a camera that is attached later; 0 keeps that camera's own.
  STORED float m_CameraFV = 0.f;
  /// When what stands close behind the player would bring the camera to the player's head, or a crown that hangs over
  /// its line brings it within 2.5 m, where the head and shoulders fill the view under the leaves, the camera looks for
  /// another line back from the head on which it has room, and eases over to the one of them on which it stands
  /// farthest back; once its own line has room again, by half a metre more than would send it looking, it eases back
  /// to it. These say how far, in degrees, such a line may leave its own: looking down more steeply, over what is in
  /// the way; looking down less steeply, never below `m_fFollowPitchMin` but by `m_fHemmedInUnder`, under what
  /// overhangs the line from above, as a tree's crown; and turned to either side, past what stands in it, as a post; or
  /// flatter or steeper and turned at once. 0 never. The camera goes over to another line without cutting to it, by no
  /// line that brings it nearer the head than it stands, and turns past those on its way that bring it within 2.5 m of
  /// the head, where the head and shoulders fill the view, at a steady pace. However much `m_fHemmedInLift` allows, a
  /// steeper line looks down by 80 degrees at most: nearer straight down, the view would turn over. Where a flatter or
  /// turned line is allowed too, a steeper one is looked for only when none of those takes the camera clear of the
  /// head, since looking down over a crown it sees the head between the leaves and nothing more.
  STORED float m_fHemmedInLift = 0.f;
  STORED float m_fHemmedInDip = 0.f;
  STORED float m_fHemmedInSwing = 0.f;
  /// How far, in degrees, a flatter line may go below `m_fFollowPitchMin`, to look up at the player from under a crown
  /// that hangs too low for any line level with the head; drags still stop at `m_fFollowPitchMin`. 0 never.
  STORED float m_fHemmedInUnder = 0.f;

 private:
  void OnStart() override;

  void AttachMainCamera();
  void Zoom(float pinch);
  void TurnByDrag();
  /// Whether a cast along a line back was made, and what it found: how far back on the line the camera may stand, or
  /// none when the way is clear.
  struct Cast {
    bool made = false;
    std::optional<float> pulledIn;
  };
  /// A line back from the player's head, in degrees from the camera's own: steeper by `lift`, turned by `swing`.
  struct Offset {
    float lift = 0.f;
    float swing = 0.f;
    bool operator==(const Offset&) const = default;
  };

  /// The distance back from the player's head at which the camera stands this frame: as far as its zoom says, or
  /// in front of what stands in the way, with its lens clear of it, but never nearer than `BodyClearance`. `known` is
  /// the cast along that line that was already made this frame, if one was.
  float NextDistance(const Vector3& pivot, const Vector3& backwards, const Cast& known);
  /// The nearest that the camera ever comes: the settings' nearest, or `BodyClearance` where that is farther.
  float NearestDistance() const;
  /// As far as the zoom says, but no nearer than `NearestDistance`.
  float WantedDistance() const;
  /// What a cast along a line back finds: how far back on it the camera may stand when something in the way keeps it
  /// nearer than the wanted distance, none when the way is clear, and whether the first thing in the way, within that
  /// distance and the lens's clearance, hangs over the line as a crown does: met well above the head, on a face that
  /// is not upright as a wall's.
  struct Pull {
    std::optional<float> distance;
    bool overhead = false;
  };
  /// The pull along that line, short of `wanted`: in front of what is in the way, with the lens clear of it, but never
  /// nearer than `BodyClearance`.
  Pull PullAlong(const Vector3& pivot, const Vector3& backwards, float wanted) const;
  /// The line back, within the hemmed-in settings, on which the camera stands farthest back, when its own line at
  /// `pitch` and `yaw`, which finds `own`, brings it close to the player's head: its own line when that has room, or
  /// the line that it is on when no other that it can reach without passing the head has more. The line found before
  /// is kept while it has room, so that the camera does not hop between lines as the player moves. `found` is what the
  /// cast along the line that it returns found, when it made one.
  Offset LineAround(const Vector3& pivot, float pitch, float yaw, const Pull& own, Cast& found);
  /// Eases the camera over to the line that `LineAround` finds, or back to its own once that is clear again, so that
  /// a camera hemmed in behind the player looks at the player from where it has room instead of at the back of its
  /// head. What the cast along the line that the camera now takes found, when one was made.
  Cast StepAroundObstacles(const Vector3& pivot);
  /// How far the corners of the attached camera's near plane reach from the camera: the lens sees into anything
  /// nearer than this. 0 without a camera.
  float NearPlaneReach() const;
  /// The nearest that the camera comes to the player's head, zoomed in or pulled in: nearer, the lens would be inside
  /// the player's own model and see the head from within. The model's half width is its collider's, or half a metre.
  float BodyClearance() const;
  /// How far the camera keeps from a surface that pulls it in: the reach of its lens and as much again as the cast's
  /// radius, so that grass and flowers, which have no collider, stay out of the lens too.
  float SurfaceClearance() const;
  /// While an obstacle holds the camera nearer than its zoom, the camera at `place` rises by as much as a zoom to that
  /// distance would raise it, so that it looks as a zoomed-in camera would, unless something above stops it sooner.
  /// The line back from the player is cast from the zoom's own height, so that the rise does not move the obstacle.
  float PulledInRise(const Vector3& place) const;
  Vector3 PlaceFor(float distanceMin, float distanceMax, float heightMin, float heightMax, float factor,
                   const Vector3& forward) const;

  static inline Weak<ThirdPersonCamera> s_instance;

  float m_fCameraScroollVelocity = 0.f;
  /// Degrees by which the camera looks down more steeply and is turned further than its settings say, to see past
  /// what hems it in, and the line that it eases to.
  float m_fLift = 0.f;
  float m_fLiftVelocity = 0.f;
  float m_fSwing = 0.f;
  float m_fSwingVelocity = 0.f;
  /// The yaw that the camera was left with, swing and all: any other was given it by a turn since.
  float m_fSwungYaw = 0.f;
  Offset m_aroundTo;
  /// Whether a search for a line was made since the camera last had room, and where a metre back along its own line
  /// the camera was then.
  bool m_bSearched = false;
  Vector3 m_vSearchedFrom;
  bool m_bRun = true;
  bool m_isMouseWheelLock = false;
};
