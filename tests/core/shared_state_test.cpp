// The shared state: widths of texts, the journal names, the picker protocol and the jump to a
// document.
#include "core/go_to_document.h"
#include "core/picker_protocol.h"
#include "core/shared_state.h"
#include "platform/text/text.h"
#include "startup_fixture.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

TEST(Stan_Wspolny, TextsKeepAtMostTheirWidthInCharacters)
{
    // A new state starts empty, with month 0 and picker mode off.
    core::Stan_Wspolny s;
    EXPECT_TRUE(s.nzwskr.empty());
    EXPECT_EQ(s.Miesiac_Roboczy, 0);
    EXPECT_FALSE(s.Tryb_Wyboru);

    s.Konto_Biezace = "201-01-7510-00/00012-ABCDEFGHIJ";
    // The width is 25 characters: "201-01-7510-00/00012-" takes 21 of them, which leaves room for
    // ABCD.
    EXPECT_EQ(s.Konto_Biezace.str(), "201-01-7510-00/00012-ABCD");
    s.ftech = "Tak";
    EXPECT_EQ(s.ftech, "T");
    // Cutting after 6 bytes instead would keep only three of these letters, and an odd byte limit
    // would split one in half.
    s.Wybrany_Numer_Dokumentu = "ŻÓŁĆĘŚŃ";  // 7 letters of two bytes each: 6 whole letters kept
    EXPECT_EQ(s.Wybrany_Numer_Dokumentu.str(), "ŻÓŁĆĘŚ");
    s.nzwskr = std::string(45, 'x');
    EXPECT_EQ(platform::text::length(s.nzwskr.str()), 40u);
}

TEST(Stan_Wspolny, JournalNamesByLetter)
{
    EXPECT_EQ(core::Typy_Dziennikow, "FSHZURPDI");
    // The entries follow the order of the letters in Typy_Dziennikow, so a new journal type needs
    // both the letter there and a row here.
    const std::pair<const char*, const char*> nazwy[] = {
        {"F", "Finansowy"}, {"S", "Sprzedaży"}, {"H", "Handlowy"}, {"Z", "Zakupu"},     {"U", "Usług O."},
        {"R", "Rozliczeń"}, {"P", "Pozostałe"}, {"D", "Detal"},    {"I", "Inne"},
    };
    for (const auto& [litera, nazwa] : nazwy) {
        // Names are filled with blanks to 25 characters, counted as characters: "Sprzedaży" has 9
        // letters in 10 bytes and gets 16 blanks.
        EXPECT_EQ(core::Nazwa_Dziennika(litera), platform::text::pad(nazwa, 25)) << litera;
        EXPECT_EQ(platform::text::length(core::Nazwa_Dziennika(litera)), 25u);
    }
    // An unknown or empty letter gives a truly empty text, not 25 blanks, so a caller can test for
    // it with a plain comparison.
    EXPECT_EQ(core::Nazwa_Dziennika("X"), "");
    EXPECT_EQ(core::Nazwa_Dziennika(""), "");
}

// ---- Picker protocol ------------------------------------------------------------------------------------

struct Wywolujacy : core::Wywolujacy_Wyboru {
    // Records the calls in order, so a test can see that the right method ran and that no other
    // ran with it. Wyd and WYD are two different methods that differ only in case.
    std::vector<std::string> wywolane;
    void Wykonaj_ZPK() override { wywolane.push_back("ZPK"); }
    void Wykonaj_Roz() override { wywolane.push_back("Roz"); }
    void Wykonaj_Dok() override { wywolane.push_back("Dok"); }
    void Wykonaj_Wyd() override { wywolane.push_back("Wyd"); }
    void Wykonaj_WYD() override { wywolane.push_back("WYD"); }
    void Wykonaj_WYD_Plan() override { wywolane.push_back("WYD_Plan"); }
    void Wykonaj_Doc() override { wywolane.push_back("Doc"); }
    void Wykonaj_VAT() override { wywolane.push_back("VAT"); }
};

