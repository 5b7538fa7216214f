/*
 * Creates ORIGIN, CHANNEL and FRAME objects in wellio's store and ties channel variables to a
 * frame record's value buffer. On the writing side a template is made from one of the constant
 * tables, then an object, whose attributes the small set_ helpers fill while handing one status
 * word along. On the binding side odl_BindFrame lays out the buffer and leaves each channel's
 * place in its value pointer; odl_BindChannel and odl_BindFrameTranslated reuse those places, so
 * they come after it. The public routines take the ODL lock themselves, while the helpers rely on
 * their caller holding it.
 */
#include "dlispeek/op_dlis/static_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "dlispeek/op_dlis/descriptors.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "dlispeek/op_dlis/value_conversions.h"
#include "platform/clock/clock.h"
#include "platform/osshim/processes.h"
#include "platform/utilbase/heap.h"
#include "platform/utilbase/texts.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace {

namespace texts = odl_texts;
using wellio::is_failure;

// One attribute of a set's template. An entry that gives no units gets four blanks, so only
// attributes with fixed units, such as the frame's spacing, name them.
struct TemplateEntry {
  std::string_view label;
  int32_t code;
  std::string_view units = texts::kFourBlanks;
};

constexpr int32_t kOriginRecordType = 1;
constexpr int32_t kProducerCode = 372;
constexpr int32_t kPaddedLength = 127;
constexpr int32_t kGeneratedNameLength = 10;
constexpr int32_t kTextLength = 255;

// Every label here is given a value or made absent by odl_WriteOrigin, so an attribute added to
// one belongs in the other too. Entry 0 is created apart from the rest there, with its own status
// check.
constexpr TemplateEntry kOriginTemplate[] = {
    {texts::kFileId, 20},        {texts::kFileSetName, 19},      {texts::kFileSetNumber, 18},
    {texts::kFileNumber, 18},    {texts::kFileType, 19},         {texts::kProduct, 20},
    {texts::kVersion, 20},       {texts::kPrograms, 20},         {texts::kCreationTime, 21},
    {texts::kOrderNumber, 20},   {texts::kDescentNumber, 0},     {texts::kRunNumber, 0},
    {texts::kWellId, 20},        {texts::kWellName, 20},         {texts::kFieldName, 20},
    {texts::kProducerCode, 16},  {texts::kProducerName, 20},     {texts::kCompany, 20},
    {texts::kNameSpaceName, 19}, {texts::kNameSpaceVersion, 18},
};

constexpr TemplateEntry kChannelTemplate[] = {
    {texts::kLongName, 20},     {texts::kProperties, 19}, {texts::kRepresentationCode, 15},
    {texts::kUnits, 27},        {texts::kDimension, 18},  {texts::kAxis, 23},
    {texts::kElementLimit, 18}, {texts::kSource, 24},
};

// odl_WriteFrame fills every attribute in this table except the channel list, which
// odl_SetFrameChannel writes one element at a time.
constexpr TemplateEntry kFrameTemplate[] = {
    {texts::kDescription, 20},
    {texts::kChannels, 23},
    {texts::kIndexType, 19},
    {texts::kDirection, 19},
    {texts::kSpacing, 2, texts::kTenthsOfInch},
    {texts::kEncrypted, 15},
    {texts::kIndexMin, 2, texts::kTenthsOfInch},
    {texts::kIndexMax, 2, texts::kTenthsOfInch},
};

// Lets record texts that may be null go to wellio as empty texts, since a string_view must not be
// built from a null pointer.
const char* shown(const char* text) { return text != nullptr ? text : ""; }

void create_template(int32_t context, std::span<const TemplateEntry> entries, int32_t& status) {
  for (const TemplateEntry& entry : entries) {
    wellio::CRTATB(context, entry.label, entry.units, entry.code, 1, 0, status);
  }
}

void set_text(int32_t context, std::string_view label, const char* text, int32_t& status) {
  wellio::SETCVL(context, shown(text), label, 0, 1, texts::kCursorLabel, status);
}

void set_integer(int32_t context, std::string_view label, int32_t value, int32_t& status) {
  wellio::SETIVL(context, value, label, 0, 1, texts::kCursorLabel, status);
}

void set_padded(int32_t context, std::string_view label, const char* text, int32_t& status) {
  odl_Desc_t* padded = nullptr;
  // The padded copy belongs to this function and is released only after SETCFVL has returned,
  // because the view passed there points into it. A null text becomes 127 characters of padding.
  odl_DescCopyPadded(shown(text), &padded, kPaddedLength);
  wellio::SETCFVL(context, padded->view(), kPaddedLength, label, 0, 1, texts::kCursorLabel, status);
  odl_DescFreeAll(padded);
}

