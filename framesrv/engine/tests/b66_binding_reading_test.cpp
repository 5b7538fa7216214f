// Reading logical records through a binding: visible records, segments,
// padding, checksums, damaged input, encrypted records, moving in a body and
// copying a record to another binding.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/binding_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
using test::counted_body;
using test::LogicalRecord;
using test::thrown_id;
using testsupport::Bytes;
using testsupport::from_hex;

// A V1 unit of hand-made visible records behind its label.
Bytes hand_made_v1_unit(const std::vector<Bytes>& visible_records, int max = 8192) {
  // The label comes first because the binding reads it before any visible record. A V1 label takes
  // 80 bytes, so the first visible record starts at offset 80. The records are appended exactly as
  // given, damaged lengths included; max is only what the label states, and nothing here holds the
  // records to it.
  Bytes unit = dlis::storage_unit_label(1, "V1.00", "RECORD", max, "READING SET");
  for (const Bytes& vr : visible_records) unit.insert(unit.end(), vr.begin(), vr.end());
  return unit;
}

// max is 64 bits wide because one test states 4294967295, which an int could not carry. The
// structure can be replaced by "FIXREC", which holds each visible record to the one length the
// label states.
Bytes hand_made_v2_unit(const std::vector<Bytes>& visible_records, int64_t max = 8192,
                        const char* structure = "RECORD") {
  dlis::LabelV2 label;
  label.structure = structure;
  label.max_record_length = max;
  label.set_identifier = "READING SET";
  Bytes unit = dlis::storage_unit_label_v2(label);
  for (const Bytes& vr : visible_records) unit.insert(unit.end(), vr.begin(), vr.end());
  return unit;
}

// The bodies are chosen for their lengths: an empty one, one of 2 bytes, odd ones of 13 and 255,
// and 300 and 1000, which are longer than the visible records of the layouts they are written in
// and so must be split.
std::vector<LogicalRecord> sample_records() {
  return {
      {true, 0, counted_body(40, 1)},    {true, 1, counted_body(300, 2)},
      {false, 0, counted_body(1000, 3)}, {false, 0, {}},
      {true, 3, counted_body(13, 4)},    {false, 0, counted_body(255, 5)},
      {false, 127, counted_body(2, 6)},
  };
}

class BindingReading : public test::BindingTest {
 protected:
  // Reads the first record and its whole body; the id thrown, or 0.
  uint32_t read_first_body(b66_Binding& binding, Bytes& body) {
    // The ASSERT inside the lambda leaves only the lambda, not the calling test, so a failed
    // search leaves body as the caller passed it and the test runs on.
    return thrown_id([&] {
      b66_RecordDescriptor d;
      ASSERT_EQ(binding.NextLogicalRecord(&d), 1);
      // The buffer is larger than the longest body used with this helper, 20,000 bytes, so one
      // call is enough to reach the end of the record.
      Bytes chunk(100000);
      int32_t end = 0;
      uint32_t left = 0;
      const uint32_t got = binding.ReadLogicalRecordBytes(chunk.data(), 100000, 0, &left, &end);
      // This is reached only when the read returned. If it throws, body keeps its former content,
      // which is how a caller can tell that a failed read gave nothing.
      body.assign(chunk.begin(), chunk.begin() + got);
    });
  }
};

TEST_F(BindingReading, EveryLayoutReadsBackRecordForRecord) {
  struct Case {
    const char* what;
    dlis::DlisLayout layout;
  };
  const Case cases[] = {
      {"V1 as wellio writes", {.max_visible_record_length = 256}},
      {"V1 as framesrv writes", {.max_visible_record_length = 200, .segment_align = 2}},
      {"V1 checksums and trailing lengths",
       {.max_visible_record_length = 128, .checksums = true, .trailing_lengths = true}},
      {"V2", {.max_visible_record_length = 256, .version = 2}},
      {"V2 checksums and trailing lengths",
       {.max_visible_record_length = 100,
        .checksums = true,
        .trailing_lengths = true,
        .version = 2}},
      {"V2 FIXREC", {.max_visible_record_length = 160, .version = 2, .fixrec = true}},
  };
  // parent_ is not cleared between layouts, so a message raised under one layout also fails the
  // check of those after it; the first layout named in the output is the one to look at.
  for (const Case& c : cases) {
    dlis::DlisFile file(c.layout);
    file.label(1, "READING SET").logical_file(1);
    add_records(file, sample_records());
    // One byte at a time stops at each possible place, 7 falls across segment ends at changing
    // offsets, and 4096 takes the longest body, 1000 bytes, in one call. A new binding for each
    // step starts again from the label.
    for (const uint32_t step : {1u, 7u, 4096u}) {
      std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
      const std::vector<LogicalRecord> expected =
          c.layout.version == 2 ? test::as_read_from_v2(sample_records()) : sample_records();
      // The last argument of read_records turns verification on, and it is set only where the
      // layout wrote checksums. A V2 unit does not give back all that the sample states, so its
      // expectation goes through as_read_from_v2 first.
      EXPECT_EQ(test::read_records(*binding, step, c.layout.checksums ? 1 : 0), expected)
          << c.what << ", reads of " << step;
    }
    EXPECT_TRUE(parent_.messages().empty()) << c.what;
  }
}

