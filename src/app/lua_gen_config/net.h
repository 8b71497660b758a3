#pragma once

#include "base/exposure.h"
#include "net/byte_ring_buffer.h"
#include "net/net_base_utils.h"
#include "net/net_interface.h"
#include "net/net_packet_message.h"
#include "net/net_system.h"

namespace LuaGenConfig {

using NetPatchTypes = Patchable<NetSystem, NetInterface, NetBaseUtils, NetNotifyBase, NetUTF8String, NetCharArrayString,
                                NetFrameWork::NetConnect, NetFrameWork::NetGlobal1, NetFrameWork::NetPacketMessage,
                                NetFrameWork::ByteRingBuffer>;

}  // namespace LuaGenConfig
