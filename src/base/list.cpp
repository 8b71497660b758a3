/*
 * Holds the list and byte array code that needs no element type, and the conversions from script
 * values.
 */
#include "base/list.h"

// Takes the result of a search, where -1 means that there is nothing to remove.
bool ListBase::RemoveFound(int index) {
  if (index >= 0) RemoveAt(index);
  return index >= 0;
}

ByteArray::ByteArray(int length) {
  // Checked before `resize`, where a negative length would become a huge unsigned size.
  if (length < 0) throw OutOfRange("a byte array cannot have length {}", length);
  m_bytes.resize(length);
}

uint8_t ByteArray::GetItem(int index) const {
  CheckIndex(index, Length());
  return m_bytes[index];
}

void ByteArray::SetItem(int index, uint8_t value) {
  CheckIndex(index, Length());
  m_bytes[index] = value;
}

std::span<uint8_t> ByteArray::Slice(int offset, int count) {
  CheckRange(offset, count, Length());
  // The span points into the array's own storage, so it must not outlive the array or a resize.
  return std::span(m_bytes).subspan(offset, count);
}

std::vector<Any> Detail::ValuesOf(const Any& any) {
  if (const auto table = any.AsObject<ForeignTable>()) return table->Values();
  const auto list = any.AsObject<ListBase>();
  if (!list) any.ThrowNotA("a list");
  std::vector<Any> values;
  values.reserve(list->Count());
  for (int i = 0; i < list->Count(); ++i) values.push_back(list->GetItem(i));
  return values;
}

Bytes AnyTraits<Bytes>::Unpack(const Any& any) {
  if (const auto shared = any.AsObject<ByteArray>()) return shared->bytes();
  return {any.text().begin(), any.text().end()};
}

Ref<ByteArray> AnyTraits<Ref<ByteArray>>::Unpack(const Any& any) {
  auto shared = any.AsObject<ByteArray>();
  // An existing array is shared, so writes show on both sides; other values are copied into a new
  // one.
  return shared || any.empty() ? shared : New<ByteArray>(any.As<Bytes>());
}
