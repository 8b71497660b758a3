/*
 * Checks that a record of renderers keeps its list while a bus delivers it and is emptied once the
 * post returns, so a record held for longer keeps no renderer alive.
 */
#include <gtest/gtest.h>

#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/node.h"
#include "logic/message/logic_notify_data.h"

using Engine::MeshRenderer;
using Engine::Node;

namespace {

TEST(LogicNotifyData, ARecordOfRenderersLetsThemGoOnceDelivered) {
  const auto root = New<Node>(Node::Detached{}, "Root");
  const Ref<Engine::Renderer> renderer = root->AddComponent<MeshRenderer>();
  const auto bus = New<NotifyBase>();
  // The sizes are noted inside the listener, since the list is already empty when Post returns to
  // the test.
  size_t seen = 0, seenInside = 0;
  bus->AddNotify("outer", [&](const Any& value, const Any&) {
    seen = value.As<Ref<LogicNotifyData6>>()->renderers.size();
    // A nested delivery of another record leaves this one as it was posted.
    LogicNotifyData::Post(*bus, "inner", LogicNotifyData::G({renderer, renderer}));
    seenInside = value.As<Ref<LogicNotifyData6>>()->renderers.size();
  });

  const Ref<LogicNotifyData6> record = LogicNotifyData::G({renderer});
  LogicNotifyData::Post(*bus, "outer", record);
  EXPECT_EQ(seen, 1u);
  EXPECT_EQ(seenInside, 1u);
  EXPECT_TRUE(record->renderers.empty());
  EXPECT_TRUE(LogicNotifyData::G({})->renderers.empty());
}

}  // namespace
