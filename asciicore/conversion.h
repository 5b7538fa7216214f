#pragma once
// One conversion of a DLIS file into a LAS or delimited-ASCII file: what
// the convert class (convert_class.h) keeps, what the analysis of the DLIS
// file (dlis_analysis.cpp) finds, and what the worker (conversion_worker.cpp)
// and the header writers (output_headers.h) work on.
//
// Index values are in the file's index units unless a member says "output
// units" (IndexUnits). kAbsentValue (-999.25) marks an index value that is
// not set.
//
// Threads. The caller's thread does everything until Start; from then the
// worker owns the tables, the DLIS file and the output until it has
// released them (Released). The caller only reads the atomic members
// meanwhile, and raises EndOfData and StopRequested. The object lives in a
// shared_ptr that the worker holds too, so a worker outliving its convert
// object (or an Abort that gave up waiting) never loses its state.

#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "asciicore/block_hand_over.h"
#include "asciicore/convert_interface.h"
#include "asciicore/dlis_file_reader.h"
#include "asciicore/first_index_rule.h"
#include "asciicore/output_file.h"
#include "asciicore/print_format.h"
#include "asciicore/record_interfaces.h"
#include "asciicore/records.h"
#include "asciicore/row_text.h"
#include "asciicore/step_zones.h"
#include "asciicore/unit_table.h"
#include "framesrv/objects/rp66.h"
#include "platform/com/com_ptr.h"
#include "platform/com/hresult.h"
#include "platform/com/listener_list.h"
#include "platform/com/variant.h"

