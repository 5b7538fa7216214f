// Faults met in a unit's bytes while its records are read (a segment or
// encryption packet whose length does not fit, a date field out of range)
// are printed with the unit's name after their text: a program reading
// several inputs tells the user which one is damaged. The message hooks get
// the id and arguments as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/tests/engine_test_support.h"
#include "framesrv/engine/tests/storage_set_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
using testsupport::Bytes;

// The label, then the first visible record's header: the first segment's
// header follows (its length, its attributes, its type).
constexpr size_t kFirstSegment = 80 + 4;

// A FILE-HEADER and an ORIGIN set whose CREATION-TIME (DTIME) is `date`.
Bytes dated_unit(const Bytes& date) {
  const Bytes origin = dlis::Eflr()
                           .set("ORIGIN")
                           .attribute({.label = "CREATION-TIME", .representation_code = 21})
                           .object({1, 0, "DEFINING ORIGIN"})
                           .attribute({.value = date})
                           .bytes();
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(1, "TEST SET")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, origin);
  return file.bytes();
}

const Bytes kGoodDate{98, 0x01, 2, 0, 0, 0, 0, 0};

// The first segment's length below the shortest a segment has.
Bytes short_segment_unit() {
  Bytes bytes = dated_unit(kGoodDate);
  bytes[kFirstSegment] = 0;
  bytes[kFirstSegment + 1] = 2;
  return bytes;
}

// The first segment says it starts with an encryption packet: the packet's
// size is then the body's first two bytes, far more than the segment holds.
Bytes oversized_packet_unit() {
  Bytes bytes = dated_unit(kGoodDate);
  bytes[kFirstSegment + 2] |= kSegmentPacket;
  return bytes;
}

// Every component of the reader, with the dates among the attribute values
// read as dates.
void read_with_dates(f66_StorageSet& ss) {
  test::ValueShapes shapes;
  for (;;) {
    f66_Component c;
    c.kind = F66_ANY_COMPONENT;
    const int32_t result = ss.ReadComponent(&c);
    if (result == 0) return;
    if (result == 3) continue;
    const test::ValueShapes::Shape shape = shapes.next(c);
    if (c.kind == F66_ATTRIBUTE && c.attribute.value_present != 0 && shape.code == DTIME) {
      std::vector<e66_DTIME> dates(shape.count);
      ss.ReadValues(dates.data(), DTIME, 0, shape.count, DTIME);
    }
  }
}

class FaultsNamingTheUnit : public test::StorageSetTest {
 protected:
  // What reading every record of the unit printed, in a storage set whose
  // messages nobody swallows.
  std::string printed_by_reading(const std::string& path) {
    test::Node printing_parent(nullptr);
    return test::run_capturing([&] {
             f66_StorageSet ss(&printing_parent);
             open_reader_at(ss, path);
             read_with_dates(ss);
           })
        .error_output;
  }
};

TEST_F(FaultsNamingTheUnit, EndWithTheUnitsName) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string text;  // the line's text before the unit's name
    uint32_t id;       // what the hooks hear
  };
  const Case cases[] = {
      {"a segment shorter than its header", short_segment_unit(),
       "Invalid logical record segment length, 2.", B66::BadSegmentLength},
      {"a packet larger than its segment", oversized_packet_unit(),
       "Invalid encryption packet size, 61451.", B66::BadPacketSize},
      {"a date's day 0", dated_unit({98, 0x01, 0, 0, 0, 0, 0, 0}),
       "Day value 0 invalid. Value 1 used instead.", E66::InvalidDTIMEValue},
  };
  for (const Case& c : cases) {
    const std::string path = write_unit(c.what, c.bytes);
    const std::string line = c.text + " On storage unit \"" + path + "\".\n";
    const std::string printed = printed_by_reading(path);
    EXPECT_NE(printed.find(line), std::string::npos) << c.what << ": " << printed;

    parent_.clear();
    test::run_capturing([&] {
      std::unique_ptr<f66_StorageSet> ss = make_storage_set();
      open_reader_at(*ss, path);
      read_with_dates(*ss);
    });
    std::vector<uint32_t> heard;
    for (const auto& m : parent_.messages()) heard.push_back(m.id);
    EXPECT_NE(std::find(heard.begin(), heard.end(), c.id), heard.end()) << c.what;
  }
}

}  // namespace
}  // namespace framesrv
