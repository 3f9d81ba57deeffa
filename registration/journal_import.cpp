/*
 * Brings documents, contractors, the chart of accounts and the opening balance from exchange files
 * into the database. Each import checks the operator's rights, reads its file wholly into memory
 * and hands a body to Uruchom, which runs it in a transaction and repeats it on a conflict. A body
 * may therefore run more than once and must build its working data afresh each time. The document
 * import also replaces documents already stored under the same key and carries the difference into
 * the account turnovers.
 */
#include "registration/journal_import.h"

#include "core/drugi_opis.h"
#include "core/journal_register.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/document_save.h"
#include "registration/turnover_contribution.h"
#include "registration/turnover_update.h"

#include <algorithm>
#include <map>
#include <set>
#include <thread>

namespace registration {

namespace db = platform::db;
namespace text = platform::text;
namespace fs = std::filesystem;
using core::Rekord;
using platform::Money;

// A refusal met inside the transaction: rolled back and shown as a refusal, not a failure.
struct Import_Danych::Odmowa {
    // Not derived from std::exception, so Uruchom needs a catch of its own for it.
    std::string komunikat;
};

namespace {

// Texts compared as the database compares CHAR columns, without regard to case.
std::string Klucz(std::string_view s)
{
    // Leading blanks are kept, so " 101" and "101" remain different keys.
    return text::upper(text::trim_right(s));
}

bool Prowadzi_Konto(std::string_view litera)
{
    // These two journals are kept per leading account; documents of the others carry "." in its
    // place.
    return litera == "F" || litera == "I";
}

// Turns a field of a record into a statement parameter. A value holding none of the types tested
// goes in as NULL.
db::Param Parametr(const core::Wartosc_Pola& w)
{
    if (const auto* s = std::get_if<std::string>(&w))
        return *s;
    if (const auto* g = std::get_if<core::Gotowy_Tekst>(&w))
        return g->tekst;
    if (const auto* v = std::get_if<std::int64_t>(&w))
        return static_cast<long long>(*v);
    if (const auto* m = std::get_if<Money>(&w))
        return *m;
    if (const auto* d = std::get_if<QDate>(&w))
        return *d;
    return db::Null{};
}

// These two kinds are the ones worth repeating the transaction for, so they have to leave the body
// as the DbError they are.
bool Konflikt(const db::DbError& e)
{
    return e.kind() == db::ErrorKind::UpdateConflict || e.kind() == db::ErrorKind::LockConflict;
}

// The window's bar and status during a run: one step per record, 100 after each step.
class Postep {
public:
    // Keeps a reference, so the report must outlive this object.
    explicit Postep(const Raport_Importu& r) : r_(r) {}
    void Krok(const char* nazwa)
    {
        // Each step starts the bar anew.
        licznik_.reset();
        if (r_.status)
            r_.status(nazwa);
    }
    void Rekord()
    {
        const int v = licznik_.step();
        if (r_.pasek)
            r_.pasek(v);
    }
    void Koniec_Kroku()
    {
        if (r_.pasek)
            r_.pasek(100);
    }
    // The loader's own counts are ignored; each call moves the bar by one. The callback holds this
    // object's address and must not be used after it is gone.
    core::Postep_Ladowania Ladowanie()
    {
        return [this](std::size_t, std::size_t) { Rekord(); };
    }

private:
    const Raport_Importu& r_;
    platform::os::Progress_Counter licznik_;
};

// A staged document of the current journal in range, with its record's line in the file.
struct Wybrany {
    // Points into the vector of records read from the file, which must stay unchanged while this
    // is in use.
    const Rekord* rekord;
    std::size_t wiersz;
    std::int64_t numdok, numpoz;
    // Ties the document to its entries in the other file; without it the document is stored with
    // no entries.
    std::optional<std::int64_t> numewi2;
    // Written again in each pass of the transaction, so a repeat works with the numbers of its own
    // inserts.
    std::int64_t numewi = 0;  // given here
};

// Two document records with one NUMEWI2: their entries could not be told apart.
void Sprawdz_Numery_Wymiany(const std::vector<Rekord>& dokumenty, const fs::path& plik)
{
    std::set<std::int64_t> widziane;
    for (std::size_t i = 0; i < dokumenty.size(); ++i) {
        const auto n = dokumenty[i].Liczba("NUMEWI2");
        if (n && !widziane.insert(*n).second)
            throw core::Blad(core::Komunikat_Blednej_Wartosci("NUMEWI2", i + 1, plik, std::to_string(*n)));
    }
}

// Copies the staged rows whose account the target table lacks into it (accounts compared and
// stored upper-cased); rows already there stay as they are. `kolumny` follow KONTO and are named
// alike in both tables; `wartosc` gives one of them from the staged row.
void Dopisz_Nowe_Konta(db::Transaction& tr, Postep& postep, const std::string& cel, const std::string& zrodlo,
                       const std::vector<std::string>& kolumny,
                       const std::function<db::Param(const db::Cursor&, const std::string&)>& wartosc)
{
    std::set<std::string> istniejace;
    {
        auto c = tr.query("select KONTO from " + cel);
        while (c.next())
            istniejace.insert(Klucz(c[0].text()));
    }
    // Table and column names cannot be parameters, so they are joined into the text. The columns
    // NAZWA and POZIOM give "KONTO, NAZWA, POZIOM" and "?, ?, ?". The same list serves the select
    // and the insert, which keeps both in one order.
    std::string lista = "KONTO", znaki = "?";
    for (const std::string& k : kolumny) {
        lista += ", " + k;
        znaki += ", ?";
    }
    db::Statement wstaw(tr, "insert into " + cel + " (" + lista + ") values (" + znaki + ")");
    auto c = tr.query("select " + lista + " from " + zrodlo + " order by KONTO");
    // New rows are gathered first and written after the cursor is closed, so no insert runs while
    // the staged table is still being read.
    std::vector<db::Params> nowe;
    while (c.next()) {
        const std::string konto = Klucz(c["KONTO"].text());
        postep.Rekord();
        // The set holds the accounts of the target table and those met so far, so an account that
        // comes twice in the file is added once.
        if (!istniejace.insert(konto).second)
            continue;
        // KONTO leads, as in the column list, and is stored in the form it was compared in.
        db::Params p = {konto};
        for (const std::string& k : kolumny)
            p.push_back(wartosc(c, k));
        nowe.push_back(std::move(p));
    }
    c.close();
    for (const db::Params& p : nowe)
        wstaw.execute(tr, p);
}

// A staged text column as stored: trailing blanks cut, NULL kept.
db::Param Tekst_Pola(const db::Cursor& c, const std::string& pole)
{
    return c[pole].is_null() ? db::Param() : db::Param(text::trim_right(c[pole].text()));
}

}  // namespace

// Gathers the settings of one run from the shared state. The number of attempts and the pause
// between them are not taken from there and keep their defaults.
Parametry_Importu Parametry_Importu::Z_Stanu(const core::Stan_Wspolny& stan)
{
    Parametry_Importu p;
    p.litera = stan.Typ_Dziennika;
    p.kontow = stan.Konto_Biezace;
    p.miesiac = stan.Miesiac_Roboczy;
    p.poziom_dostepu = stan.Poziom_Dostepu;
    p.d2 = stan.Setup.d2;
    p.miesiac_otwarty = stan.Miesiac_Otwarty;
    p.obro = stan.Obro;
    p.folder = core::Folder_Programu();
    return p;
}

std::string Komunikat_Brak_Pliku(std::string_view o_czym, const fs::path& plik)
{
    return "UWAGA ... brak pliku z danymi o " + std::string(o_czym) + "\r\r" + plik.string();
}

std::string Komunikat_Zapisy_Rozliczone(std::int64_t numdok, std::int64_t numpoz)
{
    return "Dokument nr " + std::to_string(numdok) + "/" + std::to_string(numpoz) +
           " zawiera zapisy rozliczone ... import przerwany ... !!!";
}

Import_Danych::Import_Danych(db::Database& baza, core::Sprawdzanie_Konta& sprawdzanie, Parametry_Importu parametry)
    : baza_(baza), sprawdzanie_(sprawdzanie), p_(std::move(parametry))
{
}

void Import_Danych::Dzwiek() const
{
    if (p_.obro != "T")
        core::Odtworz_Dzwiek("mail.wav");
}

// The text is shown before it is moved into the result. The closing 0 says that no pass of a
// transaction was made.
Rezultat_Importu Import_Danych::Odmow(std::string komunikat, bool dzwiek)
{
    if (dzwiek)
        Dzwiek();
    core::Pokaz_Informacje(komunikat);
    return {Wynik_Importu::Odmowa, std::move(komunikat), 0};
}

// An empty result means the import may go on. The tests run from rights through closed books to
// the open month, and the first that fails is the one shown. With tylko_prawa the later two are
// left out; miesiac asks for the last.
std::optional<Rezultat_Importu> Import_Danych::Sprawdz_Zapis(bool tylko_prawa, bool miesiac)
{
    if (p_.poziom_dostepu != 0)
        return Odmow(std::string(core::Komunikat_Uprawnien), true);
    if (tylko_prawa)
        return std::nullopt;
    // A non-blank d2 means closed books and is named in the message.
    if (!text::trim(p_.d2).empty())
        return Odmow(Komunikat_Ksiegi_Zamkniete(p_.d2), true);
    if (miesiac && !p_.miesiac_otwarty)
        return Odmow(std::string(Komunikat_Tryb_Podgladu), true);
    return std::nullopt;
}

// Runs the body and turns its end into a result and a message: an Odmowa becomes a refusal with
// the sound, another exception an error, a normal return the closing text. Exceptions of these
// kinds do not pass on, so callers can tidy up after the call.
Rezultat_Importu Import_Danych::Uruchom(const std::function<void(db::Transaction&)>& cialo, std::string_view koniec,
                                        const Raport_Importu& raport)
{
    Rezultat_Importu r;
    try {
        // At least one attempt is made even if proby is zero or negative.
        db::retry_on_conflict(baza_, std::max(p_.proby, 1), [&](db::Transaction& tr) {
            // The wait grows with the passes already made: none before the first, one przerwa
            // before the second, two before the third.
            if (r.przebiegi > 0)
                std::this_thread::sleep_for(p_.przerwa * r.przebiegi);
            // Counted before the body runs, so a pass that fails is counted as well.
            ++r.przebiegi;
            cialo(tr);
        });
    } catch (const Odmowa& o) {
        if (raport.status)
            raport.status("");
        r.wynik = Wynik_Importu::Odmowa;
        r.komunikat = o.komunikat;
        Dzwiek();
        core::Pokaz_Informacje(r.komunikat);
        return r;
    } catch (const std::exception& e) {
        if (raport.status)
            raport.status("");
        r.wynik = Wynik_Importu::Blad;
        r.komunikat = e.what();
        core::Pokaz_Blad(r.komunikat);
        return r;
    }
    if (raport.status)
        raport.status("");
    r.wynik = Wynik_Importu::Zaimportowany;
    r.komunikat = std::string(koniec);
    core::Pokaz_Informacje(r.komunikat);
    return r;
}

// Proposes the range for the document import: the lowest and highest NUMDOK of the current journal
// in the file. Only files are read here, and both must exist although just the documents file is
// searched. When no document fits, the two numbers stay empty and there is no message.
Podglad_Numerow Import_Danych::Podglad()
{
    Podglad_Numerow w;
    try {
        const fs::path plik_d = core::Sciezka_EXD(p_.miesiac, p_.folder);
        const fs::path plik_z = core::Sciezka_EXZ(p_.miesiac, p_.folder);
        if (!core::Znajdz_Plik(plik_d))
            w.komunikat = Komunikat_Brak_Pliku(O_Dokumentach, plik_d);
        else if (!core::Znajdz_Plik(plik_z))
            w.komunikat = Komunikat_Brak_Pliku(O_Dekretach, plik_z);
        if (!w.komunikat.empty()) {
            core::Pokaz_Informacje(w.komunikat);
            return w;
        }
        const std::string litera = Klucz(p_.litera);
        const std::string kontow = Klucz(Prowadzi_Konto(p_.litera) ? p_.kontow : std::string("."));
        std::optional<std::int64_t> pierwszy, ostatni;
        for (const Rekord& r : core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXD), plik_d)) {
            const auto numdok = r.Liczba("NUMDOK");
            if (!numdok || Klucz(r.Tekst("TYPREJ")) != litera || Klucz(r.Tekst("KONTOW")) != kontow)
                continue;
            // The first match serves as both limits. The numbers 12, 7, 30 give 12 to 12, then 7
            // to 12, then 7 to 30.
            pierwszy = std::min(pierwszy.value_or(*numdok), *numdok);
            ostatni = std::max(ostatni.value_or(*numdok), *numdok);
        }
        if (pierwszy) {
            w.poczatkowy = std::to_string(*pierwszy);
            w.koncowy = std::to_string(*ostatni);
        }
    } catch (const std::exception& e) {
        // Drops whatever was filled in before the error, so the message stands alone.
        w = {};
        w.komunikat = e.what();
        core::Pokaz_Blad(w.komunikat);
    }
    return w;
}

