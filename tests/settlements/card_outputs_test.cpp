// The settlement card's outputs offscreen over the listing fixture's books: the print and its
// parameters, the two exports, their labels after the account field changed, and the jump from a
// row to its document read-only in the registration.
#include "listing_fixture.h"

#include "core/export_file.h"
#include "core/print_service.h"
#include "layout_guard.h"
#include "registration/document_save.h"
#include "test_support.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "registration/journal_windows.h"
#include "registration/tform29.h"
#include "settlements/card_outputs.h"
#include "settlements/tform58.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <filesystem>
#include <fstream>

namespace settlements_tests {
namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace ss = platform::spreadsheet;
namespace text = platform::text;
using registration::Okno_Dziennika;
using settlements::TForm58;

// The press goes straight to w whether or not it has the focus, and sendEvent returns after the
// handlers have run. A modal window opened by the key has therefore come and gone before the next
// line of the test.
void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

// Counts the columns the view itself does not hide; the model's count would stay the same after an
// export that left columns hidden.
int Kolumny_Siatki(const QTableView& siatka)
{
    int n = 0;
    for (int c = 0; c < siatka.model()->columnCount(); ++c)
        n += siatka.isColumnHidden(c) ? 0 : 1;
    return n;
}

class Wyjscia_Karty : public Okna_Wykazu {
protected:
    // The journal window is registered outside the fixture, and one test registers a lambda that
    // refers to its own locals. The registration has to go before another test can reach it.
    void TearDown() override
    {
        registration::Usun_Okno_Dziennika(Okno_Dziennika::Rejestracja);
        Okna_Wykazu::TearDown();
    }
    // Loads by calling Start directly, without leaving the account field first. A question raised
    // by the load comes up inside this call, so its answer must be scripted before it.
    std::unique_ptr<TForm58> Karta(const char* konto)
    {
        auto okno = std::make_unique<TForm58>(*kontekst);
        okno->show();
        okno->Konto()->setText(QString::fromUtf8(konto));
        okno->Start();
        return okno;
    }
    // The card's row of that month and document number.
    static int Wiersz(const TForm58& okno, int mies, const char* ndok)
    {
        // The cast is there because Karta() is not const; the table is just read. The month is
        // compared as a number and the document number after trimming. The result is -1 when no
        // row matches, and the callers use it unchecked, so the pair they ask for must exist in
        // the fixture's books.
        const mt::Table& t = const_cast<TForm58&>(okno).Karta().Tabela();
        for (int i = 0; i < t.count(); ++i)
            if (std::get<std::int64_t>(t.value(i, "mies")) == mies && text::trim(t.row(i).text("ndok")) == ndok)
                return i;
        return -1;
    }
};

TEST_F(Wyjscia_Karty, PrintParametersFollowTheFigures)
{
    struct Przypadek {
        const char* konto;
        bool pytanie;  // the card proposes to settle it whole (answered No)
        const char *own, *oma, *nsal, *ksalw, *ksalm;
    };
    // The balance goes to the heavier side and the other parameter stays empty: 450,00 against
    // 500,00 gives ksalm 50,00, and 300,00 against 500,00 gives 200,00. Equal sides count as [SW],
    // with ksalw printed as 0,00 and not left blank.
    const Przypadek przypadki[] = {
        {"201/00001", false, "450,00", "500,00", "Saldo [MA]", "", "50,00"},
        {"201/00002", false, "300,00", "500,00", "Saldo [MA]", "", "200,00"},
        {"201/00003", true, "80,00", "80,00", "Saldo [SW]", "0,00", ""},
    };
    // Declared outside the loop so that the prints of the three accounts add up in one list;
    // back() is then the print just made.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki_karty"));
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.konto);
        if (c.pytanie)
            skrypt.Nie();
        auto okno = Karta(c.konto);
        okno->Przycisk("BitBtn2")->click();
        const auto& p = wydruki.Wydruki().back().parametry;
        EXPECT_EQ(p.at("own"), c.own);
        EXPECT_EQ(p.at("oma"), c.oma);
        EXPECT_EQ(p.at("nsal"), c.nsal);
        EXPECT_EQ(p.at("ksalw"), c.ksalw);
        EXPECT_EQ(p.at("ksalm"), c.ksalm);
        // No radio button was touched, so this is the default layout. ThePrintedCard picks the
        // other one and gets RozAn1 in portrait.
        EXPECT_EQ(wydruki.Wydruki().back().szablon, "RozAn");
        EXPECT_EQ(wydruki.Wydruki().back().orientacja, platform::report::Orientation::Landscape);
    }
    EXPECT_EQ(wydruki.Wydruki().size(), 3u);
    EXPECT_TRUE(skrypt.Pokazane().size() == 1u);  // the proposal only
}

