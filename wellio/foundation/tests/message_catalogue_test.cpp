/*
 * Pins the message catalogue to literal tables: the default level of each message number, a long
 * list of texts, the facility names and the range of valid codes. A code packs three fields: the
 * facility times 65536, the message number times 16, and a severity in the low four bits. The
 * tests either take the number out of a whole code or walk the numbers from 0 to 431 directly. The
 * GTEMSG tests then fetch a text by code into a buffer of fixed width. Plain lookups need no
 * set-up, but the test that expects a signalled error must start signalling and capture the
 * console first.
 */
#include "wellio/foundation/message_catalogue.h"

#include <gtest/gtest.h>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/tests/library_setup.h"

namespace wellio {
namespace {

// The index is the message number and the value is the level it starts with. That level is
// separate from the severity in the code: 65617 is message 5 with severity 1, yet its level here
// is -1. For 331476, message 237, both are 4. The array is sized by kMessageCount, so a smaller
// catalogue would not compile against this list, while an added number would be compared with 0
// until its level is written here.
TEST(MessageCatalogue, DefaultLevelOfEveryMessage) {
  // clang-format off
  const int32_t levels[kMessageCount] = {
       3,  0,  1,  1,  1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0-15
      -1,  2,  2,  2,  2,  2,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1,  // 16-31
      -1, -1, -1, -1, -1,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 32-47
       3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 48-63
       3,  3,  4,  4, -1, -1, -1, -1, -1, -1,  3,  2,  2,  3,  3,  3,  // 64-79
       3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1,  2,  2,  2,  // 80-95
       3,  3,  3,  3, -1,  4,  4,  4,  4,  4,  4,  5,  1,  1,  1,  1,  // 96-111
       1,  1,  1,  1,  1,  1,  1, -1, -1, -1, -1, -1, -1,  2,  2,  2,  // 112-127
       2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  // 128-143
       3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 144-159
       3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 160-175
       3,  3,  3,  4, -1, -1, -1, -1, -1, -1, -1, -1,  2,  2,  2,  2,  // 176-191
       2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2, -1,  3,  3,  3,  3,  // 192-207
       3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 208-223
       3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  4,  4,  4,  4,  // 224-239
      -1, -1,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  // 240-255
       2,  2,  2,  2, -1, -1, -1, -1, -1, -1,  3,  3,  3,  3,  3,  3,  // 256-271
       3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 272-287
       3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 288-303
       3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 304-319
      -1,  1,  1,  1,  1,  2,  2,  2,  3,  3,  3,  3, -1, -1,  2,  2,  // 320-335
       2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  2,  3,  // 336-351
       3,  3,  3, -1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 352-367
       1,  1,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1,  // 368-383
      -1, -1, -1, -1, -1, -1,  2,  2,  2, -1,  3,  3,  3,  3,  3,  3,  // 384-399
       3,  3,  3,  3,  3,  3,  3,  3,  2,  2,  3,  3,  3,  3,  3,  3,  // 400-415
       3,  3,  3,  3,  3,  3,  3,  3,  0,  1,  2,  3,  3,  4,  4, -1,  // 416-431
  };
  // clang-format on
  for (int32_t m = 0; m < kMessageCount; ++m) EXPECT_EQ(default_level(m), levels[m]) << m;
}

// Every text quoted with its code elsewhere in the library's documentation of
// its conditions; the code's message number selects it.
TEST(MessageCatalogue, QuotedTextsByCode) {
  // Worked example: 331476 is 5 * 65536 + 237 * 16 + 4, so it selects message 237. The texts stand
  // as stored, with directives such as %I1 and %C2 still unfilled, and must match to the letter,
  // double blanks included. The digit in a directive names the argument, not its place in the
  // text, which is why %I2 may come before %I1.
  const std::pair<int32_t, std::string_view> quoted[] = {
      {65617, "LU %I1 ALLOCATED"},
      {65649, "LX %I CREATED FOR LU %I2"},
      {65665, "LR %I CREATED FOR LU %I2"},
      {65681, "ALREADY AT CURRENT FILE HEADER, POSITION UNCHANGED"},
      {65698, "ACTUAL NUMBER OF REMAINING BYTES IS MORE THAN BR"},
      {65714, "ACTUAL SIZE IS GREATER THAN SIZE"},
      {65730, "THERE IS NO NEXT LR SEGMENT"},
      {65746, "CANNOT GO TO REQUESTED CURSOR POSITION"},
      {65762, "LOGICAL EXTENT SKIPPED LU %I"},
      {65778, "PHYSICAL RECORD SKIPPED LU %I"},
      {65810, "LRN %I2 IS OUT OF SEQUENCE %I3 LRT %I4 LU %I1"},
      {65826, "STRING TRUNCATED"},
      {65858, "ODD SIZED BLOCK"},
      {65890, "BAD RECORD NUMBER"},
      {65906, "BAD FILE NUMBER"},
      {65922, "LENGTH DIFFERENCE: SYSTEM %I1, HEADER %I2, LU %I3 PRN %I4"},
      {65938, "BAD SEGMENT TRAILING LENGTH %I2; HEADER LENGTH %I3 LU %I1"},
      {65955, "END OF FILE %C"},
      {65971, "BEGINNING OF TAPE %C"},
      {65987, "END OF TAPE %C"},
      {66003, "SOFTWARE END OF FILE LU %I1 PRN %I2"},
      {66019, "END OF STORAGE UNIT"},
      {66035, "END OF STORAGE SET"},
      {66051, "NO CURRENT LOGICAL RECORD"},
      {66067, "DEVICE ON LU %I1 IS NOT AT END-OF-MEDIUM"},
      {66083, "LOGICAL RECORD %I2 DISCARDED LU %I"},
      {66099, "UNABLE TO DECRYPT LOGICAL RECORD, RECORD DISCARDED"},
      {66115, "UNABLE TO DECRYPT SEGMENT LU %I1 PRN %I2 LRN %I3 PC %I4"},
      {66131, "LOGICAL RECORD NOT CREATED LU %I1"},
      {66147, "CURSOR NOT POSITIONED TO %I3 LU %I1 LRN %I2"},
      {66163, "OPERATION REQUIRES BUFFERED MODE LU %I1"},
      {66195, "ERROR COPYING LRN %I2 LRT %I3 FROM LU %I1 TO LU %I4"},
      {66211, "EXTENT NOT CREATED LU %I1"},
      {66243, "PHYSICAL RECORD NOT CREATED LU %I1"},
      {66259, "ERROR WRITING PHYSICAL RECORD LU %I1"},
      {66307, "ENCRYPTION ERROR IN LOGICAL RECORD, RECORD DISCARDED"},
      {66323, "REQUESTED %C1 IS NOT ON SU %I2"},
      {66339, "INPUT LOGICAL RECORD ADDRESS IS NOT ON LU %I1"},
      {66355, "THERE IS NO CURRENT FILE HEADER ON SU %I1"},
      {66403, "SUCCESSOR ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3"},
      {66419, "TYPE ERROR IN LOGICAL RECORD LU %I1 PRN %I2 LRN %I3"},
      {66435, "TYPE ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3 PC %I4"},
      {66467, "LENGTH ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3 PC %I4"},
      {66483, "CHECKSUM ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3 PC %I4"},
      {66499, "ENCRYPTION ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3 PC %I4"},
      {66515, "LENGTH ERROR IN PHYSICAL RECORD LU %I1 PRN %I2"},
      {66531, "CHECKSUM ERROR IN PHYSICAL RECORD LU %I1 PRN %I2"},
      {66547, "INVALID REQUEST TO WRITE ZERO LENGTH RECORD, FILE %C1"},
      {66579, "BAD DECRYPTION PACKET SIZE %I1"},
      {66612, "END OF MEDIUM %C2"},
      {66631, "SKIP LOGICAL RECORD SUCCESSOR LU %I1 PRN %I2 LRN %I3"},
      {66711, "END OF RECORD LU %I1 LRN %I2"},
      {66727, "%I2 OR MORE LOGICAL RECORDS IN THE WRITE-BEHIND QUEUE LU %I"},
      {132274, "ONLY ONE SUBSTRING MATCH CHARACTER ALLOWED IN PATTERN %C1"},
      {132290, "%C1 VALUE %I2 INVALID; %I3 USED"},
      {132387, "%C1 IS NOT A DEFINED INPUT PARAMETER FOR %C2"},
      {132403, "NEGATIVE ELAPSED TIME  COMPUTED; 0 RETURNED"},
      {132435, "TYPE MUST BE EITHER KSSTR OR KCHAR"},
      {197984, "EXTENDING OH ALLOCATION TO %I1"},
      {198000, "EXTENDING SI ALLOCATION TO %I1"},
      {198033, "MM PURGED TO MAKE ROOM FOR OH ALLOCATION REQUEST"},
      {198049, "DUPLICATE STRING"},
      {198065, "BLANK STRING"},
      {198082, "NUMBER OF CHARACTERS RETRIEVED IS LESS THAN REQUESTED"},
      {198098, "STRING TRUNCATED %C1"},
      {198147, "INSUFFICIENT MM TO ALLOCATE OBJECT OF SIZE %I1"},
      {198276, "BAD SI REFERENCE %I1"},
      {264451, "LU NOT FOUND"},
      {264499, "OBJECT NOT FOUND"},
      {330674, "DEFAULT VALUE %C1 USED FOR %C2"},
      {330738, "USING BLOCK SIZE %I2 LU %I1"},
      {330754, "USING DENSITY %I2 LU %I1"},
      {330786, "%I1 BYTES REQUESTED, %I2 BYTES RETURNED LU %I3"},
      {330818, "CONTINUATION SU STORAGE SET ID DOES NOT MATCH PREVIOUS SSID"},
      {330834, "CONTINUATION SU SEQ. NO. NOT GREATER THAN PREVIOUS SEQ. NO."},
      {330850, "CHARACTER VALUE TRUNCATED; TOO BIG FOR APPLICATION VARIABLE"},
      {330882, "DLIS STORAGE UNIT ON LU %I1 CONTAINS NO STORAGE UNIT LABEL"},
      {330898, "DLIS SUL HAS ALREADY BEEN WRITTEN ON LU %I1"},
      {330914, "DLIS SUL MAY NOT HAVE BEEN WRITTEN ON LU %I1"},
      {330979, "MISSING REEL HEADER RECORD LU %I1 LRN %I2 PRN %I3"},
      {330995, "MISSING TAPE HEADER RECORD LU %I1 LRN %I2 PRN %I3"},
      {331011, "MISSING FILE HEADER RECORD LU %I1 LRN %I2 PRN %I3"},
      {331043, "ALL LU NUMBERS IN USE"},
      {331059, "ERROR CREATING %C2 HEADER RECORD LU %I1"},
      {331075, "TAPE %C2 NOT FOUND LU %I1"},
      {331107, "OPERATION NOT PERMISSABLE ON INPUT LU %I1"},
      {331123, "OPERATION NOT PERMISSABLE ON OUTPUT LU %I1"},
      {331139, "ILLEGAL LOGICAL RECORD TYPE %I2 LU %I1"},
      {331155, "LOGICAL RECORD TYPE %I2 NOT PERMITTED BY DLIS STANDARD LU %I1"},
      {331171, "ERROR CREATING LOGICAL RECORD %I2 LU %I1"},
      {331187, "ERROR READING LOGICAL RECORD LU %I1"},
      {331203, "ERROR WRITING LOGICAL RECORD LU %I1"},
      {331219, "ERROR COPYING LOGICAL RECORD %I2 LU %I1"},
      {331379, "LOGICAL RECORD NOT OPEN LU %I"},
      {331411, "CANNOT %C1 FROM %C2 LU %I3 TO %C4 LU %I5"},
      {331427, "INVALID DEVICE OPERATION CODE %I1"},
      {331443, "STORAGE UNIT NOT OPEN LU %I1"},
      {331476, "BAD LU NUMBER %I1"},
      {331492, "LU %I1 NOT OPEN"},
      {331508, "INPUT LU %I1 CONTAINS NEITHER LIS NOR DLIS DATA"},
      {463889, "UNIT %C1 REPLACED BY UNIT EXPRESSION %C2"},
      {463905, "UNIT IS NON-STANDARD"},
      {463921, "UNIT IS A SPECIAL CASE"},
      {463937, "%C1 UNIT %C2 IN DIMENSION GROUP %C3 ADDED"},
      {463954, "UNIT ALREADY EXISTS: %C1"},
      {463970, "NO %C1 EQUIVALENT FOR UNIT %C2"},
      {463986, "A RECRIPROCAL CONVERSION IS REQUIRED"},
      {464003, "UNIT NOT FOUND: %C1"},
      {464019, "%C1 UNIT %C2 AND %C3 UNIT %C4 ARE IN DIFFERENT DIMENSION GROUPS"},
      {464035, "INVALID UNIT INDEX: %I1"},
      {464051, "UNIT EXPRESSION %C1 IS UNKNOWN AND CANNOT BE INTERPRETED"},
      {464071, "UNKNOWN LIS UNIT %C1"},
      {661041, "FILE NAME %C1 READ LU %I3 LRN %I4"},
      {661283, "LOGICAL REEL %C2 NOT FOUND LU %I1"},
      {661299, "LOGICAL TAPE %C2 NOT FOUND LU %I1"},
      {661315, "LOGICAL FILE %C2 NOT FOUND LU %I1"},
      {661331, "LOGICAL REEL NOT OPEN LU %I1"},
      {727203, "ERROR WRITING LOGICAL REEL %C2 LU %I1"},
      {727235, "ERROR WRITING LOGICAL FILE %C2 LU %I1"},
      {858498, "Wellio HAS ALREADY BEEN INITIALIZED. CANNOT INITIALIZE AGAIN"},
      {858514, "ERROR FREEING FORTRAN LU %I1, USED FOR THE DEFAULT LOG FILE"},
      {858531, "NO SLOTS AVAILABLE FOR FORTRAN LU %I1"},
      {858547, "INVALID MESSAGE LEVEL %I USED %C2"},
      {858579, "LOG FILE NOT OPENED FORTRAN LU %I1"},
      {858595, "ILLEGAL ERROR FIELD IN EXCEPTION CODE %I1"},
      {858611, "UNABLE TO OBTAIN A NEW FORTRAN LU"},
      {858627, "ERROR FREEING FORTRAN LU %I1"},
      {858659, "ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU"},
      {858691, "%I1 IS NOT A VALID TIME ZONE VALUE. %I2 USED."},
      {858707, "HANDLER NOT FOUND FOR ERROR CODE %I1"},
      {858723, "INVALID EXCEPTION CODE %I1"},
      {858739, "INVALID %C1 ARGUMENT"},
      {924372, "%C"},
  };
  // Only the message number reaches the lookup, so one number means one text whatever the
  // facility. The facility and severity of a listed code are not checked here. A mismatch prints
  // the whole code, which finds the row.
  for (const auto& [code, text] : quoted)
    EXPECT_EQ(catalogue_text(message_number(code)), text) << code;
}

TEST(MessageCatalogue, TextsFitOneCatalogueLineAndReservedOnesExist) {
  // Walks the full range, so it also reaches numbers that the quoted list leaves out.
  for (int32_t m = 0; m < kMessageCount; ++m) {
    // The limit is inclusive: message 329, about units in different dimension groups, uses all 63
    // characters.
    EXPECT_LE(catalogue_text(m).size(), 63u) << m;
    // An empty entry would reach a caller of GTEMSG as nothing but padding, with no sign of an
    // error.
    EXPECT_FALSE(catalogue_text(m).empty()) << m;
  }
  // The quotation marks are part of the stored text.
  EXPECT_EQ(catalogue_text(119), "TEMPLATE VALUE IS \"NOT A NUMBER\"");
  // Both blanks after TIME are part of the text. The same entry is reached above through code
  // 132403, which is 2 * 65536 + 83 * 16 + 3.
  EXPECT_EQ(catalogue_text(83), "NEGATIVE ELAPSED TIME  COMPUTED; 0 RETURNED");
  // A bare text directive makes the caller's first text argument the whole message. In the level
  // table these numbers run from 0 for 424 up to 4 for 430, so a caller can pick a level by
  // picking the number. 428 is not in the list, so nothing is checked about its text here.
  for (int32_t m : {424, 425, 426, 427, 429, 430}) EXPECT_EQ(catalogue_text(m), "%C") << m;
}

TEST(MessageCatalogue, FacilityNames) {
  // The position in this list is the facility field of a code, so the order matters as much as the
  // names. 331476 / 65536 gives 5, hence HIO. Moving an entry would put another name on messages
  // whose codes have not changed.
  const std::string_view names[kFacilityCount] = {"UNK", "LIO", "TLS", "MM", "GDB", "HIO",
                                                  "FIO", "UN",  "R7",  "W7", "RD",  "WR",
                                                  "UP",  "MS",  "GEN", "APP"};
  for (int32_t f = 0; f < kFacilityCount; ++f) EXPECT_EQ(facility_name(f), names[f]) << f;
}

TEST(MessageCatalogue, ValidCodesHaveMessageNumbersInTheCatalogue) {
  // Zero splits into facility 0, message 0 and severity 0, and message 0 is in the catalogue.
  EXPECT_TRUE(VALIEC(0));
  // 431 is the last message number. The highest facility, 15, and a severity of 7 do not make the
  // code invalid.
  EXPECT_TRUE(VALIEC(make_code(15, 431, 7)));
  // 432 equals kMessageCount and is the first number past the end.
  EXPECT_FALSE(VALIEC(make_code(15, 432, 0)));
  // 4095 fills the twelve bits between severity and facility, so it is the largest message number
  // a code can carry.
  EXPECT_FALSE(VALIEC(make_code(0, 4095, 0)));
}

TEST(MessageCatalogue, GtemsgCutsOrPadsAndKeepsTheStatus) {
  char shorter[10];
  // An arbitrary start value that must survive both calls. GTEMSG leaves the status alone on
  // success, so a caller has to set it beforehand to tell success from failure.
  int32_t status = 77;
  GTEMSG(331476, FixedText(shorter), status);
  // The text has 17 characters. The first ten are kept, and the cut is not reported through the
  // status.
  EXPECT_EQ(std::string_view(shorter, 10), "BAD LU NUM");
  EXPECT_EQ(status, 77);
  char longer[20];
  GTEMSG(331476, FixedText(longer), status);
  // Three blanks fill the text up to 20, and the directive comes back unfilled. The buffer is full
  // of text with no terminating zero, so the view needs its explicit length.
  EXPECT_EQ(std::string_view(longer, 20), "BAD LU NUMBER %I1   ");
}

TEST(MessageCatalogue, GtemsgSignalsAMessageNumberBeyondTheCatalogue) {
  // Signalling has to run before the failing call, or there would be no console line to compare.
  test::start_library_signalling();
  test::ConsoleCapture console;
  // The text fills all eight characters, so any write into the buffer, even padding, would show.
  TextBuffer<8> text("UNTOUCHD");
  int32_t status = 0;
  GTEMSG(make_code(13, 500, 3), text.text_arg(), status);
  // The status is the code of the error that GTEMSG signals, not the code passed in: 13 * 65536 +
  // 414 * 16 + 3.
  EXPECT_EQ(status, 858595);
  EXPECT_EQ(text.view(), "UNTOUCHD");
  // The number shown is the message field, 500, not the whole code 859971. The blank before the
  // percent sign is part of each console line.
  EXPECT_EQ(console.text(), " %MS-E-GTEMSG, ILLEGAL ERROR FIELD IN EXCEPTION CODE 500\n");
}

}  // namespace
}  // namespace wellio
