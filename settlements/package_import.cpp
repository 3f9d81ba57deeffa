/*
 * Brings packages from the decoded files into PACZKA and PRZELEWY by way of two staging tables.
 * Podglad decodes the packages' file to offer a range; Importuj_Paczki searches and decodes again,
 * so it relies on nothing kept from the preview. Inside the transaction the numbers found in
 * staging drive everything that follows: the deletes, then the package inserts, then the transfer
 * inserts. The decoded records live outside the transaction body, so a repeated run loads the same
 * data without reading the files again.
 */
#include "settlements/package_import.h"

#include "core/exchange_records.h"
#include "core/message_service.h"
#include "platform/os/progress_counter.h"
#include "settlements/package_files.h"

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

namespace settlements {

namespace db = platform::db;
namespace fs = std::filesystem;
using registration::Raport_Importu;
using registration::Rezultat_Importu;
using registration::Wynik_Importu;

namespace {

// The nine columns of a package and the fifteen of a transfer, read from the staging table and
// written as they stand.
constexpr const char* Czytaj_Paczke =
    "select KOD, NAZWA, OPIS1, OPIS2, NUMER, AUTOR, DATAP, TERMIN, ZMIANA from IMPORT_PA where KOD = ?";
// Wiersz binds by position, so this column list must keep the order of the one in Czytaj_Paczke.
constexpr const char* Wstaw_Paczke = "insert into PACZKA (KOD, NAZWA, OPIS1, OPIS2, NUMER, AUTOR, DATAP, TERMIN, ZMIANA) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* Czytaj_Przelewy =
    "select KODP, KODPP, NAZWA1, ADR11, ADR12, BANK11, BANK12, NAZWA2, ADR21, ADR22, BANK21, BANK22, KWOTA, OPIS, "
    "DATAPP from IMPORT_PP where KODP = ? order by KODPP";
// The same fifteen columns in the same order as Czytaj_Przelewy; a column added to one has to be
// added to the other, with its question mark.
constexpr const char* Wstaw_Przelew =
    "insert into PRZELEWY (KODP, KODPP, NAZWA1, ADR11, ADR12, BANK11, BANK12, NAZWA2, ADR21, ADR22, BANK21, BANK22, "
    "KWOTA, OPIS, DATAPP) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// One staged row as the parameters of its insert: every value as the staging table holds it
// (texts with their blanks, a null as null).
db::Params Wiersz(const db::Cursor& c)
{
    db::Params p;
    for (int i = 0; i < c.column_count(); ++i) {
        const db::Field f = c[i];
        if (f.is_null()) {
            // A null still takes its place in the list, otherwise the later values would slide
            // into the wrong columns.
            p.emplace_back();
            continue;
        }
        switch (c.column_info(i).kind) {
        case db::ColumnKind::Text: p.emplace_back(f.text()); break;
        case db::ColumnKind::Integer: p.emplace_back(static_cast<long long>(f.integer())); break;
        case db::ColumnKind::Money: p.emplace_back(f.money()); break;
        case db::ColumnKind::Date: p.emplace_back(f.date()); break;
        // A column of another kind ends the import with an error instead of being bound as a
        // guess. A new column type in staging needs its own case here.
        default: throw std::logic_error("Import_Paczek: nieoczekiwany typ kolumny " + c.column_name(i));
        }
    }
    return p;
}

// Collects the rows of one package in memory and closes the cursor, so the caller's inserts run
// with no read open. The statement is prepared once by the caller and opened again for each
// number; a number without rows gives an empty vector.
std::vector<db::Params> Wiersze(db::Transaction& tr, db::Statement& zapytanie, const db::Params& p)
{
    std::vector<db::Params> w;
    auto c = zapytanie.open(tr, p);
    while (c.next())
        w.push_back(Wiersz(c));
    c.close();
    return w;
}

// The window's status and bar during a run: the bar at 0 before each of the last three steps,
// one step per row through the one progress counter, 100 after each.
class Postep {
public:
    // The report is held by reference and must outlive this object; either of its callbacks may be
    // empty.
    explicit Postep(const Raport_Importu& r) : r_(r) {}
    void Status(const char* tekst)
    {
        if (r_.status)
            r_.status(tekst);
    }
    void Krok(const char* tekst)
    {
        Status(tekst);
        // The counter is shared by the steps, so without the reset a step would go on from where
        // the previous one stopped.
        licznik_.reset();
        Pasek(0);
    }
    void Wiersz() { Pasek(licznik_.step()); }
    void Koniec_Kroku() { Pasek(100); }

private:
    void Pasek(int v)
    {
        if (r_.pasek)
            r_.pasek(v);
    }
    const Raport_Importu& r_;
    platform::os::Progress_Counter licznik_;
};

}  // namespace

Parametry_Importu_Paczek Parametry_Importu_Paczek::Z_Stanu(const core::Stan_Wspolny& stan)
{
    Parametry_Importu_Paczek p;
    p.obro = stan.Obro;
    p.folder = core::Folder_Programu();
    return p;
}

Import_Paczek::Import_Paczek(db::Database& baza, Parametry_Importu_Paczek parametry)
    : baza_(baza), p_(std::move(parametry))
{
}

namespace {

// An empty text means that both files were found; the callers go on only then.
std::string Komunikat_Braku(const Miejsce_Plikow_Paczek& m)
{
    if (m.brak == Brak_Pliku_Paczek::Paczki)
        return registration::Komunikat_Brak_Pliku(O_Paczce, m.paczki);
    if (m.brak == Brak_Pliku_Paczek::Przelewy)
        return registration::Komunikat_Brak_Pliku(O_Przelewach_W_Paczce, m.przelewy);
    return {};
}

}  // namespace

Podglad_Paczek Import_Paczek::Podglad(const std::function<void()>& czekaj)
{
    Podglad_Paczek w;
    try {
        const Miejsce_Plikow_Paczek m = Znajdz_Pliki_Paczek(p_.folder);
        w.komunikat = Komunikat_Braku(m);
        if (!w.komunikat.empty()) {
            core::Pokaz_Informacje(w.komunikat);
            return w;
        }
        if (czekaj)
            czekaj();
        const Zakres_Numerow z =
            Zakres_Paczek(core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::PACZ), m.paczki));
        // Zakres_Paczek sets both bounds or neither, so testing od is enough before do_ is read.
        if (z.od) {
            w.poczatkowy = std::to_string(*z.od);
            w.koncowy = std::to_string(*z.do_);
        }
    } catch (const std::exception& e) {
        // Drops anything filled in before the failure, so an error message comes with empty
        // bounds.
        w = {};
        w.komunikat = e.what();
        core::Pokaz_Blad(w.komunikat);
    }
    return w;
}

