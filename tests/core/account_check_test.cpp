// The account check over a small set of dictionaries in an embedded database.
#include "core/account_check.h"
#include "core/message_service.h"
#include "platform/text/text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using core::Sprawdzanie_Konta;
using core::Wyniki_Konta;

namespace {

// The tests compare these texts whole with Komunikat_Konta, so their uneven spacing counts:
// Brak_Kontrahenta has two spaces before its dots, Bledny_Uklad has none. Evening out a space here
// alone makes the rows that expect the text fail.
const std::string Brak_Konta = "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!";
const std::string Nie_Rozrachunkowe = "Konto nie jest Kontem Rozrachunkowym ... !!!";
const std::string Brak_Analityki = "Brak Analityki do Rozrachunku ... !!!";
const std::string Brak_Kontrahenta = "Brak Kontrahenta w Kartotece Kontrahentów  ... !!!";
const std::string Zbedny_Uklad = "Zbędny Układ Kalkulacyjny ... !!!";
const std::string Brak_Ukladu = "Brak Układu Kalkulacyjnego ... !!!";
const std::string Bledny_Uklad = "Błędny układ kalkulacyjny... !!!";
const std::string Brak_Separatora = "Błedna struktura Konta  ... brak znaku separatora [-] !!!";
const std::string Bledna_Klasyfikacja =
    "Błędna Klasyfikacja [Wydatków/Dochodów] Budżetowych, lub zła Struktura Konta  ... !!!";

// 60 characters each, with Polish letters: their joined description must be cut to 100 characters.
const std::string Dluga_Nazwa_Konta = "Rozrachunki z tytułu świadczeń zleconych przez jednostki żło";
// Joined by "-" the two names take 60 + 1 + 60 = 121 characters, so the cut at 100 keeps the whole
// account name and the first 39 characters of this one. The Polish letters take two bytes each in
// UTF-8, so a cut counted in bytes would give a shorter text.
const std::string Dluga_Nazwa_Kontrahenta = "Przedsiębiorstwo Handlowo-Usługowe Źródło Łąka spółka z o.o.";

// The rows form chains that the checks follow: NUMUKL in the chart leads to a layout in FJ_ZPUK,
// KONTO to a structure in FJ_STRU, and the structure's TYPS to FJ_BWYD ("W") or FJ_BDOC ("D"). The
// names found on the way make up the expected descriptions, so a changed name must be changed in
// the tests too.
void Wypelnij_Slowniki(platform::db::Database& db)
{
    platform::db::Transaction tr(db);
    // With RODZAJ "R" the part after "/" is a contractor's number, as in 201/12; with a NUMUKL
    // other than 0 it is a layout code, as in 400/5. An account with "B" and 0 takes neither, so
    // 202/5 and 101/05 are both refused, with different messages.
    const std::vector<platform::db::Params> plan = {
        {"101", "Kasa", "B", 0, "Z"},
        {"130", "Rachunek bieżący", "B", 2, "A"},
        {"140", "Środki pieniężne w drodze", "B", 0, "N"},
        {"201", "Rozrachunki z odbiorcami", "R", 0, "N"},
        {"202", "Rozliczenia inne", "B", 0, "N"},
        {"203", Dluga_Nazwa_Konta, "R", 0, "N"},
        {"221", "Należności budżetowe", "R", 0, "N"},
        {"400", "Koszty rodzajowe", "B", 1, "N"},
    };
    for (const auto& p : plan)
        tr.execute("insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL, REJFIN) values (?, ?, ?, ?, ?)", p);
    // NUMER answers to NUMUKL and POZYC to the code after "/": 400/5 reaches layout 1, position 5,
    // and 130-01-4210-05/03 reaches layout 2, position 3.
    tr.execute("insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (?, ?, ?)", {1, 5, "Usługi obce"});
    tr.execute("insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (?, ?, ?)", {2, 3, "Zadanie trzecie"});
    // The number is stored padded to five digits, so the check has to turn 201/12 into 201/00012
    // before it can find this row.
    tr.execute("insert into FJ_ROZR (KONTO, NAZWA) values (?, ?)", {"201/00012", "Firma Alfa"});
    tr.execute("insert into FJ_ROZR (KONTO, NAZWA) values (?, ?)", {"221/00007", "Urząd Beta"});
    tr.execute("insert into FJ_ROZR (KONTO, NAZWA) values (?, ?)", {"203/00001", Dluga_Nazwa_Kontrahenta});
    const char* struktura =
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values (?, ?, ?, ?, ?, ?, ?)";
    // Positions count from 1. In 130-01-4210-05/03 the chapter "01" starts at 5, the paragraph
    // "4210" at 8, the item "05" at 13, the "/" stands at 15, and the whole account has 17
    // characters, which is DLUG.
    tr.execute(struktura, {"130", 5, 8, 13, 15, "W", 17});
    // DLUG 0 asks for no particular length: 221-02-0690-01/7 passes with its contractor number
    // typed as one digit.
    tr.execute(struktura, {"221", 5, 8, 13, 15, "D", 0});
    // Positions the structure editor let through unchecked: before, at and beyond the account.
    tr.execute(struktura, {"140", 0, 40, -3, 0, "W", 0});
    // The three key columns hold the pieces that the structure cuts out of the account, here 01,
    // 4210 and 05. The description takes NAZWA1 and then NAZWA2.
    tr.execute("insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2) values (?, ?, ?, ?, ?)",
               {"01", "4210", "05", "Administracja", "Zakup materiałów"});
    tr.execute("insert into FJ_BDOC (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2) values (?, ?, ?, ?, ?)",
               {"02", "0690", "01", "Dochody", "Wpływy z opłat"});
    // The key is in upper case, and KontoRvOk expects "rej1/99" to find it as well.
    tr.execute("insert into FJ_REJV (KONTO, NAZWA) values (?, ?)", {"REJ1", "Rejestr sprzedaży"});
    // The commit has to come before SetUp opens its snapshot, which shows the rows as they stood
    // at that moment.
    tr.commit();
}

// The results by name, so that table rows name only what matters to them.
std::string Wynik(const Wyniki_Konta& w, const std::string& nazwa)
{
    const std::map<std::string, std::string> pola = {
        {"Rodzaj_Konta", w.Rodzaj_Konta},
        {"Rejfin_Konta", w.Rejfin_Konta},
        {"Konto_Syntetyczne", w.Konto_Syntetyczne},
        {"Konto_Z_Kodem", w.Konto_Z_Kodem},
        {"Konto_Kasowe", w.Konto_Kasowe},
        {"Typ_Struktury", w.Typ_Struktury},
        {"Konto_Proste", w.Konto_Proste ? "true" : "false"},
    };
    // A misspelt name must throw: many rows expect an empty result, and returning "" for an
    // unknown name would let them pass without checking anything.
    const auto it = pola.find(nazwa);
    if (it == pola.end())
        throw std::invalid_argument("no result " + nazwa);
    return it->second;
}

// One filled database serves the whole suite, while gtest builds a new fixture, and with it new
// results and a new checker, for each test. A test that changes the dictionaries must therefore
// put them back, as SnapshotSeesNewRowsOnlyAfterReopening does.
class AccountCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suite owns this raw pointer until TearDownTestSuite deletes it. The path kept in
        // file_ lets a test attach a second connection to the same database.
        db_ = tests::schema_database(&file_).release();
        Wypelnij_Slowniki(*db_);
    }
    static void TearDownTestSuite()
    {
        // By now the last test's fixture, with its checker, has been destroyed, so no checker of
        // this suite outlives the database it was opened on.
        delete db_;
        db_ = nullptr;
    }
    // Without an open snapshot the checks throw Zapytania_Zamkniete, so a failed opening ends the
    // test here.
    void SetUp() override { ASSERT_TRUE(sprawdzanie.Otworz_Zapytania(*db_)); }

    static inline platform::db::Database* db_ = nullptr;
    static inline std::filesystem::path file_;
    // The checker writes its results into this object, so it must be declared before sprawdzanie:
    // members are built in order of declaration and destroyed in reverse.
    Wyniki_Konta wyniki;
    Sprawdzanie_Konta sprawdzanie{wyniki};
};

