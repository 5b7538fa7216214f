// Truncated and bit-flipped units (fixed seed) fed to OPNFIL, RDGDB, RDFILE
// and CLSFIL: every call ends in a status of the catalogue, never a crash,
// a hang or a sanitizer report, the store stays whole, and releasing the LU
// takes its files out of the store again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random/random_source.h"
#include "wellio/readwrite/file_closing.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/reader_setup.h"
#include "wellio/record_io/tests/library_holdings.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::Bytes;
namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
namespace rw_codes = readwrite_codes;

// A DLIS storage unit label is 80 bytes long. Damage starts behind it, so the label itself stays
// intact in every damaged unit.
constexpr std::size_t kLabelBytes = 80;
constexpr int kDamagedUnits = 240;
constexpr int kMostCalls = 200;

// Sets with values of many codes: texts short and long, integers, reals,
// times, object names, and a second file.
Bytes rich_unit() {
  dlis::Eflr parameters;
  // The second object overrides this first attribute with one FSINGL in inches and gives nothing
  // for the other four, so the reader has to fall back on the template for them.
  parameters.set("PARAMETER", "P")
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "VALUES", .count = 3, .representation_code = rp66::FDOUBL,
                  .units = "m"})
      .attribute({.label = "WHEN", .representation_code = rp66::DTIME})
      .attribute({.label = "LINK", .representation_code = rp66::OBNAME})
      .attribute({.label = "FLAGS", .count = 2, .representation_code = rp66::STATUS})
      .object({1, 0, "DEPTH"})
      .attribute({.value = rp66::encode(rp66::ASCII, {std::string(400, 'd')})})
      .attribute({.value = rp66::encode(rp66::FDOUBL, {1.5, -2.25, 1e10})})
      .attribute({.value = rp66::encode(rp66::DTIME, {rp66::DateTime{2001, 1, 5, 6, 7, 8, 9, 10}})})
      .attribute({.value = rp66::encode(rp66::OBNAME, {rp66::ObName{1, 0, "GR"}})})
      .attribute({.value = Bytes{1, 0}})
      .object({1, 1, "SIZE"})
      .attribute({.count = 1, .representation_code = rp66::FSINGL, .units = "in",
                  .value = rp66::encode(rp66::FSINGL, {8.5})});
  // With its 400-character text and 24 bytes of doubles, the parameter set outgrows a visible
  // record of 512 bytes, so reading it also exercises records split into segments.
  dlis::DlisFile unit({.max_visible_record_length = 512});
  unit.label();
  test::add_file(unit,
                 {.number = 1,
                  .id = "FIRST",
                  .sets = {{dlis::kChannelType,
                            dlis::channel_body({{.name = {1, 0, "GR"}, .long_name = "gamma",
                                                 .units = "gAPI"},
                                                {.name = {1, 0, "DEPT"}, .units = "m",
                                                 .dimension = {2, 3}}})},
                           {dlis::kFrameType,
                            dlis::frame_body({{.name = {1, 0, "F"},
                                               .channels = {{1, 0, "DEPT"}, {1, 0, "GR"}}}})},
                           {dlis::kStaticType, parameters.bytes()}},
                  .frames = 3});
  // Reuses the same parameter set, so a reader that mixed up the two files would show in the
  // per-file lists.
  test::add_file(unit, {.number = 2, .id = "SECOND",
                        .sets = {{dlis::kStaticType, parameters.bytes()}}, .frames = 1});
  return unit.bytes();
}

