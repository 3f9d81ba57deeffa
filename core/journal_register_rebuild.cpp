/*
 * Refills FJ_DKSI in one transaction: a delete, then inserts whose order follows the account query
 * and a fixed table of switches. The accounts are read into memory to the end before the first
 * insert, and the layout positions of each account likewise, so no cursor is open while rows are
 * written. Refusals and database errors are shown here, and the caller gets only the result.
 */
#include "core/journal_register_rebuild.h"

#include "core/data_module.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace db = platform::db;
namespace txt = platform::text;

namespace core {

bool Przebuduj_Kartoteke_Dziennikow(TDataModule1& dm)
{
    if (dm.Blokada()) {
        Pokaz_Informacje(Komunikat_Blokady);
        return false;
    }
    const auto& s = dm.Stan();
    const std::string inne_konto = "." + std::string(24, ' ');
    try {
        db::Transaction tr(dm.IBDatabase1());
        tr.execute("delete from FJ_DKSI where TYPR <> 'I'");
        const char* const wstaw = "insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values (?, ?, ?, 'N')";
        if (s.RFin == "T") {
            struct Konto {
                std::string konto, rejfin;
                // Empty when NUMUKL is null, which keeps "no layout" apart from a layout numbered
                // 0.
                std::optional<std::int64_t> uklad;
            };
            std::vector<Konto> konta;
            auto c = tr.query("select KONTO, REJFIN, NUMUKL from FJ_ZPLK where KONTO starting with '1' order by KONTO");
            while (c.next()) {
                const auto numukl = c["NUMUKL"];
                konta.push_back({c["KONTO"].text(), c["REJFIN"].text(),
                                 numukl.is_null() ? std::nullopt : std::optional<std::int64_t>(numukl.integer())});
            }
            c.close();
            const std::string nazwa = Nazwa_Dziennika("F");
            for (const auto& k : konta) {
                // Only the first letter counts, in either case: " a1" gives "A". Other kinds get
                // no journal, nor does an "A" account without a layout.
                const std::string rodzaj = txt::cut(txt::upper(txt::trim(k.rejfin)), 1);
                if (rodzaj == "Z") {
                    tr.execute(wstaw, {"F", k.konto, nazwa});
                } else if (rodzaj == "A" && k.uklad) {
                    std::vector<int> pozycje;
                    auto p = tr.query("select POZYC from FJ_ZPUK where NUMER = ? order by NUMER, POZYC", {*k.uklad});
                    while (p.next())
                        pozycje.push_back(int(p[0].integer()));
                    p.close();
                    // Trimmed first so that the slash follows the account directly: "101  " with
                    // position 3 gives "101/03".
                    for (int poz : pozycje)
                        tr.execute(wstaw, {"F", txt::fit(txt::trim(k.konto) + "/" + Dwie_Cyfry(poz), 25), nazwa});
                }
            }
        }
        // Holds pointers to the switches, not copies. The order of the entries is the order of the
        // inserts.
        const std::pair<const char*, const Tekst<1>*> pozostale[] = {
            {"S", &s.RSpr}, {"H", &s.RHan}, {"Z", &s.RZak}, {"U", &s.RUsl},
            {"R", &s.RRoz}, {"P", &s.RPoz}, {"D", &s.RDet}};
        for (const auto& [typ, przelacznik] : pozostale)
            if (*przelacznik == "T")
                tr.execute(wstaw, {typ, inne_konto, Nazwa_Dziennika(typ)});
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return false;
    }
}

}  // namespace core
