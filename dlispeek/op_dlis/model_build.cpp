/*
 * Turns the static data that wellio holds for an opened storage set into linked records: logical
 * files hold origins, and origins hold frames with their channels, parameters, xnams, tools and
 * processes. odl_Build picks the files, and build_file reads a file's origins first, then runs one
 * pass per kind of record for each origin. The passes walk copies of the file's context with the
 * ODL lock held, so the file's own position is not disturbed. Tools and processes come last
 * because they refer to parameters and channels by name, and those names are resolved through hash
 * tables kept on the origin.
 */
#include "dlispeek/op_dlis/model_build.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "dlispeek/op_dlis/atom_dictionary.h"
#include "dlispeek/op_dlis/attribute_getters.h"
#include "dlispeek/op_dlis/descriptors.h"
#include "dlispeek/op_dlis/logical_unit_io.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "dlispeek/op_dlis/value_conversions.h"
#include "platform/osshim/processes.h"
#include "platform/utilbase/heap.h"
#include "platform/utilbase/standard_output.h"
#include "platform/utilbase/texts.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace {

namespace texts = odl_texts;
using platform::yx_Datum;
using platform::yx_List_t;
using wellio::is_failure;

// wellio's internal representation codes of attribute values.
constexpr int32_t kIntegerCode = 41;
constexpr int32_t kRealCode = 42;
constexpr int32_t kDoubleCode = 43;
constexpr int32_t kTextCode = 44;

constexpr int32_t kTextLength = 255;
// A LIS constant of this value is absent.
constexpr double kLisAbsentValue = -50000.0;

// Lets a name that was never read be passed on as an empty text where a null pointer would not do.
const char* shown(const char* text) { return text != nullptr ? text : ""; }

char* heap_copy(const char* text) { return platform::utl_Save_(text, __FILE__, __LINE__); }

// Links a new record into the list before the caller fills it, so a record whose attributes are
// partly absent still stays in the list. The list comes by reference because yx_AddToList's result
// has to replace the caller's pointer.
template <typename Record>
Record* append_new(yx_List_t*& list) {
  auto* record = odl_NewRecord<Record>(__FILE__, __LINE__);
  list = platform::yx_AddToList(list, platform::yx_ToDatum(record));
  return record;
}

// A context of its own at the position of `context`, for a step's search.
class ContextCopy {
 public:
  explicit ContextCopy(int32_t context) {
    int32_t status = 0;
    wellio::ALLACX(-1, number_, status);
    wellio::CPYCXT(context, number_, status);
  }
  // Gives the context number back on every way out of the scope. In the passes the copy is
  // declared after the OdlLockHold, so it is destroyed first and this wellio call still runs under
  // the lock; keep that order of declarations.
  ~ContextCopy() {
    int32_t status = 0;
    wellio::DEAACX(number_, status);
  }
  // Copying is ruled out because two owners of one number would release the same context twice.
  ContextCopy(const ContextCopy&) = delete;
  ContextCopy& operator=(const ContextCopy&) = delete;
  int32_t number() const { return number_; }

 private:
  int32_t number_ = 0;
};

// Puts the context on the first object of the origin in the first set of
// the type (and the sets of that type after it); the status says whether
// there is one.
int32_t first_object_of(int32_t context, std::string_view set_type, int32_t origin) {
  int32_t status = 0;
  wellio::INISET(context, status);
  wellio::FNDSET(context, texts::kAnyName, set_type, 0, status);
  if (is_failure(status)) return status;
  wellio::INIOBJ(context, status);
  odl_SkipToOrigin(origin, context, &status);
  return status;
}

// Moves to the following object and then past those of other origins. A failure status is how the
// loops of the passes learn that no object is left.
int32_t next_object_of(int32_t context, int32_t origin) {
  int32_t status = 0;
  wellio::NXTOBJ(context, 1, status);
  odl_SkipToOrigin(origin, context, &status);
  return status;
}

// Drops the status, so a caller cannot tell an absent attribute from one that holds the returned
// number. Elements count from 1, and the subfield picks a part of a compound value:
// odl_BuildChannels reads a reference's origin with 1 and its copy with 2.
int32_t integer_of(int32_t context, std::string_view label, int32_t subfield = 0,
                   int32_t element = 1) {
  int32_t status = 0;
  return wellio::IGTVL(context, label, subfield, texts::kCursorLabel, element, status);
}

