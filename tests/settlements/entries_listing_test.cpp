// The listing of entries on settlement accounts without its window: the rows of a prefix's open
// items grouped by contractor, with headers and balances, over the embedded books of the listing
// fixture; how its rows show in the grid, the print and the spreadsheet.
#include "listing_fixture.h"

#include "core/exchange_records.h"
#include "platform/memtable/table.h"
#include "platform/text/text.h"
#include "settlements/entries_listing.h"
#include "settlements/settlement_card.h"

namespace settlements_tests {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;
using settlements::Rodzaj_Wiersza_Wykazu;
using settlements::Tryb_Wykazu;
using W = settlements::Wykaz_Zapisow::Wynik;

// Reads a cell the way the listing shows it. An unnamed mode means the grid, so the row texts
// built in Wiersze carry grid amounts, where the side without an amount is blank.
std::string Pokaz(const mt::Table& t, int w, const char* kolumna, Tryb_Wykazu tryb = Tryb_Wykazu::Siatka)
{
    return settlements::Tekst_Komorki_Wykazu(t, w, t.require_column(kolumna), tryb);
}

// Reads the stored number, past the formatting of Pokaz. An opening balance therefore gives 0 for
// its day and month although the grid shows blanks there. std::get throws if the column does not
// hold a 64-bit integer.
std::string Liczba(const mt::Table& t, int w, const char* kolumna)
{
    return std::to_string(std::get<std::int64_t>(t.value(w, kolumna)));
}

// "koni H name" for a header, "koni S [WN]|[MA]" for a balance, and for an item
// "koni month/day journal number/position type document [WN]|[MA]" (stored values, amounts as shown).
std::vector<std::string> Wiersze(const mt::Table& t)
{
    std::vector<std::string> w;
    for (int i = 0; i < t.count(); ++i) {
        const std::string koni = text::trim(t.row(i).text("koni"));
        // Both sides are always joined by the bar, so an empty side stays visible: "70,00|" is a
        // debit, "|50,00" a credit and "|" a balance of zero.
        const std::string kwoty = Pokaz(t, i, "roznica") + "|" + Pokaz(t, i, "roznic2");
        switch (settlements::Rodzaj_Wiersza(t, i)) {
        case Rodzaj_Wiersza_Wykazu::Naglowek:
            w.push_back(koni + " H " + t.row(i).text("opis"));
            break;
        case Rodzaj_Wiersza_Wykazu::Saldo:
            w.push_back(koni + " S " + kwoty);
            break;
        case Rodzaj_Wiersza_Wykazu::Pozycja:
            // The journal and document texts are trimmed because the columns are padded; the
            // numbers come from Liczba, so an opening balance reads "0/0 . 0/0 BO".
            w.push_back(koni + " " + Liczba(t, i, "mies") + "/" + Liczba(t, i, "data") + " " +
                        text::trim(t.row(i).text("trej")) + " " + Liczba(t, i, "tnum") + "/" + Liczba(t, i, "tpoz") +
                        " " + text::trim(t.row(i).text("tdok")) + " " + text::trim(t.row(i).text("ndok")) + " " +
                        kwoty);
            break;
        }
    }
    return w;
}

class Wykaz : public Ksiegi_Wykazu {
protected:
    void SetUp() override
    {
        // The base comes first: the listing is built over *baza, which has to exist by then.
        Ksiegi_Wykazu::SetUp();
        wykaz = std::make_unique<settlements::Wykaz_Zapisow>(*baza, stan);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the listing goes before the base takes down what it was built
        // over.
        wykaz.reset();
        Ksiegi_Wykazu::TearDown();
    }
    std::unique_ptr<settlements::Wykaz_Zapisow> wykaz;
};

// The whole listing of 201 for working month 3, which other tests address by row index. Balances
// are debits less credits within a group: 201/00001 has 300 + 150 - 500 = -50, shown as a credit
// of 50,00; 201/00002 has 300 - 500 = -200; 201/00003 has 80 - 80 = 0, with both sides blank. The
// item on the bare "201/" gets a balance but no header. Inserting a row here shifts the indexes
// used below.
const std::vector<std::string> Wykaz_201 = {
    "201/ 0/0 . 0/0 BO 3 70,00|",
    "201/ S 70,00|",
    "201/00001 H Alfa Sp. z o.o.",
    "201/00001 0/0 . 0/0 BO 1 300,00|",
    "201/00001 1/10 Z 5/0 FV FV/1/2024 |500,00",
    "201/00001 2/14 F 2/3 WB WB/2 150,00|",
    "201/00001 S |50,00",
    "201/00002 H Beta S.A.",
    "201/00002 2/20 S 7/0 FS FS/7/2024 300,00|",
    "201/00002 3/3 Z 9/0 FV FV/9/2024 |500,00",
    "201/00002 S |200,00",
    "201/00003 H Gamma Sp.j.",
    "201/00003 3/5 S 10/0 FS FS/10/2024 |80,00",
    "201/00003 3/5 S 10/0 FS FS/10/2024 80,00|",
    "201/00003 S |",
};

TEST_F(Wykaz, GroupsEveryContractorsOpenItemsUnderTheirNameAndBalance)
{
    std::vector<int> postep;
    // The blanks around the prefix are deliberate: Prefiks() must give back "201" without them.
    ASSERT_EQ(wykaz->Start(" 201 ", [&](int p) {
        postep.push_back(p);
        // Checked inside the callback as well as after Start, so a working month that is changed
        // during the read and put back at the end would still be noticed.
        EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    }),
              W::Wczytany);
    const mt::Table& t = wykaz->Tabela();
    EXPECT_EQ(Wiersze(t), Wykaz_201);
    EXPECT_FALSE(postep.empty());
    EXPECT_EQ(postep.front(), 1);
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_TRUE(skrypt.Pokazane().empty());
    // After loading, the table stands on its first row, not on the last one added.
    EXPECT_EQ(t.position(), 0);
    EXPECT_EQ(wykaz->Prefiks(), "201");
    EXPECT_EQ(wykaz->Miesiac(), 3);

    // What the rows carry besides the grid's columns.
    for (int i = 0; i < t.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.value(i, "k_ro"), mt::Value(Money()));
        EXPECT_EQ(t.value(i, "bylo"), mt::Value(false));
        const auto rodzaj = settlements::Rodzaj_Wiersza(t, i);
        // Headers and balances share one date; items are left out because they carry their own, as
        // row 3 shows with 15 January.
        if (rodzaj != Rodzaj_Wiersza_Wykazu::Pozycja)
            EXPECT_EQ(t.value(i, "terd"), mt::Value(QDate(2024, 3, 20)));
    }
    EXPECT_EQ(t.value(3, "terd"), mt::Value(QDate(2024, 1, 15)));
    EXPECT_EQ(t.row(4).text("kadr"), "ul. Polna 5");
    EXPECT_EQ(t.row(4).text("knaz"), "201/00001");
    EXPECT_EQ(t.row(2).text("kont"), "201/00001");  // a header's account is its key
    EXPECT_EQ(t.row(6).text("kont"), "201/00001");  // a balance's the last item's
    // A balance of zero still has a side: it is stored as "W", the debit side, with an amount of
    // 0.
    EXPECT_EQ(t.row(14).text("s_do"), "W");         // items cancelling to 0
    EXPECT_EQ(t.value(14, "k_do"), mt::Value(Money()));
    EXPECT_EQ(t.row(1).text("ndok"), std::string(20, '.'));  // 37 dots in a column of 20
    EXPECT_EQ(t.row(1).text("tdok"), "$$");
}

