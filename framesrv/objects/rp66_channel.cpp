#include "framesrv/objects/rp66_channel.h"

#include <algorithm>
#include <cstring>

#include "framesrv/objects/r66_object_pieces.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/rp66_holders.h"

namespace framesrv {

void* Rp66Channel::operator new(std::size_t bytes) { return r66_AllocateObject(bytes); }

void Rp66Channel::operator delete(void* made, std::size_t bytes) noexcept {
  r66_FreeObject(made, bytes);
}

Rp66Channel::Rp66Channel() : holder_(std::make_unique<pRp66Channel>()) {}

Rp66Channel::~Rp66Channel() { release_block(); }

std::size_t Rp66Channel::block_bytes() const {
  return texts_at() + std::size_t{name_length_} + long_name_length_ + units_length_ + 3;
}

void Rp66Channel::release_block() {
  if (block_ == nullptr) return;
  r66_FreeObject(block_, block_bytes());
  block_ = nullptr;
}

void Rp66Channel::put_fields(std::string_view name_text, std::string_view long_name,
                             std::string_view units, const std::vector<uint32_t>& dimension) {
  release_block();
  // A record holds less than 4 GiB: every length fits its field.
  name_length_ = static_cast<uint32_t>(name_text.size());
  long_name_length_ = static_cast<uint32_t>(long_name.size());
  units_length_ = static_cast<uint32_t>(units.size());
  dimension_count_ = static_cast<uint32_t>(dimension.size());
  block_ = static_cast<char*>(r66_AllocateObject(block_bytes()));
  if (!dimension.empty()) std::memcpy(block_, dimension.data(), texts_at());
  char* at = block_ + texts_at();
  for (const std::string_view text : {name_text, long_name, units}) {
    at = std::copy(text.begin(), text.end(), at);
    *at++ = '\0';
  }
}

std::string_view Rp66Channel::identifier() const {
  return block_ == nullptr ? std::string_view() : name_text().substr(holder_->identifier_at);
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
  const rp66_ChannelRarely* rare = holder_->rarely.get();
  text = rare != nullptr ? rare->source : std::string();
  return 1;
}

Rp66Repcode Rp66Channel::GetRepcode() const {
  Rp66Repcode type = kRp66NoType;
  E66RepcodeToRp66(type, static_cast<e66_Repcode>(holder_->representation_code));
  return type;
}

int32_t Rp66Channel::GetOffsetInBuffer() const { return holder_->offset; }

int32_t Rp66Channel::GetOffsetInPreviewBuffer() const { return holder_->preview_offset; }

int32_t Rp66Channel::GetSize() const { return size_; }

int32_t Rp66Channel::GetMaxSize() const { return max_size_; }

int32_t Rp66Channel::GetDimension(std::vector<uint32_t>& out) const {
  out.assign(dimension(), dimension() + (block_ == nullptr ? 0 : dimension_count_));
  return 1;
}

int32_t Rp66Channel::GetElementLimit(std::vector<uint32_t>& out) const {
  const rp66_ChannelRarely* rare = holder_->rarely.get();
  out = rare != nullptr ? rare->element_limit : std::vector<uint32_t>();
  return 1;
}

int32_t Rp66Channel::GetAxis(std::vector<std::string>& out) const {
  const rp66_ChannelRarely* rare = holder_->rarely.get();
  out = rare != nullptr ? rare->axis : std::vector<std::string>();
  return 1;
}

int32_t Rp66Channel::GetProperties(std::vector<std::string>& out) const {
  const rp66_ChannelRarely* rare = holder_->rarely.get();
  out = rare != nullptr ? rare->properties : std::vector<std::string>();
  return 1;
}

int32_t Rp66Channel::PutProperties(const std::vector<std::string>& properties) {
  holder_->rare().properties = properties;
  std::vector<platform::Variant> values;
  for (const std::string& property : properties)
    values.push_back(platform::Variant::text(property));
  if (holder_->object != nullptr) PutAttribute(holder_->object, kPropertiesLabel, values);
  return 1;
}

}  // namespace framesrv
