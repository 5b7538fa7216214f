#pragma once
// One set of the store written to a DLIS output LU as one explicitly
// formatted logical record (GENWRT): the set component, the template's
// attribute components, then each enabled object's component followed by
// one attribute component per enabled template attribute. WRTSET, WRTFIL,
// the redundant and replacement writers and the COMMENT and MESSAGE writers
// all come here for a DLIS LU.
//
// A characteristic the store reports as a default, or (for an object's
// attribute) as its template's, is left out of the component, so that the
// reader's default or the template applies: a template attribute carries
// its label and, when given, its count, code, units and value; an object's
// attribute its own count, code, units and value (the value bit alone when
// it keeps the template's characteristics); an absent attribute is the one
// byte 0x00. Units added at run time are written as their standard names;
// an attribute of a set built from a LIS unit has its units written as the
// DLIS standard unit, and the gauge-pressure units ("KPAG", "PSIG") have
// their values converted into it (value_writer.h has the values).
//
// A set whose type is "FILE-HEADER" (record type 0) is written in a fixed
// form whatever its template holds, after the LU's pending output and an
// end-of-file mark: SEQUENCE-NUMBER (ASCII of 10 characters, right-
// justified) and ID (ASCII of 65 characters) of its first object; the LU's
// word lu_words::kFileHeaderWritten then names the file's FID, or -1 for a
// set of another LU. An UPDATE set (record type 7) has its objects completed
// first (update_preparation.h).
//
// A set written is marked as written to the LU (PUTMKL) unless the record
// was discarded (LIO 34) or its writing failed. Refused, nothing written:
// a failed LU check ("SLULDP", then "ERROR WRITING SET %C2 TYPE %C3 LU %I1",
// WR 397), an LU whose unit is not open ("LU %I1 NOT OPEN", under WRTSET),
// a LIS LU ("ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU", MS 418),
// a set already written to the LU in mode 0 ("SET %C1 OF TYPE %C2 HAS
// ALREADY BEEN WRITTEN, LU %I3", WR 402), a set the context's file does not
// hold (WR 404), a set without an enabled object ("... HAS NO OBJECTS AND
// WILL NOT BE WRITTEN", GDB 174, under WRTSET), a record the LU cannot make
// ("ERROR PROCESSING SET %C1", MS 419). A disabled set is passed over
// silently. Failures of single values do not stop the record, which is
// written; the status is then the most severe met.

#include <cstdint>

namespace wellio {

// Mode: the set component's role (record_components.h), 0 a set, 5 a
// redundant set, 6 a replacement set (these two flush the LU first). The
// context's cursors are as they were when it returns.
void GENWRT(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& status);

}  // namespace wellio
