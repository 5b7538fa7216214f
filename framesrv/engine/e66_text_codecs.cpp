#include "framesrv/engine/e66_text_codecs.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/e66_values_block.h"

namespace framesrv {
namespace {

bool is_text_code(int32_t code) { return code == IDENT || code == ASCII || code == UNITS; }

uint64_t pad_of(int32_t padWidth) { return padWidth > 0 ? static_cast<uint64_t>(padWidth) : 0; }

// A text's `length` characters at `chars` into its slot, NUL-ended: an
// empty slot takes a block from `texts` when given (e66_AllocValuesIn),
// else the slot's block is kept or replaced as ensure_text does. Inline:
// every text of a set's attributes is read here.
[[gnu::always_inline]] inline void put_text(e66_Root* ctx, e66_ValueArena* texts, char** slot,
                                            const uint8_t* chars, uint32_t length, int32_t code) {
  char* text = texts != nullptr && *slot == nullptr
                   ? static_cast<char*>(e66_AllocValuesIn(ctx, texts, uint64_t{length} + 1))
                   : ensure_text(ctx, slot, code, uint64_t{length} + 1);
  *slot = text;
  std::memcpy(text, chars, length);
  text[length] = '\0';
}

// One text element at `at` of `room` bytes (a UVARI length field for
// ASCII, else one byte) into its slot as put_text puts it: its bytes, or 0
// when it is not whole there.
[[gnu::always_inline]] inline uint64_t text_element(e66_Root* ctx, e66_ValueArena* texts,
                                                    char** slot, const uint8_t* at, uint64_t room,
                                                    bool ascii) {
  const uint64_t field = ascii ? uvari_length(at, room) : room != 0 ? 1 : 0;
  if (field == 0) return 0;
  const uint32_t length = ascii ? uvari_value(at) : at[0];
  if (field + length > room) return 0;
  put_text(ctx, texts, slot, at + field, length, ASCII);
  return field + length;
}

// Reads the parts of one element whose bytes are known to be all there.
class PartReader {
 public:
  PartReader(e66_Root* ctx, const uint8_t* bytes) : ctx_(ctx), bytes_(bytes) {}
  // Texts that fill empty slots come from `texts` (see e66_AllocValuesIn).
  PartReader(e66_Root* ctx, const uint8_t* bytes, e66_ValueArena* texts)
      : ctx_(ctx), bytes_(bytes), texts_(texts) {}

  uint32_t uvari() {
    const uint32_t value = uvari_value(bytes_ + position_);
    position_ += uvari_length(bytes_ + position_, 4);
    return value;
  }
  uint8_t byte() { return bytes_[position_++]; }
  uint16_t unorm() {
    const auto value = static_cast<uint16_t>(bytes_[position_] << 8 | bytes_[position_ + 1]);
    position_ += 2;
    return value;
  }
  uint32_t copy_number(int32_t version) { return version == 2 ? uvari() : byte(); }
  // A text with a one-byte length (identifiers) or a UVARI length (ASCII).
  // Always inline: an OBNAME's reading (a FRAME's CHANNELS) calls it.
  [[gnu::always_inline]] void text(char** slot, bool uvari_length_field, int32_t code) {
    const uint32_t length = uvari_length_field ? uvari() : byte();
    put_text(ctx_, texts_, slot, bytes_ + position_, length, code);
    position_ += length;
  }
  void obname(e66_OBNAME& name, int32_t version) {
    name.origin = uvari();
    name.copy = copy_number(version);
    text(&name.identifier, false, IDENT);
  }

 private:
  e66_Root* ctx_;
  const uint8_t* bytes_;
  e66_ValueArena* texts_ = nullptr;
  uint64_t position_ = 0;
};

// Writes the parts of one element into room measured beforehand.
class PartWriter {
 public:
  explicit PartWriter(uint8_t* bytes) : bytes_(bytes) {}

  uint64_t written() const { return position_; }
  uint32_t message() const { return message_; }