TEST_F(BindingReading, ASegmentLengthOutsideItsVisibleRecordIsRefused) {
  struct Case {
    Bytes continuation;
    uint32_t id;
    int length;  // what the message names
  };
  // Only the stated length changes; the segment really takes 16 bytes, 4 of header and 12 of body.
  // So 16 is right, 15 is one too few and 18 reaches two bytes past the end of the visible record.
  const auto continued = [](uint16_t length) {
    return dlis::segment(dlis::kPredecessor, 5, counted_body(12, 12), {.length = length});
  };
  // A record begun in one visible record goes on in the next, whose segment
  // of 12 body bytes states this length.
  const Case cases[] = {{continued(16), 0, 0},
                        {continued(15), B66::BadSegmentLength, 15},
                        {continued(18), B66::BadSegmentLength, 18},
                        // A header cut off by the end of its visible record.
                        {from_hex("00 10"), B66::BadSegmentLength, 2}};
  for (const Case& c : cases) {
    // The successor bit on the first segment makes the record go on, so the binding has to look
    // for the continuation in the second visible record.
    const Bytes unit = hand_made_v1_unit(
        {dlis::visible_record({dlis::segment(dlis::kSuccessor, 5, counted_body(12))}),
         dlis::visible_record({c.continuation})});
    std::unique_ptr<b66_Binding> binding = reader_of(unit);
    Bytes body;
    // Cleared for each case, so that the message looked at below cannot be one left by the case
    // before.
    parent_.clear();
    EXPECT_EQ(read_first_body(*binding, body), c.id) << c.length;
    if (c.id == 0) {
      // The continuation counts from 12, where the first segment stopped, so the two parts joined
      // are the same as one run of 24 bytes.
      EXPECT_EQ(body, counted_body(24)) << c.length;
      continue;
    }
    // For the cut-off header the message names 2, the bytes that were left in the visible record,
    // and not the 16 that those two bytes would spell as a length.
    EXPECT_EQ(parent_.messages().back().text,
              "Invalid logical record segment length, " + std::to_string(c.length) + ".");
  }
}

TEST_F(BindingReading, ADamagedSegmentLosesTheRestOfItsVisibleRecordOnly) {
  // The second segment of the first visible record states a length past its
  // end: the record behind it is lost, the next visible record's is read.
  const Bytes unit = hand_made_v1_unit(
      {dlis::visible_record({dlis::segment(0, 1, counted_body(12, 1)),
                             dlis::segment(0, 2, counted_body(12, 2), {.length = 200}),
                             dlis::segment(0, 3, counted_body(12, 3))}),
       dlis::visible_record({dlis::segment(dlis::kExplicitlyFormatted, 4, counted_body(12, 4))})});
  std::unique_ptr<b66_Binding> binding = reader_of(unit);
  // The second segment begins 20 bytes into its visible record and only 32 bytes remain, so a
  // length of 200 cannot hold. With no length to trust there is no way to find the third segment,
  // and reading takes up again at the next visible record's header.
  const std::vector<LogicalRecord> expected = {{false, 1, counted_body(12, 1)},
                                               {true, 4, counted_body(12, 4)}};
  EXPECT_EQ(test::read_records(*binding), expected);
  EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{B66::BadSegmentLength});
}

TEST_F(BindingReading, AContinuationMetWhileSearchingIsPassedOver) {
  // The first two segments carry the predecessor bit, but the record they continue has no
  // beginning in this unit. Only the third, without that bit, can start a record.
  const Bytes unit = hand_made_v1_unit({dlis::visible_record(
      {dlis::segment(dlis::kPredecessor | dlis::kSuccessor, 1, counted_body(12)),
       dlis::segment(dlis::kPredecessor, 1, counted_body(12)),
       dlis::segment(0, 2, counted_body(20, 9))})});
  std::unique_ptr<b66_Binding> binding = reader_of(unit);
  // The orphaned segments give neither a record of their own nor bytes at the front of the one
  // that follows.
  const std::vector<LogicalRecord> expected = {{false, 2, counted_body(20, 9)}};
  EXPECT_EQ(test::read_records(*binding), expected);
}

TEST_F(BindingReading, ARecordFoundAtHandIsOneNothingWasReadFor) {
  const Bytes unit =
      hand_made_v1_unit({dlis::visible_record({dlis::segment(0, 1, counted_body(12, 1)),
                                               dlis::segment(0, 2, counted_body(12, 2))}),
                         dlis::visible_record({dlis::segment(0, 3, counted_body(12, 3)),
                                               dlis::segment(0, 4, counted_body(12, 4))})});
  std::unique_ptr<b66_Binding> binding = reader_of(unit);
  b66_RecordDescriptor d;
  std::vector<std::pair<int, bool>> found;
  // The size test ends the repeating: once the record of type 3 has been given twice, found holds
  // four entries and the branch is not taken again, so a record that kept coming back could not
  // hold the loop here through this branch.
  while (binding->NextLogicalRecord(&d) == 1) {
    found.emplace_back(d.type, binding->FoundAtHand());
    if (d.type != 3 || found.size() > 3) continue;
    // Given again: not counted as found at hand.
    binding->RereadLogicalRecord();
    ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
    found.emplace_back(d.type, binding->FoundAtHand());
  }
  // Records 1 and 3 open a visible record that had to be read first; 2 and 4 lie behind them in
  // the same one. The second entry for 3 needs no reading either, yet it is false because the
  // record was given before.
  const std::vector<std::pair<int, bool>> expected = {
      {1, false}, {2, true}, {3, false}, {3, false}, {4, true}};
  EXPECT_EQ(found, expected);
  // The end of the data is no record found.
  EXPECT_FALSE(binding->FoundAtHand());
}

