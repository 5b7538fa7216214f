// The main frame's logic: the level panes and Options, Open and its filter
// list, dropped files, Open Tape, Save As and its names, About, the view
// choice and the edit view's opening of a listing.

#include "dlispeek/main_frame.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dlispeek/asc_view.h"
#include "dlispeek/frame_commands.h"
#include "dlispeek/tests/app_fixtures.h"

namespace dlispeek_test {
namespace {

namespace ids = dlispeek_commands;

// Stands in for the real window: calls record what the frame passed, and the dialogs answer from
// fields that a test sets beforehand. Left at their defaults, the dialogs for options, tape and
// saving act as if cancelled.
class RecordingFrameWindow final : public FrameWindow {
 public:
  void SetPaneText(int pane, const std::string& text) override { panes[pane] = text; }
  CDluDoc* ActiveDocument() override { return active; }
  // The levels go both ways: they carry the current values in and, on true, the chosen ones out. A
  // cancel leaves them untouched.
  bool RunListingOptions(int32_t& channels, int32_t& parameters) override {
    // Recorded before the answer is looked at, so a cancelled dialog also shows what it was
    // offered.
    shown_levels = {channels, parameters};
    if (!options_answer) return false;
    channels = options_answer->first;
    parameters = options_answer->second;
    return true;
  }
  // tape_choice is an index into the offered lines and must be below their number; a negative
  // value cancels.
  bool RunSelectTape(const std::vector<std::string>& lines, std::string& selected) override {
    tape_lines = lines;
    if (tape_choice < 0) return false;
    selected = lines[static_cast<size_t>(tape_choice)];
    return true;
  }
  void ShowAbout() override { ++about_shown; }
  bool RunSaveAs(const std::string& proposed, SaveAsAnswer& answer) override {
    proposals.push_back(proposed);
    if (!save_answer) return false;
    answer = *save_answer;
    return true;
  }
  platform::ui::FileChoosers& Choosers() override { return choosers; }
  platform::ui::HelpService& Help() override { return help; }

  std::map<int, std::string> panes;
  CDluDoc* active = nullptr;
  std::optional<std::pair<int32_t, int32_t>> options_answer;
  // -1 is no level used here, so this value shows that the options dialog has not run.
  std::pair<int32_t, int32_t> shown_levels{-1, -1};
  std::vector<std::string> tape_lines;
  int tape_choice = -1;
  int about_shown = 0;
  std::vector<std::string> proposals;
  std::optional<SaveAsAnswer> save_answer;
  platform::ui::ScriptedFileChoosers choosers;
  platform::ui::SilentHelp help;
};

class MainFrameTest : public AppTest {
 protected:
  // The lister is set but not started, so posted jobs stay queued and can be counted. OnCreate
  // runs last, when the application has its lister and views.
  MainFrameTest() {
    app.SetLister(&lister);
    app.SetViews(&views);
    frame.OnCreate();
  }
  converters::TapeDriveEntry drive(const char* device, const char* description) {
    // The zeroed entry and the limit of one less than the array size keep both texts terminated
    // even when a long one is cut.
    converters::TapeDriveEntry entry{};
    std::strncpy(entry.device, device, sizeof entry.device - 1);
    std::strncpy(entry.description, description, sizeof entry.description - 1);
    return entry;
  }
  // The inputs come in the order of the document list, so the tests can check the order of opening
  // as well.
  std::vector<std::string> opened_inputs() const {
    std::vector<std::string> inputs;
    for (const auto& document : app.Documents()) inputs.push_back(document->GetInputPath());
    return inputs;
  }

