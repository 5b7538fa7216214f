// Sets: descriptors put and their checks, the type test with and without
// schema codes, the states, the set a record gives when it is read twice,
// the component kind a set is written with, seeking back to a set, which
// sets may be deleted, objects found by name, and the objects a set's
// reading made going with the set, whatever was done to them first.

#include "framesrv/objects/r66_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_object_index.h"
#include "framesrv/objects/r66_object_pieces.h"
#include "framesrv/objects/tests/objects_test_support.h"
#include "testsupport/heap_in_use.h"

namespace framesrv {
namespace {

using test::set_descriptor;
using test::thrown_id;

class Sets : public test::ObjectsTest {
 protected:
  // The first logical file of the engine tests' two, opened (V1 on disk,
  // V2 on a tape).
  r66_LogicalFile* open_two_files(int32_t version) {
    open_fixture(
        test::fixture_unit(test::with_object_counts(test::two_logical_files(version), version),
                           version, 8192),
        version);
    return session_->OpenNextLogicalFile();
  }

  // The set components of a unit written, in order.
  std::vector<std::string> set_components(const std::string& name, const char* driver = "FILE") {
    std::unique_ptr<f66_StorageSet> reader = make_storage_set();
    open_reader_at(*reader, name, kReadShared, driver);
    std::vector<std::string> sets;
    for (const std::string& line : test::read_everything(*reader, FSINGL)) {
      if (line.find("set") != std::string::npos || line.find("header") != std::string::npos) {
        sets.push_back(line);
      }
    }
    return sets;
  }
};

TEST_F(Sets, ATypeOnceSetChangesOnlyBetweenOrdinaryTypes) {
  struct Case {
    const char* from;
    const char* to;
    uint32_t id;  // 0: allowed
  };
  const Case cases[] = {
      {"CHANNEL", "FRAME", 0},
      {"CHANNEL", "CHANNEL", 0},
      {"", "ORIGIN", 0},
      {"ORIGIN", "CHANNEL", R66::SetPutDescCantModType},
      {"CHANNEL", "ORIGIN", R66::SetPutDescCantModType},
      {"ORIGIN", "ORIGIN", 0},
  };
  for (const Case& c : cases) {
    const r66_SetDescriptor from = set_descriptor(c.from);
    r66_Set* set = file()->NewSet(&from);
    const r66_SetDescriptor to = set_descriptor(c.to, 0, 0, "NEW NAME");
    EXPECT_EQ(thrown_id([&] { set->PutDescriptor(&to); }), c.id) << c.from << " " << c.to;
    r66_SetDescriptor now;
    ASSERT_EQ(set->GetDescriptor(&now), 1);
    EXPECT_STREQ(now.type, c.id == 0 ? c.to : c.from) << c.from << " " << c.to;
  }
  EXPECT_EQ(parent_.messages().back().text, "Attempt to change LF type after already set.");
  // The FILE-HEADER set keeps its type.
  const r66_SetDescriptor channel = set_descriptor("CHANNEL");
  EXPECT_EQ(thrown_id([&] { file()->GetFileHeaderSet()->PutDescriptor(&channel); }),
            R66::SetPutDescCantModType);
}

TEST_F(Sets, ALogicalFileTakesOneFileHeaderSet) {
  r66_Set* second = file()->NewSet();
  const r66_SetDescriptor header = set_descriptor("FILE-HEADER");
  EXPECT_EQ(thrown_id([&] { second->PutDescriptor(&header); }), R66::SetPutDescBadFileHeader);
  EXPECT_EQ(parent_.messages().back().text,
            "Attempt to put set descriptor with erroneous file header set.");
  EXPECT_EQ(second->GetDescriptor(nullptr), 0);
  // Made with the descriptor, the set is refused as it is made.
  EXPECT_EQ(thrown_id([&] { file()->NewSet(&header); }), R66::UnexpectedException);
  EXPECT_EQ(file()->GetSetCount(), 1);
  // The FILE-HEADER set itself takes its descriptor again.
  file()->GetFileHeaderSet()->PutDescriptor(&header);
}

TEST_F(Sets, TheTypeTestTakesTheSchemaCodeOnlyInV2) {
  struct Case {
    int32_t version;
    const char* schema_code;  // of the set's ORIGIN object: null none, else its ULONG
    int32_t schema;
    const char* type;
    int32_t answer;
  };
  const Case cases[] = {
      {1, nullptr, 0, "CHANNEL", 1},  {1, nullptr, 7, "CHANNEL", 1}, {1, nullptr, -1, "channel", 0},
      {1, nullptr, 0, "FRAME", 0},    {2, nullptr, 0, "CHANNEL", 0}, {2, nullptr, -1, "CHANNEL", 1},
      {2, "0", 0, "CHANNEL", 1},      {2, "0", 3, "CHANNEL", 0},     {2, "3", 3, "CHANNEL", 1},
      {2, nullptr, -1, "channel", 0},
  };
  for (const Case& c : cases) {
    new_session();
    session_->SetRP66Version(c.version);
    const r66_SetDescriptor origins = set_descriptor("ORIGIN");
    r66_Set* origin_set = file()->NewSet(&origins);
    r66_Object* origin = origin_set->NewObject("DEFINING", 1);
    if (c.schema_code != nullptr) {
      origin_set->GetTemplate()->AddAttribute("SCHEMA-CODE", ULONG, 1, 1);
      origin->PutULONG("SCHEMA-CODE", static_cast<uint32_t>(std::stoul(c.schema_code)));
    }
    const r66_SetDescriptor channels = set_descriptor("CHANNEL", 3, 1);
    r66_Set* set = file()->NewSet(&channels);
    EXPECT_EQ(set->GetOriginObject(), origin) << c.version;
    EXPECT_EQ(set->IsOfType(c.schema, c.type), c.answer)
        << c.version << " " << c.schema << " " << c.type;
    EXPECT_EQ(set->GetSchemaCode(), c.schema_code != nullptr ? std::stoi(c.schema_code) : -1);
    // ORIGIN and FILE-HEADER sets answer whatever the schema.
    EXPECT_EQ(origin_set->IsOfType(5, "ORIGIN"), 1);
    EXPECT_EQ(file()->GetFileHeaderSet()->IsOfType(5, "FILE-HEADER"), 1);
  }
  // Without a descriptor or a type: no.
  r66_Set* bare = file()->NewSet();
  EXPECT_EQ(bare->IsOfType(-1, ""), 0);
  EXPECT_EQ(bare->GetOriginObject(), nullptr);
  EXPECT_EQ(file()->GetFileHeaderSet()->IsOfType(-1, nullptr), 0);
}

TEST_F(Sets, AV2SetReadHasTheSchemaOfItsOriginsObject) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  auto channels = [](uint32_t origin) {
    dlis::Eflr body;
    body.set_v2({.tag = origin, .type = "CHANNEL"})
        .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
        .object_v2({origin, 0, "GR"})
        .attribute({.value = rp66::encode(rp66::ASCII, {std::string("Gamma")})});
    return body.bytes();
  };
  dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2, .version = 2});
  unit.label(1, "TEST SET")
      .logical_file(1)
      .eflr(dlis::kFileHeaderType,
            dlis::file_header_body_v2({.name = {1, 0, "FILE-HEADER"}, .id = "SCHEMAS"}))
      .eflr(dlis::kOriginType,
            dlis::origin_body_v2(
                1, {{.name = {1, 0, "DEFINING"}, .schema_code = 0}, {.name = {2, 0, "OTHER"}}}))
      .eflr(dlis::kChannelType, channels(1))
      .eflr(dlis::kChannelType, channels(2));
  open_fixture(unit, 2);
  r66_LogicalFile* file = session_->OpenNextLogicalFile();
  ASSERT_NE(file, nullptr);
  const std::vector<r66_Set*> sets = test::read_sets(*file);
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[1]->GetSchemaCode(), 0);
  EXPECT_EQ(sets[1]->IsOfType(0, "CHANNEL"), 1);
  EXPECT_EQ(sets[2]->GetSchemaCode(), -1);
  EXPECT_EQ(sets[2]->IsOfType(0, "CHANNEL"), 0);
  EXPECT_EQ(sets[2]->IsOfType(-1, "CHANNEL"), 1);
  EXPECT_EQ(file->FindSet("CHANNEL", 1), sets[2]);
}

