#pragma once
// The errors the library's readers report while the DLIS-to-LIS
// conversion reads its input. The readers signal them and read on (a set
// value that could not be read, a frame record of no frame type the file
// describes); the converter heard of none, so a run over them ended as a
// success. The watch counts, while it lives, every signal a listing of the
// library's messages would show as an error (severity E or F, a message of
// at least warning level) from the facilities that read the input's
// records: values, frames and sets. Units the table lacks, logical files
// asked for that the unit does not hold, the output's objects, writing and
// memory are none of the input's damage.

#include <cstdint>

namespace wellio {

class ReaderErrorWatch {
 public:
  ReaderErrorWatch();
  ~ReaderErrorWatch();
  ReaderErrorWatch(const ReaderErrorWatch&) = delete;
  ReaderErrorWatch& operator=(const ReaderErrorWatch&) = delete;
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
