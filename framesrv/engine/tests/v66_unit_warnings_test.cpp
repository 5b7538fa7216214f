// A warning about a unit's own bytes (its label, a visible record longer
// than the label allows, a FILE-HEADER's sequence number, a template
// attribute's representation code) is printed once a file in a process,
// however often the file is opened; another file, or the same file
// changed, is warned about again.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/tests/engine_test_support.h"
#include "framesrv/engine/tests/storage_set_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// `{U}` stands for the end of a line that names the unit: a warning whose
// text does not name the file is followed by the unit's name.
const std::string kLabelWarning =
    "Invalid or unknown storage unit sequence number \"P  1\".{U}\n"
    "Default Value 1 assumed.{U}\n";
const std::string kFileHeaderWarning = "Invalid RP66 Sequence Number 0 changed to 1.{U}\n";
const std::string kRepcodeWarning = "Invalid RP66 repcode changed to RP66 default IDENT.{U}\n";

// The warning as printed for the unit at `path`.
std::string on_unit(std::string warning, const std::string& path) {
  const std::string named = " On storage unit \"" + path + "\".";
  for (size_t at; (at = warning.find("{U}")) != std::string::npos;) {
    warning.replace(at, 3, named);
  }
  return warning;
}

// A unit whose label's sequence number holds a letter.
Bytes damaged_label_unit() {
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(1, "TEST SET").eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  Bytes bytes = file.bytes();
  bytes[0] = 'P';
  return bytes;
}

// A unit without its label: nothing states a maximum record length, and
// the first visible record is told of as longer than that.
Bytes unlabelled_unit() {
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(1, "TEST SET").eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  Bytes bytes = file.bytes();
  bytes.erase(bytes.begin(), bytes.begin() + 80);
  return bytes;
}

// Two logical files whose FILE-HEADERs both give sequence number 0: two
// faults in one file, with the same text.
Bytes zero_sequence_unit() {
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(1, "TEST SET")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(0, "FIRST"))
      .iflr(0, Bytes(40, 1))
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(0, "SECOND"))
      .iflr(0, Bytes(40, 2));
  return file.bytes();
}

// Two CHANNEL sets whose templates give their one attribute the
// representation code 0, which none has: two faults in one file, at the
// same place of two records.
Bytes invalid_repcode_unit() {
  const Bytes channels = dlis::Eflr()
                             .set("CHANNEL")
                             .attribute({.label = "LONG-NAME", .representation_code = 0})
                             .object({1, 0, "GR"})
                             .attribute({.value = rp66::encode(rp66::IDENT, {"GAMMA"})})
                             .bytes();
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(1, "TEST SET")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kChannelType, channels)
      .eflr(dlis::kChannelType, channels);
  return file.bytes();
}

class UnitWarnings : public test::StorageSetTest {
 protected:
  // What one open printed: the unit opened in a storage set of its own
  // whose messages nobody swallows, and every FILE-HEADER read; then every
  // component of every record, twice over from the unit's start (a program
  // reads a set's template more than once).
  std::string printed_by_an_open(const std::string& path) {
    test::Node printing_parent(nullptr);
    return test::run_capturing([&] {
             f66_StorageSet ss(&printing_parent);
             open_reader_at(ss, path);
             f66_Component header;
             header.kind = F66_FILE_HEADER;
             while (ss.ReadComponent(&header) == 1) header.kind = F66_FILE_HEADER;
             for (int reading = 0; reading < 2; ++reading) {
               ss.Rewind();
               test::read_everything(ss, USHORT);
             }
           })
        .error_output;
  }
};

TEST_F(UnitWarnings, OnceAFileHoweverOftenItIsOpened) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string warning;
  };
  const Case cases[] = {
      {"a label field", damaged_label_unit(), kLabelWarning},
      {"two FILE-HEADERs, each told of", zero_sequence_unit(),
       kFileHeaderWarning + kFileHeaderWarning},
      {"a unit without its label", unlabelled_unit(),
       "Visible record length 128 exceeds max record length 0.{U}\n"},
      {"two templates' representation codes, each told of", invalid_repcode_unit(),
       kRepcodeWarning + kRepcodeWarning},
  };
  for (const Case& c : cases) {
    const std::string path = write_unit(c.what, c.bytes);
    EXPECT_EQ(printed_by_an_open(path), on_unit(c.warning, path)) << c.what;
    EXPECT_EQ(printed_by_an_open(path), "") << c.what;
    EXPECT_EQ(printed_by_an_open(path), "") << c.what;

    // Another file of the same bytes is another input.
    const std::string copy = write_unit((std::string(c.what) + " copy").c_str(), c.bytes);
    EXPECT_EQ(printed_by_an_open(copy), on_unit(c.warning, copy)) << c.what;
    EXPECT_EQ(printed_by_an_open(path), "") << c.what;
  }
}

TEST_F(UnitWarnings, AFileChangedBetweenOpensIsWarnedAboutAgain) {
  const std::string path = write_unit("changed.dlis", damaged_label_unit());
  EXPECT_EQ(printed_by_an_open(path), on_unit(kLabelWarning, path));

  // The same bytes written again in place: only the time of the change
  // tells the file apart.
  const auto before = std::filesystem::last_write_time(path);
  write_unit("changed.dlis", damaged_label_unit());
  std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
  EXPECT_EQ(printed_by_an_open(path), on_unit(kLabelWarning, path));
  EXPECT_EQ(printed_by_an_open(path), "");
}

TEST_F(UnitWarnings, MessageHooksHearEveryOpen) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string warning;
    size_t heard;  // by the hook, at each open that reads every record
  };
  // A reading parses each template attribute twice: as it reads it, and
  // again on the way past it to the next component.
  const Case cases[] = {
      {"a label field", damaged_label_unit(), kLabelWarning, 2},
      {"two templates' representation codes", invalid_repcode_unit(),
       kRepcodeWarning + kRepcodeWarning, 4},
  };
  for (const Case& c : cases) {
    const std::string path = write_unit(c.what, c.bytes);
    EXPECT_EQ(printed_by_an_open(path), on_unit(c.warning, path)) << c.what;
    for (int open = 0; open < 2; ++open) {
      parent_.clear();
      std::unique_ptr<f66_StorageSet> ss = make_storage_set();
      open_reader_at(*ss, path);
      test::read_everything(*ss, USHORT);
      EXPECT_EQ(parent_.messages().size(), c.heard) << c.what << " " << open;
    }
  }
}

}  // namespace
}  // namespace framesrv
