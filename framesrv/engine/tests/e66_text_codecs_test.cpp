/*
 * Pins the byte form of text, date, record and binary values in both directions, and what happens
 * when input, room or the requested code does not fit. encode_values and decode_values wrap
 * e66_Encode and e66_Decode and return the result, the status and the bytes, which the tests hold
 * against byte strings written out by hand. The direct path, e66_DecodeWhole, is instead held
 * against e66_Decode, so a change to either shows as a difference. Values are passed as untyped
 * pointers, so the code given with each call must match the slots behind it.
 */
#include "framesrv/engine/e66_text_codecs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framesrv/engine/e66_codec.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_print.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/message_tables.h"
#include "framesrv/engine/tests/codec_test_support.h"
#include "testsupport/rp66_codes.h"

namespace framesrv {
namespace {

namespace rp66 = testsupport::rp66;
using test::Bytes;
using test::engine_text;
using test::ExactBytes;
using test::Values;

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Compares the fields one by one, time zone and milliseconds included, so a date that lost either
// in a round trip does not pass as equal.
bool same_date(const e66_DTIME& a, const e66_DTIME& b) {
  return a.year == b.year && a.timeZone == b.timeZone && a.month == b.month && a.day == b.day &&
         a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
         a.milliseconds == b.milliseconds;
}

// What one call answered. Only encode_values fills `bytes`; after decode_values it stays empty and
// the values are found in the caller's slots.
struct Result {
  int32_t result = 0;
  e66_ConvertStatus status{};
  Bytes bytes;
};

// `code` names what the slots hold and `external` what is to be written; `room` is the whole
// output space. The returned bytes are cut to status.outputBytes, so comparing them with an
// expected string checks the count as well as the contents. `values` is not const because encoding
// may write to the caller's records, as it does for dates out of range.
Result encode_values(void* values, int32_t code, uint32_t count, int32_t external, size_t room,
                     int32_t pad = 0, int32_t version = 1) {
  ExactBytes out(Bytes(room, 0xEE));
  Result result;
  result.result = e66_Encode(nullptr, values, code, count, out.data(), out.size(), external, pad,
                             version, &result.status);
  result.bytes = out.bytes();
  result.bytes.resize(result.status.outputBytes);
  return result;
}

// `code` names the form of the input bytes and `requested` the form wanted in the slots. `count`
// is an upper limit: fewer elements are read when the input ends early, and status.elements tells
// how many.
Result decode_values(const Bytes& bytes, int32_t code, uint32_t count, void* values,
                     int32_t requested, int32_t version = 1) {
  ExactBytes in(bytes);
  Result result;
  result.result = e66_Decode(nullptr, in.data(), in.size(), code, count, values, requested, version,
                             &result.status);
  return result;
}

// The pad is a minimum width that the length field counts as well: "AB" padded to 8 gives length
// 8, two letters and six zero bytes. IDENT and UNITS have a one-byte length, so both text and pad
// stop at 255, and a pad of 400 around "m" gives 0xFF, the letter and 254 zeros. ASCII lengths
// past 127 take two bytes with the top bit set: 200 is 0xC8, written 0x80 0xC8.
TEST(TextCodecs, TextsAreWrittenWithTheirLengthsAndPadding) {
  const std::string long_text(300, 'x');
  const std::string ascii_text(200, 'y');
  struct Case {
    const char* what;
    int32_t code;
    const char* text;  // null: an empty slot
    int32_t pad;
    Bytes bytes;
  };
  const Case cases[] = {
      {"padded to 8", IDENT, "AB", 8, {0x08, 0x41, 0x42, 0, 0, 0, 0, 0, 0}},
      {"300 characters are cut to 255", IDENT, long_text.c_str(), 0,
       concat({0xFF}, text_bytes(std::string(255, 'x')))},
      {"a pad past 255", UNITS, "m", 400, concat({0xFF, 'm'}, Bytes(254, 0))},
      {"200 characters take a 2-byte length", ASCII, ascii_text.c_str(), 0,
       concat({0x80, 0xC8}, text_bytes(ascii_text))},
      {"padded ASCII", ASCII, "A", 3, {0x03, 'A', 0, 0}},
      {"units", UNITS, "m/s", 0, {0x03, 'm', '/', 's'}},
      {"an empty slot", IDENT, nullptr, 0, {0x00}},
      {"an empty slot, padded", ASCII, nullptr, 2, {0x02, 0, 0}},
  };
  for (const Case& c : cases) {
    char* slot = c.text != nullptr ? engine_text(c.text) : nullptr;
    // The room is exactly the size of the expected bytes, so an encoding even one byte longer
    // would not fit and would fail the checks below.
    const Result written = encode_values(&slot, c.code, 1, c.code, c.bytes.size(), c.pad);
    EXPECT_EQ(written.result, 1) << c.what;
    EXPECT_EQ(written.bytes, c.bytes) << c.what;
    EXPECT_EQ(written.status.elements, 1u) << c.what;
    // The input is counted in slots, one pointer here, whatever the length of the text and even
    // when the slot is empty.
    EXPECT_EQ(written.status.inputBytes, sizeof(char*)) << c.what;
    // Count 0 because the block is the text itself and not an array of text slots. The empty slot
    // has nothing to release.
    if (slot != nullptr) e66_FreeValues(nullptr, slot, ASCII, 0);
  }
}

// Decoding neither cuts at a blank nor changes case, even when IDENT is requested; those rules
// belong to conversion on the way out (see TextsConvertOnlyToTexts).
TEST(TextCodecs, TextsReadAsTheyStandWhicheverTextCodeIsAsked) {
  for (int32_t requested : {IDENT, ASCII, UNITS}) {
    Values texts(requested, 2);
    // Two elements in six bytes: length 4 with "ab c", then length 0. The second reads as an empty
    // text and not as a null slot, so an empty slot that is written and read back does not come
    // back null.
    const Bytes bytes = {0x04, 'a', 'b', ' ', 'c', 0x00};
    const Result read = decode_values(bytes, IDENT, 2, texts.data(), requested);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.status.elements, 2u);
    EXPECT_EQ(read.status.inputBytes, 6u);
    EXPECT_EQ(read.status.outputBytes, 2 * sizeof(char*));
    EXPECT_STREQ(texts.at<char*>(0), "ab c");
    EXPECT_STREQ(texts.at<char*>(1), "");
  }
  Values ascii(ASCII, 1);
  const Bytes long_ascii = concat({0x80, 0xC8}, text_bytes(std::string(200, 'z')));
  // The 202 bytes are the two length bytes and the 200 characters.
  EXPECT_EQ(decode_values(long_ascii, ASCII, 1, ascii.data(), ASCII).status.inputBytes, 202u);
  EXPECT_EQ(std::strlen(ascii.at<char*>(0)), 200u);
}

TEST(TextCodecs, AnElementCutShortIsNotRead) {
  Values texts(IDENT, 2);
  // The second element announces five characters and only two follow. Reading stops in front of
  // its length byte, so inputBytes is 2, the size of the first element, and the second slot stays
  // null.
  const Result read = decode_values({0x01, 'A', 0x05, 'B', 'C'}, IDENT, 2, texts.data(), IDENT);
  EXPECT_EQ(read.status.elements, 1u);
  EXPECT_EQ(read.status.inputBytes, 2u);
  EXPECT_EQ(read.status.message, E66::FewerElements);
  EXPECT_EQ(texts.at<char*>(1), nullptr);

  char* slots[2] = {engine_text("ABC"), engine_text("DEF")};
  // Each text needs four bytes. With room for six the first fits, and the two bytes left over are
  // not used for part of the second.
  const Result written = encode_values(slots, IDENT, 2, IDENT, 6);
  EXPECT_EQ(written.status.elements, 1u);
  EXPECT_EQ(written.bytes, (Bytes{0x03, 'A', 'B', 'C'}));
  free_ident_text(nullptr, &slots[0]);
  free_ident_text(nullptr, &slots[1]);
}

// Decoding into slots that already hold texts reuses a block if the new text and its terminator
// fit: "xyz" needs 4 bytes and goes into the long text's block, while "12345" needs 6 and the
// block of "ab" holds 3. Code that keeps a pointer to a slot's text across a decode must therefore
// expect it to be replaced.
TEST(TextCodecs, ASlotsBlockIsWrittenIntoOnlyWhenTheTextFits) {
  Values texts(ASCII, 2);
  char* roomy = engine_text("plenty of room here");
  char* tight = engine_text("ab");
  texts.at<char*>(0) = roomy;
  texts.at<char*>(1) = tight;
  const Bytes bytes = {0x03, 'x', 'y', 'z', 0x05, '1', '2', '3', '4', '5'};
  ASSERT_EQ(decode_values(bytes, ASCII, 2, texts.data(), ASCII).status.elements, 2u);
  EXPECT_EQ(texts.at<char*>(0), roomy);
  EXPECT_STREQ(roomy, "xyz");
  EXPECT_NE(texts.at<char*>(1), tight) << "the old block was too small and was replaced";
  EXPECT_STREQ(texts.at<char*>(1), "12345");
}

TEST(TextCodecs, TextsConvertOnlyToTexts) {
  int32_t numbers[2] = {0x11111111, 0x22222222};
  // A text is refused before anything is stored. The two numbers fill the space of one 8-byte
  // pointer, so a slot written by mistake would change the first of them.
  const Result read = decode_values({0x01, 'A'}, IDENT, 1, numbers, SLONG);
  EXPECT_EQ(read.result, 0);
  EXPECT_EQ(read.status.elements, 0u);
  EXPECT_EQ(numbers[0], 0x11111111) << "no text slot was written into the numbers";
  const Result written = encode_values(numbers, SLONG, 1, ASCII, 8);
  EXPECT_EQ(written.result, 0);
  EXPECT_EQ(written.status.outputBytes, 0u);

  // Texts of another text code are converted before they are written.
  char* ascii = engine_text("Two words");
  // Conversion to IDENT ends at the first blank and turns to upper case, so "Two words" becomes
  // "TWO" with length 3. It works on a copy, as the check on `ascii` below shows.
  EXPECT_EQ(encode_values(&ascii, ASCII, 1, IDENT, 8).bytes, (Bytes{0x03, 'T', 'W', 'O'}));
  char* ident = engine_text("two words");
  // Towards ASCII nothing is cut or changed: the blank and the lower case survive, and the length
  // is 9.
  EXPECT_EQ(encode_values(&ident, IDENT, 1, ASCII, 16).bytes,
            concat({0x09}, text_bytes("two words")));
  EXPECT_STREQ(ascii, "Two words") << "the caller's text stays as it was";
  free_ascii_text(nullptr, &ascii);
  free_ident_text(nullptr, &ident);

  // A date is written as its text.
  e66_DTIME date{98, 0, 1, 2, 2, 3, 55, 0};
  // Year 98 counts from 1900 and prints as 1998. The text is 20 characters long, which is the
  // length byte in front.
  EXPECT_EQ(encode_values(&date, DTIME, 1, ASCII, 32).bytes,
            concat({20}, text_bytes("Jan 02 02:03:55 1998")));
}

// Date tests run with the message tables registered, because
// FieldsOutOfRangeAreCorrectedWithAWarning compares the warnings word for word.
class DateCodec : public testing::Test {
 protected:
  void SetUp() override { register_message_tables(); }
};

// The second byte holds two fields: time zone 2 in the high four bits and month 1 in the low four
// give 0x21. Milliseconds are the last two bytes, high byte first: 500 is 0x01F4.
TEST_F(DateCodec, DatesReadAndWriteTheirEightBytes) {
  e66_DTIME date{98, 2, 1, 2, 2, 3, 55, 500};
  const Bytes bytes = {98, 0x21, 2, 2, 3, 55, 0x01, 0xF4};
  // Checks the hand-written bytes against the test support's own encoder, which takes the full
  // year 1998 where the engine's record holds 98.
  EXPECT_EQ(rp66::encode(rp66::DTIME, {rp66::DateTime{1998, 2, 1, 2, 2, 3, 55, 500}}), bytes);
  const Result written = encode_values(&date, DTIME, 1, DTIME, 8);
  EXPECT_EQ(written.bytes, bytes);
  EXPECT_EQ(written.status.inputBytes, sizeof(e66_DTIME));
  e66_DTIME read{};
  const Result decoded = decode_values(bytes, DTIME, 1, &read, DTIME);
  EXPECT_EQ(decoded.status.outputBytes, sizeof(e66_DTIME));
  EXPECT_TRUE(same_date(read, date));

  Values texts(ASCII, 1);
  ASSERT_EQ(decode_values(bytes, DTIME, 1, texts.data(), ASCII).result, 1);
  // The text form has no place for the time zone or the 500 milliseconds, so a date turned into
  // text loses both.
  EXPECT_STREQ(texts.at<char*>(0), "Jan 02 02:03:55 1998");
}

// A bad field does not stop the encoding: it is replaced, month and day by 1 and the others by 0,
// with one warning line each in field order. In the last case month 13 becomes 1 and shares its
// byte with time zone 15, giving 0xF1, while 65535 milliseconds pass unchanged and without a
// warning.
TEST_F(DateCodec, FieldsOutOfRangeAreCorrectedWithAWarning) {
  struct Case {
    const char* what;
    e66_DTIME date;
    Bytes bytes;
    std::string warnings;
  };
  const Case cases[] = {
      {"month 0",
       {98, 0, 0, 2, 0, 0, 0, 0},
       {98, 0x01, 2, 0, 0, 0, 0, 0},
       "Month value 0 invalid. Value 1 used instead.\n"},
      {"hour 24",
       {98, 0, 1, 2, 24, 0, 0, 0},
       {98, 0x01, 2, 0, 0, 0, 0, 0},
       "Hour value 24 invalid. Value 0 used instead.\n"},
      {"everything at once",
       {0, 15, 13, 32, 25, 60, 61, 65535},
       {0, 0xF1, 1, 0, 0, 0, 0xFF, 0xFF},
       "Month value 13 invalid. Value 1 used instead.\n"
       "Day value 32 invalid. Value 1 used instead.\n"
       "Hour value 25 invalid. Value 0 used instead.\n"
       "Minute value 60 invalid. Value 0 used instead.\n"
       "Second value 61 invalid. Value 0 used instead.\n"},
  };
  for (const Case& c : cases) {
    // Encoding writes the corrections back into the record it is given, so each case works on a
    // copy of its constant entry.
    e66_DTIME date = c.date;
    testing::internal::CaptureStderr();
    const Result written = encode_values(&date, DTIME, 1, DTIME, 8);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warnings) << c.what;
    EXPECT_EQ(written.bytes, c.bytes) << c.what;
    // The caller's record holds the corrections.
    e66_DTIME corrected{};
    // The corrected bytes must decode without a warning and give the same date that encoding left
    // in the caller's record. Each capture has to be fetched before the next begins, as GoogleTest
    // allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    decode_values(c.bytes, DTIME, 1, &corrected, DTIME);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_TRUE(same_date(corrected, date)) << c.what;
  }
  e66_DTIME read{};
  testing::internal::CaptureStderr();
  // Reading corrects in the same way as writing: day 0 arrives as day 1.
  decode_values({98, 0x01, 0, 0, 0, 0, 0, 0}, DTIME, 1, &read, DTIME);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Day value 0 invalid. Value 1 used instead.\n");
  EXPECT_EQ(read.day, 1);
}

