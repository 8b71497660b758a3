/*
 * Turns a text of curve records into shared curves and keeps them by id. The manager hands the
 * text and its own map to `CurveScript`, which fills the map record by record; lookups then read
 * from it. Loading again adds to what is there.
 */
#include "logic/animation/skill_ani_speed_curve_manage.h"

#include "base/error.h"
#include "base/text/number.h"
#include "base/text/text.h"

namespace {

Engine::Keyframe ParseKey(const std::string& line) {
  if (line.empty()) return {};
  const std::vector<std::string> pieces = Text::Split(line, '\t');
  if (pieces.size() < 5) throw FormatError("a curve key needs five values: \"{}\"", line);
  // The result is dropped, as a keyframe takes only the first four values.
  Text::Parse<int32_t>(pieces[4]);
  const auto number = [&](size_t index) { return Text::Parse<float>(pieces[index]); };
  return {number(0), number(1), number(2), number(3)};
}

Engine::WrapMode ParseWrapMode(const std::string& text) {
  return static_cast<Engine::WrapMode>(Text::Parse<int32_t>(text));
}

}  // namespace

void CurveScript::LoadScriptData(std::string_view infoText, std::map<int, SpeedCurve>& scriptDataDic) const {
  for (const std::string& record : Text::Split(infoText, "###\r\n")) {
    const std::vector<std::string> lines = Text::Split(record, "\r\n");
    const std::vector<std::string> header = Text::Split(lines[0], '\t');
    // A first line without a TAB, such as an empty one, is passed over, while one with a single
    // TAB is an error.
    if (header.size() < 2) continue;
    if (header.size() < 3) throw FormatError("a curve header needs an id and two wrap modes: \"{}\"", lines[0]);

    std::vector<Engine::Keyframe> keys;
    for (const std::string& line : std::span(lines).subspan(1)) keys.push_back(ParseKey(line));
    const auto curve = std::make_shared<Engine::AnimationCurve>(std::move(keys));
    curve->postWrapMode = ParseWrapMode(header[1]);
    // A header of 7, 1 and 2 gives curve 7 mode 1 after its last key and mode 2 before its first.
    curve->preWrapMode = ParseWrapMode(header[2]);
    // A repeated id replaces the earlier curve; whoever holds that one keeps it.
    scriptDataDic[Text::Parse<int32_t>(header[0])] = curve;
  }
}

void SkillAniSpeedCurveManage::Init(std::string_view text) { ParserData(text); }
void SkillAniSpeedCurveManage::ParserData(std::string_view text) {
  CurveScript::Instance().LoadScriptData(text, m_curveDic);
}

SpeedCurve SkillAniSpeedCurveManage::GetACByID(int ID) const {
  const auto found = m_curveDic.find(ID);
  return found == m_curveDic.end() ? nullptr : found->second;
}
