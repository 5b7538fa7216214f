// Templates and objects: sets of fixture-built units read into them and
// written back byte for byte (V1 on disk, V2 on a tape), objects made from
// a record, finding attributes by label, naming, references, deletion
// guards, attributes added to a template with objects, and writing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_template.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

using test::RecordSpec;
using test::thrown_id;

class SetMembers : public test::ObjectsTest {
 protected:
  // The first logical file of the fixture's two, opened.
  r66_LogicalFile* open_two_files(int32_t version) {
    records_ = test::with_object_counts(test::two_logical_files(version), version);
    open_fixture(test::fixture_unit(records_, version, 8192), version);
    return session_->OpenNextLogicalFile();
  }

  // Every record of a unit written.
  std::vector<test::LogicalRecord> records_of(const std::string& name, const char* driver) {
    std::unique_ptr<b66_Binding> reader = make_binding();
    open_existing(*reader, name, kReadShared, driver);
    return test::read_records(*reader);
  }

  std::vector<RecordSpec> records_;
};

std::vector<std::string> labels_of(const SetMember& member) {
  std::vector<std::string> labels;
  for (int32_t index = 0; index < member.GetAttributeCount(); ++index) {
    char label[257] = "";
    member.GetAttributeAt(index)->GetLabel(label);
    labels.emplace_back(label);
  }
  return labels;
}

// A set's objects read one after another, each object's component read
// once: objects the filter refuses and a second object of a name are passed
// over with their attributes, which go to no other object, and the objects
// made around them have their own.
TEST_F(SetMembers, ObjectsPassedOverLeaveTheirAttributesToNoOther) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  const auto number = [](int64_t value) { return rp66::encode(rp66::ULONG, {value}); };
  const auto text = [](const std::string& value) { return rp66::encode(rp66::ASCII, {value}); };
  dlis::Eflr body;
  body.set("TEST");
  body.attribute({.label = "N", .representation_code = rp66::ULONG});
  body.attribute({.label = "T", .representation_code = rp66::ASCII});
  const std::vector<std::pair<std::string, int64_t>> objects = {
      {"O1", 1}, {"O2", 2}, {"O3", 3}, {"O1", 4}, {"O4", 5}, {"O2", 6}, {"O5", 7}};
  for (const auto& [name, n] : objects) {
    body.object({1, 0, name});
    body.attribute({.value = number(n)});
    body.attribute({.value = text(name + "-" + std::to_string(n))});
  }
  dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
  unit.label(1, "TEST SET").eflr(0, dlis::file_header_body(1, "ONE")).eflr(5, body.bytes());
  open_storage_set(write_unit("passed.dlis", unit.bytes()), kReadShared);
  r66_LogicalFile* file = session_->OpenNextLogicalFile();
  ASSERT_NE(file, nullptr);
  r66_Set* set = file->ReadNextSet(1);
  ASSERT_NE(set, nullptr);
  const r66_ObjectFilter refuse_o2{[](r66_Set*, const r66_NameRecord* name, void*) {
                                     return std::strcmp(name->identifier, "O2") != 0 ? 1 : 0;
                                   },
                                   nullptr};
  set->SetObjectFilter(&refuse_o2);
  set->ReadObjects();
  std::vector<std::string> read;
  for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
    r66_Object* object = set->GetObjectAt(index);
    r66_NameRecord name;
    object->GetObname(&name);
    read.push_back(std::string(name.identifier) + " " + std::to_string(object->GetULONG("N")) +
                   " " + object->GetASCII("T"));
  }
  EXPECT_EQ(read, (std::vector<std::string>{"O1 1 O1-1", "O3 3 O3-3", "O4 5 O4-5", "O5 7 O5-7"}));
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(SetMembers, SetsOfAUnitAreReadIntoTheirMembersAndWrittenBackAsTheyWere) {
  struct Case {
    int32_t version;
    const char* driver;
    const char* output;
  };
  const Case cases[] = {{1, "FILE", "copy.dlis"}, {2, "TAPE", "copy.tap"}};
  for (const Case& c : cases) {
    new_session();
    r66_LogicalFile* file = open_two_files(c.version);
    ASSERT_NE(file, nullptr) << c.version;
    const std::vector<r66_Set*> sets = test::read_sets(*file);
    ASSERT_EQ(sets.size(), 3u) << c.version;

    r66_Set& origin = *sets[0];
    r66_Template* tmpl = origin.GetTemplate();
    EXPECT_EQ(labels_of(*tmpl), (std::vector<std::string>{"FILE-ID", "DEPTHS", "FLAG", "NUMBER"}));
    ASSERT_EQ(origin.GetObjectCount(), 2);
    r66_Object* o1 = origin.GetObjectAt(0);
    r66_Object* o2 = origin.GetObjectAt(1);
    EXPECT_EQ(labels_of(*o1), labels_of(*tmpl));
    EXPECT_STREQ(o1->GetASCII("FILE-ID"), "F1");
    r66_Attribute* depths = o1->FindAttribute("DEPTHS");
    ASSERT_EQ(depths->GetCount(), 2u);
    EXPECT_EQ(depths->GetFDOUBLArray()[1], 2.5);
    char units[257];
    depths->GetUnits(units);
    EXPECT_STREQ(units, "m");
    EXPECT_STREQ(o1->GetIDENT("FLAG"), "YES");
    // Absent: the template's value does not show.
    EXPECT_EQ(tmpl->GetULONG("NUMBER"), 7u);
    EXPECT_EQ(o1->FindAttribute("NUMBER")->IsNotAbsent(), 0);
    EXPECT_EQ(o1->GetValues("NUMBER"), nullptr);
    EXPECT_EQ(o1->FindAttribute("NUMBER")->GetRP66Repcode(), ULONG);
    r66_NameRecord name;
    ASSERT_EQ(o2->GetObname(&name), 1);
    EXPECT_EQ(name.copy, c.version == 2 ? 300u : 1u);
    EXPECT_EQ(o2->FindAttribute("FILE-ID")->GetCount(), 2u);
    EXPECT_STREQ(o2->GetASCIIArray("FILE-ID")[1], "y");
    EXPECT_EQ(o2->GetFSINGLArray("DEPTHS")[1], 4.0f);
    EXPECT_EQ(o2->GetULONG("NUMBER"), 9u);
    EXPECT_STREQ(sets[2]->GetObjectAt(0)->GetUNITS("UNITS"), "gAPI");

    // Copied into a logical file written anew, each set record is the
    // fixture builder's.
    open_output(c.version, "copy");
    const r66_FileHeaderDescriptor header = test::header_numbered(1);
    r66_LogicalFile* copy = session_->NewLogicalFile(&header, 1);
    for (r66_Set* set : sets) ASSERT_NE(copy->CloneSet(set), nullptr) << c.version;
    copy->Write(1);
    f66_Component end = test::kind_only(F66_END_OF_LF);
    session_->WriteComponent(&end);
    new_session();
    const std::string prefix = c.version == 2 ? "sim:" : "";
    const std::vector<test::LogicalRecord> written =
        records_of(prefix + path_of(c.output), c.driver);
    // (A V2 storage set ends in a logical file of its own.)
    ASSERT_GE(written.size(), 4u) << c.version;
    for (std::size_t k = 1; k < 4; ++k) {
      EXPECT_EQ(written[k].body, test::fixture_body(records_[k], c.version))
          << c.version << " " << k;
    }
  }
  EXPECT_TRUE(parent_.messages().empty());
}

