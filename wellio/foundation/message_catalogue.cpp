/*
 * Turns a message number into its text template and default severity level, and a facility index
 * into its short name, by plain lookup in two constant tables. A message's number is its position
 * in the catalogue, so the order of the entries carries the meaning. The direct lookups take a
 * number or index that the caller already knows to be in range. The two routines that take a whole
 * exception code first extract the message number from it and compare that with the catalogue's
 * size. Nothing is written after compilation, so calls need no set-up and no order among
 * themselves.
 */
#include "wellio/foundation/message_catalogue.h"

#include <array>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"

namespace wellio {
namespace {

// One row of the catalogue. It does not hold its own number or facility: the number is the row's
// index, and the facility ranges appear only in the comments between the rows. A row inserted in
// the middle therefore shifts every later message to a new number, and the compiler does not
// compare the trailing number comments with the real positions. Rows are filled by position, text
// first and then level, so the order of the two fields has to match the table.
struct CatalogueEntry {
  // A template, not a finished message. Marks such as %C1 or %I2 stand in it literally, and no
  // code here replaces them: number 96 yields "INSUFFICIENT MM TO ALLOCATE OBJECT OF SIZE %I1"
  // with the mark still in place. The view refers to a string literal, so it stays valid for the
  // whole run and owns nothing. Texts are not unique, for instance 209, 377 and 399 read the same,
  // so a text cannot be used to find its number.
  std::string_view text;
  // Signed, because many rows hold -1; the values in the table run from -1 to 5, and 5 occurs
  // once, at message 107. The level belongs to the message and not to the wording: 424, 425, 426
  // and 427 all have the text "%C" but the levels 0, 1, 2 and 3. Merging rows that read alike
  // would lose that difference.
  int32_t level;
};

// Indexed by facility, in the same order as the numbered sections of the catalogue below: index 3
// is "MM", whose messages are 86 to 107, and index 15 is "APP", which has message 431. Reordering
// the names would label messages with the wrong facility without any compile error. The array
// takes its size from kFacilityCount: more names than that do not compile, while fewer would leave
// empty names at the end. A new facility therefore needs the count, a name here and a section in
// the catalogue changed together.
constexpr std::array<std::string_view, kFacilityCount> kFacilityNames = {
    "UNK", "LIO", "TLS", "MM", "GDB", "HIO", "FIO", "UN",
    "R7",  "W7",  "RD",  "WR", "UP",  "MS",  "GEN", "APP"};

// Each facility owns one contiguous range of message numbers. The reserved
// messages keep their numbers and levels; nothing signals them.
constexpr CatalogueEntry kCatalogue[kMessageCount] = {
    // 0 UNK: message 0
    {"GENERIC ERROR MESSAGE", 3},  // 0
    // 1 LIO: messages 1 to 74
    {"SYSTEM SUCCESS: %B%C3%LSTORAGE UNIT: %C2", 0},                     // 1
    {"SYSTEM INFORMATION: %B%C3%LSTORAGE UNIT: %C2", 1},                 // 2
    {"MOUNT DEVICE %C2%B%C3", 1},                                        // 3
    {"RESERVED MESSAGE", 1},                                             // 4
    {"LU %I1 ALLOCATED", -1},                                            // 5
    {"PR %I CREATED FOR LU %I2", -1},                                    // 6
    {"LX %I CREATED FOR LU %I2", -1},                                    // 7
    {"LR %I CREATED FOR LU %I2", -1},                                    // 8
    {"ALREADY AT CURRENT FILE HEADER, POSITION UNCHANGED", -1},          // 9
    {"ACTUAL NUMBER OF REMAINING BYTES IS MORE THAN BR", -1},            // 10
    {"ACTUAL SIZE IS GREATER THAN SIZE", -1},                            // 11
    {"THERE IS NO NEXT LR SEGMENT", -1},                                 // 12
    {"CANNOT GO TO REQUESTED CURSOR POSITION", -1},                      // 13
    {"LOGICAL EXTENT SKIPPED LU %I", -1},                                // 14
    {"PHYSICAL RECORD SKIPPED LU %I", -1},                               // 15
    {"DEVICE %C1 ALREADY MOUNTED", -1},                                  // 16
    {"LRN %I2 IS OUT OF SEQUENCE %I3 LRT %I4 LU %I1", 2},                // 17
    {"STRING TRUNCATED", 2},                                             // 18
    {"SYSTEM WARNING: %B%C3%LSTORAGE UNIT: %C2", 2},                     // 19
    {"ODD SIZED BLOCK", 2},                                              // 20
    {"BAD RECORD LENGTH", 2},                                            // 21
    {"BAD RECORD NUMBER", 2},                                            // 22
    {"BAD FILE NUMBER", 2},                                              // 23
    {"LENGTH DIFFERENCE: SYSTEM %I1, HEADER %I2, LU %I3 PRN %I4", 2},    // 24
    {"BAD SEGMENT TRAILING LENGTH %I2; HEADER LENGTH %I3 LU %I1", 2},    // 25
    {"END OF FILE %C", -1},                                              // 26
    {"BEGINNING OF TAPE %C", -1},                                        // 27
    {"END OF TAPE %C", -1},                                              // 28
    {"SOFTWARE END OF FILE LU %I1 PRN %I2", -1},                         // 29
    {"END OF STORAGE UNIT", -1},                                         // 30
    {"END OF STORAGE SET", -1},                                          // 31
    {"NO CURRENT LOGICAL RECORD", -1},                                   // 32
    {"DEVICE ON LU %I1 IS NOT AT END-OF-MEDIUM", -1},                    // 33
    {"LOGICAL RECORD %I2 DISCARDED LU %I", -1},                          // 34
    {"UNABLE TO DECRYPT LOGICAL RECORD, RECORD DISCARDED", -1},          // 35
    {"UNABLE TO DECRYPT SEGMENT LU %I1 PRN %I2 LRN %I3 PC %I4", -1},     // 36
    {"LOGICAL RECORD NOT CREATED LU %I1", 3},                            // 37
    {"CURSOR NOT POSITIONED TO %I3 LU %I1 LRN %I2", 3},                  // 38
    {"OPERATION REQUIRES BUFFERED MODE LU %I1", 3},                      // 39
    {"ERROR MOVING DATA FROM LRN %I2 LU %I1 TO LRN %I4 LU %I3", 3},      // 40
    {"ERROR COPYING LRN %I2 LRT %I3 FROM LU %I1 TO LU %I4", 3},          // 41
    {"EXTENT NOT CREATED LU %I1", 3},                                    // 42
    {"EXTENT NOT WRITTEN ON LRN %I1", 3},                                // 43
    {"PHYSICAL RECORD NOT CREATED LU %I1", 3},                           // 44
    {"ERROR WRITING PHYSICAL RECORD LU %I1", 3},                         // 45
    {"SYSTEM ERROR: %B%C3%LSTORAGE UNIT: %C2", 3},                       // 46
    {"RESERVED MESSAGE", 3},                                             // 47
    {"ENCRYPTION ERROR IN LOGICAL RECORD, RECORD DISCARDED", 3},         // 48
    {"REQUESTED %C1 IS NOT ON SU %I2", 3},                               // 49
    {"INPUT LOGICAL RECORD ADDRESS IS NOT ON LU %I1", 3},                // 50
    {"THERE IS NO CURRENT FILE HEADER ON SU %I1", 3},                    // 51
    {"%C3 WRITE-LOCKED DEVICE %C2 CANNOT BE OPENED FOR OUTPUT", 3},      // 52
    {"DEVICE NOT MOUNTED %C1%B%C2", 3},                                  // 53
    {"SUCCESSOR ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3", 3},             // 54
    {"TYPE ERROR IN LOGICAL RECORD LU %I1 PRN %I2 LRN %I3", 3},          // 55
    {"TYPE ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3 PC %I4", 3},           // 56
    {"FLAGS ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3 PC %I4", 3},          // 57
    {"LENGTH ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3 PC %I4", 3},         // 58
    {"CHECKSUM ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3 PC %I4", 3},       // 59
    {"ENCRYPTION ERROR IN EXTENT LU %I1 PRN %I2 LRN %I3 PC %I4", 3},     // 60
    {"LENGTH ERROR IN PHYSICAL RECORD LU %I1 PRN %I2", 3},               // 61
    {"CHECKSUM ERROR IN PHYSICAL RECORD LU %I1 PRN %I2", 3},             // 62
    {"INVALID REQUEST TO WRITE ZERO LENGTH RECORD, FILE %C1", 3},        // 63
    {"RESERVED MESSAGE", 3},                                             // 64
    {"BAD DECRYPTION PACKET SIZE %I1", 3},                               // 65
    {"SYSTEM BAD ERROR: %B%C3%LSTORAGE UNIT: %C2", 4},                   // 66
    {"END OF MEDIUM %C2", 4},                                            // 67
    {"SKIP LOGICAL RECORD SUCCESSOR LU %I1 PRN %I2 LRN %I3", -1},        // 68
    {"RESERVED MESSAGE", -1},                                            // 69
    {"RESERVED MESSAGE", -1},                                            // 70
    {"RESERVED MESSAGE", -1},                                            // 71
    {"RESERVED MESSAGE", -1},                                            // 72
    {"END OF RECORD LU %I1 LRN %I2", -1},                                // 73
    {"%I2 OR MORE LOGICAL RECORDS IN THE WRITE-BEHIND QUEUE LU %I", 3},  // 74
    // 2 TLS: messages 75 to 85
    {"ONLY ONE SUBSTRING MATCH CHARACTER ALLOWED IN PATTERN %C1", 2},  // 75
    {"%C1 VALUE %I2 INVALID; %I3 USED", 2},                            // 76
    {"ERROR CONVERTING NUMERIC TO CHARACTER", 3},                      // 77
    {"ERROR CONVERTING %C1 TO NUMERIC", 3},                            // 78
    {"%I1 CHARACTER STRING TOO SHORT FOR INTEGER VALUE %I2", 3},       // 79
    {"%I1 CHARACTER STRING TOO SHORT FOR HEX VALUE %I2", 3},           // 80
    {"%I1 CHARACTER STRING TOO SHORT FOR OCTAL VALUE %I2", 3},         // 81
    {"%C1 IS NOT A DEFINED INPUT PARAMETER FOR %C2", 3},               // 82
    {"NEGATIVE ELAPSED TIME  COMPUTED; 0 RETURNED", 3},                // 83
    {"INVALID TIME GIVEN TO DATE/TIME ROUTINE", 3},                    // 84
    {"TYPE MUST BE EITHER KSSTR OR KCHAR", 3},                         // 85
    // 3 MM: messages 86 to 107
    {"EXTENDING OH ALLOCATION TO %I1", -1},                         // 86
    {"EXTENDING SI ALLOCATION TO %I1", -1},                         // 87
    {"EXTENDING SB ALLOCATION BY %I1", -1},                         // 88
    {"MM PURGED TO MAKE ROOM FOR OH ALLOCATION REQUEST", -1},       // 89
    {"DUPLICATE STRING", -1},                                       // 90
    {"BLANK STRING", -1},                                           // 91
    {"NUMBER OF CHARACTERS RETRIEVED IS LESS THAN REQUESTED", -1},  // 92
    {"STRING TRUNCATED %C1", 2},                                    // 93
    {"WRITE TO LOCKED OH %I1 OFFSET %I2", 2},                       // 94
    {"BLOCK SIZE TOO SMALL FOR %I1 DATA OH %I2 OFFSET %I3", 2},     // 95
    {"INSUFFICIENT MM TO ALLOCATE OBJECT OF SIZE %I1", 3},          // 96
    {"INSUFFICIENT MM TO EXTEND OH TABLE TO %I1", 3},               // 97
    {"INSUFFICIENT MM TO EXTEND SI TABLE TO %I1", 3},               // 98
    {"INSUFFICIENT MM TO EXTEND SB BY %I1", 3},                     // 99
    {"QUEUE IS EMPTY", -1},                                         // 100
    {"BAD OH REFERENCE %I1", 4},                                    // 101
    {"BAD OFFSET %I1 INTO OH %I2", 4},                              // 102
    {"OH IS ALREADY FREE", 4},                                      // 103
    {"BAD SI REFERENCE %I1", 4},                                    // 104
    {"SI %I1 IS ALREADY FREE", 4},                                  // 105
    {"BAD SIZE %I1", 4},                                            // 106
    {"MM SIZE ALLOCATION %I1 TOO SMALL", 5},                        // 107
    // 4 GDB: messages 108 to 179
    {"ATTRIBUTE VALUE IS INVARIANT", 1},                                     // 108
    {"DEFAULT VALUE RETURNED FOR ATTRIBUTE", 1},                             // 109
    {"NULL VALUE RETURNED FOR ATTRIBUTE", 1},                                // 110
    {"TEMPLATE VALUE RETURNED FOR ATTRIBUTE", 1},                            // 111
    {"TEMPLATE UNITS VALUE IS NON-STANDARD", 1},                             // 112
    {"ATTRIBUTE UNITS VALUE IS NON-STANDARD", 1},                            // 113
    {"SET %C1 OF TYPE %C2 IS DISABLED", 1},                                  // 114
    {"%C1 SET %C2 OF TYPE %C3 ENCOUNTERED AND SKIPPED", 1},                  // 115
    {"OBJECT %C1, ORIGIN %I2, COPY %I3 IS DISABLED", 1},                     // 116
    {"ORIGIN %I1 EXISTS IN FILE %C2, CHANGED TO ORIGIN %I3", 1},             // 117
    {"DEF. ORIGIN %I1 IN FILE %C2 > %I3, CHANGED TO ORIGIN %I4", 1},         // 118
    {"TEMPLATE VALUE IS \"NOT A NUMBER\"", -1},                              // 119
    {"TEMPLATE VALUE IS \"+INFINITY\"", -1},                                 // 120
    {"TEMPLATE VALUE IS \"-INFINITY\"", -1},                                 // 121
    {"OBJECT VALUE IS \"NOT A NUMBER\"", -1},                                // 122
    {"OBJECT VALUE IS \"+INFINITY\"", -1},                                   // 123
    {"OBJECT VALUE IS \"-INFINITY\"", -1},                                   // 124
    {"FILE NAME LENGTH OVER MAXIMUM", 2},                                    // 125
    {"TAPE NAME LENGTH OVER MAXIMUM", 2},                                    // 126
    {"REEL NAME LENGTH OVER MAXIMUM", 2},                                    // 127
    {"BAD OH FOR VALUE BLOCK, %I1", 2},                                      // 128
    {"INVALID UNITS %C1", 2},                                                // 129
    {"FILE HEADER MISSING FROM CONTEXT. DUMMY FHR SET CREATED", 2},          // 130
    {"ORIGIN SET MISSING FROM CONTEXT. DUMMY ORIGIN SET CREATED", 2},        // 131
    {"NO LU IS CURRENTLY OPEN", 2},                                          // 132
    {"OBJ. CREATE FAILED; OBJ. SKIPPED; ORIG %I1, COPY %I2, ID %C3", 2},     // 133
    {"SET NAME %C1 ALREADY EXISTS; NEW NAME %C2 USED", 2},                   // 134
    {"SET NAME %C1 IS INVALID; NEW NAME %C2 USED", 2},                       // 135
    {"UNKNOWN ORIGIN NUMBER %I1 REFERENCED; DUMMY ORIGIN ADDED TO GDB", 2},  // 136
    {"CANNOT CONVERT UNITS ON LOGICAL VALUE", 2},                            // 137
    {"ABSENT VALUE INDICATED FOR ATTRIBUTE", 3},                             // 138
    {"NO NEXT LU IN GDB", 3},                                                // 139
    {"NO NEXT FILE IN TAPE", 3},                                             // 140
    {"NO NEXT SET IN FILE", 3},                                              // 141
    {"NO MORE OBJECTS IN SET", 3},                                           // 142
    {"NO MORE ATTRIBUTES IN OBJECT", 3},                                     // 143
    {"LU NOT FOUND", 3},                                                     // 144
    {"FILE NOT FOUND", 3},                                                   // 145
    {"SET NOT FOUND", 3},                                                    // 146
    {"OBJECT NOT FOUND", 3},                                                 // 147
    {"ATTRIBUTE NOT FOUND", 3},                                              // 148
    {"GDB ENTITY NOT FOUND", 3},                                             // 149
    {"NO LOGICAL FILE IN GDB FOR CURRENT TAPE", 3},                          // 150
    {"NO SETS IN GDB FOR CURRENT FILE", 3},                                  // 151
    {"ATTEMPT TO CREATE SET OF TYPE %C1 OUTSIDE OF LU CONTEXT", 3},          // 152
    {"ATTEMPT TO CREATE SET OF TYPE %C1 OUTSIDE OF FILE CONTEXT", 3},        // 153
    {"ATTEMPT TO CREATE SET OF TYPE %C1 OUTSIDE OF ORIGIN CONTEXT", 3},      // 154
    {"ATTEMPT TO CHANGE INVARIANT ATTRIBUTE", 3},                            // 155
    {"ELEMENT NUMBER %I1 IS 0 OR IS GREATER THAN THE COUNT VALUE", 3},       // 156
    {"INVALID CONTEXT", 3},                                                  // 157
    {"LU CURSOR UNPOSITIONED", 3},                                           // 158
    {"FILE CURSOR UNPOSITIONED", 3},                                         // 159
    {"SET CURSOR UNPOSITIONED", 3},                                          // 160
    {"OBJECT CURSOR UNPOSITIONED", 3},                                       // 161
    {"ATTRIBUTE CURSOR UNPOSITIONED", 3},                                    // 162
    {"SET HAS NO OBJECTS", 3},                                               // 163
    {"SET HAS NO ATTRIBUTES", 3},                                            // 164
    {"SET TYPE %C1 NOT REMOVABLE", 3},                                       // 165
    {"REPLACEMENT SET %C1 HAS NO NAME %C2", 3},                              // 166
    {"REP CODE MUST BE OBNAME OR OBJREF", 3},                                // 167
    {"CANNOT COPY A FILE HEADER SET, USE CRTFHS OR CRTFIL INSTEAD", 3},      // 168
    {"CRTFHS OR CRTFIL MUST BE USED TO CREATE A FILE HEADER", 3},            // 169
    {"ORIGIN %I1 IS NOT VALID WITH FILE SEQUENCE NUMBER %I2", 3},            // 170
    {"ORIGIN %I1 HAS ALREADY BEEN TRANSLATED, CANNOT BE ADDED", 3},          // 171
    {"NO TRANSLATION OR VALID ORIGIN VALUE FOR ORIGIN %I1 FOUND", 3},        // 172
    {"VALUE %C1 IS NOT VALID FOR TYPE IDENT", 3},                            // 173
    {"SET %C1 OF TYPE %C2 HAS NO OBJECTS AND WILL NOT BE WRITTEN", 3},       // 174
    {"CANNOT MODIFY REP CODE; VALUE HAS ALREADY BEEN SET", 3},               // 175
    {"ELEMENT NUMBER %I1 IS INVALID; MUST BE GREATER THAN ZERO", 3},         // 176
    {"CANNOT STORE A LONG STRING USING SUBFIELD REP CODE %I1", 3},           // 177
    {"CANNOT STORE A SPECIAL FLOAT USING SUBFIELD REP CODE %I1", 3},         // 178
    {"INVALID SET INDEX INTO SDT: %I1", 4},                                  // 179
    // 5 HIO: messages 180 to 239
    {"NO CONVERSION NECESSARY", -1},                                       // 180
    {"NO DATA IN LOGICAL FILE LU %I", -1},                                 // 181
    {"NO DATA TRANSFERED", -1},                                            // 182
    {"REP CODE %I1 VALUE IS \"NOT A NUMBER\"", -1},                        // 183
    {"REP CODE %I1 VALUE IS \"+INFINITY\"", -1},                           // 184
    {"REP CODE %I1 VALUE IS \"-INFINITY\"", -1},                           // 185
    {"NUMBER OF SUBFIELDS EXCEEDED FOR THIS REPRESENTATION CODE", -1},     // 186
    {"DEFAULT VALUE %C1 USED FOR %C2", -1},                                // 187
    {"INPUT REP CODE %I1 VALUE %R3*2**%I2 IS OUT OF RANGE", 2},            // 188
    {"OUTPUT VALUE IS OUT OF RANGE FOR REP CODE %I1", 2},                  // 189
    {"INTEGER OVERFLOW REPR CODE %I1; USED %I2", 2},                       // 190
    {"USING BLOCK SIZE %I2 LU %I1", 2},                                    // 191
    {"USING DENSITY %I2 LU %I1", 2},                                       // 192
    {"MISSING DATA FORMAT SPECIFICATION LU %I1 LRN %I2 PRN %I3", 2},       // 193
    {"%I1 BYTES REQUESTED, %I2 BYTES RETURNED LU %I3", 2},                 // 194
    {"REPRESENTATION CODE IS NOT COMPOUND", 2},                            // 195
    {"CONTINUATION SU STORAGE SET ID DOES NOT MATCH PREVIOUS SSID", 2},    // 196
    {"CONTINUATION SU SEQ. NO. NOT GREATER THAN PREVIOUS SEQ. NO.", 2},    // 197
    {"CHARACTER VALUE TRUNCATED; TOO BIG FOR APPLICATION VARIABLE", 2},    // 198
    {"INVALID STATUS VALUE (NEITHER ZERO NOR ONE) LU %I1 LRT %I2", 2},     // 199
    {"DLIS STORAGE UNIT ON LU %I1 CONTAINS NO STORAGE UNIT LABEL", 2},     // 200
    {"DLIS SUL HAS ALREADY BEEN WRITTEN ON LU %I1", 2},                    // 201
    {"DLIS SUL MAY NOT HAVE BEEN WRITTEN ON LU %I1", 2},                   // 202
    {"DUPLICATE DATA FORMAT SPECIFICATION LU %I1 LRN %I2 PRN %I3", -1},    // 203
    {"DUPLICATE %C4 TRAILER LU %I1 LRN %I2 PRN %I3", 3},                   // 204
    {"DUPLICATE %C4 HEADER LU %I1 LRN %I2 PRN %I3", 3},                    // 205
    {"MISSING REEL HEADER RECORD LU %I1 LRN %I2 PRN %I3", 3},              // 206
    {"MISSING TAPE HEADER RECORD LU %I1 LRN %I2 PRN %I3", 3},              // 207
    {"MISSING FILE HEADER RECORD LU %I1 LRN %I2 PRN %I3", 3},              // 208
    {"ERROR PROCESSING LRT %I2 LU %I1", 3},                                // 209
    {"ALL LU NUMBERS IN USE", 3},                                          // 210
    {"ERROR CREATING %C2 HEADER RECORD LU %I1", 3},                        // 211
    {"TAPE %C2 NOT FOUND LU %I1", 3},                                      // 212
    {"FILE %C2 NOT FOUND LU %I1", 3},                                      // 213
    {"OPERATION NOT PERMISSABLE ON INPUT LU %I1", 3},                      // 214
    {"OPERATION NOT PERMISSABLE ON OUTPUT LU %I1", 3},                     // 215
    {"ILLEGAL LOGICAL RECORD TYPE %I2 LU %I1", 3},                         // 216
    {"LOGICAL RECORD TYPE %I2 NOT PERMITTED BY DLIS STANDARD LU %I1", 3},  // 217
    {"ERROR CREATING LOGICAL RECORD %I2 LU %I1", 3},                       // 218
    {"ERROR READING LOGICAL RECORD LU %I1", 3},                            // 219
    {"ERROR WRITING LOGICAL RECORD LU %I1", 3},                            // 220
    {"ERROR COPYING LOGICAL RECORD %I2 LU %I1", 3},                        // 221
    {"ONLY %I3 DATA OF %I2 REQUESTED INPUT LU %I4 LRT %I5", 3},            // 222
    {"ONLY %I3 DATA OF %I2 REQUESTED OUTPUT LU %I4 LRT %I5", 3},           // 223
    {"ILLEGAL REPRESENTATION CODE %I1", 3},                                // 224
    {"CANNOT RETURN LENGTH WITHOUT MOVING CURSOR", 3},                     // 225
    {"REPRESENTATION CODE %I1 IS COMPOUND; CANNOT GET LENGTH", 3},         // 226
    {"INTEGER VALUE %I1 CANNOT BE OUTPUT AS REPR CODE %C2", 3},            // 227
    {"INVALID SUBFIELD INDEX %I1 SPECIFIED FOR REPR CODE %I2", 3},         // 228
    {"REPRESENTATION CODE %C1 IS NOT VALID IN THIS CONTEXT", 3},           // 229
    {"UNSIGNED INTEGER VALUE %I1 TOO LARGE TO OUTPUT", 3},                 // 230
    {"LOGICAL RECORD NOT OPEN LU %I", 3},                                  // 231
    {"CANNOT PROCESS %C2 RECORD TYPE %I3 AS %C4, LU %I1", 3},              // 232
    {"CANNOT %C1 FROM %C2 LU %I3 TO %C4 LU %I5", 3},                       // 233
    {"INVALID DEVICE OPERATION CODE %I1", 3},                              // 234
    {"STORAGE UNIT NOT OPEN LU %I1", 3},                                   // 235
    {"UNKNOWN CONVERSION ALGORITHM FOR REPR CODE %I1", 4},                 // 236
    {"BAD LU NUMBER %I1", 4},                                              // 237
    {"LU %I1 NOT OPEN", 4},                                                // 238
    {"INPUT LU %I1 CONTAINS NEITHER LIS NOR DLIS DATA", 4},                // 239
    // 6 FIO: messages 240 to 320
    {"NO UNITS ASSOCIATED WITH CHANNEL NUMBER %I3 LU %I1 FT %I2", -1},       // 240
    {"CHANNEL UPDATE(S) APPLIED LU %I1 FT %I2 FRAME NUMBER %I3", -1},        // 241
    {"IRREGULAR PRIMARY INDEX %I3 EXPECTED %I4 LU %I1 FT %I2", 2},           // 242
    {"IRREGULAR PRIMARY INDEX %R3 EXPECTED %R4 LU %I1 FT %I2", 2},           // 243
    {"IRREGULAR PRIMARY INDEX %D3 EXPECTED %D4 LU %I1 FT %I2", 2},           // 244
    {"ONLY %I6 OF %I5 DATA GOT LU %I1 FT %I2 CHANNEL %I3 OFF %I4", 2},       // 245
    {"SUM OF CHANNEL SIZES %I3 NOT EQUAL FRAME SIZE %I4 LU %I1 FT %I2", 2},  // 246
    {"FRAME IS ALREADY OPEN LU %I FT %I2", 2},                               // 247
    {"WARNING RECEIVED PROCESSING VALUE FOR CHANNEL %I3 LU %I1 FT %I2", 2},  // 248
    {"FRAME DESCRIPTOR ALREADY EXISTS FOR FRAME OBJECT %C1 LU %I2", 2},      // 249
    {"BAD ELEMENT LIMIT VALUES FOR CHANNEL %C1 LU %I2 FT %I3", 2},           // 250
    {"CHANNELS ATTRIBUTE COUNT EXCEEDS CHANNELS PRESENT LU %I1 FT %I2", 2},  // 251
    {"MAX ELEMENTS %I3 TOO LARGE. USING %I5 LU %I1 FT %I2 SLOT %I4", 2},     // 252
    {"CHANNEL VARIABLE OVERLAP SLOT %I3 SUBFIELD %I4 LU %I1 FT %I2", 2},     // 253
    {"BAD FRAME NUMBER %I3, EXPECTED %I4, LU %I1 FRAME TYPE %I2", 2},        // 254
    {"CANNOT CONVERT UNITS ON LOGICAL VALUE LU %I1 FT %I2 SLOT %I3", 2},     // 255
    {"DISCARDING OPEN OUTPUT FRAME LOGICAL RECORD LU %I1 FT %I2", 2},        // 256
    {"INDEX VALUES NOT PROGRESSING MONOTONICALLY LU %I1 FT %I2", 2},         // 257
    {"CHANNEL UPDATE MUST SPECIFY EXACTLY ONE FRAME NUMBER LU %I1", 2},      // 258
    {"INPUT CHANNEL HAS ZERO ELEMENTS LU %I1 FT %I2 SLOT %I3", 2},           // 259
    {"FRAME NOT FOUND LU %I1 FRAME TYPE %I2", -1},                           // 260
    {"NON-FRAME IFLR TYPE %C2 ENCOUNTERED LU %I1", -1},                      // 261
    {"END OF FILE LU %I1", -1},                                              // 262
    {"EFLR ENCOUNTERED LU %I1 TYPE CODE %I2", -1},                           // 263
    {"EOD LOGICAL RECORD ENCOUNTERED LU %I1", -1},                           // 264
    {"UPDATE RECORD ENCOUNTERED LU %I1", -1},                                // 265
    {"FRAME SIZE ERROR OR INSUFFICIENT DATA IN FRAME LU %I1 FT %I2", 3},     // 266
    {"CHANNEL %C3 COPY NUMBER %I4 NOT FOUND LU %I FT %I2", 3},               // 267
    {"UNEXPECTED FRAME PROCESSING ERROR LU %I1 FT %I2", 3},                  // 268
    {"FRAME NOT OPEN LU %I1 FT %I2", 3},                                     // 269
    {"FRAME DEFINITION NOT FOUND LU %I1 FT %I2", 3},                         // 270
    {"ILLEGAL CHANNEL NUMBER %I3 LU %I1 FT %I2", 3},                         // 271
    {"ERROR PROCESSING SET %C3 LU %I1 FT %I2", 3},                           // 272
    {"FRAME NOT CREATED LU %I1 FT %I2", 3},                                  // 273
    {"INPUT FRAME MUST BE BUFFERED LU %I1 FT %I2", 3},                       // 274
    {"ILLEGAL CHANNEL REPRESENTATION CODE %I3 LU %I1 FT %I2", 3},            // 275
    {"MISSING FRAME MAP LU %I1 FT %I2", 3},                                  // 276
    {"ERROR CREATING FRAME DESCRIPTOR FOR FRAME OBJECT %C1 LU %I2", 3},      // 277
    {"UNABLE TO FIND CHANNEL %C1, CHANNEL NUMBER %I2 LU %I3 FT %I4", 3},     // 278
    {"BAD INDEX TYPE %C1 FOR FRAME OBJECT %C2 LU %I3", 3},                   // 279
    {"BAD INDEX STYLE %C1 FOR FRAME OBJECT %C2 LU %I3", 3},                  // 280
    {"BAD INDEX DIRECTION %C1 FOR FRAME OBJECT %C2 LU %I3", 3},              // 281
    {"SET CURSOR NOT POSITIONED TO SET TYPE %C1 LU %I2", 3},                 // 282
    {"SUBFIELD %I3 MISSING FROM FRAME MAP LU %I1 FT %I2 SLOT %I4", 3},       // 283
    {"INVALID FIRST ELEMENT %I3 SPECIFIED LU %I1 FT %I2 SLOT %I4", 3},       // 284
    {"INVALID NUMBER OF ELEMENTS %I3 SPECIFIED LU %I1 FT %I2 SLOT %I4", 3},  // 285
    {"INVALID SKIP VALUE %I3 SPECIFIED LU %I1 FT %I2 SLOT %I4", 3},          // 286
    {"ERROR PROCESSING CHANNEL %I3 SUBFIELD %I4 LU %I1, FT %I2", 3},         // 287
    {"UNIDENTIFIED FDATA RECORD LU %I1 ORIG %I2 CNT %I3 ID %C4", 3},         // 288
    {"INDEX DIRECTION INCOMPATIBLE WITH SPACING LU %I1 FRAME OBJ %C2", 3},   // 289
    {"CANNOT MODIFY INDEX OF AN OPEN FRAME LU %I1 FT %I2", 3},               // 290
    {"BAD VALUE %C3 FOR ENTRY BLOCK %I2, LU %I1", 3},                        // 291
    {"SPACING NOT SPECIFIED; INDEX WILL BE INVALID LU %I1 FT %I2", 3},       // 292
    {"ERROR GETTING CHANNEL VALUE(S) LU %I1 FT %I2 SLOT %I3", 3},            // 293
    {"INVALID DATATYPE CODE %I1", 3},                                        // 294
    {"DEFINE CHANNEL VARIABLE CALL FAILED LU %I1 FT %I2 CHANNEL %C3", 3},    // 295
    {"NO CHANNEL OBJECTS ENABLED LU %I1 FT %I2", 3},                         // 296
    {"INVALID COPY FRAME RANGE %I3 TO %I4, LU %I1 FT %I2", 3},               // 297
    {"DESTINATION CHANNEL %I3 LU %I1 FT %I2 DIFFERS FROM SOURCE", 3},        // 298
    {"FRAME DESCRIPTOR ALREADY BUILT FOR FRAME OBJECT %C2 LU %I1", 3},       // 299
    {"NO FRAME NUMBER SPECIFIED, UPDATE INVALID LU %I1 FT %I2", 3},          // 300
    {"UPDATE OLD DIMENSION VALUE(S) INVALID LU %I1 FT %I2 SLOT %I3", 3},     // 301
    {"UPDATE NEW DIMENSION VALUE(S) INVALID LU %I1 FT %I2 SLOT %I3", 3},     // 302
    {"FRAME TYPE %I2 DOES NOT BELONG TO CURRENT OUTPUT FILE LU %I1", 3},     // 303
    {"SPECIFIED CHANNEL VARIABLE NOT FOUND LU %I1 FT %I2", 3},               // 304
    {"CANNOT BLOCK %I4 CHANNELS STARTING AT CHANNEL %I3 LU %I1 FT %I2", 3},  // 305
    {"INCOMPATIBLE %C3 LU %I1 FT %I2 SLOT %I4 SUBFIELD %I5", 3},             // 306
    {"CHANNEL UPDATE MUST SPECIFY EXACTLY ONE FRAME TYPE LU %I1", 3},        // 307
    {"BAD %C1 OBJECT REFERENCE IN CHANNEL UPDATE. NOT PROCESSED", 3},        // 308
    {"CHANNEL UPDATE FRAME NUM. %I3 INVALID, USING %I4 LU %I1 FT %I2", 3},   // 309
    {"CHANNEL %C3 NOT IN FRAME MAP LU %I1 FT %I2. UPDATE NOT APPLIED", 3},   // 310
    {"LU %I1 IS NOT USING LIS FRAME MODE AS REQUIRED", 3},                   // 311
    {"INVALID LOADING SEQUENCE LU %I1 FT %I2 SLOT %I3 SF %I4 ELE %I5", 3},   // 312
    {"CANNOT BLOCK VARYING LENGTH CHANNELS LU %I1 FT %I2", 3},               // 313
    {"NE MUST BE 1. MULTIPLE VARYING SUBFIELDS LU %I1 FT %I2 SLOT %I3", 3},  // 314
    {"VARYING ELEMENT %I5 NOT LOADED LU %I1 FT %I2 SLOT %I3 SF %I4", 3},     // 315
    {"INVALID FRAME SIZE %I3 BYTES. FRAME REQUIRES %I4 LU %I1 FT %I2", 3},   // 316
    {"NO CHANNEL OBJECT REFERENCED LU %I1 FT %I2. FRAME MAP NOT BUILT", 3},  // 317
    {"OUTPUT CHANNEL HAS ZERO ELEMENTS LU %I1 FT %I2 SLOT %I3", 3},          // 318
    {"FRAME SIZE IS ZERO, CANNOT BUILD FRAME MAP LU %I1 FT %I2", 3},         // 319
    {"UPDATE APPLIED LU %I1 FT %I2 FRAME NUMBER %I3 SLOT %I7", -1},          // 320
    // 7 UN: messages 321 to 332
    {"UNIT %C1 REPLACED BY UNIT EXPRESSION %C2", 1},                         // 321
    {"UNIT IS NON-STANDARD", 1},                                             // 322
    {"UNIT IS A SPECIAL CASE", 1},                                           // 323
    {"%C1 UNIT %C2 IN DIMENSION GROUP %C3 ADDED", 1},                        // 324
    {"UNIT ALREADY EXISTS: %C1", 2},                                         // 325
    {"NO %C1 EQUIVALENT FOR UNIT %C2", 2},                                   // 326
    {"A RECRIPROCAL CONVERSION IS REQUIRED", 2},                             // 327
    {"UNIT NOT FOUND: %C1", 3},                                              // 328
    {"%C1 UNIT %C2 AND %C3 UNIT %C4 ARE IN DIFFERENT DIMENSION GROUPS", 3},  // 329
    {"INVALID UNIT INDEX: %I1", 3},                                          // 330
    {"UNIT EXPRESSION %C1 IS UNKNOWN AND CANNOT BE INTERPRETED", 3},         // 331
    {"UNKNOWN LIS UNIT %C1", -1},                                            // 332
    // 8 R7: messages 333 to 349
    {"REDUNDANT DATA FORMAT SPECIFICATION SKIPPED LU %I1", -1},              // 333
    {"INVALID CHANNEL REP CODE %I2 CHANNEL %I3 LU %I1", 2},                  // 334
    {"INVALID CHANNEL UNITS %C2 USING %C3 LU %I1", 2},                       // 335
    {"WARNING ABOUT COMPONENT BLOCK TYPE %I2 REPR %I3 S %I4 LU %I1", 2},     // 336
    {"DFSR ENTRY BLOCKS SUMMED TO %I3 IN LRN %I2 LU %I", 2},                 // 337
    {"SKIPPING %I1 BYTES LU %I2 LRN %I3 LR POSITION %I4", 2},                // 338
    {"ERROR PROCESSING ENTRY BLOCK NUMBER %I1", 3},                          // 339
    {"ERROR PROCESSING CHANNEL NUMBER %I2 IN %C1 SET", 3},                   // 340
    {"INFORMATION RECORD MISSING DATUM BLOCK FOR TEMPLATE LU %I1", 3},       // 341
    {"UNABLE TO PROCESS RECORD LU %I1 LRN %I2 PRN %I3 LR TYPE %I4", 3},      // 342
    {"ILLEGAL REPRESENTATION CODE %I1", 3},                                  // 343
    {"ERROR IN COMPONENT BLOCK %I5 TYPE %I2 REPR %I3 SIZE %I4 LU %I1", 3},   // 344
    {"UNABLE TO READ DFSR DATUM SPECIFICATION BLOCK %I1 LU %I2", 3},         // 345
    {"ERROR IN RECORD LU %I1 LRN %I2 PRN %I3 LR POSITION %I4", 3},           // 346
    {"MISSING INITIAL COMPONENT BLOCK TYPE %I1 SET %C2 LU %I3 LRN %I4", 3},  // 347
    {"ERROR WHILE PROCESSING LRT %I1, TEMPLATE HAS BEEN BUILT", 3},          // 348
    {"UNKNOWN DFSR ENTRY BLOCK TYPE: %I1, REP CODE: %I2, VALUE: %C3", 3},    // 349
    // 9 W7: messages 350 to 354
    {"UNKNOWN PROCESS INDICATOR %C2 LU %I1", 2},                    // 350
    {"UNABLE TO PROCESS RECORD; LRT %I2 LU %I1", 3},                // 351
    {"ERROR PROCESSING CHANNEL %I2 IN %C SET", 3},                  // 352
    {"VARIABLE LENGTH CHANNELS ILLEGAL IN LIS", 3},                 // 353
    {"WILL NOT WRITE SOFTWARE EOF TO MAG TAPE DEVICE, LU %I1", 3},  // 354
    // 10 RD: messages 355 to 386
    {"FILE NAME %C1 READ LU %I3 LRN %I4", -1},                               // 355
    {"SET CONTAINS NO TEMPLATE", 1},                                         // 356
    {"SET PROCESSING CANNOT CONTINUE", 1},                                   // 357
    {"SET PROCESSING CONTINUES, BUT RESULTS MAY BE INCORRECT", 1},           // 358
    {"%C1 ATTRIBUTE %C2 CONTAINS INVALID %C3 CHARACTERISTIC", 1},            // 359
    {"TEMPLATE ATTRIBUTE NUMBER %I1 HAS AN INVALID LABEL", 1},               // 360
    {"LOG. REC. # %I1, PHYS. REC. # %I2, SET NAME %C3, SET TYPE %C4", 1},    // 361
    {"DEFAULT VALUE %C1 USED FOR %C2 CHARACTERISTIC", 1},                    // 362
    {"INVALID STRING LENGTH %I1 ENCOUNTERED. %I2 SUBSTITUTED.", 1},          // 363
    {"PREVIOUS %C1 %C2", 1},                                                 // 364
    {"CURRENT COUNT VALUE = %I1", 1},                                        // 365
    {"CURRENT UNITS VALUE = %C1", 1},                                        // 366
    {"CURRENT REP. CODE VALUE = %C1", 1},                                    // 367
    {"CURRENT LABEL VALUE = %C1", 1},                                        // 368
    {"CURRENT OBJECT ID = %C1, COPY NO. = %I2, ORIGIN = %I3", 1},            // 369
    {"LOGICAL REEL %C2 NOT FOUND LU %I1", 3},                                // 370
    {"LOGICAL TAPE %C2 NOT FOUND LU %I1", 3},                                // 371
    {"LOGICAL FILE %C2 NOT FOUND LU %I1", 3},                                // 372
    {"LOGICAL REEL NOT OPEN LU %I1", 3},                                     // 373
    {"LOGICAL TAPE NOT OPEN LU %I1", 3},                                     // 374
    {"LOGICAL FILE NOT OPEN LU %I1", 3},                                     // 375
    {"FAILURE CLOSING STRUCTURE LU %I1", 3},                                 // 376
    {"ERROR PROCESSING LRT %I2 LU %I1", 3},                                  // 377
    {"NEXT COMPONENT MUST BE A SET", 3},                                     // 378
    {"SET FOLLOWING FHLR MUST BE TYPE ORIGIN, FOUND TYPE %C1", 3},           // 379
    {"UNKNOWN COMPONENT OR COMP. OUT OF ORDER, SET TYPE %C1, NAME %C2", 3},  // 380
    {"ERROR CREATING ATTRIBUTE %C1; VALUE SKIPPED", 3},                      // 381
    {"SET TYPE %C1 CANNOT BE FILTERED, FILTER ATTEMPT IGNORED", 3},          // 382
    {"#SCR INFORMATION TABLE ENCOUNTERED LU %I1", -1},                       // 383
    {"LOGICAL RECORD FILTERED: LU %I1 LRT %I2 TYPE %C3 NAME %C4", -1},       // 384
    {"SKIP LRT %I4 LU %I1", -1},                                             // 385
    {"REPLACEMENT SET; CONTEXT %I1, LU %I2, NAME %C3, TYPE %C4", -1},        // 386
    // 11 WR: messages 387 to 405
    {"FILE NAME %C1 TO BE WRITTEN LU %I3 LRN %I4", -1},                      // 387
    {"SET %C2 CANNOT BE WRITTEN DIRECTLY LU %I1", -1},                       // 388
    {"DATE/TIME CONVERSION REQUIRED DUE TO REPCODE CONVERSION", -1},         // 389
    {"FRAME TYPE %C2 SPECIFICATION ALREADY WRITTEN LU %I1", 2},              // 390
    {"TEMPLATE ATTRIBUTE NO. %I1 HAS INVALID LABEL, LENGTH = %I2", 2},       // 391
    {"SET WRITING CONTINUES, BUT RESULTS MAY BE INVALID", 2},                // 392
    {"ERROR WRITING END-OF-STRUCTURE LU %I1", -1},                           // 393
    {"ERROR WRITING LOGICAL REEL %C2 LU %I1", 3},                            // 394
    {"ERROR WRITING LOGICAL TAPE %C2 LU %I1", 3},                            // 395
    {"ERROR WRITING LOGICAL FILE %C2 LU %I1", 3},                            // 396
    {"ERROR WRITING SET %C2 TYPE %C3 LU %I1", 3},                            // 397
    {"FRAME TYPE %C2 MUST BELONG TO LU %I1 TO BE WRITTEN", 3},               // 398
    {"ERROR PROCESSING LRT %I2 LU %I1", 3},                                  // 399
    {"%I2 BYTE USER RECORD IS GREATER THAN BLOCK SIZE, LU %I1", 3},          // 400
    {"%I2 BYTE USER RECORD TOO SMALL FOR MAG TAPE DEVICE, LU %I1", 3},       // 401
    {"SET %C1 OF TYPE %C2 HAS ALREADY BEEN WRITTEN, LU %I3", 3},             // 402
    {"SET %C1 TYPE %C2 MUST BE WRITTEN BEFORE %C3 COPY CAN BE WRITTEN", 3},  // 403
    {"SET %C1 OF TYPE %C2 DOES NOT BELONG TO FILE %I3", 3},                  // 404
    {"UPDATE SET %C1 HAS NOT BEEN WRITTEN; UPDATE NOT APPLIED", 3},          // 405
    // 12 UP: messages 406 to 407
    {"NO %C1 IN UPDATE OBJECT; UPDATE NOT APPLIED", 3},          // 406
    {"%C1 %C2 TO BE UPDATED NOT FOUND; UPDATE NOT APPLIED", 3},  // 407
    // 13 MS: messages 408 to 423
    {"Wellio HAS ALREADY BEEN INITIALIZED. CANNOT INITIALIZE AGAIN", 2},  // 408
    {"ERROR FREEING FORTRAN LU %I1, USED FOR THE DEFAULT LOG FILE", 2},   // 409
    {"NO SLOTS AVAILABLE FOR FORTRAN LU %I1", 3},                         // 410
    {"INVALID MESSAGE LEVEL %I USED %C2", 3},                             // 411
    {"MACHINE EXCEPTION ENCOUNTERED", 3},                                 // 412
    {"LOG FILE NOT OPENED FORTRAN LU %I1", 3},                            // 413
    {"ILLEGAL ERROR FIELD IN EXCEPTION CODE %I1", 3},                     // 414
    {"UNABLE TO OBTAIN A NEW FORTRAN LU", 3},                             // 415
    {"ERROR FREEING FORTRAN LU %I1", 3},                                  // 416
    {"DATE/TIME FACILITY IS NOT AVAILABLE ON THIS SYSTEM", 3},            // 417
    {"ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU", 3},                      // 418
    {"ERROR PROCESSING SET %C1", 3},                                      // 419
    {"%I1 IS NOT A VALID TIME ZONE VALUE. %I2 USED.", 3},                 // 420
    {"HANDLER NOT FOUND FOR ERROR CODE %I1", 3},                          // 421
    {"INVALID EXCEPTION CODE %I1", 3},                                    // 422
    {"INVALID %C1 ARGUMENT", 3},                                          // 423
    // 14 GEN: messages 424 to 430
    {"%C", 0},                    // 424
    {"%C", 1},                    // 425
    {"%C", 2},                    // 426
    {"%C", 3},                    // 427
    {"BAD %C1 ARGUMENT %I2", 3},  // 428
    {"%C", 4},                    // 429
    {"%C", 4},                    // 430
    // 15 APP: message 431
    {"QUINTREL INFORMATION", -1},  // 431
};

}  // namespace

// Reads the row straight from its index, so number must be at least 0 and below kMessageCount;
// nothing is checked here, and an index outside the array is undefined behaviour. The argument is
// a bare message number, not an exception code, which has to go through message_number first, as
// GTEMSG does. For example 93 gives "STRING TRUNCATED %C1". The returned view points at constant
// storage, so a caller may keep it without copying.
std::string_view catalogue_text(int32_t number) { return kCatalogue[number].text; }

// Uses the same index and has the same precondition as catalogue_text, so one number gives a
// matching pair: 107 gives level 5 here and "MM SIZE ALLOCATION %I1 TOO SMALL" there. A result of
// 0 or -1 is an ordinary level from the table, not a sign that the message was not found. Code
// that tests the result has to allow for the negative value; a test for nonzero would treat -1
// like the higher levels.
int32_t default_level(int32_t number) { return kCatalogue[number].level; }

// Takes the facility's index, 0 to kFacilityCount - 1, and not a message number: message 86
// belongs to MM, but the argument that yields "MM" is 3. No function here derives the facility
// from a message number, so the caller has to bring the index. Like the two lookups above, it
// gives a view of constant text that needs no copy.
std::string_view facility_name(int32_t facility) {
  // The cast matches the unsigned index type of std::array. It does not make a negative facility
  // acceptable: -1 would turn into the largest std::size_t value and lie far outside the array,
  // and operator[] is not required to check its index.
  return kFacilityNames[static_cast<std::size_t>(facility)];
}

// Answers without signalling anything or changing any argument, so it suits a caller that wants to
// test a code before using it. Only the message number inside the code takes part in the answer;
// whether the rest of the code, such as a facility or a level, agrees with that message is not
// compared with the tables. The comparison is strict because numbering starts at 0: number 431,
// the last row listed, passes, and a number equal to kMessageCount is the first one refused.
bool VALIEC(const int32_t& code) { return message_number(code) < kMessageCount; }

// Gives the unexpanded template for an exception code. The two outcomes write different arguments:
// success assigns text and leaves status as it was, while a number beyond the catalogue sets
// status and leaves text as it was. A caller that reads status afterwards must therefore have
// given it a known value before the call, since an old error code would survive a successful one.
// FixedText is taken by value, so the result can reach the caller only through storage that the
// object refers to.
void GTEMSG(const int32_t& code, FixedText text, int32_t& status) {
  // Extracted once and kept, because the same value is needed for the range test, for the report
  // and as the table index. The whole code must not be used as an index: the codes handled by this
  // library, such as 858595 below, are far larger than the number of rows.
  int32_t number = message_number(code);
  // The same limit as in VALIEC, tested here directly because the extracted number is still needed
  // afterwards. It has to come before the lookup, since catalogue_text does no checking of its own
  // and would read past the last row.
  if (number >= kMessageCount) {
    // The report carries the extracted message number, not the code the caller passed in, so
    // whoever reads it sees the value that failed the comparison. What SIGNLI returns becomes the
    // caller's status, which makes the failure visible both as a signal and in the argument. The
    // literal 858595 is the code of the report itself and does not depend on the code being looked
    // up.
    status = SIGNLI(GETEDT(), 858595, "GTEMSG", "I ", number);
    // Leaving here keeps the bad number away from the table. The caller's text still holds
    // whatever it held before the call, so it must not be shown as the message when status reports
    // a failure.
    return;
  }
  // Reached only with a number below kMessageCount. The template is handed over with its marks
  // intact, so filling in values is left to the caller: for number 106 the text assigned is "BAD
  // SIZE %I1", not a message with a size in it. An entry reading "RESERVED MESSAGE" is delivered
  // like any other, with no signal, because its row exists and its number passes the test.
  text.assign(catalogue_text(number));
}

}  // namespace wellio
