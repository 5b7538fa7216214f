// The program's runs on fixture files, as main runs it, in the test's
// process: the exit code and the whole text of every outcome, a row each;
// what reaches the conversion server from the command line and the output
// description; the rows the conversions write; and the demo's line.

#include "asciiout/application.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "asciicore/tests/convert_test_files.h"
#include "asciiout/asciiout_texts.h"
#include "asciiout/tests/batch_files.h"
#include "asciiout/tests/server_doubles.h"
#include "asciiout/tests/unprivileged_run.h"
#include "platform/clock/clock.h"
#include "platform/files/tests/scoped_environment.h"
#include "testsupport/file_size_limit.h"
#include "testsupport/fixtures.h"
#include "testsupport/program_run.h"

namespace asciiout_test {
namespace {

namespace fs = std::filesystem;
using asciiout::ServerObjectMaker;

// The clock of the batch run's polls: a pause is noted and passes at once
// (the thread only yields to the conversion's worker).
class PollClock final : public platform::Clock {
 public:
  // The wall time is a fixed default value, so pauses move only the monotonic time, and nothing in
  // a run can depend on the day the test is run.
  platform::WallTime now() const override { return {}; }
  // Time here is the sum of the pauses asked for and nothing else: after four sleeps of 200 ms it
  // reads 800 ms, however long the run really took. Code that measures elapsed time without
  // sleeping sees it stand still.
  std::chrono::milliseconds monotonic() const override { return std::chrono::milliseconds(slept_); }
  void sleep(std::chrono::milliseconds duration) override {
    // Each pause is kept in the order it was asked for, so a test can check both the number and
    // the length of the waits; see PollsTheConversionEvery200ms.
    pauses_.push_back(duration);
    slept_ += duration.count();
    std::this_thread::yield();
  }

  const std::vector<std::chrono::milliseconds>& pauses() const { return pauses_; }

 private:
  std::vector<std::chrono::milliseconds> pauses_;
  // Milliseconds slept so far, kept as a plain count that monotonic() turns back into a duration.
  int64_t slept_ = 0;
};

// `{F}` in a word or text stands for the test's folder.
std::string expand(std::string text, const fs::path& folder) {
  const std::string at = "{F}";
  // The search starts again from the beginning after each replacement, so a text that names the
  // folder several times, as the success line does, is filled in throughout. The loop ends only
  // because a folder's own path does not hold "{F}".
  for (size_t k; (k = text.find(at)) != std::string::npos;) text.replace(k, at.size(), folder.string());
  return text;
}

// A class's double: its class and how an object is made.
using MadeDouble = std::pair<platform::Guid, std::function<HRESULT(const platform::Guid& iid, void** object)>>;

// The objects of doubles, and the server's others.
struct Doubles {
  // Searched in order by maker(), so of two entries for one class the first answers.
  std::vector<MadeDouble> made;

  // The function returned holds its own copies of the list and of the real maker, not a reference
  // to this object. That matters because tests call maker() on a temporary Doubles, which is gone
  // before the run makes its first object.
  ServerObjectMaker maker() const {
    const ServerObjectMaker server = asciiout::AsciicoreObjects();
    return [made = made, server](const platform::Guid& clsid, const platform::Guid& iid, void** object) {
      for (const auto& [double_clsid, make] : made) {
        // The double alone decides what a request for its class gives, a failure included: a
        // failed result is handed back and the real server is not asked in its place.
        if (double_clsid == clsid) return make(iid, object);
      }
      // Classes without a double come from the real server, so a row that replaces the converter,
      // for example, still reads its DLIS file with the real reader.
      return server(clsid, iid, object);
    };
  }
};

// The files every run finds in its folder.
class ProgramFolder {
 public:
  // Writes the whole set of fixtures for each test, so no test sees what another did to them. Rows
  // name these files by `{F}/name`; a file's shape is part of what the rows expect, as exact
  // indexes and byte positions stand in their texts.
  ProgramFolder() {
    // The index runs from 1000 in steps of 100 over 11 frames, thus up to 2000; the falling file
    // goes from 6200 down to 4800 in 15 frames. The rows on intervals and directions rest on these
    // ranges.
    folder_.write("rising.dlis", log_file({.first = 1000, .step = 100, .frames = 11}));
    folder_.write("falling.dlis", log_file({.first = 6200, .step = -100, .frames = 15}));
    folder_.write("wide.dlis", log_file({.first = 1000, .step = 100, .frames = 3, .curves = 30}));
    folder_.write("not_dlis.dlis", testsupport::text_bytes("~VERSION\n"));
    // A copy that stopped 20 bytes before the end, inside its last visible
    // record (the first holds the sets).
    Bytes cut = log_file({.first = 1000, .step = 100, .frames = 1000});
    // The expected error text counts on exactly these 20 bytes: the last record should end at byte
    // 28072 and the file ends at 28052. A change to the frames or the cut changes both numbers in
    // the DlisCutShort row.
    cut.resize(cut.size() - 20);
    folder_.write("cut.dlis", cut);
    folder_.write("short.dlis", log_file({.shortFrame = 5}));
    folder_.write("doubled.dlis", log_file({.doubledFrame = 5}));
    // Files that give no frame to read: no FRAME object, a text index, no
    // frame data record.
    folder_.write("frameless.dlis", log_file({.frameObject = false}));
    folder_.write("text_index.dlis", log_file({.frames = 0, .indexCode = rp66::IDENT}));
    folder_.write("no_data.dlis", log_file({.frames = 0}));
    // Two frames, the first's index wild: no third frame tells which of
    // the two is damaged.
    folder_.write("wild_first.dlis", log_file({.frames = 2, .wildIndexFrame = 0}));
    // A decreasing index wider than the STOP line's usual head.
    folder_.write("wide_index.dlis", log_file({.first = 900000000000000.0, .step = -100, .frames = 3}));
    // The demo set with its first visible record's length raised past the
    // label's maximum and the file's end (0x03F0 to 0x73F0): cut short.
    Bytes lost = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
    // Only the high byte of the two-byte length changes: 0x03F0 is 1008 and 0x73F0 is 29680. The
    // record starts at byte 80, so it now claims to reach 80 + 29680 = 29760, the end named in the
    // DlisFirstVisibleRecordTooLong row.
    lost.at(80) = 0x73;
    folder_.write("lost.dlis", lost);
    // The demo set with its first FILE-HEADER's set type damaged
    // ("FIXE-HEADER"): the records of MAIN.1 belong to no logical file.
    Bytes headless = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
    // Byte 92 is the third letter of the set type, which starts at byte 90. `at` throws if the
    // sample is ever shorter than that, rather than writing past its end.
    headless.at(92) = 'X';
    folder_.write("headless.dlis", headless);
    folder_.write("demo.odf", testsupport::read_file(VELTRANE_SAMPLES "/demo.odf"));
    // Past 1500 ft: a record of a frame no FRAME object describes, then a
    // frame that lacks its last byte.
    folder_.write("damaged_deep.dlis",
                  log_file({.frames = 400, .ghostRecords = 1, .ghostAfter = 300, .shortFrame = 350}));
    // Indexed in ms, while plain.odf gives a step of 100 ft: converting the two together is
    // refused with 2218, as depth and time do not mix.
    folder_.write("time.dlis", log_file({.first = 0, .step = 500, .indexUnits = "ms", .indexType = "TIME"}));
    // Indexed in seconds, without a frame to read the index's units from.
    folder_.write("seconds.dlis", log_file({.frames = 0, .indexUnits = "s", .indexType = "TIME"}));
    folder_.write("two.dlis", log_set({{}, {.first = 3000, .fileId = "REPEAT.2"}}));
    // A logical file named with a terminal's control sequence (clear screen).
    folder_.write("control.dlis", log_set({{}, {.first = 3000, .fileId = "REP\x1b[2JEAT.2"}}));
    // Tenths of an inch past 50,000 ft.
    folder_.write("deep.dlis", log_file({.first = 5999000, .step = 1000, .frames = 3, .indexUnits = "0.1 in"}));
    // Takes an output's name before the run, for the row that expects 2205; expect_only_made then
    // also proves that its text was not overwritten.
    folder_.write("exists.las", testsupport::text_bytes("already here\n"));
    folder_.write("plain.odf", odf_file({}));
    folder_.write("wide.odf", odf_file({.curves = 30}));
    folder_.write("zoned.odf", odf_file({.steps = {"0.5 in F", "0.25 in F increasingfrom 1200",
                                                   "0.125 in F increasingfrom 1500"}}));
    folder_.write("falling.odf", odf_file({.direction = "Decreasing"}));
    folder_.write("canadian.odf", odf_file({.format = "LAS12", .extra = {"$set_canadian TRUE"}}));
    folder_.write("unsaid.odf", odf_file({.format = "LAS12", .precision = "", .wrap = "TRUE"}));
    folder_.write("tab.odf", odf_file({.format = "SSTAB", .extra = {"$set_show_absent_to TRUE"}}));
    // A curve line whose brackets do not match: Validate counts an error.
    folder_.write("bad.odf", testsupport::text_bytes("$set_step_rate_to 100 in F\n$select_curve\nGR[3\n"));
    // The snapshot comes last, after the fixtures are written. A file put into the folder later,
    // by a test or by a double, is not in it and so counts as made: such a test must list that
    // file for expect_only_made.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
      before_[entry.path().filename().string()] = testsupport::read_file(entry.path());
    }
  }

  const fs::path& path() const { return folder_.path(); }
  // Joins the name to the folder without looking for the file, so it serves for outputs and for
  // names that are meant not to exist.
  std::string at(const std::string& name) const { return (folder_.path() / name).string(); }

  // The run changed none of the folder's files and left only `made`
  // beside them.
  void expect_only_made(const std::vector<std::string>& made) const {
    // Sorts what is in the folder now into two groups by name: names in the snapshot must still
    // have the same bytes, and the others are gathered as made. The comparison at the end is
    // exact, so `made` has to be sorted and complete; an empty list means that the run left
    // nothing new.
    std::vector<std::string> added;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
      const std::string name = entry.path().filename().string();
      const auto kept = before_.find(name);
      if (kept == before_.end()) {
        added.push_back(name);
      } else {
        EXPECT_EQ(testsupport::read_file(entry.path()), kept->second) << name;
      }
    }
    // A directory is listed in no set order; without the sort the comparison would depend on the
    // file system.
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, made);
  }

 private:
  testsupport::TempFolder folder_;
  std::map<std::string, Bytes> before_;
};

// One shape for both ways of running, in the test's process and as the built program. The code is
// the status a shell sees, such as 157 and not 2205, in both.
struct RunResult {
  int code = 0;
  std::string out;
  std::string err;
};

// Runs the program's main function in this process, with its streams caught as text. Doubles and a
// clock can be handed in only this way, since a started program cannot share the test's objects.
// Without a clock of the caller's, a fresh PollClock is used, so polling costs no real waiting.
RunResult run_asciiout(const std::vector<std::string>& words, const fs::path& folder,
                 const ServerObjectMaker& objects = asciiout::AsciicoreObjects(), PollClock* clock = nullptr) {
  std::vector<std::string> expanded;
  // The words go in without a program name before them, unlike the argument lists built for
  // run_program, whose first entry is the program's path.
  for (const std::string& word : words) expanded.push_back(expand(word, folder));
  PollClock own;
  // The override lasts until this function returns. `own` is declared before it and so is
  // destroyed after it, which keeps the clock alive for as long as the override can refer to it.
  platform::ScopedClockOverride polls(clock != nullptr ? *clock : own);
  std::ostringstream out;
  std::ostringstream err;
  const int code = asciiout::RunAsciiout(expanded, out, err, objects);
  return {code, out.str(), err.str()};
}

