#pragma once
// Building one set of the store from the current logical record of a DLIS
// LU, an explicitly formatted record whose set component (descriptor, type
// and name) the caller has read: the template components become the set's
// template attributes with their characteristics and default values, each
// object component an object, and each attribute component the
// characteristics and value of the attribute of that object it pairs with
// (in template order).
//
// Irregularities of the record are reported with groups of information
// messages (RD 356 to RD 369, under GENSET) that name the record, the set
// and what was wrong, a default is used, and reading goes on: count 1, code
// ASCII (20), blank units, string length 1, replaced date and time fields.
// Counts followed by their values, and text lengths, are held to the bytes
// left in the record before anything is made for them. Objects that cannot
// be made are read over (GDB 133). Units the unit tables do not know join
// them as units of their own while the table of added units has room
// (added_units.h); past that the attribute keeps no units (RD 359).
//
// GENSET fails only for a failed LU check, a filtered set (RD 384), a set
// the store cannot make and a record that does not go on with a template
// (RD 380); otherwise it reads to the end of the record and gives the most
// severe status (a warning or worse) of the store's steps, GDB 133 for an
// object skipped. The set exists from its creation on, so a record that
// fails at its first component leaves an empty set behind. The record stays
// the LU's current record.

#include <cstdint>
#include <string_view>

namespace wellio {

// Builds the set in the context's file. Flag 1 (RDGDB): an object that
// names an origin the file does not define gets a dummy ORIGIN object first
// (DMYORG), except in ORIGIN sets and records of type 0.
void GENSET(const int32_t& context, const int32_t& lu, std::string_view set_type,
            std::string_view set_name, const int32_t& flag, int32_t& status);

// Reads `count` DTIME elements at the record's cursor and, with the store
// flag, stores each subfield as an integer: a template value (template flag
// 1) or a value of the object at the context (0). Fields out of range are
// replaced, with "%C1 VALUE %I2 INVALID; %I3 USED" (TLS 76) under GENSET:
// time zone (the library's default), month 1, day 1, hour, minutes and
// seconds 0. A read at the record's end gives its status.
void GENDTM(const int32_t& context, const int32_t& lu_descriptor, const int32_t& count,
            const int32_t& store_flag, const int32_t& template_flag, int32_t& status);

// Adds to the context's file an ORIGIN object "DUMMY" (copy 1) for an
// origin it does not define, in its first ORIGIN set, and signals "UNKNOWN
// ORIGIN NUMBER %I1 REFERENCED; DUMMY ORIGIN ADDED TO GDB" (GDB 136) under
// RDGDB; nothing for an origin the file defines (status 0).
void DMYORG(const int32_t& context, const int32_t& origin, int32_t& status);

}  // namespace wellio
