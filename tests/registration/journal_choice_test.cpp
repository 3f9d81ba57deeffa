// The journal choice without a screen: the journal buttons and the way from a button through the
// leading-account list to the locked journal menu.
#include "books_fixture.h"
#include "platform/text/text.h"
#include "registration/journal_choice.h"
#include "registration/leading_account_pick.h"

#include <gtest/gtest.h>

using registration::Wybor_Dziennika;
using tests::Zl;

// An enabled button needs a capital "T" in its flag: the lowercase "t", the empty text, the blank
// and Stat "N" add no letter. The result "FZ" also fixes the order in which the buttons are
// listed.
TEST(Wybor_Dziennika, Przyciski_I_Tytul)
{
    core::Stan_Wspolny s;
    s.RFin = "T";
    s.RSpr = "t";
    s.RHan = "";
    s.RZak = "T";
    s.RUsl = " ";
    s.Stat = "N";
    std::string wlaczone;
    for (const auto& p : registration::Przyciski_Dziennikow())
        if (registration::Przycisk_Dziennika_Wlaczony(p, s))
            wlaczone += p.litera;
    EXPECT_EQ(wlaczone, "FZ");
    s.Miesiac_Ksiegowy = 3;
    s.Rok_Ksiegowy = 24;
    // Month 3 comes out as "Marzec" and the two-digit year 24 as 2024. The gap of 28 spaces is
    // part of the expected text.
    EXPECT_EQ(registration::Tytul_Wyboru_Dziennika(s), "Wybór Dzienników Księgowych" + std::string(28, ' ') + "Marzec 2024");
}

TEST(Wybor_Dziennika, Dziennik_F_Przez_Liste_Kont)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    k.Wykonaj("insert into FJ_OBR (KONTO, SUMOB01) values ('130', 1000.00)");
    registration::Lista_Dziennikow lista;
    Wybor_Dziennika w(k.kontekst, lista);
    // The two callbacks stand for the windows. Dziennik calls pokaz_liste first, and the pick made
    // inside it decides whether pokaz_menu follows. A failed ASSERT returns from this lambda
    // alone, so no account is then picked.
    w.pokaz_liste = [&] {
        ASSERT_EQ(lista.Tabela().count(), 4);
        EXPECT_EQ(k.stan.Typ_Dziennika.str(), "F");
        lista.Tabela().move_to(1);  // 130
        registration::Wybierz_Konto(k.stan, lista);
    };
    int menu = 0;
    w.pokaz_menu = [&] {
        ++menu;
        EXPECT_EQ(k.stan.Typ_Dziennika.str(), "F");
        EXPECT_EQ(k.stan.Konto_Biezace.str(), platform::text::pad("130", 25));
        EXPECT_EQ(k.stan.Typ_Konta_Fin.str(), "Z");
        EXPECT_EQ(k.stan.Saldo_Konta_Wiodacego, Zl("1000.00"));
        // BLOK of the account's register row is "T" while the menu is open and must be back to "N"
        // once Dziennik returns, as checked below.
        EXPECT_EQ(k.Tekst("select BLOK from FJ_DKSI where TYPR = 'F' and KONR = '130'"), "T");
        // The menu and the registration read the picked row for their captions.
        EXPECT_EQ(platform::text::trim(lista.Konto()), "130");
    };
    EXPECT_TRUE(w.Dziennik('F'));
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(k.Tekst("select BLOK from FJ_DKSI where TYPR = 'F' and KONR = '130'"), "N");

    // Leaving the list without a pick opens nothing.
    w.pokaz_liste = [&] { registration::Porzuc_Wybor(k.stan); };
    EXPECT_FALSE(w.Dziennik('F'));
    // The counter still holds the 1 of the first pass, so the abandoned pick did not reach the
    // menu.
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(k.stan.Konto_Biezace.str(), "");
    EXPECT_TRUE(skrypt.Teksty().empty());
}

TEST(Wybor_Dziennika, Dzienniki_Bez_Listy_I_Dziennik_Inny)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    registration::Lista_Dziennikow lista;
    Wybor_Dziennika w(k.kontekst, lista);
    // A type left over from a financial journal. Journal S has to clear it, or its menu would run
    // with the type of another journal's account.
    k.stan.Typ_Konta_Fin = "Z";
    std::vector<std::string> otwarte;
    w.pokaz_menu = [&] { otwarte.push_back(k.stan.Typ_Dziennika.str() + "/" + platform::text::trim(k.stan.Konto_Biezace.str())); };
    w.pokaz_liste = [&] { registration::Wybierz_Konto(k.stan, lista); };
    EXPECT_TRUE(w.Dziennik('S'));
    EXPECT_EQ(k.stan.Typ_Konta_Fin.str(), "");
    EXPECT_EQ(k.stan.Konto_Biezace.str(), "." + std::string(24, ' '));
    EXPECT_TRUE(w.Dziennik('I'));
    EXPECT_EQ(k.stan.Typ_Konta_Fin.str(), "X");
    // A journal letter without a row in the journal register.
    EXPECT_FALSE(w.Dziennik('H'));
    EXPECT_EQ(otwarte, (std::vector<std::string>{"S/.", "I/INNE-1"}));
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Sprawdź Kartotekę dzienników ... !!!"});
}

TEST(Wybor_Dziennika, Pusta_Lista_Lub_Blad_Listy_Nie_Otwiera_Dziennika)
{
    tests::Ksiegi k;
    registration::Lista_Dziennikow lista;
    Wybor_Dziennika w(k.kontekst, lista);
    int listy = 0, menu = 0;
    w.pokaz_liste = [&] {
        ++listy;
        registration::Wybierz_Konto(k.stan, lista);  // Enter on an empty list
    };
    w.pokaz_menu = [&] { ++menu; };
    {
        tests::Skrypt skrypt;
        // With no account marked Z or A the list loads empty but its window still opens once. The
        // pick then finds no row, and Dziennik returns false without a message.
        k.Wykonaj("update FJ_ZPLK set REJFIN = 'N'");
        EXPECT_FALSE(w.Dziennik('F'));
        EXPECT_EQ(listy, 1);
        EXPECT_TRUE(skrypt.Teksty().empty());
    }
    {
        tests::Skrypt skrypt;
        k.Wykonaj("update FJ_ZPLK set REJFIN = 'Z' where KONTO = '130'");
        k.Wykonaj("insert into FJ_OBR (KONTO) values ('130')");
        // The computed column divides by zero for a stored row, which is why a row for 130 is
        // inserted first. The balance query then fails while the list is being filled.
        k.Wykonaj("alter table FJ_OBR add TEST_BLAD computed by (1 / (SUMOB02 - SUMOB02))");
        EXPECT_FALSE(w.Dziennik('F'));
        EXPECT_EQ(listy, 1);  // the list window does not open
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    }
    EXPECT_EQ(menu, 0);
    EXPECT_EQ(lista.Tabela().count(), 0);
}
