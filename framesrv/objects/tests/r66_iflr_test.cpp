// IFLR objects: bound once to a data descriptor no other object of the file
// claims; records read ahead and held (on disk, records of one segment by
// their place in the file, read back when taken; other bodies within a
// budget, and on disk positions beyond it, read again when taken) and
// served in arrival order;
// the end of an object's data; values of a held record; records written and
// copied.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/v66_rereadable_file.h"
#include "framesrv/objects/r66_owned_name.h"
#include "framesrv/objects/tests/frame_test_support.h"
#include "platform/files/file.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// A disk file whose records read ahead are held in memory (holding them in
// the file turned off) is disk_memory, and by position (the object's memory
// budget for held bodies taken too: set to none) disk_positions.
enum class Medium { disk, disk_memory, disk_positions, tape, stream };

const char* medium_name(Medium medium) {
  switch (medium) {
    case Medium::disk:
      return "disk";
    case Medium::disk_memory:
      return "disk, memory";
    case Medium::disk_positions:
      return "disk, positions";
    case Medium::tape:
      return "tape";
    default:
      return "stream";
  }
}

// A frame-data record of the frame (origin 1, copy 0) numbered n: 13 bytes
// with 8 bytes of samples.
std::pair<uint8_t, Bytes> frame_record(const char* frame, uint32_t n, std::size_t samples = 8) {
  return {dlis::kFrameDataType,
          dlis::frame_data_body({1, 0, frame}, n,
                                test::counted_body(samples, static_cast<uint8_t>(n)))};
}

// One too large to be held in memory beyond the budget (its body is larger
// than a position).
std::pair<uint8_t, Bytes> large_frame_record(const char* frame, uint32_t n) {
  return frame_record(frame, n, r66_Iflr::kSmallBody + 1);
}

std::pair<uint8_t, Bytes> end_of_data_record(const char* frame, uint8_t ended) {
  return {dlis::kEndOfDataType, dlis::end_of_data_body({1, 0, frame}, ended)};
}

int32_t answer_seven(r66_RecordObject*, void*) { return 7; }

// Bytes that differ from their neighbours, so a place read back from the
// wrong offset shows.
Bytes patterned_bytes(std::size_t size, std::size_t step, std::size_t modulus) {
  Bytes bytes(size);
  for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<uint8_t>(k * step % modulus);
  return bytes;
}

class IflrObjects : public test::ObjectsTest {
 protected:
  // The bytes written to a file of the test's own and opened for reading
  // (kept open in `opened_`), read again by place; null when it cannot be.
  std::shared_ptr<v66_RereadableFile> rereadable(const char* name, const Bytes& bytes) {
    if (!opened_.open(write_unit(name, bytes), platform::OpenMode::read).ok()) return nullptr;
    return v66_RereadableFile::Of(opened_.descriptor());
  }
  platform::File opened_;

  // A V1 unit of its FILE-HEADER, a FRAME set of F and G, the records and a
  // CHANNEL set, opened on the medium with its FRAME set read.
  void open_records(const std::vector<std::pair<uint8_t, Bytes>>& records,
                    Medium medium = Medium::disk,
                    const std::vector<std::pair<uint8_t, Bytes>>& sets_after = {}) {
    dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
    unit.label(1, "TEST SET")
        .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "ONE"))
        .eflr(dlis::kFrameType, dlis::frame_body({{.name = {1, 0, "F"}, .index_type = "X"},
                                                  {.name = {1, 0, "G"}, .index_type = "X"}}));
    for (const auto& [type, body] : records) unit.iflr(type, body);
    for (const auto& [type, body] : sets_after) unit.eflr(type, body);
    unit.eflr(dlis::kChannelType, dlis::channel_body({{.name = {1, 0, "GR"}}}));
    switch (medium) {
      case Medium::disk:
      case Medium::disk_memory:
      case Medium::disk_positions:
        open_storage_set(write_unit("iflrs.dlis", unit.bytes()), kReadShared);
        break;
      case Medium::tape:
        open_fixture(unit, 2);
        break;
      case Medium::stream:
        open_stream(write_unit("iflrs.dlis", unit.bytes()));
        break;
    }
    file_ = session_->OpenNextLogicalFile();
    ASSERT_NE(file_, nullptr);
    frames_ = file_->ReadNextSet(1);
    ASSERT_NE(frames_, nullptr);
    frames_->ReadObjects();
  }

  // An IFLR object of F (0) or G (1) for records of that type.
  r66_Iflr* object_for(int32_t frame, uint8_t type = dlis::kFrameDataType) {
    b66_RecordDescriptor descriptor;
    descriptor.type = type;
    return file_->NewIflr(&descriptor, frames_->GetObjectAt(frame));
  }

  // The frame number of the object's current record, and its first value.
  static std::string frame_of(r66_Iflr* object) {
    object->SetPosition(object->GetDataStart());
    uint32_t number = 0;
    uint8_t first = 0;
    object->ReadValues(&number, UVARI, 0, 1, ULONG);
    object->ReadValues(&first, USHORT, 0, 1, USHORT);
    return std::to_string(number) + ":" + std::to_string(first);
  }

  r66_LogicalFile* file_ = nullptr;
  r66_Set* frames_ = nullptr;
};

TEST_F(IflrObjects, AnObjectIsBoundOnceToADescriptorNoOtherObjectClaims) {
  r66_Set* frames = new_set("FRAME");
  r66_Object* f = frames->NewObject("F", 1);
  r66_Object* g = frames->NewObject("G", 1);
  r66_Object* unnamed = frames->NewObject();
  r66_Object* channel = new_set("CHANNEL")->NewObject("GR", 1);
  r66_Iflr* bound = file()->NewIflr(nullptr, f);
  ASSERT_NE(bound, nullptr);
  EXPECT_THROW(bound->SetDataDescriptor(g), e66_Exception);
  EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{R66::KIRedundantDDR});
  EXPECT_EQ(parent_.messages()[0].text, "Attempt to set data descriptor reference twice.");

  struct Case {
    const char* what;
    r66_Object* object;
    bool frame_type;
    int32_t bound;
  };
  const Case cases[] = {
      {"claimed by another object", f, false, 0},
      {"claimed, by a frame type", f, true, 0},
      {"no object", nullptr, false, 0},
      {"no name", unnamed, false, 0},
      {"a frame type's object outside a FRAME set", channel, true, 0},
      {"free", g, true, 1},
  };
  for (const Case& c : cases) {
    r66_Iflr* object = c.frame_type ? file()->NewFrameType() : file()->NewIflr();
    EXPECT_EQ(object->SetDataDescriptor(c.object), c.bound) << c.what;
    EXPECT_EQ(object->GetDescribedObject(0), c.bound == 1 ? c.object : nullptr) << c.what;
  }
  // Replacing: the object may claim its own reference again; another's it
  // may not.
  EXPECT_EQ(bound->ReplaceDataDescriptor(f), 1);
  EXPECT_EQ(bound->ReplaceDataDescriptor(g), 0);
  EXPECT_EQ(bound->GetDescribedObject(0), f);
  EXPECT_EQ(parent_.messages().size(), 1u);
}