// Takes one unit through the whole life of an LU, from allotting it to returning it, and checks
// each reader status and the store on the way. The sets listed per file let the test tell a unit
// read whole from one that lost something.
class DamagedRecordsTest : public test::ReaderTest {
 protected:
  // Reads a unit file by file as a listing does: open, the first records
  // stored one by one, the rest read, closed.
  // The sets listed file by file.
  std::vector<std::vector<test::StoredSet>> read_damaged(const Bytes& bytes, int n) {
    std::vector<std::vector<test::StoredSet>> listed;
    const std::string name = "damaged" + std::to_string(n) + ".dlis";
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, 0, status);
    std::array<int32_t, 6> parameters = test::reading_parameters();
    int32_t format = 0;
    OPENSU(lu, parameters.data(), write(name, bytes).string(), "", format, status);
    // Only a unit recognized as DLIS (format 2) is read. For any other answer the list stays
    // empty, but the LU is still closed and returned below.
    if (format == 2) {
      const int32_t context = new_context();
      int calls = 0;
      auto check = [&](int32_t s, const char* what) {
        ++calls;
        EXPECT_TRUE(test::known_reader_status(s)) << what << " " << s;
      };
      // A bound on the files, so that damage which makes the reader find file after file still
      // ends.
      for (int files = 0; files < 20 && calls < kMostCalls; ++files) {
        int32_t sequence = 0;
        TextBuffer<65> found;
        OPNFIL(context, lu, "*", "*", sequence, found.text_arg(), status);
        check(status, "OPNFIL");
        // These two failures do not end the listing: the file is read on and closed like a sound
        // one. Any other failure, such as the one met after the last file, leaves the loop.
        if (is_failure(status) && status != rw_codes::kMustBeOrigin &&
            status != rw_codes::kMustBeSet) {
          break;
        }
        for (int k = 0; k < 2; ++k) {
          int32_t type = 0;
          int32_t explicit_flag = 0;
          int32_t encrypted = 0;
          LUREAD(lu, type, explicit_flag, encrypted, status);
          // Leaves only the inner loop; RDFILE and CLSFIL still run after a record that could not
          // be read.
          if (is_failure(status)) break;
          RDGDB(context, lu, status);
          check(status, "RDGDB");
        }
        int32_t last_type = 0;
        // Alternates the argument between 2 for the first, third and later odd files and 1 for the
        // ones between, so the sound unit covers both values with its two files.
        RDFILE(context, lu, files % 2 == 0 ? 2 : 1, last_type, status);
        check(status, "RDFILE");
        // Taken before CLSFIL, while the context still stands in the file just read.
        listed.push_back(test::sets_of_file(context));
        CLSFIL(lu, status);
        check(status, "CLSFIL");
      }
      EXPECT_LT(calls, kMostCalls);
      // Checked while the files are still in the store, before the context is given up and the LU
      // is returned.
      test::expect_store_whole();
      DEAACX(context, status);
    }
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    // Returning the LU must leave no LU in the store, whatever the damage was.
    EXPECT_EQ(store_state().first_lu, -1);
    return listed;
  }
};

TEST_F(DamagedRecordsTest, TruncatedAndBitFlippedUnits) {
  const Bytes sound = rich_unit();
  // Each entry is a set's type, its name and its number of objects: PARAMETER "P" has 2, DEPTH and
  // SIZE.
  const std::vector<test::StoredSet> first = {{"FILE-HEADER", "", 1}, {"ORIGIN", "", 1},
                                              {"CHANNEL", "", 2},     {"FRAME", "", 1},
                                              {"PARAMETER", "P", 2}};
  const std::vector<test::StoredSet> second = {
      {"FILE-HEADER", "", 1}, {"ORIGIN", "", 1}, {"PARAMETER", "P", 2}};
  // The undamaged unit must give exactly these lists first; otherwise the comparisons in the loop
  // would prove nothing.
  EXPECT_EQ(read_damaged(sound, 0), (std::vector<std::vector<test::StoredSet>>{first, second}));
  EXPECT_TRUE(test::signals(rw_codes::kRecordContext).empty());
  int read_whole = 0;
  // The fixed seed makes every run damage the same bytes, so a failing n can be repeated.
  platform::SeededRandom random(19);
  for (int n = 1; n <= kDamagedUnits; ++n) {
    SCOPED_TRACE(n);
    Bytes bytes = sound;
    const std::size_t body = bytes.size() - kLabelBytes;
    switch (random.below(3)) {
      case 0:
        // Keeps the label and loses at least one byte, since the draw stays below the body's
        // length; a draw of 0 leaves the label alone.
        bytes.resize(kLabelBytes + random.below(body));
        break;
      case 1:
        // One to eight flips. Two may hit the same bit and cancel out, so a unit damaged this way
        // can equal the sound one.
        for (uint64_t flips = 1 + random.below(8); flips > 0; --flips) {
          bytes[kLabelBytes + random.below(body)] ^= static_cast<uint8_t>(1u << random.below(8));
        }
        break;
      default: {
        const std::size_t at = kLabelBytes + random.below(body);
        // The end is drawn anew on each pass. The first byte always passes, and the sixth, k = at
        // + 5, only on a draw of 5, so one to six bytes are overwritten, fewer at the end of the
        // unit.
        for (std::size_t k = at; k < std::min(bytes.size(), at + 1 + random.below(6)); ++k) {
          bytes[k] = static_cast<uint8_t>(random.below(256));
        }
      }
    }
    if (read_damaged(bytes, n) == std::vector<std::vector<test::StoredSet>>{first, second}) {
      ++read_whole;
    }
  }
  // Damage to frame data or padding leaves the static data as it was.
  EXPECT_GT(read_whole, 0);
  EXPECT_LT(read_whole, kDamagedUnits);
}

}  // namespace
}  // namespace wellio
