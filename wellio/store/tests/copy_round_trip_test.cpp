// The static data of a DLIS file built by hand (FILE-HEADER, ORIGIN,
// CHANNEL, FRAME and a parameter table) copied set by set into another
// DLIS LU, and through a LIS file back into a DLIS file.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wellio/foundation/representation_codes.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/copy_conversion.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/store_copies.h"
#include "wellio/store/template_values.h"
#include "wellio/store/tests/standard_sets_fixture.h"

namespace wellio {
namespace {

namespace cw = context_words;

// Checks that the sets of a file survive copying. original_file builds a DLIS file, copied_file
// runs CPYSET over its sets, and the tests walk source and result side by side by set, object and
// label. Pairing is by position, so both walks must give the same number of items in the same
// order. A copy from DLIS to DLIS must agree in everything attribute_contents reads, codes and
// statuses included. After the way through LIS, names, counts, units and values are compared but
// not codes, because a date comes back as text.
class CopyRoundTripTest : public test::StandardSetTest {
 protected:
  // The hand-built file on the DLIS LU; a block on its FILE-HEADER set.
  int32_t original_file() const {
    const int32_t file = new_file(dlis_lu, 1, "ORIGINAL");
    test::OriginFields fields;
    fields.programs = {"ACQUIRE", "PROCESS"};
    // new_context(file) gives a new block with the same cursors. Each set below is made through
    // such a block, so `file` itself still stands on the FILE-HEADER set when it is returned.
    const int32_t origin = make_origin(new_context(file), fields);
    int32_t status = -1;

    const int32_t channels = new_context(file);
    CRCHAN(channels, status);
    EXPECT_EQ(status, 0);
    struct Channel {
      const char* name;
      const char* long_name;
      const char* units;
      int32_t code;
    };
    // TENS gives 15 as its REPRESENTATION-CODE where the others give 2, so a copy that repeated
    // the first object's values would be caught.
    for (const Channel& c :
         {Channel{"DEPT", "DEPTH", "m", 2}, Channel{"GR", "GAMMA RAY", "gAPI", 2},
          Channel{"TENS", "TENSION", "lbf", 15}}) {
      const int32_t channel = new_context(channels);
      EXPECT_EQ(add_object(channel, c.name, origin), 0);
      SETCVL(channel, c.long_name, "LONG-NAME", 0, 1, "\"", status);
      SETCVL(channel, "BASIC", "PROPERTIES", 0, 1, "\"", status);
      SETIVL(channel, c.code, "REPRESENTATION-CODE", 0, 1, "\"", status);
      SETCVL(channel, c.units, "UNITS", 0, 1, "\"", status);
      SETIVL(channel, 1, "DIMENSION", 0, 1, "\"", status);
      SETIVL(channel, 1, "ELEMENT-LIMIT", 0, 1, "\"", status);
      // Leaves one attribute absent in the object although the template has it; both tests then
      // check that the copy is absent too, rather than empty or filled from the template.
      SETABS(channel, "AXIS", status);
      // SOURCE is a compound value, stored one subfield at a time: subfield 0 would address a
      // simple value, while 1 to 4 address the parts of this one.
      SETCVL(channel, "TOOL", "SOURCE", 1, 1, "\"", status);
      SETIVL(channel, origin, "SOURCE", 2, 1, "\"", status);
      SETIVL(channel, 0, "SOURCE", 3, 1, "\"", status);
      SETCVL(channel, "SONDE", "SOURCE", 4, 1, "\"", status);
      EXPECT_EQ(status, 0) << c.name;
    }

    const int32_t frames = new_context(file);
    CRFRAM(frames, status);
    EXPECT_EQ(status, 0);
    // Stored before any frame exists, so the value belongs to the template. The frame below sets
    // no INDEX-TYPE of its own, which makes the tests cover a value held only by the template.
    CRTCVL(frames, "BOREHOLE-DEPTH", "INDEX-TYPE", 0, 1, "\"", status);
    const int32_t frame = new_context(frames);
    EXPECT_EQ(add_object(frame, "MAIN", origin), 0);
    SETCVL(frame, "MAIN FRAME", "DESCRIPTION", 0, 1, "\"", status);
    const char* members[] = {"DEPT", "GR", "TENS"};
    // Elements count from 1 and the C array from 0: element 2 becomes origin, 0 and members[1],
    // "GR".
    for (int32_t e = 1; e <= 3; ++e) {
      SETIVL(frame, origin, "CHANNELS", 1, e, "\"", status);
      SETIVL(frame, 0, "CHANNELS", 2, e, "\"", status);
      SETCVL(frame, members[e - 1], "CHANNELS", 3, e, "\"", status);
    }
    SETCVL(frame, "INCREASING", "DIRECTION", 0, 1, "\"", status);
    SETUT(frame, "SPACING", "m", status);
    SETRVL(frame, 0.5f, "SPACING", 0, 1, "\"", status);
    SETIVL(frame, 0, "ENCRYPTED", 0, 1, "\"", status);
    SETUT(frame, "INDEX-MIN", "m", status);
    SETRVL(frame, 1000.25f, "INDEX-MIN", 0, 1, "\"", status);
    SETUT(frame, "INDEX-MAX", "m", status);
    SETRVL(frame, 2500.75f, "INDEX-MAX", 0, 1, "\"", status);
    EXPECT_EQ(status, 0);

    const int32_t parameters = new_context(file);
    make_set(parameters, "PARAMETER", "TABLE", {}, 5);
    CRTATB(parameters, "LONG-NAME", " ", 20, 1, 0, status);
    CRTATB(parameters, "DIMENSION", " ", 18, 1, 0, status);
    // A template value again: neither parameter below sets DIMENSION.
    CRTIVL(parameters, 1, "DIMENSION", 0, 1, "\"", status);
    CRTATB(parameters, "VALUES", "in", 2, 2, 0, status);
    CRTATB(parameters, "MEASURED", " ", 21, 1, 0, status);
    CRTATB(parameters, "CHECKED", " ", 26, 1, 0, status);
    EXPECT_EQ(status, 0);
    struct Parameter {
      const char* name;
      const char* long_name;
      float values[2];
      int32_t year;
    };
    // These floats are sums of a few powers of two (13.375 is 107/8, 2500.75 above is 10003/4), so
    // they pass through another floating-point format without rounding and can be compared exactly
    // afterwards.
    for (const Parameter& p : {Parameter{"BS", "BIT SIZE", {8.5f, 12.25f}, 97},
                               Parameter{"CS", "CASING SIZE", {9.625f, 13.375f}, 104}}) {
      const int32_t parameter = new_context(parameters);
      EXPECT_EQ(add_object(parameter, p.name, origin), 0);
      SETCVL(parameter, p.long_name, "LONG-NAME", 0, 1, "\"", status);
      SETRVL(parameter, p.values[0], "VALUES", 0, 1, "\"", status);
      SETRVL(parameter, p.values[1], "VALUES", 0, 2, "\"", status);
      // The eight subfields of MEASURED in order: year, a zero, month 11, day 23, then the time
      // from 8:30. The years 97 and 104 lie on either side of 100, so the LIS test builds a date
      // text from both a two-digit and a three-digit year.
      const int32_t when[] = {p.year, 0, 11, 23, 8, 30, 0, 0};
      for (int32_t s = 1; s <= 8; ++s)
        SETIVL(parameter, when[s - 1], "MEASURED", s, 1, "\"", status);
      SETLVL(parameter, 1, "CHECKED", 0, 1, "\"", status);
      EXPECT_EQ(status, 0) << p.name;
    }
    return file;
  }