TEST_F(Sets, OnlyTheChangesOfStateTheDesignNamesHappen) {
  struct Case {
    std::vector<int32_t> path;  // from created
    int32_t asked;
    int32_t state;
  };
  const Case cases[] = {
      {{}, kSetBeingRead, kSetBeingRead},   {{}, kSetComplete, kSetComplete},
      {{}, kSetChanged, kSetCreated},       {{2}, kSetComplete, kSetComplete},
      {{2}, kSetChanged, kSetBeingRead},    {{2}, kSetCreated, kSetBeingRead},
      {{4}, kSetChanged, kSetChanged},      {{4}, kSetBeingRead, kSetComplete},
      {{4}, kSetCreated, kSetComplete},     {{4, 3}, kSetComplete, kSetComplete},
      {{4, 3}, kSetBeingRead, kSetChanged}, {{4, 3}, kSetCreated, kSetChanged},
  };
  for (const Case& c : cases) {
    r66_Set* set = new_set();
    EXPECT_EQ(set->GetState(), kSetCreated);
    for (int32_t step : c.path) set->UpdateState(step);
    set->UpdateState(c.asked);
    EXPECT_EQ(set->GetState(), c.state) << c.path.size() << " " << c.asked;
  }
  // A new descriptor changes a complete set only.
  r66_Set* set = new_set();
  const r66_SetDescriptor frames = set_descriptor("FRAME");
  set->PutDescriptor(&frames);
  EXPECT_EQ(set->GetState(), kSetCreated);
  set->UpdateState(kSetComplete);
  set->PutDescriptor(&frames);
  EXPECT_EQ(set->GetState(), kSetChanged);
  // The file's state is its sets' lowest.
  EXPECT_EQ(file()->GetLowestSetState(), kSetCreated);
}

