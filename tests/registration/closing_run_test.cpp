// The closing postings on a real database: the transfer to the financial result (December) and
// the transfer of expenditures to 980, their documents, entries and turnovers, the messages, the
// refusals, a failure rolled back whole and a conflict with another program retried.
#include "closing_fixture.h"
#include "core/message_service.h"
#include "platform/text/text.h"
#include "save_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using registration::Przeksiegowanie_PK;
using registration::Rodzaj_PK;
using registration::Wynik_PK;
using tests::Zl;
namespace text = platform::text;

const std::string Sukces = "Operacja zakończona pomyślnie ... \rstworzono dokument PK w\r";
const std::string Brak_Sald = std::string(registration::Komunikat_Brak_Sald);

// The disagreements of the turnover invariant in one month's columns.
std::vector<std::string> Niezgodnosci_Miesiaca(platform::db::Database& baza, int miesiac)
{
    std::vector<std::string> wynik;
    const std::string m = std::to_string(miesiac);
    for (const std::string& n : tests::Niezgodnosci_Obrotow(baza))
        if (n.find(" SUMOB" + m + "1 ") != std::string::npos || n.find(" SUMOB" + m + "2 ") != std::string::npos)
            wynik.push_back(n);
    return wynik;
}

struct Uruchomienie {
    Przeksiegowanie_PK::Wynik_Startu wynik;
    std::vector<std::string> teksty;
    std::vector<std::string> dzwieki;
};

Uruchomienie Uruchom(tests::Zamkniecie& z, Rodzaj_PK rodzaj, const std::string& wzorzec, const std::string& konto,
                     const std::string& dziennik)
{
    tests::Skrypt skrypt;
    Przeksiegowanie_PK p(z.kontekst, rodzaj);
    p.wzorzec = wzorzec;
    p.konto = konto;
    if (dziennik != p.dziennik) {  // typed over the default
        p.dziennik = dziennik;
        p.Nazwa_Dziennika();
    }
    Uruchomienie u;
    u.wynik = p.Start();
    u.teksty = skrypt.Teksty();
    u.dzwieki = skrypt.Dzwieki();
    return u;
}

void Przyklad(tests::Zamkniecie& z)
{
    z.Obroty("400", {{"SUMOB01", "10.00"}});
    z.Obroty("401", {{"SUMOB51", "25.00"}, {"SUMOB62", "5.00"}});
    z.Obroty("402", {{"SUMOB121", "30.00"}});
    z.Obroty("403", {{"SUMOB11", "40.00"}});
    z.Obroty("404", {{"SUMOB21", "50.00"}});
    z.Obroty("405", {{"SUMOB31", "7.00"}, {"SUMOB32", "7.00"}});
}

