#pragma once
// Rp66Channel: one CHANNEL object as the API shows it, made by
// Rp66File::ReadChannelObjects and owned by the file. Its texts and arrays
// are its attributes' values when it was made (copies, or held texts where
// they last); the last frame setup that chose it keeps its buffer places.
// Nothing here throws but PutProperties (an id of the attribute).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framesrv/engine/export.h"
#include "framesrv/objects/rp66_functions.h"

namespace framesrv {

class e66_ValueArena;
class r66_Object;
struct rp66_ChannelRarely;

class FRAMESRV_API Rp66Channel {
 public:
  Rp66Channel();
  virtual ~Rp66Channel();
  Rp66Channel(const Rp66Channel&) = delete;
  Rp66Channel& operator=(const Rp66Channel&) = delete;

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
  friend class Rp66Frame;
  friend class rp66_ChannelsByName;

  // LONG-NAME's or UNITS' text for MakeIn: copied into the channel's
  // block, or viewed where it stands when it lasts as long as the channel
  // (a text of a record its set's reading held, pRp66File::FirstTextView:
  // a set's values stay until its logical file goes, and the file's
  // channels go before it).
  struct Text {
    std::string_view characters;
    bool lasting = false;
  };
  // A channel of `object` made in `memory`, the file's memory for its
  // channels, with its name text ("origin copy id" as obname_held_text
  // makes it, the identifier from identifierAt on), DIMENSION and the
  // texts of LONG-NAME and UNITS that do not last in the same block
  // behind it. The file destroys it and gives the memory back whole
  // (a channel a piece, its fields a second and its texts a third took a
  // million channels three million pieces to carve and to give back).
  // Throws std::bad_alloc when the memory cannot be had.
  static Rp66Channel* MakeIn(e66_ValueArena& memory, r66_Object* object,
                             std::string_view name_text, std::size_t identifierAt,
                             Text long_name, Text units, std::span<const uint32_t> dimension);

  // The identifier part of the name text.
  std::string_view identifier() const;
  // Whether its name is this one (the identifier as the record holds it):
  // name_text() == obname_held_text(origin, copy, identifier) without the
  // text made (the numbers' text ends at its first blank, so two names
  // have one text only when their three parts agree).
  bool IsNamed(uint32_t origin, uint32_t copy, std::string_view identifier) const {
    return origin_ == origin && copy_ == copy && block_ != nullptr &&
           this->identifier() == identifier;
  }
  std::string_view name_text() const { return {block_ + texts_at(), name_length_}; }
  std::string_view long_name() const { return {long_name_, long_name_length_}; }
  std::string_view units() const { return {units_, units_length_}; }
  const uint32_t* dimension() const { return reinterpret_cast<const uint32_t*>(block_); }
  // Where the texts begin in the block: behind the dimension's numbers.
  std::size_t texts_at() const { return std::size_t{dimension_count_} * sizeof(uint32_t); }
  // The rare fields, made when missing.
  rp66_ChannelRarely& rare();

  // The dimension's numbers, then the name text and the texts of
  // LONG-NAME and UNITS that did not last, each ended by a null: behind the
  // channel in its block, null for a channel not made from an object.
  const char* block_ = nullptr;
  // LONG-NAME's and UNITS' characters, in the block or where they last.
  const char* long_name_ = nullptr;
  const char* units_ = nullptr;
  r66_Object* object_ = nullptr;  // the CHANNEL object, not owned
  // ELEMENT-LIMIT, AXIS, PROPERTIES and SOURCE, owned; null while the
  // channel has none of them (a large file's channels are mostly scalars).
  rp66_ChannelRarely* rarely_ = nullptr;
  uint32_t name_length_ = 0;
  uint32_t long_name_length_ = 0;
  uint32_t units_length_ = 0;
  uint32_t dimension_count_ = 0;
  // The name's origin and copy number; its identifier is the end of the
  // name text, from this place on.
  uint32_t origin_ = 0;
  uint32_t copy_ = 0;
  uint32_t identifier_at_ = 0;
  // REPRESENTATION-CODE, an engine code.
  int32_t representation_code_ = 0;
  int32_t size_ = 0;
  int32_t max_size_ = 0;
  // Of the last setup that chose the channel: its offsets in the frame's
  // user and preview buffers.
  int32_t offset_ = 0;
  int32_t preview_offset_ = 0;
  // Its place in the file's list of channels when made (the frames' reading
  // guesses the next channel a FRAME names from it).
  uint32_t place_ = 0;
};

}  // namespace framesrv