TEST_F(Sets, TheComponentKindFollowsTheKindAndTheState) {
  struct Case {
    const char* what;
    int32_t kind;
    std::vector<int32_t> path;
    int32_t written;
    int32_t rewritten;
  };
  const Case cases[] = {
      {"plain, new", kPlainSet, {}, F66_SET, F66_SET},
      {"plain, complete", kPlainSet, {4}, F66_REDUNDANT_SET, F66_SET},
      {"plain, changed", kPlainSet, {4, 3}, F66_REPLACEMENT_SET, F66_SET},
      {"always plain", kAlwaysPlainSet, {4}, F66_SET, F66_SET},
      {"redundant", kRedundantSet, {}, F66_REDUNDANT_SET, F66_REDUNDANT_SET},
      {"replacement", kReplacementSet, {4}, F66_REPLACEMENT_SET, F66_REPLACEMENT_SET},
  };
  for (const Case& c : cases) {
    r66_SetDescriptor descriptor = set_descriptor("CHANNEL", 3, 9, "NAMED");
    descriptor.kind = c.kind;
    r66_Set* set = file()->NewSet(&descriptor);
    for (int32_t step : c.path) set->UpdateState(step);
    f66_Component written;
    set->BuildSetComponent(&written);
    EXPECT_EQ(written.kind, c.written) << c.what;
    f66_Component rewritten;
    set->BuildRewriteComponent(&rewritten);
    EXPECT_EQ(rewritten.kind, c.rewritten) << c.what;
    EXPECT_EQ(test::describe(written).substr(test::describe(written).find("type")),
              "type 9:CHANNEL name NAMED")
        << c.what;
    EXPECT_EQ(written.descriptor.type, 3) << c.what;
    EXPECT_EQ(written.descriptor.explicitly_formatted, 1) << c.what;
  }
  f66_Component header;
  file()->GetFileHeaderSet()->BuildSetComponent(&header);
  EXPECT_EQ(header.kind, F66_FILE_HEADER);
  // The header's kept word goes out as the trailing-length flag.
  r66_FileHeaderDescriptor fields;
  file()->GetHeader(&fields);
  fields.kept_word = 1;
  file()->PutHeader(&fields);
  file()->GetFileHeaderSet()->BuildSetComponent(&header);
  EXPECT_EQ(header.set.trailing_length, 1);
  // RP66 V1: an ORIGIN set of record type 0 goes out as type 1; the object
  // count is the further number (written in V2 only) once there are
  // objects.
  r66_Set* origins = file()->CreateOriginSet();
  f66_Component origin;
  origins->BuildSetComponent(&origin);
  EXPECT_EQ(origin.descriptor.type, 1);
  EXPECT_EQ(origin.set.further_number_present, 0);
  origins->NewObject("O", 1);
  origins->NewObject("P", 1);
  origins->BuildSetComponent(&origin);
  EXPECT_EQ(origin.set.further_number_present, 1);
  EXPECT_EQ(origin.set.further_number, 2u);
  r66_SetDescriptor counted;
  origins->GetDescriptor(&counted);
  EXPECT_EQ(counted.object_count, 2u);
}

TEST_F(Sets, AWrittenSetIsRedundantWhenWrittenAgainAndAReplacementOnceChanged) {
  const std::string path = path_of("kinds.dlis");
  open_output(1, "kinds");
  file()->Write(0);
  const r66_SetDescriptor channels = set_descriptor("CHANNEL", 3);
  r66_Set* set = file()->NewSet(&channels);
  set->GetTemplate()->AddAttribute("A", ULONG, 1, 1);
  set->NewObject("GR", 2)->PutULONG("A", 3);
  EXPECT_EQ(set->Write(), 1);
  EXPECT_EQ(set->GetState(), kSetComplete);
  set->Write();
  // A new descriptor: the set is changed.
  set->PutDescriptor(&channels);
  EXPECT_EQ(set->GetState(), kSetChanged);
  set->Write();
  session_->GetStorageSetAt(0)->Close();
  EXPECT_EQ(
      set_components(path),
      (std::vector<std::string>{"file header type 0:FILE-HEADER", "set type 0:CHANNEL",
                                "redundant set type 0:CHANNEL", "replacement set type 0:CHANNEL"}));
  // A set without a descriptor writes nothing.
  EXPECT_EQ(file()->NewSet()->WriteSet(0), 0);
}