namespace asciicore {

// What a sampling candidate's index and distance hold while there is none.
inline constexpr double kNoCandidate = 5000000.0;
// A zone start within this of the current index is reached.
inline constexpr double kZoneStartTolerance = 0.0001;
// A DefaultValue of 0 means this absent value.
inline constexpr double kZeroDefaultValue = -999.225;
// How a frame buffer holds a sample (a frame type's index, a column's
// value).
inline constexpr int32_t kIntegerSample = 1;
inline constexpr int32_t kSingleSample = 0;
inline constexpr int32_t kDoubleSample = -1;
// A parameter entry without a value.
inline constexpr int32_t kNoValueKind = 7;

// What reading a frame type's next frame gave.
enum class FrameRead { read, ended, failed };

// A frame type's frame read before the worker takes it: what the read gave
// and the bytes it left in the frame type's buffer (a failed read's too,
// which the worker takes as read).
struct WaitingFrame {
  FrameRead result = FrameRead::ended;
  std::vector<char> bytes;
};

// One frame type of the file.
struct FrameEntry {
  framesrv::Rp66Frame* Frame = nullptr;  // the file's
  // One frame's samples, as SetupReadChannels lays them out; zero-filled
  // and never shorter than one double, so the index is always inside.
  std::unique_ptr<char, void (*)(void*)> Buffer{nullptr, nullptr};
  size_t BufferSize = 0;
  int32_t IndexValueType = kSingleSample;
  // How many of this frame type's index units make one step unit.
  double UnitFactor = 1.0;
  int32_t Encrypted = 0;
  // Where each of the frame's channels lies in Buffer, taken right after
  // the frame's own setup (a channel of two frames tells only the offset
  // of the last setup).
  std::vector<int32_t> ChannelOffsets;
  // The buffer holds a frame read from the file.
  bool HoldsFrame = false;
  // The frame the buffer holds has been taken by the worker's columns (as
  // the sample beyond a step), at HeldIndex (frame type 0's units): each
  // column keeps whether its sample was there (ColumnEntry::HeldPresent)
  // and, when it was, its value (ColumnEntry::Value).
  bool HeldTaken = false;
  double HeldIndex = 0;
  // The frame type's data have ended.
  bool Finished = false;
  // The index of the frame type's last sample placed: a frame whose index
  // lies back from it, against the run's direction, is passed over.
  std::optional<double> LastPlacedIndex;
  // How far that sample lay from the one placed before it (none until two
  // were placed): the frame type's own spacing, against which its last
  // frame's leap is judged.
  std::optional<double> PlacedSpacing;
  // The frame type's spacing as its FRAME object states it (its size, in
  // its own index units; 0 when it states none).
  double DeclaredSpacing = 0;
  // Frames read to judge the index of one before them, waiting to be taken
  // in the file's order before the file is read again: the frames after
  // the first (see ReadFirstIndex) and the frame after one far ahead of the
  // step (see LeapsOutOfOrder); or the end of the data met there.
  std::deque<WaitingFrame> WaitingFrames;
  // The active channel columns its samples go to, in table order (the
  // worker's, set when it starts; Columns does not change while it runs),
  // and the same split into those of the straight-line rule and the others.
  std::vector<struct ColumnEntry*> Columns;
  std::vector<struct ColumnEntry*> LineColumns;
  std::vector<struct ColumnEntry*> OtherColumns;
};

// One numeric channel of a frame type (the frame channel table).
struct FrameChannelRow {
  std::string Name;
  std::string Obname;
  int32_t Origin = 0;
  int32_t Copy = 0;
  int32_t Frame = 0;
  int32_t Offset = 0;
  framesrv::Rp66Channel* Channel = nullptr;
};

// One parameter the caller selected (SelectedParameters).
struct ParameterEntry {
  std::string Name;         // trimmed at the right, upper case
  std::string DisplayName;  // as given, or the first other name
  std::string FileUnits;    // of the matched file parameter, as a LAS name
  std::string RequiredUnits;
  std::string Description;
  std::string PrintfFormat;
  int32_t FromUnit = 0;
  int32_t ToUnit = 0;
  int32_t Found = 0;
  platform::Variant Value;
  int32_t ValueKind = kNoValueKind;  // an Rp66Repcode, or kNoValueKind
};

// One output column: the index column first, then one per selected channel
// element (Columns).
struct ColumnEntry {
  std::string Name;         // the looked-up name: upper case, no blanks, no subscript
  std::string DisplayName;  // the caller's name as given, else Name
  std::string Obname;
  std::string FileUnits;
  std::string OutputUnits;
  std::string Description;
  // The array element; -1 for a whole scalar (an array channel asked for
  // without subscript is its first element, 0).
  int32_t ElementIndex = -1;
  std::string PrintfFormat;
  int32_t IntegerFormat = 0;
  int32_t FromUnit = 0;
  int32_t ToUnit = 0;
  // Where the value lies in its frame type's buffer, as a byte offset.
  size_t ValueOffset = 0;
  int32_t FrameNumber = 0;
  int32_t Active = 0;
  int32_t IsDouble = 0;
  int32_t IsInteger = 0;
  // The print width + 1 (channel columns only); -1 until bound.
  int32_t Width = -1;
  AverageMethod Method = eStraightLine;

