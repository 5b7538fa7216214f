// The component behind a value read whole, or behind a component without a
// value, read by ReadComponent without asking the record's state again:
// every kind of component there, records cut at every byte, values read
// whole, in part or not at all, and the record or the reading changed in
// between, read the same as the general way reads them (components,
// values, positions, messages and failures).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/tests/codec_test_support.h"
#include "framesrv/engine/tests/storage_set_test_support.h"

namespace framesrv {
namespace f66_next_component_tests {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using test::LogicalRecord;
using testsupport::Bytes;

// How each attribute's value is read after its component.
enum class Values {
  WholeByReadValues,
  WholeByCurrentValue,
  NotRead,
  FirstOnly,       // its first element, or none of a value of one
  WholeThenAgain,  // whole, then from its second element
  WholeTwice,      // whole, then whole again from its start
  FirstThenWhole,  // its first element, then whole from its start
  // The attribute (and each object before it) taken back and read again,
  // then its value whole.
  TakenBackThenWhole,
};

const char* values_name(Values v) {
  switch (v) {
    case Values::WholeByReadValues:
      return "whole by ReadValues";
    case Values::WholeByCurrentValue:
      return "whole by ReadCurrentValue";
    case Values::NotRead:
      return "not read";
    case Values::FirstOnly:
      return "first element only";
    case Values::WholeThenAgain:
      return "whole, then again from the second";
    case Values::WholeTwice:
      return "whole twice";
    case Values::FirstThenWhole:
      return "first element, then whole";
    case Values::TakenBackThenWhole:
      return "taken back, read again, then whole";
  }
  return "";
}

// A set of every component kind behind a value, and behind components
// without values. Its template: A (two USHORTs), B (an IDENT), C (an ASCII
// with units), D (no value). Then:
//   O1: A value; B without a value; absent; C value; an invariant D value
//   O2: A value; (the object ends behind a value)
//   O3: A with a count and code of its own; B value; C with a label and a
//       count of none; D value, the record's last
// and, when damaged, behind O3's last value:
//   O4: A value, then a reserved component, then B value
//   O5: A value, then a set component inside the record
//   O6: A value, the record's last
Bytes every_kind_body(bool damaged) {
  dlis::Eflr eflr;
  eflr.set("T", "S")
      .attribute({.label = "A", .count = 2, .representation_code = rp66::USHORT})
      .attribute({.label = "B"})
      .attribute({.label = "C", .representation_code = rp66::ASCII, .units = "m"})
      .attribute({.label = "D"})
      .object({1, 0, "O1"})
      .attribute({.value = rp66::encode(rp66::USHORT, {1, 2})})
      .attribute({})
      .absent_attribute()
      .attribute({.value = rp66::encode(rp66::ASCII, {"abc"})})
      .attribute({.value = rp66::encode(rp66::IDENT, {"INV"}), .invariant = true})
      .object({1, 0, "O2"})
      .attribute({.value = rp66::encode(rp66::USHORT, {3, 4})})
      .object({2, 1, "O3"})
      .attribute({.count = 3,
                  .representation_code = rp66::FSINGL,
                  .value = rp66::encode(rp66::FSINGL, {1.5, 2.5, -1.0})})
      .attribute({.value = rp66::encode(rp66::IDENT, {"BEE"})})
      .attribute({.label = "CC", .count = 0, .value = Bytes{}})
      .attribute({.value = rp66::encode(rp66::IDENT, {"DEE"})});
  if (!damaged) return eflr.bytes();
  return eflr.object({1, 0, "O4"})
      .attribute({.value = rp66::encode(rp66::USHORT, {5, 6})})
      .raw({0x80})
      .attribute({.value = rp66::encode(rp66::IDENT, {"AFTER"})})
      .object({1, 0, "O5"})
      .attribute({.value = rp66::encode(rp66::USHORT, {7, 8})})
      .set("U", "V")
      .attribute({.label = "X"})
      .object({1, 0, "O6"})
      .attribute({.value = rp66::encode(rp66::IDENT, {"LAST"})})
      .bytes();
}

// A second record, so that the reading runs on past the first one's end.
Bytes second_body() {
  return dlis::Eflr()
      .set("T2")
      .attribute({.label = "E", .representation_code = rp66::USHORT})
      .object({1, 0, "P"})
      .attribute({.value = rp66::encode(rp66::USHORT, {9})})
      .bytes();
}

class NextComponent : public test::StorageSetTest {
 protected:
  std::unique_ptr<f66_StorageSet> reading(const Bytes& unit, bool short_way) {
    std::unique_ptr<f66_StorageSet> ss = make_storage_set();
    open_reader(*ss, unit);
    ss->TakeNextComponentKnown(short_way);
    parent_.clear();
    return ss;
  }

