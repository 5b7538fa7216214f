// Indirectly formatted records met while a logical file's sets are read:
// each goes to the IFLR object bound to its reference (RP66 V1: of its
// record type, an end-of-data record's taken from its body), else to the
// catch-all object or past; undecryptable records only to the
// encrypted-record object.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/tests/frame_test_support.h"
#include "testsupport/heap_in_use.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// The modifiers a record object's arrival callback was called with, what
// a catch-all object stored (reference and record type), and what the
// callback answers.
struct Arrivals {
  std::vector<int32_t> modifiers;
  std::vector<std::string> stored;
  int32_t answer = 0;
};

int32_t note_arrival(r66_RecordObject* object, int32_t modifier, void* arrivals) {
  auto* log = static_cast<Arrivals*>(arrivals);
  log->modifiers.push_back(modifier);
  if (object->ClassId() == kClassCatchAllRecord) {
    auto* catch_all = static_cast<r66_CatchAllRecord*>(object);
    r66_NameRecord name;
    b66_RecordDescriptor d;
    catch_all->GetRecordDescriptor(&d);
    log->stored.push_back((catch_all->GetStoredReference(&name) != 0
                               ? std::string(name.identifier)
                               : std::string("no reference")) +
                          " type " + std::to_string(d.type));
  }
  return log->answer;
}

int32_t refuse_end_of_data(r66_RecordObject*, void*) { return 0; }

class IflrDispatch : public test::ObjectsTest {
 protected:
  // A V1 logical file: its FILE-HEADER, a FRAME set of F and G, frame data
  // of F, of G and of UNKNOWN, an end-of-data record of F whose body names
  // no type, one naming type 0, an encrypted IFLR and an encrypted EFLR,
  // then a CHANNEL set. Opened, with its FRAME set read.
  r66_Set* open_frames() {
    const rp66::ObName f{1, 0, "F"};
    Bytes no_type;
    rp66::put_obname(no_type, f);
    Bytes encrypted = testsupport::from_hex("00 04 AB CD");
    const Bytes secret = test::counted_body(12);
    encrypted.insert(encrypted.end(), secret.begin(), secret.end());
    dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
    unit.label(1, "TEST SET")
        .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "ONE"))
        .eflr(dlis::kFrameType, dlis::frame_body({{.name = f, .index_type = "X"},
                                                  {.name = {1, 0, "G"}, .index_type = "X"}}))
        .iflr(dlis::kFrameDataType, dlis::frame_data_body(f, 1, test::counted_body(8)))
        .iflr(dlis::kFrameDataType, dlis::frame_data_body({1, 0, "G"}, 1, test::counted_body(4)))
        .iflr(dlis::kFrameDataType, dlis::frame_data_body({1, 0, "UNKNOWN"}, 1, {}))
        .iflr(dlis::kEndOfDataType, no_type)
        .iflr(dlis::kEndOfDataType, dlis::end_of_data_body(f))
        .block(dlis::visible_record(
            {dlis::segment(dlis::kEncryption | dlis::kEncryptionPacket, 0, encrypted),
             dlis::segment(dlis::kExplicitlyFormatted | dlis::kEncryption | dlis::kEncryptionPacket,
                           dlis::kChannelType, encrypted)}))
        .eflr(dlis::kChannelType, dlis::channel_body({{.name = {1, 0, "GR"}}}));
    open_storage_set(write_unit("frames.dlis", unit.bytes()), kReadShared);
    file_ = session_->OpenNextLogicalFile();
    EXPECT_NE(file_, nullptr);
    r66_Set* frames = file_->ReadNextSet(1);
    EXPECT_NE(frames, nullptr);
    frames->ReadObjects();
    return frames;
  }

  // The rest of the file read: the set that follows the records.
  std::string read_on() {
    r66_Set* next = file_->ReadNextSet();
    r66_SetDescriptor descriptor;
    return next != nullptr && next->GetDescriptor(&descriptor) != 0 ? descriptor.type : "none";
  }

  r66_LogicalFile* file_ = nullptr;
};

