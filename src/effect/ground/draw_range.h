#pragma once

#include <unordered_map>
#include <vector>

#include "base/math/color.h"
#include "core/core_singleton.h"
#include "logic/object/logic_object_base.h"

class CustomTimer;

/// Shows areas of effect, for debugging. Outlines lie on the ground and use the line renderer of the node that is
/// given. A zero `forward` means the node's own. Angles are degrees.
class DrawRange final : public CoreSingleton<DrawRange> {
 public:
  static constexpr Color COLOR_GREEN{0.f, 1.f, 0.f, 0.2f};
  static constexpr Color COLOR_RED{1.f, 0.f, 0.f, 0.2f};

  // One timed shape shows at a time: the next hides it. A harm range with a time of 0 shows for 0.2 s.
  /// An angle of 0, or of 360 or more, is the whole circle.
  void DrawCircleHarmRange(const Ref<LogicObjectBase>& ob, const Vector3& center, const Vector3& forward,
                           float HarmRadius, float HarmAngle, float showRangeTime);
  void DrawRectHarmRange(const Ref<LogicObjectBase>& ob, const Vector3& center, const Vector3& forward, float length,
                         float width, float showRangeTime);
  /// A filled sector at the node.
  void DrawMeshRange(Engine::Node& go, float radius, float angle, const Vector3& forward, float time);
  void clearHarmRange(const Ref<LogicObjectBase>& ob);

  static void DrawCircle(Engine::Node& node, const Vector3& center, float radius);
  static void DrawSector(Engine::Node& node, const Vector3& center, float angle, float radius, const Vector3& forward);
  static void DrawRectangle(Engine::Node& node, const Vector3& center, float length, float width,
                            const Vector3& forward);
  /// Straight, whatever the ground does.
  static void DrawLine(Engine::Node& node, const Vector3& start, const Vector3& end);
  /// Switches the node's outline off.
  static void endDraw(const Ref<Engine::Node>& node);

  /// The node that shows this owner's filled sector. It is off when new.
  Ref<Engine::Node> GetMeshRenderer(Engine::Node& owner);
  /// Gives that node a piece of a ring about its +z.
  static void DrawSector(const Ref<Engine::Node>& render, float radiusLong, float radiusShort, float angle);

  // Red shapes that replace each other on one shared node.
  /// A fan from the first vertex.
  static Ref<Engine::Node> CreateMesh(const std::vector<Vector3>& vertices);
  static void DrawRectangleSolid(const Engine::Node& node, const Vector3& bottomMiddle, float length, float width);
  /// In the xy plane, on the side that the node faces.
  static void DrawRectangleSolid2D(const Engine::Node& node, float distance, float length, float width);

  static bool IsFacingRight(const Engine::Node& node);
  static void FacingRight(Engine::Node& node);
  static void FacingLeft(Engine::Node& node);
  /// These three see the world from above: x and z.
  static Vector2 GetVector2(const Vector3& a) { return {a.x, a.z}; }
  static Vector2 GetDirection(const Engine::Node& a, const Engine::Node& b);
  static float GetDistance(const Engine::Node& a, const Engine::Node& b) { return GetDirection(a, b).magnitude(); }

 private:
  void ShowOutlineFor(Engine::Node& node, float time);
  void HideAfter(float time);
  void HideTimedShape();
  void OnTimeUp(const Ref<CustomTimer>& timer, const Any& parameter);

  Ref<CustomTimer> m_timer;
  Weak<Engine::Node> m_timedOutline;
  Weak<Engine::Node> m_timedSector;
  std::unordered_map<Weak<Engine::Node>, Ref<Engine::Node>> m_rangeMeshRender;
};