  // An attribute's value read as `how` asks, as text: the elements, the
  // position behind them. `general`: what ReadCurrentValue would read is
  // read by ReadValues.
  static std::string read_value(f66_StorageSet& ss, const test::ValueShapes::Shape& shape,
                                Values how, bool general) {
    if (how == Values::NotRead) return "";
    const uint32_t room = std::max(shape.count, 1u);
    std::string out;
    auto read = [&](uint32_t skip, uint32_t count, bool current) {
      void* values = e66_AllocValues(&ss, shape.code, room, 0);
      const uint32_t got = current && !general
                               ? ss.ReadCurrentValue(values, shape.code, count, nullptr)
                               : ss.ReadValues(values, shape.code, skip, count, shape.code);
      out += " [" + test::printed_elements(values, shape.code, got) + "] at " +
             std::to_string(ss.GetPosition());
      e66_FreeValues(&ss, values, shape.code, room);
    };
    switch (how) {
      case Values::WholeByReadValues:
        read(0, shape.count, false);
        break;
      case Values::WholeByCurrentValue:
        read(0, shape.count, true);
        break;
      case Values::FirstOnly:
        read(0, shape.count > 1 ? 1 : 0, false);
        break;
      case Values::WholeThenAgain:
        read(0, shape.count, true);
        if (shape.count > 1) read(1, shape.count - 1, false);
        break;
      case Values::WholeTwice:
        read(0, shape.count, true);
        read(0, shape.count, true);
        break;
      case Values::FirstThenWhole:
        read(0, shape.count > 1 ? 1 : 0, false);
        read(0, shape.count, true);
        break;
      case Values::TakenBackThenWhole:
        out += read_again(ss);
        read(0, shape.count, true);
        break;
      case Values::NotRead:
        break;
    }
    return out;
  }

  // The component just read taken back and read again: what the second
  // reading found, as text.
  static std::string read_again(f66_StorageSet& ss) {
    ss.UnreadComponent();
    f66_Component again;
    again.kind = F66_ANY_COMPONENT;
    const int32_t result = ss.ReadComponent(&again);
    return " again " + std::to_string(result) + " " + test::describe(again) + " at " +
           std::to_string(ss.record_buffer()->position);
  }

  // The next component as ReadComponent for any component reads it; with
  // `one_step`, an attribute that states its value alone is first asked of
  // ReadValueOnlyAttribute (its part then kValueOnlyAttribute, and
  // *taken counts it).
  static int32_t read_component(f66_StorageSet& ss, f66_Component* c, bool one_step,
                                int* taken = nullptr) {
    if (one_step && ss.ReadValueOnlyAttribute()) {
      c->kind = F66_ATTRIBUTE;
      c->attribute = kValueOnlyAttribute;
      if (taken != nullptr) ++*taken;
      return 1;
    }
    c->kind = F66_ANY_COMPONENT;
    return ss.ReadComponent(c);
  }

