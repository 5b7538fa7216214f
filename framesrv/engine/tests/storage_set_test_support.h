#pragma once
// Helpers of the storage-set tests: storage sets whose entries read units
// written with the fixture builder or write new ones; logical records
// described once and turned both into the storage set's components and
// into the fixture builder's bytes; what was read shown as text that tests
// compare; a storage set copied as a program copies one.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/tests/binding_test_support.h"

namespace framesrv::test {

// The values of one attribute or IFLR: numbers for the numeric codes, texts
// for the text codes (both travel through the engine's conversions).
struct AttributeValues {
  int32_t code = 0;
  std::vector<double> numbers{};
  std::vector<std::string> texts{};

  bool operator==(const AttributeValues&) const = default;
  bool empty() const { return numbers.empty() && texts.empty(); }
  uint32_t count() const { return static_cast<uint32_t>(numbers.size() + texts.size()); }
};

inline bool is_text_code(int32_t code) { return e66_IsStringRepcode(nullptr, code) != 0; }

inline uint32_t write_values(f66_StorageSet& ss, const AttributeValues& v) {
  if (is_text_code(v.code)) {
    std::vector<char*> slots;
    for (const std::string& text : v.texts) slots.push_back(const_cast<char*>(text.c_str()));
    return ss.WriteValues(slots.data(), ASCII, v.count(), 0, v.code);
  }
  return ss.WriteValues(v.numbers.data(), FDOUBL, v.count(), 0, v.code);
}

inline AttributeValues read_values(f66_StorageSet& ss, int32_t code, uint32_t count) {
  AttributeValues v{code, {}, {}};
  if (is_text_code(code)) {
    void* slots = e66_AllocValues(&ss, ASCII, count, 0);
    const uint32_t got = ss.ReadValues(slots, code, 0, count, ASCII);
    for (uint32_t k = 0; k < got; ++k) {
      const char* text = static_cast<char**>(slots)[k];
      v.texts.emplace_back(text != nullptr ? text : "");
    }
    e66_FreeValues(&ss, slots, ASCII, count);
    return v;
  }
  v.numbers.resize(count);
  v.numbers.resize(ss.ReadValues(v.numbers.data(), code, 0, count, FDOUBL));
  return v;
}

// The values as the fixture builder encodes them.
inline testsupport::Bytes encoded(const AttributeValues& v) {
  namespace rp66 = testsupport::rp66;
  std::vector<rp66::Element> elements;
  for (double n : v.numbers) {
    if (v.code == FSINGL || v.code == FDOUBL) {
      elements.emplace_back(n);
    } else {
      elements.emplace_back(static_cast<int64_t>(n));
    }
  }
  for (const std::string& t : v.texts) elements.emplace_back(t);
  return rp66::encode(static_cast<rp66::RepCode>(v.code), elements);
}

inline void copy_text(char (&field)[kLongestIdent + 1], const std::string& text) {
  std::snprintf(field, sizeof field, "%s", text.c_str());
}

// ---- Logical records described once ----

// An attribute component: the characteristics given, and values when it
// has any.
struct AttributeSpec {
  std::optional<std::string> label{};
  std::optional<uint32_t> count{};
  std::optional<uint32_t> repcode{};
  std::optional<std::string> units{};
  std::optional<AttributeValues> values{};
};

struct NameSpec {
  uint32_t origin = 0;
  uint32_t copy = 0;
  std::string identifier{};
};

// An object and its attributes (nullopt: an absent attribute).
struct ObjectSpec {
  NameSpec name{};
  std::vector<std::optional<AttributeSpec>> attributes{};
};

// An explicitly formatted record (a set, its template, its objects) or an
// indirectly formatted one (its reference, modifier and values).
struct RecordSpec {
  bool explicitly_formatted = true;
  uint8_t type = 0;
  // EFLR. A FILE-HEADER set also begins logical file `sequence_number`.
  int32_t set_kind = F66_SET;
  std::string set_type{};
  uint32_t tag = 0;
  std::optional<std::string> set_name{};
  std::optional<uint32_t> further_number{};
  uint32_t sequence_number = 0;
  std::vector<AttributeSpec> attributes{};
  std::vector<ObjectSpec> objects{};
  // IFLR.
  NameSpec reference{};
  uint8_t modifier = 0;
  AttributeValues values{};