TEST_F(BindingReading, PaddingIsTakenFromTheEndOfTheBody) {
  struct Case {
    const char* what;
    int version;
    Bytes segment;
    std::size_t body;  // bytes of counted_body(…) the record gives; -1: lost
    bool encrypted;
  };
  // Nine body bytes and three pad bytes make 12. The last pad byte is the count: 3 leaves 9 bytes
  // of body, 5 takes two body bytes as well and leaves 7, and 200 would leave 12 - 200, below
  // zero.
  const auto v1 = [](uint8_t attributes, const Bytes& pad) {
    return dlis::segment(attributes, 0, counted_body(9), {.pad_bytes = pad});
  };
  // The options are copied so that each V2 case names only what follows the padding. A checksum
  // and a trailing length stand behind the pad count, so the binding must step back over them
  // before it reads the count.
  const auto v2 = [](const dlis::SegmentOptions& options) {
    dlis::SegmentOptions o = options;
    o.version = 2;
    o.pad = 6;
    return dlis::segment(0, 0, counted_body(10), o);
  };
  const Case cases[] = {
      {"V1, last pad byte 3", 1, v1(0, {0, 0, 3}), 9, false},
      {"V1, last pad byte 5 counts body bytes", 1, v1(0, {0, 0, 5}), 7, false},
      // A pad count past the segment's start leaves less than nothing.
      {"V1, pad count 200", 1, v1(0, {0, 0, 200}), 0, false},
      // The pad byte of an encrypted V1 segment is part of what was
      // encrypted: it is not read, and the record stands.
      {"V1 encrypted, pad count 200", 1, v1(dlis::kEncryption, {0, 0, 200}), 0, true},
      {"V2, pad count at the end", 2, v2({}), 10, false},
      {"V2, before the checksum", 2, v2({.checksum = true}), 10, false},
      {"V2, before the trailing length", 2, v2({.trailing_length = true}), 10, false},
      {"V2, before both", 2, v2({.checksum = true, .trailing_length = true}), 10, false},
  };
  for (const Case& c : cases) {
    const Bytes unit = c.version == 1 ? hand_made_v1_unit({dlis::visible_record({c.segment})})
                                      : hand_made_v2_unit({dlis::visible_record_v2({c.segment})});
    std::unique_ptr<b66_Binding> binding = reader_of(unit);
    parent_.clear();
    // Verification is on, so the cases with a checksum also show that the sum is taken over the
    // padded segment and still agrees.
    const std::vector<LogicalRecord> records = test::read_records(*binding, 4096, 1);
    // The case's name takes part in the test: "200" in it marks a record that must be lost, unless
    // it is encrypted. A new or renamed case has to keep to this.
    const bool lost = std::string(c.what).find("200") != std::string::npos && !c.encrypted;
    if (lost) {
      EXPECT_TRUE(records.empty()) << c.what;
      EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{B66::BadSegmentLength}) << c.what;
      continue;
    }
    ASSERT_EQ(records.size(), 1u) << c.what;
    // The encrypted record is found and marked, but its expected body has length 0, because no
    // bytes of it are given out.
    EXPECT_EQ(records[0].encrypted, c.encrypted) << c.what;
    EXPECT_EQ(records[0].body, counted_body(c.body)) << c.what;
  }
}

TEST_F(BindingReading, TheChecksumTurnsItsSumRoundAndIsVerifiedOnlyWhenAsked) {
  std::unique_ptr<b66_Binding> binding = make_binding();
  struct Case {
    Bytes bytes;
    uint16_t sum;
  };
  // With the low byte first, 01 00 is 0x0001, and turned left by one bit it is 2; 00 80 is 0x8000,
  // whose top bit comes round to give 1. For four FF bytes the second addition overflows, and only
  // adding the carry back in keeps the sum at 0xFFFF. No bytes give 0.
  const Case cases[] = {
      {from_hex("01 00"), 2}, {from_hex("00 80"), 1}, {from_hex("FF FF FF FF"), 0xFFFF}, {{}, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(binding->Checksum(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())), c.sum)
        << testsupport::to_hex(c.bytes);
  }
  // The sum is taken over pairs of bytes, so an odd count is refused rather than filled up. The
  // temporary from from_hex lives until the call has ended, so the pointer stays valid throughout.
  EXPECT_EQ(thrown_id([&] { binding->Checksum(from_hex("01 02 03").data(), 3); }),
            B66::ChecksumBadCount);
  EXPECT_EQ(parent_.messages().back().text,
            "Attempt to compute checksum of odd number of bytes, 3");

  // The fixture builder's sum agrees; a wrong one is refused only under
  // verification.
  const Bytes unit = hand_made_v1_unit(
      {dlis::visible_record({dlis::segment(0, 1, counted_body(20), {.checksum = true})}),
       dlis::visible_record(
           {dlis::segment(0, 2, counted_body(20), {.checksum = true, .checksum_value = 0x1234})})});
  const std::vector<LogicalRecord> both = {{false, 1, counted_body(20)},
                                           {false, 2, counted_body(20)}};
  // With verification off the wrong value 0x1234 goes unnoticed and both bodies come back. Each of
  // the two readings gets a file name of its own.
  EXPECT_EQ(test::read_records(*reader_of(unit, "a.dlis"), 4096, 0), both);
  parent_.clear();
  // Under verification only the first record is left. The second is not handed over with a
  // warning: its body is withheld and the error is raised once.
  EXPECT_EQ(test::read_records(*reader_of(unit, "b.dlis"), 4096, 1),
            std::vector<LogicalRecord>(both.begin(), both.begin() + 1));
  EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{B66::ChecksumError});
}

TEST_F(BindingReading, ABodyReadToItsLastByteEndsInThatCall) {
  // Of a visible record's 64 bytes, 4 go to its header and 4 to the segment header, which leaves
  // 56 for the body. The record of 100 bytes is therefore split into 56 and 44.
  dlis::DlisFile file({.max_visible_record_length = 64});
  file.label().iflr(0, counted_body(100));
  std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
  b66_RecordDescriptor d;
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  Bytes body(100);
  uint32_t left = 0;
  int32_t end = 0;
  // The first segment holds 56 bytes: 30 read leave 26.
  EXPECT_EQ(binding->ReadLogicalRecordBytes(body.data(), 30, 0, &left, &end), 30u);
  EXPECT_EQ(left, 26u);
  EXPECT_EQ(end, 0);
  // The 70 bytes are the 26 left in the first segment and the 44 of the second, so the call
  // crosses into the next visible record by itself. The end is told in this same call and not only
  // by a later empty read.
  EXPECT_EQ(binding->ReadLogicalRecordBytes(body.data() + 30, 70, 0, &left, &end), 70u);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(body, counted_body(100));
  // Reading on after the end is allowed: it gives no bytes and says again that the record has
  // ended.
  EXPECT_EQ(binding->ReadLogicalRecordBytes(body.data(), 10, 0, &left, &end), 0u);
  EXPECT_EQ(end, 1);
}

