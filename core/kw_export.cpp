/*
 * Turns the rows of FJ_OBR into a text file and carries out the steps that follow it. The
 * functions that build the file report failure by throwing; Eksport_KW catches that, shows the
 * text and returns false. Rows stream from the database cursor into the exchange writer one at a
 * time, without a list in memory. Starting the outside program comes last and has no influence on
 * the result of the export.
 */
#include "core/kw_export.h"

#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "core/kw_folders.h"
#include "core/message_service.h"
#include "core/settings.h"
#include "core/technical_menu.h"
#include "platform/os/outside_program.h"
#include "platform/text/text.h"

namespace core {

std::string Nazwa_Pliku_KW(std::string_view nrkp)
{
    return "dane" + std::string(nrkp) + ".txt";
}

std::string Sciezka_Pliku_KW(std::string_view folder, std::string_view nrkp)
{
    // For example, " /kw/ " with "07" gives "/kw/dane07.txt".
    return platform::text::trim(folder) + Nazwa_Pliku_KW(nrkp);
}

std::size_t Zapisz_Plik_KW(platform::db::Database& db, const std::filesystem::path& plik, std::string_view nrkp,
                           const std::function<void()>& krok)
{
    const Uklad_Rekordu& uklad = Uklad_Pliku(Uklad::KW);
    // The exchange writer makes a missing folder; the KW folder is the operator's choice, and a
    // mistyped one must be reported, not made.
    const std::filesystem::path folder = plik.parent_path().empty() ? "." : plik.parent_path();
    std::error_code blad;
    // The error code keeps the test from throwing; a folder that cannot be examined is reported
    // like a missing one.
    if (!std::filesystem::is_directory(folder, blad))
        throw Blad("Nie można utworzyć pliku " + plik.string() + ": katalog " + folder.string() +
                   " nie istnieje ... !!!");
    platform::db::Transaction tr(db);
    platform::db::Cursor c = tr.query("select * from FJ_OBR order by KONTO");
    std::size_t wiersze = 0;
    const std::string kp(nrkp);
    // The writer asks for the rows: each call fills one record, and false at the end of the cursor
    // finishes the file.
    Zapisz_Plik_Wymiany(uklad, plik, [&](Rekord& r) {
        if (!c.next())
            return false;
        r.Ustaw("nrkp", kp);
        r.Ustaw("KONTO", c["KONTO"].text());
        // Fields 0 and 1 are the unit number and the account set above. The 26 amounts have
        // indexes 2 to 27, each read from the column the layout names for it.
        for (std::size_t i = 2; i < uklad.pola.size(); ++i) {
            const platform::db::Field f = c[uklad.pola[i].kolumna];
            r.Ustaw_Indeks(i, f.is_null() ? platform::Money() : f.money());
        }
        // Counted only once the whole record is filled, so a row that throws reaches neither the
        // count nor krok.
        ++wiersze;
        if (krok)
            krok();
        return true;
    });
    // Must come after the writer returns, because the lambda reads from this transaction's cursor
    // up to the last row.
    tr.commit();
    return wiersze;
}

std::string Komunikat_Eksportu_KW(std::string_view sciezka, std::string_view nrkp)
{
    return "Stworzenie danych dla KW JQT zakończono pomyślnie ....\rStworzony plik znajduje się w katalogu :\r" +
           std::string(sciezka) + "\r\rPlik " + Nazwa_Pliku_KW(nrkp) + " należy wysłać do KW JQT";
}

bool Uruchom_Program_Zewnetrzny(const std::filesystem::path& folder, std::string_view klucz, std::string_view nazwa)
{
    std::string sciezka;
    try {
        const Plik_Ini ini = Plik_Ini::Czytaj(Sciezka_Pliku_Ustawien(Plik_Ustawien::Setup, folder));
        sciezka = ini.Wartosc(Sekcja_Programow, klucz, "");
    } catch (const std::exception&) {
        // An unreadable setup.ini leaves the path empty, so it ends in the same message as a
        // missing key.
        sciezka.clear();
    }
    const std::filesystem::path program(sciezka);
    // Tested from left to right, so start_program is reached only with a path that is not empty
    // and passed the check.
    if (sciezka.empty() || !platform::os::is_startable_program(program) || !platform::os::start_program(program)) {
        Pokaz_Blad("Nie można uruchomić programu " + std::string(nazwa) + " (setup.ini [Programy], klucz " +
                   std::string(klucz) + ") ... !!!");
        return false;
    }
    return true;
}

bool Eksport_KW(platform::db::Database& db, const Zlecenie_Eksportu_KW& z, const std::function<void()>& krok)
{
    const std::string sciezka = Sciezka_Pliku_KW(z.folder_kw, z.nrkp);
    try {
        Zapisz_Plik_KW(db, sciezka, z.nrkp, krok);
        Zapisz_Kopia_Ini(Foldery_KW{z.folder_kw, z.folder_kw_export}, z.folder_programu);
    } catch (const std::exception& e) {
        // A failure to write kopia.ini ends here too; the data file finished just before it then
        // stays in its folder.
        Pokaz_Blad(e.what());
        return false;
    }
    if (z.obro != "T")
        Odtworz_Dzwiek("notify.wav");
    Pokaz_Informacje(Komunikat_Eksportu_KW(sciezka, z.nrkp));
    // The result is ignored on purpose of the return value: the file exists by now, and a failed
    // start has shown its own message.
    Uruchom_Program_Zewnetrzny(z.folder_programu, Klucz_Programu_KW, "Kelvodar");
    return true;
}

}  // namespace core