  bool is_file_header() const { return explicitly_formatted && set_type == "FILE-HEADER"; }
};

inline f66_ObjectName engine_name(const NameSpec& n) {
  f66_ObjectName name;
  name.origin = n.origin;
  name.copy = n.copy;
  copy_text(name.identifier, n.identifier);
  return name;
}

inline f66_Component attribute_component(const AttributeSpec& a) {
  f66_Component c;
  c.kind = F66_ATTRIBUTE;
  if (a.label) {
    c.attribute.label_present = 1;
    copy_text(c.attribute.label, *a.label);
  }
  if (a.count) {
    c.attribute.count_present = 1;
    c.attribute.count = *a.count;
  }
  if (a.repcode) {
    c.attribute.repcode_present = 1;
    c.attribute.repcode = *a.repcode;
  }
  if (a.units) {
    c.attribute.units_present = 1;
    copy_text(c.attribute.units, *a.units);
  }
  c.attribute.value_present = a.values ? 1 : 0;
  return c;
}

inline f66_Component kind_only(int32_t kind) {
  f66_Component c;
  c.kind = kind;
  return c;
}

// One step of writing: a component, then the values written behind it.
struct Step {
  f66_Component component;
  AttributeValues values{};
};

// The components that write the records, a logical file closed at the end.
inline std::vector<Step> steps_of(const std::vector<RecordSpec>& records) {
  std::vector<Step> steps;
  for (const RecordSpec& r : records) {
    f66_Component c;
    c.descriptor.type = r.type;
    if (!r.explicitly_formatted) {
      c.kind = F66_IFLR;
      c.iflr.reference_present = 1;
      c.iflr.reference = engine_name(r.reference);
      c.iflr.modifier = r.modifier;
      steps.push_back({c, r.values});
      continue;
    }
    c.kind = r.set_kind;
    c.set.type_present = 1;
    c.set.type_tag = r.tag;
    copy_text(c.set.type, r.set_type);
    if (r.set_name) {
      c.set.name_present = 1;
      copy_text(c.set.name, *r.set_name);
    }
    if (r.further_number) {
      c.set.further_number_present = 1;
      c.set.further_number = *r.further_number;
    }
    c.set.sequence_number = r.sequence_number;
    steps.push_back({c});
    for (const AttributeSpec& a : r.attributes) {
      steps.push_back({attribute_component(a), a.values.value_or(AttributeValues{})});
    }
    for (const ObjectSpec& o : r.objects) {
      f66_Component object = kind_only(F66_OBJECT);
      object.object.name_present = 1;
      object.object.name = engine_name(o.name);
      steps.push_back({object});
      for (const std::optional<AttributeSpec>& a : o.attributes) {
        if (a) {
          steps.push_back({attribute_component(*a), a->values.value_or(AttributeValues{})});
        } else {
          steps.push_back({kind_only(F66_ABSENT_ATTRIBUTE)});
        }
      }
    }
  }
  steps.push_back({kind_only(F66_END_OF_LF)});
  return steps;
}

inline void write_steps(f66_StorageSet& ss, const std::vector<Step>& steps) {
  for (Step step : steps) {
    ss.WriteComponent(&step.component);
    if (!step.values.empty()) write_values(ss, step.values);
  }
}

// The fixture builder's body of the record in RP66 `version`.
inline testsupport::Bytes fixture_body(const RecordSpec& r, int32_t version) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  auto name_of = [](const NameSpec& n) { return rp66::ObName{n.origin, n.copy, n.identifier}; };
  if (!r.explicitly_formatted) {
    testsupport::Bytes body;
    if (version == 2) {
      rp66::put_obname_v2(body, name_of(r.reference));
      rp66::put_ushort(body, r.modifier);
    } else {
      rp66::put_obname(body, name_of(r.reference));
    }
    const testsupport::Bytes values = r.values.empty() ? testsupport::Bytes{} : encoded(r.values);
    body.insert(body.end(), values.begin(), values.end());
    return body;
  }
  auto fixture_attribute = [](const AttributeSpec& a) {
    dlis::Attribute out;
    out.label = a.label;
    out.count = a.count;
    if (a.repcode) out.representation_code = static_cast<uint8_t>(*a.repcode);
    out.units = a.units;
    if (a.values) out.value = encoded(*a.values);
    return out;
  };
  dlis::Eflr body;
  // A V1 FILE-HEADER set has no name.
  const bool named = r.set_name.has_value() && !(version == 1 && r.is_file_header());
  const uint8_t role = r.set_kind == F66_REDUNDANT_SET     ? dlis::kRedundantSetRole
                       : r.set_kind == F66_REPLACEMENT_SET ? dlis::kReplacementSetRole
                                                           : dlis::kSetRole;
  if (version == 2) {
    body.set_v2({.role = role,
                 .tag = r.tag,
                 .type = r.set_type,
                 .name = named ? r.set_name : std::nullopt,
                 .further_number = r.further_number});
  } else if (role == dlis::kRedundantSetRole) {
    body.redundant_set(r.set_type, named ? r.set_name : std::nullopt);
  } else if (role == dlis::kReplacementSetRole) {
    body.replacement_set(r.set_type, named ? r.set_name : std::nullopt);
  } else {
    body.set(r.set_type, named ? r.set_name : std::nullopt);
  }
  for (const AttributeSpec& a : r.attributes) body.attribute(fixture_attribute(a));
  for (const ObjectSpec& o : r.objects) {
    if (version == 2) {
      body.object_v2(name_of(o.name));
    } else {
      body.object(name_of(o.name));
    }
    for (const std::optional<AttributeSpec>& a : o.attributes) {
      if (a) {
        body.attribute(fixture_attribute(*a));
      } else {
        body.absent_attribute();
      }
    }
  }
  return body.bytes();
}

