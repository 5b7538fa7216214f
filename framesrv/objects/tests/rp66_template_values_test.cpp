// An object's attribute that states its own representation code but no
// value reads its template attribute's value: converted into the object's
// code where the engine converts one element into one, else the attribute
// is absent, with a notice. The template's bytes are never read as values
// of another code (a number's bytes as a text pointer, one-byte elements
// as eight-byte ones).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv::api_test {
namespace {

// A PARAMETER set whose template gives VALUES `values` in `template_code`,
// and one object P<index> whose VALUES states `object_code` (and, when
// given, a count) without a value.
struct TemplateValueCase {
  uint8_t template_code;
  std::vector<rp66::Element> values;
  uint8_t object_code;
  std::optional<uint32_t> object_count{};
};

std::string parameter_id(std::size_t index) { return "P" + std::to_string(index); }

Bytes template_value_set(const TemplateValueCase& c, std::size_t index) {
  dlis::Eflr body;
  body.set("PARAMETER", "S" + std::to_string(index))
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "VALUES",
                  .count = static_cast<uint32_t>(c.values.size()),
                  .representation_code = c.template_code,
                  .value = rp66::encode(static_cast<rp66::RepCode>(c.template_code), c.values)})
      .object({kOrigin, 0, parameter_id(index)})
      .absent_attribute()
      .attribute({.count = c.object_count, .representation_code = c.object_code});
  return body.bytes();
}

// One logical file holding a set per case, and a CHANNEL whose DIMENSION
// (UVARI 2 in the template) is stated ASCII without a value.
dlis::DlisFile template_value_unit(const std::vector<TemplateValueCase>& cases) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "TEMPLATES").logical_file(1);
  unit.eflr(dlis::kFileHeaderType, header_body(FileSpec{}, 1));
  unit.eflr(dlis::kOriginType, set_body(origin_set(1), 1));
  for (std::size_t index = 0; index < cases.size(); ++index) {
    unit.eflr(dlis::kStaticType, template_value_set(cases[index], index));
  }
  dlis::Eflr channels;
  channels.set("CHANNEL")
      .attribute({.label = "REPRESENTATION-CODE",
                  .representation_code = rp66::USHORT,
                  .value = rp66::encode(rp66::USHORT, {int64_t{rp66::FSINGL}})})
      .attribute({.label = "DIMENSION",
                  .representation_code = rp66::UVARI,
                  .value = rp66::encode(rp66::UVARI, {int64_t{2}})})
      .object({kOrigin, 0, "TEXTDIM"})
      .attribute({})
      .attribute({.representation_code = rp66::ASCII})
      .object({kOrigin, 0, "TWO"})
      .attribute({})
      .attribute({});
  unit.eflr(dlis::kChannelType, channels.bytes());
  return unit;
}

class TemplateValues : public ApiTest {
 protected:
  // The file opened and its sets read.
  void open(const std::vector<TemplateValueCase>& cases) {
    ASSERT_EQ(file_.Open(disk_unit("templates.dlis", template_value_unit(cases)).c_str(),
                         Rp66File::Read, "", 0, nullptr),
              1);
    ASSERT_EQ(file_.ReadSets(), 1);
  }
  // The notices of attributes of that label taken as absent.
  std::size_t notices_about(const std::string& label) const {
    std::size_t count = 0;
    for (const test::Message& m : parent_.messages()) {
      if (m.id == R66::AttrTemplateValueNotConverted &&
          m.text.starts_with("Attribute " + label + " ")) {
        ++count;
      }
    }
    return count;
  }

  Rp66File file_;
};

