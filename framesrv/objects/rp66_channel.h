#pragma once
// Rp66Channel: one CHANNEL object as the API shows it, made by
// Rp66File::ReadChannelObjects and owned by the file. Its texts and arrays
// are copies of the object's attributes taken when it was made; the last
// frame setup that chose it records its place in that frame's buffers.
// Nothing here throws but PutProperties (an id of the attribute).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framesrv/engine/export.h"
#include "framesrv/objects/rp66_functions.h"

namespace framesrv {

class pRp66Channel;

class FRAMESRV_API Rp66Channel {
 public:
  Rp66Channel();
  virtual ~Rp66Channel();
  Rp66Channel(const Rp66Channel&) = delete;
  Rp66Channel& operator=(const Rp66Channel&) = delete;
  // Carved like the object model's objects (r66_object_pieces.h): a large
  // file makes one for each of its channels.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* made, std::size_t bytes) noexcept;

  // The identifier part of the name, and the name as "origin copy id".
  int32_t GetName(std::string& name) const;
  int32_t GetObname(std::string& text) const;
  int32_t GetLongName(std::string& text) const;
  int32_t GetUnits(std::string& text) const;
  // SOURCE as "type origin copy id".
  int32_t GetSource(std::string& text) const;
  // REPRESENTATION-CODE as an API type; kRp66NoType for a code without one.
  Rp66Repcode GetRepcode() const;
  // The offsets of the last setup that chose the channel, in its frame's
  // user buffer and preview buffer.
  int32_t GetOffsetInBuffer() const;
  int32_t GetOffsetInPreviewBuffer() const;
  // Elements: the product of DIMENSION, and of ELEMENT-LIMIT (the size
  // without one).
  int32_t GetSize() const;
  int32_t GetMaxSize() const;
  // Each empties the array, then appends the stored values in order.
  int32_t GetDimension(std::vector<uint32_t>& out) const;
  int32_t GetElementLimit(std::vector<uint32_t>& out) const;
  int32_t GetAxis(std::vector<std::string>& out) const;
  int32_t GetProperties(std::vector<std::string>& out) const;
  // Replaces the stored PROPERTIES and writes them, as ASCII, as all values
  // of the CHANNEL object's PROPERTIES attribute: 1.
  int32_t PutProperties(const std::vector<std::string>& properties);

 private:
  friend class Rp66File;
  friend class rp66_ChannelsByName;

  // The identifier part of the name text.
  std::string_view identifier() const;
  friend class Rp66Frame;

  std::string name_text_;
  std::string long_name_;
  std::string units_;
  std::vector<uint32_t> dimension_;
  int32_t size_ = 0;
  int32_t max_size_ = 0;
  std::unique_ptr<pRp66Channel> holder_;
};

}  // namespace framesrv
