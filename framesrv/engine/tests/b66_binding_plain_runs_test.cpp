// Runs of plain records moved in one piece: the output is the record by
// record copy's, byte for byte, whether the segments read are the ones the
// copy lays (moved as they stand) or differ from them in any byte it writes.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/tests/binding_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
using test::counted_body;
using test::LogicalRecord;
using testsupport::Bytes;

class BindingPlainRuns : public test::BindingTest {
 protected:
  // Copies the unit at `input` into `name`, a unit of visible records of
  // `longest` bytes with or without trailing lengths: record by record,
  // or with the runs of plain records copied together. The records copied.
  uint32_t copy(const std::string& input, const char* name, int32_t version, uint32_t longest,
                int32_t trailing, bool runs) {
    std::unique_ptr<b66_Binding> source = make_binding();
    open_existing(*source, input);
    std::unique_ptr<b66_Binding> target = make_binding();
    open_new(*target, path_of(name), test::new_label(version, 1, kRecord, longest));
    target->OpenLogicalFile(trailing, 1);
    std::atomic<int> count{0};
    b66_RecordDescriptor d;
    d.explicitly_formatted = 1;
    while (source->NextLogicalRecord(&d) == 1) {
      source->CopyLogicalRecordBody(0, target.get(), &d);
      count.fetch_add(1);
      if (runs && d.explicitly_formatted == 0) {
        source->CopyPlainRecords(0, target.get(), nullptr, &count);
      }
      d = {};
      d.explicitly_formatted = 1;
    }
    target->CloseLogicalFile();
    return static_cast<uint32_t>(count.load());
  }

  // Both copies of `input` into units with and without trailing lengths:
  // the same bytes, every record counted.
  void expect_runs_copied_as_records(const std::string& input, int32_t version, uint32_t longest,
                                     uint32_t records) {
    for (int32_t trailing : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "copied with trailing lengths " << trailing);
      EXPECT_EQ(copy(input, "by_record.dlis", version, longest, trailing, false), records);
      EXPECT_EQ(copy(input, "in_runs.dlis", version, longest, trailing, true), records);
      EXPECT_EQ(testsupport::to_hex(unit_bytes(path_of("in_runs.dlis"))),
                testsupport::to_hex(unit_bytes(path_of("by_record.dlis"))));
    }
  }
};

TEST_F(BindingPlainRuns, RunsOfOneLengthFillTheOutputsVisibleRecordsAsRecordsDo) {
  // Records of one body length, as a copy writes them (so moved as they
  // stand), fill the output's visible records to every possible end: the
  // output's visible records shorter or longer than the input's, so that
  // runs meet their ends anywhere.
  for (int32_t version : {1, 2}) {
    for (int32_t written_trailing : {0, 1}) {
      for (const auto& [written, copied] : {std::pair{1024u, 256u}, std::pair{256u, 1024u}}) {
        for (std::size_t length = 1; length <= 40; length += 3) {
          SCOPED_TRACE(testing::Message()
                       << "V" << version << " trailing " << written_trailing << " visible records "
                       << written << " to " << copied << " body " << length);
          std::vector<LogicalRecord> records;
          records.push_back({true, 3, counted_body(30)});
          for (int k = 0; k < 60; ++k) {
            records.push_back({false, 0, counted_body(length, static_cast<uint8_t>(k))});
          }
          if (version == 2) records = test::as_read_from_v2(records);
          std::unique_ptr<b66_Binding> writer = make_binding();
          const std::string input = path_of("input.dlis");
          open_new(*writer, input, test::new_label(version, 1, kRecord, written));
          writer->OpenLogicalFile(written_trailing, 1);
          test::write_records(*writer, records);
          writer->CloseLogicalFile();
          writer.reset();
          expect_runs_copied_as_records(input, version, copied,
                                        static_cast<uint32_t>(records.size()));
        }
      }
    }
  }
}

TEST_F(BindingPlainRuns, SegmentsACopyLaysOtherwiseAreCopiedAsRecords) {
  // Runs of plain segments where one differs from what the copy lays: its
  // padding, its trailing length or (V2) its type byte; or has the same
  // length and another body and pad count.
  struct Case {
    const char* what;
    int version;
    std::size_t body;  // its length; 9 is padded by the copy, 24 not
    dlis::SegmentOptions odd;
    uint8_t type = 0;
    std::size_t odd_body = 0;  // the odd ones' body length, when not `body`
  };
  const std::vector<Case> cases = {
      {"as laid", 1, 24, {}},
      {"padded as laid", 1, 9, {}},
      {"pad bytes not zero", 1, 9, {.pad_bytes = Bytes{9, 9, 3}}},
      {"a pad byte not zero, long padding",
       1,
       1,
       {.pad_bytes = Bytes{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11}}},
      {"another body padded to the same length", 1, 9, {.pad = 1}, 0, 11},
      {"padded more", 1, 9, {.pad = 5}},
      {"padded though even", 1, 24, {.pad = 6}},
      {"trailing length wrong", 1, 24, {.trailing_length = true, .trailing_length_value = 31}},
      {"as laid V2", 2, 24, {.version = 2}},
      {"padded as laid V2", 2, 9, {.version = 2}},
      {"type byte set V2", 2, 24, {.version = 2}, 5},
      {"pad bytes not zero V2", 2, 9, {.pad_bytes = Bytes{1, 0, 0, 0, 5}, .version = 2}},
      {"a pad byte not zero before a trailing length V2",
       2,
       1,
       {.trailing_length = true, .pad_bytes = Bytes{3, 0, 0, 0, 5}, .version = 2}},
      {"trailing length wrong V2",
       2,
       24,
       {.trailing_length = true, .trailing_length_value = 40, .version = 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlis::SegmentOptions plain;
    plain.version = c.version;
    plain.trailing_length = c.odd.trailing_length;
    std::vector<Bytes> segments;
    for (int k = 0; k < 8; ++k) {
      const bool odd_one = k == 3 || k == 6;
      const std::size_t body = odd_one && c.odd_body != 0 ? c.odd_body : c.body;
      segments.push_back(dlis::segment(0, odd_one ? c.type : 0,
                                       counted_body(body, static_cast<uint8_t>(k)),
                                       odd_one ? c.odd : plain));
    }
    const Bytes visible =
        c.version == 2 ? dlis::visible_record_v2(segments) : dlis::visible_record(segments);
    Bytes unit = c.version == 2 ? [&] {
      dlis::LabelV2 label;
      label.max_record_length = 1024;
      label.set_identifier = "TEST SET";
      return dlis::storage_unit_label_v2(label);
    }()
                                : dlis::storage_unit_label(1, "V1.00", "RECORD", 1024, "TEST SET");
    unit.insert(unit.end(), visible.begin(), visible.end());
    expect_runs_copied_as_records(write_unit("odd.dlis", unit), c.version, 1024, 8);
  }
}

}  // namespace
}  // namespace framesrv