// Ties the two views together: for each contractor the item rows of the listing must equal the
// rows of the settlement card, in the same order. A change to the selection or sorting of items in
// one of them fails here unless the other follows.
TEST_F(Wykaz, AGroupHoldsExactlyTheRowsOfItsContractorsCard)
{
    ASSERT_EQ(wykaz->Start("201"), W::Wczytany);
    skrypt.Nie();  // 201/00003 cancels to 0: the card proposes to settle it whole
    for (const char* konto : {"201/00001", "201/00002", "201/00003"}) {
        SCOPED_TRACE(konto);
        settlements::Karta_Rozliczen karta(*baza, stan);
        ASSERT_EQ(karta.Wczytaj(konto), settlements::Karta_Rozliczen::Wynik_Wczytania::Wczytana);
        // Turns the compared columns of a row into one text. Columns are looked up by name in
        // whichever table is passed, so the two tables may order their columns differently.
        auto opis = [](const mt::Table& t, int i) {
            std::string w;
            for (const char* k : {"mies", "data", "trej", "tnum", "tpoz", "tdok", "ndok", "newi", "npoz", "s_do",
                                  "k_do", "opis", "kont"})
                w += mt::Table::display_text(t.column(t.require_column(k)), t.value(i, k)) + ";";
            return w;
        };
        std::vector<std::string> z_karty, z_wykazu;
        for (int i = 0; i < karta.Tabela().count(); ++i)
            z_karty.push_back(opis(karta.Tabela(), i));
        const mt::Table& t = wykaz->Tabela();
        // Keeps only the items of this account. Headers and balances have the same key in koni but
        // no counterpart on the card, so the row kind is tested too.
        for (int i = 0; i < t.count(); ++i)
            if (text::trim(t.row(i).text("koni")) == konto &&
                settlements::Rodzaj_Wiersza(t, i) == Rodzaj_Wiersza_Wykazu::Pozycja)
                z_wykazu.push_back(opis(t, i));
        EXPECT_EQ(z_wykazu, z_karty);
    }
}