// An identifier of each length up to past the longest, kept after one of
// each length: the text whole (cut at the longest), the origin and copy
// number, and the name record made from it; a name given its own text
// keeps it.
TEST(OwnedName, KeepsEachIdentifierWholeWhateverItsLengthAndTheOneBefore) {
  const std::size_t lengths[] = {0,
                                 1,
                                 r66_OwnedName::kInlineLength,
                                 r66_OwnedName::kInlineLength + 1,
                                 200,
                                 kLongestIdent,
                                 kLongestIdent + 40};
  auto text_of = [](std::size_t length, char first) {
    std::string text;
    for (std::size_t k = 0; k < length; ++k) text.push_back(static_cast<char>(first + k % 26));
    return text;
  };
  for (std::size_t before : lengths) {
    for (std::size_t after : lengths) {
      const std::string what = std::to_string(before) + " then " + std::to_string(after);
      r66_OwnedName name;
      name.Assign(1, 2, text_of(before, 'a'));
      const std::string given = text_of(after, 'A');
      const std::string kept = given.substr(0, kLongestIdent);
      if (after % 2 == 0) {
        name.Assign(7, 9, given);
      } else {
        name = r66_MakeNameRecord(7, 9, given.c_str());
      }
      EXPECT_EQ(std::string(name.identifier), kept) << what;
      EXPECT_EQ(name.origin, 7u) << what;
      EXPECT_EQ(name.copy, 9u) << what;
      const r66_NameRecord record = name;
      EXPECT_EQ(std::string(record.identifier), kept) << what;
      EXPECT_EQ(record.copy, 9u) << what;
      name.Assign(3, 4, name.identifier);
      EXPECT_EQ(std::string(name.identifier), kept) << what << ", its own text";
    }
  }
  // Up to the text's first null, as a name record holds it.
  r66_OwnedName cut;
  cut.Assign(0, 0, std::string_view("AB\0CD", 5));
  EXPECT_EQ(std::string(cut.identifier), "AB");
}

// The objects an element describes, one, two or many, the first taken off
// again and again: each index gives the object appended there (the first
// stands in the element, the rest in a list made for the second), and an
// element emptied and filled again gives the new ones.
TEST_F(IflrObjects, TheDescribedObjectsAreTheOnesAppendedInOrderWhateverTheirCount) {
  struct Describing : r66_Iflr {
    using r66_DescribedElement::append_described;
    using r66_DescribedElement::remove_first_described;
    using r66_Iflr::r66_Iflr;
  };
  r66_Set* frames = new_set("FRAME");
  std::vector<r66_Object*> all;
  for (int k = 0; k < 12; ++k)
    all.push_back(frames->NewObject(("F" + std::to_string(k)).c_str(), 1));
  for (int count : {1, 2, 3, 12}) {
    auto* element = new Describing(file());
    // Described as the vector lists.
    auto expect_described = [&](const std::vector<r66_Object*>& expected, const std::string& what) {
      ASSERT_EQ(element->GetDescribedCount(), static_cast<int32_t>(expected.size())) << what;
      for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(element->GetDescribedObject(static_cast<int32_t>(k)), expected[k])
            << what << " " << k;
      }
      EXPECT_EQ(element->GetDescribedObject(static_cast<int32_t>(expected.size())), nullptr)
          << what;
      EXPECT_EQ(element->GetDescribedObject(-1), nullptr) << what;
    };
    for (int round = 0; round < 2; ++round) {
      const std::string what = std::to_string(count) + " objects, round " + std::to_string(round);
      std::vector<r66_Object*> expected;
      expect_described(expected, what + ", none");
      for (int k = 0; k < count; ++k) {
        // The second round appends them in the opposite order.
        r66_Object* object = all[static_cast<std::size_t>(round == 0 ? k : count - 1 - k)];
        EXPECT_EQ(element->append_described(object), 1) << what;
        expected.push_back(object);
        expect_described(expected, what + ", appended");
      }
      while (!expected.empty()) {
        element->remove_first_described();
        expected.erase(expected.begin());
        expect_described(expected, what + ", first taken off");
      }
      element->remove_first_described();
      expect_described(expected, what + ", none to take off");
    }
    delete element;
  }
}

TEST_F(IflrObjects, RecordsReadAheadAreServedInArrivalOrderAndTheFileIsReadOnce) {
  for (Medium medium :
       {Medium::disk, Medium::disk_memory, Medium::disk_positions, Medium::tape, Medium::stream}) {
    new_session();
    open_records({large_frame_record("G", 1), frame_record("F", 1), large_frame_record("G", 2),
                  frame_record("F", 2), large_frame_record("G", 3)},
                 medium);
    r66_Iflr* f = object_for(0);
    r66_Iflr* g = object_for(1);
    g->SetReadAhead(1);
    if (medium == Medium::disk_memory || medium == Medium::disk_positions) {
      g->set_holds_in_file(false);
    }
    if (medium == Medium::disk_positions) g->set_held_memory_budget(0);
    // F's reads hold G's records met on the way; G serves them, also while
    // F is in the middle of the file, and reading on finds none twice.
    std::vector<std::string> read;
    auto next = [&read](r66_Iflr* object, const char* name) {
      const int32_t got = object->ReadRecord();
      read.push_back(std::string(name) + (got == 1 ? frame_of(object) : "end"));
    };
    next(f, "F");
    EXPECT_EQ(g->GetHeldCount(), 1u) << medium_name(medium);
    // On disk places in the file; else bodies in memory within the budget,
    // and on disk positions beyond it.
    EXPECT_EQ(g->GetHeldList()->InFile(0), medium == Medium::disk) << medium_name(medium);
    if (medium != Medium::disk) {
      EXPECT_EQ(g->GetHeldList()->GetAt(0)->body_read, medium == Medium::disk_positions ? 0 : 1)
          << medium_name(medium);
    }
    next(g, "G");
    next(f, "F");
    next(f, "F");
    EXPECT_EQ(g->GetHeldCount(), 2u) << medium_name(medium);
    next(g, "G");
    next(g, "G");
    next(f, "F");
    next(g, "G");
    EXPECT_EQ(read, (std::vector<std::string>{"F1:1", "G1:1", "F2:2", "Fend", "G2:2", "G3:3",
                                              "Fend", "Gend"}))
        << medium_name(medium);
    EXPECT_EQ(g->GetHeldCount(), 0u);
    EXPECT_EQ(file_->GetSetCount(), 2) << medium_name(medium);
    EXPECT_TRUE(parent_.messages().empty()) << medium_name(medium);
  }
}