  // Declared before the frame, which is built on it, and therefore also destroyed after it.
  RecordingFrameWindow window;
  CMainFrame frame{app, window};
};

TEST_F(MainFrameTest, StoredLevelsShowInThePanesAndOptionsChangesThem) {
  (void)app.Settings().write_int("Options", "Parameters", 2);
  (void)app.Settings().write_int("Options", "Channels", 0);
  // InitSettings is what loads the stored levels, so they have to be written before it.
  app.InitSettings();
  int32_t channels = -1;
  int32_t parameters = -1;
  app.GetListingLevels(channels, parameters);
  frame.ShowListingLevels(channels, parameters);
  EXPECT_EQ(window.panes[kParametersPane], "Param: Full");
  EXPECT_EQ(window.panes[kChannelsPane], "Chan: None");
  // A level without a text leaves its pane as it is.
  frame.ShowListingLevels(7, 1);
  EXPECT_EQ(window.panes[kParametersPane], "Param: Wsd");
  EXPECT_EQ(window.panes[kChannelsPane], "Chan: None");

  // The pair is channels first, then parameters: channels become Full and parameters None.
  window.options_answer = std::make_pair(2, 0);
  ASSERT_TRUE(frame.Commands().run(ids::kOptions));
  // The dialog is offered the application's levels, 0 and 2, not the 7 and 1 shown just before:
  // ShowListingLevels changes the panes alone.
  EXPECT_EQ(window.shown_levels, std::make_pair(0, 2));
  app.GetListingLevels(channels, parameters);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(parameters, 0);
  // The default of -1 tells a missing entry from a stored 0, which is a real level.
  EXPECT_EQ(app.Settings().get_int("Options", "Channels", -1), 2);
  EXPECT_EQ(app.Settings().get_int("Options", "Parameters", -1), 0);
  EXPECT_EQ(window.panes[kParametersPane], "Param: None");
  EXPECT_EQ(window.panes[kChannelsPane], "Chan: Full");
  // Jobs posted from now on take the new levels; Cancel changes nothing.
  window.options_answer.reset();
  frame.OnOptions();
  app.GetListingLevels(channels, parameters);
  EXPECT_EQ(channels, 2);
}

TEST_F(MainFrameTest, TheOpenFilterListFollowsTheLastOpenedExtension) {
  const std::string lis = input("a.lis", {'x'});
  const std::string dlis = input("B.DLIS", {'x'});
  // The scripted answers are used up in order, one for each Open. The empty one is a cancel, yet
  // its request is recorded, which lets the test see the filter list after the second opening.
  window.choosers.script_open({lis});
  window.choosers.script_open({dlis, lis});
  window.choosers.script_open({});
  frame.OnFileOpen();
  frame.OnFileOpen();
  frame.OnFileOpen();
  const auto& requests = window.choosers.requests();
  // An assertion that stops the test, as the lines below index all three requests.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].filter,
            "DLIS Files (*.dlis)|*.dlis|LIS Files (*.lis)|*.lis|LIS/TIF Files (*.tap)|*.tap|All Files (*.*)|*.*||");
  EXPECT_EQ(requests[0].title, "Select one or more DLIS files");
  EXPECT_EQ(requests[0].default_extension, "dlis");
  EXPECT_TRUE(requests[0].multiple);
  // A known extension moves its entry to the front; the others keep their usual order.
  EXPECT_EQ(requests[1].filter,
            "LIS Files (*.lis)|*.lis|DLIS Files (*.dlis)|*.dlis|LIS/TIF Files (*.tap)|*.tap|All Files (*.*)|*.*||");
  // The first file chosen, B.DLIS, sets the extension, not a.lis opened after it. Its capitals
  // match no entry, so a new one is put before the full list of four.
  EXPECT_EQ(requests[2].filter,
            "DLIS Files (*.DLIS)|*.DLIS|DLIS Files (*.dlis)|*.dlis|LIS Files (*.lis)|*.lis|"
            "LIS/TIF Files (*.tap)|*.tap|All Files (*.*)|*.*||");
  // The next dialog starts in the folder of the first file chosen.
  EXPECT_EQ(requests[1].folder, folder.path().string());
  EXPECT_EQ(app.Settings().get_string("Settings", "LastInputDir", ""), folder.path().string());
  EXPECT_EQ(opened_inputs(), (std::vector<std::string>{lis, dlis, lis}));
  EXPECT_EQ(ReorderedFilterList("tap").front(), "LIS/TIF Files (*.tap)|*.tap");
  // The entry is moved, not doubled, so the count stays at four.
  EXPECT_EQ(ReorderedFilterList("tap").size(), 4u);
}

TEST_F(MainFrameTest, DroppedFilesOpenByTheirExtension) {
  const std::string upper = input("RUN.DLIS", {'x'});
  const std::string tif = input("reel.tap", {'x'});
  // The two unsuitable names cost one box each and do not stop the files after them. The extension
  // is compared without regard to case, so RUN.DLIS opens.
  frame.OnDropFiles({input("x.las", {'x'}), upper, input("noextension", {'x'}), tif});
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Do not recognize file extension!", "Do not recognize file type!"}));
  EXPECT_EQ(boxes.shown()[0].icon, platform::ui::BoxIcon::warning);
  EXPECT_EQ(opened_inputs(), (std::vector<std::string>{upper, tif}));
}

TEST_F(MainFrameTest, OpenTapeOffersTheDrivesAndOpensTheChosenDevice) {
  // Reports no drives, so a warning must appear in place of the selection dialog.
  frame.SetTapeDriveLister([](std::span<converters::TapeDriveEntry>, int& count, platform::ui::MessageBoxes&) {
    count = 0;
    return false;
  });
  frame.OnOpenTape();
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"No Tape Drives available."});
  EXPECT_EQ(boxes.shown()[0].icon, platform::ui::BoxIcon::warning);

  const std::vector<converters::TapeDriveEntry> drives = {drive("\\\\.\\Tape0", "DDS4"), drive("\\\\.\\Tape1", "LTO"),
                                                          drive("\\\\.\\Tape2", "AIT")};
  // Appends from the count it is given, so it relies on the frame passing 0 and room for three
  // entries. The drives are held by reference and must outlive the calls to OnOpenTape.
  frame.SetTapeDriveLister([&drives](std::span<converters::TapeDriveEntry> entries, int& count,
                                     platform::ui::MessageBoxes&) {
    for (const auto& entry : drives) entries[static_cast<size_t>(count++)] = entry;
    return true;
  });
  window.tape_choice = 2;
  ASSERT_TRUE(frame.Commands().state(ids::kOpenTape).enabled);
  frame.OnOpenTape();
  // A line is the device, " -- " and the description. The device is found again from the chosen
  // line, so the two must keep the same form.
  EXPECT_EQ(window.tape_lines, (std::vector<std::string>{"\\\\.\\Tape0 -- DDS4", "\\\\.\\Tape1 -- LTO", "\\\\.\\Tape2 -- AIT"}));
  EXPECT_EQ(opened_inputs(), std::vector<std::string>{"\\\\.\\Tape2"});
  // A line that names no listed drive opens the first tape device.
  EXPECT_EQ(DeviceOfTapeLine(drives, "something else"), "\\\\.\\Tape0");
  // A cancelled choice opens nothing, so the document from the first round stays the only one.
  window.tape_choice = -1;
  frame.OnOpenTape();
  EXPECT_EQ(app.Documents().size(), 1u);
}

