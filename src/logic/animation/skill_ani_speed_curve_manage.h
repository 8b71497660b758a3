#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "base/math/curve.h"
#include "core/core_singleton.h"

/// Shared, so that whoever follows a curve is not affected by a later load.
using SpeedCurve = std::shared_ptr<const Engine::AnimationCurve>;

/// Reads curves. "###" CR LF separates records, CR LF lines, and TABs values. A record's first line is its id, the wrap
/// mode after the last key and that before the first. Each further line is a key: time, value, the two tangents and an
/// unused mode. An empty line is a key of zeros.
class NATIVE CurveScript final : public CoreSingleton<CurveScript> {
 public:
  /// Adds to the map. A malformed record throws `FormatError`, and leaves those before it.
  void LoadScriptData(std::string_view infoText, std::map<int, SpeedCurve>& scriptDataDic) const;
};

/// The curves along which skills and slides change speed.
class SkillAniSpeedCurveManage final : public CoreSingleton<SkillAniSpeedCurveManage> {
 public:
  /// These two add the curves of a text; see `CurveScript`.
  void Init(std::string_view text);
  void ParserData(std::string_view text);
  /// Null for an unknown id.
  NATIVE SpeedCurve GetACByID(int ID) const;

 private:
  std::map<int, SpeedCurve> m_curveDic;
};