TEST_F(BindingReading, ALongRecordsVisibleRecordsGoOnceTheNextRecordBegins) {
  // 20,000 bytes over some 360 visible records of 64 bytes, then a short
  // record: only a few visible records stay with the binding.
  dlis::DlisFile file({.max_visible_record_length = 64});
  file.label().eflr(3, counted_body(20000, 1)).eflr(3, counted_body(30, 2));
  std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
  Bytes body;
  ASSERT_EQ(read_first_body(*binding, body), 0u);
  EXPECT_EQ(body, counted_body(20000, 1));
  // At 56 body bytes each, 20,000 bytes need 358 visible records. They stay while the record is
  // current, because it was read with the way back left open and a seek may return to its first
  // byte.
  EXPECT_GT(binding->QryVisibleRecordsKept(), 300u);
  b66_RecordDescriptor d;
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  // Beginning the next record gives up the way back into the long one, so its visible records can
  // go. Without this, memory would grow with the length of the data and not with that of one
  // record.
  EXPECT_LE(binding->QryVisibleRecordsKept(), 16u);
  Bytes second(30);
  uint32_t left = 0;
  int32_t end = 0;
  EXPECT_EQ(binding->ReadLogicalRecordBytes(second.data(), 30, 0, &left, &end), 30u);
  // The second body is read after the release, which shows that the visible record it lies in was
  // not let go with the others.
  EXPECT_EQ(second, counted_body(30, 2));
  EXPECT_EQ(binding->NextLogicalRecord(&d), 0);
}

TEST_F(BindingReading, AWholeBodyAtHandIsOneSegmentsNotYetTaken) {
  // 30 bytes in one segment, then 100 in two (the first segment holds 56).
  dlis::DlisFile file({.max_visible_record_length = 64});
  file.label().iflr(0, counted_body(30)).iflr(0, counted_body(100));
  std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
  b66_RecordDescriptor d;
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  // The whole body is at hand when the record lies in one segment and nothing of it has been
  // taken. The answer is its length, and 0 means it must be read with ReadLogicalRecordBytes.
  EXPECT_EQ(binding->WholeBodyAtHand(), 30u);
  Bytes body(100);
  uint32_t left = 0;
  int32_t end = 0;
  EXPECT_EQ(binding->ReadLogicalRecordBytes(body.data(), 10, 0, &left, &end), 10u);
  // Ten bytes are gone, and the 20 left are no longer a whole body, so the answer is 0 and not 20.
  EXPECT_EQ(binding->WholeBodyAtHand(), 0u);
  binding->RereadLogicalRecord();
  // After RereadLogicalRecord there is no current record until NextLogicalRecord gives it again;
  // only then are the 30 bytes at hand once more.
  EXPECT_EQ(binding->WholeBodyAtHand(), 0u);
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  EXPECT_EQ(binding->WholeBodyAtHand(), 30u);
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  // A body split over segments does not lie in one piece, so it is not offered whole, though
  // nothing of it has been taken yet.
  EXPECT_EQ(binding->WholeBodyAtHand(), 0u);
  EXPECT_EQ(binding->ReadLogicalRecordBytes(body.data(), 100, 0, &left, &end), 100u);
  EXPECT_EQ(body, counted_body(100));
}

TEST_F(BindingReading, AWholeBodyTakenAtOnceLeavesTheRecordAsReadingItDoes) {
  // The body taken whole, or read with ReadLogicalRecordBytes: what the
  // record answers next is the same either way.
  dlis::DlisFile file({.max_visible_record_length = 64});
  file.label().iflr(0, counted_body(30)).iflr(0, counted_body(12, 7));
  // left starts at 9 and end at 0, values the calls must change, so a call that leaves them unset
  // cannot pass for one that reports the end.
  struct Answers {
    Bytes body;
    uint32_t more = 0;
    uint32_t left = 9;
    int32_t end = 0;
    uint32_t back = 0;
    Bytes again;
    Bytes next;
  };
  // The lambda returns a value, so it can use only the EXPECT macros; a fatal ASSERT needs a
  // function that returns nothing.
  auto read = [&](bool whole) {
    std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
    b66_RecordDescriptor d;
    Answers a;
    EXPECT_EQ(binding->NextLogicalRecord(&d), 1);
    a.body.resize(30);
    if (whole) {
      EXPECT_EQ(binding->WholeBodyAtHand(), 30u);
      // The call returns only a pointer, so the length has to come from WholeBodyAtHand, asked
      // before the body is taken. The bytes are copied out at once, before the binding is used
      // again.
      const uint8_t* body = binding->TakeWholeBodyAtHand(0);
      std::copy(body, body + 30, a.body.begin());
    } else {
      uint32_t left = 0;
      int32_t end = 0;
      EXPECT_EQ(binding->ReadLogicalRecordBytes(a.body.data(), 30, 0, &left, &end), 30u);
    }
    Bytes rest(10);
    a.more = binding->ReadLogicalRecordBytes(rest.data(), 10, 0, &a.left, &a.end);
    // Going back by 40 from offset 30 stops at the start and answers 30. Had taking the body whole
    // not moved the position, the answer here would be 0.
    a.back = binding->SeekInLogicalRecord(40, 1, 0);
    a.again.resize(30);
    uint32_t left = 0;
    int32_t end = 0;
    binding->ReadLogicalRecordBytes(a.again.data(), 30, 0, &left, &end);
    // Moving on after the seek and second read shows that taking the body whole did not upset
    // where the next record begins.
    EXPECT_EQ(binding->NextLogicalRecord(&d), 1);
    a.next.resize(12);
    binding->ReadLogicalRecordBytes(a.next.data(), 12, 0, &left, &end);
    return a;
  };
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "taken whole" : "read");
    const Answers a = read(whole);
    EXPECT_EQ(a.body, counted_body(30));
    EXPECT_EQ(a.more, 0u);
    EXPECT_EQ(a.left, 0u);
    EXPECT_EQ(a.end, 1);
    EXPECT_EQ(a.back, 30u);
    EXPECT_EQ(a.again, counted_body(30));
    EXPECT_EQ(a.next, counted_body(12, 7));
  }
}

