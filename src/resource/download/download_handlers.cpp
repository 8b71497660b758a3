/*
 * Checks what a server answers and puts the body where it is wanted: into a file, into a pooled
 * buffer, or nowhere when just the length matters. The head comes first, then the chunks, then the
 * end of the content, and a false return refuses the rest. In the file handler a wrong range, an
 * oversized body or a failed write is kept as a failure text, which `DownloadItem` polls in its
 * `Update`.
 */
#include "resource/download/download_handlers.h"

#include <algorithm>

#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "resource/download/download_global.h"

namespace Download {
namespace {

using Memory::MemoryAllocator;
using Memory::MemoryBuffer;

constexpr int kPartialContent = 206;
constexpr int kFirstErrorStatus = 400;

bool IsSuccess(int status) { return status / 100 == 2; }

// The reference is emptied before the buffer goes to the allocator, so a second call cannot give
// the same buffer back twice.
void GiveBack(Ref<MemoryBuffer>& buffer) {
  if (buffer) MemoryAllocator::Instance().RecoverBuffer(std::exchange(buffer, nullptr));
}

}  // namespace

bool IDownloadHandler::IsWanted(const Engine::ResponseHead& head) {
  if (head.status >= kFirstErrorStatus) return false;  // the request reports that itself

  const bool isPartial = head.status == kPartialContent;
  // After `ExpectRangeFrom(500)` only a 206 that starts at byte 500 passes. A 200 would bring the
  // file from its beginning, and appending that would corrupt it. Without the call a 200 passes
  // and a 206 does not.
  if (m_rangeStart ? isPartial && head.rangeStart == *m_rangeStart : IsSuccess(head.status) && !isPartial) return true;
  Fail(fmt::format("Unexpected answer: status {}, range \"{}\"", head.status, head.contentRange));
  return false;
}

bool IDownloadHandler::Fits(int64_t bodySize) {
  if (m_sizeLimit <= 0 || bodySize <= m_sizeLimit) return true;
  Fail(fmt::format("The answer is larger than the {} bytes that are allowed", m_sizeLimit));
  return false;
}

DownloadHandlerFile::DownloadHandlerFile(std::string fileName, const Ref<MemoryBuffer>& preAllocBuffer, bool isContinue,
                                         bool useNet, int downloadSize, int realSize, std::string url)
    : m_strFileName(std::move(fileName)),
      fileUrl(std::move(url)),
      m_preAllocBuffer(preAllocBuffer),
      m_bUseNet(useNet),
      m_iDownloadSize(downloadSize),
      m_iRealSize(realSize) {
  FileSystem& files = FileSystem::Instance();
  // An `IoError` becomes a failure text instead of leaving the constructor, so the item meets it
  // in `Update` and counts it as a try.
  try {
    isContinue ? files.AppendBinaryWriter(m_strFileName, m_writer) : files.CreateBinaryWriter(m_strFileName, m_writer);
    if (!m_writer) Fail("Could not open " + m_strFileName);
  } catch (const IoError& error) {
    Fail(error.what());
  }
}

DownloadHandlerFile::~DownloadHandlerFile() { Close(); }

void DownloadHandlerFile::Release() {
  GiveBack(m_preAllocBuffer);
  Close();
}

float DownloadHandlerFile::progress() const {
  if (m_iRealSize <= 0) return 0.f;
  // With 300 bytes from earlier attempts, 200 from this one and a real size of 1000, this gives
  // 0.5.
  return static_cast<float>(static_cast<double>(m_iPosition + m_iDownloadSize) / static_cast<double>(m_iRealSize));
}

bool DownloadHandlerFile::ReceiveHead(const Engine::ResponseHead& head) {
  if (!IsWanted(head) || !Fits(m_iDownloadSize + head.contentLength)) return false;
  m_lContentLength = head.contentLength;
  if (m_bUseNet && m_lContentLength > 0) DownloadGlobal::DownloadRequestSize += m_lContentLength;
  // A known range size stays. Otherwise the announced length stands in, and if that is 0 or less
  // too, progress stays at 0 and the length check in `ReceiveData` is skipped.
  if (m_iRealSize <= 0) m_iRealSize = m_lContentLength;
  return true;
}

bool DownloadHandlerFile::ReceiveData(std::span<const uint8_t> data) {
  if (!m_writer || IsHappenError()) return false;
  if (m_bUseNet) DownloadGlobal::DownloadActualSize += std::ssize(data);
  // The chunk is counted before it is checked and checked before it is written, so no excess byte
  // reaches the file. With 300 bytes there, 650 received and a real size of 1000, a chunk of 100
  // makes 1050 and is refused.
  m_iPosition += std::ssize(data);
  if (!Fits(m_iDownloadSize + m_iPosition)) return false;
  if (m_iRealSize > 0 && m_iDownloadSize + m_iPosition > m_iRealSize) {
    LogSystem::LogError("ReceiveData:url={},pos={},len={},fn={}", fileUrl, m_iPosition, m_lContentLength,
                        m_strFileName);
    Fail("The answer is longer than the file");
    return false;
  }
  try {
    m_writer->Write(data);
  } catch (const IoError& error) {
    ReportWriteFailure(error);
  }
  return !IsHappenError();
}

void DownloadHandlerFile::CompleteContent() { Release(); }

void DownloadHandlerFile::Close() {
  // Emptying the member first makes a repeated call do nothing, even after a close that threw. The
  // destructor comes through here too, so an `IoError` has to be caught.
  const Ref<BinaryWriter> writer = std::exchange(m_writer, nullptr);
  try {
    if (writer) FileSystem::Instance().CloseOpeningFile(m_strFileName, writer->BaseStream());
  } catch (const IoError& error) {
    ReportWriteFailure(error);
  }
}

void DownloadHandlerFile::ReportWriteFailure(const std::exception& error) {
  Engine::Log::Error(fmt::format("{}{}{}", m_logPrefix, m_strFileName, error.what()));
  Fail(error.what());
}

DownloadHandlerFileExtend::DownloadHandlerFileExtend(std::string fileName, const Ref<MemoryBuffer>& preAllocBuffer,
                                                     bool isContinue, bool useNet, int downloadSize, int realSize)
    : DownloadHandlerFile(std::move(fileName), preAllocBuffer, isContinue, useNet, downloadSize, realSize) {
  // The prefix is a view, so it must point to text that outlives the handler, as a literal does.
  m_logPrefix = "DownloadHandlerFileExtend ";
}

bool DownloadHandlerSize::ReceiveHead(const Engine::ResponseHead& head) {
  // The length is noted before the body is refused. An error page is ignored, so its length is not
  // taken for that of the file.
  if (IsSuccess(head.status)) m_lContentLength = head.contentLength;
  return false;
}

DownloadBuffer::DownloadBuffer(const Ref<MemoryBuffer>& preBuffer, uint32_t size)
    : m_bPrebuffer(preBuffer), m_bData(MemoryAllocator::Instance().GetBuffer(size)) {}

bool DownloadBuffer::ReceiveData(std::span<const uint8_t> data) {
  const std::span<uint8_t> whole = m_bData->data();
  // A chunk is taken whole or not at all: with 8 of 10 bytes filled, a chunk of 3 is refused and
  // the position stays at 8.
  if (m_iPosition + data.size() > whole.size()) {
    LogSystem::Assert(false, "Position out of range");
    return false;
  }
  std::ranges::copy(data, whole.subspan(m_iPosition).begin());
  m_iPosition += data.size();
  if (m_iPosition == whole.size()) GiveBack(m_bPrebuffer);
  return true;
}

}  // namespace Download
