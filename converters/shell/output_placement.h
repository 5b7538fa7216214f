#pragma once
// Whether a conversion's output took its name. The converters write a disk
// output beside its name and rename it when they close it; a rename the
// system refuses (the folder made read-only meanwhile, a folder put under
// the name) leaves no output, and the file that was there before, if any,
// as it was, while the conversion itself reports success. The programs
// note what is under the name before they convert and look again after
// the close: the output is in place only when a file new to the name is
// there (a rename gives the name the written file's own inode).

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace converters {

class OutputPlacement {
 public:
  // Notes the file under `output` now; a tape takes no name.
  explicit OutputPlacement(const std::string& output);

  // After the close: none when the output is in place, else why it is not:
  // `naming_refusal`, the system's reason the converter met when it renamed
  // the output, when it met one; else the system's text for what stands in
  // the way (a folder under the name, a folder that no longer takes files).
  std::optional<std::string> Failure(const std::string& naming_refusal) const;

  // The batch runs' verdict after the close: none when the converter
  // closed the output (`close_failure` 0; else the failed close's status
  // word) and it is in place, else the line that says why not, naming the
  // output as `role`. A close that failed is named as the reason unless
  // something under the name stands in the way or the converter reported
  // why the rename was refused (`naming_refusal`, ConversionJob::NamingRefusal).
  std::optional<std::string> FailureLine(const char* role, int close_failure, const std::string& naming_refusal) const;

  // After a run that failed: removes the file under the output's name when
  // this run put it there (a file new to the name), so a failed run leaves
  // nothing a second run of the same command would have to refuse. What was
  // there before, a tape and a name nothing took are left alone, and so is
  // the file of a run whose output was refused its name (`naming_refusal`
  // not empty): what is under the name then came from another run.
  void DiscardPlacedOutput(const std::string& naming_refusal = {}) const;

  const std::string& Output() const { return output_; }

 private:
  // Whether `after` (the file under the name now) is one this run put there.
  bool IsNewToTheName(const struct stat& after) const;

  std::string output_;
  bool tape_ = false;
  bool existed_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace converters