// The records as the binding reads them back: V2 units keep no record
// type.
inline std::vector<LogicalRecord> fixture_records(const std::vector<RecordSpec>& records,
                                                  int32_t version) {
  std::vector<LogicalRecord> out;
  for (const RecordSpec& r : records) {
    out.push_back(
        {r.explicitly_formatted, version == 2 ? uint8_t{0} : r.type, fixture_body(r, version)});
  }
  return out;
}

// The fixture builder's unit of the records as the storage set writes them
// (the binding's cut of records, each logical file in visible records of
// its own).
inline testsupport::dlis::DlisFile fixture_unit(const std::vector<RecordSpec>& records,
                                                int32_t version, uint32_t longest) {
  testsupport::dlis::DlisFile file(
      {.max_visible_record_length = longest, .segment_align = 2, .version = version});
  file.label(1, "TEST SET");
  for (const RecordSpec& r : records) {
    if (r.is_file_header()) file.logical_file(r.sequence_number);
    if (r.explicitly_formatted) {
      file.eflr(r.type, fixture_body(r, version));
    } else {
      file.iflr(r.type, fixture_body(r, version));
    }
  }
  return file;
}

// Two logical files with every component kind: sets of the three roles,
// templates with and without counts, codes and units, objects with
// absent attributes and attributes that inherit from the template, IFLRs
// of frame data and an end of data.
inline std::vector<RecordSpec> two_logical_files(int32_t version) {
  const bool v2 = version == 2;
  auto text = [](int32_t code, std::vector<std::string> texts) {
    return AttributeValues{code, {}, std::move(texts)};
  };
  auto numbers = [](int32_t code, std::vector<double> values) {
    return AttributeValues{code, std::move(values), {}};
  };
  auto header = [&](uint32_t number, const char* id) {
    return RecordSpec{
        .type = 0,
        .set_kind = F66_FILE_HEADER,
        .set_type = "FILE-HEADER",
        .sequence_number = number,
        .attributes = {{.label = "SEQUENCE-NUMBER", .repcode = ASCII},
                       {.label = "ID", .repcode = ASCII}},
        .objects = {{.name = {1, 0, v2 ? "FILE-HEADER" : "1"},
                     .attributes = {AttributeSpec{.values = text(ASCII, {std::to_string(number)})},
                                    AttributeSpec{.values = text(ASCII, {id})}}}}};
  };
  const NameSpec frame{2, 0, "FRAME"};
  return {
      header(1, "FIRST"),
      {.type = 1,
       .set_type = "ORIGIN",
       .tag = v2 ? 1u : 0u,
       .set_name = "O",
       .further_number = v2 ? std::optional<uint32_t>(7) : std::nullopt,
       .attributes = {{.label = "FILE-ID", .repcode = ASCII},
                      {.label = "DEPTHS", .count = 2, .repcode = FDOUBL, .units = "m"},
                      {.label = "FLAG"},
                      {.label = "NUMBER", .repcode = ULONG, .values = numbers(ULONG, {7})}},
       .objects =
           {{.name = {2, 0, "O1"},
             .attributes = {AttributeSpec{.values = text(ASCII, {"F1"})},
                            AttributeSpec{.values = numbers(FDOUBL, {1.5, 2.5})},
                            AttributeSpec{.values = text(IDENT, {"YES"})}, std::nullopt}},
            {.name = {2, v2 ? 300u : 1u, "O2"},
             .attributes = {AttributeSpec{
                                .count = 2, .repcode = ASCII, .values = text(ASCII, {"x", "y"})},
                            AttributeSpec{.repcode = FSINGL, .values = numbers(FSINGL, {3, 4})},
                            AttributeSpec{.units = "s", .values = text(IDENT, {"NO"})},
                            AttributeSpec{.values = numbers(ULONG, {9})}}}}},
      {.type = 1,
       .set_kind = F66_REDUNDANT_SET,
       .set_type = "ORIGIN",
       .set_name = "O",
       .attributes = {{.label = "FILE-ID", .repcode = ASCII}},
       .objects = {{.name = {2, 0, "O1"},
                    .attributes = {AttributeSpec{.values = text(ASCII, {"F1"})}}}}},
      {.type = 3,
       .set_kind = F66_REPLACEMENT_SET,
       .set_type = "CHANNEL",
       .attributes = {{.label = "UNITS", .repcode = UNITS}},
       .objects = {{.name = {2, 0, "GR"},
                    .attributes = {AttributeSpec{.values = text(UNITS, {"gAPI"})}}}}},
      {.explicitly_formatted = false,
       .type = 0,
       .reference = frame,
       .values = numbers(FSINGL, {1, 2, 3})},
      {.explicitly_formatted = false,
       .type = 0,
       .reference = frame,
       .values = numbers(FSINGL, {4, 5})},
      {.explicitly_formatted = false, .type = 127, .reference = frame, .modifier = 1},
      header(2, "SECOND"),
      {.type = 3,
       .set_type = "CHANNEL",
       .objects = {{.name = {2, 0, "GR"},
                    .attributes = {AttributeSpec{.label = "LONG-NAME",
                                                 .count = 1,
                                                 .repcode = ASCII,
                                                 .units = "-",
                                                 .values = text(ASCII, {"Gamma ray"})}}}}},
      {.explicitly_formatted = false,
       .type = 0,
       .reference = frame,
       .values = numbers(FSINGL, {6})},
  };
}