  // The sampling state of one step (the worker's).
  double Sum = 0;
  double PreviousValue = 0;
  double Value = 0;
  double LastValue = 0;
  double BestValue = 0;
  double BestIndex = kNoCandidate;
  double BestDistance = kNoCandidate;
  double PreviousSampleIndex = 0;
  double SampleIndex = 0;
  // SampleIndex and PreviousSampleIndex hold the indexes of samples the
  // column took (any index, 0 too); false before the column's first sample
  // and its second.
  bool SampleTaken = false;
  bool PreviousSampleTaken = false;
  int32_t SampleCount = 0;
  int32_t AverageCount = 0;
  // The column's sample in the frame its frame type holds was not absent.
  bool HeldPresent = false;
  // Where the column's value lies in a row's values (active columns).
  int32_t RowSlot = 0;
  // PrintfFormat parsed when the worker starts (the LAS header may widen
  // the index column's), and how the frame buffer holds the value.
  PrintFormat Print;
  // The printer of a fixed-point format of at most kMostFixedDecimals
  // decimals, and whether its values of no decimals show a point (not in
  // an integer format); none for other formats.
  std::optional<FixedPrinter> Fixed;
  bool ForcedPoint = false;
  int32_t SampleType = kSingleSample;
  // The column's place in this conversion's rows (the worker's, set when
  // it starts): what it adds to a wrapped line; its field's width (0 for
  // the index: none); a wrapped row's index, on a line of its own; written
  // without blanks (delimited rows, that index line).
  int32_t LineWidth = 0;
  size_t FieldWidth = 0;
  bool OwnLine = false;
  bool Trimmed = false;
  // The blanks in front of a fixed-point value of each length (its
  // characters and a forced point) in its field, or -1 when the value does
  // not fit the field and goes the general way.
  std::array<int32_t, kLongestFixed + 2> FixedBlanks{};
};

// Writes the header of an output style before the worker starts: 0, or a
// failure that Start reports (hr) and that starts no worker.
using HeaderWriter = std::function<platform::HRESULT(struct Conversion&, int32_t)>;

struct HeaderWriters {
  HeaderWriter las;        // version 12, 20 or 30
  HeaderWriter delimited;  // style 0 tab, 1 comma, 2 blank
};

struct Conversion {
  Conversion(std::shared_ptr<DlisFileReader> file, HeaderWriters headers,
             std::shared_ptr<platform::ListenerList<_IasciioutConvertEvents>> sinks);

  // ---- Set up by Initialize ----
  std::string DlisFileName;
  std::string Format;
  int32_t Canadian = 0;
  int32_t AllowWrap = 1;
  std::string OutputFileName;
  std::string IndexFormat;
  double StartIndex = kAbsentValue;
  double StopIndex = kAbsentValue;
  std::string IndexUnits;  // output units
  double StepRate = 0;     // in StepRateUnits
  std::string StepRateUnits;
  double DefaultValue = 0;
  std::vector<std::string> Comments;
  std::vector<std::string> OtherComments;
  std::vector<platform::ComPtr<IasciioutParam>> ParameterObjects;
  std::vector<platform::ComPtr<IasciioutChannel>> ChannelObjects;
  int32_t ShowAbsentValues = 1;
  int32_t CalibrationEnabled = 0;

  // The step zones: entry 0 the default step (start kAbsentValue), entries
  // 1 to ZoneCount - 1 sorted by their starts (output units).
  int32_t ZoneCount = 0;
  std::array<double, kMostStepZones> ZoneSpacing{};
  std::array<double, kMostStepZones> ZoneStart{};

  // ---- Found by the analysis ----
  std::shared_ptr<DlisFileReader> DlisFile;
  std::atomic<int32_t> Analysed{0};
  std::string FileId;
  std::string FileType;
  std::string CreationTime;  // "YYYY/MM/DD hh:mm", empty when unknown
  double CreationDate = 0.0;
  int32_t WrapLines = 0;
  double FileStartIndex = kAbsentValue;
  int32_t IndexMin = 0;
  int32_t IndexMax = 0;
  std::string FileIndexUnits;
  std::string IndexChannelName;
  int32_t Decreasing = 0;
  // Well-header texts: the nine the caller may overwrite, then the others.
  std::string Company, Well, Field, Location, Country, County, State, Province, UWI;
  std::string LogDate, ServiceCompany, ApiNumber, Latitude, GeodeticDatum, Longitude,
      PermanentDatum, RunNumber, LogMeasuredFrom, FirstLocationLine;
  double EpdValue = kAbsentValue, ApdValue = kAbsentValue;
  std::string EpdUnits, ApdUnits;
  // The file's objects, owned by DlisFile or (parameters) here.
  framesrv::Rp66File::ParamList FileParameters;
  const framesrv::Rp66File::ChannelList* FileChannels = nullptr;
  std::vector<FrameEntry> Frames;
  std::vector<FrameChannelRow> FrameChannels;
  std::vector<ParameterEntry> SelectedParameters;
  std::vector<ColumnEntry> Columns;
  // What the analysis could not take from the file (the caller's names as
  // given; frame identifiers), kept past the release for the caller.
  std::vector<std::string> MissingChannels;
  std::vector<std::string> MissingParameters;
  std::vector<std::string> RefusedFrames;
  // The frames (their identifiers) the analysis took for converting, in
  // the file's order.
  std::vector<std::string> ConvertedFrames;

