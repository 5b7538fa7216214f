// Rp66File: the static data of the current logical file read into sets, and
// shown as set types, object names, attribute values, parameters and
// channels.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_template.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/rp66_attributes_by_place.h"
#include "framesrv/objects/rp66_file.h"
#include "framesrv/objects/rp66_file_holder.h"
#include "framesrv/objects/rp66_holders.h"
#include "framesrv/objects/rp66_shared.h"

namespace framesrv {
namespace {

// Returns the record by value, so a caller that uses only its identifier must do so within the
// same statement or keep the record.
r66_NameRecord name_of(const r66_Object* object) {
  r66_NameRecord name;
  object->GetObname(&name);
  return name;
}

// The attributes a CHANNEL's API channel shows, in the order of
// kChannelLabels.
enum ChannelField : std::size_t {
  kLongName,
  kUnits,
  kRepresentationCode,
  kDimension,
  kElementLimit,
  kAxis,
  kProperties,
  kSource,
  // Stays last, so that its value is the number of fields and sizes the label array and the
  // finder.
  kChannelFields
};
// The finder's results are indexed by ChannelField, so an entry added or moved here needs the same
// change in the enum; a mere swap would compile and read the wrong attribute.
constexpr std::array<const char*, kChannelFields> kChannelLabels = {
    kLongNameLabel,     kUnitsLabel, kRepresentationCodeLabel, kDimensionLabel,
    kElementLimitLabel, kAxisLabel,  kPropertiesLabel,         kSourceLabel};
using ChannelAttributeFinder = rp66_AttributesByPlace<kChannelFields>;

// The product of the numbers, at most the largest int32_t (a damaged file
// may state any numbers).
int32_t element_product(const std::vector<uint32_t>& numbers) {
  // An empty list gives 1, while 4 and 3 give 12. Capping at each step keeps the product below
  // 2^31, so its multiplication by any uint32_t fits in 64 bits and cannot wrap.
  uint64_t product = 1;
  for (uint32_t number : numbers) {
    product = std::min<uint64_t>(product * number, std::numeric_limits<int32_t>::max());
  }
  return static_cast<int32_t>(product);
}

}  // namespace

// Looks only through the sets the logical file already has and reads nothing itself. The pointers
// are borrowed from the file, in the file's order, and the list is empty when there is no current
// file.
std::vector<r66_Set*> Rp66File::sets_of_type(const char* type) {
  std::vector<r66_Set*> sets;
  r66_LogicalFile* file = current();
  if (file == nullptr) return sets;
  for (int32_t index = 0; index < file->GetSetCount(); ++index) {
    r66_Set* set = file->GetSetAt(index);
    if (set->IsOfType(0, type) != 0) sets.push_back(set);
  }
  return sets;
}

int32_t Rp66File::ReadSets() {
  // Reset first, so that a call without a current file does not show the error of an earlier one.
  caught_id_.reset();
  r66_LogicalFile* file = current();
  if (file == nullptr) return 1;
  // The sets are read in one pass, which is not repeated while sets_read_ is 1. An exception also
  // ends the pass for good: its id is kept, and each later call reports it again and returns 0.
  if (sets_read_ == 0) {
    try {
      while (r66_Set* set = file->ReadNextSet(1)) set->ReadObjects();
    } catch (const e66_Exception& thrown) {
      sets_read_id_ = thrown.id();
    }
    sets_read_ = 1;
  }
  caught_id_ = sets_read_id_;
  return sets_read_id_ ? 0 : 1;
}

void Rp66File::GetSetDescs(SetInfoList& out) {
  r66_LogicalFile* file = current();
  if (file == nullptr) return;
  for (int32_t index = 0; index < file->GetSetCount(); ++index) {
    r66_SetDescriptor descriptor;
    auto info = std::make_unique<Rp66SetInfo>();
    // A set without a descriptor still gets an entry, only with no type set, so each set adds
    // exactly one. Entries are appended to what out already holds.
    if (file->GetSetAt(index)->GetDescriptor(&descriptor) != 0) info->SetType(descriptor.type);
    out.push_back(std::move(info));
  }
}

void Rp66File::FilterForSets(const char* const* setTypes) {
  auto accepted = std::make_unique<std::set<std::string>>();
  // The list ends at a null pointer. A null list is allowed and gives a filter with no accepted
  // types.
  for (const char* const* type = setTypes; type != nullptr && *type != nullptr; ++type) {
    accepted->insert(*type);
  }
  // The filter carries a bare pointer to the accepted types, so set_filters_ must keep them alive
  // while the file uses it. Moving the unique_ptr there does not move the set it points to, and
  // the pointer stays good.
  const r66_SetFilter filter{&QualifySet, accepted.get()};
  set_filters_.push_back(std::move(accepted));
  if (current() != nullptr) current()->SetSetFilter(&filter);
}

void Rp66File::ClearSetFilters() {
  // Only the file's use of the filter ends here; the accepted types stay in set_filters_.
  if (current() != nullptr) current()->SetSetFilter(nullptr);
}

void Rp66File::GetObjectNames(const char* setType, std::vector<std::string>& names) {
  // The caller's strings are written over rather than freed and made
  // again: a reader asks for one set type's names after another's in the
  // same list. Room for them all is made at once.
  const std::vector<r66_Set*> sets = sets_of_type(setType);
  std::size_t total = 0;
  for (r66_Set* set : sets) total += static_cast<std::size_t>(set->GetObjectCount());
  names.reserve(total);
  std::size_t count = 0;
  for (r66_Set* set : sets) {
    for (int32_t index = 0; index < set->GetObjectCount(); ++index, ++count) {
      const std::string_view identifier = set->GetObjectAt(index)->Identifier();
      if (count < names.size()) {
        names[count].assign(identifier);
      } else {
        names.emplace_back(identifier);
      }
    }
  }
  // Drops what is left of a longer earlier list: with ten old names and four objects, four are
  // written over and six removed.
  names.resize(count);
}

int32_t Rp66File::GetAttribute(const char* setType, const char* objectId, const char* label,
                               Rp66Repcode& repcode, std::string& units,
                               std::vector<platform::Variant>& values) {
  if (objectId == nullptr) return 0;
  r66_Object* found = nullptr;
  // The first object with this identifier wins, in the order of the sets; origin and copy number
  // are not compared. When none is found, the caller's outputs are left as they were.
  for (r66_Set* set : sets_of_type(setType)) {
    found = set->FindObjectByIdentifier(objectId);
    if (found != nullptr) break;
  }
  if (found == nullptr) return 0;
  int32_t code = 0;
  if (holder_->GetAllValues(found, label, &code, units, values) == 0) return 0;
  E66RepcodeToRp66(repcode, static_cast<e66_Repcode>(code));
  return 1;
}

void Rp66File::read_parameter_value(Rp66Param& param, r66_Object* object) {
  param.holder_ = std::make_unique<pRp66Param>();
  param.holder_->object = object;
  param.holder_->name = name_of(object);
  param.name_text_ = pRp66File::NameText(param.holder_->name);
  // Set before the value is read, so a parameter whose object exists without a value counts as
  // found and absent at once.
  param.found_ = 1;
  int32_t code = 0;
  int32_t length = 0;
  std::string units;
  platform::Variant value;
  if (holder_->GetValue(object, kValuesLabel, &code, units, value, &length) == 0) {
    param.SetAbsentValue(1);
    return;
  }
  // Single floats are widened, so a param holds its real numbers as R8. type_ is still taken from
  // the attribute's own code.
  param.value_ = value.type() == platform::VT_R4 ? platform::Variant::r8(value.real()) : value;
  param.SetUnits(units);
  param.SetStrLength(length);
  E66RepcodeToRp66(param.type_, static_cast<e66_Repcode>(code));
  param.SetAbsentValue(0);
}

void Rp66File::ReadAllParams(ParamList& out) {
  for (r66_Set* set : sets_of_type(kParameterSetType)) {
    for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
      r66_Object* object = set->GetObjectAt(index);
      // The temporary record lives to the end of this statement, long enough for the param to be
      // built from its identifier.
      auto param = std::make_unique<Rp66Param>(name_of(object).identifier);
      read_parameter_value(*param, object);
      out.push_back(std::move(param));
    }
  }
  // Done after the filling, so nothing the reading did to modified_ remains. It covers the whole
  // list, including params that were in out before the call.
  for (std::unique_ptr<Rp66Param>& param : out) param->modified_ = 0;
}