  void uvari(uint32_t value) {
    if (put_uvari(bytes_ + position_, value) == 0) message_ = E66::UVARIOverflow;
    position_ += uvari_size(value);
  }
  void byte(uint8_t value) { bytes_[position_++] = value; }
  void unorm(uint16_t value) {
    byte(static_cast<uint8_t>(value >> 8));
    byte(static_cast<uint8_t>(value));
  }
  void copy_number(uint32_t value, int32_t version) {
    if (version == 2) {
      uvari(value);
    } else {
      byte(static_cast<uint8_t>(value));
    }
  }
  // Length field F, then the text's first min(n, F) characters and zero
  // bytes up to F.
  void text(const char* text, uint64_t field, bool uvari_length_field) {
    if (uvari_length_field) {
      uvari(static_cast<uint32_t>(field));
    } else {
      byte(static_cast<uint8_t>(field));
    }
    const uint64_t length = text != nullptr ? std::min<uint64_t>(std::strlen(text), field) : 0;
    if (length != 0) std::memcpy(bytes_ + position_, text, length);
    std::memset(bytes_ + position_ + length, 0, field - length);
    position_ += field;
  }

 private:
  uint8_t* bytes_;
  uint64_t position_ = 0;
  uint32_t message_ = 1;
};

// The length field a text is written with: its length or the pad width,
// whichever is larger; at most 255 for the one-byte fields.
uint64_t text_field(const char* text, uint64_t pad, bool uvari_length_field) {
  const uint64_t length = text != nullptr ? std::strlen(text) : 0;
  const uint64_t field = std::max(length, pad);
  return uvari_length_field ? field : std::min<uint64_t>(field, 255);
}

uint64_t text_bytes(const char* text, uint64_t pad, bool uvari_length_field) {
  const uint64_t field = text_field(text, pad, uvari_length_field);
  return (uvari_length_field ? uvari_size(static_cast<uint32_t>(field)) : 1) + field;
}

uint64_t obname_bytes(const e66_OBNAME& name, uint64_t pad, int32_t version) {
  return uvari_size(name.origin) + (version == 2 ? uvari_size(name.copy) : 1) +
         text_bytes(name.identifier, pad, false);
}

void put_obname(PartWriter& writer, const e66_OBNAME& name, uint64_t pad, int32_t version) {
  writer.uvari(name.origin);
  writer.copy_number(name.copy, version);
  writer.text(name.identifier, text_field(name.identifier, pad, false), false);
}

// The external bytes of one record element and how it is read and written.
uint64_t record_bytes(int32_t code, const void* record, uint64_t pad, int32_t version) {
  switch (code) {
    case OBNAME:
      return obname_bytes(*static_cast<const e66_OBNAME*>(record), pad, version);
    case OBJREF: {
      const auto& value = *static_cast<const e66_OBJREF*>(record);
      return text_bytes(value.type, pad, false) + obname_bytes(value.name, pad, version);
    }
    case ATTREF: {
      const auto& value = *static_cast<const e66_ATTREF*>(record);
      return text_bytes(value.type, pad, false) + obname_bytes(value.name, pad, version) +
             text_bytes(value.label, pad, false);
    }
    case TUNORM:
      return uvari_size(static_cast<const e66_TUNORM*>(record)->tag) + 2;
    default: {
      const auto& value = *static_cast<const e66_TaggedText*>(record);
      return uvari_size(value.tag) + text_bytes(value.text, pad, code == TASCII);
    }
  }
}

void put_record(PartWriter& writer, int32_t code, const void* record, uint64_t pad,
                int32_t version) {
  switch (code) {
    case OBNAME:
      put_obname(writer, *static_cast<const e66_OBNAME*>(record), pad, version);
      return;
    case OBJREF: {
      const auto& value = *static_cast<const e66_OBJREF*>(record);
      writer.text(value.type, text_field(value.type, pad, false), false);
      put_obname(writer, value.name, pad, version);
      return;
    }
    case ATTREF: {
      const auto& value = *static_cast<const e66_ATTREF*>(record);
      writer.text(value.type, text_field(value.type, pad, false), false);
      put_obname(writer, value.name, pad, version);
      writer.text(value.label, text_field(value.label, pad, false), false);
      return;
    }
    case TUNORM: {
      const auto& value = *static_cast<const e66_TUNORM*>(record);
      writer.uvari(value.tag);
      writer.unorm(value.value);
      return;
    }
    default: {
      const auto& value = *static_cast<const e66_TaggedText*>(record);
      const bool ascii = code == TASCII;
      writer.uvari(value.tag);
      writer.text(value.text, text_field(value.text, pad, ascii), ascii);
      return;
    }
  }
}

void get_record(PartReader& reader, int32_t code, void* record, int32_t version) {
  switch (code) {
    case OBNAME:
      reader.obname(*static_cast<e66_OBNAME*>(record), version);
      return;
    case OBJREF: {
      auto& value = *static_cast<e66_OBJREF*>(record);
      reader.text(&value.type, false, IDENT);
      reader.obname(value.name, version);
      return;
    }
    case ATTREF: {
      auto& value = *static_cast<e66_ATTREF*>(record);
      reader.text(&value.type, false, IDENT);
      reader.obname(value.name, version);
      reader.text(&value.label, false, IDENT);
      return;
    }
    case TUNORM: {
      auto& value = *static_cast<e66_TUNORM*>(record);
      value.tag = reader.uvari();
      value.value = reader.unorm();
      return;
    }
    default: {
      auto& value = *static_cast<e66_TaggedText*>(record);
      const bool ascii = code == TASCII;
      value.tag = reader.uvari();
      reader.text(&value.text, ascii, ascii ? ASCII : IDENT);
      return;
    }
  }
}

// The bytes of the element at `bytes` when it is all within `available`,
// else 0.
uint64_t whole_element(int32_t code, const uint8_t* bytes, uint64_t available, int32_t version) {
  const uint64_t size = e66_ExternalElementSize(
      nullptr, bytes, static_cast<uint32_t>(std::min<uint64_t>(available, UINT32_MAX)), code, 1,
      version);
  return size != 0 && size <= available ? size : 0;
}

void check_field(e66_Root* ctx, const char* unit_name, uint8_t& field, bool bad, const char* name,
                 uint8_t replacement) {
  if (!bad) return;
  e66_NotifyOnUnit(ctx, unit_name, E66::InvalidDTIMEValue, name, int{field}, int{replacement});
  field = replacement;
}

}  // namespace

void e66_ValidateDTIME(e66_Root* ctx, e66_DTIME* records, uint32_t count, const char* unit_name) {
  for (uint64_t i = 0; i < count; ++i) {
    e66_DTIME& record = records[i];
    check_field(ctx, unit_name, record.month, record.month < 1 || record.month > 12,
                kMonthFieldText, 1);
    check_field(ctx, unit_name, record.day, record.day < 1 || record.day > 31, kDayFieldText, 1);
    check_field(ctx, unit_name, record.hour, record.hour > 23, kHourFieldText, 0);
    check_field(ctx, unit_name, record.minute, record.minute > 59, kMinuteFieldText, 0);
    check_field(ctx, unit_name, record.second, record.second > 59, kSecondFieldText, 0);
  }
}

uint32_t e66_DecodeWhole(e66_Root* ctx, const uint8_t* in, uint64_t available, int32_t code,
                         uint32_t count, void* out, int32_t version, uint64_t* used,
                         e66_ValueArena* texts) {
  // One loop a code: the code is asked once, not once an element (a set's
  // attributes mostly hold one element each).
  uint64_t position = 0;
  uint32_t decoded = 0;
  switch (code) {
    case UVARI:
    case ORIGIN: {
      auto* elements = static_cast<unsigned char*>(out);
      for (; decoded < count; ++decoded) {
        const uint64_t size = uvari_length(in + position, available - position);
        if (size == 0) break;
        const uint32_t value = uvari_value(in + position);
        std::memcpy(elements + uint64_t{decoded} * sizeof value, &value, sizeof value);
        position += size;
      }
      break;
    }
    case IDENT:
    case UNITS:
    case ASCII: {
      // A text's length field, then as many characters as it says.
      const bool ascii = code == ASCII;
      auto* slots = static_cast<char**>(out);
      for (; decoded < count; ++decoded) {
        const uint64_t size =
            text_element(ctx, texts, &slots[decoded], in + position, available - position, ascii);
        if (size == 0) break;
        position += size;
      }
      break;
    }
    case OBNAME: {
      auto* names = static_cast<e66_OBNAME*>(out);
      for (; decoded < count; ++decoded) {
        const uint8_t* at = in + position;
        const uint64_t size = whole_element(code, at, available - position, version);
        if (size == 0) break;
        PartReader(ctx, at, texts).obname(names[decoded], version);
        position += size;
      }
      break;
    }
    default:
      break;
  }
  *used = position;
  return decoded;
}

uint64_t e66_DecodeOneText(e66_Root* ctx, const uint8_t* in, uint64_t available, int32_t code,
                           char** slot, e66_ValueArena* texts) {
  return text_element(ctx, texts, slot, in, available, code == ASCII);
}

// IDENT and UNITS: a one-byte length, then the characters; ASCII: a UVARI
// length. Decoded texts stand as they are in the file (no cut, no case
// change), whichever text code is asked for; another code is refused before
// anything is written, since the output then holds no text slots.
int32_t text_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                   void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                   int32_t padWidth, int32_t, e66_ConvertStatus* status) {
  constexpr uint64_t kSlot = sizeof(char*);
  if (direction == kDecode) {
    if (!is_text_code(targetCode)) {
      set_status(status, 0, 0, 0, E66::NoConversion);
      return 0;
    }
    const bool ascii = sourceCode == ASCII;
    const auto* in = static_cast<const uint8_t*>(source);
    auto* slots = static_cast<char**>(destination);
    uint64_t position = 0;
    uint64_t elements = 0;
    for (; elements < count; ++elements) {
      const uint64_t size = whole_element(sourceCode, in + position, available - position, 1);
      if (size == 0) break;
      PartReader(ctx, in + position).text(&slots[elements], ascii, ASCII);
      position += size;
    }
    set_status(status, position, elements * kSlot, elements, 1);
    return 1;
  }
  const bool ascii = targetCode == ASCII;
  // Every element takes a byte at least.
  const uint64_t most = std::min<uint64_t>(count, available);
  char* const* texts = static_cast<char* const*>(source);
  std::unique_ptr<ValuesBlock> converted;
  if (sourceCode != targetCode && most != 0) {
    if (!conversion_supported(sourceCode, targetCode)) {
      set_status(status, 0, 0, 0, E66::NoConversion);
      return 0;
    }
    converted = std::make_unique<ValuesBlock>(ctx, targetCode, most, 0);
    uint32_t message = 1;
    e66_ConvertNative(ctx, source, converted->bytes(), sourceCode, targetCode,
                      static_cast<uint32_t>(most), &message);
    texts = reinterpret_cast<char* const*>(converted->bytes());
  }
  auto* out = static_cast<uint8_t*>(destination);
  uint64_t position = 0;
  uint64_t elements = 0;
  uint32_t message = 1;
  for (; elements < most; ++elements) {
    const char* text = texts[elements];
    if (text_bytes(text, pad_of(padWidth), ascii) > available - position) break;
    PartWriter writer(out + position);
    writer.text(text, text_field(text, pad_of(padWidth), ascii), ascii);
    if (writer.message() != 1) message = writer.message();
    position += writer.written();
  }
  set_status(status, elements * kSlot, position, elements, message);
  return 1;
}