  // ---- Written by the header writers ----
  std::optional<double> StopWritten;  // the STOP value, output units
  std::optional<int64_t> StopLinePosition;
  // The STRT line: where it starts, the value it holds (output units) and
  // its description.
  std::optional<int64_t> StartLinePosition;
  std::optional<double> StartWritten;
  std::string StartDescription;

  // ---- The step and the worker ----
  double Step = 0;         // in StepRateUnits
  double StepInForce = 0;  // in StepRateUnits
  double FileStep = 0;     // in the file's units; StepIndex - FileStep is the next index
  double StepUnitFactor = 1.0;
  double StepIndex = kAbsentValue;
  double PreviousStepIndex = kAbsentValue;
  int32_t InStep = 0;
  int32_t FirstGather = 1;
  int32_t FirstStepPending = 1;
  double LastOutputIndex = kAbsentValue;  // output units
  // The index of frame type 0's latest sample, in its units; none before.
  std::optional<double> LastSampleIndex;
  // Every frame type's data have ended.
  bool DataEnded = false;
  // Frame type 0's first sample at or after StartIndex, taken by the first
  // gathering (its index, in its units, and its row's values): the one row
  // of a step none of whose multiples lies within the data.
  std::optional<double> StartSampleIndex;
  std::vector<double> StartSampleRow;
  // The one row was written at the data's first index, not on a multiple of
  // the step: Close makes the STRT and STOP lines say so.
  bool RowOffTheStep = false;
  // Read errors, and failed writes of the output (on the thread that
  // prints the rows).
  std::atomic<int32_t> ReadErrorCount{0};
  // Written with every row by the thread printing the rows: on cache lines
  // of its own, apart from what the worker stores with every sample.
  alignas(64) OutputFile Output;
  HeaderWriters Headers;

  // ---- Shared with the caller's thread while the worker runs ----
  std::atomic<platform::HRESULT> Status{platform::S_FALSE};
  std::atomic<double> CurrentIndex{kAbsentValue};  // output units
  std::atomic<int32_t> LinesWritten{0};
  std::atomic<bool> EndOfData{false};
  std::atomic<bool> StopRequested{false};
  // Abort was called: the run ends E_ABORT.
  std::atomic<bool> AbortRequested{false};
  // The frame records of no described frame type that the file's reading
  // passed over, taken at the release (the run then ends E_FAIL).
  std::atomic<uint64_t> UndescribedFrameRecords{0};
  // The frames whose reading failed (a record shorter than its frame, a
  // sample the reading refused): the rows lack them, so the run ends E_FAIL.
  std::atomic<uint64_t> UnreadFrames{0};
  // The reading had lost records of the storage set by the last frame the
  // worker took, taken at the release: the rows may lack frames, so the
  // run ends E_FAIL.
  std::atomic<bool> RecordsLost{false};
  // A frame record read for the frames the worker took held bytes after its
  // one frame, which no reading takes (frames written several to a record):
  // the rows may lack frames, so the run ends E_FAIL.
  std::atomic<bool> FrameBytesUnread{false};
  // The frames read for the rows (the analysis's first one among them),
  // taken at the release: none when the file holds no frame data of the
  // frames converted.
  std::atomic<uint64_t> FramesRead{0};
  // The frames read and passed over because their index is damaged (no
  // number, or out of the index's order), taken at the release. The rows
  // are sound without them (each made from the frames around its place),
  // so they do not fail the run; the caller says what was left out.
  std::atomic<uint64_t> FramesPassedOver{0};
  // Initialize has set this conversion up; Start (or Abort) has used the
  // setup; Start has started a worker.
  bool Initialized = false;
  bool Started = false;
  std::atomic<bool> WorkerStarted{false};
  // The worker has released the conversion and set its Status.
  std::atomic<bool> Released{false};
  // The convert object's sinks (the object keeps them over its setups).
  std::shared_ptr<platform::ListenerList<_IasciioutConvertEvents>> Sinks;