TEST(RecordCodecs, ObjectNamesInBothVersions) {
  const e66_OBNAME name{2, 0, engine_text("DEPT")};
  const Bytes bytes = {0x02, 0x00, 0x04, 'D', 'E', 'P', 'T'};
  EXPECT_EQ(rp66::encode(rp66::OBNAME, {rp66::ObName{2, 0, "DEPT"}}), bytes);
  for (int32_t version : {1, 2}) {
    // A fresh copy of the record for each version. The copies share one identifier block, which is
    // why it is released once, at the end of the test.
    e66_OBNAME input = name;
    EXPECT_EQ(encode_values(&input, OBNAME, 1, OBNAME, 7, 0, version).bytes, bytes) << version;
    Values read(OBNAME, 1);
    const Result decoded = decode_values(bytes, OBNAME, 1, read.data(), OBNAME, version);
    EXPECT_EQ(decoded.result, 1);
    EXPECT_EQ(decoded.status.inputBytes, 7u);
    EXPECT_EQ(decoded.status.outputBytes, sizeof(e66_OBNAME));
    EXPECT_EQ(read.at<e66_OBNAME>(0).origin, 2u);
    EXPECT_STREQ(read.at<e66_OBNAME>(0).identifier, "DEPT");
  }
  // A copy number past 127 is a 2-byte UVARI in version 2 and one byte in
  // version 1.
  e66_OBNAME copy300{1000, 300, nullptr};
  // Origin 1000 is 0x3E8 and takes two bytes with the top bit set, 0x83 0xE8; copy 300 is 0x12C
  // and becomes 0x81 0x2C. The null identifier is written as length 0.
  EXPECT_EQ(encode_values(&copy300, OBNAME, 1, OBNAME, 16, 0, 2).bytes,
            (Bytes{0x83, 0xE8, 0x81, 0x2C, 0x00}));
  // Version 1 keeps the low byte of the copy number alone: 300 is written as 0x2C, which reads
  // back as 44.
  EXPECT_EQ(encode_values(&copy300, OBNAME, 1, OBNAME, 16, 0, 1).bytes,
            (Bytes{0x83, 0xE8, 0x2C, 0x00}));
  // The pad width reaches the identifier.
  e66_OBNAME padded = name;
  EXPECT_EQ(encode_values(&padded, OBNAME, 1, OBNAME, 16, 6).bytes,
            (Bytes{0x02, 0x00, 0x06, 'D', 'E', 'P', 'T', 0, 0}));
  e66_FreeValues(nullptr, name.identifier, IDENT, 0);
}

