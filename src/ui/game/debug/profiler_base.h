#pragma once

#include <limits>
#include <optional>
#include <string>

#include "base/object.h"
#include "base/ref.h"

namespace Engine {
class InputField;
class Node;
}  // namespace Engine

namespace DebugUI {

/// Reads a whole number from a count field. Text that is not one, a negative one, or one above `most` is refused with
/// a logged error.
std::optional<int> ParseCount(const std::string& text, std::string_view field,
                              int most = std::numeric_limits<int>::max());

/// One profiler of the debug window's profiler tab. At most one runs at a time; `ProfilerView` starts and stops them.
class ProfilerBase : public Object {
 public:
  virtual void Start() { m_bStart = true; }
  virtual void Stop() { m_bStart = false; }
  PROPERTY bool IsStart() const { return m_bStart; }
  /// What its page shows; nothing by default.
  NATIVE virtual const std::string& PageText() const;
  /// Takes the controls of its page in the window; most profilers have none.
  NATIVE virtual void BindPage(const Ref<Engine::Node>& /*page*/) {}
  /// The count field of a page whose report sizes the scrolled content: the report's preferred height, the field's and
  /// 30 more.
  /// None for the other pages.
  NATIVE virtual Ref<Engine::InputField> CountField() const { return nullptr; }

 protected:
  bool m_bStart = false;
};

/// These three only keep their running flag.
class ResourceProfiler final : public ProfilerBase {};
class DownloadProfiler final : public ProfilerBase {};
class MonoPoolProfiler final : public ProfilerBase {};

}  // namespace DebugUI