  // ---- The shared pieces of the worker and the header writers ----

  // Appends the line to the output, creating the output (and its marker)
  // first: 0, or E_FAIL when the output cannot be created (nothing else
  // changes; the next line tries again) or written (the run then ends
  // E_FAIL).
  platform::HRESULT WriteOutputLine(std::string_view text);
  // The same for lines already ended.
  platform::HRESULT WriteOutputText(std::string_view lines);
  // Recomputes FileStep and StepUnitFactor from Step when StepRateUnits
  // converts into the file's index units; else both stay.
  void UpdateStepConversion();
  // Enters a step zone (see Start's and SetStepRate's rules): false when
  // the table is full.
  bool AddStepZone(double spacing, double start);
  // An index value from the file's units into IndexUnits, and back;
  // DefaultValue, and any value when the units do not convert, unchanged.
  double ToOutputIndexUnits(double value) const;
  double ToFileIndexUnits(double value) const;
  // An index value (output units) printed with IndexFormat.
  std::string IndexText(double value) const;
  // The start of a LAS header's STRT or STOP line: the mnemonic, IndexUnits,
  // a gap, the value text and `trailing` blanks, cut to 29 characters, but
  // never into the value (a wide format or long units would have cut off
  // its last digits).
  std::string IndexLineHead(std::string_view mnemonic, std::string_view value,
                            size_t trailing) const;
  // The STOP line of a LAS header holding `value` (output units): 45
  // characters while the value fits.
  std::string StopLine(double value) const;
  // The STOP line holding `value` that the header writes (`written` the
  // same) or that replaces the one written with `written`: as long as that
  // one, or as one holding the start written, when either is longer (a
  // value wider than the line's usual head), blanks after the value.
  std::string StopLineOver(double value, double written) const;
  // What follows a STOP line's head: its description by the index units.
  std::string StopDescription() const;
  // The STRT line holding the index text `value` and the description the
  // header gave it; the one holding `value` (output units) that replaces
  // the one written, as StopLineOver makes the STOP line.
  std::string StartLine(std::string_view value) const;
  std::string StartLineOver(double value) const;

  // ---- The analysis (dlis_analysis.cpp) ----
  // Opens and analyses the DLIS file once: 0, or E_FAIL.
  platform::HRESULT AnalyseDlisFile();

  // ---- The run (conversion_worker.cpp) ----
  // What Start does before the worker starts, on the caller's thread.
  void PrepareStepping();
  // The worker's body, then its end: ReleaseConversion, the event, Status,
  // Released.
  void RunConversion();
  // Closes the output and the DLIS file and drops the tables and the
  // caller's objects; runs once a setup.
  void ReleaseConversion();
  // Waits for Released as the clock counts `limit`; true when it came.
  bool WaitForRelease(std::chrono::milliseconds limit);

  // A worker was started and has not yet released the conversion.
  bool Running() const { return WorkerStarted && !Released; }

 private:
  // A write of the output failed: the run ends E_FAIL.
  platform::HRESULT OutputFailed();
  void BuildFrameChannelTable();
  // Binds the column to the first file channel one of the candidates
  // names (compared in capitals) and adds its width to `running_width`:
  // false when no frame carries such a channel.
  bool BindColumnToChannel(const std::vector<std::string>& candidates, int32_t column,
                           int32_t copy, int32_t origin, int32_t& running_width);
  void SetIndexColumnType(const std::string& name);
  void ReadFirstIndex();
  // Whether the first frame's index, a number, is wild by the rule of
  // first_index_rule.h (as a frame far ahead of the rows that is its frame
  // type's last, see LeapsOutOfOrder, turned round). The frames read to
  // tell wait in `first`'s WaitingFrames.
  bool FirstIndexIsWild(FrameEntry& first);
  void ReadWellParameters();
  void MatchSelectedParameters();
  // Lays out the columns of the caller's channels: the running width of
  // the bound ones.
  int32_t LayOutChannelColumns();
  void LayOutIndexColumn(const std::string& index_type);
  void SetUnitPair(const std::string& file_units, std::string& wanted, int32_t& from,
                   int32_t& to) const;

