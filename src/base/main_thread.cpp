/*
 * Compares the thread id with the process id, equal on Linux only for the initial thread, once per
 * thread, and keeps the answer in thread-local storage.
 */
#include "base/main_thread.h"

#include <unistd.h>

bool IsMainThread() {
  static thread_local const bool isMain = gettid() == getpid();
  return isMain;
}