TEST_F(BindingReading, AnEncryptedRecordGivesNoBytes) {
  // The first two bytes of the packet state its size, 4, which counts themselves. The eight bytes
  // behind it are the encrypted body.
  const Bytes unit = hand_made_v1_unit(
      {dlis::visible_record({dlis::segment(dlis::kEncryption | dlis::kEncryptionPacket, 4,
                                           from_hex("00 04 AB CD 01 02 03 04 05 06 07 08")),
                             dlis::segment(0, 5, counted_body(12))})});
  std::unique_ptr<b66_Binding> binding = reader_of(unit);
  b66_RecordDescriptor d;
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  EXPECT_EQ(d.encrypted, 1);
  EXPECT_EQ(d.undecryptable, 1);
  EXPECT_EQ(d.type, 4);
  EXPECT_EQ(d.packet.size, 4u);
  // The segment does lie whole in the buffer, but an encrypted body is never offered, so a caller
  // that takes this shortcut gets no encrypted bytes either.
  EXPECT_EQ(binding->WholeBodyAtHand(), 0u);
  Bytes body(50);
  uint32_t left = 9;
  int32_t end = 0;
  // The record answers like an empty one: no bytes, nothing left and the end reached. A loop that
  // reads until the end therefore stops without treating encryption as a special case.
  EXPECT_EQ(binding->ReadLogicalRecordBytes(body.data(), 50, 0, &left, &end), 0u);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(binding->SeekInLogicalRecord(5, 0, 0), 0u);
  // The next record is found as usual, so a caller can pass over encrypted records without raising
  // an error.
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  EXPECT_EQ(d.type, 5);
}

TEST_F(BindingReading, DamagedVisibleRecordsAreReportedAndPassedOver) {
  const Bytes good = dlis::visible_record({dlis::segment(0, 9, counted_body(12, 9))});
  struct Case {
    const char* what;
    Bytes unit;
    std::vector<uint32_t> ids;
  };
  Bytes ffff = from_hex("FF FF FF 01");
  // Each damaged unit also holds one sound record whose body counts from 9. It must come out last,
  // and the ids must match exactly, in number and order. In the third case the stated 36 covers 20
  // bytes that are read and 16 that are not; those 16 begin with 00 10 and pass for a visible
  // record of length 16, whose first segment then states a length of 1.
  const Case cases[] = {
      // Its four bytes are passed over and the next four read as a header.
      {"V1 length 0xFFFF", hand_made_v1_unit({ffff, good}, 1024), {B66::VisibleRecordTooBig}},
      // A length that does not cover its header holds nothing.
      {"V1 length 2", hand_made_v1_unit({from_hex("00 02 FF 01"), good}), {B66::NullVisibleRecord}},
      // Read up to the maximum; the rest is met as the next header (a record
      // of 12 more bytes here).
      {"V1 longer than the maximum",
       hand_made_v1_unit(
           {dlis::visible_record({dlis::segment(0, 1, counted_body(12))}, {.length = 36}),
            dlis::segment(0, 2, counted_body(12)), good},
           20),
       {B66::VisibleRecordTooBig, B66::BadSegmentLength}},
      // A visible record of another length than the unit's fixed one.
      {"V2 FIXREC of another length",
       hand_made_v2_unit(
           {dlis::visible_record_v2({dlis::segment(0, 9, counted_body(18, 9), {.version = 2})}),
            from_hex("00 00 00 10 FF 02 00 00 00 01 00 01 00 00 00 10")},
           40, "FIXREC"),
       {B66::FIXRECViolated}},
  };
  for (const Case& c : cases) {
    parent_.clear();
    std::unique_ptr<b66_Binding> binding = reader_of(c.unit);
    const std::vector<LogicalRecord> records = test::read_records(*binding);
    // This must be an ASSERT, since back() and front() below are undefined on an empty list or
    // body.
    ASSERT_FALSE(records.empty()) << c.what;
    // The good visible record's body counts from 9.
    EXPECT_EQ(records.back().body.front(), 9) << c.what;
    EXPECT_EQ(parent_.ids(), c.ids) << c.what;
  }
}