// A number as its decimal text, or the attribute absent for 0.
void set_number_text(int32_t context, std::string_view label, int32_t number, int32_t& status) {
  if (number == 0) {
    wellio::SETABS(context, label, status);
    return;
  }
  // The longest int32_t in decimal, -2147483648, takes 11 characters and a terminator, so 16 bytes
  // are enough.
  char text[16];
  std::snprintf(text, sizeof text, texts::kNumberText, number);
  set_text(context, label, text, status);
}

void set_creation_time(int32_t context, int32_t& status) {
  // When the clock gives no local time, the fields of a default LocalTime are written instead. The
  // time goes out as eight subfields of one element, numbered from 1, with the year counted from
  // 1900: 2024 is stored as 124. Subfields 2 and 8 are fixed at 0.
  const platform::LocalTime now =
      platform::current_clock().local_now().value_or(platform::LocalTime{});
  const int32_t parts[8] = {now.year - 1900, 0,          now.month,  now.day,
                            now.hour,        now.minute, now.second, 0};
  for (int32_t subfield = 1; subfield <= 8; ++subfield) {
    wellio::SETIVL(context, parts[subfield - 1], texts::kCreationTime, subfield, 1,
                   texts::kCursorLabel, status);
  }
}

// The origin and ID of the first object of the first set of the LU's first
// file (the file's FILE-HEADER).
int32_t defining_origin(int32_t context, char** file_id) {
  int32_t first = 0;
  int32_t status = 0;
  // The walk to the first file, set and object uses a context of its own, so the caller's context
  // stays on the ORIGIN set being built. It is given back before returning. The status is local
  // too and does not reach the caller.
  wellio::ALLACX(context, first, status);
  wellio::INIFIL(first, status);
  wellio::INISET(first, status);
  wellio::INIOBJ(first, status);
  const int32_t origin = wellio::IGTOOR(first, status);
  odl_Desc_t* id = nullptr;
  odl_DescBlank(&id, kTextLength);
  wellio::FNDATB(first, texts::kIdentifier, 2, status);
  wellio::CGTVL(id->fixed(), first, texts::kCursorLabel, 0, texts::kCursorLabel, 1, status);
  // Hands the text over to the caller, who has to free it; odl_WriteOrigin does so once the value
  // is set.
  odl_DescTake(id, file_id);
  wellio::DEAACX(first, status);
  return origin;
}

// The units the index channel is bound in: tenths of an inch for depth,
// milliseconds for time, else as recorded.
std::string_view index_units(const odl_Frame_t* frame) {
  const char* type = frame->index_type;
  if (type == nullptr) return texts::kCursorLabel;
  if (std::strcmp(type, texts::kBoreholeDepth) == 0 ||
      std::strcmp(type, texts::kVerticalDepth) == 0) {
    return texts::kTenthsOfInch;
  }
  if (std::strcmp(type, texts::kTime) == 0) return texts::kMilliseconds;
  return texts::kCursorLabel;
}

// Binds each value of every element of the channel at its place: value i
// of all elements takes the i-th part of the channel's bytes.
void bind_at_place(const odl_StorageSet_t* set, const odl_Frame_t* frame, odl_Channel_t* channel,
                   int32_t origin, std::string_view units) {
  int32_t type = 0, bytes = 0, values = 0;
  odl_ChannelValueSize(channel, &type, &bytes, &values);
  // A channel without values would make the division below divide by zero, and one without a value
  // pointer has no place in a buffer yet. Both are left unbound without a message.
  if (values == 0 || channel->value == nullptr) return;
  // The buffer is grouped by value, not by element. With 8 bytes per element, 2 values and 3
  // elements, a part is 4 * 3 = 12 bytes: value 1 of all elements starts at offset 0 and value 2
  // at offset 12, filling the 24 bytes that channel_bytes counts.
  const size_t part =
      static_cast<size_t>(bytes / values) * static_cast<size_t>(channel->element_count);
  for (int32_t value = 1; value <= values; ++value) {
    int32_t status = 0;
    wellio::DFCGVR(set->lu, frame->frame_type, origin, channel->copy, shown(channel->name), value,
                   static_cast<char*>(channel->value) + (value - 1) * part, units, 1,
                   channel->element_count, &channel->dimension_word, type, 1, 0, status);
  }
}

// The room one channel takes in a frame's buffer, over all its values and elements. odl_BindFrame
// uses it both for the total and for stepping from place to place, so the two agree. A negative
// element count takes no room.
size_t channel_bytes(const odl_Channel_t* channel) {
  int32_t type = 0, bytes = 0, values = 0;
  odl_ChannelValueSize(channel, &type, &bytes, &values);
  return static_cast<size_t>(bytes) * static_cast<size_t>(std::max(channel->element_count, 0));
}

}  // namespace

