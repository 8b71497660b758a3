#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

/// A developers' panel, drawn in the immediate-mode pass, that downloads a file from a typed address and puts it in
/// place of the local data file of the same name (the configuration file, say), to take effect at the next start.
/// The log viewer opens it once its access code is typed (`Open`).
///
/// It takes only https addresses, whose certificates are verified, with a path and no query or fragment, and only a
/// plain file name as the path's last part: no backslash, colon or percent sign, and not "." or "..". The answer must
/// have a success status. It is written beside the target first and then renamed over it, so a failed download or write
/// leaves the old file whole. Every refusal and failure is written in the panel's result log. Main thread only.
class ModifyGameConfig final : public Engine::Component {
 public:
  static constexpr const char* kFirstResult = "操作结果 。。。\n";

  /// Adds a fresh panel on a persistent node, closing one that is open.
  static void Open();

  /// Drawn while set; the close button clears it for good.
  PROPERTY bool ShowPanal() const { return m_ShowPanal; }
  PROPERTY const std::string& inputDownLoad() const { return m_inputDownLoad; }
  void set_inputDownLoad(const std::string& address);
  PROPERTY const std::string& resultText() const { return m_resultText; }
  PROPERTY const std::string& targetPath() const { return m_targetPath; }

  /// The replace button: checks the typed address and, when it passes, starts the download.
  void ChangeBtn();
  /// The close button.
  void Close() { m_ShowPanal = false; }

  /// `targetPath`, "/", the platform folder and "/".
  std::string GetTargetPath() const;
  static std::string GetRunPlatform();
  /// The persistent data path and "/".
  static std::string IP2Fordel();

  /// Why an address is refused, or "" when it may be fetched.
  static std::string CheckAddress(std::string_view address);
  /// The address's last part: the file it replaces.
  static std::string_view FileNameOf(std::string_view address);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Engine::Routine WebRequest(std::string address, std::string target);
  /// Writes beside the target and renames over it. Gives why it failed, or "".
  static std::string ReplaceFile(const std::string& target, std::span<const uint8_t> bytes);
  void DrawPanel();
  /// The result log, in a box that follows its newest line.
  void DrawResult();
  void AddResult(std::string_view line);

  bool m_ShowPanal = true;
  std::string m_inputDownLoad;
  std::string m_resultText = kFirstResult;
  size_t m_resultShown = 0;  // the length of the result log when the box last scrolled
  std::string m_targetPath;
  char m_typed[1024] = "";
  Delegate<void()> m_drawer;
};
