/*
 * Answers questions about printer models from one constant table: the display name and the default
 * resolution by exact model name through a shared search, and the model itself from an identifier.
 */
#include "DvxSysInfo/printer_models.h"

#include "DvxSysInfo/device_texts.h"

namespace dvx {

namespace {

struct PrinterModel {
  std::string_view model;
  std::string_view display_name;
  std::string_view identifier_pattern;
  int default_vresolution;
};

// The suite's own strip plotters and log printer.
constexpr PrinterModel kPrinterModels[] = {
    {"VSP-200", "Strip Plotter 200 dpi", "VSP200", 200},
    {"VSP-400", "Strip Plotter 400 dpi", "VSP400", 400},
    {"VLP-300", "Log Printer 300 dpi", "VLP300", 300},
};

const PrinterModel* known_model(std::string_view model) {
  for (const PrinterModel& known : kPrinterModels) {
    if (known.model == model) return &known;
  }
  return nullptr;
}

}  // namespace

std::string ModelDisplayName(std::string_view model) {
  if (model.empty()) return kNoModelName;
  const PrinterModel* known = known_model(model);
  return std::string(known != nullptr ? known->display_name : model);
}

// Looks for each row's pattern anywhere in the identifier, in table order, so "VSP200 rev B" gives
// "VSP-200". The patterns have no hyphen, so the text "VSP-200" itself matches none.
std::string ModelOfIdentifier(std::string_view identifier) {
  for (const PrinterModel& known : kPrinterModels) {
    if (identifier.find(known.identifier_pattern) != std::string_view::npos) return std::string(known.model);
  }
  return {};
}

int ModelDefaultVResolution(std::string_view model) {
  const PrinterModel* known = known_model(model);
  return known != nullptr ? known->default_vresolution : 0;
}

}  // namespace dvx