// 8 bytes: year - 1900; time zone (high nibble) and month (low nibble); day;
// hour; minute; second; milliseconds (UNORM). Records are validated after
// decoding and before encoding; an encoded record is taken as a date
// whatever its code.
int32_t dtime_codec(e66_Root* ctx, int32_t, int32_t direction, void* source, void* destination,
                    uint32_t available, uint32_t count, int32_t targetCode, int32_t, int32_t,
                    e66_ConvertStatus* status) {
  auto decode = [ctx](const unsigned char* in, unsigned char* out, uint64_t n) {
    auto* records = reinterpret_cast<e66_DTIME*>(out);
    for (uint64_t i = n; i > 0; --i) {
      const unsigned char* p = in + (i - 1) * 8;
      records[i - 1] = e66_DTIME{p[0],
                                 static_cast<uint8_t>(p[1] >> 4),
                                 static_cast<uint8_t>(p[1] & 0x0F),
                                 p[2],
                                 p[3],
                                 p[4],
                                 p[5],
                                 static_cast<uint16_t>(p[6] << 8 | p[7])};
    }
    e66_ValidateDTIME(ctx, records, static_cast<uint32_t>(n),
                      ctx != nullptr ? ctx->UnitBeingRead() : nullptr);
  };
  auto encode = [ctx](unsigned char* in, unsigned char* out, uint64_t n) {
    auto* records = reinterpret_cast<e66_DTIME*>(in);
    e66_ValidateDTIME(ctx, records, static_cast<uint32_t>(n), nullptr);
    for (uint64_t i = 0; i < n; ++i) {
      const e66_DTIME& record = records[i];
      unsigned char* p = out + i * 8;
      p[0] = record.year;
      p[1] = static_cast<uint8_t>((record.timeZone & 0x0F) << 4 | (record.month & 0x0F));
      p[2] = record.day;
      p[3] = record.hour;
      p[4] = record.minute;
      p[5] = record.second;
      p[6] = static_cast<uint8_t>(record.milliseconds >> 8);
      p[7] = static_cast<uint8_t>(record.milliseconds);
    }
    return uint32_t{1};
  };
  // The code of the records given for encoding is not consulted.
  const int32_t other = direction == kDecode ? targetCode : DTIME;
  return run_fixed_codec(ctx, DTIME, direction, source, destination, available, count, other,
                         status, decode, encode);
}

