#pragma once

#include <optional>

#include "engine/controls/graphics/graphic.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/pipeline/render_view.h"

namespace Engine {

class Canvas;

/// Turns the tree of one root canvas into draws. Graphics in a row that are drawn alike share a mesh, in the root's
/// space. The tree is read anew for each render, so nothing has to report a move; a mesh is refilled only when what
/// goes into it differs from last time, and only its positions when its graphics merely moved. What lies wholly outside
/// the masks above it is left out.
class CanvasBatcher {
 public:
  void Submit(const Canvas& root, RenderView& view);

 private:
  /// What a node inherits from those above it.
  struct Scope {
    Matrix4x4 toRoot;
    float alpha = 1.f;
    bool canvasIsShown = true;
    uint8_t maskDepth = 0;
    /// The scissor of the rectangle masks above.
    std::optional<Rect> clip;
    /// Where the stencil masks above let anything show, a pixel wider, for what lies in the canvas's plane: what stands
    /// out of it may look elsewhere through a perspective.
    std::optional<Rect> maskArea;
    /// Below a mask that draws nothing.
    bool isHidden = false;
  };

  /// A canvas with a sorting order of its own, waiting for its turn.
  struct Sheet {
    const Canvas* canvas;
    Scope scope;
  };

  struct State {
    Material* material;
    Texture* texture;
    int sortingLayer;
    int sortingOrder;
    StencilState stencil;
    bool writeColor;
    std::optional<Rect> clip;

    bool operator==(const State&) const = default;
  };

  /// One graphic's share of a batch.
  struct Piece {
    const VertexBuilder* mesh;
    int64_t meshStamp;
    Matrix4x4 toRoot;
    Color tint;

    /// Whether its vertices differ only in where they are.
    bool HasContentOf(const Piece& other) const { return meshStamp == other.meshStamp && tint == other.tint; }
    bool operator==(const Piece& other) const;
  };

  /// The extent of a filled piece's vertices where they were last placed, and once measured in their own space, so
  /// that a piece which keeps its place, or is only moved and scaled along the axes, counts for the mesh's bounds
  /// without a walk over its vertices. Both hold until the batch is refilled.
  struct PieceExtent {
    Mesh::Extent placed;
    Mesh::Extent own;
    bool isOwnKnown = false;
  };

  /// What the mesh holds for one piece: the piece as it was filled, where its vertices lie, and where its share of the
  /// channels starts. Only compared: the graphic may be gone.
  struct Filled {
    Piece piece;
    PieceExtent extent;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
  };

  struct Batch {
    State state;
    std::vector<Piece> pieces;
    /// By piece, as the mesh holds them.
    std::vector<Filled> filled;
    /// The mesh's channels but its positions, kept so that a piece whose content changes writes only its own share.
    std::vector<Color32> colors;
    std::vector<Vector2> uv;
    std::vector<Vector2> rectUv;
    std::vector<int> indices;
    Ref<Mesh> mesh = New<Mesh>();
  };

  void Visit(const Node& node, Scope scope);
  void AddMasked(const Node& node, const Graphic& graphic, bool showGraphic, Scope scope);
  void VisitChildren(const Node& node, const Scope& scope);
  static Matrix4x4 Place(const Matrix4x4& parentToRoot, const Node& child);
  /// False when it draws nothing.
  bool Add(const Graphic& graphic, const Scope& scope, StencilOp stencilOp, bool writeColor);
  void SnapToPixels(Matrix4x4& toRoot) const;
  Batch& BatchFor(const State& state);
  /// Brings the batch's mesh up to date with its pieces.
  static void Fill(Batch& batch);
  static void Refill(Batch& batch);
  /// Writes again only the pieces that moved or changed, when each has as many vertices and indices as the one
  /// filled in its place. False if some has not.
  static bool Update(Batch& batch);
  /// The batch's channels but its positions, as bits.
  enum Channels : uint8_t { kColors = 1, kUv = 2, kRectUv = 4, kIndices = 8, kAllChannels = 15 };
  /// Writes the piece's colours, coordinates and indices into the batch's channels, from those starts on. When it
  /// `Compares`, it returns those of the channels in which a bit changed; a refill, which passes them all, does not.
  template <bool Compares>
  static uint8_t WriteContent(const Piece& piece, size_t base, size_t indexBase, Batch& batch);
  /// Gives the mesh those of the batch's channels.
  static void PassContent(Batch& batch, uint8_t channels);
  /// Writes the piece's vertices in the root's space from `next` on, and learns where they lie.
  static void PlacePiece(const Piece& piece, Vector3* next, PieceExtent& extent);

  std::vector<Sheet> m_sheets;
  /// Those beyond the count are kept for their memory.
  std::vector<Batch> m_batches;
  size_t m_batchCount = 0;

  // Of the walk in progress.
  const RenderView* m_view = nullptr;
  const Canvas* m_sheet = nullptr;
  Material* m_defaultMaterial = nullptr;
  Texture* m_white = nullptr;
  Vector2 m_screenCorner;
  float m_scale = 1.f;
  bool m_pixelPerfect = false;
};

}  // namespace Engine