TEST_F(IflrObjects, AHeldRecordTakenLaterLeavesTheReadingWhereItWas) {
  // Taken after the file was read to its end, after the next logical file
  // was opened, after a record was given back, after a return to the start;
  // held by position (read again) or by its place in the file (read back).
  const char* const moments[] = {"end", "next file", "given back", "start"};
  for (int k = 0; k < 2 * static_cast<int>(std::size(moments)); ++k) {
    const std::string what = moments[k / 2];
    const bool in_file = k % 2 == 1;
    const std::string label = what + (in_file ? ", in the file" : ", by position");
    new_session();
    open_records({large_frame_record("G", 1), frame_record("F", 1), large_frame_record("G", 2)},
                 Medium::disk,
                 {{dlis::kFileHeaderType, dlis::file_header_body(2, "TWO")},
                  {dlis::kOriginType, dlis::origin_body({{}})}});
    r66_Iflr* f = object_for(0);
    r66_Iflr* g = object_for(1);
    g->SetReadAhead(1);
    if (!in_file) {
      g->set_holds_in_file(false);
      g->set_held_memory_budget(0);
    }
    ASSERT_EQ(f->ReadRecord(), 1);
    ASSERT_EQ(g->GetHeldList()->InFile(0), in_file) << label;
    r66_LogicalFile* second = nullptr;
    if (what == "end" || what == "next file") {
      EXPECT_EQ(f->ReadRecord(), 0);
    }
    if (what == "next file") second = session_->OpenNextLogicalFile();
    if (what == "given back") {
      EXPECT_EQ(file_->ReadNextSet(1), nullptr);
    }
    if (what == "start") file_->SeekToBeginning();
    ASSERT_EQ(g->ReadRecord(), 1) << label;
    EXPECT_EQ(frame_of(g), "1:1") << label;
    if (what == "next file") {
      ASSERT_NE(second, nullptr);
      r66_Set* origin = second->ReadNextSet();
      ASSERT_NE(origin, nullptr);
      r66_SetDescriptor descriptor;
      origin->GetDescriptor(&descriptor);
      EXPECT_STREQ(descriptor.type, "ORIGIN");
    } else if (what == "start") {
      // From the start again: G's record is met once more.
      ASSERT_EQ(f->ReadRecord(), 1);
      EXPECT_EQ(frame_of(f), "1:1");
      EXPECT_EQ(g->GetHeldCount(), 1u);
    } else {
      // G's second record is met once, by F's reading or by G's own.
      EXPECT_EQ(f->ReadRecord(), 0) << label;
      ASSERT_EQ(g->ReadRecord(), 1) << label;
      EXPECT_EQ(frame_of(g), "2:2") << label;
      EXPECT_EQ(g->ReadRecord(), 0) << label;
    }
    EXPECT_EQ(session_->OpenNextLogicalFile() != nullptr, what != "next file") << label;
    EXPECT_TRUE(parent_.messages().empty()) << label;
  }
}

TEST_F(IflrObjects, HeldPositionsReadAgainGiveWhatBodiesHeldInMemoryGive) {
  // F's and G's records in turn over several visible records: G's held by
  // position are read again a run at a time, and G's held by their places
  // in the file read back a window at a time, and both give the frames held
  // in memory give; after them G reads on in the file.
  std::vector<std::pair<uint8_t, Bytes>> records;
  for (uint32_t n = 1; n <= 700; ++n) {
    records.push_back(frame_record("F", n));
    records.push_back(large_frame_record("G", n));
  }
  records.push_back(large_frame_record("G", 701));
  // 0 in memory, 1 by position, 2 by place in the file.
  std::vector<std::string> read[3];
  for (int held_as : {0, 1, 2}) {
    new_session();
    open_records(records);
    r66_Iflr* f = object_for(0);
    r66_Iflr* g = object_for(1);
    g->SetReadAhead(1);
    g->set_holds_in_file(held_as == 2);
    if (held_as == 1) g->set_held_memory_budget(0);
    while (f->ReadRecord() == 1) {
      if (f->GetHeldCount() == 0 && g->GetHeldCount() == 350) break;
    }
    EXPECT_EQ(g->GetHeldCount(), 350u) << held_as;
    EXPECT_EQ(g->GetHeldList()->InFile(0), held_as == 2);
    EXPECT_EQ(g->GetHeldList()->InFile(349), held_as == 2);
    if (held_as != 2) {
      EXPECT_EQ(g->GetHeldList()->GetAt(0)->body_read, held_as == 1 ? 0 : 1);
    }
    while (g->ReadRecord() == 1) read[held_as].push_back(frame_of(g));
    EXPECT_EQ(g->GetHeldCount(), 0u) << held_as;
    EXPECT_TRUE(parent_.messages().empty()) << held_as;
  }
  EXPECT_EQ(read[1], read[0]);
  EXPECT_EQ(read[2], read[0]);
  ASSERT_EQ(read[0].size(), 701u);
  EXPECT_EQ(read[0][699], "700:" + std::to_string(700 % 256));
}