TEST_F(Wykaz, FurtherRuns)
{
    // The currency item keeps its own amount; the balance converts it once at its rate.
    std::vector<std::string> Z_Walutowym = Wykaz_201;
    // The old last row, the zero balance of 201/00003, gives way to the new item, and a new
    // balance follows. The two items of 80,00 cancel, which leaves 100,00 at 4,25 = 425,00.
    Z_Walutowym.back() = "201/00003 3/6 S 12/0 FS FS/12/2024 100,00|";
    Z_Walutowym.push_back("201/00003 S 425,00|");
    struct Przypadek {
        const char* nazwa;
        std::function<void()> przygotuj;
        const char* prefiks;
        W wynik;
        std::vector<std::string> wiersze;
    };
    // The order of the cases matters, since they share one listing and one set of books. The
    // currency document stays in the books once added, and the empty field expects the rows of the
    // case before it. With working month 0 only opening balances remain, so 201/00002 and
    // 201/00003 drop out altogether.
    const Przypadek przypadki[] = {
        {"working month 0", [&] { stan.Miesiac_Roboczy = 0; }, "201", W::Wczytany,
         {"201/ 0/0 . 0/0 BO 3 70,00|", "201/ S 70,00|", "201/00001 H Alfa Sp. z o.o.",
          "201/00001 0/0 . 0/0 BO 1 300,00|", "201/00001 S 300,00|"}},
        {"a balance account", [] {}, "202", W::Wczytany, {"202/00001 0/0 . 0/0 BO 4 10,00|", "202/00001 S 10,00|"}},
        {"a prefix typed in lower case", [] {}, "2ab", W::Wczytany,
         {"2AB/00001 0/0 . 0/0 BO 5 5,00|", "2AB/00001 S 5,00|"}},
        {"a currency document",
         [&] {
             Dokument(3, 3, "S", ".", 12, 0, 6, "FS", "FS/12/2024", "Eksport", "", nullptr,
                      text::fit("4,25", 95) + "0EUR$", {{1, "W", "201/00003", "100.00", "0"}});
         },
         "201", W::Wczytany, Z_Walutowym},
        {"an empty field", [] {}, "  ", W::Nic, Z_Walutowym},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Undoes the month 0 of the first case before the next one prepares itself.
        stan.Miesiac_Roboczy = 3;
        c.przygotuj();
        // Taken after the preparation, so the check below compares with the month that Start
        // really met, which is 0 in the first case.
        const int miesiac = stan.Miesiac_Roboczy;
        EXPECT_EQ(wykaz->Start(c.prefiks), c.wynik);
        EXPECT_EQ(Wiersze(wykaz->Tabela()), c.wiersze);
        EXPECT_EQ(stan.Miesiac_Roboczy, miesiac);
        EXPECT_TRUE(skrypt.Pokazane().empty());
        // The label shows the prefix in upper case, "2ab" giving "[dla konta 2AB]". The empty
        // field is excluded because its label is still that of the previous run.
        if (c.wynik == W::Wczytany)
            EXPECT_EQ(wykaz->Parametry_Wydruku().at("kto"), "[dla konta " + text::upper(c.prefiks) + "]");
    }
    // An empty field lists nothing and keeps the last listing's labels.
    EXPECT_EQ(wykaz->Prefiks(), "201");
}

