// Records read after a frame-data record: a storage set whose one entry is
// its reader takes a whole one-segment IFLR in the visible record in hand
// without the tests the general reading makes for every other record, and
// leaves everything else to it. Each case reads the same bytes both ways
// (TakeRecordsAtHand) and compares, step by step, what the storage set,
// its buffer, its reader and the notices show.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/f66_storage_set_entry.h"
#include "framesrv/engine/tests/storage_set_test_support.h"

namespace framesrv {
namespace {
namespace storage_set_records_at_hand {

namespace dlis = testsupport::dlis;
using testsupport::Bytes;

// A frame-data body: the frame type's name (origin, copy, identifier),
// the V2 modifier byte, then `samples` bytes counting from `first`.
Bytes frame_body(const std::string& name, uint32_t samples, uint8_t first, int32_t version = 1) {
  // The identifier's length goes into one byte, so a name must be no longer than 255 characters.
  // frame_body("MAIN", 24, 1) gives 2, 0, 4, the four letters and 1 to 24, which is 31 bytes; with
  // version 2 one zero byte stands between name and samples, making 32.
  Bytes body = {2, 0, static_cast<uint8_t>(name.size())};
  body.insert(body.end(), name.begin(), name.end());
  if (version == 2) body.push_back(0);
  for (uint32_t k = 0; k < samples; ++k) body.push_back(static_cast<uint8_t>(first + k));
  return body;
}

// What one step shows: its result (or the id thrown), the component, the
// buffer, the reader and the notices so far.
std::string shown(f66_StorageSet& ss, const std::string& result, const f66_Component& c,
                  const std::vector<uint32_t>& notices) {
  // The result is put first because the callers test the start of the line, "0 " being the end of
  // the data. The rest is flat text, so two readings can be compared with one string equality and
  // a mismatch prints both states in full.
  std::ostringstream out;
  const b66_RecordDescriptor& d = c.descriptor;
  // The braces widen the type and the modifier to int so that they print as numbers; a one-byte
  // value streamed as it stands would come out as a character.
  out << result << " kind " << c.kind << " d " << d.explicitly_formatted << d.encrypted
      << d.undecryptable << d.checksum << " type " << int{d.type} << " name "
      << c.iflr.reference_present << ":" << c.iflr.reference.origin << "/"
      << c.iflr.reference.copy << "/" << c.iflr.reference.identifier << " modifier "
      << int{c.iflr.modifier};
  // A storage set may have no record buffer, and then this part is left out of the line. Whether a
  // buffer exists at a step is therefore compared as well as what it holds.
  if (const f66_RecordBuffer* b = ss.record_buffer(); b != nullptr) {
    out << " buffer " << b->position << "," << b->mark << "," << b->data_start << "," << b->length()
        << "," << b->bytes_read << "," << b->bytes_left << "," << b->complete << "," << b->fetched
        << "," << b->current_record << "," << b->length_known << "," << b->known_length << " kept "
        << b->descriptor.explicitly_formatted << b->descriptor.undecryptable
        << int{b->descriptor.type} << " bytes";
    // The bytes printed are those the buffer reports at this step, not the length of the record,
    // so a reading that fetched more or less than the other shows up here even when the record
    // itself is the same.
    for (uint32_t k = 0; k < b->length(); ++k) out << " " << int{b->data()[k]};
  }
  out << " state " << ss.GetRecordState() << " file " << ss.logical_file_current() << ","
      << ss.template_read() << "," << ss.first_object_offset() << "," << ss.attribute_index();
  // Slot 0 is the reader's, since open_unit() is called on a storage set that has no slots yet. An
  // empty slot leaves this part out of the line.
  if (f66_StorageSetEntry* reader = ss.entry_at(0); reader != nullptr) {
    out << " reader " << reader->GetFileSequenceNumber() << "," << reader->GetLastError() << ","
        << reader->GetExplicitFlag() << "," << reader->FoundQuietly();
  }
  // The notices pile up over a reading, so one that is given too early or twice makes its own step
  // and the later ones differ.
  out << " notices";
  for (uint32_t id : notices) out << " " << id;
  return out.str();
}

// What a reading does between records.
enum class Step { kAny, kIflr, kEflr, kUnread, kSave, kRestore };

// Where a unit is read from: its FILE, whose visible records are read in
// place from the device's block, or a stream, whose visible records the
// binding copies into a block of its own that the next one overwrites.
enum class Device { kFile, kStream };

// Runs a script of steps against one unit and returns a line of text for each step. Every call of
// read() builds its own storage set, so two calls differ only in the arguments given, and a test
// compares the vectors they return.
class StorageSetRecordsAtHand : public test::StorageSetTest {
 protected:
  static void open_unit(f66_StorageSet& ss, const std::string& unit, Device device) {
    if (device == Device::kFile) {
      open_reader_at(ss, unit);
      return;
    }
    // The device closes the stream.
    v66_StorageUnitLabel label{};
    // The open stream itself is handed over, so the name stays empty. It is opened in binary mode
    // because the unit is raw bytes that must arrive without any translation of line ends.
    v66_DeviceAccess access =
        test::access_record("", "CONNECT", kReadShared, std::fopen(unit.c_str(), "rb"));
    ss.OpenStorageSet(&label, &access, ss.AddStorageSet());
  }

