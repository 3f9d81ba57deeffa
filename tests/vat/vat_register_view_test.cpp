// The VAT register view on a started program over a fresh embedded database (fixture_register.sql):
// the registers of month 3 drawn by "&Start", its failures and edges, the window TForm63 with its
// picker, its Esc and its run, and the JPK mode's controls, error list and preview.
#include "core/jpk_error_list.h"
#include "core/main_window.h"
#include "core/routines.h"
#include "dictionaries_fixture.h"
#include "layout_guard.h"
#include "platform/db/db.h"
#include "platform/memtable/table_model.h"
#include "platform/os/desktop_open.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "vat/tform13.h"
#include "vat/tform62.h"
#include "vat/tform63.h"
#include "vat/vat_menu.h"
#include "vat/vat_month_reader.h"
#include "vat/vat_register_computation.h"
#include "vat/vat_windows.h"
#include "window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace txt = platform::text;
using platform::Money;
using tests::Jako;
using tests::Okna;

std::string Skrypt_Rejestru()
{
    const fs::path p = tests::source_dir() / "tests" / "vat" / "fixture_register.sql";
    std::ifstream we(p);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

// A row as "field=shown text" of the fields that are not empty (totals' lp and trej included as
// shown, i.e. empty).
std::map<std::string, std::string> Wiersz(const mt::Table& t, int w)
{
    std::map<std::string, std::string> m;
    for (int k = 0; k < t.column_count(); ++k) {
        std::string s = txt::trim(t.display_text(w, k));
        // Thousands are grouped with a no-break space.
        for (std::size_t p; (p = s.find("\xC2\xA0")) != std::string::npos;)
            s.replace(p, 2, " ");
        if (!s.empty() && s != "0" && s != "0,00")
            m[t.column(k).name] = s;
    }
    return m;
}

class Widok_Rejestru : public tests::Slowniki_Baza {
protected:
    void SetUp() override
    {
        Slowniki_Baza::SetUp();
        platform::db::run_script(*druga, Skrypt_Rejestru());
        vat::Zarejestruj_Okna_VAT();
        auto& stan = dm->Stan();
        stan.Rok_Ksiegowy = 24;
        stan.Miesiac_Ksiegowy = 5;
        stan.Miesiac_Roboczy = 5;
        stan.Obro = "N";
        skrypt.Wyczysc_Pokazane();
        licz = std::make_unique<vat::Licz_Rejestr_VAT>(dm->IBDatabase1(), stan, tabela);
    }
    void TearDown() override
    {
        licz.reset();
        Slowniki_Baza::TearDown();
    }

    // "&Start" of the computation; what it showed and played.
    bool Licz(const std::string& konto, int miesiac)
    {
        skrypt.Wyczysc_Pokazane();
        licz->Czytaj_Rejestry();
        const bool ok = licz->Licz(konto, miesiac);
        EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 5);
        return ok;
    }
    int Dzwieki() const
    {
        int n = 0;
        for (const std::string& d : skrypt.Dzwieki())
            n += d == "notify.wav";
        return n;
    }

    vat::Tabela_Rejestru_VAT tabela;
    std::unique_ptr<vat::Licz_Rejestr_VAT> licz;
};

using W = std::map<std::string, std::string>;

