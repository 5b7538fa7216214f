// Channel updates made from UPDATE objects: read from a DLIS input before
// their frame type has a descriptor or among its frames, their order, the
// checks of their references, counts and frame numbers, the refusals, and
// UPDATE objects written to a DLIS output between its frames, whose file
// reads back frame for frame.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_counts.h"
#include "wellio/frames/tests/update_unit_setup.h"
#include "wellio/frames/update_records.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/standard_sets.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace rp66 = testsupport::rp66;
using test::UpdateSpec;
using testsupport::Bytes;

class UpdateRecordsTest : public test::UpdateUnitTest {};

// Read with the static data, before IGTFT made U1's descriptor: the update
// waits on the LU, goes to the descriptor when it is made and applies when
// frame 100 is decoded. B grows from 2 to 3 elements there: C is read from
// its shifted place, and the DFCNT variables and the handler see the counts.
TEST_F(UpdateRecordsTest, AnUpdateReadBeforeItsFrameTypeWaitsForItsFrame) {
  std::vector<Bytes> frames;
  for (uint32_t n = 1; n <= 101; ++n) {
    const auto f = static_cast<float>(n);
    frames.push_back(n < 100 ? test::u1_frame_record(n, f, {0.5F, 1.5F}, 10 * f)
                             : test::u1_frame_record(n, f, {0.5F, 1.5F, 2.5F}, 10 * f));
  }
  open_u1(
      frames,
      {{0, test::update_set({{.frame_numbers = {100}, .old_values = {2}, .new_values = {3}}})}});
  const int32_t ld = test::lu_descriptor_of(lu_);
  const int32_t waiting = at(ld, lu_words::kPendingChannelUpdates);
  ASSERT_NE(waiting, 0);
  EXPECT_EQ(frame_word(waiting, cu_words::kFrameNumber), 100);
  EXPECT_TRUE(test::descriptors_of(lu_).empty());

  const int32_t ftid = ftid_of(lu_, "U1");
  const int32_t d = test::descriptor_of(lu_, ftid);
  EXPECT_EQ(at(ld, lu_words::kPendingChannelUpdates), 0);
  EXPECT_EQ(frame_word(d, fd_words::kChannelUpdates), waiting);
  float c = 0.0F;
  std::array<float, 4> b{};
  int32_t status = -1;
  DFCGVR(lu_, ftid, -1, -1, "C", 0, &c, "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCGVR(lu_, ftid, -1, -1, "B", 0, b.data(), "\"", 1, 4, nullptr, 42, 1, 0, status);
  int32_t dimension_count = -1;
  int32_t elements = -1;
  DFCNT(lu_, ftid, 1, 0, "B", dimension_count, elements, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(elements, 2);

  for (int32_t n = 1; n <= 101; ++n) {
    test::signalled.clear();
    int32_t number = 0;
    status = next_frame(number);
    ASSERT_EQ(number, n);
    EXPECT_EQ(c, 10.0F * static_cast<float>(n)) << n;
    if (n == 99) {
      EXPECT_EQ(elements, 2);
    }
    if (n != 100) {
      EXPECT_EQ(status, 0) << n;
      continue;
    }
    EXPECT_EQ(status, codes::kUpdatesApplied);
    EXPECT_EQ(test::signals(codes::kUpdatesApplied).back().args,
              (std::vector<std::string>{std::to_string(lu_), std::to_string(ftid), "100"}));
    EXPECT_EQ(dimension_count, 1);
    EXPECT_EQ(elements, 3);
    const std::vector<test::Signalled> handled = test::signals(codes::kUpdateApplied);
    ASSERT_EQ(handled.size(), 1u);
    // The channel's name, its elements before (ninth) and after (eleventh).
    EXPECT_EQ(handled[0].args[5], "B");
    EXPECT_EQ(handled[0].args[8], "2");
    EXPECT_EQ(handled[0].args[10], "3");
  }
  EXPECT_EQ(b, (std::array<float, 4>{0.5F, 1.5F, 2.5F, 0.0F}));
  EXPECT_EQ(frame_word(d, fd_words::kFrameSize), 4 + 12 + 4);
  EXPECT_EQ(test::pool_faults(), "");
}

// Updates for frames 10 and 5 apply as 5 then 10, and two for frame 5 in
// the order read: read before the descriptor exists and read among the
// frames, after frame 1. Each OLD is what the update before it left, so an
// update applied out of order would be reported.
TEST_F(UpdateRecordsTest, UpdatesApplyInFrameOrderAndOneFramesInTheOrderRead) {
  const Bytes updates = test::update_set(
      {{.name = {1, 0, "AT10"}, .frame_numbers = {10}, .old_values = {4}, .new_values = {2}},
       {.name = {1, 0, "AT5A"}, .frame_numbers = {5}, .old_values = {2}, .new_values = {3}},
       {.name = {1, 0, "AT5B"}, .frame_numbers = {5}, .old_values = {3}, .new_values = {4}}});
  std::vector<Bytes> frames;
  for (uint32_t n = 1; n <= 10; ++n) {
    const std::vector<float> b(n >= 5 && n < 10 ? 4 : 2, 0.25F);
    frames.push_back(test::u1_frame_record(n, 1.0F, b, static_cast<float>(n)));
  }
  for (const std::size_t before : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(before);
    open_u1(frames, {{before, updates}});
    const int32_t ftid = ftid_of(lu_, "U1");
    float c = 0.0F;
    int32_t status = -1;
    DFCGVR(lu_, ftid, -1, -1, "C", 0, &c, "\"", 1, 1, nullptr, 42, 1, 0, status);
    test::signalled.clear();
    std::vector<float> read;
    int32_t number = 0;
    for (int32_t n = 1; n <= 10; ++n) {
      status = next_frame(number);
      EXPECT_LE(severity_of(status), 2) << n;
      read.push_back(c);
    }
    EXPECT_EQ(read, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(test::applied_updates(), (std::vector<std::string>{"5 B 3", "5 B 4", "10 B 2"}));
    EXPECT_EQ(test::update_reports(), std::vector<int32_t>{});
  }
}

// One UPDATE set read among the frames, after frame 1, for frame 2 unless
// said: the reports signalled and B's elements at frame 2, whose record
// holds that many (C is read after them).
TEST_F(UpdateRecordsTest, UpdatesReadFromAFileAreCheckedAndAppliedAtTheirFrame) {
  struct Case {
    const char* what;
    UpdateSpec update;
    std::vector<int32_t> reports;
    int32_t b_elements;
  };
  const UpdateSpec valid{.frame_numbers = {2}, .old_values = {2}, .new_values = {3}};
  auto changed = [&valid](auto change) {
    UpdateSpec u = valid;
    change(u);
    return u;
  };
  const std::vector<Case> cases = {
      {"valid", valid, {}, 3},
      {"NEW beyond ELEMENT-LIMIT is cut",
       changed([](UpdateSpec& u) { u.new_values = {9}; }),
       {codes::kUpdateNewInvalid},
       4},
      {"NEW of more dimensions than ELEMENT-LIMIT is cut",
       changed([](UpdateSpec& u) {
         u.new_values = {2, 2};
       }),
       {codes::kUpdateNewInvalid},
       4},
      {"wrong OLD is reported and applied",
       changed([](UpdateSpec& u) {
         u.old_values = {7};
         u.new_values = {1};
       }),
       {codes::kUpdateOldInvalid},
       1},
      {"a channel the frame type lacks is dropped at its frame",
       changed([](UpdateSpec& u) {
         u.object = {1, 0, "D"};
       }),
       {codes::kUpdateNotInMap},
       2},
      {"two frame types: nothing is built",
       changed([](UpdateSpec& u) {
         u.frame_types = {{1, 0, "U1"}, {1, 0, "U2"}};
       }),
       {codes::kUpdateFrameTypeCount},
       2},
      {"no frame type: nothing is built",
       changed([](UpdateSpec& u) { u.frame_types = {}; }),
       {codes::kUpdateFrameTypeCount},
       2},
      {"two frame numbers: the first holds",
       changed([](UpdateSpec& u) {
         u.frame_numbers = {2, 7};
       }),
       {codes::kUpdateFrameNumberCount},
       3},
      {"a frame already read: from the next one",
       changed([](UpdateSpec& u) { u.frame_numbers = {1}; }),
       {codes::kUpdateFrameNumberInvalid},
       3},
      {"another attribute is no channel update",
       changed([](UpdateSpec& u) { u.attribute = "UNITS"; }),
       {},
       2},
      {"an object of another type is no channel update",
       changed([](UpdateSpec& u) { u.object_type = "PARAMETER"; }),
       {},
       2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<float> b(static_cast<std::size_t>(k.b_elements), 0.5F);
    open_u1({test::u1_frame_record(1, 1.0F, {0.5F, 0.5F}, 11.0F),
             test::u1_frame_record(2, 1.0F, b, 42.0F)},
            {{1, test::update_set({k.update})}});
    const int32_t ftid = ftid_of(lu_, "U1");
    const int32_t d = test::descriptor_of(lu_, ftid);
    float c = 0.0F;
    int32_t status = -1;
    DFCGVR(lu_, ftid, -1, -1, "C", 0, &c, "\"", 1, 1, nullptr, 42, 1, 0, status);
    test::signalled.clear();
    int32_t number = 0;
    next_frame(number);
    next_frame(number);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(test::update_reports(), k.reports);
    EXPECT_EQ(frame_word(test::entry_of(d, 2), fm_words::kElements), k.b_elements);
    EXPECT_EQ(c, 42.0F);
    EXPECT_EQ(frame_word(d, fd_words::kChannelUpdates), 0);
    if (k.reports == std::vector<int32_t>{codes::kUpdateNotInMap}) {
      EXPECT_EQ(test::signals(codes::kUpdateNotInMap)[0].args.back(), "D");
    }
    if (k.reports == std::vector<int32_t>{codes::kUpdateFrameNumberInvalid}) {
      EXPECT_EQ(test::signals(codes::kUpdateFrameNumberInvalid)[0].args,
                (std::vector<std::string>{std::to_string(lu_), std::to_string(ftid), "1", "2"}));
    }
  }
}

// An UPDATE record cut off inside its set component is passed over by the
// reader: its updates are not those of the set stored before it.
TEST_F(UpdateRecordsTest, AnUpdateRecordCutShortBuildsNothing) {
  const Bytes cut = {0xF8, 0x06, 'U', 'P'};
  open_u1({test::u1_frame_record(1, 1.0F, {0.5F, 0.5F}, 11.0F)},
          {{0, test::update_set({{.frame_numbers = {5}, .old_values = {2}, .new_values = {3}}})},
           {0, cut}});
  const int32_t waiting = at(test::lu_descriptor_of(lu_), lu_words::kPendingChannelUpdates);
  ASSERT_NE(waiting, 0);
  EXPECT_EQ(frame_word(waiting, cu_words::kNext), 0);
}

// Without FRAME-NUMBERS the reader's walk builds nothing; a record asked
// for all the same says the update is invalid and is not made.
TEST_F(UpdateRecordsTest, AnInputUpdateWithoutFrameNumberIsInvalid) {
  open_u1({test::u1_frame_record(1, 1.0F, {0.5F, 0.5F}, 11.0F)},
          {{0, test::update_set({{.old_values = {2}, .new_values = {3}}})}});
  const int32_t ld = test::lu_descriptor_of(lu_);
  EXPECT_EQ(at(ld, lu_words::kPendingChannelUpdates), 0);
  const int32_t ftid = ftid_of(lu_, "U1");
  int32_t status = -1;
  const int32_t update = new_context(file_);
  FNDSET(update, "*", "UPDATE", 2, status);
  FNDOBJ(update, "UP", 0, 1, 0, 2, status);
  ASSERT_EQ(status, 0);
  test::signalled.clear();
  int32_t descriptor = 0;
  int32_t made = -1;
  FMBUUD(update, ld, descriptor, made, status);
  EXPECT_EQ(status, codes::kUpdateNoFrameNumber);
  EXPECT_EQ(descriptor, test::descriptor_of(lu_, ftid));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(frame_word(descriptor, fd_words::kChannelUpdates), 0);
  EXPECT_EQ(test::signals(codes::kUpdateNoFrameNumber).back().args,
            (std::vector<std::string>{std::to_string(lu_), std::to_string(ftid)}));
}

TEST_F(UpdateRecordsTest, UpdatesOnlyOfTheirOwnDirectionAndFormat) {
  open_u1({test::u1_frame_record(1, 1.0F, {0.5F, 0.5F}, 11.0F)}, {});
  int32_t lis_file = -1;
  lis_input_unit(&lis_file);
  const int32_t lis_out = lis_output_unit("out.lis");
  int32_t out = 0;
  int32_t out_file = -1;
  dlis_output(out, {{.name = "A"}}, {{.name = "F", .channels = {"A"}}}, &out_file);
  int32_t status = -1;
  FMRDUP(out_file, status);
  EXPECT_EQ(status, record_io_codes::kNotOnOutput);
  FMRDUP(lis_file, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  FMWRUP(file_, lu_, status);
  EXPECT_EQ(status, record_io_codes::kNotOnInput);
  FMWRUP(out_file, lis_out, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  for (const test::Signalled& s : test::signals(record_layer_codes::kOnlyOnFormat)) {
    EXPECT_EQ(s.args[1], "DLIS");
  }
  EXPECT_EQ(test::signals(record_layer_codes::kOnlyOnFormat).size(), 2u);
}

// UPDATE objects of an output file, written with the set writer between
// the frames of "F".
class OutputUpdatesTest : public test::FrameWritingTest {
 protected:
  // An output of A, B (2 elements, ELEMENT-LIMIT 4) and C with `frames`
  // frames written, B bound to `b_` and C to `c_`.
  void write_frames_of_f(int32_t frames) {
    ftid_ =
        dlis_output(
            lu_,
            {{.name = "A"}, {.name = "B", .dimension = {2}, .element_limit = {4}}, {.name = "C"}},
            {{.name = "F", .channels = {"A", "B", "C"}}}, &file_)
            .front();
    origin_ = frame_word(test::descriptor_of(lu_, ftid_), fd_words::kOrigin);
    int32_t status = -1;
    DFCGVR(lu_, ftid_, -1, -1, "B", 0, b_.data(), "\"", 1, 4, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu_, ftid_, -1, -1, "C", 0, &c_, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(write_more(frames), std::vector<int32_t>(static_cast<std::size_t>(frames), 0));
  }
  // Writes frames; their statuses.
  std::vector<int32_t> write_more(int32_t frames) {
    std::vector<int32_t> statuses;
    for (int32_t k = 0; k < frames; ++k) {
      c_ = static_cast<float>(++written_);
      b_ = {c_ + 0.25F, c_ + 0.5F, c_ + 0.75F, 0.0F};
      int32_t status = -1;
      FMWRIT(lu_, ftid_, status);
      statuses.push_back(status);
    }
    return statuses;
  }
  // An UPDATE set of the output file with one object making B's DIMENSION
  // 3 from the frame given (none: FRAME-NUMBERS without a value); a block
  // on the object.
  // The set lacks FRAME-NUMBERS unless `numbered`.
  int32_t update_object(std::optional<int32_t> frame_number, bool numbered = true) {
    updates_ = new_context(file_);
    int32_t status = -1;
    CRTUPS(updates_, 0, 0, 0, 0, 0, 0, 1, numbered ? 1 : 0, 0, 0, status);
    EXPECT_EQ(status, 0);
    const int32_t update = new_object(updates_, origin_, "UP");
    SETCVL(update, "CHANNEL", "OBJECT", 1, 1, "\"", status);
    SETIVL(update, origin_, "OBJECT", 2, 1, "\"", status);
    SETIVL(update, 0, "OBJECT", 3, 1, "\"", status);
    SETCVL(update, "B", "OBJECT", 4, 1, "\"", status);
    SETCVL(update, "DIMENSION", "ATTRIBUTE", 0, 1, "\"", status);
    SETIVL(update, origin_, "FRAME-TYPES", 1, 1, "\"", status);
    SETIVL(update, 0, "FRAME-TYPES", 2, 1, "\"", status);
    SETCVL(update, "F", "FRAME-TYPES", 3, 1, "\"", status);
    if (frame_number) SETIVL(update, *frame_number, "FRAME-NUMBERS", 0, 1, "\"", status);
    SETRP(update, "OLD", rp66::UVARI, status);
    SETIVL(update, 2, "OLD", 0, 1, "\"", status);
    SETRP(update, "NEW", rp66::UVARI, status);
    SETIVL(update, 3, "NEW", 0, 1, "\"", status);
    EXPECT_EQ(status, 0);
    return update;
  }

  int32_t lu_ = 0;
  int32_t ftid_ = 0;
  int32_t file_ = -1;
  int32_t origin_ = 0;
  int32_t updates_ = -1;
  int32_t written_ = 0;
  std::array<float, 4> b_{};
  float c_ = 0.0F;
};

// After 7 frames the update holds from frame 8: a frame number of 0 or
// none becomes 8 silently, an earlier one with the invalid-number report,
// a later one stays.
TEST_F(OutputUpdatesTest, TheFrameNumberIsTheNextFrameOrLater) {
  struct Case {
    std::optional<int32_t> given;
    int32_t stored;
    bool reported;
  };
  const std::vector<Case> cases = {
      {0, 8, false}, {std::nullopt, 8, false}, {3, 8, true}, {8, 8, false}, {12, 12, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.given.value_or(-1));
    write_frames_of_f(7);
    const int32_t update = update_object(k.given);
    int32_t status = -1;
    WRTSET(updates_, lu_, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(IGTCT(update, "FRAME-NUMBERS", status), 1);
    EXPECT_EQ(IGTVL(update, "FRAME-NUMBERS", 0, "\"", 1, status), k.stored);
    const int32_t listed = frame_word(test::descriptor_of(lu_, ftid_), fd_words::kChannelUpdates);
    ASSERT_NE(listed, 0);
    EXPECT_EQ(frame_word(listed, cu_words::kFrameNumber), k.stored);
    const std::vector<test::Signalled> reported = test::signals(codes::kUpdateFrameNumberInvalid);
    if (k.reported) {
      ASSERT_EQ(reported.size(), 1u);
      EXPECT_EQ(reported[0].args,
                (std::vector<std::string>{std::to_string(lu_), std::to_string(ftid_), "3", "8"}));
    } else {
      EXPECT_TRUE(reported.empty());
    }
  }
}

// An UPDATE set without FRAME-NUMBERS cannot say from which frame its
// update holds: the object is left out of the record, and no update waits
// to change the frames.
TEST_F(OutputUpdatesTest, AnUpdateWhoseFrameNumberCannotBeStoredIsWithdrawn) {
  write_frames_of_f(7);
  const int32_t update = update_object(std::nullopt, false);
  int32_t status = -1;
  WRTSET(updates_, lu_, status);
  // The set is left with no object to write, which the writer reports.
  EXPECT_FALSE(ENBLDO(update, status));
  EXPECT_EQ(test::signals(store_codes::kObjectSkipped).size(), 1u);
  EXPECT_EQ(frame_word(test::descriptor_of(lu_, ftid_), fd_words::kChannelUpdates), 0);
  EXPECT_EQ(write_more(1), std::vector<int32_t>{0});
  EXPECT_EQ(test::pool_faults(), "");
}

// The frames after the update are written with B's 3 elements, the UPDATE
// record stands between frames 7 and 8, and the file reads back frame for
// frame: the reader applies the update where the writer did.
TEST_F(OutputUpdatesTest, AnUpdatedFrameTypeWritesTheNewSizesAndReadsBack) {
  write_frames_of_f(7);
  update_object(0);
  int32_t status = -1;
  WRTSET(updates_, lu_, status);
  EXPECT_EQ(status, 0);
  test::signalled.clear();
  EXPECT_EQ(write_more(3), (std::vector<int32_t>{codes::kUpdatesApplied, 0, 0}));
  EXPECT_EQ(test::signals(codes::kUpdateApplied).size(), 1u);
  const int32_t head = frame_word(test::descriptor_of(lu_, ftid_), fd_words::kEncodedNameLength);

  std::vector<std::size_t> sizes;
  bool update_after_seven = false;
  int frames_seen = 0;
  for (const test::WrittenRecord& r : closed(lu_, "out.dlis")) {
    if (r.eflr && r.type == testsupport::dlis::kUpdateType) update_after_seven = frames_seen == 7;
    if (r.eflr || r.type != 0) continue;
    ++frames_seen;
    sizes.push_back(r.body.size() - static_cast<std::size_t>(head) - 1);
  }
  EXPECT_TRUE(update_after_seven);
  EXPECT_EQ(sizes, (std::vector<std::size_t>{16, 16, 16, 16, 16, 16, 16, 20, 20, 20}));

  int32_t file = -1;
  const int32_t in = read_unit(file_bytes("out.dlis"), &file, "back.dlis");
  const int32_t in_ftid = ftid_of(in, "F", nullptr, origin_);
  std::array<float, 4> b{};
  float c = 0.0F;
  DFCGVR(in, in_ftid, -1, -1, "B", 0, b.data(), "\"", 1, 4, nullptr, 42, 1, 0, status);
  DFCGVR(in, in_ftid, -1, -1, "C", 0, &c, "\"", 1, 1, nullptr, 42, 1, 0, status);
  test::signalled.clear();
  for (int32_t n = 1; n <= 10; ++n) {
    int32_t ftid = 0;
    int32_t number = 0;
    NXTFRM(in, ftid, number, status);
    if (status == codes::kUpdateMet) {
      RDGDB(file, in, status);
      EXPECT_EQ(status, 0);
      NXTFRM(in, ftid, number, status);
    }
    ASSERT_EQ(number, n);
    EXPECT_EQ(status, n == 8 ? codes::kUpdatesApplied : 0) << n;
    const float v = static_cast<float>(n);
    EXPECT_EQ(c, v) << n;
    EXPECT_EQ(b[0], v + 0.25F) << n;
    EXPECT_EQ(b[2], n >= 8 ? v + 0.75F : 0.0F) << n;
    b = {};
  }
  EXPECT_EQ(test::update_reports(), std::vector<int32_t>{});
}

}  // namespace
}  // namespace wellio