TEST_F(BindingReading, AUnitThatEndsInsideARecordEndsTheRecord) {
  dlis::DlisFile file({.max_visible_record_length = 64});
  file.label().iflr(0, counted_body(100));
  // The whole second visible record is missing, or all of its header but
  // the last byte: the body read at the cut raises UnexpectedEndOfSU once
  // (the body was not taken for a whole one), and the record ends there.
  for (std::size_t kept : {0, 3}) {
    Bytes unit = file.bytes();
    // 80 bytes of label and 64 of the first visible record are kept. With kept at 0 the file ends
    // just where the next header should start; with 3 it ends inside those four bytes.
    unit.resize(80 + 64 + kept);
    std::unique_ptr<b66_Binding> binding = reader_of(unit);
    parent_.clear();
    Bytes body;
    EXPECT_EQ(read_first_body(*binding, body), B66::UnexpectedEndOfSU) << kept;
    // The first visible record still holds 56 good bytes, but the read asked for more and threw,
    // so the helper had no count to go by and body stays empty.
    EXPECT_EQ(body, Bytes{}) << kept;
    EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{B66::UnexpectedEndOfSU}) << kept;
    Bytes rest(100);
    uint32_t left = 0;
    int32_t end = 0;
    // The error is not raised a second time. After it the record counts as ended, so a caller that
    // goes on reading comes to a stop instead of meeting the same cut again.
    EXPECT_EQ(binding->ReadLogicalRecordBytes(rest.data(), 100, 0, &left, &end), 0u) << kept;
    EXPECT_EQ(end, 1) << kept;
    b66_RecordDescriptor d;
    EXPECT_EQ(binding->NextLogicalRecord(&d), 0) << kept;
  }

  // Half of it is there: the body read meets the cut visible record.
  Bytes unit = file.bytes();
  // Here the second header is whole and promises more than the 20 bytes that remain, so the cut is
  // met while the visible record itself is read and not while its header is looked for.
  unit.resize(80 + 64 + 20);
  std::unique_ptr<b66_Binding> binding = reader_of(unit, "cut.dlis");
  Bytes body;
  parent_.clear();
  EXPECT_EQ(read_first_body(*binding, body), B66::UnexpectedEndOfSU);
  EXPECT_EQ(parent_.messages().back().text,
            "Encountered unexpected end of storage unit on \"" + path_of("cut.dlis") + "\".");
}

TEST_F(BindingReading, SeekingMovesInsideTheBodyAndNoFurtherThanItsEnds) {
  dlis::DlisFile file({.max_visible_record_length = 64});
  file.label().iflr(0, counted_body(100)).iflr(1, counted_body(10, 50));
  std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
  b66_RecordDescriptor d;
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  // Offset 60 lies past the 56 bytes of the first segment, so the seek has to cross into the
  // second visible record. The answer is the distance moved.
  EXPECT_EQ(binding->SeekInLogicalRecord(60, 0, 0), 60u);
  Bytes bytes(10);
  uint32_t left = 0;
  int32_t end = 0;
  binding->ReadLogicalRecordBytes(bytes.data(), 10, 0, &left, &end);
  EXPECT_EQ(bytes, counted_body(10, 60));
  // Back by more than was read stops at the start.
  EXPECT_EQ(binding->SeekInLogicalRecord(500, 1, 0), 70u);
  binding->ReadLogicalRecordBytes(bytes.data(), 10, 0, &left, &end);
  EXPECT_EQ(bytes, counted_body(10));
  EXPECT_EQ(binding->SeekInLogicalRecord(5, 1, 0), 5u);
  binding->ReadLogicalRecordBytes(bytes.data(), 10, 0, &left, &end);
  EXPECT_EQ(bytes, counted_body(10, 5));
  // The last read ended at 15, so 85 of the 100 bytes remain. Going past the end stops there and
  // does not run into the next record.
  EXPECT_EQ(binding->SeekInLogicalRecord(1000, 0, 0), 85u);

  // Read again from its first byte, once more by NextLogicalRecord.
  binding->RereadLogicalRecord();
  // RereadLogicalRecord only sets the record up to be given again. Until NextLogicalRecord has
  // done so there is nothing to move in, so the seek is refused.
  EXPECT_EQ(thrown_id([&] { binding->SeekInLogicalRecord(1, 0, 0); }), B66::NoCurrentLogicalRecord);
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  EXPECT_EQ(d.type, 0);
  // The first record is already current, so reading on from here finds only the second.
  const std::vector<LogicalRecord> rest = test::read_records(*binding);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].type, 1);

  // Sequential reading keeps no way back.
  binding = reader_of(file.bytes(), "again.dlis");
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  // The 1 asks for sequential reading, which lets the binding drop what it has passed. From then
  // on both a seek backward and a reread are refused for this record.
  binding->ReadLogicalRecordBytes(bytes.data(), 10, 1, &left, &end);
  EXPECT_EQ(thrown_id([&] { binding->SeekInLogicalRecord(5, 1, 0); }), B66::RandomDisabled);
  EXPECT_EQ(thrown_id([&] { binding->RereadLogicalRecord(); }), B66::RandomDisabled);
  // Going forward is still allowed, and the two refused calls did not move the position: 90 of the
  // 100 bytes are left after the first 10.
  EXPECT_EQ(binding->SeekInLogicalRecord(1000, 0, 0), 90u);
}

TEST_F(BindingReading, DamageTheBindingMustNotTrustIsRefused) {
  struct Case {
    const char* what;
    Bytes unit;
    uint32_t id;
  };
  // In the first case the packet states 0x40, 64 bytes, where the segment's body has 4. In the
  // second it states 12: ten bytes are its own and the last two are the checksum, so it fits the
  // segment but not the body. In the third the pad count is 0x100, 256, in a segment with 14 bytes
  // behind its header.
  const Case cases[] = {
      // The packet states more bytes than its segment has.
      {"packet",
       hand_made_v1_unit({dlis::visible_record({dlis::segment(
           dlis::kEncryption | dlis::kEncryptionPacket, 0, from_hex("00 40 00 00"))})}),
       B66::BadPacketSize},
      // A packet that takes the room of the checksum.
      {"packet and checksum",
       hand_made_v1_unit({dlis::visible_record(
           {dlis::segment(dlis::kEncryption | dlis::kEncryptionPacket, 0,
                          from_hex("00 0C 00 00 00 00 00 00 00 00"), {.checksum = true})})}),
       B66::BadSegmentLength},
      // A V2 pad count larger than the segment.
      {"V2 pad count",
       hand_made_v2_unit({dlis::visible_record_v2({dlis::segment(
           0, 0, counted_body(10), {.pad_bytes = from_hex("00 00 01 00"), .version = 2})})}),
       B66::BadSegmentLength},
  };
  for (const Case& c : cases) {
    parent_.clear();
    std::unique_ptr<b66_Binding> binding = reader_of(c.unit);
    // No part of such a record is given out, and each case raises its one id and nothing more.
    EXPECT_TRUE(test::read_records(*binding).empty()) << c.what;
    EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{c.id}) << c.what;
  }
}

