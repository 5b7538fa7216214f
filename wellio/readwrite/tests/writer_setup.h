#pragma once
// Test helpers of the set writer: the reader's set-up (the store registered,
// units on files of the test's folder) with the clock fixed at 5 March 1997
// 13:04:07 UTC, DLIS output units with their label written, logical files
// made in the store with the standard sets' own routines, the records of a
// unit read back with their bodies, and the store's contents of a file
// written out as text for comparisons.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/readwrite/lis_writer_routines.h"
#include "wellio/readwrite/tests/reader_setup.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/standard_sets.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/value_setters.h"

namespace wellio::test {

// 1997-03-05 13:04:07 UTC.
inline constexpr int64_t kWriterClock = 857567047;

// A logical record of a unit: its type, whether it is explicitly
// formatted, and its body.
struct WrittenRecord {
  int32_t type = 0;
  bool eflr = false;
  Bytes body;
};

// Every logical record of a unit, read through an input LU of its own.
inline std::vector<WrittenRecord> records_in(const std::filesystem::path& path) {
  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, 0, status);
  std::array<int32_t, 6> parameters = reading_parameters();
  int32_t format = -1;
  OPENSU(lu, parameters.data(), path.string(), "", format, status);
  std::vector<WrittenRecord> records;
  for (int k = 0; k < 100000 && format == 2; ++k) {
    int32_t type = 0;
    int32_t explicit_flag = 0;
    int32_t encrypted = 0;
    LUREAD(lu, type, explicit_flag, encrypted, status);
    if (is_failure(status)) break;
    std::vector<int32_t> bytes(1 << 17);
    int32_t count = 0;
    LUGBBL(lu, static_cast<int32_t>(bytes.size()), count, bytes.data(), status);
    records.push_back({type, explicit_flag != 0, Bytes(bytes.begin(), bytes.begin() + count)});
  }
  CLSSU(lu, 0, status);
  RETDLU(lu, status);
  return records;
}

// The label of a unit as WRTSUL writes it for an output of 8192-byte
// visible records.
inline dlis::DlisFile unit_as_written() {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  return unit;
}

// Everything the attribute of a label holds at a block (an object's, or the
// template's on a block on no object): count, code and units, and every
// element's subfields as text (a long text whole), each with the status of
// its read.
inline std::string stored_attribute_text(int32_t context, std::string_view label) {
  int32_t status = -1;
  const int32_t count = IGTCT(context, label, status);
  if (status == store_codes::kAbsentValue) return "absent";
  std::string out = "count " + std::to_string(count) + "/" + std::to_string(status);
  const int32_t code = IGTLRP(context, label, status);
  out += " code " + std::to_string(code) + "/" + std::to_string(status);
  TextBuffer<255> units;
  CGTUT(units.text_arg(), context, label, status);
  out += " units " + std::string(units.trimmed()) + "/" + std::to_string(status);
  const bool compound = IGTIRP(context, label, status) == kInternalCompound;
  int32_t ignored = 0;
  const int32_t subfields = compound ? IGNOSF(code, ignored) : 0;
  for (int32_t e = 1; e <= count; ++e) {
    for (int32_t s = compound ? 1 : 0; s <= subfields; ++s) {
      int32_t read = -1;
      const int32_t length = IGTSL(context, label, s, e, read);
      std::string text;
      if (length > 255) {
        text.resize(static_cast<std::size_t>(length));
        int32_t total = 0;
        GETLSA(context, label, s, e, 1, length, FixedText(text), total, read);
      } else {
        TextBuffer<255> value;
        SCGTVL(value.text_arg(), context, label, s, "\"", e, read);
        text = std::string(value.trimmed());
        // A blank text is one value however the store keeps it: as no text
        // ("BLANK STRING") or as blanks of its own.
        if (read == memory_codes::kBlankString) read = 0;
      }
      out += " [" + text + "/" + std::to_string(read) + "]";
    }
  }
  return out;
}

// The labels of the template of the set at a block's set cursor.
inline std::vector<std::string> template_labels_of(int32_t context) {
  std::vector<std::string> labels;
  const int32_t* row = sdt_row(context_block(context)[context_words::kSet]);
  TemplateWords sh;
  if (row == nullptr || !template_of(row, sh) || sh.empty()) return labels;
  for (int32_t p = 1; sh.holds_entry(p) && p < sh.words[0]; p += entry_words::kWords) {
    labels.push_back(stored_text(sh.words[p + entry_words::kLabel]));
  }
  return labels;
}

// The text a cursor getter of a block gives.
inline std::string cursor_text_of(void (*getter)(FixedText, const int32_t&, int32_t&),
                                  int32_t context) {
  TextBuffer<255> text;
  int32_t status = -1;
  getter(text.text_arg(), context, status);
  return std::string(text.trimmed());
}

// The set at a block's set cursor written out: type, name and record type,
// its template's attributes, then each object's name and attributes.
inline std::string set_contents(int32_t context) {
  int32_t walker = -1;
  int32_t status = -1;
  ALLACX(context, walker, status);
  TextBuffer<255> text;
  CGTTYP(text.text_arg(), walker, status);
  std::string out = "set " + std::string(text.trimmed());
  CGTSNM(text.text_arg(), walker, status);
  out += " \"" + std::string(text.trimmed()) + "\" type " + std::to_string(IGTLT(walker, status));
  const std::vector<std::string> labels = template_labels_of(walker);
  context_block(walker)[context_words::kObject] = -1;
  for (const std::string& label : labels) {
    out += "\n  template " + label + ": " + stored_attribute_text(walker, label);
  }
  for (SINOBJ(walker, status); status == 0; SNXOBJ(walker, 0, status)) {
    int32_t ignored = 0;
    CGTOID(text.text_arg(), walker, ignored);
    out += "\n  object " + std::to_string(IGTOOR(walker, ignored)) + " " +
           std::to_string(IGTOCN(walker, ignored)) + " " + std::string(text.trimmed());
    for (const std::string& label : labels) {
      out += "\n    " + label + ": " + stored_attribute_text(walker, label);
    }
  }
  DEAACX(walker, status);
  return out;
}