TEST_F(MainFrameTest, SaveAsProposesANameAndSavesWithTheChosenType) {
  // The name in the last save folder while it is one, else beside the
  // input, else in the current folder; Print's file is the same with "pdf".
  std::filesystem::create_directory(folder.path() / "out");
  std::filesystem::create_directory(folder.path() / "in");
  const std::string current = std::filesystem::current_path().string() + "/";
  struct NameCase {
    std::string input, last_save_folder, proposed, printed;
  };
  // A tape is named "tape" whatever its number. Only the last extension is replaced: run.1.lis
  // becomes run.1.html. With the folder gone/ missing, the proposal falls back to in/, where the
  // input lies; with neither folder present it falls back to the current one. A save folder works
  // with or without its closing slash.
  for (const NameCase& c : {
           NameCase{"\\\\.\\Tape0", path_of("out/"), path_of("out/tape.html"), path_of("out/tape.pdf")},
           NameCase{"\"\\\\.\\TAPE1\"", path_of("out"), path_of("out/tape.html"), path_of("out/tape.pdf")},
           NameCase{"\\\\.\\Tape0", "", current + "tape.html", current + "tape.pdf"},
           NameCase{"/data/run1.dlis", path_of("out/"), path_of("out/run1.html"), path_of("out/run1.pdf")},
           NameCase{path_of("in/run.1.lis"), "", path_of("in/run.1.html"), path_of("in/run.1.pdf")},
           NameCase{path_of("in/run1.dlis"), path_of("gone/"), path_of("in/run1.html"), path_of("in/run1.pdf")},
           NameCase{"/no-such-folder/noextension", "", current + "noextension.html", current + "noextension.pdf"},
           NameCase{"run1.dlis", "", current + "run1.html", current + "run1.pdf"}}) {
    EXPECT_EQ(SaveAsProposedName(c.input, c.last_save_folder), c.proposed) << c.input << " " << c.last_save_folder;
    EXPECT_EQ(PrintFileProposal(c.input, c.last_save_folder), c.printed) << c.input << " " << c.last_save_folder;
  }

  struct TypeCase {
    std::string name, type_text, result, extension;
  };
  // The extension comes from the first pattern in the brackets, so "*.html *.htm" gives html. A
  // type without one leaves the name alone, and an empty name stays empty with no extension.
  for (const TypeCase& c : {TypeCase{"run1.html", "Qvf files (*.qvf)", "run1.qvf", "qvf"},
                            TypeCase{"run1", "Html files (*.html *.htm)", "run1.html", "html"},
                            TypeCase{"run1.qvf", "All files (*)", "run1.qvf", ""},
                            TypeCase{"", "Qvf files (*.qvf)", "", ""}}) {
    std::string extension;
    EXPECT_EQ(NameForFileType(c.name, c.type_text, extension), c.result) << c.name;
    EXPECT_EQ(extension, c.extension) << c.name;
  }
  struct PathCase {
    SaveAsAnswer answer;
    std::string path, type;
  };
  // An extension in the path wins over the chosen type and keeps its case: run1.HTM stays HTM
  // although qvf was picked. With neither, html is used. The dot in the folder /o.d is not taken
  // for an extension.
  for (const PathCase& c : {PathCase{{"/o/run1", ""}, "/o/run1.html", "html"},
                            PathCase{{"/o/run1", "qvf"}, "/o/run1.qvf", "qvf"},
                            PathCase{{"/o/run1.HTM", "qvf"}, "/o/run1.HTM", "HTM"},
                            PathCase{{"/o.d/run1", ""}, "/o.d/run1.html", "html"}}) {
    std::string path, type;
    SaveAsPathAndType(c.answer, path, type);
    EXPECT_EQ(path, c.path) << c.answer.path;
    EXPECT_EQ(type, c.type) << c.answer.path;
  }

  // Save As on a finished listing.
  CDluDoc* document = app.OpenDocumentFile(input("run1.dlis", {'x'}));
  ASSERT_NE(document, nullptr);
  window.active = document;
  // The opening job is still queued, so there is no finished listing to save; the two reports
  // below finish it.
  EXPECT_FALSE(frame.Commands().state(ids::kSaveAs).enabled);
  document->OnStaticScan(1);
  document->OnListingDone(1);
  testsupport::write_file(document->GetListingPath(), {'<', '>'});
  EXPECT_TRUE(frame.Commands().state(ids::kSaveAs).enabled);
  // Neither an extension nor a type is given, so the copy is expected as copy.html.
  window.save_answer = SaveAsAnswer{path_of("out/copy"), ""};
  ASSERT_TRUE(frame.Commands().run(ids::kSaveAs));
  // No save folder is known yet, so the proposal lies beside the input.
  EXPECT_EQ(window.proposals, std::vector<std::string>{path_of("run1.html")});
  EXPECT_EQ(file_text(path_of("out/copy.html")), "<>");
  // The folder is kept with its closing slash, both in the application and in the settings.
  EXPECT_EQ(app.GetLastSaveFolder(), path_of("out/"));
  EXPECT_EQ(app.Settings().get_string("Options", "WorkDir", ""), path_of("out/"));
  // The settings' folder is the Save As start folder, not the current one.
  app.InitSettings();
  EXPECT_EQ(app.GetLastSaveFolder(), path_of("out/"));
  EXPECT_EQ(std::filesystem::current_path().string() + "/", current);
}

