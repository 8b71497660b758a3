/*
 * Keeps a list of running tweens and writes the current value of each to its material at every
 * update, dropping those that are done.
 */
#include "effect/material/material_tween.h"

#include "core/logic_base_global.h"
#include "engine/render/material/material.h"
#include "engine/scene/time.h"

using Engine::Time;

void MaterialTween::Init() { LogicBaseGlobal::RegisterUpdate({this, &MaterialTween::Update}, "MaterialTween"); }

void MaterialTween::Update() {
  for (FloatMaterialData& tween : m_ltDatas) {
    if (!tween.mat) continue;
    // From 2 to 5 over 4 seconds, `end` holds 3, and after 1 second the value is 2.75. The cap at
    // 1 makes the last write land on 5.
    const float rate = std::min((Time::time() - tween.startTime) / tween.totalTime, 1.f);
    tween.mat->SetFloat(tween.property, tween.start + rate * tween.end);
    if (rate >= 1.f) tween.mat = nullptr;
  }
  std::erase_if(m_ltDatas, [](const FloatMaterialData& tween) { return !tween.mat; });
}

void MaterialTween::StartFloat(const Ref<Engine::Material>& mt, const std::string& property, float start, float end,
                               float totalTime) {
  if (mt && totalTime > 0.f) m_ltDatas.push_back({mt, property, start, end - start, totalTime, Time::time()});
}
