/*
 * Walks the journal list and turns the month's documents of each account beginning with "13" into
 * one statement file. For an account, Odczyt_Miesiaca gives the documents, Przychody_Dokumentu and
 * Rozchody_Dokumentu their two amounts, Policz_Wyciag the rows and balances, and the XML writer
 * puts them out. Uruchom hands the current account on through the shared Stan_Wspolny and moves
 * the list's cursor, so a run changes both. Gaps in the data go to the error list without stopping
 * the run, while an exception ends it before the group of files is committed.
 */
#include "registration/jpk_wb.h"

#include "core/file_group.h"
#include "core/jpk_error_list.h"
#include "core/jpk_header.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "core/settings.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "platform/xml/xml_writer.h"
#include "registration/journal_list.h"
#include "registration/leading_account_flows.h"
#include "registration/leading_account_pick.h"
#include "registration/month_reader.h"
#include "registration/registration_context.h"

#include <cerrno>

namespace registration {
namespace {

namespace fs = std::filesystem;
namespace text = platform::text;
using platform::Money;
namespace mt = platform::memtable;

std::string Kwota(Money m)
{
    return core::Liczba_Z_Kropka(m);
}

// The amount of a row has no sign; its direction shows only in the balance. A payment of 50 gives
// 0 - 50 = -50, written as 50, while the balance falls by 50.
Money Wartosc_Bezwzgledna(Money m)
{
    return m < Money() ? Money() - m : m;
}

}  // namespace

void Dopisz_Blad_JPK_WB(const fs::path& folder, std::string_view linia)
{
    core::Dopisz_Blad_Listy_JPK(folder / std::string(Plik_Bledow_JPK_WB), linia);
}

// Keeps a missing file apart from whatever Rachunek_Z_Par gives for the account: Uruchom shows its
// message only for the former.
std::optional<std::string> Rachunek_JPK(const fs::path& folder, std::string_view konto)
{
    const core::Konta_Bankowe_JPK plik(folder);
    std::error_code ec;
    if (!fs::exists(plik.Plik(), ec))
        return std::nullopt;
    return core::Rachunek_Z_Par(plik.Czytaj(), konto);
}

// The "/" of an account would otherwise be taken for a folder: "131/01" becomes "131_01". The test
// goes byte by byte, so a letter of two UTF-8 bytes becomes two underscores.
std::string Nazwa_Pliku_JPK_WB(QDate dzien, std::string_view konto)
{
    std::string k = text::trim(konto);
    for (char& c : k) {
        const auto u = static_cast<unsigned char>(c);
        const bool dozwolony = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-';
        if (!dozwolony)
            c = '_';
    }
    return "JPK_WB_" + dzien.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "_" + k + ".XML";
}

// Opening balance 100 with the documents (50, 0), (0, 0) and (100, -100) gives two rows: number 1
// for index 0 with amount 50 and balance 150, number 2 for index 2 with amount 200 and balance
// 350. The totals are 150 and -100, and 100 + 150 + 100 is again 350.
Wyciag Policz_Wyciag(Money saldo_poczatkowe, const std::vector<Pozycja_Wyciagu>& pozycje)
{
    Wyciag w;
    w.poczatkowe = saldo_poczatkowe;
    Money saldo = saldo_poczatkowe;
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        const Pozycja_Wyciagu& p = pozycje[i];
        w.uznania += p.kwown;
        w.obciazenia += p.kwoma;
        // Only a document that moves nothing is left out: a reversal (100 and -100) moves the
        // balance by 200 and must show, or the rows would not reach the closing balance.
        if (p.kwown == Money() && p.kwoma == Money())
            continue;
        saldo += p.kwown - p.kwoma;
        // The number counts written rows only, while i keeps the place in pozycje, so the caller
        // still finds the document after some were left out.
        w.wiersze.push_back({int(w.wiersze.size()) + 1, i, Wartosc_Bezwzgledna(p.kwown - p.kwoma), saldo});
    }
    // Agrees with the balance of the last row, as the documents left out add 0 to both totals.
    // Without rows it is the opening balance.
    w.koncowe = saldo_poczatkowe + w.uznania - w.obciazenia;
    return w;
}

Eksport_JPK_WB::Eksport_JPK_WB(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, fs::path folder)
    : k_(kontekst),
      lista_(lista),
      folder_(std::move(folder)),
      tabela_({mt::Column::floating("numdok"), mt::Column::floating("numpoz"), mt::Column::text("dokdat", 10),
               mt::Column::text("k_naz", 60, "Nazwa Kontrahenta"), mt::Column::text("opis", 200, "Opis zdarzenia"),
               mt::Column::money("kwown", "Przychody"), mt::Column::money("kwoma", "Rozchody")})
{
    Zegar = [] { return QDateTime::currentDateTime(); };
}

