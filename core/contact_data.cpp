/*
 * Reads the two support addresses through the shared settings path and section, so the file's
 * location and section name are not repeated here.
 */
#include "core/contact_data.h"

#include "core/ini_file.h"
#include "core/settings.h"
#include "platform/text/text.h"

namespace core {

Dane_Kontaktowe Czytaj_Dane_Kontaktowe(const std::filesystem::path& folder)
{
    const auto ini = Plik_Ini::Czytaj(Sciezka_Pliku_Ustawien(Plik_Ustawien::Setup, folder));
    const std::string sekcja = Sekcja_Pliku_Ustawien(Plik_Ustawien::Setup);
    return {platform::text::trim(ini.Wartosc(sekcja, "kontakt_email", "")),
            platform::text::trim(ini.Wartosc(sekcja, "www", ""))};
}

}  // namespace core
