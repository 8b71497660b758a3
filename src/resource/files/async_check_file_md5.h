#pragma once

#include <deque>

#include "engine/scene/component.h"
#include "resource/files/calculate_file_md5.h"

namespace Download {

using AsyncCheckMD5Complete = Action;
using AsyncCheckMD5Progress = Delegate<void(int size, int total)>;

class AsyncCheckFileMD5;

/// Checks one file at a time on a worker. Its result may be read once it has reported to its checker.
class AsyncCheckMD5Data final : public CalculateFileMD5 {
 public:
  explicit AsyncCheckMD5Data(const Ref<AsyncCheckFileMD5>& checker = nullptr);

  PROPERTY bool NeedDownload() const;
  /// False once destroyed; it then reports nothing.
  PROPERTY bool Running() const;
  /// Of the entry in the version list.
  PROPERTY int Index() const;

  void Start(const std::string& name, int index, const std::string& md5);
  void Destory();

 private:
  friend AsyncCheckFileMD5;

  void AsyncCheckRun();
  void Report(bool need);

  Weak<AsyncCheckFileMD5> m_checker;
  std::string m_MD5;
  std::string m_FileName;
  int m_iIndex = 0;
  bool m_Need = true;
  bool m_bIsRuning = true;
  bool m_bIsStart = false;
};

/// Checks every file of the version list against its digest, several at a time, and sets the entries' marks.
class AsyncCheckFileMD5 final : public Engine::Component {
 public:
  /// Lives on the persistent host from its first use until `Destory`.
  PROPERTY static Ref<AsyncCheckFileMD5> Instance();

  /// Makes the workers.
  void Init();
  /// Starts over, even in the middle of a run.
  void Begin(const AsyncCheckMD5Complete& completeFun, const AsyncCheckMD5Progress& progressFun);
  void Destory();

  int MaxCheckNum = 20;
  /// Checks started in one frame.
  int FrameMaxChecker = 30;

 private:
  friend AsyncCheckMD5Data;

  void OnUpdate() override;
  bool CheckCanRun();
  void StartChecks();
  void CheckCompleted(AsyncCheckMD5Data& worker);

  AsyncCheckMD5Complete m_CompleteFun;
  AsyncCheckMD5Progress m_ProgressFun;
  int NowIndex = -1;  ///< the next entry; -1 before the first run
  int CheckEndNum = 0;
  int CheckCount = 0;
  std::vector<Ref<AsyncCheckMD5Data>> m_items;
  std::deque<Ref<AsyncCheckMD5Data>> m_stkIdles;
};

}  // namespace Download
