#pragma once

#include "core/memory/memory_buffer.h"
#include "engine/web/download_handler.h"

class BinaryWriter;

namespace Download {

/// What a `DownloadItem` needs of the handler of one attempt.
class IDownloadHandler : public Engine::DownloadHandler {
 public:
  /// The file could not be written, or the answer was not the one asked for.
  bool IsHappenError() const { return !m_failure.empty(); }
  /// Closes the file. Further data is refused.
  virtual void Release() = 0;
  /// 0 to 1, counting what earlier attempts brought.
  PROPERTY virtual float progress() const = 0;

  /// Only a partial answer from this byte on will do. Without this call, only a whole one will.
  NATIVE void ExpectRangeFrom(int64_t start) { m_rangeStart = start; }
  /// A body that is announced, or grows, beyond so many bytes, those of earlier attempts included, is refused. 0 or
  /// less is no limit.
  NATIVE void LimitSize(int64_t bytes) { m_sizeLimit = bytes; }
  NATIVE const std::string& failure() const { return m_failure; }

 protected:
  /// Whether the body that follows is what was asked for, and not an error page or another part of the file.
  bool IsWanted(const Engine::ResponseHead& head);
  void Fail(std::string reason) { m_failure = std::move(reason); }
  /// False, and failed, when a body of this size is beyond the limit.
  bool Fits(int64_t bodySize);

 private:
  std::optional<int64_t> m_rangeStart;
  int64_t m_sizeLimit = 0;
  std::string m_failure;
};

/// Writes a body into a file of the data directory.
class DownloadHandlerFile : public IDownloadHandler {
 public:
  /// With `isContinue` it appends to the `downloadSize` bytes that are there. Progress is measured against `realSize`,
  /// or else the announced length. The engine brings its own chunks: `preAllocBuffer` may be absent, and is only given
  /// back to the pool on release.
  DownloadHandlerFile(std::string fileName, const Ref<Memory::MemoryBuffer>& preAllocBuffer, bool isContinue,
                      bool useNet, int downloadSize, int realSize, std::string url = {});
  ~DownloadHandlerFile() override;

  void Release() override;
  PROPERTY float progress() const override;

 protected:
  /// What the log line of a failed write begins with.
  std::string_view m_logPrefix;

 private:
  bool ReceiveHead(const Engine::ResponseHead& head) override;
  bool ReceiveData(std::span<const uint8_t> data) override;
  void CompleteContent() override;
  void Close();
  void ReportWriteFailure(const std::exception& error);

  std::string m_strFileName;
  std::string fileUrl;
  Ref<Memory::MemoryBuffer> m_preAllocBuffer;
  Ref<BinaryWriter> m_writer;  ///< absent once released
  bool m_bUseNet;
  int64_t m_iDownloadSize;
  int64_t m_iRealSize;
  int64_t m_lContentLength = -1;
  int64_t m_iPosition = 0;
};

/// The handler that scripts get for a factory of their own.
class DownloadHandlerFileExtend final : public DownloadHandlerFile {
 public:
  DownloadHandlerFileExtend(std::string fileName, const Ref<Memory::MemoryBuffer>& preAllocBuffer, bool isContinue,
                            bool useNet, int downloadSize, int realSize);
};

/// Keeps the announced length, and refuses the body.
class DownloadHandlerSize final : public Engine::DownloadHandler {
 public:
  /// -1 until a successful answer has announced one.
  int64_t GetSize() const { return m_lContentLength; }

 private:
  bool ReceiveHead(const Engine::ResponseHead& head) override;
  bool ReceiveData(std::span<const uint8_t>) override { return false; }

  int64_t m_lContentLength = -1;
};

/// Collects a body of known size in a pooled buffer, and refuses what does not fit.
class DownloadBuffer final : public Engine::DownloadHandler {
 public:
  /// `preBuffer` may be absent, and goes back to the pool when the body is complete.
  DownloadBuffer(const Ref<Memory::MemoryBuffer>& preBuffer, uint32_t size);

  /// It is the caller's.
  Ref<Memory::MemoryBuffer> GetMemoryBuffer() const { return m_bData; }

 private:
  bool ReceiveData(std::span<const uint8_t> data) override;

  Ref<Memory::MemoryBuffer> m_bPrebuffer;
  Ref<Memory::MemoryBuffer> m_bData;
  size_t m_iPosition = 0;
};

}  // namespace Download
