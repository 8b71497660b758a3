#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/math/vector.h"
#include "ui/widgets/container/m_con.h"

namespace UI::MUI {

/// One place of a slot layout. It knows its index in its group and nothing of what it shows.
class MSlot : public MCon {
 public:
  MSlot() : MCon(UiTypeEnmu::slot) {}

  /// The slot's place in its group; -1 until the group placed it.
  PROPERTY int slotIndex() const { return m_slotIndex; }
  void set_slotIndex(int value) { m_slotIndex = value; }

 private:
  STORED int m_slotIndex = -1;
};

/// Lays out clones of one template slot on a shape around the group's centre: the edge of a rectangle, a circle, or
/// points given by hand. It first computes the shape's positions in a fixed order, then gives slot i the i-th one; a
/// position is an anchored position from the centre, y up, with the slot's anchors and pivot at its middle.
///
/// Rectangle: the slots run clockwise on screen from the top-left corner, a slot's half size in from the edge: the top
/// side with both corners, the right side between them, the bottom side with both corners, the left side between them.
/// Each side holds a fixed count, or as many as fit with a given gap between slots. Circle: as many positions as slots,
/// evenly spaced and counter-clockwise from the start angle. With more slots wanted than the shape has positions, the
/// group makes only as many as there are (with a warning); points given by hand set no limit, and slots beyond them
/// keep their place. No group makes more than `MaxSlots`.
///
/// Only `layoutType` and `slotCount` lay out again by themselves; after changing anything else the caller runs
/// `RefreshSlotCount` (or `GeneratePositionPool` and `ApplyPositions`). Nothing is created before then. Every layout
/// raises `ItemNumChange` on the group; a slot whose index changes raises `ItemIndexChange`, which bubbles.
class MSlotsGroup : public MCon {
 public:
  enum class LayoutType { RectPerimeter = 0, CirclePerimeter = 1, Custom = 2 };
  /// A fixed number of slots per side, or as many as fit with the given gaps.
  enum class RectLayoutMode { FixedCount = 0, Spacing = 1 };
  struct SlotPosition {
    Engine::Vector2 anchoredPosition;
  };
  /// The most slots a group makes, and the most positions a circle or a rectangle side takes, whatever is asked.
  static constexpr int MaxSlots = 4096;

  MSlotsGroup() : MCon(UiTypeEnmu::slotsgroup) {}

  /// Writing a different shape lays out again.
  PROPERTY LayoutType layoutType() const { return m_layoutType; }
  void set_layoutType(LayoutType value);
  /// The number wanted, which may exceed the slots made. Writing lays out again when it differs from the number
  /// wanted or made; a negative number counts as 0.
  PROPERTY int slotCount() const { return m_slotCount; }
  void set_slotCount(int value);

  PROPERTY float rectWidth() const { return m_rectWidth; }
  void set_rectWidth(float value) { m_rectWidth = value; }
  PROPERTY float rectHeight() const { return m_rectHeight; }
  void set_rectHeight(float value) { m_rectHeight = value; }
  /// The count of each side in fixed-count mode unless `rectSlotCountX` or `rectSlotCountY` is above 0.
  PROPERTY int slotsPerSide() const { return m_slotsPerSide; }
  void set_slotsPerSide(int value) { m_slotsPerSide = value; }
  PROPERTY RectLayoutMode rectLayoutMode() const { return m_rectLayoutMode; }
  void set_rectLayoutMode(RectLayoutMode value) { m_rectLayoutMode = value; }
  PROPERTY float rectSpacingX() const { return m_rectSpacingX; }
  void set_rectSpacingX(float value) { m_rectSpacingX = value; }
  PROPERTY float rectSpacingY() const { return m_rectSpacingY; }
  void set_rectSpacingY(float value) { m_rectSpacingY = value; }
  PROPERTY int rectSlotCountX() const { return m_rectSlotCountX; }
  void set_rectSlotCountX(int value) { m_rectSlotCountX = value; }
  PROPERTY int rectSlotCountY() const { return m_rectSlotCountY; }
  void set_rectSlotCountY(int value) { m_rectSlotCountY = value; }
  PROPERTY float radius() const { return m_radius; }
  void set_radius(float value) { m_radius = value; }
  /// Degrees, counter-clockwise from the positive x axis.
  PROPERTY float startAngle() const { return m_startAngle; }
  void set_startAngle(float value) { m_startAngle = value; }
  PROPERTY const std::vector<Engine::Vector2>& customPositions() const { return m_customPositions; }
  void set_customPositions(const std::vector<Engine::Vector2>& value) { m_customPositions = value; }
  PROPERTY Ref<MSlot> slotTemplate() const { return m_slotTemplate.Lock(); }
  void set_slotTemplate(const Ref<MSlot>& value) { m_slotTemplate = value; }