TEST_F(Widok_Rejestru, Register301OfMonth3)
{
    ASSERT_TRUE(Licz("301", 3));
    const mt::Table& t = tabela.Tabela();
    ASSERT_EQ(t.count(), 7);
    const W oczekiwane[] = {
        {{"lp", "1"}, {"data", "15"}, {"newi", "5"}, {"trej", "F 130-01"}, {"tnum", "1"}, {"tpoz", "2"}, {"tdok", "WB"},
         {"ndok", "WB/3"}, {"bru", "40,00"}, {"vat", "40,00"}, {"tvat70", "40,00"}, {"kontoVAT", "301"},
         {"rodzajVAT", "Z"}},
        {{"lp", "2"}, {"data", "12"}, {"newi", "3"}, {"trej", "Rozlicz."}, {"tnum", "3"}, {"tdok", "F-"}, {"ndok", "KOR/1"},
         {"bru", "-108,00"}, {"net", "-100,00"}, {"vat", "-8,00"}, {"tvat1", "-100,00"}, {"tvat7", "-100,00"},
         {"tvat2", "-8,00"}, {"kontoVAT", "301"}, {"rodzajVAT", "Z"}},
        {{"lp", "3"}, {"data", "5"}, {"newi", "1"}, {"trej", "Zakup"}, {"tnum", "1"}, {"tdok", "FV"}, {"ndok", "FV/1/2024"},
         {"bru", "1 230,00"}, {"net", "1 000,00"}, {"vat", "230,00"}, {"tvat1", "1 000,00"}, {"tvat5", "1 000,00"},
         {"tvat2", "230,00"}, {"kkod", "201/00001"}, {"kide", "1112223344"}, {"knaz", "Alfa Sp. z o.o."},
         {"kadr", "ul. Polna 5 20-001 Lublin"}, {"ddok", "2024-03-05"}, {"dataJPK", "2024-03-04"}, {"kontoVAT", "301"},
         {"rodzajVAT", "Z"}},
        {{"lp", "4"}, {"data", "10"}, {"newi", "2"}, {"trej", "Zakup"}, {"tnum", "2"}, {"tdok", "FV"}, {"ndok", "FV/2/2024"},
         {"bru", "600,00"}, {"net", "500,00"}, {"vat", "100,00"}, {"tvat3", "500,00"}, {"tvat5", "500,00"},
         {"tvat4", "100,00"}, {"kontrola", "15,00"}, {"kontoVAT", "301"}, {"rodzajVAT", "Z"}},
        {{"lp", "5"}, {"data", "20"}, {"newi", "6"}, {"trej", "Zakup"}, {"tnum", "4"}, {"tdok", "RR"}, {"ndok", "RR/1"},
         {"tvat10", "5,00"}, {"kontrola", "-5,00"}, {"kontoVAT", "301"}, {"rodzajVAT", "Z"}},
        {{"ndok", "RAZEM FAKTURY"}, {"bru", "1 870,00"}, {"net", "1 500,00"}, {"vat", "370,00"}, {"tvat1", "1 000,00"},
         {"tvat2", "230,00"}, {"tvat3", "500,00"}, {"tvat4", "100,00"}, {"tvat5", "1 500,00"}, {"tvat10", "5,00"},
         {"tvat70", "40,00"}, {"kontrola", "10,00"}},
        {{"ndok", "RAZEM KOREKTY"}, {"bru", "-108,00"}, {"net", "-100,00"}, {"vat", "-8,00"}, {"tvat1", "-100,00"},
         {"tvat7", "-100,00"}, {"tvat2", "-8,00"}},
    };
    for (int w = 0; w < 7; ++w)
        EXPECT_EQ(Wiersz(t, w), oczekiwane[w]) << "row " << w + 1;
    EXPECT_EQ(std::get<std::int64_t>(t.value(5, "lp")), 6);
    EXPECT_EQ(std::get<std::int64_t>(t.value(6, "lp")), 7);
    EXPECT_EQ(t.row(6).text("trej"), "ZZZZZZ");
    // Purchase captions and columns.
    EXPECT_EQ(t.column(t.require_column("tvat1")).grid_title(), "Netto ODL.");
    EXPECT_EQ(t.column(t.require_column("dataJPK")).title(), "Data Wpływu Faktury");
    for (int i = 63; i <= 69; ++i)
        EXPECT_FALSE(t.column(t.require_column("tvat" + std::to_string(i))).visible) << i;
    EXPECT_TRUE(t.column(t.require_column("tvat70")).visible);
    EXPECT_EQ(tabela.Konto(), "301");
    EXPECT_EQ(tabela.Nazwa(), "Zakupy pozostałe");
    EXPECT_EQ(tabela.Miesiac(), 3);
    EXPECT_EQ(Dzwieki(), 1);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Widok_Rejestru, Registers901And302AndTheSoundSwitch)
{
    ASSERT_TRUE(Licz("901", 3));
    const mt::Table& t = tabela.Tabela();
    ASSERT_EQ(t.count(), 3);
    const W sprzedaz = {{"lp", "1"}, {"data", "7"}, {"newi", "4"}, {"trej", "Sprzedaż"}, {"tnum", "1"}, {"tdok", "FS"},
                        {"ndok", "FS/1/2024"}, {"bru", "2 578,00"}, {"net", "2 100,00"}, {"vat", "478,00"},
                        {"tvat1", "2 000,00"}, {"tvat2", "460,00"}, {"tvat5", "100,00"}, {"tvat6", "8,00"},
                        {"tvat67", "10,00"}, {"tvat10", "300,00"}, {"dataJPK", "2024-03-07"}, {"kontoVAT", "901"}};
    W suma = sprzedaz;
    for (const char* k : {"lp", "data", "newi", "trej", "tnum", "tdok", "dataJPK", "kontoVAT"})
        suma.erase(k);
    suma["ndok"] = "RAZEM FAKTURY";
    EXPECT_EQ(Wiersz(t, 0), sprzedaz);
    EXPECT_EQ(Wiersz(t, 1), suma);
    EXPECT_EQ(Wiersz(t, 2), (W{{"ndok", "RAZEM KOREKTY"}}));
    for (int i : {63, 64, 65, 67, 68, 69})
        EXPECT_TRUE(t.column(t.require_column("tvat" + std::to_string(i))).visible) << i;
    EXPECT_FALSE(t.column(t.require_column("tvat66")).visible);
    EXPECT_FALSE(t.column(t.require_column("tvat70")).visible);
    EXPECT_EQ(t.column(t.require_column("tvat1")).title(), "Netto 23%");
    EXPECT_EQ(t.column(t.require_column("dataJPK")).title(), "Data Sprzedaży");

    dm->Stan().Obro = "T";
    ASSERT_TRUE(Licz("302", 3));
    ASSERT_EQ(t.count(), 3);
    EXPECT_EQ(Wiersz(t, 0)["tvat1"], "200,00");
    EXPECT_EQ(Wiersz(t, 0)["tvat5"], "200,00");
    EXPECT_EQ(Wiersz(t, 0)["ndok"], "FV/2/2024");
    EXPECT_EQ(Wiersz(t, 0)["rodzajVAT"], "I");
    EXPECT_EQ(Dzwieki(), 0) << "sounds off";
}

