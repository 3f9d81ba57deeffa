// The settlement card's logic on the fixture's books: the open-item rule, the account check, the
// loading, the figures and the proposal, the save, the restore and the exit.
#include "settlement_fixture.h"

#include "core/dictionary_list.h"
#include "core/open_item.h"
#include "ledger/card_account_check.h"
#include "platform/text/text.h"
#include "settlements/code_ranges.h"
#include "settlements/open_items_reader.h"
#include "settlements/settlement_account_check.h"

#include <cstdio>
#include <functional>
#include <map>

namespace settlements_tests {
namespace {

namespace db = platform::db;
using platform::Money;
using settlements::Karta_Rozliczen;
using W = Karta_Rozliczen::Wynik_Wczytania;
using Z = Karta_Rozliczen::Wynik_Zapisu;
using P = Karta_Rozliczen::Wynik_Przywrocenia;

// A message, a carriage return and the entry it names (built by appends: GCC 12 warns falsely on
// a chain of string additions).
std::string Z_Wpisem(std::string_view komunikat, std::string_view wpis)
{
    // A carriage return separates the parts, so the expected text matches the window's text
    // character for character.
    std::string t(komunikat);
    t += '\r';
    t += wpis;
    return t;
}

// ---- pure rules --------------------------------------------------------------------------------

TEST(Regula_Pozycji_Otwartej, OneTableOfEntries)
{
    // pozostalo is the amount of the chosen side less the settled part KWORO, and otwarta says
    // whether the entry still belongs on a card.
    struct Przypadek {
        const char* opis;
        core::Pozycja_Rozrachunku p;
        const char* strona;
        const char* pozostalo;
        bool otwarta;
    };
    // A nonzero KWOWN puts the entry on side W and KWOMA is then ignored, as with 70 and 30;
    // otherwise the side is M, also when both are 0. Open means that the rest is not zero, rather
    // than positive: 50 settled by 80 leaves -30 and stays open.
    const Przypadek przypadki[] = {
        {"KWOWN 100, KWORO 100", core::Pozycja_Bilansu_Otwarcia(K("100"), K("0"), K("100")), "W", "0", false},
        {"KWOWN 100, KWORO 40", core::Pozycja_Bilansu_Otwarcia(K("100"), K("0"), K("40")), "W", "60", true},
        {"KWOWN 70, KWOMA 30", core::Pozycja_Bilansu_Otwarcia(K("70"), K("30"), K("0")), "W", "70", true},
        {"KWOMA 50, KWORO 80", core::Pozycja_Bilansu_Otwarcia(K("0"), K("50"), K("80")), "M", "-30", true},
        {"both 0", core::Pozycja_Bilansu_Otwarcia(K("0"), K("0"), K("0")), "M", "0", false},
        {"KWOWN -100", core::Pozycja_Bilansu_Otwarcia(K("-100"), K("0"), K("0")), "W", "-100", true},
        {"line M 30, KWORO 10", core::Pozycja_Miesiaca("M", K("30.00"), K("10.00")), "M", "20", true},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.opis);
        EXPECT_EQ(c.p.strona, c.strona);
        EXPECT_EQ(c.p.pozostalo, K(c.pozostalo));
        EXPECT_EQ(c.p.otwarta, c.otwarta);
    }
}

TEST(Teksty_Panelu, BalanceSideAndExactAmounts)
{
    // Thirteen digits before the comma must come through to the last hundredth. The thousands are
    // separated by no-break spaces, so a comparison with ordinary spaces would fail.
    const auto duza = settlements::Teksty_Obrotow(K("1234567890123.45"), K("0"));
    EXPECT_EQ(duza.wn, K("1234567890123.45").display());
    EXPECT_EQ(platform::text::trim(duza.wn), "1\u00a0234\u00a0567\u00a0890\u00a0123,45");
    EXPECT_EQ(duza.strona, "[SW]");
    // Equal sides count as [SW] with a balance of 0,00. With 50 against 70 the side turns to [SM]
    // and the balance is shown as 20,00, without a sign.
    EXPECT_EQ(settlements::Teksty_Obrotow(K("100"), K("100")), (settlements::Teksty_Panelu{"100,00", "100,00", "[SW]", "0,00"}));
    EXPECT_EQ(settlements::Teksty_Obrotow(K("50"), K("70")), (settlements::Teksty_Panelu{"50,00", "70,00", "[SM]", "20,00"}));
}

// ---- account check -----------------------------------------------------------------------------

TEST_F(Baza_Rozliczen, AccountCheckTable)
{
    namespace KK = ledger::Komunikaty_Karty;
    // wpisane is what the operator types, and opis is the description expected when the account
    // passes; it stays empty after a refusal.
    struct Przypadek {
        const char* wpisane;
        const char* konto;  // the normalised text
        std::string komunikat;  // empty: passed
        const char* opis;
    };
    // A numeric code is filled with zeros to five digits, so "201/12" becomes "201/00012". Account
    // 202 passes alone but not with a code, while 201 needs one, so each of these two has a
    // refused form. The normalised text is returned even for a refused account.
    const Przypadek przypadki[] = {
        {"201/12", "201/00012", "", "Rozrachunki z odbiorcami-Firma Alfa"},
        {"202", "202", "", "Rozliczenia inne"},
        {"202-ab", "202-ab", "", "Rozliczenia AB"},
        {"301", "301", std::string(settlements::Komunikat_Nie_Rozrachunkowe), ""},
        {"299", "299", std::string(KK::Brak_Konta), ""},
        {"202/5", "202/00005", std::string(KK::Nie_Rozrachunkowe), ""},
        {"201", "201", std::string(KK::Brak_Analityki), ""},
        {"201/99", "201/00099", std::string(KK::Brak_Kontrahenta), ""},
    };
    // The message is shown under both settings; with "N" a refusal also plays mail.wav, and with
    // "T" it is silent.
    for (const char* obro : {"T", "N"}) {
        stan.Obro = obro;
        for (const auto& c : przypadki) {
            SCOPED_TRACE(std::string(c.wpisane) + " Obro " + obro);
            // Each failing case right after a passed one: nothing of the passed account is left.
            ASSERT_TRUE(settlements::Sprawdz_Konto(*baza, stan, "201/12").poprawne);
            // Cleared after the passed check, so that what is recorded belongs to the case under
            // test.
            skrypt.Wyczysc_Pokazane();
            const auto w = settlements::Sprawdz_Konto(*baza, stan, c.wpisane);
            EXPECT_EQ(w.tekst, c.konto);
            EXPECT_EQ(w.poprawne, c.komunikat.empty());
            EXPECT_EQ(w.opis, c.opis);
            EXPECT_EQ(stan.Wyniki.Komunikat_Konta, c.komunikat);
            if (c.komunikat.empty()) {
                EXPECT_TRUE(skrypt.Teksty().empty());
                EXPECT_TRUE(skrypt.Dzwieki().empty());
            } else {
                EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{c.komunikat});
                EXPECT_EQ(skrypt.Dzwieki(), std::string(obro) == "N" ? std::vector<std::string>{"mail.wav"}
                                                                      : std::vector<std::string>{});
                // The account parts are emptied on a refusal, so a caller cannot go on with those
                // of the account that passed just before.
                EXPECT_TRUE(w.konto.empty());
                EXPECT_TRUE(w.syntetyczne.empty());
                EXPECT_TRUE(w.kod.empty());
                EXPECT_TRUE(w.nazwa.empty());
            }
        }
    }
    // A passed account is split at the slash into the synthetic part and the code, and z_kodem
    // says whether there was a code. Rodzaj_Konta is "R" here and "B" for 202-AB, which has none.
    const auto alfa = settlements::Sprawdz_Konto(*baza, stan, "201/12");
    EXPECT_EQ(alfa.konto, "201/00012");
    EXPECT_EQ(alfa.syntetyczne, "201");
    EXPECT_EQ(alfa.kod, "00012");
    EXPECT_TRUE(alfa.z_kodem);
    EXPECT_EQ(platform::text::trim(alfa.nazwa), "Firma Alfa");
    EXPECT_EQ(platform::text::trim(alfa.adr_1), "Adres 1 Firma Alfa");
    EXPECT_EQ(platform::text::trim(alfa.bank_2), "12 3456 201/00012");
    EXPECT_EQ(stan.Wyniki.Rodzaj_Konta, "R");
    const auto ab = settlements::Sprawdz_Konto(*baza, stan, "202-ab");
    // Here konto is upper-cased, while tekst in the table above keeps the case as typed, "202-ab".
    EXPECT_EQ(ab.konto, "202-AB");
    EXPECT_FALSE(ab.z_kodem);
    EXPECT_EQ(stan.Wyniki.Rodzaj_Konta, "B");
    EXPECT_TRUE(settlements::Sprawdz_Konto(*baza, stan, "   ").konto.empty());
}

