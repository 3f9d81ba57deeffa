/*
 * Fills the test books by writing documents straight into the month tables, so that the expected
 * totals follow from amounts listed here. Ksiegi_Wydruku prepares settings, accounts and the base
 * documents, and the Dodaj functions add special cases on top of them. It has to run first, since
 * Dodaj_S6 uses account 888, which it creates. Documents all pass through Zapisz_Dokument, while
 * Otworz_Dziennik chooses the journal and month that the code under test sees as open.
 */
#include "journal_printout_fixture.h"

#include "core/routines.h"
#include "platform/text/text.h"
#include "save_helpers.h"

namespace db = platform::db;
namespace text = platform::text;

namespace tests {

// Writes one document header and its entries in a single transaction. Accounts are padded to 25
// characters, and an empty opis2 is stored as 100 spaces. The year is fixed at 2024, so dzien must
// exist in that month.
void Zapisz_Dokument(Ksiegi& k, int miesiac, const Naglowek_Testowy& n, const std::vector<Zapis_Testowy>& zapisy)
{
    db::Transaction tr(*k.baza);
    auto c = tr.execute_returning(
        "insert into " + core::Tabela_DOK(miesiac) +
            " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, TERDNI, OPIS1, OPIS2, KTO, NUMEWI) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0) returning NUMEWI",
        {std::string(n.litera), text::pad(n.kontow, 25), n.numdok, n.numpoz, n.dzien, std::string(n.doktyp),
         std::string(n.doknum), QDate(2024, miesiac, n.dzien), std::string(n.opis1),
         n.opis2.empty() ? std::string(100, ' ') : n.opis2, std::string(n.kto)});
    c.next();
    // NUMEWI is inserted as 0 and read back as stored; the entries carry this number to belong to
    // their header.
    const std::int64_t numewi = c[0].integer();
    c.close();
    for (const Zapis_Testowy& z : zapisy)
        tr.execute("insert into " + core::Tabela_ZAP(miesiac) +
                       " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, 0)",
                   {numewi, z.numpoz, std::string(z.strona), text::pad(z.konto, 25), Zl(z.kwota)});
    tr.commit();
}

void Ksiegi_Wydruku(Ksiegi& k)
{
    k.Wykonaj("update FJ_BAZA set KWY = '130', OBRO = 'N' where LP = 1");
    // The settings live both in FJ_BAZA and in k.stan, so the two are changed together.
    k.stan.kwy = "130";
    k.stan.Obro = "N";
    k.Wykonaj("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) "
              "values ('700', 'Przychody', '1', 'B', 0, 'N')");
    k.Wykonaj("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) "
              "values ('888', 'Konto nieznanego rodzaju', '1', 'X', 0, 'N')");

    // The account check sees the chart as it now stands.
    k.sprawdzanie.Otworz_Zapytania(*k.baza);

    // January and February feed the cumulative turnovers: 100,00 and 200,00 on balance accounts
    // plus 10,00 off-balance, together 310,00.
    Zapisz_Dokument(k, 1, {.dzien = 10}, {{1, "M", "201/00001", "100.00"}, {1, "W", "401", "100.00"}});
    Zapisz_Dokument(k, 2, {.dzien = 10},
                    {{1, "M", "700", "200.00"}, {1, "W", "401", "200.00"}, {2, "M", "976", "10.00"},
                     {2, "W", "975", "10.00"}});
    // "M" is the credit side and "W" the debit side. "V" entries repeat the amount for a VAT
    // account and do not enter the listing totals: this document adds 1 000 + 230 + 50 = 1 280,00
    // to each side.
    Zapisz_Dokument(k, 3,
                    {.numdok = 1, .dzien = 5, .doktyp = "FV", .doknum = "FV/1/2024", .opis1 = "Sprzedaż usług"},
                    {{1, "M", "700", "1000.00"},
                     {1, "V", "300/01", "1000.00"},
                     {1, "W", "201/00001", "1000.00"},
                     {2, "M", "221", "230.00"},
                     {2, "V", "300/00", "230.00"},
                     {2, "W", "201/00001", "230.00"},
                     {3, "M", "976", "50.00"},
                     {3, "W", "975", "50.00"}});
    // Number 4 is dated the 6th, so number order and date order differ. Its single "V" entry is
    // listed but adds nothing to the totals.
    Zapisz_Dokument(k, 3, {.numdok = 4, .dzien = 6, .doktyp = "FV", .doknum = "FV/4", .opis1 = "Tylko VAT"},
                    {{4, "V", "300/01", "23.00"}});
    Zapisz_Dokument(k, 3,
                    {.numdok = 2, .dzien = 7, .doktyp = "WZ", .doknum = "WZ/7", .opis1 = "Korekta", .kto = "Ewa Żak"},
                    {{1, "M", "201/00002", "100.00"}, {1, "W", "401", "100.00"}});
    Zapisz_Dokument(k, 3, {.numdok = 3, .dzien = 7, .doktyp = "PK", .doknum = "PK/3", .opis1 = "Pozabilansowe"},
                    {{1, "M", "976", "40.00"}, {1, "W", "975", "40.00"}});
}

// Clears the list first, so a second call does not pile up rows. Journal S leaves it empty; F gets
// one row, whose name later appears in the titles.
void Otworz_Dziennik(Ksiegi& k, registration::Lista_Dziennikow& lista, const std::string& litera,
                     const std::string& konto, int miesiac)
{
    Ustaw_Dziennik(k, {litera, konto, litera == "F" ? "Z" : ""}, miesiac);
    lista.Wyczysc();
    if (litera == "F")
        lista.Dodaj(text::pad(konto, 25), konto == "130" ? "Rachunek bieżący" : "Kasa", "Z", {});
}

// One side is off-balance (975) and the other is not (999), so a listing of balance accounts alone
// ends unequal.
void Dodaj_S5(Ksiegi& k)
{
    Zapisz_Dokument(k, 3, {.numdok = 5, .dzien = 8, .doknum = "PK/5"}, {{1, "M", "975", "5.00"}, {1, "W", "999", "5.00"}});
}

// Account 888 has the kind "X", which the balance summary leaves out, while the 7,00 on 401 is
// counted.
void Dodaj_S6(Ksiegi& k)
{
    Zapisz_Dokument(k, 3, {.numdok = 6, .dzien = 8, .doknum = "PK/6"}, {{1, "M", "401", "7.00"}, {1, "W", "888", "7.00"}});
}

// The rate travels in opis2. At "4,25" the 100,00 counts as 425,00 in the totals; a text such as
// "4,2x" makes the printout's Start throw.
void Dodaj_S7(Ksiegi& k, const std::string& kurs)
{
    Zapisz_Dokument(k, 3, {.numdok = 7, .dzien = 9, .doknum = "PK/7", .opis2 = Opis_Walutowy(kurs)},
                    {{1, "M", "201/00002", "100.00"}, {1, "W", "401", "100.00"}});
}

// Statements 5/1 and 5/2 share number and date and differ in numpoz; 6/1 is a week later. The
// first entry pair has accounts of the 130 group on both sides.
void Dodaj_Wyciagi(Ksiegi& k)
{
    const Naglowek_Testowy wb{.litera = "F", .kontow = "130", .numdok = 5, .numpoz = 1, .dzien = 12, .doktyp = "WB",
                              .doknum = "WB/5"};
    Zapisz_Dokument(k, 3, wb,
                    {{1, "M", "130-02", "500.00"}, {1, "W", "130-01", "500.00"}, {2, "M", "130", "300.00"},
                     {2, "W", "401", "300.00"}});
    auto drugi = wb;
    drugi.numpoz = 2;
    Zapisz_Dokument(k, 3, drugi, {{1, "M", "201/00001", "120.00"}, {1, "W", "130", "120.00"}});
    auto szosty = wb;
    szosty.numdok = 6;
    szosty.dzien = 19;
    szosty.doknum = "WB/6";
    Zapisz_Dokument(k, 3, szosty, {{1, "M", "130", "80.00"}, {1, "W", "401", "80.00"}});
}

}  // namespace tests
