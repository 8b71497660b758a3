/*
 * Stores shader values in three flat lists, for single vectors, vector arrays and textures, with
 * each entry keyed by id. A matrix is kept as an array of its four columns, and a texture's scale
 * and offset share one vector under an id derived from the texture's. The number getters look in
 * the sheet's own lists first and then in the sheet that Defaults gives, while textures, scales
 * and offsets are read from the own lists alone.
 */
#include "engine/render/material/property_sheet.h"

#include <algorithm>

#include "engine/render/internal/property_names.h"
#include "engine/render/texture/texture.h"

namespace Engine {
namespace {

// A sheet holds a handful of values, so a walk beats any map.
template <class Entries>
auto* Find(Entries& entries, int id) {
  const auto entry = std::ranges::find_if(entries, [id](const auto& candidate) { return candidate.id == id; });
  return entry == entries.end() ? nullptr : &entry->value;
}

template <class Entries>
auto& FindOrAdd(Entries& entries, int id) {
  auto* value = Find(entries, id);
  // The reference points into the list, so it must be used before another entry is added.
  return value ? *value : entries.emplace_back(typename Entries::value_type{id, {}}).value;
}

template <class Entries>
void Erase(Entries& entries, int id) {
  std::erase_if(entries, [id](const auto& entry) { return entry.id == id; });
}

}  // namespace

int PropertySheet::Id(std::string_view name) { return PropertyNames::Id(name); }

void PropertySheet::SetVector(int id, const Vector4& value) { FindOrAdd(m_vectors, id) = value; }

void PropertySheet::SetMatrix(int id, const Matrix4x4& value) {
  const Vector4 columns[] = {value.GetColumn(0), value.GetColumn(1), value.GetColumn(2), value.GetColumn(3)};
  SetArray(id, columns);
}

void PropertySheet::SetVectorArray(int id, const std::vector<Vector4>& values) { SetArray(id, values); }

void PropertySheet::SetArray(int id, std::span<const Vector4> values) {
  // FindNumbers looks at single vectors first, so one left here would hide the new array.
  // SetVector needs no such step, because its vector wins over an array with the same id.
  Erase(m_vectors, id);
  FindOrAdd(m_arrays, id).assign(values.begin(), values.end());
}

void PropertySheet::SetTexture(int id, const Ref<Texture>& value) { FindOrAdd(m_textures, id) = value; }

void PropertySheet::SetTextureScale(int id, const Vector2& scale) {
  const Vector4 old = ScaleOffset(id);
  SetVector(PropertyNames::ScaleOffsetId(id), {scale.x, scale.y, old.z, old.w});
}

void PropertySheet::SetTextureOffset(int id, const Vector2& offset) {
  // The old vector is read first because both halves share it. Setting the offset (0.5, 0) on a
  // texture with nothing stored gives (1, 1, 0.5, 0).
  const Vector4 old = ScaleOffset(id);
  SetVector(PropertyNames::ScaleOffsetId(id), {old.x, old.y, offset.x, offset.y});
}

Vector4 PropertySheet::GetVector(int id) const {
  const std::span<const Vector4> numbers = NumbersOrDefault(id);
  // For an array this is its first element, and for a matrix its first column.
  return numbers.empty() ? Vector4::zero : numbers[0];
}

Matrix4x4 PropertySheet::GetMatrix(int id) const {
  const std::span<const Vector4> columns = NumbersOrDefault(id);
  // Fewer than four vectors cannot make a matrix and read as zero; those beyond the fourth are
  // ignored.
  return columns.size() < 4 ? Matrix4x4::zero : Matrix4x4(columns[0], columns[1], columns[2], columns[3]);
}

Ref<Texture> PropertySheet::GetTexture(int id) const { return FindTexture(id); }

Vector2 PropertySheet::GetTextureScale(int id) const {
  const Vector4 both = ScaleOffset(id);
  return {both.x, both.y};
}

Vector2 PropertySheet::GetTextureOffset(int id) const {
  const Vector4 both = ScaleOffset(id);
  return {both.z, both.w};
}

void PropertySheet::Remove(int id) {
  Erase(m_vectors, id);
  Erase(m_arrays, id);
  // The scale and offset of a texture have their own id and stay.
  Erase(m_textures, id);
}

void PropertySheet::Clear() {
  m_vectors.clear();
  m_arrays.clear();
  m_textures.clear();
}

std::span<const Vector4> PropertySheet::FindNumbers(int id) const {
  // The span points into the sheet, so it holds only until the sheet is next changed.
  if (const Vector4* vector = Find(m_vectors, id)) return {vector, 1};
  if (const std::vector<Vector4>* array = Find(m_arrays, id)) return *array;
  return {};
}

Texture* PropertySheet::FindTexture(int id) const {
  const Ref<Texture>* texture = Find(m_textures, id);
  return texture ? texture->get() : nullptr;
}

std::span<const Vector4> PropertySheet::NumbersOrDefault(int id) const {
  const std::span<const Vector4> own = FindNumbers(id);
  // An array that was set empty counts as not set, and falls back too.
  const PropertySheet* defaults = own.empty() ? Defaults() : nullptr;
  return defaults ? defaults->FindNumbers(id) : own;
}

Vector4 PropertySheet::ScaleOffset(int textureId) const {
  const std::span<const Vector4> numbers = FindNumbers(PropertyNames::ScaleOffsetId(textureId));
  return numbers.empty() ? kNoScaleOffset : numbers[0];
}

}  // namespace Engine