// One account with what Konto_OK must return and leave behind. Results that matter to a single row
// go by name into inne; those left out are not checked.
struct Przypadek {
    std::string konto;
    bool tryb_opisu;
    bool wynik;
    std::string komunikat;
    std::string opis;
    std::map<std::string, std::string> inne = {};
};

TEST_F(AccountCheck, KontoOkTable)
{
    // The rows for 130-01.4210-05/03 show what Tryb_Opisu changes. Character 7, just before the
    // paragraph at 8, is "." instead of a separator. Normally the check stops there, with the
    // account and layout names alone in the description; with Tryb_Opisu it still reports the
    // separator and returns false, but goes on to add both classification names.
    const std::vector<Przypadek> przypadki = {
        {"101", false, true, "", "Kasa",
         {{"Konto_Kasowe", "T"}, {"Rejfin_Konta", "Z"}, {"Konto_Syntetyczne", "101"}, {"Rodzaj_Konta", "B"}}},
        {"999", false, false, Brak_Konta, ""},
        {"299", false, false, Brak_Konta, ""},
        {"201/12", false, true, "", "Rozrachunki z odbiorcami-Firma Alfa", {{"Rodzaj_Konta", "R"}}},
        {"201/99", false, false, Brak_Kontrahenta, "Rozrachunki z odbiorcami"},
        {"201", false, false, Brak_Analityki, "Rozrachunki z odbiorcami"},
        {"202/5", false, false, Nie_Rozrachunkowe, "Rozliczenia inne"},
        {"101/05", false, false, Zbedny_Uklad, "Kasa"},
        {"400", false, false, Brak_Ukladu, "Koszty rodzajowe"},
        {"400/5", false, true, "", "Koszty rodzajowe-Usługi obce", {{"Konto_Z_Kodem", "400/05"}}},
        {"400/7", false, false, Bledny_Uklad, "Koszty rodzajowe"},
        {"400/A1", false, false, Bledny_Uklad, "Koszty rodzajowe"},
        {"130-01-4210-05/03", false, true, "", "Rachunek bieżący-Zadanie trzecie-Administracja-Zakup materiałów",
         {{"Typ_Struktury", "W"}, {"Konto_Z_Kodem", "130/03"}, {"Konto_Syntetyczne", "130"},
          {"Rejfin_Konta", "A"}, {"Konto_Kasowe", "T"}}},
        {"130-01-4210-06/03", false, false, Bledna_Klasyfikacja, "Rachunek bieżący-Zadanie trzecie-Administracja"},
        {"130-01.4210-05/03", false, false, Brak_Separatora, "Rachunek bieżący-Zadanie trzecie"},
        {"130-01.4210-05/03", true, false, Brak_Separatora,
         "Rachunek bieżący-Zadanie trzecie-Administracja-Zakup materiałów"},
        // Without the code the layout rule fails and the account is shorter than the structure's
        // length: the description is stored, the classification does not match.
        {"130-01-4210-05", true, false, Bledna_Klasyfikacja, "Rachunek bieżący-Administracja-Zakup materiałów"},
        {"130-01-4210-05", false, false, Brak_Ukladu, "Rachunek bieżący"},
        {"221-02-0690-01/7", false, true, "", "Należności budżetowe-Urząd Beta-Dochody-Wpływy z opłat",
         {{"Typ_Struktury", "D"}, {"Rodzaj_Konta", "R"}, {"Konto_Syntetyczne", ""}}},
        {"140-01-4210-05", false, false, Brak_Separatora, "Środki pieniężne w drodze"},
        {"140-01-4210-05", true, false, Bledna_Klasyfikacja, "Środki pieniężne w drodze"},
        {"203/1", false, true, "",
         platform::text::cut(Dluga_Nazwa_Konta + "-" + Dluga_Nazwa_Kontrahenta, 100)},
        {"rachunek", false, false, Brak_Konta, ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.konto + (p.tryb_opisu ? " (Tryb_Opisu)" : ""));
        // Assigning a fresh value keeps the object the checker works on and drops what the
        // previous row left, Tryb_Opisu included, so the mode has to be set after this line.
        wyniki = Wyniki_Konta{};
        wyniki.Tryb_Opisu = p.tryb_opisu;
        EXPECT_EQ(sprawdzanie.Konto_OK(p.konto), p.wynik);
        EXPECT_EQ(wyniki.Komunikat_Konta, p.komunikat);
        EXPECT_EQ(wyniki.Opis_Konta, p.opis);
        for (const auto& [nazwa, wartosc] : p.inne)
            EXPECT_EQ(Wynik(wyniki, nazwa), wartosc) << nazwa;
    }
}

