#pragma once

#include <list>
#include <set>

#include "engine/assets/internal/asset_store.h"

namespace Engine {

/// What loading may still spend in this frame. The step that overdraws it is allowed, so there is always progress.
class FrameBudget {
 public:
  /// The least that a frame gives, in time and in bytes uploaded.
  FrameBudget();
  /// A share of a frame that lasts that many seconds, and never less than the least: where frames are slow, as they
  /// are with a software renderer, the same few milliseconds would be a sliver of each frame, and what waits for them
  /// would take many frames to come.
  explicit FrameBudget(double frameSeconds);

  bool isSpent() const;
  void ChargeUpload(int64_t bytes) { m_bytesLeft -= bytes; }

 private:
  double m_deadline;
  int64_t m_bytesLeft;
};

/// Gets files, and all that they refer to, ready for use without stalling a frame: decoded by workers, then assembled
/// and uploaded a few at a time.
class Preload {
 public:
  Preload() = default;
  Preload(const Ref<AssetStore>& store, const std::vector<std::string>& paths);

  /// True once everything is loaded or has failed.
  bool Advance(FrameBudget& budget);

 private:
  void Want(const Ref<AssetStore>& store, const std::string& path);
  void CollectDecoded();

  std::set<std::pair<const AssetStore*, std::string>> m_wanted;
  std::vector<StoredFile> m_decoding;
  /// Taken from the back, so that what is referred to mostly comes before what refers to it.
  std::vector<StoredFile> m_decoded;
  Objects m_objects;
  size_t m_uploaded = 0;
};

/// The asynchronous loads that are under way.
class LoadQueue {
 public:
  static LoadQueue& Instance();

  /// `finish` runs at the start of a later frame.
  void Add(Preload preload, std::function<void()> finish);
  /// It also waits for the loads that were added this way before it.
  void AddInOrder(Preload preload, std::function<void()> finish);

  /// Within a budget that follows the length of the frames.
  void RunFrame();
  /// Drops the loads, joins the workers, and closes the bundles with their objects.
  void Shutdown();

 private:
  struct Load {
    Preload preload;
    std::function<void()> finish;
    bool inOrder;
  };

  std::list<Load> m_loads;
  double m_lastFrameStart = 0.;  ///< in real time; 0 before the first frame
};

}  // namespace Engine
