/*
 * Defines the layer's message codes as compile-time constants, so a sender and the registered
 * table agree on a number without a lookup. Each constant passes a class and a row to one packing
 * function, and the rows run on from 0 to 72 across the class groups. The row is the message's
 * place in the table, so the order here must match the table's.
 */
#pragma once
// The static-data layer's message table "ODL_MsgTable" (facility "ODL",
// names prefixed "ODL_"), registered with the program's image. A sender
// passes a code to platform::nuq_Send followed by one value for each
// placeholder of its text, in order (%s a text, %d an int32_t).
//
// A code holds the message's class in its top three bits (3 informational,
// 1 success, 5 error, 7 fatal), 372 in the next thirteen, and 400 plus the
// message's row in the low sixteen.

#include <cstdint>

#include "platform/utilbase/message_service.h"

// Class 3 with row 0 gives 0x60000000, 0x01740000 and 0x190, which join to 0x61740190. The shifts
// bind tighter than the bitwise or, so they need no brackets, but the addition is bracketed for
// clarity. A row must stay at or below 65135, or 400 plus the row spills into the facility bits.
inline constexpr uint32_t odl_message_code(uint32_t message_class, uint32_t row) {
  return message_class << 29 | 372u << 16 | (400u + row);
}

// Informational messages, rows 0 to 22. To take a code apart, shift right by 29 for the class, and
// subtract 400 from the low sixteen bits for the row. Inserting a row in the middle changes the
// code of each message after it.
inline constexpr uint32_t ODL_AbnormalEOF = odl_message_code(3, 0);
inline constexpr uint32_t ODL_ArrayMisMatch = odl_message_code(3, 1);
inline constexpr uint32_t ODL_BkgStop = odl_message_code(3, 2);
inline constexpr uint32_t ODL_BkgChan = odl_message_code(3, 3);
inline constexpr uint32_t ODL_BkgGet = odl_message_code(3, 4);
inline constexpr uint32_t ODL_BkgWrite = odl_message_code(3, 5);
inline constexpr uint32_t ODL_BkgSave = odl_message_code(3, 6);
inline constexpr uint32_t ODL_BkgPB = odl_message_code(3, 7);
inline constexpr uint32_t ODL_BkgDone = odl_message_code(3, 8);
inline constexpr uint32_t ODL_DluOutFile = odl_message_code(3, 9);
inline constexpr uint32_t ODL_FlipSucc = odl_message_code(3, 10);
inline constexpr uint32_t ODL_FlipErr = odl_message_code(3, 11);
inline constexpr uint32_t ODL_FrameReadErrors = odl_message_code(3, 12);
inline constexpr uint32_t ODL_LoadTape = odl_message_code(3, 13);
inline constexpr uint32_t ODL_OpenFileReadErr = odl_message_code(3, 14);
inline constexpr uint32_t ODL_RdFileErr = odl_message_code(3, 15);
inline constexpr uint32_t ODL_ListSucc = odl_message_code(3, 16);
inline constexpr uint32_t ODL_ListFail = odl_message_code(3, 17);
inline constexpr uint32_t ODL_TapeNotFree = odl_message_code(3, 18);
inline constexpr uint32_t ODL_NoFmFile = odl_message_code(3, 19);
inline constexpr uint32_t ODL_Input = odl_message_code(3, 20);
inline constexpr uint32_t ODL_Output = odl_message_code(3, 21);
inline constexpr uint32_t ODL_Msg = odl_message_code(3, 22);
// Success class, rows 23 to 44. The class comes from the first argument and not from the name, so
// ODL_FlipReadErr is a class 1 code too. This first one is 0x217401A7, its low part being 423.
inline constexpr uint32_t ODL_KBCollision = odl_message_code(1, 23);
inline constexpr uint32_t ODL_CopyLimErr = odl_message_code(1, 24);
inline constexpr uint32_t ODL_DluAbortStart = odl_message_code(1, 25);
inline constexpr uint32_t ODL_DeadAvoid = odl_message_code(1, 26);
inline constexpr uint32_t ODL_InFileCls = odl_message_code(1, 27);
inline constexpr uint32_t ODL_FrameStateErr = odl_message_code(1, 28);
inline constexpr uint32_t ODL_FlipCreateErr = odl_message_code(1, 29);
inline constexpr uint32_t ODL_FlipConErr = odl_message_code(1, 30);
inline constexpr uint32_t ODL_FlipCloseErr = odl_message_code(1, 31);
inline constexpr uint32_t ODL_FlipEOF = odl_message_code(1, 32);
inline constexpr uint32_t ODL_FlipPastBegin = odl_message_code(1, 33);
inline constexpr uint32_t ODL_FlipReadErr = odl_message_code(1, 34);
inline constexpr uint32_t ODL_FlipWrtErr = odl_message_code(1, 35);
inline constexpr uint32_t ODL_FlipNotMaxRec = odl_message_code(1, 36);
inline constexpr uint32_t ODL_FlipNoFill = odl_message_code(1, 37);
inline constexpr uint32_t ODL_GetMsg = odl_message_code(1, 38);
inline constexpr uint32_t ODL_OpenFileRead = odl_message_code(1, 39);
inline constexpr uint32_t ODL_OpenFileWrite = odl_message_code(1, 40);
inline constexpr uint32_t ODL_SSetClose = odl_message_code(1, 41);
inline constexpr uint32_t ODL_SSetOpenWrite = odl_message_code(1, 42);
inline constexpr uint32_t ODL_SSetIdMisMatch = odl_message_code(1, 43);
inline constexpr uint32_t ODL_UnkScanReturn = odl_message_code(1, 44);
// Error class, rows 45 to 53. Classes 5 and 7 set the highest bit, so these codes turn negative if
// held in a signed 32-bit integer. Keep them in uint32_t when comparing or shifting.
inline constexpr uint32_t ODL_LogFileErr = odl_message_code(5, 45);
inline constexpr uint32_t ODL_FrameScanAbort = odl_message_code(5, 46);
inline constexpr uint32_t ODL_ScanAbort = odl_message_code(5, 47);
inline constexpr uint32_t ODL_StaticReadErr = odl_message_code(5, 48);
inline constexpr uint32_t ODL_TapeDeallocErr = odl_message_code(5, 49);
inline constexpr uint32_t ODL_DupObjects = odl_message_code(5, 50);
inline constexpr uint32_t ODL_CompInv = odl_message_code(5, 51);
inline constexpr uint32_t ODL_NotUpdated = odl_message_code(5, 52);
inline constexpr uint32_t ODL_GetBadVersion = odl_message_code(5, 53);
// Fatal class, rows 54 to 72. This first one is 0xE17401C6, from 400 + 54 = 454 in the low sixteen
// bits.
inline constexpr uint32_t ODL_CurMnt = odl_message_code(7, 54);
inline constexpr uint32_t ODL_LRWrtErr = odl_message_code(7, 55);
inline constexpr uint32_t ODL_GETDLUErr = odl_message_code(7, 56);
inline constexpr uint32_t ODL_NoFrameInfo = odl_message_code(7, 57);
inline constexpr uint32_t ODL_OpenOutErr = odl_message_code(7, 58);
inline constexpr uint32_t ODL_OpenWrTapeErr = odl_message_code(7, 59);
inline constexpr uint32_t ODL_OpenRdTapeErr = odl_message_code(7, 60);
inline constexpr uint32_t ODL_OpenWrErr = odl_message_code(7, 61);
inline constexpr uint32_t ODL_SUInitErr = odl_message_code(7, 62);
inline constexpr uint32_t ODL_SUWriteErr = odl_message_code(7, 63);
inline constexpr uint32_t ODL_SSetOpenErr = odl_message_code(7, 64);
inline constexpr uint32_t ODL_StaticWrtErr = odl_message_code(7, 65);
inline constexpr uint32_t ODL_TmpWrtErr = odl_message_code(7, 66);
inline constexpr uint32_t ODL_TmpReadErr = odl_message_code(7, 67);
inline constexpr uint32_t ODL_TooBigLR = odl_message_code(7, 68);
inline constexpr uint32_t ODL_UnkFrameErr = odl_message_code(7, 69);
inline constexpr uint32_t ODL_UnkInFile = odl_message_code(7, 70);
inline constexpr uint32_t ODL_DluPLQ = odl_message_code(7, 71);
// The last row, with 472 in its low sixteen bits. Row 73 is the next one that leaves the existing
// codes as they are.
inline constexpr uint32_t ODL_CombineStaticError = odl_message_code(7, 72);
// The table's record, for msg_RegisterTable_ and the image.
extern const platform::MessageTableRecord ODL_MsgTable;
