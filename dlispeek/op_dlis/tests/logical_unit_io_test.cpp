/*
 * Checks how storage sets are opened, read, written and closed on disk files and tape images,
 * which messages this sends, and whether the logical unit is given back. The usual order is to
 * open the set, open its next logical file, read that file's static part and close the set; a step
 * that fails must leave the later ones harmless. Unit numbers come from a table shared by the
 * tests, so a unit kept by mistake shows as a next free number other than 1.
 */
#include "dlispeek/op_dlis/logical_unit_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dlispeek/op_dlis/tests/model_inputs.h"
#include "platform/tape/tape_names.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"

namespace odl_test {
namespace {

namespace fs = std::filesystem;

// The LU the next GETDLU hands out: 1 when no LU is taken.
int32_t next_free_lu() {
  int32_t lu = 0;
  int32_t status = 0;
  wellio::GETDLU(lu, kOdlInputMode, status);
  // Returning the unit at once leaves the table as it was, so asking does not change the answer to
  // the next question.
  wellio::RETDLU(lu, status);
  return lu;
}

class LogicalUnitIoTest : public OdlTest {
 protected:
  std::string path_of(const std::string& name) { return (folder.path() / name).string(); }
};

TEST_F(LogicalUnitIoTest, ADlisInputOpensReadsAndCloses) {
  odl_StorageSet_t* set = opened(dlis_unit({two_channel_file({{1, 2}})}, "SET-7"), "in.dlis");
  ASSERT_TRUE(set->open);
  EXPECT_EQ(set->format, kOdlFormatDlis);
  EXPECT_EQ(set->lu, 1);
  EXPECT_EQ(shown(set->set_identifier), "SET-7");
  EXPECT_EQ(shown(set->version), "V1.00");
  EXPECT_EQ(shown(set->structure), "RECORD");
  EXPECT_EQ(set->sequence_number, 1);
  EXPECT_EQ(set->max_record_length, 8192);
  EXPECT_FALSE(set->tape);
  ASSERT_NE(set->rww, nullptr);
  ASSERT_TRUE(odl_OpenNextFile(set));
  odl_LogicalFile_t* file = file_at(set, 0);
  EXPECT_EQ(shown(file->file_identifier), "MAIN");
  EXPECT_EQ(file->file_number, 1);
  EXPECT_NE(file->context, 0);
  EXPECT_TRUE(odl_ReadFileStatic(set));
  EXPECT_TRUE(file->read);
  // file is still used after this: closing resets the state of the logical file but keeps its
  // record in the list.
  odl_CloseStorageSet(set);
  EXPECT_FALSE(set->open);
  EXPECT_EQ(file->context, 0);
  EXPECT_FALSE(file->read || file->opened);
  EXPECT_EQ(set->rww, nullptr);
  EXPECT_EQ(next_free_lu(), 1);
  const std::string path = path_of("in.dlis");
  // The whole output is compared, so this also shows that reading the static part sends no
  // message.
  EXPECT_EQ(output.text(), "%ODL-I-Input, " + path +
                               " opened\n"
                               "%ODL-S-OpenFileRead, Opened SU " +
                               path +
                               " FILE-ID: MAIN of SSet SET-7 on LU 1\n"
                               "%ODL-S-SSetClose, Storage Set SET-7 closed on LU 1\n");
}

TEST_F(LogicalUnitIoTest, ABusyTapeTakesNoLu) {
  const std::string tape = tape_image(folder.path() / "held.tap", {});
  platform::TapeResult result;
  // The holder has to live until the end of the test; once it is destroyed the drive would no
  // longer be busy when the set is opened.
  std::unique_ptr<platform::TapeDevice> holder =
      platform::open_tape_device(tape, platform::TapeMode::read, result);
  ASSERT_NE(holder, nullptr);
  odl_StorageSet_t* set = kept(new_set(tape));
  EXPECT_FALSE(odl_OpenStorageSet(set));
  EXPECT_TRUE(set->tape);
  // The set is known to be a tape, but the refusal comes before a unit is assigned, so lu stays 0.
  EXPECT_EQ(set->lu, 0);
  EXPECT_EQ(next_free_lu(), 1);
  EXPECT_EQ(output.text(), "%ODL-F-CurMnt, Tape device " + tape +
                               " is already mounted by another task.\n    If it is not in use, "
                               "Dismount it from the Devices worksheet under the FM Options "
                               "pull-down.\n");
}

TEST_F(LogicalUnitIoTest, AnInputOfAnotherFormatLeavesNoLu) {
  odl_StorageSet_t* set =
      opened(testsupport::text_bytes("just some text, no log data\n"), "notes.txt");
  EXPECT_FALSE(set->open);
  // The input exists and can be read, so the failure comes from its content; the unit must be free
  // on this path too.
  EXPECT_EQ(next_free_lu(), 1);
  EXPECT_NE(output.text().find("%ODL-F-UnkInFile, " + path_of("notes.txt") +
                               " is not a DLIS or LIS file or storage set!\n"),
            std::string::npos);
}

TEST_F(LogicalUnitIoTest, AnInputThatCannotBeOpened) {
  odl_StorageSet_t* set = kept(new_set(path_of("missing.dlis")));
  EXPECT_FALSE(odl_OpenStorageSet(set));
  EXPECT_EQ(next_free_lu(), 1);
  EXPECT_EQ(output.text(),
            "%ODL-F-SSetOpenErr, Failure opening input file " + path_of("missing.dlis") + "\n");
}

TEST_F(LogicalUnitIoTest, ASetIdentifierThatChangesIsReported) {
  struct Case {
    const char* recorded;
    bool reported;
  };
  const Bytes unit = dlis_unit({two_channel_file({{1, 2}})}, "SET-7");
  const fs::path path = folder.write("in.dlis", unit);
  // No recorded identifier, "*" and an equal one all pass without a message. SET-6 is reported,
  // but the set still opens and takes over the identifier found in the file.
  for (const Case& c :
       {Case{nullptr, false}, Case{"*", false}, Case{"SET-7", false}, Case{"SET-6", true}}) {
    odl_StorageSet_t* set = kept(new_set(path.string()));
    if (c.recorded != nullptr)
      set->set_identifier = platform::utl_Save_(c.recorded, __FILE__, __LINE__);
    platform::StandardOutputCapture printed;
    ASSERT_TRUE(odl_OpenStorageSet(set));
    EXPECT_EQ(printed.text().find("%ODL-S-SSetIdMisMatch, Storage set ID mismatch. Looking for "
                                  "SET-6, found SET-7\n") != std::string::npos,
              c.reported)
        << shown(c.recorded);
    EXPECT_EQ(shown(set->set_identifier), "SET-7");
    // The next round opens the same file again, so this one gives its unit back first.
    odl_CloseStorageSet(set);
  }
}

TEST_F(LogicalUnitIoTest, WithoutLogicalFileRecordsNothingOpensOrIsSent) {
  odl_StorageSet_t* set = opened(dlis_unit({two_channel_file({{1, 2}})}));
  odl_FreeLogicalFile(file_at(set, 0));
  // Freeing the record does not take it off the list; without this step the list would still point
  // at freed memory.
  platform::yx_Remove(set->logical_files, platform::yx_Nth(set->logical_files, 0));
  platform::StandardOutputCapture printed;
  EXPECT_FALSE(odl_OpenNextFile(set));
  EXPECT_FALSE(odl_ReadFileStatic(set));
  EXPECT_EQ(printed.text(), "");
}

TEST_F(LogicalUnitIoTest, AFileNotFoundIsNotRead) {
  odl_StorageSet_t* set = opened(dlis_unit({two_channel_file({{1, 2}})}, "SET-7"));
  // The identifier in the record says which file to look for. The unit holds MAIN alone, so the
  // search fails, the context stays 0 and the read that follows is refused.
  file_at(set, 0)->file_identifier = platform::utl_Save_("ELSEWHERE", __FILE__, __LINE__);
  platform::StandardOutputCapture printed;
  EXPECT_FALSE(odl_OpenNextFile(set));
  EXPECT_FALSE(odl_ReadFileStatic(set));  // without a message of its own
  EXPECT_EQ(file_at(set, 0)->context, 0);
  EXPECT_EQ(printed.text(),
            "%ODL-I-OpenFileReadErr, " + path_of("input.dlis") +
                " ID: ELSEWHERE Set: SET-7 could not be opened for reading on LU 1\n");
}

TEST_F(LogicalUnitIoTest, ClosingASetNeverOpenedOnlyResetsItsFiles) {
  odl_StorageSet_t* set = kept(new_set(path_of("never.dlis")));
  // The flags are set by hand to show that closing clears them even for a set that was not opened,
  // and that it sends no message then.
  file_at(set, 0)->read = 1;
  file_at(set, 0)->opened = 1;
  odl_CloseStorageSet(set);
  EXPECT_FALSE(file_at(set, 0)->read || file_at(set, 0)->opened);
  EXPECT_EQ(output.text(), "");
}

TEST_F(LogicalUnitIoTest, ATapeStaysOpenBetweenFiles) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "TAPESET");
  for (const auto& [id, sequence] : {std::pair{"ONE", 1u}, std::pair{"TWO", 2u}}) {
    unit.logical_file(sequence);
    // No frames are asked for, so each file consists of static records, which eflr can write,
    // followed by its mark.
    for (const DlisRecord& record : two_channel_file({}, id, sequence)) {
      unit.eflr(record.type, record.body);
    }
    unit.mark();
  }
  odl_StorageSet_t* set = kept(new_set(tape_image(folder.path() / "two.tap", unit.blocks())));
  ASSERT_TRUE(odl_OpenStorageSet(set));
  ASSERT_TRUE(set->tape);
  ASSERT_TRUE(odl_OpenNextFile(set));
  ASSERT_TRUE(odl_ReadFileStatic(set));
  platform::StandardOutputCapture printed;
  // The set stays open on its tape, but the list of logical files is emptied, so pointers to the
  // old records must not be used after this.
  odl_CloseInputFile(set, true);
  EXPECT_TRUE(set->open);
  EXPECT_EQ(platform::yx_LengthList(set->logical_files), 0);
  EXPECT_EQ(printed.text(), "%ODL-S-InFileCls, Input file ONE closed\n");
  // The next open needs a record to fill in. An empty one without an identifier accepts whichever
  // file comes next.
  set->logical_files = platform::yx_AddToList(
      set->logical_files,
      platform::yx_ToDatum(odl_NewRecord<odl_LogicalFile_t>(__FILE__, __LINE__)));
  ASSERT_TRUE(odl_OpenNextFile(set));
  // TWO shows that the tape went on from where ONE ended; a rewind would have found ONE again.
  EXPECT_EQ(shown(file_at(set, 0)->file_identifier), "TWO");
}