// ---- loading -----------------------------------------------------------------------------------

TEST_F(Baza_Rozliczen, LoadingAlfaAtMonth3)
{
    int kroki = 0;
    // The second argument is a progress callback; the test asks just that it is called at least
    // once.
    ASSERT_EQ(karta->Wczytaj("201/12", [&](int) { ++kroki; }), W::Wczytana);
    EXPECT_GT(kroki, 0);
    // Each text reads month:entry/position, then the open amount on side W, the one on side M, an
    // X once the row is settled on the card, and a star when part was already settled in the
    // database. Month 0 is the opening balance. Entry 0:2 is 100 with 40 settled, so it shows
    // 60,00 and a star.
    EXPECT_EQ(Wiersze(), (std::vector<std::string>{"0:2/0 60,00|||*", "0:3/0 70,00|||", "0:4/0 |-30,00||*",
                                                   "1:1/1 100,00|||", "2:1/1 |150,00||", "3:1/2 |20,00||*"}));
    const auto& t = karta->Tabela();
    auto tekst = [&](int r, const char* k) { return platform::text::trim(t.row(r).text(k)); };
    EXPECT_EQ(tekst(0, "tdok"), "BO");
    EXPECT_EQ(tekst(0, "ndok"), "2");
    EXPECT_EQ(std::get<QDate>(t.value(0, "terd")), QDate(2023, 12, 20));
    EXPECT_EQ(tekst(0, "opis"), "BO częściowo");
    // Opening balance rows show an empty date, and an empty trej although the stored value is ".",
    // so the display text and the raw value have to be checked apart.
    EXPECT_EQ(t.display_text(0, t.require_column("data")), "");
    EXPECT_EQ(t.display_text(0, t.require_column("trej")), "");
    EXPECT_EQ(tekst(0, "trej"), ".");
    EXPECT_EQ(tekst(0, "koni"), "201");
    EXPECT_EQ(tekst(3, "tdok"), "FV");
    EXPECT_EQ(tekst(3, "ndok"), "FV/1/24");
    EXPECT_EQ(tekst(3, "opis"), "Sprzedaż usług");
    EXPECT_EQ(tekst(3, "kadr"), "ul. Polna 5");
    EXPECT_EQ(std::get<QDate>(t.value(3, "terd")), QDate(2024, 1, 19));
    EXPECT_EQ(std::get<std::int64_t>(t.value(3, "tnum")), 1);
    EXPECT_EQ(std::get<std::int64_t>(t.value(3, "tpoz")), 0);
    EXPECT_EQ(t.display_text(3, t.require_column("data")), "5");
    // The row was booked on the sub-account 201-01/00012 and still belongs to the card of 201/12:
    // the synthetic part is matched by its beginning and the code in full.
    EXPECT_EQ(tekst(4, "kont"), "201-01/00012");
    EXPECT_EQ(tekst(4, "knaz"), "201-01/00012");
    EXPECT_EQ(tekst(5, "tkon"), "130");
    // Without currency entries the rate is null and its column stays hidden.
    EXPECT_TRUE(platform::memtable::is_null(t.value(3, "kurs")));
    EXPECT_FALSE(t.column(t.require_column("kurs")).visible);
    // The figures add up the open amounts by side: 60 + 70 + 100 = 230 for W and -30 + 150 + 20 =
    // 140 for M, which leaves 90 on W. The overpaid entry lowers its own side instead of moving to
    // the other.
    EXPECT_EQ(karta->Pokaz_Obroty(), (settlements::Teksty_Panelu{"230,00", "140,00", "[SW]", "90,00"}));
    EXPECT_EQ(skrypt.Pokazane().size(), 0u);
    EXPECT_EQ(karta->Konto_Karty().konto, "201/00012");
    EXPECT_EQ(karta->Konto_Karty().opis, "Rozrachunki z odbiorcami-Firma Alfa");
    EXPECT_EQ(karta->Ostatni_Miesiac(), 3);
    // Loading goes through the months up to the working one and has to leave that setting as it
    // was.
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    EXPECT_EQ(karta->Tabela().position(), 0);
    EXPECT_FALSE(karta->Zmieniona());
}

