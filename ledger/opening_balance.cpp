/*
 * Gives the opening-balance list its description, its two long runs and the helpers of its editor.
 * The recalculation asks for exclusive access, works in one transaction and reloads the list on
 * every outcome. The load leaves the reading to the free function Wczytaj_BZBO, turns its result
 * into a message and reopens the list unless the file was missing. Exceptions of either run end as
 * a message and a result, not in the caller. Konto_Z_Pozycji cuts an account out of the text
 * layout that Wypelnij_Liste_Kartoteki builds, so the two must change together.
 */
#include "ledger/opening_balance.h"

#include "core/data_module.h"
#include "core/exchange_records.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "ledger/turnover_rebuild.h"
#include "platform/text/text.h"

#include <QString>

#include <algorithm>

namespace ledger {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;

constexpr std::size_t Pokazane_Pominiete = 20;

core::Kolumna_Slownika Kolumna(std::string nazwa, std::string tytul, std::string etykieta, mt::Type typ,
                               int szerokosc = 0)
{
    core::Kolumna_Slownika k;
    k.nazwa = std::move(nazwa);
    k.tytul = std::move(tytul);
    k.etykieta = std::move(etykieta);
    k.typ = typ;
    k.szerokosc = szerokosc;
    return k;
}

}  // namespace

// The first line counts all skipped rows while the reasons stop at the limit: 23 skipped rows give
// the number 23, 20 reasons and then "...", but exactly 20 give no dots.
std::string Komunikat_Pominietych(const Wynik_BZBO& wynik)
{
    std::string tekst = "Wczytano pozycji: " + std::to_string(wynik.wczytane) +
                        ", pominięto błędnych wierszy: " + std::to_string(wynik.pominiete.size()) + " ...!!!";
    for (std::size_t i = 0; i < wynik.pominiete.size() && i < Pokazane_Pominiete; ++i)
        tekst += "\r" + wynik.pominiete[i];
    if (wynik.pominiete.size() > Pokazane_Pominiete)
        tekst += "\r...";
    return tekst;
}

core::Opis_Slownika Opis_Bilansu_Otwarcia()
{
    core::Opis_Slownika o;
    o.tabela = "FJ_BIL";
    auto numzap = Kolumna("NUMZAP", "Nr zapisu", "", mt::Type::Integer);
    numzap.klucz = true;
    numzap.wyrozniona = true;
    auto kwown = Kolumna("KWOWN", "Kwota [WN]", "Kwota [WN]", mt::Type::Money);
    auto kwoma = Kolumna("KWOMA", "Kwota [MA]", "Kwota [MA]", mt::Type::Money);
    // Both columns must be finished before o.kolumny is filled, because the list takes copies and
    // a later change to these locals would not reach it.
    for (auto* k : {&kwown, &kwoma}) {
        k->format = mt::Format::AmountEmptyWhenZero;
        k->kolor_tytulu = 0xFFFF00;
    }
    auto kworo = Kolumna("KWORO", "KWORO", "", mt::Type::Money);
    o.kolumny = {
        numzap,
        Kolumna("KONTO", "Konto", "Konto", mt::Type::Text, 25),
        kwown,
        kwoma,
        Kolumna("OPIS", "Opis", "Opis", mt::Type::Text, 60),
        Kolumna("TERDAT", "Term.płatn.", "Termin płatności", mt::Type::Date),
        Kolumna("NAZWA1", "Nazwa1", "Nazwa1", mt::Type::Text, 40),
        Kolumna("NAZWA2", "Nazwa2", "Nazwa2", mt::Type::Text, 40),
        Kolumna("NAZWA3", "Nazwa3", "Nazwa3", mt::Type::Text, 40),
        kworo,
    };
    // The insert hook below relies on this order: ascending NUMZAP puts the newest entry on the
    // last row.
    o.zapytanie = {"select * from FJ_BIL order by NUMZAP", {}};
    o.tytul_listy = "Bilans Otwarcia Systemu";
    o.tytul_edytora = "Korekta Bilansu Otwarcia";
    o.wydruki = {{"", "bo"}};
    o.tytul_eksportu = "Bilans Otwarcia";
    o.arkusz_eksportu = "Bilans Otwarcia";
    o.naglowek_eksportu = {"Bilans Otwarcia Systemu"};
    o.kolumny_zbioru = {"NUMZAP", "KONTO", "KWOWN", "KWOMA"};
    // Entry numbers add up to nothing: only the two amounts are summed.
    o.sumy_zbioru = {"KWOWN", "KWOMA"};
    o.ksiegi_zamkniete = false;
    o.akcje = {core::Akcja_Nawigatora::Pierwszy, core::Akcja_Nawigatora::Poprzedni, core::Akcja_Nawigatora::Nastepny,
               core::Akcja_Nawigatora::Ostatni,  core::Akcja_Nawigatora::Usun,      core::Akcja_Nawigatora::Cofnij,
               core::Akcja_Nawigatora::Odswiez};
    o.haki.nowa_pozycja = [](core::Wartosci& nowa) {
        nowa["NUMZAP"] = "0";
        nowa["KWOWN"] = "0";
        nowa["KWOMA"] = "0";
        nowa["KWORO"] = "0";
    };
    // The database numbers a new entry after every stored one: it is the last row.
    o.haki.klucz_kopii = [](const core::Wartosci&) { return std::vector<mt::Value>{}; };
    o.haki.pozycja_po_wstawieniu = [](mt::Table& t) {
        // An empty table has no last row to stand on, so the hook reports false and leaves the
        // position alone.
        if (t.count() == 0)
            return false;
        t.last();
        return true;
    };
    return o;
}