TEST(Protokol_Wyboru, TheCallersMethodIsChosenByTheDictionaryAndTheNumber)
{
    using core::Slownik;
    struct Przypadek {
        Slownik slownik;
        int numer;
        const char* metoda;  // nullptr: the dictionary serves no such caller
    };
    // The number alone doesn't decide the method. 29 means ZPK in the chart of accounts, Wyd in
    // the expenses and nothing in the VAT registers, so the dictionary has to be part of the
    // choice.
    const Przypadek przypadki[] = {
        {Slownik::Plan_Kont, 29, "ZPK"},      {Slownik::Plan_Kont, 77, "ZPK"},     {Slownik::Plan_Kont, 63, nullptr},
        {Slownik::Kontrahenci, 58, "Roz"},    {Slownik::Wydatki, 29, "Wyd"},       {Slownik::Wydatki, 95, "WYD_Plan"},
        {Slownik::Wydatki, 45, "WYD"},        {Slownik::Wydatki, 58, nullptr},     {Slownik::Dochody, 49, "Doc"},
        {Slownik::Rejestry_VAT, 63, "VAT"},   {Slownik::Rejestry_VAT, 29, nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::to_string(p.numer));
        core::Stan_Wspolny s;
        Wywolujacy w;
        bool wykonane = false;
        // The mode, the caller and its number are valid only while this function runs.
        // Wykonaj_Wybor therefore has to be called inside it; after Wybierz returns, the mode is
        // off again.
        core::Wybierz(s, p.numer, w, [&] {
            EXPECT_TRUE(core::Pokaz_OK(s));
            EXPECT_EQ(s.Nr_Wywolujacego, p.numer);
            wykonane = core::Wykonaj_Wybor(s, p.slownik);
        });
        EXPECT_FALSE(s.Tryb_Wyboru);
        EXPECT_FALSE(core::Pokaz_OK(s));
        EXPECT_EQ(wykonane, p.metoda != nullptr);
        // Comparing the whole list also catches a second call, and for a pair that isn't served it
        // requires that nothing was called.
        EXPECT_EQ(w.wywolane, p.metoda ? std::vector<std::string>{p.metoda} : std::vector<std::string>{});
    }
}

TEST(Protokol_Wyboru, DocumentTypesAlwaysAnswerTheRegistrationAndModeEndsOnFailure)
{
    core::Stan_Wspolny s;
    Wywolujacy rejestracja;
    // The registration sets only Tryb_Wyboru for the document types; the number may be anything.
    EXPECT_THROW(core::Wybierz(s, core::Numer_Rejestracji, rejestracja,
                               [&] {
                                   // Overwrites the number that Wybierz has just set, to show that
                                   // for document types the choice doesn't depend on it.
                                   s.Nr_Wywolujacego = 0;
                                   EXPECT_TRUE(core::Wykonaj_Wybor(s, core::Slownik::Typy_Dokumentow));
                                   // The exception leaves after the choice was made, so both the
                                   // recorded call and the clean-up on the way out can be checked.
                                   throw std::runtime_error("picker failed");
                               }),
                 std::runtime_error);
    EXPECT_EQ(rejestracja.wywolane, std::vector<std::string>{"Dok"});
    // If the mode stayed on after a failure, the next dictionary opened for plain browsing would
    // still act as a picker.
    EXPECT_FALSE(s.Tryb_Wyboru);
    // With no caller registered nothing is called.
    EXPECT_FALSE(core::Wykonaj_Wybor(s, core::Slownik::Typy_Dokumentow));
}

using Protokol_Wyboru_Z_Baza = Start_Wbudowany;

