// Frame types: the layout of a frame's channels, where each channel's
// samples lie in RP66 V1 and V2 records, frames numbered and written, the
// write set-up and its refusals, explicitly sized channels, ranges, and
// damaged records (more frames than the limit, a variable-length channel
// running past the record, a record of no frames).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/objects/tests/frame_test_support.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;
using test::ChannelSpec;

// Gives the object's name in the fixture builder's form, which the expected record bodies are
// built from. The tests take it while the object still exists: before the output is closed, and in
// the layout test before the channel is deleted.
rp66::ObName frame_name_of(r66_Object* object) {
  r66_NameRecord name;
  object->GetObname(&name);
  return {name.origin, name.copy, name.identifier};
}

// Joins origin, copy number and identifier with commas, the form the frame type's messages put
// between square brackets. Origin 1, copy 0 and identifier A give "1,0,A".
std::string frame_name_text(r66_Object* object) {
  const rp66::ObName name = frame_name_of(object);
  return std::to_string(name.origin) + "," + std::to_string(name.copy) + "," + name.identifier;
}

// Samples as they lie in a record: four bytes each, high byte first, so 1.0 becomes 3F 80 00 00.
// The values come as double, which holds each float the tests pass exactly.
Bytes floats(const std::vector<double>& values) {
  std::vector<rp66::Element> elements(values.begin(), values.end());
  return rp66::encode(rp66::FSINGL, elements);
}

// Four-byte unsigned integers, high byte first, with no count ahead of them. The tests build two
// things from it: the head of a V2 record's data (frame count, then frame numbers) and the size
// descriptor of an explicitly sized channel (dimension count, then dimensions).
Bytes ulongs(const std::vector<uint32_t>& values) {
  Bytes out;
  for (uint32_t value : values) testsupport::put_be32(out, value);
  return out;
}

// The IFLRs among the records.
std::vector<test::LogicalRecord> iflrs_of(const std::vector<test::LogicalRecord>& records) {
  // The explicitly formatted records, which hold the file's objects, are left out, and the order
  // of the rest is kept, so an index into the result counts frame records in the order they were
  // written.
  std::vector<test::LogicalRecord> iflrs;
  for (const test::LogicalRecord& r : records) {
    if (!r.explicitly_formatted) iflrs.push_back(r);
  }
  return iflrs;
}

// Fixture for tests of one frame type at a time. A test makes the frame with frame_in, calls Write
// on the file, binds buffers with writers, writes frames or raw records, closes the output, and
// then reads the unit back through read_frame_type. The frame type that writes and the one that
// reads are different objects, so a test which reads has to bind new descriptors.
class FrameTypes : public test::FramesTest {
 protected:
  // Frame F of the channels (with FRAMES-PER-IFLR-LIMIT when given) in
  // `file`, and its frame type.
  r66_FrameType* frame_in(r66_LogicalFile* file, const std::vector<ChannelSpec>& specs,
                          std::optional<uint32_t> limit = std::nullopt) {
    // Both members are replaced at each call, so writers and frame_ refer to the frame made last.
    // A test that needs the channels of an earlier frame has to copy channels_ first.
    channels_ = test::add_channels(file, 1, specs);
    frame_ = test::add_frame(file, 1, {.name = "F", .channels = channels_, .limit = limit});
    return test::frame_type_of(file, frame_);
  }

  // A write descriptor of each channel in turn, bound to the buffer given.
  std::vector<r66_ChannelDescriptor*> writers(r66_FrameType* type,
                                              const std::vector<void*>& buffers) {
    std::vector<r66_ChannelDescriptor*> descriptors;
    // The loop runs over the buffers, not the channels. Fewer buffers than channels leave the last
    // channels without a writer, which one of the refusal cases relies on; more buffers than
    // channels would index past channels_.
    for (std::size_t k = 0; k < buffers.size(); ++k) {
      r66_ChannelDescriptor* d = type->NewChannelDescriptor(channels_[k]);
      d->SetAccessMode(kWriteAccess);
      int32_t code = 0;
      // The buffer is declared to hold the channel's own code, so it must have the matching native
      // type: float for FSINGL, double for FDOUBL, char* for ASCII. The buffers have to outlive
      // the descriptors' last write, since WriteFrames reads them at each call.
      d->GetRepcode(&code);
      d->SetData(buffers[k], code, 0);
      descriptors.push_back(d);
    }
    return descriptors;
  }

  // A record of the frame type of these data behind its header, as a
  // damaged writer would make it.
  static void write_raw_record(r66_FrameType* type, const Bytes& data) {
    // WriteRecord puts down only what comes ahead of the frame number (V1) or the frame count
    // (V2), so the data passed in must begin with that number or count. Nothing here checks them
    // against the frame type's limit or sizes, which is how the tests get records that WriteFrames
    // would refuse.
    type->WriteRecord(kDataRecordModifier);
    // USHORT on both sides means one byte in and the same byte out, so the data reach the record
    // unconverted.
    type->WriteValues(data.data(), USHORT, static_cast<uint32_t>(data.size()), 0, USHORT);
    // The record ends only with this component. Without it the next record's data would not be
    // kept apart from these.
    f66_Component end = test::kind_only(F66_END_OF_LR);
    type->WriteComponent(&end);
  }

  // The frame type of the FRAME object of a unit written and read back.
  r66_FrameType* read_frame_type(int32_t version) {
    // Each call reads the unit back anew, so two calls in one test give two independent frame
    // types, each starting at the first record. A missing FRAME object is reported here but does
    // not stop the test; the caller has to check for null before it goes on.
    r66_LogicalFile* file = read_back(version);
    r66_Object* frame = first_of(file, "FRAME");
    EXPECT_NE(frame, nullptr);
    return frame != nullptr ? test::frame_type_of(file, frame) : nullptr;
  }

  // The unit being written is the session's first storage set. The tests close it before they look
  // at the records or read the unit back.
  void close_output() { session_->GetStorageSetAt(0)->Close(); }

  // In the order of the specs given to frame_in, which is also the order of the channels' samples
  // in a record and of the buffers passed to writers.
  std::vector<r66_Object*> channels_;
  r66_Object* frame_ = nullptr;
};