// True when an object of the set at a block's set cursor is enabled.
inline bool has_enabled_object_for_test(int32_t context) {
  int32_t objects = -1;
  int32_t status = -1;
  ALLACX(context, objects, status);
  bool enabled = false;
  int32_t walked = -1;
  for (SINOBJ(objects, walked); walked == 0 && !enabled; SNXOBJ(objects, 0, walked)) {
    int32_t ignored = 0;
    enabled = ENBLDO(objects, ignored);
  }
  DEAACX(objects, status);
  return enabled;
}

// Every set of the file at a block's file cursor, in store order, but its
// FILE-HEADER set, which a reader makes in its own layout; with
// `writable_only` only the sets a writer writes (those with an enabled
// object: one without is refused, GDB 174, and so missing after a round
// trip).
inline std::string file_contents(int32_t context, bool writable_only = false) {
  std::string out;
  int32_t walker = -1;
  int32_t status = -1;
  ALLACX(context, walker, status);
  SINSET(walker, status);
  for (SNXSET(walker, status); status == 0; SNXSET(walker, status)) {
    if (writable_only && !has_enabled_object_for_test(walker)) continue;
    out += set_contents(walker) + "\n";
  }
  DEAACX(walker, status);
  return out;
}

class WriterTest : public ReaderTest {
 protected:
  void TearDown() override {
    ReaderTest::TearDown();
    install_lis_writer_routines({});
  }

  // A DLIS output LU on a new file of the test's folder, its label written.
  int32_t output_unit(const std::string& name) {
    const int32_t lu = open_output(name);
    int32_t status = -1;
    WRTSUL(lu, status);
    EXPECT_LE(severity_of(status), 1);
    signalled.clear();
    return lu;
  }
  // Closes an output LU's unit and reads its records back.
  std::vector<WrittenRecord> closed(int32_t lu, const std::string& name) {
    int32_t status = -1;
    CLSSU(lu, 0, status);
    EXPECT_EQ(status, 0);
    return records_in(folder.path() / name);
  }
  Bytes file_bytes(const std::string& name) const {
    return testsupport::read_file(folder.path() / name);
  }

  // A new logical file of the LU made by CRTFHS with an ORIGIN object made by
  // ICRTDO; a block on its FILE-HEADER object. `origin` gets the file's
  // defining origin.
  static int32_t new_file(int32_t lu, int32_t sequence, std::string_view id,
                          int32_t* origin = nullptr) {
    const int32_t context = new_context();
    int32_t status = -1;
    CRTFHS(context, lu, sequence, id, status);
    EXPECT_EQ(status, 0) << id;
    const int32_t scratch = new_context(context);
    std::string programs(16, ' ');
    int32_t file_set_number = 5;
    const int32_t made =
        ICRTDO(scratch, "SET", 7, "TEST", "VELTRANE", "1.0", TextArray(programs.data(), 16, 0), 0,
               "ORD", 2, 12, "W-1", "WELL ONE", "FIELD", 440, "PRODUCER", "COMPANY", "NS", 3,
               file_set_number, status);
    EXPECT_LE(severity_of(status), 1);
    if (origin != nullptr) *origin = made;
    DEAACX(scratch, status);
    return context;
  }
  static int32_t new_context(int32_t parent) {
    int32_t context = -1;
    int32_t status = -1;
    ALLACX(parent, context, status);
    EXPECT_EQ(status, 0);
    return context;
  }
  using ReaderTest::new_context;

  // A set of the file with attributes made as given; a block on it.
  struct NewAttribute {
    std::string_view label;
    int32_t code = 0;
    int32_t count = -1;
    std::string_view units = " ";
    int32_t invariant = 0;
  };
  static int32_t new_set(int32_t file, std::string_view type, std::string_view name,
                         std::initializer_list<NewAttribute> attributes, int32_t record_type = 5) {
    const int32_t context = new_context(file);
    int32_t status = -1;
    CRTSET(context, record_type, name, type, 0, status);
    EXPECT_EQ(status, 0) << type;
    for (const NewAttribute& a : attributes) {
      CRTATB(context, a.label, a.units, a.code, a.count, a.invariant, status);
      EXPECT_EQ(status, 0) << a.label;
    }
    return context;
  }
  // A new object of the set at a block; a block on it.
  static int32_t new_object(int32_t set, int32_t origin, std::string_view identifier,
                            int32_t copy = 0) {
    const int32_t context = new_context(set);
    int32_t status = -1;
    CRTOBJ(context, origin, copy, identifier, status);
    EXPECT_EQ(status, 0) << identifier;
    return context;
  }

  platform::FixedClock clock{platform::WallTime{kWriterClock, 0}};
  platform::ScopedClockOverride clock_override{clock};
};

// A DLIS output unit "out.dlis" (label written) holding, in the store, the
// logical file "MAIN" (sequence number 1) with its FILE-HEADER and ORIGIN.
class OutputFileTest : public WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    out = output_unit("out.dlis");
    file = new_file(out, 1, "MAIN", &origin);
  }

  // The output unit closed; its records.
  std::vector<WrittenRecord> records() { return closed(out, "out.dlis"); }

  int32_t out = 0;
  int32_t file = -1;
  int32_t origin = 0;
};

}  // namespace wellio::test
