#pragma once
// The listing job: one document's input read logical file by logical file
// through the static-data layer, the model of each file built, its frames
// scanned, and the verification listing written through a listing writer
// (listing_writer.h): the head and the file information, per logical file
// File Header, Well Site Data, Parameters, XNAM Tables and Channels (as the
// two listing levels allow), Frame Summary and Error Summary, then the
// closing block.
//
// Each document owns one DluSekLister. Its first run reads the input and
// keeps the model (the input stays open until the lister is deleted);
// later runs (a refresh, a save into a QVF file) list the kept model again
// without reading the input. After a run that ended in an exception the
// model is gone and the next run reads the input afresh.
//
// Run is called on a process of the lister thread's process layer; it
// yields to the other listings at the model's and the scan's yield points.
// It reports its start, each frame scan and its end (lister_reports.h),
// the end on every path.

#include <cstdint>
#include <memory>
#include <string>

class CDluDoc;
class CListingWriter;
class privDluSekLister;
struct odl_StorageSet_t;

// Listing levels: Parameters 0 none, 1 well-site data, 2 full; Channels 0
// none, 1 brief, 2 full.
inline constexpr int32_t kLevelNone = 0;
inline constexpr int32_t kParametersWsd = 1;
inline constexpr int32_t kParametersFull = 2;
inline constexpr int32_t kChannelsBrief = 1;
inline constexpr int32_t kChannelsFull = 2;

// Why the first run wrote no listing, as far as the reader told it.
enum class NothingListed {
  no,                    // a listing was written, or no first run yet
  unit_not_opened,       // the input did not open as a storage unit
  neither_dlis_nor_lis,  // it opened as neither
  no_dlis_file_opened,   // a DLIS unit none of whose logical files opened
  no_lis_file_opened,    // a LIS unit none of whose logical files opened
  static_data_not_read,  // the first logical file's static data did not read
};

class DluSekLister {
 public:
  DluSekLister();
  explicit DluSekLister(const char* input_path);
  virtual ~DluSekLister();
  DluSekLister(const DluSekLister&) = delete;
  DluSekLister& operator=(const DluSekLister&) = delete;

  // The writer the next run writes to (not owned).
  void SetWriter(CListingWriter* writer);
  // The error listing: a text file the job writes each logical file's
  // errors to and reads back into its Error Summary.
  void SetErrorListPath(const char* path);
  // The document the reports name (not owned).
  void SetDocument(CDluDoc* document);
  // The levels and the job flag of the next run.
  void SetLevels(int32_t channels, int32_t parameters, int8_t job_flag);

  // Whether the next run frees the model (and so closes the input) before
  // it reports its end; a later run then reads the input afresh.
  void SetReleaseInput(bool release) { release_input_ = release; }

  // Runs one job on the calling process of the lister thread.
  void Run();

  // Asks the running job's frame scan to stop: the listing then ends after
  // the current logical file with "Listing aborted by user". Called on the
  // lister thread (by a process of its layer); each run and each frame scan
  // starts with the request cleared.
  void Abort();

  // After a run: whether the reader reported errors (not warnings) in the
  // static data the first run read (a value of a set it could not take),
  // or a frame scan met errors (a frame record of no frame type the file
  // describes), as the Error Summaries show them.
  bool ReadErrorsMet() const;

  // After the first run: why it wrote no listing (kept when the model is
  // freed; a run that threw says no).
  NothingListed WhyNothingListed() const;

 private:
  // Opens the model's input and its first logical file; notes why not.
  bool Open(odl_StorageSet_t& model);

  CListingWriter* writer_ = nullptr;
  std::string input_path_;
  bool release_input_ = false;
  std::unique_ptr<privDluSekLister> private_;
};
