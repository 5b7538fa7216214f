// Rp66File writing: logical files copied unchanged record by record,
// parameters and file ids put back into a file opened for update, sets
// rewritten in place.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/v66_label.h"
#include "testsupport/file_size_limit.h"
#include "framesrv/objects/tests/api_test_support.h"
#include "platform/files/file.h"
#include "wellio/record_io/rww_marker.h"

namespace framesrv {
namespace {

using api_test::FileSpec;
using platform::Variant;

class Rp66FileWriting : public api_test::ApiTest {
 protected:
  // Every logical record of a unit written or read, through the binding.
  std::vector<test::LogicalRecord> records_of(const std::string& path) {
    std::unique_ptr<b66_Binding> reader = make_binding();
    const bool tape = path.rfind("sim:", 0) == 0;
    open_existing(*reader, path, kReadShared, tape ? "TAPE" : "FILE");
    return test::read_records(*reader);
  }

  // plexmoor's copy of a storage set: the output cloned from the input, and
  // every logical file copied unchanged (its header, then its records).
  // The records copied, or -1 when either would not open.
  static int copy_set(const std::string& in, const std::string& out) {
    Rp66File input;
    Rp66File output;
    if (input.Open(in.c_str(), Rp66File::Read, "", 0, nullptr) != 1 ||
        output.OpenStorageSet(out.c_str(), Rp66File::Write, &input) != 1) {
      ADD_FAILURE() << in << " copied to " << out << " did not open";
      return -1;
    }
    std::atomic<int> stop{0};
    std::atomic<int> count{0};
    do {
      input.SeekToBeginning();
      std::string id;
      input.GetFileId(id);
      EXPECT_EQ(output.OpenFile(id.c_str(), input.GetFileNumber(), &input), 1);
      output.WriteFileHeader();
      EXPECT_EQ(input.CopyFileA(&output, &stop, &count), 1);
    } while (input.NextLogicalFile() == 1);
    output.Close();
    return count.load();
  }

  // Every value of a PARAMETER or ORIGIN attribute of a file read anew, and
  // the first.
  std::vector<Variant> all_values_in(const std::string& path, const char* type, const char* object,
                                     const char* label) {
    Rp66File file;
    EXPECT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1);
    file.ReadSets();
    Rp66Repcode code = kRp66NoType;
    std::string units;
    std::vector<Variant> values;
    file.GetAttribute(type, object, label, code, units, values);
    return values;
  }
  Variant value_in(const std::string& path, const char* type, const char* object,
                   const char* label) {
    const std::vector<Variant> values = all_values_in(path, type, object, label);
    return values.empty() ? Variant() : values[0];
  }
};

TEST_F(Rp66FileWriting, LogicalFilesCopiedUnchangedKeepEveryRecordBody) {
  const std::vector<FileSpec> files{{1, "FIRST"}, {2, "SECOND", 4, 1}};
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    const std::string in = fixture_path(version, files);
    const std::string out = version == 1 ? path_of("copy.dlis") : "sim:" + path_of("copy.tap");
    // Four sets and the frame-data records of each file (RP66 V2: MAIN's
    // records hold two frames).
    EXPECT_EQ(copy_set(in, out), version == 1 ? (4 + 5) + (4 + 5) : (4 + 4) + (4 + 3));
    std::vector<test::LogicalRecord> copied = records_of(out);
    std::vector<test::LogicalRecord> original = records_of(in);
    if (version == 2) {
      // The logical file that ends a V2 storage set follows; this library's
      // V2 FILE-HEADER carries its object count.
      ASSERT_EQ(copied.size(), original.size() + 1);
      copied.pop_back();
      for (const FileSpec& file : files) {
        for (test::LogicalRecord& record : original) {
          if (record.body == api_test::header_body(file, 2)) {
            record.body = testsupport::dlis::file_header_body_v2(
                {.name = {api_test::kOrigin, 0, "FILE-HEADER"},
                 .sequence_number = file.sequence,
                 .id = file.id,
                 .further_number = 1});
          }
        }
      }
    }
    EXPECT_EQ(copied, original);
  }
}

// The output takes the input's label; an input without one (its first
// bytes lost) gives none, and the output takes the default label of a new
// set rather than being refused. The logical files are copied whole.
TEST_F(Rp66FileWriting, AnOutputTakesItsInputsLabelOrTheDefaultWhenTheInputHasNone) {
  const std::vector<FileSpec> files{{1, "FIRST"}, {2, "SECOND", 4, 1}};
  const testsupport::Bytes labelled = api_test::fixture_unit(1, files).bytes();
  const testsupport::Bytes unlabelled(labelled.begin() + kV1LabelLength, labelled.end());
  const std::string default_label =
      "   1V1.00RECORD 8192Default Storage Set" + std::string(41, ' ');
  struct Case {
    const char* what;
    testsupport::Bytes input;
    std::string label;
  };
  const Case cases[] = {
      {"labelled", labelled, std::string(labelled.begin(), labelled.begin() + kV1LabelLength)},
      {"unlabelled", unlabelled, default_label},
  };
  const std::string original = write_unit("original.dlis", labelled);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string in = write_unit((std::string(c.what) + ".dlis").c_str(), c.input);
    const std::string out = path_of((std::string(c.what) + "-copy.dlis").c_str());
    ASSERT_GT(copy_set(in, out), 0);
    const testsupport::Bytes written = testsupport::read_file(out);
    ASSERT_GE(written.size(), kV1LabelLength);
    EXPECT_EQ(std::string(written.begin(), written.begin() + kV1LabelLength), c.label);
    EXPECT_EQ(records_of(out), records_of(original));
    EXPECT_EQ(testsupport::read_file(in), c.input);
  }
}