// A value wellio gives through a 255-character buffer, taken trimmed (so
// at most 254 characters); the empty text when the buffer stayed blank.
template <typename Read>
char* taken_text(Read read) {
  odl_Desc_t* buffer = nullptr;
  odl_DescBlank(&buffer, kTextLength);
  const int32_t status = read(buffer->fixed());
  char* text = nullptr;
  odl_DescTake(buffer, &text);
  // A failed read is turned into an empty text, so callers test the first character and not the
  // pointer. They own the text in both cases and must free it or store it in a record.
  if (is_failure(status)) text[0] = '\0';
  return text;
}

// The lambda returns wellio's status so that taken_text can empty the buffer's text after a
// failure.
char* units_of(int32_t context, std::string_view label) {
  return taken_text([&](wellio::FixedText result) {
    int32_t status = 0;
    wellio::CGTUT(result, context, label, status);
    return status;
  });
}

char* value_text(int32_t context, std::string_view label, int32_t subfield, int32_t element) {
  return taken_text([&](wellio::FixedText result) {
    int32_t status = 0;
    wellio::CGTVL(result, context, label, subfield, texts::kCursorLabel, element, status);
    return status;
  });
}

// The atom of a non-empty text, which is freed; null for an empty one.
platform::yx_Atom atom_of(char* text) {
  platform::yx_Atom atom = text[0] != '\0' ? platform::yx_BindAtom(text) : nullptr;
  platform::utl_Free_(text, 1, __FILE__, __LINE__);
  return atom;
}

// The PROPERTIES texts as atoms, empty elements passed over; null without
// any.
yx_List_t* property_atoms(int32_t context) {
  // The context must already stand on the object whose properties are wanted. When the attribute
  // has elements but none gives a text, the result is an empty list and not null, which
  // delivery_class answers with 0.
  int32_t status = 0;
  const int32_t count = wellio::IGTCT(context, texts::kProperties, status);
  if (is_failure(status) || count <= 0) return nullptr;
  yx_List_t* atoms = platform::yx_CreateAtomList(count);
  for (int32_t element = 1; element <= count; ++element) {
    char* property = nullptr;
    odl_GetText(&property, texts::kProperties, context, element);
    if (property == nullptr) continue;
    atoms = platform::yx_AddToAtomList(atoms, platform::yx_BindAtom(property));
    platform::utl_Free_(property, 1, __FILE__, __LINE__);
  }
  return atoms;
}

// The delivery class the first class property gives; 0 when none does.
int32_t delivery_class(const yx_List_t* properties) {
  // Needs a list that is not null, since its end is read directly; the caller checks this.
  const platform::yx_Atom* atoms = odl_atom_dictionary_.atoms;
  for (const yx_Datum* at = platform::yx_First(properties); at != properties->end; ++at) {
    const platform::yx_Atom property = platform::yx_DatumToAtom(*at);
    if (property == atoms[odl_atoms::k372Proprietary] ||
        property == atoms[odl_atoms::k372Producer]) {
      return 2;
    }
    // Returning here ends the search, which is not the same as passing the property over. A list
    // of customer then producer gives 0, while producer then customer gives 2.
    if (property == atoms[odl_atoms::k372Auxiliary] || property == atoms[odl_atoms::k372Customer]) {
      return 0;
    }
    if (property == atoms[odl_atoms::k372Basic]) return 1;
    if (property == atoms[odl_atoms::k372Internal]) return 3;
  }
  return 0;
}

// Compares only the length of the prefix, so longer unit texts that begin with it match too. A
// text shorter than the prefix does not match, because strncmp stops at its terminating zero.
bool starts_with(const char* text, std::string_view prefix) {
  return std::strncmp(text, prefix.data(), prefix.size()) == 0;
}

