#include "wellio/convert/converter_services.h"

#include "wellio/convert/converter_codes.h"

namespace wellio {
namespace no_converter_routine {

constexpr int32_t kDefaultDlisCode = 15;

// Without a storage-unit opener nothing opens: an ordinary failure.
void CVOPEN(const int32_t&, const int32_t&, int32_t& status) { status = 3; }
void CVLHDR(const int32_t&, const int32_t&, const int32_t&, int32_t& status) { status = 0; }
void CVDHDR() {}
void pass_routine(int32_t& status) { status = 0; }
void DLFREE(const int32_t&) {}
void LDFBUF() {}
void dlc_ClearAliases() {}
void dlc_EnterAlias(std::string_view, std::string_view, std::string_view) {}
// Without the code map every LIS code takes the map's default class.
int32_t LDDREP(const int32_t&) { return kDefaultDlisCode; }
// Without an alias reader no file can be read.
int32_t dlc_ReadAliasFile(std::string_view, FixedText message) {
  message.fill();
  return converter_codes::kErrorOpeningAliasFile;
}
int32_t dlc_LookupAlias(std::string_view, std::string_view, FixedText) { return 0; }
int32_t dlc_EnterName(std::string_view, std::string_view) { return 0; }
void text_of_context(FixedText result, const int32_t&, int32_t& status) {
  result.fill();
  status = 0;
}
void CVGNAM(FixedText result, int32_t&, int32_t&) { result.fill(); }
void CVRMIN(const int32_t&, std::string_view, std::string_view, const int32_t&, const int32_t&,
            float& value, FixedText, int32_t& status) {
  value = converter_codes::kAbsentReal;
  status = 1;
}
void CVRMNS(const int32_t&, std::string_view, std::string_view, std::string_view, const int32_t&,
            const int32_t&, float& value, FixedText, int32_t& status) {
  value = converter_codes::kAbsentReal;
  status = 1;
}
int32_t DLLREP(const int32_t&) { return -1; }
void CVHCLR() {}

}  // namespace no_converter_routine

namespace {

ConverterServices& services_in_force() {
  static ConverterServices services;
  return services;
}

// Constant-initialised, so the start-up's load-time install cannot come
// before it.
constinit LibraryStart library_start = nullptr;

}  // namespace

const ConverterServices& converter_services() { return services_in_force(); }

void install_converter_services(const ConverterServices& services) {
  services_in_force() = services;
}

LibraryStart converter_library_start() { return library_start; }

void install_converter_library_start(LibraryStart start) { library_start = start; }

}  // namespace wellio
