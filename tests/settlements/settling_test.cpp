// The automatic pairing of TForm59 and the manual settling and taking back of TForm60 and
// TForm61, on a card table built in memory: no database, the questions scripted.
#include "settlement_fixture.h"

#include "settlements/automatic_settling.h"
#include "settlements/card_figures.h"
#include "settlements/manual_settling.h"
#include "settlements/settlement_card_table.h"

#include <QDate>

#include <optional>

namespace settlements_tests {
namespace {

namespace mt = platform::memtable;
using platform::Money;
using settlements::Rozliczenie_Automatyczne;
using settlements::Rozliczenie_Reczne;

// A row of the card: side, remaining amount k_do (and what is settled on the card), where it
// stands, its document and its rate.
struct W {
    const char* s_do;
    // What is still open on a row is k_do less k_ro: "100" with "60" leaves 40.
    const char* k_do;
    const char* k_ro = "0";
    // Month and day; month 3 with day 5 is shown as 5/3. Opening-balance rows have 0 in both.
    int mies = 1, data = 1;
    const char* trej = "S";
    // A tpoz of 0 is left out of the number text: journal S with number 1 reads "S  1", journal F
    // with 12 and 3 reads "F  12/3".
    int tnum = 1, tpoz = 0;
    const char* tdok = "FV";
    const char* ndok = "FV/1";
    const char* terd = nullptr;
    std::optional<double> kurs = std::nullopt;
};

// The card in the order given: each row a number (newi) after the one before.
void Wypelnij(mt::Table& t, const std::vector<W>& wiersze)
{
    std::int64_t newi = 0;
    for (const W& w : wiersze) {
        ++newi;
        // The values are positional and must follow the column order and types set up by
        // Utworz_Tabele_Karty. An absent due date or rate goes in as an empty value, not as zero.
        t.append_row({std::int64_t(w.data), std::int64_t(w.mies), std::string(w.trej), std::int64_t(w.tnum),
                      std::int64_t(w.tpoz), std::string(w.tdok), std::string(w.ndok), mt::Value(), mt::Value(),
                      mt::Value(), mt::Value(), std::string("Opis ") + std::to_string(newi), std::string(),
                      std::string(),
                      w.terd ? mt::Value(QDate::fromString(w.terd, Qt::ISODate)) : mt::Value(), K(w.k_do),
                      K(w.k_ro), std::int64_t(1), newi, std::string(w.s_do), false, std::string("201/00001"),
                      std::string("201"), std::string(), w.kurs ? mt::Value(*w.kurs) : mt::Value()});
    }
    // Manual settling works on the current row, so the cursor is put on the first one.
    t.first();
}

// The settled amounts in row order, in the short form without trailing zeros: "100", but "99.99".
std::vector<std::string> K_ro(const mt::Table& t)
{
    std::vector<std::string> k;
    for (int i = 0; i < t.count(); ++i)
        k.push_back(std::get<Money>(t.value(i, "k_ro")).shortest());
    return k;
}

// Turns plain spaces into no-break spaces, which the card's texts use between groups of thousands,
// so that expected values stay readable in the source.
std::string Nbsp(const char* tekst)
{
    std::string s;
    for (const char* c = tekst; *c; ++c)
        s += *c == ' ' ? std::string("\u00A0") : std::string(1, *c);
    return s;
}

// The card table with its columns but no rows, made anew for each test. skrypt fails the test on a
// dialog nobody scripted, so a test without answers also proves that no question was asked.
struct Karta_W_Pamieci : ::testing::Test {
    mt::Table t;
    Skrypt skrypt;
    int przeliczenia = 0;
    void SetUp() override { settlements::Utworz_Tabele_Karty(t); }
    // The callback counts recalculations through this, so it must not outlive the fixture.
    std::function<void()> Przelicz() { return [this] { ++przeliczenia; }; }
};

// ---- pairing ------------------------------------------------------------------------------------

using Parowanie = Karta_W_Pamieci;

// The two rules are equal amounts on opposite sides and opposite amounts on the same side. The
// first open row is the pattern, and later rows are offered as answers until one is accepted, the
// run is cancelled or none is left.
TEST_F(Parowanie, AnswersFollowTheTwoRulesAndOneRunSettlesAtMostOnePair)
{
    struct Przypadek {
        const char* opis;
        std::vector<W> karta;
        std::string odpowiedzi;  // T, N, A (Cancel), one per question
        std::vector<std::string> numery_odpowiedzi;  // the answers offered, by their number texts
        // The settled amounts expected in each row after the run.
        std::vector<std::string> k_ro;
        std::string wzor;  // the pattern's number text ("" when the run found none)
    };
    // In the 50 case the run stops at the first open row although 100 and 100 further down would
    // match. With a rate the pattern is compared in złoty: 100 at 4,25 is 425, so the row of 100
    // is passed over. A grosz of difference, 100 against 99.99, is enough to rule a pair out.
    const Przypadek przypadki[] = {
        {"W 100, M 100", {{"W", "100", "0", 1, 1, "S", 1}, {"M", "100", "0", 1, 2, "S", 2}}, "T",
         {"S  2"}, {"100", "100"}, "S  1"},
        {"W 100, W -100", {{"W", "100", "0", 1, 1, "S", 1}, {"W", "-100", "0", 1, 2, "S", 2}}, "T",
         {"S  2"}, {"100", "-100"}, "S  1"},
        {"W 100, M 99.99", {{"W", "100", "0", 1, 1, "S", 1}, {"M", "99.99", "0", 1, 2, "S", 2}}, "",
         {}, {"0", "0"}, "S  1"},
        {"No, then Yes", {{"W", "100", "0", 1, 1, "S", 1}, {"M", "100", "0", 1, 2, "S", 2}, {"M", "100", "0", 1, 3, "S", 3}},
         "NT", {"S  2", "S  3"}, {"100", "0", "100"}, "S  1"},
        {"Cancel", {{"W", "100", "0", 1, 1, "S", 1}, {"M", "100", "0", 1, 2, "S", 2}, {"M", "100", "0", 1, 3, "S", 3}},
         "A", {"S  2"}, {"0", "0", "0"}, "S  1"},
        {"M first", {{"M", "100", "0", 1, 1, "S", 1}, {"W", "100", "0", 1, 2, "S", 2}}, "T", {"S  2"},
         {"100", "100"}, "S  1"},
        {"W 50 without an answer", {{"W", "50", "0", 1, 1, "S", 1}, {"W", "100", "0", 1, 2, "S", 2}, {"M", "100", "0", 1, 3, "S", 3}},
         "", {}, {"0", "0", "0"}, "S  1"},
        {"a settled first row is skipped",
         {{"W", "30", "30", 1, 1, "S", 1}, {"W", "100", "0", 1, 2, "S", 2}, {"M", "100", "0", 1, 3, "S", 3}}, "T",
         {"S  3"}, {"30", "100", "100"}, "S  2"},
        {"EUR 100 at 4,25 pairs with 425 zł",
         {{"W", "100", "0", 1, 1, "S", 1, 0, "FV", "FV/1", nullptr, 4.25}, {"M", "100", "0", 1, 2, "S", 2},
          {"M", "425", "0", 1, 3, "S", 3}},
         "T", {"S  3"}, {"100", "0", "425"}, "S  1"},
        {"empty card", {}, "", {}, {}, ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        t.clear();
        Wypelnij(t, p.karta);
        przeliczenia = 0;
        Rozliczenie_Automatyczne r(t, 24, Przelicz());
        std::vector<std::string> oferowane;
        for (char c : p.odpowiedzi) {
            // Runs while the question is on screen and notes which row is being offered at that
            // moment. Reading it after the run would give just the last one.
            auto zapisz = [&] { oferowane.push_back(r.Odpowiedz().numer); };
            if (c == 'T')
                skrypt.Tak(zapisz);
            else if (c == 'N')
                skrypt.Nie(zapisz);
            else
                skrypt.Anuluj(zapisz);
        }
        // The script is shared by the cases, so messages of the previous case are dropped here.
        // The answers queued above stay.
        skrypt.Wyczysc_Pokazane();
        r.Rozlicz_Automatycznie();
        EXPECT_EQ(oferowane, p.numery_odpowiedzi);
        // One question for each answer expected to be offered, so an extra or missing dialog fails
        // here.
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>(p.numery_odpowiedzi.size(), "Czy rozliczyć ? ..."));
        for (const auto& k : skrypt.Pokazane())
            EXPECT_EQ(k.tytul, "Ważne Pytanie");
        EXPECT_EQ(K_ro(t), p.k_ro);
        // Figures are recalculated once after a Yes; No and Cancel change nothing and trigger no
        // recalculation.
        EXPECT_EQ(przeliczenia, p.odpowiedzi.find('T') != std::string::npos ? 1 : 0);
        // The pattern's texts are filled when there is something to ask about. Where no answer was
        // found they stay empty, and the number in the case is not compared.
        EXPECT_EQ(r.Wzor().numer, p.odpowiedzi.empty() ? std::string() : p.wzor);
        // A second run settles nothing more where the first found no pair, and asks again only
        // about a pattern still open.
        if (p.odpowiedzi.empty()) {
            r.Rozlicz_Automatycznie();
            EXPECT_EQ(K_ro(t), p.k_ro);
        }
        // Leftover answers would also reach into the next case, with callbacks holding references
        // to this case's locals.
        EXPECT_EQ(skrypt.Pozostale_Odpowiedzi(), 0u);
    }
}

// Compares the card's totals before and after one accepted pair: 100 on each side moves from
// remaining to settled.
TEST_F(Parowanie, FiguresMoveByTheSettledPair)
{
    Wypelnij(t, {{"W", "100", "0", 1, 1, "S", 1}, {"M", "100", "0", 1, 2, "S", 2}});
    auto przed = settlements::Policz_Obroty(t);
    EXPECT_EQ(przed.pozostalo_wn, K("100"));
    EXPECT_EQ(przed.pozostalo_ma, K("100"));
    skrypt.Tak();
    Rozliczenie_Automatyczne(t, 24).Rozlicz_Automatycznie();
    auto po = settlements::Policz_Obroty(t);
    EXPECT_EQ(po.pozostalo_wn, K("0"));
    EXPECT_EQ(po.pozostalo_ma, K("0"));
    EXPECT_EQ(po.rozliczono_wn, K("100"));
    EXPECT_EQ(po.rozliczono_ma, K("100"));

    // A correction on the same side: the debit figures are 0 before and after.
    t.clear();
    // 100 and -100 on the debit side already add up to 0, so settling both leaves the remaining
    // and the settled total at 0. Unchanged totals here do not mean that nothing was settled.
    Wypelnij(t, {{"W", "100", "0", 1, 1, "S", 1}, {"W", "-100", "0", 1, 2, "S", 2}});
    EXPECT_EQ(settlements::Policz_Obroty(t).pozostalo_wn, K("0"));
    skrypt.Tak();
    Rozliczenie_Automatyczne(t, 24).Rozlicz_Automatycznie();
    po = settlements::Policz_Obroty(t);
    EXPECT_EQ(po.pozostalo_wn, K("0"));
    EXPECT_EQ(po.rozliczono_wn, K("0"));
}

// Checks what the question shows about the pattern and its answer. The delay is the number of days
// from the pattern's due date to the answer's date, which is put together from year 24 and the
// row's month and day.
TEST_F(Parowanie, TextsAndDelays)
{
    struct Przypadek {
        const char* opis;
        W wzor, odpowiedz;
        std::string numer_wzoru, kwota_wzoru, dzien_odpowiedzi, termin, opoznienie;
    };
    // From 28 February to 5 March 2024 is 6 days because the year is a leap year; an answer on 25
    // February is early and gives -3. The delay is empty when the pattern has no due date or the
    // answer is an opening-balance row, which has no day or month.
    const Przypadek przypadki[] = {
        {"due 2024-02-28, answer 5 March", {"W", "100", "0", 1, 5, "S", 1, 0, "FV", "FV/1", "2024-02-28"},
         {"M", "100", "0", 3, 5, "Z", 7, 0, "WB", "WB/7"}, "S  1", "100,00", "5/3", "2024-02-28", "6"},
        {"answer 25 February", {"W", "100", "0", 1, 5, "S", 1, 0, "FV", "FV/1", "2024-02-28"},
         {"M", "100", "0", 2, 25, "Z", 7}, "S  1", "100,00", "25/2", "2024-02-28", "-3"},
        {"opening-balance answer", {"W", "100", "0", 0, 0, ".", 0, 0, "BO", "1", "2024-02-28"},
         {"M", "100", "0", 0, 0, ".", 0, 0, "BO", "2"}, ".  0", "100,00", "0/0", "2024-02-28", ""},
        {"pattern without a due date", {"W", "100", "0", 1, 5, "S", 1}, {"M", "100", "0", 3, 5, "Z", 7}, "S  1",
         "100,00", "5/3", "", ""},
        {"journal F", {"W", "100", "0", 1, 5, "F", 12, 3, "WB", "WB/3", "2024-01-31"}, {"M", "100", "0", 2, 1, "Z", 7},
         "F  12/3", "100,00", "1/2", "2024-01-31", "1"},
        {"a large amount", {"W", "12345678.91", "0", 1, 5, "S", 1}, {"M", "12345678.91", "0", 1, 6, "Z", 7}, "S  1",
         Nbsp("12 345 678,91"), "6/1", "", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        t.clear();
        Wypelnij(t, {p.wzor, p.odpowiedz});
        Rozliczenie_Automatyczne r(t, 24);
        int pokazane = 0;
        // Pokaz is called when a pair is put up for the question, once here since there is a
        // single candidate.
        r.Pokaz = [&] { ++pokazane; };
        // Answering No leaves both rows unsettled, and the texts of the last offered pair can
        // still be read after the run.
        skrypt.Nie();
        r.Rozlicz_Automatycznie();
        EXPECT_EQ(pokazane, 1);
        EXPECT_EQ(r.Wzor().numer, p.numer_wzoru);
        EXPECT_EQ(r.Wzor().kwota, p.kwota_wzoru);
        EXPECT_EQ(r.Wzor().opis, "Opis 1");
        EXPECT_EQ(r.Wzor().dokument, std::string(p.wzor.tdok) + " " + p.wzor.ndok);
        EXPECT_EQ(r.Odpowiedz().dzien, p.dzien_odpowiedzi);
        // Both rows of each case have the same amount, so one expected text serves for both.
        EXPECT_EQ(r.Odpowiedz().kwota, p.kwota_wzoru);
        EXPECT_EQ(r.Termin(), p.termin);
        EXPECT_EQ(r.Opoznienie(), p.opoznienie);
    }
    // An empty card shows nothing.
    t.clear();
    // No answer is scripted, so a question on the empty table would fail the test by itself.
    Rozliczenie_Automatyczne r(t, 24);
    EXPECT_EQ(r.Rozlicz_Automatycznie(), Rozliczenie_Automatyczne::Wynik::Brak_Wzoru);
    EXPECT_EQ(r.Wzor(), settlements::Teksty_Pozycji{});
    EXPECT_EQ(r.Opoznienie(), "");
}

// ---- manual settling and taking back ----------------------------------------------------------

using Reczne = Karta_W_Pamieci;

// Runs one settling or taking back per case on a single row, and checks the offered text, the
// preview of what would be left, the outcome, the stored amount and the change of the totals.
TEST_F(Reczne, SettleAndTakeBackOnTheCurrentRow)
{
    using R = Rozliczenie_Reczne::Rodzaj;
    using Wy = Rozliczenie_Reczne::Wynik;
    const std::string odmowa = "Nie można cofnąć więcej niż rozliczono ... !!!\rF  2/3 WB WB/3";
    struct Przypadek {
        const char* opis;
        W wiersz;
        R rodzaj;
        std::optional<std::string> edit5;  // none: the pre-filled text stays
        // start is the amount offered at first: what is open when settling, what is settled when
        // taking back. edit6 is that amount less the typed one.
        std::string start, edit6;
        Wy wynik;
        std::string k_ro;
        // Changes of the figures of the row's side: settled, remaining (in grosze of złoty).
        std::int64_t rozliczono, pozostalo;
    };
    const W wn100{"W", "100"};
    const W wn60{"W", "100", "60", 3, 7, "F", 2, 3, "WB", "WB/3"};
    const W wn_minus20{"W", "-20"};
    const W wn_minus20_rozl{"W", "-20", "-20", 3, 7, "F", 2, 3, "WB", "WB/3"};
    const W ma100{"M", "100"};
    // Settling has no upper limit: 150 of 100 is accepted and leaves -50. Taking back is refused
    // when it would cross zero, as 60 less 80, or move away from it, as -20 less 5, which is -25.
    // A trailing comma, "12,", reads as 12, and an emptied field changes nothing.
    const Przypadek przypadki[] = {
        {"60 of 100", wn100, R::Rozliczenie, "60", "100", "40", Wy::Zmieniono, "60", 6000, -6000},
        {"150 of 100", wn100, R::Rozliczenie, "150", "100", "-50", Wy::Zmieniono, "150", 15000, -15000},
        {"the pre-filled -20", wn_minus20, R::Rozliczenie, std::nullopt, "-20", "0", Wy::Zmieniono, "-20", -2000, 2000},
        {"25 of 60 back", wn60, R::Przywrocenie, "25", "60", "35", Wy::Zmieniono, "35", -2500, 2500},
        {"60 of 60 back", wn60, R::Przywrocenie, "60", "60", "0", Wy::Zmieniono, "0", -6000, 6000},
        {"80 of 60 back", wn60, R::Przywrocenie, "80", "60", "-20", Wy::Odmowa, "60", 0, 0},
        {"-20 of -20 back", wn_minus20_rozl, R::Przywrocenie, std::nullopt, "-20", "0", Wy::Zmieniono, "0", 2000, -2000},
        {"5 of -20 back", wn_minus20_rozl, R::Przywrocenie, "5", "-20", "-25", Wy::Odmowa, "-20", 0, 0},
        {"12, on the credit side", ma100, R::Rozliczenie, "12,", "100", "88", Wy::Zmieniono, "12", 1200, -1200},
        {"Edit5 emptied", wn100, R::Rozliczenie, "", "100", "100", Wy::Nic, "0", 0, 0},
        {"Edit5 emptied, take back", wn60, R::Przywrocenie, "", "60", "60", Wy::Nic, "60", 0, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        t.clear();
        Wypelnij(t, {p.wiersz});
        skrypt.Wyczysc_Pokazane();
        przeliczenia = 0;
        const auto przed = settlements::Policz_Obroty(t);
        Rozliczenie_Reczne r(p.rodzaj, t, Przelicz());
        // The row has to be loaded before the texts below mean anything, so a failure here ends
        // the test.
        ASSERT_TRUE(r.Wypelnij());
        EXPECT_EQ(r.Poczatek(), p.start);
        const std::string edit5 = p.edit5.value_or(r.Poczatek());
        // The preview is worked out even for an amount that is then refused: 80 of 60 shows -20.
        EXPECT_EQ(r.Pozostalo(edit5), p.edit6);
        EXPECT_EQ(r.OK(edit5), p.wynik);
        EXPECT_EQ(K_ro(t), std::vector<std::string>{p.k_ro});
        EXPECT_EQ(przeliczenia, p.wynik == Wy::Zmieniono ? 1 : 0);
        const auto po = settlements::Policz_Obroty(t);
        const bool wn = std::string(p.wiersz.s_do) == "W";
        // The totals are kept per side, so the difference is taken on the side of the row under
        // test.
        EXPECT_EQ((wn ? po.rozliczono_wn - przed.rozliczono_wn : po.rozliczono_ma - przed.rozliczono_ma).hundredths(),
                  p.rozliczono);
        EXPECT_EQ((wn ? po.pozostalo_wn - przed.pozostalo_wn : po.pozostalo_ma - przed.pozostalo_ma).hundredths(),
                  p.pozostalo);
        // A refusal shows exactly one message; the other outcomes are silent.
        EXPECT_EQ(skrypt.Teksty(), p.wynik == Wy::Odmowa ? std::vector<std::string>{odmowa} : std::vector<std::string>{});
    }
    // The row's remaining amount after 60 of 100: 40,00 in the grid.
    t.clear();
    // Repeats the first case to see the display column: roznica follows the new settled amount.
    Wypelnij(t, {wn100});
    Rozliczenie_Reczne r(R::Rozliczenie, t);
    r.Wypelnij();
    r.OK("60");
    EXPECT_EQ(t.display_text(0, t.require_column("roznica")), "40,00");
}

// With nothing to work on, the fill reports false and later calls on the same object must do no
// harm: the preview is empty and the settled amount stays as it was.
TEST_F(Reczne, NothingToSettleOrNoRowFillsNothing)
{
    using R = Rozliczenie_Reczne::Rodzaj;
    for (R rodzaj : {R::Rozliczenie, R::Przywrocenie}) {
        t.clear();
        // Remaining 0 for TForm60, nothing settled for TForm61.
        Wypelnij(t, {rodzaj == R::Rozliczenie ? W{"W", "100", "100"} : W{"W", "100"}});
        Rozliczenie_Reczne r(rodzaj, t);
        EXPECT_FALSE(r.Wypelnij());
        EXPECT_EQ(r.Pozostalo("0"), "");
        EXPECT_EQ(r.OK("0"), Rozliczenie_Reczne::Wynik::Nic);
        EXPECT_EQ(K_ro(t), std::vector<std::string>{rodzaj == R::Rozliczenie ? "100" : "0"});

        // Now there is no current row at all, and the object is created on the empty table.
        t.clear();
        Rozliczenie_Reczne pusta(rodzaj, t);
        EXPECT_FALSE(pusta.Wypelnij());
        EXPECT_EQ(pusta.Pozostalo("0"), "");
        EXPECT_EQ(pusta.OK("5"), Rozliczenie_Reczne::Wynik::Nic);
    }
    // Checked after both kinds: having nothing to do is not reported by a dialog.
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

}  // namespace
}  // namespace settlements_tests