// ---- What reading gives, as text ----

// A component as text: its kind and what it carries (the record type of an
// IFLR only where the unit keeps it: RP66 V1).
inline std::string describe(const f66_Component& c, int32_t version = 1) {
  std::ostringstream out;
  switch (c.kind) {
    case F66_FILE_HEADER:
    case F66_SET:
    case F66_REDUNDANT_SET:
    case F66_REPLACEMENT_SET:
      out << (c.kind == F66_FILE_HEADER     ? "file header"
              : c.kind == F66_SET           ? "set"
              : c.kind == F66_REDUNDANT_SET ? "redundant set"
                                            : "replacement set");
      if (c.set.type_present != 0) out << " type " << c.set.type_tag << ":" << c.set.type;
      if (c.set.name_present != 0) out << " name " << c.set.name;
      if (c.set.further_number_present != 0) out << " further " << c.set.further_number;
      break;
    case F66_OBJECT:
      out << "object";
      if (c.object.name_present != 0) {
        out << " " << c.object.name.origin << " " << c.object.name.copy << " "
            << c.object.name.identifier;
      }
      break;
    case F66_ABSENT_ATTRIBUTE:
      out << "absent";
      break;
    case F66_ATTRIBUTE:
      out << "attribute";
      if (c.attribute.label_present != 0) out << " label " << c.attribute.label;
      if (c.attribute.count_present != 0) out << " count " << c.attribute.count;
      if (c.attribute.repcode_present != 0) out << " code " << c.attribute.repcode;
      if (c.attribute.units_present != 0) out << " units " << c.attribute.units;
      if (c.attribute.value_present != 0) out << " value";
      break;
    case F66_IFLR:
      out << "iflr";
      if (version == 1) out << " type " << int{c.descriptor.type};
      if (c.iflr.reference_present != 0) {
        out << " " << c.iflr.reference.origin << " " << c.iflr.reference.copy << " "
            << c.iflr.reference.identifier;
      }
      out << " modifier " << int{c.iflr.modifier};
      break;
    default:
      out << "kind " << c.kind;
  }
  return out.str();
}

