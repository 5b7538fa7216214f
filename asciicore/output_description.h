#pragma once
// What an LDF object holds: one output description as read from its file
// and changed by the client, and how it is read from and written to a file.

#include <cstdint>
#include <string>
#include <vector>

#include "asciicore/odf_lines.h"
#include "asciicore/step_zones.h"
#include "platform/com/com_ptr.h"
#include "platform/com/hresult.h"

namespace asciicore {

struct OutputDescription {
  std::string file_name;
  bool read_done = false;  // set when a read starts; a description is read once
  int32_t is_ldf = 0;
  ErrorTally errors;

  // Param and Channel objects, one reference held on each; an entry may be
  // null (as a client's array may hold one).
  platform::UnknownList constants;
  platform::UnknownList curves;
  std::vector<std::string> comments;
  std::vector<std::string> other_lines;
  std::vector<std::string> ldf_only_comments;
  StepZones steps;

  int32_t canadian = -1;  // -1 not set
  std::string format;
  int32_t allow_wrap = 1;
  int32_t show_absent_values = 0;
  std::string index_precision;
  std::string desired_direction;
  int32_t write_origins = 0;
};

// Reads the description's file in the current format, once: the first call
// marks the read done, later calls do nothing. Errors are counted in
// `errors`; a file of the old format is read by read_old_description.
void read_description(OutputDescription& description);

// Reads the file `name` in the old line format into the description
// (SetODFInfo); the hr.
platform::HRESULT read_old_description(OutputDescription& description, const std::string& name);

// Writes the description into its file, replacing it whole; the hr.
platform::HRESULT write_description(OutputDescription& description);

}  // namespace asciicore
