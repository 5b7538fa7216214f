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

  // The name text ("origin copy id"), LONG-NAME, UNITS and DIMENSION, put
  // once when the channel is made.
  void put_fields(std::string_view name_text, std::string_view long_name, std::string_view units,
                  const std::vector<uint32_t>& dimension);
  std::string_view name_text() const { return {block_ + texts_at(), name_length_}; }
  std::string_view long_name() const {
    return {block_ + texts_at() + name_length_ + 1, long_name_length_};
  }
  std::string_view units() const {
    return {block_ + texts_at() + name_length_ + 1 + long_name_length_ + 1, units_length_};
  }
  const uint32_t* dimension() const { return reinterpret_cast<const uint32_t*>(block_); }
  // Where the texts begin in the block: behind the dimension's numbers.
  std::size_t texts_at() const { return std::size_t{dimension_count_} * sizeof(uint32_t); }
  std::size_t block_bytes() const;
  void release_block();

  // Those four in one block carved like the channel (each had a heap block
  // or a string of its own, and a large file makes a channel for each of a
  // million CHANNELs): the dimension's numbers, then the three texts, each
  // ended by a null. Null until put.
  char* block_ = nullptr;
  uint32_t name_length_ = 0;
  uint32_t long_name_length_ = 0;
  uint32_t units_length_ = 0;
  uint32_t dimension_count_ = 0;
  int32_t size_ = 0;
  int32_t max_size_ = 0;
  std::unique_ptr<pRp66Channel> holder_;
};

}  // namespace framesrv