TEST_F(AccountCheck, EmptyAccountKeepsEarlierResultsAndFailedLookupClearsThem)
{
    ASSERT_TRUE(sprawdzanie.Konto_OK("101"));
    const Wyniki_Konta po_101 = wyniki;

    // A blank account is accepted and clears the message, but the results of 101 stay, so a caller
    // cannot take a true answer as proof that they belong to the account just checked.
    EXPECT_TRUE(sprawdzanie.Konto_OK("   "));
    EXPECT_EQ(wyniki.Komunikat_Konta, "");
    EXPECT_EQ(wyniki.Opis_Konta, po_101.Opis_Konta);
    for (const char* nazwa : {"Rodzaj_Konta", "Rejfin_Konta", "Konto_Syntetyczne", "Konto_Z_Kodem", "Konto_Kasowe"})
        EXPECT_EQ(Wynik(wyniki, nazwa), Wynik(po_101, nazwa)) << nazwa;

    // This account also fills Typ_Struktury ("W"), so the failed lookup that follows has something
    // to clear there too.
    ASSERT_TRUE(sprawdzanie.Konto_OK("130-01-4210-05/03"));
    EXPECT_FALSE(sprawdzanie.Konto_OK("999"));
    EXPECT_EQ(wyniki.Komunikat_Konta, Brak_Konta);
    EXPECT_EQ(wyniki.Opis_Konta, "");
    for (const char* nazwa :
         {"Rodzaj_Konta", "Rejfin_Konta", "Konto_Syntetyczne", "Konto_Z_Kodem", "Konto_Kasowe", "Typ_Struktury"})
        EXPECT_EQ(Wynik(wyniki, nazwa), "") << nazwa;
}

