// The logical file's origin translation and its copies of the sets of
// another logical file.

#include <algorithm>
#include <cstring>
#include <memory>

#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_origin_translation.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_template.h"
#include "framesrv/objects/r66_texts.h"

namespace framesrv {
namespace {

constexpr int32_t kMessageNameSize = 257;

// A copy of the attribute's own values given to `to` (nothing for an
// attribute that states no value: `stated` is its descriptor); the count
// is passed only where it is not what `to` has. A value stated without
// elements is copied as stated: held without elements, or no array at all,
// either of them the attribute's own and not its template's. Texts are
// copied as they stand: identifiers upper-cased in the copy would no
// longer name the objects they name in the source (a frame's CHANNELS and
// its CHANNEL objects among them).
void copy_values(e66_Root* origin, const r66_Attribute* from, const r66_AttrDesc& stated,
                 r66_Attribute* to) {
  if (stated.NotAbsent == 0 || stated.ValueAbsent != 0) return;
  const void* values = from->GetOwnValues();
  const uint32_t count = values != nullptr ? from->ValueCount() : 0;
  const e66_Repcode code = from->GetValueRepcode();
  if (count == 0) {
    alignas(8) unsigned char none[8] = {};
    const bool held = values != nullptr && to->GetCount() == 0;
    to->PutValues(held ? none : nullptr, code, held ? 0 : to->GetCount(), 0, 0);
    return;
  }
  void* copy = e66_CopyValues(origin, nullptr, values, code, count, kCopyExact);
  to->PutValues(copy, code, to->GetCount() == count ? 0 : count, 1, 1);
  e66_FreeValuesIfAdopting(origin, copy, code, count);
}

// The attribute's values as origin numbers (32 bits each): `count` of them,
// or none when the values cannot be read as such.
std::unique_ptr<uint32_t[]> origins_of(e66_Root* origin, const r66_Attribute* attribute,
                                       uint32_t* count) {
  *count = 0;
  const void* values = attribute->GetValues();
  const uint32_t n = attribute->ValueCount();
  if (values == nullptr || n == 0) return nullptr;
  const e66_Repcode code = attribute->GetValueRepcode();
  const ConversionUnits units = conversion_units(code, ULONG);
  if (units.source != 1 || units.target != 1) return nullptr;
  std::unique_ptr<uint32_t[]> origins = allocate_array<uint32_t>(origin, n);
  uint32_t message = 0;
  if (e66_ConvertNative(origin, values, origins.get(), code, ULONG, n, &message) == 0) {
    return nullptr;
  }
  *count = n;
  return origins;
}

}  // namespace

r66_OriginTranslation& r66_LogicalFile::translation() {
  if (translation_ == nullptr) {
    translation_.reset(new (std::nothrow) r66_OriginTranslation(this));
    if (translation_ == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  }
  return *translation_;
}

uint32_t r66_LogicalFile::TranslateOrigin(const r66_LogicalFile* key, uint32_t origin) {
  uint32_t translated = origin;
  if (translation_ != nullptr) translation_->Translate(key, origin, &translated);
  return translated;
}

void r66_LogicalFile::TranslateValues(void* values, int32_t code, uint32_t count,
                                      const r66_LogicalFile* key) {
  switch (code) {
    case ORIGIN:
    case OBNAME:
    case OBJREF:
    case ATTREF:
    case TIDENT:
    case TUNORM:
    case TASCII:
      break;
    default:
      e66_Notify(this, R66::AttrUnsupportedRepcode, code);
      return;
  }
  if (values == nullptr) return;
  for (uint32_t index = 0; index < count; ++index) {
    uint32_t* origin = nullptr;
    switch (code) {
      case ORIGIN:
        origin = static_cast<uint32_t*>(values) + index;
        break;
      case OBNAME:
        origin = &(static_cast<e66_OBNAME*>(values) + index)->origin;
        break;
      case OBJREF:
        origin = &(static_cast<e66_OBJREF*>(values) + index)->name.origin;
        break;
      case ATTREF:
        origin = &(static_cast<e66_ATTREF*>(values) + index)->name.origin;
        break;
      case TUNORM:
        origin = &(static_cast<e66_TUNORM*>(values) + index)->tag;
        break;
      default:  // TIDENT, TASCII
        origin = &(static_cast<e66_TaggedText*>(values) + index)->tag;
        break;
    }
    *origin = TranslateOrigin(key, *origin);
  }
}

void r66_LogicalFile::LoadOriginTranslation(const e66_OBNAME* name) {
  r66_Object* object = FindObject(kOriginTranslationSetType, name);
  if (object == nullptr) return;
  r66_OriginTranslation& table = translation();
  table.AddEntry(this);
  const r66_Attribute* translated = object->FindAttributeQuiet(kTranslatedOriginsLabel);
  const r66_Attribute* hidden = object->FindAttributeQuiet(kHiddenOriginsLabel);
  if (translated == nullptr || hidden == nullptr) return;
  uint32_t translated_count = 0;
  uint32_t hidden_count = 0;
  const std::unique_ptr<uint32_t[]> to = origins_of(this, translated, &translated_count);
  const std::unique_ptr<uint32_t[]> from = origins_of(this, hidden, &hidden_count);
  // Only the indexes both attributes hold make pairs: the design walked the
  // count of TRANSLATED-ORIGINS through HIDDEN-ORIGINS too, past its values
  // when it held fewer.
  const uint32_t pairs = std::min(translated_count, hidden_count);
  for (uint32_t index = 0; index < pairs; ++index) table.AddPair(this, from[index], to[index]);
}

r66_Set* r66_LogicalFile::CloneSet(r66_Set* source) {
  if (source == nullptr) return nullptr;
  r66_LogicalFile* from = source->GetLogicalFile();
  r66_SetDescriptor descriptor;
  const bool described = source->GetDescriptor(&descriptor) != 0;
  const bool header = described && std::strcmp(descriptor.type, kFileHeaderSetType) == 0;
  r66_Set* target = nullptr;
  if (header) {
    if (from == nullptr) return nullptr;
    r66_FileHeaderDescriptor fields;
    const int32_t got = from->GetHeader(&fields);
    if (fields.end_of_storage_set != 0) {
      e66_Notify(this, R66::LFCloningEOSS);
      return nullptr;
    }
    if (got == 0) return nullptr;
    target = file_header_;
    if (target == nullptr) {
      char name[kMessageNameSize] = "";
      GetName(name, sizeof name);
      e66_Raise(this, R66::LFMissFileHeaderSet, name);
    }
  } else {
    target = NewSet();
  }
  // A set this call made goes again when the copy fails; the file's own
  // FILE-HEADER set stays.
  const bool made = !header;
  try {
    if (described) target->PutDescriptor(&descriptor);
    if (copy_set_contents(source, target, header)) return target;
  } catch (const e66_Exception&) {
    if (made) delete target;
    throw;
  }
  if (made) delete target;
  return nullptr;
}

bool r66_LogicalFile::copy_set_contents(r66_Set* source, r66_Set* target, bool intoFileHeader) {
  r66_Template* from = source->GetTemplate();
  r66_Template* to = target->GetTemplate();
  if (from == nullptr || to == nullptr) return false;
  for (int32_t index = 0; index < from->GetAttributeCount(); ++index) {
    const r66_Attribute* attribute = from->GetAttributeAt(index);
    r66_AttrDesc desc;
    if (attribute->GetDesc(&desc) == 0) return false;
    r66_Attribute* copy = intoFileHeader ? to->FindAttributeQuiet(desc.Label) : to->NewAttribute();
    if (copy == nullptr) return false;
    copy->PutDesc(&desc);
    copy_values(this, attribute, desc, copy);
  }
  r66_LogicalFile* source_file = source->GetLogicalFile();
  r66_Object* source_header = source_file != nullptr ? source_file->GetFileHeaderObject() : nullptr;
  for (int32_t index = 0; index < source->GetObjectCount(); ++index) {
    r66_Object* object = source->GetObjectAt(index);
    r66_Object* copy = nullptr;
    if (intoFileHeader && object == source_header) {
      copy = GetFileHeaderObject();
      if (copy == nullptr) return false;
    } else {
      copy = target->NewObject();
    }
    r66_NameRecord name;
    if (object->GetObname(&name) != 0) copy->PutObname(&name);
    for (int32_t k = 0; k < object->GetAttributeCount(); ++k) {
      const r66_Attribute* attribute = object->GetAttributeAt(k);
      char label[kLongestAttributeText + 1] = "";
      r66_AttrDesc desc;
      if (attribute->GetLabel(label) == 0 || attribute->GetDesc(&desc) == 0) return false;
      r66_Attribute* counterpart = copy->FindAttributeQuiet(label);
      if (counterpart == nullptr) return false;
      counterpart->PutDesc(&desc);
      copy_values(this, attribute, desc, counterpart);
    }
  }
  return true;
}

}  // namespace framesrv