TEST_F(Wyjscia_Karty, ThePrintedCard)
{
    auto okno = Karta("201/00001");
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("karta_201_1"));
    // The portrait choice is taken as the first radio button among the card's children, so the
    // order in which the window creates the two matters here.
    auto* portret = okno->findChildren<QRadioButton*>().front();
    portret->setChecked(true);
    okno->Przycisk("BitBtn2")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    const auto& w = wydruki.Wydruki()[0];
    EXPECT_EQ(w.szablon, "RozAn1");
    EXPECT_EQ(w.orientacja, platform::report::Orientation::Portrait);
    EXPECT_EQ(w.wiersze, 3);
    // The double spaces belong to the printed text and are compared exactly.
    EXPECT_EQ(w.parametry.at("od"), "od Styczeń  2024  do Marzec  2024");
    EXPECT_EQ(w.parametry.at("kto"), "[konto : 201/00001]   Rozrachunki z odbiorcami-Alfa Sp. z o.o.");

    mt::Table dane;
    // Builds the print's table again from the same card, since the captured print gives just a row
    // count. The rows keep the card's order, which is why an index found by Wiersz fits both
    // tables.
    settlements::Dane_Wydruku_Karty(okno->Karta().Tabela(), dane);
    auto wiersz = [&](int i) {
        // This w hides the print record of the same name outside the lambda.
        std::vector<std::string> w;
        for (int k = 0; k < dane.column_count(); ++k)
            w.push_back(dane.display_text(i, k));
        return w;
    };
    // The opening balance is month 0. The card stores the number 1 for it, by which Wiersz finds
    // it, but the print blanks that along with the day, month, register and type, leaving the
    // amount and the description.
    EXPECT_EQ(wiersz(Wiersz(*okno, 0, "1")),
              (std::vector<std::string>{"", "", "", "", "", "", "", "300,00", "", "", "Saldo z 2023"}));
    // In a document's row the position 0 is printed as 0, while the zero debit amount is left
    // blank.
    EXPECT_EQ(wiersz(Wiersz(*okno, 1, "FV/1/2024")),
              (std::vector<std::string>{"10", "1", "Z", "5", "0", "FV", "FV/1/2024", "", "500,00", "2024-02-10",
                                        "Zakup usług"}));
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Wyjscia_Karty, TheTwoExports)
{
    auto okno = Karta("201/00001");
    // Collects the paths the exports hand over for opening, in order. It has to exist before the
    // first click, and the tests read the workbooks back from those paths.
    platform::os::Recorded_Desktop_Open otwarte;
    okno->Przycisk("BitBtn8")->click();
    ASSERT_EQ(otwarte.opened().size(), 1u);
    {
        const auto a = ss::read_workbook(otwarte.opened()[0]).sheets.at(0);
        EXPECT_EQ(a.cell("A1")->text, "Karta Analityczna konta 201/00001 za okres od Styczeń  do Marzec  2024");
    }

    okno->Przycisk("BitBtn10")->click();
    ASSERT_EQ(otwarte.opened().size(), 2u);
    const auto a = ss::read_workbook(otwarte.opened()[1]).sheets.at(0);
    EXPECT_EQ(a.name, "Karta Kontrahenta");
    EXPECT_EQ(a.cell("A2")->text, "Karta Kontrahenta 201/00001 Rozrachunki z odbiorcami-Alfa Sp. z o.o.");
    std::vector<std::string> tytuly;
    // Rows and columns count from 0 here, so the titles are in the sheet's fourth row. The loop
    // ends at the first missing cell; the two X columns of the grid are not among the exported
    // ones.
    for (int c = 0; a.cell(3, c); ++c)
        tytuly.push_back(a.cell(3, c)->text);
    EXPECT_EQ(tytuly, (std::vector<std::string>{"Data", "M-c", "Rej", "Numer", "Pozycja", "Typ", "Nr Dokumentu",
                                                "[WN]", "[MA]", "Opis", "Konto wiodące"}));
    // Data starts right below the titles, at row 4, in the card's order. For the opening balance
    // the first five cells must be absent altogether, not present with an empty text.
    const int bo = 4 + Wiersz(*okno, 0, "1");
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(a.cell(bo, c), nullptr) << c;
    EXPECT_EQ(a.cell(bo, 5)->text, "BO");
    EXPECT_DOUBLE_EQ(a.cell(bo, 7)->number, 300.0);
    EXPECT_EQ(a.cell(4 + Wiersz(*okno, 1, "FV/1/2024"), 0)->kind, ss::CellInfo::Kind::Number);
    // Three data rows fill 4 to 6, so the totals stand in row 7 and the sheet has 8 rows. The
    // debit total of 450 includes the opening 300.
    const int suma = 4 + 3;
    ASSERT_NE(a.cell(suma, 7), nullptr);
    EXPECT_DOUBLE_EQ(a.cell(suma, 7)->number, 450.0);
    EXPECT_EQ(a.cell(suma, 7)->number_format, "###0.00");
    EXPECT_DOUBLE_EQ(a.cell(suma, 8)->number, 500.0);
    EXPECT_EQ(a.row_count(), suma + 1);
    // The sheet has 11 columns, yet the grid must still show its 24 once the export is done.
    EXPECT_EQ(Kolumny_Siatki(*okno->Siatka()), 24);

    // A failed export leaves the grid as it was: blank-for-zero amounts, every column.
    const fs::path folder = core::Folder_Eksportu();
    // A plain file takes the folder's place, so the export cannot create anything inside it. The
    // stream is a temporary and is closed before the click.
    fs::remove_all(folder);
    { std::ofstream(folder.string()) << "x"; }
    // Earlier messages are dropped so that the one counted below belongs to the failed export. The
    // count of opened files stays at 2, since nothing was written that could be opened.
    skrypt.Wyczysc_Pokazane();
    okno->Przycisk("BitBtn10")->click();
    EXPECT_EQ(otwarte.opened().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(Kolumny_Siatki(*okno->Siatka()), 24);
    const QAbstractItemModel* m = okno->Siatka()->model();
    const int bo_wiersz = Wiersz(*okno, 0, "1");
    EXPECT_EQ(m->data(m->index(bo_wiersz, 8)).toString(), "");  // [MA] of a debit row
    EXPECT_EQ(m->data(m->index(bo_wiersz, 7)).toString(), "300,00");
    // Removes the blocking file, otherwise later exports would find it where their folder belongs.
    fs::remove(folder);
}

TEST_F(Wyjscia_Karty, OutputsNameTheLoadedAccountAfterTheFieldChanged)
{
    auto okno = Karta("201/00001");
    // The field is changed and left but not loaded: the label already names the new account while
    // the rows are still those of 201/00001. The outputs must go by the rows.
    okno->Konto()->setText("201/2");
    okno->Opusc_Konto();
    EXPECT_EQ(okno->Etykieta("Label6")->text(), "Rozrachunki z odbiorcami-Beta S.A.");
    // The working month moves too. The period in the outputs must still end in March, so it has to
    // come from the load and not from the current state.
    stan.Miesiac_Roboczy = 1;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("karta_etykiety"));
    platform::os::Recorded_Desktop_Open otwarte;
    okno->Przycisk("BitBtn2")->click();
    okno->Przycisk("BitBtn8")->click();
    // Checked between the two exports, while the title in the shared state is still the one set by
    // the first.
    EXPECT_EQ(stan.Tytul_Eksportu.str(), "Karta Analityczna konta 201/00001 za okres od Styczeń  do Marzec  2024");
    okno->Przycisk("BitBtn10")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("kto"),
              "[konto : 201/00001]   Rozrachunki z odbiorcami-Alfa Sp. z o.o.");
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("od"), "od Styczeń  2024  do Marzec  2024");
    ASSERT_EQ(otwarte.opened().size(), 2u);
    const auto a = ss::read_workbook(otwarte.opened()[1]).sheets.at(0);
    EXPECT_EQ(a.cell("A2")->text, "Karta Kontrahenta 201/00001 Rozrachunki z odbiorcami-Alfa Sp. z o.o.");
}