TEST_F(Widok_Rejestru, FailuresAndEdges)
{
    const std::string eur = "4,5000" + std::string(89, ' ') + "0EUR$";
    const std::string zly = "4,2x" + std::string(91, ' ') + "0EUR$";
    auto dokument_eur = [&](const std::string& opis2) {
        tests::Wykonaj(*druga, "delete from FJ_ZAP4");
        tests::Wykonaj(*druga, "delete from FJ_DOK4");
        tests::Wykonaj(*druga, "insert into FJ_DOK4 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2, NUMEWI) "
                               "values ('Z', '.', 1, 0, 3, 'FV', 'FV/EUR', ?, 1)",
                       {opis2});
        tests::Wykonaj(*druga, "insert into FJ_ZAP4 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 1, 'V', '301/01', 100.00)");
        tests::Wykonaj(*druga, "insert into FJ_ZAP4 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 2, 'V', '301/00', 23.00)");
    };
    const mt::Table& t = tabela.Tabela();
    auto tylko_sumy = [&] {
        return t.count() == 2 && t.row(0).text("ndok") == "RAZEM FAKTURY" && t.row(1).text("ndok") == "RAZEM KOREKTY" &&
               Wiersz(t, 0).size() == 1 && Wiersz(t, 1).size() == 1;
    };

    // Month 0, a short account, an undefined register: only the totals, no message.
    struct Brzeg {
        const char* konto;
        int miesiac;
    };
    for (const Brzeg& b : {Brzeg{"301", 0}, Brzeg{"30", 3}, Brzeg{"999", 3}}) {
        SCOPED_TRACE(std::string(b.konto) + " month " + std::to_string(b.miesiac));
        EXPECT_TRUE(Licz(b.konto, b.miesiac));
        EXPECT_TRUE(tylko_sumy());
        EXPECT_TRUE(skrypt.Pokazane().empty());
    }
    EXPECT_EQ(tabela.Nazwa(), "") << "999 names no register";

    // A currency document reaches the register in złoty.
    dokument_eur(eur);
    ASSERT_TRUE(Licz("301", 4));
    ASSERT_EQ(t.count(), 3);
    EXPECT_EQ(Wiersz(t, 0), (W{{"lp", "1"}, {"data", "3"}, {"newi", "1"}, {"trej", "Zakup"}, {"tnum", "1"},
                               {"tdok", "FV"}, {"ndok", "FV/EUR"}, {"bru", "553,50"}, {"net", "450,00"},
                               {"vat", "103,50"}, {"tvat1", "450,00"}, {"tvat5", "450,00"}, {"tvat2", "103,50"},
                               {"kontoVAT", "301"}, {"rodzajVAT", "Z"}}));

    // A rate that does not read, and a month table that is gone: the error, an empty table, no sound.
    dokument_eur(zly);
    EXPECT_FALSE(Licz("301", 4));
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(skrypt.Teksty(),
              (std::vector<std::string>{"Niepoprawny kurs waluty [4,2x] w dokumencie Z 1/0 miesiąca 4 ... !!!"}));
    EXPECT_EQ(Dzwieki(), 0);

    // The month reader refuses a month that names no table before reading anything.
    EXPECT_THROW(vat::Odczyt_Miesiaca_VAT(dm->IBDatabase1(), 13, "301"), core::Blad);
    EXPECT_THROW(vat::Odczyt_Miesiaca_VAT(dm->IBDatabase1(), 0, ""), core::Blad);
}

