#pragma once
// The plug-in's shell: the entry the host calls first, the set-up that imports the host's tables,
// the handshake and the four procedures it hands the host.
#include "plugin/host_interface.h"
#include "plugin/plugin_state.h"

namespace equandel {

inline constexpr EqVersion HandshakeVersion = EQ_VERSION(2, 0);
inline constexpr const char* ExtensionName = "QZ:e-Quandel2";

// The work of the exported PlugInMain: starts the state afresh, keeps the host main window and the
// module, answers the handshake version (2.0 when offered at least that, else the offer) and the
// set-up procedure.
EqBool Plug_In_Main(EqVersion offered_version, const EqStartData* start, EqPluginAnswer* answer);

// The set-up procedure: version checks, the import of the host's tables, the handshake callback.
EqBool ImportHostTables(EqVersion handshake_version, EqSetupData* data);

// One table by name and the lowest version accepted; false when the host has none.
bool GetRequestedTable(const char* name, EqVersion required, ImportedTable& out);

EqBool HandshakeCallback(EqVersion handshake_version, EqHandshakeData* data);
EqBool ExportTables();
EqBool BindHostServices();
EqBool InitPlugin();
EqBool UnloadPlugin();
EqBool AlwaysEnabled(void* client);

// The table `name` at `version` from the host's registry (null when missing), by its atom.
const void* FindHostTable(const char* name, EqVersion version);

}  // namespace equandel
