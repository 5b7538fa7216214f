#pragma once
// The interface of the convert class: one object turns one DLIS file into
// one LAS 1.2, 2.0 or 3.0 file or one tab-, comma- or blank-delimited ASCII
// file, resampled onto a regular index step (or step zones), on a worker
// thread of its own. Several objects convert at once, each with its own
// file and worker.
//
// A caller makes the object, calls Initialize (the setup; it also analyses
// the DLIS file), may change the well texts, add step zones (SetStepRate),
// switch ShowAbsentValues and the calibration section, then calls Start,
// which writes the output's header and starts the worker. It polls Status
// (1 while the worker runs; then 0 after a run that wrote rows and was not
// stopped, E_FAIL after a failure or a stop, E_ABORT after Abort) and
// CurrentIndex (the index of the row being written, in IndexUnits), and ends
// with Close (the normal end: it corrects the LAS STOP line) or Abort. The
// output carries the read-while-write marker "<output>_smf" from its first
// line until the worker has finished with it. When the worker ends it fires
// OnConvertComplete on the sinks connected through
// IasciioutConvertEventSource.
//
// Every member answers S_OK (E_POINTER for a null pointer, E_OUTOFMEMORY
// when memory runs out); outcomes travel in hr and in Status.
//
// - Initialize(...): the setup of a new conversion on the object; hr 0,
//   E_INVALIDARG for an empty file name (nothing stored) or for a step unit
//   that does not convert into the file's index units (everything stored),
//   E_UNEXPECTED while a worker of the object runs. The output is the input
//   name with the extension of its last path part replaced by ".las", or
//   Output_FileName when given; an input name without extension that does
//   not open gets ".dlis". Start and Stop are in Units, the step in Units;
//   -999.25 for a start or stop not given. Counts larger than their lists
//   count as the lists' sizes.
// - Start(hr): writes the header of the style and starts the worker: hr 0;
//   the header's failure (Status E_FAIL, no worker); E_UNEXPECTED when the
//   object was not initialised since its last Start.
// - Abort(hr): stops the worker and waits up to 30 s for it; Status E_ABORT.
//   A worker that does not end in time ends by itself.
// - Close(): ends the run as the end of the data would and waits up to 10 s
//   for the worker; after a run that ended with 0 it corrects the STOP line
//   of a LAS output in place (Status E_FAIL when it cannot); Status E_FAIL
//   when no run took place.
// - StartIndex, StopIndex (get): analyse the file when that has not been
//   done; in IndexUnits. StopIndex put: in IndexUnits.
// - SetStepRate(Spacing, Units, WhichOne, HasIndex, StartIndex, StopIndex,
//   hr): WhichOne 0 sets the default step, any other adds a zone from
//   StartIndex (at most 99 zones; a further one is ignored); hr
//   E_INVALIDARG when Units is not the conversion's step unit.
// - GetExpectedFileSize: always 0. AddCalibration: the calibration section
//   on, ErrorCount 0.

#include <cstdint>
#include <string>
#include <vector>

#include "asciicore/class_ids.h"
#include "platform/com/com_ptr.h"
#include "platform/com/interface_info.h"
#include "platform/com/unknown.h"

namespace asciicore {

class IasciioutConvert : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutConvert;