  /// The slots made.
  PROPERTY int visibleSlotCount() const { return static_cast<int>(m_slots.size()); }
  /// The positions of the shape last computed, 0 before any; nothing is computed here.
  PROPERTY int positionPoolLength() const { return m_positionPool ? static_cast<int>(m_positionPool->size()) : 0; }
  PROPERTY int maxSlotCount() { return GetMaxSlotCount(); }

  /// Computes the shape's positions and gives a copy of them.
  virtual std::vector<Engine::Vector2> GetPositionPoolSnapshot();
  /// Computes the positions of the current shape.
  virtual void GeneratePositionPool();
  /// Computes the positions and gives their number.
  virtual int GetMaxSlotCount();
  /// Computes the positions, makes or disposes slots from the end to the count that fits, places them and raises
  /// `ItemNumChange`.
  virtual void RefreshSlotCount();
  /// Numbers the slots in order and moves each onto its position.
  virtual void ApplyPositions();
  /// The slot at that index, none outside.
  virtual Ref<MSlot> GetSlot(int index);
  virtual Ref<MSlot> GetSlotAt(int index);
  /// Takes the places of the slots below the group (the template and released ones excepted), in child order, as the
  /// points of the hand-placed layout, so that an author can place slots in a template and replay those places.
  virtual void CaptureChildPositions();

  /// Forgets the slots and the positions; the group is not used after it.
  void Release() override;
  /// Disposes the slots (never the template), last first, then the group.
  void Dispose() override;

 protected:
  void OnAwake() override;

  virtual void GenerateRectPerimeterPool();
  /// The template's size, made positive; zero without a template.
  virtual Engine::Vector2 GetSlotTemplateSize();
  /// How many slots of that size fit on an edge with that gap between them; at least 1.
  virtual int CalcCountAlongEdge(float edgeLength, float spacing, float slotSize);
  /// Writes `count` positions from `start` to `end` from `index` on, and moves `index` past them. With both ends
  /// included the positions run from end to end (a single one sits in the middle); otherwise they leave out the
  /// excluded ends, evenly spaced.
  virtual void PosOnSide(int& index, int count, const Engine::Vector2& start, const Engine::Vector2& end,
                         bool includeStart, bool includeEnd);
  /// Shares `slotCount` among the four sides by their lengths; for layouts of subclasses.
  virtual void CalculateAutoSlotsPerSide(OUT int& top, OUT int& right, OUT int& bottom, OUT int& left);
  virtual void GenerateCirclePerimeterPool();
  virtual void GenerateCustomPool();

 private:
  /// The number of slots to keep: the one asked for, within the positions there are (with a warning) and the cap.
  int FittingSlotCount() const;
  /// Clones the template as the last slot; false without a template or when the copy is no slot.
  bool AddSlot();
  void RemoveLastSlot();
  /// Disposes the slots that a copy of a laid-out group brought along as plain children: numbered, yet in no list.
  void DropCopiedSlots();

  STORED LayoutType m_layoutType = LayoutType::RectPerimeter;
  STORED float m_rectWidth = 400.f;
  STORED float m_rectHeight = 300.f;
  STORED int m_slotsPerSide = 4;
  STORED RectLayoutMode m_rectLayoutMode = RectLayoutMode::FixedCount;
  STORED float m_rectSpacingX = 50.f;
  STORED float m_rectSpacingY = 50.f;
  STORED int m_rectSlotCountX = 0;
  STORED int m_rectSlotCountY = 0;
  STORED float m_radius = 200.f;
  STORED float m_startAngle = 0.f;
  STORED std::vector<Engine::Vector2> m_customPositions;
  STORED int m_slotCount = 8;
  STORED Weak<MSlot> m_slotTemplate;
  /// Held weakly: the slots are the group's child nodes, and one may be destroyed from outside.
  std::vector<Weak<MSlot>> m_slots;
  /// None until first computed and after a release: slots are then numbered but not moved.
  std::optional<std::vector<SlotPosition>> m_positionPool;
};

}  // namespace UI::MUI