TEST_F(TemplateValues, AreConvertedIntoTheObjectsCodeOrTheAttributeIsAbsent) {
  struct Expected {
    TemplateValueCase c;
    int32_t found;
    Rp66Repcode type;
    std::vector<platform::Variant> values;
  };
  std::vector<rp66::Element> one_to_twenty;
  std::vector<platform::Variant> twenty_doubles;
  for (int64_t k = 1; k <= 20; ++k) {
    one_to_twenty.emplace_back(k);
    twenty_doubles.push_back(platform::Variant::r8(static_cast<double>(k)));
  }
  const std::vector<Expected> table = {
      // Twenty one-byte elements read as eight-byte ones overran the array.
      {{rp66::USHORT, one_to_twenty, rp66::FDOUBL}, 1, Rp66Double, twenty_doubles},
      {{rp66::SLONG, {int64_t{-3}}, rp66::FSINGL}, 1, Rp66Float, {platform::Variant::r4(-3.0f)}},
      // A number's bytes were taken as a text pointer.
      {{rp66::USHORT, {int64_t{7}}, rp66::ASCII}, 0, kRp66NoType, {}},
      {{rp66::FDOUBL, {2.5}, rp66::IDENT}, 0, kRp66NoType, {}},
      {{rp66::OBNAME, {rp66::ObName{1, 0, "X"}}, rp66::SLONG}, 0, kRp66NoType, {}},
      // Texts are texts in any text code.
      {{rp66::ASCII, {std::string("abc")}, rp66::UNITS},
       1,
       Rp66String,
       {platform::Variant::text("abc")}},
      // Into an identifier as the engine converts texts: in upper case.
      {{rp66::ASCII, {std::string("abc")}, rp66::IDENT},
       1,
       Rp66String,
       {platform::Variant::text("ABC")}},
      // A count of its own, more than the template holds: the values held.
      {{rp66::FDOUBL, {1.5}, rp66::FSINGL, 3}, 1, Rp66Float, {platform::Variant::r4(1.5f)}},
  };
  std::vector<TemplateValueCase> cases;
  for (const Expected& e : table) cases.push_back(e.c);
  open(cases);
  std::size_t absent = 0;
  for (std::size_t index = 0; index < table.size(); ++index) {
    const Expected& e = table[index];
    Rp66Repcode type = kRp66NoType;
    std::string units;
    std::vector<platform::Variant> values;
    EXPECT_EQ(
        file_.GetAttribute("PARAMETER", parameter_id(index).c_str(), "VALUES", type, units, values),
        e.found)
        << index;
    EXPECT_EQ(type, e.type) << index;
    EXPECT_EQ(values, e.values) << index;
    if (e.found == 0) ++absent;
  }
  EXPECT_EQ(notices_about("VALUES"), absent);

  // The parameters read the same values.
  Rp66File::ParamList params;
  file_.ReadAllParams(params);
  ASSERT_EQ(params.size(), table.size());
  for (std::size_t index = 0; index < table.size(); ++index) {
    EXPECT_EQ(params[index]->AbsentValue(), table[index].found == 0 ? 1 : 0) << index;
    platform::Variant value;
    params[index]->GetValue(value);
    if (table[index].found != 0) {
      const platform::Variant& first = table[index].values.front();
      EXPECT_EQ(value,
                first.type() == platform::VT_R4 ? platform::Variant::r8(first.real()) : first)
          << index;
    }
  }
}

TEST_F(TemplateValues, ADimensionStatedAsTextWithoutAValueIsAbsent) {
  open({});
  Rp66File::ChannelList* channels = file_.ReadChannelObjects();
  ASSERT_EQ(channels->size(), 2u);
  std::vector<uint32_t> dimension;
  (*channels)[0]->GetDimension(dimension);
  EXPECT_TRUE(dimension.empty());
  EXPECT_EQ((*channels)[0]->GetSize(), 1);
  (*channels)[1]->GetDimension(dimension);
  EXPECT_EQ(dimension, std::vector<uint32_t>{2});
  EXPECT_EQ((*channels)[1]->GetSize(), 2);
  EXPECT_EQ(notices_about("DIMENSION"), 1u);
}

