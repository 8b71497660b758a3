#pragma once

#include "engine/scene/node.h"

namespace Engine {

/// Puts a used copy of `original` back into the state of a fresh `Clone` of it: names, tags, layers, active flags,
/// local poses and every stored field, references into the tree followed as a clone follows them. Its place in the
/// scene stays. It takes no memory once the copy has been used.
///
/// Declines, changing nothing, when the copy's tree or components no longer match the original's, or when one of them
/// is of a kind whose state outlives switching it off and on (only particle systems, their renderers and sound sources
/// are known not to keep any): a fresh clone is then the only sound copy.
bool ResetClone(Node& copy, const Node& original);

/// Whether the tree has components, all of kinds that `ResetClone` can put back, so that keeping a used copy of it
/// spares rebuilding them. A tree of bare nodes is not worth keeping.
bool IsResettable(const Node& copy);

}  // namespace Engine