// The values a set's reading holds apart from their attributes (texts,
// arrays) are kept with the set; values put later are the heap's, and
// every value read stays as it was while others are replaced, shortened or
// go with their object.
TEST_F(SetMembers, ValuesReadAreKeptWithTheirSetAndValuesPutLaterAreTheHeaps) {
  r66_LogicalFile* file = open_two_files(1);
  ASSERT_NE(file, nullptr);
  const std::vector<r66_Set*> sets = test::read_sets(*file);
  ASSERT_EQ(sets.size(), 3u);
  r66_Set& origin = *sets[0];
  const uint64_t held = origin.ReadValueArena()->BytesHeld();
  EXPECT_GT(held, 0u);
  EXPECT_GT(sets[2]->ReadValueArena()->BytesHeld(), 0u);
  ASSERT_EQ(origin.GetObjectCount(), 2);
  r66_Object* o1 = origin.GetObjectAt(0);
  r66_Object* o2 = origin.GetObjectAt(1);

  const double more[] = {7.5};
  o1->FindAttribute("DEPTHS")->AppendValues(more, FDOUBL, 1);
  o2->FindAttribute("FILE-ID")->DeleteValues(0, 1);
  o2->FindAttribute("DEPTHS")->PutValues(nullptr, NOREPCODE, 0, 1, 0);
  EXPECT_EQ(origin.ReadValueArena()->BytesHeld(), held);
  ASSERT_EQ(o1->FindAttribute("DEPTHS")->GetCount(), 3u);
  EXPECT_EQ(o1->GetFDOUBLArray("DEPTHS")[1], 2.5);
  EXPECT_EQ(o1->GetFDOUBLArray("DEPTHS")[2], 7.5);
  ASSERT_EQ(o2->FindAttribute("FILE-ID")->GetCount(), 1u);
  EXPECT_STREQ(o2->GetASCIIArray("FILE-ID")[0], "y");

  o2->Delete();
  ASSERT_EQ(origin.GetObjectCount(), 1);
  EXPECT_STREQ(o1->GetASCII("FILE-ID"), "F1");
  EXPECT_STREQ(sets[2]->GetObjectAt(0)->GetUNITS("UNITS"), "gAPI");
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(SetMembers, ObjectsAreMadeOncePerNameAndOnlyWhereTheFilterLetsThem) {
  r66_LogicalFile* file = open_two_files(1);
  ASSERT_NE(file, nullptr);
  // The set's descriptor and template read, its objects not yet.
  r66_Set* set = file->ReadNextSet(1);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetState(), kSetBeingRead);
  const r66_ObjectFilter refuse_o2{[](r66_Set*, const r66_NameRecord* name, void*) {
                                     return std::strcmp(name->identifier, "O2") != 0 ? 1 : 0;
                                   },
                                   nullptr};
  set->SetObjectFilter(&refuse_o2);
  f66_Component first;
  ASSERT_EQ(set->ReadComponent(&first, F66_OBJECT), 1);
  r66_Object* o1 = r66_MakeObject(set, &first, nullptr, 0);
  ASSERT_NE(o1, nullptr);
  EXPECT_EQ(o1->GetAttributeCount(), 4);
  // Its attributes read, the next object was given back.
  f66_Component second;
  ASSERT_EQ(set->ReadComponent(&second, F66_ANY_COMPONENT), 1);
  EXPECT_EQ(test::describe(second), "object 2 1 O2");
  EXPECT_EQ(r66_MakeObject(set, &first, nullptr, 0), nullptr);
  EXPECT_EQ(r66_MakeObject(set, &second, nullptr, 0), nullptr);
  EXPECT_EQ(set->GetObjectCount(), 1);
  r66_Object* o2 = r66_MakeObject(set, &second, nullptr, 1);
  ASSERT_NE(o2, nullptr);
  EXPECT_EQ(o2->GetULONG("NUMBER"), 9u);
  // An existing object is only renamed.
  second.object.name.origin = 7;
  EXPECT_EQ(r66_MakeObject(set, &second, o1, 1), o1);
  r66_NameRecord name;
  o1->GetObname(&name);
  EXPECT_EQ(name.origin, 7u);
  EXPECT_STREQ(o1->GetASCII("FILE-ID"), "F1");
  EXPECT_EQ(set->GetObjectCount(), 2);
}

