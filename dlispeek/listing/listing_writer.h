#pragma once
// The one interface every listing is written through. The listing job
// (listing_job.h) walks the model of each logical file and calls these
// operations in a fixed order; it never formats output itself.
//
// The protocol, as the job drives it:
//   Open (once a run; when it fails nothing else follows, not even Close)
//   WriteHeader(created) WriteFileInfo
//   per logical file: WriteFileOrigins, then sections, each one
//     WriteFileTitle, any of WriteLabel WriteWSD WriteParameters WriteXNAMs
//     WriteSpacing+WriteChannels WriteFrameSummary WriteLine, and one
//     EndSection
//   WriteHeader(not created: the closing block) Close
// A logical file that cannot be read after the first gets its error lines
// through WriteLine outside any section.
//
// Texts are NUL-terminated byte strings; a writer keeps no pointer to an
// argument after the call. WriteParameters and WriteChannels must set bit
// 0 (kOdlListed) of the flag word of every record they write: the job lists
// under "System and Miscellaneous" what no writer marked.
//
// A writer is destroyed through its own type, never through this base.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dlispeek/op_dlis/model_records.h"

// One origin of a logical file, as the File Header shows it. The job
// clears company, well and field name of the later origins when all
// origins agree on them.
struct OriginSummary {
  int32_t origin = 0;
  std::optional<std::string> producer_name;
  int32_t producer_code = 0;  // shown when there is no producer name
  std::optional<std::string> product;
  std::optional<std::string> version;
  int32_t file_set_number = 0;
  int32_t file_number = 0;
  std::optional<std::string> creation_time;
  std::string file_identifier;
  std::optional<std::string> file_type;
  std::optional<std::string> company;
  std::optional<std::string> well_name;
  std::optional<std::string> field_name;
  std::optional<std::string> tool_string;   // the origin's tools, joined with ", "
  std::optional<std::string> computations;  // the origin's processes, joined with ", "
};

// One frame type, as the Frame Summary shows it (MakeFrameSummary,
// listing_utilities.h).
struct FrameSummary {
  std::string frame_name;
  int32_t frame_copy = 0;  // shown after the name when above 0
  std::string direction;   // "up", "down" or empty
  float spacing = 0;
  std::optional<std::string> index_units;  // of the index and the spacing, as recorded
  std::optional<std::string> index_type;   // none: the frame has no index
  std::string index_channel;               // the frame's first channel
  int32_t index_channel_copy = 0;
  std::optional<std::string> index_channel_units;  // the conversions' source units
  bool lis_units = false;                          // the source units are a LIS file's
  float start = 0;                                 // first and last index, as recorded
  float stop = 0;
  float converted_start = 0;
  float converted_stop = 0;
  std::optional<std::string> converted_units;  // none: no converted range
  float alternate_start = 0;
  float alternate_stop = 0;
  std::optional<std::string> alternate_units;  // none: no alternate range
  int32_t channel_count = 0;
  uint8_t encrypted = 0;
};

// The texts of the parameters CN, FN, WN, SON, DATE, APIN and UWID of the
// first origin, each null when missing or not a text.
struct ListingWellTexts {
  const char* company = nullptr;
  const char* field_name = nullptr;
  const char* well_name = nullptr;
  const char* service_order = nullptr;
  const char* date = nullptr;
  const char* api_number = nullptr;
  const char* unique_well_id = nullptr;
};

class CListingWriter {
 public:
  // The output path becomes the name up to and including its last "."
  // followed by the writer's extension; a name without "." gives the bare
  // extension.
  virtual void MakeFileName(std::string_view name) = 0;
  virtual std::string GetFileName() const = 0;
  virtual void SetFileName(std::string_view name) = 0;
  // True when the output is open and ready; a name first replaces the path.
  virtual bool Open(const char* name, const ListingWellTexts& well) = 0;
  // created: the listing's head; otherwise the closing block.
  virtual void WriteHeader(std::string_view title, std::string_view version, time_t time,
                           bool created) = 0;
  virtual void WriteFileInfo(const odl_StorageSet_t* set) = 0;
  // The whole File Header section, its title and end included.
  virtual void WriteFileOrigins(const std::vector<OriginSummary>& origins,
                                const odl_LogicalFile_t* file) = 0;
  virtual void WriteFileTitle(std::string_view title, const odl_LogicalFile_t* file) = 0;
  // A bold label indented by level (0 to 3); rule: a line after it where
  // the writer draws one.
  virtual void WriteLabel(std::string_view text, int32_t level, bool rule) = 0;
  // The well-site data of one origin (well_site_table.h).
  virtual void WriteWSD(const platform::utl_FastHash* parameters, std::string_view title) = 0;
  // Lists of odl_Parameter_t*, odl_Xnam_t*, odl_Channel_t* (null: empty).
  virtual void WriteParameters(const platform::yx_List_t* parameters) = 0;
  virtual void WriteXNAMs(const platform::yx_List_t* xnams) = 0;
  // mode 2: one full row a channel; any other: the names in one brief row.
  virtual void WriteChannels(const platform::yx_List_t* channels, int32_t mode) = 0;
  virtual void WriteFrameSummary(const std::vector<FrameSummary>& frames) = 0;
  virtual void WriteLine(std::string_view text) = 0;
  // The frame's spacing and the number of channels the next WriteChannels
  // lists.
  virtual void WriteSpacing(const odl_Frame_t* frame, int32_t count) = 0;
  virtual void EndSection() = 0;
  // Nothing may be written after it.
  virtual void Close() = 0;

 protected:
  ~CListingWriter() = default;
};
