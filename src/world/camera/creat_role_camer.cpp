/*
 * Shows a role by turning the camera about it. While running, each update finds the main camera if
 * none is attached, then asks the shared drag whether to turn; without a drag the camera is not
 * moved.
 */
#include "world/camera/creat_role_camer.h"

#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "world/camera/camera_gestures.h"

using namespace Engine;

void CreatRoleCamer::OnStart() {
  shieledingNearMinDis = 0.f;
  m_fCameraYOffset = 2.f;
  m_fCameraDistance = (m_fDistFactorMin + m_fDistFactorMax) / 2.f;
}

void CreatRoleCamer::Update() {
  if (!m_bRun) return;
  if (!m_AttachCamera) {
    m_AttachCamera = Camera::main();
    m_AttachCameraTrf = m_AttachCamera ? &m_AttachCamera->node() : nullptr;
  }
  if (ThirdPersonCameraOffset::Instance().TouchMove()) UpdateFollowData();
}

void CreatRoleCamer::Resume() {
  m_bRun = true;
  m_fFollowEulerY = kFrontYaw;
  // Update places the camera only during a drag, so the front view has to be applied here.
  PlaceAtYaw();
}

void CreatRoleCamer::UpdateFollowData() {
  const float turn = ThirdPersonCameraOffset::Instance().GetOffest().y;
  // Adds to the yaw that the camera has now, not to the stored one.
  if (m_AttachCameraTrf && turn != 0.f) m_fFollowEulerY = GetCameraYaw() + turn;
  PlaceAtYaw();
}

void CreatRoleCamer::UpdateCamerePos(bool bSmooth) {
  if (!m_AttachCameraTrf || !m_AttachElement) return;
  // With the default settings this is 2 - (-0.3), a height of 2.3.
  SetCameraHeight(m_fCameraYOffset - Math::Lerp(m_fFollowoffestMiniY, m_fFollowoffestMaxY, m_fFollowFactor), bSmooth);
  SetCameraTargetPosition(m_vCameraTargetPosition, !bSmooth);
}

void CreatRoleCamer::PlaceAtYaw() {
  m_fCameraDistance = Math::Lerp(m_fDistFactorMin, m_fDistFactorMax, m_fFollowFactor);
  if (!m_AttachCameraTrf) return;
  SetCameraYaw(m_fFollowEulerY, false);
  const Vector3 position = m_AttachCameraTrf->localPosition();
  m_AttachCameraTrf->set_localPosition({position.x, 0.f, position.z});
}
