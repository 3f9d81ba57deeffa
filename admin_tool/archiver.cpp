#include "admin_tool/archiver.h"

#include "core/ini_file.h"
#include "core/settings.h"
#include "core/technical_menu.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace admin_tool {

fs::path Archiwizator::Program() const
{
    std::string sciezka;
    try {
        const auto ini = core::Plik_Ini::Czytaj(core::Sciezka_Pliku_Ustawien(core::Plik_Ustawien::Setup, folder_programu_));
        sciezka = ini.Wartosc(core::Sekcja_Programow, Klucz_Archiwizatora, "");
    } catch (const std::exception&) {
        // An unreadable file names no program: the default is not taken in its place, since the
        // administrator may have named another one there.
        return {};
    }
    return sciezka.empty() ? fs::path(Domyslny_Archiwizator) : fs::path(sciezka);
}

std::optional<platform::os::Program_Result> Archiwizator::Uruchom(const std::vector<std::string>& argumenty,
                                                                  const fs::path& folder) const
{
    auto wynik = platform::os::run_program(Program(), argumenty, folder);
    if (wynik) {
        // Whatever is left of the progress indicator (backspaces) is no text.
        for (auto& l : wynik->lines)
            std::erase(l, '\b');
        std::erase_if(wynik->lines, [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; });
    }
    return wynik;
}

std::optional<platform::os::Program_Result> Archiwizator::Dodaj(const fs::path& folder, const std::string& archiwum,
                                                                const std::string& plik) const
{
    return Uruchom({"a", "-i", archiwum, plik}, folder);
}

std::optional<platform::os::Program_Result> Archiwizator::Rozpakuj(const fs::path& archiwum, const fs::path& folder) const
{
    return Uruchom({"e", "-y", "-i", archiwum.string()}, folder);
}

}  // namespace admin_tool
