// A frame type's puts are planned once and checked at every frame against
// the words they were made from: a change of any of those words between two
// frames, by whatever routine, shows in the next frame exactly as a plan
// made anew from the changed words puts it, and the frame after the words
// are restored is as before.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/lis_codes.h"
#include "testsupport/rp66_codes.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/frame_put_plans.h"
#include "wellio/frames/tests/frame_writing_setup.h"
#include "wellio/frames/tests/saved_pool_words.h"
#include "wellio/record_io/lu_release.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// What the bound variables hold for frame f (from 1).
struct Values {
  double depth = 0;
  float gr = 0;
  float gr2 = 0;  // bound indirectly
  std::array<uint8_t, 3> flags{};
  std::array<float, 2> pair{};
};
Values frame_values(int f) {
  const auto n = static_cast<float>(f);
  return {1000.0 + f,
          n,
          50 + n,
          {static_cast<uint8_t>(f), 200, static_cast<uint8_t>(255 - f)},
          {10 * n + 1, 10 * n + 2}};
}
Bytes encoded(const Values& v) {
  Bytes bytes;
  rp66::put_fdoubl(bytes, v.depth);
  rp66::put_fsingl(bytes, v.gr);
  rp66::put_fsingl(bytes, v.gr2);
  for (const uint8_t b : v.flags) rp66::put_ushort(bytes, b);
  for (const float f : v.pair) rp66::put_fsingl(bytes, f);
  return bytes;
}

// List A in slot order: DEPT, GR, GR2, FLAGS, PAIR.
enum Slot { kDept, kGr, kGr2, kFlags, kPair, kSlots };

class FramePutPlansTest : public test::FrameWritingTest {
 protected:
  struct Case {
    std::string name;
    std::function<void(int32_t d, const std::array<int32_t, kSlots>& b)> change;
    // Frame 2's values when they are simple to tell; else only compared
    // with a plan made anew.
    std::function<Values()> expected{};
  };

  // Writes three frames, `c` changing the words after the first and the
  // words restored after the second; `made_anew`: every plan of a frame
  // type dropped before frame 2, so that it is made from the changed words.
  // The FDATA bodies.
  std::vector<Bytes> write_three(const Case& c, bool made_anew) {
    int32_t lu = 0;
    const int32_t ftid = dlis_output(lu, {{.name = "DEPT", .code = 7},
                                          {.name = "GR"},
                                          {.name = "GR2"},
                                          {.name = "FLAGS", .code = 15, .dimension = {3}},
                                          {.name = "PAIR", .dimension = {2}}});
    origin_ = frame_word(test::descriptor_of(lu, ftid), fd_words::kOrigin);
    Values v;
    int32_t status = -1;
    DFCGVR(lu, ftid, -1, -1, "DEPT", 0, &v.depth, "\"", 1, 1, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu, ftid, -1, -1, "GR", 0, &v.gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    // GR2 through an integer naming its storage; a second name of other
    // storage is registered beforehand, so that changing the integer moves
    // no pointer value.
    int32_t pointer = PVLOC(v.gr2);
    other_storage_ = PVLOC(v.gr);
    DFCGVR(lu, ftid, -1, -1, "GR2", 0, &pointer, "\"", 1, 1, nullptr, 42, 1, 1, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu, ftid, -1, -1, "FLAGS", 0, v.flags.data(), "\"", 1, 3, nullptr, -1, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu, ftid, -1, -1, "PAIR", 0, v.pair.data(), "\"", 1, 2, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    pointer_ = &pointer;
    v = frame_values(1);
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, 0);
    // List A, made by the first frame.
    const int32_t d = test::descriptor_of(lu, ftid);
    std::array<int32_t, kSlots> b{};
    int32_t binding = frame_word(d, fd_words::kTransferListA);
    for (int k = 0; k < kSlots && binding > 0; ++k) {
      b[static_cast<std::size_t>(k)] = binding;
      binding = frame_word(binding, cv_words::kNextInList);
    }
    EXPECT_EQ(binding, 0);
    EXPECT_NE(b[kPair], 0);
    if (b[kPair] == 0) return {};
    // The words of the bindings, their subfields, list A's head and count,
    // and the integer.
    test::SavedPoolWords saved;
    saved.save(d + fd_words::kTransferListA, 2);
    for (const int32_t each : b) {
      saved.save(each, cv_words::kWords);
      saved.save(frame_word(each, cv_words::kSubfield), sf_words::kWords);
    }
    const int32_t held = pointer;
    c.change(d, b);
    if (made_anew) frame_put_plans = {};
    v = frame_values(2);
    FMWRIT(lu, ftid, status);
    saved.restore();
    pointer = held;
    v = frame_values(3);
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, 0);
    std::vector<Bytes> bodies = frame_bodies(lu);
    // The LU given back: a test writes many units.
    RETDLU(lu, status);
    return bodies;
  }
  // The values of a body of frame `number` (from 1 to 127) of the last
  // unit written.
  Bytes values_in(const Bytes& body, uint32_t number) const {
    const std::size_t head =
        testsupport::dlis::frame_data_body({static_cast<uint32_t>(origin_), 0, "F"}, number, {})
            .size();
    if (body.size() < head) return body;
    return Bytes(body.begin() + static_cast<std::ptrdiff_t>(head), body.end());
  }

