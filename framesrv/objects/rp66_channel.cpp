/*
 * Builds a channel and its texts in one piece of arena memory and answers the API's getters from
 * it. MakeIn lays the piece out; the getters copy from it, and a channel without a block gives
 * empty texts and dimensions. Rare fields sit in a heap record made on first write, so getters
 * test for null instead of creating it. MakeIn leaves origin, copy, representation code and sizes
 * at zero, so they must be set before IsNamed or GetRepcode can answer for the object.
 */
#include "framesrv/objects/rp66_channel.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/rp66_holders.h"

namespace framesrv {

Rp66Channel::Rp66Channel() = default;

// Only the rare record is deleted: the block lies in the arena's memory, so a channel from MakeIn
// is ended by a destructor call, not by delete.
Rp66Channel::~Rp66Channel() { delete rarely_; }

Rp66Channel* Rp66Channel::MakeIn(e66_ValueArena& memory, r66_Object* object,
                                 std::string_view name_text, std::size_t identifierAt,
                                 Text long_name, Text units, std::span<const uint32_t> dimension) {
  const std::size_t dimension_bytes = dimension.size_bytes();
  const auto copied_size = [](const Text& text) {
    return text.lasting ? 0 : text.characters.size() + 1;
  };
  // One dimension, the name "1 0 GR", a lasting long name and copied units "gAPI" need 4 + 7 + 0 +
  // 5 = 16 bytes.
  const std::size_t block_bytes =
      dimension_bytes + name_text.size() + 1 + copied_size(long_name) + copied_size(units);
  void* memory_block = memory.Allocate(sizeof(Rp66Channel) + block_bytes);
  if (memory_block == nullptr) throw std::bad_alloc();
  auto* channel = new (memory_block) Rp66Channel();
  // The class's size is a multiple of its pointer alignment, so the numbers placed first are
  // aligned for dimension() to read.
  char* block = static_cast<char*>(memory_block) + sizeof(Rp66Channel);
  // A record holds less than 4 GiB: every length fits its field.
  channel->block_ = block;
  channel->object_ = object;
  channel->name_length_ = static_cast<uint32_t>(name_text.size());
  channel->long_name_length_ = static_cast<uint32_t>(long_name.characters.size());
  channel->units_length_ = static_cast<uint32_t>(units.characters.size());
  channel->dimension_count_ = static_cast<uint32_t>(dimension.size());
  // For "1 0 GR" this is 4; it must not pass the name's length, or substr in identifier() throws.
  channel->identifier_at_ = static_cast<uint32_t>(identifierAt);
  // Copied number by number: a dimension mostly holds one, and a call of
  // memcpy costs more than the few stores.
  char* at = block;
  for (const uint32_t number : dimension) {
    std::memcpy(at, &number, sizeof number);
    at += sizeof number;
  }
  // Returns where the text starts and leaves at behind its null, ready for the next one.
  const auto place = [&at](std::string_view text) {
    const char* placed = at;
    at = std::copy(text.begin(), text.end(), at);
    *at++ = '\0';
    return placed;
  };
  // The name must come first, since name_text() finds it directly behind the numbers; the other
  // two are reached by their own pointers.
  place(name_text);
  channel->long_name_ =
      long_name.lasting ? long_name.characters.data() : place(long_name.characters);
  channel->units_ = units.lasting ? units.characters.data() : place(units.characters);
  return channel;
}

rp66_ChannelRarely& Rp66Channel::rare() {
  if (rarely_ == nullptr) rarely_ = new rp66_ChannelRarely();
  return *rarely_;
}

std::string_view Rp66Channel::identifier() const {
  return block_ == nullptr ? std::string_view() : name_text().substr(identifier_at_);
}

int32_t Rp66Channel::GetName(std::string& name) const {
  name = identifier();
  return 1;
}

int32_t Rp66Channel::GetObname(std::string& text) const {
  text = block_ == nullptr ? std::string() : std::string(name_text());
  return 1;
}

int32_t Rp66Channel::GetLongName(std::string& text) const {
  text = block_ == nullptr ? std::string() : std::string(long_name());
  return 1;
}

int32_t Rp66Channel::GetUnits(std::string& text) const {
  text = block_ == nullptr ? std::string() : std::string(units());
  return 1;
}

int32_t Rp66Channel::GetSource(std::string& text) const {
  text = rarely_ != nullptr ? rarely_->source : std::string();
  return 1;
}

Rp66Repcode Rp66Channel::GetRepcode() const {
  Rp66Repcode type = kRp66NoType;
  E66RepcodeToRp66(type, static_cast<e66_Repcode>(representation_code_));
  return type;
}

int32_t Rp66Channel::GetOffsetInBuffer() const { return offset_; }

int32_t Rp66Channel::GetOffsetInPreviewBuffer() const { return preview_offset_; }

int32_t Rp66Channel::GetSize() const { return size_; }

int32_t Rp66Channel::GetMaxSize() const { return max_size_; }

int32_t Rp66Channel::GetDimension(std::vector<uint32_t>& out) const {
  // Without a block the range runs from null to null, which empties out.
  out.assign(dimension(), dimension() + (block_ == nullptr ? 0 : dimension_count_));
  return 1;
}

int32_t Rp66Channel::GetElementLimit(std::vector<uint32_t>& out) const {
  out = rarely_ != nullptr ? rarely_->element_limit : std::vector<uint32_t>();
  return 1;
}

int32_t Rp66Channel::GetAxis(std::vector<std::string>& out) const {
  out = rarely_ != nullptr ? rarely_->axis : std::vector<std::string>();
  return 1;
}

int32_t Rp66Channel::GetProperties(std::vector<std::string>& out) const {
  out = rarely_ != nullptr ? rarely_->properties : std::vector<std::string>();
  return 1;
}

int32_t Rp66Channel::PutProperties(const std::vector<std::string>& properties) {
  rare().properties = properties;
  std::vector<platform::Variant> values;
  for (const std::string& property : properties)
    values.push_back(platform::Variant::text(property));
  // A channel without an object keeps the properties in its rare record alone.
  if (object_ != nullptr) PutAttribute(object_, kPropertiesLabel, values);
  return 1;
}

}  // namespace framesrv
