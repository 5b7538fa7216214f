#pragma once
// The fixture builder: DLIS, LIS, TIF, VMS and LAS bytes written straight from
// the formats, independent of the access library and of lasvet, for
// golden-byte comparisons and malformed input. Include this header; the parts are:
//
//   bytes.h          Bytes, appenders, hex in and out
//   checksum.h       the segment / physical-record checksum
//   rp66_codes.h     RP66 value encoders, ObName, DateTime, encode()
//   lis_codes.h      LIS 49, 56, 66, 68, 73, 79 encoders
//   dlis_label.h     the storage-unit label
//   dlis_envelope.h  segments and visible records
//   eflr.h           explicitly formatted record bodies
//   iflr.h           frame data and end-of-data bodies
//   dlis_sets.h      FILE-HEADER, ORIGIN, CHANNEL, FRAME bodies
//   dlis_file.h      DlisFile: whole DLIS storage units
//   lis_records.h    LIS logical and physical records
//   lis_headers.h    reel, tape and file header and trailer bodies
//   lis_dfsr.h       data format specification bodies
//   lis_tables.h     information record and type-47 bodies
//   lis_file.h       LisFile: whole LIS storage units
//   encapsulation.h  TIF, VMS and unencapsulated framings
//   dlis_frame_reading.h, lis_frame_reading.h
//                    an independent reading of the frame data of a unit
//   las_file.h       LasFile: LAS text files line by line
//   temp_folder.h    temporary folders and file reads and writes

#include "testsupport/bytes.h"
#include "testsupport/checksum.h"
#include "testsupport/dlis_envelope.h"
#include "testsupport/dlis_file.h"
#include "testsupport/dlis_frame_reading.h"
#include "testsupport/dlis_label.h"
#include "testsupport/dlis_sets.h"
#include "testsupport/eflr.h"
#include "testsupport/encapsulation.h"
#include "testsupport/iflr.h"
#include "testsupport/las_file.h"
#include "testsupport/lis_codes.h"
#include "testsupport/lis_dfsr.h"
#include "testsupport/lis_file.h"
#include "testsupport/lis_frame_reading.h"
#include "testsupport/lis_headers.h"
#include "testsupport/lis_records.h"
#include "testsupport/lis_tables.h"
#include "testsupport/rp66_codes.h"
#include "testsupport/temp_folder.h"
