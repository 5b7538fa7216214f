#pragma once
// Writes LAS text files line by line: section titles, parameter lines, data
// records on one line or wrapped over several, comments and lines as given,
// with CR LF, LF or CR line ends and with or without an end after the last
// line. It knows nothing of lasvet, so tests can hand lasvet's readers any
// file, well-formed or not.
//
//   LasFile las;
//   las.section("Version Information")
//       .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
//       .parameter("WRAP", "", "NO", "One line per depth step")
//       .section("Curve Information")
//       .parameter("DEPT", "M", "", "Depth")
//       .parameter("GR", "GAPI", "", "Gamma ray")
//       .section("A  DEPT  GR")
//       .record({"1000.0", "45.2"})
//       .record({"1000.5", "46.1"});
//   folder.write("well.las", las.bytes());

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/bytes.h"

namespace testsupport::las {

enum class LineEnd { crlf, lf, cr };

class LasFile {
 public:
  explicit LasFile(LineEnd ends = LineEnd::crlf) : ends_(ends) {}

  // "~" and the title.
  LasFile& section(std::string_view title);

  // A parameter line laid out in columns: the mnemonic, ".", the unit, the
  // value from column 21 and " : " and the description from column 41
  // (further right when a field is longer, always with a blank between
  // them): "STRT.M              1000.0              : Start depth".
  LasFile& parameter(std::string_view mnemonic, std::string_view unit, std::string_view value,
                     std::string_view description);

  // A data record: its values separated by blanks, all on one line, or
  // wrapped with `per_line[i]` values on its line i (the counts must add up
  // to the number of values; std::invalid_argument otherwise).
  LasFile& record(const std::vector<std::string>& values, const std::vector<size_t>& per_line = {});

  // "#" and the text.
  LasFile& comment(std::string_view text);

  // A line exactly as given (empty for a blank line).
  LasFile& line(std::string_view text);

  // Leaves the line end after the last line out.
  LasFile& without_final_line_end();

  const std::vector<std::string>& lines() const { return lines_; }
  std::string text() const;
  Bytes bytes() const;

 private:
  LineEnd ends_;
  bool final_line_end_ = true;
  std::vector<std::string> lines_;
};

}  // namespace testsupport::las