// Replaces the documents of the range, both ends included, with those in the files. The order
// inside the transaction matters: old documents go first and their share of the turnovers is taken
// back, new ones get their numbers, and then the entries follow under those numbers.
Rezultat_Importu Import_Danych::Importuj_Dokumenty(std::int64_t od, std::int64_t do_, const Raport_Importu& raport)
{
    // A zero start or a reversed range, such as 5 to 4, ends with the default result and no
    // message.
    if (od == 0 || do_ < od)
        return {};
    if (auto r = Sprawdz_Zapis(false, true))
        return *r;

    // Both files are read before the transaction, so a faulty file stops the import before the
    // database is changed, and a repeated pass need not read them again.
    std::vector<Rekord> dokumenty, zapisy;
    fs::path plik_d, plik_z;
    try {
        // The month goes into the names of files and tables, so it is checked before they are
        // built. The exception is caught below and shown like a file error.
        if (p_.miesiac < 1 || p_.miesiac > 12)
            throw core::Blad("Miesiąc roboczy " + std::to_string(p_.miesiac) + " poza zakresem 1..12 ... !!!");
        plik_d = core::Sciezka_EXD(p_.miesiac, p_.folder);
        plik_z = core::Sciezka_EXZ(p_.miesiac, p_.folder);
        const auto znaleziony_d = core::Znajdz_Plik(plik_d);
        if (!znaleziony_d)
            return Odmow(Komunikat_Brak_Pliku(O_Dokumentach, plik_d), false);
        const auto znaleziony_z = core::Znajdz_Plik(plik_z);
        if (!znaleziony_z)
            return Odmow(Komunikat_Brak_Pliku(O_Dekretach, plik_z), false);
        // From here on messages name the file actually found.
        plik_d = *znaleziony_d;
        plik_z = *znaleziony_z;
        dokumenty = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXD), plik_d);
        zapisy = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXZ), plik_z);
        Sprawdz_Numery_Wymiany(dokumenty, plik_d);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return {Wynik_Importu::Blad, e.what(), 0};
    }

    // The staged documents of the current journal in range, walked by their exchange number.
    const std::string litera = text::upper(text::trim(p_.litera));
    // Padded to the 25 characters of the account field for the queries and inserts; the comparison
    // with the records goes through Klucz, which drops the padding.
    const std::string kontow = text::fit(Prowadzi_Konto(litera) ? std::string(p_.kontow) : std::string("."), 25);
    std::vector<Wybrany> wybrane;
    for (std::size_t i = 0; i < dokumenty.size(); ++i) {
        const Rekord& r = dokumenty[i];
        const auto numdok = r.Liczba("NUMDOK");
        // A record without NUMDOK cannot be placed in the range and is left out.
        if (!numdok || *numdok < od || *numdok > do_ || Klucz(r.Tekst("TYPREJ")) != litera ||
            Klucz(r.Tekst("KONTOW")) != Klucz(kontow))
            continue;
        // A missing NUMPOZ counts as 0. The line is counted from 1 for the error message.
        wybrane.push_back({&r, i + 1, *numdok, r.Liczba("NUMPOZ").value_or(0), r.Liczba("NUMEWI2"), 0});
    }
    // Documents without NUMEWI2 sort first, since an empty optional is less than a filled one, and
    // the stable sort keeps them in file order. This is also the order in which new numbers are
    // given.
    std::stable_sort(wybrane.begin(), wybrane.end(),
                     [](const Wybrany& a, const Wybrany& b) { return a.numewi2 < b.numewi2; });

    // Remembers whether the queries were open already, so that they are closed at the end only if
    // they were opened here.
    const bool otwarte = sprawdzanie_.Zapytania_Otwarte();
    if (!sprawdzanie_.Otworz_Zapytania(baza_)) {
        const std::string k = "Nie można odczytać słowników kont ... !!!";
        core::Pokaz_Blad(k);
        return {Wynik_Importu::Blad, k, 0};
    }
    const std::string dok = core::Tabela_DOK(p_.miesiac);
    const std::string zap = core::Tabela_ZAP(p_.miesiac);
    const int miesiac = p_.miesiac;

    // Runs once per attempt. The turnover changes are local to it: kept from a rolled-back pass,
    // they would be counted twice.
    auto cialo = [&](db::Transaction& tr) {
        Postep postep(raport);
        Zmiany_Obrotow zmiany;

        postep.Krok("wczytanie do IMPORT_D");
        // The whole file is staged, not just the chosen range.
        core::Laduj_Rekordy(tr, core::Cel_Ladowania::IMPORT_D, dokumenty, plik_d, postep.Ladowanie());
        postep.Koniec_Kroku();
        postep.Krok("wczytanie do IMPORT_Z");
        core::Laduj_Rekordy(tr, core::Cel_Ladowania::IMPORT_Z, zapisy, plik_z, postep.Ladowanie());
        postep.Koniec_Kroku();

        postep.Krok("kasowanie starych dokumentów i zapisów");
        {
            // Journal, leading account, number and position together find the document to be
            // replaced.
            db::Statement szukaj(tr, "select NUMEWI, TYPREJ, KONTOW, OPIS2 from " + dok +
                                         " where TYPREJ = ? and KONTOW = ? and NUMDOK = ? and NUMPOZ = ?");
            db::Statement wpisy(tr, "select STRONA, KONTO, KWOTA, KWORO from " + zap + " where NUMEWI = ?");
            for (const Wybrany& w : wybrane) {
                auto c = szukaj.open(tr, {litera, kontow, w.numdok, w.numpoz});
                if (c.next()) {
                    const std::int64_t numewi = c["NUMEWI"].integer();
                    const std::string typrej = c["TYPREJ"].text();
                    const std::string stary_kontow = c["KONTOW"].text();
                    const core::Drugi_Opis opis2(c["OPIS2"].is_null() ? std::string() : c["OPIS2"].text());
                    // The values needed later are copied out before the cursor is closed.
                    c.close();
                    // The old document's share is worked out with the rate in its own OPIS2. If
                    // that does not read, the share cannot be taken back, and the import stops.
                    const auto stary = Dokument_Obrotow_Z(typrej, stary_kontow, opis2);
                    if (!stary)
                        throw core::Blad(
                            Komunikat_Zlego_Kursu(miesiac, typrej, w.numdok, w.numpoz, opis2.Tekst_Kursu()));
                    auto z = wpisy.open(tr, {numewi});
                    while (z.next()) {
                        // A non-zero KWORO marks a settled entry. One such entry refuses the whole
                        // import, including documents already replaced in this pass.
                        if (!z["KWORO"].is_null() && !z["KWORO"].money().is_zero())
                            throw Odmowa{Komunikat_Zapisy_Rozliczone(w.numdok, w.numpoz)};
                        const std::string konto = z["KONTO"].is_null() ? std::string() : z["KONTO"].text();
                        const Money kwota = z["KWOTA"].is_null() ? Money() : z["KWOTA"].money();
                        // Added with a minus sign. If an old entry's share was 100 and the new one
                        // on the same account and side is 120, the net change is 20. An entry
                        // without a share changes nothing.
                        if (const auto u = Udzial_W_Obrotach(sprawdzanie_, *stary, z["STRONA"].text(), konto, kwota))
                            zmiany.Dodaj(konto, z["STRONA"].text(), -*u);
                    }
                    z.close();
                    // Entries go before their document, so that none is left under a NUMEWI that
                    // no longer exists.
                    tr.execute("delete from " + zap + " where NUMEWI = ?", {numewi});
                    tr.execute("delete from " + dok + " where NUMEWI = ?", {numewi});
                } else {
                    c.close();
                }
                postep.Rekord();
            }
        }
        postep.Koniec_Kroku();

        postep.Krok("wczytanie z IMPORT_D do Dokum");
        // Runs parallel to wybrane: the entries step reads it by the same index, so one element
        // must be added for each document.
        std::vector<Dokument_Obrotow> obroty_dokumentow;
        {
            db::Statement wstaw(tr, "insert into " + dok +
                                        " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_KOD, K_IDN, "
                                        "K_NAZ, K_AD1, K_AD2, TERDNI, TERDAT, OPIS1, OPIS2, KTO) values "
                                        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning NUMEWI");
            for (Wybrany& w : wybrane) {
                const Rekord& r = *w.rekord;
                const core::Drugi_Opis opis2(r.Tekst("OPIS2"));
                // The rate is tested before the insert, because the entries will be converted by
                // it.
                const auto nowy = Dokument_Obrotow_Z(litera, kontow, opis2);
                if (!nowy)
                    throw core::Blad(Komunikat_Zlego_Kursu(miesiac, litera, w.numdok, w.numpoz, opis2.Tekst_Kursu()));
                obroty_dokumentow.push_back(*nowy);
                // The four key values come first and the fourteen fields follow in the order of
                // the insert's column list, eighteen in all. Changing one list means changing the
                // other. Letter and account come from the run, not from the record, so they are
                // stored in one form.
                db::Params p = {litera, kontow, w.numdok, w.numpoz};
                for (const char* pole : {"DATDOK", "DOKTYP", "DOKNUM", "DOKDAT", "K_KOD", "K_IDN", "K_NAZ", "K_AD1",
                                         "K_AD2", "TERDNI", "TERDAT", "OPIS1", "OPIS2", "KTO"})
                    p.push_back(Parametr(r.Wartosc(pole)));
                try {
                    auto c = wstaw.execute_returning(tr, p);
                    if (!c.next())
                        throw core::Blad("Baza nie nadała numeru dokumentowi ... !!!");
                    // The number given by the database is what the later steps use to tie staged
                    // rows and entries to this document.
                    w.numewi = c["NUMEWI"].integer();
                    c.close();
                } catch (const db::DbError& e) {
                    // A conflict is passed on unchanged so that the transaction can be repeated.
                    // Other database errors are reworded to name the line of the file.
                    if (Konflikt(e))
                        throw;
                    throw core::Blad("Nie można dopisać wiersza " + std::to_string(w.wiersz) + " pliku " +
                                     plik_d.string() + " do tabeli " + dok + ": " + e.what() + " ... !!!");
                }
                postep.Rekord();
            }
        }
        postep.Koniec_Kroku();

        // The staged rows learn their new numbers by keyed statements (the NUMEWI2 indices).
        postep.Krok("wczytanie numewi z Dokum do IMPORT_D");
        {
            db::Statement numer(tr, "update IMPORT_D set NUMEWI = ? where NUMEWI2 = ?");
            for (const Wybrany& w : wybrane) {
                // Without an exchange number there is no key to find the staged row by.
                if (w.numewi2)
                    numer.execute(tr, {w.numewi, *w.numewi2});
                postep.Rekord();
            }
        }
        postep.Koniec_Kroku();
        postep.Krok("zmiana numewi w IMPORT_Z");
        {
            // One statement renumbers all the entries of a document, since they share its NUMEWI2.
            db::Statement numer(tr, "update IMPORT_Z set NUMEWI = ? where NUMEWI2 = ?");
            for (const Wybrany& w : wybrane) {
                if (w.numewi2)
                    numer.execute(tr, {w.numewi, *w.numewi2});
                postep.Rekord();
            }
        }
        postep.Koniec_Kroku();

        // Entries follow their document by its exchange number, never by the new one: a raised
        // number of another document's entries may equal a number given here.
        postep.Krok("wczytanie z IMPORT_Z do Zapi");
        {
            db::Statement czytaj(tr, "select NUMPOZ, STRONA, KONTO, KWOTA, KWORO from IMPORT_Z where NUMEWI2 = ? "
                                     "order by NUMPOZ, STRONA");
            db::Statement wstaw(tr, "insert into " + zap +
                                        " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, ?)");
            for (std::size_t i = 0; i < wybrane.size(); ++i) {
                const Wybrany& w = wybrane[i];
                // Such a document has no entries that could be told to be its own.
                if (!w.numewi2)
                    continue;
                // Holds one entry in memory so that the cursor can be closed before the inserts
                // begin.
                struct Wpis {
                    std::int64_t numpoz;
                    std::string strona, konto;
                    // An absent amount stays NULL in the table, while the turnover calculation
                    // takes it as zero. Side and account differ: a NULL there becomes empty text.
                    std::optional<Money> kwota, kworo;
                };
                std::vector<Wpis> wpisy;
                auto c = czytaj.open(tr, {*w.numewi2});
                while (c.next()) {
                    Wpis x{c["NUMPOZ"].integer_or(0), c["STRONA"].is_null() ? std::string() : c["STRONA"].text(),
                           c["KONTO"].is_null() ? std::string() : c["KONTO"].text(), std::nullopt, std::nullopt};
                    if (!c["KWOTA"].is_null())
                        x.kwota = c["KWOTA"].money();
                    if (!c["KWORO"].is_null())
                        x.kworo = c["KWORO"].money();
                    wpisy.push_back(std::move(x));
                }
                c.close();
                for (const Wpis& x : wpisy) {
                    wstaw.execute(tr, {w.numewi, x.numpoz, x.strona, x.konto, x.kwota, x.kworo});
                    // Uses the rate data of the new document at the same index, with a plus sign
                    // against the minus of the entries deleted above.
                    if (const auto u = Udzial_W_Obrotach(sprawdzanie_, obroty_dokumentow[i], x.strona, x.konto,
                                                         x.kwota.value_or(Money())))
                        zmiany.Dodaj(x.konto, x.strona, *u);
                    postep.Rekord();
                }
            }
        }
        // Applied once, after old and new shares have been netted, and inside the same
        // transaction, so that turnovers and documents are stored or rolled back together.
        zmiany.Zastosuj(tr, miesiac);
        postep.Koniec_Kroku();
    };

    Rezultat_Importu r = Uruchom(cialo, Koniec_Importu_Danych, raport);
    // Reached after a refusal or an error too, because Uruchom returns a result for both.
    if (!otwarte)
        sprawdzanie_.Zamknij_Zapytania();
    return r;
}

