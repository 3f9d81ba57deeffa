// The register window's prints and exports over a fresh embedded database (fixture_register.sql):
// "&Start" for 301 in month 3, then the prints and both exports from the window's buttons, which
// keep naming what was drawn after another register and month are picked; and the buttons of
// both modes.
#include "core/print_service.h"
#include "dictionaries_fixture.h"
#include "layout_guard.h"
#include "platform/db/db.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "test_support.h"
#include "vat/tform63.h"
#include "vat/vat_windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace ss = platform::spreadsheet;

class Wydruki_Okna_Rejestru : public tests::Slowniki_Baza {
protected:
    void SetUp() override
    {
        Slowniki_Baza::SetUp();
        std::ifstream we(tests::source_dir() / "tests" / "vat" / "fixture_register.sql");
        std::ostringstream s;
        s << we.rdbuf();
        platform::db::run_script(*druga, s.str());
        vat::Zarejestruj_Okna_VAT();
        auto& stan = dm->Stan();
        stan.Rok_Ksiegowy = 24;
        stan.Miesiac_Ksiegowy = 5;
        stan.Miesiac_Roboczy = 5;
        stan.Obro = "T";
        stan.nzwskr = "Urząd Testowy";
        skrypt.Wyczysc_Pokazane();
    }
};

// The grid as the operator sees it: the shown columns' captions in their order, the current row.
std::string Siatka(vat::TForm63& okno)
{
    QHeaderView* h = okno.Siatka()->horizontalHeader();
    std::string s;
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (!okno.Siatka()->isColumnHidden(l))
            s += okno.Siatka()->model()->headerData(l, Qt::Horizontal).toString().toStdString() + "|";
    }
    return s + "@" + std::to_string(okno.Rejestr().Tabela().position());
}

