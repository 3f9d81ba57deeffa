/*
 * Turns a title and a moment into an unused path under eksport/, has the caller fill a workbook
 * there, then hands the closed file to the desktop. Zapisz_Eksport drives the other functions in
 * that order. A std::exception on the way ends in a message and an empty result, while a failure
 * to open still returns the path.
 */
#include "core/export_file.h"

#include "core/message_service.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"

#include <QString>

namespace fs = std::filesystem;

namespace core {

std::string Komunikat_Bledu_Eksportu(std::string_view blad)
{
    return "Błąd podczas eksportowania danych do MS Excela ...\rKomunikat: \r" + std::string(blad);
}

std::string Nazwa_Pliku_Eksportu(std::string_view nazwa, const QDateTime& chwila, std::string_view rozszerzenie)
{
    QString czysta = QString::fromUtf8(nazwa.data(), qsizetype(nazwa.size()));
    for (qsizetype i = 0; i < czysta.size(); ++i) {
        const QChar z = czysta[i];
        if (z.isHighSurrogate() && i + 1 < czysta.size()) {
            // A letter outside the basic plane is one character: keep or replace it whole.
            const char32_t kod = QChar::surrogateToUcs4(z, czysta[i + 1]);
            // A kept pair moves i past its second half, which on its own would test as no letter
            // and be replaced; a replaced pair shrinks to one unit, so the loop's own step is
            // enough.
            if (!QChar::isLetterOrNumber(kod))
                czysta.replace(i, 2, QStringLiteral("_"));
            else
                ++i;
            continue;
        }
        if (!(z.isLetter() || z.isDigit() || z == u' ' || z == u'-' || z == u'_'))
            czysta[i] = u'_';
    }
    if (czysta.isEmpty())
        czysta = QStringLiteral("Eksport");
    return (czysta + chwila.toString(QStringLiteral("_yyyy-MM-dd_HH-mm-ss"))).toStdString() + std::string(rozszerzenie);
}

fs::path Folder_Eksportu()
{
    return platform::os::program_folder() / "eksport";
}

fs::path Nowy_Plik_Eksportu(std::string_view nazwa, const QDateTime& chwila, std::string_view rozszerzenie)
{
    const fs::path folder = Folder_Eksportu();
    fs::create_directories(folder);
    fs::path plik = folder / Nazwa_Pliku_Eksportu(nazwa, chwila, rozszerzenie);
    // The stem is taken once, before the loop, so a third file gets "_3" and not "_2_3".
    const std::string rdzen = plik.stem().string();
    for (int n = 2; fs::exists(plik); ++n)
        plik = folder / (rdzen + "_" + std::to_string(n) + std::string(rozszerzenie));
    return plik;
}

std::optional<fs::path> Zapisz_Eksport(std::string_view nazwa,
                                       const std::function<void(platform::spreadsheet::Workbook&)>& wypelnij)
{
    fs::path plik;
    try {
        plik = Nowy_Plik_Eksportu(nazwa, QDateTime::currentDateTime());
        platform::spreadsheet::Workbook zeszyt(plik);
        wypelnij(zeszyt);
        // Closed inside the try, so an error thrown by closing is reported like one from filling.
        zeszyt.close();
    } catch (const std::exception& e) {
        Pokaz_Blad(Komunikat_Bledu_Eksportu(e.what()));
        return std::nullopt;
    }
    if (!platform::os::open_with_desktop(plik, [] { Pokaz_Informacje(Komunikat_Brak_Excela); }))
        Pokaz_Informacje(Komunikat_Brak_Excela);
    return plik;
}

}  // namespace core