// Offsets are running sums of the channels' sizes in the record, with no padding for alignment. A
// takes 4 bytes at 0, B 3 * 4 = 12 bytes at 4, D 4 bytes at 16, and the FDOUBL C 8 bytes at 20,
// not at 24.
TEST_F(FrameTypes, FixedSizeChannelsLieOneAfterTheOtherInAFrame) {
  // D has no DIMENSION: a scalar.
  r66_FrameType* type = frame_in(read_write_file(1), {{.name = "A", .dimension = {1}},
                                                       {.name = "B", .dimension = {3}},
                                                       {.name = "D", .dimension = {}},
                                                       {.name = "C", .code = FDOUBL}});
  // Making the frame type does not lay out its channels; that happens on demand.
  EXPECT_FALSE(type->HasLayout());
  type->GenerateLayout();
  ASSERT_EQ(type->GetChannelCount(), 4u);
  // Per channel: offset in the frame, bytes in the frame, element count.
  const std::vector<std::vector<uint32_t>> expected{{0, 4, 1}, {4, 12, 3}, {16, 4, 1}, {20, 8, 1}};
  for (uint32_t k = 0; k < 4; ++k) {
    const r66_ChannelLayout* layout = type->LayoutOf(k);
    EXPECT_EQ((std::vector<uint32_t>{layout->offset, layout->bytes, layout->element_count}),
              expected[k])
        << k;
  }
  // The frame was made without a limit. The call returns 0 to say so, and still sets the value to
  // 1, the number of frames a record may then hold.
  uint32_t limit = 0;
  EXPECT_EQ(type->GetFramesPerIflrLimit(&limit), 0);
  EXPECT_EQ(limit, 1u);
}

// Writes one record, compares its bytes with a body made by the fixture builder, and then reads it
// back. Comparing with the builder matters: a writer and a reader that shared the same wrong
// layout would still agree with each other.
TEST_F(FrameTypes, ChannelsLieInTheRecordWhereTheLayoutPutsThem) {
  struct Case {
    int32_t version;
    uint32_t frames;
    std::vector<float> a;
    std::vector<float> b;
    // Bytes from the start of the frame data to B's first sample. It is the room A takes for all
    // frames of the record: 1 * 4 = 4 for one frame, 3 * 4 = 12 for three.
    uint32_t b_behind_frame_data;
  };
  const Case cases[] = {
      {1, 1, {1.5F}, {2, 3, 4}, 4},
      // Each channel's samples of all three frames lie together.
      {2, 3, {1, 2, 3}, {10, 11, 12, 13, 14, 15, 16, 17, 18}, 12},
  };
  for (const Case& c : cases) {
    new_session();
    r66_LogicalFile* file = output_file(c.version);
    r66_FrameType* type =
        frame_in(file, {{.name = "A", .dimension = {1}}, {.name = "B", .dimension = {3}}},
                 c.version == 2 ? std::optional<uint32_t>(3) : std::nullopt);
    file->Write(1);
    // Copies, because writers takes pointers to data that can be changed, while the case is const
    // and is compared with the samples read later.
    std::vector<float> a = c.a;
    std::vector<float> b = c.b;
    writers(type, {a.data(), b.data()});
    type->WriteFrames(c.frames, nullptr, nullptr);
    const rp66::ObName name = frame_name_of(frame_);
    close_output();

    // All of A's samples and then all of B's. For the second case that is 1, 2, 3, 10 to 18, not
    // 1, 10, 11, 12, 2 and so on.
    std::vector<double> samples(c.a.begin(), c.a.end());
    samples.insert(samples.end(), c.b.begin(), c.b.end());
    std::vector<uint32_t> numbers;
    for (uint32_t k = 1; k <= c.frames; ++k) numbers.push_back(k);
    // A V1 record carries one frame number, a V2 record a list with a number for each frame.
    const Bytes body = c.version == 1 ? dlis::frame_data_body(name, 1, floats(samples))
                                      : dlis::frame_data_body_v2(name, numbers, floats(samples));
    EXPECT_EQ(iflrs_of(records_written(c.version)),
              (std::vector<test::LogicalRecord>{{false, 0, body}}))
        << c.version;

    r66_FrameType* read = read_frame_type(c.version);
    ASSERT_NE(read, nullptr);
    test::FrameReader reader(read, c.frames);
    uint32_t count = 0;
    uint32_t first = 0;
    uint32_t last = 0;
    ASSERT_EQ(read->NextFrameRecord(&count, &first, &last), 1) << c.version;
    EXPECT_EQ((std::vector<uint32_t>{count, first, last}),
              (std::vector<uint32_t>{c.frames, 1, c.frames}));
    std::vector<uint32_t> read_numbers(count);
    EXPECT_EQ(read->GetFrameNumbers(nullptr, read_numbers.data()), c.frames);
    EXPECT_EQ(read_numbers, numbers);
    int32_t changed = 0;
    read->Transfer(&changed);
    EXPECT_EQ(changed, 1);
    // The position counts from the same origin as the start of the frame data, so the difference
    // does not depend on how long the record's head is, which differs between the versions.
    EXPECT_EQ(read->LayoutOf(1)->position - read->GetFrameDataStart(), c.b_behind_frame_data)
        << c.version;
    const auto* read_a = static_cast<const float*>(reader.channels()[0].values);
    const auto* read_b = static_cast<const float*>(reader.channels()[1].values);
    EXPECT_EQ(std::vector<float>(read_a, read_a + c.a.size()), c.a) << c.version;
    EXPECT_EQ(std::vector<float>(read_b, read_b + c.b.size()), c.b) << c.version;
    // The one record has been read; 0 marks the end, and no message is sent for it.
    EXPECT_EQ(read->NextFrameRecord(&count, &first, &last), 0);
    EXPECT_TRUE(parent_.messages().empty()) << c.version;
  }
}

// A given number restarts the count: frame 4 is written, so the next is 5. With no numbers given,
// the two frames of the second call get 5 and 6, and the next is 7.
TEST_F(FrameTypes, FramesAreNumberedOnFromTheNextFrameNumber) {
  r66_LogicalFile* file = output_file(2);
  r66_FrameType* type = frame_in(file, {{.name = "A"}}, 2);
  file->Write(1);
  std::vector<float> a{7, 8};
  writers(type, {a.data()});
  const uint32_t four = 4;
  type->WriteFrames(1, &four, nullptr);
  EXPECT_EQ(type->GetNextFrameNumber(), 5u);
  // Each call reads from the start of the buffers, so the second record holds 7 and 8 again from
  // a[0], not the values behind the one already written.
  type->WriteFrames(2, nullptr, nullptr);
  EXPECT_EQ(type->GetNextFrameNumber(), 7u);
  const rp66::ObName name = frame_name_of(frame_);
  close_output();
  EXPECT_EQ(iflrs_of(records_written(2)),
            (std::vector<test::LogicalRecord>{
                {false, 0, dlis::frame_data_body_v2(name, {4}, floats({7}))},
                {false, 0, dlis::frame_data_body_v2(name, {5, 6}, floats({7, 8}))}}));
}