  virtual platform::HRESULT Start(platform::HRESULT* hr) = 0;
  virtual platform::HRESULT Abort(platform::HRESULT* hr) = 0;
  virtual platform::HRESULT GetExpectedFileSize(int16_t* ExpectedFileSize) = 0;
  virtual platform::HRESULT Initialize(
      const std::string& DLIS_FileName, const std::string& Format, int32_t Canadian,
      const std::string& Output_FileName, const std::string& Precision, double Start, double Stop,
      const std::string& Units, double StepRate, const std::string& StepRateUnits, int16_t PCount,
      const platform::UnknownList& ParmInterfaceArray, int16_t ChanCount,
      const platform::UnknownList& ChanInterfaceArray, int16_t ComSize,
      const std::vector<std::string>& CommentArray, int16_t OtherSize,
      const std::vector<std::string>& OtherCommentArray, int32_t AllowWrap, double DefaultValue,
      platform::HRESULT* hr) = 0;
  virtual platform::HRESULT get_StartIndex(double* pVal) = 0;
  virtual platform::HRESULT get_StopIndex(double* pVal) = 0;
  virtual platform::HRESULT put_StopIndex(double newVal) = 0;
  virtual platform::HRESULT get_IndexUnits(std::string* pVal) = 0;
  virtual platform::HRESULT put_IndexUnits(const std::string& newVal) = 0;
  virtual platform::HRESULT get_CurrentIndex(double* pVal) = 0;
  virtual platform::HRESULT get_Status(platform::HRESULT* pVal) = 0;
  virtual platform::HRESULT Close() = 0;
  virtual platform::HRESULT get_Company(std::string* pVal) = 0;
  virtual platform::HRESULT put_Company(const std::string& newVal) = 0;
  virtual platform::HRESULT get_Well(std::string* pVal) = 0;
  virtual platform::HRESULT put_Well(const std::string& newVal) = 0;
  virtual platform::HRESULT get_Location(std::string* pVal) = 0;
  virtual platform::HRESULT put_Location(const std::string& newVal) = 0;
  virtual platform::HRESULT get_Field(std::string* pVal) = 0;
  virtual platform::HRESULT put_Field(const std::string& newVal) = 0;
  virtual platform::HRESULT get_Country(std::string* pVal) = 0;
  virtual platform::HRESULT put_Country(const std::string& newVal) = 0;
  virtual platform::HRESULT get_State(std::string* pVal) = 0;
  virtual platform::HRESULT put_State(const std::string& newVal) = 0;
  virtual platform::HRESULT get_Province(std::string* pVal) = 0;
  virtual platform::HRESULT put_Province(const std::string& newVal) = 0;
  virtual platform::HRESULT get_UWI(std::string* pVal) = 0;
  virtual platform::HRESULT put_UWI(const std::string& newVal) = 0;
  virtual platform::HRESULT get_County(std::string* pVal) = 0;
  virtual platform::HRESULT put_County(const std::string& newVal) = 0;
  virtual platform::HRESULT EnableCalData(int16_t Value) = 0;
  virtual platform::HRESULT AddCalibration(int16_t* ErrorCount) = 0;
  virtual platform::HRESULT SetStepRate(double Spacing, const std::string& Units, int16_t WhichOne,
                                        int32_t HasIndex, double StartIndex, double StopIndex,
                                        platform::HRESULT* hr) = 0;
  virtual platform::HRESULT put_ShowAbsentValues(int32_t newVal) = 0;

 protected:
  ~IasciioutConvert() = default;
};

inline constexpr platform::MemberInfo kConvertMembers[] = {
    {7, 1, "Start", platform::MemberKind::method},
    {8, 2, "Abort", platform::MemberKind::method},
    {9, 3, "GetExpectedFileSize", platform::MemberKind::method},
    {10, 4, "Initialize", platform::MemberKind::method},
    {11, 5, "StartIndex", platform::MemberKind::property_get},
    {12, 6, "StopIndex", platform::MemberKind::property_get},
    {13, 6, "StopIndex", platform::MemberKind::property_put},
    {14, 7, "IndexUnits", platform::MemberKind::property_get},
    {15, 7, "IndexUnits", platform::MemberKind::property_put},
    {16, 8, "CurrentIndex", platform::MemberKind::property_get},
    {17, 9, "Status", platform::MemberKind::property_get},
    {18, 0xa, "Close", platform::MemberKind::method},
    {19, 0xb, "Company", platform::MemberKind::property_get},
    {20, 0xb, "Company", platform::MemberKind::property_put},
    {21, 0xc, "Well", platform::MemberKind::property_get},
    {22, 0xc, "Well", platform::MemberKind::property_put},
    {23, 0xd, "Location", platform::MemberKind::property_get},
    {24, 0xd, "Location", platform::MemberKind::property_put},
    {25, 0xe, "Field", platform::MemberKind::property_get},
    {26, 0xe, "Field", platform::MemberKind::property_put},
    {27, 0xf, "Country", platform::MemberKind::property_get},
    {28, 0xf, "Country", platform::MemberKind::property_put},
    {29, 0x10, "State", platform::MemberKind::property_get},
    {30, 0x10, "State", platform::MemberKind::property_put},
    {31, 0x11, "Province", platform::MemberKind::property_get},
    {32, 0x11, "Province", platform::MemberKind::property_put},
    {33, 0x12, "UWI", platform::MemberKind::property_get},
    {34, 0x12, "UWI", platform::MemberKind::property_put},
    {35, 0x13, "County", platform::MemberKind::property_get},
    {36, 0x13, "County", platform::MemberKind::property_put},
    {37, 0x15, "EnableCalData", platform::MemberKind::method},
    {38, 0x16, "AddCalibration", platform::MemberKind::method},
    {39, 0x17, "SetStepRate", platform::MemberKind::method},
    {40, 0x18, "ShowAbsentValues", platform::MemberKind::property_put},
};
inline constexpr platform::InterfaceInfo kConvertInterface{"IasciioutConvert", IID_IasciioutConvert,
                                                           true, kConvertMembers};