TEST(RecordCodecs, RecordsDecodedIntoAnotherCodeAreReadAndRefused) {
  // The slot is of the record's own code and not of the requested ULONG, because the record is
  // decoded in full before the conversion is refused. A destination sized for ULONG would be
  // overrun.
  Values records(OBNAME, 1);
  const Result decoded =
      decode_values({0x02, 0x00, 0x04, 'D', 'E', 'P', 'T'}, OBNAME, 1, records.data(), ULONG);
  EXPECT_EQ(decoded.result, 0);
  EXPECT_EQ(decoded.status.message, E66::NoExtToIntConversion);
  // One element counts as read although the result is 0, so a caller has to look at the result and
  // not at the element count to notice the refusal.
  EXPECT_EQ(decoded.status.elements, 1u);
  EXPECT_STREQ(records.at<e66_OBNAME>(0).identifier, "DEPT");
}

// Bytes are decoded, encoded again and must come out identical, which also pins the shortest
// length form. Tag 400 is 0x81 0x90, while tag 65536 needs the four-byte form 0xC0 0x01 0x00 0x00
// because two bytes reach only to 16383. ATTREF uses version 2, where its copy number 128 is the
// two bytes 0x80 0x80.
TEST(RecordCodecs, EveryRecordCodeRoundTrips) {
  struct Case {
    int32_t code;
    Bytes bytes;
    int32_t version;
  };
  const Case cases[] = {
      {OBJREF, {0x07, 'C', 'H', 'A', 'N', 'N', 'E', 'L', 0x01, 0x00, 0x02, 'G', 'R'}, 1},
      {ATTREF,
       {0x04, 'T', 'O', 'O', 'L', 0x01, 0x80, 0x80, 0x01, 'A', 0x05, 'L', 'A', 'B', 'E', 'L'},
       2},
      {TIDENT, {0x81, 0x90, 0x02, 'I', 'D'}, 1},
      {TUNORM, {0x05, 0xAB, 0xCD}, 1},
      {TASCII, {0x05, 0x01, 'A'}, 1},
      {TASCII, concat({0xC0, 0x01, 0x00, 0x00, 0x80, 0x82}, Bytes(130, 'q')), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(e66_RepcodeText(nullptr, c.code));
    Values records(c.code, 2);
    // Two records are asked for and the bytes hold one. Running out of input between elements
    // still gives result 1, with one element counted.
    const Result decoded = decode_values(c.bytes, c.code, 2, records.data(), c.code, c.version);
    EXPECT_EQ(decoded.result, 1);
    EXPECT_EQ(decoded.status.elements, 1u);
    EXPECT_EQ(decoded.status.inputBytes, c.bytes.size());
    const Result written =
        encode_values(records.data(), c.code, 1, c.code, c.bytes.size(), 0, c.version);
    EXPECT_EQ(written.bytes, c.bytes);
    EXPECT_EQ(written.status.inputBytes, static_cast<uint64_t>(e66_NativeSize(nullptr, c.code)));
  }
  Values ref(ATTREF, 1);
  decode_values(cases[1].bytes, ATTREF, 1, ref.data(), ATTREF, 2);
  const e66_ATTREF& attribute = ref.at<e66_ATTREF>(0);
  EXPECT_STREQ(attribute.type, "TOOL");
  EXPECT_EQ(attribute.name.origin, 1u);
  EXPECT_EQ(attribute.name.copy, 128u);
  EXPECT_STREQ(attribute.name.identifier, "A");
  EXPECT_STREQ(attribute.label, "LABEL");
}

TEST(RecordCodecs, ARecordCutShortLeavesNothingBehind) {
  Values records(OBNAME, 2);
  // The second record's origin and copy number are complete and only its identifier is cut. The
  // whole record is undone even so: origin reads 0 and not 2.
  const Result decoded = decode_values({0x01, 0x00, 0x01, 'A', 0x02, 0x00, 0x04, 'D'}, OBNAME, 2,
                                       records.data(), OBNAME);
  EXPECT_EQ(decoded.status.elements, 1u);
  EXPECT_EQ(decoded.status.inputBytes, 4u);
  EXPECT_EQ(records.at<e66_OBNAME>(1).identifier, nullptr);
  EXPECT_EQ(records.at<e66_OBNAME>(1).origin, 0u);

  e66_TaggedText tagged[2] = {{1, engine_text("AB")}, {2, engine_text("CD")}};
  // Each tagged text takes four bytes (tag, length, two letters). Room for seven holds the first
  // and leaves three bytes, too few for the second.
  const Result written = encode_values(tagged, TIDENT, 2, TIDENT, 7);
  EXPECT_EQ(written.status.elements, 1u);
  EXPECT_EQ(written.bytes, (Bytes{0x01, 0x02, 'A', 'B'}));
  free_tident(nullptr, &tagged[0]);
  free_tident(nullptr, &tagged[1]);
}

// The elements decoded, one printed after another ('-' for an empty slot).
std::string printed_elements(const Values& values, int32_t code, uint32_t count) {
  return test::printed_elements(values.bytes(), code, count);
}

// The direct path decodes what the codec decodes, element for element, from
// every length of the bytes: a value cut anywhere (a length field, a text,
// an object name's parts) is left at the same element and byte, for the
// codec's call to report as it reports it.
TEST(DirectDecoding, EveryCodeAndEveryCutReadsAsTheCodecReadsIt) {
  struct Case {
    int32_t code;
    Bytes bytes;
    int32_t version;
  };
  // Most entries hold several elements, so cuts fall between elements as well as inside them. The
  // UVARI bytes read 127, 258, 66051 and 0 in one, two, four and one bytes; the ORIGIN bytes read
  // 16383, the largest two-byte value, and 5.
  const Case cases[] = {
      {IDENT, concat(concat({0x03}, text_bytes("Abc")), concat({0x00, 0x02}, text_bytes("x "))), 1},
      {UNITS, concat({0x04}, text_bytes("m/s2")), 1},
      {ASCII, concat(concat({0x05}, text_bytes("hello")), {0x00}), 1},
      {ASCII, concat({0x80, 0x82}, Bytes(130, 'q')), 1},
      {ASCII, concat({0xC0, 0x00, 0x00, 0x03}, text_bytes("abc")), 1},
      // A length the bytes do not hold: never whole.
      {ASCII, concat({0xC0, 0xFF, 0xFF, 0xFF}, text_bytes("abc")), 1},
      {IDENT, concat({0xFF}, text_bytes("short")), 1},
      {UVARI, {0x7F, 0x81, 0x02, 0xC0, 0x01, 0x02, 0x03, 0x00}, 1},
      {ORIGIN, {0xBF, 0xFF, 0x05}, 1},
      {OBNAME, concat({0x02, 0x00, 0x04}, text_bytes("DEPT")), 1},
      {OBNAME, concat(concat({0x83, 0xE8, 0x81, 0x2C, 0x02}, text_bytes("GR")), {0x01, 0x00, 0x00}),
       2},
      {OBNAME, concat(concat({0x83, 0xE8, 0x2C, 0x02}, text_bytes("GR")), {0x01, 0x00, 0x00}), 1},
  };
  for (const Case& c : cases) {
    // Runs from no bytes at all up to the full length. With the UVARI bytes cut at 2, for example,
    // both paths must report one element and one byte used, as 0x81 lacks its second byte.
    for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      SCOPED_TRACE(std::string(e66_RepcodeText(nullptr, c.code)) + " of " +
                   std::to_string(c.bytes.size()) + " bytes cut at " + std::to_string(cut));
      // The kept bytes are copied into a buffer of their own, so the bytes after the cut do not
      // lie behind it in memory.
      const ExactBytes in(Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<long>(cut)));
      // As many as the fullest case holds (UVARI has four). In the other cases the slots past the
      // last element are compared too, so a half-read element left in a slot by one path would
      // show.
      constexpr uint32_t kAsked = 4;
      Values direct(c.code, kAsked);
      uint64_t used = 0;
      const uint32_t elements =
          e66_DecodeWhole(nullptr, in.data(), in.size(), c.code, kAsked, direct.data(), c.version,
                          &used);
      Values general(c.code, kAsked);
      const Result decoded = decode_values(in.bytes(), c.code, kAsked, general.data(), c.code,
                                           c.version);
      EXPECT_EQ(elements, decoded.status.elements);
      EXPECT_EQ(used, decoded.status.inputBytes);
      EXPECT_EQ(printed_elements(direct, c.code, kAsked),
                printed_elements(general, c.code, kAsked));
    }
  }
}