inline std::string describe(const AttributeValues& v) {
  std::ostringstream out;
  out << " values " << v.code << ":";
  for (double n : v.numbers) out << " " << n;
  for (const std::string& t : v.texts) out << " '" << t << "'";
  return out.str();
}

// What reading the steps back gives: each component written, with its
// values; the steps that only close records and files leave nothing, and a
// V1 FILE-HEADER set is written without its name.
inline std::vector<std::string> expected_reading(const std::vector<Step>& steps, int32_t version) {
  std::vector<std::string> lines;
  for (const Step& step : steps) {
    f66_Component c = step.component;
    if (c.kind == F66_END_OF_LR || c.kind == F66_END_OF_LF || c.kind == F66_EFLR) continue;
    if (c.kind == F66_FILE_HEADER && version == 1) c.set.name_present = 0;
    lines.push_back(describe(c, version) + (step.values.empty() ? "" : describe(step.values)));
  }
  return lines;
}

// The count and code of each attribute's values as a reader works them
// out: its own, or those of the template's attribute at the same index
// (count 1 and IDENT when the template gives none).
class ValueShapes {
 public:
  struct Shape {
    uint32_t count;
    int32_t code;
  };

  // Follows a component read; the shape of an attribute's values.
  Shape next(const f66_Component& c) {
    switch (c.kind) {
      case F66_FILE_HEADER:
      case F66_SET:
      case F66_REDUNDANT_SET:
      case F66_REPLACEMENT_SET:
        template_.clear();
        in_template_ = true;
        index_ = -1;
        break;
      case F66_OBJECT:
        in_template_ = false;
        index_ = -1;
        break;
      case F66_ABSENT_ATTRIBUTE:
        ++index_;
        break;
      case F66_ATTRIBUTE: {
        ++index_;
        Shape own{c.attribute.count_present != 0 ? c.attribute.count : 1,
                  c.attribute.repcode_present != 0 ? static_cast<int32_t>(c.attribute.repcode)
                                                   : static_cast<int32_t>(IDENT)};
        if (in_template_) {
          template_.push_back(own);
          return own;
        }
        if (index_ < static_cast<int>(template_.size())) {
          const Shape& t = template_[static_cast<std::size_t>(index_)];
          if (c.attribute.count_present == 0) own.count = t.count;
          if (c.attribute.repcode_present == 0) own.code = t.code;
        }
        return own;
      }
      default:
        break;
    }
    return {0, 0};
  }

 private:
  std::vector<Shape> template_;
  bool in_template_ = false;
  int index_ = -1;
};

