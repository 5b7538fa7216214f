#pragma once
// pRp66File: the engine behind one Rp66File (rp66_file.h): its session, the
// storage-set and storage-unit objects it opened, its current logical file,
// and the value operations every member uses: attribute values turned into
// variants, and one value put back from a variant.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framesrv/objects/r66_attribute_view.h"
#include "framesrv/objects/r66_name_record.h"
#include "framesrv/objects/r66_session.h"
#include "platform/com/variant.h"

namespace framesrv {

class r66_Attribute;
class r66_LogicalFile;
class r66_Object;
class r66_StorageSet;
class r66_StorageUnit;

class pRp66File {
 public:
  pRp66File() = default;
  pRp66File(const pRp66File&) = delete;
  pRp66File& operator=(const pRp66File&) = delete;

  // The value at one-based index of an engine value array of the code into
  // out: floats as R4, doubles as R8, integers as I4 (each element's first
  // member for pairs and triples), texts without their trailing blanks as
  // texts (textLength, when given, the length before), a date as a date,
  // an OBNAME as "origin copy id", an OBJREF as "type origin copy id".
  // 1; 0 and out unchanged for another code, a date that is no calendar
  // date, or no values.
  static int32_t ValueToVariant(int32_t repcode, uint32_t index, const void* values,
                                platform::Variant& out, int32_t* textLength);
  // The first value of the object's attribute `label` into out (emptied
  // first), with the value code and units: 0 when the object has no such
  // attribute, it is absent or it has no value.
  int32_t GetValue(r66_Object* object, const char* label, int32_t* repcode, std::string& units,
                   platform::Variant& out, int32_t* textLength = nullptr);
  // Every value of the attribute, one variant each (a value that does not
  // convert is an empty variant): 1, or 0 as GetValue (values emptied
  // first in every case).
  int32_t GetAllValues(r66_Object* object, const char* label, int32_t* repcode, std::string& units,
                       std::vector<platform::Variant>& values);
  // The first value of the object's attribute `label` replaced by value:
  // an I4, R4 or R8 converted into the attribute's value code, a text cut
  // or blank-padded to exactly textLength characters. The attribute's
  // other values stay. 1 when stored; 0 when the object has no such
  // attribute, it is absent, or the value is of another type or does not
  // convert into the attribute's code.
  int32_t PutValue(r66_Object* object, const char* label, const platform::Variant& value,
                   int32_t textLength);

  // What the API reads of an attribute: its first value as text (empty for
  // none, or one that is no text), as an int or a float (0 for none; the
  // float with the attribute's units), every value.
  std::string FirstText(r66_Object* object, const char* label);
  int32_t FirstInt(r66_Object* object, const char* label);
  float FirstFloat(r66_Object* object, const char* label, std::string& units);
  std::vector<platform::Variant> AllValues(r66_Object* object, const char* label);

  // The same of an attribute found already, or its view (null: the object
  // has none).
  // AttributeValue is GetValue's (units, when given, set as GetValue sets
  // them); texts and integers are read as they are held, without a variant
  // (the same answers); ReadNumbers (into numbers, emptied first) and Texts
  // are AllValues' values as FirstInt and FirstText read each.
  static int32_t AttributeValue(r66_AttributeView attribute, int32_t* repcode, std::string* units,
                                platform::Variant& out, int32_t* textLength);
  static std::string FirstText(r66_AttributeView attribute);
  // FirstText's text without a copy: a text value's own characters (valid
  // while the attribute keeps its value), any other value's text in room.
  static std::string_view FirstTextView(r66_AttributeView attribute, std::string& room);
  // FirstTextView, and in *lasting whether its characters stay where they
  // are while the attribute's set does: a text value of a held record.
  static std::string_view FirstTextView(r66_AttributeView attribute, std::string& room,
                                        bool* lasting);
  static int32_t FirstInt(r66_AttributeView attribute);
  static void ReadNumbers(r66_AttributeView attribute, std::vector<uint32_t>& numbers);
  static std::vector<std::string> Texts(r66_AttributeView attribute);
  // The values Texts reads, taken once (false, and none, for a missing or
  // absent attribute), and the one at a one-based index as Texts reads it:
  // a text value's own characters, any other value's text in room (no
  // variant between for a name).
  static bool PresentValues(r66_AttributeView attribute, r66_Attribute::ValuesRead* read);
  static std::string_view TextViewAt(const r66_Attribute::ValuesRead& read, uint32_t index,
                                     std::string& room);
  // FirstFloat of an attribute found already.
  static float FirstFloat(r66_AttributeView attribute, std::string& units);
  // A name as the API shows it: "origin copy id".
  static std::string NameText(const r66_NameRecord& name);
  // The same, kept for the names met last (ReadWhateverNextFrame asks for
  // the name of each record's frame).
  const std::string& KeptNameText(const r66_NameRecord& name);

  r66_Session session;
  r66_StorageSet* storage_set = nullptr;
  r66_StorageUnit* storage_unit = nullptr;
  r66_LogicalFile* logical_file = nullptr;

 private:
  std::vector<std::pair<r66_NameRecord, std::string>> name_texts_;
};

}  // namespace framesrv
