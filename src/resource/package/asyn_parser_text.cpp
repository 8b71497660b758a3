/*
 * Queues large texts and parses them one at a time on a worker. A request waits in m_ltWaitData
 * until RunNext hands it to the single AsynParserText, and the base class carries it through
 * ThreadRun and back to ThreadCompleted. The parse's own callback comes first, then m_RunEnd,
 * which reaches OnRunEnd and starts the next text. An error travels as a non-empty string and is
 * logged, and the queue goes on.
 */
#include "resource/package/asyn_parser_text.h"

#include "base/text/utf8.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"

namespace GameEntry::Base {

using Request = AsynParserTextMrg::AsynParserTextData;

AsynParserText::AsynParserText(const ResultCallback& runEnd) : m_RunEnd(runEnd) {}

void AsynParserText::Start(const ParseFunction& runFunc, const ResultCallback& callback, std::string text) {
  if (!runFunc) return CallEnd("Run function is null");
  m_callback = callback;
  Run(Any::Of(Request{.run = runFunc, .text = std::move(text)}));
}

std::string AsynParserText::ThreadRun(const Any& input) {
  try {
    const auto request = input.As<Request>();
    request.run(request.text);
    return "";
  } catch (const std::exception& error) {
    return fmt::format("{}\n{}", error.what(), StackOf(error));
  }
}

void AsynParserText::ThreadCompleted(const std::string& runInfo) {
  AsynParserdBase::ThreadCompleted(runInfo);
  CallEnd(runInfo);
}

void AsynParserText::CallEnd(const std::string& runInfo) {
  if (!runInfo.empty()) LogSystem::LogError("Asyn parser text error:" + runInfo);
  m_RunEnd.TryInvoke(runInfo);
}

AsynParserTextMrg::AsynParserTextMrg()
    : m_text(New<AsynParserText>(ResultCallback(this, &AsynParserTextMrg::OnRunEnd))) {}

void AsynParserTextMrg::SetParserRun(EParserType type, const ParseFunction& run) {
  m_parsers.at(static_cast<size_t>(type)) = run;
}

ParseFunction AsynParserTextMrg::GetParserRun(EParserType type) const {
  return m_parsers.at(static_cast<size_t>(type));
}

void AsynParserTextMrg::Start(EParserType type, const ResultCallback& callback,
                              const Ref<Memory::MemoryBuffer>& buffer) {
  // The entry owns its repaired text, so the buffer can go back to the pool before the parse
  // begins. The parser is looked up now, so a later SetParserRun does not change what already
  // waits.
  m_ltWaitData.push_back({GetParserRun(type), callback, Utf8::Repair(buffer->text())});
  Memory::MemoryAllocator::Instance().RecoverBuffer(buffer);
  RunNext();
}

void AsynParserTextMrg::RunNext() {
  if (m_starting) return;  // a request without a parser ends inside its start, and the loop below goes on
  const ScopedValue starting(m_starting, true);
  while (!isRun && !m_ltWaitData.empty()) {
    Request request = std::move(m_ltWaitData.front());
    m_ltWaitData.pop_front();
    // Must come before Start: without a parser, OnRunEnd clears it inside that call, and setting
    // it afterwards would leave the queue stuck.
    isRun = true;
    m_text->Start(request.run, request.callback, std::move(request.text));
  }
}

void AsynParserTextMrg::OnRunEnd(const std::string&) {
  isRun = false;
  RunNext();
}

}  // namespace GameEntry::Base