  // A block on each set of the file after its FILE-HEADER set.
  static std::vector<int32_t> sets_after_header(int32_t file) {
    std::vector<int32_t> sets;
    const int32_t walker = new_context(file);
    int32_t status = -1;
    SINSET(walker, status);
    // SINSET stands the walker on the first set, the FILE-HEADER. The SNXSET in the loop's first
    // clause steps past it before anything is kept, and a status other than 0 ends the walk.
    for (SNXSET(walker, status); status == 0; SNXSET(walker, status)) {
      // The walker moves on, so each position is kept in a block of its own.
      sets.push_back(new_context(walker));
    }
    return sets;
  }

  // The sets of `source` copied in order into a new file of the LU; a block
  // on the new file's FILE-HEADER set.
  static int32_t copied_file(int32_t source, int32_t lu, std::string_view id) {
    const int32_t file = new_file(lu, 1, id);
    // CPYSET works on a second block, so `file` stays on the FILE-HEADER set, where
    // sets_after_header and the caller expect it.
    const int32_t destination = new_context(file);
    for (int32_t set : sets_after_header(source)) {
      int32_t status = -1;
      CPYSET(set, destination, "\"", -77, status);
      EXPECT_EQ(status, 0) << test::cursor_text(CGTTYP, set);
    }
    return file;
  }

