// Visible records read in place: where the FILE device holds a visible
// record whole in its block read ahead, the binding reads it there, and
// every record it keeps takes its own copy before the block is read over.
// A unit read that way gives what the same unit gives read through a copy
// (a FILE unit open for reading and writing, a stream): the same records,
// bodies, addresses, ids, seeks back and rereads, also when it is cut short.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/tests/binding_test_support.h"
#include "platform/tape/sim_tape.h"

namespace framesrv {
namespace {
namespace in_place {

namespace dlis = testsupport::dlis;
using test::counted_body;
using testsupport::Bytes;

// What a reading gave, step by step.
using Trace = std::vector<std::string>;

// The record found by NextLogicalRecord's answer, its address when asked,
// and its body read in steps of 777 bytes; an id raised on the way ends
// the record.
void trace_record(b66_Binding& binding, int32_t found, const b66_RecordDescriptor& d,
                  bool addresses, Trace& trace) {
  if (found < 0) return;
  if (found == 0) {
    trace.push_back("end");
    return;
  }
  std::string line = "record " + std::to_string(d.type) + (d.explicitly_formatted ? " EFLR" : "");
  if (addresses) {
    b66_VirtualAddress va;
    binding.QryCurrentLogicalRecordVA(&va);
    line += " at " + std::to_string(va.device_position[0]) + "/" +
            std::to_string(va.device_position[1]) + "+" + std::to_string(va.first_segment_offset);
  }
  trace.push_back(line);
  Bytes body;
  Bytes chunk(777);
  try {
    int32_t end = 0;
    while (end == 0) {
      uint32_t left = 0;
      const uint32_t got = binding.ReadLogicalRecordBytes(chunk.data(), 777, 0, &left, &end);
      body.insert(body.end(), chunk.begin(), chunk.begin() + got);
    }
  } catch (const e66_Exception& thrown) {
    trace.push_back("body id " + std::to_string(thrown.id()));
  }
  trace.push_back("body " + std::string(body.begin(), body.end()));
}

// NextLogicalRecord's answer, or -1 with the id it raised.
int32_t next_or_id(b66_Binding& binding, b66_RecordDescriptor& d, Trace& trace) {
  try {
    return binding.NextLogicalRecord(&d);
  } catch (const e66_Exception& thrown) {
    trace.push_back("id " + std::to_string(thrown.id()));
    return -1;
  }
}

// Every record to the end, each read twice; where addresses are asked,
// some records are then sought again by address (the first, one in the
// middle, the last) and the last one read again.
Trace read_traced(b66_Binding& binding, bool addresses) {
  Trace trace;
  std::vector<b66_VirtualAddress> addressed;
  for (int turn = 0; turn < 5000; ++turn) {
    b66_RecordDescriptor d;
    const int32_t found = next_or_id(binding, d, trace);
    if (found < 0) continue;
    if (found == 1 && addresses) {
      b66_VirtualAddress va;
      binding.QryCurrentLogicalRecordVA(&va);
      addressed.push_back(va);
    }
    trace_record(binding, found, d, addresses, trace);
    if (found == 0) break;
    // Read again from the visible records kept (the next ones read since).
    binding.RereadLogicalRecord();
    b66_RecordDescriptor again;
    trace_record(binding, next_or_id(binding, again, trace), again, addresses, trace);
  }
  if (!addresses || addressed.empty()) return trace;
  for (const std::size_t index : {std::size_t{0}, addressed.size() / 2, addressed.size() - 1}) {
    try {
      binding.SeekVA(&addressed[index]);
      b66_RecordDescriptor d;
      const int32_t found = next_or_id(binding, d, trace);
      trace_record(binding, found, d, true, trace);
    } catch (const e66_Exception& thrown) {
      trace.push_back("seek id " + std::to_string(thrown.id()));
    }
  }
  binding.RereadLogicalRecord();
  for (int again = 0; again < 2; ++again) {
    b66_RecordDescriptor d;
    const int32_t found = next_or_id(binding, d, trace);
    trace_record(binding, found, d, true, trace);
  }
  return trace;
}

class BindingInPlace : public test::BindingTest {
 protected:
  // The unit read from a FILE in that mode, its ids at the end.
  Trace read_file(const Bytes& unit, int32_t mode) {
    std::unique_ptr<b66_Binding> binding = make_binding();
    open_existing(*binding, write_unit("unit.dlis", unit), mode);
    parent_.clear();
    Trace trace = read_traced(*binding, true);
    for (const uint32_t id : parent_.ids()) trace.push_back("noticed " + std::to_string(id));
    return trace;
  }

  // The unit read from a stream (no addresses there).
  Trace read_stream(const Bytes& unit) {
    std::FILE* stream = std::tmpfile();
    std::fwrite(unit.data(), 1, unit.size(), stream);
    std::rewind(stream);
    std::unique_ptr<b66_Binding> binding = make_binding();
    v66_StorageUnitLabel label{};
    v66_DeviceAccess access = test::access_record("", "CONNECT", kReadShared, stream);
    binding->OpenStorageUnit(&label, &access);
    parent_.clear();
    Trace trace = read_traced(*binding, false);
    for (const uint32_t id : parent_.ids()) trace.push_back("noticed " + std::to_string(id));
    return trace;
  }