// Tenths of an inch, cut toward zero; values beyond the integers keep the
// nearest one that is no "none" marker.
int32_t tenths_of_inch(double tenths) {
  // The range is checked before the cast because converting a NaN or an out-of-range double to an
  // integer is undefined in C++. The lower bound stops one above the marker, so a measured offset
  // can never be read as "none".
  if (std::isnan(tenths)) return 0;
  if (tenths >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (tenths <= static_cast<double>(kOdlNoMeasurePointOffset) + 1)
    return kOdlNoMeasurePointOffset + 1;
  return static_cast<int32_t>(tenths);
}

// A found "372-CHANNEL" object's offset in tenths of an inch: inches and
// millimetres are converted, any other units are taken as tenths; 0 when
// the attribute is absent.
int32_t measure_point_offset(int32_t context) {
  int32_t status = 0;
  const float value =
      wellio::RGTVL(context, texts::kMeasurePointOffset, 0, texts::kCursorLabel, 1, status);
  if (is_failure(status)) return 0;
  char* units = units_of(context, texts::kMeasurePointOffset);
  // The added 0.5 makes the later cut toward zero round a positive offset to the nearest tenth. An
  // offset of 1.26 inches becomes 12.6 + 0.5 = 13.1 and gives 13; 25.4 millimetres becomes 10 +
  // 0.5 and gives 10.
  double tenths = value + 0.5;
  if (starts_with(units, texts::kInches)) {
    tenths = 10.0 * value + 0.5;
  } else if (starts_with(units, texts::kMillimetres)) {
    tenths = value / 25.4 * 10 + 0.5;
  }
  platform::utl_Free_(units, 1, __FILE__, __LINE__);
  return tenths_of_inch(tenths);
}

// Leaves the context on the object it finds, which is what the attribute reads after it depend on.
// The channel's name, origin and copy must be filled in first. The search restarts at the first
// set each time, so one context can serve for several set types in turn.
bool find_object(int32_t context, std::string_view set_type, const odl_Channel_t* channel) {
  if (channel->name == nullptr) return false;
  int32_t status = 0;
  wellio::INISET(context, status);
  wellio::FNDSET(context, texts::kAnyName, set_type, 0, status);
  if (is_failure(status)) return false;
  wellio::FNDOBJ(context, channel->name, channel->copy, channel->origin, 1, 2, status);
  return !is_failure(status);
}

void fill_defined_channel(odl_Channel_t* channel, const odl_Frame_t* frame, int32_t context) {
  int32_t status = 0;
  // A DLIS long name can also be a reference to another object, so it is read only when its
  // representation code says it is text; otherwise long_name stays unset.
  if (wellio::IGTIRP(context, texts::kLongName, status) == kTextCode) {
    odl_GetText(&channel->long_name, texts::kLongName, context, 1);
  }
  channel->representation_code = integer_of(context, texts::kRepresentationCode);
  odl_GetText(&channel->units, texts::kUnits, context, 1);
  channel->defined = 1;
  // The lookup goes by the frame type that fill_frame stored in the frame and by the channel's
  // identity, so both must be complete before this call.
  channel->slot = wellio::FMGCHN(wellio::IGTLU(context, status), frame->frame_type, channel->origin,
                                 channel->copy, channel->name, status);
  channel->element_count = odl_GetElementCount(context);
  channel->dimension = odl_GetDimension(context);
  // The source is an object reference: subfield 1 gives its type and subfield 4 its identifier.
  // atom_of frees the temporary texts, and an empty one leaves a null atom.
  channel->source_type = atom_of(value_text(context, texts::kSource, 1, 1));
  channel->source_identifier = atom_of(value_text(context, texts::kSource, 4, 1));
  channel->properties = property_atoms(context);
  if (channel->properties != nullptr) channel->delivery_class = delivery_class(channel->properties);
}

// Two contexts are at work: the given one stays on the frame to read its list of channel
// references, while the copy moves through the channel sets to find each referenced object.
void odl_BuildChannels(odl_Frame_t* frame, int32_t context) {
  OdlLockHold hold;
  int32_t status = 0;
  const int32_t count = wellio::IGTCT(context, texts::kChannels, status);
  if (count <= 0) return;
  ContextCopy object(context);
  frame->channels = platform::yx_CreateList(&platform::Int32L_yx, 50);
  for (int32_t element = 1; element <= count; ++element) {
    auto* channel = append_new<odl_Channel_t>(frame->channels);
    odl_GetText(&channel->name, texts::kChannels, context, element);
    channel->origin = integer_of(context, texts::kChannels, 1, element);
    channel->copy = integer_of(context, texts::kChannels, 2, element);
    // A default for a channel whose object is not found; fill_defined_channel replaces it with the
    // real count.
    channel->element_count = 1;
    if (find_object(object.number(), texts::kChannelSet, channel)) {
      fill_defined_channel(channel, frame, object.number());
    } else {
      // The record stays in the list without its defined flag, so the list keeps one record for
      // each reference and stays in the frame's channel order.
      platform::print_to_standard_output(texts::kMissingChannel);
    }
    // Two cases of a missing offset are kept apart: without an extra object the channel gets the
    // "none" marker, while an object that lacks the attribute gives 0.
    channel->measure_point_offset = find_object(object.number(), texts::kChannelExtraSet, channel)
                                        ? measure_point_offset(object.number())
                                        : kOdlNoMeasurePointOffset;
  }
}

// Reads from the object the context stands on and does not move to another; build_file does the
// stepping from origin to origin.
void odl_BuildOrigin(odl_Origin_t* origin, int32_t context) {
  OdlLockHold hold;
  int32_t status = 0;
  origin->origin = wellio::IGTOOR(context, status);
  origin->file_set_number = integer_of(context, texts::kFileSetNumber);
  origin->file_number = integer_of(context, texts::kFileNumber);
  origin->producer_code = integer_of(context, texts::kProducerCode);
  // Pairs each label with the address of the field it fills, so a further text attribute needs
  // only one more row here.
  const struct {
    std::string_view label;
    char** field;
  } text_fields[] = {
      {texts::kFileId, &origin->file_identifier}, {texts::kFileSetName, &origin->file_set_name},
      {texts::kFileType, &origin->file_type},     {texts::kProduct, &origin->product},
      {texts::kVersion, &origin->version},        {texts::kOrderNumber, &origin->order_number},
      {texts::kCompany, &origin->company},        {texts::kWellName, &origin->well_name},
      {texts::kFieldName, &origin->field_name},   {texts::kProducerName, &origin->producer_name},
  };
  for (const auto& text_field : text_fields) {
    odl_GetText(text_field.field, text_field.label, context, 1);
  }
  odl_TimeText(&origin->creation_time, texts::kCreationTime, context, 1);
}

// The status is checked because an index of 0 is a valid value and must not be confused with a
// missing attribute.
float index_or_absent(int32_t context, std::string_view label) {
  int32_t status = 0;
  const float value = wellio::RGTVL(context, label, 0, texts::kCursorLabel, 1, status);
  return is_failure(status) ? kOdlAbsentIndex : value;
}

void fill_frame(odl_Frame_t* frame, const odl_Origin_t* origin, int32_t context) {
  int32_t status = 0;
  odl_GetIdentifier(&frame->name, context);
  frame->origin = origin->origin;
  frame->copy = wellio::IGTOCN(context, status);
  odl_GetText(&frame->index_type, texts::kIndexType, context, 1);
  odl_GetText(&frame->direction, texts::kDirection, context, 1);
  odl_GetText(&frame->description, texts::kDescription, context, 1);
  frame->spacing = wellio::RGTVL(context, texts::kSpacing, 0, texts::kCursorLabel, 1, status);
  frame->spacing_units = units_of(context, texts::kSpacing);
  frame->first_index = index_or_absent(context, texts::kIndexMin);
  frame->last_index = index_or_absent(context, texts::kIndexMax);
  // Without a direction attribute the sign of the spacing decides, so the spacing must be read
  // before this point. A spacing of -0.5 gives decreasing, 0.5 gives increasing, and 0 gives an
  // empty text, so that the field is not null afterwards.
  if (frame->direction == nullptr) {
    frame->direction = heap_copy(frame->spacing < 0   ? texts::kDecreasing
                                 : frame->spacing > 0 ? texts::kIncreasing
                                                      : "");
  }
  // Only the presence of the attribute counts. Its value is thrown away, so an attribute holding 0
  // still marks the frame as encrypted.
  status = 0;
  wellio::IGTVL(context, texts::kEncrypted, 0, texts::kCursorLabel, 1, status);
  frame->encrypted = is_failure(status) ? 0 : 1;
  // The frame type is looked up by origin, copy and name, which is why those three are filled in
  // above.
  frame->frame_type = wellio::IGTFT(wellio::IGTLU(context, status), frame->origin, frame->copy,
                                    shown(frame->name), status);
}

void odl_BuildFrames(odl_Origin_t* origin, int32_t context) {
  // odl_BuildChannels takes the same lock again inside this loop, so the lock has to allow a
  // second hold by the thread that already has it.
  OdlLockHold hold;
  ContextCopy copy(context);
  int32_t status = first_object_of(copy.number(), texts::kFrameSet, origin->origin);
  // The list is made only when there is at least one frame. A null list therefore means none, and
  // odl_ResolveChannels tests for exactly that.
  if (!is_failure(status)) origin->frames = platform::yx_CreateList(&platform::Int32L_yx, 5);
  while (!is_failure(status)) {
    auto* frame = append_new<odl_Frame_t>(origin->frames);
    fill_frame(frame, origin, copy.number());
    // Must follow fill_frame, whose frame type the channel slots are looked up with, and must come
    // before the context moves on to the next frame.
    odl_BuildChannels(frame, copy.number());
    wellio::NXTOBJ(copy.number(), 1, status);
    platform::sek_Dismiss();
    odl_SkipToOrigin(origin->origin, copy.number(), &status);
  }
}

// A double as a float; finite values beyond the floats keep the largest
// float of their sign.
float narrowed(double value) {
  // A finite double outside the float range cannot be cast with a defined result, so 1e300 becomes
  // FLT_MAX and -1e300 becomes -FLT_MAX. Infinities and NaN go through the plain cast.
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::copysign(FLT_MAX, value);
  return static_cast<float>(value);
}

struct ParameterLabels {
  std::string_view set_type;
  std::string_view long_name;
  std::string_view value;
};

// Stores one element directly in the value and several in a list, and sets value_kind only once a
// value is stored. An absent attribute, a LIS absent marker, a single empty text or an unknown
// code thus leaves the record with the kind it was created with.
void read_value(odl_Parameter_t* parameter, int32_t context, std::string_view label,
                int32_t format) {
  int32_t status = 0;
  const int32_t code = wellio::IGTIRP(context, label, status);
  const int32_t count = wellio::IGTCT(context, label, status);
  if (count <= 0) return;
  const bool lis = format == kOdlFormatLis;
  // One reader for the integer, float and double getters. The status of each element is dropped,
  // so a failed element contributes whatever the getter returned.
  auto element = [&](auto getter, int32_t i) {
    int32_t ignored = 0;
    return getter(context, label, 1, texts::kCursorLabel, i, ignored);
  };
  switch (code) {
    case kIntegerCode:
      if (count == 1) {
        parameter->value.integer = element(wellio::IGTVL, 1);
        parameter->value_kind = kOdlValueInteger;
        return;
      }
      // The list is created with room for count elements and then filled by writing through its
      // end pointer, so the loop must not store more than count of them.
      parameter->value.list = platform::yx_CreateList(&platform::Int32L_yx, count);
      for (int32_t i = 1; i <= count; ++i) {
        *parameter->value.list->end++ = static_cast<yx_Datum>(element(wellio::IGTVL, i));
      }
      parameter->value_kind = kOdlValueIntegers;
      return;
    case kRealCode:
    case kDoubleCode:
      if (count == 1) {
        // A float is widened to double without loss, so the comparison with the absent marker is
        // exact and the cast back below gives the same float.
        const double value =
            code == kRealCode ? element(wellio::RGTVL, 1) : element(wellio::DGTVL, 1);
        // The marker counts only for a single LIS value. In DLIS -50000 is an ordinary number, and
        // within a list of several values it is kept as it is.
        if (lis && value == kLisAbsentValue) return;
        if (code == kRealCode) {
          parameter->value.real = static_cast<float>(value);
          parameter->value_kind = kOdlValueFloat;
        } else {
          parameter->value.real_double = value;
          parameter->value_kind = kOdlValueDouble;
        }
        return;
      }
      // Several doubles share the float list, so they lose precision here, while a single double
      // is stored in full.
      parameter->value.list = platform::yx_CreateList(&platform::Float32L_yx, count);
      for (int32_t i = 1; i <= count; ++i) {
        const float value =
            code == kRealCode ? element(wellio::RGTVL, i) : narrowed(element(wellio::DGTVL, i));
        *parameter->value.list->end++ = platform::yx_Float32ToDatum(value);
      }
      parameter->value_kind = kOdlValueFloats;
      return;
    case kTextCode:
      if (count == 1) {
        char* text = value_text(context, label, 1, 1);
        // A single empty text counts as no value. In a list of texts the empty ones are kept, so
        // that positions still match the element numbers.
        if (text[0] == '\0') {
          platform::utl_Free_(text, 1, __FILE__, __LINE__);
          return;
        }
        parameter->value.text = text;
        parameter->value_kind = kOdlValueText;
        return;
      }
      parameter->value.list = platform::yx_CreateList(&platform::StringL_yx, count);
      for (int32_t i = 1; i <= count; ++i) {
        char* text = value_text(context, label, 1, i);
        yx_List_t* list = parameter->value.list;
        *list->end = platform::yx_ToDatum(text);
        // The list takes its own reference to the slot just written, and only then does end move
        // past it. This has to come before the free below, which gives up the local text.
        platform::yx_AddRefByValueType(list->end++, 1, list->type->element_type);
        platform::utl_Free_(text, 1, __FILE__, __LINE__);  // the list holds it now
      }
      parameter->value_kind = kOdlValueTexts;
      return;
    default:
      platform::print_to_standard_output(
          texts::kUnmappedValueType, code,
          parameter->name != nullptr ? parameter->name : texts::kNoName);
      return;
  }
}

// Reads the same kind of record from either format by choosing the set type and labels up front.
// For any other format it returns before taking the lock and leaves the origin's list unset.
void odl_BuildParameters(odl_Origin_t* origin, int32_t context, int32_t format) {
  ParameterLabels labels;
  if (format == kOdlFormatDlis) {
    labels = {texts::kParameterSet, texts::kLongName, texts::kValues};
  } else if (format == kOdlFormatLis) {
    labels = {texts::kConstantsSet, texts::kLisDescription, texts::kLisValue};
  } else {
    return;
  }
  OdlLockHold hold;
  ContextCopy copy(context);
  const int32_t at = copy.number();
  int32_t status = first_object_of(at, labels.set_type, origin->origin);
  if (!is_failure(status)) origin->parameters = platform::yx_CreateList(&platform::Int32L_yx, 50);
  while (!is_failure(status)) {
    auto* parameter = append_new<odl_Parameter_t>(origin->parameters);
    int32_t ignored = 0;
    odl_GetIdentifier(&parameter->name, at);
    parameter->origin = origin->origin;
    parameter->copy = wellio::IGTOCN(at, ignored);
    if (wellio::IGTIRP(at, labels.long_name, ignored) == kTextCode) {
      odl_GetText(&parameter->long_name, labels.long_name, at, 1);
    }
    parameter->dimension = odl_GetDimension(at);
    read_value(parameter, at, labels.value, format);
    // DLIS keeps the units with the values attribute itself, while LIS has them as the text of a
    // separate attribute.
    parameter->units = format == kOdlFormatDlis ? units_of(at, labels.value)
                                                : value_text(at, texts::kLisUnits, 0, 1);
    status = next_object_of(at, origin->origin);
    platform::sek_Dismiss();
  }
}

void odl_BuildXnams(odl_Origin_t* origin, int32_t context) {
  OdlLockHold hold;
  ContextCopy copy(context);
  const int32_t at = copy.number();
  int32_t status = first_object_of(at, texts::kXnamSet, origin->origin);
  if (!is_failure(status)) origin->xnams = platform::yx_CreateList(&platform::Int32L_yx, 5);
  while (!is_failure(status)) {
    auto* xnam = append_new<odl_Xnam_t>(origin->xnams);
    odl_GetText(&xnam->type, texts::kXnamType, at, 1);
    odl_GetText(&xnam->mnemonic, texts::kXnamMnemonic, at, 1);
    odl_GetText(&xnam->name, texts::kXnamName, at, 1);
    // Origin and copy come from the object's attributes here, unlike the other records, which take
    // them from the origin being built and from the object's own copy number.
    xnam->origin = integer_of(at, texts::kXnamOrigin);
    xnam->copy = integer_of(at, texts::kXnamCopy);
    status = next_object_of(at, origin->origin);
    platform::sek_Dismiss();
  }
}

// Run this after the frame and parameter passes: the references are resolved against the records
// already on the origin, and without those records the tool's lists stay null.
void odl_BuildTools(odl_Origin_t* origin, int32_t context) {
  OdlLockHold hold;
  ContextCopy copy(context);
  const int32_t at = copy.number();
  int32_t status = first_object_of(at, texts::kToolSet, origin->origin);
  if (!is_failure(status)) origin->tools = platform::yx_CreateList(&platform::UInt32L_yx, 10);
  while (!is_failure(status)) {
    auto* tool = append_new<odl_Tool_t>(origin->tools);
    int32_t ignored = 0;
    odl_GetIdentifier(&tool->name, at);
    tool->origin = origin->origin;
    tool->copy = wellio::IGTOCN(at, ignored);
    odl_GetText(&tool->description, texts::kDescription, at, 1);
    odl_GetText(&tool->trademark_name, texts::kTrademarkName, at, 1);
    odl_GetText(&tool->generic_name, texts::kGenericName, at, 1);
    // Keeps only the low byte, so the value fits the field: 1 stays 1, while 257 would also become
    // 1.
    tool->status = static_cast<uint8_t>(integer_of(at, texts::kStatus) & 0xFF);
    tool->parameters = odl_ResolveParameters(at, origin);
    tool->channels = odl_ResolveChannels(at, origin, texts::kChannels);
    status = next_object_of(at, origin->origin);
  }
  platform::sek_Dismiss();
}

// Works like odl_BuildTools and depends on the same earlier passes, but keeps the status as a text
// and resolves the output channels only.
void odl_BuildProcesses(odl_Origin_t* origin, int32_t context) {
  OdlLockHold hold;
  ContextCopy copy(context);
  const int32_t at = copy.number();
  int32_t status = first_object_of(at, texts::kProcessSet, origin->origin);
  if (!is_failure(status)) origin->processes = platform::yx_CreateList(&platform::UInt32L_yx, 10);
  while (!is_failure(status)) {
    auto* process = append_new<odl_Process_t>(origin->processes);
    int32_t ignored = 0;
    odl_GetIdentifier(&process->name, at);
    process->origin = origin->origin;
    process->copy = wellio::IGTOCN(at, ignored);
    odl_GetText(&process->description, texts::kDescription, at, 1);
    odl_GetText(&process->version, texts::kVersion, at, 1);
    odl_GetText(&process->trademark_name, texts::kTrademarkName, at, 1);
    odl_GetText(&process->status, texts::kStatus, at, 1);
    process->properties = property_atoms(at);
    process->parameters = odl_ResolveParameters(at, origin);
    process->output_channels = odl_ResolveChannels(at, origin, texts::kOutputChannels);
    status = next_object_of(at, origin->origin);
  }
  platform::sek_Dismiss();
}

// The maximum physical record length of a LIS file's header, which the
// storage set's takes when it is the largest so far.
void read_lis_record_length(odl_StorageSet_t* set, odl_LogicalFile_t* file) {
  // Moves the file's own context, not a copy. That does no harm because build_file goes back to
  // the first set before it looks for the origins.
  int32_t status = 0;
  wellio::INISET(file->context, status);
  wellio::FNDSET(file->context, texts::kAnyName, texts::kLisFileHeaderSet, 0, status);
  wellio::INIOBJ(file->context, status);
  file->max_physical_record_length = integer_of(file->context, texts::kMaxPhysicalRecordLength);
  // Keeps the maximum over the set's files: after files of 1024 and 512 the set still has 1024.
  if (file->max_physical_record_length > set->max_record_length) {
    set->max_record_length = file->max_physical_record_length;
  }
}

bool build_file(odl_StorageSet_t* set, odl_LogicalFile_t* file, int32_t flags) {
  file->storage_set = set;
  bool found = false;
  {
    // The inner block ends the lock hold once the origins are read. Each later pass takes the lock
    // for itself, so it is free between passes.
    OdlLockHold hold;
    if (set->format == kOdlFormatLis) read_lis_record_length(set, file);
    int32_t status = 0;
    wellio::INISET(file->context, status);
    wellio::FNDSET(file->context, texts::kAnyName, texts::kOriginSet, 0, status);
    if (!is_failure(status)) wellio::INIOBJ(file->context, status);
    // Noted before the loop, because the loop always ends with a failure status.
    found = !is_failure(status);
    // Made even when the file has no origin. odl_Build takes a null list to mean that the file is
    // still to be built, so an empty list keeps it from being built again.
    file->origins = platform::yx_CreateList(&platform::Int32L_yx, 5);
    while (!is_failure(status)) {
      odl_BuildOrigin(append_new<odl_Origin_t>(file->origins), file->context);
      wellio::NXTOBJ(file->context, 1, status);
    }
  }
  const odl_Records<odl_Origin_t> origins(file->origins);
  if ((flags & kOdlBuildFrames) != 0) {
    for (odl_Origin_t* origin : origins) odl_BuildFrames(origin, file->context);
  }
  if ((flags & kOdlBuildParameters) != 0) {
    for (odl_Origin_t* origin : origins) odl_BuildParameters(origin, file->context, set->format);
  }
  // Runs whatever the flags say, unlike the passes around it.
  for (odl_Origin_t* origin : origins) odl_BuildXnams(origin, file->context);
  if ((flags & (kOdlBuildTools | kOdlBuildProcesses)) != 0) {
    for (odl_Origin_t* origin : origins) {
      if ((flags & kOdlBuildTools) != 0) odl_BuildTools(origin, file->context);
      if ((flags & kOdlBuildProcesses) != 0) odl_BuildProcesses(origin, file->context);
      // The channel table is shared by the origin's tools and processes, so it is dropped only
      // after both. Clearing the pointer makes a later odl_ResolveChannels build a new table and
      // not use the deleted one.
      platform::utl_FastHashDelete(origin->channel_table);
      origin->channel_table = nullptr;
    }
  }
  return found;
}

// The table's records that the references name, in their order; a name
// the table lacks is printed with `not_found` when it is given. Null
// without a table.
yx_List_t* records_named(const yx_List_t* references, const platform::utl_FastHash* table,
                         const char* not_found) {
  if (table == nullptr) return nullptr;
  yx_List_t* found = platform::yx_CreateList(&platform::UInt32L_yx, 10);
  // The key joins identifier and copy number, so two objects of the same name but different copies
  // stay distinct. The result points at the origin's own records and holds no copies of them.
  for (odl_ObjectRef_t* reference : odl_Records<odl_ObjectRef_t>(references)) {
    void* record = platform::utl_FastHashLookup(
        table, odl_RecordKey(reference->identifier, reference->copy).text);
    if (record != nullptr) {
      found = platform::yx_AddToList(found, platform::yx_ToDatum(record));
    } else if (not_found != nullptr) {
      platform::print_to_standard_output(not_found, reference->identifier);
    }
  }
  return found;
}

}  // namespace