Rezultat_Importu Import_Paczek::Importuj_Paczki(std::int64_t od, std::int64_t do_, const Raport_Importu& raport)
{
    // od equal to do_ is a valid range of one package. The default result is returned before any
    // file is looked for.
    if (od == 0 || do_ < od)
        return {};

    Pliki_Paczek pliki;
    {
        // A missing file is caught here to give a refusal with an information message. Left to
        // Czytaj_Pliki_Paczek it would arrive as an exception and be shown as an error, which is
        // still what happens if a file disappears between the two calls.
        const Miejsce_Plikow_Paczek m = Znajdz_Pliki_Paczek(p_.folder);
        if (const std::string k = Komunikat_Braku(m); !k.empty()) {
            core::Pokaz_Informacje(k);
            return {Wynik_Importu::Odmowa, k, 0};
        }
    }
    try {
        pliki = Czytaj_Pliki_Paczek(p_.folder);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return {Wynik_Importu::Blad, e.what(), 0};
    }

    // Declared outside the body so that przebiegi keeps counting across repeated runs.
    Rezultat_Importu r;
    Postep postep(raport);
    auto cialo = [&](db::Transaction& tr) {
        // The first run starts at once. With the default pause of 100 ms the second waits 100 ms,
        // the third 200 ms and the fifth 400 ms, which gives the other operator's transaction time
        // to end.
        if (r.przebiegi > 0)
            std::this_thread::sleep_for(p_.przerwa * r.przebiegi);
        ++r.przebiegi;

        postep.Status("wczytanie do IMPORT_PA");
        core::Laduj_Rekordy(tr, core::Cel_Ladowania::IMPORT_PA, pliki.paczki, pliki.miejsce.paczki);
        postep.Status("wczytanie do IMPORT_PP");
        core::Laduj_Rekordy(tr, core::Cel_Ladowania::IMPORT_PP, pliki.przelewy, pliki.miejsce.przelewy);

        // The numbers that are both in the file and in the range: for 10..20 and a file with 8, 12
        // and 15 this holds 12 and 15, and no other package is touched. It is local to the body,
        // so a repeated run starts from an empty list.
        std::vector<std::int64_t> kody;
        {
            auto c = tr.query("select KOD from IMPORT_PA where KOD between ? and ? order by KOD", {od, do_});
            while (c.next())
                kody.push_back(c[0].integer());
            c.close();
        }

        postep.Krok("Kasowanie starych Paczek i Przelewów");
        {
            // Every transfer under a number of the file goes, with or without its package row: a
            // transfer left behind would join the imported package and be paid with it.
            db::Statement przelewy(tr, "delete from PRZELEWY where KODP = ?");
            db::Statement paczka(tr, "delete from PACZKA where KOD = ?");
            for (const std::int64_t kod : kody) {
                przelewy.execute(tr, {kod});
                paczka.execute(tr, {kod});
                postep.Wiersz();
            }
        }
        postep.Koniec_Kroku();

        postep.Krok("wczytanie z IMPORT_PA do PACZKA");
        {
            db::Statement czytaj(tr, Czytaj_Paczke);
            db::Statement wstaw(tr, Wstaw_Paczke);
            for (const std::int64_t kod : kody) {
                // Reads through the staging table again by number, so the values written are the
                // ones the database accepted there.
                for (const db::Params& p : Wiersze(tr, czytaj, {kod}))
                    wstaw.execute(tr, p);
                postep.Wiersz();
            }
        }
        postep.Koniec_Kroku();

        postep.Krok("wczytanie z IMPORT_PP do PRZELEWY");
        {
            db::Statement czytaj(tr, Czytaj_Przelewy);
            db::Statement wstaw(tr, Wstaw_Przelew);
            // Walks packages, not transfers: a staged transfer whose KODP has no package row in
            // the range is not copied. A package without transfers inserts nothing here and does
            // not move the bar.
            for (const std::int64_t kod : kody) {
                for (const db::Params& p : Wiersze(tr, czytaj, {kod})) {
                    wstaw.execute(tr, p);
                    postep.Wiersz();
                }
            }
        }
        postep.Koniec_Kroku();
    };

    try {
        // At least one run takes place even if proby is set to zero or below.
        db::retry_on_conflict(baza_, std::max(p_.proby, 1), cialo);
    } catch (const db::DbError& e) {
        // This handler stands before the general one so that a database error reaches
        // Pokaz_Blad_Bazy as the exception itself and not just as its text. The status is cleared
        // first, so no step name stays in the window behind the message.
        postep.Status("");
        r.wynik = Wynik_Importu::Blad;
        r.komunikat = e.what();
        core::Pokaz_Blad_Bazy(e);
        return r;
    } catch (const std::exception& e) {
        postep.Status("");
        r.wynik = Wynik_Importu::Blad;
        r.komunikat = e.what();
        core::Pokaz_Blad(r.komunikat);
        return r;
    }
    // Reached only when no exception came out of the transaction, so the sound and the success
    // message are never given for a failed import.
    if (p_.obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    postep.Status("");
    r.wynik = Wynik_Importu::Zaimportowany;
    r.komunikat = std::string(Koniec_Importu_Paczek);
    core::Pokaz_Informacje(r.komunikat);
    return r;
}

}  // namespace settlements
