/*
 * Draws the camera's image through a material that is made on enabling and destroyed on disabling;
 * without one the image passes unchanged.
 */
#include "effect/screen/kyv_ui_bhd.h"

#include "engine/render/material/material.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/node.h"

void Kyv_UIBHD::OnCreate() {
  if (!m_Shader) m_Shader = Engine::Shader::Find("KyvShader/UI/BHD");
}

void Kyv_UIBHD::OnEnable() {
  if (!m_Material) m_Material = CheckShaderAndCreateMaterial(m_Shader, m_Material);
}

void Kyv_UIBHD::OnDisable() {
  if (m_Material) m_Material->DestroyNow();
  // Cleared so that the next OnEnable makes a new material instead of keeping the destroyed one.
  m_Material = nullptr;
}

void Kyv_UIBHD::OnRenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) {
  if (!m_Material) return Engine::Graphics::Blit(source, destination);
  m_Material->SetFloat("_bhd", bhd);
  Engine::Graphics::Blit(source, destination, m_Material, 0);
}
