// Read filters: which sets a reader builds, by the newest filter that
// matches.

#include "wellio/readwrite/read_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/wildcard_pattern.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/reader_setup.h"
#include "wellio/record_io/pending_blocks.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {
namespace {

using test::Bytes;
namespace dlis = testsupport::dlis;
namespace rw_codes = readwrite_codes;

// These tests define read filters on a unit with RDFILT and check which sets they let through.
// Most ask LUENAB directly, giving a set's type, name, file number, file name and record type, so
// no file has to be read; the last test runs a real read and looks at the sets in the store.
// Filters hang on the unit's descriptor as pending blocks, so they must be defined before the read
// they steer, and they go when the unit is closed or its blocks are freed.
class ReadFilterTest : public test::ReaderTest {
 protected:
  // The unit is reserved but no file is opened on it, which is enough for RDFILT and LUENAB.
  int32_t new_lu() {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, 0, status);
    return lu;
  }
};

// The defaults match any set: "*" for the texts and -1 for the record type. An enable of 0 skips
// what matches, and 1 reads it.
struct FilterDefinition {
  std::string type;
  std::string name = "*";
  std::string number = "*";
  std::string file = "*";
  int32_t record_type = -1;
  int32_t enable = 0;
  // The substring wildcard in force when the filter is defined.
  char wildcard = '*';
};

// One set put to LUENAB; read is the answer expected for it.
struct Question {
  std::string type;
  std::string name = "S1";
  int32_t number = 1;
  std::string file = "MAIN";
  int32_t record_type = 3;
  bool read = true;
};

struct FilterCase {
  const char* what;
  std::vector<FilterDefinition> filters;
  std::vector<Question> questions;
};

