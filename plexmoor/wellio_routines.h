#pragma once
// The routines of wellio that plexmoor's LIS storage-set layer calls, each
// a member that calls the library's export of the same name with the same
// arguments. The layer calls wellio only through an object of this class,
// so a test can derive from it and answer for the routines whose statuses
// no file on disk produces (a copy error, a trailer that cannot be written).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace plexmoor {

// Forwards the storage-set layer's calls to wellio through virtual members and keeps no data of
// its own. What ties one call to the next is the numbers the caller passes back in, such as a
// logical unit, a context or a frame type id. Inputs arrive by const reference or as string views,
// results leave through plain references, pointers, FixedText or the return value, and status is
// the last argument throughout. An override must therefore set status and the results itself,
// since a reference it leaves alone keeps whatever the caller had there.
class WellioRoutines {
 public:
  // Virtual, so that an object of a derived class can be deleted through a pointer to this one.
  virtual ~WellioRoutines() = default;

  // Start-up.
  virtual void LISINI(const int32_t& quiet, int32_t& status);
  // The level of a message (below the destinations' levels: not shown).
  virtual void MODLVL(const int32_t& code, const int32_t& level, int32_t& status);

  // Logical and storage units.
  virtual void GETDLU(int32_t& lu, const int32_t& mode, int32_t& status);
  // lu is const here, so the caller's variable still holds the number after the call; code that
  // keeps it must remember for itself that the unit was returned.
  virtual void RETDLU(const int32_t& lu, int32_t& status);
  // The signature gives no length for the parameters array, so the compiler can't check that the
  // caller's array is long enough.
  virtual void OPENSU(const int32_t& lu, int32_t* parameters, std::string_view unit_name,
                      std::string_view device_text, int32_t& format, int32_t& status);
  virtual void CLSSU(const int32_t& lu, const int32_t& close_option, int32_t& status);
  virtual void REWSU(const int32_t& lu, int32_t& status);

  // Logical records.
  virtual void LUREAD(const int32_t& lu, int32_t& type, int32_t& explicit_flag, int32_t& encrypted,
                      int32_t& status);
  virtual void LURET(const int32_t& lu, int32_t& status);
  // The source comes first and the target second. Both are plain integers, so swapped arguments
  // compile without a word.
  virtual void LUCOPY(const int32_t& source_lu, const int32_t& target_lu, int32_t& status);
  // An output disk's writes gathered into large blocks (1) or handed on and
  // written one by one again (0).
  virtual void wellio_GatherWrites(const int32_t& lu, const int32_t& on, int32_t& status);
  // Use two variables for position and position_out: the input is a reference, not a copy, so with
  // one variable it would change as soon as the result is written.
  virtual void LUCPOS(const int32_t& lu, const int32_t& position, int32_t& position_out,
                      int32_t& status);
  virtual void LUGSLR(const int32_t& lu, int32_t& length, int32_t& status);
  // The buffer is typed as int32_t, not char, so a size in bytes is four times the number of
  // elements: 1024 bytes are 256 elements.
  virtual void LUGBBL(const int32_t& lu, const int32_t& count, int32_t& count_out, int32_t* bytes,
                      int32_t& status);
  virtual void SKPFIL(const int32_t& lu, const int32_t& files, int32_t& status);
  // The number is passed as text beside the name, so the two can be swapped unnoticed.
  virtual void FNDFHR(const int32_t& lu, std::string_view number, std::string_view name,
                      int32_t& status);

  // Logical files, LIS headers and trailers.
  virtual void OPNFIL(const int32_t& context, const int32_t& lu, std::string_view file_number,
                      std::string_view file_name, int32_t& sequence, wellio::FixedText name,
                      int32_t& status);
  virtual void RDFILE(const int32_t& context, const int32_t& lu, const int32_t& mode,
                      int32_t& last_type, int32_t& status);
  // Seven texts of one type follow the unit, and nothing but their order tells them apart. A
  // string view need not end in a zero, so an override has to go by its length.
  virtual void CRTREL(const int32_t& lu, std::string_view service_name, std::string_view date,
                      std::string_view origin_of_data, std::string_view reel_name,
                      std::string_view continuation, std::string_view previous_name,
                      std::string_view comments, int32_t& status);
  // Takes the same argument types as CRTREL, so a call meant for the one also compiles with the
  // other's name.
  virtual void CRTTAP(const int32_t& lu, std::string_view service_name, std::string_view date,
                      std::string_view origin_of_data, std::string_view tape_name,
                      std::string_view continuation, std::string_view previous_name,
                      std::string_view comments, int32_t& status);
  // Unlike CRTREL and CRTTAP this one takes a context before the unit, and the record length goes
  // in as text.
  virtual void CRTFIL(const int32_t& context, const int32_t& lu, std::string_view file_name,
                      std::string_view sub_level, std::string_view version, std::string_view date,
                      std::string_view max_record_length, std::string_view file_type,
                      std::string_view previous_name, int32_t& status);
  virtual void WRTREL(const int32_t& lu, int32_t& status);
  virtual void WRTTAP(const int32_t& lu, int32_t& status);
  // Needs a context as well as the unit, where the other WRT members take the unit alone.
  virtual void WRTSET(const int32_t& context, const int32_t& lu, int32_t& status);
  virtual void WRTTTR(const int32_t& lu, int32_t& status);
  virtual void WRTRTR(const int32_t& lu, int32_t& status);

