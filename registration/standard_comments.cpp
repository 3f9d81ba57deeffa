/*
 * Loads the standard comments in Polish alphabetical order, shortens a chosen one for the
 * description field, and words the message for a missing file.
 */
#include "registration/standard_comments.h"

#include "core/text_file.h"
#include "platform/text/text.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace registration {

std::optional<std::vector<std::string>> Czytaj_Komentarze(const std::filesystem::path& folder)
{
    auto linie = core::Czytaj_Plik_Tekstowy(folder / "komentar.txt");
    if (!linie)
        return std::nullopt;
    // Plain byte order would put "Ł" after "Z"; the Polish collation puts it between "L" and "M".
    QCollator polski{QLocale(QLocale::Polish, QLocale::Poland)};
    // Lines that compare equal keep their order from the file.
    std::stable_sort(linie->begin(), linie->end(), [&](const std::string& a, const std::string& b) {
        return polski.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    });
    return linie;
}

std::string Komentarz_Do_Opisu(std::string_view linia)
{
    // A longer line loses its end; a shorter one is not meant to be padded here, unlike with fit.
    return platform::text::cut(linia, 100);
}

std::string Komunikat_Brak_Komentarzy(std::string_view adres)
{
    return "Sorry, plik komentar.txt nie istnieje ...\r"
           "Można go stworzyć samemu w Notatniku i wgrać do katalogu programu księgowego lub pobrać go z "
           "Internetu.\r"
           "Plik z przykładowymi komentarzami jest dostępny w Internecie pod adresem:\r" +
           std::string(adres) + "\rProszę go pobrać do katalogu programu księgowego.";
}

}  // namespace registration