std::vector<std::string> Wypelnij_Liste_Kartoteki(db::Database& baza, Kartoteka kartoteka)
{
    std::vector<std::string> pozycje;
    // A null column becomes an empty string, so the separators stay in place and the item keeps
    // its layout.
    auto tekst = [](const db::Field& f) { return f.is_null() ? std::string() : f.text(); };
    db::Transaction tr(baza);
    switch (kartoteka) {
    case Kartoteka::Kontrahenci: {
        auto c = tr.query("select KONTO, NAZWA from FJ_ROZR order by NAZWA");
        while (c.next())
            pozycje.push_back(tekst(c[0]) + " " + tekst(c[1]));
        break;
    }
    case Kartoteka::Plan_Kont: {
        auto c = tr.query("select KONTO, NAZWA from FJ_ZPLK order by KONTO");
        while (c.next())
            pozycje.push_back(tekst(c[0]) + " " + tekst(c[1]));
        break;
    }
    case Kartoteka::Uklady: {
        auto c = tr.query("select NUMER, POZYC, NAZWA from FJ_ZPUK order by NUMER, POZYC");
        while (c.next())
            pozycje.push_back(tekst(c[0]) + " " + tekst(c[1]) + " " + tekst(c[2]));
        break;
    }
    case Kartoteka::Wydatki: {
        auto c = tr.query("select ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2 from FJ_BWYD order by ROZDZ, PARAG, ANAL");
        while (c.next())
            pozycje.push_back(tekst(c[0]) + "-" + tekst(c[1]) + "-" + tekst(c[2]) + " " + tekst(c[3]) + tekst(c[4]));
        break;
    }
    }
    tr.commit();
    // The padding at the end of an item carries nothing a pick takes.
    for (auto& p : pozycje)
        p = text::trim_right(p);
    return pozycje;
}

std::string Konto_Z_Pozycji(Kartoteka kartoteka, std::string_view pozycja)
{
    // Converted to QString so that the positions and lengths below count characters and not UTF-8
    // bytes; a Polish letter counts as one and is not cut in half.
    const QString p = QString::fromUtf8(pozycja.data(), qsizetype(pozycja.size()));
    QString konto;
    switch (kartoteka) {
    case Kartoteka::Kontrahenci:
        // Without a "2" indexOf gives -1, which max raises to 0, so the first 25 characters of the
        // item are taken.
        konto = p.mid(std::max<qsizetype>(p.indexOf(QLatin1Char('2')), 0), 25);
        break;
    case Kartoteka::Plan_Kont: {
        const qsizetype blank = p.indexOf(QLatin1Char(' '));
        konto = blank < 0 ? p : p.left(blank);
        break;
    }
    case Kartoteka::Uklady: {
        const qsizetype blank = p.indexOf(QLatin1Char(' '));
        // For "3 12 Nazwa" the first blank is at 1, the two characters from 2 on are "12", and the
        // account becomes "/12". An item without a blank gives a bare "/".
        konto = QStringLiteral("/") + (blank < 0 ? QString() : p.mid(blank + 1, 2));
        break;
    }
    case Kartoteka::Wydatki:
        // The dashes between the codes count among the 10 characters: "801-4010-1 Nazwa" gives
        // "-801-4010-1".
        konto = QStringLiteral("-") + p.left(10);
        break;
    }
    return konto.toStdString();
}

bool Sprawdz_Konto_BO(core::TDataModule1& dm, std::string& konto)
{
    const std::string t = text::trim(konto);
    // The caller's string is changed before any check, so it keeps the normalised form even when
    // the result is false. The test for empty text guards front(), and an empty account takes the
    // width 2.
    konto = text::trim_right(core::Normuj_Konto(t, !t.empty() && t.front() == '2' ? 5 : 2));
    // A failure to open the queries is reported as unreadable dictionaries, so it is not mistaken
    // for a wrong account.
    if (!dm.Otworz_Zapytania()) {
        core::Pokaz_Blad("Nie można odczytać słowników kont ... !!!");
        return false;
    }
    if (!dm.Konto_OK(konto)) {
        core::Pokaz_Blad(dm.Stan().Wyniki.Komunikat_Konta);
        return false;
    }
    dm.Zamknij_Zapytania();
    return true;
}