TEST_F(BindingReading, AVisibleRecordNoBufferCanHoldIsGivenUp) {
  // The label allows the largest length there is; a record claiming it
  // cannot be held, and the record behind its header is read.
  Bytes unit = hand_made_v2_unit(
      {from_hex("FF FF FF FF FF 02 00 00 00 01 00 01"),
       dlis::visible_record_v2({dlis::segment(0, 3, counted_body(12), {.version = 2})})},
      4294967295);
  std::unique_ptr<b66_Binding> binding = reader_of(unit);
  // Being within the label's limit does not save the first visible record. Only its 12 header
  // bytes are passed over, and the next is read in full. Its segment was built with type 3, but a
  // record read from this V2 unit has type 0.
  const std::vector<LogicalRecord> expected = {{false, 0, counted_body(12)}};
  EXPECT_EQ(test::read_records(*binding), expected);
  EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{B66::VisibleRecordTooBig});
}

TEST_F(BindingReading, CopyingCarriesTheBodyAndRefusesWhatItCannotCarry) {
  // V1: an encrypted record is not copied; a record is copied only as its
  // own kind.
  const Bytes v1 = hand_made_v1_unit(
      {dlis::visible_record({dlis::segment(dlis::kEncryption, 4, counted_body(12)),
                             dlis::segment(dlis::kExplicitlyFormatted, 5, counted_body(12))})});
  std::unique_ptr<b66_Binding> source = reader_of(v1);
  std::unique_ptr<b66_Binding> target = make_binding();
  open_new(*target, path_of("copy.dlis"), test::new_label(1, 1, kRecord, 1024));
  target->OpenLogicalFile(0, 1);
  b66_RecordDescriptor d;
  ASSERT_EQ(source->NextLogicalRecord(&d), 1);
  // The descriptor passed is the one just read, so the refusal comes from the record being
  // encrypted and not from a mismatch between the two.
  EXPECT_EQ(thrown_id([&] { source->CopyLogicalRecordBody(0, target.get(), &d); }),
            B66::NoCopyV1Undecryptable);
  ASSERT_EQ(source->NextLogicalRecord(&d), 1);
  b66_RecordDescriptor as_iflr = d;
  as_iflr.explicitly_formatted = 0;
  // A refused copy takes nothing from the source: the same record is copied just below with its
  // true descriptor, with no reread between.
  EXPECT_EQ(thrown_id([&] { source->CopyLogicalRecordBody(0, target.get(), &as_iflr); }),
            B66::IFLRForEFLRCopy);
  source->CopyLogicalRecordBody(0, target.get(), &d);
  target->CloseLogicalFile();
  // The target is closed and destroyed before its file is read, so that what it still held has
  // been written.
  target.reset();
  dlis::DlisFile expected({.max_visible_record_length = 1024, .segment_align = 2});
  expected.label(1, "TEST SET").eflr(5, counted_body(12));
  // The whole file is compared, label included, so the two refused copies must have left no byte
  // in the target.
  EXPECT_EQ(unit_bytes(path_of("copy.dlis")), expected.bytes());
}

TEST_F(BindingReading, AnEncryptedV2RecordIsCopiedUnreadWithItsPacket) {
  // The packet: its size, the producer code and four bytes of its own.
  const Bytes packet = from_hex("00 0A 00 00 01 00 AA BB CC DD");
  Bytes encrypted_body = packet;
  const Bytes secret = counted_body(30, 100);
  encrypted_body.insert(encrypted_body.end(), secret.begin(), secret.end());
  // Only kEncryption is set, without the kEncryptionPacket that the V1 cases add, and yet the
  // packet is found: the first two bytes give its size, 10, and the next four the producer code,
  // 256.
  const Bytes segment = dlis::segment(dlis::kEncryption, 0, encrypted_body, {.version = 2});
  const Bytes v2 = hand_made_v2_unit({dlis::visible_record_v2({segment})});
  std::unique_ptr<b66_Binding> source = reader_of(v2);
  std::unique_ptr<b66_Binding> target = make_binding();
  open_new(*target, path_of("copy.dlis"), test::new_label(2, 1, kRecord, 1024));
  target->OpenLogicalFile(0, 1);
  b66_RecordDescriptor d;
  ASSERT_EQ(source->NextLogicalRecord(&d), 1);
  EXPECT_EQ(d.packet.size, 10u);
  EXPECT_EQ(d.packet.producer_code, 256u);
  // Clearing encrypted asks for the record to be written in the clear. The source cannot decrypt
  // it, so it refuses, and the copy with the unchanged descriptor still succeeds afterwards.
  b66_RecordDescriptor plain = d;
  plain.encrypted = 0;
  EXPECT_EQ(thrown_id([&] { source->CopyLogicalRecordBody(0, target.get(), &plain); }),
            B66::NoDecryptUndecryptable);
  source->CopyLogicalRecordBody(0, target.get(), &d);
  target->CloseLogicalFile();
  target.reset();
  // The segment as it was read, in a visible record of the target's file.
  const Bytes expected = hand_made_v2_unit({dlis::visible_record_v2({segment})}, 1024);
  Bytes written = unit_bytes(path_of("copy.dlis"));
  // The first 128 bytes are left out on both sides, because the labels name different sets. What
  // follows must match byte for byte, packet and encrypted body alike.
  EXPECT_EQ(testsupport::to_hex(Bytes(written.begin() + 128, written.end())),
            testsupport::to_hex(Bytes(expected.begin() + 128, expected.end())));
}