// OBNAME, OBJREF, ATTREF, TIDENT, TUNORM, TASCII, part by part. An element
// is read only when all of its bytes are there, so a cut element leaves
// nothing behind. Decoding into another code gives the records all the same
// (the output must hold them) and fails with NoExtToIntConversion; encoding
// takes the input as records of the output code.
int32_t record_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                     void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                     int32_t padWidth, int32_t version, e66_ConvertStatus* status) {
  if (direction == kDecode) {
    const uint64_t record_size = native_size(sourceCode);
    const auto* in = static_cast<const uint8_t*>(source);
    auto* records = static_cast<unsigned char*>(destination);
    uint64_t position = 0;
    uint64_t elements = 0;
    for (; elements < count; ++elements) {
      const uint64_t size = whole_element(sourceCode, in + position, available - position, version);
      if (size == 0) break;
      PartReader reader(ctx, in + position);
      get_record(reader, sourceCode, records + elements * record_size, version);
      position += size;
    }
    const bool converted = targetCode == sourceCode;
    set_status(status, position, elements * record_size, elements,
               converted ? 1 : E66::NoExtToIntConversion);
    return converted ? 1 : 0;
  }
  const uint64_t record_size = native_size(targetCode);
  const auto* records = static_cast<const unsigned char*>(source);
  auto* out = static_cast<uint8_t*>(destination);
  uint64_t position = 0;
  uint64_t elements = 0;
  uint32_t message = 1;
  for (; elements < count; ++elements) {
    const void* record = records + elements * record_size;
    if (record_bytes(targetCode, record, pad_of(padWidth), version) > available - position) break;
    PartWriter writer(out + position);
    put_record(writer, targetCode, record, pad_of(padWidth), version);
    if (writer.message() != 1) message = writer.message();
    position += writer.written();
  }
  set_status(status, elements * record_size, position, elements, message);
  return 1;
}

