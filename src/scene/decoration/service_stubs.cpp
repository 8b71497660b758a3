/*
 * Answers three small queries: the shader lookup goes to the engine, the other two return
 * constants.
 */
#include "scene/decoration/service_stubs.h"

#include "engine/render/material/shader.h"

Ref<Engine::Shader> ShaderLibs::Find(std::string_view name) { return Engine::Shader::Find(name); }
bool EffectUtils::IsEffect(const Ref<Engine::Renderer>&) { return false; }
int QualitySettingMgr::GetHardwareDefaultQuality() { return 3; }
