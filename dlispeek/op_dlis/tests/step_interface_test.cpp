/*
 * Drives the step interface the way a lister does: open an input, read one logical file, scan its
 * frames, move on to the next file, close and free. The tests check which set types reach the
 * store, what a scan step reports and prints, where the log is written, and the index range of
 * each file for DLIS and LIS inputs. step_through holds the full order of calls and serves both
 * the file-by-file test and the one where two processes list inputs in turns.
 */
#include "dlispeek/op_dlis/step_interface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dlispeek/op_dlis/tests/model_inputs.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/osshim/processes.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"

namespace odl_test {
namespace {

namespace fs = std::filesystem;

// Whether the store holds a set of the type in the file at the context.
bool has_set(int32_t context, const char* type) {
  // The set search is initialised anew on each call, so one question about a context does not
  // depend on where the previous search stopped.
  int32_t status = 0;
  wellio::INISET(context, status);
  wellio::FNDSET(context, "*", type, 0, status);
  return !wellio::is_failure(status);
}

class StepInterfaceTest : public OdlTest {};

TEST_F(StepInterfaceTest, ADlisInputReadsOnlyTheListedSetTypes) {
  // A producer's set named like a LIS table is no LIS table: a DLIS input
  // reads no "CONS", "FHR" or "THR" sets unless asked.
  std::vector<DlisRecord> records = two_channel_file({{1, 1}});
  // Both sets go in after the first two records, ahead of the channel and frame data. The second
  // insertion uses the same position, so "FHR" ends up before "CONS".
  records.insert(records.begin() + 2, {true, dlis::kStaticType,
                                       set_body("CONS", {"VALU"}, {{{1, 0, "C"}, {text("v")}}})});
  records.insert(records.begin() + 2, {true, dlis::kStaticType,
                                       set_body("FHR", {"MPRL"}, {{{1, 0, "F"}, {number(9)}}})});
  const Bytes unit = dlis_unit({records});
  struct Case {
    std::vector<const char*> extra;  // none: no list
    bool listed;
    bool cons;
  };
  int k = 0;
  // A missing list and an empty list must behave alike and leave "CONS" out; naming it brings it
  // in. "FHR" is never named, so it stays out even in the last case, which shows that a list
  // admits just its own types.
  for (const Case& c :
       {Case{{}, false, false}, Case{{}, true, false}, Case{{"CONS"}, true, true}}) {
    platform::yx_List_t* extra = nullptr;
    if (c.listed) {
      extra = platform::yx_CreateList(&platform::UInt32L_yx, 1);
      // Adding may return a different list, so the result has to be kept in place of the old
      // pointer.
      for (const char* type : c.extra)
        extra = platform::yx_AddToList(extra, platform::yx_ToDatum(type));
    }
    odl_StorageSet_t* set = built(unit, "in" + std::to_string(++k) + ".dlis", extra);
    const int32_t context = file_at(set, 0)->context;
    // "FRAME" is on none of the lists, yet it must be there each time: the extra types add to the
    // usual ones and do not replace them.
    EXPECT_TRUE(has_set(context, "FRAME")) << k;
    EXPECT_EQ(has_set(context, "CONS"), c.cons) << k;
    EXPECT_FALSE(has_set(context, "FHR")) << k;
    // In the first case there is no list and the pointer passed here is null.
    platform::yx_DeleteList(extra);
  }
}

TEST_F(StepInterfaceTest, AScanStepThatEndsAFileSendsNothing) {
  odl_StorageSet_t* set =
      built(dlis_unit({two_channel_file({{1, 1}}), {file_header("NEXT", 2), origin()}}));
  // The capture starts after the input is built, so that only what the scan step prints is
  // compared.
  platform::StandardOutputCapture printed;
  const uint8_t quiet = 0;
  // Both outputs start at -1, a value neither check accepts, so the step must really have set
  // them.
  int32_t errors = -1, outcome = -1;
  EXPECT_TRUE(dlu_ScanStep(file_at(set, 0), &quiet, &errors, &outcome));
  EXPECT_EQ(outcome, kOdlScanEndOfFile);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(printed.text(), "");
}

// XDG_STATE_HOME points into the test's folder while `state` lives, so the log of the user running
// the tests is not touched.
TEST_F(StepInterfaceTest, TheLogGoesIntoTheProgramsStateFolder) {
  platform::test_support::ScopedEnvironment state("XDG_STATE_HOME", folder.path().string());
  const fs::path log = folder.path() / "veltrane" / "dlispeek" / "WELLIO.LOG";
  fs::create_directories(log.parent_path());
  // The old text shows that opening starts the log afresh: had it been appended to, the comparison
  // below would find "an old run" first.
  testsupport::write_file(log, testsupport::text_bytes("an old run\n"));
  dlu_OpenLog();
  dlu_LogLine("first");
  dlu_LogLine("second");
  dlu_CloseLog();
  dlu_LogLine("after closing");  // goes nowhere
  // The exact content also shows that each line gets its newline from dlu_LogLine and that the
  // line sent after closing is dropped.
  EXPECT_EQ(testsupport::read_file(log), testsupport::text_bytes("first\nsecond\n"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "WELLIO.LOG"));
}

// ---- Three DLIS and three LIS inputs, file by file ----

// A DLIS input of `files` logical files, each of frames "MAIN" of (DEPT, GR)
// going down from `top` by 0.5 and a second frame type "FAST" without index.
Bytes dlis_input(int files, double top) {
  std::vector<std::vector<DlisRecord>> logical_files;
  for (int f = 1; f <= files; ++f) {
    std::vector<DlisRecord> records =
        two_channel_file({{top, 1}, {top - 0.5, 2}, {top - 1, 3}}, "FILE" + std::to_string(f), f);
    // The second FRAME set is inserted among the static records, because "FAST" must be described
    // before its frame data, which is appended at the end.
    records.insert(
        records.begin() + 4,
        {true, dlis::kFrameType,
         set_body("FRAME", kFrameLabels,
                  {frame_object({1, 0, "FAST"}, {{1, 0, "GR"}}, std::nullopt, std::nullopt)})});
    records.push_back(frame_data({1, 0, "FAST"}, 1, {7}));
    records.push_back(frame_data({1, 0, "FAST"}, 2, {7.25}));
    logical_files.push_back(records);
    // Each file starts 100 lower, so dlis_input(2, 500) gives 500 to 499 and then 400 to 399. The
    // expected tables below rest on this.
    top -= 100;
  }
  return dlis_unit(logical_files);
}

// The index range is that of the first frame type of the file's first origin; a "FAST" frame type
// is scanned as well but not listed.
struct ListedFile {
  std::string identifier;
  float first, last;
  int32_t outcome;
};

// Every logical file of the input through the step interface: opened,
// read and built, scanned, and cleared from the store before the next.
std::vector<ListedFile> step_through(const std::string& path) {
  std::vector<ListedFile> listed;
  odl_StorageSet_t* set = dlu_NewStorageSet();
  // Opening the set also opens its first logical file, so the loop starts with a read;
  // dlu_OpenNextFile is needed from the second file on.
  bool more = dlu_OpenStorageSet(set, path.c_str());
  while (more) {
    EXPECT_TRUE(dlu_ReadNextFile(set, nullptr));
    // Files are added to the set's list as they are read, so the current one is the last.
    odl_LogicalFile_t* file = file_at(set, platform::yx_LengthList(set->logical_files) - 1);
    const uint8_t stop = 0;
    int32_t errors = -1, outcome = -1;
    EXPECT_TRUE(dlu_ScanStep(file, &stop, &errors, &outcome));
    EXPECT_EQ(errors, 0);
    const odl_Frame_t* frame = frame_at(origin_at(file, 0), 0);
    // The identifier is copied into a std::string here, which lets the result outlive the set
    // freed below.
    listed.push_back({file->file_identifier, frame->first_index, frame->last_index, outcome});
    // The next file is opened only if the scan ended at the end of a file. At the end of the set
    // the left side is false and dlu_OpenNextFile is not called.
    more = outcome == kOdlScanEndOfFile && dlu_OpenNextFile(set);
  }
  EXPECT_TRUE(dlu_CloseStorageSet(set));
  dlu_FreeStorageSet(set);
  return listed;
}

TEST_F(StepInterfaceTest, ThreeDlisAndThreeLisInputsFileByFile) {
  struct Input {
    std::string path;
    std::vector<ListedFile> files;
  };
  // The DLIS files run down by 1, three frames at steps of 0.5, while the LIS files run up by 1
  // and start 100 apart: 20 to 21, then 120 to 121. Within an input each file but the last ends
  // with kOdlScanEndOfFile.
  const std::vector<Input> inputs = {
      {folder.write("one.dlis", dlis_input(1, 1000)).string(),
       {{"FILE1", 1000, 999, kOdlScanEndOfSet}}},
      {folder.write("two.dlis", dlis_input(2, 500)).string(),
       {{"FILE1", 500, 499, kOdlScanEndOfFile}, {"FILE2", 400, 399, kOdlScanEndOfSet}}},
      {folder.write("three.dlis", dlis_input(3, 300)).string(),
       {{"FILE1", 300, 299, kOdlScanEndOfFile},
        {"FILE2", 200, 199, kOdlScanEndOfFile},
        {"FILE3", 100, 99, kOdlScanEndOfSet}}},
      {folder.write("one.lis", testsupport::unencapsulated(lis_input(1, 10))).string(),
       {{"MAIN  .001", 10, 11, kOdlScanEndOfSet}}},
      {folder.write("two.tif", testsupport::tif(lis_input(2, 20))).string(),
       {{"MAIN  .001", 20, 21, kOdlScanEndOfFile}, {"MAIN  .002", 120, 121, kOdlScanEndOfSet}}},
      {tape_image(folder.path() / "three.tap", lis_input(3, 30)),
       {{"MAIN  .001", 30, 31, kOdlScanEndOfFile},
        {"MAIN  .002", 130, 131, kOdlScanEndOfFile},
        {"MAIN  .003", 230, 231, kOdlScanEndOfSet}}},
  };
  for (const Input& input : inputs) {
    const std::vector<ListedFile> listed = step_through(input.path);
    // A wrong count must stop the test here, since the loop indexes both lists by the same k.
    ASSERT_EQ(listed.size(), input.files.size()) << input.path;
    for (size_t k = 0; k < listed.size(); ++k) {
      EXPECT_EQ(listed[k].identifier, input.files[k].identifier) << input.path << " " << k;
      EXPECT_EQ(listed[k].first, input.files[k].first) << input.path << " " << k;
      EXPECT_EQ(listed[k].last, input.files[k].last) << input.path << " " << k;
      EXPECT_EQ(listed[k].outcome, input.files[k].outcome) << input.path << " " << k;
    }
  }
}

int32_t run_listing(void* body) {
  (*static_cast<std::function<void()>*>(body))();
  return 1;
}

int32_t start_listings(void* bodies) {
  // Taken by reference, because each process gets the address of its body: a copy would be gone
  // once the loop moves on. The vector must not change while the listings run.
  for (auto& body : *static_cast<std::vector<std::function<void()>>*>(bodies)) {
    platform::sek_CreateProcessWithStack(run_listing, "List DLIS", &body, 4,
                                         platform::sek_DefaultStackSize);
  }
  return 1;
}

TEST_F(StepInterfaceTest, TwoListingsRunSideBySide) {
  // Two processes of the lister's layer, each listing an input: they take
  // turns at the yields, the lock serialising their wellio calls.
  const std::string dlis = folder.write("two.dlis", dlis_input(2, 500)).string();
  const std::string lis =
      folder.write("two.lis", testsupport::unencapsulated(lis_input(2, 20))).string();
  std::vector<ListedFile> from_dlis, from_lis;
  std::vector<std::function<void()>> bodies = {[&] { from_dlis = step_through(dlis); },
                                               [&] { from_lis = step_through(lis); }};
  // start_listings only creates the two processes and returns. The results are read right after
  // this call, so it must not come back before both listings have ended.
  platform::sek_InitProcesses(start_listings, &bodies);
  ASSERT_EQ(from_dlis.size(), 2u);
  EXPECT_EQ(from_dlis[1].first, 400.0f);
  EXPECT_EQ(from_dlis[1].last, 399.0f);
  ASSERT_EQ(from_lis.size(), 2u);
  EXPECT_EQ(from_lis[1].identifier, "MAIN  .002");
  EXPECT_EQ(from_lis[1].last, 121.0f);
  // Each listing must give the lock back; an owner other than 0 would mean a lock or unlock
  // without its partner.
  EXPECT_EQ(odl_Lock->owner, 0);
}

}  // namespace
}  // namespace odl_test