TEST_F(Rp66FileWriting, CopyFileAStopsAtTheStopWordAndAtTheEnd) {
  const std::string in = fixture_path(1);
  Rp66File input;
  ASSERT_EQ(input.Open(in.c_str(), Rp66File::Read, "", 0, nullptr), 1);
  input.ReadSets();
  Rp66File output;
  ASSERT_EQ(output.Open(path_of("out.dlis").c_str(), Rp66File::Write, "OUT", 1, &input), 1);
  output.WriteFileHeader();

  // Already stopped: the first record is looked at, none copied.
  std::atomic<int> stop{1};
  std::atomic<int> count{0};
  EXPECT_EQ(input.CopyFileA(&output, &stop, &count), 1);
  EXPECT_EQ(count.load(), 0);
  // The rest, without a stop word.
  stop = 0;
  EXPECT_EQ(input.CopyFileA(&output, nullptr, &count), 1);
  EXPECT_EQ(count.load(), 4);
  // Nothing left: 1, the count as it was.
  EXPECT_EQ(input.CopyFileA(&output, &stop, &count), 1);
  EXPECT_EQ(count.load(), 4);
  EXPECT_EQ(input.CopyFileA(nullptr, &stop, &count), 0);
}

// A copy long enough to fill many visible records.
class Rp66FileLongCopy : public Rp66FileWriting {
 protected:
  void SetUp() override {
    Rp66FileWriting::SetUp();
    ASSERT_EQ(input_.Open(fixture_path(1, {{1, "LONG", 2000, 0}}).c_str(), Rp66File::Read, "", 0,
                          nullptr),
              1);
    ASSERT_EQ(output_.Open(out_.c_str(), Rp66File::Write, "LONG", 1, &input_), 1);
    output_.WriteFileHeader();
  }

  int64_t size_on_disk() {
    platform::File file;
    int64_t size = 0;
    if (file.open(out_, platform::OpenMode::read).ok()) (void)file.size(size);
    return size;
  }

  int32_t marker_state() {
    rww::SmfMarker* marker = rww::smf_NewMarker(out_.c_str(), rww::kReader);
    int32_t state = -1;
    rww::smf_GetReaderState(marker, &state);
    rww::smf_FreeMarker(marker);
    return state;
  }

  std::string out_ = path_of("copy.dlis");
  Rp66File input_;
  Rp66File output_;
};

TEST_F(Rp66FileLongCopy, ACopyThatEndsLeavesOnlyTheVisibleRecordInHandUnwritten) {
  EXPECT_EQ(input_.CopyFileA(&output_, nullptr, nullptr), 1);
  const int64_t after_copy = size_on_disk();
  output_.Close();
  EXPECT_GT(after_copy, 8 * 8192);
  EXPECT_GT(size_on_disk(), after_copy);
  EXPECT_LE(size_on_disk() - after_copy, 8192);
  EXPECT_EQ(marker_state(), rww::kComplete);
}

TEST_F(Rp66FileLongCopy, ACopyWhoseOutputRefusesItsBytesFailsAndMarksTheOutputFailed) {
  std::optional<uint32_t> id;
  {
    testsupport::FileSizeLimit limit(4096);
    try {
      input_.CopyFileA(&output_, nullptr, nullptr);
    } catch (const e66_Exception& thrown) {
      id = thrown.id();
    }
  }
  EXPECT_EQ(id, V66::WriteError);
  EXPECT_EQ(marker_state(), rww::kWriteFailed);
  try {
    output_.Close();
  } catch (const e66_Exception&) {
  }
  EXPECT_EQ(marker_state(), rww::kWriteFailed);
}

TEST_F(Rp66FileWriting, NoModifiedParameterRewritesNothing) {
  const std::string path = disk_unit("update.dlis", api_test::fixture_unit(1));
  const testsupport::Bytes before = unit_bytes(path);
  {
    Rp66File file;
    ASSERT_EQ(file.Open(path.c_str(), Rp66File::Update, "", 0, nullptr), 1);
    Rp66File::ParamList params;
    file.ReadAllParams(params);
    EXPECT_TRUE(params.empty()) << "no sets read yet";
    file.ReadSets();
    file.ReadAllParams(params);
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(file.ReWriteParams(params), 1);
    EXPECT_FALSE(file.LastCaughtId().has_value());
  }
  EXPECT_EQ(unit_bytes(path), before);
}

