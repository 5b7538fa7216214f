#pragma once
// The printer and plotter models the suite names: how a model is shown,
// how a SCSI printer's identifier tells its model, and the model's default
// vertical resolution.

#include <string>
#include <string_view>

namespace dvx {

// The model's display name: "none" for no model, a model not known as
// itself.
std::string ModelDisplayName(std::string_view model);
// The model of the first known model whose pattern the identifier holds
// (letter case counts); empty when none does.
std::string ModelOfIdentifier(std::string_view identifier);
// The model's default vertical resolution; 0 for a model not known.
int ModelDefaultVResolution(std::string_view model);

}  // namespace dvx
