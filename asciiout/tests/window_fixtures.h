/*
 * Runs the main frame's logic in a test without a real window. WindowTest builds the frame over
 * FakeWindow and gives it a maker that answers each request for a server object with a scripted
 * double or passes it on to the server. The doubles hold references to scripts that belong to the
 * test, so a test can change a script while the logic is running and read afterwards what was
 * called. A script must outlive the doubles made from it. The maker looks at the test's members on
 * each request, so a script set later serves only objects made after that.
 */
#pragma once
// What the window's logic tests share: a window that records what the logic
// asks of it, doubles of the DLIS and convert classes that answer from a
// script, and a test base with its own folder and settings.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "asciicore/asciicore.h"
#include "asciiout/main_frame.h"
#include "asciiout/tests/batch_files.h"
#include "asciiout/tests/included_channel.h"
#include "asciiout/tests/server_doubles.h"
#include "platform/com/com_object.h"
#include "platform/files/tests/scoped_environment.h"
#include "testsupport/fixtures.h"

namespace asciiout_test {

using platform::ui::BoxAnswer;

// Boxes whose showing runs `during` first, as a box's own loop runs the
// window's timers.
class LoopingBoxes final : public platform::ui::ScriptedMessageBoxes {
 public:
  BoxAnswer show(const std::string& text, const std::string& caption, platform::ui::BoxButtons buttons,
                 platform::ui::BoxIcon icon) override {
    // Runs before the scripted answer is taken, so what it changes is already in place when the
    // box closes. The check is needed because calling an empty std::function throws.
    if (during) during();
    return ScriptedMessageBoxes::show(text, caption, buttons, icon);
  }
  std::function<void()> during;
};

// Requests are noted in the public members, apart from the wait cursor, and the answers come from
// fields that the test sets beforehand. No call waits for a user.
class FakeWindow final : public asciiout::WindowServices {
 public:
  platform::ui::MessageBoxes& Boxes() override { return boxes; }
  platform::ui::FileChoosers& Choosers() override { return choosers; }
  void SetStatusText(const std::string& text) override { status.push_back(text); }
  void SetWaitCursor(bool) override {}
  void BeginProgress(int low, int high, int step) override {
    // BeginProgress(0, 100, 5) is noted as "begin 0 100 5", so a test can compare the whole run of
    // the bar as a list of texts.
    progress.push_back("begin " + std::to_string(low) + " " + std::to_string(high) + " " + std::to_string(step));
  }
  void StepProgress() override { progress.push_back("step"); }
  void EndProgress() override { progress.push_back("end"); }
  // Nothing here fires a timer; only its interval is kept. Starting an id again replaces its
  // interval.
  void StartTimer(int id, int milliseconds) override { timers[id] = milliseconds; }
  // Killing a timer that is not running changes nothing.
  void KillTimer(int id) override { timers.erase(id); }
  platform::DesktopOpen OpenWithDesktop(const std::string& path) override {
    opened.push_back(path);
    return openAnswer;
  }
  bool RunStartupDialog(asciiout::StartupChoices& choices) override {
    // Counted before the answer is chosen, so a cancelled dialog counts too.
    ++startupDialogs;
    // With no `startup` set the dialog answers as cancelled and leaves `choices` untouched.
    if (!startup) return false;
    choices = *startup;
    return true;
  }

  void ShowCheckDialog(const std::vector<std::string>& channels,
                       const std::vector<std::string>& parameters) override {
    checked.push_back({channels, parameters});
  }
  void RecentFilesChanged() override { ++recentChanges; }