  int32_t origin_ = 0;
  int32_t other_storage_ = 0;
  int32_t* pointer_ = nullptr;
};

TEST_F(FramePutPlansTest, EveryWordThePlanIsMadeFromChangesTheNextFrame) {
  const auto at = [](const std::array<int32_t, kSlots>& b, Slot s) {
    return b[static_cast<std::size_t>(s)];
  };
  const auto subfield_of = [at](const std::array<int32_t, kSlots>& b, Slot s) -> int32_t {
    return frame_word(at(b, s), cv_words::kSubfield);
  };
  const std::vector<Case> cases = {
      {"nothing", [](int32_t, const auto&) {}, [] { return frame_values(2); }},
      {"binding flags: GR converted, factor 2",
       [at](int32_t, const auto& b) {
         frame_word(at(b, kGr), cv_words::kFlags) =
             (frame_word(at(b, kGr), cv_words::kFlags) | cv_flags::kConverted) &
             ~cv_flags::kMultiByteSame;
         set_frame_double(at(b, kGr), cv_words::kFactor, 2.0);
         set_frame_double(at(b, kGr), cv_words::kOffset, 0.0);
       },
       [] {
         Values v = frame_values(2);
         v.gr = 4;
         return v;
       }},
      {"binding variable: GR takes PAIR's storage",
       [at](int32_t, const auto& b) {
         frame_word(at(b, kGr), cv_words::kVariable) =
             frame_word(at(b, kPair), cv_words::kVariable);
       },
       [] {
         Values v = frame_values(2);
         v.gr = v.pair[0];
         return v;
       }},
      {"binding element size: PAIR in 2 bytes",
       [at](int32_t, const auto& b) { frame_word(at(b, kPair), cv_words::kElementSize) = 2; }},
      {"binding values a frame: PAIR one",
       [at](int32_t, const auto& b) { frame_word(at(b, kPair), cv_words::kPerFrame) = 1; }},
      {"binding values a frame: FLAGS none",
       [at](int32_t, const auto& b) { frame_word(at(b, kFlags), cv_words::kPerFrame) = 0; }},
      {"binding block bytes: FLAGS two",
       [at](int32_t, const auto& b) { frame_word(at(b, kFlags), cv_words::kBlockBytes) = 2; }},
      {"binding first position: GR and GR2 change places",
       [at](int32_t, const auto& b) {
         const int32_t gr = frame_word(at(b, kGr), cv_words::kFirstPosition);
         frame_word(at(b, kGr), cv_words::kFirstPosition) =
             frame_word(at(b, kGr2), cv_words::kFirstPosition);
         frame_word(at(b, kGr2), cv_words::kFirstPosition) = gr;
       },
       [] {
         Values v = frame_values(2);
         std::swap(v.gr, v.gr2);
         return v;
       }},
      {"binding internal code: DEPT as REAL",
       [at](int32_t, const auto& b) { frame_word(at(b, kDept), cv_words::kInternalCode) = 42; }},
      {"binding subfield: DEPT in GR's",
       [at, subfield_of](int32_t, const auto& b) {
         frame_word(at(b, kDept), cv_words::kSubfield) = subfield_of(b, kGr);
       }},
      {"binding next in list: none after GR",
       [at](int32_t, const auto& b) { frame_word(at(b, kGr), cv_words::kNextInList) = 0; }},
      {"binding next in list: FLAGS after GR",
       [at](int32_t, const auto& b) {
         frame_word(at(b, kGr), cv_words::kNextInList) = at(b, kFlags);
       }},
      {"subfield code: DEPT's FSINGL",
       [subfield_of](int32_t, const auto& b) {
         frame_word(subfield_of(b, kDept), sf_words::kCode) = 2;
       }},
      {"frame type: one binding fewer",
       [](int32_t d, const auto&) { frame_word(d, fd_words::kTransferListACount) -= 1; }},
      {"frame type: list A from GR",
       [at](int32_t d, const auto& b) {
         frame_word(d, fd_words::kTransferListA) = at(b, kGr);
         frame_word(d, fd_words::kTransferListACount) -= 1;
       }},
      {"indirect integer: GR2 names GR's storage",
       [this](int32_t, const auto&) { *pointer_ = other_storage_; },
       [] {
         Values v = frame_values(2);
         v.gr2 = v.gr;
         return v;
       }},
      {"pointer values: one registered", [this](int32_t, const auto&) { PVLOC(origin_); },
       [] { return frame_values(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Bytes> anew = write_three(c, true);
    ASSERT_EQ(anew.size(), 3u);
    const Bytes second_anew = values_in(anew[1], 2);
    const std::vector<Bytes> planned = write_three(c, false);
    ASSERT_EQ(planned.size(), 3u);
    EXPECT_EQ(testsupport::to_hex(planned[0]),
              testsupport::to_hex(testsupport::dlis::frame_data_body(
                  {static_cast<uint32_t>(origin_), 0, "F"}, 1, encoded(frame_values(1)))));
    EXPECT_EQ(testsupport::to_hex(values_in(planned[1], 2)), testsupport::to_hex(second_anew));
    if (c.expected) {
      EXPECT_EQ(testsupport::to_hex(values_in(planned[1], 2)),
                testsupport::to_hex(encoded(c.expected())));
    }
    EXPECT_EQ(testsupport::to_hex(values_in(planned[2], 3)),
              testsupport::to_hex(encoded(frame_values(3))));
  }
}

// A run of VAX singles, doubles then reals, is put value by value as the
// encoder puts each (normal values inline, a zero and a subnormal through
// it), and the value cell keeps the last double's single as the general put
// leaves it.
// Writing a frame moves only words no plan is made from (the descriptor's
// state, counted by nothing): from the second frame on the plan holds
// without a word compared, and frame_word_change_count stands still.
TEST_F(FramePutPlansTest, FramesWrittenOneAfterAnotherChangeNoWordAPlanIsMadeFrom) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "DEPT", .code = 7}, {.name = "GR"}});
  Values v;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "DEPT", 0, &v.depth, "\"", 1, 1, nullptr, 43, 1, 0, status);
  ASSERT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &v.gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  ASSERT_EQ(status, 0);
  std::vector<uint64_t> counts;
  for (int f = 1; f <= 4; ++f) {
    v = frame_values(f);
    FMWRIT(lu, ftid, status);
    ASSERT_EQ(status, 0);
    counts.push_back(frame_word_change_count);
  }
  EXPECT_EQ(counts[1], counts[2]);
  EXPECT_EQ(counts[2], counts[3]);
  RETDLU(lu, status);
}

