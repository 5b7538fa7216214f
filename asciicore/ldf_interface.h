#pragma once
// The interface of the LDF class: an output description (ODF file) of one
// DLIS-to-ASCII conversion, read from a file, changed by its client and
// written back.
//
// The object reads its file once, on the first of Validate, GetParameters,
// GetChannels, GetComments, GetOther, GetLDFOnlyComments and GetStepRate
// (whatever that read's outcome); Open and Close only check and report.
// Every method answers S_OK, or E_POINTER for a null pointer; the
// operation's outcome is in hr. The grammar of the file and what each
// method does are in docs/architecture/asciicore.md ("Output descriptions").
//
// - Open: stores the name; hr E_INVALIDARG for an empty one, E_UNEXPECTED
//   when the file cannot be opened for reading, else 0.
// - Validate: the error count and the last error text of the read; an
//   object without constants and curves counts one more error per call.
// - Get...: the list and its count (the incoming count is not read); each
//   object handed out carries one reference of the receiver's.
// - Set...: the list becomes the first Count entries of the array (fewer
//   when the array is shorter); objects are held with a reference each.
// - GetStepRate: zone WhichOne (1 to TotalSteps - 1) with HasIndex true,
//   any other (or a null WhichOne) the default step; SetStepRate: WhichOne
//   0 starts a new zone list; hr E_INVALIDARG when Units differs from the
//   list's units.
// - SetODFInfo: reads a file of the old line format into the object.
// - Write: the current state into the file under the stored name, replaced
//   whole (a failure keeps the old file); hr E_INVALIDARG for an empty name,
//   E_UNEXPECTED when it cannot be written.
// - The properties neither read the file nor check their values.

#include <cstdint>
#include <string>
#include <vector>

#include "asciicore/class_ids.h"
#include "platform/com/com_ptr.h"
#include "platform/com/interface_info.h"
#include "platform/com/unknown.h"

namespace asciicore {

class IasciioutLDF : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutLDF;

  virtual platform::HRESULT Open(const std::string& LDFFileName, platform::HRESULT* hr) = 0;
  virtual platform::HRESULT Close(platform::HRESULT* hr) = 0;
  virtual platform::HRESULT Validate(std::string* ErrorMessage, int16_t* ErrorCount) = 0;
  virtual platform::HRESULT Write(platform::HRESULT* hr) = 0;
  virtual platform::HRESULT GetParameters(int16_t* ParamCount,
                                          platform::UnknownList* ParamInterfaceArray,
                                          platform::HRESULT* hr) = 0;
  virtual platform::HRESULT GetChannels(int16_t* ChannelCount,
                                        platform::UnknownList* ChannelInterfaceArray,
                                        platform::HRESULT* hr) = 0;
  virtual platform::HRESULT GetComments(int16_t* ComSize, std::vector<std::string>* CommentArray,
                                        platform::HRESULT* hr) = 0;
  virtual platform::HRESULT SetComments(int16_t ComSize,
                                        const std::vector<std::string>& CommentArray,
                                        platform::HRESULT* hr) = 0;
  virtual platform::HRESULT GetOther(int16_t* OtherSize,
                                     std::vector<std::string>* OtherCommentArray,
                                     platform::HRESULT* hr) = 0;
  virtual platform::HRESULT SetOther(int16_t OtherSize,
                                     const std::vector<std::string>& OtherCommentArray,
                                     platform::HRESULT* hr) = 0;
  virtual platform::HRESULT GetLDFOnlyComments(int16_t* LOSize,
                                               std::vector<std::string>* LOCommentArray,
                                               platform::HRESULT* hr) = 0;
  virtual platform::HRESULT SetLDFOnlyComments(int16_t LOSize,
                                               const std::vector<std::string>& LOCommentArray,
                                               platform::HRESULT* hr) = 0;
  virtual platform::HRESULT GetStepRate(double* Spacing, std::string* Units,
                                        const int16_t* WhichOne, int16_t* TotalSteps,
                                        bool* HasIndex, double* StartIndex, double* StopIndex,
                                        platform::HRESULT* hr) = 0;
  virtual platform::HRESULT SetStepRate(double Spacing, const std::string& Units, int16_t WhichOne,
                                        bool HasIndex, double StartIndex, double StopIndex,
                                        platform::HRESULT* hr) = 0;
  virtual platform::HRESULT SetODFInfo(const std::string& ODFName, platform::HRESULT* hr) = 0;
  virtual platform::HRESULT SetParameters(int16_t Count, const platform::UnknownList& ParamArray,
                                          platform::HRESULT* hr) = 0;
  virtual platform::HRESULT SetChannels(int16_t Count, const platform::UnknownList& ChannelArray,
                                        platform::HRESULT* hr) = 0;