int32_t odl_WriteOrigin(int32_t context, const char* file_set_name, int32_t file_number,
                        const char* file_type, const char* product, const char* version,
                        const char* programs, const char* order_number, int32_t descent_number,
                        int32_t run_number, const char* well_identifier, const char* well_name,
                        const char* field_name, const char* company, int32_t* file_set_number) {
  // Happens before anything can fail, so the caller's number is changed even when -1 is returned.
  if (*file_set_number < 1) *file_set_number = -1;
  OdlLockHold hold;
  int32_t status = 0;
  wellio::CRTSET(context, kOriginRecordType, texts::kFourBlanks, texts::kOriginSet, 0, status);
  if (is_failure(status)) return -1;
  // The set and this first attribute decide whether the routine goes on: if either fails, it
  // returns -1 before any object exists.
  const TemplateEntry& file_id_entry = kOriginTemplate[0];
  wellio::CRTATB(context, file_id_entry.label, file_id_entry.units, file_id_entry.code, 1, 0,
                 status);
  if (is_failure(status)) return -1;
  create_template(context, std::span(kOriginTemplate).subspan(1), status);

  char* file_id = nullptr;
  const int32_t origin = defining_origin(context, &file_id);
  char name[kGeneratedNameLength];
  wellio::CNXTNM(wellio::FixedText(name, kGeneratedNameLength));
  // The word starts afresh for the object, so nothing the remaining template entries reported is
  // carried into the calls below. What those report stays local, and the origin is returned
  // regardless.
  status = 0;
  wellio::CRTOBJ(context, origin, 0, wellio::FixedText(name, kGeneratedNameLength).trimmed(),
                 status);

  set_text(context, texts::kFileId, file_id, status);
  platform::utl_Free_(file_id, 1, __FILE__, __LINE__);
  set_text(context, texts::kFileSetName, file_set_name, status);
  set_text(context, texts::kFileType, file_type, status);
  set_text(context, texts::kProduct, product, status);
  set_text(context, texts::kVersion, version, status);
  set_text(context, texts::kPrograms, programs, status);
  set_integer(context, texts::kFileSetNumber, *file_set_number, status);
  set_integer(context, texts::kFileNumber, file_number, status);
  set_padded(context, texts::kOrderNumber, order_number, status);
  set_padded(context, texts::kWellId, well_identifier, status);
  set_padded(context, texts::kWellName, well_name, status);
  set_padded(context, texts::kFieldName, field_name, status);
  set_padded(context, texts::kCompany, company, status);
  set_number_text(context, texts::kDescentNumber, descent_number, status);
  set_number_text(context, texts::kRunNumber, run_number, status);
  set_integer(context, texts::kProducerCode, kProducerCode, status);
  // set_text expects a C string, and data() drops the view's length, so the constant behind it has
  // to be zero-terminated.
  set_text(context, texts::kProducerName, texts::kProducer.data(), status);
  set_text(context, texts::kNameSpaceName, texts::kNameSpace.data(), status);
  set_integer(context, texts::kNameSpaceVersion, 0, status);
  set_creation_time(context, status);
  return origin;
}

void odl_CreateChannelTemplate(int32_t context, int32_t* status) {
  OdlLockHold hold;
  create_template(context, kChannelTemplate, *status);
}

void odl_CreateFrameTemplate(int32_t context, int32_t* status) {
  OdlLockHold hold;
  create_template(context, kFrameTemplate, *status);
}

void odl_WriteChannel(int32_t context, int32_t origin, int32_t copy, const char* name,
                      int32_t representation_code, const char* units, int32_t dimension,
                      int32_t* status) {
  OdlLockHold hold;
  // The object has to be created first, because the attribute calls that follow name no object and
  // work on the one at the context.
  wellio::CRTOBJ(context, origin, copy, shown(name), *status);
  for (std::string_view absent :
       {texts::kLongName, texts::kProperties, texts::kAxis, texts::kSource}) {
    wellio::SETABS(context, absent, *status);
  }
  set_integer(context, texts::kRepresentationCode, representation_code, *status);
  set_text(context, texts::kUnits, units, *status);
  set_integer(context, texts::kDimension, dimension, *status);
  set_integer(context, texts::kElementLimit, dimension, *status);
}