TEST_F(Baza_Rozliczen, LoadingTableOfCards)
{
    struct Przypadek {
        const char* konto;
        int miesiac;
        std::vector<std::string> wiersze;
    };
    // Month 5 adds the rows of months 4 and 5 to the same card. Account 202 also takes in 202-AB,
    // whose entry 0:7 appears on both cards, while 202-ab shows its own entry alone.
    const Przypadek przypadki[] = {
        {"201/12", 5, {"0:2/0 60,00|||*", "0:3/0 70,00|||", "0:4/0 |-30,00||*", "1:1/1 100,00|||", "2:1/1 |150,00||",
                       "3:1/2 |20,00||*", "4:1/1 25,00|||*", "5:1/1 11,00|||"}},
        {"202", 3, {"0:6/0 10,00|||", "0:7/0 5,00|||"}},
        {"202-ab", 3, {"0:7/0 5,00|||"}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.konto);
        stan.Miesiac_Roboczy = c.miesiac;
        ASSERT_EQ(karta->Wczytaj(c.konto), W::Wczytana);
        EXPECT_EQ(Wiersze(), c.wiersze);
        EXPECT_EQ(stan.Miesiac_Roboczy, c.miesiac);
    }
}

TEST_F(Baza_Rozliczen, CurrencyCardCountsInZlotyAndProposes)
{
    // The check runs while the question is up, when the card is already loaded. The currency row
    // shows 100,00 in its own units, but the panel counts it at the rate 4.25 as 425,00. That
    // equals the other side, so the balance is zero and the proposal appears.
    skrypt.Nie([&] {
        EXPECT_EQ(Wiersze(), (std::vector<std::string>{"2:2/1 100,00|||", "3:1/5 |425,00||"}));
        EXPECT_EQ(karta->Pokaz_Obroty(), (settlements::Teksty_Panelu{"425,00", "425,00", "[SW]", "0,00"}));
    });
    ASSERT_EQ(karta->Wczytaj("201/15"), W::Wczytana);
    EXPECT_EQ(skrypt.Pokazane().at(0).tekst, settlements::Pytanie_Propozycji);
    EXPECT_DOUBLE_EQ(std::get<double>(karta->Tabela().value(0, "kurs")), 4.25);
    EXPECT_FALSE(karta->Zmieniona());
}

TEST_F(Baza_Rozliczen, AutostartLoadsOnlyItsOwnAccount)
{
    // A card with other rows is loaded first, so the comparison below also proves that the
    // automatic start replaces them.
    ASSERT_EQ(karta->Wczytaj("201/12"), W::Wczytana);
    stan.Start_Rozliczenia = "T";
    stan.Konto_Rozliczenia = "202";
    ASSERT_EQ(karta->Wczytaj(stan.Konto_Rozliczenia.str()), W::Wczytana);
    EXPECT_EQ(Wiersze(), (std::vector<std::string>{"0:6/0 10,00|||", "0:7/0 5,00|||"}));
    EXPECT_EQ(karta->Konto_Karty().konto, "202");
    // A text that is no account number is refused like an account of the wrong kind, and its
    // description stays empty. A blank text is a third outcome, Nic.
    stan.Konto_Rozliczenia = "R A Z E M";
    EXPECT_EQ(karta->Wczytaj(stan.Konto_Rozliczenia.str()), W::Odmowa);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(settlements::Komunikat_Nie_Rozrachunkowe)});
    EXPECT_EQ(karta->Ostatnie_Sprawdzenie().opis, "");
    EXPECT_EQ(karta->Wczytaj("   "), W::Nic);
}