TEST_F(Widok_Rejestru, AMonthTableThatIsGoneShowsTheErrorAndLeavesTheTableEmpty)
{
    tests::Wykonaj(*druga, "drop table FJ_ZAP3");
    EXPECT_FALSE(Licz("301", 3));
    EXPECT_EQ(tabela.Tabela().count(), 0);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_ZAP3"), std::string::npos) << skrypt.Pokazane()[0].tekst;
    EXPECT_EQ(Dzwieki(), 0);
}

TEST_F(Widok_Rejestru, AnEmptyRegisterListStartsWithTheInitialCaptions)
{
    tests::Wykonaj(*druga, "delete from FJ_REJV");
    vat::TForm63 okno(*dm);
    okno.show();
    EXPECT_EQ(okno.Konto()->text().toStdString(), "");
    const mt::Table& t = okno.Rejestr().Tabela();
    EXPECT_EQ(okno.Siatka()->model()->headerData(okno.Siatka()->horizontalHeader()->logicalIndex(10), Qt::Horizontal)
                  .toString()
                  .toStdString(),
              "netto 22%");
    okno.Start();
    ASSERT_EQ(t.count(), 2);
    for (int w = 0; w < 2; ++w)
        for (const char* k : {"bru", "net", "vat", "kontrola"})
            EXPECT_TRUE(mt::is_null(t.value(w, k))) << k;
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 5);
}