TEST_F(FramePutPlansTest, VaxSinglesOfDoublesAndRealsAreEncodedValueByValue) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "DEPT", .code = 6},
                                        {.name = "TIME", .code = 6},
                                        {.name = "GR", .code = 6},
                                        {.name = "PAIR", .code = 6, .dimension = {2}}});
  std::array<double, 2> doubles = {1000.25, -0.0};
  float gr = -3.5F;
  std::array<float, 2> pair = {1e-40F, 0.0F};
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "DEPT", 0, &doubles[0], "\"", 1, 1, nullptr, 43, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "TIME", 0, &doubles[1], "\"", 1, 1, nullptr, 43, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "PAIR", 0, pair.data(), "\"", 1, 2, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value_cell().code, 6);
  EXPECT_EQ(value_cell().real(), -0.0F);
  EXPECT_TRUE(std::signbit(value_cell().real()));
  Bytes expected(20, 0);
  const std::array<float, 5> singles = {1000.25F, -0.0F, gr, pair[0], pair[1]};
  for (std::size_t k = 0; k < singles.size(); ++k) put_vsingl(singles[k], expected.data() + 4 * k);
  EXPECT_EQ(testsupport::to_hex(written_values(lu, ftid)), testsupport::to_hex(expected));
}

// A LIS frame type of GR and a pair, both LIS 68 from REAL storage, one
// frame a record.
class LisFramePutPlansTest : public test::FrameWritingTest {
 protected:
  struct Bound {
    float gr = 0;
    std::array<float, 2> pair{};
  };
  struct Case {
    std::string name;
    std::function<void(int32_t d, int32_t gr, int32_t pair, Bound& values)> change;
  };
  static Bound frame_values(int f) {
    const auto n = static_cast<float>(f);
    return {n, {10 * n + 1, 10 * n + 2}};
  }
  static Bytes encoded(const Bound& v) {
    Bytes bytes;
    testsupport::lis::put_lis68(bytes, v.gr);
    for (const float f : v.pair) testsupport::lis::put_lis68(bytes, f);
    return bytes;
  }

