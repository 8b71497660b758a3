#pragma once

#include <cstdio>
#include <memory>
#include <span>

#include "base/delegate.h"
#include "base/list.h"

namespace Engine {

/// Part of a body on its way to the main thread. All batches share one budget of memory, and what does not fit goes to
/// a nameless file, so a slow frame neither holds a transfer back nor lets memory grow.
class BodyBatch {
 public:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  using File = std::unique_ptr<std::FILE, CloseFile>;

  BodyBatch() = default;
  /// The whole content of an open file.
  explicit BodyBatch(File file) : m_file(std::move(file)) {}

  /// False when neither memory nor the disk has room. `folder` is where a file is made.
  bool Append(std::span<const uint8_t> data, const std::string& folder);
  /// Hands over the pieces in order, until `receive` gives false. Throws `IoError`.
  bool Read(const Delegate<bool(std::span<const uint8_t>)>& receive);
  bool empty() const { return m_blocks.empty() && !m_file; }

  /// Frees the blocks that are kept for reuse.
  static void TrimMemory();

 private:
  struct Recycle {
    void operator()(Bytes* block) const;
  };
  using Block = std::unique_ptr<Bytes, Recycle>;

  /// Gives what did not fit.
  std::span<const uint8_t> AppendToMemory(std::span<const uint8_t> data);

  std::vector<Block> m_blocks;
  File m_file;  // follows the blocks
};

}  // namespace Engine