TEST_F(Widok_Rejestru, TheWindowItsPickerItsRunAndItsEsc)
{
    vat::TForm63 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.windowTitle().toStdString(), txt::pad("Wydruk Rejestrów VAT ", 100) + "Maj 2024");
    EXPECT_EQ(okno.height(), 760);
    EXPECT_EQ(okno.Konto()->text().toStdString(), "301");
    EXPECT_EQ(okno.Etykieta("Label2")->text().toStdString(), "Zakupy pozostałe");
    EXPECT_EQ(okno.Miesiac()->value(), 5);
    EXPECT_EQ(okno.Etykieta("Label4")->text().toStdString(), "Maj ");
    const auto format = okno.Kontrolka("RadioGroup1")->findChildren<QRadioButton*>();
    ASSERT_EQ(format.size(), 2);
    EXPECT_EQ(format[0]->text().toStdString(), "A3 ciągły");
    EXPECT_TRUE(format[1]->isChecked());
    okno.Miesiac()->setValue(3);
    EXPECT_EQ(okno.Etykieta("Label4")->text().toStdString(), "Marzec ");
    // The grid's columns in their order, under the grid captions.
    QHeaderView* h = okno.Siatka()->horizontalHeader();
    auto naglowek = [&](int wizualna) {
        return okno.Siatka()->model()->headerData(h->logicalIndex(wizualna), Qt::Horizontal).toString().toStdString();
    };
    EXPECT_EQ(naglowek(0), "Lp.");
    EXPECT_EQ(naglowek(2), "Dziennik");
    EXPECT_EQ(naglowek(10), "Netto ODL.");
    EXPECT_EQ(naglowek(19), "Netto 12%");
    EXPECT_EQ(naglowek(21), "VAT niepodlega");

    // F12: the register list as a picker; picking 901 relabels the columns at once.
    {
        Okna okna;
        okna.Potem([&](QDialog& d) {
            auto& lista = Jako<vat::TForm13>(d);
            EXPECT_TRUE(dm->Stan().Tryb_Wyboru);
            EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 63);
            EXPECT_FALSE(lista.Przycisk("BitBtn6")->isHidden()) << "O&K shown";
            auto& t = lista.Lista().Tabela();
            for (int w = 0; w < t.count(); ++w)
                if (txt::trim(t.row(w).text("KONTO")) == "901")
                    t.move_to(w);
            lista.OK();
            return d.result();
        });
        tests::Nacisnij(okno.Konto(), Qt::Key_F12);
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }
    EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
    EXPECT_EQ(okno.Konto()->text().toStdString(), "901");
    EXPECT_EQ(okno.Etykieta("Label2")->text().toStdString(), "Sprzedaż krajowa");
    EXPECT_EQ(naglowek(10), "Netto 23%");

    // "&Start" on 901: controls disabled and Esc ignored during the run.
    int kroki = 0;
    okno.Na_Postep = [&](int) {
        ++kroki;
        EXPECT_TRUE(okno.Trwa());
        EXPECT_FALSE(okno.Przycisk("BitBtn1")->isEnabled());
        EXPECT_FALSE(okno.Konto()->isEnabled());
        tests::Nacisnij(&okno, Qt::Key_Escape);
        EXPECT_TRUE(okno.isVisible());
    };
    okno.Przycisk("BitBtn1")->click();
    okno.Na_Postep = {};
    EXPECT_GT(kroki, 0);
    EXPECT_TRUE(okno.Przycisk("BitBtn1")->isEnabled());
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 5);
    const mt::Table& t = okno.Rejestr().Tabela();
    ASSERT_EQ(t.count(), 3);
    EXPECT_EQ(std::get<Money>(t.value(0, "bru")), Money::from_text("2578.00"));

    // Picking 301 after the build leaves the sales captions and formulas until the next "&Start".
    {
        Okna okna;
        okna.Potem([&](QDialog& d) {
            auto& lista = Jako<vat::TForm13>(d);
            auto& tl = lista.Lista().Tabela();
            for (int w = 0; w < tl.count(); ++w)
                if (txt::trim(tl.row(w).text("KONTO")) == "301")
                    tl.move_to(w);
            lista.OK();
            return d.result();
        });
        okno.Wybierz_Rejestr();
    }
    EXPECT_EQ(okno.Konto()->text().toStdString(), "301");
    EXPECT_EQ(naglowek(10), "Netto 23%");
    EXPECT_EQ(std::get<Money>(t.value(0, "bru")), Money::from_text("2578.00"));

    // A register added inside the picker and picked shows its name.
    {
        Okna okna;
        okna.Potem([&](QDialog& d) {
            auto& lista = Jako<vat::TForm13>(d);
            okna.Potem(tests::Edytor({{"KONTO", "303"}, {"NAZWA", "Nowy"}}));
            tests::Nacisnij(lista.Siatka(), Qt::Key_Insert);
            tests::Nacisnij(lista.Siatka(), Qt::Key_Return);
            auto& tl = lista.Lista().Tabela();
            for (int w = 0; w < tl.count(); ++w)
                if (txt::trim(tl.row(w).text("KONTO")) == "303")
                    tl.move_to(w);
            lista.OK();
            return d.result();
        });
        okno.Wybierz_Rejestr();
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }
    EXPECT_EQ(okno.Konto()->text().toStdString(), "303");
    EXPECT_EQ(okno.Etykieta("Label2")->text().toStdString(), "Nowy");

    // Esc: the grid first, then the window closes.
    tests::Nacisnij(okno.Konto(), Qt::Key_Escape);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(okno.Siatka()->hasFocus() || QApplication::focusWidget() == nullptr);
    tests::Nacisnij(okno.Siatka(), Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(Widok_Rejestru, TheJpkModeItsErrorListAndItsPreview)
{
    vat::TForm63 okno(*dm, nullptr, [] { return QDate(2024, 3, 20); });
    okno.show();
    auto ukryty = [&](const char* n) {
        QWidget* w = okno.Kontrolka(n);
        EXPECT_NE(w, nullptr) << n;
        return w ? w->isHidden() : true;
    };
    const char* const zwykle[] = {"Edit1", "Label1", "Edit4", "Label3", "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn6"};
    const char* const jpk[] = {"BitBtn5", "BitBtn8", "CheckBox4", "RadioGroup2", "Panel3", "Panel4", "Edit2", "Label5",
                               "Label6", "CheckBox5"};
    const char* const zawsze_ukryte[] = {"RadioGroup3", "RadioGroup4", "Label7", "Edit3"};
    for (const char* n : zwykle)
        EXPECT_FALSE(ukryty(n)) << n;
    for (const char* n : jpk)
        EXPECT_TRUE(ukryty(n)) << n;
    for (const char* n : zawsze_ukryte)
        EXPECT_TRUE(ukryty(n)) << n;

    okno.Pole("CheckBox3")->setChecked(true);
    for (const char* n : zwykle)
        EXPECT_TRUE(ukryty(n)) << n;
    for (const char* n : jpk)
        EXPECT_FALSE(ukryty(n)) << n;
    for (const char* n : zawsze_ukryte)
        EXPECT_TRUE(ukryty(n)) << n;
    EXPECT_TRUE(okno.isMaximized());
    EXPECT_TRUE(okno.Przycisk("BitBtn5")->isEnabled());
    EXPECT_EQ(okno.findChild<QLineEdit*>("Edit2")->text().toStdString(), "0");
    for (const char* g : {"RadioGroup2", "RadioGroup3", "RadioGroup4", "RadioGroup5"}) {
        const auto r = okno.Kontrolka(g)->findChildren<QRadioButton*>();
        ASSERT_FALSE(r.empty()) << g;
        EXPECT_TRUE(r[0]->isChecked()) << g;
    }
    EXPECT_EQ(okno.Pole("CheckBox5")->text().toStdString(), "Zaokraglenie do 1 gr");

    // The error list: missing, then a Windows-1250 file named in lower case.
    okno.Pole("CheckBox4")->setChecked(true);
    EXPECT_FALSE(okno.Memo()->isHidden());
    EXPECT_EQ(okno.Memo()->toPlainText().toStdString(), "Brak pliku błędów --> JPK_VAT.TXT");
    okno.Pole("CheckBox4")->setChecked(false);
    EXPECT_TRUE(okno.Memo()->isHidden());
    {
        std::ofstream f(folder / "jpk_vat.txt", std::ios::binary);
        f << txt::encode("Wykaz błędów znalezionych w pliku danych dla JPK_VAT:", txt::CodePage::Windows1250) << "\r\n"
          << txt::encode("Brak NIP kontrahenta w Dzienniku Zakup 1/0", txt::CodePage::Windows1250) << "\r\n";
    }
    okno.Pole("CheckBox4")->setChecked(true);
    const std::string memo = okno.Memo()->toPlainText().toStdString();
    EXPECT_NE(memo.find("Wykaz błędów znalezionych w pliku danych dla JPK_VAT:"), std::string::npos) << memo;
    EXPECT_NE(memo.find("Brak NIP kontrahenta w Dzienniku Zakup 1/0"), std::string::npos) << memo;

    // The preview: a missing file is said, an existing one opened.
    {
        platform::os::Recorded_Desktop_Open otwarte;
        skrypt.Wyczysc_Pokazane();
        okno.Przycisk("BitBtn8")->click();
        EXPECT_TRUE(otwarte.opened().empty());
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Brak pliku JPK --> JPK_VAT_2024-03-20.XML"}));
        fs::create_directories(folder / "JPK");
        std::ofstream(folder / "JPK" / "JPK_VAT_2024-03-20.XML") << "<x/>";
        okno.Przycisk("BitBtn8")->click();
        ASSERT_EQ(otwarte.opened().size(), 1u);
        EXPECT_EQ(otwarte.opened()[0], folder / "JPK" / "JPK_VAT_2024-03-20.XML");
    }

    // Cleared: the ordinary controls, the normal size, the memo hidden.
    okno.Pole("CheckBox3")->setChecked(false);
    for (const char* n : zwykle)
        EXPECT_FALSE(ukryty(n)) << n;
    for (const char* n : jpk)
        EXPECT_TRUE(ukryty(n)) << n;
    EXPECT_TRUE(okno.Memo()->isHidden());
    EXPECT_FALSE(okno.isMaximized());
}

TEST_F(Widok_Rejestru, OpenedFromTheVatMenuInBothModes)
{
    vat::TForm62 menu(*dm);
    menu.show();
    ASSERT_TRUE(menu.Przycisk("BitBtn1")->isEnabled());
    Okna okna;
    okna.Potem([&](QDialog& d) {
        auto& okno = Jako<vat::TForm63>(d);
        d.show();
        tests::Sprawdz_Uklad_Okna(&d);
        okno.Start();
        EXPECT_EQ(okno.Rejestr().Tabela().count(), 2) << "month 5 holds no documents";
        okno.Pole("CheckBox3")->setChecked(true);
        tests::Sprawdz_Uklad_Okna(&d);
        okno.Pole("CheckBox3")->setChecked(false);
        okno.Wyjscie();
        return d.result();
    });
    menu.Przycisk("BitBtn1")->click();
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
}

}  // namespace
