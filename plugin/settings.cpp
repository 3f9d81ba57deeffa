#include "plugin/settings.h"

#include "core/ini_file.h"
#include "platform/os/private_folder.h"

#include <cstdlib>

namespace equandel {

namespace fs = std::filesystem;

namespace {

std::string zmienna(const char* nazwa)
{
    const char* w = std::getenv(nazwa);
    return w ? std::string(w) : std::string();
}

// The file made when missing, and the known keys it lacks added empty (a file written by an
// earlier version of the plug-in gains the keys of a later one).
core::Plik_Ini czytaj_plik()
{
    const fs::path folder = SettingsFolder();
    platform::os::ensure_private_folder(folder, "ustawień wtyczki");
    const fs::path plik = folder / SettingsFileName;
    std::vector<std::pair<std::string, std::string>> klucze;
    for (const std::string& k : KnownSettingKeys())
        klucze.emplace_back(k, std::string());
    core::Utworz_Plik_Ini(plik, SettingsSection, klucze);
    core::Plik_Ini ini = core::Plik_Ini::Czytaj(plik);
    std::vector<std::pair<std::string, std::string>> brakujace;
    for (const auto& k : klucze)
        if (!ini.Ma_Klucz(SettingsSection, k.first))
            brakujace.push_back(k);
    if (!brakujace.empty()) {
        core::Zapisz_Klucze_Ini(plik, SettingsSection, brakujace);
        ini = core::Plik_Ini::Czytaj(plik);
    }
    return ini;
}

}  // namespace

std::vector<std::string> KnownSettingKeys()
{
    return {AuthorisingDataNamespaceKey, GatewayRootKey};
}

fs::path SettingsFolder()
{
    if (const std::string w = zmienna("EQUANDEL_HOME"); !w.empty())
        return fs::absolute(fs::path(w)).lexically_normal();
    if (const std::string x = zmienna("XDG_CONFIG_HOME"); !x.empty())
        return fs::path(x) / "equandel";
    return fs::path(zmienna("HOME")) / ".config" / "equandel";
}

fs::path SettingsFile()
{
    return SettingsFolder() / SettingsFileName;
}

std::string ReadSetting(std::string_view key)
{
    return czytaj_plik().Wartosc(SettingsSection, key, "");
}

std::string NamespaceFromGatewayRoot(std::string_view gateway_root)
{
    std::string_view reszta = gateway_root;
    if (const auto schemat = reszta.find("://"); schemat != std::string_view::npos)
        reszta.remove_prefix(schemat + 3);
    // The authority ends at the path, the query or the fragment; user data before "@" is not part
    // of the host.
    reszta = reszta.substr(0, reszta.find_first_of("/?#"));
    if (const auto malpa = reszta.rfind('@'); malpa != std::string_view::npos)
        reszta.remove_prefix(malpa + 1);
    if (reszta.empty())
        return {};
    return "http://" + std::string(reszta) + "/Repozytorium/Definicje/Podpis/";
}

std::string AuthorisingDataNamespace()
{
    const core::Plik_Ini ini = czytaj_plik();
    const std::string wlasna = ini.Wartosc(SettingsSection, AuthorisingDataNamespaceKey, "");
    if (!wlasna.empty())
        return wlasna;
    return NamespaceFromGatewayRoot(ini.Wartosc(SettingsSection, GatewayRootKey, ""));
}

}  // namespace equandel
