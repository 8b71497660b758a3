#pragma once

#include <array>
#include <memory>

#include "engine/render/internal/painter.h"
#include "engine/render/material/shader.h"

namespace Engine {

class Renderer;

struct Replacement {
  Ref<Shader> shader;
  std::string tag;
};

/// The draws of one render, sorted into stages. Lists are pooled, so a render allocates nothing once it is warm, and a
/// render inside another has its own.
class DrawList {
 public:
  struct GiveBack {
    void operator()(DrawList* list) const;
  };
  using Borrowed = std::unique_ptr<DrawList, GiveBack>;
  static Borrowed Borrow();

  /// Who is to draw something.
  struct Audience {
    bool camera = true;
    bool sun = false;
  };

  struct Survivor {
    Ref<Renderer> renderer;
    Bounds bounds;
    Audience audience;
  };

  /// `distance` is what the view sorts by, which grows with the distance from the eye.
  void Add(const DrawCall& draw, float distance);
  void AddDecal(const DrawCall& draw);
  void Project(const Frustum& volume, int layerMask, Material& material, const PropertySheet* properties);
  void Sort();
  /// Drops every draw added.
  void ForgetDraws();
  bool isEmpty() const { return m_entries.empty(); }

  /// Whether some draw casts a shadow and some draw would show one.
  bool NeedsShadowMap() const { return m_hasCaster && m_hasReceiver; }
  void PaintShadowCasters(Painter& painter) const;
  void PaintOpaque(Painter& painter) const { Paint(m_opaque, &Audience::camera, painter); }
  void PaintDecals(Painter& painter) const { Paint(m_decals, &Audience::camera, painter); }
  void PaintTransparent(Painter& painter) const { Paint(m_transparent, &Audience::camera, painter); }

  /// The renderers that culling kept.
  std::vector<Survivor> survivors;
  /// Applies to the draws added from now on.
  Audience audience;
  /// Set before any draw is added.
  Replacement replacement;

 private:
  struct Entry {
    DrawCall draw;
    Technique technique;
    Audience audience;
    /// Whether it may join others that differ from it only in their matrices, in one instanced draw.
    bool instanceable;
  };

  struct Place {
    int64_t major;
    uint64_t minor;
    size_t entry;

    auto operator<=>(const Place&) const = default;
  };

  /// What the draws of one material need of it, found once a render: nothing that a render runs may change a material.
  struct MaterialFacts {
    const Material* material = nullptr;
    Technique technique;
    int queue = 0;
    bool castsShadows = false;
    bool isLit = false;
  };

  /// In order of its places: the same order as `std::ranges::sort`, in fewer steps for many.
  void SortStage(std::vector<Place>& stage);
  /// Null when the draw is not to be made; else the facts of its material.
  const MaterialFacts* Store(const DrawCall& draw);
  const MaterialFacts& FactsOf(const Material& material);
  Technique TechniqueOf(const Material& material) const;
  void Paint(const std::vector<Place>& stage, bool Audience::*viewer, Painter& painter) const;
  /// Draws `first` with the entries after `next` in the stage that it can take as instances, and returns the place
  /// after the last one taken.
  size_t PaintInstanced(const Entry& first, const std::vector<Place>& stage, size_t next, bool Audience::*viewer,
                        int passes, Painter& painter) const;
  void Clear();

  std::vector<Entry> m_entries;
  std::vector<Place> m_opaque;
  std::vector<Place> m_decals;
  std::vector<Place> m_transparent;
  /// Room for sorting a stage.
  std::vector<Place> m_spare;
  bool m_hasCaster = false;
  bool m_hasReceiver = false;
  /// Found since the draws were last forgotten, each in the place that its address picks.
  std::array<MaterialFacts, 16> m_facts;
  /// The matrices of the instanced draw being painted: room kept between paints, not state.
  mutable std::vector<DrawInstance> m_instances;
};

}  // namespace Engine