TEST_F(LogicalUnitIoTest, ATapeThatDoesNotOpenIsDismountedAsFarAsThisPlatformCan) {
  const std::string tape = tape_image(folder.path() / "blank.tap", {});
  odl_StorageSet_t* set = kept(new_set(tape));
  EXPECT_FALSE(odl_OpenStorageSet(set));
  EXPECT_EQ(next_free_lu(), 1);
  const std::string printed = output.text();
  // The two messages are looked for separately, so neither their order nor the text between them
  // is fixed here.
  EXPECT_NE(printed.find("\nERROR!\n   spawn_command() is not yet implemented for WNT!\n   It was "
                         "called with this command line:\n    \"DISMOUNT " +
                         tape + "\"\n"),
            std::string::npos);
  EXPECT_NE(printed.find("%ODL-F-OpenRdTapeErr, Failure opening output device " + tape +
                         " for reading. Please check tape \n"),
            std::string::npos);
}

TEST_F(LogicalUnitIoTest, OnlyATapeIsDismountedAndNothingRuns) {
  EXPECT_FALSE(odl_DismountTape(path_of("disk.dlis").c_str()));
  EXPECT_EQ(output.text(), "");
  // The name is only shown: what would run a command runs none.
  const std::string odd = "\\\\.\\TAPE0; rm -rf /";
  // The result is false for a tape as well as for a disk file; just the printed text tells the two
  // apart.
  EXPECT_FALSE(odl_DismountTape(odd.c_str()));
  EXPECT_EQ(output.text(),
            "\nERROR!\n   spawn_command() is not yet implemented for WNT!\n   It was called with "
            "this command line:\n    \"DISMOUNT " +
                odd + "\"\n");
}

