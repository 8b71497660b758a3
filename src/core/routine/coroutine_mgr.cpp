/*
 * Keeps routines in one table of slots and gives each ready one a step per update. Starting a
 * routine puts it into the first free slot; a pass then asks IsReady, calls MoveNext and turns the
 * result into a wait, a fresh sequence or a removal. A routine's index mirrors its slot, and -1
 * means that it is in no slot, which is what the running checks go by.
 */
#include "core/routine/coroutine_mgr.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

using Engine::Time;

namespace tarvek {
namespace {

using Handle = CoroutineMgr::Handle;

Weak<CoroutineMgr> s_instance;

/// A routine keeps its slot, and an empty slot is free. The table only grows.
std::vector<Handle>& Table() {
  // Allocated once and never freed, so no destructor runs over the routines at exit.
  static auto* const table = new std::vector<Handle>;
  return *table;
}

/// The routines of a name, or all of them, in table order.
std::vector<Handle> Select(std::optional<std::string_view> name = std::nullopt) {
  // Holds its own references, so callers can empty slots while they walk the result, and each
  // routine lives until the walk is over.
  std::vector<Handle> found;
  for (const Handle& coroutine : Table()) {
    if (coroutine && (!name || coroutine->name() == *name)) found.push_back(coroutine);
  }
  return found;
}

// Lets a handle, sequence or source through unchanged, so the null check fits inside an
// expression.
template <class T>
const T& Given(const T& value) {
  if (!value) throw InvalidArgument("This coroutine is null");
  return value;
}

}  // namespace

// m_sequence is declared before m_name, so the null check runs before GetType() is called on the
// sequence. The parameter is copied, not moved, because the name still needs it.
CoroutineBase::CoroutineBase(StepSource source, Ref<StepSequence> sequence, std::string name)
    : m_source(std::move(source)),
      m_sequence(Given(sequence)),
      m_name(name.empty() ? sequence->GetType().name() : std::move(name)) {}

void CoroutineBase::Destroy() { CoroutineMgr::DestroyCoroutine(this); }
void CoroutineBase::Pause() { CoroutineMgr::PauseCoroutine(this); }
void CoroutineBase::Resume() { CoroutineMgr::ResumeCoroutine(this); }
void CoroutineBase::Reset() { CoroutineMgr::ResetCoroutine(this); }
bool CoroutineBase::isRunning() { return CoroutineMgr::isCoroutineRunning(this); }

bool CoroutineBase::IsReady() {
  // Finished waits are cleared before a pause can push them on. A wait until frame 13 that is
  // paused for the passes of frames 11 and 12 moves to 14, then 15, and so loses none of its
  // length.
  if (pauseTime && *pauseTime <= Time::time()) pauseTime.reset();
  if (pauseFrame && *pauseFrame <= Time::frameCount()) pauseFrame.reset();
  if (isPaused && pauseTime) *pauseTime += Time::deltaTime();
  if (isPaused && pauseFrame) ++*pauseFrame;
  // The condition comes last, so it is asked only when neither a pause nor a wait holds the
  // routine.
  return !isPaused && !pauseTime && !pauseFrame && (!m_condition || m_condition());
}

void CoroutineBase::Wait(const Any& yielded) {
  if (yielded.empty() || yielded.kind() == Any::Kind::Integer) {
    // A 3 yielded in frame 10 gives 13, so frames 11 and 12 are skipped. Nothing, 0 and 1 all let
    // the routine go on in frame 11, as this frame's pass is already behind it.
    pauseFrame = int64_t{Time::frameCount()} + (yielded.empty() ? 0 : yielded.As<int>());
  } else if (yielded.Holds<CoroutineMgr::WaitForSeconds>()) {
    pauseTime = Time::time() + yielded.As<CoroutineMgr::WaitForSeconds>().seconds;
  } else if (yielded.Holds<Engine::GameSeconds>() || yielded.Holds<Engine::RealSeconds>()) {
    throw InvalidArgument("CoroutineMgr does not support the engine's waits: use tarvek.CoroutineMgr.WaitForSeconds");
  } else {
    throw InvalidArgument("this yield expression is not supported by CoroutineMgr");
  }
}

Handle CoroutineMgr::StartCoroutine(const StepSource& source, std::string name, RunCondition condition, bool loop) {
  // The source is called here, before a slot is sought, and the routine keeps it for loops and
  // resets.
  return PushCoroutineIntoManager(New<CoroutineBase>(source, Given(source)(), std::move(name)), std::move(condition),
                                  loop);
}

Handle CoroutineMgr::StartCoroutine(const Ref<StepSequence>& sequence, std::string name, RunCondition condition) {
  return PushCoroutineIntoManager(New<CoroutineBase>(nullptr, sequence, std::move(name)), std::move(condition), false);
}

void CoroutineMgr::StartCoroutineMgr() {
  // The table does not belong to the host. Should the host go, the next start makes another, which
  // carries on with the same slots.
  if (s_instance) return;
  const auto host = New<Engine::Node>("CoroutineMgr");
  host->MarkPersistent();
  s_instance = host->AddComponent<CoroutineMgr>();
}

Handle CoroutineMgr::PushCoroutineIntoManager(Handle coroutine, RunCondition condition, bool loop) {
  StartCoroutineMgr();
  std::vector<Handle>& table = Table();
  // With no free slot this is the table's size: if slots 0 and 2 are used, it is 1; if 0 to 2 are
  // used, it is 3 and the table grows by one.
  const int slot =
      static_cast<int>(std::ranges::find_if(table, [](const Handle& used) { return !used; }) - table.begin());
  // Checked before anything is changed, so a refused routine keeps index -1 and the table stays as
  // it was.
  if (slot == MAX_ARRAY_SIZE) {
    throw InvalidOperation("Coroutine Manager is full of coroutines. Should you increase its allowed size of {}", slot);
  }
  if (slot == std::ssize(table)) table.emplace_back();
  coroutine->m_condition = std::move(condition);
  coroutine->loop = loop;
  coroutine->index = slot;
  return table[slot] = coroutine;
}

void CoroutineMgr::DestroyCoroutine(const Handle& coroutine) {
  if (!isCoroutineRunning(coroutine))
    throw InvalidOperation("This coroutine has not been set into the Coroutine Manager");
  // Index and slot must change together, since isCoroutineRunning looks at the index alone.
  Table()[std::exchange(coroutine->index, -1)] = nullptr;
}

void CoroutineMgr::DestroyCoroutine(std::string_view name) {
  for (const Handle& coroutine : Select(name)) DestroyCoroutine(coroutine);
}

void CoroutineMgr::DestroyAllCoroutines() {
  for (const Handle& coroutine : Select()) DestroyCoroutine(coroutine);
}

void CoroutineMgr::SetPause(const Handle& coroutine, bool paused) {
  if (!coroutine) throw InvalidArgument("This coroutine does not exist or no longer exists.");
  // A routine that has left the manager is passed over silently; only an absent handle throws.
  if (isCoroutineRunning(coroutine)) coroutine->isPaused = paused;
}

void CoroutineMgr::SetPause(std::string_view name, bool paused) {
  for (const Handle& coroutine : Select(name)) SetPause(coroutine, paused);
}

void CoroutineMgr::PauseAllCoroutines() {
  for (const Handle& coroutine : Select()) PauseCoroutine(coroutine);
}

void CoroutineMgr::ResumeAllCoroutines() {
  for (const Handle& coroutine : Select()) ResumeCoroutine(coroutine);
}

void CoroutineMgr::ResetCoroutine(const Handle& coroutine) {
  if (!isCoroutineRunning(coroutine)) return;
  if (!coroutine->m_source) {
    return Engine::Log::Warning(
        fmt::format("This coroutine:{} cannot be reset. Start it from a source rather than from a bare sequence.",
                    coroutine->name()));
  }
  // The source is called first, so if it throws, the old sequence, pause and wait are kept. Name,
  // condition, loop and slot survive a reset.
  coroutine->m_sequence = coroutine->m_source();
  coroutine->isPaused = false;
  coroutine->pauseFrame.reset();
  coroutine->pauseTime.reset();
}

void CoroutineMgr::ResetCoroutine(std::string_view name) {
  for (const Handle& coroutine : Select(name)) ResetCoroutine(coroutine);
}

void CoroutineMgr::ResetAllCoroutines() {
  for (const Handle& coroutine : Select()) ResetCoroutine(coroutine);
}

bool CoroutineMgr::isCoroutineRunning(const Handle& coroutine) { return Given(coroutine)->index >= 0; }

bool CoroutineMgr::isCoroutineRunning(std::string_view name) { return !Select(name).empty(); }

bool CoroutineMgr::isCoroutinePaused(const Handle& coroutine) {
  return isCoroutineRunning(coroutine) && coroutine->isPaused;
}

bool CoroutineMgr::isCoroutinePaused(std::string_view name) {
  const std::vector<Handle> found = Select(name);
  // First means the lowest slot, which need not be the oldest routine, because freed slots are
  // reused.
  return !found.empty() && found.front()->isPaused;
}

void CoroutineMgr::OnUpdate() {
  // Goes by position, since a step may start a routine and make the vector reallocate, which would
  // invalidate iterators.
  for (size_t slot = 0; slot < Table().size(); ++slot) {
    if (Table()[slot]) ProcessCoroutine(Table()[slot]);
  }
}

// Taken by value, so the routine outlives its slot if its own step destroys it.
void CoroutineMgr::ProcessCoroutine(Handle coroutine) {
  // isRunning is asked after IsReady because the condition called there may itself destroy the
  // routine.
  if (!coroutine->IsReady() || !coroutine->isRunning()) return;
  // Keeps the sequence alive during its step, even if that step resets the routine, and serves to
  // detect such a reset.
  const Ref<StepSequence> sequence = coroutine->m_sequence;
  const std::optional<Any> yielded = sequence->MoveNext();
  if (!coroutine->isRunning() || coroutine->m_sequence != sequence) return;  // the step destroyed or reset it

  if (yielded) {
    coroutine->Wait(*yielded);
  } else if (coroutine->loop && coroutine->m_source) {
    // The fresh sequence takes its first step in a later pass, not in this one.
    coroutine->m_sequence = coroutine->m_source();
  } else {
    DestroyCoroutine(coroutine);
  }
}

}  // namespace tarvek
