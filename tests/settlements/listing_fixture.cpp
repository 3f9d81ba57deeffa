/*
 * Fills a newly attached database with a small ledger, pins the current date and, for the window
 * tests, puts a script of steps in place of modal dialogs. Ksiegi_Wykazu::SetUp writes the
 * accounts, contractors, opening balance and documents, the last through Dokument.
 * Okna_Wykazu::SetUp runs it first and then builds a context over the same database and stan, so a
 * window and its test see one shared state. A test queues its steps before opening a window, and
 * both TearDown methods undo the setup in reverse.
 */
#include "listing_fixture.h"

#include "core/exchange_records.h"
#include "platform/text/text.h"
#include "test_support.h"

namespace settlements_tests {

namespace db = platform::db;

// Writes one row to FJ_DOK and one per Linia to FJ_ZAP of the same month. The two are tied by
// numewi, which starts again in each month's tables: months 2 and 3 both hold numbers 1 and 2. The
// numpoz argument goes to the document row, while each line carries its own.
void Ksiegi_Wykazu::Dokument(int m, int numewi, const char* typrej, const char* kontow, int numdok, int numpoz,
                             int dzien, const char* doktyp, const char* doknum, const char* opis1, const char* k_ad1,
                             const char* terdat, const std::string& opis2, const std::vector<Linia>& linie)
{
    // The month is part of the table name, and SQL cannot bind an identifier, so it is joined into
    // the text while the values stay parameters. A null terdat becomes an empty parameter instead
    // of a parsed date.
    Wykonaj(*baza,
            "insert into FJ_DOK" + std::to_string(m) +
                " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS1, K_AD1, TERDAT, OPIS2, NUMEWI) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {typrej, kontow, numdok, numpoz, dzien, doktyp, doknum, opis1, k_ad1,
             terdat ? db::Param(QDate::fromString(terdat, Qt::ISODate)) : db::Param(), opis2, numewi});
    for (const auto& l : linie)
        Wykonaj(*baza,
                "insert into FJ_ZAP" + std::to_string(m) +
                    " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, ?)",
                {numewi, l.numpoz, l.strona, l.konto, K(l.kwota), K(l.kworo)});
}

