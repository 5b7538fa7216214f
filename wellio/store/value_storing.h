#pragma once
// The steps the value setters of objects (value_setters.h) and of templates
// (template_values.h) share: finding the attribute, the subfield and the
// caller's units, making room for the element, converting and storing a
// value, and marking the element and the attribute as holding one.
//
// A setter changes nothing before its checks pass, and claims room before
// it writes: a value block the pool refuses leaves the attribute as it was.
// A text that reads as no number leaves the value words as they were, yet
// the element and the attribute are marked as set, as the original design
// has it. Storing a value into a subfield takes off the subfield's null or
// special-float mark.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"
#include "wellio/store/value_layout.h"

namespace wellio {

// Where a setter stores: the current object's AB, or the template entry of
// the current set (the block's object cursor then becomes -1).
enum class ValueTarget { object, template_entry };

// The staging area of the setters: the value given, by the internal code
// of its kind, and the name the setters signal under.
struct StagedValue {
  static constexpr int32_t kTextLength = 255;
  int32_t input = 0;  // 41 integer, 42 real, 43 double, 44 text, 45 logical
  int32_t integer = 0;
  float real = 0.0F;
  double dbl = 0.0;
  // A text given, padded with blanks: written only for a text that SSTCNV
  // converts (a text stored as given is stored from the setter's own view).
  TextBuffer<kTextLength> text;
  std::string_view routine;
  // A text whose case the store keeps when it is the identifier of an
  // object name (OBNAME, OBJREF, ATTREF): one read from a file or copied,
  // as the objects it names keep theirs.
  bool keeps_name_case = false;
};
StagedValue& value_staging();

// What a setter finds before it stores: the attribute's count, code and
// units, the subfield (resolved, with its code, internal code, number of
// subfields of the code and the offset of its first word), the words an
// element of the code needs at least (least_element_size) and the file's
// FID.
struct ValueSlot {
  int32_t count = 0;
  int32_t code = 0;
  int32_t least_element_size = 0;
  int32_t units = 0;
  int32_t units_kind = 0;
  int32_t subfield = 0;
  int32_t subfields = 1;
  int32_t subfield_code = 0;
  int32_t internal = 0;
  int32_t offset = 0;
  int32_t fid = 0;
};

// Stores the staged value (value_staging()) at pool word `position` as
// one value of `code`, converted from the caller's units index into the
// attribute's (both non-zero and different). A text that holds no number
// for a numeric code leaves "ERROR CONVERTING %C1 TO NUMERIC" (TLS 78) and
// stores nothing; a failed unit conversion stores the value unconverted
// and leaves the unit tables' status.
void SSTCNV(const int32_t& context, const int32_t& position, const int32_t& input,
            const int32_t& code, const int32_t& caller_units, const int32_t& attribute_units,
            int32_t& status);

// A value setter's work after its front, with the staged value, for an
// object or a template. ORIGIN values given as integers are translated into
// the file's numbering (IGTTOR; an origin the file's table does not know is
// stored as given). A text given is `text` itself (`length` characters of
// it, -1 without trailing blanks) when it goes into a text subfield without
// a unit change; the staged text (255 characters) otherwise.
void store_staged_value(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                        std::string_view units, std::string_view text, int32_t length,
                        ValueTarget target, int32_t& status);

// Stages a number (held in the staged field `input` names) or a text and
// stores it as store_staged_value does, signalling under `routine`.
void store_number(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                  std::string_view units, ValueTarget target, std::string_view routine,
                  int32_t input, int32_t& status);
// A text keeps the case of an object name's identifier when
// `keeps_name_case` (StagedValue) says so.
void store_text_value(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                      std::string_view units, std::string_view text, int32_t length,
                      ValueTarget target, std::string_view routine, int32_t& status,
                      bool keeps_name_case = false);

// The three special setters' work (a null subfield, a piece of a long
// text, a special float) for objects and templates.
void store_null(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                ValueTarget target, std::string_view routine, int32_t& status);
void store_long_text(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                     int32_t first, int32_t count, std::string_view text, int32_t total,
                     ValueTarget target, int32_t& status);
// `kind` is the special float code (special_floats) the condition given
// names, or -1 for a condition that names none (the value word is kept).
void store_special_float(int32_t context, std::string_view label, int32_t subfield,
                         int32_t element, int32_t kind, ValueTarget target,
                         std::string_view routine, int32_t& status);

// The attribute at a block's cursors held open for values stored into it
// one after another, as a reader stores the values it reads into an object
// it has just made. `open` makes the checks the object setters make before
// each value (a context in use, a live object and a live AB at its cursors,
// an attribute that is not invariant, a live set row) once, and keeps the
// code table's answers for a subfield while the attribute's code stays the
// same; each value is then stored as the object setters store it with the
// units "as stored" (the staging, origin translation, conversion, room,
// marks, statuses and reports are theirs), without finding the attribute
// again. `open` reports nothing: when it fails, the setters (which report
// why) are the way to store. The writer holds while nothing but its own
// values changes the attribute; `open` again for the next attribute.
class AttributeValueWriter {
 public:
  // Opens the attribute at the context's cursors: an object's (live, with
  // its set's row) attribute that is not invariant.
  bool open(int32_t context) {
    object_checked_ = false;
    return open_on_same_object(context);
  }
  // As open, for another attribute of the object the last open found, when
  // the caller has neither deleted nor made an object since: the object and
  // its set are not checked again when the cursors still stand at them
  // (a set reader steps from one attribute to the next of the object it
  // made, four opens an object).
  bool open_on_same_object(int32_t context);
  bool is_open() const { return ab_ != -1; }
  void close() { ab_ = -1; }

