/*
 * Gives pooled items their base life cycle: `Init` wipes times and error text and enters `Wait`,
 * `Release` ends in `Disposed`.
 */
#include "resource/load/asyncload_item_base.h"

namespace ResourceLoad {

void IAsyncloadItem::Init() {
  m_OperateStartTime = m_OperateEndTime = 0.f;
  m_ErrorInfo.clear();
  ChangeState(EAsyncloadState::Wait);
}

void IAsyncloadItem::Release() { ChangeState(EAsyncloadState::Disposed); }

void IAsyncloadItem::ChangeState(EAsyncloadState state) { m_State = state; }

}  // namespace ResourceLoad