// The help and the table of exit statuses it ends with.
std::string help_text() {
  // Builds the expected help from the shared help lines, a line feed after each, and a table that
  // is spelled out here. Because the table is not taken from kExitCodeMeanings, a changed meaning,
  // status or order there makes the help rows fail until this text is changed as well.
  std::string text;
  for (const char* line : asciiout::texts::kHelpLines) (text += line) += '\n';
  text +=
      "  0    converted\n"
      "  1    no display to show the window on\n"
      "  2    a bad command line\n"
      "  177  help printed (1201)\n"
      "  153  no /dlis (2201)\n"
      "  154  the /dlis file does not exist (2202)\n"
      "  155  the /dlis file is not a DLIS file (2203)\n"
      "  156  no /ascii (2204)\n"
      "  157  the /ascii file exists already (2205)\n"
      "  158  no /odf (2206)\n"
      "  159  the /odf file does not exist (2207)\n"
      "  160  the /odf file cannot be read (2208)\n"
      "  161  the index direction could not be read (2209)\n"
      "  162  the temporary file could not be made (2210)\n"
      "  163  a bad /indexformat (2211)\n"
      "  164  a bad /step (2212)\n"
      "  165  a step of more than 9 decimals (2213)\n"
      "  166  a step zone of more than 9 decimals (2214)\n"
      "  167  a LAS style with an extension other than .las (2215)\n"
      "  168  a bad /start, or /start greater than /stop (2216)\n"
      "  169  a bad /stop (2217)\n"
      "  170  the conversion could not be started (2218)\n"
      "  171  the conversion failed (2219)\n"
      "  173  converted, but frames whose index is damaged were passed over (2221)\n";
  return text;
}

// ---- Every exit code ----

struct ExitCase {
  // Becomes the last part of the test's name, so it must be made of letters, digits and
  // underscores and differ from the other rows' names, or GoogleTest refuses the suite.
  const char* name;
  // The command line without the program's name; `{F}` is filled in when the row runs, because the
  // folder does not exist yet when the rows are built.
  std::vector<std::string> words;
  int code;                        // the exit code; a shell sees its low 8 bits
  std::string text;                // the error's text, or the success line
  // An empty list, the default, is a check too: the run must then leave nothing beside the
  // fixtures, not even its temporary file.
  std::vector<std::string> made{};  // files the run leaves, sorted
  // Doubles of the server's classes for the run, which then runs in the
  // test's process; without doubles it runs as the built program.
  std::function<Doubles(const fs::path& folder)> doubles{};
  // Standard error after a success; before the error line after a
  // failure.
  std::string warnings{};
};

// GoogleTest finds this by its name and prints a failing row's name with it, instead of the bytes
// of the structure.
void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

// The fixture object is made anew for each row, and with it the folder, so `{F}/out.las` is free
// at the start of each run.
class AsciioutExitCodes : public ::testing::TestWithParam<ExitCase> {
 protected:
  ProgramFolder folder_;
};

// The statuses a shell sees, as docs/usage.md lists them.
const std::map<int, int> kShellStatuses = {
    {0, 0},      {1, 1},      {2, 2},      {1201, 177}, {2201, 153}, {2202, 154}, {2203, 155}, {2204, 156},
    {2205, 157}, {2206, 158}, {2207, 159}, {2208, 160}, {2209, 161}, {2210, 162}, {2211, 163}, {2212, 164},
    {2213, 165}, {2214, 166}, {2215, 167}, {2216, 168}, {2217, 169}, {2218, 170}, {2219, 171},
    {2221, 173}};

// A process's status keeps only the low 8 bits of its code: 2205 is 8 * 256 + 157 and is seen as
// 157. Two codes 256 apart would look the same to a shell, so the test asks for distinct statuses
// as well as for the listed ones.
TEST(AsciioutExitStatuses, AreTheLowBitsAndAllDifferent) {
  std::set<int> seen;
  for (const asciiout::ExitCodeMeaning& row : asciiout::kExitCodeMeanings) {
    // Asserted, not merely expected, because the next check looks the code up with `at`, which
    // throws for a code that is not in the map.
    ASSERT_EQ(kShellStatuses.count(row.code), 1u) << row.code;
    EXPECT_EQ(asciiout::ShellStatus(row.code), kShellStatuses.at(row.code)) << row.code;
    // `insert` reports false in `second` when the status was there already, which is how a clash
    // of two codes shows.
    EXPECT_TRUE(seen.insert(asciiout::ShellStatus(row.code)).second) << row.code;
  }
  // The loop shows that each of the program's codes is in the map; the equal count shows the
  // reverse, that the map lists no code the program lacks.
  EXPECT_EQ(seen.size(), kShellStatuses.size());
}

// Runs one row and checks the status, both streams to the last character and the files left. A
// row's `text` is only the core of the message: the prefix, the code and the closing words are
// added here by kind of outcome, so rows do not repeat them.
TEST_P(AsciioutExitCodes, EndsWithItsStatusAndText) {
  const ExitCase& c = GetParam();
  RunResult run;
  // A row with doubles has to run in this process, since they are objects of the test. The
  // function gets the folder so that a double can touch the run's files; it is called once, before
  // the run starts, and may write an input then.
  if (c.doubles) {
    run = run_asciiout(c.words, folder_.path(), c.doubles(folder_.path()).maker());
  } else {
    std::vector<std::string> arguments{ASCIIOUT_PROGRAM};
    for (const std::string& word : c.words) arguments.push_back(expand(word, folder_.path()));
    // Here the program really starts, in the fixture folder as its working directory, so what is
    // compared is the status as the system reports it.
    const testsupport::ProgramRun process = testsupport::run_program(arguments, folder_.path().string());
    run = {process.status, process.out, process.err};
  }
  EXPECT_EQ(run.code, kShellStatuses.at(c.code)) << run.out << run.err;
  const std::string text = expand(c.text, folder_.path());
  // Each kind of outcome uses its streams differently: success prints one line and puts warnings
  // on standard error, help prints on standard output alone, and the failures leave standard
  // output empty.
  if (c.code == 0) {
    EXPECT_EQ(run.out, text + "\n");
    EXPECT_EQ(run.err, expand(c.warnings, folder_.path()));
  } else if (c.code == asciiout::kExitHelp) {
    // The row's own text is not used for help; the rows leave it empty and the whole help is
    // compared.
    EXPECT_EQ(run.out, help_text());
    EXPECT_EQ(run.err, "");
  } else if (c.code == asciiout::kExitUsage) {
    // A bad command line is reported without its code and with a pointer to /help, unlike the
    // numbered errors below.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "asciiout: " + text + "; \"asciiout /help\" shows the command line.\n");
  } else {
    EXPECT_EQ(run.out, "");
    // Warnings and the reader's own lines must come before the error line. For a row that names
    // none, the error line has to be the whole of standard error.
    EXPECT_EQ(run.err, expand(c.warnings, folder_.path()) + "asciiout: error " + std::to_string(c.code) + ": " + text +
                           "\n");
  }
  folder_.expect_only_made(c.made);
}

// The plainest complete command line. Rows that need to fail late use it unchanged and bring the
// failure in through doubles.
const std::vector<std::string> kConvert = {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf",
                                           "/ascii", "{F}/out.las"};

// Builds the same line as kConvert with other inputs if asked, and puts the given words after it.
// With `{"/stop"}` the switch thus ends up last with nothing after it, which is what
// SwitchWithoutItsValue needs.
std::vector<std::string> convert_with(std::vector<std::string> words, const std::string& dlis = "rising.dlis",
                                      const std::string& odf = "plain.odf") {
  std::vector<std::string> line = {"/dlis", "{F}/" + dlis, "/odf", "{F}/" + odf, "/ascii", "{F}/out.las"};
  line.insert(line.end(), words.begin(), words.end());
  return line;
}

// Makes just one class impossible to create; the others still come from the real server. The
// object pointer is set to null, as a failed creation must leave it.
Doubles failing_class(const platform::Guid& clsid) {
  return {{{clsid, [](const platform::Guid&, void** object) {
              *object = nullptr;
              return platform::CLASS_E_CLASSNOTAVAILABLE;
            }}}};
}

// Describes a double built from fixed arguments. They are taken and kept by value, since the
// function is called later, during the run; each call makes a new object from the same arguments.
template <class Double, class... Arguments>
MadeDouble made_as(const platform::Guid& clsid, Arguments... arguments) {
  return {clsid, [=](const platform::Guid& iid, void** object) {
            return platform::make_object<Double>(iid, object, arguments...);
          }};
}

// A convert double that notes into, and answers from, `script`.
MadeDouble convert_double(std::shared_ptr<ConvertScript> script) {
  // The function holds a share in the script, so the script lives at least as long as the maker
  // does; the object itself gets only a plain pointer. A test that keeps its own share can read
  // the notes after the run.
  return {asciicore::CLSID_convert, [script](const platform::Guid& iid, void** object) {
            return platform::make_object<ConvertDouble>(iid, object, script.get());
          }};
}

// Kept with `{F}` unfilled, like the texts in the rows; the test fills it in. The line feed at the
// end is not part of it, as the test adds that.
const char kSuccess[] =
    "Successful conversion of /dlis input file {F}/rising.dlis to /ascii output file {F}/out.las using /odf file "
    "{F}/plain.odf.";
// Rows add the reason after this as `std::string(kFailure) + " ..."`; the conversion to a string
// is needed because two character arrays cannot be added.
const char kFailure[] =
    "Unsuccessful conversion of /dlis input file {F}/rising.dlis to /ascii output file {F}/out.las using /odf "
    "file {F}/plain.odf.";
// The text for a start that fails without a known reason; rows where a reason is given, such as
// units that do not match, continue it after a space.
const char kNotStarted[] = "Unable to start conversion for /dlis input file {F}/rising.dlis.";