// Each case spoils one step of the set-up and leaves the others in order, so the id thrown belongs
// to that step alone. The text is compared as well, because it carries the numbers filled in.
TEST_F(FrameTypes, WritingNeedsEveryChannelAWriterAndTheFramesTheLimitAllows) {
  struct Case {
    const char* what;
    uint32_t id;
    const char* text;
  };
  const Case cases[] = {
      {"more frames than the limit", R66::FTTooManyFramesRequested,
       "Requested number of frames 2 exceeds frame limit 1."},
      {"a channel without a writer", R66::FTWriteNotReady,
       "Attempt to write frame before required setup is complete."},
      {"a unit not written", R66::FTNotOpenForWrite,
       "Attempt to write frame type not open for writing."},
      {"no data descriptor", R66::FTWriteWhenNoDesc,
       "Attempt to write frame type having no data descriptor."},
      {"no record descriptor", R66::FTWriteInvalidDescriptor,
       "Attempt to write frame when descriptor is invalid."},
      {"a writer gone", R66::FTWriteAfterEnded, "Attempt to write frame after frame type ended."},
  };
  for (const Case& c : cases) {
    new_session();
    // The last message is compared below, so messages left by an earlier case must not be there to
    // match.
    parent_.clear();
    const std::string what = c.what;
    r66_LogicalFile* file = what == "a unit not written" ? this->file() : output_file(1);
    // No limit is given, so a record may hold one frame; this is why a request for 2 frames is one
    // too many.
    r66_FrameType* type = frame_in(file, {{.name = "A"}, {.name = "B"}});
    if (what != "a unit not written") file->Write(1);
    float a = 1;
    float b = 2;
    uint32_t frames = 1;
    if (what == "more frames than the limit") {
      writers(type, {&a, &b});
      frames = 2;
    } else if (what == "a channel without a writer") {
      writers(type, {&a});
    } else if (what == "no data descriptor") {
      // A frame type made from nothing has no FRAME object behind it, so it fails before channels
      // and writers matter.
      type = file->NewFrameType();
    } else if (what == "no record descriptor") {
      // The first frame type goes before another is made for the same FRAME object. The new one
      // has the FRAME object but null in place of the other argument, and both channels get
      // writers, so the missing record descriptor is the only thing left to refuse.
      delete type;
      type = file->NewFrameType(nullptr, frame_);
      writers(type, {&a, &b});
    } else if (what == "a writer gone") {
      std::vector<r66_ChannelDescriptor*> both = writers(type, {&a, &b});
      // One good write comes first. A writer missing from the start is reported as set-up not
      // complete; a writer that goes after frames have been written has ended the frame type,
      // which has an id of its own.
      type->WriteFrames(1, nullptr, nullptr);
      delete both[1];
    }
    EXPECT_EQ(test::thrown_id([&] { type->WriteFrames(frames, nullptr, nullptr); }), c.id)
        << c.what;
    ASSERT_FALSE(parent_.messages().empty()) << c.what;
    EXPECT_EQ(parent_.messages().back().text, c.text) << c.what;
    // A refusal for incomplete set-up comes before the channels are laid out, so no layout is left
    // behind by the attempt.
    if (c.id == R66::FTWriteNotReady) {
      EXPECT_FALSE(type->HasLayout());
    }
  }
}

// The odd channel is the second of two, so the layout fails when A has already been dealt with. A
// part of a layout must not be left for later calls to take as whole, hence the HasLayout check
// after each failure.
TEST_F(FrameTypes, ALayoutThatCannotBeMadeIsNotKept) {
  struct Case {
    const char* what;
    uint32_t id;
    // The expected message with the channel's name left open as %s, or null where only the id is
    // compared.
    const char* text;
  };
  const Case cases[] = {
      {"no CHANNEL object", R66::FTNoCHANNELObject,
       "CHANNEL object [%s] not found when generating frame map."},
      {"no code", R66::FTNoRepcodeSpecified,
       "REPRESENTATION-CODE attribute missing for channel [%s]."},
      {"too large", platform::kUtlGenericFailure, nullptr},
  };
  for (const Case& c : cases) {
    new_session();
    const std::string what = c.what;
    r66_LogicalFile* file = read_write_file(1);
    ChannelSpec odd{.name = "ODD"};
    // 65536 * 65536 is 2^32 elements, one more than 32 bits can count; a product kept in 32 bits
    // would wrap to 0 and look like an empty channel.
    if (what == "too large") odd.dimension = {65536, 65536};
    r66_FrameType* type = frame_in(file, {{.name = "A"}, odd});
    r66_Object* named = channels_[1];
    if (what == "no CHANNEL object") {
      // Its name stays in CHANNELS; its object goes.
      const std::string gone = frame_name_text(named);
      // The name has to be taken before this call, since the object cannot be asked afterwards.
      // The messages are cleared after it, so that only those of the layout are looked at.
      named->Delete();
      parent_.clear();
      EXPECT_EQ(test::thrown_id([&] { type->GenerateLayout(); }), c.id) << c.what;
      char text[200];
      std::snprintf(text, sizeof text, c.text, gone.c_str());
      EXPECT_EQ(parent_.messages().back().text, text);
      EXPECT_FALSE(type->HasLayout());
      // The steps below use the channel object again, which no longer exists in this case.
      continue;
    }
    // Takes away the attribute's one value and leaves the CHANNEL object in place.
    if (what == "no code") named->FindAttribute("REPRESENTATION-CODE")->DeleteValues(0, 1);
    parent_.clear();
    EXPECT_EQ(test::thrown_id([&] { type->GenerateLayout(); }), c.id) << c.what;
    EXPECT_FALSE(type->HasLayout()) << c.what;
    if (c.text != nullptr) {
      char text[200];
      std::snprintf(text, sizeof text, c.text, frame_name_text(named).c_str());
      EXPECT_EQ(parent_.messages().back().text, text) << c.what;
    }
  }
}

