/*
 * Gives the bytes as text, a view that must not outlive them.
 */
#include "engine/assets/text_asset.h"

#include "base/text/text.h"

namespace Engine {

std::string_view TextAsset::text() const { return Text::StripByteOrderMark(Text::AsText(m_bytes)); }

}  // namespace Engine
