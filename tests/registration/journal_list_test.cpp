// The list of leading accounts and "other" journals, and the balances at the start of the month.
#include "books_fixture.h"
#include "platform/text/text.h"
#include "registration/journal_list.h"

#include <gtest/gtest.h>

using registration::Lista_Dziennikow;
using tests::Zl;

namespace {

// The turnover rows of the balance cases: (account, column, amount).
void Obroty_Wiodacych(tests::Ksiegi& k)
{
    // The digits of a column are the month and the side: SUMOB31 is the debit of March and SUMOB32
    // its credit, while month 0 is the opening balance. Each line sets one column of one account.
    const std::vector<std::tuple<const char*, const char*, const char*>> wiersze = {
        {"130", "SUMOB01", "1000.00"},   {"130-01", "SUMOB31", "200.00"}, {"130-01", "SUMOB32", "50.00"},
        {"130/01", "SUMOB21", "10.00"},  {"1300", "SUMOB01", "999.00"},   {"135/01", "SUMOB01", "300.00"},
        {"135-05/01", "SUMOB11", "5.00"}, {"135/02", "SUMOB01", "70.00"},  {"135", "SUMOB01", "1.00"},
    };
    for (const auto& [konto, kolumna, kwota] : wiersze) {
        // Creates the account's row if it is missing, so the two lines for "130-01" fill two
        // columns of the same row. The column name is joined into the next statement because SQL
        // parameters can stand for values only.
        k.Wykonaj("update or insert into FJ_OBR (KONTO) values (?) matching (KONTO)", {konto});
        k.Wykonaj(std::string("update FJ_OBR set ") + kolumna + " = ? where KONTO = ?", {Zl(kwota), konto});
    }
}

}  // namespace

TEST(Lista_Dziennikow, Saldo_Na_Poczatek_Miesiaca)
{
    tests::Ksiegi k;
    Obroty_Wiodacych(k);
    struct Przypadek {
        const char* konto;
        char rodzaj;
        int miesiac;
        const char* saldo;
    };
    // A balance takes the opening amount and the months before the given one, debits less credits.
    // For 130 in April that is 1000.00 + 10.00 + 200.00 - 50.00 = 1160.00. Account 101 has no
    // turnovers and gives zero.
    const std::vector<Przypadek> przypadki = {
        {"130", 'Z', 1, "1000.00"},   // January: the opening balance alone
        {"130", 'Z', 3, "1010.00"},   // February's "130/01" counts, "1300" never does
        {"130", 'Z', 4, "1160.00"},   // March's "130-01" debit and credit too
        {"130", 'Z', 12, "1160.00"},
        {"1300", 'Z', 2, "999.00"},   // a longer number is an account of its own
        {"135/01", 'A', 1, "300.00"}, // the bare "135" is no position
        {"135/01", 'A', 2, "305.00"}, // "135-05/01" continues 135 and ends with position 01
        {"135/02", 'A', 2, "70.00"},
        {"101", 'Z', 3, "0"},
    };
    for (const auto& p : przypadki) {
        platform::db::Transaction tr(*k.baza);
        EXPECT_EQ(registration::Saldo_Na_Poczatek_Miesiaca(tr, p.konto, p.rodzaj, p.miesiac), Zl(p.saldo))
            << p.konto << " w miesiącu " << p.miesiac;
    }
}

TEST(Lista_Dziennikow, Konta_Wiodace_I_Dzienniki_Inne)
{
    tests::Ksiegi k;
    Obroty_Wiodacych(k);
    Lista_Dziennikow lista;
    // For February the 10.00 posted in that month on "130/01" is left out, while January's 5.00 on
    // "135-05/01" already counts towards 135/01.
    lista.Lista_Kont_Wiodacych(*k.baza, 2);
    struct Wiersz {
        std::string konto, nazwa, typ;
        const char* saldo;
    };
    // An account of type A shows the name of its main account followed by its own. The rows are
    // expected in order of account number.
    const std::vector<Wiersz> oczekiwane = {
        {"101", "Kasa", "Z", "0"},
        {"130", "Rachunek bieżący", "Z", "1000.00"},
        {"135/01", "Rachunki środków Rachunek pomocniczy", "A", "305.00"},
        {"135/02", "Rachunki środków Rachunek walutowy", "A", "70.00"},
    };
    ASSERT_EQ(lista.Tabela().count(), 4);
    EXPECT_EQ(lista.Tabela().position(), 0);
    for (int i = 0; i < 4; ++i) {
        const Wiersz& w = oczekiwane[std::size_t(i)];
        lista.Tabela().move_to(i);
        // Konto keeps its padding to 25 characters, so callers trim it before comparing or showing
        // it.
        EXPECT_EQ(lista.Konto(), platform::text::pad(w.konto, 25));
        EXPECT_EQ(platform::text::trim(lista.Nazwa()), w.nazwa);
        EXPECT_EQ(lista.Typ(), w.typ);
        EXPECT_EQ(lista.Saldo(), Zl(w.saldo));
    }

    // Loading the other journals replaces the four accounts and does not append to them.
    lista.Lista_Dziennikow_Innych(*k.baza);
    ASSERT_EQ(lista.Tabela().count(), 1);
    EXPECT_EQ(platform::text::trim(lista.Konto()), "INNE-1");
    EXPECT_EQ(platform::text::trim(lista.Nazwa()), "Dziennik inny");
    EXPECT_EQ(lista.Typ(), "X");
    EXPECT_EQ(lista.Saldo(), Zl("0"));
}

TEST(Lista_Dziennikow, Bez_Kont_Z_I_A_Lista_Jest_Pusta)
{
    tests::Ksiegi k;
    k.Wykonaj("update FJ_ZPLK set REJFIN = 'N'");
    Lista_Dziennikow lista;
    // A row left from before shows that loading clears the list even when the query finds nothing.
    lista.Dodaj("999", "stary wiersz", "Z", Zl("1.00"));
    lista.Lista_Kont_Wiodacych(*k.baza, 3);
    EXPECT_EQ(lista.Tabela().count(), 0);
    // With no current row the account is an empty text and not 25 spaces.
    EXPECT_EQ(lista.Konto(), "");
}

TEST(Lista_Dziennikow, Blad_Zapytania_Nie_Zostawia_Czesci_Listy)
{
    tests::Ksiegi k;
    Obroty_Wiodacych(k);
    // Computing this column for a stored row divides by zero, so the query fails on the turnover
    // rows inserted above.
    k.Wykonaj("alter table FJ_OBR add TEST_BLAD computed by (1 / (SUMOB02 - SUMOB02))");
    Lista_Dziennikow lista;
    // The error goes on to the caller, and the list must be left empty, so that no account can be
    // picked from a half-filled one.
    EXPECT_THROW(lista.Lista_Kont_Wiodacych(*k.baza, 3), platform::db::DbError);
    EXPECT_EQ(lista.Tabela().count(), 0);
}