// An object's identifier is its name's up to the first NUL byte, whatever
// its length (none, short, long, the longest) and wherever the record ends;
// its set finds one that has one by it. A name whose identifier is written
// without its length is measured.
TEST_F(SetMembers, AnObjectsIdentifierIsItsNamesUpToANulWhereverTheRecordEnds) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  const std::string longest(kLongestIdent, 'L');
  const std::vector<std::string> names = {"",
                                          "A",
                                          "SHORT",
                                          "A-CHANNEL-NAME-OF-FORTY-CHARACTERS-LONG",
                                          longest,
                                          std::string("ab\0cd", 5),
                                          std::string("A-LONG-NAME-WITH\0A-NUL-BYTE-INSIDE", 34),
                                          "Z"};
  dlis::Eflr head;
  head.set("NAMES").attribute({.label = "N", .representation_code = rp66::ULONG});
  const std::size_t objects_at = head.bytes().size();
  dlis::Eflr body = head;
  for (std::size_t o = 0; o < names.size(); ++o) {
    body.object({1, 0, names[o]})
        .attribute({.value = rp66::encode(rp66::ULONG, {static_cast<int64_t>(o)})});
  }
  const testsupport::Bytes whole = body.bytes();
  for (std::size_t cut = 0; objects_at + cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    const testsupport::Bytes bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
    dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
    unit.label(1, "TEST SET").eflr(0, dlis::file_header_body(1, "ONE")).eflr(5, bytes);
    new_session();
    open_storage_set(write_unit("names.dlis", unit.bytes()), kReadShared);
    r66_LogicalFile* file = session_->OpenNextLogicalFile();
    ASSERT_NE(file, nullptr);
    r66_Set* set = file->ReadNextSet(1);
    ASSERT_NE(set, nullptr);
    // A record that ends inside an object's part may raise; the objects
    // made before stay.
    try {
      set->ReadObjects();
    } catch (const e66_Exception&) {
      EXPECT_NE(cut, 0u);
    }
    if (cut == 0) {
      ASSERT_EQ(set->GetObjectCount(), static_cast<int32_t>(names.size()));
    }
    for (int32_t o = 0; o < set->GetObjectCount(); ++o) {
      r66_Object* object = set->GetObjectAt(o);
      const std::string identifier(object->Identifier());
      if (cut == 0) {
        const std::string& name = names[static_cast<std::size_t>(o)];
        EXPECT_EQ(identifier, name.substr(0, name.find('\0'))) << o;
      }
      // A record cut inside a name ends in front of that object; every object
      // made has an identifier of the record.
      EXPECT_TRUE(std::any_of(
          names.begin(), names.end(),
          [&](const std::string& name) { return name.substr(0, name.find('\0')) == identifier; }))
          << o << " " << identifier;
      // Objects without an identifier are not indexed.
      if (!identifier.empty()) {
        EXPECT_EQ(set->FindObject(1, 0, identifier), object) << o;
      }
    }
  }

  new_session();
  r66_LogicalFile* file = open_two_files(1);
  ASSERT_NE(file, nullptr);
  r66_Set* set = file->ReadNextSet(1);
  ASSERT_NE(set, nullptr);
  f66_Component first;
  ASSERT_EQ(set->ReadComponent(&first, F66_OBJECT), 1);
  f66_Component by_hand;
  by_hand.kind = F66_OBJECT;
  by_hand.object.name_present = 1;
  by_hand.object.name.origin = 2;
  std::strcpy(by_hand.object.name.identifier, "BY-HAND");
  r66_Object* made = r66_MakeObject(set, &by_hand, nullptr, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Identifier(), "BY-HAND");
  EXPECT_EQ(set->FindObject(2, 0, "BY-HAND"), made);
}