TEST_F(ReadFilterTest, TheNewestMatchingFilterDecides) {
  // The order of the filters matters, as the newest match wins. In the third case FRAME matches
  // only the oldest filter, "*", and is skipped, while CHANNEL meets its own newer filter first
  // and is read. FILE-HEADER, ORIGIN and UPDATE are read even though "*" covers them. In a
  // question, a file number or record type of -1 matches whatever the filter states.
  const FilterCase cases[] = {
      {"no filter", {}, {{"CHANNEL"}, {"TOOL"}, {"ORIGIN"}}},
      {"CHANNEL skipped",
       {{.type = "CHANNEL"}},
       {{.type = "CHANNEL", .read = false},
        {.type = "channel", .read = false},
        {.type = "TOOL"},
        {.type = "FRAME"}}},
      {"everything skipped, then CHANNEL and TOOL read",
       {{.type = "*"}, {.type = "CHANNEL", .enable = 1}, {.type = "TOOL", .enable = 1}},
       {{.type = "CHANNEL"},
        {.type = "TOOL"},
        {.type = "FRAME", .read = false},
        {.type = "PARAMETER", .read = false},
        {.type = "FILE-HEADER"},
        {.type = "ORIGIN"},
        {.type = "UPDATE"}}},
      {"a filter of file 2",
       {{.type = "CHANNEL", .number = "2"}},
       {{.type = "CHANNEL", .number = 1},
        {.type = "CHANNEL", .number = 2, .read = false},
        {.type = "CHANNEL", .number = -1, .read = false}}},
      {"file name, record type and set name",
       {{.type = "*", .name = "A*", .file = "MA*", .record_type = 3}},
       {{.type = "CHANNEL", .name = "ALPHA", .read = false},
        {.type = "CHANNEL", .name = "BETA"},
        {.type = "CHANNEL", .name = "ALPHA", .file = "OTHER"},
        {.type = "CHANNEL", .name = "ALPHA", .record_type = 4},
        {.type = "CHANNEL", .name = "ALPHA", .record_type = -1, .read = false}}},
      {"a filter made under %",
       {{.type = "CHAN%", .name = "%", .number = "%", .file = "%", .wildcard = '%'}},
       {{.type = "CHANNEL", .read = false}, {.type = "TOOL"}}},
      {"a * made under % is no wildcard",
       {{.type = "*", .name = "%", .number = "%", .file = "%", .wildcard = '%'}},
       {{.type = "CHANNEL"}, {.type = "*", .read = false}}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new unit for each case keeps the filters of one case out of the next.
    const int32_t lu = new_lu();
    int32_t status = -1;
    for (const FilterDefinition& f : c.filters) {
      // The wildcard is changed only while the filter is defined and put back before the
      // questions. A filter of "CHAN%" must therefore match by the wildcard it was made under, and
      // a "*" made under % stands for itself.
      SETWLD("*", std::string(1, f.wildcard), status);
      RDFILT(lu, f.type, f.name, f.number, f.file, f.record_type, f.enable, status);
      EXPECT_EQ(status, 0) << f.type;
      SETWLD(std::string(1, f.wildcard), "*", status);
    }
    for (const Question& q : c.questions) {
      EXPECT_EQ(LUENAB(lu, q.type, q.name, q.number, q.file, q.record_type, status), q.read)
          << q.type << " " << q.name << " " << q.number << " " << q.file << " " << q.record_type;
    }
    // The caller's wildcards are in force again.
    int32_t substring_on = 0;
    int32_t single_on = 0;
    TextBuffer<1> substring;
    TextBuffer<1> single;
    GETWLD(substring_on, single_on, substring.text_arg(), single.text_arg());
    EXPECT_EQ(substring.view(), "*");
    EXPECT_EQ(single.view(), "?");
    RETDLU(lu, status);
  }
}

TEST_F(ReadFilterTest, FileHeaderOriginAndUpdateCannotBeFilteredOut) {
  const int32_t lu = new_lu();
  // The mixed case shows that the types are compared without regard to case; the signals then give
  // them in capitals.
  for (const char* type : {"origin", "FILE-HEADER", "Update"}) {
    int32_t status = -1;
    RDFILT(lu, type, "*", "*", "*", -1, 0, status);
    EXPECT_EQ(status, rw_codes::kCannotFilter) << type;
  }
  const std::vector<test::Signalled> refused = test::signals(rw_codes::kCannotFilter);
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(refused[0].routine, "RDFILT");
  EXPECT_EQ(refused[0].args, std::vector<std::string>{"ORIGIN"});
  EXPECT_EQ(refused[2].args, std::vector<std::string>{"UPDATE"});
  // A refused filter leaves no block on the unit.
  EXPECT_EQ(at(lu_row(lu)->descriptor, lu_record_words::kPendingBlocks), 0);
  // Enabling them is accepted and changes nothing.
  int32_t status = -1;
  RDFILT(lu, "ORIGIN", "*", "*", "*", -1, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(LUENAB(lu, "ORIGIN", "X", 1, "F", 1, status));
}

TEST_F(ReadFilterTest, AnUnreadableFileNumberIsZero) {
  const int32_t lu = new_lu();
  int32_t status = -1;
  // The bad number is reported, but the filter is still made, with file number 0. File 1 is
  // therefore read below and file 0 is skipped.
  RDFILT(lu, "CHANNEL", "*", "two", "*", -1, 0, status);
  EXPECT_EQ(status, kStatusTextNotNumber);
  EXPECT_TRUE(LUENAB(lu, "CHANNEL", "S", 1, "F", 3, status));
  EXPECT_FALSE(LUENAB(lu, "CHANNEL", "S", 0, "F", 3, status));
}

TEST_F(ReadFilterTest, BadLusAreRefusedAndAnswerTrue) {
  int32_t status = -1;
  RDFILT(40, "CHANNEL", "*", "*", "*", -1, 0, status);
  EXPECT_EQ(status, 331476);
  // With no usable unit there are no filters to ask, so the answer is to read, and the status
  // carries the error.
  EXPECT_TRUE(LUENAB(5, "CHANNEL", "S", 1, "F", 3, status));
  EXPECT_EQ(status, 331492);
}

// The filters go with the unit: closing it frees their blocks.
TEST_F(ReadFilterTest, ClosingTheUnitFreesTheFilters) {
  const int32_t lu = open_input(test::unit_of({{}}).bytes());
  int32_t status = -1;
  // Free words in the memory pool. The call overwrites the test's status, which is captured by
  // reference.
  const auto free_now = [&] {
    int32_t blocks = 0;
    int32_t words = 0;
    int32_t largest = 0;
    LMMSTS(blocks, words, largest, status);
    return words;
  };
  // The patterns' string items stay with the library; a first round makes
  // them.
  RDFILT(lu, "CHANNEL", "*", "*", "*", -1, 0, status);
  RDFILT(lu, "TOOL", "T*", "3", "MAIN", 5, 1, status);
  LUFRBK(lu, status);
  // The baseline is taken after the first round is freed; taken earlier, the lasting string items
  // would make the later counts differ.
  const int32_t before = free_now();
  RDFILT(lu, "CHANNEL", "*", "*", "*", -1, 0, status);
  RDFILT(lu, "TOOL", "T*", "3", "MAIN", 5, 1, status);
  EXPECT_LT(free_now(), before);
  LUFRBK(lu, status);
  EXPECT_EQ(free_now(), before);
  // LUFRBK has just emptied the unit, so a new filter is needed to give CLSSU something to free.
  RDFILT(lu, "CHANNEL", "*", "*", "*", -1, 0, status);
  CLSSU(lu, 0, status);
  EXPECT_EQ(at(lu_row(lu)->descriptor, lu_record_words::kPendingBlocks), 0);
}

TEST_F(ReadFilterTest, AFilteredSetIsNotBuilt) {
  const int32_t lu = open_input(
      test::unit_of({{.sets = {{dlis::kChannelType, dlis::channel_body({{.name = {1, 0, "GR"}}})},
                              {dlis::kFrameType, dlis::frame_body({{.name = {1, 0, "F"}}})}}}})
          .bytes());
  int32_t status = -1;
  // The filter has to be in place before RDFILE meets the CHANNEL set; the FRAME set matches no
  // filter and is built.
  RDFILT(lu, "CHANNEL", "*", "*", "*", -1, 0, status);
  const int32_t context = new_context();
  int32_t sequence = 0;
  TextBuffer<65> name;
  OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
  int32_t last_type = 0;
  RDFILE(context, lu, 2, last_type, status);
  // The file is built with no frames, so the read ends without data.
  EXPECT_EQ(status, rw_codes::kNoData);
  EXPECT_EQ(test::sets_of_file(context),
            (std::vector<test::StoredSet>{{"FILE-HEADER", "", 1}, {"ORIGIN", "", 1},
                                          {"FRAME", "", 1}}));
  const std::vector<test::Signalled> filtered = test::signals(rw_codes::kRecordFiltered);
  // One signal, for the CHANNEL record; the sets that were built raise none.
  ASSERT_EQ(filtered.size(), 1u);
  EXPECT_EQ(filtered[0].args, (std::vector<std::string>{std::to_string(lu), "3", "CHANNEL", ""}));
}

}  // namespace
}  // namespace wellio