TEST_F(IflrObjects, BeyondTheBudgetABodyNoLargerThanAPositionIsHeldInMemory) {
  open_records({frame_record("G", 1), large_frame_record("G", 2), frame_record("F", 1)});
  r66_Iflr* f = object_for(0);
  r66_Iflr* g = object_for(1);
  g->SetReadAhead(1);
  g->set_holds_in_file(false);
  g->set_held_memory_budget(0);
  ASSERT_EQ(f->ReadRecord(), 1);
  ASSERT_EQ(g->GetHeldCount(), 2u);
  EXPECT_EQ(g->GetHeldList()->GetAt(0)->body_read, 1);
  EXPECT_EQ(g->GetHeldList()->GetAt(1)->body_read, 0);
  ASSERT_EQ(g->ReadRecord(), 1);
  EXPECT_EQ(frame_of(g), "1:1");
  ASSERT_EQ(g->ReadRecord(), 1);
  EXPECT_EQ(frame_of(g), "2:2");
  EXPECT_EQ(g->ReadRecord(), 0);
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(IflrObjects, HeldBodiesAreKeptWithinABudget) {
  open_records(
      {frame_record("G", 1), frame_record("G", 2), frame_record("G", 3), frame_record("F", 1)},
      Medium::tape);
  r66_Iflr* f = object_for(0);
  r66_Iflr* g = object_for(1);
  g->SetReadAhead(1);
  // Room for two bodies of 13 bytes: the third ends the read.
  g->set_held_body_budget(30);
  try {
    f->ReadRecord();
    FAIL() << "the budget was not kept";
  } catch (const e66_Exception& thrown) {
    EXPECT_EQ(thrown.id(), platform::kUtlGenericFailure);
  }
  EXPECT_EQ(g->GetHeldCount(), 2u);
  // Taken, a body leaves the budget.
  ASSERT_EQ(g->ReadRecord(), 1);
  EXPECT_EQ(frame_of(g), "1:1");
}

TEST_F(IflrObjects, TheMemoryBudgetCountsWhatAHeldRecordTakesInItsChunk) {
  // Room for two records' fields and bodies as carved, or a byte less:
  // the records beyond are held by position, and every one reads the same.
  const uint64_t body = large_frame_record("G", 1).second.size();
  const uint64_t two = 2 * r66_IflrData::MemoryFor(body);
  ASSERT_EQ(two % r66_HeldRecordChunks::kPieceAlignment, 0u);
  for (const uint64_t budget : {two, two - 1}) {
    new_session();
    open_records({large_frame_record("G", 1), large_frame_record("G", 2),
                  large_frame_record("G", 3), frame_record("F", 1)});
    r66_Iflr* f = object_for(0);
    r66_Iflr* g = object_for(1);
    g->SetReadAhead(1);
    g->set_holds_in_file(false);
    g->set_held_memory_budget(budget);
    ASSERT_EQ(f->ReadRecord(), 1);
    ASSERT_EQ(g->GetHeldCount(), 3u);
    r66_HeldList& held = *g->GetHeldList();
    EXPECT_EQ(held.GetAt(0)->memory(), two / 2) << budget;
    EXPECT_EQ(held.GetAt(1)->body_read, budget == two ? 1 : 0) << budget;
    EXPECT_EQ(held.GetAt(2)->body_read, 0) << budget;
    std::vector<std::string> read;
    while (g->ReadRecord() == 1) read.push_back(frame_of(g));
    EXPECT_EQ(read, (std::vector<std::string>{"1:1", "2:2", "3:3"})) << budget;
    EXPECT_TRUE(parent_.messages().empty()) << budget;
  }
}

TEST_F(IflrObjects, ARecordHeldInAFileThatNoLongerGivesItsBytesFailsWhenTaken) {
  // G's records held by their places; the file then cut short before them:
  // taking one fails, leaving no image, as a position that cannot be read
  // again does.
  open_records(
      {frame_record("F", 1), frame_record("G", 1), frame_record("G", 2), frame_record("F", 2)});
  r66_Iflr* f = object_for(0);
  r66_Iflr* g = object_for(1);
  g->SetReadAhead(1);
  ASSERT_EQ(f->ReadRecord(), 1);
  ASSERT_EQ(f->ReadRecord(), 1);
  ASSERT_EQ(g->GetHeldCount(), 2u);
  ASSERT_TRUE(g->GetHeldList()->InFile(0));
  std::filesystem::resize_file(path_of("iflrs.dlis"), 200);
  EXPECT_THROW(g->ReadRecord(), e66_Exception);
  EXPECT_FALSE(g->HasImage());
  EXPECT_EQ(g->GetHeldCount(), 1u);
  EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{R66::SesContextInvalid});
}

TEST_F(IflrObjects, AHeldListHoldsThePlacesOfOneFileThatASlotHolds) {
  constexpr uint32_t kWindow = r66_HeldList::kFileWindowBytes;
  const Bytes bytes = patterned_bytes(3 * std::size_t{kWindow}, 7, 251);
  const std::shared_ptr<v66_RereadableFile> first = rereadable("places.bin", bytes);
  const std::shared_ptr<v66_RereadableFile> other = v66_RereadableFile::Of(opened_.descriptor());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, nullptr);
  struct Case {
    const char* what;
    const std::shared_ptr<v66_RereadableFile>* file;
    r66_FilePlace place;
    bool held;
  };
  const Case cases[] = {
      {"at the start", &first, {0, 10, 2}, true},
      {"a window further", &first, {kWindow + 5, 100, 4}, true},
      {"behind it, in its window", &first, {kWindow + 200, 50, 4}, true},
      {"before the window read", &first, {3, 4, 1}, true},
      {"the largest a slot holds",
       &first,
       {2 * int64_t{kWindow}, r66_HeldList::kLargestFileLength,
        r66_HeldList::kLargestFileDataStart},
       true},
      {"another file's, while one's are held", &other, {0, 1, 0}, false},
      {"past the largest offset", &first, {r66_HeldList::kLargestFileOffset + 1, 1, 0}, false},
      {"past the largest length", &first, {0, r66_HeldList::kLargestFileLength + 1, 0}, false},
      {"past the largest data start",
       &first,
       {0, 1, r66_HeldList::kLargestFileDataStart + 1},
       false},
  };
  r66_HeldList held;
  std::vector<r66_FilePlace> places;
  for (const Case& c : cases) {
    EXPECT_EQ(held.AppendInFile(nullptr, *c.file, c.place), c.held) << c.what;
    if (c.held) places.push_back(c.place);
    // A record in memory among them keeps its turn.
    if (places.size() == 2 && c.held) held.Append(nullptr, r66_IflrData::Make(0).release());
  }
  ASSERT_EQ(held.GetCount(), places.size() + 1);
  EXPECT_FALSE(held.InFile(2));
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (k == 2) {
      std::unique_ptr<r66_IflrData> in_memory(held.RemoveFirst());
      EXPECT_EQ(in_memory->read_back, 0);
    }
    ASSERT_TRUE(held.InFile(0)) << k;
    std::unique_ptr<r66_IflrData> record(held.RemoveFirst());
    ASSERT_NE(record, nullptr) << k;
    const r66_FilePlace& place = places[k];
    EXPECT_EQ(record->read_back, 1) << k;
    EXPECT_EQ(record->data_start, place.data_start) << k;
    EXPECT_EQ(record->modifier, kDataRecordModifier) << k;
    ASSERT_EQ(record->used(), place.length) << k;
    EXPECT_TRUE(
        std::equal(record->data(), record->data() + place.length, bytes.begin() + place.offset))
        << k;
  }
  EXPECT_TRUE(held.Empty());
  // None held: another file's places are taken; looked at, one is read
  // back and held in memory from then on.
  ASSERT_TRUE(held.AppendInFile(nullptr, other, {9, 3, 0}));
  const r66_IflrData* looked_at = held.GetAt(0);
  ASSERT_NE(looked_at, nullptr);
  EXPECT_FALSE(held.InFile(0));
  EXPECT_TRUE(std::equal(looked_at->data(), looked_at->data() + 3, bytes.begin() + 9));
  held.DeleteAll();
  EXPECT_EQ(held.GetCount(), 0u);
}