TEST_F(LogicalUnitIoTest, AnOutputWithItsLabelFileHeaderAndMarker) {
  const fs::path path = folder.path() / "out.dlis";
  const fs::path marker = path.string() + "_smf";
  odl_StorageSet_t* set = kept(new_set(path.string()));
  // Asks for the "_smf" file beside the output, which exists while the output is being written and
  // goes away on closing.
  set->marker = 1;
  auto* file = file_at(set, 0);
  file->file_identifier = platform::utl_Save_("WRITTEN", __FILE__, __LINE__);
  file->file_number = 1;
  // Here 0 means success, unlike odl_OpenStorageSet, whose result is true on success.
  ASSERT_EQ(odl_OpenOutputStorageSet(set, "OUT-SET"), 0);
  EXPECT_TRUE(set->open);
  EXPECT_TRUE(fs::exists(marker));
  odl_WriteFileHeader(set);
  EXPECT_TRUE(file->opened);
  odl_CloseStorageSet(set);
  EXPECT_FALSE(fs::exists(marker));  // complete: readers wait no longer
  EXPECT_EQ(next_free_lu(), 1);

  // Read back as an input.
  odl_StorageSet_t* input = kept(new_set(path.string()));
  // Reading back works only after the close above, which completes the output and frees its unit.
  ASSERT_TRUE(odl_OpenStorageSet(input));
  EXPECT_EQ(shown(input->set_identifier), "OUT-SET");
  EXPECT_EQ(input->sequence_number, 1);
  EXPECT_NE(output.text().find("%ODL-S-SSetOpenWrite, Opened SU " + path.string() +
                               " set OUT-SET on LU 1\n"),
            std::string::npos);
}