TEST_F(Protokol_Wyboru_Z_Baza, ClosingForTheRegistrationRereadsTheDictionaries)
{
    auto dm = Uruchom("JAN");
    // Account 201 has to be in the database before Otworz_Zapytania, which reads the dictionaries
    // that Konto_OK checks against.
    Wykonaj(*druga, "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL, REJFIN) values ('201', 'Odbiorcy', 'R', 0, 'N')");
    ASSERT_TRUE(dm->Otworz_Zapytania());
    Wykonaj(*druga, "insert into FJ_ROZR (KONTO, NAZWA) values ('201/00099', 'Firma Nowa')");
    // The row was added after the dictionaries were read, so dm doesn't know it yet. The typed
    // 201/99 stands for the stored 201/00099: it is accepted below once the data is read again.
    EXPECT_FALSE(dm->Konto_OK("201/99"));

    auto& s = dm->Stan();
    s.Nr_Wywolujacego = 42;  // another caller: the snapshot stays as it was
    core::Zamknij_Wybor(*dm, core::Slownik::Kontrahenci);
    EXPECT_FALSE(dm->Konto_OK("201/99"));
    EXPECT_EQ(s.Nr_Wywolujacego, 0);

    // Only the registration's number makes closing the contractors read the data again; the
    // database has not changed since the refusal above.
    s.Nr_Wywolujacego = core::Numer_Rejestracji;
    core::Zamknij_Wybor(*dm, core::Slownik::Kontrahenci);
    EXPECT_TRUE(dm->Konto_OK("201/99"));
    EXPECT_EQ(s.Nr_Wywolujacego, 0);

    // The VAT registers leave the number; the revenue classification ends at 0 and re-reads nothing.
    s.Nr_Wywolujacego = 50;
    core::Zamknij_Wybor(*dm, core::Slownik::Rejestry_VAT);
    EXPECT_EQ(s.Nr_Wywolujacego, 50);
    core::Zamknij_Wybor(*dm, core::Slownik::Dochody);
    EXPECT_EQ(s.Nr_Wywolujacego, 0);
    // A new row is needed here: 201/99 is already known, so only an account added after the last
    // re-read can show that closing Dochody doesn't read again.
    Wykonaj(*druga, "insert into FJ_ROZR (KONTO, NAZWA) values ('201/00098', 'Firma Druga')");
    s.Nr_Wywolujacego = core::Numer_Rejestracji;
    core::Zamknij_Wybor(*dm, core::Slownik::Dochody);
    EXPECT_FALSE(dm->Konto_OK("201/98"));
    EXPECT_EQ(s.Nr_Wywolujacego, 0);
    Zakoncz(dm);
}

// ---- Jump to a document ---------------------------------------------------------------------------------

TEST(Go_To_Dziennik, SetsThePreviewAndRestoresTheWorkingMonthOnEveryWayOut)
{
    core::Stan_Wspolny s;
    s.Miesiac_Ksiegowy = 3;
    s.Miesiac_Roboczy = 3;
    // Typ_Konta_Fin and Miesiac_Otwarty start with values that the jump must clear, so the checks
    // inside it can't pass on defaults.
    s.Typ_Konta_Fin = "Z";
    s.Miesiac_Otwarty = true;
    // The numbers are month 7, document number 12 and item 3, as the checks in the callback show.
    // Month 7 differs from the working month 3, so a missing restore would be noticed.
    const core::Dokument_Do_Podgladu d{"130-01", "F", 7, 12, 3};
    core::Go_To_Dziennik(s, d, [&] {
        EXPECT_EQ(s.Podglad_Konto, "130-01");
        EXPECT_EQ(s.Typ_Dziennika, "F");
        EXPECT_EQ(s.Typ_Konta_Fin, "");
        EXPECT_EQ(s.Miesiac_Roboczy, 7);
        EXPECT_EQ(s.Podglad_Numer, 12);
        EXPECT_EQ(s.Podglad_Pozycja, 3);
        EXPECT_EQ(s.Tryb_Podgladu, "T");
        EXPECT_FALSE(s.Miesiac_Otwarty);
    });
    EXPECT_EQ(s.Miesiac_Roboczy, 3);

    // The month must also come back when the journal fails to open; otherwise the user would go on
    // working in month 7 without having chosen it.
    EXPECT_THROW(core::Go_To_Dziennik(s, d, [] { throw std::runtime_error("registration failed"); }),
                 std::runtime_error);
    EXPECT_EQ(s.Miesiac_Roboczy, 3);
}

}  // namespace
}  // namespace tests
