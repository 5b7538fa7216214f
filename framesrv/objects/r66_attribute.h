#pragma once
// One attribute of a template or an object: its descriptor (present or
// absent, count, representation codes, units, label) and its values.
//
// An object's attribute states only what its object says; everything else
// (count, codes, units, the label, and for a present attribute the value)
// comes from the template's attribute at the same position in the lists,
// and failing that from the RP66 defaults (count 1, IDENT, no value code,
// no units). Values are native values (e66_values.h) of the attribute's
// value code: one element of at most 8 bytes put by value is copied into
// the attribute; anything else is the caller's array, kept, and owned when
// the caller hands it over (it then comes from e66_AllocValues).
//
// The descriptor's operations are in r66_attribute.cpp, the values' in
// r66_attribute_values.cpp, the typed accessors (r66_typed_access.h) in
// r66_typed_access.cpp.

#include <cstdint>
#include <cstring>
#include <memory>

#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/f66_component.h"
#include "framesrv/objects/r66_typed_access.h"
#include "framesrv/objects/r66_value.h"

namespace framesrv {

class f66_StorageSet;
class r66_LogicalFile;
class r66_Object;
class r66_Set;
class SetMember;
struct r66_HeldAttribute;

// The characteristics an attribute holds and a descriptor carries, copied
// between the two as one block. A default flag 1 says the characteristic is
// not the attribute's own (the template's or the RP66 default holds).
struct r66_AttrFields {
  int32_t NotAbsent = 0;
  int32_t ValueAbsent = 0;
  int32_t CountDefault = 0;
  int32_t UnitsDefault = 0;
  int32_t RP66RepcodeDefault = 0;
  int32_t ValueRepcodeDefault = 0;
  uint32_t Count = 0;
  // The code stored in the file, and the code of the values in memory.
  e66_Repcode RP66Repcode = NOREPCODE;
  e66_Repcode ValueRepcode = NOREPCODE;
};

// The longest label and units text an attribute keeps.
inline constexpr uint32_t kLongestAttributeText = 256;

// An attribute descriptor, the caller's record.
struct r66_AttrDesc : r66_AttrFields {
  char Units[kLongestAttributeText + 1] = {};
  char Label[kLongestAttributeText + 1] = {};
};

class r66_Attribute : public r66_Value {
 public:
  // Made under a template or an object, and appended to its list. The
  // second form puts the descriptor (once more when the attribute has its
  // position, which tells its template attribute).
  explicit r66_Attribute(SetMember* parent);
  r66_Attribute(SetMember* parent, const r66_AttrDesc* desc);
  // Made from the held record an object's reading left at `index` in its
  // row (r66_held_attribute.h), as the reading would have made it; the
  // parent puts it in the record's place (no attach notice, no state
  // notice: nothing changed).
  r66_Attribute(SetMember* parent, const r66_HeldAttribute& held, int32_t index);
  // Leaves its parent's list and releases an owned value and its texts.
  ~r66_Attribute() override;

  int32_t ClassId() const override;

  // Destroys a template attribute while the set holds no objects:
  // AttrNotClientDeletable for an object's attribute, AttrNotEmpty while
  // the set has objects.
  virtual void Delete();
  // The nearest object, set and logical file above the attribute, or null.
  virtual r66_Object* Object() const;
  virtual r66_Set* Set() const;
  virtual r66_LogicalFile* LogicalFile() const;

  // ---- The descriptor (r66_attribute.cpp) ----

