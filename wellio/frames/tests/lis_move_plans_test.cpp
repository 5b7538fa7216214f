// A LIS frame type's moves are planned once and checked at every frame
// against the words they were made from: a change of any of those words
// between two frames, by whatever routine, shows in the values of the next
// frame exactly as the binding-by-binding way moves them. Single values
// that follow one another are decoded as a run, and the frame's index goes
// straight into storage that takes it without a conversion that may
// signal: each word those decisions are made from changes them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/lis_move_plans.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/frames/tests/lis_frame_files.h"
#include "wellio/frames/tests/saved_pool_words.h"

namespace wellio {
namespace lis_move_plans_test {

// The bindings of the external-index frame type, found by what they bind.
struct Bindings {
  int32_t index = 0;             // the frame's index (an artificial entry)
  int32_t gr = 0;                // one value a frame
  int32_t arr = 0;               // nine
  std::vector<int32_t> in_list;  // list A's order
};

// What the bound variables hold after a frame.
struct Held {
  double index = 0;
  float gr = 0;
  std::array<float, 9> arr{};
  bool operator==(const Held&) const = default;
};
void PrintTo(const Held& held, std::ostream* out) {
  *out << "{index " << held.index << " gr " << held.gr << " arr " << held.arr[0] << ".."
       << held.arr[8] << "}";
}

// The bytes of a LIS 68 value read as a LIS 73 (32-bit) integer.
float lis68_read_as_integer(float value) {
  testsupport::Bytes bytes;
  testsupport::lis::put_lis68(bytes, value);
  const auto integer =
      static_cast<int32_t>((uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                           (uint32_t{bytes[2]} << 8) | bytes[3]);
  return static_cast<float>(integer);
}

// Frame f (from 1): GR = f, ARR = f x 10 + element, index 100 + (f - 1) / 2.
Held frame_values(int f) {
  Held held{100.0 + 0.5 * (f - 1), static_cast<float>(f), {}};
  for (int e = 1; e <= 9; ++e) held.arr[e - 1] = static_cast<float>(f * 10 + e);
  return held;
}

class LisMovePlansTest : public test::LisFrameTest {
 protected:
  int32_t open_bound() {
    lu_ = lis_unit(test::lis_frame_unit(test::external_index_entries(),
                                        test::external_index_channels(),
                                        {test::external_index_record(100.0F, 4, 1)}));
    ft_ = lis_ftid(lu_, 1);
    int32_t status = -1;
    DFCGVR(lu_, ft_, -1, -1, "INDEX", 0, &held_.index, "\"", 1, 1, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu_, ft_, -1, -1, "GR", 0, &held_.gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu_, ft_, -1, -1, "ARR", 0, held_.arr.data(), "\"", 1, 9, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    return test::descriptor_of(lu_, ft_);
  }
  int32_t next_frame() {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    NXTFRM(lu_, ftid, number, status);
    return status;
  }
  static Bindings bindings_of(int32_t d) {
    Bindings found;
    for (int32_t b = frame_word(d, fd_words::kTransferListA); b != 0;
         b = frame_word(b, cv_words::kNextInList)) {
      found.in_list.push_back(b);
      const int32_t entry = frame_word(frame_word(b, cv_words::kSubfield), sf_words::kEntry);
      if ((frame_word(entry, fm_words::kFlags) & fm_flags::kArtificial) != 0) {
        found.index = b;
      } else if (frame_word(b, cv_words::kPerFrame) == 1) {
        found.gr = b;
      } else {
        found.arr = b;
      }
    }
    return found;
  }

  // The words of the bindings, their subfields and entries, and the frame
  // type's count of list A (its other words move on with the frames).
  static test::SavedPoolWords save_words(int32_t d, const Bindings& b) {
    test::SavedPoolWords saved;
    saved.save(d + fd_words::kTransferListACount, 1);
    for (const int32_t binding : b.in_list) {
      const int32_t subfield = frame_word(binding, cv_words::kSubfield);
      saved.save(binding, cv_words::kWords);
      saved.save(subfield, sf_words::kWords);
      saved.save(frame_word(subfield, sf_words::kEntry), fm_words::kWords);
    }
    return saved;
  }

  int32_t lu_ = 0;
  int32_t ft_ = 0;
  Held held_;
  double unrelated_ = 0;
};

TEST_F(LisMovePlansTest, EveryWordThePlanIsMadeFromChangesTheNextFrame) {
  // Each case changes words after frame 1 and gives what frame 2 leaves
  // in the variables (from frame 1's and frame 2's values).
  struct Case {
    std::string name;
    std::function<void(int32_t d, const Bindings&)> change;
    std::function<Held(const Bindings&)> expected;
  };
  const Held first = frame_values(1);
  const Held second = frame_values(2);
  // The variables of the bindings of list A from its n-th on keep frame 1's
  // values.
  const auto cut_from = [first, second](const Bindings& b, std::size_t n) {
    Held held = second;
    for (std::size_t k = n; k < b.in_list.size(); ++k) {
      if (b.in_list[k] == b.index) held.index = first.index;
      if (b.in_list[k] == b.gr) held.gr = first.gr;
      if (b.in_list[k] == b.arr) held.arr = first.arr;
    }
    return held;
  };
  const std::vector<Case> cases = {
      {"nothing", [](int32_t, const Bindings&) {}, [&](const Bindings&) { return second; }},
      {"binding: no values a frame",
       [](int32_t, const Bindings& b) { frame_word(b.gr, cv_words::kPerFrame) = 0; },
       [&](const Bindings&) {
         Held held = second;
         held.gr = first.gr;
         return held;
       }},
      {"binding: factor 2",
       [](int32_t, const Bindings& b) {
         frame_word(b.gr, cv_words::kFlags) |= cv_flags::kConverted;
         set_frame_double(b.gr, cv_words::kFactor, 2.0);
         set_frame_double(b.gr, cv_words::kOffset, 0.0);
       },
       [&](const Bindings&) {
         Held held = second;
         held.gr = 2 * second.gr;
         return held;
       }},
      {"binding: channel offset onto ARR",
       [](int32_t, const Bindings& b) { frame_word(b.gr, cv_words::kChannelOffset) += 4; },
       [&](const Bindings&) {
         Held held = second;
         held.gr = second.arr[0];
         return held;
       }},
      {"binding: internal code DOUBLE",
       [](int32_t, const Bindings& b) { frame_word(b.gr, cv_words::kInternalCode) = 43; },
       [&](const Bindings&) {
         // A double stored into 4 bytes of storage: its first 4 bytes.
         Held held = second;
         const double value = second.gr;
         std::memcpy(&held.gr, &value, sizeof held.gr);
         return held;
       }},
      {"binding: next in list none",
       [](int32_t, const Bindings& b) { frame_word(b.in_list[0], cv_words::kNextInList) = 0; },
       [&](const Bindings& b) { return cut_from(b, 1); }},
      {"frame type: one binding fewer",
       [](int32_t d, const Bindings&) { frame_word(d, fd_words::kTransferListACount) -= 1; },
       [&](const Bindings& b) { return cut_from(b, b.in_list.size() - 1); }},
      {"subfield: position of ARR",
       [](int32_t, const Bindings& b) {
         frame_word(frame_word(b.gr, cv_words::kSubfield), sf_words::kPosition) =
             frame_word(frame_word(b.arr, cv_words::kSubfield), sf_words::kPosition);
       },
       [&](const Bindings&) {
         Held held = second;
         held.gr = second.arr[0];
         return held;
       }},
      {"subfield: code 73",
       [](int32_t, const Bindings& b) {
         frame_word(frame_word(b.gr, cv_words::kSubfield), sf_words::kCode) = 73;
       },
       [&](const Bindings&) {
         Held held = second;
         held.gr = lis68_read_as_integer(second.gr);
         return held;
       }},
      {"entry: artificial",
       [](int32_t, const Bindings& b) {
         const int32_t entry = frame_word(frame_word(b.gr, cv_words::kSubfield), sf_words::kEntry);
         frame_word(entry, fm_words::kFlags) |= fm_flags::kArtificial;
       },
       [&](const Bindings&) {
         Held held = second;
         held.gr = static_cast<float>(second.index);
         return held;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t d = open_bound();
    ASSERT_NE(d, 0);
    ASSERT_EQ(next_frame(), 0);
    const Bindings bindings = bindings_of(d);
    ASSERT_EQ(bindings.in_list.size(), 3u);
    ASSERT_NE(bindings.index, 0);
    ASSERT_NE(bindings.gr, 0);
    ASSERT_NE(bindings.arr, 0);
    EXPECT_EQ(held_, first);
    const test::SavedPoolWords saved = save_words(d, bindings);
    c.change(d, bindings);
    EXPECT_FALSE(is_failure(next_frame()));
    EXPECT_EQ(held_, c.expected(bindings));
    // The words as they were: frame 3 as it is in the file.
    saved.restore();
    EXPECT_EQ(next_frame(), 0);
    EXPECT_EQ(held_, frame_values(3));
  }
}

// Reading a frame moves only words no plan is made from (the descriptor's
// state, counted by nothing): from the first frame on the plan holds
// without a word compared, and frame_word_change_count stands still.
TEST_F(LisMovePlansTest, FramesReadOneAfterAnotherChangeNoWordAPlanIsMadeFrom) {
  ASSERT_NE(open_bound(), 0);
  ASSERT_EQ(next_frame(), 0);
  const uint64_t after_first = frame_word_change_count;
  ASSERT_EQ(next_frame(), 0);
  ASSERT_EQ(next_frame(), 0);
  EXPECT_EQ(held_, frame_values(3));
  EXPECT_EQ(frame_word_change_count, after_first);
}

TEST_F(LisMovePlansTest, TheArraysStorageFollowsItsWordsAsAPlanMadeAgainFindsIt) {
  // Each case changes words after frame 1; frame 2 must leave the
  // variables, the status and the value cell as on a second unit, changed
  // alike, whose plans were dropped before frame 2.
  struct Case {
    std::string name;
    std::function<void(const Bindings&)> change;
  };
  const std::vector<Case> cases = {
      {"nothing", [](const Bindings&) {}},
      {"ARR: skip 2, storage too small",
       [](const Bindings& b) { frame_word(b.arr, cv_words::kSkip) = 2; }},
      {"ARR: skip 2 over five values",
       [](const Bindings& b) {
         frame_word(b.arr, cv_words::kSkip) = 2;
         frame_word(b.arr, cv_words::kPerFrame) = 5;
       }},
      {"ARR: skip 0", [](const Bindings& b) { frame_word(b.arr, cv_words::kSkip) = 0; }},
      {"ARR: the largest skip",
       [](const Bindings& b) {
         frame_word(b.arr, cv_words::kSkip) = std::numeric_limits<int32_t>::max();
       }},
      {"ARR: one value a frame",
       [](const Bindings& b) { frame_word(b.arr, cv_words::kPerFrame) = 1; }},
      {"ARR: storage not found",
       [](const Bindings& b) { frame_word(b.arr, cv_words::kVariable) = 0; }},
      {"ARR: storage of GR's variable",
       [](const Bindings& b) {
         frame_word(b.arr, cv_words::kVariable) = frame_word(b.gr, cv_words::kVariable);
         frame_word(b.arr, cv_words::kPerFrame) = 1;
       }},
      {"pointer values: one registered", [this](const Bindings&) { PVLOC(unrelated_); }},
  };
  struct Outcome {
    Held held;
    int32_t status = 0;
    int32_t cell_code = 0;
    uint32_t cell = 0;
  };
  const auto frame_2 = [this](const Case& c, bool drop_plans) {
    Outcome outcome;
    const int32_t d = open_bound();
    EXPECT_EQ(next_frame(), 0);
    const Bindings bindings = bindings_of(d);
    const test::SavedPoolWords saved = save_words(d, bindings);
    c.change(bindings);
    if (drop_plans) lis_move_plans.fill(LisMovePlan{});
    outcome.status = next_frame();
    outcome.held = held_;
    outcome.cell_code = value_cell().code;
    outcome.cell = std::bit_cast<uint32_t>(value_cell().real());
    saved.restore();
    EXPECT_EQ(next_frame(), 0);
    EXPECT_EQ(held_, frame_values(3));
    return outcome;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome kept = frame_2(c, false);
    const Outcome made_again = frame_2(c, true);
    EXPECT_EQ(kept.held, made_again.held);
    EXPECT_EQ(kept.status, made_again.status);
    EXPECT_EQ(kept.cell_code, made_again.cell_code);
    EXPECT_EQ(kept.cell, made_again.cell);
  }
  // Every other element of the storage takes the next value.
  const Outcome strided = frame_2(cases[2], false);
  Held expected = frame_values(2);
  const Held first = frame_values(1);
  for (std::size_t e = 0; e < expected.arr.size(); ++e) {
    expected.arr[e] = e % 2 == 0 ? frame_values(2).arr[e / 2] : first.arr[e];
  }
  EXPECT_EQ(strided.held, expected);
}

// ---- Runs of single values, the frame's index stored straight ----

// The external index and four channels of one LIS 68 value each, one after
// another in the frame: frame f (from 1) holds A..D = f x 10 + 1..4.
std::vector<float> singles_of_frame(int f) {
  return {f * 10.0F + 1, f * 10.0F + 2, f * 10.0F + 3, f * 10.0F + 4};
}
testsupport::Bytes singles_record(float depth, int frames) {
  testsupport::Bytes body;
  testsupport::lis::put_lis68(body, depth);
  for (int f = 1; f <= frames; ++f) test::put_lis68_values(body, singles_of_frame(f));
  return body;
}

struct HeldSingles {
  double index = 0;
  std::array<float, 4> values{};
  float other = 0;  // storage B's integer may name instead of its own
  bool operator==(const HeldSingles&) const = default;
};
void PrintTo(const HeldSingles& held, std::ostream* out) {
  *out << "{index " << held.index << " values " << held.values[0] << " " << held.values[1] << " "
       << held.values[2] << " " << held.values[3] << " other " << held.other << "}";
}

// Index 100 + (f - 1) / 2, as the variables hold it after frame f.
HeldSingles singles_held(int f) {
  HeldSingles held{100.0 + 0.5 * (f - 1), {}};
  const std::vector<float> values = singles_of_frame(f);
  std::copy(values.begin(), values.end(), held.values.begin());
  return held;
}

class LisSingleRunsTest : public LisMovePlansTest {
 protected:
  // Opens the unit with its variables bound (B indirectly, through an
  // integer naming its storage); its descriptor.
  int32_t open_singles() {
    singles_ = {};
    lu_ = lis_unit(test::lis_frame_unit(test::external_index_entries(),
                                        {test::lis_channel("A"), test::lis_channel("B"),
                                         test::lis_channel("C"), test::lis_channel("D")},
                                        {singles_record(100.0F, 4)}));
    ft_ = lis_ftid(lu_, 1);
    int32_t status = -1;
    DFCGVR(lu_, ft_, -1, -1, "INDEX", 0, &singles_.index, "\"", 1, 1, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    const std::array<std::string, 4> names = {"A", "B", "C", "D"};
    for (std::size_t c = 0; c < names.size(); ++c) {
      if (names[c] == "B") {
        b_storage_ = PVLOC(singles_.values[c]);
        other_storage_ = PVLOC(singles_.other);
        DFCGVR(lu_, ft_, -1, -1, "B", 0, &b_storage_, "\"", 1, 1, nullptr, 42, 1, 1, status);
      } else {
        DFCGVR(lu_, ft_, -1, -1, names[c], 0, &singles_.values[c], "\"", 1, 1, nullptr, 42, 1, 0,
               status);
      }
      EXPECT_EQ(status, 0);
    }
    return test::descriptor_of(lu_, ft_);
  }
  // The bindings of list A (made by the first frame): the index's first,
  // then A..D.
  static std::vector<int32_t> singles_in_list(int32_t d) {
    const Bindings found = bindings_of(d);
    std::vector<int32_t> in_list = found.in_list;
    const auto place = [&found](int32_t b) {
      if (b == found.index) return int64_t{-1};
      return int64_t{frame_word(frame_word(b, cv_words::kSubfield), sf_words::kPosition)} +
             frame_word(b, cv_words::kChannelOffset);
    };
    std::sort(in_list.begin(), in_list.end(),
              [&place](int32_t a, int32_t b) { return place(a) < place(b); });
    return in_list;
  }
  HeldSingles singles_;
  int32_t b_storage_ = 0;  // B's integer
  int32_t other_storage_ = 0;
};

TEST_F(LisSingleRunsTest, EveryWordTheRunsAndTheIndexStoreAreDecidedFromChangesTheNextFrame) {
  // Each case changes words after frame 1 (bindings: the index's, then
  // A..D's) and gives what frame 2 leaves in the variables; `fails` when
  // frame 2 ends with a failure.
  struct Case {
    std::string name;
    std::function<void(int32_t d, const std::vector<int32_t>&)> change;
    std::function<HeldSingles()> expected;
    bool fails = false;
  };
  const HeldSingles first = singles_held(1);
  const HeldSingles second = singles_held(2);
  const auto second_with = [second](const std::function<void(HeldSingles&)>& edit) {
    return [second, edit] {
      HeldSingles held = second;
      edit(held);
      return held;
    };
  };
  // Frame 1's index with `value` stored into its first bytes.
  const auto index_bytes = [first](auto value) {
    double held = first.index;
    std::memcpy(&held, &value, sizeof value);
    return held;
  };
  const std::vector<Case> cases = {
      {"nothing", [](int32_t, const std::vector<int32_t>&) {}, [second] { return second; }},
      {"B: no values a frame (two runs)",
       [](int32_t, const std::vector<int32_t>& b) { frame_word(b[2], cv_words::kPerFrame) = 0; },
       second_with([first](HeldSingles& h) { h.values[1] = first.values[1]; })},
      {"B: channel offset onto C (no run through B)",
       [](int32_t, const std::vector<int32_t>& b) {
         frame_word(b[2], cv_words::kChannelOffset) += 4;
       },
       second_with([second](HeldSingles& h) { h.values[1] = second.values[2]; })},
      {"C: subfield code 73 (the run ends before it)",
       [](int32_t, const std::vector<int32_t>& b) {
         frame_word(frame_word(b[3], cv_words::kSubfield), sf_words::kCode) = 73;
       },
       second_with(
           [second](HeldSingles& h) { h.values[2] = lis68_read_as_integer(second.values[2]); })},
      {"D: its entry's channel size (the run ends before it)",
       [](int32_t, const std::vector<int32_t>& b) {
         const int32_t entry = frame_word(frame_word(b[4], cv_words::kSubfield), sf_words::kEntry);
         frame_word(entry, fm_words::kChannelSize) += 4;
       },
       [second] { return second; }},
      {"C: storage not found (the rest binding by binding from C, its failure kept)",
       [](int32_t, const std::vector<int32_t>& b) { frame_word(b[3], cv_words::kVariable) = 0; },
       second_with([first](HeldSingles& h) { h.values[2] = first.values[2]; }), true},
      {"B: its integer names other storage",
       [this](int32_t, const std::vector<int32_t>&) { b_storage_ = other_storage_; },
       second_with([first, second](HeldSingles& h) {
         h.values[1] = first.values[1];
         h.other = second.values[1];
       })},
      {"pointer values: one registered",
       [this](int32_t, const std::vector<int32_t>&) { PVLOC(unrelated_); },
       [second] { return second; }},
      {"index: REAL storage",
       [](int32_t, const std::vector<int32_t>& b) {
         frame_word(b[0], cv_words::kInternalCode) = 42;
       },
       second_with(
           [&](HeldSingles& h) { h.index = index_bytes(static_cast<float>(second.index)); })},
      {"index: INTEGER storage (rounded, the record's way)",
       [](int32_t, const std::vector<int32_t>& b) {
         frame_word(b[0], cv_words::kInternalCode) = 41;
       },
       second_with([&](HeldSingles& h) {
         h.index = index_bytes(static_cast<int32_t>(std::lround(second.index)));
       })},
      {"index: 4 bytes of DOUBLE storage",
       [](int32_t, const std::vector<int32_t>& b) { frame_word(b[0], cv_words::kElementSize) = 4; },
       second_with([&](HeldSingles& h) {
         const double value = second.index;
         h.index = first.index;
         std::memcpy(&h.index, &value, 4);
       })},
      {"index: factor 2 (converted, the record's way)",
       [](int32_t, const std::vector<int32_t>& b) {
         frame_word(b[0], cv_words::kFlags) |= cv_flags::kConverted;
         set_frame_double(b[0], cv_words::kFactor, 2.0);
         set_frame_double(b[0], cv_words::kOffset, 0.0);
       },
       second_with([second](HeldSingles& h) { h.index = 2 * second.index; })},
      {"frame type: INTEGER index (widened into DOUBLE)",
       [](int32_t d, const std::vector<int32_t>&) {
         frame_word(d, fd_words::kIndexInternalCode) = 41;
       },
       // 100.5 read as an integer: halves away from zero.
       second_with([second](HeldSingles& h) { h.index = std::round(second.index); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t d = open_singles();
    ASSERT_NE(d, 0);
    ASSERT_EQ(next_frame(), 0);
    EXPECT_EQ(singles_, first);
    const std::vector<int32_t> bindings = singles_in_list(d);
    ASSERT_EQ(bindings.size(), 5u);
    test::SavedPoolWords saved;
    saved.save(d + fd_words::kIndexInternalCode, 1);
    for (const int32_t binding : bindings) {
      const int32_t subfield = frame_word(binding, cv_words::kSubfield);
      saved.save(binding, cv_words::kWords);
      saved.save(subfield, sf_words::kWords);
      saved.save(frame_word(subfield, sf_words::kEntry), fm_words::kWords);
    }
    const int32_t b_storage = b_storage_;
    c.change(d, bindings);
    EXPECT_EQ(is_failure(next_frame()), c.fails);
    EXPECT_EQ(singles_, c.expected());
    // The words as they were: frame 3 as it is in the file.
    saved.restore();
    b_storage_ = b_storage;
    singles_.other = 0;
    EXPECT_EQ(next_frame(), 0);
    EXPECT_EQ(singles_, singles_held(3));
  }
}

}  // namespace lis_move_plans_test
}  // namespace wellio