// Save As never writes over the input (by its name, through a link or a
// hard link), a file of the user's or a folder: a box names the chosen
// file and says why, and everything stays as it was.
TEST_F(MainFrameTest, SaveAsLeavesTheInputAndTheUsersFilesAsTheyAre) {
  const std::string input_path = input("run1.dlis", {'d', 'l', 'i', 's'});
  CDluDoc* document = app.OpenDocumentFile(input_path);
  ASSERT_NE(document, nullptr);
  window.active = document;
  document->OnStaticScan(1);
  document->OnListingDone(1);
  testsupport::write_file(document->GetListingPath(), {'<', '>'});
  // Both links end in .html so that they pass the check of the type and reach the comparison with
  // the input.
  std::filesystem::create_hard_link(input_path, path_of("hard.html"));
  std::filesystem::create_symlink(input_path, path_of("soft.html"));
  testsupport::write_file(path_of("notes.html"), {'m', 'i', 'n', 'e'});
  std::filesystem::create_directory(path_of("folder.html"));
  struct Case {
    std::string chosen, reason;
  };
  std::vector<std::string> said;
  // The first case is the input by its own name, but it is refused for its extension, so its
  // reason differs from those of the two links.
  for (const Case& c : {Case{path_of("./run1.dlis"),
                             "the output is neither HTML (.html, .htm) nor QVF (.qvf), so nothing would be written"},
                        Case{path_of("hard.html"), "the output is the input; the input is left as it is"},
                        Case{path_of("soft.html"), "the output is the input; the input is left as it is"},
                        Case{path_of("notes.html"), "the output exists and is no listing of dlispeek; it is left as it is"},
                        Case{path_of("folder.html"), "the output is a folder"}}) {
    window.save_answer = SaveAsAnswer{c.chosen, ""};
    // The command counts as run even though the save is refused; the refusal shows in the box
    // alone.
    ASSERT_TRUE(frame.Commands().run(ids::kSaveAs));
    said.push_back(c.chosen + ": " + c.reason);
  }
  EXPECT_EQ(boxes.texts(), said);
  // A write through either link would have turned this content into the listing's "<>".
  EXPECT_EQ(file_text(input_path), "dlis");
  EXPECT_EQ(file_text(path_of("notes.html")), "mine");
  EXPECT_TRUE(std::filesystem::is_empty(path_of("folder.html")));

  // A second save to a name of its own is written.
  window.save_answer = SaveAsAnswer{path_of("listing.html"), ""};
  ASSERT_TRUE(frame.Commands().run(ids::kSaveAs));
  // The box texts are unchanged, so the successful save showed none.
  EXPECT_EQ(boxes.texts(), said);
  EXPECT_EQ(file_text(path_of("listing.html")), "<>");
}

