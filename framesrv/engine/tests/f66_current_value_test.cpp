// An attribute's whole value read through ReadCurrentValue, which takes the
// code and count the component's parse found instead of checking them
// again: every code and count, cut anywhere in the record, damaged and
// asked for otherwise, read exactly as ReadValues reads it, the next
// component found behind it just the same.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/tests/codec_test_support.h"
#include "framesrv/engine/tests/storage_set_test_support.h"

namespace framesrv {
namespace f66_current_value_tests {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using test::LogicalRecord;
using testsupport::Bytes;

Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// What one reading of the value gave and left: the elements delivered,
// printed; the position behind them; the messages the reading notified;
// then the next component's kind and, for an attribute, its value.
struct Reading {
  uint32_t delivered = 0;
  std::string elements;
  uint32_t position = 0;
  std::vector<std::string> messages;
  int32_t next_kind = F66_NO_COMPONENT;
  std::vector<std::string> next_value;

  bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
  out << r.delivered << " [" << r.elements << "] at " << r.position << ", next " << r.next_kind;
  for (const std::string& m : r.messages) out << " | " << m;
  for (const std::string& v : r.next_value) out << " {" << v << "}";
  return out;
}

// How the value is read.
// CurrentInline: ReadCurrentByte (asked only of one element of a one-byte
// code, as its callers ask), ReadCurrentUvari (of one UVARI) or
// ReadCurrentText (of one ASCII, UNITS or IDENT text, into an empty slot, texts in
// an arena), and ReadCurrentValue where it declines.
enum class Way { General, Current, CurrentTextsInArena, CurrentInline };

const char* way_name(Way way) {
  switch (way) {
    case Way::General:
      return "ReadValues";
    case Way::Current:
      return "ReadCurrentValue";
    case Way::CurrentTextsInArena:
      return "ReadCurrentValue, texts in an arena";
    case Way::CurrentInline:
      return "ReadCurrentByte, ReadCurrentUvari or ReadCurrentText, else ReadCurrentValue";
  }
  return "";
}

class CurrentValue : public test::StorageSetTest {
 protected:
  // A set whose template states `code` and `count` (when given) for A and
  // nothing for B (one IDENT); its object gives A the value `value` (with a
  // count and code of its own when given) and B "NEXT"; the record's body
  // cut `cut_from_end` bytes before its end.
  static Bytes body_of(int32_t code, std::optional<uint32_t> template_count,
                       std::optional<uint32_t> own_count, std::optional<int32_t> own_code,
                       const Bytes& value, size_t cut_from_end) {
    dlis::Attribute in_template{.label = "A"};
    if (template_count) in_template.count = *template_count;
    if (!own_code) in_template.representation_code = static_cast<uint8_t>(code);
    dlis::Attribute own{.value = value};
    if (own_count) own.count = *own_count;
    if (own_code) own.representation_code = static_cast<uint8_t>(*own_code);
    Bytes body = dlis::Eflr()
                     .set("T")
                     .attribute(in_template)
                     .attribute({.label = "B"})
                     .object({1, 0, "O"})
                     .attribute(own)
                     .attribute({.value = rp66::encode(rp66::IDENT, {"NEXT"})})
                     .bytes();
    body.resize(body.size() - cut_from_end);
    return body;
  }

  // The values ReadCurrentByte, ReadCurrentUvari and ReadCurrentText read
  // (rather than declined).
  int bytes_read_ = 0;
  int uvaris_read_ = 0;
  int texts_read_ = 0;

  // A's value two IDENTs, "ab" and "c", then B's "NEXT".
  static Bytes two_identifiers_body() {
    return body_of(IDENT, 2, {}, false, concat(concat({0x02}, text_bytes("ab")), {0x01, 'c'}), 0);
  }

  // A storage set reading `body`, its set, object and first attribute read.
  std::unique_ptr<f66_StorageSet> at_first_attribute(const Bytes& body) {
    std::unique_ptr<f66_StorageSet> ss = make_storage_set();
    open_reader(*ss, test::unit_of({{true, 0, body}}));
    f66_Component c;
    for (const int32_t kind : {F66_SET, F66_OBJECT, F66_ATTRIBUTE}) {
      c.kind = kind;
      EXPECT_EQ(ss->ReadComponent(&c), 1) << kind;
    }
    return ss;
  }