  LoopingBoxes boxes;
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> checked;
  platform::ui::ScriptedFileChoosers choosers;
  std::vector<std::string> status;
  // What the progress bar was told, in order.
  std::vector<std::string> progress;
  // The running timers, from id to milliseconds; a killed one is gone from the map.
  std::map<int, int> timers;
  std::vector<std::string> opened;
  platform::DesktopOpen openAnswer = platform::DesktopOpen::opened;
  std::optional<asciiout::StartupChoices> startup;
  int startupDialogs = 0;
  int recentChanges = 0;
};

// Which member of the DLIS double fails.
enum class DlisStep { none, open, validate, start, stop, date, units, direction, channels, parameters, tools };

// One step at most fails at a time; the other steps succeed with the values below.
struct DlisScript {
  DlisStep failing = DlisStep::none;
  std::string validateMessage = "Not a DLIS file";
  std::string units = "F";
  std::string direction = "INCREASING";
  double start = 1000.0;
  double stop = 2000.0;
  // Asked for after put_IndexUnits.
  std::string unitsPut;
};

// Failures come back in the way each member reports them. Open, GetParameters, GetChannels and
// GetTools return S_OK and put the failure in `hr`, the property getters return it, and Validate
// tells it by its message and count. A caller has to look in the right place for each.
class ScriptedDlis final : public platform::ComObject<asciicore::IasciioutDLIS> {
 public:
  explicit ScriptedDlis(DlisScript* script) : ComObject(doubles_module()), s_(*script) {}
  HRESULT Open(const std::string&, HRESULT* hr) override {
    *hr = s_.failing == DlisStep::open ? platform::E_UNEXPECTED : S_OK;
    return S_OK;
  }
  HRESULT OpenL(const std::string&, int32_t* hr) override {
    *hr = 0;
    return S_OK;
  }
  HRESULT Close(HRESULT* hr) override {
    ++closes;
    *hr = S_OK;
    return S_OK;
  }
  HRESULT CloseL(int32_t* hr) override {
    *hr = 0;
    return S_OK;
  }
  // Success means no parameters: the count is 0 and the list is left as the caller passed it.
  // GetChannels does the same.
  HRESULT GetParameters(int16_t* count, platform::UnknownList*, HRESULT* hr) override {
    *count = 0;
    *hr = s_.failing == DlisStep::parameters ? platform::E_FAIL : S_OK;
    return S_OK;
  }
  HRESULT GetChannels(int16_t* count, platform::UnknownList*, HRESULT* hr) override {
    *count = 0;
    *hr = s_.failing == DlisStep::channels ? platform::E_FAIL : S_OK;
    return S_OK;
  }
  // The value is filled in even when this step is the failing one, so only the returned HRESULT
  // tells the failure. The stop, direction, date and units getters work alike.
  HRESULT get_StartIndex(double* value) override {
    *value = s_.start;
    return s_.failing == DlisStep::start ? platform::E_FAIL : S_OK;
  }
  HRESULT get_StopIndex(double* value) override {
    *value = s_.stop;
    return s_.failing == DlisStep::stop ? platform::E_FAIL : S_OK;
  }
  HRESULT get_IndexDirection(std::string* value) override {
    *value = s_.direction;
    return s_.failing == DlisStep::direction ? platform::E_FAIL : S_OK;
  }
  HRESULT get_WellName(std::string*) override { return S_OK; }
  HRESULT get_CreationDate(platform::Variant* value) override {
    *value = platform::Variant::date(44197.5);  // 2021-01-01 12:00
    return s_.failing == DlisStep::date ? platform::E_FAIL : S_OK;
  }
  HRESULT GetTools(int16_t* count, bool, std::vector<std::string>*, HRESULT* hr) override {
    *count = 0;
    *hr = s_.failing == DlisStep::tools ? platform::E_FAIL : S_OK;
    return S_OK;
  }
  HRESULT ToolString(platform::Variant*, std::string*) override { return S_OK; }
  HRESULT get_IndexType(std::string*) override { return S_OK; }
  // Units that were put win over the scripted ones. The start and stop values are not converted to
  // them.
  HRESULT get_IndexUnits(std::string* value) override {
    *value = s_.unitsPut.empty() ? s_.units : s_.unitsPut;
    return s_.failing == DlisStep::units ? platform::E_FAIL : S_OK;
  }
  HRESULT put_IndexUnits(const std::string& value) override {
    // Kept in the script and not in the double, so the test can read it, and another double on the
    // same script answers with it too.
    s_.unitsPut = value;
    return S_OK;
  }
  HRESULT GetAxis(const std::string&, int16_t*, std::string*, std::string*, bool*, std::string*, int16_t*,
                  int16_t*) override {
    return S_OK;
  }
  HRESULT Validate(std::string* message, int16_t* count) override {
    const bool bad = s_.failing == DlisStep::validate;
    *message = bad ? s_.validateMessage : "";
    *count = bad ? 1 : 0;
    return S_OK;
  }
  HRESULT get_FileType(std::string*) override { return S_OK; }
  HRESULT get_Product(std::string*) override { return S_OK; }
  HRESULT get_Version(std::string*) override { return S_OK; }
  HRESULT get_FileSize(double*) override { return S_OK; }

  // Shared by all doubles of this class and never reset here, so the count runs on from one test
  // to the next in the same process. A test should set it to zero first or compare with the count
  // it began with.
  inline static int closes = 0;