  // Every component to the end of the storage set (or a failure), read
  // with F66_ANY_COMPONENT (read_component): its result and description,
  // the position and the values read, then the messages notified.
  // `between` runs after each attribute's value was read, before the next
  // component is asked for; `general` as read_value's.
  std::vector<std::string> read_all(f66_StorageSet& ss, Values how,
                                    const std::function<void(f66_StorageSet&)>& between = {},
                                    bool general = false, bool one_step = false,
                                    int* taken = nullptr) {
    std::vector<std::string> lines;
    test::ValueShapes shapes;
    try {
      // Bounded: a damaged record must not be read round and round.
      for (int step = 0; step < 100; ++step) {
        f66_Component c;
        const int32_t result = read_component(ss, &c, one_step, taken);
        std::string line = std::to_string(result) + " " + test::describe(c) + " at " +
                           std::to_string(ss.record_buffer()->position);
        if (result == 0) {
          lines.push_back(line);
          break;
        }
        const test::ValueShapes::Shape shape = shapes.next(c);
        if (c.kind == F66_ATTRIBUTE && c.attribute.value_present != 0) {
          line += read_value(ss, shape, how, general);
        } else if (c.kind == F66_OBJECT && how == Values::TakenBackThenWhole) {
          line += read_again(ss);
        }
        lines.push_back(line);
        if (between && c.kind == F66_ATTRIBUTE) between(ss);
      }
    } catch (const e66_Exception& thrown) {
      lines.push_back("throws " + std::to_string(thrown.id()));
    }
    for (const auto& message : parent_.messages()) lines.push_back("| " + message.text);
    return lines;
  }
};

// The set read whole and cut at every byte, with its values read every
// way: the short ways (the next component's, an attribute that states its
// value alone read in one step, and ReadCurrentValue's from the parse) and
// the general way (values by ReadValues) read the same components and
// values, leave the same positions and report the same messages, whatever
// was read in part, again or taken back before.
TEST_F(NextComponent, EveryKindBehindAValueReadsAsTheGeneralWayWhereverTheRecordIsCut) {
  const Bytes body = every_kind_body(true);
  const Values ways[] = {Values::WholeByReadValues, Values::WholeByCurrentValue, Values::NotRead,
                         Values::FirstOnly,         Values::WholeThenAgain,      Values::WholeTwice,
                         Values::FirstThenWhole,    Values::TakenBackThenWhole};
  for (size_t length = 0; length <= body.size(); ++length) {
    const Bytes cut(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
    const Bytes unit = test::unit_of({{true, 0, cut}, {true, 0, second_body()}});
    for (const Values how : ways) {
      SCOPED_TRACE(std::string(values_name(how)) + ", body of " + std::to_string(length));
      const std::vector<std::string> general = read_all(*reading(unit, false), how, {}, true);
      EXPECT_EQ(read_all(*reading(unit, true), how), general);
      int taken = 0;
      EXPECT_EQ(read_all(*reading(unit, true), how, {}, false, true, &taken), general);
      // Turned off, the short way is never taken in one step either.
      EXPECT_EQ(read_all(*reading(unit, false), how, {}, false, true), general);
      // The whole body's values read whole lead to O1's to O6's.
      if (length == body.size() && how == Values::WholeByCurrentValue) {
        EXPECT_GE(taken, 6);
      }
    }
  }
}

// What the comparison above reads: behind a value read whole, and behind
// an object or an attribute without a value, the short way is taken; not
// behind a value left unread or read in part, nor behind the last
// component of a record.
TEST_F(NextComponent, TheShortWayIsTakenBehindWholeValuesAndComponentsWithoutValues) {
  const Bytes unit = test::unit_of({{true, 0, every_kind_body(false)}, {true, 0, second_body()}});
  struct Step {
    const char* described;
    Values how;
    bool known;
  };
  const Step steps[] = {
      {"set type 0:T name S", Values::NotRead, false},
      {"attribute label A count 2 code 15", Values::NotRead, true},
      {"attribute label B", Values::NotRead, true},
      {"attribute label C code 20 units m", Values::NotRead, true},
      {"attribute label D", Values::NotRead, true},
      {"object 1 0 O1", Values::NotRead, true},
      {"attribute value", Values::WholeByCurrentValue, true},
      {"attribute", Values::NotRead, true},
      {"absent", Values::NotRead, true},
      {"attribute value", Values::WholeByReadValues, true},
      {"attribute value", Values::NotRead, false},
      {"object 1 0 O2", Values::NotRead, true},
      {"attribute value", Values::FirstOnly, false},
      {"object 2 1 O3", Values::NotRead, true},
      {"attribute count 3 code 2 value", Values::WholeThenAgain, true},
      {"attribute value", Values::WholeByCurrentValue, true},
      // A count of none: there is no value to read whole.
      {"attribute label CC count 0 value", Values::WholeByCurrentValue, false},
      {"attribute value", Values::WholeByCurrentValue, false},
  };
  // With one_step, an attribute that states its value alone (described
  // "attribute value") behind a step that left the short way known is read
  // in one step, and nothing else is.
  for (const auto& [short_way, one_step] : {std::pair{true, false}, std::pair{false, false},
                                            std::pair{true, true}, std::pair{false, true}}) {
    SCOPED_TRACE(std::string(short_way ? "the short way" : "turned off") +
                 (one_step ? ", in one step" : ""));
    std::unique_ptr<f66_StorageSet> ss = reading(unit, short_way);
    test::ValueShapes shapes;
    f66_Component c;
    // The record begins; its set comes next.
    c.kind = F66_ANY_COMPONENT;
    ASSERT_EQ(ss->ReadComponent(&c), 3);
    bool known = false;
    for (const Step& step : steps) {
      int taken = 0;
      ASSERT_EQ(read_component(*ss, &c, one_step, &taken), 1) << step.described;
      ASSERT_EQ(test::describe(c), step.described);
      const bool value_alone = std::string(step.described) == "attribute value";
      EXPECT_EQ(taken, one_step && known && value_alone ? 1 : 0) << step.described;
      read_value(*ss, shapes.next(c), step.how, false);
      known = ss->next_component_known();
      EXPECT_EQ(known, short_way && step.known) << step.described;
    }
    // Behind the record's last value the next record begins.
    c.kind = F66_ANY_COMPONENT;
    EXPECT_EQ(ss->ReadComponent(&c), 3);
  }
}

// Between a value read whole and the next component, the record, the
// position or the reading changes: each is read as the general way reads
// it. Each of these fails when the short way is taken regardless of that
// change (the buffer emptied, the record closed, the reader gone, the
// component taken back, the position at the record's end).
TEST_F(NextComponent, AChangeAfterTheValueReadsAsTheGeneralWay) {
  const Bytes unit = test::unit_of({{true, 0, every_kind_body(true)}, {true, 0, second_body()}});
  struct Change {
    const char* what;
    std::function<void(f66_StorageSet&)> change;
  };
  const Change changes[] = {
      {"another slot added", [](f66_StorageSet& ss) { ss.AddStorageSet(); }},
      {"the record closed", [](f66_StorageSet& ss) { ss.CloseLogicalRecord(); }},
      {"the reader removed", [](f66_StorageSet& ss) { ss.RemoveStorageSet(0); }},
      {"the attribute taken back", [](f66_StorageSet& ss) { ss.UnreadComponent(); }},
      {"the position at the record's end",
       [](f66_StorageSet& ss) { ss.SetPosition(ss.record_buffer()->length()); }},
      {"the position at the record's start and back",
       [](f66_StorageSet& ss) {
         const uint32_t at = ss.GetPosition();
         ss.SetPosition(0);
         ss.SetPosition(at);
       }},
      {"the position one byte on",
       [](f66_StorageSet& ss) {
         if (ss.GetPosition() < ss.record_buffer()->length()) ss.SetPosition(ss.GetPosition() + 1);
       }},
      {"the next record's header read",
       [](f66_StorageSet& ss) {
         b66_RecordDescriptor d;
         ss.ReadLogicalRecordHeader(&d);
       }},
      {"the reading rewound", [](f66_StorageSet& ss) { ss.Rewind(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Once, behind O1's first value (the reading's fifth attribute), which
    // the short way would follow.
    auto once = [&change](bool* known) {
      return [&change, known, attributes = 0](f66_StorageSet& ss) mutable {
        if (++attributes != 5) return;
        *known = ss.next_component_known();
        change.change(ss);
      };
    };
    bool general_known = true;
    bool short_known = false;
    bool one_step_known = false;
    const std::vector<std::string> general =
        read_all(*reading(unit, false), Values::WholeByCurrentValue, once(&general_known));
    const std::vector<std::string> short_way =
        read_all(*reading(unit, true), Values::WholeByCurrentValue, once(&short_known));
    const std::vector<std::string> one_step = read_all(
        *reading(unit, true), Values::WholeByCurrentValue, once(&one_step_known), false, true);
    EXPECT_FALSE(general_known);
    EXPECT_TRUE(short_known);
    EXPECT_TRUE(one_step_known);
    EXPECT_EQ(short_way, general);
    EXPECT_EQ(one_step, general);
  }
}

}  // namespace f66_next_component_tests
}  // namespace framesrv
