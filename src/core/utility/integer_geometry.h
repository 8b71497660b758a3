#pragma once

#include <string>
#include <string_view>

#include "base/math/geometry.h"

namespace QzTools {

/// A cell of a grid. Its sums wrap around.
struct Vector2Int {
  STORED int x = 0;
  STORED int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x, int y) : x(x), y(y) {}
  /// Rounds down.
  Vector2Int(float x, float y);

  static const Vector2Int zero;
  static const Vector2Int one;
  static constexpr int Num() { return 2; }

  /// 0 is x and 1 is y; any other index throws `OutOfRange`.
  NATIVE int& operator[](int index);
  NATIVE int operator[](int index) const { return Vector2Int(*this)[index]; }

  Vector2Int operator+(const Vector2Int& other) const;
  Vector2Int operator-(const Vector2Int& other) const;
  bool operator==(const Vector2Int& other) const = default;
  bool Equals(const Vector2Int& other) const { return *this == other; }
  int GetHashCode() const { return x ^ (y << 2); }

  /// The length, rounded down.
  int Size() const;

  /// "(3, 4)". `format` is "D" for decimal or "X" or "x" for hexadecimal, with the least number of digits if wanted.
  std::string ToString(std::string_view format = "D") const;
  /// Reads "p,3,4": the first field is ignored. Zero for any other shape, that of `ToString` included.
  static Vector2Int TryParse(std::string_view text);
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};

/// A block of cells. `Right` and `Bottom` lie just outside it.
struct RectInt {
  STORED int Left = 0;
  STORED int Top = 0;
  STORED int Right = 0;
  STORED int Bottom = 0;

  constexpr RectInt() = default;
  constexpr RectInt(int xMin, int yMin, int xMax, int yMax) : Left(xMin), Top(yMin), Right(xMax), Bottom(yMax) {}
  constexpr RectInt(const Vector2Int& min, const Vector2Int& max) : RectInt(min.x, min.y, max.x, max.y) {}
  /// Rounds every edge down.
  explicit RectInt(const Rect& rect) : RectInt({rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMax()}) {}

  static const RectInt zero;
  static constexpr int Num() { return 4; }

  PROPERTY int xMin() const { return Left; }
  PROPERTY int yMin() const { return Top; }
  PROPERTY int xMax() const { return Right; }
  PROPERTY int yMax() const { return Bottom; }
  void set_xMin(int value) { Left = value; }
  void set_yMin(int value) { Top = value; }
  void set_xMax(int value) { Right = value; }
  void set_yMax(int value) { Bottom = value; }
  PROPERTY int width() const { return Size().x; }
  PROPERTY int height() const { return Size().y; }
  Vector2Int Size() const { return Max() - Min(); }
  int Area() const { return static_cast<int>(int64_t{width()} * height()); }

  void SetRect(int x1, int y1, int x2, int y2) { *this = {x1, y1, x2, y2}; }
  void OffsetRect(const Vector2Int& by) { *this = {Min() + by, Max() + by}; }
  void MoveToXY(const Vector2Int& corner) { OffsetRect(corner - Min()); }
  /// A copy with every edge moved inward.
  RectInt Inner(const Vector2Int& by) const { return {Min() + by, Max() - by}; }
  void DeflateRect(int x, int y) { *this = Inner({x, y}); }
  void InflateRect(int x, int y) { *this = Inner(Vector2Int::zero - Vector2Int(x, y)); }

  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool Contains(const Vector2Int& point) const { return Contains(point.x, point.y); }
  /// Touching is not overlapping.
  bool Overlaps(const RectInt& other) const {
    return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
  }

  bool operator==(const RectInt& other) const = default;
  bool Equals(const RectInt& other) const { return *this == other; }
  int GetHashCode() const { return (Left ^ Top ^ Right ^ Bottom) << 4; }

  /// "(1, 2,30,40)". See `Vector2Int::ToString` for `format`.
  std::string ToString(std::string_view format = "D") const;
  /// Reads "r,1,2,30,40": the first field is ignored. Zero for any other shape, that of `ToString` included.
  static RectInt TryParse(std::string_view text);

 private:
  Vector2Int Min() const { return {Left, Top}; }
  Vector2Int Max() const { return {Right, Bottom}; }
};

inline constexpr RectInt RectInt::zero{};

}  // namespace QzTools
