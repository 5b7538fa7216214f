/*
 * Forwards calls on WellioRoutines to the wellio library functions of the same names. Each method
 * passes its arguments on in the order it got them, checks nothing and stores nothing itself, so
 * the caller ties calls together through the lu, context and ftid numbers it passes. Each call
 * reports through status, its last parameter, and where a method also returns a value, it is the
 * library's, unchanged. The wellio:: qualifier in the bodies is essential: inside the class the
 * bare name finds the method itself, which would then call itself without end.
 */
#include "plexmoor/wellio_routines.h"

#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/gathered_writes.h"
#include "wellio/record_io/header_search.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/startup/library_startup.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace plexmoor {

// Inputs are const references and so accept literals, while status needs an int32_t variable of
// the caller's, here as in the methods below.
void WellioRoutines::LISINI(const int32_t& quiet, int32_t& status) {
  wellio::LISINI(quiet, status);
}

void WellioRoutines::MODLVL(const int32_t& code, const int32_t& level, int32_t& status) {
  wellio::MODLVL(code, level, status);
}

// The number comes back through lu, so the caller must pass a variable and keep it for the later
// calls that take an lu.
void WellioRoutines::GETDLU(int32_t& lu, const int32_t& mode, int32_t& status) {
  wellio::GETDLU(lu, mode, status);
}

// Takes lu as const, so the caller's variable still holds the old number afterwards; the caller
// has to stop using it.
void WellioRoutines::RETDLU(const int32_t& lu, int32_t& status) { wellio::RETDLU(lu, status); }

// parameters is a bare pointer without a length: the caller must supply an array as long as the
// library expects, and since it is not const, its contents may be changed. format is a result
// separate from status.
void WellioRoutines::OPENSU(const int32_t& lu, int32_t* parameters, std::string_view unit_name,
                            std::string_view device_text, int32_t& format, int32_t& status) {
  wellio::OPENSU(lu, parameters, unit_name, device_text, format, status);
}

void WellioRoutines::CLSSU(const int32_t& lu, const int32_t& close_option, int32_t& status) {
  wellio::CLSSU(lu, close_option, status);
}

void WellioRoutines::REWSU(const int32_t& lu, int32_t& status) { wellio::REWSU(lu, status); }

// The three values before status are results; only lu goes in.
void WellioRoutines::LUREAD(const int32_t& lu, int32_t& type, int32_t& explicit_flag,
                            int32_t& encrypted, int32_t& status) {
  wellio::LUREAD(lu, type, explicit_flag, encrypted, status);
}

void WellioRoutines::LURET(const int32_t& lu, int32_t& status) { wellio::LURET(lu, status); }

// The source comes first and the target second. Both are plain integers, so the compiler won't
// notice if they are swapped.
void WellioRoutines::LUCOPY(const int32_t& source_lu, const int32_t& target_lu, int32_t& status) {
  wellio::LUCOPY(source_lu, target_lu, status);
}

void WellioRoutines::wellio_GatherWrites(const int32_t& lu, const int32_t& on, int32_t& status) {
  wellio::wellio_GatherWrites(lu, on, status);
}

// The position asked for and the position reported are separate parameters. Passing one variable
// for both makes them aliases, and a write to position_out then changes position as well.
void WellioRoutines::LUCPOS(const int32_t& lu, const int32_t& position, int32_t& position_out,
                            int32_t& status) {
  wellio::LUCPOS(lu, position, position_out, status);
}

void WellioRoutines::LUGSLR(const int32_t& lu, int32_t& length, int32_t& status) {
  wellio::LUGSLR(lu, length, status);
}

// count goes in and count_out comes back, so read the second to learn the outcome. bytes carries
// no length of its own, and its elements are int32_t, not single bytes: a buffer for 80 elements
// takes 320 bytes.
void WellioRoutines::LUGBBL(const int32_t& lu, const int32_t& count, int32_t& count_out,
                            int32_t* bytes, int32_t& status) {
  wellio::LUGBBL(lu, count, count_out, bytes, status);
}

void WellioRoutines::SKPFIL(const int32_t& lu, const int32_t& files, int32_t& status) {
  wellio::SKPFIL(lu, files, status);
}

void WellioRoutines::FNDFHR(const int32_t& lu, std::string_view number, std::string_view name,
                            int32_t& status) {
  wellio::FNDFHR(lu, number, name, status);
}

