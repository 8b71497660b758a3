/*
 * Plays a script's PlayS2CEffect commands at given positions, each after its own delay. Adding a
 * group sorts the commands by time, pairs them with the positions and fixes their directions at
 * that moment, so later movement of the releaser changes nothing. Update polls the groups and
 * retires those with nothing left to play; it is driven by the callback that Init registers.
 */
#include "action/skill/skill_s2c_effect_controller.h"

#include "action/internal/skill_text.h"
#include "action/skill/skill_script.h"
#include "core/logic_base_global.h"
#include "effect/object/effect_controller.h"
#include "engine/scene/time.h"
#include "logic/object/logic_object_base.h"

namespace Skill {
namespace {

enum class Facing { AsReleaser = 1, TowardReleaser = 2 };

SkillS2CEffectData Plan(const Parameters& line, const Vector3& position, const LogicObjectBase& releaser) {
  const auto facing = static_cast<Facing>(line.Integer(3));
  Vector3 forward;
  if (facing == Facing::AsReleaser) forward = releaser.GetForward();
  if (facing == Facing::TowardReleaser) forward = releaser.GetPosition() - position;
  // Parameters 0 to 3 are the delay, the effect's path, its duration and the facing. A facing
  // other than 1 or 2 leaves the direction as it was constructed.
  return {line.Real(0), line.Real(2), std::string(line.Word(1)), position, forward.normalized()};
}

}  // namespace

SkillS2CEffect::SkillS2CEffect(std::vector<SkillS2CEffectData> effects)
    : m_dataList(std::move(effects)), m_startTime(Engine::Time::time()) {}

bool SkillS2CEffect::update() {
  const float passed = Engine::Time::time() - m_startTime;
  bool finished = true;
  for (SkillS2CEffectData& planned : m_dataList) {
    if (planned.m_isPlayed) continue;
    // An effect played in this very call still counts as unfinished, so a group reports its end
    // one update after its last effect.
    finished = false;
    // The comparison is strict: a delay of 0 still waits until the clock has moved past the
    // group's start.
    if (passed <= planned.m_startTime) continue;
    planned.m_isPlayed = true;
    EffectController::Instance().PlayEffect2(planned.m_effectPath, planned.m_postion, planned.m_forward,
                                             planned.m_duringTime);
  }
  return finished;
}

void SkillS2CEffectController::Init() {
  LogicBaseGlobal::RegisterUpdate({this, &SkillS2CEffectController::Update}, "SkillS2CEffectController");
}

void SkillS2CEffectController::Update() {
  m_datas.Sweep([](const Ref<SkillS2CEffect>&) {});
  m_datas.ForEach([this](const Ref<SkillS2CEffect>& group) {
    if (group->update()) RemoveSkillS2CEffect(group);
  });
}

Ref<SkillS2CEffect> SkillS2CEffectController::AddSkillS2CEffect(const Ref<LogicObjectBase>& release, int showID,
                                                                const Ref<List<Vector3>>& posList) {
  const Ref<SkillScriptData> script = SkillScript::Instance().GetScriptData(showID);
  if (!ShowEffect || !script || !release || !posList || posList->empty()) return nullptr;
  script->EnsureParsed();
  const Ref<ParameterLists> lines = GetSortParamFromSkillScriptData(script);
  if (lines->empty()) return nullptr;

  std::vector<SkillS2CEffectData> effects;
  // Surplus on either side is dropped: three commands and two positions give two effects, those of
  // the two earliest commands.
  for (int i = 0; i < std::min(lines->Count(), posList->Count()); ++i) {
    effects.push_back(Plan(Parameters(lines->At(i)), posList->At(i), *release));
  }
  const auto group = New<SkillS2CEffect>(std::move(effects));
  m_datas.Add(group);
  return group;
}

void SkillS2CEffectController::RemoveSkillS2CEffect(const Ref<SkillS2CEffect>& effect) { m_datas.Retire(effect); }

Ref<SkillS2CEffectController::ParameterLists> SkillS2CEffectController::GetSortParamFromSkillScriptData(
    const Ref<SkillScriptData>& scData) {
  const auto lines = New<ParameterLists>();
  if (!scData || !scData->funcCodes) return lines;
  const auto codes = New<List<ESkillExecuteFuncType>>();
  for (int i = 0; i < scData->funcCodes->Count(); ++i) {
    if (scData->funcCodes->At(i) != ESkillExecuteFuncType::PlayS2CEffect) continue;
    codes->Add(ESkillExecuteFuncType::PlayS2CEffect);
    lines->Add(scData->paramList->At(i)->textParams);
  }
  // The codes are all alike and are built because the sort takes two parallel lists. With no lines
  // the right bound is -1.
  QuickSort(codes, lines, 0, lines->Count() - 1);
  return lines;
}

void SkillS2CEffectController::QuickSort(const Ref<List<ESkillExecuteFuncType>>& codes,
                                         const Ref<ParameterLists>& params, int left, int right) {
  // These lists hold raw text rather than parsed records, so the time is read from parameter 0.
  SortByTime(*codes, *params, left, right,
             [](const std::vector<std::string>& line) { return Parameters(line).Real(0); });
}

}  // namespace Skill
