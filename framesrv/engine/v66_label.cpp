// Encoding and decoding of the storage-unit label (layouts in v66_label.h).
// Encoding refuses what the label cannot hold; decoding never refuses: a bad
// field is reported, replaced by a default, and makes the answer 0.

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/v66_device.h"
#include "framesrv/engine/v66_device_names.h"
#include "framesrv/engine/v66_label.h"

namespace framesrv {
namespace {

// Field places: offset and width.
struct Field {
  uint32_t offset;
  uint32_t width;
};

constexpr Field kSequenceAt{0, 4};
constexpr Field kVersionAt{4, 5};
constexpr Field kStructureAt{9, 6};
constexpr Field kV1LengthAt{15, 5};
constexpr Field kV1IdentifierAt{20, 60};
constexpr Field kBindingAt{15, 4};
constexpr Field kV2LengthAt{19, 10};
constexpr Field kProducerAt{29, 10};
constexpr Field kDateAt{39, 11};
constexpr Field kTwelveAt{50, 12};
constexpr Field kReservedAt{62, 6};
constexpr Field kV2IdentifierAt{68, 60};

constexpr uint32_t kLongestV1Record = 16384;
constexpr uint32_t kShortestV1Record = 20;
constexpr uint32_t kLongestTapeRecord = 32768;
constexpr uint32_t kShortestV2Record = 32;
// What an unusable V2 length becomes: the field is left blank for it.
constexpr uint32_t kUnstatedV2Record = 65536;
constexpr int32_t kDefaultSequence = 1;
constexpr int32_t kDefaultMajor = 1;
constexpr int32_t kDefaultEdition = 0;
constexpr int32_t kDefaultBinding = 1;
constexpr int32_t kLastEdition = 99;
constexpr uint32_t kDefaultV1Record = 8192;

// A field's text: printf into a buffer, and the length the whole text
// needed (which may be more than fits).
struct FieldText {
  char text[24];
  int length;
};

FieldText print_field(const char* format, ...) {
  FieldText field{};
  va_list arguments;
  va_start(arguments, format);
  field.length = std::vsnprintf(field.text, sizeof field.text, format, arguments);
  va_end(arguments);
  return field;
}

// A decimal number at the start of a text, as scanf's %d reads it (blanks
// first, an optional sign, digits; anything may follow). The fields are at
// most ten characters, so the value fits.
bool read_number(const char* text, int64_t& value) {
  long long number = 0;
  if (std::sscanf(text, "%lld", &number) != 1) return false;
  value = number;
  return true;
}

bool is_date(const char* text) {
  int day = 0;
  int year = 0;
  char month[4] = {};
  return std::sscanf(text, kLabelDateScan, &day, month, &year) == 3;
}

}  // namespace

void v66_VirtualDevice::EncodeSUL() {
  std::memset(label_.labelText, ' ', kV2LabelLength);
  label_.labelText[kV2LabelLength] = '\0';
  auto put = [this](const char* text, Field at) { PutLabelText(text, at.offset, at.width); };

  // A sequence number and an edition our decoding would refuse (below 1,
  // below 0) are refused here too, though their texts would fit.
  const int32_t sequence = label_.sequenceNumber;
  const FieldText sequence_text =
      print_field(kLabelNumberFormat, static_cast<int>(kSequenceAt.width), sequence);
  if (sequence < 1 || sequence_text.length > static_cast<int>(kSequenceAt.width)) {
    e66_Raise(this, V66::EncodeSULSequenceNumber, sequence);
  }
  put(sequence_text.text, kSequenceAt);

  const int32_t major = label_.majorVersion;
  if (major != 1 && major != 2) e66_Raise(this, V66::EncodeSULMajorVersion, major);
  const int32_t edition = label_.formatEdition;
  const FieldText version =
      print_field(major == 2 ? kLabelV2VersionFormat : kLabelV1VersionFormat, edition);
  if (edition < 0 || edition > kLastEdition) {
    e66_Raise(this, V66::EncodeSULFormatEdition, edition);
  }
  put(version.text, kVersionAt);

  const char* structure = v66_RecordFormatName(label_.recordFormat);
  if (structure == nullptr) {
    e66_Raise(this, V66::EncodeSULStructureCode, label_.recordFormat);
  }
  if (major == 1 && label_.recordFormat != kRecord) {
    e66_Raise(this, V66::EncodeSULStructure, structure);
  }
  put(structure, kStructureAt);

  uint32_t length = label_.maxRecordLength;
  if (length % 2 != 0) {
    --length;
    e66_Notify(this, V66::EncodeSULMRL, static_cast<int>(length));
  }

  if (major == 1) {
    if (length > kLongestV1Record || length < kShortestV1Record) {
      length = kLongestV1Record;
      e66_Notify(this, V66::EncodeSULMRL, static_cast<int>(length));
    }
    put(print_field(kLabelUnsignedFormat, static_cast<int>(kV1LengthAt.width), length).text,
        kV1LengthAt);
    label_.maxRecordLength = length;
    if (label_.storageSetId[0] == '\0') e66_Raise(this, V66::EncodeSULIdentifierMissing);
    put(label_.storageSetId, kV1IdentifierAt);
    return;
  }

  // "B" and the edition in a field of four blanks; the end of the printed
  // text becomes a blank too. Too long a text is cut to four characters.
  char binding[5] = {' ', ' ', ' ', ' ', '\0'};
  const int binding_length =
      std::snprintf(binding, sizeof binding, kLabelBindingFormat, label_.bindingEdition);
  for (int at : {3, 2, 1}) {
    if (binding[at] == '\0') {
      binding[at] = ' ';
      break;
    }
  }
  if (label_.bindingEdition < 1 || binding_length > static_cast<int>(kBindingAt.width)) {
    e66_Notify(this, V66::EncodeSULBindingEdition, label_.bindingEdition);
  }
  put(binding, kBindingAt);

  if (std::strncmp(access_.driverType, kTapeDriverName, std::strlen(kTapeDriverName)) == 0 &&
      length > kLongestTapeRecord) {
    length = kLongestTapeRecord;
    e66_Notify(this, V66::EncodeSULMRL, static_cast<int>(length));
  }
  if (length < kShortestV2Record) {
    length = kUnstatedV2Record;
    e66_Notify(this, V66::EncodeSULMRL, static_cast<int>(length));
  } else {
    // Any 32-bit length fits ten digits.
    put(print_field(kLabelUnsignedFormat, static_cast<int>(kV2LengthAt.width), length).text,
        kV2LengthAt);
  }
  label_.maxRecordLength = length;

  // Any 32-bit code fits ten digits.
  if (label_.producerCode >= 0) {
    put(print_field(kLabelNumberFormat, static_cast<int>(kProducerAt.width), label_.producerCode)
            .text,
        kProducerAt);
  }

  trim_label_text(label_.creationDate);
  if (label_.creationDate[0] != '\0' && !is_date(label_.creationDate)) {
    e66_Raise(this, V66::EncodeSULDate, label_.creationDate);
  }
  put(label_.creationDate, kDateAt);

  trim_label_text(label_.twelveCharacterField);
  put(label_.twelveCharacterField, kTwelveAt);

  if (label_.storageSetId[0] == '\0') e66_Raise(this, V66::EncodeSULIdentifierMissing);
  put(label_.storageSetId, kV2IdentifierAt);
}

int32_t v66_VirtualDevice::DecodeSUL(std::string_view read_bytes) {
  ClearLabel();
  bool good = true;
  char text[kV2IdentifierAt.width + 1];
  // The field's bytes, ended and trimmed; valid until the next field.
  auto field = [&](Field at) -> const char* {
    std::memcpy(text, label_.labelText + at.offset, at.width);
    text[at.width] = '\0';
    trim_label_text(text);
    return text;
  };
  // A warning follows from the label's bytes alone: the bytes read and the
  // field it is about are its place.
  const e66_FirstWarning first_warning = [&](std::string_view key) {
    return read_bytes.empty() || FirstWarning(key);
  };
  // A label read from the unit is named by the unit; a caller's is no
  // file's.
  const char* about = read_bytes.empty() ? nullptr : unit_name();
  auto notify = [&](const char* name, uint32_t id, auto... arguments) {
    std::string place(read_bytes);
    place.append(name);
    e66_NotifyOnceOnUnit(this, about, first_warning, place, id, arguments...);
  };
  auto bad = [&](const char* name, const char* value) {
    notify(name, V66::DecodeSUL, name, value);
    good = false;
  };
  auto bad_number = [&](const char* name, const char* value, int32_t replacement) {
    bad(name, value);
    notify(name, V66::DecodeSULD, replacement);
  };
  int64_t number = 0;

  field(kSequenceAt);
  if (read_number(text, number) && number >= 1) {
    label_.sequenceNumber = static_cast<int32_t>(number);
  } else {
    bad_number(kSequenceNumberField, text, kDefaultSequence);
    label_.sequenceNumber = kDefaultSequence;
  }

  field(kVersionAt);
  long major = 0;
  int edition = 0;
  const int items = std::sscanf(text, kLabelVersionScan, &major, &edition);
  if (items < 1) {
    bad_number(kVersionField, text, kDefaultMajor);
    label_.majorVersion = kDefaultMajor;
    label_.formatEdition = kDefaultEdition;
  } else {
    if (major == 1 || major == 2) {
      label_.majorVersion = static_cast<int32_t>(major);
    } else {
      bad_number(kMajorVersionField, text, kDefaultMajor);
      label_.majorVersion = kDefaultMajor;
    }
    if (items == 2 && edition >= 0) {
      label_.formatEdition = edition;
    } else {
      bad_number(kFormatEditionField, text, kDefaultEdition);
      label_.formatEdition = kDefaultEdition;
    }
  }

  field(kStructureAt);
  const int32_t format = v66_RecordFormatCode(text);
  if (format == kRecord || (format == kFixrec && label_.majorVersion == 2)) {
    label_.recordFormat = format;
  } else {
    bad(kStructureField, text);
    notify(kStructureField, V66::DecodeSULS, kRecordFormatNames[kRecord]);
    label_.recordFormat = kRecord;
  }

  if (label_.majorVersion == 1) {
    field(kV1LengthAt);
    if (read_number(text, number) && number >= kShortestV1Record && number <= kLongestV1Record) {
      label_.maxRecordLength = static_cast<uint32_t>(number);
    } else {
      bad_number(kMaxRecordLengthField, text, static_cast<int32_t>(kLongestV1Record));
      label_.maxRecordLength = kLongestV1Record;
    }
    e66_CopyName(label_.storageSetId, field(kV1IdentifierAt), kV1IdentifierAt.width);
    return good ? 1 : 0;
  }

  field(kBindingAt);
  int binding = 0;
  if (std::sscanf(text, kLabelBindingFormat, &binding) == 1 && binding >= 1) {
    label_.bindingEdition = binding;
  } else {
    bad_number(kBindingEditionField, text, kDefaultBinding);
    label_.bindingEdition = kDefaultBinding;
  }

  // A negative text is no length (it would read as a huge one unsigned).
  field(kV2LengthAt);
  if (read_number(text, number) && number >= kShortestV2Record && number <= UINT32_MAX) {
    label_.maxRecordLength = static_cast<uint32_t>(number);
  } else {
    bad_number(kMaxRecordLengthField, text, static_cast<int32_t>(kUnstatedV2Record));
    label_.maxRecordLength = kUnstatedV2Record;
  }

  field(kProducerAt);
  if (text[0] != '\0') {
    if (read_number(text, number) && number >= 0 && number <= INT32_MAX) {
      label_.producerCode = static_cast<int32_t>(number);
    } else {
      bad(kProducerCodeField, text);
    }
  }

  field(kDateAt);
  if (text[0] != '\0' && !is_date(text)) bad(kCreationDateField, text);
  e66_CopyName(label_.creationDate, text, kDateAt.width);

  e66_CopyName(label_.twelveCharacterField, field(kTwelveAt), kTwelveAt.width);

  const char* reserved = label_.labelText + kReservedAt.offset;
  if (std::any_of(reserved, reserved + kReservedAt.width, [](char c) { return c != ' '; })) {
    char six[kReservedAt.width + 1] = {};
    std::memcpy(six, reserved, kReservedAt.width);
    bad(kReservedField, six);
  }

  e66_CopyName(label_.storageSetId, field(kV2IdentifierAt), kV2IdentifierAt.width);
  return good ? 1 : 0;
}

v66_StorageUnitLabel v66_DefaultLabel() {
  v66_StorageUnitLabel label{};
  label.sequenceNumber = kDefaultSequence;
  label.majorVersion = kDefaultMajor;
  label.formatEdition = kDefaultEdition;
  label.recordFormat = kRecord;
  label.maxRecordLength = kDefaultV1Record;
  label.producerCode = -1;
  e66_CopyName(label.storageSetId, kDefaultStorageSetIdText, sizeof label.storageSetId - 1);
  return label;
}

bool v66_HasLabel(const v66_StorageUnitLabel& label) { return label.labelText[0] != '\0'; }

}  // namespace framesrv