  // Copies the nine characteristics and the texts. A value held stays
  // held; a value code not given (0, and not defaulted) becomes the
  // effective stored code; only a template attribute keeps a label; units
  // are kept when unchanged, replaced, or dropped (units defaulted or
  // empty). Reports the change to the set and makes the descriptor valid.
  void PutDesc(const r66_AttrDesc* desc);
  // The characteristics, label and units, with the effective count and
  // codes where they are defaulted: 1, or 0 for an invalid descriptor.
  int32_t GetDesc(r66_AttrDesc* out) const;
  // The setters raise their message (AttrSetNotAbsentDescInv,
  // AttrPutCountDescInv, AttrPutRP66RepcodeDescInv, AttrPutUnitsDescInv)
  // and change nothing on an invalid descriptor; PutRP66Repcode also while
  // the attribute holds a value. A count, code or units put is the
  // attribute's own. Nothing is reported to the set.
  void SetNotAbsent(int32_t notAbsent);
  void PutCount(uint32_t count);
  void PutRP66Repcode(e66_Repcode code);
  // Null leaves no units text.
  void PutUnits(const char* units);
  // AttrInvalid for an invalid descriptor.
  int32_t IsNotAbsent() const;
  // The effective characteristics: the attribute's own, else its template
  // attribute's, else 1, IDENT and 0.
  uint32_t GetCount() const;
  e66_Repcode GetRP66Repcode() const;
  e66_Repcode GetValueRepcode() const;
  // The same with the template attribute already found (TemplateAttribute()
  // or null): a reading that asks for all three searches once.
  uint32_t CountWith(const r66_Attribute* t) const;
  e66_Repcode RP66RepcodeWith(const r66_Attribute* t) const;
  e66_Repcode ValueRepcodeWith(const r66_Attribute* t) const;
  // The template attribute's label when there is one, else the own label:
  // 1 and the label in out (257 bytes; may be null), or 0 when there is
  // none.
  int32_t GetLabel(char* out) const;
  int32_t IsLabel(const char* text) const;
  // The same for an attribute that has no template attribute (a template's
  // own): its own label compared, without the search for one.
  bool IsOwnLabel(const char* text) const {
    const char* own = fields_.desc_valid ? label_text() : nullptr;
    return own != nullptr && text != nullptr && std::strcmp(own, text) == 0;
  }
  // The effective units into out (257 bytes; may be null): 1.
  int32_t GetUnits(char* out) const;
  // The attribute of the set's template at this attribute's position in its
  // object, or null (a template's own attribute has none).
  r66_Attribute* TemplateAttribute() const;
  int32_t IsTemplateAttribute() const;

  // Writes the attribute component and its values (encoded from the value
  // code into the stored code); a value whose two codes were never given
  // takes each from the other first. AttrInvalid, AttrNoRepcodeForValue.
  void Write();
  // The component: an absent attribute of an object as an absent
  // attribute, a template's attribute with its label; count, code and units
  // only where they are the attribute's own. AttrNoRepcodeForValue for a
  // value whose own stored code is 0.
  void MakeComponent(f66_Component* out) const;

  // ---- Values (r66_attribute_values.cpp) ----

  // The store: AttrInvalid for an invalid descriptor. Makes the attribute
  // present; a code other than 0 becomes its value code, a count other than
  // 0 (or null values) its own count. One element of at most 8 bytes put by
  // value is copied into the attribute (a text's pointer, the text taken);
  // otherwise the attribute keeps `values` itself. `adopt` 1 makes the
  // attribute release the value when it is replaced or destroyed. Null
  // values leave no value array (count as given).
  void PutValues(void* values, int32_t code, uint32_t count, int32_t byReference, int32_t adopt);
  // The value of the attribute's own, or null.
  void* GetOwnValues() const;
  // How many elements of the value GetValues answers may be read: the
  // effective count, but no more than were put (0 without a value).
  uint32_t ValueCount() const { return readable_count(); }
  // The same, reported to the adoption hook when owned.
  void* GetOwnValuesRef();
  // The own value, else (present attribute) the template attribute's own
  // when it is held in the native form of this attribute's value code.
  void* GetValues() const;
  void* GetValuesRef();
  // What a reader takes of the value at once: the effective value code, the
  // values GetValuesRef answers (reported to the adoption hook as it
  // reports them) and ValueCount's count, the template attribute searched
  // for once.
  struct ValuesRead {
    int32_t code = NOREPCODE;
    const void* values = nullptr;
    uint32_t count = 0;
  };
  ValuesRead ReadableValuesRef();
  // An object's attribute read without a value but with a code of its own
  // whose native form is not that of its template attribute's value: that
  // value converted into the attribute's code, one element for one, becomes
  // its own (its count stays as stated); where no such conversion exists
  // the attribute is absent, with the notice AttrTemplateValueNotConverted.
  // Nothing happens for any other attribute.
  void TakeTemplateValue();
  // Element operations: a new array of the attribute's value code, owned;
  // new elements of another code of the same class are converted. Null
  // values or no elements do nothing. AttrInvalid, AttrNoRepcode (no code
  // on either side), AttrRepcodeMismatch (another class, or codes whose
  // elements do not convert one for one), ElemOutOfRange (the index).
  void AppendValues(const void* values, int32_t code, uint32_t count);
  void ReplaceValues(const void* values, int32_t code, uint32_t start, uint32_t count);
  void InsertValues(const void* values, int32_t code, uint32_t index, uint32_t count);
  // Deleting every element clears the value (count 0, no array).
  void DeleteValues(uint32_t start, uint32_t count);