bool odl_Build(odl_StorageSet_t* set, int32_t flags) {
  bool result = false;
  for (odl_LogicalFile_t* file : odl_Records<odl_LogicalFile_t>(set->logical_files)) {
    // A file is built only once its static data has been read, only while it has no origin list,
    // and only when the origins flag is given; the other flags do nothing without it.
    const bool wanted =
        file->read != 0 && file->origins == nullptr && (flags & kOdlBuildOrigins) != 0;
    // Overwritten for each file, so the return value speaks for the last file in the list alone:
    // it is false when that file is skipped, even if an earlier one was built.
    result = wanted && build_file(set, file, flags);
  }
  return result;
}

bool odl_OpenAndBuild(odl_StorageSet_t* set) {
  // A LIS unit gives false although it did open, so a false return does not mean that the unit is
  // closed; closing it is left to the caller.
  if (!odl_OpenStorageSet(set) || set->format == kOdlFormatLis) return false;
  // Each step needs the one before it, and the chain stops at the first failure. Parameters, tools
  // and processes are not asked for here.
  return odl_OpenNextFile(set) && odl_ReadFileStatic(set) &&
         odl_Build(set, kOdlBuildOrigins | kOdlBuildFrames);
}

// The key leaves out the origin number because the table covers one origin's list. The table
// points at the list's records, so it must not be used after they are freed.
platform::utl_FastHash* odl_MakeParameterTable(const yx_List_t* parameters) {
  const int32_t count = platform::yx_LengthList(parameters);
  if (count == 0) return nullptr;
  platform::utl_FastHash* table = platform::utl_FastHashInit(count);
  for (odl_Parameter_t* parameter : odl_Records<odl_Parameter_t>(parameters)) {
    platform::utl_FastHashEnter(table, odl_RecordKey(parameter->name, parameter->copy).text,
                                parameter);
  }
  return table;
}

