/*
 * Writes the documents and accounts that the chooser tests read. `Ksiegi_Wyborow` first brings the
 * firm's data in the database and in the shared state into line, then adds accounts, a journal and
 * earlier turnovers, and passes each row of its document table to `Dodaj_Dokument`. The inserts go
 * straight to the month tables, so the turnovers in FJ_OBR are only those written here or by the
 * books' script.
 */
#include "chooser_fixture.h"

#include "core/routines.h"
#include "platform/text/text.h"
#include "save_helpers.h"

namespace db = platform::db;
namespace text = platform::text;

namespace tests {

// Stores the header first, because its NUMEWI ties the entries to it. The line {"100.00",
// "201/00001", "700", "300/01"} becomes three entries, W, M and V, each with 100.00 and NUMPOZ 1.
// Header and entries share one transaction.
std::int64_t Dodaj_Dokument(Ksiegi& k, const Dokument_Testowy& d, int miesiac)
{
    db::Transaction tr(*k.baza);
    // NUMEWI goes in as 0 and is read back through the returning clause; the entries below use the
    // value read back. DATDOK takes the bare day, DOKDAT the full date in 2024.
    auto c = tr.execute_returning(
        "insert into " + core::Tabela_DOK(miesiac) +
            " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_NAZ, TERDNI, OPIS1, OPIS2, KTO, "
            "NUMEWI) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'Jan Testowy', 0) returning NUMEWI",
        {std::string(d.litera), text::pad(d.kontow, 25), d.numdok, d.numpoz, d.dzien, std::string(d.doktyp),
         std::string(d.doknum), QDate(2024, miesiac, d.dzien), std::string(d.k_naz), std::string(d.opis1),
         d.opis2.empty() ? std::string(100, ' ') : d.opis2});
    c.next();
    const std::int64_t numewi = c[0].integer();
    c.close();
    int lp = 0;
    for (const Linia_Dokumentu& l : d.linie) {
        ++lp;
        // An empty account means the line has no entry on that side; the line still uses up its
        // number.
        for (const auto& [strona, konto] : {std::pair{"W", l.wn}, std::pair{"M", l.ma}, std::pair{"V", l.vat}}) {
            if (std::string(konto).empty())
                continue;
            tr.execute("insert into " + core::Tabela_ZAP(miesiac) +
                           " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, 0)",
                       {numewi, lp, std::string(strona), text::pad(konto, 25), Zl(l.kwota)});
        }
    }
    tr.commit();
    return numewi;
}

void Ksiegi_Wyborow(Ksiegi& k)
{
    k.Wykonaj("update FJ_BAZA set NZWPE1 = 'Gmina Testowa', NZWPE2 = 'Urząd Gminy', ADR1 = 'ul. Długa 1', "
              "ADR2 = '20-950 Lublin', NIP = '1234567890', REGON = '123456789', OBRO = 'N' where LP = 1");
    // `k.stan` was filled when `k` was constructed, before the update above, so the same values
    // are set here by hand.
    k.stan.nzwpe1 = "Gmina Testowa";
    k.stan.nzwpe2 = "Urząd Gminy";
    k.stan.adr1 = "ul. Długa 1";
    k.stan.adr2 = "20-950 Lublin";
    k.stan.nip = "1234567890";
    k.stan.regon = "123456789";
    k.stan.Obro = "N";

    k.Wykonaj("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) "
              "values ('700', 'Przychody', '1', 'B', 0, 'N')");
    k.Wykonaj("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) "
              "values ('150', 'Krótkoterminowe papiery', '1', 'B', 0, 'Z')");
    k.Wykonaj("insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('F', '150', 'Papiery', 'N')");
    // For account 101 these give 1000.00 + 200.00 - 50.00 = 1150.00, the opening balance the tests
    // expect of cash report 1.
    k.Wykonaj("insert into FJ_OBR (KONTO, SUMOB01, SUMOB21, SUMOB22) values ('101', 1000.00, 200.00, 50.00)");
    k.Wykonaj("insert into FJ_OBR (KONTO, SUMOB01) values ('135/02', 70.00)");

    const std::string eur = Opis_Walutowy("4,25");
    // Journal F/101 has no number 4 on purpose of the empty report case, and document 5/2 has no
    // line on 101 at all. The two documents with `eur` carry the rate 4,25.
    const std::vector<Dokument_Testowy> dokumenty = {
        {"S", ".", 1, 0, 4, {{"100.00", "201/00001", "700", "300/01"}, {"23.00", "201/00001", "221"}}, {}, "FV",
         "FV/1/2024", "Sprzedaż usług", "Alfa Sp. z o.o."},
        {"S", ".", 2, 0, 6, {{"100.00", "201/00001", "201/00001"}, {"-100.00", "700", "201/00002"}}},
        {"S", ".", 3, 0, 8, {{"12345678.91", "201-01/00007", "700"}}},
        {"S", ".", 4, 0, 9, {{"10.00", "201/00002", "700"}}, eur},
        {"F", "101", 1, 1, 2, {{"300.00", "101", "700"}}},
        {"F", "101", 1, 2, 3, {{"120.00", "401", "101"}}},
        {"F", "101", 1, 3, 3, {{"25.00", "101", "700"}, {"15.00", "401", "101"}}},
        {"F", "101", 2, 1, 5, {{"500.00", "101", "201/00001"}}, {}, "WB", "KP/7", "Wpłata od odbiorcy",
         "Odbiorca Pierwszy"},
        {"F", "101", 2, 2, 5, {{"80.00", "401", "101"}}},
        {"F", "101", 2, 3, 7, {{"1000.00", "130", "101"}}},
        {"F", "101", 3, 1, 9, {{"10.00", "101", "700"}}},
        {"F", "101", 3, 2, 9, {{"100.00", "101", "700"}}, eur},
        {"F", "101", 5, 1, 10, {{"-20.00", "101", "700"}}},
        {"F", "101", 5, 2, 10, {{"60.00", "130", "700"}}},
        {"F", "130", 1, 1, 4, {{"10.00", "130", "700"}}},
        {"F", "150", 1, 1, 4, {{"10.00", "150", "700"}}},
        {"F", "135/02", 1, 1, 4, {{"50.00", "135/02", "201/00001"}, {"20.00", "135/01", "135/02"}}},
    };
    for (const Dokument_Testowy& d : dokumenty)
        Dodaj_Dokument(k, d);
    // The constructor of `Ksiegi` opened the check before accounts 700 and 150 existed, so it is
    // opened again over the full chart.
    if (!k.sprawdzanie.Otworz_Zapytania(*k.baza))
        throw std::runtime_error("account check dictionaries did not open");
}

}  // namespace tests