// file_number and file_name are the texts that go in; sequence and name are results. The number is
// thus text on the way in, but the sequence comes out as an integer, the type FNDFIL takes.
void WellioRoutines::OPNFIL(const int32_t& context, const int32_t& lu, std::string_view file_number,
                            std::string_view file_name, int32_t& sequence, wellio::FixedText name,
                            int32_t& status) {
  wellio::OPNFIL(context, lu, file_number, file_name, sequence, name, status);
}

void WellioRoutines::RDFILE(const int32_t& context, const int32_t& lu, const int32_t& mode,
                            int32_t& last_type, int32_t& status) {
  wellio::RDFILE(context, lu, mode, last_type, status);
}

// Seven texts in a row share one type, so a swapped pair compiles without complaint; check the
// order at each call. CRTTAP takes the same order, with the tape name in the place of the reel
// name.
void WellioRoutines::CRTREL(const int32_t& lu, std::string_view service_name, std::string_view date,
                            std::string_view origin_of_data, std::string_view reel_name,
                            std::string_view continuation, std::string_view previous_name,
                            std::string_view comments, int32_t& status) {
  wellio::CRTREL(lu, service_name, date, origin_of_data, reel_name, continuation, previous_name,
                 comments, status);
}

void WellioRoutines::CRTTAP(const int32_t& lu, std::string_view service_name, std::string_view date,
                            std::string_view origin_of_data, std::string_view tape_name,
                            std::string_view continuation, std::string_view previous_name,
                            std::string_view comments, int32_t& status) {
  wellio::CRTTAP(lu, service_name, date, origin_of_data, tape_name, continuation, previous_name,
                 comments, status);
}

// Unlike CRTREL and CRTTAP, this one takes a context before lu, and its text order differs: the
// date comes fourth, after the file name, sub-level and version. The maximum record length is
// passed as text, not as a number.
void WellioRoutines::CRTFIL(const int32_t& context, const int32_t& lu, std::string_view file_name,
                            std::string_view sub_level, std::string_view version,
                            std::string_view date, std::string_view max_record_length,
                            std::string_view file_type, std::string_view previous_name,
                            int32_t& status) {
  wellio::CRTFIL(context, lu, file_name, sub_level, version, date, max_record_length, file_type,
                 previous_name, status);
}

void WellioRoutines::WRTREL(const int32_t& lu, int32_t& status) { wellio::WRTREL(lu, status); }

void WellioRoutines::WRTTAP(const int32_t& lu, int32_t& status) { wellio::WRTTAP(lu, status); }

void WellioRoutines::WRTSET(const int32_t& context, const int32_t& lu, int32_t& status) {
  wellio::WRTSET(context, lu, status);
}

void WellioRoutines::WRTTTR(const int32_t& lu, int32_t& status) { wellio::WRTTTR(lu, status); }

void WellioRoutines::WRTRTR(const int32_t& lu, int32_t& status) { wellio::WRTRTR(lu, status); }

// parent goes in and the new number comes back in context. The two stand side by side with the
// same base type, so mind the order.
void WellioRoutines::ALLACX(const int32_t& parent, int32_t& context, int32_t& status) {
  wellio::ALLACX(parent, context, status);
}

// The number is passed as const and not reset, so the caller must not go on using its copy.
void WellioRoutines::DEAACX(const int32_t& context, int32_t& status) {
  wellio::DEAACX(context, status);
}

// Takes neither a context nor an lu, so a caller can't limit the call to one of them.
void WellioRoutines::CLRGDB(int32_t& status) { wellio::CLRGDB(status); }

void WellioRoutines::INILU(const int32_t& context, int32_t& status) {
  wellio::INILU(context, status);
}

void WellioRoutines::INIFIL(const int32_t& context, int32_t& status) {
  wellio::INIFIL(context, status);
}

void WellioRoutines::INISET(const int32_t& context, int32_t& status) {
  wellio::INISET(context, status);
}

void WellioRoutines::INIOBJ(const int32_t& context, int32_t& status) {
  wellio::INIOBJ(context, status);
}

void WellioRoutines::FNDLU(const int32_t& context, const int32_t& lu, const int32_t& mode,
                           int32_t& status) {
  wellio::FNDLU(context, lu, mode, status);
}