platform::utl_FastHash* odl_MakeChannelTable(const yx_List_t* frames) {
  // A first pass adds up the channels of all frames to size the table: frames with 3 and 2
  // channels give 5.
  int32_t count = 0;
  for (odl_Frame_t* frame : odl_Records<odl_Frame_t>(frames)) {
    count += platform::yx_LengthList(frame->channels);
  }
  if (count == 0) return nullptr;
  platform::utl_FastHash* table = platform::utl_FastHashInit(count);
  for (odl_Frame_t* frame : odl_Records<odl_Frame_t>(frames)) {
    for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(frame->channels)) {
      platform::utl_FastHashEnter(table, odl_RecordKey(channel->name, channel->copy).text, channel);
    }
  }
  return table;
}

// Takes no lock itself; the tool and process passes call it while holding theirs. The table is
// built at the first need and kept on the origin, so later objects reuse it, and records added to
// the list afterwards would not be found through it.
platform::yx_List_t* odl_ResolveParameters(int32_t context, odl_Origin_t* origin) {
  yx_List_t* references = odl_GetObjectRefs(context, texts::kParameters);
  yx_List_t* found = nullptr;
  if (references != nullptr && origin->parameters != nullptr) {
    if (origin->parameter_table == nullptr) {
      origin->parameter_table = odl_MakeParameterTable(origin->parameters);
    }
    found = records_named(references, origin->parameter_table, texts::kParameterNotFound);
  }
  odl_FreeObjectRefs(references);
  return found;
}

platform::yx_List_t* odl_ResolveChannels(int32_t context, odl_Origin_t* origin,
                                         std::string_view label) {
  yx_List_t* references = odl_GetObjectRefs(context, label);
  yx_List_t* found = nullptr;
  if (references != nullptr && origin->frames != nullptr) {
    if (origin->channel_table == nullptr) {
      origin->channel_table = odl_MakeChannelTable(origin->frames);
    }
    // No message text is passed, so a reference to a channel that is in none of the origin's
    // frames is left out silently, whereas odl_ResolveParameters prints the missing name.
    found = records_named(references, origin->channel_table, nullptr);
  }
  odl_FreeObjectRefs(references);
  return found;
}
