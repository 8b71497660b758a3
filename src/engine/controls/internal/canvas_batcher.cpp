#include "engine/controls/internal/canvas_batcher.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/ask_for_memory.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/internal/find_component.h"
#include "engine/render/material/material.h"
#include "engine/render/texture/texture_2d.h"

namespace Engine {
namespace {

Bounds BoxAround(const Rect& rect, const Matrix4x4& transform) {
  return Bounds(Vector3(rect.center()), Vector3::Abs(Vector3(rect.size()))).Transformed(transform);
}

Rect Flatten(const Bounds& box) { return {Vector2(box.min()), Vector2(box.size())}; }

Rect RectAround(const Rect& rect, const Matrix4x4& transform) { return Flatten(BoxAround(rect, transform)); }

/// Nearer than this to the canvas's plane, a perspective moves nothing by a visible amount.
bool LiesFlat(const Bounds& box) {
  constexpr float kDepth = 1e-3f;
  return std::abs(box.min().z) < kDepth && std::abs(box.max().z) < kDepth;
}

/// Most pieces are only moved and scaled along the axes, which needs a third of the arithmetic of a whole transform and
/// gives the same finite positions.
bool KeepsToTheAxes(const Matrix4x4& toRoot) {
  const float* m = toRoot.m;
  return m[1] == 0.f && m[2] == 0.f && m[4] == 0.f && m[6] == 0.f && m[8] == 0.f && m[9] == 0.f;
}

Vector3 AxisScale(const Matrix4x4& toRoot) { return {toRoot.m[0], toRoot.m[5], toRoot.m[10]}; }

/// Writes the vertices' positions in the root's space from `next` on, and returns the end of what it wrote.
Vector3* PlaceVertices(std::span<const UiVertex> vertices, const Matrix4x4& toRoot, Vector3* next) {
  if (KeepsToTheAxes(toRoot)) {
    const Vector3 scale = AxisScale(toRoot), offset = toRoot.position();
    for (const UiVertex& vertex : vertices) *next++ = Vector3::Scale(vertex.position, scale) + offset;
  } else {
    for (const UiVertex& vertex : vertices) *next++ = toRoot.MultiplyPoint3x4(vertex.position);
  }
  return next;
}

/// Where vertices of that extent lie once scaled along the axes and moved, as each of them is: rounding keeps the order
/// of what it rounds, so the figures are those of the placed vertices' own extent. False when some are not finite.
bool PlaceExtent(const Mesh::Extent& own, const Vector3& scale, const Vector3& offset, Mesh::Extent& placed) {
  for (int axis = 0; axis < 3; ++axis) {
    const bool flips = scale[axis] < 0.f;
    placed.low[axis] = (flips ? own.high : own.low)[axis] * scale[axis] + offset[axis];
    placed.high[axis] = (flips ? own.low : own.high)[axis] * scale[axis] + offset[axis];
    if (!std::isfinite(placed.low[axis]) || !std::isfinite(placed.high[axis])) return false;
  }
  return true;
}

/// Writes the value over the slot and, if it `Compares`, gathers into `differs` the bits in which the two differ: a
/// change too small for the value's own comparison still shows. Gathered over a walk and tested once after it, they
/// leave the walk no branch to take.
template <bool Compares, class T>
void Rewrite(T& slot, const T& value, uint64_t& differs) {
  using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  static_assert(sizeof(T) == sizeof(Bits));
  if constexpr (Compares) differs |= std::bit_cast<Bits>(slot) ^ std::bit_cast<Bits>(value);
  slot = value;
}

/// A canvas of many small widgets spends most of its walk waiting for each child, its list of components and then each
/// component to come from memory, one after the other, as they lie apart on the heap. They are asked for a few children
/// ahead, in three steps, each of which reads only what the step before asked for.
void AskAhead(const std::vector<Ref<Node>>& children, size_t i) {
  constexpr size_t kAhead = 2;
  const size_t count = children.size();
  if (i + 3 * kAhead < count) AskForMemory(children[i + 3 * kAhead].get());
  if (i + 2 * kAhead < count) __builtin_prefetch(children[i + 2 * kAhead]->components().data());
  if (i + kAhead < count) {
    for (const Ref<Component>& component : children[i + kAhead]->components()) __builtin_prefetch(component.get());
  }
}

}  // namespace

bool CanvasBatcher::Piece::operator==(const Piece& other) const {
  return meshStamp == other.meshStamp && tint == other.tint &&
         std::memcmp(toRoot.m, other.toRoot.m, sizeof toRoot.m) == 0;
}

void CanvasBatcher::Submit(const Canvas& root, RenderView& view) {
  const RectTransform* rect = FindOn<RectTransform>(root.node());
  if (!rect) return;
  m_view = &view;
  m_defaultMaterial = Graphic::defaultMaterial().get();
  m_white = Texture2D::whiteTexture().get();
  m_screenCorner = rect->rect().min();
  m_scale = root.scaleFactor();
  m_pixelPerfect = root.pixelPerfect();
  m_batchCount = 0;

  m_sheets.assign(1, {&root, {}});
  for (size_t i = 0; i < m_sheets.size(); ++i) {
    m_sheet = m_sheets[i].canvas;
    const size_t known = m_sheets.size();
    Visit(m_sheet->node(), m_sheets[i].scope);
    // Its own nested sheets go next, so that equal orders draw in the order of the tree.
    std::rotate(m_sheets.begin() + i + 1, m_sheets.begin() + known, m_sheets.end());
  }

  // One queue and one distance for all, and no depth test against the renderers beside them, so that only the sorting
  // order and the order of submission count: a fading model that writes depth stays under the panel above it.
  DrawCall draw{.matrix = root.node().localToWorld(),
                .bounds = Bounds(root.node().position(), Vector3::zero),
                .renderQueue = RenderQueue::Transparent,
                .layer = root.node().layer(),
                .ignoreDepth = true};
  for (Batch& batch : std::span(m_batches).first(m_batchCount)) {
    Fill(batch);
    draw.mesh = batch.mesh.get();
    draw.material = batch.state.material;
    draw.mainTexture = batch.state.texture;
    draw.sortingLayer = batch.state.sortingLayer;
    draw.sortingOrder = batch.state.sortingOrder;
    draw.stencil = batch.state.stencil;
    draw.writeColor = batch.state.writeColor;
    draw.clip = batch.state.clip;
    view.Submit(draw);
  }
}

void CanvasBatcher::Visit(const Node& node, Scope scope) {
  const auto [canvas, group, rectMask, rect, graphic, mask] =
      FindEachOn<Canvas, CanvasGroup, RectMask, RectTransform, Graphic, Mask>(node);
  const auto isOn = [](const Component* component) { return component && component->isActiveAndEnabled(); };
  if (canvas) {
    if (!canvas->isActiveAndEnabled()) return;
    if (canvas->overrideSorting && &node != &m_sheet->node()) {
      return m_sheets.push_back({canvas, {.toRoot = scope.toRoot, .alpha = scope.alpha}});
    }
    scope.canvasIsShown = m_view->Shows(node.layer());
  }
  if (isOn(group)) scope.alpha *= group->alpha();
  if (!(scope.alpha > 0.f)) return;
  if (isOn(rectMask) && rect) {
    const Rect own = RectAround(rect->rect(), scope.toRoot);
    scope.clip = scope.clip ? scope.clip->Intersection(own) : own;
  }

  if (isOn(graphic) && scope.canvasIsShown) {
    const bool isShown = node.layer() == Layers::Default || m_view->Shows(node.layer());
    if (isOn(mask) && scope.maskDepth < UINT8_MAX) {
      return AddMasked(node, *graphic, isShown && mask->showMaskGraphic, scope);
    }
    if (isShown) Add(*graphic, scope, StencilOp::Keep, true);
  }
  VisitChildren(node, scope);
}

/// The stencil buffer counts the masks that cover a pixel. A mask raises it for its children and lowers it after them.
/// What lies wholly outside the mask's mesh cannot pass the stencil test, so it is left out like what a rectangle mask
/// clips, and below a mask that draws nothing only canvases with their own sorting show.
void CanvasBatcher::AddMasked(const Node& node, const Graphic& graphic, bool showGraphic, Scope scope) {
  const bool isDrawn = Add(graphic, scope, StencilOp::Increment, showGraphic);
  ++scope.maskDepth;
  Scope inner = scope;
  inner.isHidden = !isDrawn;
  if (const Bounds box = BoxAround(graphic.m_built.bounds, scope.toRoot); isDrawn && LiesFlat(box)) {
    // A pixel's width more, for the graphics that snap to whole pixels and the mask that does not.
    const Vector2 margin = Vector2::one / m_scale;
    const Rect area = Rect::MinMaxRect(box.min().x - margin.x, box.min().y - margin.y, box.max().x + margin.x,
                                       box.max().y + margin.y);
    inner.maskArea = scope.maskArea ? scope.maskArea->Intersection(area) : area;
  }
  VisitChildren(node, inner);
  if (isDrawn) Add(graphic, scope, StencilOp::Decrement, false);
}

void CanvasBatcher::VisitChildren(const Node& node, const Scope& scope) {
  Scope inner = scope;
  const std::vector<Ref<Node>>& children = node.children();
  for (size_t i = 0; i < children.size(); ++i) {
    AskAhead(children, i);
    const Ref<Node>& child = children[i];
    if (!child->activeSelf()) continue;
    inner.toRoot = Place(scope.toRoot, *child);
    Visit(*child, inner);
  }
}

/// Most nodes of a canvas are neither turned nor scaled, and then only the last column changes: the same figures as
/// the whole product, for a fraction of the work.
Matrix4x4 CanvasBatcher::Place(const Matrix4x4& parentToRoot, const Node& child) {
  const Vector3& position = child.localPosition();
  const Quaternion& rotation = child.localRotation();
  const Vector3& scale = child.localScale();
  if (rotation.x == 0.f && rotation.y == 0.f && rotation.z == 0.f && rotation.w == 1.f && scale.x == 1.f &&
      scale.y == 1.f && scale.z == 1.f) {
    Matrix4x4 placed = parentToRoot;
    const Vector4 last = parentToRoot * Vector4(position, 1.f);
    std::memcpy(&placed.m[12], &last, sizeof last);
    return placed;
  }
  return parentToRoot * Matrix4x4::TRS(position, rotation, scale);
}

bool CanvasBatcher::Add(const Graphic& graphic, const Scope& scope, StencilOp stencilOp, bool writeColor) {
  const Graphic::Built& built = graphic.m_built;
  const Color tint = graphic.tint().WithAlpha(graphic.tint().a * scope.alpha);
  if (scope.isHidden || !built.isVisible || !(tint.a > 0.f)) return false;
  if (scope.clip || scope.maskArea) {
    const Bounds box = BoxAround(built.bounds, scope.toRoot);
    if (scope.clip && !scope.clip->Overlaps(Flatten(box))) return false;
    if (scope.maskArea && LiesFlat(box) && !scope.maskArea->Overlaps(Flatten(box))) return false;
  }

  const bool usesStencil = scope.maskDepth > 0 || stencilOp != StencilOp::Keep;
  Batch& batch =
      BatchFor({built.material ? built.material.get() : m_defaultMaterial,
                built.texture ? built.texture.get() : m_white, m_sheet->sortingLayerID, m_sheet->sortingOrder,
                usesStencil ? StencilState{CompareFunction::Equal, stencilOp, scope.maskDepth} : StencilState{},
                writeColor, scope.clip});
  batch.pieces.push_back({built.mesh.get(), built.stamp, scope.toRoot, tint});
  if (m_pixelPerfect || graphic.SnapsToPixels()) SnapToPixels(batch.pieces.back().toRoot);
  return true;
}

void CanvasBatcher::SnapToPixels(Matrix4x4& toRoot) const {
  for (int axis : {0, 1}) {
    toRoot(axis, 3) =
        std::floor((toRoot(axis, 3) - m_screenCorner[axis]) * m_scale + 0.5f) / m_scale + m_screenCorner[axis];
  }
}

CanvasBatcher::Batch& CanvasBatcher::BatchFor(const State& state) {
  if (m_batchCount > 0 && m_batches[m_batchCount - 1].state == state) return m_batches[m_batchCount - 1];
  if (m_batchCount == m_batches.size()) m_batches.emplace_back();
  Batch& batch = m_batches[m_batchCount++];
  batch.state = state;
  batch.pieces.clear();
  return batch;
}

void CanvasBatcher::Fill(Batch& batch) {
  if (!batch.mesh || !Update(batch)) Refill(batch);
}

bool CanvasBatcher::Update(Batch& batch) {
  const std::vector<Piece>& pieces = batch.pieces;
  std::vector<Filled>& filled = batch.filled;
  if (pieces.size() != filled.size()) return false;
  // A mesh that is already up to date keeps its version, so that nothing goes to the GPU again.
  size_t first = 0;
  while (first < pieces.size() && pieces[first] == filled[first].piece) ++first;
  if (first == pieces.size()) return true;

  bool fits = true;
  uint8_t changed = 0;
  batch.mesh->RewriteVertices([&](std::span<Vector3> positions) {
    Mesh::Extent extent;
    size_t base = 0, indexBase = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& piece = pieces[i];
      Filled& was = filled[i];
      if (i >= first && !(piece == was.piece)) {
        if (piece.mesh->vertices().size() != was.vertexCount || piece.mesh->indices().size() != was.indexCount) {
          fits = false;
          break;
        }
        if (!piece.HasContentOf(was.piece)) {
          changed |= WriteContent<true>(piece, base, indexBase, batch);
          was.extent.isOwnKnown = false;
        }
        PlacePiece(piece, positions.data() + base, was.extent);
        was.piece = piece;
      }
      extent.Add(was.extent.placed);
      base += was.vertexCount;
      indexBase += was.indexCount;
    }
    return extent;
  });
  // What a piece that did not fit left half written, the refill that follows writes again.
  if (fits && changed) PassContent(batch, changed);
  return fits;
}

