// The document: saving (nothing without an included channel, never over
// an old-format file, Save As in the new format), reading an output
// description into the views, the unit-kind mismatch, and the directions.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "asciiout/d2l_doc.h"
#include "asciiout/tests/window_fixtures.h"
#include "asciiout/window_texts.h"

namespace asciiout_test {
namespace {

namespace fs = std::filesystem;
namespace texts = asciiout::texts;

// Drives the document through the frame window and compares what reaches the disk, the views and
// the recorded message boxes. Files to read are written first and opened with OpenDocumentFile,
// which fills the channel grid and the settings strip; saving goes the other way, and several
// tests reopen the result to see what was really written. File choosers answer from a script, so
// an answer has to be queued before the command that asks for it. The text below serves both as an
// old-format file and as the bytes that file must still hold afterwards.
constexpr char kOldFormat[] = "COMMENT\nCOMMENT an old description\nSET_STEP_RATE_TO 0.5 IN F\nSELECT_CURVE GR\n";

class DocumentTest : public WindowTest {};

TEST_F(DocumentTest, SavingWithoutAnIncludedChannelWritesNothing) {
  frame().OnFileNew();
  // Set by hand so that the last check means something: a save that wrote nothing must leave the
  // flag standing.
  doc().SetModifiedFlag(true);
  const std::string target = path_of("new.odf");
  // The result is true although no file is made, so a caller can't take it as proof of a write.
  EXPECT_TRUE(doc().OnSaveDocument(target));
  EXPECT_EQ(window_.boxes.texts(), std::vector<std::string>{texts::kNoIncludedChannelToSave});
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(doc().IsModified());
}

TEST_F(DocumentTest, AnOldFormatFileIsSavedOnlyUnderAnotherName) {
  const std::string old = write("old.odf", testsupport::text_bytes(kOldFormat));
  ASSERT_TRUE(frame().OpenDocumentFile(old));
  EXPECT_EQ(doc().OdfFormat(), 0) << testing::PrintToString(window_.boxes.texts());
  ASSERT_EQ(frame().Channels().Grid().row_count(), 1);
  // The selected curve arrives already included, which is what lets the later Save As get past the
  // check for an included channel.
  EXPECT_EQ(frame().Channels().GetRowRecord(1)->include, 1);

  EXPECT_FALSE(frame().OnFileSave());
  EXPECT_EQ(window_.boxes.texts(), std::vector<std::string>{texts::kOldFormatOdf});
  // Comparing the bytes shows that the refusal comes before the file is touched, not after it was
  // emptied.
  EXPECT_EQ(testsupport::read_file(old), testsupport::text_bytes(kOldFormat));

  const std::string renamed = path_of("renamed.odf");
  window_.choosers.script_save(renamed);
  EXPECT_TRUE(frame().OnFileSaveAs());
  EXPECT_EQ(doc().OdfFormat(), 1);
  EXPECT_EQ(doc().GetPathName(), renamed);
  EXPECT_EQ(doc().LastOdfFolder(), path_of(""));
  // The command refused above now succeeds, because Save As moved the document to format 1 and to
  // the new path.
  EXPECT_TRUE(frame().OnFileSave());

  // What was written reads back in the new format, with its curve.
  ASSERT_TRUE(frame().OpenDocumentFile(renamed));
  EXPECT_EQ(doc().OdfFormat(), 1);
  ASSERT_EQ(frame().Channels().Grid().row_count(), 1);
  EXPECT_EQ(frame().Channels().GetRowRecord(1)->record.OtherName[0], "GR");
  EXPECT_EQ(testsupport::read_file(old), testsupport::text_bytes(kOldFormat));
}

TEST_F(DocumentTest, DirectionsReadAndWriteAsThreeValues) {
  struct Case {
    std::string written;
    int direction;
  };
  const Case cases[] = {{"", 0}, {"Decreasing", -1}, {"Increasing", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string file = write("dir.odf", odf_file({.direction = c.written}));
    ASSERT_TRUE(frame().OpenDocumentFile(file));
    EXPECT_EQ(frame().FileTableStrip().GetIndexDirection(), c.direction);
    // Written back and read again: the same.
    const std::string copy = path_of("copy.odf");
    // A true result alone would also fit a save with no included channel; reopening the copy and
    // the empty box list at the end rule that out.
    ASSERT_TRUE(doc().OnSaveDocument(copy)) << testing::PrintToString(window_.boxes.texts());
    // 7 is none of the three values, so a match after the reopen must come from the file. For the
    // empty case it shows that reading puts the direction back to 0.
    frame().FileTableStrip().SetIndexDirection(7);
    ASSERT_TRUE(frame().OpenDocumentFile(copy));
    EXPECT_EQ(frame().FileTableStrip().GetIndexDirection(), c.direction);
  }
  EXPECT_TRUE(window_.boxes.shown().empty()) << testing::PrintToString(window_.boxes.texts());
}

TEST_F(DocumentTest, ReadingAnOutputDescriptionSetsTheStrips) {
  const std::string file =
      write("full.odf", odf_file({.steps = {"0.25 in M"}, .format = "LAS12", .precision = "F13.3", .wrap = "TRUE",
                                   .curves = 2, .extra = {"$set_show_absent_values_to TRUE"}}));
  ASSERT_TRUE(frame().OpenDocumentFile(file));
  asciiout::OutputSettings& strip = frame().FileTableStrip();
  // Starts at a value the call doesn't give here, so the 0 below shows that GetStyle wrote it.
  int canadian = -1;
  EXPECT_EQ(strip.GetStyle(canadian), "LAS12");
  EXPECT_EQ(canadian, 0);
  // The width and the decimals run together without the letter and the point: F13.3 becomes 133.
  EXPECT_EQ(strip.GetIndexFormatDigits(), "133");
  // The single step "0.25 in M" is split in two: the unit here and the number in the step text.
  EXPECT_EQ(strip.GetIndexUnits(), "M");
  EXPECT_EQ(strip.GetStepText(), "0.25");
  EXPECT_EQ(strip.GetWrap(), 1);
  EXPECT_FALSE(strip.IsReadOnly(asciiout::OutputSettings::kWrapColumn));
  EXPECT_EQ(frame().Channels().Grid().row_count(), 2);
  EXPECT_FALSE(doc().IsModified());
  EXPECT_EQ(window_.status.back(), "Opening ODF file with 2 channels and 0 parameters");
}

TEST_F(DocumentTest, ATimeStepWhileDepthFilesAreListedLeavesAnEmptyDocument) {
  DlisScript depth;
  // Must be set before the file is added, since the row's DLIS object takes its depth unit from
  // this script.
  dlis_ = &depth;
  ASSERT_EQ(table().AddDlisFile("/logs/run1.dlis", ""), "");
  const std::string file = write("time.odf", odf_file({.steps = {"5 in MS"}}));
  // Opening still reports true on a unit conflict; the box and the empty document are the only
  // signs of it.
  EXPECT_TRUE(frame().OpenDocumentFile(file));
  ASSERT_EQ(window_.boxes.texts().size(), 1u);
  EXPECT_EQ(window_.boxes.texts()[0],
            "Error. The current set of DLIS files are depth-indexed.\nThe ODF file " + file +
                " has a unit of MS, which is time-indexed.\n To open this ODF file, you must first remove all the "
                "DLIS files\nfrom the DLIS input and ASCII output files window");
  EXPECT_EQ(frame().Channels().Grid().row_count(), 0);
  EXPECT_FALSE(doc().GetLdfObject());
  EXPECT_EQ(table().Grid().row_count(), 1);
}

TEST_F(DocumentTest, AFileThatMayNotBeWrittenIsNeitherEmptiedNorReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  const std::string file = write("kept.odf", odf_file({}));
  ASSERT_TRUE(frame().OpenDocumentFile(file));
  // Only the file loses its write permission. Its folder stays writable, so a save that renamed a
  // new file over this one would succeed, and the content check below guards against that as well
  // as against truncation.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_FALSE(doc().OnSaveDocument(file));
  EXPECT_EQ(testsupport::read_file(file), odf_file({}));
  ASSERT_EQ(window_.boxes.texts().size(), 1u);
  EXPECT_TRUE(window_.boxes.texts()[0].starts_with("Unable to save the ODF file " + file));
}

TEST_F(DocumentTest, OpenDlisFilesAddsEveryChosenFileAndRemembersTheFolder) {
  DlisScript script;
  dlis_ = &script;
  frame();
  // Queues one answer only, so the second call further down finds none and counts as cancelled.
  window_.choosers.script_open({"/logs/a.dlis", "/logs/b.dlis"});
  doc().OnOpenDlisFiles();
  EXPECT_EQ(table().Grid().row_count(), 2);
  // The remembered folder has no closing slash, unlike the folder cells of the file table.
  EXPECT_EQ(doc().LastDlisFolder(), "/logs");
  ASSERT_EQ(window_.choosers.requests().size(), 1u);
  EXPECT_EQ(window_.choosers.requests()[0].title, "Select one or more DLIS files");
  EXPECT_TRUE(window_.choosers.requests()[0].multiple);
  // Cancelled: nothing changes.
  doc().OnOpenDlisFiles();
  EXPECT_EQ(table().Grid().row_count(), 2);
}

}  // namespace
}  // namespace asciiout_test
