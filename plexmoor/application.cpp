/*
 * Connects the application object to framesrv's notifier, turns its state into status-pane texts,
 * loads and saves per-user settings, and wraps the free-space check, the viewer start and the help
 * lookup. The public fields are the shared state: reading the start-up settings fills several of
 * them, and the pane getters and the exit step read them back. The notifier holds a pointer to the
 * object from construction to destruction.
 */
#include "plexmoor/application.h"

#include <iostream>
#include <sstream>

#include "converters/shell/viewer_launcher.h"
#include "framesrv/objects/rp66.h"
#include "platform/files/file_system.h"
#include "plexmoor/lis_storage_set.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

// framesrv's misuse texts (an open for writing without a file to clone)
// belong with the errors of the run that caused them.
void notify_console(const char* text, void* app) {
  static_cast<CPlexmoorApp*>(app)->Errors() << text << '\n';
}

}  // namespace

// The notifier gets this object's address, so the object has to stay in place while registered.
// The error stream is looked up at each notification, so one set later through SetErrors receives
// the texts too.
CPlexmoorApp::CPlexmoorApp() : console_(&std::cout), errors_(&std::cerr), wellio_(&CLisStorageSet::LibraryRoutines()) {
  framesrv::Rp66SetNotifier(notify_console, this);
}

// Without this, framesrv would keep a pointer to a destroyed object and call back through it.
CPlexmoorApp::~CPlexmoorApp() { framesrv::Rp66SetNotifier(nullptr, nullptr); }

std::string CPlexmoorApp::GetFormatPaneText() const {
  return m_bDlisInput ? texts::kFormatDlisPane : texts::kFormatLisPane;
}

std::string CPlexmoorApp::GetScanPaneText() const {
  return m_bScan ? texts::kScanOnPane : texts::kScanOffPane;
}

std::string CPlexmoorApp::GetOutputPaneText() const {
  return m_bOutputOnDisk ? texts::kOutputDiskPane : texts::kOutputTapePane;
}

std::string CPlexmoorApp::GetFilterPaneText() const {
  // The kind is a plain int used as an index below, so values outside the known range have to be
  // caught first.
  if (m_nFilterKind < kProducerFilter || m_nFilterKind > kFileListFilter)
    return texts::kFilterUnknownPane;
  return texts::kFilterPanes[m_nFilterKind];
}

platform::registry::Profile CPlexmoorApp::GetProfile() const {
  return platform::registry::Profile(texts::kProgramTitle);
}

StartupSettings CPlexmoorApp::ReadStartupSettings() {
  const platform::registry::Profile profile = GetProfile();
  StartupSettings settings;
  settings.showStartupDialog =
      profile.get_int(texts::kSettingsSection, texts::kShowStartupDlgEntry, 1);
  settings.displayOptions =
      profile.get_int(texts::kSettingsSection, texts::kDisplayOptionsEntry, 1);
  m_bCombineMode = profile.get_int(texts::kSettingsSection, texts::kStartupModeEntry, 0);
  m_bFeet = profile.get_int(texts::kSettingsSection, texts::kDepthUnitsEntry, 1);
  const std::string filter =
      profile.get_string(texts::kSettingsSection, texts::kFileFilterSpecEntry, "");
  // A remembered filter file that no longer exists becomes an empty path. CBaseView's destructor
  // writes this field back, so the stale path then leaves the settings as well.
  m_strFilterFile = !filter.empty() && platform::file_exists(filter) ? filter : std::string();
  return settings;
}

int CPlexmoorApp::ExitInstance(int baseResult) {
  GetProfile().write_int(texts::kSettingsSection, texts::kDepthUnitsEntry, m_bFeet);
  return m_nExitCode != 0 ? m_nExitCode : baseResult;
}

int CPlexmoorApp::CheckOutputDiskSpace(const std::string& input, const std::string& output,
                                       platform::ui::MessageBoxes* boxes) {
  // What the check says is progress when the run goes on, else an error.
  std::ostringstream said;
  // The text is collected first because the stream it belongs on is known only from the answer.
  const int answer = converters::CheckOutputDiskSpace(input, output, said, boxes, freeSpace_);
  (answer == converters::kDiskSpaceGoOn ? Console() : Errors()) << said.str();
  return answer;
}

bool CPlexmoorApp::StartViewer(const std::string& target) {
  return viewerStarter_ ? viewerStarter_(target) : converters::LaunchViewer(target, Console());
}

HelpTopic CPlexmoorApp::MapHelpContext(uint32_t context) {
  // The framework's help identifiers of the dialogs, the Help buttons, the
  // non-client areas and the edit commands, and the help file's topics.
  struct Mapping {
    uint32_t asked;
    HelpTopic topic;
  };
  static constexpr Mapping kMappings[] = {
      {131172, {131202, false}}, {131208, {98346, false}},  {66550, {98346, false}},
      {131209, {98344, false}},  {131207, {98342, false}},  {131211, {98348, false}},
      {66569, {98348, false}},   {262152, {126722, false}}, {262153, {126723, false}},
      {262164, {126726, true}},  {387099, {387072, true}},  {123170, {123171, false}},
      {123173, {123171, false}}, {123203, {131200, false}},
  };
  // Several identifiers may share a topic: 131208 and 66550 both lead to 98346. One that is not in
  // the table is passed through unchanged, as a context that is not direct.
  for (const Mapping& mapping : kMappings) {
    if (mapping.asked == context) return mapping.topic;
  }
  return {context, false};
}

}  // namespace plexmoor