  // As SSTIVL, SSTRVL, SSTDVL, SSTLVL: the number is in the staged field
  // `input` names (value_staging()), set by the caller.
  void store_number(int32_t input, int32_t subfield, int32_t element, std::string_view routine,
                    int32_t& status);
  // As SSTIVL with the value given: an integer into a subfield that holds
  // integers (not an origin) of element 1 kept inside the AB is written
  // there straight, without staging it.
  void store_integer(int32_t value, int32_t subfield, int32_t element, std::string_view routine,
                     int32_t& status);
  // As store_text_value for an object.
  void store_text(std::string_view text, int32_t length, int32_t subfield, int32_t element,
                  std::string_view routine, bool keeps_name_case, int32_t& status);

 private:
  // The code table's answers for a code and a subfield asked for, kept in
  // place (code x 4 + subfield) modulo the table's size: the codes below 32
  // with their subfields 0 to 3 each have a place of their own.
  struct KeptSlot {
    int32_t code = 0;
    int32_t subfield = -1;
    ValueSlot slot;
  };

  ValueHolder holder() const;
  // The code table's answers for the holder's code and `subfield`, kept
  // (count and units are the holder's, not these) with the file's FID; nullptr
  // after a refusal signalled under `routine`. Inline: asked for every value;
  // the tables are asked out of line the first time.
  const ValueSlot* kept_slot(const ValueHolder& h, int32_t subfield, std::string_view routine,
                             int32_t& status) {
    const int32_t code = h.code();
    KeptSlot& kept =
        kept_[(static_cast<uint32_t>(code) * 4u + static_cast<uint32_t>(subfield)) % kKeptSlots];
    if (kept.code != code || kept.subfield != subfield) {
      if (!keep_slot(kept, h, subfield, routine, status)) return nullptr;
    }
    kept.slot.fid = fid_;
    return &kept.slot;
  }
  // The tables' answers put in `kept`; false after a refusal.
  bool keep_slot(KeptSlot& kept, const ValueHolder& h, int32_t subfield, std::string_view routine,
                 int32_t& status);
  void store_staged(const StagedValue& v, int32_t subfield, int32_t element,
                    std::string_view text, int32_t length, int32_t& status);
  // The staged value into the holder by the setters' steps, once the short
  // way inside the AB is not taken.
  void store_staged_outside(const ValueHolder& h, const ValueSlot& kept, int32_t element,
                            std::string_view text, int32_t length, int32_t& status);

  int32_t context_ = -1;
  int32_t ab_ = -1;  // the AB's pool index
  int32_t ab_words_ = 0;
  int32_t fid_ = 0;
  // The object and set the last open checked (with the set's FID above).
  bool object_checked_ = false;
  int32_t object_ = -1;
  int32_t set_ = -1;
  static constexpr std::size_t kKeptSlots = 128;
  std::array<KeptSlot, kKeptSlots> kept_{};
};

}  // namespace wellio