  // Frees the frames' buffers and the tables (after the file has closed,
  // which drops the frames that use the buffers).
  void DropTables();

  // Gathers the step's samples of every frame type and puts each channel
  // column's value of the step into `row` (a row's values, at RowSlot).
  void GatherSamplesForStep(double* row);
  // Whether the frame in `frame`'s buffer, whose index `xn` lies far ahead
  // of the step, is out of order: the frame after it lies back from it
  // (the buffer then holds that next frame), or it is the frame type's
  // last and leaps far beyond its own spacing too (the frame type is then
  // finished). Otherwise the buffer holds the frame far ahead again and the
  // next one waits for the next read.
  bool LeapsOutOfOrder(FrameEntry& frame, double xn);
  // Puts the frame type's next frame into its buffer: the first waiting
  // one, else the file's next. A frame that cannot be read counts as
  // unread; too many of them end the data (EndOfData).
  FrameRead ReadNextFrame(FrameEntry& frame);
  // Reads the file's next frame of the frame type into its buffer, nothing
  // counted.
  FrameRead ReadFrameInPlace(FrameEntry& frame);
  // Reads the file's next frame of the frame type without taking it: the
  // buffer keeps the frame it held.
  WaitingFrame ReadFrameAside(FrameEntry& frame);
  bool IsWithinStep(double xn) const;
  // `later` lies past `index` (beyond the sample tolerance) in the
  // direction of the index.
  bool PassedBy(double index, double later) const;
  // Keeps frame type 0's sample at `xn` (in its buffer) as StartSample.
  void KeepStartSample(const FrameEntry& frame, double xn);
  // The row's index (output units) and a channel column's value of the
  // step, from the samples gathered.
  double IndexValueForStep();
  double ColumnValueForStep(ColumnEntry& column);
  // A channel column's value in its output units; DefaultValue unchanged.
  double ShownValue(const ColumnEntry& column, double value) const;
  double NextStepIndex();
  int32_t ZoneAt(double index) const;
  // What a thread printing rows keeps from row to row: the row, the text
  // of a value that is not printed straight into its row (FieldText), and
  // the digits of one that is (AppendField), with room after them for a
  // copy of fixed length. Each printing thread has its own.
  struct PrintScratch {
    RowText row;
    std::string field;
    std::array<char, 2 * kLongestFixed + 1> digits{};
  };
  // The text of a column's value in a row, in `field`: printed by the
  // column's format, a real value with its point, a blank in front, and,
  // with a `width` (channel columns), a value too wide shown as nines and
  // one of the width without its blank.
  static std::string_view FieldText(const ColumnEntry& column, double value, size_t width,
                                    std::string& field);
  // Appends `delimiter` (none: '\0') and the text FieldText gives to
  // the scratch's row, without its blanks when `trimmed` (delimited rows,
  // a wrapped row's index line).
  void AppendField(const ColumnEntry& column, double value, char delimiter,
                   PrintScratch& scratch) const;
  // Sets each column's place in the rows of the conversion's style.
  void PrepareRows();
  // The values of rows in a row, each the active columns' values of one
  // step, made by the worker and printed on a thread of their own; room
  // for a block's rows, its first `rows` made.
  // When the printing thread is behind, the worker prints a block itself:
  // the block then holds its rows' lines, each ended, and their count.
  struct RowValues {
    std::vector<double> values;
    size_t rows = 0;
    bool printed = false;
    std::string text;
    int32_t lines = 0;
  };
  // Appends the step's row: its active columns' values.
  void TakeRowValues(RowValues& rows);
  // Makes the block's one row that of StartSample (RowOffTheStep).
  void PutTheRowOnTheFirstSample(RowValues& rows);
  // Prints every block of rows handed over, until the worker has finished;
  // a row that cannot be written ends the run (StopRequested), and the
  // rows after it are not written.
  void PrintRows(BlockHandOver<RowValues>& rows);
  // Prints the block's rows into its text (the worker's).
  void PrintBlock(RowValues& block, PrintScratch& scratch) const;
  // Writes the row of the active columns' `values` through `write_line`
  // (a line without its end: false when it could not be written),
  // counting its lines in `lines`: false when a line could not be written.
  template <typename LineWriter>
  bool WriteRow(PrintScratch& scratch, const double* values, int32_t& lines,
                LineWriter&& write_line) const;
  // `lines` more in LinesWritten, which only the thread printing the rows
  // writes (a block of rows at a time: a count stored with every row would
  // share its memory with what the worker stores with every row).
  void CountLines(int32_t lines) {
    LinesWritten.store(LinesWritten.load(std::memory_order_relaxed) + lines,
                       std::memory_order_relaxed);
  }

