#pragma once
// The interface of the DLIS class: a look into one DLIS file before it is
// converted. The file's parameters and channels (as Param and Channel
// objects), its index range, direction and units, the well name, creation
// date, file type, product and version of its ORIGIN, its tools, the axis
// of an array channel, and a check with an error text.
//
// The file is read lazily: Open only checks that it opens; the members
// marked "loads" below read it on their first call (static data and the
// first frame, then the file is closed again) and answer from whatever the
// load left, also when it failed. Two reads of the load run on short-lived
// threads with bounded waits (15 s for the sets, 10 s for the first
// frame), so a file another process is still writing gives "not yet
// ready" through Validate instead of blocking.
//
// Every member answers S_OK (E_POINTER for a null pointer, E_OUTOFMEMORY
// when memory runs out); outcomes travel in hr or in Validate's count.
//
// - Open(name, hr): stores the name (also an empty one, which gives
//   E_INVALIDARG); hr 0 when the file opens, else E_UNEXPECTED. What an
//   earlier load read stays: a client that reuses the object for another
//   file calls Close first. OpenL gives hr as a long.
// - Close(hr): hr 0; the next loading member reads the file again.
// - GetParameters, GetChannels (loads): every Param or Channel object of
//   the file, each element holding the receiver's reference, and their
//   count; the incoming count is not read. Channels are those a frame
//   carries.
// - StartIndex, StopIndex (loads): in IndexUnits; -999.25 when unknown.
// - IndexDirection (loads): "INCREASING", "DECREASING", or empty before a
//   frame was seen.
// - WellName, FileType, Product, Version, CreationDate (loads): from the
//   file's first ORIGIN; CreationDate is a date (0.0 when none).
// - GetTools (loads): the TOOL identifiers in file order and their count;
//   ReturnShortNames has no effect. ToolString (loads): them joined with
//   ", " and their count as a 4-byte integer.
// - IndexType (loads): always empty.
// - IndexUnits get (loads), put: the units StartIndex and StopIndex are
//   given in; a put before the first load keeps the load from taking the
//   file's.
// - GetAxis (does not load): the AXIS object named Name, read from the
//   file's sets.
// - Validate (loads): the errors counted over the object's life and the
//   last error text.
// - FileSize (does not load): the file's size in bytes, 0 when it cannot
//   be asked.

#include <cstdint>
#include <string>
#include <vector>

#include "asciicore/class_ids.h"
#include "platform/com/com_ptr.h"
#include "platform/com/interface_info.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace asciicore {

class IasciioutDLIS : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutDLIS;

  virtual platform::HRESULT Open(const std::string& DLISFileName, platform::HRESULT* hr) = 0;
  virtual platform::HRESULT OpenL(const std::string& DLISFileName, int32_t* hr) = 0;
  virtual platform::HRESULT Close(platform::HRESULT* hr) = 0;
  virtual platform::HRESULT CloseL(int32_t* hr) = 0;
  virtual platform::HRESULT GetParameters(int16_t* ParamCount,
                                          platform::UnknownList* ParamInterfaceArray,
                                          platform::HRESULT* hr) = 0;
  virtual platform::HRESULT GetChannels(int16_t* ChannelCount,
                                        platform::UnknownList* ChannelInterfaceArray,
                                        platform::HRESULT* hr) = 0;
  virtual platform::HRESULT get_StartIndex(double* pVal) = 0;
  virtual platform::HRESULT get_StopIndex(double* pVal) = 0;
  virtual platform::HRESULT get_IndexDirection(std::string* pVal) = 0;
  virtual platform::HRESULT get_WellName(std::string* pVal) = 0;
  virtual platform::HRESULT get_CreationDate(platform::Variant* pVal) = 0;
  virtual platform::HRESULT GetTools(int16_t* ToolCount, bool ReturnShortNames,
                                     std::vector<std::string>* ToolNameArry,
                                     platform::HRESULT* hr) = 0;
  virtual platform::HRESULT ToolString(platform::Variant* ToolCount, std::string* ToolNames) = 0;
  virtual platform::HRESULT get_IndexType(std::string* pVal) = 0;
  virtual platform::HRESULT get_IndexUnits(std::string* pVal) = 0;
  virtual platform::HRESULT put_IndexUnits(const std::string& newVal) = 0;
  virtual platform::HRESULT GetAxis(const std::string& Name, int16_t* Spacing,
                                    std::string* SpacingUnits, std::string* AxisID,
                                    bool* CoorIsString, std::string* Coordinate, int16_t* CoorSize,
                                    int16_t* CoorValue) = 0;
  virtual platform::HRESULT Validate(std::string* ErrorMessage, int16_t* ErrorCount) = 0;
  virtual platform::HRESULT get_FileType(std::string* pVal) = 0;
  virtual platform::HRESULT get_Product(std::string* pVal) = 0;
  virtual platform::HRESULT get_Version(std::string* pVal) = 0;
  virtual platform::HRESULT get_FileSize(double* pVal) = 0;

 protected:
  ~IasciioutDLIS() = default;
};

inline constexpr platform::MemberInfo kDLISMembers[] = {
    {7, 1, "Open", platform::MemberKind::method},
    {8, 0xa, "OpenL", platform::MemberKind::method},
    {9, 2, "Close", platform::MemberKind::method},
    {10, 0xb, "CloseL", platform::MemberKind::method},
    {11, 3, "GetParameters", platform::MemberKind::method},
    {12, 4, "GetChannels", platform::MemberKind::method},
    {13, 5, "StartIndex", platform::MemberKind::property_get},
    {14, 6, "StopIndex", platform::MemberKind::property_get},
    {15, 7, "IndexDirection", platform::MemberKind::property_get},
    {16, 8, "WellName", platform::MemberKind::property_get},
    {17, 9, "CreationDate", platform::MemberKind::property_get},
    {18, 0x6002000b, "GetTools", platform::MemberKind::method},
    {19, 0xc, "ToolString", platform::MemberKind::method},
    {20, 0x6002000d, "IndexType", platform::MemberKind::property_get},
    {21, 0x6002000e, "IndexUnits", platform::MemberKind::property_get},
    {22, 0x6002000e, "IndexUnits", platform::MemberKind::property_put},
    {23, 0x60020010, "GetAxis", platform::MemberKind::method},
    {24, 0x60020011, "Validate", platform::MemberKind::method},
    {25, 0x60020012, "FileType", platform::MemberKind::property_get},
    {26, 0x60020013, "Product", platform::MemberKind::property_get},
    {27, 0x60020014, "Version", platform::MemberKind::property_get},
    {28, 0x60020015, "FileSize", platform::MemberKind::property_get},
};
inline constexpr platform::InterfaceInfo kDLISInterface{"IasciioutDLIS", IID_IasciioutDLIS, true,
                                                        kDLISMembers};

}  // namespace asciicore
