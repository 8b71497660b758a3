#include "ui/game/debug/gui_log.h"

#include <fmt/format.h>

#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/graphics_device.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace tarvek {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

std::vector<sLogData> GUILog::Messages() const {
  const std::lock_guard lock(m_lock);
  return MessageList;
}

Engine::Color GUILog::ColorOf(eLogType type) {
  switch (type) {
    case eLogType::Error:
    case eLogType::Assert:
    case eLogType::Exception:
      return {1, 0, 0, 1};
    case eLogType::Warning:
      return {1, 0.92156863f, 0.015686275f, 1};
    case eLogType::Log:
      return {1, 1, 1, 1};
    case eLogType::All:
      break;
  }
  return {0, 0, 0, 0};
}

void GUILog::OnCreate() {
  Engine::Application::set_targetFrameRate(60);
  node().MarkPersistent();
  m_receiver =
      std::make_unique<Engine::Log::AnyThreadReceiver>([this](const std::string& message, const std::string& stack,
                                                              Engine::LogType type) { OnLog(message, stack, type); });
}

void GUILog::OnStart() {
  m_LastUpdateShowTime = Engine::Time::realtimeSinceStartup();
  Engine::Log::Info(Info());
}

void GUILog::OnUpdate() {
  ++m_FrameUpdate;
  const float now = Engine::Time::realtimeSinceStartup();
  const float elapsed = now - m_LastUpdateShowTime;
  if (elapsed < m_UpdateShowDeltaTime) return;
  m_FPS = static_cast<float>(m_FrameUpdate) / elapsed;
  m_FrameUpdate = 0;
  m_LastUpdateShowTime = now;
}

void GUILog::OnDestroy() {
  // Waits for a call that runs on another thread, so nothing touches the list after this.
  m_receiver.reset();
}

void GUILog::OnLog(const std::string& message, const std::string& stack, Engine::LogType type) {
  const auto kind = static_cast<eLogType>(type);
  const std::lock_guard lock(m_lock);
  if (!m_canShow && MessageList.size() > kMaxMessages) MessageList.clear();
  MessageList.push_back({message, stack, ColorOf(kind), kind});
}

std::string GUILog::Info() {
  using Engine::Device;
  using Engine::GraphicsDevice;
  std::string text;
  auto out = std::back_inserter(text);
  fmt::format_to(out, "当前系统基础信息：\n设备模型：{}\n设备名称：{}\n设备类型：{}\n设备唯一标识符：{}",
                 Device::model(), Device::name(), EnumName(Device::deviceType()), Device::uniqueIdentifier());
  fmt::format_to(out, "\n显卡标识符：{}\n显卡设备名称：{}\n显卡厂商：{}\n显卡厂商ID:{}\n显卡支持版本:{}\n显存（M）：{}",
                 GraphicsDevice::deviceId(), GraphicsDevice::name(), GraphicsDevice::vendor(),
                 GraphicsDevice::vendorId(), GraphicsDevice::version(), GraphicsDevice::memorySize());
  fmt::format_to(
      out,
      "\n显卡像素填充率(百万像素/秒)，-1未知填充率：{}\n显卡支持Shader层级：{}\n支持最大图片尺寸：{}\nnpotSupport：{}",
      GraphicsDevice::pixelFillrate(), GraphicsDevice::shaderLevel(), GraphicsDevice::maxTextureSize(),
      EnumName(GraphicsDevice::npotSupport()));
  fmt::format_to(out, "\n操作系统：{}\nCPU处理核数：{}\nCPU类型：{}\nsupportedRenderTargetCount：{}",
                 Device::operatingSystem(), Device::processorCount(), Device::processorType(),
                 GraphicsDevice::supportedRenderTargetCount());
  fmt::format_to(
      out,
      "\nsupports3DTextures：{}\nsupportsAccelerometer：{}\nsupportsComputeShaders：{}\nsupportsGyroscope：{}"
      "\nsupportsImageEffects：{}\nsupportsInstancing：{}\nsupportsLocationService：{}",
      TrueFalse(GraphicsDevice::supports3DTextures()), TrueFalse(Device::supportsAccelerometer()),
      TrueFalse(GraphicsDevice::supportsComputeShaders()), TrueFalse(Device::supportsGyroscope()),
      TrueFalse(GraphicsDevice::supportsImageEffects()), TrueFalse(GraphicsDevice::supportsInstancing()),
      TrueFalse(Device::supportsLocationService()));
  fmt::format_to(
      out,
      "\nsupportsRenderTextures：{}\nsupportsRenderToCubemap：{}\nsupportsShadows：{}\nsupportsSparseTextures：{}"
      "\nsupportsStencil：{}\nsupportsVertexPrograms：{}\nsupportsVibration：{}\n内存大小：{}",
      TrueFalse(GraphicsDevice::supportsRenderTextures()), TrueFalse(GraphicsDevice::supportsRenderToCubemap()),
      TrueFalse(GraphicsDevice::supportsShadows()), TrueFalse(GraphicsDevice::supportsSparseTextures()),
      GraphicsDevice::supportsStencil(), TrueFalse(GraphicsDevice::supportsVertexPrograms()),
      TrueFalse(Device::supportsVibration()), Device::systemMemorySize());
  return text;
}

}  // namespace tarvek