  // The object an OBNAME, OBJREF or ATTREF element names (an OBNAME in a
  // set of setType, any set for null), found by the logical file; null
  // without a value or an object. ElemOutOfRange, AttrUnsupportedRepcode.
  virtual r66_Object* ChaseObject(const char* setType, uint32_t index);
  // The attribute an ATTREF element names, or null.
  virtual r66_Attribute* ChaseAttribute(uint32_t index);
  // An attribute reference to this (an object's) attribute in out, or in a
  // new ATTREF value (the caller's to free) when out is null. Texts out
  // holds already are reused where they are large enough.
  virtual void* MakeAttRef(void* out);

  R66_SCALAR_ACCESSOR_CODES(R66_DECLARE_SCALAR_ACCESSORS)
  R66_ARRAY_ACCESSOR_CODES(R66_DECLARE_ARRAY_ACCESSORS)

  // Formats each value (not ASCII, TASCII or BINARY) once as a check; any
  // id on the way becomes utilbase's generic failure. AttrInvalid.
  virtual void CheckValues();

 private:
  friend r66_Attribute* r66_ReadAttribute(SetMember* parent, const f66_Component* c,
                                          r66_Attribute* existing, r66_AttrDesc* desc);
  friend struct r66_HeldAttribute;

  void Init(const r66_AttrDesc* desc);
  // PutValues on a valid descriptor, given the effective value code and
  // count the attribute had before the put.
  void put_values(int32_t effective_code, uint32_t effective_count, void* values, int32_t code,
                  uint32_t count, int32_t byReference, int32_t adopt);
  void Tini();
  // Releases an owned value and the texts; needs no valid descriptor.
  void Clear();
  void release_value();
  [[noreturn]] void fail_invalid() const;
  // The attribute whose own value GetValues answers, or null.
  const r66_Attribute* value_holder() const;
  // GetOwnValues and value_holder with the effective value code and the
  // template attribute (or null) already found.
  void* own_values_as(int32_t value_code) const;
  const r66_Attribute* value_holder_as(int32_t value_code, const r66_Attribute* t) const;
  uint32_t readable_count() const;
  // Resolves the code of new elements (AttrNoRepcode, AttrRepcodeMismatch):
  // the attribute's value code, into *code the new elements'.
  int32_t element_code(int32_t* code) const;
  // Copies k new elements of `code` into `at` as elements of `target`.
  void place_elements(void* at, const void* values, int32_t code, int32_t target, uint32_t k);

  // A code kept in a byte: the codes a file states are bytes. A code given
  // outside 0-254 (no code of RP66's) is kept as 255, no code either.
  struct StoredCode {
    uint8_t byte;
    operator e66_Repcode() const { return static_cast<e66_Repcode>(byte); }
    StoredCode& operator=(int32_t code) {
      byte = code >= 0 && code < 255 ? static_cast<uint8_t>(code) : 255;
      return *this;
    }
  };

  // The characteristics as the descriptor states them, the attribute's own
  // flags and where it last stood in its object, in 9 bytes without
  // padding, so that with the code held they fill the bytes behind the
  // base's fields: a large file holds millions of attributes, each 64 bytes.
  // The descriptor's flags are kept as 0 or 1.
  struct [[gnu::packed]] PackedFields {
    uint32_t Count = 0;
    StoredCode RP66Repcode{};
    StoredCode ValueRepcode{};
    bool NotAbsent : 1 = false;
    bool ValueAbsent : 1 = false;
    bool CountDefault : 1 = false;
    bool UnitsDefault : 1 = false;
    bool RP66RepcodeDefault : 1 = false;
    bool ValueRepcodeDefault : 1 = false;
    bool desc_valid : 1 = false;
    bool owned : 1 = false;
    bool out_of_line : 1 = false;
    // The value is one element of at most 8 bytes copied into the attribute.
    bool inline_held : 1 = false;
    // Which texts the attribute's text block holds.
    bool has_units : 1 = false;
    bool has_label : 1 = false;
    // Where TemplateAttribute last found the attribute in its object's list
    // (a place past the field's range is found again each time).
    mutable uint8_t position_hint = 0;