// An empty result means the file was read; rekordy and znaleziony are to be used only then. A
// missing file is a refusal without the sound, an unreadable one an error.
std::optional<Rezultat_Importu> Import_Danych::Czytaj_Plik(core::Uklad uklad, const fs::path& plik,
                                                            std::string_view o_czym, std::vector<Rekord>& rekordy,
                                                            fs::path& znaleziony)
{
    const auto sciezka = core::Znajdz_Plik(plik);
    if (!sciezka)
        return Odmow(Komunikat_Brak_Pliku(o_czym, plik), false);
    try {
        rekordy = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(uklad), *sciezka);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return Rezultat_Importu{Wynik_Importu::Blad, e.what(), 0};
    }
    znaleziony = *sciezka;
    return std::nullopt;
}

Rezultat_Importu Import_Danych::Importuj_Kontrahentow(const Raport_Importu& raport)
{
    // Needs full rights and open books, but not an open month, as contractors do not belong to
    // one.
    if (auto r = Sprawdz_Zapis(false, false))
        return *r;
    std::vector<Rekord> rekordy;
    fs::path znaleziony;
    if (auto r = Czytaj_Plik(core::Uklad::ROZR, core::Sciezka_ROZR(p_.folder), O_Kontrahentach, rekordy, znaleziony))
        return *r;
    // The body refers to local variables of this method; that holds because Uruchom finishes with
    // it before returning.
    return Uruchom(
        [&](db::Transaction& tr) {
            Postep postep(raport);
            postep.Krok("wczytanie do IMPORT_R");
            core::Laduj_Rekordy(tr, core::Cel_Ladowania::IMPORT_R, rekordy, znaleziony, postep.Ladowanie());
            postep.Koniec_Kroku();

            postep.Krok("wczytanie z IMPORT_R do Rozr");
            Dopisz_Nowe_Konta(tr, postep, "FJ_ROZR", "IMPORT_R", {"IDENT", "NAZWA", "ADR_1", "ADR_2", "BANK_1", "BANK_2"},
                              Tekst_Pola);
            postep.Koniec_Kroku();
        },
        Koniec_Importu_Kontrahentow, raport);
}