 private:
  DlisScript& s_;
};

// A conversion the test runs by hand: CurrentIndex answers `index`,
// Status is 1 while `running`, then `final_status`; Initialize, each zone
// and Start answer their hr.
struct RunScript {
  std::string output;
  double index = 0.0;
  bool running = true;
  HRESULT final_status = S_OK;
  HRESULT initialize_hr = S_OK;
  HRESULT zone_hr = S_OK;
  HRESULT start_hr = S_OK;
  bool closed = false;
  // Tells a second Close from the first, which `closed` alone cannot.
  int closes = 0;
  bool aborted = false;
};

// Converts nothing and writes no output. The run lasts until the test sets `running` to false or
// Abort is called.
class RunConvert final : public ConvertDoubleBase {
 public:
  explicit RunConvert(RunScript* script) : ConvertDoubleBase(doubles_module()), s_(*script) {}
  // Leaves `running` alone, so even after a failing `start_hr` the status still says running
  // unless the test has changed it.
  HRESULT Start(HRESULT* hr) override {
    *hr = s_.start_hr;
    return S_OK;
  }
  // Replaces the final status the test scripted: from here on get_Status answers E_ABORT.
  HRESULT Abort(HRESULT* hr) override {
    s_.aborted = true;
    s_.running = false;
    s_.final_status = platform::E_ABORT;
    *hr = S_OK;
    return S_OK;
  }
  HRESULT Initialize(const std::string&, const std::string&, int32_t, const std::string& output, const std::string&,
                     double, double, const std::string&, double, const std::string&, int16_t,
                     const platform::UnknownList&, int16_t, const platform::UnknownList&, int16_t,
                     const std::vector<std::string>&, int16_t, const std::vector<std::string>&, int32_t, double,
                     HRESULT* hr) override {
    // Of the many arguments only the output path is kept for the test to look at.
    s_.output = output;
    *hr = s_.initialize_hr;
    return S_OK;
  }
  HRESULT get_CurrentIndex(double* value) override {
    *value = s_.index;
    return S_OK;
  }
  // S_FALSE is a success code, so a caller that only checks for failure cannot tell a running
  // conversion from a finished one.
  HRESULT get_Status(HRESULT* value) override {
    *value = s_.running ? platform::S_FALSE : s_.final_status;
    return S_OK;
  }
  HRESULT Close() override {
    s_.closed = true;
    ++s_.closes;
    return S_OK;
  }
  HRESULT SetStepRate(double, const std::string&, int16_t, int32_t, double, double, HRESULT* hr) override {
    *hr = s_.zone_hr;
    return S_OK;
  }
  HRESULT put_ShowAbsentValues(int32_t) override { return S_OK; }

 private:
  RunScript& s_;
};

// Holds a reference of its own across QueryInterface and then drops it, so the one given out
// through `object` is the caller's to release.
template <class Double, class Script>
platform::HRESULT make_double(Script* script, const platform::Guid& iid, void** object) {
  auto* made = new Double(script);
  made->AddRef();
  const HRESULT hr = made->QueryInterface(iid, object);
  made->Release();
  return hr;
}

// A test with its own folder, its own settings (and home), and the main
// frame's logic over a recording window. The server's objects are made by
// the server unless the test puts a double in for a class.
class WindowTest : public testing::Test {
 protected:
  // The settings root and the home both point into the test's folder, which keeps tests apart from
  // each other and from the settings of whoever runs them.
  WindowTest()
      : config_("VELTRANE_CONFIG_ROOT", folder_.path().string() + "/config"),
        home_("HOME", folder_.path().string() + "/home") {
    std::filesystem::create_directories(folder_.path() / "home");
  }

  // The frame, made on first use (after the test chose its doubles).
  asciiout::CMainFrame& frame() {
    if (!frame_) frame_ = std::make_unique<asciiout::CMainFrame>(window_, maker());
    return *frame_;
  }
  asciiout::CLasView& table() { return frame().FileTable(); }
  asciiout::CD2lDoc& doc() { return frame().Document(); }

  // Adds an included channel row named `name`, a channel of the server's.
  void include_channel(const std::string& name) { asciiout_test::include_channel(frame(), name); }

  // The returned function holds `this`, so it must not be used after the test object is gone.
  asciiout::ServerObjectMaker maker() {
    const asciiout::ServerObjectMaker server = asciiout::AsciicoreObjects();
    return [this, server](const platform::Guid& clsid, const platform::Guid& iid, void** object) {
      // All DLIS objects made during a test share this one script.
      if (clsid == asciicore::CLSID_DLIS && dlis_) return make_double<ScriptedDlis>(dlis_, iid, object);
      // Refused before the server is asked, to play a lack of memory; other classes are still
      // made.
      if (clsid == asciicore::CLSID_Channel && refuseChannels_) return platform::E_OUTOFMEMORY;
      // Each conversion uses up one script, in the order they were queued. With two queued, the
      // third request gets the server's own converter.
      if (clsid == asciicore::CLSID_convert && !runs_.empty()) {
        RunScript* script = runs_.front();
        runs_.pop_front();
        return make_double<RunConvert>(script, iid, object);
      }
      return server(clsid, iid, object);
    };
  }

  std::string path_of(const std::string& name) const { return (folder_.path() / name).string(); }
  std::string write(const std::string& name, const testsupport::Bytes& bytes) const {
    return folder_.write(name, bytes).string();
  }
  // The cell of a file-table row by column id.
  std::string cell(int row, int id) { return table().Grid().value(row, table().FindColumn(id)); }

  // The order of these members matters. The folder comes first because the two environment values
  // are built from its path, and the frame comes last so that it is destroyed while the window it
  // refers to still exists.
  testsupport::TempFolder folder_;
  platform::test_support::ScopedEnvironment config_;
  platform::test_support::ScopedEnvironment home_;
  FakeWindow window_;
  DlisScript* dlis_ = nullptr;
  // The server makes no channel objects.
  bool refuseChannels_ = false;
  // The pointers are not owned; the test keeps the scripts alive.
  std::deque<RunScript*> runs_;
  std::unique_ptr<asciiout::CMainFrame> frame_;
};

}  // namespace asciiout_test
