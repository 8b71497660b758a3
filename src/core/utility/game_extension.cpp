/*
 * Helpers for finding, sorting and destroying nodes, for spaces in rich text, and for logging
 * failed lookups. Destruction alone keeps state between calls: a list of nodes waiting for their
 * batch.
 */
#include "core/utility/game_extension.h"

#include <algorithm>

#include "base/text/text.h"
#include "engine/platform/log.h"

using Engine::Node;

namespace tarvek {
namespace {

constexpr size_t kDestroyBatch = 20;

}  // namespace

Ref<Node> GameExtension::FindDeepChild(const Node& target, std::string_view childName) {
  // The node's own FindChild is tried before any descent, so its match wins over one further down.
  if (Ref<Node> found = target.FindChild(childName)) return found;
  for (const Ref<Node>& child : target.children()) {
    if (Ref<Node> found = FindDeepChild(*child, childName)) return found;
  }
  return nullptr;
}

void GameExtension::SortDistance(const Ref<List<Ref<Node>>>& enemyList, const Node& self) {
  const Vector3 origin = self.position();
  std::vector<Ref<Node>> sorted = enemyList->items();  // a destroyed entry throws, and must leave the list whole
  // Squared distances sort like real ones without a root, and equal ones keep their order.
  std::ranges::stable_sort(sorted, {},
                           [&](const Ref<Node>& node) { return (node->position() - origin).sqrMagnitude(); });
  enemyList->items() = std::move(sorted);
}

void GameExtension::MyDestory(Node& node) {
  static std::vector<Weak<Node>> destoryList;
  const Weak<Node> link = &node;
  node.SetActive(false);
  // A node passed twice is listed once. With 19 waiting, the next new one gets all 20 destroyed.
  if (std::ranges::count(destoryList, link) == 0) destoryList.push_back(link);
  if (destoryList.size() < kDestroyBatch) return;
  // The list is emptied first, so a call back into this method during Destroy cannot disturb the
  // loop.
  for (const Weak<Node>& waiting : std::exchange(destoryList, {})) {
    // A node that has gone in the meantime is skipped.
    if (waiting) waiting->Destroy();
  }
}

std::string GameExtension::ReplaceSpace(std::string_view text) {
  return Text::Replace(text, " ", "<color=#00000000>.</color>");
}

void GameExtension::ReportMissingIndex(int id, const Type& elementType) {
  if (elementType.shortName() == "BasePanel") return;
  Engine::Log::Error(fmt::format("List中没能找到该id对应的Value，id：{}{}", id, elementType.shortName()));
}

void GameExtension::ReportMissingKey(const Any& key, const Type& keyType) {
  // Enum keys are logged by name, others by their own text.
  const std::string text = keyType.enumerators().empty() ? key.ToString() : keyType.NameOf(key.integer());
  if (keyType.shortName() == "UIPanelType" || text.ends_with("Panel")) return;
  Engine::Log::Error("Dict没能找到该Key对应的Value，Key：" + text);
}

}  // namespace tarvek
