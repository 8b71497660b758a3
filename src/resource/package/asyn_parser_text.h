#pragma once

#include <deque>

#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"
#include "resource/package/asyn_parserd_base.h"

namespace GameEntry::Base {

/// Runs on a worker, so it cannot be a Lua function. It throws for a bad text.
using ParseFunction = Delegate<void(const std::string& text)>;

/// Parses one text in the background.
class AsynParserText final : public AsynParserdBase {
 public:
  /// `runEnd` follows every parse, after the parse's own callback.
  explicit AsynParserText(const ResultCallback& runEnd);

  /// Without `runFunc` it ends at once, and `callback` is not called.
  void Start(const ParseFunction& runFunc, const ResultCallback& callback, std::string text);
  std::string ThreadRun(const Any& input) override;
  void ThreadCompleted(const std::string& runInfo) override;

 private:
  void CallEnd(const std::string& runInfo);

  ResultCallback m_RunEnd;
};

/// Parses the game's large texts one at a time, in the order of asking.
class AsynParserTextMrg final : public CoreSingleton<AsynParserTextMrg> {
 public:
  enum class EParserType { MountPoint = 0, Skill = 1, Hurt = 2 };

  struct AsynParserTextData {
    ParseFunction run;
    ResultCallback callback;
    std::string text;
  };

  /// Start-up gives the parsers, which belong to higher libraries. `Hurt` has none.
  NATIVE void SetParserRun(EParserType type, const ParseFunction& run);
  ParseFunction GetParserRun(EParserType type) const;

  /// Takes the buffer over.
  void Start(EParserType type, const ResultCallback& callback, const Ref<Memory::MemoryBuffer>& buffer);

 private:
  friend CoreSingleton;
  AsynParserTextMrg();

  void RunNext();
  void OnRunEnd(const std::string& runInfo);

  std::array<ParseFunction, 3> m_parsers;
  std::deque<AsynParserTextData> m_ltWaitData;
  Ref<AsynParserText> m_text;
  bool isRun = false;
  bool m_starting = false;
};

}  // namespace GameEntry::Base