TEST_F(BindingReading, RunsOfPlainRecordsAreCopiedAsRecordByRecordCopiesWriteThem) {
  // Frame-data records of many lengths (padded, odd, split over visible
  // records, longer than one), two EFLRs among them; written with and
  // without trailing lengths, copied into units with and without them.
  std::vector<LogicalRecord> records;
  const std::vector<std::size_t> lengths = {1, 2, 11, 12,  13, 40,  103, 104, 105,
                                            7, 3, 14, 200, 61, 999, 6,   8,   104};
  for (int round = 0; round < 6; ++round) {
    for (std::size_t k = 0; k < lengths.size(); ++k) {
      records.push_back({false, 0, counted_body(lengths[k], static_cast<uint8_t>(round + k))});
    }
    // The rounds 0 and 3 put in an EFLR, which a run of plain records may not take in, so a run
    // has to end there and start again behind it. The other rounds put in an IFLR of type 3.
    records.push_back({round % 3 == 0, 3, counted_body(30, static_cast<uint8_t>(round))});
  }
  for (int32_t version : {1, 2}) {
    // This changes records for good, which works because version 2 comes last. With the order
    // turned round, version 1 would be given the V2 form.
    if (version == 2) records = test::as_read_from_v2(records);
    for (uint32_t longest : {256u, 1024u}) {
      for (int32_t written_trailing : {0, 1}) {
        for (int32_t copied_trailing : {0, 1}) {
          SCOPED_TRACE(testing::Message() << "V" << version << " " << longest << " trailing "
                                          << written_trailing << copied_trailing);
          std::unique_ptr<b66_Binding> writer = make_binding();
          const std::string input = path_of("input.dlis");
          open_new(*writer, input, test::new_label(version, 1, kRecord, longest));
          writer->OpenLogicalFile(written_trailing, 1);
          test::write_records(*writer, records);
          writer->CloseLogicalFile();
          // The writer is destroyed before its file is opened as a source, so the input is
          // complete.
          writer.reset();

          // Record by record, and with the runs copied together.
          std::atomic<int> count{0};
          for (const char* name : {"by_record.dlis", "in_runs.dlis"}) {
            const bool runs = std::string(name) == "in_runs.dlis";
            std::unique_ptr<b66_Binding> source = make_binding();
            open_existing(*source, input);
            std::unique_ptr<b66_Binding> target = make_binding();
            open_new(*target, path_of(name), test::new_label(version, 1, kRecord, longest));
            target->OpenLogicalFile(copied_trailing, 1);
            b66_RecordDescriptor d;
            // Set to 1 beforehand, so that the test for 0 below can hold only when
            // NextLogicalRecord has written the field.
            d.explicitly_formatted = 1;
            while (source->NextLogicalRecord(&d) == 1) {
              // In both passes the record just found is copied singly. CopyPlainRecords then takes
              // over from the one after it, so leaving this out would drop the first record of
              // each run.
              source->CopyLogicalRecordBody(0, target.get(), &d);
              if (runs) {
                count.fetch_add(1);
                if (d.explicitly_formatted == 0) {
                  const int before = count.load();
                  const uint32_t copied =
                      source->CopyPlainRecords(0, target.get(), nullptr, &count);
                  // The shared count goes up by just what the call returns, so a caller watching
                  // it sees the same progress as one that adds up the results.
                  EXPECT_EQ(count.load(), before + static_cast<int>(copied));
                }
              }
              d = {};
              d.explicitly_formatted = 1;
            }
            target->CloseLogicalFile();
          }
          // Only the pass with runs counts, so the total shows that each record was copied once,
          // either singly or in a run.
          EXPECT_EQ(count.load(), static_cast<int>(records.size()));
          EXPECT_EQ(testsupport::to_hex(unit_bytes(path_of("in_runs.dlis"))),
                    testsupport::to_hex(unit_bytes(path_of("by_record.dlis"))));
          std::unique_ptr<b66_Binding> copy = make_binding();
          open_existing(*copy, path_of("in_runs.dlis"));
          // Equal files alone could both be wrong in the same way, so the copy is also read back
          // and held against the records first written.
          EXPECT_EQ(test::read_records(*copy), records);
        }
      }
    }
  }
}

TEST_F(BindingReading, ARunOfPlainRecordsStopsAtTheStopWord) {
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(1, "TEST SET");
  for (int k = 0; k < 5; ++k) file.iflr(0, counted_body(20, static_cast<uint8_t>(k)));
  std::unique_ptr<b66_Binding> source = reader_of(file.bytes());
  std::unique_ptr<b66_Binding> target = make_binding();
  open_new(*target, path_of("copy.dlis"), test::new_label(1, 1, kRecord, 1024));
  target->OpenLogicalFile(0, 1);
  b66_RecordDescriptor d;
  ASSERT_EQ(source->NextLogicalRecord(&d), 1);
  source->CopyLogicalRecordBody(0, target.get(), &d);
  std::atomic<int> stop{1};
  std::atomic<int> count{0};
  // A stop word already set before the call lets no record through, and the count stays as it was.
  EXPECT_EQ(source->CopyPlainRecords(0, target.get(), &stop, &count), 0u);
  EXPECT_EQ(count.load(), 0);
  // Going on: the second record is the next one read.
  stop = 0;
  // Five records less the one copied singly leave four. Getting all four shows that the stopped
  // call had not taken a record from the source and lost it.
  EXPECT_EQ(source->CopyPlainRecords(0, target.get(), &stop, &count), 4u);
  EXPECT_EQ(count.load(), 4);
  EXPECT_EQ(source->NextLogicalRecord(&d), 0);
}

}  // namespace
}  // namespace framesrv
