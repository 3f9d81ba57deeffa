// The document types (TForm20, its editor TForm21) against a real embedded database: the flags of
// a new type, the last document number kept as text and never written back stale, the empty
// mark, the editor's template lines and the five-column "E&xcel New".
#include "core/document_types.h"
#include "core/export_file.h"
#include "core/tform20.h"
#include "core/tform21.h"
#include "dictionaries_fixture.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QTableView>

#include <gtest/gtest.h>

namespace {

using tests::Jako;

// Drives TForm20 and its editor TForm21 with key presses and clicks, as an operator would. What
// the editor window does is queued in okna before the key press that opens it, and the steps are
// used in the order in which windows open. The table starts with two types, FV and KP. Results are
// then read from the list, from the editor's fields, from FJ_TYPD itself or from the exported
// workbook.
class Typy_Dokumentow : public tests::Slowniki_Baza {};

// The editor's step reading the flags it opened with, then cancelled.
tests::Okna::Krok Flagi(std::string* flagi)
{
    // Appends the flags without a separator, so the target text must start empty and must outlive
    // the step: T, T and N give TTN.
    return [flagi](QDialog& okno) {
        auto& e = Jako<core::TForm21>(okno);
        for (const char* k : {"NUMDO", "TERMZ", "PRVAT"})
            *flagi += e.Pole(k)->text().toStdString();
        e.Przycisk_Anuluj()->click();
        return e.result();
    };
}

TEST_F(Typy_Dokumentow, NewTypeShowsTTNAndAnExistingOneKeepsItsFlags)
{
    core::TForm20 f(*dm);
    std::string nowy, istniejacy;
    tests::Okna okna;
    // Three windows open below, in this order: a new type that is cancelled, the existing FV, also
    // cancelled, and a new type that is saved. Typing n for TERMZ turns the proposed TTN into TNN;
    // pk and n are stored in upper case.
    okna.Potem(Flagi(&nowy)).Potem(Flagi(&istniejacy)).Potem(tests::Edytor({{"OZNDO", "pk"}, {"TERMZ", "n"}}));
    // Insert starts the new row and Return then opens the editor on it.
    tests::Nacisnij(f.Siatka(), Qt::Key_Insert);
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(nowy, "TTN");
    ASSERT_TRUE(f.Kartoteka().Ustaw_Na_Typie("FV"));
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(istniejacy, "NNT");
    // The operator may change the proposed flags before OK.
    tests::Nacisnij(f.Siatka(), Qt::Key_Insert);
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(Biezace(f.Lista(), "OZNDO"), "PK");
    EXPECT_EQ(Pole("select NUMDO || TERMZ || PRVAT from FJ_TYPD where OZNDO = 'PK'"), "TNN");
}

TEST_F(Typy_Dokumentow, LastNumberIsStoredAsTextAndAnUntouchedOneIsNeverWrittenBack)
{
    core::TForm20 f(*dm);
    ASSERT_TRUE(f.Kartoteka().Ustaw_Na_Typie("KP"));
    tests::Okna okna;
    okna.Potem(tests::Edytor({{"WZORRV7", "125"}, {"WZORWN2", "402"}}));
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(Pole("select WZORRV7 from FJ_TYPD where OZNDO = 'KP'"), "125");
    EXPECT_EQ(Pole("select WZORWN2 from FJ_TYPD where OZNDO = 'KP'"), "402");

    // The registration saves a document of the type after the list was read.
    ASSERT_TRUE(f.Kartoteka().Ustaw_Na_Typie("FV"));
    // The list still holds 17, the number it read, while the table now has 126. Saving a new NAZWA
    // must leave 126 alone; writing all columns back would return the type to 17 and its next
    // document to a used number.
    tests::Wykonaj(*druga, "update FJ_TYPD set WZORRV7 = '126' where OZNDO = 'FV'");
    okna.Potem(tests::Edytor({{"NAZWA", "Faktura sprzedaży"}}));
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(Pole("select NAZWA from FJ_TYPD where OZNDO = 'FV'"), "Faktura sprzedaży");
    EXPECT_EQ(Pole("select WZORRV7 from FJ_TYPD where OZNDO = 'FV'"), "126");
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Typy_Dokumentow, EmptyMarkIsRefused)
{
    core::TForm20 f(*dm);
    tests::Okna okna;
    bool zostal = false;
    // A single blank must count as an empty mark, and the table must keep its two types.
    okna.Potem(tests::Edytor({{"OZNDO", " "}, {"NAZWA", "Bez oznaczenia"}}, true, &zostal));
    f.Wstaw();
    f.Otworz_Edytor(true);
    EXPECT_TRUE(zostal);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Pole Oznaczenie nie może być puste !!! ..."});
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_TYPD"), 2);
}

TEST_F(Typy_Dokumentow, EditorShowsSixTemplateLinesAndTheLastNumberInYellow)
{
    core::TForm20 f(*dm);
    ASSERT_TRUE(f.Kartoteka().Ustaw_Na_Typie("FV"));
    core::TForm21 e(f.Lista());
    e.show();
    tests::Sprawdz_Uklad_Okna(&e);
    // Of the columns numbered 1 to 7, the seventh exists only as WZORRV7, the last document
    // number, which makes 6 * 3 + 1 = 19 fields. For the other two Pole must give null.
    for (int i = 1; i <= 7; ++i)
        for (const char* k : {"WZORWN", "WZORMA", "WZORRV"}) {
            const std::string kolumna = k + std::to_string(i);
            const bool jest = i <= 6 || kolumna == "WZORRV7";
            EXPECT_EQ(e.Pole(kolumna) != nullptr, jest) << kolumna;
            if (jest)
                EXPECT_EQ(e.Pole(kolumna)->maxLength(), 25) << kolumna;
        }
    EXPECT_EQ(e.Pole("WZORWN1")->text().toStdString(), "201");
    EXPECT_EQ(e.Pole("WZORRV7")->text().toStdString(), "17");
    EXPECT_NE(e.Pole("WZORRV7")->styleSheet().indexOf("yellow"), -1);
    std::vector<std::string> etykiety;
    for (auto* l : e.findChildren<QLabel*>())
        etykiety.push_back(l->text().toStdString());
    for (const char* napis : {"Oznaczenie Dokumentu", "Nazwa Dokumentu", "Numer", "Termin", "VAT", "1.", "6.",
                              "Konto [WN] Pomoc", "Konto [MA] Pomoc", "Konto [VAT] Pomoc",
                              "Aktualny Max. Nr Dokumentu :"})
        EXPECT_NE(std::find(etykiety.begin(), etykiety.end(), napis), etykiety.end()) << napis;
    // WZORRV7 has its own caption and is no seventh template line, so the label "7." must not
    // appear.
    EXPECT_EQ(std::find(etykiety.begin(), etykiety.end(), "7."), etykiety.end());
}

TEST_F(Typy_Dokumentow, ExcelNewHoldsTheFiveHeaderColumns)
{
    // Records the file that the export would open on the desktop, so it has to exist before the
    // click.
    platform::os::Recorded_Desktop_Open otwarte;
    core::TForm20 f(*dm);
    f.Przycisk("BitBtn9")->click();
    ASSERT_EQ(otwarte.opened().size(), 1u);
    const auto zeszyt = platform::spreadsheet::read_workbook(otwarte.opened()[0]);
    ASSERT_EQ(zeszyt.sheets.size(), 1u);
    const auto& s = zeszyt.sheets[0];
    EXPECT_EQ(s.name, "Kartoteka Oznaczen");
    ASSERT_NE(s.cell("A2"), nullptr);
    EXPECT_EQ(s.cell("A2")->text, "Kartoteka Oznaczeń Dolumentów");
    const char* tytuly[] = {"Oznacz", "Nazwa Typu Dokumentu", "Numer", "Termin", "VAT"};
    // Columns count from 0 in this form of cell, so 0 to 4 are A to E; F4 and F5, checked below,
    // must not exist.
    for (int c = 0; c < 5; ++c) {
        ASSERT_NE(s.cell(3, c), nullptr) << c;
        EXPECT_EQ(s.cell(3, c)->text, tytuly[c]);
    }
    EXPECT_EQ(s.cell("F4"), nullptr);
    EXPECT_EQ(s.cell("A5")->text, "FV");
    EXPECT_EQ(s.cell("F5"), nullptr) << "no template column";
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

}  // namespace
