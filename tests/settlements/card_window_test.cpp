// The settlement windows offscreen: the menu TForm54, the card TForm58 in both modes over the
// embedded books of the card's fixture (month 3 of 2024), and the settling windows TForm59,
// TForm60 and TForm61, with the message service scripted and the modal windows handed to the
// test's steps in the order they open.
#include "settlement_fixture.h"

#include "core/modal_dialog.h"
#include "core/picker.h"
#include "layout_guard.h"
#include "platform/memtable/table.h"
#include "platform/text/text.h"
#include "settlements/card_row.h"
#include "settlements/settlement_card_table.h"
#include "settlements/tform54.h"
#include "settlements/tform58.h"
#include "settlements/tform59.h"
#include "settlements/tform60.h"
#include "settlements/tform61.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <deque>

namespace settlements_tests {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;
using settlements::TForm58;

// A key the widget ignores travels on to its parents, so a function key sent to the grid or the
// account field can be handled by the form around it.
void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

// The captions pad the title to a fixed width before the month: 55 for the menu, 100 for the card.
std::string Marzec(const char* tytul, std::size_t szerokosc)
{
    return text::fit(tytul, szerokosc) + "Marzec 2024";
}

// The rows as the grid shows them: number, [WN]|[MA]|X, day/month.
std::vector<std::string> Wiersze_Karty(TForm58& okno)
{
    const mt::Table& t = okno.Karta().Tabela();
    std::vector<std::string> w;
    // Takes the text as displayed and not the stored value, so a blank amount and a visible 0,00
    // can be told apart.
    auto pokaz = [&](int i, const char* k) { return t.display_text(i, t.require_column(k)); };
    for (int i = 0; i < t.count(); ++i) {
        const auto p = settlements::Czytaj_Pozycje(t, i);
        // A credit row with 15,00 left and a part of it marked in this session reads "F  2/3
        // |15,00|X 7/3": the empty place before the first bar is [WN].
        w.push_back(p.Tekst_Numeru() + " " + pokaz(i, "roznica") + "|" + pokaz(i, "roznic2") + "|" + pokaz(i, "f1") +
                    " " + p.Tekst_Dnia());
    }
    return w;
}

// Label11, Label12, Label5, Label13 | Label14, Label15, Label10, Label16.
std::vector<std::string> Panel(TForm58& okno)
{
    std::vector<std::string> p;
    // The first four labels are what is still unsettled, the last four what has been marked on the
    // card. Both groups go debit, credit, side, difference: 100,00 and 140,00 give [SM] 40,00, and
    // equal sides give [SW] 0,00.
    for (const char* n : {"Label11", "Label12", "Label5", "Label13", "Label14", "Label15", "Label10", "Label16"})
        p.push_back(okno.Etykieta(n)->text().toStdString());
    return p;
}

// A missing field is recorded as a failure and read as an empty text, so the test goes on without
// touching a null pointer.
std::string Pole(QDialog& o, const char* nazwa)
{
    auto* p = o.findChild<QLineEdit*>(QString::fromUtf8(nazwa));
    EXPECT_NE(p, nullptr) << nazwa;
    return p ? p->text().toStdString() : std::string();
}

// Stands in for the contractor list: a single account column of the stored width 25, and a closing
// that leaves a mark and does nothing else.
struct Wybierak_Testowy : core::Wybierak {
    mt::Table t{{mt::Column::text("KONTO", 25)}};
    bool zamkniety = false;
    const mt::Table& Tabela() const override { return t; }
    void Zamknij() override { zamkniety = true; }
};

// Modal windows do not wait for a user here. Each test queues steps with Potem before the key or
// click that opens a window; the interception hands the window to the oldest step, and the step's
// result becomes the window's result. Questions work alike through skrypt, whose answers are
// queued before they are asked.
class Okna_Rozrachunkow : public Baza_Rozliczen {
protected:
    void SetUp() override
    {
        Baza_Rozliczen::SetUp();
        // The autostart and the restore mode are shared state that a card reads when it opens, so
        // both start switched off in every test. The base set-up comes first because the context
        // below is built over its database.
        stan.Obro = "N";
        stan.Start_Rozliczenia = "N";
        settlements::Tryb_Przywracania = false;
        kontekst = std::make_unique<settlements::Kontekst_Rozrachunkow>(
            settlements::Kontekst_Rozrachunkow{*baza, stan, sprawdzanie, [] { return false; }, {}});
        przechwyc = std::make_unique<core::Przechwytywanie_Okien>([this](QDialog& okno) {
            // A window nobody prepared for fails the test and is rejected, so the run does not
            // hang on it.
            if (kroki.empty()) {
                ADD_FAILURE() << "unexpected window " << okno.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            // The step leaves the queue before it runs. Steps queue further steps and open windows
            // of their own, as the scripted run does; if this one were still in front, the nested
            // window would be given to it again.
            auto krok = std::move(kroki.front());
            kroki.pop_front();
            return krok(okno);
        });
    }
    void TearDown() override
    {
        // A leftover step means an expected window never opened. After that the interception goes
        // first, since it refers to this object, then the context, and the base with the database
        // last.
        EXPECT_TRUE(kroki.empty()) << "window steps left unused";
        przechwyc.reset();
        kontekst.reset();
        Baza_Rozliczen::TearDown();
    }

    // First in, first out: the steps must be queued in the order in which the windows will open.
    void Potem(std::function<int(QDialog&)> krok) { kroki.push_back(std::move(krok)); }

    // A card shown (the caller's mode set before), on an account loaded by "&Start".
    std::unique_ptr<TForm58> Karta(const char* konto = nullptr)
    {
        auto okno = std::make_unique<TForm58>(*kontekst);
        okno->show();
        // Without an account the card is shown and nothing is typed, which leaves room for the
        // autostart or for a test that fills the field itself.
        if (konto) {
            okno->Konto()->setText(QString::fromUtf8(konto));
            okno->Start();
        }
        return okno;
    }

    // The contractor picker: OK on the account, or its Esc.
    void Wybierak(std::optional<std::string> konto)
    {
        wybierak.t.clear();
        if (konto)
            wybierak.t.append_row({text::fit(*konto, 25)});
        // Puts the cursor on the one row, as the choice is handed over from the picker's table.
        wybierak.t.first();
        // Runs later, when the card asks for its picker, so konto is captured by value. By then
        // the card must have switched the choosing mode on and left its own number as the caller.
        kontekst->Wybieraki[core::Slownik::Kontrahenci] = [this, konto](QWidget*) {
            EXPECT_TRUE(stan.Tryb_Wyboru);
            EXPECT_EQ(stan.Nr_Wywolujacego, TForm58::Numer);
            if (konto)
                EXPECT_TRUE(core::Przekaz_Wybor(stan, core::Slownik::Kontrahenci, wybierak));
            else
                core::Wyjscie_Z_Wybierania(stan);
        };
    }

    // Works on the result fields of the shared state, the same ones the windows see.
    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
    std::unique_ptr<settlements::Kontekst_Rozrachunkow> kontekst;
    std::deque<std::function<int(QDialog&)>> kroki;
    std::unique_ptr<core::Przechwytywanie_Okien> przechwyc;
    Wybierak_Testowy wybierak;
};

const std::vector<std::string> Rozliczanie = {"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn6", "BitBtn7", "BitBtn5",
                                              "BitBtn2", "BitBtn8", "BitBtn10", "BitBtn12"};
// The lists of visible captions are compared in this order, which is not the order of the buttons
// in the window.
const std::vector<std::string> Wszystkie = {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4",  "BitBtn5", "BitBtn6",
                                            "BitBtn7", "BitBtn8", "BitBtn9", "BitBtn10", "BitBtn12"};

// Asks for isHidden and not isVisible, so the answer tells which buttons the mode switched off and
// does not depend on the window being on the screen.
std::vector<std::string> Widoczne(TForm58& okno)
{
    std::vector<std::string> w;
    for (const auto& n : Wszystkie)
        if (!okno.Przycisk(n.c_str())->isHidden())
            w.push_back(okno.Przycisk(n.c_str())->text().toStdString());
    return w;
}

// ---- smoke ------------------------------------------------------------------------------------

TEST_F(Okna_Rozrachunkow, MenuCaptionButtonsAndStandIns)
{
    settlements::TForm54 menu(*kontekst);
    menu.show();
    tests::Sprawdz_Uklad_Okna(&menu);
    EXPECT_EQ(menu.windowTitle().toStdString(), Marzec("System Rozrachunki", 55));
    std::vector<std::string> napisy;
    for (const char* n : {"BitBtn1", "BitBtn2", "BitBtn4", "BitBtn8", "BitBtn7", "BitBtn12"})
        napisy.push_back(menu.Przycisk(n)->text().toStdString());
    EXPECT_EQ(napisy, (std::vector<std::string>{"Rozliczenie Kart Kontrahentów", "Zestawienie Obrotów i Sald",
                                                "Wydruk Zapisów na Kartach", "Przelewy Bankowe",
                                                "Przywrócenie Rozliczeń", "Wyjście"}));
    for (auto okno : {settlements::Okno_Rozrachunkow::Zestawienie, settlements::Okno_Rozrachunkow::Wydruk_Zapisow,
                      settlements::Okno_Rozrachunkow::Przelewy})
        settlements::Usun_Okno_Rozrachunkow(okno);
    for (const char* n : {"BitBtn2", "BitBtn4", "BitBtn8"}) {
        skrypt.Wyczysc_Pokazane();
        menu.Przycisk(n)->click();
        // The next lines index the first message, so the test has to stop here if there is none.
        ASSERT_EQ(skrypt.Pokazane().size(), 1u) << n;
        EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Ta część programu nie jest jeszcze dostępna ...");
        EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Informacja");
        EXPECT_TRUE(menu.isVisible());
    }
    // A registered window opens in place of the stand-in, the menu hidden meanwhile.
    bool ukryte = false;
    // The handler notes whether the menu is hidden while it runs. As ukryte starts false, the
    // later check also proves that the handler was called.
    settlements::Ustaw_Okno_Rozrachunkow(settlements::Okno_Rozrachunkow::Przelewy,
                                         [&](settlements::Kontekst_Rozrachunkow&, QWidget* rodzic) {
                                             ukryte = !rodzic->isVisible();
                                         });
    skrypt.Wyczysc_Pokazane();
    menu.Przycisk("BitBtn8")->click();
    // Removed at once, because the handler refers to a local of this test.
    settlements::Usun_Okno_Rozrachunkow(settlements::Okno_Rozrachunkow::Przelewy);
    EXPECT_TRUE(ukryte);
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_TRUE(menu.isVisible());
    Nacisnij(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(Okna_Rozrachunkow, CardInSettleMode)
{
    auto okno = Karta();
    tests::Sprawdz_Uklad_Okna(okno.get());
    EXPECT_EQ(okno->windowTitle().toStdString(), Marzec("Karta Analityczna Konta", 100));
    // All buttons but BitBtn9, the restore, are shown in this mode.
    EXPECT_EQ(Widoczne(*okno), (std::vector<std::string>{"&Start", "&Drukuj", "&Zapis [F8]", "[F4]-&Przywróć",
                                                         "&Kontr [F9]", "[F5]-&Automat", "[F6]-&Ręcznie",
                                                         "&Export Excel", "E&xcel New", "&Wyjście"}));
    for (const char* n : {"BitBtn2", "BitBtn8", "BitBtn10"})
        EXPECT_TRUE(okno->Przycisk(n)->isEnabled()) << n;
    EXPECT_FALSE(okno->findChild<QWidget*>("Panel1")->isHidden());
    EXPECT_EQ(okno->findChild<QGroupBox*>("RadioGroup1")->title(), "Typ Wydruku");
    auto radio = okno->findChild<QGroupBox*>("RadioGroup1")->findChildren<QRadioButton*>();
    ASSERT_EQ(radio.size(), 2);
    EXPECT_EQ(radio[0]->text(), "Portret ciągły");
    EXPECT_TRUE(radio[1]->isChecked());
    EXPECT_EQ(radio[1]->text(), "Pejzaż pojedynczy");
    EXPECT_EQ(okno->findChild<QWidget*>("CheckBox3")->property("text").toString(), "Podgląd wydruku");
    EXPECT_TRUE(okno->Pasek()->isHidden());
    EXPECT_EQ(okno->Konto()->maxLength(), 25);
    EXPECT_EQ(okno->focusWidget(), okno->Konto());
    EXPECT_EQ(okno->Etykieta("Label6")->text(), "");
    for (const char* n : {"Label11", "Label12", "Label13", "Label14", "Label15", "Label16"})
        EXPECT_EQ(okno->Etykieta(n)->text(), "") << n;

    const QAbstractItemModel* m = okno->Siatka()->model();
    std::vector<std::string> tytuly;
    for (int c = 0; c < m->columnCount(); ++c)
        tytuly.push_back(m->headerData(c, Qt::Horizontal).toString().toStdString());
    ASSERT_EQ(tytuly.size(), 24u);
    // The first twelve titles are compared, then the last one; the two columns titled X stand
    // between the amounts and the description.
    EXPECT_EQ(std::vector<std::string>(tytuly.begin(), tytuly.begin() + 12),
              (std::vector<std::string>{"Data", "M-c", "Rej", "Numer", "Pozycja", "Typ", "Nr Dokumentu", "[WN]",
                                        "[MA]", "X", "X", "Opis"}));
    EXPECT_EQ(tytuly.back(), "Konto wiodące");
    EXPECT_EQ(okno->Siatka()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(okno->Siatka()->editTriggers(), QAbstractItemView::NoEditTriggers);
    auto* nawigator = okno->findChild<QWidget*>("DBNavigator1");
    ASSERT_NE(nawigator, nullptr);
    std::vector<std::string> nawigacja;
    // The navigator may hold more buttons than it shows; the four moves are all that may remain,
    // with none for editing.
    for (auto* b : nawigator->findChildren<QToolButton*>())
        if (!b->isHidden())
            nawigacja.push_back(b->objectName().toStdString());
    EXPECT_EQ(nawigacja, (std::vector<std::string>{"nbFirst", "nbPrior", "nbNext", "nbLast"}));

    // It takes both presses to close the window. In the scripted run the first one goes to the
    // grid and just moves the focus back to this field.
    Nacisnij(okno->Konto(), Qt::Key_Escape);
    Nacisnij(okno->Konto(), Qt::Key_Escape);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Okna_Rozrachunkow, CardInRestoreMode)
{
    // Set before the card is created, as the mode is taken over at that point.
    settlements::Tryb_Przywracania = true;
    auto okno = Karta();
    tests::Sprawdz_Uklad_Okna(okno.get());
    EXPECT_TRUE(okno->Tryb_Przywracania());
    EXPECT_EQ(okno->windowTitle().toStdString(), Marzec("Przywrócenie Rozliczeń", 100));
    // Start, save, F4, F5 and F6 are gone and the restore button has come in. Hiding them does not
    // switch off their keys, which RestoreModeKeys relies on.
    EXPECT_EQ(Widoczne(*okno), (std::vector<std::string>{"&Drukuj", "&Kontr [F9]", "&Export Excel",
                                                         "[F7]-&Przywrócenie", "E&xcel New", "&Wyjście"}));
    EXPECT_TRUE(okno->findChild<QWidget*>("Panel1")->isHidden());
    EXPECT_FALSE(okno->Konto()->isHidden());
    EXPECT_FALSE(okno->Siatka()->isHidden());
    okno->Przycisk("BitBtn12")->click();
    EXPECT_FALSE(okno->isVisible());
    // Leaving the card clears the global flag, so the next one opens in settle mode unless it is
    // set again.
    EXPECT_FALSE(settlements::Tryb_Przywracania);
}

TEST_F(Okna_Rozrachunkow, SettlingWindowsCloseByEscWithoutAChange)
{
    mt::Table t;
    settlements::Utworz_Tabele_Karty(t);
    // One debit and one credit row, alike but for the side and the identifier. Each has an amount
    // of 100 with 10 already settled, so 90 is left to settle and 10 can be taken back.
    for (const char* s : {"W", "M"})
        t.append_row({std::int64_t(1), std::int64_t(1), std::string("S"), std::int64_t(1), std::int64_t(0),
                      std::string("FV"), std::string("FV/1"), mt::Value(), mt::Value(), mt::Value(), mt::Value(),
                      std::string("Opis"), std::string(), std::string(), mt::Value(), K("100"), K("10"),
                      std::int64_t(1), std::int64_t(std::string(s) == "W" ? 1 : 2), std::string(s), false,
                      std::string("201/00001"), std::string("201"), std::string(), mt::Value()});
    t.first();
    int zmiany = 0;
    // Counts the calls by which the windows report a change; closing by Esc must not make any.
    auto zmiana = [&] { ++zmiany; };
    {
        // TForm59 asks its question while being shown, so the refusal has to be ready before
        // show().
        skrypt.Nie();
        settlements::TForm59 okno(t, 24, zmiana);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(okno.windowTitle(), "Rozliczenie Automatyczne");
        // 100 less the settled 10. The amount field of TForm60 starts from the same 90 but without
        // decimals, while TForm61 starts from the 10 that may be restored.
        EXPECT_EQ(Pole(okno, "MaskEdit2"), "90,00");
        EXPECT_TRUE(okno.Pole("Edit1")->isReadOnly());
        Nacisnij(okno.Wyjscie(), Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
    {
        settlements::TForm60 okno(t, zmiana);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(okno.windowTitle(), "Do Rozliczenia");
        EXPECT_EQ(Pole(okno, "Edit5"), "90");
        Nacisnij(okno.Kwota(), Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
    {
        settlements::TForm61 okno(t, zmiana);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(okno.windowTitle(), "Przywrócenie Rozliczenia");
        EXPECT_EQ(Pole(okno, "Edit5"), "10");
        Nacisnij(okno.Kwota(), Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
    EXPECT_EQ(zmiany, 0);
    // The first check reads the row under the cursor, the second reads the credit row by its
    // index, so both sides of the pair are covered.
    EXPECT_EQ(t.money("k_ro"), K("10"));
    EXPECT_EQ(std::get<Money>(t.value(1, "k_ro")), K("10"));
}

// ---- the scripted run ---------------------------------------------------------------------------

TEST_F(Okna_Rozrachunkow, ScriptedRunFromTheMenu)
{
    settlements::TForm54 menu(*kontekst);
    menu.show();
    bool otwarta = false;
    // The whole life of the card is played inside this step. It runs within the menu's click
    // further down, and the settling windows nest inside it in turn.
    Potem([&](QDialog& d) {
        auto* karta = dynamic_cast<TForm58*>(&d);
        EXPECT_NE(karta, nullptr);
        if (!karta)
            return int(QDialog::Rejected);
        otwarta = true;
        EXPECT_FALSE(menu.isVisible());
        karta->show();
        EXPECT_FALSE(karta->Tryb_Przywracania());
        EXPECT_EQ(karta->focusWidget(), karta->Konto());

        // 2. The account field left.
        karta->Konto()->setText("201/14");
        // Called directly in place of a real loss of focus. The short form is filled out to the
        // full account number and the label gets its name.
        karta->Opusc_Konto();
        EXPECT_EQ(karta->Konto()->text(), "201/00014");
        EXPECT_EQ(karta->Etykieta("Label6")->text(), "Rozrachunki z odbiorcami-Firma Delta");

        // 3. "&Start".
        skrypt.Wyczysc_Pokazane();
        karta->Przycisk("BitBtn1")->click();
        EXPECT_EQ(Wiersze_Karty(*karta),
                  (std::vector<std::string>{"S  1 100,00|| 5/1", "Z  1 |100,00| 10/2", "F  2/3 |40,00| 7/3"}));
        // Nothing is marked yet: 100,00 against 140,00 leaves 40,00 on the credit side, and the
        // marked group is all zeros with [SW].
        EXPECT_EQ(Panel(*karta), (std::vector<std::string>{"100,00", "140,00", "[SM]", "40,00", "0,00", "0,00",
                                                           "[SW]", "0,00"}));
        EXPECT_TRUE(skrypt.Pokazane().empty());
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
        EXPECT_EQ(karta->focusWidget(), karta->Siatka());

        // 4. F5: the pair S 1 and Z 1.
        Potem([&](QDialog& o) {
            // The checks run while the question is on the screen, so they see the pair just as the
            // user would when answering. The answer is queued before o.show(), which is what
            // raises the question.
            skrypt.Tak([&] {
                EXPECT_EQ(Pole(o, "Edit1"), "5/1");
                EXPECT_EQ(Pole(o, "Edit2"), "S  1");
                EXPECT_EQ(Pole(o, "Edit3"), "FV FV/1/24");
                EXPECT_EQ(Pole(o, "Edit4"), "Sprzedaż usług");
                EXPECT_EQ(Pole(o, "MaskEdit2"), "100,00");
                EXPECT_EQ(Pole(o, "Edit9"), "2024-01-19");
                EXPECT_EQ(Pole(o, "Edit5"), "10/2");
                EXPECT_EQ(Pole(o, "Edit6"), "Z  1");
                EXPECT_EQ(Pole(o, "Edit7"), "WB WB/2");
                EXPECT_EQ(Pole(o, "Edit8"), "Wpłata");
                EXPECT_EQ(Pole(o, "MaskEdit1"), "100,00");
                EXPECT_EQ(Pole(o, "Edit10"), "22");
            });
            o.show();
            tests::Sprawdz_Uklad_Okna(&o);
            EXPECT_EQ(skrypt.Teksty().back(), "Czy rozliczyć ? ...");
            // The answer Yes has already settled the pair, so leaving by Esc does not undo it.
            Nacisnij(&o, Qt::Key_Escape);
            EXPECT_FALSE(o.isVisible());
            return o.result();
        });
        Nacisnij(karta->Siatka(), Qt::Key_F5);
        // Both rows lose their whole 100,00 and get the X, but stay on the card until it is saved.
        // The unsettled group drops to 0,00 and 40,00, and the marked one rises to 100,00 on both
        // sides.
        EXPECT_EQ(Wiersze_Karty(*karta), (std::vector<std::string>{"S  1 ||X 5/1", "Z  1 ||X 10/2", "F  2/3 |40,00| 7/3"}));
        EXPECT_EQ(Panel(*karta), (std::vector<std::string>{"0,00", "40,00", "[SM]", "40,00", "100,00", "100,00",
                                                           "[SW]", "0,00"}));

        // 5. F6 on F 2/3: 25 of its 40.
        karta->Karta().Tabela().move_to(2);
        Potem([&](QDialog& o) {
            o.show();
            tests::Sprawdz_Uklad_Okna(&o);
            EXPECT_EQ(o.objectName(), "TForm60");
            EXPECT_EQ(Pole(o, "Edit1"), "7/3");
            EXPECT_EQ(Pole(o, "Edit2"), "F  2/3");
            EXPECT_EQ(Pole(o, "Edit3"), "WB WB/3");
            EXPECT_EQ(Pole(o, "Edit4"), "Wyciąg");
            EXPECT_EQ(Pole(o, "MaskEdit2"), "40,00");
            EXPECT_EQ(Pole(o, "Edit5"), "40");
            EXPECT_EQ(Pole(o, "Edit6"), "0");
            auto* kwota = o.findChild<QLineEdit*>("Edit5");
            // The amount comes filled in with all that is left and selected, so the first
            // character typed replaces it.
            EXPECT_EQ(kwota->selectedText(), "40");
            // Inserted one character at a time, as when typing; the remainder follows each change
            // and ends at 40 - 25 = 15.
            kwota->insert("2");
            kwota->insert("5");
            EXPECT_EQ(Pole(o, "Edit6"), "15");
            o.findChild<QPushButton*>("BitBtn1")->click();
            EXPECT_FALSE(o.isVisible());
            return o.result();
        });
        Nacisnij(karta->Siatka(), Qt::Key_F6);
        EXPECT_EQ(Wiersze_Karty(*karta)[2], "F  2/3 |15,00|X 7/3");
        // The marked sides are now uneven, 100,00 against 125,00, so the difference of 25,00
        // appears under [SM].
        EXPECT_EQ(Panel(*karta), (std::vector<std::string>{"0,00", "15,00", "[SM]", "15,00", "100,00", "125,00",
                                                           "[SM]", "25,00"}));

        // 6. F4 on the same row takes the 25 back.
        Potem([&](QDialog& o) {
            o.show();
            EXPECT_EQ(o.objectName(), "TForm61");
            // What can be taken back is the 25 marked a moment ago, and it is offered whole.
            EXPECT_EQ(Pole(o, "MaskEdit2"), "25,00");
            EXPECT_EQ(Pole(o, "Edit5"), "25");
            o.findChild<QPushButton*>("BitBtn1")->click();
            return o.result();
        });
        Nacisnij(karta->Siatka(), Qt::Key_F4);
        EXPECT_EQ(Wiersze_Karty(*karta)[2], "F  2/3 |40,00| 7/3");
        // With the 25 returned the marked sides are even again at 100,00. A save with uneven sides
        // is refused, as ExitAsksAboutCardAmounts shows, so this step has to come before F8.
        EXPECT_EQ(Panel(*karta)[4], "100,00");
        EXPECT_EQ(Panel(*karta)[5], "100,00");

        // 7. F8: nothing was written before it.
        EXPECT_EQ(Zap(1, 1, 3, "W"), K("0"));
        EXPECT_EQ(Zap(2, 1, 2, "M"), K("0"));
        // Until now the amounts lived just in the card's table. The save writes 100 to both rows
        // of the pair and leaves the third at 0, then the card keeps the one row that still has
        // something to settle.
        Nacisnij(karta->Siatka(), Qt::Key_F8);
        EXPECT_EQ(Zap(1, 1, 3, "W"), K("100"));
        EXPECT_EQ(Zap(2, 1, 2, "M"), K("100"));
        EXPECT_EQ(Zap(3, 1, 3, "M"), K("0"));
        EXPECT_EQ(Wiersze_Karty(*karta), std::vector<std::string>{"F  2/3 |40,00| 7/3"});

        // 8. Esc, Esc.
        Nacisnij(karta->Siatka(), Qt::Key_Escape);
        EXPECT_EQ(karta->focusWidget(), karta->Konto());
        EXPECT_TRUE(karta->isVisible());
        Nacisnij(karta->Konto(), Qt::Key_Escape);
        EXPECT_FALSE(karta->isVisible());
        // Returned as the result of the intercepted window, which lets the menu's click finish.
        return karta->result();
    });
    // Returns after the step above has run to its end. The flag checked next guards against the
    // click opening no card, in which case none of the checks inside would have run.
    menu.Przycisk("BitBtn1")->click();
    EXPECT_TRUE(otwarta);
    EXPECT_EQ(stan.Start_Rozliczenia.str(), "N");
    EXPECT_TRUE(menu.isVisible());
    // Messages were cleared before Start, so this covers the run from the load onwards, including
    // the exit: after the save there is nothing left to ask about.
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Czy rozliczyć ? ..."});
    Nacisnij(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
}

// ---- exit ------------------------------------------------------------------------------------

TEST_F(Okna_Rozrachunkow, ExitAsksAboutCardAmounts)
{
    // Puts 25 on the third row straight in the table, without a settling window. It has no debit
    // against it, which makes the card both unsaved and impossible to save. The messages of the
    // load are cleared so that just the exit's remain.
    auto z_kwota = [&] {
        auto okno = Karta("201/14");
        okno->Karta().Ustaw_Kwote(2, K("25"));
        skrypt.Wyczysc_Pokazane();
        return okno;
    };
    const std::string pytanie = "Czy zapisać zmiany ? ...";
    {
        auto okno = z_kwota();
        // No drops the amount: the window closes and the database keeps its 0.
        skrypt.Nie();
        okno->Przycisk("BitBtn12")->click();
        EXPECT_FALSE(okno->isVisible());
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{pytanie});
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
        EXPECT_EQ(Zap(3, 1, 3, "M"), K("0"));
    }
    {
        auto okno = z_kwota();
        // Yes tries to save, but 25 on the credit side against 0 on the debit side is refused with
        // the message on the difference. The window stays, and the row keeps its mark.
        skrypt.Tak();
        okno->Przycisk("BitBtn12")->click();
        EXPECT_TRUE(okno->isVisible());
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{pytanie, std::string(settlements::Komunikat_Roznicy)}));
        EXPECT_EQ(Wiersze_Karty(*okno)[2], "F  2/3 |15,00|X 7/3");
        EXPECT_EQ(Zap(3, 1, 3, "M"), K("0"));
        // The amount is still on the card, so closing asks again and needs an answer of its own.
        skrypt.Nie();
        okno->close();  // the close box
        EXPECT_FALSE(okno->isVisible());
    }
    {
        auto okno = z_kwota();
        skrypt.Nie();
        // The close box takes the same way out as the exit button, with the same question.
        okno->close();
        EXPECT_FALSE(okno->isVisible());
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{pytanie});
    }
}

// ---- keys and modes -----------------------------------------------------------------------------

TEST_F(Okna_Rozrachunkow, RestoreModeKeys)
{
    settlements::Tryb_Przywracania = true;
    auto okno = Karta();
    okno->Konto()->setText("201/14");
    skrypt.Tak();
    // The key is pressed in the field with the short number still in it. The question names
    // 201/00014, so the account is filled out before it is asked, and the rows are loaded after
    // the answer.
    Nacisnij(okno->Konto(), Qt::Key_F7);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{settlements::Pytanie_Przywrocenia("201/00014")});
    EXPECT_EQ(okno->Konto()->text(), "201/00014");
    EXPECT_EQ(okno->Etykieta("Label6")->text(), "Rozrachunki z odbiorcami-Firma Delta");
    EXPECT_EQ(Wiersze_Karty(*okno),
              (std::vector<std::string>{"S  1 100,00|| 5/1", "Z  1 |100,00| 10/2", "F  2/3 |40,00| 7/3"}));
    EXPECT_EQ(okno->focusWidget(), okno->Siatka());

    // F5, F6 and F4 open their windows although their buttons are hidden; F8 saves F5's pair.
    Potem([&](QDialog& o) {
        EXPECT_EQ(o.objectName(), "TForm59");
        // TForm59 asks on being shown; this Yes marks the pair that F8 saves below.
        skrypt.Tak();
        o.show();
        o.reject();
        return o.result();
    });
    // The name is captured by value, as the steps run after this loop has ended.
    for (const char* nazwa : {"TForm60", "TForm61"})
        Potem([nazwa](QDialog& o) {
            EXPECT_EQ(o.objectName(), nazwa);
            o.show();
            o.reject();
            return o.result();
        });
    // This order must match the queue: F5 takes the step for TForm59, F6 the one for TForm60 and
    // F4 the one for TForm61.
    for (int k : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F4})
        Nacisnij(okno->Siatka(), k);
    Nacisnij(okno->Siatka(), Qt::Key_F8);
    EXPECT_EQ(Zap(1, 1, 3, "W"), K("100"));
    EXPECT_EQ(Zap(2, 1, 2, "M"), K("100"));
    EXPECT_EQ(Wiersze_Karty(*okno), std::vector<std::string>{"F  2/3 |40,00| 7/3"});
}

TEST_F(Okna_Rozrachunkow, ContractorPickerHandsItsAccountOverAsStored)
{
    Wybierak(std::string("201/00013"));
    auto okno = Karta("201/14");
    EXPECT_TRUE(okno->Przycisk("BitBtn5")->isEnabled());
    Nacisnij(okno->Siatka(), Qt::Key_F9);
    EXPECT_TRUE(wybierak.zamkniety);
    EXPECT_FALSE(stan.Tryb_Wyboru);
    // The picker's value arrives as stored, nine characters and sixteen spaces up to 25. Leaving
    // the field then trims it and finds the name.
    EXPECT_EQ(okno->Konto()->text().toStdString(), "201/00013" + std::string(16, ' '));
    EXPECT_EQ(okno->focusWidget(), okno->Konto());
    okno->Opusc_Konto();
    EXPECT_EQ(okno->Etykieta("Label6")->text(), "Rozrachunki z odbiorcami-Firma Beta");

    // The picker's Esc: the focus back on Edit1 and nothing else.
    Wybierak(std::nullopt);
    okno->Siatka()->setFocus();
    Nacisnij(okno->Siatka(), Qt::Key_F9);
    EXPECT_EQ(okno->focusWidget(), okno->Konto());
    // The text is already trimmed from the earlier leaving, and Esc in the picker must not bring
    // anything new into it.
    EXPECT_EQ(okno->Konto()->text(), "201/00013");
    // The three rows still belong to 201/00014: choosing another account changes the field and the
    // label but loads nothing until Start.
    EXPECT_EQ(Wiersze_Karty(*okno).size(), 3u);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Okna_Rozrachunkow, SettleModeRestoreAndEscAfterALoad)
{
    auto okno = Karta("201/14");
    EXPECT_EQ(okno->focusWidget(), okno->Siatka());
    skrypt.Wyczysc_Pokazane();
    // The refusal must leave the loaded rows in place.
    skrypt.Nie();
    Nacisnij(okno->Siatka(), Qt::Key_F7);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{settlements::Pytanie_Przywrocenia("201/00014")});
    EXPECT_EQ(Wiersze_Karty(*okno).size(), 3u);
    // Esc right after a load: to Edit1, and the window stays.
    okno->Start();
    // The load has put the focus on the grid, so this first Esc goes back to the field and does
    // not close the card.
    Nacisnij(okno->Siatka(), Qt::Key_Escape);
    EXPECT_EQ(okno->focusWidget(), okno->Konto());
    EXPECT_TRUE(okno->isVisible());
}

TEST_F(Okna_Rozrachunkow, TheCheckRunsOncePerLeaving)
{
    auto okno = Karta();
    // A text that is not a settlement account. The first leaving reports it; the second finds the
    // same text and must not repeat the message or the sound.
    okno->Konto()->setText("R A Z E M");
    okno->Opusc_Konto();
    okno->Opusc_Konto();  // the same text again: nothing
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(settlements::Komunikat_Nie_Rozrachunkowe)});
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
}

// ---- autostart and mode state --------------------------------------------------------------------

TEST_F(Okna_Rozrachunkow, AutostartAndTheModeStateClearedAfterUse)
{
    // wierszy is the number of rows the autostart should load; 0 stands for an account that is
    // turned down with a message.
    struct Przypadek {
        const char* konto;
        bool przywracanie;
        std::size_t wierszy;
        std::vector<std::string> komunikaty;
    };
    const Przypadek przypadki[] = {
        {"201/00014", false, 3, {}},
        {"R A Z E M", false, 0, {std::string(settlements::Komunikat_Nie_Rozrachunkowe)}},
        {"201/00014", true, 3, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.konto);
        // The request, the account and the mode must all be in place before the card is created,
        // which picks them up by itself.
        stan.Start_Rozliczenia = "T";
        stan.Konto_Rozliczenia = p.konto;
        settlements::Tryb_Przywracania = p.przywracanie;
        skrypt.Wyczysc_Pokazane();
        {
            // Created without an account, so any rows here come from the autostart. The inner
            // block destroys the card before the shared flags are checked.
            auto okno = Karta();
            EXPECT_EQ(okno->Tryb_Przywracania(), p.przywracanie);
            EXPECT_EQ(Wiersze_Karty(*okno).size(), p.wierszy);
            EXPECT_EQ(skrypt.Teksty(), p.komunikaty);
            if (p.wierszy) {
                EXPECT_EQ(okno->Konto()->text(), "201/00014");
                EXPECT_EQ(okno->focusWidget(), okno->Siatka());
            }
            if (p.wierszy && !p.przywracanie) {
                // The settling window closing over the card loads nothing again.
                Potem([&](QDialog& o) {
                    skrypt.Tak();
                    o.show();
                    o.reject();
                    return o.result();
                });
                Nacisnij(okno->Siatka(), Qt::Key_F5);
                EXPECT_EQ(Wiersze_Karty(*okno),
                          (std::vector<std::string>{"S  1 ||X 5/1", "Z  1 ||X 10/2", "F  2/3 |40,00| 7/3"}));
                EXPECT_EQ(okno->focusWidget(), okno->Siatka());
                // A second load would bring the first row back as "S  1 100,00|| 5/1" and lose the
                // marked pair.
                okno->hide();
                okno->show();  // shown again after another window: no second load
                EXPECT_EQ(Wiersze_Karty(*okno)[0], "S  1 ||X 5/1");
                // The pair was never saved, so the exit just below will ask about it.
                skrypt.Nie();
            }
            okno->Przycisk("BitBtn12")->click();
            EXPECT_FALSE(okno->isVisible());
        }
        // Both are used up by one card, also when the load was refused; otherwise the next card
        // opened would start by itself or in the wrong mode.
        EXPECT_EQ(stan.Start_Rozliczenia.str(), "N");
        EXPECT_FALSE(settlements::Tryb_Przywracania);
    }
    // The menu's restore opens an empty restore-mode card; a card created with "T" after it, as the
    // statement creates one, opens in settle mode.
    settlements::TForm54 menu(*kontekst);
    menu.show();
    // The account is left filled in while the request stays at "N". The card opened from the menu
    // must go by the request and come up empty.
    stan.Konto_Rozliczenia = "201/00014";
    Potem([&](QDialog& o) {
        auto* karta = dynamic_cast<TForm58*>(&o);
        EXPECT_TRUE(karta && karta->Tryb_Przywracania());
        o.show();
        if (karta)
            EXPECT_TRUE(Wiersze_Karty(*karta).empty());
        o.reject();
        return o.result();
    });
    menu.Przycisk("BitBtn7")->click();
    // The restore card has been closed by now and took its mode with it, so this one loads the
    // account in settle mode.
    stan.Start_Rozliczenia = "T";
    auto okno = Karta();
    EXPECT_FALSE(okno->Tryb_Przywracania());
    EXPECT_EQ(Wiersze_Karty(*okno).size(), 3u);
}

// ---- long operations -----------------------------------------------------------------------------

TEST_F(Okna_Rozrachunkow, ALoadHoldsTheControls)
{
    auto okno = Karta();
    okno->Konto()->setText("201/14");
    int raporty = 0;
    // The reports arrive from inside Start, which makes this the one place where the card can be
    // looked at in the middle of a load.
    QObject::connect(okno.get(), &TForm58::postep, okno.get(), [&](int) {
        // The first report is enough for the checks; later ones are just counted.
        if (raporty++)
            return;
        for (const auto& n : std::vector<std::string>{"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn6", "BitBtn7", "BitBtn5",
                                                      "BitBtn2", "BitBtn8", "BitBtn10"})
            EXPECT_FALSE(okno->Przycisk(n.c_str())->isEnabled()) << n;
        EXPECT_FALSE(okno->Konto()->isEnabled());
        EXPECT_FALSE(okno->Siatka()->isEnabled());
        EXPECT_TRUE(okno->Pasek()->isVisible());
        // Every usual way out is tried during the load: Esc twice, the close box and reject. The
        // window must outlast them, since the load is still working on it.
        Nacisnij(okno->Konto(), Qt::Key_Escape);
        Nacisnij(okno->Konto(), Qt::Key_Escape);
        okno->close();
        okno->reject();
        EXPECT_TRUE(okno->isVisible());
    });
    okno->Start();
    // Without a report the checks above would have been passed over in silence.
    EXPECT_GT(raporty, 0);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_TRUE(okno->Przycisk("BitBtn1")->isEnabled());
    EXPECT_TRUE(okno->Konto()->isEnabled());
    EXPECT_TRUE(okno->Siatka()->isEnabled());
    EXPECT_TRUE(okno->Przycisk("BitBtn2")->isEnabled());
    EXPECT_TRUE(okno->Pasek()->isHidden());
    EXPECT_EQ(Wiersze_Karty(*okno).size(), 3u);
}

// ---- the amount field ------------------------------------------------------------------------------

TEST_F(Okna_Rozrachunkow, AmountFieldOfBothWindows)
{
    mt::Table t;
    settlements::Utworz_Tabele_Karty(t);
    // Half of the 100 is settled, so both windows have an amount to offer: 50 to settle and 50 to
    // take back.
    t.append_row({std::int64_t(1), std::int64_t(1), std::string("S"), std::int64_t(1), std::int64_t(0),
                  std::string("FV"), std::string("FV/1"), mt::Value(), mt::Value(), mt::Value(), mt::Value(),
                  std::string("Opis"), std::string(), std::string(), mt::Value(), K("100"), K("50"),
                  std::int64_t(1), std::int64_t(1), std::string("W"), false, std::string("201/00001"),
                  std::string("201"), std::string(), mt::Value()});
    t.first();
    // Takes the common base of TForm60 and TForm61, so the same typing is tried on both fields.
    auto sprawdz = [](settlements::Okno_Rozliczenia_Recznego& okno) {
        okno.show();
        QLineEdit* e = okno.Kwota();
        e->insert("1");  // over the selected pre-filled text
        EXPECT_EQ(e->text(), "1");
        // The second 5 would be a third decimal place and is refused, which leaves 12,35.
        for (const char* z : {"2", ",", "3", "5", "5"})
            e->insert(z);
        EXPECT_EQ(e->text(), "12,35");
        e->setText("12");
        e->setCursorPosition(2);
        // A point is accepted as the decimal separator and turned into a comma. The minus and the
        // letters that follow are refused and leave the text as it was.
        e->insert(".");
        EXPECT_EQ(e->text(), "12,");
        e->insert("-");
        EXPECT_EQ(e->text(), "12,");
        e->insert("abc");
        EXPECT_EQ(e->text(), "12,");
        okno.reject();
    };
    settlements::TForm60 reczne(t, {});
    sprawdz(reczne);
    settlements::TForm61 przywroc(t, {});
    sprawdz(przywroc);
    // Typing alone must not touch the table; both windows were left by reject, so the settled
    // amount is still 50.
    EXPECT_EQ(t.money("k_ro"), K("50"));
}

}  // namespace
}  // namespace settlements_tests