TEST_F(IflrObjects, PlacesAtAConstantStrideAreHeldAsOneRun) {
  // Places of one shape at a constant stride take two slots however many
  // they are; another stride, shape or a record in memory ends the run.
  // Taken from the front (over several windows), looked at or taken in the
  // middle, each gives its bytes in the order held.
  constexpr uint32_t kWindow = r66_HeldList::kFileWindowBytes;
  const Bytes bytes = patterned_bytes(3 * std::size_t{kWindow}, 13, 241);
  const std::shared_ptr<v66_RereadableFile> file = rereadable("runs.bin", bytes);
  ASSERT_NE(file, nullptr);
  for (const bool middle : {false, true}) {
    r66_HeldList held;
    std::vector<r66_FilePlace> order;
    auto hold = [&](const r66_FilePlace& place) {
      ASSERT_TRUE(held.AppendInFile(nullptr, file, place));
      order.push_back(place);
    };
    for (int64_t k = 0; k < 20000; ++k) hold({100 + 37 * k, 20, 4});
    EXPECT_EQ(held.GetSlotCount(), 2u);
    hold({100 + 37 * 20000 + 5, 20, 4});   // another stride
    hold({100 + 37 * 20000 + 50, 21, 4});  // another length
    hold({100 + 37 * 20000 + 80, 21, 5});  // another data start
    hold({100 + 37 * 20000 + 90, 21, 5});  // a run of two again
    EXPECT_EQ(held.GetSlotCount(), 6u);
    held.Append(nullptr, r66_IflrData::Make(0).release());
    order.push_back({-1, 0, 0});
    ASSERT_EQ(held.GetCount(), order.size());
    std::size_t checked = 0;
    auto check = [&](r66_IflrData* taken, const r66_FilePlace& place) {
      std::unique_ptr<r66_IflrData> record(taken);
      ASSERT_NE(record, nullptr);
      if (place.offset < 0) {
        EXPECT_EQ(record->read_back, 0);
        return;
      }
      EXPECT_EQ(record->read_back, 1);
      EXPECT_EQ(record->data_start, place.data_start);
      ASSERT_EQ(record->used(), place.length);
      EXPECT_TRUE(
          std::equal(record->data(), record->data() + place.length, bytes.begin() + place.offset))
          << place.offset;
      ++checked;
    };
    for (std::size_t k = 0; k < 10000; ++k) check(held.RemoveFirst(), order[k]);
    order.erase(order.begin(), order.begin() + 10000);
    if (middle) {
      // Taken and looked at in the middle: the runs are spelt out.
      check(held.RemoveAt(5000), order[5000]);
      order.erase(order.begin() + 5000);
      EXPECT_TRUE(held.InFile(7000));
      EXPECT_EQ(held.GetSlotCount(), held.GetCount());
    }
    while (!held.Empty()) {
      check(held.RemoveFirst(), order.front());
      order.erase(order.begin());
    }
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(held.GetCount(), 0u);
    EXPECT_EQ(checked, 20004u);
  }
}

TEST_F(IflrObjects, ARecordTakenFromItsFileKeepsItsBytesWhileAnotherIsLookedAt) {
  // A record taken from its file is shown where it stands in the list's
  // window: looking at another (in another window) reads that one on its
  // own, and leaves the taken record's bytes as they are. Deleted, the
  // taken record stays the list's, and the next taking shows its own.
  constexpr uint32_t kWindow = r66_HeldList::kFileWindowBytes;
  const Bytes bytes = patterned_bytes(3 * std::size_t{kWindow}, 11, 239);
  const std::shared_ptr<v66_RereadableFile> file = rereadable("view.bin", bytes);
  ASSERT_NE(file, nullptr);
  const r66_FilePlace places[] = {{10, 30, 2}, {2 * int64_t{kWindow} + 100, 40, 3}, {50, 20, 1}};
  r66_HeldList held;
  for (const r66_FilePlace& place : places) ASSERT_TRUE(held.AppendInFile(nullptr, file, place));
  auto shows = [&bytes](const r66_IflrData& record, const r66_FilePlace& place) {
    return record.used() == place.length && record.data_start == place.data_start &&
           std::equal(record.data(), record.data() + place.length, bytes.begin() + place.offset);
  };
  std::unique_ptr<r66_IflrData> taken(held.RemoveFirst());
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(taken->IsView());
  const r66_IflrData* looked_at = held.GetAt(0);
  ASSERT_NE(looked_at, nullptr);
  EXPECT_FALSE(looked_at->IsView());
  EXPECT_TRUE(shows(*looked_at, places[1]));
  EXPECT_TRUE(shows(*taken, places[0]));
  r66_IflrData* view = taken.get();
  taken.reset();
  taken.reset(held.RemoveAt(1));
  EXPECT_EQ(taken.get(), view);
  EXPECT_TRUE(shows(*taken, places[2]));
  taken.reset();
  held.DeleteAll();
  EXPECT_EQ(held.GetCount(), 0u);
}

TEST_F(IflrObjects, ARecordTakenFromItsFileAndHeldAgainKeepsItsBytes) {
  // G's first record, taken from its file and held again behind the
  // others, comes last with its own bytes, after the window has moved on
  // over the records taken between (400 of 1,000 bytes: two windows).
  std::vector<std::pair<uint8_t, Bytes>> records;
  for (uint32_t n = 1; n <= 400; ++n) {
    records.push_back(frame_record("F", n));
    records.push_back(frame_record("G", n, 1000));
  }
  open_records(records);
  r66_Iflr* f = object_for(0);
  r66_Iflr* g = object_for(1);
  g->SetReadAhead(1);
  while (f->ReadRecord() == 1) {
  }
  ASSERT_EQ(g->GetHeldCount(), 400u);
  ASSERT_TRUE(g->GetHeldList()->InFile(0));
  ASSERT_EQ(g->ReadRecord(), 1);
  EXPECT_EQ(frame_of(g), "1:1");
  g->HoldRecord();
  std::vector<std::string> read;
  while (g->ReadRecord() == 1) read.push_back(frame_of(g));
  ASSERT_EQ(read.size(), 400u);
  EXPECT_EQ(read[0], "2:2");
  EXPECT_EQ(read[398], "400:" + std::to_string(400 % 256));
  EXPECT_EQ(read[399], "1:1");
  EXPECT_TRUE(parent_.messages().empty());
}