// Template and object codes changed against each other from a fixed seed:
// each attribute reads the template's values converted (numbers and texts
// as they were) or is absent with a notice; the channels and frames of
// the file are read afterwards.
TEST_F(TemplateValues, SweepOfTemplateAndObjectCodes) {
  const uint8_t encodable[] = {rp66::FSINGL, rp66::FDOUBL, rp66::SSHORT, rp66::SNORM,
                               rp66::SLONG,  rp66::USHORT, rp66::UNORM,  rp66::ULONG,
                               rp66::UVARI,  rp66::IDENT,  rp66::ASCII,  rp66::DTIME,
                               rp66::ORIGIN, rp66::OBNAME, rp66::STATUS, rp66::UNITS};
  std::mt19937 random(5701);
  std::vector<TemplateValueCase> cases;
  for (int round = 0; round < 300; ++round) {
    TemplateValueCase c;
    c.template_code = encodable[random() % std::size(encodable)];
    // Codes past 27 (and 0) are read as IDENT in an RP66 V1 file.
    c.object_code = static_cast<uint8_t>(random() % 30);
    const uint32_t count = 1 + random() % 4;
    for (uint32_t k = 0; k < count; ++k) {
      const auto number = static_cast<int64_t>(1 + random() % 100);
      switch (c.template_code) {
        case rp66::IDENT:
        case rp66::ASCII:
        case rp66::UNITS:
          c.values.emplace_back("T" + std::to_string(number));
          break;
        case rp66::OBNAME:
          c.values.emplace_back(rp66::ObName{1, 0, "N" + std::to_string(number)});
          break;
        case rp66::DTIME:
          c.values.emplace_back(rp66::DateTime{2000, 0, 1, 2, 3, 4, 5, 0});
          break;
        default:
          c.values.emplace_back(number);
      }
    }
    if (random() % 4 == 0) c.object_count = 1 + random() % 6;
    cases.push_back(c);
  }
  open(cases);
  std::size_t converted = 0;
  std::size_t absent = 0;
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const TemplateValueCase& c = cases[index];
    const int32_t stated =
        c.object_code < 1 || c.object_code > 27 ? int32_t{rp66::IDENT} : int32_t{c.object_code};
    const bool convertible = same_native_form(c.template_code, stated) ||
                             (conversion_supported(c.template_code, stated) &&
                              conversion_units(c.template_code, stated).source == 1 &&
                              conversion_units(c.template_code, stated).target == 1);
    Rp66Repcode type = kRp66NoType;
    std::string units;
    std::vector<platform::Variant> values;
    const int32_t found =
        file_.GetAttribute("PARAMETER", parameter_id(index).c_str(), "VALUES", type, units, values);
    const std::string what = std::to_string(c.template_code) + " as " +
                             std::to_string(c.object_code) + " case " + std::to_string(index);
    if (!convertible) {
      EXPECT_EQ(found, 0) << what;
      ++absent;
      continue;
    }
    ASSERT_EQ(found, 1) << what;
    ++converted;
    const auto held = static_cast<std::size_t>(
        std::min<uint32_t>(c.object_count.value_or(static_cast<uint32_t>(c.values.size())),
                           static_cast<uint32_t>(c.values.size())));
    ASSERT_EQ(values.size(), held) << what;
    for (std::size_t k = 0; k < held; ++k) {
      const platform::Variant& v = values[k];
      const bool numeric =
          v.type() == platform::VT_I4 || v.type() == platform::VT_R4 || v.type() == platform::VT_R8;
      if (const auto* number = std::get_if<int64_t>(&c.values[k]); number != nullptr && numeric) {
        EXPECT_DOUBLE_EQ(v.type() == platform::VT_I4 ? v.integer() : v.real(),
                         static_cast<double>(*number))
            << what;
      }
      if (const auto* text = std::get_if<std::string>(&c.values[k]);
          text != nullptr && v.type() == platform::VT_BSTR) {
        EXPECT_EQ(v.text(), *text) << what;
      }
    }
  }
  EXPECT_EQ(notices_about("VALUES"), absent);
  EXPECT_GT(converted, 50u);
  EXPECT_GT(absent, 50u);
  // The unit is still read: its channels, and its parameters again.
  EXPECT_EQ(file_.ReadChannelObjects()->size(), 2u);
  Rp66File::ParamList params;
  file_.ReadAllParams(params);
  EXPECT_EQ(params.size(), cases.size());
}

}  // namespace
}  // namespace framesrv::api_test