TEST_F(Baza_Rozliczen, AFailedReadLeavesAnEmptyCard)
{
    // psuj damages the data after a good card is on screen, and sprawdz examines the one message
    // that the failed load shows.
    struct Przypadek {
        const char* konto;
        std::function<void()> psuj;
        std::function<void(const std::string&)> sprawdz;
    };
    // The bad rate first: the dropped table would hide it.
    const Przypadek przypadki[] = {
        {"201/15",
         [&] {
             // The letter in the rate makes it unreadable as a number. The message has to quote it
             // and name the document and month, so that the entry can be found.
             Wykonaj(*baza, "update FJ_DOK2 set OPIS2 = ? where NUMEWI = 2", {platform::text::fit("4,2x", 95) + "0EUR$"});
         },
         [](const std::string& t) { EXPECT_EQ(t, "Niepoprawny kurs waluty [4,2x] w dokumencie S 2/0 miesiąca 2 ... !!!"); }},
        {"201/12", [&] { Wykonaj(*baza, "drop table FJ_ZAP2"); },
         [](const std::string& t) { EXPECT_NE(t.find("FJ_ZAP2"), std::string::npos) << t; }},
    };
    // With this setting a refused account would play a sound, so the silence checked below shows
    // that a failed read is reported differently.
    stan.Obro = "N";
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.konto);
        ASSERT_EQ(karta->Wczytaj("202"), W::Wczytana);  // a card with rows, which the failure empties
        ASSERT_GT(karta->Tabela().count(), 0);
        c.psuj();
        skrypt.Wyczysc_Pokazane();
        ASSERT_EQ(karta->Wczytaj(c.konto), W::Blad);
        // Rows and totals are both emptied: a half-read card, or the previous account's rows under
        // a new number, could otherwise be settled and saved.
        EXPECT_EQ(karta->Tabela().count(), 0);
        EXPECT_EQ(karta->Pozostalo_Wn(), Money());
        EXPECT_EQ(karta->Pozostalo_Ma(), Money());
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        c.sprawdz(skrypt.Pokazane()[0].tekst);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    }
}

// ---- proposal and save --------------------------------------------------------------------------

TEST_F(Baza_Rozliczen, ProposalYesSavesTheWholeCardOnce)
{
    skrypt.Tak();
    // The open amounts are 100 and 50 on W against 150 on M, so the card balances and the whole
    // settlement is proposed.
    ASSERT_EQ(karta->Wczytaj("221/7"), W::Wczytana);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Ważne Pytanie");
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Proponuję rozliczyć Kartę w całości ...");
    // After Yes the full open amount of each row moves to the settled side: the open columns are
    // empty, the rows carry an X, and the two panels swap from 0,00 to 150,00 on both sides.
    // Nothing is stored before the save.
    EXPECT_EQ(Wiersze(), (std::vector<std::string>{"1:1/4 ||X|", "2:1/3 ||X|", "3:1/4 ||X|"}));
    EXPECT_EQ(karta->Pokaz_Obroty(), (settlements::Teksty_Panelu{"0,00", "0,00", "[SW]", "0,00"}));
    EXPECT_EQ(karta->Pokaz_Rozliczenie(), (settlements::Teksty_Panelu{"150,00", "150,00", "[SW]", "0,00"}));
    EXPECT_TRUE(karta->Zmieniona());

    EXPECT_EQ(karta->Zapisz_Rozliczenia(), Z::Zapisany);
    EXPECT_EQ(Zap(1, 1, 4, "W"), K("100"));
    EXPECT_EQ(Zap(2, 1, 3, "W"), K("50"));
    EXPECT_EQ(Zap(3, 1, 4, "M"), K("150"));
    // The save reloads the card, and with everything settled no row is left. The empty card
    // balances too, yet it must not bring up the proposal again, so the message count stays at 1.
    EXPECT_EQ(karta->Tabela().count(), 0);
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    // A second save has nothing to write and must not add the amounts again; entry 3:1/4 stays at
    // 150.
    EXPECT_EQ(karta->Zapisz_Rozliczenia(), Z::Nic);
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(Zap(3, 1, 4, "M"), K("150"));
}

TEST_F(Baza_Rozliczen, ProposalNoLeavesTheCardUnchanged)
{
    skrypt.Nie();
    ASSERT_EQ(karta->Wczytaj("221/7"), W::Wczytana);
    EXPECT_FALSE(karta->Zmieniona());
    EXPECT_EQ(karta->Rozliczono_Wn(), Money());
}

TEST_F(Baza_Rozliczen, CurrencyCardSavesEachEntryInItsOwnUnits)
{
    skrypt.Tak();
    ASSERT_EQ(karta->Wczytaj("201/15"), W::Wczytana);
    EXPECT_EQ(karta->Zapisz_Rozliczenia(), Z::Zapisany);
    // The currency entry is settled by 100 of its own units and its counterpart by 425 in zloty.
    // Writing the converted amount would settle the first entry by more than four times its value.
    EXPECT_EQ(Zap(2, 2, 1, "W"), K("100"));
    EXPECT_EQ(Zap(3, 1, 5, "M"), K("425"));
}