TEST_F(MainFrameTest, AboutHelpAndRefreshCommands) {
  EXPECT_EQ(AboutProductText(), "Quarrix 2.1");
  EXPECT_EQ(AboutBuildText(), "[Build: 10C0-121]");
  ASSERT_TRUE(frame.Commands().run(ids::kAbout));
  EXPECT_EQ(window.about_shown, 1);
  for (const int id : {ids::kGettingStarted, ids::kTutorial, ids::kSupport}) ASSERT_TRUE(frame.Commands().run(id));
  // The help contexts must arrive in the order in which the commands were run.
  EXPECT_EQ(window.help.contexts(), (std::vector<unsigned long>{0x1800A, 0x1800B, 0x18004}));
  // Refresh Current posts a job of the active document, Refresh All one of
  // each; with no listing both are greyed.
  for (const int id : {ids::kRefreshCurrent, ids::kRefreshAll}) {
    // No document is open at this point; a disabled command also returns false when it is run
    // directly.
    EXPECT_FALSE(frame.Commands().state(id).enabled) << id;
    EXPECT_FALSE(frame.Commands().run(id)) << id;
  }
  CDluDoc* first = app.OpenDocumentFile(input("a.dlis", {'x'}));
  CDluDoc* second = app.OpenDocumentFile(input("b.dlis", {'x'}));
  window.active = second;
  ASSERT_TRUE(frame.Commands().run(ids::kRefreshCurrent));
  // Opening queued one job for each document, so refreshing the active one brings it to 2 and
  // leaves the other at 1. Refresh All then adds one to both, giving 2 and 3.
  EXPECT_EQ(first->QueuedJobs(), 1);
  EXPECT_EQ(second->QueuedJobs(), 2);
  ASSERT_TRUE(frame.Commands().run(ids::kRefreshAll));
  EXPECT_EQ(first->QueuedJobs(), 2);
  EXPECT_EQ(second->QueuedJobs(), 3);
  // The queued jobs hold back the closing of the frame, as they do for a single document.
  EXPECT_FALSE(frame.CanClose());
}