TEST(Przeksiegowanie_Na_Wynik, Przyklad_Dwoch_Dokumentow)
{
    tests::Zamkniecie z;
    Przyklad(z);
    const auto obroty = tests::Czytaj_Obroty(*z.k.baza);
    const auto niezgodne = Niezgodnosci_Miesiaca(*z.k.baza, 12);

    const auto u = Uruchom(z, Rodzaj_PK::Wynik_Finansowy, "4", "860", "P");
    ASSERT_EQ(u.wynik.wynik, Wynik_PK::Zapisany) << u.wynik.zapis.komunikat;
    EXPECT_EQ(u.teksty, std::vector<std::string>{Sukces + "Dziennik Pozostałe\rod nr 8 do nr 9"});
    EXPECT_EQ(u.dzwieki, std::vector<std::string>{"notify.wav"});

    const std::string naglowki = [&] {
        std::string s;
        platform::db::Transaction tr(*z.k.baza);
        auto c = tr.query("select TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_KOD, K_IDN, K_NAZ, "
                          "K_AD1, K_AD2, TERDNI, TERDAT, OPIS1, OPIS2, KTO from FJ_DOK12 where NUMDOK > 7 order by NUMDOK");
        while (c.next()) {
            for (int i = 0; i < c.column_count(); ++i)
                s += (c[i].is_null() ? std::string("<null>") : c[i].text()) + "|";
            s += "\n";
        }
        c.close();
        tr.commit();
        return s;
    }();
    // CHAR columns compare without their trailing blanks; OPIS2 is 100 blanks.
    EXPECT_EQ(z.k.Liczba("select count(*) from FJ_DOK12 where TYPREJ = 'P' and NUMDOK in (8, 9) and DATDOK = 31 and "
                         "DOKTYP = 'PK' and DOKNUM = '.' and NUMPOZ = 0 and KONTOW = '.' and TERDNI = 0 and "
                         "DOKDAT = '2024-12-31' and TERDAT = '2024-12-31' and KTO = 'Jan Testowy' and "
                         "OPIS1 = 'Przeksięgowanie zespołu 4 na Wynik Finansowy' and OPIS2 = ? and "
                         "coalesce(K_KOD, '') = '' and coalesce(K_NAZ, '') = ''",
                         {std::string(100, ' ')}),
              2)
        << naglowki;
    EXPECT_EQ(z.k.Liczba("select count(*) from FJ_DOK12"), 3);

    EXPECT_EQ(z.Linie(12, "P", 8), (std::vector<std::string>{"1 M 400 10.00", "2 M 401 20.00", "3 M 402 30.00",
                                                              "4 M 403 40.00", "5 W 860 100.00"}));
    EXPECT_EQ(z.Linie(12, "P", 9), (std::vector<std::string>{"1 M 404 50.00", "2 W 860 50.00"}));

    EXPECT_EQ(tests::Roznice(obroty, tests::Czytaj_Obroty(*z.k.baza)),
              (std::vector<std::string>{"400 SUMOB122 +10.00", "401 SUMOB122 +20.00", "402 SUMOB122 +30.00",
                                        "403 SUMOB122 +40.00", "404 SUMOB122 +50.00", "860 SUMOB121 +150.00",
                                        "860 nowy"}));
    for (const char* konto : {"400", "401", "402", "403", "404", "405"}) {
        SCOPED_TRACE(konto);
        EXPECT_EQ(z.k.Kwota("select SUMOB01 + SUMOB11 + SUMOB21 + SUMOB31 + SUMOB41 + SUMOB51 + SUMOB61 + SUMOB71 + "
                            "SUMOB81 + SUMOB91 + SUMOB101 + SUMOB111 + SUMOB121 - (SUMOB02 + SUMOB12 + SUMOB22 + "
                            "SUMOB32 + SUMOB42 + SUMOB52 + SUMOB62 + SUMOB72 + SUMOB82 + SUMOB92 + SUMOB102 + "
                            "SUMOB112 + SUMOB122) from FJ_OBR where KONTO = ?",
                            {konto}),
                  platform::Money());
    }
    EXPECT_EQ(Niezgodnosci_Miesiaca(*z.k.baza, 12), niezgodne);
    EXPECT_EQ(z.k.Tekst("select WZORRV7 from FJ_TYPD where OZNDO = 'PK'"), "41");

    // A second run finds every balance closed.
    const std::string stan = z.k.Zrzut(12);
    const auto drugi = Uruchom(z, Rodzaj_PK::Wynik_Finansowy, "4", "860", "P");
    EXPECT_EQ(drugi.wynik.wynik, Wynik_PK::Pusty);
    EXPECT_EQ(drugi.teksty, std::vector<std::string>{Brak_Sald});
    EXPECT_TRUE(drugi.dzwieki.empty());
    EXPECT_EQ(z.k.Zrzut(12), stan);
}

struct Przypadek_Wyniku {
    const char* opis;
    std::string wzorzec, konto, dziennik;
    int ill;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> obroty;
    std::string komunikat;
    std::map<std::pair<std::string, int>, std::vector<std::string>> dokumenty;  // (journal, number) -> lines
    std::vector<std::string> roznice;
};

