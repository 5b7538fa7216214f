#pragma once
// Helpers of the storage-set tests: storage sets whose entries read units
// written with the fixture builder or write new ones, components made,
// written with their values and read back, and what was read shown as
// text that tests compare.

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
  std::vector<double> numbers;
  std::vector<std::string> texts;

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

// Components as tests make them.
inline f66_Component set_component(int32_t kind, const char* type, const char* name = nullptr,
                                   uint8_t recordType = 0) {
  f66_Component c;
  c.kind = kind;
  c.descriptor.type = recordType;
  if (type != nullptr) {
    c.set.type_present = 1;
    std::snprintf(c.set.type, sizeof c.set.type, "%s", type);
  }
  if (name != nullptr) {
    c.set.name_present = 1;
    std::snprintf(c.set.name, sizeof c.set.name, "%s", name);
  }
  return c;
}

inline f66_Component file_header_component(uint32_t sequence) {
  f66_Component c = set_component(F66_FILE_HEADER, "FILE-HEADER");
  c.set.sequence_number = sequence;
  return c;
}

struct AttributeSpec {
  const char* label = nullptr;
  std::optional<uint32_t> count{};
  std::optional<uint32_t> repcode{};
  const char* units = nullptr;
  bool value = false;
};

inline f66_Component attribute_component(const AttributeSpec& a) {
  f66_Component c;
  c.kind = F66_ATTRIBUTE;
  if (a.label != nullptr) {
    c.attribute.label_present = 1;
    std::snprintf(c.attribute.label, sizeof c.attribute.label, "%s", a.label);
  }
  if (a.count) {
    c.attribute.count_present = 1;
    c.attribute.count = *a.count;
  }
  if (a.repcode) {
    c.attribute.repcode_present = 1;
    c.attribute.repcode = *a.repcode;
  }
  if (a.units != nullptr) {
    c.attribute.units_present = 1;
    std::snprintf(c.attribute.units, sizeof c.attribute.units, "%s", a.units);
  }
  c.attribute.value_present = a.value ? 1 : 0;
  return c;
}

inline f66_Component object_component(uint32_t origin, uint32_t copy, const char* identifier) {
  f66_Component c;
  c.kind = F66_OBJECT;
  c.object.name_present = 1;
  c.object.name.origin = origin;
  c.object.name.copy = copy;
  std::snprintf(c.object.name.identifier, sizeof c.object.name.identifier, "%s", identifier);
  return c;
}

inline f66_Component kind_only(int32_t kind) {
  f66_Component c;
  c.kind = kind;
  return c;
}

inline f66_Component iflr_component(uint8_t type, uint32_t origin, uint32_t copy,
                                    const char* identifier, uint8_t modifier = 0) {
  f66_Component c;
  c.kind = F66_IFLR;
  c.descriptor.type = type;
  c.iflr.reference_present = 1;
  c.iflr.reference.origin = origin;
  c.iflr.reference.copy = copy;
  std::snprintf(c.iflr.reference.identifier, sizeof c.iflr.reference.identifier, "%s",
                identifier);
  c.iflr.modifier = modifier;
  return c;
}

// A component as text: its kind and what it carries (the record type of an
// IFLR only where the unit keeps it: RP66 V1).
inline std::string describe(const f66_Component& c, int32_t version = 1) {
  std::ostringstream out;
  switch (c.kind) {
    case F66_FILE_HEADER:
    case F66_SET:
    case F66_REDUNDANT_SET:
    case F66_REPLACEMENT_SET:
      out << (c.kind == F66_FILE_HEADER ? "file header"
              : c.kind == F66_SET       ? "set"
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

// One step of writing: a component, then the values written behind it.
struct Step {
  f66_Component component;
  AttributeValues values{};
};

inline void write_steps(f66_StorageSet& ss, const std::vector<Step>& steps) {
  for (Step step : steps) {
    ss.WriteComponent(&step.component);
    if (!step.values.empty()) write_values(ss, step.values);
  }
}

// What reading the steps back gives: each component written, with its
// values; the steps that only close records and files leave nothing.
inline std::vector<std::string> expected_reading(const std::vector<Step>& steps,
                                                 int32_t version) {
  std::vector<std::string> lines;
  for (const Step& step : steps) {
    if (step.component.kind == F66_END_OF_LR || step.component.kind == F66_END_OF_LF) continue;
    lines.push_back(describe(step.component, version) +
                    (step.values.empty() ? "" : describe(step.values)));
  }
  return lines;
}

// Every component of the reader to the end of the storage set, read with
// F66_ANY_COMPONENT, with the values of each attribute (their count and
// code taken from the template where the attribute gives none) and of each
// IFLR (all that follow its data start, of the code given).
inline std::vector<std::string> read_everything(f66_StorageSet& ss, int32_t iflrCode) {
  std::vector<std::string> lines;
  struct TemplateAttribute {
    uint32_t count;
    int32_t code;
  };
  std::vector<TemplateAttribute> templ;
  bool inTemplate = false;
  int index = -1;
  for (;;) {
    f66_Component c;
    c.kind = F66_ANY_COMPONENT;
    const int32_t result = ss.ReadComponent(&c);
    if (result == 0) return lines;
    if (result == 3) continue;
    std::string line = describe(c, ss.version());
    switch (c.kind) {
      case F66_FILE_HEADER:
      case F66_SET:
      case F66_REDUNDANT_SET:
      case F66_REPLACEMENT_SET:
        templ.clear();
        inTemplate = true;
        break;
      case F66_OBJECT:
        inTemplate = false;
        index = -1;
        break;
      case F66_ABSENT_ATTRIBUTE:
        ++index;
        break;
      case F66_ATTRIBUTE: {
        const TemplateAttribute own{c.attribute.count_present != 0 ? c.attribute.count : 1,
                                    c.attribute.repcode_present != 0
                                        ? static_cast<int32_t>(c.attribute.repcode)
                                        : static_cast<int32_t>(IDENT)};
        ++index;
        if (inTemplate) templ.push_back(own);
        TemplateAttribute effective = own;
        if (!inTemplate && index < static_cast<int>(templ.size())) {
          if (c.attribute.count_present == 0) effective.count = templ[index].count;
          if (c.attribute.repcode_present == 0) effective.code = templ[index].code;
        }
        if (c.attribute.value_present != 0) {
          line += describe(read_values(ss, effective.code, effective.count));
        }
        break;
      }
      case F66_IFLR: {
        const auto size = static_cast<uint64_t>(e66_ExternalSize(nullptr, iflrCode));
        const uint64_t data = ss.GetLogicalRecordLength() - ss.GetDataStart();
        if (data > 0) line += describe(read_values(ss, iflrCode, static_cast<uint32_t>(data / size)));
        break;
      }
      default:
        break;
    }
    lines.push_back(line);
  }
}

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
                             const char* driver = "FILE", uint32_t longest = 8192,
                             int32_t mode = kWriteNewShared) {
    const int32_t index = ss.AddStorageSet();
    v66_StorageUnitLabel label = new_label(version, 1, kRecord, longest);
    v66_DeviceAccess access = access_record(name, driver, mode);
    ss.OpenStorageSet(&label, &access, index);
    return index;
  }

  // The messages offered since the last clear, as "id text" lines.
  std::vector<uint32_t> message_ids() const { return parent_.ids(); }
};

}  // namespace framesrv::test
