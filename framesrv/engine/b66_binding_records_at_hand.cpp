// Records at hand: most records a reading meets are whole in one segment of
// the visible record it holds already (frame data above all). The general
// search takes them through its loop over visible records, the segment
// header's peek and full parse and their failures; take_record_at_hand
// makes the same stores directly, after the same tests, and leaves every
// other case to the search before it has changed anything.

#include <cassert>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_byte_order.h"

namespace framesrv {

bool b66_Binding::take_record_at_hand(b66_RecordDescriptor* d) {
  if (record_open_ || reread_ || read_record_ == nullptr || read_index_ != 0) return false;
  constexpr uint8_t kNotWhole = kSegmentPredecessor | kSegmentSuccessor | kSegmentEncrypted |
                                kSegmentPacket | kSegmentChecksum;
  const WholeSegment whole = whole_segment_at(read_offset_, kNotWhole);
  if (whole.length == 0) return false;
  const bool v2 = is_v2();
  const uint8_t* at = read_record_->data() + read_offset_;
  const bool trailing = (whole.attributes & kSegmentTrailingLength) != 0;
  const uint32_t header = segment_header_size();
  b66_SegmentDescriptor& s = read_segment_;
  s.explicitly_formatted = (whole.attributes & kSegmentExplicit) != 0;
  s.predecessor = s.successor = s.encrypted = false;
  s.packet_present = s.checksum_present = false;
  s.trailing_length_present = trailing;
  s.padding_present = (whole.attributes & kSegmentPadding) != 0;
  s.type = v2 ? 0 : at[3];
  s.length = whole.length;
  s.trailing_length = trailing ? load_be(at + whole.end, v2 ? 4 : 2) : whole.length;
  s.pad_count = whole.pad;
  s.offset = read_offset_;
  s.body_offset = header;
  s.body_length = whole.end - whole.pad - header;
  s.packet = {};
  begin_record(*d);
  found_at_hand_ = true;
  *d = record_;
  return true;
}

#ifndef NDEBUG

struct b66_Binding::SearchState {
  bool found_at_hand;
  bool header_cut;
  bool record_open;
  bool reread;
  bool sequential_only;
  const b66_VisibleRecord* read_record;
  uint32_t read_index;
  uint32_t read_offset;
  uint32_t read_records;
  b66_SegmentDescriptor segment;
  uint32_t file_sequence_number;
  uint16_t file_section_number;
  b66_RecordDescriptor record;
  b66_VirtualAddress address;
  uint64_t consumed;
  uint64_t delivered;
  b66_BodyPiece first_piece;
  const b66_BodyPiece* current_piece;
  uint32_t piece_index;
  uint32_t pieces_known;
  uint32_t taken;
  uint32_t copy_used;
  b66_RecordDescriptor described;

  bool operator==(const SearchState&) const = default;
};

b66_Binding::SearchState b66_Binding::search_state(const b66_RecordDescriptor& d) const {
  return {found_at_hand_,
          header_cut_,
          record_open_,
          reread_,
          sequential_only_,
          read_record_,
          read_index_,
          read_offset_,
          read_records_ != nullptr ? read_records_->Size() : 0,
          read_segment_,
          file_sequence_number_,
          file_section_number_,
          record_,
          address_,
          consumed_,
          delivered_,
          first_piece_ != nullptr ? *first_piece_ : b66_BodyPiece{},
          current_piece_,
          piece_index_,
          pieces_known_,
          taken_,
          copy_buffer_->used(),
          d};
}

void b66_Binding::restore_search_state(const SearchState& state, b66_RecordDescriptor* d) {
  // What take_record_at_hand writes; the rest it only reads, and the
  // comparison after the search shows it unchanged.
  found_at_hand_ = state.found_at_hand;
  sequential_only_ = state.sequential_only;
  read_offset_ = state.read_offset;
  read_segment_ = state.segment;
  file_sequence_number_ = state.file_sequence_number;
  file_section_number_ = state.file_section_number;
  record_ = state.record;
  address_ = state.address;
  consumed_ = state.consumed;
  delivered_ = state.delivered;
  if (first_piece_ != nullptr) *first_piece_ = state.first_piece;
  current_piece_ = const_cast<b66_BodyPiece*>(state.current_piece);
  piece_index_ = state.piece_index;
  pieces_known_ = state.pieces_known;
  taken_ = state.taken;
  *d = state.described;
}

bool b66_Binding::take_record_at_hand_checked(b66_RecordDescriptor* d) {
  const SearchState before = search_state(*d);
  if (!take_record_at_hand(d)) {
    assert(search_state(*d) == before && "a record not taken at hand changed the binding");
    return false;
  }
  const SearchState taken = search_state(*d);
  restore_search_state(before, d);
  [[maybe_unused]] const int32_t found = search_next_record(d);
  assert(found == 1 && search_state(*d) == taken &&
         "a record taken at hand differs from the search's");
  return true;
}

#endif  // NDEBUG

}  // namespace framesrv