  // Blocks on the objects of the set a block stands on.
  static std::vector<int32_t> objects_of(int32_t set) {
    std::vector<int32_t> objects;
    const int32_t walker = new_context(set);
    int32_t status = -1;
    // Unlike the walk over sets, the first item counts here: SINOBJ's own status decides whether
    // the loop starts, so a set without objects gives an empty vector.
    for (SINOBJ(walker, status); status == 0; SNXOBJ(walker, 0, status)) {
      objects.push_back(new_context(walker));
    }
    return objects;
  }
};

// Everything an attribute of an object (or of a template, for a block on
// no object) holds: count, code, units and every element's subfields as
// text, each with the status of its read.
std::string attribute_contents(int32_t context, std::string_view label) {
  int32_t status = -1;
  const int32_t count = IGTCT(context, label, status);
  // An absent attribute is told by this status alone. Any other status is written into the text,
  // so two attributes compare equal only if their reads also ended alike.
  if (status == store_codes::kAbsentValue) return "absent";
  std::string out = "count " + std::to_string(count) + "/" + std::to_string(status);
  const int32_t code = IGTLRP(context, label, status);
  out += " code " + std::to_string(code) + "/" + std::to_string(status);
  TextBuffer<255> units;
  CGTUT(units.text_arg(), context, label, status);
  out += " units " + std::string(units.trimmed()) + "/" + std::to_string(status);
  const RepCodeRow* row = rep_code_row(code);
  // A code without a row counts as simple, which also keeps row->subfields below from being read
  // through a null pointer.
  const bool compound = row != nullptr && row->internal == kInternalCompound;
  for (int32_t e = 1; e <= count; ++e) {
    // A simple value is read once, as subfield 0; a compound one is read from subfield 1 to its
    // last, so a code of eight subfields adds eight bracketed texts for each element.
    for (int32_t s = compound ? 1 : 0; s <= (compound ? row->subfields : 0); ++s) {
      int32_t read = -1;
      const std::string text = test::text_value(context, label, e, &read, s);
      out += " [" + text + "/" + std::to_string(read) + "]";
    }
  }
  return out;
}

TEST_F(CopyRoundTripTest, AFileCopiedSetBySetIntoAnotherLuHoldsTheSameData) {
  const int32_t original = original_file();
  const int32_t other_lu = new_lu(open_modes::kDlisOutput);
  // A FILE-HEADER set is not copied: CRTFHS makes the copy's own.
  const int32_t header = new_context(original);
  int32_t status = -1;
  // The refused copy goes into a file of its own, made with 9 where copied_file uses 1, so it adds
  // nothing to the file compared below.
  CPYSET(header, new_context(new_file(other_lu, 9, "REFUSED")), "\"", -77, status);
  EXPECT_EQ(status, store_codes::kCannotCopyFileHeader);

  const int32_t copy = copied_file(original, other_lu, "COPY");
  const std::vector<int32_t> sources = sets_after_header(original);
  const std::vector<int32_t> copies = sets_after_header(copy);
  // ORIGIN, CHANNEL, FRAME and the parameter table. The sizes are asserted, not just expected,
  // because the loop indexes both vectors with the same k.
  ASSERT_EQ(sources.size(), 4u);
  ASSERT_EQ(copies.size(), sources.size());
  for (std::size_t k = 0; k < sources.size(); ++k) {
    const int32_t source = sources[k];
    const int32_t copied = copies[k];
    const std::string type = test::cursor_text(CGTTYP, source);
    SCOPED_TRACE(type);
    EXPECT_EQ(test::cursor_text(CGTTYP, copied), type);
    EXPECT_EQ(test::cursor_text(CGTSNM, copied), test::cursor_text(CGTSNM, source));
    EXPECT_EQ(IGTLT(copied, status), IGTLT(source, status));
    const std::vector<std::string> labels = test::template_labels(source);
    EXPECT_EQ(test::template_labels(copied), labels);
    // These blocks stand on a set but on no object, so attribute_contents reads the template here;
    // the objects' own attributes follow further down.
    for (const std::string& label : labels) {
      EXPECT_EQ(attribute_contents(copied, label), attribute_contents(source, label)) << label;
    }
    const std::vector<int32_t> source_objects = objects_of(source);
    const std::vector<int32_t> copied_objects = objects_of(copied);
    ASSERT_EQ(copied_objects.size(), source_objects.size());
    for (std::size_t j = 0; j < source_objects.size(); ++j) {
      const int32_t from = source_objects[j];
      const int32_t to = copied_objects[j];
      const std::string name = test::cursor_text(CGTOID, from);
      SCOPED_TRACE(name);
      EXPECT_EQ(test::cursor_text(CGTOID, to), name);
      EXPECT_EQ(IGTOCN(to, status), IGTOCN(from, status));
      // The copy's file numbers its origins as the original's does.
      EXPECT_EQ(IGTOOR(to, status), IGTOOR(from, status));
      // Translating the source object's origin into the copy's file must give the origin that the
      // copied object really carries.
      EXPECT_EQ(IGTTOR(from, to, IGTOOR(from, status), status), IGTOOR(to, status));
      for (const std::string& label : labels) {
        EXPECT_EQ(attribute_contents(to, label), attribute_contents(from, label)) << label;
      }
    }
  }
  test::expect_store_whole();
}

TEST_F(CopyRoundTripTest, AFileThroughLisAndBackHoldsTheSameValues) {
  const int32_t original = original_file();
  const int32_t lis = copied_file(original, lis_lu, "LIS");
  // The second copy reads the LIS file, not the original, so whatever LIS cannot hold is already
  // gone when BACK is made.
  const int32_t back = copied_file(lis, new_lu(open_modes::kDlisOutput), "BACK");
  const std::vector<int32_t> sources = sets_after_header(original);
  const std::vector<int32_t> finals = sets_after_header(back);
  ASSERT_EQ(finals.size(), sources.size());
  for (std::size_t k = 0; k < sources.size(); ++k) {
    const std::string type = test::cursor_text(CGTTYP, sources[k]);
    SCOPED_TRACE(type);
    EXPECT_EQ(test::cursor_text(CGTTYP, finals[k]), type);
    const std::vector<std::string> labels = test::template_labels(sources[k]);
    EXPECT_EQ(test::template_labels(finals[k]), labels);
    const std::vector<int32_t> source_objects = objects_of(sources[k]);
    const std::vector<int32_t> final_objects = objects_of(finals[k]);
    ASSERT_EQ(final_objects.size(), source_objects.size());
    for (std::size_t j = 0; j < source_objects.size(); ++j) {
      const int32_t from = source_objects[j];
      const int32_t to = final_objects[j];
      int32_t status = -1;
      const std::string name = test::cursor_text(CGTOID, from);
      SCOPED_TRACE(name);
      EXPECT_EQ(test::cursor_text(CGTOID, to), name);
      EXPECT_EQ(IGTOCN(to, status), IGTOCN(from, status));
      EXPECT_EQ(IGTOOR(to, status), IGTOOR(from, status));
      for (const std::string& label : labels) {
        SCOPED_TRACE(label);
        // Each side has its own status, because the two are compared after both reads; `status` is
        // reused by the reads that follow.
        int32_t from_status = -1;
        const int32_t count = IGTCT(from, label, from_status);
        int32_t to_status = -1;
        EXPECT_EQ(IGTCT(to, label, to_status), count);
        EXPECT_EQ(to_status == store_codes::kAbsentValue, from_status == store_codes::kAbsentValue);
        // An absent attribute has no units or values to compare; that the copy is absent as well
        // was checked just above.
        if (from_status == store_codes::kAbsentValue) continue;
        TextBuffer<255> from_units;
        CGTUT(from_units.text_arg(), from, label, status);
        // Units are compared only where the original has some; for blank ones nothing is required
        // of the copy.
        if (!from_units.trimmed().empty()) {
          TextBuffer<255> to_units;
          CGTUT(to_units.text_arg(), to, label, status);
          EXPECT_EQ(to_units.trimmed(), from_units.trimmed());
        }
        const int32_t code = IGTLRP(from, label, status);
        const int32_t internal = IGTIRP(from, label, status);
        for (int32_t e = 1; e <= count; ++e) {
          // Tested before the compound case, which would otherwise compare the eight subfields
          // with a value that is now text.
          if (code == 21) {
            TextBuffer<8> date;
            // The expected text is built from subfields 1, 3 and 4 only: 97, 11 and 23 for BS.
            // Subfield 2 and the time of day do not enter the comparison.
            lis_date_text(date.text_arg(), IGTVL(from, label, 1, "\"", e, status),
                          IGTVL(from, label, 3, "\"", e, status),
                          IGTVL(from, label, 4, "\"", e, status));
            EXPECT_EQ(test::text_value(to, label, e), date.view());
            // The date stays text in the final DLIS file; the way back does not turn it into a
            // compound value again.
            EXPECT_EQ(IGTIRP(to, label, status), kInternalText);
          } else if (internal == kInternalText || internal == kInternalCompound) {
            EXPECT_EQ(test::text_value(to, label, e), test::text_value(from, label, e));
          } else {
            // Read as doubles on both sides, so numbers can be compared even if the copy stores
            // them under another code. The comparison is exact, which relies on the values chosen
            // in original_file.
            EXPECT_EQ(DGTVL(to, label, 0, "\"", e, status), DGTVL(from, label, 0, "\"", e, status));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace wellio