  // The static-data store.
  virtual void ALLACX(const int32_t& parent, int32_t& context, int32_t& status);
  virtual void DEAACX(const int32_t& context, int32_t& status);
  virtual void CLRGDB(int32_t& status);
  virtual void INILU(const int32_t& context, int32_t& status);
  virtual void INIFIL(const int32_t& context, int32_t& status);
  virtual void INISET(const int32_t& context, int32_t& status);
  virtual void INIOBJ(const int32_t& context, int32_t& status);
  virtual void FNDLU(const int32_t& context, const int32_t& lu, const int32_t& mode,
                     int32_t& status);
  // The sequence and name have the types of the two that OPNFIL hands out, there as results and
  // here as the key.
  virtual void FNDFIL(const int32_t& context, const int32_t& sequence, std::string_view name,
                      const int32_t& mode, int32_t& status);
  virtual void FNDSET(const int32_t& context, std::string_view name, std::string_view type,
                      const int32_t& mode, int32_t& status);
  virtual void NXTOBJ(const int32_t& context, const int32_t& continue_flag, int32_t& status);
  // The text has no other way out than the first argument. As that is passed by value, it can
  // reach the caller only by referring to the caller's storage.
  virtual void CGTOID(wellio::FixedText result, const int32_t& context, int32_t& status);
  // The value is returned and the outcome goes to status, so a caller has to look at status as
  // well as at the number.
  virtual int32_t IGTOOR(const int32_t& context, int32_t& status);
  virtual int32_t IGTOCN(const int32_t& context, int32_t& status);
  virtual int32_t IGTLRP(const int32_t& context, std::string_view label, int32_t& status);
  virtual int32_t IGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
                        std::string_view units, const int32_t& element, int32_t& status);
  // Selects a value with the same arguments in the same order as IGTVL, but delivers it as text in
  // the first argument.
  virtual void CGTVL(wellio::FixedText result, const int32_t& context, std::string_view label,
                     const int32_t& subfield, std::string_view units, const int32_t& element,
                     int32_t& status);
  virtual int32_t IGTSFI(const int32_t& code, std::string_view name, int32_t& status);

  // Frames.
  virtual int32_t IGTFT(const int32_t& lu, const int32_t& origin, const int32_t& copy_number,
                        std::string_view frame_name, int32_t& status);
  // Goes the opposite way to FMGCHI: origin, copy number and channel name are inputs here, while
  // there they are results for a given slot.
  virtual int32_t FMGCHN(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                         const int32_t& copy_number, std::string_view channel_name,
                         int32_t& status);
  virtual void FMGCHI(const int32_t& lu, const int32_t& ftid, const int32_t& slot, int32_t& origin,
                      int32_t& copy_number, wellio::FixedText channel_name, int32_t& code,
                      wellio::FixedText units, int32_t& dimension_count, int32_t& elements,
                      int32_t& element_limit_count, int32_t& maximum_elements, int32_t& status);
  // The variable is a bare address without a type, so nothing checks that it fits code and
  // element_count. NXTFRM takes no address for channel values, so keep this variable and
  // count_variable alive and in place while frames are being read.
  virtual void DFCGVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                      const int32_t& copy_number, std::string_view channel_name,
                      const int32_t& subfield, void* variable, std::string_view units,
                      const int32_t& first_element, const int32_t& element_count,
                      int32_t* count_variable, const int32_t& code, const int32_t& skip,
                      const int32_t& options, int32_t& status);
  // ftid is a plain reference here, although the channel members take it as const: the call can
  // overwrite it, so don't pass the sole copy of an id that is needed later.
  virtual void NXTFRM(const int32_t& lu, int32_t& ftid, int32_t& frame_number, int32_t& status);
};

}  // namespace plexmoor