// E may have up to two dimensions and 3 * 4 = 12 elements, and each record says how many it really
// has. The test writes one good record, has two bad sizes refused, adds two records with the same
// bad sizes raw, and then checks that the reader refuses those with ids of its own.
TEST_F(FrameTypes, ExplicitlySizedChannelsCarryTheirSizeInEachRecord) {
  const ChannelSpec sized{.name = "E",
                          .dimension = {3, 4},
                          .element_limit = {3, 4},
                          .dimension_limit = {3, 4},
                          .explicit_size = true};
  r66_LogicalFile* file = output_file(1);
  r66_FrameType* type = frame_in(file, {sized, {.name = "N"}});
  file->Write(1);
  std::vector<float> e(12);
  for (std::size_t k = 0; k < e.size(); ++k) e[k] = static_cast<float>(k);
  float n = 99;
  std::vector<r66_ChannelDescriptor*> descriptors = writers(type, {e.data(), &n});
  // The third entry is there for the attempt with three dimensions below, so that the count does
  // not reach past the array.
  uint32_t dimensions[3] = {3, 4, 0};
  r66_SizeInfo sizes{0, 2, dimensions, 0};
  descriptors[0]->SetSizeBuffer(&sizes);
  type->WriteFrames(1, nullptr, nullptr);
  // A size the limits do not allow is refused before anything is written.
  sizes.dimension_count = 3;
  EXPECT_EQ(test::thrown_id([&] { type->WriteFrames(1, nullptr, nullptr); }), R66::FUInvalidCount);
  EXPECT_EQ(parent_.messages().back().text, "Invalid write size count 3 exceeds declared max 2.");
  sizes.dimension_count = 2;
  // The dimension count is allowed again, but 4 * 4 = 16 elements are more than the 12 declared.
  // It is the product that the message reports.
  dimensions[0] = 4;
  EXPECT_EQ(test::thrown_id([&] { type->WriteFrames(1, nullptr, nullptr); }),
            R66::FUInvalidElements);
  EXPECT_EQ(parent_.messages().back().text,
            "Invalid write size descriptor, elements 16 exceed declared max 12.");
  // Damaged records: a count above DIMENSION-LIMIT's, elements above the
  // limit.
  write_raw_record(type, testsupport::from_hex("03 00 00 00 03"));
  // Read as frame number 4, then two dimensions of 4 and 4. The record before it is frame number 3
  // and a count of 3. Neither needs samples, because the size is refused before samples are looked
  // for.
  write_raw_record(type, testsupport::from_hex("04 00 00 00 02 00 00 00 04 00 00 00 04"));
  const rp66::ObName name = frame_name_of(frame_);
  close_output();
  std::vector<double> samples(e.begin(), e.end());
  samples.push_back(99);
  // The size descriptor (count 2, then 3 and 4) lies behind the frame number and ahead of the
  // samples of all channels, N's included.
  Bytes data = ulongs({2, 3, 4});
  testsupport::put_bytes(data, floats(samples));
  // Only the first record is compared: the refused writes left none, and the two raw ones follow
  // it.
  EXPECT_EQ(iflrs_of(records_written(1))[0],
            (test::LogicalRecord{false, 0, dlis::frame_data_body(name, 1, data)}));

  r66_FrameType* read = read_frame_type(1);
  ASSERT_NE(read, nullptr);
  // E gets two read descriptors, this one with a size buffer and the FrameReader's own. One
  // transfer has to serve both.
  r66_ChannelDescriptor* with_sizes = read->NewChannelDescriptor(first_of(read->GetLogicalFile(),
                                                                          "CHANNEL"));
  with_sizes->SetAccessMode(kReadAccess);
  std::vector<float> read_e(12);
  with_sizes->SetData(read_e.data(), FSINGL, 0);
  uint32_t read_dimensions[2] = {};
  // Starts with no dimensions and no elements, so the values 2, 3, 4 and 12 expected below can
  // only come from the record.
  r66_SizeInfo read_sizes{0, 0, read_dimensions, 0};
  with_sizes->SetSizeBuffer(&read_sizes);
  // Without a size buffer, the descriptor takes the record's size too.
  test::FrameReader reader(read);
  uint32_t count = 0;
  uint32_t first = 0;
  uint32_t last = 0;
  ASSERT_EQ(read->NextFrameRecord(&count, &first, &last), 1);
  read->Transfer(nullptr);
  EXPECT_EQ(read_e, e);
  EXPECT_EQ((std::vector<uint32_t>{static_cast<uint32_t>(read_sizes.changed),
                                   read_sizes.dimension_count, read_dimensions[0],
                                   read_dimensions[1], read_sizes.element_count}),
            (std::vector<uint32_t>{1, 2, 3, 4, 12}));
  const auto* other = static_cast<const float*>(reader.channels()[0].values);
  EXPECT_EQ(std::vector<float>(other, other + 12), e);
  EXPECT_EQ(*static_cast<const float*>(reader.channels()[1].values), 99.0F);
  parent_.clear();
  // The size is checked while the record is being opened, so NextFrameRecord throws and no
  // transfer is needed to find the damage. The reader has moved on all the same: the second call
  // reports the following record, and the third finds the end.
  EXPECT_EQ(test::thrown_id([&] { read->NextFrameRecord(&count, &first, &last); }),
            R66::FUBadCount);
  EXPECT_EQ(parent_.messages().back().text, "Corrupted read size count 3 exceeds declared max 2.");
  EXPECT_EQ(test::thrown_id([&] { read->NextFrameRecord(&count, &first, &last); }),
            R66::FUTooManyElements);
  EXPECT_EQ(parent_.messages().back().text,
            "Corrupted read size descriptor, elements 16 exceed declared max 12.");
  EXPECT_EQ(read->NextFrameRecord(&count, &first, &last), 0);
}

// The samples written are 0 to 9 in the first frame and 10 to 19 in the second.
TEST_F(FrameTypes, ARangeReadsTheSameElementsOfEachFrame) {
  r66_LogicalFile* file = output_file(2);
  r66_FrameType* type = frame_in(file, {{.name = "R", .dimension = {10}}}, 2);
  file->Write(1);
  std::vector<float> values(20);
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<float>(k);
  writers(type, {values.data()});
  type->WriteFrames(2, nullptr, nullptr);
  close_output();

  r66_FrameType* read = read_frame_type(2);
  ASSERT_NE(read, nullptr);
  r66_ChannelDescriptor* d =
      read->NewChannelDescriptor(first_of(read->GetLogicalFile(), "CHANNEL"));
  d->SetAccessMode(kReadAccess);
  // Three elements from element 2, counted from 0, in each frame: 2, 3, 4 and 12, 13, 14. They are
  // packed into the buffer without gaps, so two frames need 6 places, and they are turned from
  // FSINGL into double on the way.
  d->SetRange(2, 3);
  std::vector<double> range(6);
  d->SetData(range.data(), FDOUBL, 0);
  uint32_t count = 0;
  uint32_t first = 0;
  uint32_t last = 0;
  ASSERT_EQ(read->NextFrameRecord(&count, &first, &last), 1);
  read->Transfer(nullptr);
  EXPECT_EQ(range, (std::vector<double>{2, 3, 4, 12, 13, 14}));
}

// Counts its calls through the context pointer. The samples still arrive in the buffer when it
// returns 0, so setting it changes the way a channel is read and not the result; the tests below
// use it to force the general way.
int32_t count_transfer(r66_ChannelDescriptor*, void* calls) {
  ++*static_cast<int*>(calls);
  return 0;
}

