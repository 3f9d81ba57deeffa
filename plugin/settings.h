#pragma once
// The plug-in's settings file equandel.ini, section [eQuandel], in a folder of the plug-in's own.
// The plug-in is loaded by another program on the machine of whoever files a declaration, where
// the accounting program need not be installed: it shares no file with it and never reads its
// program folder. The folder is $EQUANDEL_HOME when set and not empty, else
// $XDG_CONFIG_HOME/equandel, else ~/.config/equandel; it (0700) and the file are made on first use,
// the keys known to the plug-in written empty.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace equandel {

inline constexpr const char* SettingsSection = "eQuandel";
inline constexpr const char* SettingsFileName = "equandel.ini";

// Keys, under the names the settings have always had.
inline constexpr const char* AuthorisingDataNamespaceKey = "AuthorisingDataNamespace";
inline constexpr const char* GatewayRootKey = "GatewayRoot";

// The keys a new file gets, in this order.
std::vector<std::string> KnownSettingKeys();

// The folder as the environment chooses it (not created).
std::filesystem::path SettingsFolder();
std::filesystem::path SettingsFile();

// The value of a key of [eQuandel], after the folder and the file have been made when missing (a
// key the file lacks is added empty). Throws core::Blad or platform::os::ProgramFolderError with
// the reason when the folder or the file cannot be made or read.
std::string ReadSetting(std::string_view key);

// The namespace of the authorising data: AuthorisingDataNamespace as written, or, when that is
// empty, "http://" + the host (and port) of GatewayRoot + "/Repozytorium/Definicje/Podpis/".
// Empty when both are empty. Throws as ReadSetting.
std::string AuthorisingDataNamespace();

// The default namespace for a gateway root ("https://bramka.example/" gives
// "http://bramka.example/Repozytorium/Definicje/Podpis/"); empty when the root names no host.
std::string NamespaceFromGatewayRoot(std::string_view gateway_root);

}  // namespace equandel