TEST_F(IflrDispatch, EachRecordGoesToTheObjectThatClaimsItOrToTheCatchAllObject) {
  r66_Set* frames = open_frames();
  const b66_RecordDescriptor frame_data = test::frame_data_descriptor();
  r66_Iflr* f = file_->NewIflr(&frame_data, frames->GetObjectAt(0));
  f->SetReadAhead(1);
  r66_Iflr* g = file_->NewIflr(&frame_data, frames->GetObjectAt(1));
  Arrivals g_arrivals;
  const r66_ArrivalCallback g_callback{&note_arrival, &g_arrivals};
  g->SetArrivalCallback(&g_callback);
  r66_CatchAllRecord* catch_all = file_->GetCatchAllObject();
  EXPECT_EQ(file_->GetCatchAllObject(), catch_all);
  Arrivals caught;
  const r66_ArrivalCallback caught_callback{&note_arrival, &caught};
  catch_all->SetArrivalCallback(&caught_callback);
  r66_EncryptedRecord* encrypted = file_->GetEncryptedRecordObject();
  Arrivals undecryptable;
  const r66_ArrivalCallback undecryptable_callback{&note_arrival, &undecryptable};
  encrypted->SetArrivalCallback(&undecryptable_callback);

  EXPECT_EQ(read_on(), "CHANNEL");
  // F reads ahead: its frame record and its end of data (type 0 in its
  // body) are held; the first is served, the second ends its data.
  EXPECT_EQ(f->GetHeldCount(), 2u);
  ASSERT_EQ(f->ReadRecord(), 1);
  EXPECT_EQ(f->GetRecordLength(), 13u);
  EXPECT_EQ(f->ReadRecord(), 0);
  // G's callback answers 0: nothing held.
  EXPECT_EQ(g->GetHeldCount(), 0u);
  EXPECT_EQ(g_arrivals.modifiers, std::vector<int32_t>{0});
  // An unknown reference, and an end of data that names no type (127,
  // which no object claims).
  EXPECT_EQ(caught.stored, (std::vector<std::string>{"UNKNOWN type 0", "F type 127"}));
  EXPECT_EQ(caught.modifiers, (std::vector<int32_t>{0, 1}));
  // The encrypted IFLR reaches the encrypted-record object only, whole.
  b66_RecordDescriptor taken;
  ASSERT_EQ(encrypted->GetRecordDescriptor(&taken), 1);
  EXPECT_EQ(taken.undecryptable, 1);
  EXPECT_EQ(taken.packet.size, 4u);
  EXPECT_EQ(undecryptable.modifiers, std::vector<int32_t>{0});
  // The encrypted EFLR gave no set.
  EXPECT_EQ(file_->GetSetCount(), 2);
}

TEST_F(IflrDispatch, AnEndOfDataTheObjectRefusesGoesToTheCatchAllObject) {
  r66_Set* frames = open_frames();
  const b66_RecordDescriptor frame_data = test::frame_data_descriptor();
  r66_Iflr* f = file_->NewIflr(&frame_data, frames->GetObjectAt(0));
  const r66_EndOfDataCallback refuse{&refuse_end_of_data, nullptr};
  f->SetEndOfDataCallback(&refuse);
  Arrivals arrivals;
  arrivals.answer = 1;
  const r66_ArrivalCallback callback{&note_arrival, &arrivals};
  f->SetArrivalCallback(&callback);
  Arrivals caught;
  const r66_ArrivalCallback caught_callback{&note_arrival, &caught};
  file_->GetCatchAllObject()->SetArrivalCallback(&caught_callback);
  EXPECT_EQ(read_on(), "CHANNEL");
  // The data record is held as the callback asks.
  EXPECT_EQ(arrivals.modifiers, std::vector<int32_t>{0});
  EXPECT_EQ(f->GetHeldCount(), 1u);
  EXPECT_EQ(caught.stored,
            (std::vector<std::string>{"G type 0", "UNKNOWN type 0", "F type 127", "F type 127"}));
}