  // -1 not set, else 0 or 1; a short widened with its sign.
  virtual platform::HRESULT get_Canadian(int16_t* value) = 0;
  virtual platform::HRESULT put_Canadian(int16_t value) = 0;
  // An output style code ("LAS20").
  virtual platform::HRESULT get_Format(std::string* value) = 0;
  virtual platform::HRESULT put_Format(const std::string& value) = 0;
  // 1 once a read of the current format has begun; 0 before any read and
  // after a file of the old format.
  virtual platform::HRESULT get_IsLDF(int32_t* value) = 0;
  virtual platform::HRESULT get_ODFAllowWrap(int32_t* value) = 0;
  virtual platform::HRESULT put_ODFAllowWrap(int32_t value) = 0;
  // An index format ("F12.4").
  virtual platform::HRESULT get_IndexPrecision(std::string* value) = 0;
  virtual platform::HRESULT put_IndexPrecision(const std::string& value) = 0;
  // "Increasing", "Decreasing", or empty (or "DLIS file": as the file runs).
  virtual platform::HRESULT get_DesiredDirection(std::string* value) = 0;
  virtual platform::HRESULT put_DesiredDirection(const std::string& value) = 0;
  // Whether Write puts a curve's origin after its name.
  virtual platform::HRESULT get_WriteOrigins(int32_t* value) = 0;
  virtual platform::HRESULT put_WriteOrigins(int32_t value) = 0;
  virtual platform::HRESULT get_ShowAbsentValues(int32_t* value) = 0;
  virtual platform::HRESULT put_ShowAbsentValues(int32_t value) = 0;

 protected:
  ~IasciioutLDF() = default;
};

inline constexpr platform::MemberInfo kLDFMembers[] = {
    {7, 1, "Open", platform::MemberKind::method},
    {8, 2, "Close", platform::MemberKind::method},
    {9, 3, "Validate", platform::MemberKind::method},
    {10, 4, "Write", platform::MemberKind::method},
    {11, 5, "GetParameters", platform::MemberKind::method},
    {12, 6, "GetChannels", platform::MemberKind::method},
    {13, 7, "GetComments", platform::MemberKind::method},
    {14, 8, "SetComments", platform::MemberKind::method},
    {15, 9, "GetOther", platform::MemberKind::method},
    {16, 0xa, "SetOther", platform::MemberKind::method},
    {17, 0xb, "GetLDFOnlyComments", platform::MemberKind::method},
    {18, 0xc, "SetLDFOnlyComments", platform::MemberKind::method},
    {19, 0xd, "GetStepRate", platform::MemberKind::method},
    {20, 0xe, "SetStepRate", platform::MemberKind::method},
    {21, 0xf, "SetODFInfo", platform::MemberKind::method},
    {22, 0x10, "SetParameters", platform::MemberKind::method},
    {23, 0x11, "SetChannels", platform::MemberKind::method},
    {24, 0x60020011, "Canadian", platform::MemberKind::property_get},
    {25, 0x60020011, "Canadian", platform::MemberKind::property_put},
    {26, 0x60020013, "Format", platform::MemberKind::property_get},
    {27, 0x60020013, "Format", platform::MemberKind::property_put},
    {28, 0x60020015, "IsLDF", platform::MemberKind::property_get},
    {29, 0x60020016, "ODFAllowWrap", platform::MemberKind::property_get},
    {30, 0x60020016, "ODFAllowWrap", platform::MemberKind::property_put},
    {31, 0x60020018, "IndexPrecision", platform::MemberKind::property_get},
    {32, 0x60020018, "IndexPrecision", platform::MemberKind::property_put},
    {33, 0x6002001a, "DesiredDirection", platform::MemberKind::property_get},
    {34, 0x6002001a, "DesiredDirection", platform::MemberKind::property_put},
    {35, 0x6002001c, "WriteOrigins", platform::MemberKind::property_get},
    {36, 0x6002001c, "WriteOrigins", platform::MemberKind::property_put},
    {37, 0x6002001e, "ShowAbsentValues", platform::MemberKind::property_get},
    {38, 0x6002001e, "ShowAbsentValues", platform::MemberKind::property_put},
};
inline constexpr platform::InterfaceInfo kLDFInterface{"IasciioutLDF", IID_IasciioutLDF, false,
                                                       kLDFMembers};

}  // namespace asciicore
