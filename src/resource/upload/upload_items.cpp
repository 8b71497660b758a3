#include "resource/upload/upload_items.h"

#include <algorithm>

#include "base/text/text.h"
#include "base/text/utf8.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "engine/web/web_request.h"
#include "resource/download/download_handlers.h"
#include "resource/upload/upload_manager.h"

namespace Download {
namespace {

using Engine::WebRequest;
using Memory::MemoryAllocator;
using Memory::MemoryBuffer;

/// One "?" for every UTF-16 unit beyond ASCII.
std::string ToAscii(std::string_view text) {
  std::string ascii;
  for (const char16_t unit : Utf8::ToUtf16(text)) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
  return ascii;
}

/// As browsers do it, so that a name cannot end its quotes or its line.
std::string EscapeForPartHeader(std::string_view name) {
  return Text::Replace(Text::Replace(Text::Replace(name, "\"", "%22"), "\r", "%0D"), "\n", "%0A");
}

}  // namespace

const std::string& UploadItemBase::State() const { return m_state; }
std::string UploadItemBase::GetText() const { return m_loader ? m_loader->text() : ""; }
bool UploadItemBase::UploadHasError(const WebRequest& loader) { return !loader.error().empty(); }

void UploadItemBase::SetState(std::string_view state) {
  const bool isRetry = m_state == EUploadState::Retrying && state == EUploadState::Running;
  if (!isRetry && !EUploadState::IsCommonChange(m_state, state)) {
    LogSystem::LogError("Upload item set state error.{} {}", state, m_state);
  }
  m_state = state;
}

void UploadItemBase::Init() { SetState(EUploadState::Waiting); }

void UploadItemBase::Release() {
  SetState(EUploadState::None);
  ReleaseLoader();
  OnSuccess = nullptr;
  OnError = nullptr;
  OnProgress = nullptr;
  TimerOut = kDefaultTimerOut;
  m_strUrl.clear();
}

void UploadItemBase::Destory() {
  if (!EUploadState::IsLive(m_state)) return;
  SetState(EUploadState::Disposed);
  UploadManager::Instance().DestoryItem(this);
}

void UploadItemBase::Start() {
  SetState(EUploadState::Running);
  LogSystem::Assert(!m_loader, "start loader is not empty.");
  ReleaseLoader();
  try {
    m_loader = MakeRequest()->Send();
  } catch (const Error& error) {
    Fail(error.what());
  }
}

void UploadItemBase::Update() {
  if (m_state != EUploadState::Running) return;
  Engine::Guarded([&] { OnProgress.TryInvoke(m_loader->uploadProgress()); });
  if (m_state != EUploadState::Running || !m_loader->isDone()) return;
  UploadHasError(*m_loader) ? HappenError(m_loader->error()) : Succeed();
}

void UploadItemBase::Retry() {
  LogSystem::Assert(m_loader != nullptr, "Retry loader is empty.");
  ReleaseLoader();
  Start();
}

void UploadItemBase::HappenError(const std::string& errorInfo) {
  ++m_iTryLoadCount <= c_iMaxTryCount ? SetState(EUploadState::Retrying) : Fail(errorInfo);
}

void UploadItemBase::ReleaseLoader() {
  if (m_loader) std::exchange(m_loader, nullptr)->Dispose();
}

void UploadItemBase::Succeed() {
  SetState(EUploadState::Completed);
  Engine::Guarded([&] { OnSuccess.TryInvoke(this); });
}

void UploadItemBase::Fail(std::string errorInfo) {
  const std::string url = m_strUrl;  // the callback may destroy the item
  SetState(EUploadState::Error);
  Engine::Guarded([&] { OnError.TryInvoke(this, errorInfo); });
  LogSystem::LogError("Upload({})Error:{}", url, errorInfo);
}

Ref<MemoryBuffer> UploadItemFile::Buffer() const { return m_bData; }
void UploadItemFile::set_Buffer(const Ref<MemoryBuffer>& buffer) { m_bData = buffer; }

void UploadItemFile::Release() {
  UploadItemBase::Release();
  m_bData = nullptr;
}

Ref<MemoryBuffer> UploadItemFile::GetBodyData(const UploadItemFile& item) {
  const std::string boundary = ToAscii("\r\n--" + s_strPostBounds);
  const std::string head = ToAscii(fmt::format(
      "{}\r\nContent-Disposition: file; name=\"{}\"; filename=\"{}\"\r\nContent-Type: application/octet-stream\r\n\r\n",
      boundary, EscapeForPartHeader(item.m_strSectionName), EscapeForPartHeader(item.m_strFileName)));
  const std::string_view data = item.m_bData->text();

  Ref<MemoryBuffer> body =
      MemoryAllocator::Instance().GetFixedBuffer(static_cast<uint32_t>(head.size() + data.size() + boundary.size()));
  auto end = body->data().begin();
  for (const std::string_view piece : {std::string_view(head), data, std::string_view(boundary)}) {
    end = std::ranges::copy(Text::AsBytes(piece), end).out;
  }
  return body;
}

Ref<WebRequest> UploadItemFile::MakeRequest() {
  const Ref<MemoryBuffer> body = GetBodyData(*this);
  Ref<WebRequest> request = WebRequest::Post(m_strUrl, Bytes(body->data().begin(), body->data().end()));
  MemoryAllocator::Instance().RecoverBuffer(body);
  request->SetRequestHeader("Content-Type", "multipart/form-data; boundary=" + s_strPostBounds);
  request->set_timeout(static_cast<float>(TimerOut));
  return request;
}

void UploadItemForm::AddFormField(const std::string& name, const std::string& value) {
  if (!m_formFields.items().emplace(name, value).second) throw InvalidArgument("the form has a field \"{}\"", name);
}

void UploadItemForm::Release() {
  UploadItemBase::Release();
  m_formFields.Clear();
}

Ref<WebRequest> UploadItemForm::MakeRequest() {
  Ref<WebRequest> request = WebRequest::PostForm(m_strUrl, m_formFields);
  request->set_timeout(static_cast<float>(TimerOut));
  return request;
}

int64_t UploadItemSize::GetSize() const { return m_iRequestSize; }

Ref<WebRequest> UploadItemSize::MakeRequest() {
  Ref<WebRequest> request = WebRequest::Get(m_strUrl);
  m_handler = New<DownloadHandlerSize>();
  request->set_downloadHandler(m_handler);
  return request;
}

void UploadItemSize::Update() {
  if (State() != EUploadState::Running || !m_loader || !m_loader->isDone()) return;
  m_iRequestSize = m_handler->GetSize();
  if (m_iRequestSize > 0) return Succeed();
  const bool hasFailed = m_loader->isHttpError() || m_loader->isNetworkError();
  Fail(hasFailed ? m_loader->error() : "The answer announces no length");
}

void UploadItemSize::Release() {
  UploadItemBase::Release();
  m_iRequestSize = -1;
}

}  // namespace Download
