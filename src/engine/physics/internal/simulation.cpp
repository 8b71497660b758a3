/*
 * Finds which colliders overlap after a step and tells the trigger listeners on their nodes what
 * changed. FindOverlaps fills a sorted list, and ReportTriggers compares it with the list of the
 * step before to choose between exit, stay and enter. Listeners are called only after the search
 * is complete, because they may change the world.
 */
#include "engine/physics/internal/simulation.h"

#include <algorithm>

#include "engine/physics/internal/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"

namespace Engine {

namespace {

ITriggerListener* AsListener(const Ref<Component>& component) {
  return dynamic_cast<ITriggerListener*>(component.get());
}

/// Components are only ever appended, so while the newest stays the same, no listener has come.
bool IsHeard(CollisionProxy& proxy) {
  // Never empty, since the collider itself is one of them.
  const auto& components = proxy.collider.node().components();
  const int64_t newest = components.back()->instanceId();
  if (std::exchange(proxy.newestComponentId, newest) != newest) {
    proxy.isHeard = std::ranges::any_of(components, AsListener);
  }
  return proxy.isHeard;
}

bool IsScenery(const CollisionProxy& proxy) { return proxy.shape.isMesh() && !proxy.collider.isTrigger; }

bool SetOffTrigger(const CollisionProxy& a, const CollisionProxy& b) {
  if (!a.collider.isTrigger && !b.collider.isTrigger) return false;
  // The exact overlap test costs the most, so it comes last.
  return &a.collider.node() != &b.collider.node() && !IsScenery(a) && !IsScenery(b) && a.shape.Overlaps(b.shape);
}

/// Any call may destroy either collider, or change the components.
void Tell(const Ref<Collider>& heard, const Ref<Collider>& other, void (ITriggerListener::*hook)(Collider&)) {
  // Both colliders and the size are checked again on each round, since the last call may have
  // changed them.
  for (size_t i = 0; heard && other && i < heard->node().components().size(); ++i) {
    const Ref<Component> component = heard->node().components()[i];
    ITriggerListener* listener = AsListener(component);
    if (listener && component->isActiveAndEnabled()) Guarded([&] { (listener->*hook)(*other); });
  }
}

}  // namespace

Simulation& Simulation::Instance() {
  static auto* simulation = new Simulation;
  return *simulation;
}

void Simulation::ReportTriggers() {
  // m_previous was left empty, so the swap also empties m_overlaps for the new search.
  m_previous.swap(m_overlaps);
  FindOverlaps();
  const auto isAmong = [](const std::vector<Overlap>& all, const Overlap& overlap) {
    return std::ranges::binary_search(all, overlap.ids, {}, &Overlap::ids);
  };

  // Exits come first, so that one who steps from a volume into the next ends up in that one.
  for (const Overlap& overlap : m_previous) {
    if (!isAmong(m_overlaps, overlap)) Tell(overlap.heard, overlap.other, &ITriggerListener::OnTriggerExit);
  }
  for (const Overlap& overlap : m_overlaps) {
    // If (3, 7) was there before and (3, 9) was not, collider 3 gets a stay for 7 and an enter for
    // 9.
    Tell(overlap.heard, overlap.other,
         isAmong(m_previous, overlap) ? &ITriggerListener::OnTriggerStay : &ITriggerListener::OnTriggerEnter);
  }
  m_previous.clear();
}

void Simulation::FindOverlaps() {
  PhysicsWorld& world = PhysicsWorld::Instance();
  for (CollisionProxy* proxy : world.all()) {
    if (!IsHeard(*proxy)) continue;
    // The search refreshes the world first, so the shapes compared below are up to date.
    for (const CollisionProxy* near : world.FindAround(*proxy)) {
      if (!SetOffTrigger(*proxy, *near)) continue;
      Collider& heard = proxy->collider;
      // A pair with listeners on both nodes is entered twice, once from each side.
      m_overlaps.push_back({{heard.instanceId(), near->collider.instanceId()}, &heard, &near->collider});
    }
  }
  // The binary searches in ReportTriggers depend on this order.
  std::ranges::sort(m_overlaps, {}, &Overlap::ids);
}

void Simulation::EndFrame() { PhysicsWorld::Instance().Tidy(); }

void Simulation::Shutdown() {
  m_overlaps.clear();
  EndFrame();
}

}  // namespace Engine