TEST_F(Wykaz, AFailedReadIsShownAndLeavesTheListingEmpty)
{
    // A good run first, so that the count of 0 below shows the old rows being dropped. An empty
    // field, by contrast, keeps them.
    ASSERT_EQ(wykaz->Start("201"), W::Wczytany);
    Wykonaj(*baza, "drop table FJ_ZAP2");
    // Also forgets the sound of the successful run, without which the check for no sounds would
    // fail.
    skrypt.Wyczysc_Pokazane();
    EXPECT_EQ(wykaz->Start("201"), W::Blad);
    EXPECT_EQ(wykaz->Tabela().count(), 0);
    // An assertion that stops the test, because the next line reads the first message.
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_ZAP2"), std::string::npos) << skrypt.Pokazane()[0].tekst;
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
}

TEST_F(Wykaz, TheAccountCheck)
{
    struct Przypadek {
        const char* tekst;
        bool poprawne;
        const char* komunikat;  // empty: none
        const char* opis;
        const char* rodzaj;
    };
    // The check is stricter than Start: 202 is refused here, though Start lists it in FurtherRuns.
    // A refused account that exists still returns its description and kind; an unknown one leaves
    // both empty.
    const Przypadek przypadki[] = {
        {"201", true, "", "Rozrachunki z odbiorcami", "R"},
        {"202", false, "Konto nie jest Kontem Rozrachunkowym ... !!!", "Rozliczenia inne", "B"},
        {"999", false, "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!", "", ""},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.tekst);
        skrypt.Wyczysc_Pokazane();
        const auto k = wykaz->Sprawdz_Konto(c.tekst);
        EXPECT_TRUE(k.sprawdzone);
        EXPECT_EQ(k.poprawne, c.poprawne);
        EXPECT_EQ(k.opis, c.opis);
        EXPECT_EQ(stan.Wyniki.Komunikat_Konta, c.komunikat);
        EXPECT_EQ(stan.Wyniki.Rodzaj_Konta, c.rodzaj);
        // Tests the first character, so an empty text means that no message is expected.
        if (*c.komunikat) {
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{c.komunikat});
            EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
        } else {
            EXPECT_TRUE(skrypt.Pokazane().empty());
        }
    }
    // Nothing for an empty field; sounds follow the switch.
    skrypt.Wyczysc_Pokazane();
    EXPECT_FALSE(wykaz->Sprawdz_Konto("   ").sprawdzone);
    stan.Obro = "T";
    // With Obro set to "T" the message still appears but no sound is played. Nothing is cleared
    // after the blank field, so the single message counted below also proves that the blank field
    // showed none.
    wykaz->Sprawdz_Konto("999");
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