TEST_F(Baza_Rozliczen, SaveCases)
{
    // The map holds the KWORO values expected in the database after the case; entries left out of
    // it are not checked.
    struct Przypadek {
        const char* opis;
        std::function<void()> przygotuj;  // after loading: card amounts and what others did
        Z wynik;
        std::string komunikat;  // empty: nothing shown
        std::map<std::string, const char*> zapisane;  // "m/numewi/numpoz/strona" or "bo/n" -> KWORO
        bool karta_zachowana = false;
    };
    auto ustaw = [&](int m, int numer, int numpoz, const char* kwota) {
        // Rows are looked up by entry, because their index on the card shifts when settled entries
        // disappear.
        const int w = Wiersz(m, numer, numpoz);
        ASSERT_GE(w, 0);
        karta->Ustaw_Kwote(w, K(kwota));
    };
    auto drugie = [&](const std::string& sql) {
        // The change comes from a separate attachment, as another operator's would, so the card
        // keeps the state it loaded earlier.
        auto b = Drugie_Polaczenie();
        Wykonaj(*b, sql);
        b->detach();
    };
    // The settled parts as the fixture stores them, which a refused or empty save must leave
    // alone.
    const std::map<std::string, const char*> bez_zmian = {{"1/1/1/W", "0"}, {"2/1/1/M", "0"}, {"bo/2", "40"},
                                                          {"bo/4", "80"}, {"3/1/2/M", "10"}};
    // A difference of 0.01 is enough to refuse. Amounts are added to what is stored: 40 + 60 gives
    // 100 for opening entry 2. A line deleted or moved to another account also cancels the half
    // already written to month 1. In the last case -30 and 30 balance on side M, but another
    // operator has lowered entry 4 from 80 to 20, and 20 - 30 would be below zero.
    const Przypadek przypadki[] = {
        {"none", [] {}, Z::Nic, "", bez_zmian},
        {"difference", [&] { ustaw(1, 1, 1, "100"); ustaw(2, 1, 1, "99.99"); }, Z::Roznica,
         std::string(settlements::Komunikat_Roznicy), bez_zmian, true},
        {"balanced", [&] { ustaw(1, 1, 1, "100"); ustaw(2, 1, 1, "100"); }, Z::Zapisany, "",
         {{"1/1/1/W", "100"}, {"2/1/1/M", "100"}}},
        {"opening balance", [&] { ustaw(0, 2, 0, "60"); ustaw(2, 1, 1, "60"); }, Z::Zapisany, "",
         {{"bo/2", "100"}, {"2/1/1/M", "60"}}},
        {"books closed", [&] { stan.Setup.d2 = " 2024-12-31 "; ustaw(1, 1, 1, "100"); ustaw(2, 1, 1, "100"); },
         Z::Zamkniete, core::Komunikat_Ksiag_Zamknietych("2024-12-31"), bez_zmian, true},
        {"line deleted", [&] { ustaw(1, 1, 1, "100"); ustaw(2, 1, 1, "100"); drugie("delete from FJ_ZAP2 where NUMEWI = 1 and NUMPOZ = 1"); },
         Z::Blad, std::string(core::Komunikat_Pozycja_Usunieta), {{"1/1/1/W", "0"}}, true},
        {"account changed", [&] { ustaw(1, 1, 1, "100"); ustaw(2, 1, 1, "100"); drugie("update FJ_ZAP2 set KONTO = '201/00013' where NUMEWI = 1 and NUMPOZ = 1"); },
         Z::Blad, std::string(core::Komunikat_Pozycja_Usunieta), {{"1/1/1/W", "0"}, {"2/1/1/M", "0"}}, true},
        {"below zero", [&] { ustaw(0, 4, 0, "-30"); ustaw(3, 1, 2, "30"); drugie("update FJ_BIL set KWORO = 20 where NUMZAP = 4"); },
         Z::Blad, Z_Wpisem(settlements::Komunikat_Cofniecia, ".  0 BO 4"), {{"bo/4", "20"}, {"3/1/2/M", "10"}}, true},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.opis);
        // An earlier case may have closed the books, so the date is cleared before the card is
        // loaded again.
        stan.Setup.d2 = "";
        ASSERT_EQ(karta->Wczytaj("201/12"), W::Wczytana);
        // The script is cleared after the load and before the case, so just the messages of the
        // save are compared.
        skrypt.Wyczysc_Pokazane();
        stan.Obro = "N";
        c.przygotuj();
        // The entered amounts are noted so that a refused save can be shown to leave them on the
        // card for correction.
        std::vector<std::string> kwoty_przed;
        for (int i = 0; i < karta->Tabela().count(); ++i)
            kwoty_przed.push_back(karta->Tabela().row(i).text("k_ro"));
        EXPECT_EQ(karta->Zapisz_Rozliczenia(), c.wynik);
        EXPECT_EQ(skrypt.Teksty(), c.komunikat.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.komunikat});
        if (c.wynik == Z::Roznica)
            EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
        for (const auto& [klucz, kwota] : c.zapisane) {
            SCOPED_TRACE(klucz);
            // Keys with "bo/" name an opening balance entry; the others are split into month,
            // entry, position and side, so "3/1/2/M" reads position 2 of entry 1 in FJ_ZAP3.
            if (klucz.rfind("bo/", 0) == 0) {
                EXPECT_EQ(Bo(std::stoi(klucz.substr(3))), K(kwota));
            } else {
                int m, n, p;
                char s;
                ASSERT_EQ(std::sscanf(klucz.c_str(), "%d/%d/%d/%c", &m, &n, &p, &s), 4);
                const char strona[2] = {s, 0};
                EXPECT_EQ(Zap(m, n, p, strona), K(kwota));
            }
        }
        if (c.karta_zachowana) {
            std::vector<std::string> kwoty_po;
            for (int i = 0; i < karta->Tabela().count(); ++i)
                kwoty_po.push_back(karta->Tabela().row(i).text("k_ro"));
            EXPECT_EQ(kwoty_po, kwoty_przed);
        }
        if (c.wynik == Z::Zapisany)
            EXPECT_FALSE(karta->Zmieniona());
        stan.Obro = "T";
        // Each case starts from the fixture's settled parts again.
        Wykonaj(*baza, "update FJ_ZAP1 set KWORO = 0 where NUMEWI = 1 and NUMPOZ = 1");
        // The account is restored together with the settled part, because one case moves this line
        // to another account.
        Wykonaj(*baza, "update FJ_ZAP2 set KWORO = 0, KONTO = '201-01/00012' where NUMEWI = 1 and NUMPOZ = 1");
        Wykonaj(*baza, "update FJ_BIL set KWORO = 40 where NUMZAP = 2");
        Wykonaj(*baza, "update FJ_BIL set KWORO = 80 where NUMZAP = 4");
        // An amount of -2 hundredths is taken as the sign that the line is gone, which happens
        // after the case that deletes it. The line is then put back with its original 150, so that
        // later cases can load it.
        if (Zap(2, 1, 1, "M") == Money::from_hundredths(-2))
            Wykonaj(*baza, "insert into FJ_ZAP2 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (1, 1, 'M', '201-01/00012', 150, 0)");
    }
}

