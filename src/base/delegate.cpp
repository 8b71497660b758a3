/*
 * Turns a delegate's weak or owned target into a strong reference that outlasts the call.
 */
#include "base/delegate.h"

Ref<Object> Detail::DelegateBase::Receiver() const {
  Ref<Object> receiver = m_bound ? m_target.Lock() : m_owner;
  const bool needsReceiver = m_bound || m_owner.identity();
  if (!m_invoke || (needsReceiver && !receiver)) throw NullReference("an empty callback was called");
  return receiver;
}