  // The unit-table positions of a pair of units, looked up again only when
  // the units change (the index is converted on every row).
  struct UnitPair {
    bool known = false;
    std::string from;
    std::string to;
    bool convertible = false;
    int32_t from_position = 0;
    int32_t to_position = 0;
  };
  double ConvertIndex(UnitPair& pair, const std::string& from, const std::string& to,
                      double value) const;
  // The pair's positions looked up when its units are not those given.
  void ResolvePair(UnitPair& pair, const std::string& from, const std::string& to) const;
  // A value converted by a resolved pair; DefaultValue unchanged.
  double ConvertByPair(const UnitPair& pair, double value) const;
  mutable UnitPair to_output_units_;
  mutable UnitPair to_file_units_;

  // What the threads printing rows read while the worker runs: the columns
  // as PrepareRows left them, a copy, since the worker stores the sampling
  // state of the table's with every sample. Blanks go in runs of
  // kBlankRun.
  std::vector<ColumnEntry> print_columns_;
  // The active ones among them, in order.
  std::vector<const ColumnEntry*> print_shown_;
  static constexpr size_t kBlankRun = 16;
  // How the worker's rows separate their fields (Format's, taken when the
  // worker starts): delimited rows hold their values without blanks.
  char row_delimiter_ = ' ';
  // The most a row's fixed-point fields take in the row, with the runs of
  // fixed length they are written with (PrepareRows).
  size_t row_room_ = 0;
  // The columns a row shows (PrepareRows): how many, and whether the
  // index is one of them.
  size_t active_columns_ = 0;
  bool index_in_rows_ = false;
  bool delimited_rows_ = false;
  bool released_resources_ = false;
  // The frames read so far (FramesRead once the run ends), and those of
  // them passed over (FramesPassedOver).
  uint64_t frames_read_ = 0;
  uint64_t frames_passed_over_ = 0;
  std::mutex release_lock_;
  std::condition_variable released_signal_;
};

// The sample at `at`, held as `value_type` says (most channels hold
// single floats).
inline double SampleAt(const char* at, int32_t value_type) {
  if (value_type == kSingleSample) {
    float value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
  if (value_type == kIntegerSample) {
    int32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
  double value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// StepRate's rounding: step × floor(value / step + 0.5) (-1.3 on step 1 is
// -1, -1.7 is -2); the value itself for step 0 or a result that is no
// number. Inline: the index of every row is rounded.
inline double RoundToStep(double value, double step) {
  if (step == 0) return value;
  const double rounded = step * std::floor(value / step + 0.5);
  return std::isfinite(rounded) ? rounded : value;
}

}  // namespace asciicore