TEST(HeldList, KeepsTheOrderRecordsAreHeldAndTakenIn) {
  r66_HeldList held;
  std::vector<r66_IflrData*> records;
  // More records than one of the list's blocks holds.
  for (uint32_t k = 0; k < 300; ++k) {
    std::unique_ptr<r66_IflrData> record = r66_IflrData::Make(0);
    ASSERT_NE(record, nullptr);
    record->data_start = k;
    records.push_back(record.get());
    held.Append(nullptr, record.release());
  }
  // Taken from the front and the middle, held again in the middle and
  // past the end, as readings do.
  r66_IflrData* first = held.RemoveAt(0);
  r66_IflrData* middle = held.RemoveAt(150);
  held.InsertAt(nullptr, first, 3);
  held.InsertAt(nullptr, middle, 1000);
  records.erase(records.begin() + 151);
  records.erase(records.begin());
  records.insert(records.begin() + 3, first);
  records.push_back(middle);
  ASSERT_EQ(held.GetCount(), records.size());
  for (uint32_t k = 0; k < records.size(); ++k) EXPECT_EQ(held.GetAt(k), records[k]) << k;
  EXPECT_EQ(held.GetAt(held.GetCount()), nullptr);
  EXPECT_EQ(held.RemoveAt(held.GetCount()), nullptr);
  held.DeleteAll();
  EXPECT_EQ(held.GetCount(), 0u);
}

TEST(HeldList, AnEmptyListGivesNoRecord) {
  r66_HeldList held;
  EXPECT_EQ(held.RemoveFirst(), nullptr);
  EXPECT_EQ(held.RemoveAt(0), nullptr);
  EXPECT_EQ(held.GetCount(), 0u);
}

TEST_F(IflrObjects, TakingAHeldRecordThatIsNotThereLeavesNoImage) {
  struct Case {
    const char* what;
    bool hold;                      // G's two records held while F's is read
    bool image;                     // G's first held record its image first
    uint32_t index;                 // the record asked for
    std::vector<std::string> left;  // G's held records after, read in turn
  };
  const Case cases[] = {
      {"nothing ever held", false, false, 0, {}},
      {"nothing ever held, past the front", false, false, 3, {}},
      {"past the last", true, false, 2, {"1:1", "2:2"}},
      {"far past the last", true, false, 7, {"1:1", "2:2"}},
      {"past the last, an image in hand", true, true, 1, {"2:2"}},
  };
  for (const Case& c : cases) {
    new_session();
    open_records({frame_record("G", 1), frame_record("G", 2), frame_record("F", 1)});
    r66_Iflr* f = object_for(0);
    r66_Iflr* g = object_for(1);
    if (c.hold) {
      g->SetReadAhead(1);
      ASSERT_EQ(f->ReadRecord(), 1) << c.what;
      ASSERT_EQ(g->GetHeldCount(), 2u) << c.what;
    }
    if (c.image) {
      ASSERT_EQ(g->ReadRecord(), 1) << c.what;
      ASSERT_TRUE(g->HasImage()) << c.what;
    }
    g->TakeHeldRecord(c.index);
    EXPECT_FALSE(g->HasImage()) << c.what;
    EXPECT_EQ(g->GetHeldCount(), c.left.size()) << c.what;
    // What is still held is read in its order.
    std::vector<std::string> read;
    while (c.hold && g->ReadRecord() == 1) read.push_back(frame_of(g));
    EXPECT_EQ(read, c.left) << c.what;
    EXPECT_TRUE(parent_.messages().empty()) << c.what;
  }
}

TEST_F(IflrObjects, TheEndOfAnObjectsDataIsItsEndOfDataRecordOrTheEndOfTheFile) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint8_t, Bytes>> records;
    bool callback;
    std::vector<std::string> read;
  };
  const Case cases[] = {
      {"the end of the file", {frame_record("F", 1)}, false, {"1:1", "0"}},
      {"the end of the file, with a callback", {frame_record("F", 1)}, true, {"1:1", "7"}},
      // One of another record type is passed over; one of its own ends the
      // data, whatever follows.
      {"an end-of-data record",
       {frame_record("F", 1), end_of_data_record("F", 1), frame_record("F", 2),
        end_of_data_record("F", 0), frame_record("F", 3)},
       false,
       {"1:1", "2:2", "0"}},
      {"an end-of-data record, with a callback",
       {frame_record("F", 1), end_of_data_record("F", 0), frame_record("F", 2)},
       true,
       {"1:1", "7"}},
  };
  for (const Case& c : cases) {
    new_session();
    open_records(c.records);
    r66_Iflr* f = object_for(0);
    const r66_EndOfDataCallback seven{&answer_seven, nullptr};
    if (c.callback) f->SetEndOfDataCallback(&seven);
    std::vector<std::string> read;
    for (;;) {
      const int32_t got = f->ReadRecord();
      read.push_back(got == 1 ? frame_of(f) : std::to_string(got));
      if (got != 1) break;
    }
    EXPECT_EQ(read, c.read) << c.what;
  }
  // Held, an end-of-data record ends the data too.
  new_session();
  open_records({frame_record("F", 1), end_of_data_record("F", 0), frame_record("G", 1)});
  r66_Iflr* f = object_for(0);
  f->SetReadAhead(1);
  r66_Iflr* g = object_for(1);
  ASSERT_EQ(g->ReadRecord(), 1);
  EXPECT_EQ(f->GetHeldCount(), 2u);
  EXPECT_EQ(f->ReadRecord(), 1);
  EXPECT_EQ(f->ReadRecord(), 0);
}

TEST_F(IflrObjects, ReadingNeedsAReadableUnitAndADataDescriptor) {
  r66_Iflr* unbound = file()->NewIflr();
  EXPECT_THROW(unbound->ReadRecord(), e66_Exception);
  new_session();
  open_records({frame_record("F", 1)});
  EXPECT_THROW(file_->NewIflr()->ReadRecord(), e66_Exception);
  EXPECT_EQ(parent_.ids(), (std::vector<uint32_t>{R66::KINotOpenForRead, R66::KIReadWhenNoDesc}));
}

TEST_F(IflrObjects, AHeldRecordIsReadFromItsImage) {
  open_records({frame_record("F", 1), frame_record("G", 9)});
  r66_Iflr* f = object_for(0);
  f->SetReadAhead(1);
  r66_Iflr* g = object_for(1);
  ASSERT_EQ(g->ReadRecord(), 1);
  ASSERT_EQ(f->ReadRecord(), 1);
  ASSERT_TRUE(f->HasImage());
  EXPECT_EQ(f->GetRecordLength(), 13u);
  // The data begin behind the reference (4 bytes).
  EXPECT_EQ(f->GetDataStart(), 4u);
  f->SetPosition(5);
  uint8_t values[8] = {};
  EXPECT_EQ(f->ReadValues(values, USHORT, 2, 8, USHORT), 6u);
  EXPECT_EQ(values[0], 3);
  EXPECT_EQ(f->GetPosition(), 13u);
  f->SetPosition(5);
  EXPECT_EQ(f->GetValueSize(FSINGL, 2), 8u);
  EXPECT_EQ(f->ReadValues(nullptr, USHORT, 0, 3, USHORT), 3u);
  EXPECT_EQ(f->RemainingBytes(), 5u);
  // Values the image does not hold whole are not skipped at all.
  EXPECT_EQ(f->ReadValues(values, USHORT, 6, 1, USHORT), 0u);
  EXPECT_EQ(f->GetPosition(), 8u);
  f->SetPosition(13);
  EXPECT_THROW(f->SetPosition(14), e66_Exception);
  ASSERT_EQ(parent_.ids(), std::vector<uint32_t>{R66::KIInvalidPosition});
  EXPECT_EQ(parent_.messages()[0].text, "Requested position 14 is past end of valid IFLR data.");
  EXPECT_EQ(f->GetPosition(), 13u);
}