void WellioRoutines::FNDFIL(const int32_t& context, const int32_t& sequence, std::string_view name,
                            const int32_t& mode, int32_t& status) {
  wellio::FNDFIL(context, sequence, name, mode, status);
}

void WellioRoutines::FNDSET(const int32_t& context, std::string_view name, std::string_view type,
                            const int32_t& mode, int32_t& status) {
  wellio::FNDSET(context, name, type, mode, status);
}

// Only status comes back. The context number itself is const, so moving to another object doesn't
// change the caller's variable, and the getters are called with the same number.
void WellioRoutines::NXTOBJ(const int32_t& context, const int32_t& continue_flag, int32_t& status) {
  wellio::NXTOBJ(context, continue_flag, status);
}

// The result text is the first parameter here and in CGTVL, ahead of the inputs, whereas the
// integer getters return their value.
void WellioRoutines::CGTOID(wellio::FixedText result, const int32_t& context, int32_t& status) {
  wellio::CGTOID(result, context, status);
}

int32_t WellioRoutines::IGTOOR(const int32_t& context, int32_t& status) {
  return wellio::IGTOOR(context, status);
}

int32_t WellioRoutines::IGTOCN(const int32_t& context, int32_t& status) {
  return wellio::IGTOCN(context, status);
}

int32_t WellioRoutines::IGTLRP(const int32_t& context, std::string_view label, int32_t& status) {
  return wellio::IGTLRP(context, label, status);
}

// The returned integer can't show by itself whether the call succeeded, so look at status before
// using it.
int32_t WellioRoutines::IGTVL(const int32_t& context, std::string_view label,
                              const int32_t& subfield, std::string_view units,
                              const int32_t& element, int32_t& status) {
  return wellio::IGTVL(context, label, subfield, units, element, status);
}

void WellioRoutines::CGTVL(wellio::FixedText result, const int32_t& context, std::string_view label,
                           const int32_t& subfield, std::string_view units, const int32_t& element,
                           int32_t& status) {
  wellio::CGTVL(result, context, label, subfield, units, element, status);
}

int32_t WellioRoutines::IGTSFI(const int32_t& code, std::string_view name, int32_t& status) {
  return wellio::IGTSFI(code, name, status);
}

int32_t WellioRoutines::IGTFT(const int32_t& lu, const int32_t& origin, const int32_t& copy_number,
                              std::string_view frame_name, int32_t& status) {
  return wellio::IGTFT(lu, origin, copy_number, frame_name, status);
}

int32_t WellioRoutines::FMGCHN(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                               const int32_t& copy_number, std::string_view channel_name,
                               int32_t& status) {
  return wellio::FMGCHN(lu, ftid, origin, copy_number, channel_name, status);
}

// Everything from origin to maximum_elements is a result, and only lu, ftid and slot go in.
// elements and maximum_elements are single int32_t references, although each has a count beside
// it.
void WellioRoutines::FMGCHI(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
                            int32_t& origin, int32_t& copy_number, wellio::FixedText channel_name,
                            int32_t& code, wellio::FixedText units, int32_t& dimension_count,
                            int32_t& elements, int32_t& element_limit_count,
                            int32_t& maximum_elements, int32_t& status) {
  wellio::FMGCHI(lu, ftid, slot, origin, copy_number, channel_name, code, units, dimension_count,
                 elements, element_limit_count, maximum_elements, status);
}

// variable is untyped, so the compiler can't check that it fits code and element_count; the caller
// must keep the three in step. The pointer and count_variable are passed on as they are, with no
// copy of what they point to made here.
void WellioRoutines::DFCGVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                            const int32_t& copy_number, std::string_view channel_name,
                            const int32_t& subfield, void* variable, std::string_view units,
                            const int32_t& first_element, const int32_t& element_count,
                            int32_t* count_variable, const int32_t& code, const int32_t& skip,
                            const int32_t& options, int32_t& status) {
  wellio::DFCGVR(lu, ftid, origin, copy_number, channel_name, subfield, variable, units,
                 first_element, element_count, count_variable, code, skip, options, status);
}

// Gives back only ftid, the frame number and status. No channel values pass through these
// parameters, so a caller that wants them has to name its variables elsewhere, as DFCGVR allows.
void WellioRoutines::NXTFRM(const int32_t& lu, int32_t& ftid, int32_t& frame_number,
                            int32_t& status) {
  wellio::NXTFRM(lu, ftid, frame_number, status);
}

}  // namespace plexmoor
