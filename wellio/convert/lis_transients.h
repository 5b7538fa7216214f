#pragma once
// LIS to DLIS: the transient records of the input logical file (the LIS
// reader's "TR" sets, one object per record named by its record type): the
// comments (232) as COMMENT objects named "0", "1" ... in file order.
// Operator commands (224), responses (225) and system output (227) are
// kinds of records LIS marks encrypted: each is left out with a log line
// (this library has no encryption, and they are never written in clear).

#include <cstdint>

namespace wellio {

// 0, or 13 when the file has no TR set. Starts the state block's transient
// counter at 0 for every file (the frame writing continues it).
void LDTRAN(int32_t& status);

// Among the frames: the record the input LU stands on, read as a set of
// the input file; when it is a comment, a new COMMENT set of one object
// (the next transient number) in the output file, written at once to the
// output LU, so that it lands between the frames where the LIS record was;
// an encrypted kind is left out with its log line. Status 0.
void LDTRFD(int32_t& status);

}  // namespace wellio
