// LIS type-47 records carried through "47DU" sets: read into the store with
// their blocks, written back byte for byte, refused when their blocks are
// not the reader's, and the blocks freed with their file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/readwrite/type47_records.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/store_clearing.h"

namespace wellio {
namespace {

using test::Bytes;
using test::LisRecord;
using test::signalled;
using test::signals;
namespace lis = testsupport::lis;
namespace dump_codes = readwrite_codes;

// These tests take LIS type-47 records through the reader and writer and compare the result with
// the bytes put in. A record body is built with known sizes and byte runs, read from a unit by
// dump_read, and inspected through a context standing on the first object of the "47DU" set. That
// object holds handles to blocks kept apart from the store, so the tests follow both the attribute
// values and the count from type47_blocks_held. Writing goes through WRTSET or straight to W747,
// and the closed output is read back as records.
Bytes filled(std::size_t count, uint8_t first) {
  Bytes bytes(count);
  for (std::size_t k = 0; k < count; ++k) bytes[k] = static_cast<uint8_t>(first + k);
  return bytes;
}

// A type-47 body with TSIZ 16, MSIZ 8 and `t_bytes` bytes of T data.
Bytes table_dump(std::size_t t_bytes) {
  // The T data goes in as one run of bytes, which the reader cuts at TSIZ 16: 48 bytes give three
  // blocks, 40 give two with 8 bytes left over, and 0 give none.
  return lis::type47_body({.identifier = "TDMP",
                           .form = 2,
                           .t_size = 16,
                           .m_size = 8,
                           .m_block = filled(8, 0xA0),
                           .t_blocks = {filled(t_bytes, 1)}});
}

class LisType47Test : public test::LisTest {
 protected:
  // The unit's file read; a block on the first object of its "47DU" set.
  int32_t dump_read(const Bytes& body, int32_t& status) {
    // The status of the read goes back to the caller unchecked, because a cut record is expected
    // to end differently from a whole one.
    const int32_t lu = lis_input(test::lis_unit_with({{lis::kTableDumpType, body}}).bytes());
    const int32_t file = read_static_records(lu, status);
    const int32_t object = new_context(file);
    EXPECT_TRUE(test::on_first_object(object, "47DU"));
    return object;
  }
};

TEST_F(LisType47Test, ARecordOfWholeBlocksIsReadAndWrittenBackByteForByte) {
  int32_t status = -1;
  const int32_t object = dump_read(table_dump(48), status);
  // RDFILE notes that a data record came without a data format
  // specification.
  EXPECT_EQ(status, record_layer_codes::kMissingDataFormat);
  EXPECT_EQ(test::cursor_text_of(CGTSNM, object), "2");
  EXPECT_EQ(test::cursor_text_of(CGTOID, object), "TDMP");
  EXPECT_EQ(test::integer_value(object, "FORM"), 2);
  EXPECT_EQ(test::integer_value(object, "TSIZ"), 16);
  EXPECT_EQ(test::integer_value(object, "MSIZ"), 8);
  // 48 bytes of T data at 16 bytes a block make three handles.
  EXPECT_EQ(IGTCT(object, "OHT", status), 3);
  // Three T blocks and the one M block.
  EXPECT_EQ(type47_blocks_held(), 4u);

  int32_t file = -1;
  const int32_t out = started_output("out.lis", file);
  WRTSET(object, out, status);
  EXPECT_EQ(status, 0);
  const std::vector<LisRecord> written = without_headers(closed_records(out, "out.lis"));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].type, 47);
  // The byte runs differ from place to place (T data counts up from 1, the M block from 0xA0), so
  // swapped or shifted blocks would fail here.
  EXPECT_EQ(Bytes(written[0].body.begin(), written[0].body.end()), table_dump(48));
}

TEST_F(LisType47Test, ALastBlockCutShortFailsTheRecordAfterTheTemplate) {
  int32_t status = -1;
  // 40 bytes hold two blocks of 16, and the last 8 bytes are too few for a third.
  const int32_t object = dump_read(table_dump(40), status);
  // RDFILE reads on past a static record its reader refused.
  ASSERT_EQ(signals(dump_codes::kUnableToProcessRecord).size(), 1u);
  EXPECT_EQ(signals(dump_codes::kUnableToProcessRecord)[0].routine, "R747");
  EXPECT_EQ(signals(dump_codes::kUnableToProcessRecord)[0].args.at(3), "47");
  // The set and the two whole blocks stay.
  EXPECT_EQ(IGTCT(object, "OHT", status), 2);
  // Two T blocks and the M block; the cut block leaves nothing held.
  EXPECT_EQ(type47_blocks_held(), 3u);

  // R747 on the record itself answers the failure.
  const int32_t lu =
      lis_input(test::lis_unit_with({{lis::kTableDumpType, table_dump(40)}}).bytes(), "again.lis");
  // A second unit under another file name is opened here, so that the record can be handed to R747
  // directly instead of through RDFILE.
  const int32_t file = open_next(lu, &status);
  int32_t type = 0;
  const int32_t ld = lu_row(lu)->descriptor;
  // R747 works on the unit's current record, so SLUREA must first move to it and give its type.
  SLUREA(ld, type, status);
  ASSERT_EQ(type, 47);
  R747(file, ld, status);
  EXPECT_EQ(status, dump_codes::kTemplateBuilt);
}