TEST_F(Wyjscia_Karty, TheJumpOpensTheRowsDocumentReadOnly)
{
    // Registers the real registration window, so the jump passes through the same opener as in the
    // program and the step below receives an actual TForm29.
    registration::Ustaw_Okno_Dziennika(Okno_Dziennika::Rejestracja, &registration::Otworz_TForm29);
    auto okno = Karta("201/00001");
    int okna = 0;
    Potem([&](QDialog& d) {
        auto* rejestracja = dynamic_cast<registration::TForm29*>(&d);
        EXPECT_NE(rejestracja, nullptr);
        // An EXPECT does not stop the step, and an ASSERT cannot be used in a lambda returning
        // int, so a wrong window is turned away here before the pointer is used.
        if (!rejestracja)
            return int(QDialog::Rejected);
        ++okna;
        EXPECT_FALSE(okno->isVisible());
        // The row WB/2 belongs to account 201/00001, but its document is found in the journal F of
        // account 130, month 2, number 2, position 3. The accounts are held padded to 25
        // characters, hence text::fit.
        EXPECT_EQ(stan.Typ_Dziennika.str(), "F");
        EXPECT_EQ(stan.Konto_Biezace.str(), text::fit("130", 25));
        EXPECT_EQ(stan.Podglad_Konto.str(), text::fit("130", 25));
        EXPECT_EQ(stan.Miesiac_Roboczy, 2);
        EXPECT_EQ(stan.Podglad_Numer, 2);
        EXPECT_EQ(stan.Podglad_Pozycja, 3);
        EXPECT_EQ(stan.Tryb_Podgladu.str(), "T");
        // The month is marked as not open and the preview mode is on; F8 then brings up the
        // preview message and no other.
        EXPECT_FALSE(stan.Miesiac_Otwarty);
        rejestracja->show();
        Nacisnij(rejestracja, Qt::Key_F8);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(registration::Komunikat_Tryb_Podgladu)});
        rejestracja->reject();
        return int(QDialog::Rejected);
    });
    // The table's cursor is moved, and the grid's current index is expected to follow it; the
    // double click is then sent for that index.
    okno->Karta().Tabela().move_to(Wiersz(*okno, 2, "WB/2"));
    emit okno->Siatka()->doubleClicked(okno->Siatka()->currentIndex());
    EXPECT_EQ(okna, 1);
    // The jump set month 2 for the registration; the card's own month 3 must be back afterwards.
    // The count of one window proves that the checks in the step really ran.
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    EXPECT_TRUE(okno->isVisible());
    // An Esc counted before or during the jump would make the next one close the card. With the
    // count at 0 the press just moves the focus to the account field.
    EXPECT_EQ(okno->Licznik_Esc(), 0);
    Nacisnij(okno->Siatka(), Qt::Key_Escape);
    EXPECT_EQ(okno->focusWidget(), okno->Konto());
    EXPECT_TRUE(okno->isVisible());

    // After the jump the restore acts on the card's account and its months.
    Wykonaj(*baza, "update FJ_ZAP2 set KWORO = 5 where NUMEWI = 1 and KONTO = '130'");
    // The line of account 130 in the same entry was given 5 as a marker. The jump had made 130 the
    // current account, so a restore that still used it would clear the marker; it must act on
    // 201/00001 instead.
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak();
    Nacisnij(okno->Siatka(), Qt::Key_F7);
    EXPECT_EQ(Kwota(*baza, "select KWORO from FJ_ZAP2 where NUMEWI = 1 and KONTO = '201/00001'"), K("0"));
    EXPECT_EQ(Kwota(*baza, "select KWORO from FJ_ZAP2 where NUMEWI = 1 and KONTO = '130'"), K("5"));
}

