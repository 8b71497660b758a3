/*
 * Fetches one scene's block file through the async dispatcher and hands its bytes to
 * SceneBlockData, which keeps the parsed result. Load and the reload flag both lead to Request,
 * and the reply runs through OnFileRead and OnBlockEnd to CheckEnd. That one stamps the end time
 * and fires the callback once both loaded flags are set.
 */
#include "scene/grid/scene_block_loader.h"

#include "base/text/number.h"
#include "core/io/file_system.h"
#include "engine/scene/time.h"
#include "resource/files/async_file_dispatch.h"
#include "scene/grid/scene_block_data.h"

using Memory::MemoryBuffer;

void SceneBlockLoader::Load(const std::string& sceneName) {
  // A rejected name returns before anything changes, so a load under way goes on.
  if (!FileSystem::CheckRelativeName(sceneName)) return;
  // Has to come before the name is replaced, since the old name identifies the request to
  // withdraw.
  AsyncFileDispatch::Instance().CancelReadFile(m_LevelBlockFileName, this);
  SceneBlockData::Instance().set_IsBlockLoaded(false);
  m_StartTime = Engine::Time::time();
  m_IsBlockLoaded = m_IsDynBlockLoaded = false;
  m_LevelBlockFileName = BlockFile::NameFor(sceneName);
  Request();
}

void SceneBlockLoader::Update() {
  // Clears the flag as it reads it, so one setting gives one request. The start time stays that of
  // the last Load.
  if (std::exchange(m_NeedBlockReLoad, false)) Request();
}

void SceneBlockLoader::Request() {
  AsyncFileDispatch::Instance().ReadFile(m_LevelBlockFileName, {this, &SceneBlockLoader::OnFileRead}, this);
}

void SceneBlockLoader::OnFileRead(const std::string& name, const Ref<MemoryBuffer>& buffer, const Any&) {
  OnBlockEnd(name, buffer);
}

void SceneBlockLoader::OnBlockEnd(const std::string&, const Ref<MemoryBuffer>& buffer) {
  SceneBlockData& blocks = SceneBlockData::Instance();
  // Cleared first, so that a true value read back below stems from this buffer and not from an
  // earlier load.
  blocks.set_IsBlockLoaded(false);
  blocks.LoadBlockData(buffer);
  // The dynamic blocks come in the same file.
  m_IsBlockLoaded = m_IsDynBlockLoaded = blocks.IsBlockLoaded();
  CheckEnd();
}

void SceneBlockLoader::OnDynBlockEnd(const std::string&, const Ref<MemoryBuffer>&) {
  m_IsDynBlockLoaded = true;
  CheckEnd();
}

void SceneBlockLoader::CheckEnd() {
  if (!m_IsBlockLoaded || !m_IsDynBlockLoaded) return;
  m_EndTime = Engine::Time::time();
  m_BlockLoadEnd.TryInvoke();
}

std::string SceneBlockLoader::GetLaodInfo() const {
  return fmt::format("SceneBlockLoader start at:{}; end at:{}; totle use:{}", Text::FromFloat(m_StartTime),
                     Text::FromFloat(m_EndTime), Text::FromFloat(m_EndTime - m_StartTime));
}