TEST_F(Baza_Rozliczen, SavedCardReloadsWithWhatIsStored)
{
    ASSERT_EQ(karta->Wczytaj("201/12"), W::Wczytana);
    karta->Ustaw_Kwote(Wiersz(1, 1, 1), K("100"));
    karta->Ustaw_Kwote(Wiersz(2, 1, 1), K("100"));
    ASSERT_EQ(karta->Zapisz_Rozliczenia(), Z::Zapisany);
    // The entry settled in full is no longer listed, which the lookup reports as -1. That moves
    // the next one up to index 3, with 150 - 100 = 50 left and a star for the part now stored.
    EXPECT_EQ(Wiersz(1, 1, 1), -1);
    EXPECT_EQ(Wiersze().at(3), "2:1/1 |50,00||*");
}

TEST_F(Baza_Rozliczen, SaveWritesEachRowToItsOwnMonth)
{
    // The card is loaded up to month 5, and 25 + 11 on W balance 36 on M. The working month then
    // goes back to 3 before the save, which must follow the month kept in each row and not the
    // current setting.
    stan.Miesiac_Roboczy = 5;
    ASSERT_EQ(karta->Wczytaj("201/12"), W::Wczytana);
    karta->Ustaw_Kwote(Wiersz(4, 1, 1), K("25"));
    karta->Ustaw_Kwote(Wiersz(5, 1, 1), K("11"));
    karta->Ustaw_Kwote(Wiersz(2, 1, 1), K("36"));
    stan.Miesiac_Roboczy = 3;
    ASSERT_EQ(karta->Zapisz_Rozliczenia(), Z::Zapisany);
    // 15 was already settled here, so adding 25 gives 40.
    EXPECT_EQ(Zap(4, 1, 1, "W"), K("40"));
    EXPECT_EQ(Zap(5, 1, 1, "W"), K("11"));
    EXPECT_EQ(Zap(2, 1, 1, "M"), K("36"));
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    // The reload after the save keeps the card's own range up to month 5, although the working
    // month is 3.
    EXPECT_EQ(karta->Ostatni_Miesiac(), 5);
}

TEST_F(Baza_Rozliczen, AFailingSaveRollsBackAndCommitsLater)
{
    ASSERT_EQ(karta->Wczytaj("201/12"), W::Wczytana);
    karta->Ustaw_Kwote(Wiersz(1, 1, 1), K("100"));
    karta->Ustaw_Kwote(Wiersz(2, 1, 1), K("100"));
    // The failure hits the second month's table, so the month 1 entry is already written when the
    // save breaks. Both reading 0 afterwards proves that all months share one transaction.
    Awaria("FJ_ZAP2");
    EXPECT_EQ(karta->Zapisz_Rozliczenia(), Z::Blad);
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    const std::string t = skrypt.Teksty()[0];
    std::string poczatek(settlements::Komunikat_Niezapisane);
    poczatek += '\r';
    // rfind with position 0 matches at the start alone, so this checks that the message begins
    // with the program's own sentence; the database's text follows it.
    EXPECT_EQ(t.rfind(poczatek, 0), 0u) << t;
    EXPECT_NE(t.find("Awaria testowa"), std::string::npos) << t;
    EXPECT_EQ(Zap(1, 1, 1, "W"), K("0"));
    EXPECT_EQ(Zap(2, 1, 1, "M"), K("0"));
    EXPECT_EQ(karta->Tabela().value(Wiersz(2, 1, 1), "k_ro"), platform::memtable::Value(K("100")));
    EXPECT_TRUE(karta->Zmieniona());
    Bez_Awarii("FJ_ZAP2");
    // The amounts stayed on the card, so the same save succeeds once the table works again,
    // without anything being entered anew.
    EXPECT_EQ(karta->Zapisz_Rozliczenia(), Z::Zapisany);
    EXPECT_EQ(Zap(1, 1, 1, "W"), K("100"));
    EXPECT_EQ(Zap(2, 1, 1, "M"), K("100"));
}

// ---- restore -----------------------------------------------------------------------------------

class Przywracanie : public Baza_Rozliczen {
protected:
    void SetUp() override
    {
        Baza_Rozliczen::SetUp();
        // Each restore test starts with this card on screen and with a cleared script, so the
        // recorded sounds and messages belong to the restore.
        ASSERT_EQ(karta->Wczytaj("201/12"), W::Wczytana);
        stan.Obro = "N";
        skrypt.Wyczysc_Pokazane();
    }
    // The stored settled parts the restore may touch.
    std::vector<Money> Stan_Bazy()
    {
        // The order matters for the comparisons below. Opening entry 5 and position 2 of entry 1
        // in month 1 belong to account 201/13, and the month 4 line lies beyond the loaded months;
        // these three show what a restore of 201/12 must leave alone.
        return {Bo(1), Bo(2), Bo(4), Bo(5), Zap(3, 1, 1, "W"), Zap(3, 1, 2, "M"), Zap(1, 1, 2, "M"), Zap(4, 1, 1, "W")};
    }
};

TEST_F(Przywracanie, NoChangesNothingAndOffersNoAsDefault)
{
    const auto przed = Stan_Bazy();
    skrypt.Nie();
    EXPECT_EQ(karta->Przywroc_Rozliczenia("201/00012"), P::Nie);
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Czy napewno przywrócić rozliczenia konta 201/00012 ?\r\r"
                                          "Wszystkie zapisane rozliczenia tego konta zostaną wyzerowane ...");
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Ważne Pytanie");
    // The restore wipes stored settlements, so an unthinking Enter must land on No.
    EXPECT_EQ(skrypt.Domyslne_Przyciski(), std::vector<core::Domyslny_Przycisk>{core::Domyslny_Przycisk::Nie});
    EXPECT_EQ(Stan_Bazy(), przed);
}