TEST_F(Sets, ASetRewrittenInPlaceIsAPlainSet) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  dlis::Eflr channel;
  channel.set("CHANNEL")
      .attribute({.label = "A", .representation_code = rp66::ULONG})
      .object({2, 0, "GR"})
      .attribute({.value = rp66::encode(rp66::ULONG, {int64_t{3}})});
  dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
  unit.label(1, "TEST SET")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "ONE"))
      .eflr(dlis::kChannelType, channel.bytes())
      .iflr(0, test::counted_body(20));
  const std::string path = write_unit("update.dlis", unit.bytes());
  open_storage_set(path, kReadWriteExistingShared);
  r66_LogicalFile* file = session_->OpenNextLogicalFile();
  ASSERT_NE(file, nullptr);
  r66_Set* set = file->ReadNextSet();
  ASSERT_NE(set, nullptr);
  set->ReadObjects();
  set->GetObjectAt(0)->PutULONG("A", 7);
  // Complete and changed, written anew it would be a replacement set.
  f66_Component anew;
  set->BuildSetComponent(&anew);
  EXPECT_EQ(anew.kind, F66_REPLACEMENT_SET);
  set->Rewrite();
  new_session();
  EXPECT_EQ(set_components(path),
            (std::vector<std::string>{"file header type 0:FILE-HEADER", "set type 0:CHANNEL"}));
  std::unique_ptr<f66_StorageSet> reader = make_storage_set();
  open_reader_at(*reader, path);
  const std::vector<std::string> everything = test::read_everything(*reader, FSINGL);
  EXPECT_EQ(everything[everything.size() - 2], "attribute value values 17: 7");
  // The record behind it is still there.
  EXPECT_EQ(everything.back().substr(0, 9), "iflr type");
}

TEST_F(Sets, ARecordReadTwiceGivesTheSameSet) {
  r66_LogicalFile* file = open_two_files(1);
  ASSERT_NE(file, nullptr);
  const std::vector<r66_Set*> first = test::read_sets(*file);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]->GetState(), kSetComplete);
  file->SeekToBeginning();
  std::vector<r66_Set*> again;
  while (r66_Set* set = file->ReadNextSet(1)) again.push_back(set);
  EXPECT_EQ(again, first);
  EXPECT_EQ(file->GetSetCount(), 3);
  EXPECT_EQ(first[0]->GetObjectCount(), 2);
}

TEST_F(Sets, SeekingNeedsAPositionThatCanBeRestoredAndASetThatHasOne) {
  r66_LogicalFile* file = open_two_files(1);
  ASSERT_NE(file, nullptr);
  const std::vector<r66_Set*> sets = test::read_sets(*file);
  ASSERT_EQ(sets.size(), 3u);
  r66_Set* fresh = file->NewSet();
  EXPECT_EQ(thrown_id([&] { fresh->Seek(); }), R66::SetSeekNotMapped);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to seek unmapped data in set.");
  // Back at the first object of the first set.
  sets[0]->Seek();
  f66_Component c;
  ASSERT_EQ(sets[0]->ReadComponent(&c, F66_OBJECT), 1);
  EXPECT_EQ(test::describe(c), "object 2 0 O1");

  // A tape goes back too.
  new_session();
  r66_LogicalFile* on_tape = open_two_files(2);
  ASSERT_NE(on_tape, nullptr);
  r66_Set* set = on_tape->ReadNextSet();
  ASSERT_NE(set, nullptr);
  set->ReadObjects();
  set->Seek();
  ASSERT_EQ(set->ReadComponent(&c, F66_OBJECT), 1);
  EXPECT_EQ(test::describe(c), "object 2 0 O1");
  // A stream cannot.
  new_session();
  open_stream(
      write_unit("stream.dlis", test::fixture_unit(test::two_logical_files(1), 1, 8192).bytes()));
  r66_LogicalFile* streamed = session_->OpenNextLogicalFile();
  ASSERT_NE(streamed, nullptr);
  set = streamed->ReadNextSet();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(thrown_id([&] { set->Seek(); }), R66::SetSeekNotRestorable);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to seek in set with non restorable context.");
}

TEST_F(Sets, OnlyOrdinarySetsMayBeDeleted) {
  r66_Set* header = file()->GetFileHeaderSet();
  EXPECT_EQ(thrown_id([&] { header->Delete(); }), R66::SetDelete);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to delete file header set.");
  EXPECT_EQ(file()->GetFileHeaderSet(), header);
  r66_Set* channels = new_set("CHANNEL");
  r66_Set* frames = new_set("FRAME");
  channels->NewObject("GR", 1);
  EXPECT_EQ(file()->IndexOfSet(frames), 1);
  channels->Delete();
  EXPECT_EQ(file()->GetSetCount(), 1);
  EXPECT_EQ(file()->GetSetAt(0), frames);
  EXPECT_EQ(file()->IndexOfSet(channels), 1);
}

