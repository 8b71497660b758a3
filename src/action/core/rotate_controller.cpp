#include "action/core/rotate_controller.h"

#include "action/internal/helpers.h"
#include "core/logic_base_global.h"
#include "core/memory/object_poll.h"
#include "engine/scene/time.h"
#include "logic/object/creature_object.h"

namespace RoleAction::Controller {
namespace {

SimpleObjectPoll<RotateRecordData>& Pool() {
  static auto* const s_pool = new SimpleObjectPoll<RotateRecordData>;
  return *s_pool;
}

}  // namespace

Ref<RotateRecordData> RotateRecordData::GetData(const Ref<CreatureObject>& co) {
  Ref<RotateRecordData> record = Pool().GetNode();
  record->m_Co = co;
  return record;
}

void RotateRecordData::Recovery(const Ref<RotateRecordData>& record) {
  record->ResetData();
  Pool().RecoverNode(record);
}

void RotateRecordData::SetStartData(const Vector3& vForward, bool changeY) {
  m_StartForward = m_Co->GetForward();
  m_StartTime = Engine::Time::time();
  SetData(vForward, changeY);
}

void RotateRecordData::SetData(const Vector3& vForward, bool changeY) {
  m_EndForward = changeY ? vForward : Level(vForward);
  m_Duration = ROTATE_TIME;
}

void RotateRecordData::Update() {
  const float passed = Engine::Time::time() - m_StartTime;
  const bool done = passed > m_Duration || !(m_Duration > 0.f);
  if (const Ref<CreatureObject> creature = Living(m_Co)) {
    const Vector3 forward = done ? m_EndForward : Vector3::Slerp(m_StartForward, m_EndForward, passed / m_Duration);
    creature->SetForwardY(forward.y);
    creature->SetForward(forward);
  }
  if (done) m_Complete.TryInvoke(this);
}

void RotateRecordData::ResetData() {
  m_Co = nullptr;
  m_StartForward = m_EndForward = Vector3::zero;
  m_StartTime = m_Duration = 0.f;
}

void RotateController::Init() {
  // A crowd has some 80 creatures turning at once, and a few more in an odd frame: their records, the table and the
  // list of those that end are all made ready for the pool's whole cap, so that no such frame allocates.
  std::vector<Ref<RotateRecordData>> records;
  for (int i = Pool().Count(); i < Pool().MaxCache; ++i) records.push_back(New<RotateRecordData>());
  for (const Ref<RotateRecordData>& record : records) Pool().RecoverNode(record);
  m_RotateData.reserve(2 * Pool().MaxCache);
  m_RemoveList.reserve(2 * Pool().MaxCache);
  RotateRecordData::m_Complete = {this, &RotateController::OnComplete};
  LogicBaseGlobal::RegisterUpdate({this, &RotateController::Update}, "RotateController");
}

void RotateController::Update() {
  for (size_t i = 0; i < m_RotateData.size(); ++i) {
    const auto [creature, record] = m_RotateData.values_container()[i];
    if (record->Co()) {
      record->Update();
    } else {
      m_RemoveList.push_back(creature);
    }
  }
  for (const Weak<CreatureObject>& creature : m_RemoveList) {
    const auto found = m_RotateData.find(creature);
    if (found == m_RotateData.end()) continue;
    RotateRecordData::Recovery(found->second);
    m_RotateData.unordered_erase(found);
  }
  m_RemoveList.clear();
}

void RotateController::SetObjectForward(const Ref<CreatureObject>& co, const Vector3& vForward, bool changeY) {
  if (!co || co->LockRotate() || !IsFinite(vForward)) return;
  Ref<RotateRecordData>& record = m_RotateData[co];
  if (record && record->Co()) return record->SetData(vForward, changeY);

  if (record) RotateRecordData::Recovery(record);  // left by the object's last use
  record = RotateRecordData::GetData(co);
  record->SetStartData(vForward, changeY);
}

void RotateController::RemoveRotateData(const Ref<CreatureObject>& co) {
  if (co) m_RemoveList.emplace_back(co);
}

void RotateController::OnComplete(const Ref<RotateRecordData>& data) { RemoveRotateData(data->Co()); }

}  // namespace RoleAction::Controller