Eksport_JPK_WB::Wynik Eksport_JPK_WB::Uruchom()
{
    core::Stan_Wspolny& stan = k_.stan;
    // Taken once, so every file of the run carries the same day and time even when the run passes
    // midnight.
    const QDateTime teraz = Zegar();
    const fs::path folder_jpk = folder_ / "JPK";
    pliki_.clear();
    tabela_.clear();
    core::Sprawdzanie_Konta& sprawdzanie = k_.sprawdzanie;
    // Remembers whether the caller already had the account check open. Zamknij then closes it on
    // every way out of Uruchom, but only when it was not open before.
    const bool otwarte = sprawdzanie.Zapytania_Otwarte();
    struct Zamknij {
        core::Sprawdzanie_Konta& s;
        bool otwarte;
        ~Zamknij()
        {
            if (!otwarte)
                s.Zamknij_Zapytania();
        }
    } zamknij{sprawdzanie, otwarte};
    std::vector<std::string> nazwy;
    try {
        // The settings come before the JPK folder and the error list: if reading them throws,
        // neither has been touched.
        const core::Ustawienia_JPK jpk = core::Czytaj_JPK_Ini(folder_);
        core::Utworz_Folder_JPK(folder_jpk);
        const fs::path lista_bledow = folder_ / std::string(Plik_Bledow_JPK_WB);
        core::Zacznij_Liste_Bledow_JPK(lista_bledow, Naglowek_Bledow_JPK_WB);
        const auto blad = [&](const std::string& linia) { core::Dopisz_Blad_Listy_JPK(lista_bledow, linia); };

        // The dictionaries are read as they now stand, as the window's start does.
        if (!sprawdzanie.Otworz_Zapytania(k_.baza))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");

        core::Formularz_JPK f;
        f.kod = "JPK_WB";
        f.kod_systemowy = "JPK_WB (1)";
        f.wersja_schemy = "1-0";
        f.przestrzen = std::string(Przestrzen_JPK_WB);
        const int miesiac = stan.Miesiac_Roboczy;
        // Rok_Ksiegowy holds the year within the century: 24 gives 2024, and February then ends on
        // the 29th.
        const int rok = 2000 + stan.Rok_Ksiegowy;
        const QDate od(rok, miesiac, 1);
        const QDate do_(rok, miesiac, core::Dni_Miesiaca(rok, miesiac));

        // Lives inside the try, so an exception destroys the group uncommitted before the handler
        // shows its message.
        core::Zapis_Grupy_Plikow grupa;
        const Odczyt_Miesiaca odczyt(k_.baza, miesiac);
        mt::Table& lista = lista_.Tabela();
        for (int i = 0; i < lista.count(); ++i) {
            lista.move_to(i);
            const std::string konto = lista_.Konto();
            if (!text::trim(konto).starts_with("13"))
                continue;
            const std::string konto_t = text::trim(konto);
            // The calls below take the account, its kind and its opening balance from the shared
            // state, so these three must be set before the documents are read. Suma_Strony trims
            // the padding to 25 off again.
            stan.Konto_Biezace = text::fit(konto, 25);
            stan.Typ_Konta_Fin = lista_.Typ();
            stan.Saldo_Konta_Wiodacego = lista_.Saldo();
            if (Przed_Kontem)
                Przed_Kontem(konto_t);

            // The statement table of the account.
            tabela_.clear();
            platform::os::Progress_Counter licznik;
            if (Postep)
                Postep(0);
            const auto dokumenty = odczyt.Dokumenty({stan.Typ_Dziennika.str(), stan.Konto_Biezace.str()});
            std::vector<Pozycja_Wyciagu> pozycje;
            pozycje.reserve(dokumenty.size());
            for (const Dokument_Miesiaca& d : dokumenty) {
                const std::string rodzaj = stan.Typ_Konta_Fin.str();
                Pozycja_Wyciagu p{d.numdok, d.numpoz, d.naglowek.dokdat, d.naglowek.k_naz, d.naglowek.opis1, {}, {}};
                // With any other kind both amounts stay 0: the document appears in the table but
                // gives no statement row. Its rate is not read either, so an unreadable rate
                // cannot stop the run there.
                if (rodzaj == "Z" || rodzaj == "A") {
                    const auto kurs = Kurs_Dokumentu(miesiac, d);
                    p.kwown = Przychody_Dokumentu(sprawdzanie, d.zapisy, stan.Konto_Biezace.str(), rodzaj, kurs);
                    p.kwoma = Rozchody_Dokumentu(sprawdzanie, d.zapisy, stan.Konto_Biezace.str(), rodzaj, kurs);
                }
                // The table row must be added first, as the next line moves the texts out of p.
                tabela_.append_row({double(p.numdok), double(p.numpoz), p.dokdat, p.k_naz, p.opis, p.kwown, p.kwoma});
                pozycje.push_back(std::move(p));
                if (Postep)
                    Postep(licznik.step());
            }
            if (Postep)
                Postep(100);

            // From here on pozycje must keep its order and size, because the rows refer to it by
            // index.
            const Wyciag w = Policz_Wyciag(stan.Saldo_Konta_Wiodacego, pozycje);
            if (w.wiersze.empty()) {
                // The schema needs at least one row: such an account gets no file.
                blad("Brak operacji na rachunku dla konta " + konto_t);
                continue;
            }
            // A missing file does not stop the run: the message comes for each account that has
            // rows, and the number stays empty.
            const auto numer_z_pliku = Rachunek_JPK(folder_, konto);
            if (!numer_z_pliku)
                core::Pokaz_Informacje(Komunikat_Brak_Pliku_Kont_Bankowych);
            const std::string numer = numer_z_pliku.value_or(std::string());
            // A Polish account number has 26 digits. Another length is reported, and the file is
            // written all the same.
            if (text::length(numer) != 26)
                blad("Błędny rachunek bankowy dla konta " + konto_t);

            const std::string nazwa = Nazwa_Pliku_JPK_WB(teraz.date(), konto);
            core::Zapis_Atomowy& zapis = grupa.Dodaj(folder_jpk / nazwa);
            platform::xml::Writer x([&](std::string_view b) { zapis.Pisz(b); });
            core::Pisz_Naglowek_JPK(x, f, od, do_, teraz, stan, jpk);
            // The country code before the 26 digits makes the number an IBAN.
            x.leaf("NumerRachunku", "PL" + numer);
            x.start("Salda");
            x.leaf("SaldoPoczatkowe", Kwota(w.poczatkowe));
            x.leaf("SaldoKoncowe", Kwota(w.koncowe));
            x.end();
            for (const Wiersz_Wyciagu& r : w.wiersze) {
                const Pozycja_Wyciagu& p = pozycje[r.pozycja];
                // Tells the reader of the error list where to look: the account, then document and
                // position, as in "131/01 12/1".
                const std::string gdzie = konto_t + " " + std::to_string(p.numdok) + "/" + std::to_string(p.numpoz);
                x.start("WyciagWiersz", {{"typ", "G"}});
                x.leaf("NumerWiersza", std::to_string(r.numer));
                const std::string data = text::trim(p.dokdat);
                if (data.empty())
                    blad("Brak Daty Operacji " + gdzie);
                else
                    x.leaf("DataOperacji", data);
                const std::string nazwa_podmiotu = core::Zamien_Ampersand(text::trim(p.k_naz));
                // A fixed text fills the gap so that the element is not empty, and the list still
                // names the document.
                if (nazwa_podmiotu.empty()) {
                    x.leaf("NazwaPodmiotu", "brak nazwy");
                    blad("Brak nazwy Podmiotu/Kontrahenta " + gdzie);
                } else {
                    x.leaf("NazwaPodmiotu", nazwa_podmiotu);
                }
                x.leaf("OpisOperacji", std::to_string(p.numdok) + "/" + std::to_string(p.numpoz) + " " + text::trim(p.opis));
                x.leaf("KwotaOperacji", Kwota(r.kwota));
                x.leaf("SaldoOperacji", Kwota(r.saldo));
                x.end();
            }
            // The sums cover every document, the count only the written rows. They still agree,
            // since a document without a row adds 0: SaldoPoczatkowe + SumaUznan - SumaObciazen
            // gives SaldoKoncowe.
            x.start("WyciagCtrl");
            x.leaf("LiczbaWierszy", std::to_string(w.wiersze.size()));
            x.leaf("SumaObciazen", Kwota(w.obciazenia));
            x.leaf("SumaUznan", Kwota(w.uznania));
            x.end();
            // Closes the root element, which Pisz_Naglowek_JPK left open.
            x.end();
            x.finish();
            nazwy.push_back(nazwa);
            pliki_.push_back(folder_jpk / nazwa);
        }
        lista.first();
        tabela_.clear();
        grupa.Zatwierdz();
    } catch (const core::Blad& e) {
        // The paths were added account by account, before the commit, so after a failure they
        // would name files that this run never put in place.
        pliki_.clear();
        core::Pokaz_Blad(e.what());
        return Wynik::Blad;
    } catch (const std::exception& e) {
        pliki_.clear();
        core::Pokaz_Blad_Bazy(e);
        return Wynik::Blad;
    }
    if (nazwy.empty()) {
        core::Pokaz_Informacje(std::string("Uwaga, nie powstał żaden plik typu JPK_WB ...\r") +
                               "zaznacz pole [Pokaż błędy JPK_WB], celem zobaczenia błędów");
        return Wynik::Brak_Pliku;
    }
    if (stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    // The message adds "/JPK/" itself, so closing slashes come off: "/dane//" becomes "/dane". A
    // lone "/" is kept.
    std::string katalog = folder_.string();
    while (katalog.size() > 1 && katalog.back() == '/')
        katalog.pop_back();
    std::string komunikat = "Uwaga, w katalogu programu księgowego : [" + katalog + "/JPK/" + "]\r" +
                            "powstał plik typu JPK o nazwie :\r";
    for (const std::string& n : nazwy)
        komunikat += "[" + n + "]\r";
    komunikat += "Struktura nr 2\rzaznacz pole [Pokaż błędy JPK_WB], celem zobaczenia błędów";
    core::Pokaz_Informacje(komunikat);
    return Wynik::Zapisany;
}

}  // namespace registration