// Codes without a direct path are left to their codecs whole.
TEST(DirectDecoding, OtherCodesAreLeftToTheirCodecs) {
  const Bytes bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  for (const int32_t code : {FSINGL, ULONG, UNORM, USHORT, FDOUBL, DTIME, TIDENT, OBJREF, BINARY}) {
    Values out(code, 1);
    // Starts at a value other than 0 so that the check below proves the call sets it.
    uint64_t used = 99;
    EXPECT_EQ(e66_DecodeWhole(nullptr, bytes.data(), bytes.size(), code, 1, out.data(), 1, &used),
              0u)
        << code;
    EXPECT_EQ(used, 0u) << code;
  }
}

// The length counts the lead byte, which lives in the record itself, so the data block holds
// length - 1 bytes: length 3 is the lead 0x41 plus 7 and 8. Lengths 0 and 1 have no data block,
// and decoding leaves the pointer null for them.
TEST(BinaryCodec, RecordsOfEveryLength) {
  auto* data = static_cast<uint8_t*>(e66_AllocValues(nullptr, NOREPCODE, 1, 2));
  data[0] = 7;
  data[1] = 8;
  struct Case {
    const char* what;
    e66_BINARY record;
    Bytes bytes;
  };
  const Case cases[] = {
      {"length 0", {0, 0, nullptr}, {0x00}},
      {"length 1 keeps its lead byte", {1, 0x41, nullptr}, {0x01, 0x41}},
      {"length 3", {3, 0x41, data}, {0x03, 0x41, 7, 8}},
  };
  for (const Case& c : cases) {
    e66_BINARY record = c.record;
    const Result written = encode_values(&record, BINARY, 1, BINARY, c.bytes.size());
    EXPECT_EQ(written.result, 1) << c.what;
    EXPECT_EQ(written.bytes, c.bytes) << c.what;
    Values read(BINARY, 1);
    const Result decoded = decode_values(c.bytes, BINARY, 1, read.data(), BINARY);
    EXPECT_EQ(decoded.status.elements, 1u) << c.what;
    const e66_BINARY& back = read.at<e66_BINARY>(0);
    EXPECT_EQ(back.length, c.record.length) << c.what;
    EXPECT_EQ(back.lead, c.record.lead) << c.what;
    if (c.record.length > 1) {
      ASSERT_NE(back.data, nullptr);
      EXPECT_EQ(Bytes(back.data, back.data + c.record.length - 1),
                Bytes(c.record.data, c.record.data + c.record.length - 1))
          << c.what;
    } else {
      EXPECT_EQ(back.data, nullptr) << c.what;
    }
  }
  // Without a data block the data are written as zero bytes.
  e66_BINARY bare{3, 0x41, nullptr};
  EXPECT_EQ(encode_values(&bare, BINARY, 1, BINARY, 4).bytes, (Bytes{0x03, 0x41, 0, 0}));
  // From another code the records are written all the same, and refused.
  e66_BINARY lone{1, 0x42, nullptr};
  // The slot is an e66_BINARY although the code says OBNAME: the target code decides how the slot
  // is read. The output holds the written bytes even though the result is 0, so the result has to
  // be checked before they are used.
  const Result other = encode_values(&lone, OBNAME, 1, BINARY, 2);
  EXPECT_EQ(other.result, 0);
  EXPECT_EQ(other.status.message, E66::NoIntToExtConversion);
  EXPECT_EQ(other.bytes, (Bytes{0x01, 0x42}));
  Values read(BINARY, 1);
  const Result refused = decode_values({0x01, 0x42}, BINARY, 1, read.data(), ULONG);
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(refused.status.message, E66::NoExtToIntConversion);
  EXPECT_EQ(read.at<e66_BINARY>(0).lead, 0x42);
  // A length past the input is not read.
  EXPECT_EQ(decode_values({0x05, 0x41, 1, 2}, BINARY, 1, read.data(), BINARY).status.elements, 0u);
  e66_FreeValues(nullptr, data, NOREPCODE, 0);
}

}  // namespace
}  // namespace framesrv