Rezultat_Importu Import_Danych::Importuj_Plan_Kont(const Raport_Importu& raport)
{
    // The same conditions as for contractors: the chart of accounts is not tied to a month either.
    if (auto r = Sprawdz_Zapis(false, false))
        return *r;
    std::vector<Rekord> rekordy;
    fs::path znaleziony;
    if (auto r = Czytaj_Plik(core::Uklad::ZPLK, core::Sciezka_ZPLK(p_.folder), O_Planie_Kont, rekordy, znaleziony))
        return *r;
    return Uruchom(
        [&](db::Transaction& tr) {
            Postep postep(raport);
            postep.Krok("wczytanie do IMPORT_P");
            core::Laduj_Rekordy(tr, core::Cel_Ladowania::IMPORT_P, rekordy, znaleziony, postep.Ladowanie());
            postep.Koniec_Kroku();

            postep.Krok("wczytanie z IMPORT_P do ZPLK");
            Dopisz_Nowe_Konta(tr, postep, "FJ_ZPLK", "IMPORT_P", {"NAZWA", "POZIOM", "RODZAJ", "NUMUKL", "REJFIN"},
                              [](const db::Cursor& c, const std::string& pole) {
                                  // The other columns are text in both tables. NUMUKL is staged as
                                  // text and stored as a number, so it needs its own conversion.
                                  if (pole != "NUMUKL")
                                      return Tekst_Pola(c, pole);
                                  // IMPORT_P keeps the number in a CHAR(3); the codec wrote only digits there.
                                  const std::string n = c[pole].is_null() ? std::string() : text::trim(c[pole].text());
                                  // A blank would make stoll throw, so it is stored as NULL; "7  "
                                  // is trimmed and stored as 7.
                                  return n.empty() ? db::Param() : db::Param(static_cast<long long>(std::stoll(n)));
                              });
            postep.Koniec_Kroku();
        },
        Koniec_Importu_Planu, raport);
}

Rezultat_Importu Import_Danych::Importuj_BO(const Raport_Importu& raport)
{
    // The opening balance stays open to an operator with full rights whatever the books' date.
    if (auto r = Sprawdz_Zapis(true, false))
        return *r;
    std::vector<Rekord> rekordy;
    fs::path znaleziony;
    if (auto r = Czytaj_Plik(core::Uklad::BO, core::Sciezka_BO(p_.folder), O_Bilansie, rekordy, znaleziony))
        return *r;
    return Uruchom(
        [&](db::Transaction& tr) {
            Postep postep(raport);
            postep.Krok("wczytanie do FJ_BIL");
            // The records go straight into FJ_BIL, with no staging table and no comparison of
            // accounts in this method.
            core::Laduj_Rekordy(tr, core::Cel_Ladowania::FJ_BIL_Dopisz, rekordy, znaleziony, postep.Ladowanie());
            postep.Koniec_Kroku();
        },
        Koniec_Importu_BO, raport);
}

}  // namespace registration