// Every component of the reader to the end of the storage set, read with
// F66_ANY_COMPONENT, with the values of each attribute and of each IFLR
// (all that follow its data start, of the code given).
inline std::vector<std::string> read_everything(f66_StorageSet& ss, int32_t iflrCode) {
  std::vector<std::string> lines;
  ValueShapes shapes;
  for (;;) {
    f66_Component c;
    c.kind = F66_ANY_COMPONENT;
    const int32_t result = ss.ReadComponent(&c);
    if (result == 0) return lines;
    if (result == 3) continue;
    std::string line = describe(c, ss.version());
    const ValueShapes::Shape shape = shapes.next(c);
    if (c.kind == F66_ATTRIBUTE && c.attribute.value_present != 0) {
      line += describe(read_values(ss, shape.code, shape.count));
    }
    if (c.kind == F66_IFLR) {
      const auto size = static_cast<uint64_t>(e66_ExternalSize(nullptr, iflrCode));
      const uint64_t data = ss.GetLogicalRecordLength() - ss.GetDataStart();
      if (data > 0) line += describe(read_values(ss, iflrCode, static_cast<uint32_t>(data / size)));
    }
    lines.push_back(line);
  }
}

// Copies the reader's logical files into the outputs of `target` as a
// program copies them: each FILE-HEADER record component by component
// (which begins the logical file on the outputs), every other record
// undecoded. The records copied.
inline int copy_storage_set(f66_StorageSet& source, f66_StorageSet& target) {
  int records = 0;
  for (;;) {
    f66_Component header;
    header.kind = F66_FILE_HEADER;
    if (source.ReadComponent(&header) != 1) break;
    target.WriteComponent(&header);
    ValueShapes shapes;
    shapes.next(header);
    for (;;) {
      f66_Component c;
      c.kind = F66_ANY_COMPONENT;
      const int32_t result = source.ReadComponent(&c);
      if (result != 1 || c.kind == F66_IFLR) {
        // The next record is copied whole: read it again.
        if (result != 0) source.UnreadComponent();
        break;
      }
      target.WriteComponent(&c);
      const ValueShapes::Shape shape = shapes.next(c);
      if (c.kind == F66_ATTRIBUTE && c.attribute.value_present != 0) {
        write_values(target, read_values(source, shape.code, shape.count));
      }
    }
    ++records;
    f66_Component end = kind_only(F66_END_OF_LR);
    target.WriteComponent(&end);
    for (;;) {
      f66_Component r;
      r.kind = F66_ANY_LR;
      if (source.ReadComponent(&r) != 1) break;
      source.CopyLogicalRecordTo(&target, &r.descriptor);
      ++records;
    }
  }
  f66_Component end = kind_only(F66_END_OF_LF);
  target.WriteComponent(&end);
  return records;
}

// ---- The fixture ----

// The fixture of the storage-set tests: the drivers registered, a parent
// that records messages, a private folder.
class StorageSetTest : public BindingTest {
 protected:
  std::unique_ptr<f66_StorageSet> make_storage_set() {
    return std::make_unique<f66_StorageSet>(&parent_);
  }

  // A new slot whose entry opens an existing unit.
  static int32_t open_reader_at(f66_StorageSet& ss, const std::string& name,
                                int32_t mode = kReadShared, const char* driver = "FILE") {
    const int32_t index = ss.AddStorageSet();
    v66_StorageUnitLabel label{};
    v66_DeviceAccess access = access_record(name, driver, mode);
    ss.OpenStorageSet(&label, &access, index);
    return index;
  }

  int32_t open_reader(f66_StorageSet& ss, const testsupport::Bytes& bytes,
                      const char* name = "in.dlis") {
    return open_reader_at(ss, write_unit(name, bytes));
  }

  // A new slot whose entry writes a new unit of that version.
  static int32_t open_output(f66_StorageSet& ss, const std::string& name, int32_t version = 1,
                             const char* driver = "FILE", uint32_t longest = 8192) {
    const int32_t index = ss.AddStorageSet();
    v66_StorageUnitLabel label = new_label(version, 1, kRecord, longest);
    v66_DeviceAccess access = access_record(name, driver, kWriteNewShared);
    ss.OpenStorageSet(&label, &access, index);
    return index;
  }
};

// A unit of the records in logical file 1, as the binding cuts them.
inline testsupport::Bytes unit_of(const std::vector<LogicalRecord>& records, int32_t version = 1) {
  testsupport::dlis::DlisFile file(
      {.max_visible_record_length = 8192, .segment_align = 2, .version = version});
  file.label(1, "TEST SET").logical_file(1);
  add_records(file, records);
  return file.bytes();
}

}  // namespace framesrv::test