// A record that ends inside a part of a component (an object's name, the
// units an object's attribute states) ends the set's objects in front of
// that component: none of the cut part's bytes is read as a component (the
// small letters of a name cut short made objects without a name, capitals
// attributes with codes that were warned about). The objects, the ids
// thrown and the messages are those of the record ending where the
// component begins, whether the record is short or the unit is cut inside
// it.
TEST_F(SetMembers, ARecordCutInsideAComponentsPartReadsAsOneEndingInFrontOfIt) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  struct Case {
    const char* what;
    rp66::ObName name;
    std::optional<std::string> units;  // cut inside these when given
  };
  const Case cases[] = {
      {"a name of small letters (nameless objects' descriptors)", {1, 0, "abcdefgh"}, {}},
      {"a name of letters that are named objects' descriptors", {1, 0, "pqrstuvw"}, {}},
      {"a name of capitals (attributes' descriptors)", {1, 0, "FIRST-LAST"}, {}},
      {"a name of a two-byte origin", {300, 7, "opq"}, {}},
      {"an attribute's units of small letters", {1, 0, "UNITS"}, "abcdefgh"},
  };
  enum class Ending { RecordShort, UnitCut };
  const auto number = [](int64_t value) { return rp66::encode(rp66::ULONG, {value}); };
  for (const Case& c : cases) {
    dlis::Eflr body;
    body.set("CUTS").attribute({.label = "N", .representation_code = rp66::ULONG});
    body.object({1, 0, "BEFORE"}).attribute({.value = number(1)});
    const std::size_t object_at = body.bytes().size();
    body.object(c.name);
    const std::size_t attribute_at = body.bytes().size();
    body.attribute({.units = c.units, .value = number(2)});
    const std::size_t value_at = body.bytes().size() - number(2).size();
    body.object({1, 0, "AFTER"}).attribute({.value = number(3)});
    const testsupport::Bytes whole = body.bytes();
    // The component whose part is cut, and where that part ends.
    const std::size_t component_at = c.units ? attribute_at : object_at;
    const std::size_t part_end = c.units ? value_at : attribute_at;
    for (const Ending ending : {Ending::RecordShort, Ending::UnitCut}) {
      std::string notices;
      // The set's objects as read from the record's first `kept` bytes:
      // each object's name and attributes, the ids thrown, the messages.
      const auto read = [&](std::size_t kept) {
        const bool short_record = ending == Ending::RecordShort;
        dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
        unit.label(1, "CUT SET")
            .eflr(0, dlis::file_header_body(1, "ONE"))
            .eflr(5, short_record ? testsupport::Bytes(whole.begin(),
                                                       whole.begin() +
                                                           static_cast<std::ptrdiff_t>(kept))
                                  : whole);
        testsupport::Bytes bytes = unit.bytes();
        if (!short_record) {
          const auto body_at = std::search(bytes.begin(), bytes.end(), whole.begin(), whole.end());
          bytes.erase(body_at + static_cast<std::ptrdiff_t>(kept), bytes.end());
        }
        new_session();
        parent_.clear();
        std::string seen;
        try {
          open_storage_set(write_unit("cut.dlis", bytes), kReadShared);
          r66_LogicalFile* file = session_->OpenNextLogicalFile();
          r66_Set* set = file != nullptr ? file->ReadNextSet(1) : nullptr;
          if (set != nullptr) {
            try {
              set->ReadObjects();
            } catch (const e66_Exception& thrown) {
              seen += "objects thrown " + std::to_string(thrown.id()) + "\n";
            }
            for (int32_t o = 0; o < set->GetObjectCount(); ++o) {
              r66_Object* object = set->GetObjectAt(o);
              r66_NameRecord name;
              seen += object->GetObname(&name) == 1 ? std::to_string(name.origin) + " " +
                                                          std::to_string(name.copy) + " " +
                                                          name.identifier
                                                    : std::string("no name");
              seen += " attributes " + std::to_string(object->GetAttributeCount()) + "\n";
            }
          }
        } catch (const e66_Exception& thrown) {
          seen += "thrown " + std::to_string(thrown.id()) + "\n";
        }
        // The short record's own notice is asked for below.
        for (const auto& message : parent_.messages()) {
          if (message.id == F66::SetRecordEndsInsideComponent) {
            notices += message.text + "\n";
          } else {
            seen += message.text + "\n";
          }
        }
        return seen;
      };
      const std::string in_front = read(component_at);
      for (std::size_t kept = component_at + 1; kept < part_end; ++kept) {
        SCOPED_TRACE(std::string(c.what) + (ending == Ending::UnitCut ? ", unit cut" : "") +
                     ", kept " + std::to_string(kept - component_at) + " bytes of the component");
        notices.clear();
        EXPECT_EQ(read(kept), in_front);
        // A unit cut inside the record says so and reads no set from it.
        EXPECT_EQ(notices.empty(), ending == Ending::UnitCut) << notices;
      }
    }
  }
}

