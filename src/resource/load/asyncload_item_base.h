#pragma once

#include <string>

#include "base/ref.h"

namespace ResourceLoad {

enum class EAsyncloadState {
  Wait = 0,
  WaitCreate = 1,
  WaitLoad = 2,
  Running = 3,
  Creating = 4,
  Loading = 5,
  Stopped = 6,
  Complete = 7,
  Disposed = 8,
  Error = 9,
};

enum class EAsyncloadOperate { Success = 0, Error = 1 };

/// What the loader's bundles, requests and manifests have in common.
class IAsyncloadItem : public Object {
 public:
  /// When it leaves its pool.
  virtual void Init();
  /// When it goes back.
  virtual void Release();
  virtual void ChangeState(EAsyncloadState state);

  /// The bundle's file key: see `AsyncLoadItem::ToStrFileName`.
  std::string m_StrFileName;
  /// Real times, kept for inspection only.
  float m_RequestTime = 0.f;
  float m_OperateStartTime = 0.f;
  float m_OperateEndTime = 0.f;
  std::string m_ErrorInfo;
  int m_Priority = 0;
  EAsyncloadState m_State = EAsyncloadState::Disposed;
};

}  // namespace ResourceLoad