// The fields go in by position: name, words, code, text, files made, doubles, warnings. A row that
// expects warnings but no files and no doubles therefore carries two empty braces before them.
// Rows with a function for the doubles run in the test's process, the others as the built program.
INSTANTIATE_TEST_SUITE_P(
    Asciiout, AsciioutExitCodes,
    ::testing::Values(
        ExitCase{"Converted", kConvert, 0, kSuccess, {"out.las"}},
        ExitCase{"Help", {"/dlis", "{F}/rising.dlis", "/help"}, 1201, ""},
        ExitCase{"HelpByH", {"-h"}, 1201, ""},
        ExitCase{"HelpByDoubleDash", {"--help"}, 1201, ""},
        ExitCase{"HelpByQuestionMark", {"/?"}, 1201, ""},
        ExitCase{"UnknownSwitch", convert_with({"/colour", "red"}), 2, "the switch \"/colour\" is unknown"},
        ExitCase{"SwitchWithoutItsValue", convert_with({"/stop"}), 2, "the switch \"/stop\" needs a value"},
        ExitCase{"StrayWordAfterAValue",
                 {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/my", "{F}/out.las"},
                 2,
                 "\"{F}/out.las\" follows the value of \"/ascii\", which takes no further word"},
        ExitCase{"WordBeforeAnySwitch", {"{F}/rising.dlis"}, 2, "\"{F}/rising.dlis\" follows no switch"},
        ExitCase{"UnknownStyle", convert_with({"/style", "foo"}), 2, "\"foo\" is not a value of \"/style\""},
        ExitCase{"UnknownDirection", convert_with({"/direction", "sideways"}), 2,
                 "\"sideways\" is not a value of \"/direction\""},
        ExitCase{"UnknownWrap", convert_with({"/wrap", "maybe"}), 2, "\"maybe\" is not a value of \"/wrap\""},
        ExitCase{"NegativeStart", convert_with({"/start", "-10"}), 2, "the switch \"/start\" needs a value"},
        ExitCase{"StepWithoutUnitsAtTheEnd", convert_with({"/step", "0.5"}), 2,
                 "the switch \"/step\" needs the units of its number: feet, meters or seconds"},
        ExitCase{"StepWithoutUnitsBeforeASwitch", convert_with({"/step", "2", "/wrap", "yes"}), 2,
                 "the switch \"/step\" needs the units of its number: feet, meters or seconds"},
        ExitCase{"NoDlis", {"/ascii", "{F}/out.las"}, 2201, "The /dlis input file is not specified"},
        ExitCase{"DlisMissing",
                 {"/ascii", "{F}/out.las", "/dlis", "{F}/none.dlis"},
                 2202,
                 "The /dlis input file {F}/none.dlis does not exist."},
        ExitCase{"DlisIsAFolder", {"/ascii", "{F}/out.las", "/dlis", "{F}"}, 2202, "The /dlis input file {F} is a folder, not a file."},
        ExitCase{"NotDlis",
                 convert_with({}, "not_dlis.dlis"),
                 2203,
                 "Failed to open DLIS file. The /dlis input file {F}/not_dlis.dlis: it does not open as a DLIS "
                 "storage set that holds a logical file.",
                 {},
                 {},
                 // The reader's own lines on the file come first.
                 "Unknown format for storage unit \"{F}/not_dlis.dlis\".\n"},
        ExitCase{"DlisCutShort", convert_with({}, "cut.dlis"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/cut.dlis to /ascii output file {F}/out.las using "
                 "/odf file {F}/plain.odf. The /dlis input file {F}/cut.dlis is cut short: it ends at byte 28052, inside "
                 "a record from byte 24624 to 28072. Nothing was converted."},
        ExitCase{"DlisFrameShort", convert_with({}, "short.dlis"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/short.dlis to /ascii output file {F}/out.las using "
                 "/odf file {F}/plain.odf. The /dlis input file {F}/short.dlis is damaged: one of its frames could "
                 "not be read. Nothing was converted.",
                 {},
                 {},
                 // The reader's own line on the frame comes first.
                 "Attempt to read 1 elements, only read 0. On storage unit \"{F}/short.dlis\".\n"},
        ExitCase{"DlisFrameRecordOfTwoFrames", convert_with({}, "doubled.dlis"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/doubled.dlis to /ascii output file {F}/out.las "
                 "using /odf file {F}/plain.odf. The /dlis input file {F}/doubled.dlis is damaged: a frame data "
                 "record of it holds bytes after its one frame, which were not read. Nothing was converted.",
                 {},
                 {},
                 "Frame-data record of frame [1,0,MAIN] holds 12 bytes after its frame; they are not read (an "
                 "RP66 V1 record holds one frame). On storage unit \"{F}/doubled.dlis\".\n"},
        ExitCase{"DlisWithoutFrameObject", convert_with({}, "frameless.dlis"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/frameless.dlis to /ascii output file {F}/out.las "
                 "using /odf file {F}/plain.odf. The /dlis input file {F}/frameless.dlis describes no frame (it "
                 "holds no FRAME object), so it holds no frame data to convert. Nothing was converted.",
                 {},
                 {},
                 "asciiout: warning: the output description {F}/plain.odf names channels that "
                 "{F}/frameless.dlis lacks, left out of the output: GR\n"},
        ExitCase{"DlisWhoseOnlyFrameHasATextIndex", convert_with({}, "text_index.dlis"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/text_index.dlis to /ascii output file {F}/out.las "
                 "using /odf file {F}/plain.odf. The /dlis input file {F}/text_index.dlis has no frame whose first "
                 "channel, the index, is a number (MAIN), so none of its frames can be converted. Nothing was "
                 "converted.",
                 {},
                 {},
                 "asciiout: warning: {F}/text_index.dlis: frames whose first channel, the index, is not a number "
                 "are not converted: MAIN\n"},
        ExitCase{"DlisWithoutFrameData", convert_with({}, "no_data.dlis"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/no_data.dlis to /ascii output file {F}/out.las "
                 "using /odf file {F}/plain.odf. The /dlis input file {F}/no_data.dlis holds no frame data: no "
                 "frame of MAIN is in it. Nothing was converted."},
        ExitCase{"DlisWhoseFirstOfTwoIndexesIsWild", convert_with({}, "wild_first.dlis"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/wild_first.dlis to /ascii output file "
                 "{F}/out.las using /odf file {F}/plain.odf. In the /dlis input file {F}/wild_first.dlis, one "
                 "frame whose index is damaged (no number, or out of the index's order) was passed over; the "
                 "frames left gave no row."},
        ExitCase{"DlisOfAWideDecreasingIndex", convert_with({}, "wide_index.dlis"), 0,
                 "Successful conversion of /dlis input file {F}/wide_index.dlis to /ascii output file {F}/out.las "
                 "using /odf file {F}/plain.odf.",
                 {"out.las"}},
        // What lies past /stop is not read, however far the reading got
        // ahead (run several times: it runs on a thread of its own).
        ExitCase{"DlisDamagedPastTheStop", convert_with({"/stop", "1500"}, "damaged_deep.dlis"), 0,
                 "Successful conversion of /dlis input file {F}/damaged_deep.dlis to /ascii output file {F}/out.las "
                 "using /odf file {F}/plain.odf.",
                 {"out.las"}},
        ExitCase{"DlisDamagedPastTheStopAgain", convert_with({"/stop", "1500"}, "damaged_deep.dlis"), 0,
                 "Successful conversion of /dlis input file {F}/damaged_deep.dlis to /ascii output file {F}/out.las "
                 "using /odf file {F}/plain.odf.",
                 {"out.las"}},
        ExitCase{"DlisDamagedToItsEnd", convert_with({}, "damaged_deep.dlis"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/damaged_deep.dlis to /ascii output file {F}/out.las "
                 "using /odf file {F}/plain.odf. The /dlis input file {F}/damaged_deep.dlis is damaged: one of its "
                 "frame data records names a frame type that no FRAME object of it describes; its frames cannot be "
                 "read; one of its frames could not be read. Nothing was converted.",
                 {},
                 {},
                 "Attempt to read 1 elements, only read 0. On storage unit \"{F}/damaged_deep.dlis\".\n"},
        ExitCase{"DlisRecordsOutsideAnyLogicalFile", convert_with({}, "headless.dlis", "demo.odf"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/headless.dlis to /ascii output file "
                 "{F}/out.las using /odf file {F}/demo.odf. The /dlis input file {F}/headless.dlis is damaged: "
                 "records of it were lost while it was read. Nothing was converted."},
        // The length runs past the file's end: the input is found cut short
        // before anything is converted.
        ExitCase{"DlisFirstVisibleRecordTooLong", convert_with({}, "lost.dlis", "demo.odf"), 2219,
                 "Unsuccessful conversion of /dlis input file {F}/lost.dlis to /ascii output file {F}/out.las "
                 "using /odf file {F}/demo.odf. The /dlis input file {F}/lost.dlis is cut short: it ends at byte "
                 "2496, inside a record from byte 80 to 29760. Nothing was converted.",
                 {},
                 {},
                 // The reader's own line on the record, once however often the input is opened.
                 "Visible record length 29680 exceeds max record length 1024. On storage unit "
                 "\"{F}/lost.dlis\".\n"},
        ExitCase{"DlisClassNotMade",
                 kConvert,
                 2203,
                 "Failed to open DLIS file. The /dlis input file {F}/rising.dlis: the DLIS file server could not be "
                 "made.",
                 {},
                 [](const fs::path&) { return failing_class(asciicore::CLSID_DLIS); }},
        ExitCase{"NoAscii", {"/dlis", "{F}/rising.dlis"}, 2204, "The /ascii output file is not specified"},
        ExitCase{"AsciiExists",
                 {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/exists.las"},
                 2205,
                 "The /ascii output file {F}/exists.las already exists. Can't overwrite"},
        ExitCase{"NoOdf", {"/dlis", "{F}/rising.dlis", "/ascii", "{F}/out.las"}, 2206,
                 "The /odf Output Data File is not specified"},
        ExitCase{"OdfMissing",
                 convert_with({}, "rising.dlis", "none.odf"),
                 2207,
                 "The /odf input file {F}/none.odf does not exist."},
        ExitCase{"OdfWithErrors",
                 convert_with({}, "rising.dlis", "bad.odf"),
                 2208,
                 "Unable to read the ODF file. The /odf input file {F}/bad.odf: Mismatched []."},
        ExitCase{"NoIndexDirection",
                 kConvert,
                 2209,
                 "Error getting index direction from DLIS file",
                 {},
                 [](const fs::path&) {
                   // Unlike with failing_class the object is made here and only answers with
                   // E_OUTOFMEMORY. The row expects 2209 for that, not the 2203 of a class that
                   // cannot be made.
                   return Doubles{{made_as<DlisDouble>(asciicore::CLSID_DLIS, platform::E_OUTOFMEMORY)}};
                 }},
        ExitCase{"IndexFormatTooWide",
                 convert_with({"/indexformat", "F18.2"}),
                 2211,
                 "Error in Index Format argument. Must look like 'F11.4', and be >= F10.0 and <= F17.9"},
        ExitCase{"IndexFormatTooNarrow",
                 convert_with({"/indexformat", "F9.2"}),
                 2211,
                 "Error in Index Format argument. Must look like 'F11.4', and be >= F10.0 and <= F17.9"},
        ExitCase{"StepNotANumber",
                 convert_with({"/step", "0,5", "feet"}),
                 2212,
                 "Error in Step argument. Check for non-numeric characters and valid unit of feet, meters, or "
                 "seconds"},
        ExitCase{"StepWithElevenDecimals",
                 convert_with({"/step", "0.12345678901", "feet"}),
                 2213,
                 "The step rate contains 11 digits to the right of the decimal point, which is greater than the 9 "
                 "digits allowed"},
        ExitCase{"LasStyleWithAnotherExtension",
                 {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/out.txt", "/style", "las2.0"},
                 2215,
                 "LAS files must have .las as extension"},
        ExitCase{"StartNotANumber",
                 convert_with({"/start", "1e3"}),
                 2216,
                 "Error in /start argument \"1e3\". Check for non-numeric characters or Start > Stop"},
        ExitCase{"StartAboveStop",
                 convert_with({"/start", "2000", "/stop", "1000"}),
                 2216,
                 "Error in /start argument \"2000\": it is greater than the /stop argument \"1000\". Check for "
                 "non-numeric characters or Start > Stop"},
        ExitCase{"StopNotANumber",
                 convert_with({"/stop", "two"}),
                 2217,
                 "Error in /stop argument \"two\". Check for non-numeric characters or Start > Stop"},
        ExitCase{"StepInSecondsOnADepthFile",
                 convert_with({"/step", "1", "seconds"}),
                 2218,
                 std::string(kNotStarted) +
                     " The file's index is F (depth) and the step is in S (time): give the step in units of the "
                     "file's index (seconds for time, feet or meters for depth)."},
        ExitCase{"StepInFeetOnATimeFile",
                 convert_with({}, "time.dlis"),
                 2218,
                 "Unable to start conversion for /dlis input file {F}/time.dlis. The file's index is MS (time) and "
                 "the step is in F (depth): give the step in units of the file's index (seconds for time, feet "
                 "or meters for depth)."},
        ExitCase{"StepInFeetOnASecondsFile",
                 convert_with({"/step", "0.5", "feet"}, "seconds.dlis"),
                 2218,
                 "Unable to start conversion for /dlis input file {F}/seconds.dlis. The file's index is s (time) "
                 "and the step is in F (depth): give the step in units of the file's index (seconds for time, "
                 "feet or meters for depth)."},
        ExitCase{"ConvertClassNotMade",
                 kConvert,
                 2218,
                 kNotStarted,
                 {},
                 [](const fs::path&) { return failing_class(asciicore::CLSID_convert); }},
        ExitCase{"StartRefused",
                 kConvert,
                 2218,
                 kNotStarted,
                 {},
                 [](const fs::path&) {
                   auto script = std::make_shared<ConvertScript>();
                   // The converter is made and set up, and refuses only when it is started. The
                   // user sees the same code and text as when its class cannot be made at all, as
                   // in the row above.
                   script->start_hr = platform::E_FAIL;
                   return Doubles{{convert_double(script)}};
                 }},
        ExitCase{"OutputFolderMissing",
                 {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/no/out.las"},
                 2219,
                 "Unsuccessful conversion of /dlis input file {F}/rising.dlis to /ascii output file {F}/no/out.las "
                 "using /odf file {F}/plain.odf. The output folder {F}/no does not exist."},
        ExitCase{"IntervalOutsideTheFile",
                 convert_with({"/start", "9000", "/stop", "9500"}),
                 2219,
                 std::string(kFailure) +
                     " No row of the file lies in the interval 9000 to 9500 F; the file's index starts at 1000 F."},
        ExitCase{"IntervalOutsideTheFileFlipped",
                 convert_with({"/start", "9000", "/stop", "9500", "/direction", "decreasing"}),
                 2219,
                 std::string(kFailure) +
                     " No row of the file lies in the interval 9000 to 9500 F; the file's index starts at 1000 F."},
        ExitCase{"LoneStartBeyondTheFile",
                 convert_with({"/start", "2500"}),
                 2219,
                 std::string(kFailure) +
                     " No row of the file lies in the interval 2500 to ... F; the file's index starts at 1000 F."},
        ExitCase{"TemporaryFileGoneBeforeTheFlip",
                 convert_with({"/direction", "decreasing"}),
                 2219,
                 "Temporary flip file {F}/out.lasTemp could not be opened for reading because:\n\nNo such file or "
                 "directory",
                 {},
                 [](const fs::path& folder) {
                   auto script = std::make_shared<ConvertScript>();
                   // The decreasing order is got by writing a flip file and reading it back.
                   // Removing the file as the converter is closed hits the gap between the two, so
                   // the text speaks of reading and ends with the system's reason. The path is
                   // captured by value because the function runs long after this one has returned.
                   script->on_close = [flip = folder / "out.lasTemp"] { fs::remove(flip); };
                   return Doubles{{convert_double(script)}};
                 }},
        // A file that took the output's name while the run went on is
        // not replaced.
        ExitCase{"OutputNameTakenMeanwhile",
                 kConvert,
                 2219,
                 "File {F}/out.las could not be written: File exists",
                 {"out.las"},
                 [](const fs::path& folder) {
                   auto script = std::make_shared<ConvertScript>();
                   // The name is free when the command line is checked and is taken only at the
                   // close, so the early test for an existing file cannot catch it. The row
                   // expects "File exists" and lists out.las as left: that is the other's file,
                   // still in place.
                   script->on_close = [taken = folder / "out.las"] {
                     testsupport::write_file(taken, testsupport::text_bytes("someone's\n"));
                   };
                   return Doubles{{convert_double(script)}};
                 }},
        ExitCase{"FlipNotWritten",
                 convert_with({"/direction", "decreasing"}),
                 2219,
                 "File {F}/out.las could not be written.",
                 {},
                 [](const fs::path&) {
                   // The converter is the real one here and only the class that writes the turned
                   // rows fails. An E_FAIL carries no reason of the system's, so the text ends
                   // after "written", where the row above names a cause.
                   return Doubles{{made_as<LasDouble>(asciicore::CLSID_asciioutLAS, platform::E_FAIL)}};
                 }},
        ExitCase{"ChannelsTheFileLacks",
                 convert_with({}, "rising.dlis", "wide.odf"),
                 0,
                 "Successful conversion of /dlis input file {F}/rising.dlis to /ascii output file {F}/out.las using "
                 "/odf file {F}/wide.odf.",
                 {"out.las"},
                 {},
                 "asciiout: warning: the output description {F}/wide.odf names channels that {F}/rising.dlis "
                 "lacks, left out of the output: C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16, "
                 "C17, C18, C19, C20, C21, C22, C23, C24, C25, C26, C27, C28, C29, C30\n"},
        ExitCase{"LogicalFilesLeftOut",
                 convert_with({}, "two.dlis"),
                 0,
                 "Successful conversion of /dlis input file {F}/two.dlis to /ascii output file {F}/out.las using "
                 "/odf file {F}/plain.odf.",
                 {"out.las"},
                 {},
                 "asciiout: warning: {F}/two.dlis holds 2 logical files; only the first, MAIN.1, is converted: "
                 "REPEAT.2 left out (split the set with plexmoor first to convert them)\n"},
        ExitCase{"LogicalFileNamedWithControlBytesLeftOut",
                 convert_with({}, "control.dlis"),
                 0,
                 "Successful conversion of /dlis input file {F}/control.dlis to /ascii output file {F}/out.las using "
                 "/odf file {F}/plain.odf.",
                 {"out.las"},
                 {},
                 "asciiout: warning: {F}/control.dlis holds 2 logical files; only the first, MAIN.1, is converted: "
                 "REP\\x1B[2JEAT.2 left out (split the set with plexmoor first to convert them)\n"},
        ExitCase{"StopsAt50000Feet",
                 convert_with({}, "deep.dlis"),
                 0,
                 "Successful conversion of /dlis input file {F}/deep.dlis to /ascii output file {F}/out.las using "
                 "/odf file {F}/plain.odf.",
                 {"out.las"},
                 {},
                 "asciiout: warning: the conversion of {F}/deep.dlis stopped at 50,000 ft, where a file indexed in "
                 "tenths of an inch stops without /stop; give /stop to convert further\n"},
        // The demo set with its second FILE-HEADER's set type damaged
        // ("FIXE-HEADER"): REPEAT.2's records would pass for MAIN.1's. The
        // row writes that input itself, which is thus one of the files left.
        ExitCase{"DlisSecondFileHeaderDamaged",
                 convert_with({}, "second_damaged.dlis", "demo.odf"),
                 2219,
                 "Unsuccessful conversion of /dlis input file {F}/second_damaged.dlis to /ascii output file "
                 "{F}/out.las using /odf file {F}/demo.odf. The /dlis input file {F}/second_damaged.dlis is "
                 "damaged: records of it were lost while it was read. Nothing was converted.",
                 {"second_damaged.dlis"},
                 [](const fs::path& folder) {
                   Bytes damaged = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
                   const std::string type = "FILE-HEADER";
                   // The first match is the header of MAIN.1, which must stay whole; the search
                   // then goes on one byte further to find the next one. Setting its third letter
                   // turns the type into "FIXE-HEADER".
                   const auto first = std::search(damaged.begin(), damaged.end(), type.begin(), type.end());
                   const auto second = std::search(first + 1, damaged.end(), type.begin(), type.end());
                   if (second != damaged.end()) second[2] = 'X';
                   // This runs after the folder's snapshot was taken, so the input is counted
                   // among the files made and the row has to list it.
                   testsupport::write_file(folder / "second_damaged.dlis", damaged);
                   // No class is replaced: the function is there only to prepare the file. Its
                   // presence still makes the row run in the test's process, with the real
                   // server's objects.
                   return Doubles{};
                 }}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// A start that asks for the window runs in the test's process, where no
// window runner is given.
TEST(AsciioutProgram, AWindowStartEndsWithOneWithoutAWindow) {
  // Two starts ask for the window: one without words, and one with /interactive even though an
  // input is named. Both must end with status 1 and the same message, and neither may touch the
  // folder.
  ProgramFolder folder;
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, std::vector<std::string>{"/dlis", "{F}/rising.dlis", "/interactive"}}) {
    const RunResult run = run_asciiout(words, folder.path());
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, asciiout::texts::kNoWindow);
  }
  folder.expect_only_made({});
}

// A file system mounted for one test: a tmpfs of `bytes`, unmounted at the
// end; not mounted where the test may not mount (not root).
class SmallFileSystem {
 public:
  // The mount's success is kept instead of being asserted, so that the test can decide to skip.
  // Mounting needs privileges, and `mount` returns 0 only when it worked.
  SmallFileSystem(const fs::path& at, const std::string& bytes)
      : at_(at), mounted_(::mount("tmpfs", at.c_str(), "tmpfs", 0, ("size=" + bytes).c_str()) == 0) {}
  ~SmallFileSystem() {
    // Only a mount that was made here is undone; without one the path is an ordinary folder and
    // must be left alone.
    if (mounted_) ::umount(at_.c_str());
  }
  // A copy would unmount the same place a second time when it is destroyed.
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }

 private:
  fs::path at_;
  bool mounted_;
};

// How the system refuses the output's bytes, and the reason it gives.
struct RefusedOutputCase {
  // Names the test, and so must differ from the other row's name and hold no spaces.
  const char* name;
  bool fullFileSystem;  // else a file-size limit the program inherits
  // The system's own wording for the refused write, which the program must pass on: the two ways
  // of running out of room give different errors, and a user needs to tell them apart.
  const char* reason;
};

void PrintTo(const RefusedOutputCase& c, std::ostream* out) { *out << c.name; }

// Has no folder of its own as a member, since the test needs three and has to control the order in
// which they go.
class AsciioutRefusedOutput : public ::testing::TestWithParam<RefusedOutputCase> {};

// A disk that fills fails the conversion with the system's reason, kept
// from the write it refused (the file's room comes back as the run ends,
// so asking again later would find some), and leaves no output.
TEST_P(AsciioutRefusedOutput, SaysWhichFileAndWhy) {
  // The input, the output and the fixtures lie in three separate folders. The output's can thus be
  // mounted over and checked for being quite empty, while the fixture folder is checked to have
  // stayed as it was.
  const RefusedOutputCase& c = GetParam();
  ProgramFolder folder;
  testsupport::TempFolder inputs;
  testsupport::TempFolder outputs;
  // Rows enough to fill 64 KB before the end of the run.
  const Bytes dlis = log_file({.first = 1000, .step = 100, .frames = 10000});
  const fs::path input = inputs.write("long.dlis", dlis);
  // Mounted over the output folder, and declared after it so that it is unmounted before that
  // folder is removed; a folder that is still a mount point cannot be deleted.
  const SmallFileSystem small(outputs.path(), "64k");
  // Only the row that needs the full file system is skipped without the mount; the row with the
  // size limit runs either way, since its 512 bytes are used up long before 64 KB.
  if (c.fullFileSystem && !small.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
  const std::string output = (outputs.path() / "out.las").string();
  testsupport::ProgramRun run;
  {
    // The limit of 512 bytes is set in this process and inherited by the program it starts. The
    // surrounding block ends it right after the run, before the checks below, and for the full
    // file system none is set.
    const std::optional<testsupport::FileSizeLimit> limit =
        c.fullFileSystem ? std::nullopt : std::make_optional<testsupport::FileSizeLimit>(512);
    run = testsupport::run_program(
        {ASCIIOUT_PROGRAM, "/dlis", input.string(), "/odf", folder.at("plain.odf"), "/ascii", output},
        folder.path().string());
  }
  // Both ways end as a failed conversion, 2219, and not as 2210: the temporary file could be made,
  // and it is a later write that is refused.
  EXPECT_EQ(run.status, asciiout::ShellStatus(asciiout::kExitConversionFailed));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "asciiout: error 2219: Unsuccessful conversion of /dlis input file " + input.string() +
                         " to /ascii output file " + output + " using /odf file " + folder.at("plain.odf") +
                         ". The /ascii output file " + output + " could not be written: " + c.reason + ".\n");
  // Looks at the whole folder and not just for out.las, so a temporary file left under another
  // name is found too.
  EXPECT_TRUE(fs::is_empty(outputs.path())) << "a file was left beside the output's name";
  folder.expect_only_made({});
  EXPECT_TRUE(testsupport::read_file(input) == dlis) << "the input changed";
}

INSTANTIATE_TEST_SUITE_P(Ways, AsciioutRefusedOutput,
                         ::testing::Values(RefusedOutputCase{"FileSizeLimit", false, "File too large"},
                                           RefusedOutputCase{"FullFileSystem", true, "No space left on device"}),
                         [](const ::testing::TestParamInfo<RefusedOutputCase>& info) {
                           return std::string(info.param.name);
                         });

// Ctrl-C while the conversion writes: the program ends with 128 + 2, and
// neither the temporary file it was writing nor an output is left.
TEST(AsciioutProgram, StoppedWithCtrlCLeavesNoTemporaryFileAndNoOutput) {
  ProgramFolder folder;
  testsupport::TempFolder inputs;
  // A long input, 100000 frames, gives the signal time to arrive while the conversion is still
  // going on; a short one could end first.
  const Bytes dlis = log_file({.first = 1000, .step = 1, .frames = 100000});
  const fs::path input = inputs.write("long.dlis", dlis);
  testsupport::StartedProgram program = testsupport::start_program(
      {ASCIIOUT_PROGRAM, "/dlis", input.string(), "/odf", folder.at("plain.odf"), "/ascii", folder.at("out.las")},
      folder.path().string());
  ASSERT_TRUE(program.started());
  // Rows go to this name until the run ends, so its growing is the sign that the conversion is
  // under way.
  const fs::path written = folder.at("out.lasTemp");
  // A limit against a hang, not a measure of speed.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // Uses the form of file_size that reports an error instead of throwing, because the file does
  // not exist at first. An empty file does not count yet: the test wants the signal to fall after
  // rows have been written.
  const auto writing = [&written] {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(written, error);
    return !error && size > 0;
  };
  // The wait ends in one of three ways: the program finished, the temporary file holds bytes, or
  // the minute is over. It looks once a millisecond so that little of the conversion passes
  // unnoticed.
  while (!program.ended() && !writing() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Sending fails if the program is gone already; the test then stops here, as the checks below
  // would say nothing about an interrupted run.
  ASSERT_TRUE(program.signal(SIGINT)) << "the conversion ended before it could be interrupted";
  const testsupport::ProgramRun run = program.wait();
  // SIGINT is 2, so the status is 130, the shell's usual sign for a program ended by that signal.
  EXPECT_EQ(run.status, 128 + SIGINT) << run.err;
  // The empty list covers out.las and out.lasTemp at once: either one left behind would show up as
  // an added file.
  folder.expect_only_made({});
  EXPECT_TRUE(testsupport::read_file(input) == dlis) << "the input changed";
}

TEST(AsciioutProgram, AnAsciiNameThatIsALinkToNothingExists) {
  ProgramFolder folder;
  // A check that follows links would find nothing at link.las and take the name for free. The run
  // must count the link itself as an existing file and refuse with 2205.
  fs::create_symlink(folder.at("gone.las"), folder.at("link.las"));
  const RunResult run = run_asciiout({"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/link.las"},
                                     folder.path());
  EXPECT_EQ(run.code, asciiout::ShellStatus(2205));
  EXPECT_EQ(run.err, expand("asciiout: error 2205: The /ascii output file {F}/link.las already exists. Can't "
                            "overwrite\n",
                            folder.path()));
  // Writing through the link would have made its target; that it is still absent shows nothing was
  // written by that way.
  EXPECT_FALSE(fs::exists(folder.at("gone.las")));
}

// ---- Files and folders the user may not read or write ----

// A run as a user whose permissions bind (not root): the files and folders
// `prepare` adds to the fixture folder, the words, the exit code and the
// error's text (or the success line), and the files the run leaves.
struct PermissionCase {
  // Also the test's name, under the same rules as in the other tables.
  const char* name;
  // Run by the test itself, as root, before the program starts as another user. What it adds is
  // taken as given, not as made by the run.
  std::function<void(const fs::path& folder)> prepare;
  std::vector<std::string> words;
  int code;
  std::string text;
  std::vector<std::string> made{};  // paths in the folder, sorted
};

void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

// A new fixture folder for each row, so permissions changed by one row do not reach the next.
class AsciioutPermissions : public ::testing::TestWithParam<PermissionCase> {
 protected:
  ProgramFolder folder_;
};

// Every file below `folder` (a folder as itself, without bytes) and its bytes.
std::map<std::string, Bytes> files_below(const fs::path& folder) {
  std::map<std::string, Bytes> files;
  // Goes down into subfolders, unlike expect_only_made, because these rows write into a folder
  // below the fixtures. Names are relative to `folder`, as in "open/out.las". A folder gets empty
  // bytes, so one that appears during the run is noticed as well.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    files[name] = entry.is_directory() ? Bytes{} : testsupport::read_file(entry.path());
  }
  return files;
}

// Like EndsWithItsStatusAndText, but the program runs as a user whom permissions bind; root may
// read and write past them, which would make the refusals vanish. The comparison of files covers
// subfolders and also notices a file that was removed.
TEST_P(AsciioutPermissions, EndsWithItsStatusAndLeavesWhatItMay) {
  const PermissionCase& c = GetParam();
  std::vector<std::string> arguments{ASCIIOUT_PROGRAM};
  for (const std::string& word : c.words) arguments.push_back(expand(word, folder_.path()));
  // Gives the arguments that start the same command as another user, or an empty list where that
  // cannot be done, and the test is then skipped rather than run as root.
  arguments = as_unprivileged_user(arguments, folder_.path());
  if (arguments.empty()) GTEST_SKIP() << "no user but root can run the program here";
  c.prepare(folder_.path());
  // Taken after `prepare`, so the row's own folders and copies belong to the state before the run
  // and are not reported as made.
  const std::map<std::string, Bytes> before = files_below(folder_.path());
  const testsupport::ProgramRun run = testsupport::run_program(arguments, folder_.path().string());
  EXPECT_EQ(run.status, asciiout::ShellStatus(c.code)) << run.out << run.err;
  const std::string text = expand(c.text, folder_.path());
  if (c.code == 0) {
    EXPECT_EQ(run.out, text + "\n");
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "asciiout: error " + std::to_string(c.code) + ": " + text + "\n");
  }
  std::map<std::string, Bytes> after = files_below(folder_.path());
  std::vector<std::string> made;
  // The map yields the names in sorted order, so `made` needs no sort of its own to be compared
  // with the row's list.
  for (const auto& [name, bytes] : after) {
    const auto kept = before.find(name);
    if (kept == before.end()) {
      made.push_back(name);
    } else {
      EXPECT_TRUE(bytes == kept->second) << name << " changed";
    }
  }
  // The loop above sees only what is still there; this one goes the other way and names a file
  // that the run removed.
  for (const auto& [name, bytes] : before) EXPECT_EQ(after.count(name), 1u) << name << " is gone";
  EXPECT_EQ(made, c.made);
}

void make_folder(const fs::path& path, fs::perms permissions) {
  fs::create_directory(path);
  // Set in a step of its own because the mode of a newly created folder is cut down by the
  // process's umask, while an explicit change of permissions is not.
  fs::permissions(path, permissions);
}

// A copy of `file` beside it, as `copy`, that only its owner (root) may read.
void copy_for_root_alone(const fs::path& folder, const std::string& file, const std::string& copy) {
  fs::copy_file(folder / file, folder / copy);
  // Mode 0600: neither the group nor others may read the copy. The original stays readable, so the
  // row's refusal comes from the copy alone.
  fs::permissions(folder / copy, fs::perms::owner_read | fs::perms::owner_write);
}

constexpr fs::perms kOpenToAll = fs::perms::all;
// Mode 0555: the folder can be entered and listed by anyone, but without the write bit a user
// other than root can create no file in it.
constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
    fs::perms::others_read | fs::perms::others_exec;

// The first row is the control: the same user and inputs succeed where the folder allows it. In
// the others a single thing is closed to the user, and the code tells which: 2210 for the output
// folder, 2202 for the /dlis file, 2207 for the /odf file.
INSTANTIATE_TEST_SUITE_P(
    Asciiout, AsciioutPermissions,
    ::testing::Values(
        // The other rows' refusals are the folder's, not the run's.
        PermissionCase{"ConvertsIntoAFolderItMayWrite",
                       [](const fs::path& folder) { make_folder(folder / "open", kOpenToAll); },
                       {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/open/out.las"},
                       0,
                       "Successful conversion of /dlis input file {F}/rising.dlis to /ascii output file "
                       "{F}/open/out.las using /odf file {F}/plain.odf.",
                       {"open/out.las"}},
        PermissionCase{"OutputFolderNotWritable",
                       [](const fs::path& folder) { make_folder(folder / "closed", kReadOnly); },
                       {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/closed/out.las"},
                       2210,
                       "Temporary flip file {F}/closed/out.lasTemp could not be opened for writing because:\n\n"
                       "Permission denied"},
        PermissionCase{"ReadOnlyOutputInAFolderNotWritable",
                       [](const fs::path& folder) {
                         // The folder is open while the file is put into it and closed at the end.
                         // The row expects 2205 although the folder would refuse a temporary file
                         // with 2210: the name is found taken before any attempt to write.
                         make_folder(folder / "closed", kOpenToAll);
                         testsupport::write_file(folder / "closed" / "kept.las", testsupport::text_bytes("kept\n"));
                         fs::permissions(folder / "closed" / "kept.las", fs::perms::owner_read |
                                                                             fs::perms::group_read |
                                                                             fs::perms::others_read);
                         fs::permissions(folder / "closed", kReadOnly);
                       },
                       {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/closed/kept.las"},
                       2205,
                       "The /ascii output file {F}/closed/kept.las already exists. Can't overwrite"},
        PermissionCase{"DlisNotReadable",
                       [](const fs::path& folder) { copy_for_root_alone(folder, "rising.dlis", "secret.dlis"); },
                       {"/dlis", "{F}/secret.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/out.las"},
                       2202,
                       "The /dlis input file {F}/secret.dlis cannot be opened: Permission denied."},
        PermissionCase{"OdfNotReadable",
                       [](const fs::path& folder) { copy_for_root_alone(folder, "plain.odf", "secret.odf"); },
                       {"/dlis", "{F}/rising.dlis", "/odf", "{F}/secret.odf", "/ascii", "{F}/out.las"},
                       2207,
                       "The /odf input file {F}/secret.odf cannot be opened: Permission denied."}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

// ---- What reaches the server ----

struct SettingsCase {
  const char* name;
  std::vector<std::string> words;
  // The same type the converter double notes into, so the expected and the received settings are
  // compared field by field. Its output still holds `{F}`.
  ConvertScript expected;
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

// A row runs with a convert double in place of the real converter, so this suite checks what the
// converter is told and not what it writes.
class AsciioutSettings : public ::testing::TestWithParam<SettingsCase> {
 protected:
  ProgramFolder folder_;
};

// The settings Initialize got, as the server would take them: the ODF's
// defaults (plain.odf: LAS 2.0, F12.1, 100 ft, no wrap).
ConvertScript setup(std::function<void(ConvertScript&)> change = {}) {
  // Starts from what kConvert gives and lets `change` alter only what a row is about, so a row
  // reads as its difference from the plain run. Without a `change` the row says that its switches
  // must not alter these settings.
  ConvertScript s;
  s.format = "LAS20";
  s.canadian = 0;
  // The converter is given the temporary name, never the one the user asked for: the output's name
  // with "Temp" after it, extension and all.
  s.output = "{F}/out.lasTemp";
  s.precision = "F12.1";
  // -999.25 in start and stop says that no limit was given. A lone /start therefore leaves the
  // stop at this value, and the reverse.
  s.start = -999.25;
  s.stop = -999.25;
  s.units = "F";
  s.step = 100;
  s.step_units = "F";
  s.wrap = 0;
  s.default_value = -999.25;
  s.show_absents = 0;
  // The default argument is an empty function, which would throw if it were called.
  if (change) change(s);
  return s;
}

// Runs the command line against a convert double and compares what it was told with the row.
// Nothing here depends on rows of data, so one test covers rising and falling files, styles and
// zones alike.
TEST_P(AsciioutSettings, ReachInitialize) {
  const SettingsCase& c = GetParam();
  const auto noted = std::make_shared<ConvertScript>();
  // The LAS class is replaced too, by a double that answers S_OK: rows in the opposite direction
  // go through the flip file and must be able to finish although the convert double stands in for
  // the real conversion.
  const Doubles doubles{{convert_double(noted), made_as<LasDouble>(asciicore::CLSID_asciioutLAS, platform::S_OK)}};
  const RunResult run = run_asciiout(c.words, folder_.path(), doubles.maker());
  const ConvertScript& script = *noted;
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  const ConvertScript& e = c.expected;
  EXPECT_EQ(script.format, e.format);
  EXPECT_EQ(script.canadian, e.canadian);
  EXPECT_EQ(script.output, expand(e.output, folder_.path()));
  EXPECT_EQ(script.precision, e.precision);
  // Exact equality of doubles is meant: the values in the rows, such as 0.125, 0.25 and -999.25,
  // are sums of powers of two and so have no rounding.
  EXPECT_EQ(script.start, e.start);
  EXPECT_EQ(script.stop, e.stop);
  EXPECT_EQ(script.units, e.units);
  EXPECT_EQ(script.step, e.step);
  EXPECT_EQ(script.step_units, e.step_units);
  EXPECT_EQ(script.wrap, e.wrap);
  EXPECT_EQ(script.default_value, e.default_value);
  EXPECT_EQ(script.show_absents, e.show_absents);
  // Must hold before the loop, which reads the noted zones up to the expected count.
  ASSERT_EQ(script.zones.size(), e.zones.size());
  for (size_t k = 0; k < e.zones.size(); ++k) {
    EXPECT_EQ(script.zones[k].which, e.zones[k].which);
    EXPECT_EQ(script.zones[k].spacing, e.zones[k].spacing);
    EXPECT_EQ(script.zones[k].start, e.zones[k].start);
  }
  // The converter has to be closed on a successful run also when it was a double, since it is at
  // the close that the output counts as finished.
  EXPECT_TRUE(script.closed);
  // Neither a flip file nor its marker is left.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
    // No fixture has "Temp" in its name, so a match can only be something the run left. The whole
    // folder is searched, which also finds a temporary file made under a varied name.
    EXPECT_EQ(entry.path().filename().string().find("Temp"), std::string::npos) << entry.path();
  }
}

// Rows that give plain `setup()` are not empty checks. Those on direction show that a turned order
// is not passed on to the converter, which gets the same settings as ever; the rows are turned
// around afterwards.
INSTANTIATE_TEST_SUITE_P(
    Asciiout, AsciioutSettings,
    ::testing::Values(
        SettingsCase{"FromTheOdf", kConvert, setup()},
        SettingsCase{"IndexFormatInSmallLetters", convert_with({"/indexformat", "f12.4"}),
                     setup([](ConvertScript& s) { s.precision = "F12.4"; })},
        SettingsCase{"StepWithMoreDecimalsWidensTheFormat", convert_with({"/step", "0.125", "feet"}),
                     setup([](ConvertScript& s) {
                       // The description asks for F12.1, but a step of 0.125 has three decimals;
                       // the format grows to F12.3 so that neighbouring rows do not print the same
                       // index. The width stays at 12.
                       s.precision = "F12.3";
                       s.step = 0.125;
                     })},
        SettingsCase{"StepWithFewerDecimalsKeepsIt", convert_with({"/indexformat", "F14.5", "/step", "0.125", "feet"}),
                     setup([](ConvertScript& s) {
                       // The format given has five decimals, more than the three the step needs,
                       // so it is left as it is: a step widens the format and does not narrow it.
                       s.precision = "F14.5";
                       s.step = 0.125;
                     })},
        SettingsCase{"StepUnits", convert_with({"/step", "meters", "0.5"}),
                     setup([](ConvertScript& s) {
                       // The unit comes before the number here and after it in other rows; both
                       // orders are taken. It sets the units of the index as well as those of the
                       // step.
                       s.units = "M";
                       s.step_units = "M";
                       s.step = 0.5;
                     })},
        SettingsCase{"StepUnitsAlone", convert_with({"/step", "seconds"}),
                     setup([](ConvertScript& s) {
                       // With a unit alone the step keeps the number 100 from the description and
                       // only its units change.
                       s.units = "S";
                       s.step_units = "S";
                     })},
        SettingsCase{"Las30CanadianDoesNotWrap", convert_with({"/style", "las3.0", "canadian", "/wrap", "yes"}),
                     setup([](ConvertScript& s) {
                       // The wrap stays 0 in spite of "/wrap yes", because wrapping holds for LAS
                       // 1.2 and 2.0 only.
                       s.format = "LAS30";
                       s.canadian = 1;
                     })},
        SettingsCase{"TabDoesNotWrap", {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii",
                                        "{F}/out.txt", "/style", "tab", "/wrap", "yes"},
                     setup([](ConvertScript& s) {
                       s.format = "SSTAB";
                       // The temporary name follows the output's own extension, here .txt.
                       s.output = "{F}/out.txtTemp";
                     })},
        SettingsCase{"Las12Wraps", convert_with({"/style", "las1.2", "/wrap", "on"}),
                     setup([](ConvertScript& s) {
                       // With this style the same kind of /wrap request is kept, in contrast to
                       // the LAS 3.0 and tab rows above.
                       s.format = "LAS12";
                       s.wrap = 1;
                     })},
        SettingsCase{"CanadianAloneKeepsTheOdfsStyle", convert_with({"/style", "canadian"}), setup()},
        SettingsCase{"OdfCanadian", convert_with({}, "rising.dlis", "canadian.odf"),
                     setup([](ConvertScript& s) {
                       s.format = "LAS12";
                       s.canadian = 1;
                     })},
        // Without its own line the description leaves Canadian unsaid
        // (-1): not Canadian. Without an index precision the command
        // line's default stands; its wrap holds for LAS 1.2.
        SettingsCase{"OdfUnsaid", convert_with({}, "rising.dlis", "unsaid.odf"),
                     setup([](ConvertScript& s) {
                       s.format = "LAS12";
                       s.precision = "F12.4";
                       s.wrap = 1;
                     })},
        SettingsCase{"OdfShowsAbsentsAndTheLineDoesNot",
                     {"/dlis", "{F}/rising.dlis", "/odf", "{F}/tab.odf", "/ascii", "{F}/out.txt", "/showabsents",
                      "no"},
                     setup([](ConvertScript& s) {
                       // tab.odf asks for absent values to be shown and the command line says no.
                       // The command line wins, so show_absents keeps the 0 from setup().
                       s.format = "SSTAB";
                       s.output = "{F}/out.txtTemp";
                     })},
        SettingsCase{"OdfShowsAbsents",
                     {"/dlis", "{F}/rising.dlis", "/odf", "{F}/tab.odf", "/ascii", "{F}/out.txt"},
                     setup([](ConvertScript& s) {
                       s.format = "SSTAB";
                       s.output = "{F}/out.txtTemp";
                       s.show_absents = 1;
                     })},
        SettingsCase{"AsciiWithoutExtension",
                     {"/dlis", "{F}/rising.dlis", "/odf", "{F}/plain.odf", "/ascii", "{F}/out"},
                     setup([](ConvertScript& s) { s.output = "{F}/outTemp"; })},
        SettingsCase{"StartAndStopOnAFallingFile", convert_with({"/start", "5000", "/stop", "6000"}, "falling.dlis"),
                     setup([](ConvertScript& s) {
                       // The user gave 5000 and 6000 in rising order, but the file's index falls.
                       // The two are exchanged so that the start is the value the reading meets
                       // first.
                       s.start = 6000;
                       s.stop = 5000;
                     })},
        SettingsCase{"ALoneStartStaysAStart", convert_with({"/start", "1500"}),
                     setup([](ConvertScript& s) { s.start = 1500; })},
        SettingsCase{"ALoneStopStaysAStop", convert_with({"/stop", "5000"}, "falling.dlis"),
                     setup([](ConvertScript& s) { s.stop = 5000; })},
        SettingsCase{"DecreasingOnARisingFileGoesThroughTheFlipFile", convert_with({"/direction", "decreasing"}),
                     setup()},
        SettingsCase{"IncreasingOnAFallingFile", convert_with({"/direction", "inc"}, "falling.dlis"),
                     setup()},
        SettingsCase{"TheOdfsDirection", convert_with({}, "rising.dlis", "falling.odf"),
                     setup()},
        SettingsCase{"TheLinesDirectionBeforeTheOdfs", convert_with({"/direction", "dlis"}, "rising.dlis",
                                                                    "falling.odf"),
                     setup()},
        SettingsCase{"DecreasingOnAFallingFileIsWrittenDirectly",
                     convert_with({"/direction", "decreasing"}, "falling.dlis"), setup()},
        SettingsCase{"Zones", convert_with({}, "rising.dlis", "zoned.odf"),
                     setup([](ConvertScript& s) {
                       // The precision follows the finest of the three spacings: 0.125 needs three
                       // decimals, so F12.1 becomes F12.3 although the first zone's 0.5 would need
                       // only one.
                       s.precision = "F12.3";
                       s.step = 0.5;
                       // Each zone is its number, its spacing and its start. The first has no
                       // start in the description, which shows as -999.25, the value for a limit
                       // that was not given.
                       s.zones = {{0, 0.5, -999.25}, {1, 0.25, 1200}, {2, 0.125, 1500}};
                     })}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(AsciioutProgram, PollsTheConversionEvery200ms) {
  ProgramFolder folder;
  const auto script = std::make_shared<ConvertScript>();
  // The double reports a running conversion for three readings and an ended one after that, so the
  // number of polls is fixed and does not depend on how fast a worker is.
  script->running_reads = 3;
  const Doubles doubles{{convert_double(script)}};
  PollClock clock;
  const RunResult run = run_asciiout(kConvert, folder.path(), doubles.maker(), &clock);
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  // Three readings while it runs, one that finds it ended, one after Close.
  EXPECT_EQ(script->status_reads, 5);
  // Five readings with four pauses of 200 ms: the last reading, after the close, needs no further
  // wait. No real time passes, as the clock only notes the pauses.
  EXPECT_EQ(clock.pauses(), std::vector<std::chrono::milliseconds>(4, std::chrono::milliseconds(200)));
}

// ---- The rows written ----

TEST(AsciioutRows, DecreasingOnARisingFileTurnsTheRowsAround) {
  // The real converter and the real flip run here, with doubles for neither: the rising file's 11
  // rows must come out from 2000 down to 1000 with none lost at either end.
  ProgramFolder folder;
  const RunResult run = run_asciiout(convert_with({"/direction", "decreasing"}), folder.path());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_EQ(row_indexes(testsupport::read_file(folder.at("out.las"))),
            (std::vector<double>{2000, 1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100, 1000}));
  folder.expect_only_made({"out.las"});
}

TEST(AsciioutRows, AFileNamedAsTheFlipFileIsLeftAlone) {
  ProgramFolder folder;
  // Written after the folder's snapshot, so it counts as an added file and stands in the list at
  // the end. The run has to choose another name for its own temporary file.
  testsupport::write_file(folder.at("out.lasTemp"), testsupport::text_bytes("someone's data\n"));
  const RunResult run = run_asciiout(convert_with({"/direction", "decreasing"}), folder.path());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  // Starting at 2000 shows that the rows were still turned around by way of a flip file, so the
  // taken name did not merely make the run skip that step.
  EXPECT_EQ(row_indexes(testsupport::read_file(folder.at("out.las"))).front(), 2000);
  EXPECT_EQ(testsupport::read_file(folder.at("out.lasTemp")), testsupport::text_bytes("someone's data\n"));
  folder.expect_only_made({"out.las", "out.lasTemp"});
}

TEST(AsciioutRows, StartAndStopOnAFallingFileRunDown) {
  ProgramFolder folder;
  // The interval is typed in rising order on a file that runs from 6200 down to 4800. The rows
  // must follow the file, and both limits belong to the interval: 11 rows from 6000 to 5000.
  const RunResult run = run_asciiout(convert_with({"/start", "5000", "/stop", "6000"}, "falling.dlis"), folder.path());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_EQ(row_indexes(testsupport::read_file(folder.at("out.las"))),
            (std::vector<double>{6000, 5900, 5800, 5700, 5600, 5500, 5400, 5300, 5200, 5100, 5000}));
}

// A stop far beyond the file takes more than the STOP line's usual width
// in the header; the line is corrected to the last row all the same.
TEST(AsciioutRows, AStopFarBeyondTheFileEndsAtTheLastRow) {
  ProgramFolder folder;
  // Twenty digits do not fit the usual field of the header's line, which is first written with the
  // stop that was asked for and corrected once the last row is known.
  const RunResult run = run_asciiout(convert_with({"/stop", "99999999999999999999"}), folder.path());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const Bytes las = testsupport::read_file(folder.at("out.las"));
  EXPECT_EQ(row_indexes(las),
            (std::vector<double>{1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000}));
  std::istringstream lines(std::string(las.begin(), las.end()));
  std::string stop;
  // The body is empty because the condition does the work: it reads on until a line begins with
  // STOP, and `stop` then holds that line. `rfind` with position 0 matches only at the beginning.
  while (std::getline(lines, stop) && stop.rfind("STOP", 0) != 0) {
  }
  // The carriage return is still there because getline cuts at the line feed only. The line must
  // hold the last row's 2000.0 in the ordinary layout, with nothing left over from the longer
  // number.
  EXPECT_EQ(stop, "STOP .F           2000.0           :STOP DEPTH     \r");
}

TEST(AsciioutRows, ALoneStartOnARisingFileStartsThere) {
  ProgramFolder folder;
  const RunResult run = run_asciiout(convert_with({"/start", "1500"}), folder.path());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  // Six rows from 1500 to the file's own end at 2000: without a /stop the end is that of the data.
  EXPECT_EQ(row_indexes(testsupport::read_file(folder.at("out.las"))),
            (std::vector<double>{1500, 1600, 1700, 1800, 1900, 2000}));
}

TEST(AsciioutRows, AStepWithMoreDecimalsIsPrintedWithThem) {
  ProgramFolder folder;
  const RunResult run = run_asciiout(convert_with({"/step", "0.125", "feet", "/start", "1000", "/stop", "1000.5"}), folder.path());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  // The words are compared as text, since as numbers 1000.5 and 1000.500 would be equal and the
  // decimals would go unchecked. The plain format F12.1 would print 1000.125 and its neighbours
  // with a single decimal.
  std::vector<std::string> indexes;
  for (const std::string& row : data_lines(testsupport::read_file(folder.at("out.las")))) {
    indexes.push_back(first_word(row));
  }
  EXPECT_EQ(indexes, (std::vector<std::string>{"1000.000", "1000.125", "1000.250", "1000.375", "1000.500"}));
}

// The demo (1000 to 1009.5 ft, a frame every half foot) over steps smaller
// than, equal to and larger than its index range, at and off the step's
// multiples, run as the built program: every row's index is where its
// values were taken. A step none of whose multiples lies within the data
// (the interval's) writes its one row at the data's first index, rather
// than at the multiple nearest it (0 ft, or 2000 ft past the data, which
// left no row and failed); the STRT and STOP lines say where it lies.
TEST(AsciioutRows, AStepLongerThanTheFileKeepsEachRowWhereItsValuesBelong) {
  // One run of the program. `rows` are the whole data lines, spaces included; `strt` and `stop`
  // are the numbers of the two header lines, filled up on the left to nine characters so that the
  // rest of the line is the same in each case.
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> rows;
    const char* strt;
    const char* stop;
  };
  // The row at the data's first index. Four cases expect it: one by an ordinary step, and three
  // because no multiple of a very long step lies within the data.
  const std::string at1000 = "   1000.0000      40.0000       2.3500      18.0000";
  // The first row is the multiple of the step nearest the start: for 3 ft that is 333 * 3 = 999,
  // for 9.5 ft 105 * 9.5 = 997.5 and for 15 ft 67 * 15 = 1005. Rows follow while they lie within
  // the data, so 999, 1002, 1005 and 1008, but not 1011. In meters the start is 1000 * 0.3048 =
  // 304.8.
  const Case cases[] = {
      {"shorter, the data on the multiples",
       {"/step", "2.5", "feet"},
       {at1000, "   1002.5000      62.5000       2.3500      19.5000", "   1005.0000      53.5000       2.3500      21.0000",
        "   1007.5000      44.5000       2.3500      22.5000"},
       "1000.0000",
       "1007.5000"},
      // The multiple nearest the start may lie up to half a step before the
      // data, as an ordinary step's may: its row takes the first sample's
      // values.
      {"shorter, the data off the multiples",
       {"/step", "3", "feet"},
       {"    999.0000      40.0000       2.3500      18.0000", "   1002.0000      58.0000       2.5500      18.0000",
        "   1005.0000      53.5000       2.3500      21.0000", "   1008.0000      49.0000       2.4000      18.0000"},
       " 999.0000",
       "1008.0000"},
      {"as long as the range, off the multiples",
       {"/step", "9.5", "feet"},
       {"    997.5000      40.0000       2.3500      18.0000", "   1007.0000      40.0000       2.5500      21.0000"},
       " 997.5000",
       "1007.0000"},
      {"longer, a multiple within the data",
       {"/step", "15", "feet"},
       {"   1005.0000      53.5000       2.3500      21.0000"},
       "1005.0000",
       "1005.0000"},
      {"longer, the nearest multiple past the data", {"/step", "2000", "feet"}, {at1000}, "1000.0000", "1000.0000"},
      {"longer, the nearest multiple before the data", {"/step", "10000", "feet"}, {at1000}, "1000.0000", "1000.0000"},
      {"longer, absent values shown", {"/step", "10000", "feet", "/showabsents", "yes"}, {at1000}, "1000.0000",
       "1000.0000"},
      {"longer than an interval within the data",
       {"/step", "10000", "feet", "/start", "1003", "/stop", "1008"},
       {"   1003.0000      67.0000       2.4000      21.0000"},
       "1003.0000",
       "1003.0000"},
      {"longer, in meters", {"/step", "1000", "meters"}, {"    304.8000      40.0000       2.3500      18.0000"},
       " 304.8000", " 304.8000"},
  };
  const Bytes dlis = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  const Bytes odf = testsupport::read_file(VELTRANE_SAMPLES "/demo.odf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case: a second run into the same one would be refused because out.las
    // exists.
    testsupport::TempFolder folder;
    folder.write("demo.dlis", dlis);
    folder.write("demo.odf", odf);
    const std::string in = (folder.path() / "demo.dlis").string();
    const std::string out = (folder.path() / "out.las").string();
    std::vector<std::string> arguments{ASCIIOUT_PROGRAM, "/dlis", in, "/odf", (folder.path() / "demo.odf").string(),
                                       "/ascii", out};
    arguments.insert(arguments.end(), c.words.begin(), c.words.end());
    const testsupport::ProgramRun run = testsupport::run_program(arguments, folder.path().string());
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole of standard error is this one warning. A step longer than the file is thus
    // converted without a word about it.
    EXPECT_EQ(run.err, "asciiout: warning: " + in +
                           " holds 2 logical files; only the first, MAIN.1, is converted: REPEAT.2 left out (split "
                           "the set with plexmoor first to convert them)\n");
    const Bytes las = testsupport::read_file(out);
    EXPECT_EQ(data_lines(las), c.rows);
    const std::vector<std::string> lines = lines_of(las);
    // Gives the first line with that beginning, or an empty string if there is none, so that an
    // absent line fails the comparison with readable text instead of reading past the end.
    const auto line_of = [&](const std::string& head) {
      const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with(head);
      });
      return found == lines.end() ? std::string() : *found;
    };
    // Each case's words begin with /step, the number and the unit, so the unit is the third word;
    // the header's lines carry it after the point.
    const std::string units = std::string(c.words[2]) == "meters" ? "M" : "F";
    EXPECT_EQ(line_of("STRT"), "STRT ." + units + "        " + c.strt + "     :START DEPTH     ");
    EXPECT_EQ(line_of("STOP"), "STOP ." + units + "        " + c.stop + "     :STOP DEPTH     ");
    EXPECT_EQ(testsupport::read_file(in), dlis);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // The input and the description are listed together with the output because this folder is a
    // plain TempFolder without a snapshot. Sorting comes first, as a directory has no set order.
    EXPECT_EQ(names, (std::vector<std::string>{"demo.dlis", "demo.odf", "out.las"}));
  }
}

// The built program over the index formats the help names (a letter, a
// width of 10 to 17, one decimal) and words beside them: a format prints
// the index with its decimals, any other word is refused before anything
// is written.
TEST(AsciioutRows, TheIndexFormatsTheHelpNamesAreTheOnlyOnesTaken) {
  struct Case {
    const char* word;
    // The index of the first row as it must be printed; rising.dlis starts at 1000, so the cases
    // differ only in the number of decimals. With none, the point is still printed.
    const char* firstIndex;  // nullptr: refused
  };
  // The refused words are each one step off an accepted one: a second decimal digit, a character
  // too many, a width of 9 or 18, a leading zero, no decimals after the point, a comma, no letter
  // or another letter. A reading that stops at the first odd character would let several of them
  // pass.
  const Case cases[] = {{"F10.0", "1000."},  {"f11.2", "1000.00"}, {"F12.4", "1000.0000"},
                        {"F17.9", "1000.000000000"},
                        {"F12.34", nullptr}, {"F17.95", nullptr},  {"F12.4x", nullptr}, {"F12.4.", nullptr},
                        {"F18.2", nullptr},  {"F9.9", nullptr},    {"F012.4", nullptr}, {"F12.", nullptr},
                        {"F12,4", nullptr},  {"12.4", nullptr},    {"E12.4", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Made anew for each word, since the accepted ones write out.las, whose presence would turn
    // the next run into a 2205.
    ProgramFolder folder;
    std::vector<std::string> arguments{ASCIIOUT_PROGRAM};
    for (const std::string& word : convert_with({"/indexformat", c.word})) {
      arguments.push_back(expand(word, folder.path()));
    }
    const testsupport::ProgramRun run = testsupport::run_program(arguments, folder.path().string());
    if (c.firstIndex == nullptr) {
      // A refused word must leave no output at all, so the format has to be checked before the
      // temporary file is made.
      EXPECT_EQ(run.status, asciiout::ShellStatus(asciiout::kExitIndexFormatError));
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, std::string("asciiout: error 2211: ") + asciiout::texts::kIndexFormatErrorLine + "\n");
      folder.expect_only_made({});
    } else {
      ASSERT_EQ(run.status, 0) << run.err;
      const std::vector<std::string> rows = data_lines(testsupport::read_file(folder.at("out.las")));
      // Asserted because the next line takes the first row, which does not exist in an empty list.
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(first_word(rows.front()), c.firstIndex);
      folder.expect_only_made({"out.las"});
    }
  }
}

// Thirty curves make a row wider than a LAS row may be without wrapping.
// A wrapped row's first line holds fewer than its 31 values.
TEST(AsciioutRows, OnlyLas12And20AreWrapped) {
  struct Case {
    const char* style;
    const char* wrap;
    const char* ascii;
    // What the output must be, not what was asked: LAS 3.0 and tab stay unwrapped although their
    // /wrap says yes.
    bool wrapped;
  };
  const Case cases[] = {{"las2.0", "yes", "a.las", true},
                        {"las1.2", "on", "b.las", true},
                        {"las2.0", "no", "c.las", false},
                        {"las3.0", "yes", "d.las", false},
                        {"tab", "yes", "e.txt", false}};
  // The cases share one folder, and so each needs an output name of its own; a repeated name would
  // be refused as existing. The tab case has another extension, as .las is not needed there.
  ProgramFolder folder;
  for (const Case& c : cases) {
    const RunResult run = run_asciiout({"/dlis", "{F}/wide.dlis", "/odf", "{F}/wide.odf", "/ascii",
                                        std::string("{F}/") + c.ascii, "/style", c.style, "/wrap", c.wrap},
                                       folder.path());
    ASSERT_EQ(run.code, 0) << c.style << run.out << run.err;
    const std::vector<std::string> lines = lines_of(testsupport::read_file(folder.at(c.ascii)));
    // Finds the first data row by its index, 1000 with a point, whatever the number of decimals.
    // Header lines do not match, because their first word is a name and not the index.
    const auto first_row = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return first_word(line).starts_with("1000.");
    });
    ASSERT_NE(first_row, lines.end()) << c.style;
    std::istringstream values(*first_row);
    // Counts the words of that line. An unwrapped row holds the index and 30 curves, 31 in all; a
    // smaller count means that the rest of the row went to further lines.
    const auto count = std::distance(std::istream_iterator<std::string>(values), std::istream_iterator<std::string>());
    EXPECT_EQ(count < 31, c.wrapped) << c.style << " " << c.wrap << ": " << *first_row;
  }
}

// ---- What lasvet certifies ----

// lasvet's verdict on a LAS file in `folder`: its exit status, and its
// report when it did not pass.
std::pair<int, std::string> certified(const fs::path& folder, const std::string& las) {
  // lasvet's own log of its runs goes to the test's folder.
  const platform::test_support::ScopedEnvironment state("XDG_STATE_HOME", (folder / "state").string());
  // The third word tells lasvet where to put its report. The report and its state folder end up
  // beside the LAS file, so a test that lists the folder's files must do so before it calls this.
  const testsupport::ProgramRun run =
      testsupport::run_program({LASVET_PROGRAM, (folder / las).string(), (folder / "lasvet.log").string()},
                               folder.string());
  std::string report;
  // The report is read only when the verdict is bad, to be printed with the failure. It may be
  // absent if lasvet itself did not get that far, and the status alone then has to tell.
  if (run.status != 0 && fs::exists(folder / "lasvet.log")) {
    for (const std::string& line : lines_of(testsupport::read_file(folder / "lasvet.log"))) report += line + "\n";
  }
  return {run.status, report};
}

// The demo's line on the bundled samples; lasvet certifies what it writes.
TEST(AsciioutDemo, TheLasFileItWritesPasses) {
  // The bundled samples are read where they lie and only the output goes into the test's folder.
  testsupport::TempFolder folder;
  const RunResult run = run_asciiout({"/dlis", VELTRANE_SAMPLES "/demo.dlis", "/odf", VELTRANE_SAMPLES "/demo.odf",
                                      "/ascii", "{F}/demo.las"},
                                     folder.path());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const auto [status, report] = certified(folder.path(), "demo.las");
  EXPECT_EQ(status, 0) << report;
}

// The demo with one frame's index damaged (far ahead, far back, no number,
// or back to the first frame's; as the first frame, ahead of the next two),
// as its first frame, mid-file or as its last frame: the frame is passed
// over, a warning names the file and the count, and the run ends with 173,
// not the plain success; the output is kept, every other row the demo's own
// (the row at a mid-file frame's step made of its neighbours, a first or
// last frame's row missing). Nothing but the output is left beside the
// input, which is left as it was.
TEST(AsciioutRows, AFrameWithAWildIndexIsPassedOverAndSaidSo) {
  const Bytes demo = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  const Bytes odf = testsupport::read_file(VELTRANE_SAMPLES "/demo.odf");
  // MAIN.1's indexes are big-endian floats in tenths of an inch: its
  // sixth frame at 1002.5 ft, its last at 1009.5 ft.
  const auto float_bytes = [](float value) {
    Bytes bytes;
    rp66::put_fsingl(bytes, value);
    return bytes;
  };
  // The position of the first place where these bytes occur, or the file's size if there is none;
  // the assertions below rely on the latter to notice a sample that has changed.
  const auto index_at = [&](float tenths) {
    const Bytes index = float_bytes(tenths);
    return std::search(demo.begin(), demo.end(), index.begin(), index.end()) - demo.begin();
  };
  // Indexes are in tenths of an inch, 120 to the foot: 120060 is the second frame at 1000.5 ft,
  // 120300 the sixth at 1002.5 ft and 121140 the last at 1009.5 ft.
  const std::ptrdiff_t second = index_at(120060.0f);
  const Bytes first_index = float_bytes(120000.0f);
  // The first frame is looked for from the second backwards, because the value 120000 could also
  // stand earlier in the file. If it is not there, find_end gives the end of the range, which is
  // `second`, and the assertion below fails.
  const std::ptrdiff_t first =
      std::find_end(demo.begin(), demo.begin() + second, first_index.begin(), first_index.end()) -
      demo.begin();
  const std::ptrdiff_t sixth = index_at(120300.0f);
  const std::ptrdiff_t last = index_at(121140.0f);
  ASSERT_LT(first, second);
  ASSERT_LT(sixth, last);
  ASSERT_LT(last, static_cast<std::ptrdiff_t>(demo.size()));
  const auto in_folder = [](const testsupport::TempFolder& folder, const char* name) {
    return (folder.path() / name).string();
  };
  // Writes both inputs and runs the built program on them, so the clean file and the damaged ones
  // take exactly the same way and their rows can be compared.
  const auto run_on = [&](const testsupport::TempFolder& folder, const Bytes& dlis) {
    folder.write("in.dlis", dlis);
    folder.write("demo.odf", odf);
    return testsupport::run_program(
        {ASCIIOUT_PROGRAM, "/dlis", in_folder(folder, "in.dlis"), "/odf",
         in_folder(folder, "demo.odf"), "/ascii", in_folder(folder, "out.las")},
        folder.path().string());
  };
  testsupport::TempFolder clean;
  const testsupport::ProgramRun clean_run = run_on(clean, demo);
  ASSERT_EQ(clean_run.status, 0) << clean_run.err;
  const std::vector<std::string> clean_rows =
      data_lines(testsupport::read_file(in_folder(clean, "out.las")));
  // A frame every half foot from 1000 to 1009.5 makes 20 rows, one for each frame. The checks
  // below count on that: the sixth frame's row is rows[5].
  ASSERT_EQ(clean_rows.size(), 20u);
  // 3e38 is near the largest value of a float. The last value is an ordinary number and only wrong
  // in its place, so a check for absurd sizes alone would not find it.
  const std::pair<const char*, float> indexes[] = {
      {"far ahead", 3e38f},
      {"far back", -3e38f},
      {"no number", std::numeric_limits<float>::quiet_NaN()},
      {"back to the first", 120000.0f}};
  enum Place { at_start, mid_file, at_end };
  for (const Place place : {at_start, mid_file, at_end}) {
    for (const auto& [name, index] : indexes) {
      SCOPED_TRACE(std::string(name) + (place == at_start ? ", the first frame"
                                        : place == at_end ? ", the last frame"
                                                          : ", mid-file"));
      Bytes damaged = demo;
      // 1001.25 ft: ahead of the two frames after the first.
      const float damage = place == at_start && index == 120000.0f ? 120150.0f : index;
      const Bytes wild = float_bytes(damage);
      // Replaces four bytes by four others, so the file's length and its records stay valid and
      // the index is the only damage.
      std::copy(wild.begin(), wild.end(),
                damaged.begin() + (place == at_start ? first : place == at_end ? last : sixth));
      testsupport::TempFolder folder;
      const testsupport::ProgramRun run = run_on(folder, damaged);
      // 2221 in the low 8 bits: the output is usable, but a script can tell this from a plain
      // success.
      EXPECT_EQ(run.status, 173);
      const std::string dlis = in_folder(folder, "in.dlis");
      EXPECT_EQ(run.out, "Converted /dlis input file " + dlis + " to /ascii output file " +
                             in_folder(folder, "out.las") + " using /odf file " +
                             in_folder(folder, "demo.odf") +
                             ", passing over frames whose index is damaged (see the warning).\n");
      // The warning on the passed-over frame has to come before the one on the second logical
      // file, and nothing may follow.
      EXPECT_EQ(run.err,
                "asciiout: warning: In the /dlis input file " + dlis +
                    ", one frame whose index is damaged (no number, or out of the index's order) "
                    "was passed over; the rows at their places were made from the frames around "
                    "them\n"
                    "asciiout: warning: " + dlis +
                    " holds 2 logical files; only the first, MAIN.1, is converted: REPEAT.2 left "
                    "out (split the set with plexmoor first to convert them)\n");
      std::vector<std::string> names;
      for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
      }
      std::sort(names.begin(), names.end());
      EXPECT_EQ(names, (std::vector<std::string>{"demo.odf", "in.dlis", "out.las"}));
      EXPECT_TRUE(testsupport::read_file(dlis) == damaged) << "the input changed";
      std::vector<std::string> rows = data_lines(testsupport::read_file(in_folder(folder, "out.las")));
      std::vector<std::string> expected = clean_rows;
      // A frame lost at an end has a neighbour on one side only, so its row cannot be made up and
      // is dropped. The expected rows are then the clean ones without the first or the last.
      if (place == at_start) {
        expected.erase(expected.begin());
      } else if (place == at_end) {
        expected.pop_back();
      } else {
        // Mid-file the number of rows must stay the same, and this has to hold before rows[5] is
        // read.
        ASSERT_EQ(rows.size(), clean_rows.size());
        // The first 12 characters are the index column. The row must still stand at 1002.5 ft; its
        // values come from the neighbours and differ from the clean ones, so the row is then
        // replaced by the clean one and the comparison below checks the other 19 exactly.
        EXPECT_EQ(rows[5].substr(0, 12), "   1002.5000");
        rows[5] = clean_rows[5];
      }
      EXPECT_EQ(rows, expected);
      // Called last, since it writes lasvet's report and state into the folder whose files were
      // listed above.
      const auto [status, report] = certified(folder.path(), "out.las");
      EXPECT_EQ(status, 0) << report;
    }
  }
}

// A frame whose first channel, its index, is text is not converted, and the
// user is told which, first.
TEST(AsciioutProgram, AFrameIndexedByTextIsNamedAndLeftOut) {
  namespace ct = asciicore::convert_test;
  ProgramFolder folder;
  ct::FileParts parts;
  ct::Frame labels;
  labels.name = "LABELS";
  // The frame names no index type and no spacing, so its first channel is all there is to tell
  // what its index is.
  labels.index_type = std::nullopt;
  labels.spacing = std::nullopt;
  labels.curves = {{"LABEL", ct::rp66::ASCII, ""}, {"NPHI", ct::rp66::FSINGL, ""}};
  // Each row has one value for each of the two curves; the first is a number here although its
  // channel is declared as text.
  for (int k = 0; k < 3; ++k) labels.rows.push_back({1000.0 + k, 0.25});
  parts.frames.push_back(std::move(labels));
  // A second frame with a numeric index follows, so the file still holds something that can be
  // converted and the text-indexed frame is merely left out.
  parts.frames.push_back(ct::depth_and_gr().frames[0]);
  testsupport::write_file(folder.at("labels.dlis"), asciicore::dlis_test::file_bytes(ct::file_spec(parts)));
  const RunResult run = run_asciiout(convert_with({}, "labels.dlis"), folder.path());
  // `rfind` from position 0 yields 0 only if standard error begins with this text. The warning
  // must come first; what follows it is not checked here.
  EXPECT_EQ(run.err.rfind("asciiout: warning: " + folder.at("labels.dlis") +
                              ": frames whose first channel, the index, is not a number are not converted: LABELS\n",
                          0),
            0u)
      << run.err;
}

// Names and texts beyond ASCII (a UTF-8 file name, well name and unit)
// reach the header as "?": the output stays plain ASCII and passes.
TEST(AsciioutHeaders, TextsBeyondAsciiBecomeQuestionMarks) {
  ProgramFolder folder;
  // The literals are split because a hexadecimal escape takes in as many hex digits as follow: the
  // "e" after \x9f and the "d" after \xbc would otherwise become part of the number.
  testsupport::write_file(folder.at("Gr\xc3\xbc\xc3\x9f" "e.dlis"),
                          log_file({.wellName = "S\xc3\xbc" "d 1"}));
  const RunResult run = run_asciiout(convert_with({}, "Gr\xc3\xbc\xc3\x9f" "e.dlis"), folder.path());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const std::vector<std::string> lines = lines_of(testsupport::read_file(folder.at("out.las")));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("Gr??e.dlis") != std::string::npos; }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("S?d 1") != std::string::npos; }));
  const auto [status, report] = certified(folder.path(), "out.las");
  EXPECT_EQ(status, 0) << report;
}

}  // namespace
}  // namespace asciiout_test