// A whole record that ends inside one of its set's components (a template
// attribute's label, an object's name, an attribute's characteristics or
// its value, fixed or variable in size) is told, naming what is cut and
// where the component begins in the record; the set holds the objects
// before it as before. A record ending between two components is a set
// that simply ends there, told of by nothing.
TEST_F(SetMembers, ARecordEndingInsideAComponentIsToldWithWhatItCuts) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  enum class Kind { Attribute, Object, Absent };
  struct Component {
    Kind kind;
    std::size_t at;        // its descriptor byte
    std::size_t value_at;  // its value's first byte (an attribute's), or its end
    std::size_t end;
  };
  std::vector<Component> components;
  dlis::Eflr body;
  body.set("ENDS");
  const std::size_t set_end = body.bytes().size();
  const auto add = [&](Kind kind, const std::function<void()>& write, std::size_t value_size) {
    const std::size_t at = body.bytes().size();
    write();
    const std::size_t end = body.bytes().size();
    components.push_back({kind, at, end - value_size, end});
  };
  const auto attribute = [&](const dlis::Attribute& a) {
    add(Kind::Attribute, [&] { body.attribute(a); }, a.value ? a.value->size() : 0);
  };
  const auto object = [&](const rp66::ObName& name) {
    add(Kind::Object, [&] { body.object(name); }, 0);
  };
  attribute({.label = "A", .representation_code = rp66::ASCII});
  attribute({.label = "B",
             .count = 2,
             .representation_code = rp66::FDOUBL,
             .units = "m",
             .value = rp66::encode(rp66::FDOUBL, {0.5, 1.5})});
  attribute({.label = "C", .representation_code = rp66::ULONG});
  object({1, 0, "FIRST"});
  attribute({.value = rp66::encode(rp66::ASCII, {"a text"})});
  attribute({.units = "cm", .value = rp66::encode(rp66::FDOUBL, {2.5, 3.5})});
  attribute({.value = rp66::encode(rp66::ULONG, {7})});
  object({300, 2, "SECOND"});
  add(Kind::Absent, [&] { body.absent_attribute(); }, 0);
  attribute({.count = 1, .representation_code = rp66::ULONG, .value = rp66::encode(rp66::ULONG, {8})});
  const testsupport::Bytes whole = body.bytes();
  const std::string tail = " is cut short; the set holds what comes before it.";

  for (std::size_t kept = set_end; kept <= whole.size(); ++kept) {
    SCOPED_TRACE("kept " + std::to_string(kept) + " bytes of " + std::to_string(whole.size()));
    // What the record's end cuts, when it falls inside a component.
    std::string expected;
    std::size_t objects = 0;
    for (const Component& c : components) {
      if (c.kind == Kind::Object && kept >= c.end) ++objects;
      if (kept <= c.at || kept >= c.end) continue;
      const char* part = c.kind == Kind::Object  ? "an object's name"
                         : kept < c.value_at     ? "an attribute's label, count, code or units"
                                                 : "an attribute's value";
      expected = "Encountered unexpected end of set record: " + std::string(part) + " at byte " +
                 std::to_string(c.at) + tail;
    }
    dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
    unit.label(1, "END SET")
        .eflr(0, dlis::file_header_body(1, "ONE"))
        .eflr(5, testsupport::Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)));
    const std::string name = "ends-" + std::to_string(kept) + ".dlis";
    const std::string path = write_unit(name.c_str(), unit.bytes());
    // Read twice, the second time by another session of the same process.
    std::vector<std::string> told;
    for (int reading = 0; reading < 2; ++reading) {
      new_session();
      parent_.clear();
      open_storage_set(path, kReadShared);
      r66_LogicalFile* file = session_->OpenNextLogicalFile();
      ASSERT_NE(file, nullptr);
      r66_Set* set = file->ReadNextSet(1);
      ASSERT_NE(set, nullptr);
      set->ReadObjects();
      EXPECT_EQ(static_cast<std::size_t>(set->GetObjectCount()), objects);
      for (const auto& message : parent_.messages()) {
        if (message.id == F66::SetRecordEndsInsideComponent) told.push_back(message.text);
      }
    }
    // Hooks hear every reading that meets the end; it is printed once.
    if (expected.empty()) {
      EXPECT_TRUE(told.empty()) << told.front();
    } else {
      ASSERT_FALSE(told.empty());
      for (const std::string& text : told) EXPECT_EQ(text, expected);
    }
  }
}