// The four rows of 201/00001 (header, opening balance, the month-2 item, balance): the grid in
// both modes, and the eleven print values.
TEST_F(Wykaz, RowsInTheGridThePrintAndTheSheet)
{
    ASSERT_EQ(wykaz->Start("201"), W::Wczytany);
    const mt::Table& t = wykaz->Tabela();
    mt::Table druk;
    settlements::Dane_Wydruku_Wykazu(t, druk);
    // The print table has one row for each listing row, which is what lets the same index serve
    // both tables below.
    ASSERT_EQ(druk.count(), t.count());
    const std::string rowne_12(12, '='), spacje_12(12, ' ');
    const std::string klucz = "201/00001" + std::string(47, '=');
    const char* const kolumny[] = {"data", "mies", "trej", "tnum", "tpoz", "tdok", "ndok", "roznica", "roznic2"};
    struct Przypadek {
        int wiersz;
        std::vector<std::string> siatka, arkusz;  // the columns above
        std::vector<std::string> wydruk;          // DATA .. OPIS as the print table shows them
    };
    // The modes differ in their fillers and zeros. In a header the grid fills every cell, while
    // the sheet leaves the number and amount columns empty and fills only the text ones. For items
    // and balances the sheet writes "0,00" on the side the grid leaves blank. The print adds a
    // date and a description, and the date is blank for the ordinary item in row 5.
    const Przypadek przypadki[] = {
        {2,
         {rowne_12, rowne_12, rowne_12, rowne_12, rowne_12, std::string(13, '='), klucz, std::string(48, '='),
          std::string(48, '=')},
         {"", "", rowne_12, "", "", std::string(13, '='), klucz, "", ""},
         {"", "", std::string(44, '='), "", "", "", klucz, "", "", "2024-03-20", "Alfa Sp. z o.o."}},
        {3,
         {spacje_12, spacje_12, spacje_12, spacje_12, spacje_12, "BO", "1", "300,00", ""},
         {"", "", spacje_12, "", "", "BO", "1", "300,00", "0,00"},
         {"", "", "", "", "", "BO", "1", "300,00", "", "2024-01-15", "Saldo z 2023"}},
        {5,
         {"14", "2", "F", "2", "3", "WB", "WB/2", "150,00", ""},
         {"14", "2", "F", "2", "3", "WB", "WB/2", "150,00", "0,00"},
         {"14", "2", "F", "2", "3", "WB", "WB/2", "150,00", "", "", "Zapłata"}},
        {6,
         {spacje_12, spacje_12, spacje_12, spacje_12, spacje_12, std::string(5, ' '), "S A L D O", "", "50,00"},
         {"", "", spacje_12, "", "", std::string(5, ' '), "S A L D O", "0,00", "50,00"},
         {"", "", "", "", "", std::string(5, ' '), "S A L D O", "", "50,00", "2024-03-20", ""}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.wiersz);
        std::vector<std::string> siatka, arkusz, wydruk;
        for (const char* k : kolumny) {
            siatka.push_back(Pokaz(t, c.wiersz, k));
            arkusz.push_back(Pokaz(t, c.wiersz, k, Tryb_Wykazu::Arkusz));
        }
        // Goes through all print columns by position, so the expected lists also fix their number
        // and order.
        for (int k = 0; k < druk.column_count(); ++k) {
            const mt::Value& v = druk.value(c.wiersz, k);
            // Texts whole (the blanks of a filler count), the rest as the print shows them.
            const auto* s = std::get_if<std::string>(&v);
            wydruk.push_back(s ? *s : druk.display_text(c.wiersz, k));
        }
        EXPECT_EQ(siatka, c.siatka);
        EXPECT_EQ(arkusz, c.arkusz);
        EXPECT_EQ(wydruk, c.wydruk);
    }
    // The stored values stay as they are.
    EXPECT_EQ(t.value(2, "data"), mt::Value(std::int64_t(0)));
    // The "S A L D O" seen in all three outputs is put in when the cell is shown; the table itself
    // keeps the dots.
    EXPECT_EQ(t.row(6).text("ndok"), std::string(20, '.'));
}

TEST_F(Wykaz, PrintLabelsAreThoseOfTheLastStart)
{
    ASSERT_EQ(wykaz->Start("201"), W::Wczytany);
    // Moves the working month after the run. The label must still end with Marzec, the month in
    // force at Start, and not follow the current state to Styczeń.
    stan.Miesiac_Roboczy = 1;  // e.g. after a jump elsewhere
    const auto p = wykaz->Parametry_Wydruku();
    EXPECT_EQ(p.at("od"), "od Styczeń  2024  do Marzec  2024");
    EXPECT_EQ(p.at("kto"), "[dla konta 201]");
}

}  // namespace
}  // namespace settlements_tests
