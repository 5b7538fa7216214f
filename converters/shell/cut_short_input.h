#pragma once
// Whether a disk input of the converters ends inside one of its records:
// a file cut short (a copy or a download that stopped half-way). The
// converters' readers take the end of such a file for the end of the
// data and report success on what they read; the programs ask this before
// they convert.
//
// The file's records are walked by their lengths, the way its layer
// states them: TIF records (12-byte header, little-endian: type, previous
// and next record's offset) when the file starts as TIF does; else the
// visible records of a DLIS storage unit (after the label whose bytes 4 to
// 8 read "V1.00", 80 bytes: 4-byte header: big-endian length, 0xFF,
// version 1; or "V2.nn", 128 bytes: 12-byte header with a 4-byte length,
// 0xFF, version 2, and the length again in the last 4 bytes); else LIS
// physical records (4-byte header: big-endian length
// with the header, attributes). A header the walk cannot read as its
// layer's (bytes of another kind) ends the walk without a verdict: only a
// record after a whole one that plainly runs past the file's end counts
// (a DLIS unit's label, its version read, counts as a whole one; a file
// that ends inside that label is cut short).
// Zeros after the last record are padding: they end the data as the
// file's end does (one to three of them too, though a header would have
// room there: no header starts with a length of 0). Zeros between the
// records of a LIS file are passed over four bytes at a time as the reader
// does (and found as damage, below). A LIS file's first record starts a logical
// record of a type the reader takes a LIS file by; other bytes (a DLIS
// segment without its visible record and label) get no verdict. A DLIS file whose last visible record is whole but ends
// in a segment with a successor is cut short as well: the segments are
// walked inside each visible record. So is a LIS file whose last physical
// record says its logical record goes on (in a TIF file, the physical
// record at the start of each TIF record), and one whose last logical file
// has its file header but, at the file's end, no file trailer (nor a tape
// or reel trailer): the file lost its end at a record boundary (in a TIF
// file too); so is one that ends after a reel or tape header with no
// logical file after it (nor the header's trailer). A picture
// file, whose header's sub-level name holds "PICT", ends without a trailer
// and is whole. A file whose only record says it goes on gets no verdict
// (it may be bytes of another kind), nor does a LIS walk that meets the
// visible-record mark (a DLIS file without its label).
//
// The same walk finds what the readers pass over in a file whose records
// they otherwise read (a damaged input): bytes of a DLIS visible record
// that hold no whole segment (a segment length below 16 or past the
// visible record's end, or bytes after its last segment that could hold a
// segment's header: one to three cannot and are slack, passed over as the
// readers do), zeros between a LIS file's physical records (the reader
// takes them for records too small to be valid; zeros after the last
// record are padding), frame data records stored encrypted (their
// frames exist but cannot be read), a visible record whose header lacks
// the 0xFF mark or names another version than its unit's (wellio refuses
// it, framesrv reads it as any), and in a TIF file the bytes of a TIF
// record that hold no whole record of the layer inside, or that stand
// behind its record and are not padding (a TIF record may be padded behind
// its record: zeros; behind a LIS physical record also one byte repeated
// or one to three bytes, when the next TIF record names this one as the
// one before it; each holds a LIS physical record, or a DLIS label or
// whole visible records). The segments of a V2 unit are walked as a V1 unit's;
// up to 8 bytes behind the last segment are slack there, too few for
// framesrv to look for a segment in.

#include <cstdint>
#include <optional>
#include <string>

namespace converters {

struct CutShortRecord {
  int64_t record_start = 0;  // where the record the file ends in starts
  int64_t record_end = 0;    // where its header says it ends (0 when its rest is missing)
  int64_t file_size = 0;
  // A DLIS file that ends after a whole visible record whose last segment
  // says another follows: the logical record from record_start lacks its
  // rest.
  bool rest_missing = false;
  // A LIS file that ends after whole records without the trailer of its
  // last logical file, whose file header is at record_start.
  bool trailer_missing = false;
  // A LIS file that ends after whole records with no logical file after
  // the reel or tape header at record_start (nor that header's trailer).
  bool file_missing = false;
};

// Bytes or records of a file that its readers pass over.
struct DamagedPlace {
  enum class Kind {
    no_segment,             // bytes of a DLIS visible record that hold no whole segment
    zeros_between_records,  // zeros where a LIS physical record's header belongs
    encrypted_frames,       // DLIS frame data records stored encrypted
    unmarked_record,        // a DLIS visible record without 0xFF and its unit's version after its length
    no_record_in_tif,       // bytes of a TIF record that hold no record of the layer inside
  };
  Kind kind = Kind::no_segment;
  int64_t start = 0;         // the first byte passed over, or the first such record
  int64_t count = 0;         // bytes passed over (no_segment, no_record_in_tif), records (encrypted_frames),
                             // or the version the header lacks (unmarked_record)
  int64_t record_start = 0;  // the visible record (no_segment, unmarked_record) or TIF record of the bytes
};

// What a DLIS storage unit in a plain file (not inside TIF) holds first
// after its label, from the headers of its first visible record and first
// segment. A reader opens a unit's first logical file at the first
// FILE-HEADER it meets: a first logical file without one is passed over.
struct FirstDlisRecord {
  int major_version = 1;  // the label's: 1 ("V1.00") or 2 ("V2.nn")
  // Zeros where the first headers belong, or nothing: padding, as after a
  // last record; the label stands alone.
  bool label_alone = false;
  // The first segment starts an explicitly formatted record of type 0.
  bool file_header = false;
};

// What the walk of a disk file found: where it is cut short, else the
// first damage its readers would pass over (bytes before encrypted frames);
// and, for a DLIS storage unit in a plain file, its first logical record
// (none when the bytes after the label are too few to tell, or the file
// holds no such unit).
struct InputWalk {
  std::optional<CutShortRecord> cut;
  std::optional<DamagedPlace> damage;
  std::optional<FirstDlisRecord> first_record;
  // Where a LIS file's first data record (type 0) stands that no file
  // header has opened a logical file for: before the first file header, or
  // after a trailer or a reel or tape header. Its reader makes a file
  // header up for it (a logical file the input never held) and cannot read
  // its frames, having no data format specification for them.
  std::optional<int64_t> data_outside_file;
};

// What was passed over and where, for a line that names the file: "the N
// bytes from byte A, inside the visible record from byte V, are no
// segment", "the zeros from byte A stand between two records, where a
// record's header belongs", "N of its frame data records, the first at
// byte A, are encrypted and cannot be read".
std::string DamagedPlaceText(const DamagedPlace& place);

// The walk of the file at `path` (nothing found when it does not open).
InputWalk WalkInput(const std::string& path);

// Where the file ends and what it lacks, for a line that names the file:
// "it ends at byte N, inside a record from byte A to B" (or "... from byte
// A whose rest is missing", or "without the trailer of its last logical
// file, which begins at byte A", or "... with no logical file after the
// reel or tape header at byte A").
std::string CutShortPlace(const CutShortRecord& cut);

// InputWalk's first_record alone, from the file's first bytes.
std::optional<FirstDlisRecord> FindFirstDlisRecord(const std::string& path);

// The record the file ends inside, or none (the file ends after a whole
// record, the walk found no verdict, the file does not open).
std::optional<CutShortRecord> FindCutShortRecord(const std::string& path);

}  // namespace converters