TEST_F(IflrObjects, AHeldRecordsImageIsItsWholeBodyWhereverItWasRead) {
  // A body whole in the storage set's buffer when it is held is taken from
  // there; one that goes on in the next visible records (its buffer not
  // whole yet) is read the general way. Either image is the record: its
  // length, data start, every byte, and an end-of-data record held after it.
  struct Case {
    const char* what;
    std::size_t samples;
    Medium medium;
  };
  const Case cases[] = {
      {"whole in its visible record, disk", 8, Medium::disk},
      {"whole in its visible record, tape", 8, Medium::tape},
      {"whole in its visible record, stream", 8, Medium::stream},
      {"over three visible records, disk", 20000, Medium::disk},
      {"over three visible records, tape", 20000, Medium::tape},
      {"over three visible records, stream", 20000, Medium::stream},
  };
  for (const Case& c : cases) {
    new_session();
    open_records({frame_record("G", 5, c.samples), end_of_data_record("G", 0), frame_record("F", 1),
                  frame_record("G", 6)},
                 c.medium);
    r66_Iflr* f = object_for(0);
    r66_Iflr* g = object_for(1);
    g->SetReadAhead(1);
    ASSERT_EQ(f->ReadRecord(), 1) << c.what;
    ASSERT_EQ(g->GetHeldCount(), 2u) << c.what;
    ASSERT_EQ(g->ReadRecord(), 1) << c.what;
    ASSERT_TRUE(g->HasImage()) << c.what;
    const Bytes body = frame_record("G", 5, c.samples).second;
    EXPECT_EQ(g->GetRecordLength(), body.size()) << c.what;
    EXPECT_EQ(g->GetDataStart(), 4u) << c.what;
    Bytes read(body.size());
    g->SetPosition(0);
    EXPECT_EQ(g->ReadValues(read.data(), USHORT, 0, static_cast<uint32_t>(read.size()), USHORT),
              read.size())
        << c.what;
    EXPECT_EQ(read, body) << c.what;
    EXPECT_EQ(frame_of(g), "5:5") << c.what;
    EXPECT_EQ(g->ReadRecord(), 0) << c.what;
    EXPECT_TRUE(parent_.messages().empty()) << c.what;
  }
}

TEST_F(IflrObjects, HeldImagesAreTheRecordsWhateverTheirSizeAndTheBudgetLeft) {
  // G's records held while F is read: bodies no larger than a position
  // within the bytes' budget are taken the short way, larger ones and
  // those past that budget the general way (in memory still, or by
  // position past the memory's budget), the case changing from record to
  // record. Each image is the record G reads from the file when nothing is
  // held.
  const std::size_t small = r66_Iflr::kSmallBody - 5;  // the body kSmallBody bytes
  // Bodies at the edge of the sizes a record's fields hold themselves.
  const std::size_t narrow = r66_IflrData::kNarrowLimit - 5;
  const std::size_t sizes[] = {8,         small, small + 1, 8, 40,         small,      8,      3,
                               small + 1, 8,     narrow,    8, narrow + 1, narrow + 1, narrow, 8};
  std::vector<std::pair<uint8_t, Bytes>> records;
  uint64_t body_bytes = 0;
  for (uint32_t n = 0; n < std::size(sizes); ++n) {
    records.push_back(frame_record("G", n + 1, sizes[n]));
    body_bytes += records.back().second.size();
  }
  records.push_back(end_of_data_record("G", 0));
  records.push_back(frame_record("F", 1));
  // The image of each record read: frame, length, data start, body.
  auto image_of = [](r66_Iflr* g) {
    std::string image = frame_of(g) + " " + std::to_string(g->GetRecordLength()) + "@" +
                        std::to_string(g->GetDataStart()) + ":";
    Bytes body(g->GetRecordLength());
    g->SetPosition(0);
    g->ReadValues(body.data(), USHORT, 0, static_cast<uint32_t>(body.size()), USHORT);
    for (uint8_t byte : body) image += std::to_string(byte) + ",";
    return image + std::to_string(g->GetPosition());
  };
  std::vector<std::string> from_file;
  new_session();
  open_records(records);
  r66_Iflr* alone = object_for(1);
  while (alone->ReadRecord() == 1) from_file.push_back(image_of(alone));
  ASSERT_EQ(from_file.size(), std::size(sizes));
  // The bytes' budget (every body, none, or spent half way) and the
  // memory's (every body, none).
  const std::pair<uint64_t, uint64_t> budgets[] = {
      {r66_Iflr::kHeldBodyBudget, r66_Iflr::kHeldMemoryBudget},
      {0, r66_Iflr::kHeldMemoryBudget},
      {r66_Iflr::kHeldBodyBudget, 0},
      {body_bytes / 2, 0},
  };
  for (const bool in_file : {false, true}) {
    for (const auto& [bytes_budget, memory_budget] : budgets) {
      const std::string what = std::to_string(bytes_budget) + "/" + std::to_string(memory_budget) +
                               (in_file ? ", in the file" : "");
      new_session();
      open_records(records);
      r66_Iflr* f = object_for(0);
      r66_Iflr* g = object_for(1);
      g->SetReadAhead(1);
      g->set_holds_in_file(in_file);
      g->set_held_body_budget(bytes_budget);
      g->set_held_memory_budget(memory_budget);
      ASSERT_EQ(f->ReadRecord(), 1) << what;
      ASSERT_EQ(g->GetHeldCount(), std::size(sizes) + 1) << what;
      std::vector<std::string> held;
      for (uint32_t k = 0; k < std::size(sizes); ++k) {
        // Records whole in one visible record are held by their places in
        // the file (the ones read behind a record held by position may be
        // read the general way, and then held as without it); the others
        // as without it.
        const bool one_segment = sizes[k] < 8000;
        const bool in_file_expected = in_file && one_segment;
        if (memory_budget != 0 || !in_file_expected) {
          EXPECT_EQ(g->GetHeldList()->InFile(k), in_file_expected) << what << " " << k;
        }
        const r66_IflrData& record = *g->GetHeldList()->GetAt(k);
        // Small bodies are in memory past the budgets, larger ones by
        // position past the memory's (once read back, a place's record is
        // in memory).
        EXPECT_EQ(record.body_read,
                  sizes[k] <= small || memory_budget != 0 || (in_file && one_segment) ? 1 : 0)
            << what << " " << k;
        EXPECT_EQ(record.modifier, kDataRecordModifier) << what << " " << k;
      }
      EXPECT_FALSE(g->GetHeldList()->InFile(std::size(sizes))) << what;
      EXPECT_EQ(g->GetHeldList()->GetAt(std::size(sizes))->modifier, kEndOfDataModifier) << what;
      while (g->ReadRecord() == 1) held.push_back(image_of(g));
      EXPECT_EQ(held, from_file) << what;
      EXPECT_EQ(g->GetHeldCount(), 0u) << what;
      EXPECT_TRUE(parent_.messages().empty()) << what;
      if (memory_budget == 0) continue;
      // Each record read from the file into an image of its own (ReadBody)
      // gives the same image (within the memory's budget: none is a position).
      new_session();
      open_records(records);
      r66_Iflr* reader = object_for(1);
      reader->set_held_body_budget(bytes_budget);
      std::vector<std::string> bodies;
      while (reader->ReadRecord() == 1) {
        ASSERT_EQ(reader->ReadBody(), 1) << what;
        ASSERT_TRUE(reader->HasImage()) << what;
        bodies.push_back(image_of(reader));
      }
      EXPECT_EQ(bodies, from_file) << what;
      EXPECT_TRUE(parent_.messages().empty()) << what;
    }
  }
}