TEST_F(Przywracanie, YesZeroesTheAccountAndReloads)
{
    skrypt.Tak();
    ASSERT_EQ(karta->Przywroc_Rozliczenia("201/00012"), P::Przywrocone);
    // The account's own parts become 0 up to month 3. The other account keeps 10 and 20, and the
    // month 4 line keeps 15.
    EXPECT_EQ(Stan_Bazy(), (std::vector<Money>{K("0"), K("0"), K("0"), K("10"), K("0"), K("0"), K("20"), K("15")}));
    EXPECT_EQ(Zap(1, 1, 1, "W"), K("0"));
    EXPECT_EQ(Zap(2, 1, 1, "M"), K("0"));
    // Entries 0:1 and 3:1/1 had been settled in full and missing from the card; they return with
    // 100 and 60. The stars are gone and each row shows its whole amount, which gives 430 on W
    // against 230 on M.
    EXPECT_EQ(Wiersze(), (std::vector<std::string>{"0:1/0 100,00|||", "0:2/0 100,00|||", "0:3/0 70,00|||",
                                                   "0:4/0 |50,00||", "1:1/1 100,00|||", "2:1/1 |150,00||",
                                                   "3:1/1 60,00|||", "3:1/2 |30,00||"}));
    EXPECT_EQ(karta->Pokaz_Obroty(), (settlements::Teksty_Panelu{"430,00", "230,00", "[SW]", "200,00"}));
}

TEST_F(Przywracanie, AFieldNotYetLeftIsCheckedFirst)
{
    skrypt.Tak();
    // The account is typed in short form while the card still shows another one. It has to be
    // checked and normalised before the question, which names 201/00013, and the wiped entries
    // must be those of the new account.
    ASSERT_EQ(karta->Przywroc_Rozliczenia("201/13"), P::Przywrocone);
    EXPECT_NE(skrypt.Pokazane().at(0).tekst.find("201/00013"), std::string::npos);
    EXPECT_EQ(Bo(5), K("0"));
    EXPECT_EQ(Zap(1, 1, 2, "M"), K("0"));
    EXPECT_EQ(Bo(2), K("40"));
    EXPECT_EQ(Zap(3, 1, 1, "W"), K("60"));
    EXPECT_EQ(karta->Konto_Karty().konto, "201/00013");
}

TEST_F(Przywracanie, RefusalsAskNothingAndChangeNothing)
{
    struct Przypadek {
        const char* opis;
        const char* konto;
        std::function<void()> przygotuj;
        P wynik;
        std::string komunikat;
    };
    // The closed books come last because that setting is not cleared between the cases.
    const Przypadek przypadki[] = {
        {"301", "301", [] {}, P::Odmowa, std::string(settlements::Komunikat_Nie_Rozrachunkowe)},
        {"201", "201", [] {}, P::Odmowa, std::string(ledger::Komunikaty_Karty::Brak_Analityki)},
        {"d2", "201/00012", [&] { stan.Setup.d2 = "2024-12-31"; }, P::Zamkniete,
         core::Komunikat_Ksiag_Zamknietych("2024-12-31")},
    };
    const auto przed = Stan_Bazy();
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.opis);
        skrypt.Wyczysc_Pokazane();
        c.przygotuj();
        EXPECT_EQ(karta->Przywroc_Rozliczenia(c.konto), c.wynik);
        // A single text, the refusal itself, proves that the question was not asked.
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{c.komunikat});
        EXPECT_EQ(Stan_Bazy(), przed);
    }
}

TEST_F(Przywracanie, AFailureRollsBackTheOpeningBalanceToo)
{
    const auto przed = Stan_Bazy();
    // Month 3 is the last table the restore reaches here, so the opening balance and the earlier
    // months are already changed when it fails and have to be rolled back.
    Awaria("FJ_ZAP3");
    skrypt.Tak();
    EXPECT_EQ(karta->Przywroc_Rozliczenia("201/00012"), P::Blad);
    ASSERT_EQ(skrypt.Teksty().size(), 2u);
    const std::string t = skrypt.Teksty()[1];
    std::string poczatek(settlements::Komunikat_Nieprzywrocone);
    poczatek += '\r';
    EXPECT_EQ(t.rfind(poczatek, 0), 0u) << t;
    EXPECT_NE(t.find("Awaria testowa"), std::string::npos) << t;
    EXPECT_EQ(Stan_Bazy(), przed);
    // The six rows loaded in SetUp stay on the card after the failure.
    EXPECT_EQ(karta->Tabela().count(), 6);
}

// ---- exit --------------------------------------------------------------------------------------