TEST_F(Sets, ObjectsAreFoundByNameAndByIndex) {
  r66_Set* set = new_set();
  r66_Object* gr = set->NewObject("GR", 2);
  r66_Object* sp = set->NewObject("SP", 2);
  EXPECT_EQ(set->IndexOfObject(sp), 1);
  EXPECT_EQ(set->IndexOfObject(nullptr), 2);
  r66_NameRecord name;
  sp->GetObname(&name);
  EXPECT_EQ(set->FindObject(&name), sp);
  const e66_OBNAME gr_name{2, 1, const_cast<char*>("GR")};
  EXPECT_EQ(set->FindObject(&gr_name), gr);
  const e66_OBNAME other{2, 0, const_cast<char*>("GR")};
  EXPECT_EQ(set->FindObject(&other), nullptr);
  EXPECT_EQ(set->GetObjectAt(2), nullptr);
  // The filter installed is given back; without one every name passes.
  r66_ObjectFilter kept;
  EXPECT_EQ(set->GetObjectFilter(&kept), 0);
  EXPECT_EQ(set->FilterObject(&name), 1);
  const r66_ObjectFilter none_pass{[](r66_Set*, const r66_NameRecord*, void*) { return 0; }, &kept};
  set->SetObjectFilter(&none_pass);
  ASSERT_EQ(set->GetObjectFilter(&kept), 1);
  EXPECT_EQ(kept.user_data, none_pass.user_data);
  EXPECT_EQ(set->FilterObject(&name), 0);
}

// The first object, in order, of that name (or, without origin and copy,
// of that identifier; "" the first without one), found the long way.
r66_Object* first_by_walk(const r66_Set& set, const std::string& identifier,
                          std::optional<std::pair<uint32_t, uint32_t>> origin_and_copy) {
  for (int32_t index = 0; index < set.GetObjectCount(); ++index) {
    r66_Object* object = set.GetObjectAt(index);
    r66_NameRecord name;
    const bool named = object->GetObname(&name) != 0;
    if (origin_and_copy) {
      if (named && name.identifier[0] != '\0' && name.identifier == identifier &&
          name.origin == origin_and_copy->first && name.copy == origin_and_copy->second) {
        return object;
      }
    } else if ((named ? std::string(name.identifier) : std::string()) == identifier) {
      return object;
    }
  }
  return nullptr;
}

TEST_F(Sets, NamesAreFoundAsAWalkInOrderFindsThemWhateverWasMadeRenamedOrDeleted) {
  // A fixed-seed sweep of objects made with few names (so that names repeat),
  // renamed, deleted and made without a name; after each step every name
  // and identifier is found as a walk through the objects finds it.
  std::mt19937 random(61);
  const std::vector<std::string> identifiers{"A", "B", "GR", "SP", ""};
  r66_Set* set = new_set();
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto name_of = [&] {
    return r66_MakeNameRecord(1 + static_cast<uint32_t>(pick(2)), static_cast<uint32_t>(pick(2)),
                              identifiers[pick(identifiers.size())].c_str());
  };
  for (int step = 0; step < 300; ++step) {
    const std::size_t what = pick(10);
    if (what < 5 || set->GetObjectCount() == 0) {
      const r66_NameRecord name = name_of();
      what == 0 ? set->NewObject() : set->NewObject(&name);
    } else if (what < 8) {
      const r66_NameRecord name = name_of();
      set->GetObjectAt(static_cast<int32_t>(pick(static_cast<std::size_t>(set->GetObjectCount()))))
          ->PutObname(&name);
    } else {
      set->GetObjectAt(static_cast<int32_t>(pick(static_cast<std::size_t>(set->GetObjectCount()))))
          ->Delete();
    }
    for (const std::string& identifier : identifiers) {
      EXPECT_EQ(set->FindObjectByIdentifier(identifier), first_by_walk(*set, identifier, {}))
          << step << " '" << identifier << "'";
      for (uint32_t origin : {1u, 2u}) {
        for (uint32_t copy : {0u, 1u}) {
          const r66_NameRecord name = r66_MakeNameRecord(origin, copy, identifier.c_str());
          EXPECT_EQ(set->FindObject(&name), first_by_walk(*set, identifier, {{origin, copy}}))
              << step << " " << origin << " " << copy << " '" << identifier << "'";
        }
      }
    }
  }
}