// An object read from its record has one attribute per template
// attribute, in the template's order: those its record states as read
// (also one whose value the record cuts short), the others stating
// nothing of their own.
TEST_F(SetMembers, AnObjectReadHasEveryTemplateAttributeWhereverItsRecordEnds) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  auto ulong_value = [](int64_t number) {
    return dlis::Attribute{.value = rp66::encode(rp66::ULONG, {number})};
  };
  const dlis::Attribute text_x{.value = rp66::encode(rp66::ASCII, {std::string("x")})};
  struct Case {
    const char* what;
    std::vector<std::vector<dlis::Attribute>> objects;
    std::size_t cut;  // bytes taken off the record's end
    uint32_t second;  // the first object's B
  };
  const Case cases[] = {
      {"every attribute stated", {{text_x, ulong_value(9), ulong_value(3)}}, 0, 9},
      {"the last two not stated", {{text_x}, {text_x, ulong_value(9)}}, 0, 7},
      // B is stated without the elements: it holds no value of its own.
      {"the record ends inside B's value", {{text_x, ulong_value(9)}}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlis::Eflr body;
    body.set("TEST");
    body.attribute({.label = "A", .representation_code = rp66::ASCII});
    body.attribute({.label = "B",
                    .representation_code = rp66::ULONG,
                    .value = rp66::encode(rp66::ULONG, {7})});
    body.attribute({.label = "C", .representation_code = rp66::ULONG});
    for (std::size_t k = 0; k < c.objects.size(); ++k) {
      body.object({1, 0, "O" + std::to_string(k + 1)});
      for (const dlis::Attribute& attribute : c.objects[k]) body.attribute(attribute);
    }
    testsupport::Bytes bytes = body.bytes();
    bytes.resize(bytes.size() - c.cut);
    dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
    unit.label(1, "TEST SET").eflr(0, dlis::file_header_body(1, "ONE")).eflr(5, bytes);
    new_session();
    open_storage_set(write_unit("shapes.dlis", unit.bytes()), kReadShared);
    r66_LogicalFile* file = session_->OpenNextLogicalFile();
    ASSERT_NE(file, nullptr);
    r66_Set* set = file->ReadNextSet(1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(thrown_id([set] { set->ReadObjects(); }), 0u);
    ASSERT_EQ(set->GetObjectCount(), static_cast<int32_t>(c.objects.size()));
    for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
      EXPECT_EQ(labels_of(*set->GetObjectAt(index)), (std::vector<std::string>{"A", "B", "C"}));
    }
    r66_Object* first = set->GetObjectAt(0);
    EXPECT_STREQ(first->GetASCII("A"), "x");
    EXPECT_EQ(first->GetULONG("B"), c.second);
    r66_AttrDesc desc;
    ASSERT_EQ(first->FindAttribute("C")->GetDesc(&desc), 1);
    EXPECT_EQ(desc.NotAbsent, 1);
    EXPECT_EQ(desc.RP66Repcode, ULONG);
    EXPECT_EQ(desc.RP66RepcodeDefault, 1);
    EXPECT_EQ(first->FindAttribute("C")->GetValues() != nullptr, c.objects[0].size() > 2);
  }
}

TEST_F(SetMembers, AttributesAreFoundByTheirTemplateLabelExactly) {
  r66_Set* set = new_set("FRAME");
  set->GetTemplate()->AddAttribute("CHANNELS", OBNAME, 1, 1);
  r66_Object* frame = set->NewObject("F", 2);
  EXPECT_EQ(frame->FindAttribute("CHANNELS"), frame->GetAttributeAt(0));
  EXPECT_EQ(frame->FindAttributeQuiet("channels"), nullptr);
  struct Case {
    const char* what;
    std::function<void()> call;
    uint32_t id;
    const char* text;
  };
  const Case cases[] = {
      {"find", [&] { frame->FindAttribute("channels"); }, R66::SetMemFindAttrNoAttribute,
       "SetMember::FindAttribute - attribute channels not found."},
      {"find without label", [&] { frame->FindAttribute(nullptr); }, R66::SetMemFindAttrNoAttrLabel,
       "Attempt to find an attribute without supplying the label."},
      {"chase", [&] { frame->ChaseObject("channels", nullptr, 0); }, R66::SetMemChaseObjNoAttribute,
       "SetMember::ChaseObject - attribute channels not found."},
      {"chase without label", [&] { frame->ChaseObject(nullptr, nullptr, 0); },
       R66::SetMemChaseObjNoAttrLabel,
       "Attempt to chase an object without supplying the attribute label."},
      {"chase an attribute", [&] { frame->ChaseAttribute("channels", 0); },
       R66::SetMemChaseAttrNoAttribute,
       "SetMember::ChaseAttribute - attribute channels not found."},
      {"chase an attribute without label", [&] { frame->ChaseAttribute(nullptr, 0); },
       R66::SetMemChaseAttrNoAttrLabel,
       "Attempt to chase an attribute without supplying the attribute label."},
      {"values", [&] { frame->GetValues("channels"); }, R66::SetMemFindAttrNoAttribute,
       "SetMember::FindAttribute - attribute channels not found."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thrown_id(c.call), c.id) << c.what;
    EXPECT_EQ(parent_.messages().back().text, c.text) << c.what;
  }
  EXPECT_EQ(frame->IsSetOfType(0, "FRAME"), 1);
  EXPECT_EQ(frame->IsSetOfType(0, "frame"), 0);
}