TEST_F(LogicalUnitIoTest, AnOutputThatCannotBeOpenedLeavesNoMarker) {
  // The folder "missing" is not created, so the output file cannot be either.
  const fs::path path = folder.path() / "missing" / "out.dlis";
  odl_StorageSet_t* set = kept(new_set(path.string()));
  set->marker = 1;
  EXPECT_EQ(odl_OpenOutputStorageSet(set, "OUT-SET"), 1);
  // A failed open has to undo all it began: no open set, no work area in rww, no marker that
  // readers would wait on, and no unit taken.
  EXPECT_FALSE(set->open);
  EXPECT_EQ(set->rww, nullptr);
  EXPECT_FALSE(fs::exists(path.string() + "_smf"));
  EXPECT_EQ(next_free_lu(), 1);
  EXPECT_EQ(output.text(),
            "%ODL-F-OpenWrErr, Failure opening output device " + path.string() + " for writing.\n");
}

TEST_F(LogicalUnitIoTest, TapeNamesAndTheirCopies) {
  struct Case {
    const char* name;
    bool tape;
  };
  // Upper and lower case both count as a tape name, and so does /dev/nst0; an ordinary path does
  // not.
  for (const Case& c : {Case{"\\\\.\\TAPE0", true}, Case{"\\\\.\\tape1", true},
                        Case{"/dev/nst0", true}, Case{"/data/well.dlis", false}}) {
    char* copy = nullptr;
    // A busy flag left unset would still be 9 and fail the checks for 0 below.
    uint8_t tape = 9, busy = 9, busy_too = 9;
    EXPECT_TRUE(odl_ClassifyDevice(c.name, &copy, &tape, &busy, &busy_too));
    EXPECT_STREQ(copy, c.name);
    EXPECT_EQ(tape != 0, c.tape) << c.name;
    EXPECT_EQ(busy, 0) << c.name;  // no drive answers busy here
    EXPECT_EQ(busy_too, 0) << c.name;
    // The copy belongs to the caller, for disk names as well as tapes, so each round frees its
    // own.
    platform::utl_Free_(copy, 1, __FILE__, __LINE__);
  }
}

}  // namespace
}  // namespace odl_test