TEST_F(IflrDispatch, TheCatchAllAndEncryptedRecordObjectsFindTheirRecords) {
  r66_Set* frames = open_frames();
  const b66_RecordDescriptor frame_data = test::frame_data_descriptor();
  file_->NewIflr(&frame_data, frames->GetObjectAt(0));
  r66_CatchAllRecord* catch_all = file_->GetCatchAllObject();
  std::vector<std::string> unclaimed;
  while (catch_all->FindNextUnclaimedRecord() == 1) {
    r66_NameRecord name;
    ASSERT_EQ(catch_all->GetStoredReference(&name), 1);
    unclaimed.push_back(std::string(name.identifier) + " " +
                        std::to_string(catch_all->GetRecordLength()));
  }
  // F's records are F's; the end of data that names no type is nobody's.
  EXPECT_EQ(unclaimed, (std::vector<std::string>{"G 9", "UNKNOWN 11", "F 4"}));

  session_->Rewind();
  file_ = session_->OpenNextLogicalFile();
  r66_EncryptedRecord* encrypted = file_->GetEncryptedRecordObject();
  ASSERT_EQ(encrypted->FindNextEncryptedRecord(), 1);
  b66_RecordDescriptor taken;
  encrypted->GetRecordDescriptor(&taken);
  EXPECT_EQ(taken.undecryptable, 1);
  EXPECT_EQ(encrypted->FindNextEncryptedRecord(), 0);
}