TEST(Przeksiegowanie_Na_Wynik, Przypadki)
{
    const std::vector<Przypadek_Wyniku> przypadki = {
        {"a credit balance", "409", "860", "P", 5, {{"409", {{"SUMOB02", "70.00"}}}},
         Sukces + "Dziennik Pozostałe nr 8",
         {{{"P", 8}, {"1 W 409 70.00", "2 M 860 70.00"}}},
         {"409 SUMOB121 +70.00", "860 SUMOB122 +70.00", "860 nowy"}},
        {"sums that are 0 in exact money", "408", "860", "P", 5,
         {{"408", {{"SUMOB11", "0.10"}, {"SUMOB21", "0.20"}, {"SUMOB32", "0.30"}}}}, Brak_Sald, {}, {}},
        {"lines that cancel out", "41", "860", "P", 5,
         {{"410", {{"SUMOB11", "10.00"}}}, {"411", {{"SUMOB12", "10.00"}}}}, Sukces + "Dziennik Pozostałe nr 8",
         {{{"P", 8}, {"1 M 410 10.00", "2 W 411 10.00"}}},
         {"410 SUMOB122 +10.00", "411 SUMOB121 +10.00"}},
        {"the result account inside the pattern, without a row", "8", "899", "P", 3,
         {{"801", {{"SUMOB11", "1.00"}}}, {"802", {{"SUMOB11", "2.00"}}}, {"803", {{"SUMOB11", "3.00"}}}},
         Sukces + "Dziennik Pozostałe\rod nr 8 do nr 9",
         {{{"P", 8}, {"1 M 801 1.00", "2 M 802 2.00", "3 W 899 3.00"}}, {{"P", 9}, {"1 M 803 3.00", "2 W 899 3.00"}}},
         {"801 SUMOB122 +1.00", "802 SUMOB122 +2.00", "803 SUMOB122 +3.00", "899 SUMOB121 +6.00", "899 nowy"}},
        {"a typed journal", "409", "860", "S", 5, {{"409", {{"SUMOB02", "70.00"}}}},
         Sukces + "Dziennik Sprzedaży" + std::string(16, ' ') + " nr 1",
         {{{"S", 1}, {"1 W 409 70.00", "2 M 860 70.00"}}},
         {"409 SUMOB121 +70.00", "860 SUMOB122 +70.00", "860 nowy"}},
    };
    for (const Przypadek_Wyniku& p : przypadki) {
        SCOPED_TRACE(p.opis);
        tests::Zamkniecie z;
        z.Parametr("ILL = " + std::to_string(p.ill));
        for (const auto& [konto, kolumny] : p.obroty)
            z.Obroty(konto, kolumny);
        const auto przed = tests::Czytaj_Obroty(*z.k.baza);
        const auto u = Uruchom(z, Rodzaj_PK::Wynik_Finansowy, p.wzorzec, p.konto, p.dziennik);
        EXPECT_EQ(u.teksty, std::vector<std::string>{p.komunikat});
        for (const auto& [klucz, linie] : p.dokumenty)
            EXPECT_EQ(z.Linie(12, klucz.first, klucz.second), linie);
        EXPECT_EQ(z.k.Liczba("select count(*) from FJ_DOK12"), 1 + std::int64_t(p.dokumenty.size()));
        EXPECT_EQ(tests::Roznice(przed, tests::Czytaj_Obroty(*z.k.baza)), p.roznice);
    }
}

TEST(Przeksiegowanie_Na_Wynik, Blad_Bazy_Cofa_Caly_Przebieg)
{
    tests::Zamkniecie z;
    Przyklad(z);
    z.k.Wykonaj("create exception TEST_PK 'Zapis konta 403 odrzucony'");
    z.k.Wykonaj("create trigger TEST_PK_403 for FJ_ZAP12 before insert as begin "
                "if (NEW.KONTO starting with '403') then exception TEST_PK; end");
    const std::string przed = z.k.Zrzut(12);
    const auto u = Uruchom(z, Rodzaj_PK::Wynik_Finansowy, "4", "860", "P");
    EXPECT_EQ(u.wynik.wynik, Wynik_PK::Blad);
    ASSERT_EQ(u.teksty.size(), 1u);
    EXPECT_NE(u.teksty[0].find("Zapis konta 403 odrzucony"), std::string::npos) << u.teksty[0];
    EXPECT_TRUE(u.dzwieki.empty());
    EXPECT_EQ(z.k.Zrzut(12), przed);
}

