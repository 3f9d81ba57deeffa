/*
 * Keeps the year's opening and closing dates in step between the settings file and the shared
 * state, and handles the text that describes the opening. Otworz_Program and Zamknij_Program each
 * ask first and then go through Zapisz_Date, which writes the file before it touches the state.
 * The description has its own path: Uzupelnij_Opis_Otwarcia puts the file in place,
 * Wczytaj_Opis_Otwarcia reads it and Drukuj_Linie prints lines of text.
 */
#include "core/year_dates.h"

#include "core/exchange_records.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "core/text_file.h"
#include "platform/memtable/table.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace core {

Daty_Roku::Daty_Roku(Stan_Wspolny& stan, fs::path folder, Zegar zegar)
    : stan_(stan), folder_(std::move(folder)), zegar_(std::move(zegar))
{
    // Calling an empty std::function throws, so the default is filled in here and Zapisz_Date can
    // use the clock without a test.
    if (!zegar_)
        zegar_ = [] { return QDate::currentDate(); };
}

std::string Daty_Roku::Otwarcie() const
{
    return platform::text::trim(stan_.Setup.d1);
}

std::string Daty_Roku::Zamkniecie() const
{
    return platform::text::trim(stan_.Setup.d2);
}

bool Daty_Roku::Otworz_Program()
{
    if (!Zapytaj(Pytanie_Otwarcia, Tytul_Pytania_Otwarcia))
        return false;
    return Zapisz_Date(false);
}

bool Daty_Roku::Zamknij_Program()
{
    if (!Zapytaj(Pytanie_Zamkniecia, Tytul_Pytania_Zamkniecia))
        return false;
    return Zapisz_Date(true);
}

bool Daty_Roku::Zapisz_Date(bool zamkniecie)
{
    // The ISO form, such as 2024-03-05, has 10 characters, so the cut to 10 below keeps it whole.
    const std::string data = zegar_().toString(Qt::ISODate).toStdString();
    try {
        if (zamkniecie)
            Zapisz_D2(data, folder_);
        else
            Zapisz_D1(data, folder_);
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
        // Leaves before the shared state is assigned, so after a failed write the program goes on
        // with the old date.
        return false;
    }
    (zamkniecie ? stan_.Setup.d2 : stan_.Setup.d1) = platform::text::cut(data, 10);
    return true;
}

std::vector<std::string> Wczytaj_Opis_Otwarcia(const fs::path& folder)
{
    try {
        // Whatever the reader returns, even without lines, is passed on with no message; only a
        // missing result or an exception leads to the one below.
        if (auto linie = Czytaj_Plik_Tekstowy(folder / Plik_Opisu_Otwarcia))
            return *linie;
    } catch (const std::exception&) {
        // unreadable: the same message as a missing file; the window goes on without the text
    }
    Pokaz_Informacje(Komunikat_Brak_Opisu);
    return {};
}

void Drukuj_Linie(const std::vector<std::string>& linie, std::string_view nazwa, QWidget* rodzic)
{
    namespace mt = platform::memtable;
    namespace rep = platform::report;
    // Starts at 1 so that an empty list or blank lines still give a column with some width. Lines
    // of 12 and 40 characters give 40.
    int szerokosc = 1;
    for (const auto& l : linie)
        szerokosc = std::max(szerokosc, int(platform::text::length(l)));
    mt::Table tabela({mt::Column::text("LINIA", szerokosc)});
    for (const auto& l : linie)
        tabela.append_row({l});
    rep::Layout uklad;
    rep::Column linia;
    linia.field = "LINIA";
    linia.width = szerokosc;
    uklad.columns = {linia};
    uklad.captions = false;
    try {
        Pokaz_Wydruk(rep::Report(uklad, tabela, {}), nazwa, rodzic);
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
    }
}

void Uzupelnij_Opis_Otwarcia(const fs::path& folder_programu, const fs::path& zrodlo)
{
    const fs::path cel = folder_programu / Plik_Opisu_Otwarcia;
    std::error_code ec;
    // The error_code forms report trouble without throwing, so a source that cannot be examined
    // simply ends the work here.
    if (Znajdz_Plik(cel) || !fs::is_regular_file(zrodlo, ec))
        return;
    // A copy that fails leaves the description missing, which its window reports; it never stops
    // the start or a print that also completes the layouts.
    fs::copy_file(zrodlo, cel, ec);
}

}  // namespace core