TEST_F(FrameTypes, ChannelsReadTogetherFollowEveryChangeOfTheirDescriptors) {
  // Three neighbouring channels read into one array are read together;
  // between records a buffer changes, a callback is set, a descriptor goes:
  // each record's samples go where the descriptors then say.
  r66_LogicalFile* file = output_file(1);
  r66_FrameType* type = frame_in(file, {{.name = "A"}, {.name = "B"}, {.name = "C"}});
  file->Write(1);
  std::vector<float> row(3);
  writers(type, {&row[0], &row[1], &row[2]});
  for (int frame = 1; frame <= 4; ++frame) {
    // The writers point into the vector's storage, so it is refilled with three values and not
    // grown. Record n holds 10n + 1, 10n + 2 and 10n + 3.
    row = {10.0f * frame + 1, 10.0f * frame + 2, 10.0f * frame + 3};
    type->WriteFrames(1, nullptr, nullptr);
  }
  close_output();

  r66_FrameType* read = read_frame_type(1);
  ASSERT_NE(read, nullptr);
  std::vector<r66_ChannelDescriptor*> d;
  std::vector<float> together(3);
  for (uint32_t index = 0; index < 3; ++index) {
    e66_OBNAME name{};
    ASSERT_EQ(read->GetChannelName(index, &name), 1);
    d.push_back(read->NewChannelDescriptor(read->GetLogicalFile()->FindObject("CHANNEL", &name)));
    d.back()->SetAccessMode(kReadAccess);
    // The descriptor is already in d, so the size less one is this channel's index. The three
    // buffers lie next to each other in memory, as the samples do in the record.
    d.back()->SetData(&together[d.size() - 1], FSINGL, 0);
  }
  auto next = [read] {
    uint32_t count = 0;
    uint32_t first = 0;
    uint32_t last = 0;
    ASSERT_EQ(read->NextFrameRecord(&count, &first, &last), 1);
    read->Transfer(nullptr);
  };
  next();
  EXPECT_EQ(together, (std::vector<float>{11, 12, 13}));
  float b = 0;
  // From here on nothing writes to together[1], which keeps the 12 of the first record. A reader
  // still using its earlier plan would put 22 there.
  d[1]->SetData(&b, FSINGL, 0);
  next();
  EXPECT_EQ(together, (std::vector<float>{21, 12, 23}));
  EXPECT_EQ(b, 22);
  int calls = 0;
  const r66_TransferCallback callback{&count_transfer, &calls};
  // The callback must be called once for this channel and each record, while the channels without
  // one are still read: 31 and 33 arrive in the array, and 32 in b.
  d[0]->SetTransferCallback(&callback);
  next();
  EXPECT_EQ(together, (std::vector<float>{31, 12, 33}));
  EXPECT_EQ(b, 32);
  EXPECT_EQ(calls, 1);
  // The deleted descriptor's place keeps the 33 of the third record. Writing 43 there would mean
  // the reader still held the descriptor after it had gone.
  delete d[2];
  next();
  EXPECT_EQ(together, (std::vector<float>{41, 12, 33}));
  EXPECT_EQ(b, 42);
  EXPECT_EQ(calls, 2);
}

TEST_F(FrameTypes, EveryPlainCodeReadsTheSameTogetherAndOneByOne) {
  // Two neighbouring channels of one code read into one array take the
  // plan's way for plain samples (both at once); the same channels read
  // again with a callback each go the general way, one by one. Every code
  // whose samples are plain (their bytes only reversed; the others are
  // always read one by one), arrays of one sample and of many (the wide
  // steps of long arrays), two records of unlike bytes: both ways give the
  // record's bytes reversed.
  std::vector<std::string> plain_codes;
  for (int32_t code = 1; code < kRepcodeCount; ++code) {
    const int32_t size = e66_ExternalSize(nullptr, code);
    // Keeps the codes with a fixed size in the record whose native form has the same size and
    // differs only in byte order. Other codes need a conversion, for which reversed bytes are not
    // the expected result.
    if (size <= 0 || e66_IsSwapOnly(nullptr, code) == 0 ||
        e66_NativeSize(nullptr, code) != size) {
      continue;
    }
    const auto repcode = static_cast<e66_Repcode>(code);
    const std::string what = e66_RepcodeText(nullptr, code);
    plain_codes.push_back(what);
    for (uint32_t elements : {1u, 40u}) {
      new_session();
      r66_LogicalFile* file = output_file(1);
      r66_FrameType* type = frame_in(file, {{.name = "A", .code = repcode, .dimension = {elements}},
                                            {.name = "B", .code = repcode, .dimension = {elements}}});
      file->Write(1);
      const std::size_t sample_bytes = std::size_t{2} * elements * static_cast<std::size_t>(size);
      std::vector<Bytes> samples;
      for (uint8_t record = 1; record <= 2; ++record) {
        Bytes bytes(sample_bytes);
        for (std::size_t k = 0; k < bytes.size(); ++k) {
          // The step of 13 gives neighbouring bytes different values, and 71 per record sets the
          // two records apart: the first begins 71, 84, 97, the second 142, 155, 168. The bytes
          // need not be meaningful numbers in the code, as they are compared as bytes.
          bytes[k] = static_cast<uint8_t>(k * 13 + record * 71);
        }
        // The braces make this one byte with the record's number, not as many bytes as the number
        // says. Below 128 a frame number takes a single byte.
        Bytes data{record};  // the frame number
        testsupport::put_bytes(data, bytes);
        write_raw_record(type, data);
        samples.push_back(bytes);
      }
      close_output();

      r66_FrameType* read = read_frame_type(1);
      ASSERT_NE(read, nullptr) << what;
      const auto native = static_cast<std::size_t>(size);
      Bytes together(std::size_t{2} * elements * native);
      // Filled with a value other than the zeros in together, so that a buffer the transfer does
      // not touch shows up as a difference.
      Bytes one_by_one(together.size(), 0xEE);
      int calls = 0;
      const r66_TransferCallback callback{&count_transfer, &calls};
      // Each channel gets two descriptors, one for each way, so a single Transfer fills both
      // buffers from the same record. B's part starts right behind A's in each buffer, which makes
      // the plain pair neighbours.
      for (uint32_t index = 0; index < 2; ++index) {
        e66_OBNAME name{};
        ASSERT_EQ(read->GetChannelName(index, &name), 1);
        r66_Object* channel = read->GetLogicalFile()->FindObject("CHANNEL", &name);
        r66_ChannelDescriptor* plain = read->NewChannelDescriptor(channel);
        plain->SetAccessMode(kReadAccess);
        plain->SetData(together.data() + index * elements * native, code, 0);
        r66_ChannelDescriptor* general = read->NewChannelDescriptor(channel);
        general->SetAccessMode(kReadAccess);
        general->SetData(one_by_one.data() + index * elements * native, code, 0);
        general->SetTransferCallback(&callback);
      }
      for (const Bytes& bytes : samples) {
        uint32_t count = 0;
        uint32_t first = 0;
        uint32_t last = 0;
        ASSERT_EQ(read->NextFrameRecord(&count, &first, &last), 1) << what;
        read->Transfer(nullptr);
        Bytes reversed = bytes;
        // The reversal works on each of the 2 * elements samples in the manner of its code, not on
        // the array as a whole.
        e66_SwapBytes(reversed.data(), 2 * elements, code);
        EXPECT_EQ(together, reversed) << what << " " << elements;
        EXPECT_EQ(one_by_one, reversed) << what << " " << elements;
      }
      // Two records times two channels with a callback. The plain descriptors add nothing to the
      // count.
      EXPECT_EQ(calls, 4) << what;
    }
  }
  // The loop above skips a code that does not qualify without a word, so this list is what notices
  // a code dropping out of the plain ones or joining them. The order is that of the code numbers.
  EXPECT_EQ(plain_codes, (std::vector<std::string>{"FSINGL", "FSING1", "FSING2", "FDOUBL", "FDOUB1",
                                                   "FDOUB2", "CSINGL", "CDOUBL", "SSHORT", "SNORM",
                                                   "SLONG", "USHORT", "UNORM", "ULONG", "FRATIO",
                                                   "DRATIO"}));
}