/// The extent of a piece that is only moved and scaled along the axes follows from the one in its own space.
void CanvasBatcher::PlacePiece(const Piece& piece, Vector3* next, PieceExtent& extent) {
  const std::vector<UiVertex>& vertices = piece.mesh->vertices();
  const bool keepsToTheAxes = KeepsToTheAxes(piece.toRoot);
  Vector3* end = next;
  if (keepsToTheAxes && !std::exchange(extent.isOwnKnown, true)) {
    // New content is measured in the walk that places it, not in a second one.
    const Vector3 scale = AxisScale(piece.toRoot), offset = piece.toRoot.position();
    Mesh::Extent own;
    for (const UiVertex& vertex : vertices) {
      own.Add(vertex.position);
      *end++ = Vector3::Scale(vertex.position, scale) + offset;
    }
    extent.own = own;
  } else {
    end = PlaceVertices(vertices, piece.toRoot, next);
  }
  if (keepsToTheAxes && PlaceExtent(extent.own, AxisScale(piece.toRoot), piece.toRoot.position(), extent.placed))
    return;
  extent.placed = Mesh::Extent::Of({next, end});
}

namespace {

/// Moves `count` elements of a channel from `from` to `to` and gives it `size` elements, in either order, so that
/// nothing moved is overwritten first.
template <class T>
void MoveTail(std::vector<T>& channel, size_t from, size_t to, size_t count, size_t size) {
  if (to > from) {
    channel.resize(size);
    std::move_backward(channel.begin() + from, channel.begin() + from + count, channel.begin() + to + count);
  } else {
    if (to < from) std::move(channel.begin() + from, channel.begin() + from + count, channel.begin() + to);
    channel.resize(size);
  }
}

}  // namespace