void odl_SetFrameChannel(int32_t context, int32_t origin, int32_t copy, const char* name,
                         int32_t element, int32_t* status) {
  OdlLockHold hold;
  // A channel reference is one element made of three subfields: origin, copy number and name. All
  // three calls have to use the same element number, or the parts end up in different references.
  wellio::SETIVL(context, origin, texts::kChannels, 1, element, texts::kCursorLabel, *status);
  wellio::SETIVL(context, copy, texts::kChannels, 2, element, texts::kCursorLabel, *status);
  wellio::SETCVL(context, shown(name), texts::kChannels, 3, element, texts::kCursorLabel, *status);
}

int32_t odl_WriteFrame(int32_t context, odl_Frame_t* frame, int32_t* status) {
  OdlLockHold hold;
  platform::utl_Free_(frame->name, 1, __FILE__, __LINE__);
  // The record owns its name, so the old one is freed and a saved copy of the process name takes
  // its place. The same name then serves for the object and for the frame-type lookup at the end.
  frame->name = platform::utl_Save_(platform::sek_ProcessName(), __FILE__, __LINE__);
  wellio::CRTOBJ(context, frame->origin, frame->copy, frame->name, *status);
  if (frame->description != nullptr) {
    set_text(context, texts::kDescription, frame->description, *status);
  } else {
    wellio::SETABS(context, texts::kDescription, *status);
  }
  wellio::SETABS(context, texts::kEncrypted, *status);
  // Written the same for every frame; the record's own index_type is not consulted here.
  set_text(context, texts::kIndexType, texts::kBoreholeDepth, *status);
  set_text(context, texts::kDirection, texts::kDecreasing, *status);
  // These values are passed on unscaled, so the record must already hold them in tenths of an
  // inch.
  const struct {
    std::string_view label;
    float value;
  } in_tenths[] = {{texts::kSpacing, frame->spacing},
                   {texts::kIndexMin, frame->first_index},
                   {texts::kIndexMax, frame->last_index}};
  for (const auto& value : in_tenths) {
    wellio::SETUT(context, value.label, texts::kTenthsOfInch, *status);
    wellio::SETRVL(context, value.value, value.label, 0, 1, texts::kCursorLabel, *status);
  }
  // Looks up the object just created, so origin, copy and name must match those given to CRTOBJ
  // above.
  return wellio::IGTFT(wellio::IGTLU(context, *status), frame->origin, frame->copy, frame->name,
                       *status);
}

void odl_BindFrame(const odl_StorageSet_t* set, odl_Frame_t* frame) {
  OdlLockHold hold;
  // The total has to be known before any place is given out, as all channels share one allocation.
  size_t total = 0;
  for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(frame->channels)) {
    total += channel_bytes(channel);
  }
  platform::utl_Free_(frame->frame_buffer, 1, __FILE__, __LINE__);
  // Asks for at least one byte, so a frame without channels still gets a buffer. Value pointers
  // from an earlier call refer to the freed one until the next loop replaces them.
  frame->frame_buffer =
      platform::utl_Alloc_(std::max<size_t>(total, 1), odl_Heap, 1, __FILE__, __LINE__);
  char* place = static_cast<char*>(frame->frame_buffer);
  for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(frame->channels)) {
    // Places follow list order without gaps: channels of 4 and 24 bytes start at offsets 0 and 4
    // in a buffer of 28.
    channel->value = place;
    place += channel_bytes(channel);
  }
  // The first channel in the list is taken as the index channel, and only that one is bound in the
  // index units.
  bool index = true;
  for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(frame->channels)) {
    bind_at_place(set, frame, channel, channel->origin,
                  index ? index_units(frame) : texts::kCursorLabel);
    index = false;
  }
}

void odl_BindChannel(const odl_StorageSet_t* set, int32_t origin, const odl_Frame_t* frame,
                     odl_Channel_t* channel) {
  OdlLockHold hold;
  // The given origin is used instead of channel->origin. The place comes from an earlier
  // odl_BindFrame; without one the pointer is null and nothing is bound.
  bind_at_place(set, frame, channel, origin,
                odl_WantedUnits(channel->wanted_units, channel->units));
}

void odl_BindFrameTranslated(const odl_StorageSet_t* set, int32_t source_context,
                             int32_t destination_context, odl_Frame_t* frame) {
  OdlLockHold hold;
  bool index = true;
  for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(frame->channels)) {
    // The index channel is bound even when it is not marked as defined; others need the mark. Each
    // origin is translated separately because channels carry their own.
    if (index || channel->defined != 0) {
      int32_t status = 0;
      const int32_t origin =
          wellio::IGTTOR(source_context, destination_context, channel->origin, status);
      bind_at_place(set, frame, channel, origin, index ? index_units(frame) : texts::kCursorLabel);
    }
    index = false;
  }
}