// The registration's copy follows each "set" of the description while Kopiuj_Opis is on, never a
// description only stored, and no check empties it.
TEST_F(AccountCheck, DescriptionCopyFollowsOnlySetDescriptions)
{
    wyniki.Kopiuj_Opis = true;
    ASSERT_TRUE(sprawdzanie.Konto_OK("201/12"));
    EXPECT_EQ(wyniki.Opis_Konta_Kopia, "Rozrachunki z odbiorcami-Firma Alfa");

    // The wrong item "06" is refused after "Administracja" has been stored in Opis_Konta. That
    // last step only stores the text, so the copy stops one name earlier.
    EXPECT_FALSE(sprawdzanie.Konto_OK("130-01-4210-06/03"));
    EXPECT_EQ(wyniki.Opis_Konta, "Rachunek bieżący-Zadanie trzecie-Administracja");
    EXPECT_EQ(wyniki.Opis_Konta_Kopia, "Rachunek bieżący-Zadanie trzecie");

    // A failed lookup empties Opis_Konta, yet the copy keeps the text of the check before it.
    EXPECT_FALSE(sprawdzanie.Konto_OK("999"));
    EXPECT_EQ(wyniki.Opis_Konta_Kopia, "Rachunek bieżący-Zadanie trzecie");

    // With copying off, 400/5 gets a description of its own and the copy still holds the one from
    // 130.
    wyniki.Kopiuj_Opis = false;
    ASSERT_TRUE(sprawdzanie.Konto_OK("400/5"));
    EXPECT_EQ(wyniki.Opis_Konta_Kopia, "Rachunek bieżący-Zadanie trzecie");
}

