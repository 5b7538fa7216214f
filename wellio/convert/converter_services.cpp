#include "wellio/convert/converter_services.h"

#include "wellio/convert/converter_codes.h"

namespace wellio {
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
