/*
 * Keeps the bytes of a body in pooled memory blocks and, once the pool gives no more, in a
 * nameless file, then hands them back in the order they came. A batch that has begun its file
 * writes only there, so reading the blocks first and the file second keeps that order. The pool is
 * shared and locked, and a block returns to it when its owning pointer lets go. A batch itself
 * takes no lock, so its callers must keep two threads from using it at once.
 */
#include "engine/web/internal/body_batch.h"

#include <fcntl.h>

#include <mutex>

namespace Engine {

namespace {

// Together these allow 96 blocks of 256 KiB, so 24 MiB, on loan at a time.
constexpr size_t kBlockSize = 256 * 1024;
constexpr size_t kMaxBlocks = 96;

/// Reuse spares a fast download the page faults of fresh memory.
class BlockPool {
 public:
  static BlockPool& Instance() {
    // Never deleted, so that a block released late during exit still finds its pool.
    static auto* pool = new BlockPool;
    return *pool;
  }

  /// Null when the budget is spent.
  Bytes* Take() {
    const std::scoped_lock lock(m_mutex);
    if (m_lent == kMaxBlocks) return nullptr;
    ++m_lent;
    if (m_spare.empty()) m_spare.emplace_back(std::make_unique<Bytes>())->reserve(kBlockSize);
    Bytes* block = m_spare.back().release();
    m_spare.pop_back();
    return block;
  }

  void GiveBack(Bytes* block) {
    // Append fills a block from its current size, so it must come back empty.
    block->clear();
    const std::scoped_lock lock(m_mutex);
    m_spare.emplace_back(block);
    --m_lent;
  }

  void Trim() {
    const std::scoped_lock lock(m_mutex);
    // Blocks on loan are not in this list, so their count stays as it is.
    m_spare.clear();
  }

 private:
  std::mutex m_mutex;
  std::vector<std::unique_ptr<Bytes>> m_spare;
  size_t m_lent = 0;
};

/// The system's temporary folder is the second choice, since it may itself be memory.
BodyBatch::File OpenNamelessFile(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  BodyBatch::File file(descriptor < 0 ? std::tmpfile() : fdopen(descriptor, "w+b"));
  // Unbuffered, so that a full disk shows in the write that met it.
  if (file) std::setvbuf(file.get(), nullptr, _IONBF, 0);
  return file;
}

}  // namespace

void BodyBatch::Recycle::operator()(Bytes* block) const { BlockPool::Instance().GiveBack(block); }

void BodyBatch::TrimMemory() { BlockPool::Instance().Trim(); }

bool BodyBatch::Append(std::span<const uint8_t> data, const std::string& folder) {
  // Once there is a file, memory is passed over even if blocks are free again: Read would give
  // those bytes too early.
  if (!m_file) data = AppendToMemory(data);
  if (data.empty()) return true;
  if (!m_file) m_file = OpenNamelessFile(folder);
  return m_file && std::fwrite(data.data(), 1, data.size(), m_file.get()) == data.size();
}

std::span<const uint8_t> BodyBatch::AppendToMemory(std::span<const uint8_t> data) {
  while (!data.empty()) {
    if (m_blocks.empty() || m_blocks.back()->size() == kBlockSize) {
      Block fresh(BlockPool::Instance().Take());
      if (!fresh) break;
      m_blocks.push_back(std::move(fresh));
    }
    Bytes& block = *m_blocks.back();
    // With 200 KiB in the last block, a piece of 100 KiB puts 56 KiB there and 44 KiB in the next.
    const size_t count = std::min(data.size(), kBlockSize - block.size());
    block.insert(block.end(), data.begin(), data.begin() + count);
    data = data.subspan(count);
  }
  return data;
}

bool BodyBatch::Read(const Delegate<bool(std::span<const uint8_t>)>& receive) {
  for (Block& waiting : m_blocks) {
    // Moving it out returns each block to the pool right after its turn, also when `receive`
    // refuses. The batch can therefore be read only once.
    const Block block = std::move(waiting);
    if (!receive(*block)) return false;
  }
  if (!m_file) return true;

  // Appending leaves the position at the end, and a stream must be repositioned between writing
  // and reading.
  std::rewind(m_file.get());
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(kBlockSize);
  while (const size_t count = std::fread(buffer.get(), 1, kBlockSize, m_file.get())) {
    if (!receive({buffer.get(), count})) return false;
  }
  // fread gives 0 both at the end and on an error, so the two are told apart here.
  if (std::ferror(m_file.get())) throw IoError("The body of a web request cannot be read from its file.");
  return true;
}

}  // namespace Engine