TEST_F(AccountCheck, KontoOkZest)
{
    // poprzednie is an account checked first on the same results, so that a row can show what the
    // second check clears; when empty, the row starts from fresh results.
    struct Zest {
        std::string poprzednie;
        std::string konto;
        std::map<std::string, std::string> oczekiwane;
    };
    // Konto_Proste is false for 130 and 221, which have a row in FJ_STRU, and true for 400 and
    // 999, which have none; the "-" in 999-01 does not change that. The settlement account 221
    // leaves Konto_Syntetyczne and Rejfin_Konta empty, although its REJFIN in the chart is "N".
    const std::vector<Zest> przypadki = {
        {"", "130-01-4210-05/03",
         {{"Konto_Proste", "false"}, {"Rejfin_Konta", "A"}, {"Konto_Z_Kodem", "130/03"},
          {"Konto_Syntetyczne", "130"}}},
        {"", "400/05", {{"Konto_Proste", "true"}, {"Konto_Syntetyczne", "400"}, {"Konto_Z_Kodem", "400/05"}}},
        // No normalisation here: the code is taken as typed.
        {"", "400/5", {{"Konto_Z_Kodem", "400/5 "}}},
        {"", "221-02-0690-01/00007",
         {{"Konto_Proste", "false"}, {"Rodzaj_Konta", "R"}, {"Konto_Syntetyczne", ""}, {"Rejfin_Konta", ""}}},
        {"400/05", "999",
         {{"Konto_Proste", "true"}, {"Rodzaj_Konta", ""}, {"Rejfin_Konta", ""}, {"Konto_Syntetyczne", ""},
          {"Konto_Z_Kodem", ""}}},
        {"130-01-4210-05/03", "999-01", {{"Konto_Proste", "true"}, {"Rejfin_Konta", ""}}},
    };
    for (const Zest& p : przypadki) {
        SCOPED_TRACE(p.poprzednie + " then " + p.konto);
        wyniki = Wyniki_Konta{};
        if (!p.poprzednie.empty()) {
            ASSERT_TRUE(sprawdzanie.Konto_OK_Zest(p.poprzednie));
        }
        // Unlike Konto_OK, this check returns true without a message even for the unknown 999; the
        // emptied results are the sign that nothing was found.
        EXPECT_TRUE(sprawdzanie.Konto_OK_Zest(p.konto));
        EXPECT_EQ(wyniki.Komunikat_Konta, "");
        for (const auto& [nazwa, wartosc] : p.oczekiwane)
            EXPECT_EQ(Wynik(wyniki, nazwa), wartosc) << nazwa;
    }
}

TEST_F(AccountCheck, KontoRvOk)
{
    const std::string Brak_Ukladu_RV = "Brak Układu Kalkulacyjnego dla Rejestru VAT ... !!!";
    const std::string Brak_Rejestru = "Brak Rejestru VAT o takim symbolu w Kartotece Rejestrów VAT ... !!!";
    const std::string Zly_Kod = "Brak Układu Kalkulacyjnego o takim symbolu do Rejestru VAT  ... !!!";
    // Codes 1, 12, 30 and 99 pass although Wypelnij_Slowniki adds no layout position for them,
    // while 21, an empty code and codes with "_" are refused. REJ9/12 pairs a good code with an
    // unknown register, so its message can come from the register alone.
    const std::vector<std::pair<std::string, std::string>> przypadki = {
        {"", ""},
        {"REJ1", Brak_Ukladu_RV},
        {"REJ9/12", Brak_Rejestru},
        {"REJ1/12", ""},
        {"rej1/99", ""},
        {"REJ1/1", ""},
        {"REJ1/30", ""},
        {"REJ1/21", Zly_Kod},
        {"REJ1/", Zly_Kod},
        {"REJ1/1_", Zly_Kod},
        {"REJ1/_", Zly_Kod},
    };
    for (const auto& [konto, komunikat] : przypadki) {
        SCOPED_TRACE(konto);
        // The leftover text proves that an accepted account, the empty one included, clears the
        // message instead of leaving it untouched.
        wyniki.Komunikat_Konta = "poprzedni";
        EXPECT_EQ(sprawdzanie.KontoRV_OK(konto), komunikat.empty());
        EXPECT_EQ(wyniki.Komunikat_Konta, komunikat);
    }
}