  // The unit read from a FILE open for reading, addresses left out.
  Trace read_file_without_addresses(const Bytes& unit) {
    std::unique_ptr<b66_Binding> binding = make_binding();
    open_existing(*binding, write_unit("unit.dlis", unit));
    parent_.clear();
    Trace trace = read_traced(*binding, false);
    for (const uint32_t id : parent_.ids()) trace.push_back("noticed " + std::to_string(id));
    return trace;
  }
};

// About 900 KB: visible records of up to 8 KiB across the device's blocks
// read ahead (64, 128 and 256 KiB), records of one to six visible records.
dlis::DlisFile large_unit() {
  dlis::DlisFile file({.max_visible_record_length = 8192});
  file.label(1, "IN PLACE SET").eflr(0, dlis::file_header_body(1, "MAIN"));
  for (int k = 0; k < 300; ++k) {
    file.iflr(static_cast<uint8_t>(k % 5),
              counted_body(static_cast<std::size_t>(k * 613 % 9000 + 1), static_cast<uint8_t>(k)));
  }
  return file;
}

TEST_F(BindingInPlace, AUnitReadInPlaceReadsAsOneReadThroughACopy) {
  const Bytes whole = large_unit().bytes();
  struct Case {
    const char* what;
    std::size_t length;
  };
  const Case cases[] = {
      {"whole", whole.size()},
      {"cut inside a visible record's body", whole.size() * 2 / 3},
      {"cut inside a visible record's header", 80 + 8192 * 40 + 2},
      {"cut at the end of a visible record", 80 + 8192 * 70},
      {"cut inside the first block read ahead", 40000},
  };
  for (const Case& c : cases) {
    const Bytes unit(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.length));
    const Trace in_place = read_file(unit, kReadShared);
    ASSERT_GT(in_place.size(), 10u) << c.what;
    EXPECT_EQ(in_place, read_file(unit, kReadWriteExistingShared)) << c.what;
    EXPECT_EQ(read_file_without_addresses(unit), read_stream(unit)) << c.what;
  }
}

TEST_F(BindingInPlace, ARecordGoingOnInTheNextUnitReadsAsThroughACopy) {
  // The unit's visible records split over two units; the records cut by
  // the split go on in the second, which the end-of-unit callback opens
  // while visible records of the first are kept.
  const std::vector<testsupport::Block> blocks = large_unit().blocks();
  for (const std::size_t split : {std::size_t{20}, std::size_t{61}}) {
    Bytes first = blocks[0].data;
    Bytes second = dlis::storage_unit_label(2, "V1.00", "RECORD", 8192, "IN PLACE SET");
    for (std::size_t i = 1; i < blocks.size(); ++i) {
      Bytes& unit = i <= split ? first : second;
      unit.insert(unit.end(), blocks[i].data.begin(), blocks[i].data.end());
    }
    const std::string first_path = write_unit("first.dlis", first);
    const std::string second_path = write_unit("second.dlis", second);
    const auto read_both = [&](int32_t mode) {
      test::NextUnit next{.name = second_path, .mode = mode};
      std::unique_ptr<b66_Binding> binding = make_binding();
      const b66_EndOfUnitCallback callback{test::open_next_unit, &next};
      binding->SetEndOfUnitCallback(&callback);
      open_existing(*binding, first_path, mode);
      parent_.clear();
      Trace trace = read_traced(*binding, false);
      for (const uint32_t id : parent_.ids()) trace.push_back("noticed " + std::to_string(id));
      trace.push_back("units " + std::to_string(next.calls));
      return trace;
    };
    const Trace in_place = read_both(kReadShared);
    ASSERT_GT(in_place.size(), 10u) << split;
    EXPECT_EQ(in_place, read_both(kReadWriteExistingShared)) << split;
  }
}

TEST_F(BindingInPlace, AFileAndATapeWrittenAlikeReadAlike) {
  // The same records written to a FILE unit and to a tape: the file read in
  // place, the tape (whose device copies) record for record.
  std::vector<test::LogicalRecord> records = {{true, 0, counted_body(60, 9)}};
  for (int k = 0; k < 300; ++k) {
    records.push_back(
        {false, static_cast<uint8_t>(k % 5),
         counted_body(static_cast<std::size_t>(k * 613 % 9000 + 1), static_cast<uint8_t>(k))});
  }
  const std::string file = path_of("written.dlis");
  const std::string tape = path_of("written.tap");
  {
    platform::SimTape blank(tape, {.capacity = 4 << 20});
    ASSERT_TRUE(blank.open(platform::TapeMode::read_write).ok());
  }
  for (const auto& [name, driver] : {std::pair{file, "FILE"}, std::pair{"sim:" + tape, "TAPE"}}) {
    std::unique_ptr<b66_Binding> writer = make_binding();
    open_new(*writer, name, test::new_label(1, 1, kRecord, 8192), kWriteNewShared, driver);
    writer->OpenLogicalFile(0, 1);
    test::write_records(*writer, records);
    writer->CloseLogicalFile();
    writer->CloseStorageUnit();
  }
  const auto read = [&](const std::string& name, const char* driver) {
    std::unique_ptr<b66_Binding> binding = make_binding();
    open_existing(*binding, name, kReadShared, driver);
    parent_.clear();
    Trace trace = read_traced(*binding, false);
    for (const uint32_t id : parent_.ids()) trace.push_back("noticed " + std::to_string(id));
    return trace;
  };
  const Trace in_place = read(file, "FILE");
  ASSERT_GT(in_place.size(), 600u);
  EXPECT_EQ(in_place, read("sim:" + tape, "TAPE"));
}

}  // namespace in_place
}  // namespace
}  // namespace framesrv