TEST_F(FrameTypes, RunsCopiedWhereTheyStandFollowWhatChangesBetweenRecords) {
  // A FSINGL and a FDOUBL[3] channel read into buffers of their own take the
  // plan's plain runs, copied where they stand once the plan has set their
  // positions; the same channels read with a callback go the general way.
  // Between records the frame data's start moves (a frame number of two
  // bytes), a record ends inside its samples, the frames a record holds
  // change, the preview list is transferred beside the read list: both ways
  // give the same samples, failures, channel positions and position.
  struct Record {
    // The record's frame numbers; a V1 record uses just the first.
    std::vector<uint32_t> numbers;
    std::size_t cut = 0;  // bytes left out at the samples' end
  };
  struct Case {
    const char* what;
    int32_t version;
    std::vector<Record> records;
    bool preview;
  };
  // In V1 a record's samples take 4 + 24 = 28 bytes. Leaving out 4 ends the record in the middle
  // of B's last double; leaving out 26 keeps two bytes, so it ends inside A. Numbers 126 to 129
  // cross from one byte to two, and the last record goes back to one, so the start moves both
  // ways.
  const std::vector<Case> cases = {
      {"the frame data's start moves", 1, {{{126}}, {{127}}, {{128}}, {{129}}, {{127}}}, false},
      {"a record ends inside its samples", 1, {{{1}}, {{2}}, {{3}, 4}, {{4}}, {{5}, 26}, {{6}}},
       false},
      {"the frames a record holds change", 2, {{{1}}, {{2}}, {{3, 4}}, {{5}}, {{6, 7}}}, false},
      {"the preview list beside the read list", 1, {{{1}}, {{2}}, {{3}}}, true},
  };
  for (const Case& c : cases) {
    new_session();
    r66_LogicalFile* file = output_file(c.version);
    r66_FrameType* type =
        frame_in(file, {{.name = "A"}, {.name = "B", .code = FDOUBL, .dimension = {3}}}, 2);
    file->Write(1);
    for (const Record& record : c.records) {
      Bytes data;
      if (c.version == 1) {
        const uint32_t number = record.numbers[0];
        if (number < 128) {
          data.push_back(static_cast<uint8_t>(number));
        } else {
          // The two-byte form: the high bit marks it, and the shift is done before the or. 128
          // becomes 80 80 and 129 becomes 80 81.
          data.push_back(static_cast<uint8_t>(0x80 | number >> 8));
          data.push_back(static_cast<uint8_t>(number & 0xFF));
        }
      } else {
        // A V2 record begins with its frame count and then the numbers: frames 3 and 4 give 2, 3,
        // 4.
        std::vector<uint32_t> header{static_cast<uint32_t>(record.numbers.size())};
        header.insert(header.end(), record.numbers.begin(), record.numbers.end());
        data = ulongs(header);
      }
      std::vector<double> a;
      std::vector<rp66::Element> b;
      for (uint32_t number : record.numbers) {
        // The values follow from the frame number, so a sample taken from the wrong record or
        // place can be told: frame 3 has 3.5 in A and 30, 31, 32 in B.
        a.push_back(number + 0.5);
        for (int k = 0; k < 3; ++k) b.emplace_back(number * 10.0 + k);
      }
      Bytes samples = floats(a);
      testsupport::put_bytes(samples, rp66::encode(rp66::FDOUBL, b));
      // The cut is made before the samples go behind the header, so the frame numbers stay whole
      // and only sample bytes are missing.
      samples.resize(samples.size() - record.cut);
      testsupport::put_bytes(data, samples);
      write_raw_record(type, data);
    }
    close_output();

    std::vector<std::vector<std::string>> readings;
    // The same unit is read twice, first without callbacks and then with one on each descriptor.
    // Each outcome is kept as text, so the two readings can be compared as a whole.
    for (bool general : {false, true}) {
      r66_FrameType* read = read_frame_type(c.version);
      ASSERT_NE(read, nullptr) << c.what;
      std::vector<float> a(2);
      std::vector<double> b(6);
      std::vector<double> previewed(6);
      int calls = 0;
      const r66_TransferCallback callback{&count_transfer, &calls};
      auto descriptor = [&](uint32_t index, int32_t mode, void* buffer, int32_t code) {
        e66_OBNAME name{};
        ASSERT_EQ(read->GetChannelName(index, &name), 1);
        r66_ChannelDescriptor* d =
            read->NewChannelDescriptor(read->GetLogicalFile()->FindObject("CHANNEL", &name));
        d->SetAccessMode(mode);
        d->SetData(buffer, code, 0);
        if (general) d->SetTransferCallback(&callback);
      };
      descriptor(0, kReadAccess, a.data(), FSINGL);
      descriptor(1, kReadAccess, b.data(), FDOUBL);
      // B is then in both lists with a buffer for each, and the preview transfer runs first for
      // every record. It must not disturb what the read transfer then does.
      if (c.preview) descriptor(1, kPreviewAccess, previewed.data(), FDOUBL);
      std::vector<std::string> outcomes;
      uint32_t count = 0;
      uint32_t first = 0;
      uint32_t last = 0;
      while (read->NextFrameRecord(&count, &first, &last) == 1) {
        std::string outcome = std::to_string(first) + ":";
        try {
          if (c.preview) read->TransferPreview(nullptr);
          read->Transfer(nullptr);
          for (uint32_t k = 0; k < count; ++k) outcome += " " + std::to_string(a[k]);
          for (uint32_t k = 0; k < 3 * count; ++k) outcome += " " + std::to_string(b[k]);
          if (c.preview) outcome += " preview " + std::to_string(previewed[2]);
        } catch (const e66_Exception& thrown) {
          char id[16];
          std::snprintf(id, sizeof id, " %08x", thrown.id());
          outcome += id;
        }
        // Added after a failed transfer too, so both ways have to leave the same positions behind
        // when they throw, and not just when they succeed.
        outcome += " at " + std::to_string(read->LayoutOf(0)->position) + " " +
                   std::to_string(read->LayoutOf(1)->position) + " " +
                   std::to_string(read->GetPosition());
        outcomes.push_back(outcome);
      }
      // Shows that the two readings really differed in kind; without this the comparison could
      // pass with the same way taken twice.
      EXPECT_EQ(calls > 0, general) << c.what;
      readings.push_back(outcomes);
    }
    EXPECT_EQ(readings[0], readings[1]) << c.what;
    // A record that fails still gives one outcome, and the reading goes on with the record after
    // it.
    ASSERT_EQ(readings[0].size(), c.records.size()) << c.what;
    for (std::size_t r = 0; r < c.records.size(); ++r) {
      const std::string number = std::to_string(c.records[r].numbers[0]);
      // Checked against fixed text as well, since two readings that were wrong alike would be
      // equal. Frame 126 must begin "126: 126.500000"; a cut record must show an id, whose first
      // digit is e.
      const std::string expected =
          c.records[r].cut == 0 ? number + ": " + number + ".500000" : number + ": e";
      EXPECT_EQ(readings[0][r].substr(0, expected.size()), expected) << c.what;
    }
  }
}