// The ranges of the index that can hold a code select what the whole prefix filtered by the code
// rule selects, in the same order: sub-accounts before and after the synthetic part itself, an
// account without "/", a longer code, another synthetic part that shares the prefix.
TEST_F(Baza_Rozliczen, CodeRangesSelectWhatThePrefixAndTheCodeRuleSelect)
{
    Wykonaj(*baza, "delete from FJ_ZAP9");
    // The accounts are inserted out of order on purpose of coverage: "201/000123" and "201/00012A"
    // begin with the code but are not equal to it, "201/00012/01" has a further part, and "200"
    // and "202" lie just outside the prefix.
    const char* konta[] = {"201",           "201-01/00012", "201-01-02/00012", "201-01/00013", "201/00012",
                           "201/000123",    "201/00012A",   "201/00013",       "2010/00012",   "201-99",
                           "201/00012/01",  "202/00012",    "200/00012",       "201-0/00012"};
    int numewi = 1;
    for (const char* k : konta)
        Wykonaj(*baza, "insert into FJ_ZAP9 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, 1, 'W', ?, 1, 0)",
                {numewi++, std::string(k)});
    // "0001" is the beginning of a stored code and "12" its end, so they show that the ranges and
    // the rule agree for partial codes as well.
    for (const std::string kod : {"00012", "00013", "0001", "12"}) {
        SCOPED_TRACE(kod);
        platform::db::Transaction tr(*baza);
        std::vector<std::string> cala, w_zakresach;
        {
            // The full scan of the prefix is the reference result. The inner block ends this
            // cursor before the ranges are read in the same transaction.
            auto c = tr.query("select KONTO from FJ_ZAP9 where KONTO starting with '201' order by KONTO");
            while (c.next())
                if (settlements::Kod_Pasuje(kod, c[0].text()))
                    cala.push_back(platform::text::trim(c[0].text()));
        }
        int zakresy = 0;
        // The callback receives the beginning of each range and reads it with the same rule,
        // because a range can still hold longer codes such as "201/000123".
        settlements::Zakresy_Kodu(tr, "FJ_ZAP9", "201", kod, [&](const std::string& poczatek) {
            ++zakresy;
            auto c = tr.query("select KONTO from FJ_ZAP9 where KONTO starting with ? order by KONTO", {poczatek});
            while (c.next())
                if (settlements::Kod_Pasuje(kod, c[0].text()))
                    w_zakresach.push_back(platform::text::trim(c[0].text()));
        });
        // Comparing whole vectors also catches a wrong order and an account that two ranges
        // deliver twice.
        EXPECT_EQ(w_zakresach, cala);
        // The count does not depend on the code searched. "201-99" has no slash, so it gets no
        // range of its own.
        EXPECT_EQ(zakresy, 5);  // 201-0, 201-01, 201-01-02, 201, 2010
        tr.commit();
    }
}

TEST_F(Baza_Rozliczen, ExitTable)
{
    // odpowiedz puts the operator's answer into the script, and zapisane_z1 is the settled part
    // stored afterwards, which tells a real save from a mere closing of the window.
    struct Przypadek {
        const char* opis;
        std::function<void()> przygotuj;
        std::function<void(Skrypt&)> odpowiedz;
        Karta_Rozliczen::Wyjscie wynik;
        std::vector<std::string> teksty;
        const char* zapisane_z1;  // FJ_ZAP2 line 1 afterwards
    };
    auto ustaw = [&](const char* s1, const char* z1) {
        karta->Ustaw_Kwote(Wiersz(1, 1, 1), K(s1));
        karta->Ustaw_Kwote(Wiersz(2, 1, 1), K(z1));
    };
    const std::string pytanie(settlements::Pytanie_Zapisu);
    // An unchanged card closes without a question. No closes it and drops the amounts. Yes closes
    // it only if the save succeeds: with 100 against 90 the difference is reported after the
    // question and the card stays open.
    const Przypadek przypadki[] = {
        {"unchanged", [] {}, [](Skrypt&) {}, Karta_Rozliczen::Wyjscie::Zamknij, {}, "0"},
        {"no", [&] { ustaw("100", "100"); }, [](Skrypt& s) { s.Nie(); }, Karta_Rozliczen::Wyjscie::Zamknij, {pytanie}, "0"},
        {"yes, balanced", [&] { ustaw("100", "100"); }, [](Skrypt& s) { s.Tak(); }, Karta_Rozliczen::Wyjscie::Zamknij,
         {pytanie}, "100"},
        {"yes, unbalanced", [&] { ustaw("100", "90"); }, [](Skrypt& s) { s.Tak(); }, Karta_Rozliczen::Wyjscie::Zostan,
         {pytanie, std::string(settlements::Komunikat_Roznicy)}, "0"},
    };
    stan.Obro = "N";
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.opis);
        ASSERT_EQ(karta->Wczytaj("201/12"), W::Wczytana);
        skrypt.Wyczysc_Pokazane();
        c.przygotuj();
        // The answer has to be in the script before Zakoncz runs, since the question comes up
        // inside that call.
        c.odpowiedz(skrypt);
        EXPECT_EQ(karta->Zakoncz(), c.wynik);
        EXPECT_EQ(skrypt.Teksty(), c.teksty);
        if (!c.teksty.empty())
            EXPECT_EQ(skrypt.Dzwieki().at(0), "mail.wav");
        EXPECT_EQ(Zap(2, 1, 1, "M"), K(c.zapisane_z1));
        if (c.wynik == Karta_Rozliczen::Wyjscie::Zostan)
            EXPECT_TRUE(karta->Zmieniona());
        // The case answered with Yes really stores 100 on both lines, so they are set back to 0
        // for the next load.
        Wykonaj(*baza, "update FJ_ZAP1 set KWORO = 0 where NUMEWI = 1 and NUMPOZ = 1");
        Wykonaj(*baza, "update FJ_ZAP2 set KWORO = 0 where NUMEWI = 1 and NUMPOZ = 1");
    }
    // A failing save keeps the card open.
    ASSERT_EQ(karta->Wczytaj("201/12"), W::Wczytana);
    ustaw("100", "100");
    // The amounts balance, so it is the database that stops this save. The exit must treat that
    // like a refusal, or the entered amounts would be lost with the card.
    Awaria("FJ_ZAP2");
    skrypt.Tak();
    EXPECT_EQ(karta->Zakoncz(), Karta_Rozliczen::Wyjscie::Zostan);
    EXPECT_TRUE(karta->Zmieniona());
}

}  // namespace
}  // namespace settlements_tests