TEST_F(IflrObjects, RecordsWrittenCarryTheReferenceAndEndOfDataItsType) {
  for (int32_t version : {1, 2}) {
    new_session();
    parent_.clear();
    open_output(version, "iflrs");
    const r66_FileHeaderDescriptor header = test::header_numbered(1, "IFLRS");
    r66_LogicalFile* file = session_->NewLogicalFile(&header, 1);
    if (version == 2) test::add_origin(file, 1);
    r66_Object* frame = test::add_frame(file, 1, {.name = "F"});
    file->Write(1);

    r66_Iflr* unbound = file->NewIflr();
    EXPECT_THROW(unbound->WriteRecord(0), e66_Exception);
    b66_RecordDescriptor descriptor;
    descriptor.type = 5;
    unbound->TakeRecordDescriptor(&descriptor, 1);
    EXPECT_THROW(unbound->WriteRecord(0), e66_Exception);
    EXPECT_EQ(parent_.ids(),
              (std::vector<uint32_t>{R66::KIWriteWhenNoDesc, R66::KIWriteWhenNoDDR}));

    r66_Iflr* object = file->NewIflr(&descriptor, frame);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->WriteRecord(kDataRecordModifier), 1);
    const uint32_t value = 300;
    object->WriteValues(&value, ULONG, 1, 0, ULONG);
    f66_Component end = test::kind_only(F66_END_OF_LR);
    object->WriteComponent(&end);
    EXPECT_EQ(object->WriteRecord(kEndOfDataModifier), 1);
    session_->GetStorageSetAt(0)->Close();

    std::unique_ptr<b66_Binding> reader = make_binding();
    if (version == 1) {
      open_existing(*reader, path_of("iflrs.dlis"));
    } else {
      open_existing(*reader, "sim:" + path_of("iflrs.tap"), kReadShared, "TAPE");
    }
    std::vector<test::LogicalRecord> records = test::read_records(*reader);
    std::vector<test::LogicalRecord> iflrs;
    for (const test::LogicalRecord& r : records) {
      if (!r.explicitly_formatted) iflrs.push_back(r);
    }
    r66_NameRecord name;
    frame->GetObname(&name);
    const rp66::ObName written{name.origin, name.copy, name.identifier};
    Bytes reference;
    Bytes data;
    Bytes ended;
    if (version == 1) {
      rp66::put_obname(reference, written);
      data = reference;
      ended = reference;
      ended.push_back(5);
    } else {
      rp66::put_obname_v2(reference, written);
      data = reference;
      data.push_back(0);
      ended = reference;
      ended.push_back(1);
    }
    testsupport::put_bytes(data, testsupport::from_hex("00 00 01 2C"));
    std::vector<test::LogicalRecord> expected{{false, 5, data}, {false, 127, ended}};
    if (version == 2) expected = test::as_read_from_v2(expected);
    EXPECT_EQ(iflrs, expected) << version;
  }
}

TEST_F(IflrObjects, RecordsAreCopiedBetweenSessionsOfOneVersionOnly) {
  open_records({frame_record("G", 2), frame_record("F", 1)});
  r66_Iflr* f = object_for(0);
  r66_Iflr* g = object_for(1);
  g->SetReadAhead(1);
  EXPECT_THROW(f->CopyRecordTo(nullptr, nullptr), e66_Exception);
  // F's record is read in place, G's held one from its image.
  ASSERT_EQ(f->ReadRecord(), 1);
  ASSERT_EQ(g->ReadRecord(), 1);
  ASSERT_TRUE(g->HasImage());

  std::unique_ptr<r66_Session> reader = std::move(session_);
  new_session();
  open_output(1, "copy");
  const r66_FileHeaderDescriptor header = test::header_numbered(1, "COPY");
  session_->NewLogicalFile(&header, 1)->Write(0);
  std::unique_ptr<r66_Session> v1_output = std::move(session_);
  new_session();
  open_output(2, "other");
  EXPECT_THROW(f->CopyRecordTo(session_.get(), nullptr), e66_Exception);
  EXPECT_EQ(parent_.ids(),
            (std::vector<uint32_t>{R66::KINoOutputSpecified, R66::KICopyDifferentVersions}));
  EXPECT_EQ(parent_.messages()[1].text, "Attempt to copy between different RP 66 versions.");

  EXPECT_EQ(f->CopyRecordTo(v1_output.get(), nullptr), 1);
  EXPECT_EQ(g->CopyRecordTo(v1_output.get(), nullptr), 1);
  f66_Component end = test::kind_only(F66_END_OF_LF);
  v1_output->WriteComponent(&end);
  v1_output->GetStorageSetAt(0)->Close();
  std::unique_ptr<b66_Binding> binding = make_binding();
  open_existing(*binding, path_of("copy.dlis"));
  const std::vector<test::LogicalRecord> records = test::read_records(*binding);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1], (test::LogicalRecord{false, 0, frame_record("F", 1).second}));
  EXPECT_EQ(records[2], (test::LogicalRecord{false, 0, frame_record("G", 2).second}));
  v1_output.reset();
  session_ = std::move(reader);
}

}  // namespace
}  // namespace framesrv