    // The descriptor's characteristics; the attribute's own flags stay.
    PackedFields& operator=(const r66_AttrFields& given);
    operator r66_AttrFields() const;
  };

  // The effective count and stored code of an attribute whose own
  // characteristics are `own`, its template attribute t (or null): the
  // getters' rules, which a held record's reading and view share.
  static uint32_t count_of(const PackedFields& own, const r66_Attribute* t) {
    if (own.desc_valid != 0 && own.CountDefault == 0) return own.Count;
    if (t != nullptr && t->fields_.desc_valid != 0 && t->fields_.CountDefault == 0) {
      return t->fields_.Count;
    }
    return 1;
  }
  static e66_Repcode rp66_repcode_of(const PackedFields& own, const r66_Attribute* t);

  // The value's address: the bytes in the attribute, the array kept, or
  // null.
  void* held_value() const {
    return fields_.inline_held ? const_cast<unsigned char*>(held_.inline_bytes) : held_.array;
  }
  // No value held (nothing released).
  void forget_value() {
    held_.array = nullptr;
    fields_.inline_held = false;
  }
  // The units and the label, each in the text block when it has one.
  const char* units_text() const { return fields_.has_units ? texts_.get() : nullptr; }
  const char* label_text() const;
  // The text block made anew of the texts given (null: none), the first 256
  // characters of each.
  void put_texts(const char* units, const char* label);

  PackedFields fields_;
  // The code and number of elements the value was put with: what is
  // released, and the most that is read, whatever the descriptor says
  // later.
  StoredCode held_code_{};
  uint32_t held_count_ = 0;
  // The units then the label, each ended by a null, as far as they are.
  std::unique_ptr<char[]> texts_;
  union {
    void* array;
    alignas(8) unsigned char inline_bytes[8];
  } held_{};
};

// A descriptor that states nothing of its own: present, without a value,
// count 1, every characteristic defaulted.
r66_AttrDesc defaulted_desc();
// The descriptor of an attribute component, every field of out set (an
// absent-attribute component states only its absence: the rest is
// defaulted, as defaulted_desc has it, without a value).
void r66_DescFromComponent(r66_AttrDesc* out, const f66_Component* c);
// Makes (or, given one, updates) the attribute of the component c just read
// under parent, and reads its values from the record. `desc` is the
// caller's room for its descriptor (one for all of a member's components:
// it is half a kilobyte).
r66_Attribute* r66_ReadAttribute(SetMember* parent, const f66_Component* c, r66_Attribute* existing,
                                 r66_AttrDesc* desc);

// The value of an attribute component whose header was just read, as the
// attribute takes it: `values` one element in `scratch`, an array of its
// own (from e66_AllocValues, `elements` long), or null when the record
// gave none; `count` the count the value is put with (0: the count the
// attribute has), `by_reference` and `adopt` as PutValues takes them.
struct r66_ComponentValue {
  alignas(8) unsigned char scratch[8] = {};
  void* values = nullptr;
  uint32_t count = 0;
  uint32_t elements = 0;
  int32_t by_reference = 0;
  int32_t adopt = 0;
};
// Reads it from reader's record: `count` elements stored in stored_code, as
// values of value_code. A count from the file is held to the elements the
// rest of the record could hold.
void r66_ReadComponentValue(r66_Base* reader, e66_Repcode value_code, e66_Repcode stored_code,
                            uint32_t count, r66_ComponentValue* out);
// The same for a value read in the code it is stored in, straight from
// reader's storage set `from` (f66_StorageSet::ReadCurrentValue: the parse
// stands for the general reading's checks), its texts from `texts` when
// given (the arena placed on this thread while no allocation hook is set).
void r66_ReadOwnComponentValue(r66_Base* reader, f66_StorageSet* from, e66_Repcode code,
                               uint32_t count, e66_ValueArena* texts, r66_ComponentValue* out);

}  // namespace framesrv