TEST_F(SetMembers, ANewObjectHasOneAttributePerTemplateAttributeAndGetsEveryOneAdded) {
  r66_Set* set = new_set();
  r66_Template* tmpl = set->GetTemplate();
  tmpl->AddAttribute("A", SLONG, 1, 1)->PutSLONG(5);
  tmpl->AddAttribute("B", IDENT, 1, 0);
  r66_Object* first = set->NewObject("ONE", 2);
  r66_Object* second = set->NewObject("TWO", 2);
  ASSERT_EQ(first->GetAttributeCount(), 2);
  EXPECT_EQ(first->GetAttributeAt(0)->IsNotAbsent(), 1);
  EXPECT_EQ(first->GetAttributeAt(1)->IsNotAbsent(), 0);
  EXPECT_EQ(first->GetSLONG("A"), 5);
  EXPECT_EQ(first->Template(), tmpl);
  EXPECT_EQ(tmpl->Template(), nullptr);
  tmpl->AddAttribute("C", FDOUBL, 2, 1);
  for (r66_Object* object : {first, second}) {
    ASSERT_EQ(object->GetAttributeCount(), 3);
    EXPECT_EQ(object->IndexOfAttribute(object->FindAttribute("C")), 2);
    EXPECT_EQ(object->FindAttribute("C")->GetCount(), 2u);
  }
  EXPECT_EQ(tmpl->GetAttributeCount(), 3);
  EXPECT_EQ(tmpl->IndexOfAttribute(first->GetAttributeAt(0)), 3);
  // A template attribute without a descriptor makes objects fail.
  tmpl->NewAttribute();
  EXPECT_EQ(first->GetAttributeCount(), 4);
  EXPECT_EQ(thrown_id([&] { set->NewObject("THREE", 2); }), R66::UnexpectedException);
  EXPECT_EQ(parent_.messages().back().text,
            "Unexpected internal exception. Please report. (Code = 3784573043)");
  EXPECT_EQ(set->GetObjectCount(), 2);
}

TEST_F(SetMembers, AttributesKeepTheirPlacesHoweverManyAndWhicheverGoes) {
  r66_Set* set = new_set();
  r66_Template* tmpl = set->GetTemplate();
  // More places than one piece holds.
  constexpr int32_t kMany = 300;
  std::vector<r66_Attribute*> made;
  for (int32_t k = 0; k < kMany; ++k) {
    made.push_back(tmpl->AddAttribute(("A" + std::to_string(k)).c_str(), SLONG, 1, 1));
  }
  // The last, one in the middle and the first go.
  for (const int32_t gone : {kMany - 1, kMany / 2, 0}) {
    made[static_cast<std::size_t>(gone)]->Delete();
    made.erase(made.begin() + gone);
  }
  const auto left = static_cast<int32_t>(made.size());
  ASSERT_EQ(tmpl->GetAttributeCount(), left);
  for (int32_t index = 0; index < left; ++index) {
    EXPECT_EQ(tmpl->GetAttributeAt(index), made[static_cast<std::size_t>(index)]) << index;
    EXPECT_EQ(tmpl->IndexOfAttribute(made[static_cast<std::size_t>(index)]), index) << index;
  }
  EXPECT_EQ(tmpl->GetAttributeAt(left), nullptr);
  EXPECT_EQ(tmpl->GetAttributeAt(-1), nullptr);
  r66_Object* object = set->NewObject("ONE", 2);
  ASSERT_EQ(object->GetAttributeCount(), left);
  EXPECT_EQ(object->FindAttribute("A1"), object->GetAttributeAt(0));
  EXPECT_EQ(object->FindAttribute("A151"), object->GetAttributeAt(149));
  EXPECT_EQ(object->FindAttribute("A298"), object->GetAttributeAt(left - 1));
  EXPECT_EQ(object->FindAttributeQuiet("A150"), nullptr);
}

TEST_F(SetMembers, ObjectsAreWrittenWithANameAndNoMoreAttributesThanTheTemplateHas) {
  const std::string path = path_of("objects.dlis");
  const v66_StorageUnitLabel label = test::new_label(1, 1, kRecord, 8192);
  open_storage_set(path, kWriteNewShared, "FILE", &label, "TEST SET");
  file()->Write(0);
  r66_Set* set = new_set("CHANNEL");
  set->GetTemplate()->AddAttribute("A", ULONG, 1, 1);
  r66_Object* named = set->NewObject("GR", 2);
  named->PutULONG("A", 3);
  const r66_AttrDesc extra = test::own_desc(1, ULONG, nullptr);
  new r66_Attribute(named, &extra);
  named->GetAttributeAt(1)->PutULONG(4);
  r66_Object* unnamed = set->NewObject();
  EXPECT_EQ(thrown_id([&] { unnamed->CheckValues(); }), R66::ObjWriteWhenNoDesc);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to write Object having no descriptor.");
  set->WriteSet(0);
  session_->EndStorageSet();
  new_session();
  std::unique_ptr<f66_StorageSet> reader = make_storage_set();
  open_reader_at(*reader, path);
  std::vector<std::string> read = test::read_everything(*reader, FSINGL);
  // The logical file's FILE-HEADER set, then the set.
  ASSERT_EQ(read.size(), 10u);
  EXPECT_EQ(read[3], "object 1 0 1");
  read.erase(read.begin() + 1, read.begin() + 6);
  EXPECT_EQ(read, (std::vector<std::string>{"file header type 0:FILE-HEADER", "set type 0:CHANNEL",
                                            "attribute label A code 17", "object 2 1 GR",
                                            "attribute value values 17: 3"}));
}

