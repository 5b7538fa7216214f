#pragma once
// A quick look at how many logical files a DLIS input on disk holds, for
// the combine, which takes single logical files only and refuses an input
// of more with nothing of it left in its output.
//
// framesrv's count (NextLogicalFile to the end) reads every record through
// the storage set and the binding, nearly as dear as the copy after it.
// This scan reads the file in large blocks and walks only the framing: the
// storage-unit label, the visible-record headers and the segment headers,
// looking at the first body bytes of each explicitly formatted record for
// a FILE-HEADER set. It answers only for a plain unit it can read whole
// without a doubt: an RP66 V1 unit on disk ("RECORD" structure) whose
// visible records and segments are all well formed, none encrypted, ending
// exactly at the end of the file, with no read-while-write marker beside
// it (a writer may still be adding to it, which framesrv's reader would
// wait for). Anything else, and any record whose body it cannot judge from
// the first segment, is left to framesrv (nullopt).
//
// The scan counts a record as a FILE-HEADER whenever framesrv's search
// might take it as one, so a single FILE-HEADER found here means framesrv
// finds at most that one: the combine goes on to open the input, and an
// input framesrv cannot open is refused there as before.

#include <cstdint>
#include <optional>
#include <string>

namespace plexmoor {

// The FILE-HEADER records of a plain V1 unit on disk; nullopt when the
// file is not one the scan can judge.
std::optional<int> ScanFileHeaders(const std::string& path);

// The maximum visible-record length the label of the unit at `path` states,
// when it is a V1 label of "RECORD" structure; else nullopt.
std::optional<uint32_t> LabelledMaximumRecordLength(const std::string& path);

}  // namespace plexmoor
