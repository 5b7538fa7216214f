#include "framesrv/objects/rp66_channel.h"

#include "framesrv/objects/r66_object_pieces.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/rp66_holders.h"

namespace framesrv {

void* Rp66Channel::operator new(std::size_t bytes) { return r66_AllocateObject(bytes); }

void Rp66Channel::operator delete(void* made, std::size_t bytes) noexcept {
  r66_FreeObject(made, bytes);
}

Rp66Channel::Rp66Channel() : holder_(std::make_unique<pRp66Channel>()) {}

Rp66Channel::~Rp66Channel() = default;

std::string_view Rp66Channel::identifier() const {
  return std::string_view(name_text_).substr(holder_->identifier_at);
}

int32_t Rp66Channel::GetName(std::string& name) const {
  name = identifier();
  return 1;
}

int32_t Rp66Channel::GetObname(std::string& text) const {
  text = name_text_;
  return 1;
}

int32_t Rp66Channel::GetLongName(std::string& text) const {
  text = long_name_;
  return 1;
}

int32_t Rp66Channel::GetUnits(std::string& text) const {
  text = units_;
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
  out = dimension_;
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
