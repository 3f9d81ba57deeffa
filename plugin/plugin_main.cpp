// The module's one exported symbol: the host finds it by name after loading the module.
#include "plugin/host_interface.h"
#include "plugin/plugin_entry.h"

extern "C" __attribute__((visibility("default"))) EqBool PlugInMain(EqVersion offered_version,
                                                                     const EqStartData* start,
                                                                     EqPluginAnswer* answer)
{
    return equandel::Plug_In_Main(offered_version, start, answer);
}
