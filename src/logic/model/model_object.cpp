/*
 * Runs the life of a pooled model object: its state, its main body and the requests that bring
 * one. `LoadModel` records the wanted path and calls the load hook; the body arrives as the hook's
 * result or through `OnLoadSuccess`, and both ways end in `SetAttachGameObject`, which first gives
 * back a body being replaced. `Release` undoes a use in order: tied objects, components, body,
 * request, then the record. The hooks receive just the object and read paths and body from it, so
 * those fields are cleared after the hooks have run.
 */
#include "logic/model/model_object.h"

#include "base/scope_exit.h"
#include "core/log/log_system.h"
#include "core/logic_base_global.h"
#include "engine/scene/node.h"
#include "logic/internal/spare_text.h"
#include "logic/material/model_material_component.h"
#include "logic/model/game_object_pool.h"
#include "logic/model/modle_layer_component.h"
#include "logic/mount/mountpoint_component.h"

using Engine::Node;

namespace Logic::Mono {
namespace {

/// The states as `SetState` keeps them: it keeps one of these, so a state that it kept is told by its place alone.
constexpr std::string_view kStates[] = {ModelObjectState::None, ModelObjectState::Running, ModelObjectState::Destory};
// Indexes into `kStates`, so they change together with its order.
constexpr size_t kRunning = 1, kDestory = 2;

// Compares addresses, not text, so `kept` has to be a view that came from `kStates` or its
// constants.
bool Is(std::string_view kept, size_t state) { return kept.data() == kStates[state].data(); }

/// One of `kStates`. The code mostly passes the constants, which are found by their place before their text.
std::string_view KnownState(std::string_view text) {
  for (const std::string_view& state : kStates) {
    if (state.data() == text.data() && state.size() == text.size()) return state;
  }
  for (const std::string_view& state : kStates) {
    if (state == text) return state;
  }
  throw InvalidArgument("\"{}\" is not a state of a model object", text);
}

/// `to` is one of `kStates`, and so is `from` unless it is the first state, none.
bool MayFollow(std::string_view from, std::string_view to) {
  // Running may follow none or destroyed, destroyed follows running, and none follows destroyed.
  // Running to none is therefore out of order, and so is any state to itself.
  if (Is(to, kRunning)) return !Is(from, kRunning);
  return Is(from, Is(to, kDestory) ? kRunning : kDestory);
}

}  // namespace

void ModelObject::Init() {
  SetState(ModelObjectState::Running);
  modleLayerCom = GetOrAddComponent<ModleLayerComponent>();
  // A layer set before this point was only stored, as the component did not exist yet. A negative
  // one means not set.
  if (Layer() >= 0) modleLayerCom->SetLayer(Layer(), false);
}

void ModelObject::Release() {
  // Listeners called below may release this object again; the flag turns that into nothing.
  if (!IsRunning() || m_releasing) return;
  // Keeps the object alive to the end, even if a listener drops the last other reference.
  const Ref<ModelObject> self = this;
  const ScopedValue releasing(m_releasing, true);

  // The link is emptied before the host is told, and the host then stops calling this object.
  if (const Ref<ModelObject> host = std::exchange(BindMain, nullptr).Lock()) host->RemoveAttach(*this);
  static const uint32_t selfRelease = TopicOf(NotifyMessage::SelfRelease);
  // Sent while the components and the body are still in place. Objects tied by `AttachFrom`
  // release themselves here.
  Notify(selfRelease, self);
  ComponentObject::Release();
  m_Mmc = nullptr;
  modleLayerCom = nullptr;

  if (m_MainBody) m_MainBody->SetActive(false);
  // Puts back the body's own scale and unhooks it from the root before the resource hook takes it.
  DetachBody();
  CancelRequest();
  if (m_modelData->m_bIsLoaded) ModelData::DestoryModelRes.TryInvoke(*this);
  m_MainBody = nullptr;

  // The render root stays with the object for its next use, so its position and scale go back to
  // neutral.
  if (m_RenderObject) {
    m_RenderObject->set_position(Vector3::zero);
    m_RenderObject->set_localScale(Vector3::one);
  }
  SetState(ModelObjectState::Destory);
  // Comes after the hooks, which need the paths that this wipes.
  m_modelData->Reset();
}

void ModelObject::Destory() {
  SetState(ModelObjectState::None);
  CancelRequest();
  ComponentObject::Destory();
}

void ModelObject::Recycle() {
  if (m_State != ModelObjectState::Destory) LogSystem::LogError("对象还没销毁就进入回收状态，请检查回收");
}

void ModelObject::SetState(std::string_view state) {
  // Swaps the caller's view for the lasting constant, so `m_State` never points into a passing
  // buffer and `Is` can go by address. Unknown text throws here, before anything changes.
  state = KnownState(state);
  if (!MayFollow(m_State, state)) {
    LogSystem::LogError("ModelObject [{}] set state error：{} {}", GetType().name(), state, m_State);
  }
  m_State = state;
}

std::string ModelObject::Name() const { return m_modelData->m_strObjectName; }
void ModelObject::set_Name(const std::string& name) { m_modelData->m_strObjectName = name; }

int ModelObject::Layer() const { return m_modelData->m_Layer; }
void ModelObject::set_Layer(int layer) { ModelObject::SetLayer(layer, false); }

void ModelObject::SetLayer(int layer, bool all) {
  m_modelData->m_Layer = layer;
  if (const auto component = modleLayerCom.Lock()) component->SetLayer(layer, all);
}

Ref<ModelMaterialComponent> ModelObject::ModelMaterialComp() {
  // Goes through the virtual method, so a subclass can change how the component is added.
  // `Release` empties the lease, and the next use asks again.
  if (!m_Mmc) AddModelMaterialComponent();
  return m_Mmc.Lock();
}

void ModelObject::AddModelMaterialComponent() {
  if (!m_Mmc) m_Mmc = GetOrAddComponent<ModelMaterialComponent>();
}

void ModelObject::LoadModel(const std::string& resPath) {
  ModelData& data = *m_modelData;
  // The same path is already on its way, so that request stands.
  if (data.m_RequestResPath == resPath) return;
  const SpareText path(resPath);  // the caller's may be one of ours, which the load changes
  CancelRequest();
  // If A is shown, B is pending and A is asked for, B has just been withdrawn and A simply stays.
  if (data.m_ResPath == *path) return;

  data.m_RequestResPath = *path;
  // A loaded body is in place, so the arrival must give it back first; the flag tells
  // `SetAttachGameObject` to do so.
  if (IsRunning() && data.m_bIsLoaded) {
    data.m_ReplacePath = data.m_ResPath;
    data.m_bIsReplace = true;
  }
  if (!ModelData::LoadModelRes) return;
  const Ref<ModelObject> self = this;
  if (const Ref<Node> body = ModelData::LoadModelRes(*path, *this)) SetAttachGameObject(body);
}

bool ModelObject::OnLoadSuccess(const Ref<Object>& resObj) {
  const Ref<Node> body = Cast<Node>(resObj);
  // Turned away before any field changes.
  if (!body) return false;
  const Ref<ModelObject> self = this;
  CheckArrival(IsRunning());
  AttachLoadedBody(body);
  LogicBaseGlobal::LogicGlobalNotify().Notify(NotifyMessage::ObjectResLoadSuccess, self);
  AnnounceBody();
  return true;
}

void ModelObject::OnLoadError(const std::string&, const Any&, const std::string&) {
  // Without this, `LoadModel` would take the same path for one still pending and return at once.
  m_modelData->m_RequestResPath.clear();
}

void ModelObject::SetAttachGameObject(const Ref<Node>& go) {
  // Holds its own reference, as `go` may refer to `m_MainBody`, which is emptied when a body is
  // replaced.
  const Ref<Node> body = go;
  ModelData& data = *m_modelData;
  // Taken first: a listener of the replacement may ask for yet another model.
  const SpareText path(data.m_RequestResPath);
  // Cleared before the listeners run, so a request that one of them makes is not wiped afterwards.
  data.m_RequestResPath.clear();
  if (data.m_bIsReplace) GiveBackReplacedBody();
  // Set after the old body has gone, because giving that back reads the old path. Going from A to
  // B, `ReplacePath` becomes A and then `ResPath` becomes B.
  data.m_ResPath = *path;
  m_MainBody = body;
  // Remembered for `DetachBody`, which puts it back when the body leaves.
  if (body) data.m_ResScale = body->localScale();
}

void ModelObject::AttachFrom(ModelObject& mo) {
  mo.BindMain = this;
  // `RemoveAttach` must name the same messages and methods, or a callback would stay behind.
  AddNotify(NotifyMessage::SelfRelease, {&mo, &ModelObject::OnAttachRelease});
  AddNotify(NotifyMessage::MainBodyReplace, {&mo, &ModelObject::OnAttachMainBodyReplace});
}

void ModelObject::RemoveAttach(ModelObject& mo) {
  RemoveNotify(NotifyMessage::SelfRelease, {&mo, &ModelObject::OnAttachRelease});
  RemoveNotify(NotifyMessage::MainBodyReplace, {&mo, &ModelObject::OnAttachMainBodyReplace});
}

void ModelObject::OnAttachMainBodyReplace(const Any&, const Any&) {}
void ModelObject::OnAttachRelease(const Any&, const Any&) { Release(); }

void ModelObject::AttachLoadedBody(const Ref<Node>& body) {
  // Read first, because an override of `SetAttachGameObject` may hang the body elsewhere and alter
  // its scale.
  const Vector3 scale = body->localScale();
  m_modelData->m_bIsLoaded = true;
  SetAttachGameObject(body);
  if (m_MainBody) m_MainBody->set_localScale(scale);
}

void ModelObject::AnnounceBody() {
  const Ref<ModelObject> self = this;
  // Whether or not a mount point component listens yet, the body's nodes are known as they came.
  MountpointComponent::NoteBody(*this);
  Notify(NotifyMessage::MainBodyAttached, self);
  Notify(NotifyMessage::MainBodyAttached2, self);
}

void ModelObject::ReserveNames(size_t length) {
  for (std::string* text : {&m_modelData->m_RequestResPath, &m_modelData->m_ResPath, &m_modelData->m_strObjectName}) {
    text->reserve(length);
  }
  if (m_RenderObject) m_RenderObject->ReserveName(length);
}

void ModelObject::CheckArrival(bool expected) {
  if (!expected) LogSystem::LogError("ModleObject OnLoadSuccess - error:{}", Name());
}

void ModelObject::HangBodyUnderRoot(const Vector3& localPosition) {
  const Ref<Node> body = m_MainBody;
  if (!body || !m_RenderObject) return;
  body->set_localPosition(localPosition);
  body->set_localEulerAngles(Vector3::zero);
  body->SetParent(m_RenderObject, false);
}

void ModelObject::GiveBackRenderRoot(std::string_view type) {
  // The member is emptied as the node is handed over, so this object no longer holds a node that
  // the pool may give to another.
  GameObjectPool::Instance().RecoverNode(std::exchange(m_RenderObject, nullptr), m_modelData->m_bCanPool, type);
}

void ModelObject::CancelRequest() {
  // An empty path means nothing is pending, so repeated calls do nothing and the hook runs once
  // per request.
  if (m_modelData->m_RequestResPath.empty()) return;
  ModelData::CancleRequestRes.TryInvoke(*this);
  m_modelData->m_RequestResPath.clear();
}

void ModelObject::GiveBackReplacedBody() {
  // Listeners hear of it while the old body is still attached, so they can undo what they did to
  // it.
  Notify(NotifyMessage::MainBodyReplace, this);
  DetachBody();
  m_modelData->m_ReplacePath = m_modelData->m_ResPath;
  ModelData::ReplaceModleRes.TryInvoke(*this);
  m_MainBody = nullptr;
}

void ModelObject::DetachBody() {
  const Ref<Node> body = m_MainBody;
  // Nothing to undo when no body was ever attached or it has been given back.
  if (!body) return;
  body->set_localPosition(Vector3::zero);
  body->set_localScale(m_modelData->m_ResScale);
  body->SetParent(nullptr, false);
}

}  // namespace Logic::Mono
