// The DLIS combine: single-file inputs in pattern order as one storage
// set, what it refuses, and the round trip of a combine and an extract read
// back through framesrv and wellio.

#include <gtest/gtest.h>

#include "plexmoor/tests/plexmoor_fixtures.h"
#include "plexmoor/tests/wellio_reading.h"
#include "testsupport/demo_samples.h"

namespace plexmoor {
namespace {

using test::FileContents;
using test::LogicalFile;
using test::PlexmoorTest;
using test::read_back;
using Names = std::vector<std::string>;

class CombineTest : public PlexmoorTest {
 protected:
  // Three single-file inputs a.dlis, b.dlis, c.dlis: the first with its own
  // label and set identifier, all numbered 7.
  std::vector<LogicalFile> write_inputs() {
    std::vector<LogicalFile> files = {test::depth_log(7, "FIRST.1"),
                                      test::depth_log(7, "SECOND.1", 100000),
                                      test::depth_log(7, "THIRD.1", 200000, 60, 3)};
    files[1].wellName = "Well B";
    write_unit("a.dlis", test::storage_unit({files[0]}, "FIRST STORAGE SET", 3));
    write_unit("b.dlis", test::storage_unit({files[1]}, "OTHER SET"));
    write_unit("c.dlis", test::storage_unit({files[2]}, "OTHER SET"));
    return files;
  }
  std::string pattern() const { return folder() + "*.dlis"; }
  std::string output() const { return path_of("combined.set"); }
};

TEST_F(CombineTest, SingleFilesBecomeOneStorageSetNumberedInOrder) {
  write_inputs();
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), output()), 1) << printed();
  const std::string enough = "Have enough disk space to write output file.\n";
  EXPECT_EQ(printed(), enough + enough + enough);

  const std::vector<FileContents> combined = read_back(output());
  ASSERT_EQ(combined.size(), 3u);
  const char* inputs[] = {"a.dlis", "b.dlis", "c.dlis"};
  for (int32_t i = 0; i < 3; ++i) {
    FileContents expected = read_back(path_of(inputs[i])).at(0);
    expected.sequence = i + 1;
    EXPECT_EQ(combined[static_cast<std::size_t>(i)], expected) << inputs[i];
  }
  // The first input's storage-unit label: its sequence number and set
  // identifier.
  const testsupport::Bytes label = testsupport::read_file(output());
  const testsupport::Bytes first = testsupport::read_file(path_of("a.dlis"));
  EXPECT_EQ(std::string(label.begin(), label.begin() + 80),
            std::string(first.begin(), first.begin() + 80));
  EXPECT_EQ(std::string(label.begin() + 20, label.begin() + 37), "FIRST STORAGE SET");
  EXPECT_EQ(marker_state(output()), rww::kComplete);
}

TEST_F(CombineTest, OntoATape) {
  write_inputs();
  const std::string tape = "sim:" + path_of("combined.tap");
  app_.m_bOutputOnDisk = 0;
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), tape), 1) << printed();
  const std::vector<FileContents> combined = read_back(tape);
  ASSERT_EQ(combined.size(), 3u);
  EXPECT_EQ(combined[2].id, "THIRD.1");
  EXPECT_EQ(combined[2].sequence, 3);
  EXPECT_FALSE(has_file("combined.tap_smf"));
}

TEST_F(CombineTest, TheFilterRewritesTheInputsFrameByFrame) {
  write_inputs();
  app_.m_nFilterKind = kCustomerFilter;
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), output()), 1) << printed();
  const std::vector<FileContents> combined = read_back(output());
  ASSERT_EQ(combined.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(combined[i].sequence, static_cast<int32_t>(i + 1));
    ASSERT_EQ(combined[i].frames.size(), 1u);
    EXPECT_EQ(combined[i].frames[0].channels, (Names{"TDEP", "GR", "CALI"}));
  }
  EXPECT_EQ(combined[2].frames[0].rows.size(), 3u);
}

TEST_F(CombineTest, AnInputOfSeveralFilesStopsTheRun) {
  write_inputs();
  const std::string twice = write_unit(
      "b.dlis", test::storage_unit({test::depth_log(1, "B.1"), test::depth_log(2, "B.2")}));
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), output()), 0);
  const std::string enough = "Have enough disk space to write output file.\n";
  EXPECT_EQ(printed(), enough + enough + "2 Files in input storage set " + twice +
                           ".\nInput DLIS files may only contain a single file.\n"
                           "Extract the files in the input storage set before combining!\n");
  // Nothing that looks like a result is left.
  EXPECT_TRUE(left_nothing(output()));
}

// The combine copies an input to its output on disk before it knows the
// input's count of logical files; an input of two fails the run, which
// leaves no output. Wherever it stands, the result and the messages are
// those of a combine that counts every input first.
TEST_F(CombineTest, AnInputOfSeveralFilesLeavesTheOutputAsIfCountedFirst) {
  const testsupport::Bytes twice =
      test::storage_unit({test::depth_log(1, "B.1"), test::depth_log(2, "B.2", 100000, 60, 40)})
          .bytes();
  for (const char* name : {"a.dlis", "b.dlis", "c.dlis"}) {
    SCOPED_TRACE(name);
    write_inputs();
    folder_.write(name, twice);
    expect_combine_as_counted_first(pattern(), output());
    EXPECT_TRUE(left_nothing(output()));
  }
  // And the combine of single files alone.
  write_inputs();
  expect_combine_as_counted_first(pattern(), output());
  EXPECT_EQ(marker_state(output()), rww::kComplete);
}