// ---- The list ------------------------------------------------------------------------------------

Bilans_Otwarcia::Bilans_Otwarcia(core::TDataModule1& dm)
    : core::Lista_Slownika(dm, Opis_Bilansu_Otwarcia()), kontekst_(Kontekst_Ksiegi::Z_Modulu(dm))
{
}

Bilans_Otwarcia::Wynik_Przeliczenia Bilans_Otwarcia::Przelicz(const Postep& postep)
{
    if (kontekst_.Blokada && kontekst_.Blokada()) {
        core::Pokaz_Informacje(core::Komunikat_Blokady);
        Odswiez();
        return Wynik_Przeliczenia::Odmowa;
    }
    Odswiez();
    // Taken after the first reload and used after the last one, so the remembered row comes from
    // fresh data. An invalid bookmark is skipped and the list stays where the reload put it.
    const mt::Bookmark powrot = Tabela().bookmark();
    Kontrola_Obrotow kontrola(kontekst_);
    if (postep) {
        postep(0);
        // Capturing by reference is enough here: kontrola is local and ends before postep does.
        // Only the second argument, the position, is passed on.
        kontrola.Obserwator.postep = [&postep](int, int pozycja) { postep(pozycja); };
    }
    Wynik_Przeliczenia wynik = Wynik_Przeliczenia::Zakonczone;
    try {
        // The transaction is local to the try block, so after an exception it is destroyed,
        // without a commit, before the error window opens.
        db::Transaction tr(kontekst_.baza);
        kontrola.Przelicz_BO(tr);
        tr.commit();
    } catch (const db::DbError& e) {
        core::Pokaz_Blad_Bazy(e);
        wynik = Wynik_Przeliczenia::Blad;
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        wynik = Wynik_Przeliczenia::Blad;
    }
    // Sent after a failed run too, so the bar does not stop halfway.
    if (postep)
        postep(100);
    // The sound only once the change is stored: a failed run must not sound like a finished one.
    if (wynik == Wynik_Przeliczenia::Zakonczone && kontekst_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    Odswiez();
    if (powrot.valid())
        Tabela().go_to(powrot);
    return wynik;
}

bool Bilans_Otwarcia::Import_Mozliwy() const
{
    // A row still being entered is taken off the count: one row that is pending gives 1 - 1 = 0
    // and the import stays possible. After a completed load wczytano_ keeps it closed, even if all
    // rows are deleted again.
    return !wczytano_ && Tabela().count() - (Oczekuje() ? 1 : 0) <= 0;
}

bool Bilans_Otwarcia::Wczytaj_BZBO(const Postep& postep, std::filesystem::path folder)
{
    if (folder.empty())
        folder = DM().Folder();
    Wynik_BZBO wynik;
    try {
        if (postep)
            postep(0);
        // The qualifier is needed: inside the class the plain name would find this member
        // function, which hides the free one.
        wynik = ledger::Wczytaj_BZBO(kontekst_.baza, core::Sciezka_BZBO(folder),
                                     [&postep](int, int pozycja) {
                                         if (postep)
                                             postep(pozycja);
                                     });
    } catch (const db::DbError& e) {
        core::Pokaz_Blad_Bazy(e);
        Otworz();
        return false;
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        Otworz();
        return false;
    }
    if (postep)
        postep(100);
    switch (wynik.stan) {
    case Wynik_BZBO::Stan::Brak_Pliku:
        core::Pokaz_Informacje(Komunikat_Brak_BZBO);
        return false;
    case Wynik_BZBO::Stan::Niepusty:
        core::Pokaz_Informacje(Komunikat_BO_Niepusty);
        Otworz();
        return false;
    case Wynik_BZBO::Stan::Wczytano:
        break;
    }
    // Set only once a load has completed; an error, a missing file or a refusal leaves it false,
    // so the user can try again.
    wczytano_ = true;
    Otworz();
    // Skipped lines do not make the load fail: the result is still true, and only the sound and
    // the warning differ. Obro "T" silences the sound but not the warning.
    if (wynik.pominiete.empty()) {
        if (kontekst_.stan.Obro != "T")
            core::Odtworz_Dzwiek("notify.wav");
    } else {
        if (kontekst_.stan.Obro != "T")
            core::Odtworz_Dzwiek("mail.wav");
        core::Pokaz_Ostrzezenie(Komunikat_Pominietych(wynik));
    }
    return true;
}

}  // namespace ledger