TEST_F(LisType47Test, AnObjectWithoutTBlocksWritesItsHeadAndMBlock) {
  int32_t status = -1;
  const int32_t object = dump_read(table_dump(0), status);
  EXPECT_EQ(status, record_layer_codes::kMissingDataFormat);
  // With no T data the object gets no OHT handles at all, rather than a count of zero.
  EXPECT_EQ(test::header_value(object, "OHT"), "absent");
  int32_t file = -1;
  const int32_t out = started_output("out.lis", file);
  WRTSET(object, out, status);
  EXPECT_EQ(status, 0);
  const std::vector<LisRecord> written = without_headers(closed_records(out, "out.lis"));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(Bytes(written[0].body.begin(), written[0].body.end()), table_dump(0));
}

TEST_F(LisType47Test, HandlesTheReaderDidNotMakeOrBlocksTooShortAreRefused) {
  struct Case {
    std::string what;
    std::string label;
    int32_t element;
    int32_t value;  // -1: the handle of the M block
  };
  // The object read has TSIZ 16 and MSIZ 8, so 17 and 9 each ask for one byte more than a block
  // holds, and 256 is one past the largest byte. The unknown handle goes into element 2, behind a
  // good first one, so checking the first handle alone would not be enough.
  const std::vector<Case> cases = {{"a handle of no block", "OHT", 2, 424242},
                                   {"the M block as a T block", "OHT", 1, -1},
                                   {"T blocks larger than they are", "TSIZ", 1, 17},
                                   {"an M block larger than it is", "MSIZ", 1, 9},
                                   {"a size no byte holds", "FORM", 1, 256}};
  for (const Case& c : cases) {
    int32_t status = -1;
    const int32_t object = dump_read(table_dump(48), status);
    // The M block's handle is known only once the record is read, so the table marks it with -1
    // and it is looked up here.
    const int32_t value = c.value == -1 ? test::integer_value(object, "OHM") : c.value;
    SETIVL(object, value, c.label, 0, c.element, "\"", status);
    int32_t file = -1;
    // The case's index names the output, out0.lis to out4.lis. It comes from the address of c, so
    // c must stay a reference into the vector.
    const std::string name = "out" + std::to_string(&c - cases.data()) + ".lis";
    const int32_t out = started_output(name, file);
    WRTSET(object, out, status);
    EXPECT_TRUE(is_failure(status)) << c.what;
    ASSERT_EQ(signals(dump_codes::kRecordNotProcessed).size(), 1u) << c.what;
    EXPECT_EQ(signals(dump_codes::kRecordNotProcessed)[0].routine, "W747");
    EXPECT_EQ(signals(dump_codes::kRecordNotProcessed)[0].args,
              (std::vector<std::string>{std::to_string(out), "47"}));
    // A refused object leaves no part of a record behind in the output.
    EXPECT_EQ(without_headers(closed_records(out, name)), std::vector<LisRecord>{}) << c.what;
    int32_t released = -1;
    RETDLU(out, released);
    // Signals pile up over the rounds, and the count of one above holds only if each round starts
    // with none.
    signalled.clear();
  }
}

TEST_F(LisType47Test, ClearingTheFileFreesItsBlocks) {
  int32_t status = -1;
  const int32_t object = dump_read(table_dump(48), status);
  // The handle is taken before CLRFIL, since the object it is read from goes with the file.
  const int32_t handle = test::integer_value(object, "OHT", 3);
  EXPECT_EQ(type47_blocks_held(), 4u);
  CLRFIL(object, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(type47_blocks_held(), 0u);
  // A set that names the freed blocks no longer writes them.
  int32_t file = -1;
  const int32_t out = started_output("out.lis", file);
  // This set is made by hand to carry the old handle. MSIZ will be 0 and there is no OHM, which
  // leaves the T block as the one block it refers to.
  const int32_t set = new_set(
      file, "47DU", "1", {{"FORM", 66, 1}, {"TSIZ", 79, 1}, {"OHT", 73, 1}, {"MSIZ", 66, 1}}, 47);
  const int32_t stated = new_object(set, IGTDOR(file, status), "TDMP");
  for (const auto& [label, value] : std::vector<std::pair<std::string, int32_t>>{
           {"FORM", 2}, {"TSIZ", 16}, {"MSIZ", 0}, {"OHT", handle}}) {
    SETIVL(stated, value, label, 0, 1, "\"", status);
  }
  // W747 is called directly here, so its own status is seen instead of that of WRTSET.
  W747(set, lu_row(out)->descriptor, status);
  EXPECT_EQ(status, dump_codes::kRecordNotProcessed);
}

TEST_F(LisType47Test, ADlisLuIsRefused) {
  const int32_t lu = output_unit("out.dlis");
  int32_t status = -1;
  // The context is new and stands on no set, yet the answer is about the unit's format, so the
  // format is checked first.
  W747(new_context(), lu_row(lu)->descriptor, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  EXPECT_EQ(signals(record_layer_codes::kOnlyOnFormat).at(0).args,
            (std::vector<std::string>{"W747", "LIS"}));
  R747(new_context(), lu_row(lu)->descriptor, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
}

}  // namespace
}  // namespace wellio