TEST_F(Rp66FileWriting, ModifiedParametersAreWrittenBackInPlace) {
  struct Found {
    const char* type;
    const char* object;
    const char* label;
    std::vector<Variant> values;
  };
  struct Case {
    std::vector<std::pair<std::size_t, Variant>> changes;  // parameter index, new value
    int32_t answer;
    std::optional<uint32_t> id;
    std::vector<Found> afterwards;
  };
  const Case cases[] = {
      // BHT, MUD, DEPTHS (its first value) and FN (also the ORIGIN's
      // FIELD-NAME). A text keeps the length it was read with (FN's five
      // characters), so that its set can be rewritten in place.
      {{{0, Variant::r8(99.5)},
        {2, Variant::r8(2.5)},
        {3, Variant::i4(300)},
        {4, Variant::text("East")}},
       1,
       std::nullopt,
       {{"PARAMETER", "BHT", "VALUES", {Variant::r8(99.5)}},
        {"PARAMETER", "MUD", "VALUES", {Variant::r4(2.5f)}},
        {"PARAMETER", "DEPTHS", "VALUES", {Variant::i4(300), Variant::i4(200)}},
        {"PARAMETER", "CN", "VALUES", {Variant::text("ACME")}},
        {"PARAMETER", "FN", "VALUES", {Variant::text("East")}},
        {"ORIGIN", "WELL", "FIELD-NAME", {Variant::text("East")}}}},
      // CN's eight characters make the ORIGIN's COMPANY (ACME) grow: its
      // set cannot be rewritten in place, and the rewriting stops there.
      {{{0, Variant::r8(99.5)}, {1, Variant::text("XYZW")}},
       0,
       F66::GenericFailure,
       {{"ORIGIN", "WELL", "COMPANY", {Variant::text("ACME")}},
        {"PARAMETER", "BHT", "VALUES", {Variant::r8(150.5)}}}},
  };
  for (const Case& c : cases) {
    const std::string path = disk_unit("update.dlis", api_test::fixture_unit(1));
    {
      Rp66File file;
      ASSERT_EQ(file.Open(path.c_str(), Rp66File::Update, "", 0, nullptr), 1);
      Rp66File::ParamList params;
      file.ReadSets();
      file.ReadAllParams(params);
      for (const auto& [index, value] : c.changes) params[index]->SetValue(value);
      EXPECT_EQ(file.ReWriteParams(params), c.answer);
      EXPECT_EQ(file.LastCaughtId(), c.id);
    }
    for (const Found& f : c.afterwards) {
      EXPECT_EQ(all_values_in(path, f.type, f.object, f.label), f.values)
          << f.object << " " << f.label;
    }
  }
}

TEST_F(Rp66FileWriting, NothingIsRewrittenInAFileNotOpenedForUpdate) {
  Rp66File file;
  ASSERT_EQ(file.Open(fixture_path(1).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  file.ReadSets();
  EXPECT_EQ(file.RewriteSets("PARAMETER"), 0);
  EXPECT_EQ(file.LastCaughtId(), R66::SesNotRewritable);
  Rp66File::ParamList params;
  file.ReadAllParams(params);
  params[0]->SetValue(1.0);
  EXPECT_EQ(file.ReWriteParams(params), 0);
  EXPECT_EQ(file.LastCaughtId(), R66::SesNotRewritable);
  // The reader stayed where it was: the frames follow.
  Rp66File output;
  ASSERT_EQ(output.Open(path_of("out.dlis").c_str(), Rp66File::Write, "OUT", 1, &file), 1);
  output.WriteFileHeader();
  std::atomic<int> count{0};
  file.CopyFileA(&output, nullptr, &count);
  EXPECT_EQ(count.load(), 5);
}

TEST_F(Rp66FileWriting, SequenceNumberAndFileIdPutIntoAFileOpenedForUpdate) {
  const std::string path = disk_unit("update.dlis", api_test::fixture_unit(1));
  {
    Rp66File file;
    ASSERT_EQ(file.Open(path.c_str(), Rp66File::Update, "", 0, nullptr), 1);
    file.ReadSets();
    EXPECT_EQ(file.PutSeqNumberAndFileId(5, "NEWID"), 1);
    EXPECT_EQ(file.GetFileNumber(), 5);
    std::string id;
    file.GetFileId(id);
    EXPECT_EQ(id, "NEWID");
    file.ReWriteFileHeader();
  }
  Rp66File file;
  ASSERT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1);
  EXPECT_EQ(file.GetFileNumber(), 5);
  std::string id;
  file.GetFileId(id);
  EXPECT_EQ(id, "NEWID" + std::string(60, ' '));
  EXPECT_EQ(value_in(path, "ORIGIN", "WELL", "FILE-ID"), Variant::text("NEWID"));
}

}  // namespace
}  // namespace framesrv