TEST_F(FrameTypes, FewUnitsReversedAtHandAreTheirCopysWhateverTheRuns) {
  // Runs of plain samples taken at hand: a run of at most four units of 4
  // or 8 bytes is reversed without its copy's call, any other run copied.
  // Read with a callback the same channels go the general way, which
  // copies every run: both give the same bytes, and the position.
  struct Channel {
    e66_Repcode code;
    uint32_t elements;
  };
  struct Case {
    const char* what;
    std::vector<Channel> channels;
  };
  const std::vector<Case> cases = {
      {"one FSINGL", {{FSINGL, 1}}},
      {"an FDOUBL and an FSINGL: two runs of one", {{FDOUBL, 1}, {FSINGL, 1}}},
      {"four FSINGL: the most reversed in place", {{FSINGL, 4}}},
      {"five FSINGL: one past them", {{FSINGL, 5}}},
      {"FDOUBL[1] and FDOUBL[3] joined in a run of four", {{FDOUBL, 1}, {FDOUBL, 3}}},
      {"FDOUBL[2] and FDOUBL[3] joined in a run of five", {{FDOUBL, 2}, {FDOUBL, 3}}},
      {"SLONG[2] and ULONG[1]: four-byte integers", {{SLONG, 2}, {ULONG, 1}}},
      {"SNORM[3]: units of two bytes", {{SNORM, 3}}},
  };
  // Bytes set aside per element, enough for the largest code used, FDOUBL. Narrower codes leave
  // zeros at the buffer's end, which are part of the text compared, so a copy running past its
  // samples into that room is seen.
  constexpr std::size_t kElementRoom = 8;
  for (const Case& c : cases) {
    new_session();
    r66_LogicalFile* file = output_file(1);
    std::vector<ChannelSpec> specs;
    for (std::size_t k = 0; k < c.channels.size(); ++k) {
      specs.push_back({.name = "C" + std::to_string(k),
                       .code = c.channels[k].code,
                       .dimension = {c.channels[k].elements}});
    }
    r66_FrameType* type = frame_in(file, specs);
    file->Write(1);
    for (uint8_t number : {1, 2, 3}) {
      Bytes data{number};
      for (std::size_t k = 0; k < c.channels.size(); ++k) {
        std::vector<rp66::Element> elements;
        for (uint32_t e = 0; e < c.channels[k].elements; ++e) {
          // Different for each record, channel and element: record 2, channel 1, element 0 gives
          // 200 + 10 + 0 + 1 = 211. Real numbers get 0.25 added, which FSINGL holds exactly, and
          // SLONG values are negated so that the high bytes are not zero.
          const int64_t value = number * 100 + static_cast<int64_t>(k) * 10 + e + 1;
          const e66_Repcode code = c.channels[k].code;
          if (code == FSINGL || code == FDOUBL) {
            elements.emplace_back(static_cast<double>(value) + 0.25);
          } else {
            elements.emplace_back(code == SLONG ? -value : value);
          }
        }
        // The cast goes by number, so the engine's codes and the builder's must have the same
        // values.
        testsupport::put_bytes(
            data, rp66::encode(static_cast<rp66::RepCode>(c.channels[k].code), elements));
      }
      write_raw_record(type, data);
    }
    close_output();

    std::vector<std::vector<std::string>> readings;
    for (bool general : {false, true}) {
      r66_FrameType* read = read_frame_type(1);
      ASSERT_NE(read, nullptr) << c.what;
      std::vector<std::vector<uint8_t>> buffers;
      int calls = 0;
      const r66_TransferCallback callback{&count_transfer, &calls};
      for (uint32_t k = 0; k < c.channels.size(); ++k) {
        // When the outer vector grows, the inner ones are moved and keep their storage, so the
        // pointers already given to descriptors stay good.
        buffers.emplace_back(kElementRoom * c.channels[k].elements);
        e66_OBNAME name{};
        ASSERT_EQ(read->GetChannelName(k, &name), 1);
        r66_ChannelDescriptor* d =
            read->NewChannelDescriptor(read->GetLogicalFile()->FindObject("CHANNEL", &name));
        d->SetAccessMode(kReadAccess);
        d->SetData(buffers.back().data(), c.channels[k].code, 0);
        if (general) d->SetTransferCallback(&callback);
      }
      std::vector<std::string> outcomes;
      uint32_t count = 0;
      uint32_t first = 0;
      uint32_t last = 0;
      while (read->NextFrameRecord(&count, &first, &last) == 1) {
        read->Transfer(nullptr);
        std::string outcome = std::to_string(first) + ":";
        for (const std::vector<uint8_t>& buffer : buffers) {
          // The buffers' bytes are compared, not the values, so nothing here depends on the code's
          // native type.
          outcome += " " + testsupport::to_hex(Bytes(buffer.begin(), buffer.end()));
        }
        outcomes.push_back(outcome + " at " + std::to_string(read->GetPosition()));
      }
      EXPECT_EQ(calls > 0, general) << c.what;
      readings.push_back(outcomes);
    }
    EXPECT_EQ(readings[0], readings[1]) << c.what;
    ASSERT_EQ(readings[0].size(), 3u) << c.what;
    EXPECT_EQ(readings[0][2].substr(0, 2), "3:") << c.what;
  }
}