void CanvasBatcher::Refill(Batch& batch) {
  const std::vector<Piece>& pieces = batch.pieces;
  std::vector<Filled>& filled = batch.filled;
  const size_t count = pieces.size(), was = filled.size();
  size_t oldVertices = 0, oldIndices = 0;
  for (const Filled& piece : filled) {
    oldVertices += piece.vertexCount;
    oldIndices += piece.indexCount;
  }
  // Mostly a graphic has come or gone, or one has grown, and the pieces before it and after it hold what the mesh
  // holds for them, if not where: their channels are moved into place instead of being made again, and so are their
  // vertices when they stayed where they were. The channels hold what `filled` says unless the mesh is new.
  size_t head = 0, tail = 0;
  const bool holds = batch.mesh && batch.mesh->vertices().size() == oldVertices && batch.colors.size() == oldVertices &&
                     batch.indices.size() == oldIndices;
  if (holds) {
    while (head < count && head < was && pieces[head].HasContentOf(filled[head].piece)) ++head;
    while (tail < count - head && tail < was - head &&
           pieces[count - 1 - tail].HasContentOf(filled[was - 1 - tail].piece)) {
      ++tail;
    }
  }
  size_t headVertices = 0, headIndices = 0, tailVertices = 0, tailIndices = 0;
  for (size_t i = 0; i < head; ++i) {
    headVertices += filled[i].vertexCount;
    headIndices += filled[i].indexCount;
  }
  for (size_t i = was - tail; i < was; ++i) {
    tailVertices += filled[i].vertexCount;
    tailIndices += filled[i].indexCount;
  }
  size_t vertexCount = headVertices + tailVertices, indexCount = headIndices + tailIndices;
  for (size_t i = head; i < count - tail; ++i) {
    vertexCount += pieces[i].mesh->vertices().size();
    indexCount += pieces[i].mesh->indices().size();
  }
  const size_t oldTail = oldVertices - tailVertices, newTail = vertexCount - tailVertices;
  const size_t oldTailIndex = oldIndices - tailIndices, newTailIndex = indexCount - tailIndices;

  // Sized once, and then written in place: every element is written below or moved.
  static auto& positions = *new std::vector<Vector3>;
  positions.resize(vertexCount);
  // A kept piece that moved is placed again; one that stayed keeps its vertices. Its record moves below.
  const auto keep = [&](const Piece& piece, Filled& kept, size_t from, size_t to) {
    if (piece == kept.piece) {
      std::copy_n(batch.mesh->vertices().begin() + from, kept.vertexCount, positions.begin() + to);
    } else {
      PlacePiece(piece, positions.data() + to, kept.extent);
      kept.piece = piece;
    }
  };
  for (size_t i = 0, at = 0; i < head; at += filled[i++].vertexCount) keep(pieces[i], filled[i], at, at);
  for (size_t i = 0, from = oldTail, to = newTail; i < tail; ++i) {
    Filled& kept = filled[was - tail + i];
    keep(pieces[count - tail + i], kept, from, to);
    from += kept.vertexCount;
    to += kept.vertexCount;
  }
  MoveTail(batch.colors, oldTail, newTail, tailVertices, vertexCount);
  MoveTail(batch.uv, oldTail, newTail, tailVertices, vertexCount);
  MoveTail(batch.rectUv, oldTail, newTail, tailVertices, vertexCount);
  MoveTail(batch.indices, oldTailIndex, newTailIndex, tailIndices, indexCount);
  if (const int moved = static_cast<int>(newTail) - static_cast<int>(oldTail); moved != 0) {
    for (size_t i = newTailIndex; i < indexCount; ++i) batch.indices[i] += moved;
  }
  // Each piece's extent is kept, so that the mesh is not measured again and a piece that only moves is not either.
  MoveTail(filled, was - tail, count - tail, tail, count);

  size_t base = headVertices, indexBase = headIndices;
  for (size_t i = head; i < count - tail; ++i) {
    const Piece& piece = pieces[i];
    Filled& made = filled[i];
    made = {.piece = piece,
            .vertexCount = static_cast<uint32_t>(piece.mesh->vertices().size()),
            .indexCount = static_cast<uint32_t>(piece.mesh->indices().size())};
    PlacePiece(piece, positions.data() + base, made.extent);
    WriteContent<false>(piece, base, indexBase, batch);
    base += made.vertexCount;
    indexBase += made.indexCount;
  }
  Mesh::Extent extent;
  for (const Filled& piece : filled) extent.Add(piece.extent.placed);
  if (!batch.mesh) batch.mesh = New<Mesh>();
  batch.mesh->SetMeasuredVertices(positions, extent);
  PassContent(batch, kAllChannels);
}

