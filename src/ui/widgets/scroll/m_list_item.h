#pragma once

#include <vector>

#include "base/list.h"
#include "ui/widgets/container/m_con.h"

namespace UI::MUI {

/// One part of an item of a list or a menu: a clone of one item template. An item is shown by one part per template.
class MListItem : public MCon {
 public:
  MListItem() : MCon(UiTypeEnmu::listItem) {}

  /// The data index shown; -1 while unbound.
  STORED int itemIndex = -1;
};

/// The parts that show one data item, one per template in template order. A part is missing where its template was.
using MListEntry = List<Ref<MListItem>>;

}  // namespace UI::MUI