int32_t Rp66File::ReadParams(ParamList& params) {
  std::map<std::string, Rp66Param*> by_name;
  for (std::unique_ptr<Rp66Param>& param : params) {
    // If a name is in the list twice, the later param takes the entry, and the earlier one stays
    // not found and absent.
    by_name[param->name_] = param.get();
    param->found_ = 0;
    param->SetAbsentValue(1);
    param->SetStrLength(0);
  }
  // A failed read does not stop the search: the params are still matched against the sets the file
  // has, and the failure is returned at the end.
  const int32_t read = ReadSets();
  for (r66_Set* set : sets_of_type(kParameterSetType)) {
    for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
      r66_Object* object = set->GetObjectAt(index);
      auto found = by_name.find(name_of(object).identifier);
      // When several objects share the name, each one overwrites the param, so the last in set
      // order remains.
      if (found != by_name.end()) read_parameter_value(*found->second, object);
    }
  }
  for (std::unique_ptr<Rp66Param>& param : params) param->modified_ = 0;
  return read;
}

Rp66File::ChannelList* Rp66File::ReadChannelObjects() {
  // The channels are built anew on each call, so pointers from an earlier call are no longer valid
  // after it.
  if (!channels_.empty()) ClearChannels();
  const std::vector<r66_Set*> sets = sets_of_type(kChannelSetType);
  std::size_t count = 0;
  for (r66_Set* set : sets) count += static_cast<std::size_t>(set->GetObjectCount());
  channels_.reserve(count);
  channel_by_name_.Reserve(count);
  if (channel_memory_ == nullptr) channel_memory_ = std::make_unique<e66_ValueArena>();
  ChannelAttributeFinder finder(kChannelLabels);
  // Reused from channel to channel: the texts of values that are no texts,
  // and the numbers read.
  std::string name_room;
  // Each text has its own room because the name, long name and units are all still being viewed
  // when MakeIn takes them.
  std::string long_name_room;
  std::string units_room;
  std::string source_room;
  std::vector<uint32_t> dimension;
  std::vector<uint32_t> element_limit;
  for (r66_Set* set : sets) {
    for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
      r66_Object* object = set->GetObjectAt(index);
      const uint32_t origin = object->Origin();
      const uint32_t copy = object->CopyNumber();
      const std::string_view identifier = object->Identifier();
      const std::string_view name = obname_held_text(name_room, origin, copy, identifier);
      const ChannelAttributeFinder::Views attributes = finder.Find(object);
      pRp66File::ReadNumbers(attributes[kDimension], dimension);
      Rp66Channel::Text long_name;
      long_name.characters =
          pRp66File::FirstTextView(attributes[kLongName], long_name_room, &long_name.lasting);
      Rp66Channel::Text units;
      units.characters = pRp66File::FirstTextView(attributes[kUnits], units_room, &units.lasting);
      // The name ends with its identifier, so the difference of the sizes is where that begins:
      // for "1 0 DEPT" it is 8 - 4 = 4.
      Rp66Channel* channel =
          Rp66Channel::MakeIn(*channel_memory_, object, name, name.size() - identifier.size(),
                              long_name, units, dimension);
      // Taken before the push, so it is the channel's own index in channels_.
      channel->place_ = static_cast<uint32_t>(channels_.size());
      channels_.push_back(channel);
      channel->origin_ = origin;
      channel->copy_ = copy;
      channel->representation_code_ = pRp66File::FirstInt(attributes[kRepresentationCode]);
      // RP66's default DIMENSION is one element.
      channel->size_ = element_product(dimension);
      // Holds unless an element limit is read below: a dimension of 4 with a limit of 8 gives
      // size_ 4 and max_size_ 8.
      channel->max_size_ = channel->size_;
      // The rarely given ones are read only where the template has one of
      // them (most have none).
      if (attributes[kElementLimit] || attributes[kAxis] || attributes[kProperties] ||
          attributes[kSource]) {
        pRp66File::ReadNumbers(attributes[kElementLimit], element_limit);
        if (!element_limit.empty()) channel->max_size_ = element_product(element_limit);
        std::vector<std::string> axis = pRp66File::Texts(attributes[kAxis]);
        std::vector<std::string> properties = pRp66File::Texts(attributes[kProperties]);
        const std::string_view source = pRp66File::FirstTextView(attributes[kSource], source_room);
        // The template may have these attributes while this object gives no values for them, so
        // rare() is called only when something was read.
        if (!element_limit.empty() || !axis.empty() || !properties.empty() || !source.empty()) {
          rp66_ChannelRarely& rare = channel->rare();
          // Copied, not moved as the two lists below, because element_limit is used again for the
          // next channel.
          rare.element_limit = element_limit;
          rare.axis = std::move(axis);
          rare.properties = std::move(properties);
          rare.source = source;
        }
      }
      channel_by_name_.Put(channel);
    }
  }
  return &channels_;
}

Rp66Channel* Rp66File::NewChannel(std::string&, std::string&, std::string&, Rp66Repcode,
                                  std::vector<uint32_t>*, std::vector<uint32_t>*,
                                  std::vector<std::string>*) {
  return nullptr;
}

// Everything that points at the channels lets go first: the frames, then the name index. Only then
// are the channels destroyed and their memory given up, so this order must be kept.
void Rp66File::ClearChannels() {
  // The frames named them.
  for (Rp66Frame* frame : frames_) frame->ClearChannels();
  // The names' keys are the channels' own texts.
  channel_by_name_.Clear();
  // Their memory goes whole; each gives back only what it owns.
  for (Rp66Channel* channel : channels_) channel->~Rp66Channel();
  channels_.clear();
  // Comes after the destructors, which still work on this memory. The null left here makes
  // ReadChannelObjects create a new arena.
  channel_memory_.reset();
}

}  // namespace framesrv