// The outgoing interface: OnConvertComplete(0) once at the end of every
// run, from the worker's thread; what a sink answers is ignored.
class _IasciioutConvertEvents : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID__IasciioutConvertEvents;

  virtual platform::HRESULT OnConvertComplete(platform::HRESULT hr) = 0;

 protected:
  ~_IasciioutConvertEvents() = default;
};

inline constexpr platform::MemberInfo kConvertEventsMembers[] = {
    {7, 1, "OnConvertComplete", platform::MemberKind::method},
};
inline constexpr platform::InterfaceInfo kConvertEventsInterface{
    "_IasciioutConvertEvents", IID__IasciioutConvertEvents, false, kConvertEventsMembers};

// Where sinks of _IasciioutConvertEvents connect (a connection point):
// Advise holds a reference on the sink until Unadvise or the object's end
// and gives a cookie (never 0); Unadvise with a cookie it did not give is
// E_INVALIDARG.
class IasciioutConvertEventSource : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutConvertEventSource;

  virtual platform::HRESULT Advise(_IasciioutConvertEvents* sink, uint32_t* cookie) = 0;
  virtual platform::HRESULT Unadvise(uint32_t cookie) = 0;

 protected:
  ~IasciioutConvertEventSource() = default;
};

// What the analysis of the DLIS file (Initialize) could not take from it,
// for the caller to report; each list is empty before Initialize and stays
// as the analysis left it while the worker runs.
// - GetMissingChannels: the caller's channels (their names as given) that
//   no numeric channel of the file's converted frames carries, in the
//   caller's order; their columns stay empty.
// - GetMissingParameters: the caller's parameters (names as given) that the
//   file does not hold.
// - GetRefusedFrames: the frames (their identifiers) that are not
//   converted because their first channel, the index, is not a number.
// - GetConvertedFrames: the frames (their identifiers) that are converted,
//   in the file's order; none when the file describes no frame (or only
//   refused ones).
// And what the worker met while it read the frames, set when the run ends
// (0 before):
// - GetUndescribedFrameRecords: the frame records the run read past
//   because no FRAME object of the file describes their frame type; a run
//   that met one ends with E_FAIL (its rows lack their frames).
// - GetUnreadFrames: the frames whose reading failed (a frame data record
//   shorter than its frame, say); a run that met one ends with E_FAIL.
// - GetRecordsLost: whether the reading lost records of the storage set
//   (a visible record given up as damaged or longer than the label allows,
//   the data ending inside one) before the last frame the rows took; such
//   a run ends with E_FAIL (its rows may lack frames).
// - GetFrameBytesUnread: whether a frame data record read for the rows
//   held bytes after its one frame (as where several frames were written to
//   a record), which no reading takes; such a run ends with E_FAIL.
// - GetFramesRead: the frames read for the rows; 0 when the file holds no
//   frame data of the frames converted (such a run makes no row and ends
//   with E_FAIL).
// - GetFramesPassedOver: the frames read whose index is damaged (no
//   number, back against the index's direction, more than a million
//   steps ahead and not followed by frames beyond it, or a first frame the
//   two frames after it agree against), which no row takes;
//   the run ends as it would without them (S_OK when it made rows), so the
//   caller says they were left out.
// - GetOutputFailure: the system's reason ("No space left on device") why
//   the output could not be created or written, taken from the first write
//   that failed; empty while none has failed. A run whose output failed
//   ends with E_FAIL (or its Start does, for the header).
class IasciioutConvertReport : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutConvertReport;

  virtual platform::HRESULT GetMissingChannels(std::vector<std::string>* Names) = 0;
  virtual platform::HRESULT GetMissingParameters(std::vector<std::string>* Names) = 0;
  virtual platform::HRESULT GetRefusedFrames(std::vector<std::string>* Names) = 0;
  virtual platform::HRESULT GetConvertedFrames(std::vector<std::string>* Names) = 0;
  virtual platform::HRESULT GetUndescribedFrameRecords(uint64_t* Count) = 0;
  virtual platform::HRESULT GetUnreadFrames(uint64_t* Count) = 0;
  virtual platform::HRESULT GetRecordsLost(bool* Lost) = 0;
  virtual platform::HRESULT GetFrameBytesUnread(bool* Unread) = 0;
  virtual platform::HRESULT GetFramesRead(uint64_t* Count) = 0;
  virtual platform::HRESULT GetFramesPassedOver(uint64_t* Count) = 0;
  virtual platform::HRESULT GetOutputFailure(std::string* Reason) = 0;

 protected:
  ~IasciioutConvertReport() = default;
};

}  // namespace asciicore
