#include "core/report_layouts.h"

#include "core/ini_file.h"

#include "core/year_dates.h"

#include <QCoreApplication>

#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace core {

fs::path Folder_Raportow_Instalacji()
{
    std::error_code ec;
    std::vector<fs::path> kandydaci;
    if (QCoreApplication::instance()) {
        const fs::path program = QCoreApplication::applicationDirPath().toStdString();
        kandydaci.push_back(program / "raporty");
        kandydaci.push_back(program / ".." / "share" / "moxu" / "raporty");
    }
    // A program built in a source tree ships that tree's raporty/ (the build names the tree, so a
    // compiler cache that rewrites source paths cannot move it).
    kandydaci.push_back(fs::path(MOXU_SOURCE_ROOT) / "raporty");
    for (const auto& k : kandydaci)
        if (fs::is_directory(k, ec))
            return fs::weakly_canonical(k, ec);
    return {};
}

void Uzupelnij_Raporty(const fs::path& folder_programu)
{
    const fs::path cel = folder_programu / "raporty";
    fs::create_directories(cel);
    const fs::path zrodlo = Folder_Raportow_Instalacji();
    if (zrodlo.empty())
        return;
    // The description of the year opening ships beside the layouts and lies in the program folder.
    Uzupelnij_Opis_Otwarcia(folder_programu, zrodlo / Plik_Opisu_Otwarcia);
    if (fs::equivalent(zrodlo, cel))
        return;
    for (const auto& plik : fs::directory_iterator(zrodlo)) {
        if (!plik.is_regular_file() || plik.path().extension() != ".xml")
            continue;
        const fs::path docelowy = cel / plik.path().filename();
        if (fs::exists(docelowy))
            continue;  // an adapted layout is kept
        // Whole or not at all, and never over a layout another program copied meanwhile: a
        // half-copied layout would otherwise stay for good.
        const auto bajty = Czytaj_Plik_W_Calosci(plik.path());
        if (!bajty)
            continue;
        Zapis_Atomowy zapis(docelowy);
        zapis.Pisz(*bajty);
        zapis.Zatwierdz(true);
    }
}

fs::path Sciezka_Szablonu(std::string_view szablon, const fs::path& folder_programu)
{
    Uzupelnij_Raporty(folder_programu);
    return folder_programu / "raporty" / (std::string(szablon) + ".xml");
}

}  // namespace core