// A UVARI length L; when L is not 0, the lead byte and L - 1 data bytes. A
// record of length 1 is written with its lead byte (a lone 00 would lose
// it); a record of length 2 or more without a data block is written with
// zero bytes for its data.
int32_t binary_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                     void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                     int32_t, int32_t, e66_ConvertStatus* status) {
  constexpr uint64_t kRecord = sizeof(e66_BINARY);
  if (direction == kDecode) {
    const auto* in = static_cast<const uint8_t*>(source);
    auto* records = static_cast<e66_BINARY*>(destination);
    uint64_t position = 0;
    uint64_t elements = 0;
    for (; elements < count; ++elements) {
      const uint64_t size = whole_element(BINARY, in + position, available - position, 1);
      if (size == 0) break;
      const uint8_t* p = in + position;
      const uint32_t field = uvari_length(p, 4);
      e66_BINARY& record = records[elements];
      record.length = uvari_value(p);
      record.lead = record.length != 0 ? p[field] : 0;
      if (record.length > 1) {
        void* block = record.data;
        record.data =
            static_cast<uint8_t*>(ensure_block(ctx, &block, NOREPCODE, record.length - 1));
        std::memcpy(record.data, p + field + 1, record.length - 1);
      }
      position += size;
    }
    const bool converted = targetCode == BINARY;
    set_status(status, position, elements * kRecord, elements,
               converted ? 1 : E66::NoExtToIntConversion);
    return converted ? 1 : 0;
  }
  const auto* records = static_cast<const e66_BINARY*>(source);
  auto* out = static_cast<uint8_t*>(destination);
  uint64_t position = 0;
  uint64_t elements = 0;
  uint32_t message = sourceCode == BINARY ? 1 : E66::NoIntToExtConversion;
  for (; elements < count; ++elements) {
    const e66_BINARY& record = records[elements];
    const uint64_t length = record.length;
    const uint64_t size = length == 0 ? 1 : uvari_size(record.length) + length;
    if (size > available - position) break;
    PartWriter writer(out + position);
    writer.uvari(record.length);
    if (length != 0) {
      writer.byte(record.lead);
      uint8_t* data = out + position + writer.written();
      if (record.data != nullptr) {
        std::memcpy(data, record.data, length - 1);
      } else {
        std::memset(data, 0, length - 1);
      }
    }
    if (writer.message() != 1) message = writer.message();
    position += size;
  }
  set_status(status, elements * kRecord, position, elements, message);
  return sourceCode == BINARY ? 1 : 0;
}

}  // namespace framesrv