  // Each step of the script, then records to the end of the data, shown.
  std::vector<std::string> read(const std::string& unit, bool atHand,
                                const std::vector<Step>& script,
                                const f66_EndOfUnitCallback* callback = nullptr,
                                Device device = Device::kFile) {
    // The way of reading is chosen before the unit is opened, so it holds from the first record
    // on.
    std::unique_ptr<f66_StorageSet> ss = make_storage_set();
    ss->TakeRecordsAtHand(atHand);
    // Notices left by an earlier read() in the same test would otherwise be listed in each step of
    // this one and make two equal readings look different.
    parent_.clear();
    open_unit(*ss, unit, device);
    // The slot has to exist before a callback can be set on it, as an unused slot is refused with
    // SSNotOpen; open_unit() has just added slot 0.
    if (callback != nullptr) ss->SetEndOfUnitCallback(0, callback);
    std::vector<std::string> steps;
    // The context and the component outlive a single step: the position taken by kSave is there
    // for a later kRestore, and a step that reads nothing shows the component as the last read
    // left it.
    f66_Context saved;
    f66_Component c;
    auto run = [&](Step step) {
      std::string result;
      try {
        switch (step) {
          case Step::kAny:
          case Step::kIflr:
          case Step::kEflr:
            // The kind carries the request into ReadComponent and the answer out of it, so it has
            // to be set again before each read; the reset clears the parts left from the record
            // before.
            f66_ResetRecordParts(&c);
            c.kind = step == Step::kAny ? F66_ANY_LR : step == Step::kIflr ? F66_IFLR : F66_EFLR;
            result = std::to_string(ss->ReadComponent(&c));
            break;
          case Step::kUnread:
            result = std::to_string(ss->UnreadComponent());
            break;
          case Step::kSave:
            ss->GetContext(&saved);
            result = "saved";
            break;
          case Step::kRestore:
            ss->RestoreContext(&saved);
            result = "restored";
            break;
        }
      } catch (const e66_Exception& thrown) {
        // A thrown id is a step result like any other. The reading goes on after it, so both ways
        // must fail with the same id at the same step and also recover in the same manner.
        result = "thrown " + std::to_string(thrown.id());
      }
      // The step is recorded after a failure too, which keeps the two vectors aligned step for
      // step.
      steps.push_back(shown(*ss, result, c, parent_.ids()));
      return result;
    };
    for (Step step : script) run(step);
    // The work is done in the condition: each pass reads one more record until the result is "0".
    // A thrown id does not stop the loop. The bound of 64 keeps a reading that never ends from
    // hanging the test; its last line then does not start with "0 ", which the callers check.
    for (int k = 0; k < 64 && run(Step::kAny) != "0"; ++k) {
    }
    return steps;
  }
};

// The general reading supplies the expected steps, so no case spells out what a record should look
// like. A case is added by giving a unit and, where the order of reading matters, a script; read()
// goes on to the end of the data by itself.
TEST_F(StorageSetRecordsAtHand, RecordsReadBothWaysShowTheSame) {
  // The sample ranges 1 to 24, 60 to 83 and 100 to 107 do not overlap, so bytes taken from a
  // neighbouring record show up in the buffer part of a step.
  const Bytes main1 = frame_body("MAIN", 24, 1);
  const Bytes main2 = frame_body("MAIN", 24, 60);
  const Bytes fast = frame_body("FAST", 8, 100);
  const auto iflr = [](const Bytes& body, dlis::SegmentOptions o = {}) {
    return dlis::segment(0, 0, body, o);
  };
  const auto eflr = [](const Bytes& body) {
    return dlis::segment(dlis::kExplicitlyFormatted, dlis::kChannelType, body);
  };
  // The options are taken by value so that the version can be set here while a case gives just the
  // other options, such as the pad.
  const auto v2 = [](const Bytes& body, dlis::SegmentOptions o = {}) {
    o.version = 2;
    return dlis::segment(0, 0, body, o);
  };
  const Bytes channel = dlis::channel_body({{.name = {1, 0, "GR"}}});
  const std::vector<Step> none;
  // The second record is read, put back and read again, so the fourth step should show it once
  // more and the fifth the third record.
  const std::vector<Step> reread = {Step::kAny, Step::kAny, Step::kUnread, Step::kAny, Step::kAny};
  // The context is saved while the second record is current, and two more records are read before
  // it is restored. In the case below those four records share one visible record, so the return
  // is to a place in the visible record in hand.
  const std::vector<Step> by_position = {Step::kAny, Step::kAny,     Step::kSave, Step::kAny,
                                         Step::kAny, Step::kRestore, Step::kAny,  Step::kIflr};
  // Against the unit of this case the requests find main1, fast, the channel record and main2 in
  // turn; the last fast record is left for the reads that follow the script.
  const std::vector<Step> kinds = {Step::kIflr, Step::kIflr, Step::kEflr, Step::kIflr};
  struct Case {
    const char* what;
    Bytes unit;
    std::vector<Step> script;
  };
  // Each unit mixes plain one-segment IFLRs with records that need the general reading, so the
  // change from one to the other is crossed in both directions. In the damaged case a length of
  // 400 runs far past the 31-byte body, and a pad count of 90 is more than the 15 bytes of the
  // fast body.
  const std::vector<Case> cases = {
      {"records at hand, the last of a visible record, one in the next",
       dlis::storage_unit(1, {dlis::visible_record({iflr(main1), iflr(fast, {.trailing_length = true}),
                                      iflr(main2, {.pad = 4})}),
                dlis::visible_record({iflr(main1), eflr(channel), iflr(fast)})}),
       none},
      {"a reread and a record read again by its position",
       dlis::storage_unit(1, {dlis::visible_record({iflr(main1), iflr(fast), iflr(main2), iflr(fast)}),
                dlis::visible_record({iflr(main1), iflr(main2)})}),
       reread},
      {"rereads by position",
       dlis::storage_unit(1, {dlis::visible_record({iflr(main1), iflr(fast), iflr(main2), iflr(fast)}),
                dlis::visible_record({iflr(main1), iflr(main2)})}),
       by_position},
      {"IFLRs and EFLRs asked for by kind",
       dlis::storage_unit(1, {dlis::visible_record({iflr(main1), iflr(fast), eflr(channel), iflr(main2),
                                      iflr(fast)})}),
       kinds},
      {"records of two segments, one spanning visible records",
       dlis::storage_unit(1, {dlis::visible_record({iflr(main1), dlis::segment(dlis::kSuccessor, 0, main2),
                                      dlis::segment(dlis::kPredecessor, 0, fast),
                                      dlis::segment(dlis::kSuccessor, 0, main1)}),
                dlis::visible_record({dlis::segment(dlis::kPredecessor, 0, fast), iflr(main2)})}),
       none},
      {"an encrypted record between records at hand",
       dlis::storage_unit(1, {dlis::visible_record({iflr(main1), dlis::segment(dlis::kEncryption, 0, main2),
                                      iflr(fast), iflr(main1)})}),
       none},
      {"names cut short, empty and end-of-data records",
       dlis::storage_unit(1, {dlis::visible_record({iflr(main1), iflr(Bytes{2, 0, 9, 'M'}), iflr(Bytes{2}),
                                      iflr(main2), dlis::segment(0, 127, Bytes{2, 0, 4, 'M',
                                                                               'A', 'I', 'N', 0}),
                                      iflr(fast)})}),
       none},
      {"damaged segment headers: a length past the end, too short, a pad count too large",
       dlis::storage_unit(1, {dlis::visible_record({iflr(main1), iflr(main2, {.length = 400}), iflr(fast)}),
                dlis::visible_record({iflr(main1), iflr(fast, {.length = 10})}),
                dlis::visible_record({iflr(main2), iflr(fast, {.pad_bytes = Bytes{0, 0, 90}}),
                                      iflr(main1)}),
                dlis::visible_record({iflr(main2)})}),
       none},
      {"V2 with a file sequence number 0, then 5",
       dlis::storage_unit(2, {dlis::visible_record_v2({v2(frame_body("MAIN", 12, 1, 2)),
                                         v2(frame_body("MAIN", 12, 30, 2), {.pad = 7})},
                                        {.file_sequence_number = 0}),
                dlis::visible_record_v2({v2(frame_body("FAST", 4, 9, 2)),
                                         v2(frame_body("MAIN", 12, 50, 2))},
                                        {.file_sequence_number = 5})}),
       none},
      {"the data ending inside a visible record",
       [&] {
         Bytes unit = dlis::storage_unit(1, {dlis::visible_record({iflr(main1), iflr(fast), iflr(main2)}),
                               dlis::visible_record({iflr(main1), iflr(main2)})});
         // The 20 bytes cut off are fewer than the 31 of the last body, so the data ends inside
         // that record while the headers before it still state the full lengths.
         unit.resize(unit.size() - 20);
         return unit;
       }(),
       none},
  };
  for (const Case& c : cases) {
    const std::string unit = write_unit("in.dlis", c.unit);
    // Both readings use the same file, which the next case overwrites. The vectors are compared
    // whole, so a step too many or too few fails as well as a differing one.
    const std::vector<std::string> general = read(unit, false, c.script);
    EXPECT_EQ(read(unit, true, c.script), general) << c.what;
    // Records were read, and the reading ended.
    ASSERT_GE(general.size(), 3u) << c.what;
    // Two readings that both broke down would still be equal, so the end is checked on its own:
    // the last step must be a plain 0, not a thrown id or the sixty-fourth read.
    EXPECT_EQ(general.back().substr(0, 2), "0 ") << c.what;
  }
}

// Opens the second unit once, as a program's callback does.
struct NextUnit {
  std::string name;
  // Counts the times the callback was asked, including the one it answers with 0. It lives as long
  // as the object, so each reading needs an object of its own.
  int calls = 0;
};

// The return value tells the storage set whether to read on: 1 after the second unit has been
// opened in the same slot, 0 when there is nothing more and the end of the data stands.
int32_t open_next_unit(f66_StorageSet* ss, int32_t index, void* data) {
  auto* next = static_cast<NextUnit*>(data);
  // Without this the second unit would be opened anew each time its end was reached, and the
  // reading would never finish.
  if (++next->calls > 1) return 0;
  // The slot must be closed before it takes another unit, and the new unit must be opened in the
  // mode of the first, as a change of mode on a continuation unit is refused.
  ss->CloseStorageSet(index);
  v66_StorageUnitLabel label{};
  v66_DeviceAccess access = test::access_record(next->name, "FILE", kReadShared);
  ss->OpenStorageSet(&label, &access, index);
  return 1;
}

TEST_F(StorageSetRecordsAtHand, TheFirstRecordOfAUnitTheCallbackOpensReadsTheSameBothWays) {
  const std::string first =
      write_unit("first.dlis",
                 dlis::storage_unit(
                     1, {dlis::visible_record({dlis::segment(0, 0, frame_body("MAIN", 16, 1)),
                                               dlis::segment(0, 0, frame_body("MAIN", 16, 40))})}));
  const std::string second =
      write_unit("second.dlis",
                 dlis::storage_unit(
                     1, {dlis::visible_record({dlis::segment(0, 0, frame_body("MAIN", 16, 80)),
                                               dlis::segment(0, 0, frame_body("FAST", 4, 120))})}));
  // Each reading gets its own NextUnit. With a shared one the count would already be 2 when the
  // second reading began, and its callback would refuse to open the second unit.
  NextUnit general_next{second};
  const f66_EndOfUnitCallback general_callback{open_next_unit, &general_next};
  const std::vector<std::string> general = read(first, false, {}, &general_callback);
  NextUnit at_hand_next{second};
  const f66_EndOfUnitCallback at_hand_callback{open_next_unit, &at_hand_next};
  EXPECT_EQ(read(first, true, {}, &at_hand_callback), general);
  // One call comes at the end of the first unit and one at the end of the second.
  EXPECT_EQ(at_hand_next.calls, 2);
  // Two records from each unit and the final 0 make five steps; the change of unit is not a step
  // of its own, because the read that meets the end returns the next unit's first record.
  EXPECT_EQ(general.size(), 5u);
}

// The same frame-data bodies each in one segment (read where the binding
// holds them) and each in two (fetched piece by piece into the buffer):
// every step shows the same, over rereads and rereads by position, from a
// FILE and from a stream.
TEST_F(StorageSetRecordsAtHand, BodiesReadWhereTheyStandShowWhatBodiesFetchedShow) {
  const std::vector<Bytes> bodies = {frame_body("MAIN", 24, 1), frame_body("FAST", 8, 100),
                                     frame_body("MAIN", 24, 60), frame_body("FAST", 8, 120),
                                     frame_body("MAIN", 24, 200)};
  // Writes the five bodies into two visible records, three in the first and two in the second,
  // with each body either whole or cut in two.
  const auto unit = [&](const char* name, bool split) {
    std::vector<Bytes> first;
    std::vector<Bytes> second;
    for (std::size_t k = 0; k < bodies.size(); ++k) {
      std::vector<Bytes>& segments = k < 3 ? first : second;
      const Bytes& body = bodies[k];
      if (!split) {
        segments.push_back(dlis::segment(0, 0, body));
        continue;
      }
      // A 31-byte body is cut into 15 and 16 bytes and a 15-byte one into 7 and 8. The name takes
      // the first 7 bytes, so it stays whole in the first segment either way.
      const auto half = body.begin() + static_cast<std::ptrdiff_t>(body.size() / 2);
      // The successor flag on the first half and the predecessor flag on the second join the two
      // segments into one record.
      segments.push_back(dlis::segment(dlis::kSuccessor, 0, Bytes(body.begin(), half)));
      segments.push_back(dlis::segment(dlis::kPredecessor, 0, Bytes(half, body.end())));
    }
    return write_unit(
        name, dlis::storage_unit(1, {dlis::visible_record(first), dlis::visible_record(second)}));
  };
  const std::string whole = unit("whole.dlis", false);
  const std::string split = unit("split.dlis", true);
  // In the last script the context is saved at the second record and three more are read, up to
  // the fifth. The fifth lies in the second visible record, so the restore has to go back to the
  // first one.
  const std::vector<std::vector<Step>> scripts = {
      {},
      {Step::kAny, Step::kAny, Step::kUnread, Step::kAny, Step::kAny},
      {Step::kAny, Step::kAny, Step::kSave, Step::kAny, Step::kAny, Step::kAny, Step::kRestore,
       Step::kAny, Step::kIflr},
  };
  for (const Device device : {Device::kFile, Device::kStream}) {
    for (const bool atHand : {true, false}) {
      for (std::size_t k = 0; k < scripts.size(); ++k) {
        // The two units differ in layout and length, so the comparison rests on shown() printing
        // nothing that depends on where in the unit a record lies.
        const std::vector<std::string> fetched = read(split, atHand, scripts[k], nullptr, device);
        EXPECT_EQ(read(whole, atHand, scripts[k], nullptr, device), fetched)
            << (device == Device::kFile ? "file" : "stream") << ", at hand " << atHand
            << ", script " << k;
        // Every record was read, and the reading ended.
        ASSERT_GT(fetched.size(), bodies.size());
        EXPECT_EQ(fetched.back().substr(0, 2), "0 ");
      }
    }
  }
}

// A frame-data body in one segment is read where the binding holds it; the
// record buffer keeps it in its own block before that binding reads on,
// closes or goes, so the body outlives the unit it was read from.
TEST_F(StorageSetRecordsAtHand, ABodyReadAtHandOutlivesTheUnitItCameFrom) {
  // The body under test is the second record, behind a shorter one with another name, so a buffer
  // still holding the first record cannot pass for it.
  const Bytes body = frame_body("MAIN", 24, 1);
  const std::string unit = write_unit(
      "in.dlis",
      dlis::storage_unit(1, {dlis::visible_record({dlis::segment(0, 0, frame_body("FAST", 8, 90)),
                                                   dlis::segment(0, 0, body)})}));
  enum class After { kClose, kRemove };
  for (const Device device : {Device::kFile, Device::kStream}) {
    for (const After after : {After::kClose, After::kRemove}) {
      std::unique_ptr<f66_StorageSet> ss = make_storage_set();
      ss->TakeRecordsAtHand(true);
      open_unit(*ss, unit, device);
      f66_Component c;
      for (int k = 0; k < 2; ++k) {
        f66_ResetRecordParts(&c);
        c.kind = F66_IFLR;
        ASSERT_EQ(ss->ReadComponent(&c), 1);
      }
      // Closing leaves the slot in place without an open unit, while removing gives up the slot
      // itself; the body has to survive both.
      if (after == After::kClose) {
        ss->CloseStorageSet(0);
      } else {
        ss->RemoveStorageSet(0);
      }
      // The room for 8 more bytes lets a record that has come out too long be seen: the vector is
      // cut to the count returned and then compared with the body, length included.
      Bytes got(body.size() + 8);
      got.resize(ss->GetLogicalRecordBytes(got.data(), static_cast<uint32_t>(got.size())));
      EXPECT_EQ(got, body) << (device == Device::kFile ? "file" : "stream") << " "
                           << (after == After::kClose ? "closed" : "removed");
    }
  }
}

}  // namespace storage_set_records_at_hand
}  // namespace
}  // namespace framesrv