// The snapshot shows the rows as of its opening: a contractor added on another connection is seen
// only after the next Otworz_Zapytania.
TEST_F(AccountCheck, SnapshotSeesNewRowsOnlyAfterReopening)
{
    platform::db::ConnectParams polaczenie;
    polaczenie.name = file_.string();
    auto inna = platform::db::Database::attach(polaczenie);
    {
        platform::db::Transaction tr(*inna);
        tr.execute("insert into FJ_ROZR (KONTO, NAZWA) values (?, ?)", {"201/00099", "Firma Nowa"});
        tr.commit();
    }
    // The row is committed by now, but the snapshot from SetUp is older, so the contractor is
    // still missing.
    EXPECT_FALSE(sprawdzanie.Konto_OK("201/99"));
    EXPECT_EQ(wyniki.Komunikat_Konta, Brak_Kontrahenta);

    ASSERT_TRUE(sprawdzanie.Otworz_Zapytania(*db_));
    EXPECT_TRUE(sprawdzanie.Konto_OK("201/99"));
    EXPECT_EQ(wyniki.Opis_Konta, "Rozrachunki z odbiorcami-Firma Nowa");

    // The database is shared by the suite, and KontoOkTable expects 201/99 to have no contractor,
    // so the row must go whatever order the tests run in.
    platform::db::Transaction tr(*inna);
    tr.execute("delete from FJ_ROZR where KONTO = ?", {"201/00099"});
    tr.commit();
}

TEST(AccountCheckClosed, ChecksOnAClosedSnapshotRaiseAClearError)
{
    Wyniki_Konta wyniki;
    Sprawdzanie_Konta sprawdzanie(wyniki);
    EXPECT_FALSE(sprawdzanie.Zapytania_Otwarte());
    EXPECT_THROW(sprawdzanie.Konto_OK("101"), core::Zapytania_Zamkniete);
    EXPECT_THROW(sprawdzanie.Konto_OK_Zest("101"), core::Zapytania_Zamkniete);
    // An open checker accepts an empty account, so the throw shows that the snapshot is tested
    // before the text is looked at.
    EXPECT_THROW(sprawdzanie.KontoRV_OK(""), core::Zapytania_Zamkniete);

    auto db = tests::schema_database();
    ASSERT_TRUE(sprawdzanie.Otworz_Zapytania(*db));
    EXPECT_FALSE(sprawdzanie.Konto_OK("101"));  // open, but the chart is empty
    sprawdzanie.Zamknij_Zapytania();
    EXPECT_THROW(sprawdzanie.Konto_OK("101"), core::Zapytania_Zamkniete);
}

// A database without the dictionaries: the error is swallowed (no box), and the snapshot, even one
// open before, is closed rather than half filled.
TEST(AccountCheckClosed, FailedOpeningShowsNothingAndLeavesTheSnapshotClosed)
{
    Wyniki_Konta wyniki;
    Sprawdzanie_Konta sprawdzanie(wyniki);
    auto z_dziennikami = tests::schema_database();
    // Opening a good database first gives the later failure a live snapshot to close; without it
    // the last two checks would pass on a checker that had not been opened at all.
    ASSERT_TRUE(sprawdzanie.Otworz_Zapytania(*z_dziennikami));

    core::Skrypt_Komunikatow skrypt([](const std::string& opis) { ADD_FAILURE() << opis; });
    auto pusta = tests::blank_database();
    EXPECT_FALSE(sprawdzanie.Otworz_Zapytania(*pusta));
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_FALSE(sprawdzanie.Zapytania_Otwarte());
    EXPECT_THROW(sprawdzanie.Konto_OK("101"), core::Zapytania_Zamkniete);
}

}  // namespace