TEST(Przeksiegowanie_Na_Wynik, Czeka_Na_Cudza_Zmiane_I_Ponawia)
{
    tests::Zamkniecie z;
    Przyklad(z);
    z.Obroty("860", {});
    auto inny = z.k.Polacz();
    platform::db::Transaction trzyma(*inny);
    trzyma.execute("update FJ_OBR set SUMOB11 = SUMOB11 + 1.00 where KONTO = '860'");

    registration::Parametry_PK p;
    p.litera = "P";
    p.wzorzec = "4";
    p.konto_docelowe = "860";
    p.ill = 5;
    p.miesiac = 12;
    p.rok = 24;
    p.opis1 = registration::Opis_PK(Rodzaj_PK::Wynik_Finansowy, "4");
    p.dzis = QDate(2024, 12, 31);
    p.przerwa = std::chrono::milliseconds(10);
    registration::Rezultat_PK r;
    auto drugie = z.k.Polacz();
    core::Sprawdzanie_Konta sprawdzanie(z.k.stan.Wyniki);
    std::thread watek([&] { r = registration::Zapisz_PK(*drugie, sprawdzanie, p); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    trzyma.commit();
    watek.join();

    ASSERT_EQ(r.wynik, Wynik_PK::Zapisany) << r.komunikat;
    EXPECT_EQ(r.przebiegi, 2);
    EXPECT_EQ(r.pierwszy, 8);
    EXPECT_EQ(r.ostatni, 9);
    EXPECT_EQ(z.Linie(12, "P", 8).size(), 5u);
    EXPECT_EQ(z.Linie(12, "P", 9), (std::vector<std::string>{"1 M 404 50.00", "2 W 860 50.00"}));
    EXPECT_EQ(z.k.Obrot("860", "SUMOB121"), Zl("150.00"));
    EXPECT_EQ(z.k.Obrot("860", "SUMOB11"), Zl("1.00"));
    EXPECT_EQ(z.k.Obrot("404", "SUMOB122"), Zl("50.00"));
    EXPECT_EQ(z.k.Liczba("select count(*) from FJ_DOK12"), 3);
}

struct Odmowa {
    const char* opis;
    std::string wzorzec, konto, dziennik;
    std::string parametr;  // a change of FJ_BAZA before the run
    std::string komunikat;
};

TEST(Przeksiegowanie_Na_Wynik, Odmowy)
{
    const std::vector<Odmowa> odmowy = {
        {"result account empty", "4", " ", "P", "", "nie zostało podane konto Wyniku Finansowego ...!!!"},
        {"every field empty", "", "", "", "", "nie zostało podane konto Wyniku Finansowego ...!!!"},
        {"pattern of blanks", "  ", "860", "P", "", "nie został podany wzór konta podlegający zamknięciu ...!!!"},
        {"journal empty", "4", "860", " ", "", "nie został podany symbol docelowego Dziennika ...!!!"},
        {"another program", "4", "860", "P", "ILE = 2",
         "Przed wykonaniem tej funkcji wszyscy pozostali użytkownicy muszą wyjść z programu ...!!!"},
        {"not December", "4", "860", "P", "MIE = 11", "Ustaw kalendarz w programie księgowym na GRUDZIEŃ 2024...!!!"},
        {"no such journal", "4", "860", "X", "", "Błędny symbol docelowego Dziennika [X] ...!!!"},
        {"a journal without its register row", "4", "860", "H", "", "Sprawdź Kartotekę dzienników ... !!!"},
        {"a result account not in the chart", "4", "999", "P", "",
         "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"},
        {"ILL 1", "4", "860", "P", "ILL = 1", "Ilość linijek Dekretu (1) musi wynosić co najmniej 2 ...!!!"},
        {"ILL 0", "4", "860", "P", "ILL = 0", "Ilość linijek Dekretu (0) musi wynosić co najmniej 2 ...!!!"},
    };
    for (const Odmowa& o : odmowy) {
        SCOPED_TRACE(o.opis);
        tests::Zamkniecie z;
        Przyklad(z);
        if (!o.parametr.empty())
            z.Parametr(o.parametr);
        const std::string przed = z.k.Zrzut(12);
        const auto u = Uruchom(z, Rodzaj_PK::Wynik_Finansowy, o.wzorzec, o.konto, o.dziennik);
        EXPECT_EQ(u.wynik.wynik, Wynik_PK::Odmowa);
        EXPECT_EQ(u.teksty, std::vector<std::string>{o.komunikat});
        EXPECT_EQ(u.dzwieki, std::vector<std::string>{"mail.wav"});
        EXPECT_EQ(z.k.Zrzut(12), przed);
    }
}

TEST(Przeksiegowanie_Na_Wynik, Konto_Wyniku_Sprawdzane_I_Normowane)
{
    tests::Zamkniecie z;
    {
        tests::Skrypt skrypt;
        Przeksiegowanie_PK p(z.kontekst, Rodzaj_PK::Wynik_Finansowy);
        p.konto = "999";
        EXPECT_FALSE(p.Opusc_Konto());
        EXPECT_EQ(skrypt.Teksty(),
                  std::vector<std::string>{"Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"});
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
        p.konto = "870/5";
        EXPECT_TRUE(p.Opusc_Konto());
        EXPECT_EQ(p.konto, "870/05");
    }
    z.Obroty("409", {{"SUMOB02", "70.00"}});
    const auto u = Uruchom(z, Rodzaj_PK::Wynik_Finansowy, "409", "870/5", "P");
    ASSERT_EQ(u.wynik.wynik, Wynik_PK::Zapisany) << u.wynik.zapis.komunikat;
    EXPECT_EQ(z.Linie(12, "P", 8), (std::vector<std::string>{"1 W 409 70.00", "2 M 870/05 70.00"}));
    EXPECT_EQ(z.k.Obrot("870/05", "SUMOB122"), Zl("70.00"));
}

// ---- 980 ----------------------------------------------------------------------------------------

void Wydatki(tests::Zamkniecie& z, int miesiac)
{
    const std::string w = "SUMOB" + std::to_string(miesiac) + "1";
    const std::string m = "SUMOB" + std::to_string(miesiac) + "2";
    z.Obroty("130-75-4010-01", {{m, "500.00"}});
    z.Obroty("130-75-4010-02", {{w, "300.00"}, {m, "100.00"}});
    z.Obroty("130-75-4210-01", {{m, "50.00"}});
    z.Obroty("130", {{m, "900.00"}});
}

TEST(Przeksiegowanie_Na_980, Kwietniowe_Wydatki)
{
    tests::Zamkniecie z;
    z.Parametr("MIE = 4");
    Wydatki(z, 4);
    const auto przed = tests::Czytaj_Obroty(*z.k.baza);
    const auto niezgodne = Niezgodnosci_Miesiaca(*z.k.baza, 4);
    const auto u = Uruchom(z, Rodzaj_PK::Wydatki_980, "", "980", "R");
    ASSERT_EQ(u.wynik.wynik, Wynik_PK::Zapisany) << u.wynik.zapis.komunikat;
    EXPECT_EQ(u.teksty, std::vector<std::string>{Sukces + "Dziennik Rozliczeń nr 4"});
    EXPECT_EQ(u.dzwieki, std::vector<std::string>{"notify.wav"});
    EXPECT_EQ(z.k.Liczba("select count(*) from FJ_DOK4 where TYPREJ = 'R' and NUMDOK = 4 and DATDOK = 30 and "
                         "OPIS1 = 'Przeksięgowanie wydatków budżetowych na konto 980' and DOKTYP = 'PK'"),
              1);
    EXPECT_EQ(z.Linie(4, "R", 4), (std::vector<std::string>{"1 M 980-75-4010-01 500.00", "2 M 980-75-4210-01 50.00"}));
    EXPECT_EQ(tests::Roznice(przed, tests::Czytaj_Obroty(*z.k.baza)),
              (std::vector<std::string>{"980-75-4010-01 SUMOB42 +500.00", "980-75-4010-01 nowy",
                                        "980-75-4210-01 SUMOB42 +50.00", "980-75-4210-01 nowy"}));
    EXPECT_EQ(Niezgodnosci_Miesiaca(*z.k.baza, 4), niezgodne);
}

TEST(Przeksiegowanie_Na_980, Warianty)
{
    {
        SCOPED_TRACE("ILL 2");
        tests::Zamkniecie z;
        z.Parametr("MIE = 4, ILL = 2");
        Wydatki(z, 4);
        const auto u = Uruchom(z, Rodzaj_PK::Wydatki_980, "", "980", "R");
        EXPECT_EQ(u.teksty, std::vector<std::string>{Sukces + "Dziennik Rozliczeń\rod nr 4 do nr 5"});
        EXPECT_EQ(z.Linie(4, "R", 4), std::vector<std::string>{"1 M 980-75-4010-01 500.00"});
        EXPECT_EQ(z.Linie(4, "R", 5), std::vector<std::string>{"1 M 980-75-4210-01 50.00"});
    }
    for (const auto& [rok, dzien] : {std::pair{24, 29}, std::pair{23, 28}}) {
        SCOPED_TRACE("February of year " + std::to_string(rok));
        tests::Zamkniecie z;
        z.Parametr("MIE = 2, ROK = " + std::to_string(rok));
        Wydatki(z, 2);
        const auto u = Uruchom(z, Rodzaj_PK::Wydatki_980, "", "980", "R");
        ASSERT_EQ(u.wynik.wynik, Wynik_PK::Zapisany) << u.wynik.zapis.komunikat;
        EXPECT_EQ(z.k.Liczba("select DATDOK from FJ_DOK2 where TYPREJ = 'R' and NUMDOK = 1"), dzien);
        EXPECT_EQ(z.k.Obrot("980-75-4010-01", "SUMOB22"), Zl("500.00"));
    }
}

TEST(Przeksiegowanie_Na_980, Odmowy)
{
    const std::vector<Odmowa> odmowy = {
        {"980 account empty", "", " ", "R", "MIE = 4", "nie został podany wzór konta podlegający zamknięciu ...!!!"},
        {"no budget expenditure account", "", "980", "R", "MIE = 4, KWY = ' '",
         "Brak Konta Wydatki Budżetowe w Bazie Danych Systemu ...!!!"},
        {"a 980 account not in the chart", "", "981", "R", "MIE = 4",
         "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"},
        {"a counter-account beyond 25 characters", "", "980", "R", "MIE = 4, KWY = '13'",
         "Konto 980-1234567890123456789012 przekracza 25 znaków ...!!!"},
        {"the financial journal", "", "980", "F", "MIE = 4", "Wybrany docelowy Dziennik musi być dziennikiem niefinansowym ..."},
    };
    for (const Odmowa& o : odmowy) {
        SCOPED_TRACE(o.opis);
        tests::Zamkniecie z;
        Wydatki(z, 4);
        z.Obroty("13-1234567890123456789012", {{"SUMOB42", "5.00"}});
        z.Parametr(o.parametr);
        const std::string przed = z.k.Zrzut(4);

        tests::Skrypt skrypt;
        Przeksiegowanie_PK p(z.kontekst, Rodzaj_PK::Wydatki_980);
        p.konto = o.konto;
        p.dziennik = o.dziennik;
        const auto w = p.Start();
        EXPECT_EQ(w.wynik, Wynik_PK::Odmowa);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{o.komunikat});
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
        EXPECT_EQ(z.k.Zrzut(4), przed);
        if (o.dziennik == "F") {
            EXPECT_EQ(p.dziennik, "R");
            EXPECT_EQ(p.etykieta, "Dziennik Rozliczeń");
        }
    }
}

TEST(Nazwa_Dziennika, Etykieta_Po_Zmianie)
{
    tests::Zamkniecie z;
    struct Przypadek {
        Rodzaj_PK rodzaj;
        std::string tekst;
        std::string dziennik, etykieta;
        std::vector<std::string> komunikaty;
    };
    const std::string Sprzedazy = "Dziennik Sprzedaży" + std::string(16, ' ');
    const std::string Finansowy(registration::Komunikat_Dziennik_Finansowy);
    const std::vector<Przypadek> przypadki = {
        {Rodzaj_PK::Wynik_Finansowy, "S", "S", Sprzedazy, {}},
        {Rodzaj_PK::Wydatki_980, "S", "S", Sprzedazy, {}},
        {Rodzaj_PK::Wynik_Finansowy, "F", "P", "Dziennik Pozostałe", {Finansowy}},
        {Rodzaj_PK::Wydatki_980, "F", "R", "Dziennik Rozliczeń", {Finansowy}},
        {Rodzaj_PK::Wynik_Finansowy, "X", "X", Sprzedazy, {}},
        {Rodzaj_PK::Wydatki_980, "", "", Sprzedazy, {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        tests::Skrypt skrypt;
        Przeksiegowanie_PK l(z.kontekst, p.rodzaj);
        l.dziennik = "S";  // the label reads "Dziennik Sprzedaży" before the change
        l.Nazwa_Dziennika();
        skrypt.Wyczysc_Pokazane();
        l.dziennik = p.tekst;
        l.Nazwa_Dziennika();
        EXPECT_EQ(l.dziennik, p.dziennik);
        EXPECT_EQ(l.etykieta, p.etykieta);
        EXPECT_EQ(skrypt.Teksty(), p.komunikaty);
    }
}

}  // namespace