TEST_F(IflrDispatch, WithoutObjectsEveryRecordIsPassedOver) {
  open_frames();
  EXPECT_EQ(read_on(), "CHANNEL");
  EXPECT_EQ(read_on(), "none");
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(IflrDispatch, V1ObjectsClaimRecordsOfTheirTypeOnlyV2OnesOfAnyType) {
  struct Case {
    int32_t version;
    uint8_t held_type;
    uint8_t asked;
    bool claimed;
  };
  const Case cases[] = {
      {1, 0, 0, true}, {1, 0, 5, false}, {1, 5, 5, true}, {2, 0, 5, true}, {2, 5, 0, true},
  };
  for (const Case& c : cases) {
    new_session();
    session_->SetRP66Version(c.version);
    r66_Set* frames = new_set("FRAME");
    r66_Object* frame = frames->NewObject("F", 1);
    r66_Iflr* object = file()->NewIflr(nullptr, frame);
    if (c.held_type != 0) {
      b66_RecordDescriptor held;
      held.type = c.held_type;
      object->TakeRecordDescriptor(&held, 0);
    }
    r66_NameRecord name;
    frame->GetObname(&name);
    const e66_OBNAME reference{name.origin, name.copy, name.identifier};
    EXPECT_EQ(file()->FindIflrObject(c.asked, &reference), c.claimed ? object : nullptr)
        << c.version << " " << int{c.held_type} << " " << int{c.asked};
    const e66_OBNAME other{name.origin, name.copy + 1, name.identifier};
    EXPECT_EQ(file()->FindIflrObject(c.asked, &other), nullptr);
  }
}

TEST_F(IflrDispatch, TheSearchStartsAtTheLastObjectFoundAndGoesRound) {
  r66_Set* frames = new_set("FRAME");
  std::vector<r66_Iflr*> objects;
  std::vector<e66_OBNAME> references;
  std::vector<r66_NameRecord> names(3);
  for (int k = 0; k < 3; ++k) {
    r66_Object* frame = frames->NewObject(("F" + std::to_string(k)).c_str(), 1);
    objects.push_back(file()->NewIflr(nullptr, frame));
    frame->GetObname(&names[static_cast<std::size_t>(k)]);
  }
  for (r66_NameRecord& name : names)
    references.push_back({name.origin, name.copy, name.identifier});
  for (int k : {0, 2, 1, 1, 0, 2}) {
    EXPECT_EQ(file()->FindIflrObject(0, &references[static_cast<std::size_t>(k)]),
              objects[static_cast<std::size_t>(k)]);
  }
  EXPECT_EQ(file()->FindIflrObject(0, nullptr), nullptr);
  // An object that goes leaves the search.
  delete objects[2];
  EXPECT_EQ(file()->FindIflrObject(0, &references[2]), nullptr);
  EXPECT_EQ(file()->FindIflrObject(0, &references[1]), objects[1]);
}

TEST_F(IflrDispatch, ObjectsAreFoundByTheNamesTheirObjectsHaveNow) {
  r66_Set* frames = new_set("FRAME");
  std::vector<r66_Object*> described;
  std::vector<r66_Iflr*> objects;
  for (int k = 0; k < 3; ++k) {
    described.push_back(frames->NewObject(("F" + std::to_string(k)).c_str(), 1));
    objects.push_back(file()->NewIflr(nullptr, described.back()));
  }
  // The IFLR object claiming the name: the origin and copy number of
  // `object`, the identifier given.
  auto found = [&](const r66_Object* object, const char* identifier) {
    r66_NameRecord name;
    object->GetObname(&name);
    const e66_OBNAME reference{name.origin, name.copy, const_cast<char*>(identifier)};
    return file()->FindIflrObject(0, &reference);
  };
  auto rename = [](r66_Object* object, const char* identifier) {
    r66_NameRecord name;
    object->GetObname(&name);
    e66_CopyName(name.identifier, identifier, kLongestIdent);
    object->PutObname(&name);
  };
  EXPECT_EQ(found(described[1], "F1"), objects[1]);
  // Renamed after it was bound.
  rename(described[1], "RENAMED");
  EXPECT_EQ(found(described[1], "F1"), nullptr);
  EXPECT_EQ(found(described[1], "RENAMED"), objects[1]);
  // Bound to another object in place of its own.
  r66_Object* other = frames->NewObject("OTHER", 1);
  ASSERT_EQ(objects[0]->ReplaceDataDescriptor(other), 1);
  EXPECT_EQ(found(described[0], "F0"), nullptr);
  EXPECT_EQ(found(other, "OTHER"), objects[0]);
  // A second object is not bound to a name another already claims.
  r66_Iflr* again = file()->NewIflr();
  EXPECT_EQ(again->SetDataDescriptor(described[2]), 0);
  EXPECT_EQ(found(described[2], "F2"), objects[2]);
  // Renamed into the name of another (its origin and copy number too):
  // both claim it, the one found last first, then the next in the list.
  r66_NameRecord name;
  described[1]->GetObname(&name);
  described[2]->PutObname(&name);
  EXPECT_EQ(found(described[1], "RENAMED"), objects[2]);
  EXPECT_EQ(found(described[2], "F2"), nullptr);
  EXPECT_EQ(found(other, "OTHER"), objects[0]);
  EXPECT_EQ(found(described[1], "RENAMED"), objects[1]);
}

// Many objects bound, several to names of one identifier (of other copy
// numbers), then some of them deleted in different orders: each left is
// found by its reference, each gone by none, and the others bound after
// the deletions too (the table keeps the objects of one identifier side
// by side and closes the gaps deleted ones leave).
TEST_F(IflrDispatch, ObjectsLeftAfterOthersGoAreFoundWhateverTheOrderTheyWent) {
  struct Case {
    const char* what;
    std::function<bool(int)> deleted;
  };
  const Case cases[] = {
      {"none", [](int) { return false; }},
      {"every third", [](int k) { return k % 3 == 0; }},
      {"the first half", [](int k) { return k < 150; }},
      {"all but the last", [](int k) { return k != 299; }},
  };
  for (const Case& c : cases) {
    new_session();
    r66_Set* frames = new_set("FRAME");
    std::vector<r66_Iflr*> objects;
    std::vector<r66_NameRecord> names;
    // Identifiers "F0".."F99", each under copy numbers 1, 2 and 3.
    auto bind = [&](int k) {
      r66_Object* frame = frames->NewObject(("F" + std::to_string(k % 100)).c_str(),
                                            1 + static_cast<uint32_t>(k / 100));
      r66_Iflr* object = file()->NewIflr(nullptr, frame);
      ASSERT_NE(object, nullptr) << c.what << " " << k;
      objects.push_back(object);
      names.emplace_back();
      frame->GetObname(&names.back());
    };
    for (int k = 0; k < 300; ++k) bind(k);
    for (int k = 299; k >= 0; --k) {
      if (c.deleted(k)) {
        delete objects[static_cast<std::size_t>(k)];
        objects[static_cast<std::size_t>(k)] = nullptr;
      }
    }
    for (int k = 0; k < 300; ++k) {
      r66_NameRecord& name = names[static_cast<std::size_t>(k)];
      const e66_OBNAME reference{name.origin, name.copy, name.identifier};
      EXPECT_EQ(file()->FindIflrObject(0, &reference), objects[static_cast<std::size_t>(k)])
          << c.what << " " << k;
    }
    // A name of a deleted object bound again.
    for (int k = 0; k < 300; ++k) {
      if (objects[static_cast<std::size_t>(k)] != nullptr) continue;
      r66_NameRecord& name = names[static_cast<std::size_t>(k)];
      r66_Object* frame = frames->FindObject(&name);
      ASSERT_NE(frame, nullptr) << c.what << " " << k;
      objects[static_cast<std::size_t>(k)] = file()->NewIflr(nullptr, frame);
      const e66_OBNAME reference{name.origin, name.copy, name.identifier};
      EXPECT_EQ(file()->FindIflrObject(0, &reference), objects[static_cast<std::size_t>(k)])
          << c.what << " again " << k;
    }
  }
}

// IFLR objects and frame types of one file, each bound to its own FRAME
// object, go one by one in different orders: after each, the file lists
// and finds those left and no longer the one gone (a frame type tells its
// end once, as an IFLR object), and its name is free to bind again. Rounds
// of making and ending them hold no more memory than the first did.
TEST_F(IflrDispatch, FrameTypesAndObjectsGoInEitherOrderAndThoseLeftAreFound) {
  constexpr int kObjects = 24;
  struct Case {
    const char* what;
    // The order they go in, by the index they were made at.
    std::function<std::vector<int>()> order;
  };
  auto made_order = [] {
    std::vector<int> order(kObjects);
    for (int k = 0; k < kObjects; ++k) order[static_cast<std::size_t>(k)] = k;
    return order;
  };
  auto reversed = [&] {
    std::vector<int> order = made_order();
    std::reverse(order.begin(), order.end());
    return order;
  };
  // Frame types are made at even indexes, IFLR objects at odd ones.
  auto kinds_apart = [&](bool frameTypesFirst) {
    std::vector<int> order = made_order();
    std::stable_partition(order.begin(), order.end(),
                          [&](int k) { return (k % 2 == 0) == frameTypesFirst; });
    return order;
  };
  const Case cases[] = {
      {"the order they were made in", made_order},
      {"the opposite order", reversed},
      {"frame types first", [&] { return kinds_apart(true); }},
      {"IFLR objects first", [&] { return kinds_apart(false); }},
      {"from the middle out",
       [&] {
         std::vector<int> order = made_order();
         std::rotate(order.begin(), order.begin() + kObjects / 2, order.end());
         return order;
       }},
  };
  for (const Case& c : cases) {
    new_session();
    r66_Set* frames = new_set("FRAME");
    std::vector<r66_Object*> described;
    for (int k = 0; k < kObjects; ++k) {
      described.push_back(frames->NewObject(("F" + std::to_string(k)).c_str(), 1));
    }
    auto reference_of = [&](int k) {
      r66_Object* object = described[static_cast<std::size_t>(k)];
      return e66_OBNAME{object->Origin(), object->CopyNumber(),
                        const_cast<char*>(object->Identifier().data())};
    };
    int64_t heap_after_first_rounds = 0;
    for (int round = 0; round < 5; ++round) {
      std::vector<r66_Iflr*> objects;
      for (int k = 0; k < kObjects; ++k) {
        r66_Object* frame = described[static_cast<std::size_t>(k)];
        objects.push_back(k % 2 == 0 ? static_cast<r66_Iflr*>(file()->NewFrameType(nullptr, frame))
                                     : file()->NewIflr(nullptr, frame));
        ASSERT_NE(objects.back(), nullptr) << c.what << " " << k;
      }
      int32_t left = kObjects;
      for (int gone : c.order()) {
        delete objects[static_cast<std::size_t>(gone)];
        objects[static_cast<std::size_t>(gone)] = nullptr;
        ASSERT_EQ(file()->GetIflrCount(), --left) << c.what << " " << gone;
        for (int k = 0; k < kObjects; ++k) {
          const e66_OBNAME reference = reference_of(k);
          EXPECT_EQ(file()->FindIflrObject(0, &reference), objects[static_cast<std::size_t>(k)])
              << c.what << ": " << k << " after " << gone;
        }
        for (int32_t at = 0; at < left; ++at) {
          EXPECT_NE(std::find(objects.begin(), objects.end(), file()->GetIflrAt(at)), objects.end())
              << c.what << ": listed at " << at << " after " << gone;
        }
      }
      if (round == 1) heap_after_first_rounds = testsupport::heap_in_use();
      if (round > 1) {
        EXPECT_EQ(testsupport::heap_in_use(), heap_after_first_rounds) << c.what;
      }
    }
  }
}

}  // namespace
}  // namespace framesrv
