#pragma once

#include <memory>

#include "base/math/geometry.h"
#include "engine/scene/component.h"

namespace Engine {

class CollisionShape;
class Mesh;
struct CollisionProxy;

/// A shape that queries hit and triggers notice. It follows its node's pose, scale and layer, and is absent while it
/// or its node is switched off.
class Collider : public Component {
 public:
  ~Collider() override;

  /// In the world. Of no size while it is absent.
  PROPERTY Bounds bounds() const;
  std::string ToString() const;

  /// Queries hit it either way.
  STORED bool isTrigger = false;

 protected:
  Collider();

  template <class T>
  void Change(T& field, const T& value) {
    field = value;
    OnMoved();
  }

 private:
  friend class PhysicsWorld;

  /// The shape as it now stands in the world.
  virtual CollisionShape MakeShape() const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void OnMoved() noexcept final;

  std::unique_ptr<CollisionProxy> m_proxy;  // while it is in the world
};

class BoxCollider final : public Collider {
 public:
  PROPERTY const Vector3& center() const { return m_center; }
  void set_center(const Vector3& center) { Change(m_center, center); }
  PROPERTY const Vector3& size() const { return m_size; }
  void set_size(const Vector3& size) { Change(m_size, size); }

 private:
  CollisionShape MakeShape() const override;

  STORED Vector3 m_center;
  STORED Vector3 m_size = Vector3::one;
};

/// Under an uneven scale it stays round, and takes the largest.
class SphereCollider final : public Collider {
 public:
  PROPERTY const Vector3& center() const { return m_center; }
  void set_center(const Vector3& center) { Change(m_center, center); }
  PROPERTY float radius() const { return m_radius; }
  void set_radius(float radius) { Change(m_radius, radius); }

 private:
  CollisionShape MakeShape() const override;

  STORED Vector3 m_center;
  STORED float m_radius = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  PROPERTY const Vector3& center() const { return m_center; }
  void set_center(const Vector3& center) { Change(m_center, center); }
  PROPERTY float radius() const { return m_radius; }
  void set_radius(float radius) { Change(m_radius, radius); }
  /// From tip to tip.
  PROPERTY float height() const { return m_height; }
  void set_height(float height) { Change(m_height, height); }
  /// Along x, y or z: 0, 1 or 2. Any other number counts as y.
  PROPERTY int direction() const { return m_direction; }
  void set_direction(int direction) { Change(m_direction, direction); }

 private:
  CollisionShape MakeShape() const override;

  STORED Vector3 m_center;
  STORED float m_radius = 0.5f;
  STORED float m_height = 1.f;
  STORED int m_direction = 1;
};

/// Triangles, which are hit from the front only. It is scenery, which sets off no trigger; as a trigger itself, its
/// volume is the mesh's convex hull.
class MeshCollider final : public Collider {
 public:
  /// Set it again after changing the mesh.
  PROPERTY const Ref<Mesh>& sharedMesh() const { return m_sharedMesh; }
  void set_sharedMesh(const Ref<Mesh>& mesh) { Change(m_sharedMesh, mesh); }

 private:
  CollisionShape MakeShape() const override;

  STORED Ref<Mesh> m_sharedMesh;
};

/// Settings that scenes and scripts put beside a trigger. There are no dynamics: only its node moves it.
class Rigidbody final : public Component {
 public:
  STORED bool useGravity = true;
  STORED bool isKinematic = false;
};

/// For an enabled component on a collider's node. It hears of each other node's collider that overlaps it, when one of
/// the two is a trigger. The calls come after each fixed step, and may do anything.
class NATIVE ITriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  /// On each step after the one that entered.
  virtual void OnTriggerStay(Collider& /*other*/) {}
  /// Also when the other one was switched off, but not when it was destroyed.
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  ~ITriggerListener() = default;
};

}  // namespace Engine