// Five records: one good, one with too many frames, one with a string running past its end, one
// with no frames, one good. Each bad record must cost only itself, so the last has to read as if
// the damage were not there.
TEST_F(FrameTypes, DamagedRecordsEndInThrownIdsAndTheNextRecordReads) {
  r66_LogicalFile* file = output_file(2);
  r66_FrameType* type = frame_in(
      file, {{.name = "A"}, {.name = "S", .code = ASCII}, {.name = "B"}}, 2);
  file->Write(1);
  float a = 1;
  char text[] = "XY";
  // An ASCII channel's buffer holds one char pointer per frame, so the writer is given the address
  // of s and not the text itself.
  char* s = text;
  float b = 2;
  writers(type, {&a, &s, &b});
  type->WriteFrames(1, nullptr, nullptr);
  // A frame count of 5 against the limit of 2, then the five numbers 7 to 11.
  Bytes too_many = ulongs({5, 7, 8, 9, 10, 11});
  write_raw_record(type, too_many);
  // S says 200 characters; the record ends after 3.
  Bytes past_the_end = ulongs({1, 3});
  // A is 1.0 (3F 80 00 00). Then S's length in two bytes: 80 C8 without the high bit is 200. The
  // bytes 61 62 63 are all that follows, and B is missing altogether.
  testsupport::put_bytes(past_the_end, testsupport::from_hex("3F 80 00 00 80 C8 61 62 63"));
  write_raw_record(type, past_the_end);
  write_raw_record(type, ulongs({0}));
  a = 5;
  // The raw records do not pass through the frame type's numbering, so this frame is number 2,
  // although a record with frame number 3 lies before it.
  type->WriteFrames(1, nullptr, nullptr);
  close_output();

  r66_FrameType* read = read_frame_type(2);
  ASSERT_NE(read, nullptr);
  test::FrameReader reader(read);
  // B alone, previewed: the channels before it are measured, not read.
  r66_ChannelDescriptor* preview =
      read->NewChannelDescriptor(first_of(read->GetLogicalFile(), "CHANNEL", 2));
  preview->SetAccessMode(kPreviewAccess);
  float preview_b = 0;
  preview->SetData(&preview_b, FSINGL, 0);
  const auto* read_a = static_cast<const float*>(reader.channels()[0].values);
  const auto* read_s = static_cast<char* const*>(reader.channels()[1].values);
  const auto* read_b = static_cast<const float*>(reader.channels()[2].values);
  std::vector<std::string> outcomes;
  uint32_t count = 0;
  uint32_t first = 0;
  uint32_t last = 0;
  for (;;) {
    std::string outcome;
    try {
      if (read->NextFrameRecord(&count, &first, &last) != 1) break;
      // The preview comes first, so B's place has to be found by measuring A and S before anything
      // has been read from them. For the damaged string this measuring meets the record's end.
      read->TransferPreview(nullptr);
      read->Transfer(nullptr);
      outcome = std::to_string(count) + " frames";
      // A record of no frames leaves the buffers with an earlier record's samples, which would be
      // misleading in the outcome.
      if (count > 0) {
        outcome += " " + std::to_string(first) + ": " + std::to_string(*read_a) + " " +
                   std::string(read_s[0] != nullptr ? read_s[0] : "") + " " +
                   std::to_string(*read_b) + " " + std::to_string(preview_b);
      }
    } catch (const e66_Exception& thrown) {
      char id[16];
      std::snprintf(id, sizeof id, "%08x", thrown.id());
      outcome = id;
      uint32_t numbers[2] = {};
      // Tells how far the record was taken in before the failure. After too many frames the type
      // still holds number 1 of the record before; after the damaged string it holds 3, the
      // record's own number. Two places are enough, as the limit is 2.
      const uint32_t held = read->GetFrameNumbers(nullptr, numbers);
      outcome += " numbers " + std::to_string(held) + ":" + std::to_string(numbers[0]);
    }
    outcomes.push_back(outcome);
  }
  // More frames than the limit are refused before a number is stored; S's
  // measure stops at the record's end; a record of no frames transfers
  // nothing.
  EXPECT_EQ(outcomes, (std::vector<std::string>{
                          "1 frames 1: 1.000000 XY 2.000000 2.000000",
                          "e194004d numbers 1:1",
                          "e1940039 numbers 1:3",
                          "0 frames",
                          "1 frames 2: 5.000000 XY 2.000000 2.000000",
                      }));
  EXPECT_EQ(parent_.messages()[0].text, "Requested number of frames 5 exceeds frame limit 2.");
}

// Both frames use the same two channels, so what sets the descriptors apart is the frame type they
// were made by and not the channel.
TEST_F(FrameTypes, TheIndexChannelIsANumberOfThisFrameType) {
  r66_LogicalFile* file = read_write_file(1);
  r66_FrameType* type = frame_in(file, {{.name = "A"}, {.name = "S", .code = ASCII}});
  std::vector<r66_Object*> own = channels_;
  r66_Object* other_frame = test::add_frame(file, 1, {.name = "G", .channels = own});
  r66_FrameType* other = test::frame_type_of(file, other_frame);
  EXPECT_EQ(type->HasIndexChannel(), 0);
  // An ASCII channel is turned down with 0 and no exception, while a numeric one is taken with 1.
  EXPECT_EQ(type->SetIndexChannel(type->NewChannelDescriptor(own[1])), 0);
  EXPECT_EQ(type->SetIndexChannel(type->NewChannelDescriptor(own[0])), 1);
  EXPECT_EQ(type->HasIndexChannel(), 1);
  // A descriptor of another frame type throws, even though it stands for the very channel that was
  // just accepted.
  EXPECT_EQ(test::thrown_id([&] { type->SetIndexChannel(other->NewChannelDescriptor(own[0])); }),
            R66::FTSetInvalidIndex);
  // A descriptor that goes is no index channel.
  delete type->GetChannelDescriptorAt(1);
  EXPECT_EQ(type->HasIndexChannel(), 0);
}

}  // namespace
}  // namespace framesrv
