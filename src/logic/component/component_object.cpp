#include "logic/component/component_object.h"

#include <algorithm>

#include "base/ask_for_memory.h"
#include "base/scope_exit.h"
#include "core/logic_base_global.h"
#include "logic/internal/spare_text.h"

namespace Logic::Component {

namespace {

constexpr size_t kFirstRoom = 8;

/// The numbers of the names posted on every change of components, found once.
uint32_t AddedTopic() {
  static const uint32_t topic = NotifyBase::TopicOf(NotifyMessage::AddComponent);
  return topic;
}
uint32_t RemovedTopic() {
  static const uint32_t topic = NotifyBase::TopicOf(NotifyMessage::RemoveComponent);
  return topic;
}
uint32_t GlobalRemovedTopic() {
  static const uint32_t topic = NotifyBase::TopicOf(NotifyMessage::OnRemoveComponent);
  return topic;
}

}  // namespace

Ref<IComponent> ComponentObject::AddComponent(std::string_view compName, const Ref<IComponent>& comp) {
  if (!comp) throw InvalidArgument("no component to add as \"{}\"", compName);
  const Ref<IComponent> added = comp;
  if (FindNamed(compName)) return added;

  Notify(AddedTopic(), added);
  added->set_Owner(this);
  const auto place = std::ranges::lower_bound(m_components, compName, {}, &Entry::name);
  if (place != m_components.end() && place->name == compName) return added;  // a listener took the name
  // Room from the first for more than an object starts with, so that those added later, such as the mount points on a
  // body's first aim, find it.
  const auto index = place - m_components.begin();
  if (m_components.capacity() == 0) m_components.reserve(kFirstRoom);
  m_components.insert(m_components.begin() + index, {SpareText::Take(compName), added, m_walks});
  ++m_listVersion;
  added->Added();
  return added;
}

Ref<IComponent> ComponentObject::AddComponent(std::string_view compName, const Type& type) {
  if (IComponent* held = FindNamed(compName)) return held;
  if (!type.DerivesFrom(TypeOf<IComponent>())) throw InvalidArgument("{} is not a logic component", type.name());
  return AddComponent(compName, Cast<IComponent>(type.Create()));
}

Ref<IComponent> ComponentObject::GetComponent(std::string_view compName) const {
  return compName.empty() ? nullptr : FindNamed(compName);
}

Ref<IComponent> ComponentObject::GetComponent(const Type& type) const {
  const auto found =
      std::ranges::find(m_components, &type, [](const Entry& entry) { return &entry.component->GetType(); });
  return found == m_components.end() ? nullptr : found->component;
}

void ComponentObject::RemoveComponent(const Ref<IComponent>& comp) {
  if (!comp) return;
  const Ref<ComponentObject> self = this;
  const Ref<IComponent> removed = comp;
  Notify(RemovedTopic(), removed);

  const auto entry = std::ranges::find(m_components, removed, &Entry::component);
  if (entry == m_components.end() || std::exchange(entry->leaving, true)) return;
  ScopeExit erase([&] { Erase(removed.get()); });
  LogicBaseGlobal::LogicGlobalNotify().Notify(GlobalRemovedTopic(), removed);
  removed->Removed();
  removed->set_Owner(nullptr);
}

void ComponentObject::RemoveComponent(std::string_view compName) {
  RemoveComponent(Ref<IComponent>(FindNamed(compName)));
}

void ComponentObject::RemoveComponent(const Type& type) { RemoveComponent(GetComponent(type)); }

void ComponentObject::Release() {
  const Ref<ComponentObject> self = this;
  PrefetchComponents();
  for (;;) {
    const auto entry = std::ranges::find(m_components, false, &Entry::leaving);
    if (entry == m_components.end()) break;
    entry->leaving = true;
    const Ref<IComponent> removed = entry->component;
    ScopeExit erase([&] { Erase(removed.get()); });
    removed->Removed();
  }
  NotifyBase::Release();
}

void ComponentObject::Destory() {
  ++m_listVersion;
  std::exchange(m_components, {});
  NotifyBase::Destory();
}

void ComponentObject::Update() { Walk(&IComponent::Update); }
void ComponentObject::LateUpdate() { Walk(&IComponent::LateUpdate); }

IComponent* ComponentObject::FindExact(const std::type_info& type) const {
  // A type's information is mostly one object in the program, found by its address; comparing two types' names, as
  // the standard comparison does for each component of another type, costs more than the rest of the search.
  for (const Entry& entry : m_components) {
    if (&typeid(*entry.component.identity()) == &type) return entry.component.get();
  }
  for (const Entry& entry : m_components) {
    if (typeid(*entry.component.identity()) == type) return entry.component.get();
  }
  return nullptr;
}

IComponent* ComponentObject::FindNamed(std::string_view name) const {
  const auto found = std::ranges::lower_bound(m_components, name, {}, &Entry::name);
  return found != m_components.end() && found->name == name ? found->component.get() : nullptr;
}

void ComponentObject::Erase(const IComponent* component) {
  // One pass, which gives the name back and moves each later entry up once.
  auto kept = m_components.begin();
  for (auto entry = m_components.begin(); entry != m_components.end(); ++entry) {
    if (entry->component == component) {
      SpareText::GiveBack(std::move(entry->name));
    } else {
      if (kept != entry) *kept = std::move(*entry);
      ++kept;
    }
  }
  m_components.erase(kept, m_components.end());
  ++m_listVersion;
}

void ComponentObject::PrefetchComponents() const {
  // Each component is first reached by a count taken atomically, which holds back the loads after it: asked for at
  // once, the components' memory arrives together instead of one by one.
  for (const Entry& entry : m_components) __builtin_prefetch(entry.component.identity());
}

void ComponentObject::AskAhead(int step) const {
  if (step != 0) return PrefetchComponents();
  AskForMemory(m_components.data(), m_components.size() * sizeof(Entry));
}

void ComponentObject::Walk(void (IComponent::*hook)()) {
  const Ref<ComponentObject> self = this;
  const uint64_t walk = ++m_walks;
  PrefetchComponents();
  for (size_t i = m_components.size(); i-- > 0;) {
    Entry& entry = m_components[i];
    if (entry.lastWalk >= walk || entry.leaving) continue;
    entry.lastWalk = walk;
    const uint32_t version = m_listVersion;
    const Ref<IComponent> component = entry.component;
    ((*component).*hook)();
    if (m_listVersion != version) i = m_components.size();  // start over: those that ran are marked
  }
}

}  // namespace Logic::Component