TEST_F(MainFrameTest, TheEditViewIsChosenByTheHtmlControlsVersion) {
  struct Case {
    long result;
    int major, minor, edit_view;
  };
  // The edit view is used below version 4.71 or when the query fails. 3.99 shows that the major
  // number is compared first, and the case with -1 that a version is ignored after a failure.
  for (const Case& c : {Case{0, 6, 0, 0}, Case{0, 4, 71, 0}, Case{0, 4, 70, 1}, Case{0, 3, 99, 1}, Case{-1, 6, 0, 1}}) {
    // The case is captured by value because the application keeps the query beyond this statement.
    app.SetHtmlControlVersionQuery([c](int* major, int* minor) {
      *major = c.major;
      *minor = c.minor;
      return c.result;
    });
    app.InitSettings();
    EXPECT_EQ(app.IsEditViewMode(), c.edit_view) << c.major << "." << c.minor;
  }
  // The program's own view answers for itself.
  int major = 0, minor = 0;
  EXPECT_EQ(GetHtmlControlVersion(&major, &minor), 0);
  EXPECT_EQ(major, 6);
  // A missing output pointer is answered with a negative result, which the application treats like
  // any failed query.
  EXPECT_LT(GetHtmlControlVersion(nullptr, &minor), 0);
  app.SetHtmlControlVersionQuery(GetHtmlControlVersion);
  app.InitSettings();
  EXPECT_EQ(app.IsEditViewMode(), 0);
}

TEST_F(MainFrameTest, TheEditViewOpensTheFinishedListingOnAThreadOfItsOwn) {
  CDluDoc* document = app.OpenDocumentFile(input("run1.dlis", {'x'}));
  ASSERT_NE(document, nullptr);
  std::vector<std::string> asked;
  // The opener runs on threads other than the test's, so the two lists it shares need a lock.
  std::mutex asked_mutex;
  // The first opening fails and the second succeeds. Whichever thread comes first takes the
  // failure; both have the same path, so the expected box is the same.
  std::vector<platform::DesktopOpen> answers = {platform::DesktopOpen::no_program, platform::DesktopOpen::opened};
  {
    // The inner block ends the view before asked is read without the lock. That reading relies on
    // the view having finished its threads by then.
    CDluAscView view(*document, loop, boxes, [&](const std::string& path) {
      std::lock_guard<std::mutex> hold(asked_mutex);
      asked.push_back(path);
      const platform::DesktopOpen answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
    EXPECT_EQ(view.InitialText(), "Listing of\r\n " + document->GetInputPath() + "\r\nis in the default HTML browser window.\r\n");
    // No listing yet: nothing is opened.
    view.OnUpdate();
    // No report is handed over here: the presence of the listing file is what makes OnUpdate open
    // it, once for each of the two calls.
    testsupport::write_file(document->GetListingPath(), {'<', '>'});
    view.OnUpdate();
    view.OnUpdate();
  }
  EXPECT_EQ(asked, std::vector<std::string>(2, document->GetListingPath()));
  // The failure is told on the window thread.
  EXPECT_TRUE(boxes.texts().empty());
  // The box appears only when the loop runs the posted work, so the test drives the loop until
  // then; kHangGuard bounds the wait.
  ASSERT_TRUE(loop.RunUntil([this] { return !boxes.texts().empty(); }, kHangGuard));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Unable to open " + document->GetListingPath()});
}

}  // namespace
}  // namespace dlispeek_test
