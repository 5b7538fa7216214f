#include "asciicore/server.h"

#include "asciicore/class_ids.h"
#include "asciicore/convert_class.h"
#include "asciicore/dlis_class.h"
#include "asciicore/las_class.h"
#include "asciicore/ldf_class.h"
#include "asciicore/match_class.h"
#include "asciicore/record_classes.h"
#include "asciicore/units_class.h"

namespace asciicore {
namespace {

// Every class of the server: CLSID, description, ProgID, version-independent
// ProgID, maker. A class joins the server by its row here; registration and
// DllGetClassObject follow the table.
constexpr platform::ClassEntry kClasses[] = {
    {CLSID_Param, "Param Class", "Asciicore.Param.1", "Asciicore.Param", make_param},
    {CLSID_Channel, "Channel Class", "Asciicore.Channel.1", "Asciicore.Channel", make_channel},
    {CLSID_Match, "Match Class", "Asciicore.Match.1", "Asciicore.Match", make_match},
    {CLSID_DLIS, "DLIS Class", "Asciicore.DLIS.1", "Asciicore.DLIS", make_dlis},
    {CLSID_asciioutUnits, "asciioutUnits Class", "Asciicore.asciioutUnits.1",
     "Asciicore.asciioutUnits", make_units},
    {CLSID_LDF, "LDF Class", "Asciicore.LDF.1", "Asciicore.LDF", make_ldf},
    {CLSID_asciioutLAS, "asciioutLAS Class", "Asciicore.asciioutLAS.1", "Asciicore.asciioutLAS",
     make_las},
    {CLSID_convert, "convert Class", "Asciicore.convert.1", "Asciicore.convert", make_convert},
};

}  // namespace

platform::ServerModule& server_module() {
  static platform::ServerModule module;
  return module;
}

platform::ClassTable& class_table() {
  // Releases the cached class factories when the library is unloaded.
  static platform::ClassTable table(server_module(), kClasses);
  return table;
}

}  // namespace asciicore