// An object appended with the probe of the look-up of its name lands
// where a plain append puts it, whatever changed the index in between (the
// probe is used only while it holds): every object is found by its name
// and first of its identifier as before.
TEST_F(Sets, AnObjectAppendedWithTheProbeOfItsLookUpIsFoundWhateverChangedBetween) {
  r66_Set* set = new_set();
  std::vector<r66_Object*> named;
  for (int k = 0; k < 40; ++k) {
    const r66_NameRecord name = r66_MakeNameRecord(1, static_cast<uint32_t>(k / 20),
                                                   ("N" + std::to_string(k % 20)).c_str());
    named.push_back(set->NewObject(&name));
  }
  // Objects 0-19 and 20-39 share identifiers (copy numbers 0 and 1).
  struct Case {
    const char* what;
    // Indexed before the look-up.
    int indexed;
    // The object looked for, then appended.
    int joining;
    std::function<void(r66_ObjectIndex&)> between;
  };
  const Case cases[] = {
      {"nothing between", 10, 10, [](r66_ObjectIndex&) {}},
      {"a second of an identifier", 25, 25, [](r66_ObjectIndex&) {}},
      {"another appended between", 10, 12,
       [&](r66_ObjectIndex& index) { index.Append(named[10]); }},
      {"one of the same identifier appended between", 10, 30,
       [&](r66_ObjectIndex& index) { index.Append(named[10]); }},
      {"one removed between", 10, 10, [&](r66_ObjectIndex& index) { index.Remove(named[3]); }},
      {"the first of its identifier removed between", 25, 25,
       [&](r66_ObjectIndex& index) { index.Remove(named[5]); }},
      {"the table grown between", 7, 7,
       [&](r66_ObjectIndex& index) {
         for (int k = 8; k < 40; ++k) index.Append(named[static_cast<std::size_t>(k)]);
       }},
      {"cleared and filled again between", 10, 10,
       [&](r66_ObjectIndex& index) {
         index.Clear();
         for (int k = 0; k < 10; ++k) index.Append(named[static_cast<std::size_t>(k)]);
       }},
  };
  for (const Case& c : cases) {
    r66_ObjectIndex index;
    for (int k = 0; k < c.indexed; ++k) index.Append(named[static_cast<std::size_t>(k)]);
    r66_Object* joining = named[static_cast<std::size_t>(c.joining)];
    r66_ObjectIndex::Probe probe;
    ASSERT_EQ(index.Find(joining->Identifier(), joining->Origin(), joining->CopyNumber(), &probe),
              nullptr)
        << c.what;
    c.between(index);
    index.Append(joining, probe);
    // The same steps with plain appends give the index to match.
    r66_ObjectIndex expected;
    for (int k = 0; k < c.indexed; ++k) expected.Append(named[static_cast<std::size_t>(k)]);
    c.between(expected);
    expected.Append(joining);
    for (r66_Object* object : named) {
      const std::string_view identifier = object->Identifier();
      EXPECT_EQ(index.Find(identifier, object->Origin(), object->CopyNumber()),
                expected.Find(identifier, object->Origin(), object->CopyNumber()))
          << c.what << ": " << identifier << " " << object->CopyNumber();
      EXPECT_EQ(index.First(identifier), expected.First(identifier))
          << c.what << ": " << identifier;
    }
    EXPECT_EQ(index.Find(joining->Identifier(), joining->Origin(), joining->CopyNumber()), joining)
        << c.what;
  }
}

// Enough objects for the index's table to fill whole huge pages (mapped,
// not from the heap): every name is found, also after objects left it
// and others joined, and the set's teardown gives the table back.
TEST_F(Sets, AnIndexOfHugePagesFindsEveryNameAsASmallOneDoes) {
  constexpr int32_t kObjects = 70000;
  r66_Set* set = new_set();
  for (int32_t k = 0; k < kObjects; ++k) set->NewObject(("CH" + std::to_string(k)).c_str(), 1);
  for (int32_t k = 0; k < kObjects; k += 997) {
    const std::string identifier = "CH" + std::to_string(k);
    EXPECT_EQ(set->FindObjectByIdentifier(identifier), set->GetObjectAt(k)) << k;
  }
  // Every third of the first thousand leaves; a second object of a name
  // left joins behind the rest.
  std::vector<r66_Object*> first_thousand;
  for (int32_t k = 0; k < 1000; ++k) first_thousand.push_back(set->GetObjectAt(k));
  for (int32_t k = 999; k >= 0; k -= 3) set->GetObjectAt(k)->Delete();
  r66_Object* again = set->NewObject("CH999", 2);
  for (int32_t k = 0; k < 1000; ++k) {
    const std::string identifier = "CH" + std::to_string(k);
    const bool left = k % 3 == 0;
    EXPECT_EQ(set->FindObjectByIdentifier(identifier),
              k == 999 ? again
              : left   ? nullptr
                       : first_thousand[static_cast<std::size_t>(k)])
        << k;
  }
  EXPECT_EQ(set->FindObjectByIdentifier("CH69999"), set->GetObjectAt(set->GetObjectCount() - 2));
  set->Delete();
}

// A CHANNEL set of a V1 unit: two names of one identifier, a name given
// twice (the second object is not made), a long identifier.
const std::string kLongIdentifier(200, 'L');
const std::vector<testsupport::rp66::ObName> kChannelNames{
    {1, 0, "GR"},   {1, 0, "SP"}, {1, 1, "GR"}, {1, 0, "GR"}, {2, 0, kLongIdentifier},
    {1, 0, "DEPTH"}};

testsupport::Bytes channel_unit() {
  namespace dlis = testsupport::dlis;
  std::vector<dlis::ChannelFields> channels;
  for (const testsupport::rp66::ObName& name : kChannelNames) channels.push_back({.name = name});
  dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
  unit.label(1, "TEST SET")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "ONE"))
      .eflr(3, dlis::channel_body(channels));
  return unit.bytes();
}

// Every name and identifier of the channels (and the one a rename gives)
// found as a walk through the set's objects finds it.
void expect_found_as_a_walk_finds(const r66_Set& set, const std::string& what) {
  for (const std::string identifier : {"GR", "SP", "DEPTH", "RENAMED", kLongIdentifier.c_str()}) {
    EXPECT_EQ(set.FindObjectByIdentifier(identifier), first_by_walk(set, identifier, {}))
        << what << " '" << identifier << "'";
    for (uint32_t origin : {1u, 2u}) {
      for (uint32_t copy : {0u, 1u}) {
        const r66_NameRecord name = r66_MakeNameRecord(origin, copy, identifier.c_str());
        EXPECT_EQ(set.FindObject(&name), first_by_walk(set, identifier, {{origin, copy}}))
            << what << " " << origin << " " << copy << " '" << identifier << "'";
      }
    }
  }
}

