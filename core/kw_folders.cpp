/*
 * Keeps two folder values in one INI file of the given folder. Reading first makes the creation
 * call and then parses the file, while writing goes straight to the key writer. Both use the same
 * path and section, and both trim the values.
 */
#include "core/kw_folders.h"

#include "core/ini_file.h"
#include "platform/text/text.h"

namespace core {

namespace txt = platform::text;

namespace {

constexpr std::string_view sekcja = "Ogolne";

std::string domyslny(const std::filesystem::path& folder)
{
    std::string f = folder.string();
    // "/opt/x" becomes "/opt/x/", "/opt/x/" stays as it is, and an empty folder gives "/".
    if (f.empty() || f.back() != '/')
        f += '/';
    return f;
}

}  // namespace

std::filesystem::path Sciezka_Kopia_Ini(const std::filesystem::path& folder)
{
    return folder / std::string(Nazwa_Pliku_Kopia);
}

Foldery_KW Czytaj_Kopia_Ini(const std::filesystem::path& folder)
{
    const auto plik = Sciezka_Kopia_Ini(folder);
    const std::string d = domyslny(folder);
    Utworz_Plik_Ini(plik, sekcja, {{"sciezkaKW", d}, {"sciezkaKWExport", d}});
    const auto ini = Plik_Ini::Czytaj(plik);
    return {txt::trim(ini.Wartosc(sekcja, "sciezkaKW", d)), txt::trim(ini.Wartosc(sekcja, "sciezkaKWExport", d))};
}

void Zapisz_Kopia_Ini(const Foldery_KW& foldery, const std::filesystem::path& folder)
{
    Zapisz_Klucze_Ini(Sciezka_Kopia_Ini(folder), sekcja,
                      {{"sciezkaKW", txt::trim(foldery.sciezkaKW)}, {"sciezkaKWExport", txt::trim(foldery.sciezkaKWExport)}});
}

}  // namespace core