  // As FramePutPlansTest::write_three: the data records' bodies.
  std::vector<Bytes> write_three(const Case& c, bool made_anew) {
    int32_t lu = 0;
    const int32_t ftid = lis_output(
        lu, {{.name = "GR", .code = 68}, {.name = "PAIR", .code = 68, .dimension = {2}}});
    const int32_t d = test::descriptor_of(lu, ftid);
    frame_word(d, fd_words::kFramesPerRecord) = 1;
    Bound v;
    int32_t status = -1;
    DFCGVR(lu, ftid, -1, -1, "GR", 0, &v.gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu, ftid, -1, -1, "PAIR", 0, v.pair.data(), "\"", 1, 2, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    v = frame_values(1);
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, 0);
    const int32_t gr = frame_word(d, fd_words::kTransferListA);
    const int32_t pair = gr > 0 ? frame_word(gr, cv_words::kNextInList) : 0;
    EXPECT_GT(pair, 0);
    if (pair <= 0) return {};
    test::SavedPoolWords saved;
    saved.save(d + fd_words::kTransferListA, 2);
    for (const int32_t b : {gr, pair}) {
      saved.save(b, cv_words::kWords);
      saved.save(frame_word(b, cv_words::kSubfield), sf_words::kWords);
    }
    v = frame_values(2);
    c.change(d, gr, pair, v);
    if (made_anew) frame_put_plans = {};
    FMWRIT(lu, ftid, status);
    saved.restore();
    v = frame_values(3);
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, 0);
    CLSSU(lu, 0, status);
    EXPECT_EQ(status, 0);
    RETDLU(lu, status);
    return physical_records(file_bytes("out.lis"));
  }
  // The physical records of a unit, each led by its length.
  static std::vector<Bytes> physical_records(const Bytes& unit) {
    std::vector<Bytes> records;
    std::size_t at = 0;
    while (at + 2 <= unit.size()) {
      const std::size_t length = std::size_t{unit[at]} << 8 | unit[at + 1];
      if (length < 2 || at + length > unit.size()) break;
      records.emplace_back(unit.begin() + static_cast<std::ptrdiff_t>(at),
                           unit.begin() + static_cast<std::ptrdiff_t>(at + length));
      at += length;
    }
    return records;
  }
  // The physical records the writer makes of frames 1 to 3 with these
  // values, one data record each.
  static std::vector<Bytes> records_of(const std::vector<Bound>& frames) {
    Bytes unit;
    uint16_t number = 1;
    for (const Bound& v : frames) {
      testsupport::put_bytes(
          unit, testsupport::lis::physical_record(testsupport::lis::kAlwaysWritten,
                                                  testsupport::lis::logical_record(0, encoded(v)),
                                                  {.record_number = number++, .file_number = 0}));
    }
    return physical_records(unit);
  }
};

TEST_F(LisFramePutPlansTest, EveryWordThePlanIsMadeFromChangesTheNextFrame) {
  const std::vector<Case> cases = {
      {"nothing", [](int32_t, int32_t, int32_t, Bound&) {}},
      {"binding channel offset: GR onto the pair",
       [](int32_t, int32_t gr, int32_t, Bound&) { frame_word(gr, cv_words::kChannelOffset) += 4; }},
      {"binding values a frame: the pair one",
       [](int32_t, int32_t, int32_t pair, Bound&) { frame_word(pair, cv_words::kPerFrame) = 1; }},
      {"subfield position: GR's at the pair's",
       [](int32_t, int32_t gr, int32_t pair, Bound&) {
         frame_word(frame_word(gr, cv_words::kSubfield), sf_words::kPosition) =
             frame_word(frame_word(pair, cv_words::kSubfield), sf_words::kPosition);
       }},
      {"subfield code: the pair's LIS 73",
       [](int32_t, int32_t, int32_t pair, Bound&) {
         frame_word(frame_word(pair, cv_words::kSubfield), sf_words::kCode) = 73;
       }},
      {"frame type: GR alone", [](int32_t d, int32_t, int32_t,
                                  Bound&) { frame_word(d, fd_words::kTransferListACount) = 1; }},
      {"values: a pair's value LIS 68 cannot hold",
       [](int32_t, int32_t, int32_t, Bound& v) { v.pair[1] = 3.0e38F; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Bytes> anew = write_three(c, true);
    const std::vector<Bytes> planned = write_three(c, false);
    ASSERT_EQ(planned.size(), 3u);
    ASSERT_EQ(anew.size(), 3u);
    const std::vector<Bytes> usual =
        records_of({frame_values(1), frame_values(2), frame_values(3)});
    EXPECT_EQ(testsupport::to_hex(planned[0]), testsupport::to_hex(usual[0]));
    EXPECT_EQ(testsupport::to_hex(planned[1]), testsupport::to_hex(anew[1]));
    EXPECT_EQ(testsupport::to_hex(planned[2]), testsupport::to_hex(usual[2]));
  }
}

}  // namespace
}  // namespace wellio