// The objects a set's reading makes are carved from the set's memory and go
// with it whole. Whatever was done to them first (deleted alone, renamed,
// the set copied into another file and either torn down first), the names
// are found as before, and a unit read, worked on and closed again and
// again holds no more memory and no more pieces than after its first
// rounds (it fails when an object's teardown gives back what its set's
// memory holds, or keeps what it took apart from it).
TEST_F(Sets, ObjectsReadGoWithTheirSetWhateverWasDoneToThemFirst) {
  struct Case {
    const char* what;
    // Done to the set read (and the logical file of sets in memory); may
    // tear either set down itself.
    std::function<void(r66_Set* read, r66_LogicalFile* other)> work;
  };
  auto rename = [](r66_Object* object) {
    const r66_NameRecord name = r66_MakeNameRecord(1, 0, "RENAMED");
    object->PutObname(&name);
  };
  const Case cases[] = {
      {"nothing done", [](r66_Set*, r66_LogicalFile*) {}},
      {"the first deleted", [](r66_Set* set, r66_LogicalFile*) { set->GetObjectAt(0)->Delete(); }},
      {"the last deleted",
       [](r66_Set* set, r66_LogicalFile*) {
         set->GetObjectAt(set->GetObjectCount() - 1)->Delete();
       }},
      {"every one deleted from the first",
       [](r66_Set* set, r66_LogicalFile*) {
         while (set->GetObjectCount() > 0) set->GetObjectAt(0)->Delete();
       }},
      {"one renamed", [&](r66_Set* set, r66_LogicalFile*) { rename(set->GetObjectAt(1)); }},
      {"one renamed, then deleted",
       [&](r66_Set* set, r66_LogicalFile*) {
         rename(set->GetObjectAt(2));
         set->GetObjectAt(2)->Delete();
       }},
      {"copied, the copy torn down first",
       [](r66_Set* set, r66_LogicalFile* other) {
         r66_Set* copy = other->CloneSet(set);
         ASSERT_NE(copy, nullptr);
         expect_found_as_a_walk_finds(*copy, "the copy");
         copy->Delete();
       }},
      {"copied, the original torn down first",
       [](r66_Set* set, r66_LogicalFile* other) {
         r66_Set* copy = other->CloneSet(set);
         ASSERT_NE(copy, nullptr);
         set->Delete();
         EXPECT_EQ(copy->GetObjectCount(), 5);
         expect_found_as_a_walk_finds(*copy, "the copy");
       }},
  };
  const std::string path = write_unit("channels.dlis", channel_unit());
  // The library's own tables settle in the first rounds.
  constexpr int kFirstRounds = 2;
  constexpr int kRounds = 6;
  for (const Case& c : cases) {
    int64_t heap_after_first_rounds = 0;
    std::size_t pieces_after_first_rounds = 0;
    for (int round = 0; round < kRounds; ++round) {
      new_session();
      open_storage_set(path, kReadShared);
      r66_LogicalFile* read = session_->OpenNextLogicalFile();
      ASSERT_NE(read, nullptr) << c.what;
      ASSERT_EQ(read->Read(0), 0) << c.what;
      r66_Set* set = read->FindSet("CHANNEL", 0);
      ASSERT_NE(set, nullptr) << c.what;
      // The name given twice is one object.
      ASSERT_EQ(set->GetObjectCount(), 5) << c.what;
      c.work(set, file());
      if (read->FindSet("CHANNEL", 0) == set) {
        expect_found_as_a_walk_finds(*set, c.what);
        // Torn down by its own Delete in one round, by the session's end
        // in the next.
        if (round % 2 == 0) set->Delete();
      }
      new_session();
      if (round == kFirstRounds - 1) {
        pieces_after_first_rounds = r66_ObjectPiecesAlive();
        heap_after_first_rounds = testsupport::heap_in_use();
      }
    }
    EXPECT_EQ(testsupport::heap_in_use(), heap_after_first_rounds) << c.what;
    EXPECT_EQ(r66_ObjectPiecesAlive(), pieces_after_first_rounds) << c.what;
  }
}