void Ksiegi_Wykazu::SetUp()
{
    // The date is pinned before anything else is prepared, and it lies inside the accounting month
    // set below.
    core::Ustaw_Dzisiaj_Dla_Testow(QDate(2024, 3, 20));
    plik = tests::schema_database_file();
    db::ConnectParams p;
    p.name = plik.string();
    baza = db::Database::attach(p);
    db::Database& b = *baza;
    // An update, not an insert: the schema database must already hold the row with LP = 1. The
    // year and month are repeated in stan below and must agree with it.
    Wykonaj(b, "update FJ_BAZA set ROK = 24, MIE = 3, ILE = 1, OBRO = 'N' where LP = 1");
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 3;
    stan.Miesiac_Roboczy = 3;
    stan.Obro = "N";

    // 201 alone has RODZAJ R. The account check accepts it and refuses 202, which has B, so
    // changing these letters changes the messages the window tests expect.
    for (auto [konto, nazwa, rodzaj] : {std::tuple{"130", "Rachunek bieżący", "B"},
                                        std::tuple{"201", "Rozrachunki z odbiorcami", "R"},
                                        std::tuple{"202", "Rozliczenia inne", "B"},
                                        std::tuple{"401", "Zużycie materiałów", "B"},
                                        std::tuple{"700", "Sprzedaż", "B"}})
        Wykonaj(b, "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values (?, ?, '1', ?, 0, 'N')",
                {konto, nazwa, rodzaj});
    for (auto [konto, nazwa] : {std::pair{"201/00001", "Alfa Sp. z o.o."}, std::pair{"201/00002", "Beta S.A."},
                                std::pair{"201/00003", "Gamma Sp.j."}})
        Wykonaj(b, "insert into FJ_ROZR (KONTO, NAZWA, ADR_1, ADR_2, BANK_1, BANK_2) values (?, ?, '', '', '', '')",
                {konto, nazwa});

    struct Bo {
        int numzap;
        const char *konto, *wn, *ma, *ro, *opis, *terdat;
    };
    // Item 3 sits on 201 itself with no contractor part, and item 4 is the one entry under 202.
    // Item 2 has KWORO equal to its whole KWOMA of 500.00, whereas the others have 0.
    for (const Bo& z : {Bo{1, "201/00001", "300.00", "0", "0", "Saldo z 2023", "2024-01-15"},
                        Bo{2, "201/00002", "0", "500.00", "500.00", "", nullptr},
                        Bo{3, "201", "70.00", "0", "0", "Bez kontrahenta", nullptr},
                        Bo{4, "202/00001", "10.00", "0", "0", "", nullptr},
                        Bo{5, "2AB/00001", "5.00", "0", "0", "", nullptr}})
        Wykonaj(b, "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT) values (?, ?, ?, ?, ?, ?, ?)",
                {z.numzap, z.konto, K(z.wn), K(z.ma), K(z.ro), z.opis,
                 z.terdat ? db::Param(QDate::fromString(z.terdat, Qt::ISODate)) : db::Param()});

    Dokument(1, 1, "Z", ".", 5, 0, 10, "FV", "FV/1/2024", "Zakup usług", "ul. Polna 5", "2024-02-10", "",
             {{1, "W", "401", "500.00", "0"}, {1, "M", "201/00001", "500.00", "0"}});
    // The one document here with KONTOW other than a dot and with a non-zero NUMPOZ. Its first
    // line has 50.00 of 200.00 in KWORO, a partial amount.
    Dokument(2, 1, "F", "130", 2, 3, 14, "WB", "WB/2", "Zapłata", "", nullptr, "",
             {{1, "W", "201/00001", "200.00", "50.00"}, {1, "M", "130", "200.00", "0"}});
    Dokument(2, 2, "S", ".", 7, 0, 20, "FS", "FS/7/2024", "Sprzedaż", "", nullptr, "",
             {{1, "W", "201/00002", "300.00", "0"}, {1, "M", "700", "300.00", "0"}});
    Dokument(3, 1, "Z", ".", 9, 0, 3, "FV", "FV/9/2024", "Usługa", "", nullptr, "",
             {{1, "W", "401", "500.00", "0"}, {1, "M", "201/00002", "500.00", "0"}});
    // Both sides fall on the same contractor, so 201/00003 has turnover of 80.00 on each side and
    // a difference of zero.
    Dokument(3, 2, "S", ".", 10, 0, 5, "FS", "FS/10/2024", "Korekta", "", nullptr, "",
             {{1, "W", "201/00003", "80.00", "0"}, {1, "M", "201/00003", "80.00", "0"}});
    // Through month 3, 201/00001 has 300.00 + 200.00 on W and 500.00 on M, a difference of zero.
    // Counting this line by mistake would shift it by 999.00.
    Dokument(4, 1, "Z", ".", 11, 0, 2, "FV", "FV/11/2024", "", "", nullptr, "", {{1, "M", "201/00001", "999.00", "0"}});
    // FJ_DOK3 holds NUMEWI 1 and 2, so 99 matches no document.
    Wykonaj(b, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (99, 1, 'W', '201/00001', 77, 0)");
}

void Ksiegi_Wykazu::TearDown()
{
    // Google Test calls TearDown even after a fatal failure in SetUp, when baza may still be null.
    if (baza)
        baza->detach();
    core::Ustaw_Dzisiaj_Dla_Testow(QDate());
}

void Okna_Wykazu::SetUp()
{
    // The base comes first because the context below binds a reference to *baza.
    Ksiegi_Wykazu::SetUp();
    settlements::Tryb_Przywracania = false;
    stan.Start_Rozliczenia = "N";
    kontekst = std::make_unique<settlements::Kontekst_Rozrachunkow>(
        settlements::Kontekst_Rozrachunkow{*baza, stan, sprawdzanie, [] { return false; }, {}});
    // The returned number is the dialog's result. With no step queued the test is marked failed
    // and the window rejected, so an unexpected dialog cannot leave the run waiting for a user.
    przechwyc = std::make_unique<core::Przechwytywanie_Okien>([this](QDialog& okno) {
        if (kroki.empty()) {
            ADD_FAILURE() << "unexpected window " << okno.objectName().toStdString();
            return int(QDialog::Rejected);
        }
        // The step leaves the queue before it runs, so a window opened from inside it takes the
        // next step and not the same one again.
        auto krok = std::move(kroki.front());
        kroki.pop_front();
        return krok(okno);
    });
}

void Okna_Wykazu::TearDown()
{
    // A leftover step means that an expected window never opened, which would otherwise pass
    // unnoticed.
    EXPECT_TRUE(kroki.empty()) << "window steps left unused";
    przechwyc.reset();
    kontekst.reset();
    Ksiegi_Wykazu::TearDown();
}

// Prepares a one-row table with the cursor on that row and registers a picker that hands the row
// over at once. The account is fitted to 25 characters, the width of the KONTO column. The lambda
// runs later, when a window asks for the chart, so it takes numer by value; it also checks that
// the caller has switched on selection mode and given its own number.
void Okna_Wykazu::Wybierak_Planu(int numer, std::string konto)
{
    wybierak.t.clear();
    wybierak.t.append_row({platform::text::fit(konto, 25)});
    wybierak.t.first();
    kontekst->Wybieraki[core::Slownik::Plan_Kont] = [this, numer](QWidget*) {
        EXPECT_TRUE(stan.Tryb_Wyboru);
        EXPECT_EQ(stan.Nr_Wywolujacego, numer);
        EXPECT_TRUE(core::Przekaz_Wybor(stan, core::Slownik::Plan_Kont, wybierak));
    };
}

}  // namespace settlements_tests