template <bool Compares>
uint8_t CanvasBatcher::WriteContent(const Piece& piece, size_t base, size_t indexBase, Batch& batch) {
  const std::vector<UiVertex>& vertices = piece.mesh->vertices();
  const bool isTinted = piece.tint != Color::white;
  uint64_t colors = 0, uv = 0, rectUv = 0, indices = 0;
  Color32* const color = batch.colors.data() + base;
  Vector2* const uvs = batch.uv.data() + base;
  Vector2* const rectUvs = batch.rectUv.data() + base;
  for (size_t v = 0; v < vertices.size(); ++v) {
    const UiVertex& vertex = vertices[v];
    Rewrite<Compares>(color[v], isTinted ? Color32(Color(vertex.color) * piece.tint) : vertex.color, colors);
    Rewrite<Compares>(uvs[v], vertex.uv, uv);
    Rewrite<Compares>(rectUvs[v], vertex.rectUv, rectUv);
  }
  int* const next = batch.indices.data() + indexBase;
  const std::vector<int>& own = piece.mesh->indices();
  for (size_t i = 0; i < own.size(); ++i) Rewrite<Compares>(next[i], static_cast<int>(base) + own[i], indices);
  return (colors ? kColors : 0) | (uv ? kUv : 0) | (rectUv ? kRectUv : 0) | (indices ? kIndices : 0);
}

void CanvasBatcher::PassContent(Batch& batch, uint8_t channels) {
  if (channels & kColors) batch.mesh->set_colors32(batch.colors);
  if (channels & kUv) batch.mesh->set_uv(batch.uv);
  // The shaders of canvases read it from the second channel.
  if (channels & kRectUv) batch.mesh->set_uv2(batch.rectUv);
  if (channels & kIndices) batch.mesh->set_triangles(batch.indices);
}

}  // namespace Engine