TEST_F(Wyjscia_Karty, EnterOpensTheDocumentAndRowsWithoutOneOpenNothing)
{
    // The handler registered below writes here by reference. TearDown removes that handler after
    // this vector is gone, and nothing opens a document in between.
    std::vector<std::string> otwarte;
    registration::Ustaw_Okno_Dziennika(
        Okno_Dziennika::Rejestracja,
        [&](registration::Kontekst_Rejestracji& k, registration::Lista_Dziennikow&, QWidget*) {
            // Read from the state at the moment of opening: type, number, month. FV/1/2024 gives
            // "Z 5 1".
            otwarte.push_back(k.stan.Typ_Dziennika.str() + " " + std::to_string(int(k.stan.Podglad_Numer)) + " " +
                              std::to_string(k.stan.Miesiac_Roboczy));
        });
    auto okno = Karta("201/00001");
    okno->Karta().Tabela().move_to(Wiersz(*okno, 1, "FV/1/2024"));
    okno->Siatka()->setFocus();
    Nacisnij(okno->Siatka(), Qt::Key_Return);
    EXPECT_EQ(otwarte, std::vector<std::string>{"Z 5 1"});

    // Marker values, so that a jump which sets the state first and then finds no document is
    // noticed too.
    stan.Typ_Dziennika = "Q";
    stan.Miesiac_Roboczy = 3;
    stan.Podglad_Numer = 77;
    // Three cases without a document: a double click and Enter on the opening balance, then a
    // double click with an invalid index on an emptied table. The count must stay at the one
    // opening from before.
    okno->Karta().Tabela().move_to(Wiersz(*okno, 0, "1"));
    emit okno->Siatka()->doubleClicked(okno->Siatka()->currentIndex());
    Nacisnij(okno->Siatka(), Qt::Key_Return);
    okno->Karta().Tabela().clear();
    emit okno->Siatka()->doubleClicked(QModelIndex());
    EXPECT_EQ(otwarte.size(), 1u);
    EXPECT_EQ(stan.Typ_Dziennika.str(), "Q");
    EXPECT_EQ(stan.Podglad_Numer, 77);
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Wyjscia_Karty, OutputsActInRestoreModeToo)
{
    // The mode has to be set before the window is created. No account is loaded here, so the print
    // below is made from an empty card and must still come out.
    settlements::Tryb_Przywracania = true;
    auto okno = std::make_unique<TForm58>(*kontekst);
    okno->show();
    for (const char* n : {"BitBtn2", "BitBtn8", "BitBtn10"}) {
        EXPECT_FALSE(okno->Przycisk(n)->isHidden()) << n;
        EXPECT_TRUE(okno->Przycisk(n)->isEnabled()) << n;
    }
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("karta_przywracania"));
    okno->Przycisk("BitBtn2")->click();
    EXPECT_EQ(wydruki.Wydruki().size(), 1u);
    // The flag is global and would otherwise carry over into cards created later.
    settlements::Tryb_Przywracania = false;
}

}  // namespace
}  // namespace settlements_tests