TEST_F(SetMembers, NamesCompareWholeAndExactly) {
  r66_Set* set = new_set();
  r66_Object* gr = set->NewObject("GR", 2);
  r66_Object* empty = set->NewObject("", 2);
  r66_Object* unnamed = set->NewObject();
  struct Case {
    uint32_t origin;
    uint32_t copy;
    const char* identifier;
    int32_t equal;
  };
  const Case cases[] = {
      {2, 1, "GR", 1}, {2, 1, "gr", 0}, {3, 1, "GR", 0}, {2, 0, "GR", 0}, {2, 1, nullptr, 0},
  };
  for (const Case& c : cases) {
    e66_OBNAME name{c.origin, c.copy, const_cast<char*>(c.identifier)};
    EXPECT_EQ(gr->NameEquals(&name), c.equal) << c.origin << c.copy << c.identifier;
    EXPECT_EQ(empty->NameEquals(&name), 0);
    EXPECT_EQ(unnamed->NameEquals(&name), 0);
  }
  // The copy numbers are the logical file's (its FILE-HEADER object took
  // 0); an identifier is cut to 255.
  r66_NameRecord name;
  ASSERT_EQ(empty->GetObname(&name), 1);
  EXPECT_EQ(name.copy, 2u);
  EXPECT_STREQ(name.identifier, "");
  EXPECT_EQ(unnamed->GetObname(&name), 0);
  const std::string long_identifier(300, 'L');
  r66_Object* long_named = set->NewObject(long_identifier.c_str(), 4);
  ASSERT_EQ(long_named->GetObname(&name), 1);
  EXPECT_EQ(std::string(name.identifier), std::string(255, 'L'));
  EXPECT_EQ(name.copy, 3u);
  EXPECT_EQ(long_named->NameEquals(&name), 1);
}

TEST_F(SetMembers, ReferencesToAnObjectNeedItsNameAndItsSetsDescriptor) {
  r66_Set* origins = new_set("ORIGIN");
  r66_Object* origin = origins->NewObject("DEFINING", 2);
  r66_Set* set = new_set("CHANNEL");
  r66_Object* gr = set->NewObject("GR", 2);
  r66_Object* elsewhere = set->NewObject("X", 3);
  r66_Object* unnamed = set->NewObject();
  EXPECT_EQ(gr->OriginObject(), origin);
  EXPECT_EQ(elsewhere->OriginObject(), nullptr);
  EXPECT_EQ(unnamed->OriginObject(), unnamed);
  EXPECT_EQ(thrown_id([&] { unnamed->MakeObjName(nullptr); }), R66::ObjMakeObjNameWhenNoDesc);
  EXPECT_EQ(thrown_id([&] { unnamed->MakeObjRef(nullptr); }), R66::ObjMakeObjRefWhenNoDesc);
  r66_Object* undescribed = file()->NewSet()->NewObject("U", 2);
  EXPECT_EQ(thrown_id([&] { undescribed->MakeObjRef(nullptr); }), R66::ObjMakeObjRefNoSetDesc);
  EXPECT_EQ(parent_.messages().back().text,
            "Attempt to make object reference when having no valid set descriptor.");
  // A name into a record that holds a short identifier block: replaced.
  e66_OBNAME name{};
  name.identifier = static_cast<char*>(e66_AllocValues(nullptr, IDENT, 0, 1));
  EXPECT_EQ(gr->MakeObjName(&name), &name);
  EXPECT_STREQ(name.identifier, "GR");
  EXPECT_EQ(name.origin, 2u);
  free_obname(nullptr, &name);
}

TEST_F(SetMembers, TheFileHeaderAndDefiningOriginObjectsStay) {
  r66_Object* header = file()->GetFileHeaderObject();
  ASSERT_NE(header, nullptr);
  r66_Set* origins = new_set("ORIGIN");
  r66_Object* origin = origins->NewObject("DEFINING", 1);
  r66_Object* plain = origins->NewObject("PLAIN", 1);
  EXPECT_EQ(file()->GetDefiningOriginObject(), origin);
  EXPECT_EQ(thrown_id([&] { header->Delete(); }), R66::ObjCantDeleteFH);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to delete file header.");
  EXPECT_EQ(thrown_id([&] { origin->Delete(); }), R66::ObjCantDeleteDefOrigin);
  plain->Delete();
  EXPECT_EQ(origins->GetObjectCount(), 1);
  EXPECT_EQ(origins->GetObjectAt(0), origin);
  EXPECT_EQ(file()->GetFileHeaderSet()->GetObjectAt(0), header);
}

}  // namespace
}  // namespace framesrv