TEST_F(CombineTest, AnInputThatDoesNotOpenIsPassedOverAndFailsTheRun) {
  write_inputs();
  folder_.write("b.dlis", {'n', 'o', 't', ' ', 'D', 'L', 'I', 'S'});
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), output()), 0);
  EXPECT_NE(printed().find("Couldn't open input logical file."), std::string::npos) << printed();
  EXPECT_TRUE(left_nothing(output()));
}

TEST_F(CombineTest, WhatItRefusesBeforeWriting) {
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), output()), 0);
  write_unit("a.dlis", test::storage_unit({test::depth_log(1, "A")}));
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), output()), 0);
  EXPECT_EQ(printed(),
            "No filenames could be retrieved from wildcard string supplied!\n"
            "Must have at least 2 input files to create a output storage set!\n");

  // An output that is one of the inputs, by another name.
  write_unit("b.dlis", test::storage_unit({test::depth_log(1, "B")}));
  const testsupport::Bytes before = testsupport::read_file(path_of("b.dlis"));
  std::filesystem::create_symlink(path_of("b.dlis"), path_of("link.set"));
  console_.str("");
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), path_of("link.set")), 0);
  EXPECT_EQ(printed(), "Input name can't be same as Output!\n");
  EXPECT_EQ(testsupport::read_file(path_of("b.dlis")), before);

  // A first input that does not open.
  folder_.write("a.dlis", {1, 2, 3});
  console_.str("");
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), output()), 0);
  EXPECT_EQ(printed(),
            "First input file could not be opened to retreive DLIS info, quitting.\n"
            "The input file " +
                path_of("a.dlis") + " does not open as a storage set.\n");
  EXPECT_FALSE(has_file("combined.set"));

  // A first input that is a version 2 unit whose sets are of version 1
  // form: framesrv reads its label, not its logical file. The line after
  // says so, naming it.
  folder_.write("a.dlis", testsupport::demo_dlis_v2(testsupport::DemoSets::version1));
  console_.str("");
  EXPECT_EQ(app_.CombineDlisBatch(pattern(), output()), 0);
  EXPECT_EQ(printed(),
            "First input file could not be opened to retreive DLIS info, quitting.\n"
            "The input file " +
                path_of("a.dlis") +
                " is an RP66 version 2 storage unit (label V2.00) whose first logical file "
                "cannot be read as version 2 data.\n");
  EXPECT_FALSE(has_file("combined.set"));
}

TEST_F(CombineTest, ACombineExtractedAgainReadsBackTheSameThroughBothReaders) {
  const std::vector<LogicalFile> inputs = write_inputs();
  ASSERT_EQ(app_.CombineDlisBatch(pattern(), output()), 1) << printed();
  std::filesystem::create_directory(folder_.path() / "out");
  ASSERT_EQ(app_.ExtractDlisBatch(output(), "", folder() + "out/", false, false), 1) << printed();

  const char* names[] = {"a.dlis", "b.dlis", "c.dlis"};
  const char* extracted[] = {"out/FIRST_1.set", "out/SECOND_1.set", "out/THIRD_1.set"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    const std::string back = path_of(extracted[i]);
    FileContents expected = read_back(path_of(names[i])).at(0);
    expected.sequence = 1;
    EXPECT_EQ(read_back(back), std::vector<FileContents>{expected});

    const std::vector<test::WellioFile> original = test::read_with_wellio(path_of(names[i]));
    const std::vector<test::WellioFile> copy = test::read_with_wellio(back);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy[0].frames.at("MAIN").size(), inputs[i].frames[0].rows.size());
    EXPECT_EQ(copy[0].objects.at("CHANNEL"), (Names{"TDEP", "GR", "CALI", "SP"}));
  }
}

TEST_F(CombineTest, TheExtractsOfAVersion2UnitCombineAgain) {
  // Each extract of a version 2 unit ends with the logical file that marks
  // the end of its set: it is no logical file of the input's.
  folder_.write("set.v2", testsupport::demo_dlis_v2(testsupport::DemoSets::version2));
  std::filesystem::create_directory(folder_.path() / "out");
  ASSERT_EQ(app_.ExtractDlisBatch(path_of("set.v2"), "", folder() + "out/", false, false), 1)
      << printed();
  console_.str("");
  ASSERT_EQ(app_.CombineDlisBatch(folder() + "out/*", output()), 1) << printed();

  std::vector<FileContents> expected = read_back(path_of("set.v2"));
  std::vector<FileContents> combined = read_back(output());
  const auto marks_the_end = [](const FileContents& file) {
    return file.id == "END-OF-STORAGE-SET";
  };
  std::erase_if(expected, marks_the_end);
  std::erase_if(combined, marks_the_end);
  EXPECT_EQ(combined, expected);

  // Extracted again, the combination gives the same files.
  std::filesystem::create_directory(folder_.path() / "again");
  ASSERT_EQ(app_.ExtractDlisBatch(output(), "", folder() + "again/", false, false), 1) << printed();
  const auto names_in = [&](const char* sub) {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / sub)) {
      names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(names_in("again"), names_in("out"));
}

}  // namespace
}  // namespace plexmoor
