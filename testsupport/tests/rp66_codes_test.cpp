/*
 * Pins the byte layouts of the put_ functions and of encode by comparing hex dumps with literal
 * strings. Single values go through written, which gives one put call a fresh buffer; lists go
 * through encode, which picks the element format from a representation code. Values that do not
 * fit must throw std::invalid_argument, and a refused put must leave its buffer empty if it was
 * empty.
 */
#include "testsupport/rp66_codes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace testsupport::rp66 {
namespace {

Bytes written(const std::function<void(Bytes&)>& put) {
  Bytes out;
  put(out);
  return out;
}

TEST(Rp66Codes, EncodeToKnownBytes) {
  // The bytes are made while the table is built, so a put that throws ends the test before any
  // case is compared.
  struct Case {
    const char* what;
    Bytes got;
    const char* expected;
  };
  // The leading bits of a UVARI tell its size: 0 for one byte, 10 for two, 11 for four. So 128 is
  // 0x8000 + 128 = 80 80, and 16384 is 0xC0000000 + 0x4000 = C0 00 40 00. A third argument forces
  // a wider form than the value needs. In DTIME the second byte packs two fields, zone 1 and month
  // 4, as 14.
  const Case cases[] = {
      {"UVARI 0", written([](Bytes& b) { put_uvari(b, 0); }), "00"},
      {"UVARI 127", written([](Bytes& b) { put_uvari(b, 127); }), "7F"},
      {"UVARI 128", written([](Bytes& b) { put_uvari(b, 128); }), "80 80"},
      {"UVARI 16383", written([](Bytes& b) { put_uvari(b, 16383); }), "BF FF"},
      {"UVARI 16384", written([](Bytes& b) { put_uvari(b, 16384); }), "C0 00 40 00"},
      {"UVARI 2^30-1", written([](Bytes& b) { put_uvari(b, 1073741823); }), "FF FF FF FF"},
      {"UVARI 1 in 2", written([](Bytes& b) { put_uvari(b, 1, 2); }), "80 01"},
      {"UVARI 1 in 4", written([](Bytes& b) { put_uvari(b, 1, 4); }), "C0 00 00 01"},
      {"USHORT", written([](Bytes& b) { put_ushort(b, 200); }), "C8"},
      {"UNORM", written([](Bytes& b) { put_unorm(b, 0x1234); }), "12 34"},
      {"ULONG", written([](Bytes& b) { put_ulong(b, 0x12345678); }), "12 34 56 78"},
      {"SSHORT", written([](Bytes& b) { put_sshort(b, -1); }), "FF"},
      {"SNORM", written([](Bytes& b) { put_snorm(b, -2); }), "FF FE"},
      {"SLONG", written([](Bytes& b) { put_slong(b, -2); }), "FF FF FF FE"},
      {"IDENT", written([](Bytes& b) { put_ident(b, "GR"); }), "02 47 52"},
      {"UNITS", written([](Bytes& b) { put_units(b, "in"); }), "02 69 6E"},
      {"ASCII", written([](Bytes& b) { put_ascii(b, "GR"); }), "02 47 52"},
      {"OBNAME", written([](Bytes& b) { put_obname(b, {1, 0, "GR"}); }), "01 00 02 47 52"},
      {"V2 OBNAME copy 0", written([](Bytes& b) { put_obname_v2(b, {2, 0, "GR"}); }),
       "02 00 02 47 52"},
      {"V2 OBNAME copy 300", written([](Bytes& b) { put_obname_v2(b, {1, 300, "A"}); }),
       "01 81 2C 01 41"},
      {"TIDENT", written([](Bytes& b) { put_tident(b, 300, "AB"); }), "81 2C 02 41 42"},
      {"OBNAME origin 200", written([](Bytes& b) { put_obname(b, {200, 3, "A"}); }),
       "80 C8 03 01 41"},
      {"FSINGL 1", written([](Bytes& b) { put_fsingl(b, 1.0f); }), "3F 80 00 00"},
      {"FSINGL 153", written([](Bytes& b) { put_fsingl(b, 153.0f); }), "43 19 00 00"},
      {"FSINGL -1.5", written([](Bytes& b) { put_fsingl(b, -1.5f); }), "BF C0 00 00"},
      {"FDOUBL 1", written([](Bytes& b) { put_fdoubl(b, 1.0); }), "3F F0 00 00 00 00 00 00"},
      {"FDOUBL -2", written([](Bytes& b) { put_fdoubl(b, -2.0); }), "C0 00 00 00 00 00 00 00"},
      // 9:20:15.620 PM, April 19, 1987, daylight saving time.
      {"DTIME",
       written([](Bytes& b) { put_dtime(b, {1987, 1, 4, 19, 21, 20, 15, 620}); }),
       "57 14 13 15 14 0F 02 6C"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_hex(c.got), c.expected) << c.what;
}

TEST(Rp66Codes, LongAsciiTakesATwoByteLength) {
  Bytes out;
  put_ascii(out, std::string(200, 'x'));
  // 200 is past 127, so the length is a two-byte UVARI, 0x8000 + 200 = 80 C8, ahead of 200
  // characters. A wrong size stops the test here, before the indexing below.
  ASSERT_EQ(out.size(), 202u);
  EXPECT_EQ(out[0], 0x80);
  EXPECT_EQ(out[1], 0xC8);
  EXPECT_EQ(out[2], 'x');
}

TEST(Rp66Codes, RefusesValuesThatDoNotFit) {
  Bytes out;
  // 2^30 is one more than the 30 value bits of the four-byte form can hold.
  EXPECT_THROW(put_uvari(out, 1073741824), std::invalid_argument);
  EXPECT_THROW(put_uvari(out, 200, 1), std::invalid_argument);
  // No UVARI is three bytes long, however small the value.
  EXPECT_THROW(put_uvari(out, 1, 3), std::invalid_argument);
  EXPECT_THROW(put_ident(out, std::string(256, 'x')), std::invalid_argument);
  // The year byte counts from 1900 (1987 is 87, hex 57), so 1899 has no encoding.
  EXPECT_THROW(put_dtime(out, {1899}), std::invalid_argument);
  // A V1 copy number is one byte.
  EXPECT_THROW(put_obname(out, {1, 256, "A"}), std::invalid_argument);
  // The refused calls share this buffer, so a length or field written before a throw would show
  // here.
  EXPECT_TRUE(out.empty());
}

TEST(Rp66Codes, EncodesElementListsByCode) {
  // Elements are laid end to end with no count in front.
  EXPECT_EQ(to_hex(encode(SNORM, {1, -1})), "00 01 FF FF");
  EXPECT_EQ(to_hex(encode(FDOUBL, {2})), "40 00 00 00 00 00 00 00");
  EXPECT_EQ(to_hex(encode(FSINGL, {1.0})), "3F 80 00 00");
  EXPECT_EQ(to_hex(encode(UVARI, {1, 128})), "01 80 80");
  EXPECT_EQ(to_hex(encode(ASCII, {"A", "BC"})), "01 41 02 42 43");
  EXPECT_EQ(to_hex(encode(OBNAME, {ObName{2, 1, "X"}})), "02 01 01 58");
  EXPECT_EQ(to_hex(encode(STATUS, {1})), "01");
  EXPECT_THROW(encode(USHORT, {256}), std::invalid_argument);
  // A negative value must be refused, not wrapped to FF FF FF FF.
  EXPECT_THROW(encode(ULONG, {-1}), std::invalid_argument);
  EXPECT_THROW(encode(ASCII, {1}), std::invalid_argument);
  EXPECT_THROW(encode(static_cast<RepCode>(1), {1.0}), std::invalid_argument);
}

}  // namespace
}  // namespace testsupport::rp66
