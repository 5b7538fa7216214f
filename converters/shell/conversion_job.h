#pragma once
// One use of a wellio converter, as the conversion loop drives it: open an
// output and convert a first input into it, convert further inputs into
// the same output, ask the running conversion to stop (from another
// thread), close the output and the log. tolis's and todlis's jobs are the
// two kinds; tests use doubles.
//
// Run and Next answer the position of the converter's status in the status
// table (converter_status.h), Stop and Finish the status word of their
// calls.

#include <string>

namespace converters {

class ConversionJob {
 public:
  virtual ~ConversionJob() = default;

  virtual int Run(const std::string& input, const std::string& output) = 0;
  virtual int Next(const std::string& input) = 0;
  // Called on the window thread while Run or Next works on the worker.
  virtual int Stop() = 0;
  // Trailers, closing the output and the log.
  virtual int Finish() = 0;
  // After Finish: the system's reason why the finished output did not take
  // its name ("File name too long"); empty when it did, or when the job
  // cannot tell.
  virtual std::string NamingRefusal() const { return {}; }
};

}  // namespace converters