TEST_F(Wydruki_Okna_Rejestru, PrintsAndExportsNameWhatWasDrawn)
{
    platform::os::Recorded_Desktop_Open otwarte;
    vat::TForm63 okno(*dm);
    okno.show();
    okno.Konto()->setText("301");
    okno.Miesiac()->setValue(3);
    okno.Przycisk("BitBtn1")->click();
    ASSERT_EQ(okno.Rejestr().Tabela().count(), 7);
    okno.Rejestr().Tabela().move_to(2);
    const std::string siatka = Siatka(okno);

    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("okno_rejestru"));
    okno.Przycisk("BitBtn2")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "Vat1");
    std::string tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("Rejestr VAT [301] : Zakupy pozostałe  za Marzec  2024"), std::string::npos) << tekst;
    for (const char* d : {"FV/1/2024", "FV/2/2024", "KOR/1", "WB/3", "RR/1", "RAZEM FAKTURY", "RAZEM KOREKTY"})
        EXPECT_NE(tekst.find(d), std::string::npos) << d;
    EXPECT_FALSE(okno.Trwa());
    EXPECT_TRUE(okno.Przycisk("BitBtn1")->isEnabled());
    EXPECT_EQ(Siatka(okno), siatka);

    // Another register and month picked without a new "&Start": the labels stay those drawn.
    okno.Konto()->setText("901");
    okno.Miesiac()->setValue(4);
    okno.Pole("CheckBox1")->setChecked(true);
    okno.Kontrolka("RadioGroup1")->findChildren<QRadioButton*>().at(0)->setChecked(true);
    okno.Przycisk("BitBtn2")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    EXPECT_EQ(wydruki.Wydruki()[1].szablon, "Vat1A4");
    const auto& p = wydruki.Wydruki()[1].parametry;
    EXPECT_EQ(p.at("kto"), "Rejestr VAT [301] : Zakupy pozostałe  za Marzec  2024");
    EXPECT_EQ(p.at("p12"), "Netto ODL.");
    EXPECT_EQ(p.at("p23"), "VAT niepodlega");
    EXPECT_EQ(p.at("firma"), "Urząd Testowy");
    okno.Pole("CheckBox1")->setChecked(false);
    okno.Przycisk("BitBtn3")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 3u);
    EXPECT_EQ(wydruki.Wydruki()[2].szablon, "Vat21");
    EXPECT_EQ(wydruki.Wydruki()[2].parametry.count("p12"), 0u);
    EXPECT_EQ(Siatka(okno), siatka);

    okno.Przycisk("BitBtn4")->click();
    ASSERT_EQ(otwarte.opened().size(), 1u);
    EXPECT_EQ(dm->Stan().Tytul_Eksportu.str(), "Rejestr VAT za okres Marzec  2024");
    auto a = ss::read_workbook(otwarte.opened()[0]).sheets.at(0);
    EXPECT_EQ(a.cell("A1")->text, "Rejestr VAT za okres Marzec  2024");
    EXPECT_EQ(a.cell("A3")->text, "Lp.");
    EXPECT_EQ(a.cell("K3")->text, "Netto ODL.");
    EXPECT_EQ(Siatka(okno), siatka);

    okno.Przycisk("BitBtn9")->click();
    ASSERT_EQ(otwarte.opened().size(), 2u);
    EXPECT_EQ(otwarte.opened()[1].parent_path().filename(), "eksport");
    a = ss::read_workbook(otwarte.opened()[1]).sheets.at(0);
    EXPECT_EQ(a.name, "Rejestr VAT");
    EXPECT_EQ(a.cell("A2")->text, "Rejestr VAT 301");
    EXPECT_EQ(a.cell("K4")->text, "Netto ODL.");
    EXPECT_EQ(a.cell("G11")->text, "RAZEM KOREKTY");
    EXPECT_EQ(Siatka(okno), siatka);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Wydruki_Okna_Rejestru, TheButtonsOfBothModes)
{
    vat::TForm63 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    const struct {
        const char* nazwa;
        const char* napis;
    } przyciski[] = {{"BitBtn2", "&Drukuj(1)"}, {"BitBtn3", "Dr&ukuj(2)"}, {"BitBtn4", "&Export Excel"},
                     {"BitBtn9", "E&xcel New"}};
    for (const auto& p : przyciski) {
        QPushButton* b = okno.Przycisk(p.nazwa);
        ASSERT_NE(b, nullptr) << p.nazwa;
        EXPECT_EQ(b->text().toStdString(), p.napis);
        EXPECT_TRUE(b->isVisible()) << p.nazwa;
        EXPECT_TRUE(b->isEnabled()) << p.nazwa;
    }
    const auto format = okno.Kontrolka("RadioGroup1")->findChildren<QRadioButton*>();
    ASSERT_EQ(format.size(), 2);
    EXPECT_EQ(format[0]->text().toStdString(), "A3 ciągły");
    EXPECT_EQ(format[1]->text().toStdString(), "A3 pojedynczy");
    EXPECT_TRUE(format[1]->isChecked());
    EXPECT_EQ(okno.Format_Wydruku(), "A3 pojedynczy");
    EXPECT_EQ(okno.Pole("CheckBox1")->text().toStdString(), "Wydruk mały");
    EXPECT_EQ(okno.Pole("CheckBox2")->text().toStdString(), "Podgląd wydruku");

    // Nothing drawn yet: the buttons print and export nothing.
    {
        platform::os::Recorded_Desktop_Open otwarte;
        core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("okno_puste"));
        for (const auto& p : przyciski)
            okno.Przycisk(p.nazwa)->click();
        EXPECT_TRUE(wydruki.Wydruki().empty());
        EXPECT_TRUE(otwarte.opened().empty());
    }

    okno.Pole("CheckBox3")->setChecked(true);
    for (const char* n : {"BitBtn2", "BitBtn3", "BitBtn4"})
        EXPECT_TRUE(okno.Przycisk(n)->isHidden()) << n;
    EXPECT_FALSE(okno.Przycisk("BitBtn9")->isHidden());
    okno.Pole("CheckBox3")->setChecked(false);
    for (const auto& p : przyciski)
        EXPECT_FALSE(okno.Przycisk(p.nazwa)->isHidden()) << p.nazwa;
}

}  // namespace
