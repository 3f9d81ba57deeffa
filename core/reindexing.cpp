/*
 * Runs the statements of Kroki_Reindeksacji one after another on an attachment of its own and
 * reports progress through the caller's callbacks. Reindeksuj checks Blokada, asks for a login
 * when the database is on a server, attaches, then walks the steps in order. The first failing
 * statement ends the run, and what was committed before it stays in effect. A failed statement
 * that switches an index on gets one more attempt before the run ends.
 */
#include "core/reindexing.h"

#include "core/data_module.h"
#include "core/message_service.h"
#include "core/reindex_steps.h"
#include "platform/os/stop_signals.h"

#include <memory>

namespace db = platform::db;

namespace core {

namespace {

// The index switched by "ALTER INDEX <nazwa> ACTIVE", or empty for any other statement.
std::string wlaczany_indeks(const std::string& sql)
{
    const std::string poczatek = "ALTER INDEX ";
    const std::string koniec = " ACTIVE";
    // The blank that opens " ACTIVE" keeps "ALTER INDEX X1 INACTIVE" from matching. The size test
    // asks for at least one character between the two parts, so the length passed to substr below
    // cannot wrap round.
    if (sql.rfind(poczatek, 0) != 0 || sql.size() <= poczatek.size() + koniec.size() ||
        sql.compare(sql.size() - koniec.size(), koniec.size(), koniec) != 0)
        return {};
    return sql.substr(poczatek.size(), sql.size() - poczatek.size() - koniec.size());
}

void wykonaj(db::Database& baza, const std::string& sql)
{
    db::Transaction tr(baza);
    tr.execute(sql);
    tr.commit();
}

}  // namespace

std::string Komunikat_Nieaktywnego_Indeksu(std::string_view indeks)
{
    return "Indeks " + std::string(indeks) + " pozostał nieaktywny ... !!!";
}

Wynik_Reindeksacji Reindeksuj(TDataModule1& dm, const Postep_Reindeksacji& postep)
{
    // An empty std::function throws when called, so this and the tests on krok and po_kroku let a
    // caller leave any callback unset.
    auto pasek = [&](int p) {
        if (postep.pasek)
            postep.pasek(p);
    };
    if (dm.Blokada()) {
        Pokaz_Informacje(Komunikat_Blokady);
        return Wynik_Reindeksacji::Odmowa;
    }
    db::ConnectParams parametry = dm.IBDatabase1().params();
    if (dm.IBDatabase1().is_server()) {
        auto dane = Zapytaj_O_Logowanie_Administratora(parametry.name, "SYSDBA");
        if (!dane)
            return Wynik_Reindeksacji::Anulowana;
        parametry.user = dane->uzytkownik;
        parametry.password = dane->haslo;
        // The dialog's copy is overwritten once parametry holds the password; parametry's own copy
        // is wiped on both outcomes of the attach.
        dane->haslo.assign(dane->haslo.size(), '\0');
    }
    std::unique_ptr<db::Database> baza;
    try {
        baza = db::Database::attach(parametry);
    } catch (const std::exception& e) {
        parametry.password.assign(parametry.password.size(), '\0');
        Pokaz_Blad_Bazy(e);
        return Wynik_Reindeksacji::Blad;
    }
    // The password served this one attachment; the copy kept here is wiped.
    parametry.password.assign(parametry.password.size(), '\0');
    // The client library took the stop signals with the new attachment; the program's orderly
    // end takes them back.
    platform::os::reclaim_stop_signals();

    pasek(0);
    const auto& kroki = Kroki_Reindeksacji();
    const int n = int(kroki.size());
    for (int k = 1; k <= n; ++k) {
        const auto& krok = kroki[std::size_t(k - 1)];
        if (postep.krok)
            postep.krok(k, krok.opis);
        for (const auto& sql : krok.polecenia) {
            try {
                wykonaj(*baza, sql);
            } catch (const std::exception& e) {
                // The first error's text is kept because the run stops with Blad even if the
                // second attempt succeeds. The retry only tries to leave the index on; its own
                // failure adds the line naming the index.
                std::string komunikat = e.what();
                const std::string indeks = wlaczany_indeks(sql);
                if (!indeks.empty()) {
                    try {
                        wykonaj(*baza, sql);
                    } catch (const std::exception&) {
                        komunikat += "\r\r" + Komunikat_Nieaktywnego_Indeksu(indeks);
                    }
                }
                pasek(0);
                Pokaz_Blad_Bazy(komunikat);
                return Wynik_Reindeksacji::Blad;
            }
        }
        // Integer division rounds down: of 71 steps, step 1 gives 1, step 35 gives 49 and step 71
        // gives exactly 100.
        if (postep.po_kroku)
            postep.po_kroku(k, k * 100 / n);
    }
    pasek(100);
    Pokaz_Informacje(Komunikat_Reindeksacji);
    return Wynik_Reindeksacji::Zakonczona;
}

}  // namespace core