  // Reads A's value as `way` reads it, asked for `count` elements of
  // `code`, then the component behind it.
  Reading read(const Bytes& body, int32_t code, uint32_t count, Way way) {
    std::unique_ptr<f66_StorageSet> ss = make_storage_set();
    open_reader(*ss, test::unit_of({{true, 0, body}}));
    parent_.clear();
    Reading r;
    f66_Component c;
    for (const int32_t kind : {F66_SET, F66_OBJECT, F66_ATTRIBUTE}) {
      c.kind = kind;
      if (ss->ReadComponent(&c) != 1 || c.kind != kind) {
        r.next_kind = -kind;
        return r;
      }
    }
    e66_ValueArena arena;
    const bool in_arena = way == Way::CurrentTextsInArena || way == Way::CurrentInline;
    {
      const e66_ValuesFromArena placed(in_arena ? &arena : nullptr);
      const uint32_t room = std::max(count, 1u);
      void* values = e66_AllocValues(ss.get(), code, room, 0);
      const bool text = code == ASCII || code == UNITS || code == IDENT;
      if (way == Way::CurrentInline && code != UVARI && !text &&
          ss->ReadCurrentByte(code, static_cast<uint8_t*>(values))) {
        r.delivered = 1;
        ++bytes_read_;
      } else if (way == Way::CurrentInline && code == UVARI && ss->ReadCurrentUvari(values)) {
        r.delivered = 1;
        ++uvaris_read_;
      } else if (way == Way::CurrentInline && text &&
                 ss->ReadCurrentText(code, static_cast<char**>(values), &arena)) {
        r.delivered = 1;
        ++texts_read_;
      } else {
        r.delivered = way == Way::General
                          ? ss->ReadValues(values, code, 0, count, code)
                          : ss->ReadCurrentValue(values, code, count, in_arena ? &arena : nullptr);
      }
      r.elements = test::printed_elements(values, code, r.delivered);
      e66_FreeValues(ss.get(), values, code, room);
    }
    r.position = ss->GetPosition();
    for (const auto& message : parent_.messages()) r.messages.push_back(message.text);
    c.kind = F66_ANY_COMPONENT;
    if (ss->ReadComponent(&c) == 1) r.next_kind = c.kind;
    if (r.next_kind == F66_ATTRIBUTE) r.next_value = test::read_values(*ss, IDENT, 1).texts;
    return r;
  }
};

// Each code the reading meets (the direct ones, those copied swapped, those
// left to their codecs), in the template's code and count and in its own,
// read whole, from every record that cuts it short, and with its count or
// code asked for otherwise: the new entry reads, reports and leaves the
// record as ReadValues does; so do ReadCurrentByte for one element of a
// one-byte code, ReadCurrentUvari for one UVARI and ReadCurrentText for one
// ASCII, UNITS or IDENT text, or they decline and leave it to ReadCurrentValue.
TEST_F(CurrentValue, EveryCodeAndCountReadsAsTheGeneralReadingWhereverTheRecordEnds) {
  struct Case {
    int32_t code;
    std::optional<uint32_t> template_count;
    std::optional<uint32_t> own_count;
    bool own_code;
    Bytes value;
  };
  const Bytes ident = concat({0x03}, text_bytes("Abc"));
  const Bytes obname = concat({0x02, 0x00, 0x04}, text_bytes("DEPT"));
  const Case cases[] = {
      {IDENT, {}, {}, false, ident},
      {IDENT, 3, {}, false, concat(concat(ident, {0x00}), concat({0x02}, text_bytes("x ")))},
      {UNITS, {}, {}, true, concat({0x04}, text_bytes("m/s2"))},
      // One text alone (a LONG-NAME's, a UNITS' usual value): empty, and
      // with a length of one byte and of two.
      {UNITS, {}, {}, false, {0x00}},
      {ASCII, {}, {}, true, concat({0x03}, text_bytes("a b"))},
      {ASCII, {}, {}, false, concat({0x80, 0x82}, Bytes(130, 'q'))},
      {ASCII, {}, 2, false, concat(concat({0x05}, text_bytes("hello")), {0x00})},
      // A length far past the record: damage.
      {ASCII, {}, {}, false, concat({0xC0, 0xFF, 0xFF, 0xFF}, text_bytes("abc"))},
      {IDENT, {}, {}, false, concat({0xFF}, text_bytes("short"))},
      {UVARI, 4, {}, false, {0x7F, 0x81, 0x02, 0xC0, 0x01, 0x02, 0x03, 0x00}},
      // One alone (a DIMENSION's usual value), of each length.
      {UVARI, {}, {}, false, {0x05}},
      {UVARI, {}, {}, true, {0x81, 0x02}},
      {UVARI, {}, {}, false, {0xC0, 0x01, 0x02, 0x03}},
      {ORIGIN, {}, 2, true, {0xBF, 0xFF, 0x05}},
      {OBNAME, {}, 2, false, concat(obname, concat({0x83, 0xE8, 0x2C, 0x02}, text_bytes("GR")))},
      {USHORT, {}, {}, false, {0x13}},
      {USHORT, 3, {}, false, {0x01, 0x02, 0x03}},
      // The other one-byte codes, and one element asked of two.
      {SSHORT, {}, {}, true, {0xFE}},
      {STATUS, {}, {}, false, {0x01}},
      {USHORT, 2, {}, false, {0x01, 0x02}},
      {FSINGL, {}, 2, true, {0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00}},
      {FDOUBL, {}, {}, false, {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}},
      {ULONG, 2, {}, false, {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
      {SNORM, {}, {}, true, {0xFF, 0xFE}},
      {FSHORT, {}, {}, false, {0x4C, 0x88}},
      {DTIME, {}, {}, false, {0x57, 0x14, 0x03, 0x0F, 0x09, 0x2A, 0x03, 0xE8}},
      // A month of 0 is corrected, with a warning.
      {DTIME, {}, {}, false, {0x57, 0x00, 0x03, 0x0F, 0x09, 0x2A, 0x03, 0xE8}},
      {STATUS, {}, 2, false, {0x01, 0x00}},
      {OBJREF, {}, {}, false, concat(concat({0x07}, text_bytes("CHANNEL")), obname)},
      {TASCII, {}, {}, false, concat({0x01, 0x02}, text_bytes("ab"))},
      // A count of none: nothing to read.
      {IDENT, {}, 0, false, {}},
  };
  const Way ways[] = {Way::Current, Way::CurrentTextsInArena};
  for (const Case& c : cases) {
    const uint32_t count = c.own_count ? *c.own_count : c.template_count ? *c.template_count : 1;
    const std::optional<int32_t> own_code =
        c.own_code ? std::optional<int32_t>(c.code) : std::nullopt;
    // The NEXT attribute's six bytes, then every cut into the value.
    for (size_t cut = 0; cut <= 6 + c.value.size(); ++cut) {
      if (cut > 0 && cut < 6) continue;
      const Bytes body = body_of(c.code, c.template_count, c.own_count, own_code, c.value, cut);
      struct Asked {
        int32_t code;
        uint32_t count;
      };
      // As the parse found them, one more, one fewer, and in another code.
      std::vector<Asked> asked = {{c.code, count}, {c.code, count + 1}};
      if (count > 1) asked.push_back({c.code, count - 1});
      asked.push_back({c.code == IDENT ? ASCII : IDENT, count});
      // One UVARI asked of a value of another code.
      if (count == 1 && c.code != UVARI) asked.push_back({UVARI, 1});
      for (const Asked& a : asked) {
        SCOPED_TRACE(std::string(e66_RepcodeText(nullptr, c.code)) + " count " +
                     std::to_string(count) + " cut " + std::to_string(cut) + ", asked " +
                     e66_RepcodeText(nullptr, a.code) + " " + std::to_string(a.count));
        const Reading general = read(body, a.code, a.count, Way::General);
        for (const Way way : ways) {
          EXPECT_EQ(read(body, a.code, a.count, way), general) << way_name(way);
        }
        const e66_RepcodeInfo& info = repcode_info(a.code);
        const bool one_byte = info.swapOnly != 0 && info.externalSize == 1 && info.nativeSize == 1;
        const bool text = a.code == ASCII || a.code == UNITS || a.code == IDENT;
        if (a.count == 1 && (one_byte || a.code == UVARI || text)) {
          EXPECT_EQ(read(body, a.code, a.count, Way::CurrentInline), general)
              << way_name(Way::CurrentInline);
        }
      }
    }
  }
  // Each one-byte code's value of one, one UVARI of each length and one
  // text of each code, whole in the record, is read there.
  EXPECT_GE(bytes_read_, 3);
  EXPECT_GE(uvaris_read_, 3);
  EXPECT_GE(texts_read_, 5);
}

// Read whole, the value's end is kept and the next component found there;
// a value read before it from elsewhere (an attribute read again) is read
// from its own start all the same.
TEST_F(CurrentValue, AValueReadAgainAfterItsComponentIsReadAgainFromItsStart) {
  std::unique_ptr<f66_StorageSet> ss = at_first_attribute(two_identifiers_body());
  for (int round = 0; round < 2; ++round) {
    void* values = e66_AllocValues(ss.get(), IDENT, 2, 0);
    EXPECT_EQ(ss->ReadCurrentValue(values, IDENT, 2, nullptr), 2u) << round;
    EXPECT_EQ(test::printed_elements(values, IDENT, 2), "ab;c;") << round;
    e66_FreeValues(ss.get(), values, IDENT, 2);
  }
  f66_Component c;
  c.kind = F66_ATTRIBUTE;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_EQ(test::read_values(*ss, IDENT, 1).texts, std::vector<std::string>{"NEXT"});
}

// Between the attribute's parse and the reading of its value, the reading
// changes what the parse found: the value is then read as ReadValues reads
// it, from wherever that reading starts. Each fails when ReadCurrentValue
// keeps taking the parse's value regardless of that change.
TEST_F(CurrentValue, AChangeAfterTheParseReadsAsTheGeneralReading) {
  struct Change {
    const char* what;
    std::function<void(f66_StorageSet&)> change;
  };
  const Change changes[] = {
      {"the attribute taken back", [](f66_StorageSet& ss) { ss.UnreadComponent(); }},
      {"the next attribute read and taken back",
       [](f66_StorageSet& ss) {
         f66_Component next;
         next.kind = F66_ANY_COMPONENT;
         ss.ReadComponent(&next);
         ss.UnreadComponent();
       }},
      {"the record closed", [](f66_StorageSet& ss) { ss.CloseLogicalRecord(); }},
      {"the object read again from its start",
       [](f66_StorageSet& ss) {
         ss.UnreadComponent();
         ss.UnreadComponent();
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    std::vector<std::string> readings[2];
    for (const bool current : {false, true}) {
      std::unique_ptr<f66_StorageSet> ss = at_first_attribute(two_identifiers_body());
      change.change(*ss);
      parent_.clear();
      std::vector<std::string>& lines = readings[current ? 1 : 0];
      try {
        void* values = e66_AllocValues(ss.get(), IDENT, 2, 0);
        const uint32_t got = current ? ss->ReadCurrentValue(values, IDENT, 2, nullptr)
                                     : ss->ReadValues(values, IDENT, 0, 2, IDENT);
        lines.push_back(std::to_string(got) + " [" + test::printed_elements(values, IDENT, got) +
                        "]");
        e66_FreeValues(ss.get(), values, IDENT, 2);
        lines.push_back("at " + std::to_string(ss->GetPosition()));
      } catch (const e66_Exception& thrown) {
        lines.push_back("throws " + std::to_string(thrown.id()));
      }
      for (const auto& message : parent_.messages()) lines.push_back("| " + message.text);
    }
    EXPECT_EQ(readings[1], readings[0]);
  }
}

}  // namespace f66_current_value_tests
}  // namespace framesrv
