/*
 * Opens a journal for one operator at a time, with a flag in the journal's row as the lock.
 * Opening finds the row by type and account, sets the flag by a conditional update, runs the
 * caller's menu and clears the flag through a guard object on the way out. Finding, taking and
 * releasing each use their own transactions, so none of them stays open while the menu is shown.
 * Database failures end as messages to the operator, not as exceptions from the opening.
 */
#include "registration/journal_lock.h"

#include "core/message_service.h"
#include "platform/text/text.h"

namespace registration {
namespace {

namespace db = platform::db;
namespace text = platform::text;

// A release that meets another program's short change of the row (the journal register) waits
// for it and tries again; the bound only guards against a fault elsewhere.
constexpr int Proby_Zwolnienia = 20;

std::string pole(const db::Field& f)
{
    return f.is_null() ? std::string() : f.text();
}

// Ignores letter case like the update in Wez, so a row the update passed over because of "t" is
// also read as taken here.
bool zajety(std::string_view blok)
{
    return text::upper(text::trim(blok)) == "T";
}

}  // namespace

std::string Komunikat_Dziennik_Zajety(std::string_view nazwa)
{
    return "Dziennik [" + text::trim(nazwa) + "] zajety przez innego operatora ... !!!";
}

std::string Komunikat_Blad_Blokady(std::string_view nazwa, std::string_view blad)
{
    return "Nie można zablokować dziennika [" + text::trim(nazwa) + "] ... !!!\r" + std::string(blad);
}

std::string Komunikat_Blad_Zwolnienia(std::string_view nazwa, std::string_view blad)
{
    return "Nie można zwolnić blokady dziennika [" + text::trim(nazwa) + "] ... !!!\r" + std::string(blad);
}

Blokada_Dziennika::Wynik Blokada_Dziennika::Wez(db::Database& baza, const Wiersz_Dziennika& wiersz, std::string* blad)
{
    try {
        // A row released between our update and our re-read is simply tried again.
        for (int proba = 0; proba < 3; ++proba) {
            db::Transaction tr(baza);
            // Test and change are one statement, so no other program can slip in between them. The
            // "is null" part is needed because a comparison with NULL is never true, and a row
            // whose BLOK was never filled could otherwise not be locked.
            const auto zmienione = tr.execute(
                "update FJ_DKSI set BLOK = 'T' where TYPR = ? and KONR = ? and (BLOK is null or upper(BLOK) <> 'T')",
                {wiersz.typr, wiersz.konr});
            if (zmienione == 1) {
                tr.commit();
                return Wynik::Wzieta;
            }
            // When the update changed nothing, the row is either gone or already taken, and this
            // read tells which. If it now shows the journal free, the loop tries again in a new
            // transaction.
            auto c = tr.query("select BLOK from FJ_DKSI where TYPR = ? and KONR = ?", {wiersz.typr, wiersz.konr});
            const bool jest = c.next();
            const std::string blok = jest ? pole(c["BLOK"]) : std::string();
            c.close();
            tr.commit();
            if (!jest)
                return Wynik::Brak_Wiersza;
            if (zajety(blok))
                return Wynik::Zajety;
        }
        // After three rounds without success the journal is reported as taken, not as a database
        // error.
        return Wynik::Zajety;
    } catch (const db::DbError& e) {
        // Another program changed the row first: it has just taken the journal.
        if (e.kind() == db::ErrorKind::UpdateConflict || e.kind() == db::ErrorKind::LockConflict)
            return Wynik::Zajety;
        if (blad)
            *blad = e.what();
        return Wynik::Blad;
    } catch (const std::exception& e) {
        if (blad)
            *blad = e.what();
        return Wynik::Blad;
    }
}

// The update does not look at who set the flag, so call this only after Wez returned Wzieta;
// otherwise it would free a journal another operator has open. The result is also true when no row
// matched.
bool Blokada_Dziennika::Zwolnij(db::Database& baza, const Wiersz_Dziennika& wiersz, std::string* blad)
{
    try {
        db::retry_on_conflict(baza, Proby_Zwolnienia, [&](db::Transaction& tr) {
            // The body may run several times after conflicts; writing a fixed value makes a repeat
            // harmless.
            tr.execute("update FJ_DKSI set BLOK = 'N' where TYPR = ? and KONR = ?", {wiersz.typr, wiersz.konr});
        });
        return true;
    } catch (const std::exception& e) {
        if (blad)
            *blad = e.what();
        return false;
    }
}

std::optional<Wiersz_Dziennika> Znajdz_Dziennik(db::Database& baza, std::string_view typ, std::string_view konto)
{
    // Both sides are brought to the same width and case, so "f" and "130" match a stored "F" and
    // "130" with or without trailing blanks.
    const std::string szukany_typ = text::upper(text::fit(typ, 1));
    const std::string szukane_konto = text::upper(text::fit(konto, 25));
    db::Transaction tr(baza);
    auto c = tr.query("select TYPR, KONR, NAZW, BLOK from FJ_DKSI order by TYPR, KONR");
    std::optional<Wiersz_Dziennika> znaleziony;
    while (!znaleziony && c.next()) {
        // The texts are kept as stored, not in their compared form, because Wez and Zwolnij look
        // the row up by equality on TYPR and KONR.
        Wiersz_Dziennika w{c["TYPR"].text(), c["KONR"].text(), pole(c["NAZW"]), pole(c["BLOK"])};
        if (text::upper(text::fit(w.typr, 1)) == szukany_typ && text::upper(text::fit(w.konr, 25)) == szukane_konto)
            znaleziony = std::move(w);
    }
    c.close();
    tr.commit();
    return znaleziony;
}

bool Otworz_Dziennik(db::Database& baza, core::Stan_Wspolny& stan, const std::function<void()>& pokaz_menu)
{
    std::optional<Wiersz_Dziennika> wiersz;
    try {
        wiersz = Znajdz_Dziennik(baza, stan.Typ_Dziennika, stan.Konto_Biezace);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        return false;
    }
    if (!wiersz) {
        core::Pokaz_Informacje(Komunikat_Brak_Dziennika);
        return false;
    }

    std::string blad;
    switch (Blokada_Dziennika::Wez(baza, *wiersz, &blad)) {
    case Blokada_Dziennika::Wynik::Wzieta:
        break;
    case Blokada_Dziennika::Wynik::Zajety:
        core::Pokaz_Informacje(Komunikat_Dziennik_Zajety(wiersz->nazw));
        return false;
    // The row was found a moment ago but deleted before the lock was taken, so the operator gets
    // the same message as for a journal that was not found.
    case Blokada_Dziennika::Wynik::Brak_Wiersza:
        core::Pokaz_Informacje(Komunikat_Brak_Dziennika);
        return false;
    case Blokada_Dziennika::Wynik::Blad:
        core::Pokaz_Blad(Komunikat_Blad_Blokady(wiersz->nazw, blad));
        return false;
    }

    // From here on every way out restores the context the journal was opened with (windows opened
    // meanwhile, a jump or the invoice payment, may change it) and releases the lock.
    struct Wyjscie_Z_Dziennika {
        db::Database& baza;
        core::Stan_Wspolny& stan;
        // This refers to the row held in `wiersz`, which is declared before the guard and so
        // outlives it.
        const Wiersz_Dziennika& wiersz;
        // Copied when the guard is built, before the menu can change the shared state. The members
        // rely on `stan` being declared above them.
        std::string typ = stan.Typ_Dziennika;
        std::string konto = stan.Konto_Biezace;
        ~Wyjscie_Z_Dziennika()
        {
            stan.Typ_Dziennika = typ;
            stan.Konto_Biezace = konto;
            std::string blad;
            if (!Blokada_Dziennika::Zwolnij(baza, wiersz, &blad)) {
                // An exception leaving a destructor would end the program, so a failure to show
                // the message is swallowed.
                try {
                    core::Pokaz_Blad(Komunikat_Blad_Zwolnienia(wiersz.nazw, blad));
                } catch (...) {
                    // Nothing more can be said from here.
                }
            }
        }
    } wyjscie{baza, stan, *wiersz};

    if (pokaz_menu)
        pokaz_menu();
    // The guard runs after this result is set, so a failed release is shown to the operator but
    // the caller still gets true. An empty `pokaz_menu` also gives true, with the lock taken and
    // released.
    return true;
}

}  // namespace registration
