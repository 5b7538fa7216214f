#pragma once
// The errors the library's readers report while a conversion reads its
// input. The readers signal them and read on (a set value that could not
// be read, a frame record of no frame type the file describes, a LIS table
// whose component the record's end cuts); the converter heard of none, so
// a run over them ended as a success. The watch counts, while it lives,
// the signals a listing of the library's messages would show as an error
// (severity E or F, a message of at least warning level) that say the
// input is damaged. Of a DLIS input: every such signal from the
// facilities that read its records (values, frames and sets). Of a LIS
// input: a value that could not be read and a table's damaged component,
// outside encrypted records, and a data format specification whose
// channels do not lay out the frames (a datum block ended early, sizes that
// do not add up to the frame size). The LIS readers' other errors also
// stand for what files hold and convert: a table of no rows, a file
// trailer whose set could not be made. Units the table lacks, logical files asked for
// that the unit does not hold, the output's objects, writing and memory
// are none of the input's damage.

#include <cstdint>

#include "wellio/foundation/signal.h"

namespace wellio {

enum class WatchedInput { kDlis, kLis };

class ReaderErrorWatch {
 public:
  explicit ReaderErrorWatch(WatchedInput input);
  ~ReaderErrorWatch();
  ReaderErrorWatch(const ReaderErrorWatch&) = delete;
  ReaderErrorWatch& operator=(const ReaderErrorWatch&) = delete;

 private:
  ConditionHandler handler_;
};

// Marks the calls that read the input (its sets, its frame records, the
// bindings of its channels to the frames read): the watch counts only the
// errors raised inside them. The same facilities
// signal while the LIS output is laid out and written (a frame of no
// channels, a format record they could not make), and the converter
// answers those itself.
class ReadingInput {
 public:
  ReadingInput();
  ~ReadingInput();
  ReadingInput(const ReadingInput&) = delete;
  ReadingInput& operator=(const ReadingInput&) = delete;
};

}  // namespace wellio