// A set's reading sizes its object list and name index ahead from the
// bytes its first object took. Records whose first object is much smaller
// or much larger than the rest, of objects alike, and of one object find
// every object by name as a walk does. A first object of a few bytes
// before large ones makes the reading take no more than the record's
// length beyond what the same record takes with a first object like the
// rest (it fails when the guess is not held to the record's length: a
// table and a list for some thirteen thousand objects where there are a
// hundred).
TEST_F(Sets, ObjectsOfARecordSizedFromItsFirstAreFoundAndTakeNoTableBeyondTheRecord) {
  namespace dlis = testsupport::dlis;
  struct Case {
    const char* what;
    std::size_t first_long_name;
    std::size_t rest_long_name;
    int32_t count;
  };
  // The heap the logical file's reading took, and the unit's bytes.
  auto read_all = [&](const Case& c, int64_t* taken, std::size_t* unit_bytes) {
    std::vector<dlis::ChannelFields> channels;
    for (int32_t k = 0; k < c.count; ++k) {
      const std::size_t long_name = k == 0 ? c.first_long_name : c.rest_long_name;
      channels.push_back({.name = {1, 0, "C" + std::to_string(k)},
                          .long_name = std::string(long_name, 'N'),
                          .units = "M"});
    }
    dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
    unit.label(1, "SIZED SET")
        .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "ONE"))
        .eflr(3, dlis::channel_body(channels));
    const testsupport::Bytes bytes = unit.bytes();
    *unit_bytes = bytes.size();
    const std::string path = write_unit("sized.dlis", bytes);
    new_session();
    open_storage_set(path, kReadShared);
    r66_LogicalFile* read = session_->OpenNextLogicalFile();
    ASSERT_NE(read, nullptr) << c.what;
    const int64_t before = testsupport::heap_in_use();
    ASSERT_EQ(read->Read(0), 0) << c.what;
    *taken = testsupport::heap_in_use() - before;
    r66_Set* set = read->FindSet("CHANNEL", 0);
    ASSERT_NE(set, nullptr) << c.what;
    ASSERT_EQ(set->GetObjectCount(), c.count) << c.what;
    for (int32_t k = 0; k < c.count; ++k) {
      const std::string identifier = "C" + std::to_string(k);
      EXPECT_EQ(set->FindObjectByIdentifier(identifier), set->GetObjectAt(k))
          << c.what << " " << identifier;
      const r66_NameRecord name = r66_MakeNameRecord(1, 0, identifier.c_str());
      EXPECT_EQ(set->FindObject(&name), set->GetObjectAt(k)) << c.what << " " << identifier;
    }
    const r66_NameRecord absent = r66_MakeNameRecord(1, 0, "C99999");
    EXPECT_EQ(set->FindObject(&absent), nullptr) << c.what;
    new_session();
  };
  const Case small_first{"a small first object", 0, 2000, 100};
  const Case twin{"a first object like the rest", 2000, 2000, 100};
  const Case others[] = {
      {"a large first object", 20000, 0, 300},
      {"objects alike", 12, 12, 3000},
      {"one object", 0, 0, 1},
  };
  int64_t taken = 0;
  std::size_t unit_bytes = 0;
  for (const Case& c : others) read_all(c, &taken, &unit_bytes);
  int64_t twin_taken = 0;
  read_all(twin, &twin_taken, &unit_bytes);
  read_all(small_first, &taken, &unit_bytes);
  EXPECT_LE(taken, twin_taken + static_cast<int64_t>(unit_bytes))
      << "the twin took " << twin_taken << ", the record is " << unit_bytes << " bytes";
}

// A set's filter is shown every name read, as the record holds it (a name
// given twice too, before the second is found to be there); a name it
// refuses makes no object, and a name given twice one.
TEST_F(Sets, TheObjectFilterSeesEveryNameReadAndANameGivenTwiceMakesOneObject) {
  open_storage_set(write_unit("channels.dlis", channel_unit()), kReadShared);
  r66_LogicalFile* file = session_->OpenNextLogicalFile();
  ASSERT_NE(file, nullptr);
  r66_Set* set = file->ReadNextSet(1);
  ASSERT_NE(set, nullptr);
  struct Seen {
    std::vector<std::tuple<uint32_t, uint32_t, std::string>> names;
  } seen;
  const r66_ObjectFilter filter{[](r66_Set*, const r66_NameRecord* name, void* user) -> int32_t {
                                  static_cast<Seen*>(user)->names.emplace_back(
                                      name->origin, name->copy, name->identifier);
                                  return std::string(name->identifier) == "SP" ? 0 : 1;
                                },
                                &seen};
  set->SetObjectFilter(&filter);
  set->ReadObjects();
  std::vector<std::tuple<uint32_t, uint32_t, std::string>> names;
  for (const testsupport::rp66::ObName& name : kChannelNames) {
    names.emplace_back(name.origin, name.copy, name.identifier);
  }
  EXPECT_EQ(seen.names, names);
  ASSERT_EQ(set->GetObjectCount(), 4);
  std::vector<std::string> made;
  for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
    made.emplace_back(set->GetObjectAt(index)->Identifier());
  }
  EXPECT_EQ(made, (std::vector<std::string>{"GR", "GR", kLongIdentifier, "DEPTH"}));
  const r66_NameRecord first = r66_MakeNameRecord(1, 0, "GR");
  EXPECT_EQ(set->FindObject(&first), set->GetObjectAt(0));
  expect_found_as_a_walk_finds(*set, "filtered");
}

}  // namespace
}  // namespace framesrv
