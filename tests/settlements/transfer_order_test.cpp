// The transfer order TForm57 on a real embedded database: the creditor check, the export to the
// bank files of the program folder, the switches, the transfer added to a package (with another
// operator on a second attachment), the debtor's bank list and the contractor picker.
#include "core/bank_files.h"
#include "core/exchange_records.h"
#include "core/picker.h"
#include "layout_guard.h"
#include "platform/memtable/table.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "settlement_fixture.h"
#include "settlements/tform57.h"
#include "settlements/transfer_order.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace db = platform::db;
namespace fs = std::filesystem;
namespace text = platform::text;
using platform::Money;
using settlements_tests::Skrypt;
using settlements_tests::Wykonaj;

// The files the tests delete from the program folder. The first two carry the day fixed in SetUp,
// so they have to change with it. A bank file missing from this list would survive into the next
// round, where its old content could be mistaken for fresh output.
const char* const Pliki[] = {"20240315.IMP", "20240315.TXT", "ELIKSIR.TXT", "BS.TXT",
                             "PROFFICE.TXT", "DEFCOM.TXT",   "WZOR.TXT"};

fs::path W_Programie(const std::string& nazwa)
{
    return platform::os::program_folder() / nazwa;
}

// Binary mode keeps the "\r\n" ends as they are in the file. A file that cannot be opened reads as
// an empty string, so comparing it with an expected line still fails.
std::string Czytaj(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The contractors' list as its OK hands over its current row.
struct Wybierak_Kontrahentow : core::Wybierak {
    platform::memtable::Table t{{platform::memtable::Column::text("KONTO", 25)}};
    const platform::memtable::Table& Tabela() const override { return t; }
    void Zamknij() override { zamkniety = true; }
    bool zamkniety = false;
};

class Zlecenie : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The day goes into file names and into DATAPP, so it is fixed before the window exists.
        // The files are deleted here as well as in TearDown, because a run that was broken off may
        // have left some.
        core::Ustaw_Dzisiaj_Dla_Testow(QDate(2024, 3, 15));
        Usun_Pliki();
        plik = tests::schema_database_file();
        db::ConnectParams p;
        p.name = plik.string();
        baza = db::Database::attach(p);
        // "N" keeps the sounds on; the export test sets "T" to silence them. The fields below are
        // the debtor as the window shows it, with bank1 as the account chosen at first.
        stan.Obro = "N";
        stan.nzwpe1 = "Gmina Testowa";
        stan.nzwpe2 = "Urząd Gminy";
        stan.adr1 = "ul. Długa 1";
        stan.adr2 = "20-950 Lublin";
        stan.bank1 = "11 1020 3040 5060 7080 9010 1112";
        stan.bank2 = "33 1020 1026 0000 0402 0000 0002";
        // 201 is of kind "R", the one that takes a contractor code. 202 is of kind "B", so the
        // check can refuse a code on it. Account 209 is not inserted, and the check of an unknown
        // account relies on that.
        for (auto [konto, nazwa, rodzaj] : {std::tuple{"201", "Rozrachunki", "R"}, std::tuple{"202", "Inne", "B"},
                                            std::tuple{"130", "Rachunek", "B"}})
            Wykonaj(*baza, "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values (?, ?, '1', ?, 0, 'N')",
                    {konto, nazwa, rodzaj});
        Wykonaj(*baza, "insert into FJ_ROZR (KONTO, NAZWA, ADR_1, ADR_2, BANK_1, BANK_2) values (?, ?, ?, ?, ?, ?)",
                {"201/00001", "Alfa Sp. z o.o.", "ul. Polna 5", "20-001 Lublin", "Bank Beta S.A.",
                 "22 1140 2004 0000 3102 7654 3210"});
        Wykonaj(*baza, "insert into FJ_ROZR (KONTO, NAZWA, ADR_1, ADR_2, BANK_1, BANK_2) values (?, ?, ?, ?, ?, ?)",
                {"201/00002", "Beta S.C.", "ul. Leśna 2", "20-002 Lublin", "Bank Gamma", "44 1111 2222 3333 4444 5555 6666"});
        Wykonaj(*baza, "insert into PACZKA (KOD) values (5)");
        Wykonaj(*baza, "insert into PACZKA (KOD) values (6)");
        // Package 6 gets the numbers 1, 2 and 7, with a gap. The next transfer must be 8, one past
        // the highest; counting the rows would give 4 and filling the gap 3. Package 7 is in
        // neither table.
        for (int kodpp : {1, 2, 7})
            Wykonaj(*baza, "insert into PRZELEWY (KODP, KODPP, KWOTA) values (6, ?, 1)", {kodpp});
        wybierak.t.append_row({text::fit("201/00002", 25)});
        okno = std::make_unique<settlements::TForm57>(*baza, stan, [this](QWidget*) {
            ++otwarcia_wybieraka;
            EXPECT_TRUE(stan.Tryb_Wyboru);
            EXPECT_EQ(stan.Nr_Wywolujacego, 57);
            if (wybierz)
                EXPECT_TRUE(core::Przekaz_Wybor(stan, core::Slownik::Kontrahenci, wybierak));
            stan.Nr_Wywolujacego = 0;  // as the dictionary window's close does
        });
        okno->show();
        okno->activateWindow();
    }

    void TearDown() override
    {
        // The window is destroyed before the database it was built on. The package opener is
        // replaced by an empty one because the test that sets it captures its own local variable
        // by reference.
        okno.reset();
        settlements::Ustaw_Okno_Paczek({});
        baza.reset();
        Usun_Pliki();
        core::Ustaw_Dzisiaj_Dla_Testow(QDate());
    }

    static void Usun_Pliki()
    {
        // remove_all also takes a directory, which one test puts in the place of WZOR.TXT, and
        // does not mind a name that is not there.
        for (const char* n : Pliki)
            fs::remove_all(W_Programie(n));
    }

    QLineEdit* E(const char* n) const { return okno->findChild<QLineEdit*>(n); }
    QCheckBox* C(const char* n) const { return okno->findChild<QCheckBox*>(n); }
    QPushButton* B(const char* n) const { return okno->findChild<QPushButton*>(n); }

    // Types the text into Edit8 and leaves it.
    void Wierzyciel(const char* konto)
    {
        E("Edit8")->setText(QString::fromUtf8(konto));
        // setText alone does not start the check; it runs when the field loses the focus. The
        // event is sent directly, so the real focus stays where it is.
        QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(E("Edit8"), &wyjscie);
    }

    // The order of the bank files' fixture, checked and typed.
    void Wypelnij()
    {
        // The creditor comes first, because its check fills the name, address and bank fields.
        // "201/1" becomes 201/00001 and brings in the Alfa row of SetUp.
        Wierzyciel("201/1");
        E("Edit16")->setText("1500,5");
        E("Edit13")->setText(QString::fromUtf8("Zapłata za fakturę FV/12/2024"));
    }

    // The bank files' order fixture, as the golden lines of the bank files are built from it.
    static core::Zlecenie_Przelewu Wzor()
    {
        // Must agree with the data of SetUp and the texts of Wypelnij, field by field: the
        // expected lines are computed from it. The amount is held twice, as typed ("1500,5") and
        // as 150050 hundredths.
        core::Zlecenie_Przelewu z;
        z.nazwa1 = "Gmina Testowa";
        z.nazwa2 = "Urząd Gminy";
        z.adres1 = "ul. Długa 1";
        z.adres2 = "20-950 Lublin";
        z.rachunek1 = "11 1020 3040 5060 7080 9010 1112";
        z.konto = "201/00001";
        z.nazwa = "Alfa Sp. z o.o.";
        z.adres_1 = "ul. Polna 5";
        z.adres_2 = "20-001 Lublin";
        z.bank = "Bank Beta S.A.";
        z.rachunek2 = "22 1140 2004 0000 3102 7654 3210";
        z.kwota_wpisana = "1500,5";
        z.kwota = Money::from_hundredths(150050);
        z.tytul = "Zapłata za fakturę FV/12/2024";
        z.firma = {"Gmina Testowa", "Urząd Gminy", "ul. Długa 1", "20-950 Lublin"};
        return z;
    }

    std::string Wiersz(int kodp, int kodpp, const char* kolumna)
    {
        // Reads in a transaction of its own, begun after the window's work, so it sees what the
        // window has committed. The column name is joined into the text since SQL has no
        // parameters for names. A missing row gives "<brak>" and a NULL gives "<null>", which
        // keeps the two apart.
        db::Transaction tr(*baza);
        auto c = tr.query("select " + std::string(kolumna) + " from PRZELEWY where KODP = ? and KODPP = ?", {kodp, kodpp});
        std::string w = "<brak>";
        if (c.next())
            w = c[0].is_null() ? "<null>" : c[0].text();
        c.close();
        tr.commit();
        return w;
    }
    std::int64_t Liczba(const std::string& sql)
    {
        db::Transaction tr(*baza);
        auto c = tr.query(sql);
        c.next();
        const auto n = c[0].integer();
        c.close();
        tr.commit();
        return n;
    }

    fs::path plik;
    std::unique_ptr<db::Database> baza;
    core::Stan_Wspolny stan;
    Skrypt skrypt;
    Wybierak_Kontrahentow wybierak;
    bool wybierz = true;
    int otwarcia_wybieraka = 0;
    std::unique_ptr<settlements::TForm57> okno;
};

const std::string Brak_Kontrahenta = "Brak Kontrahenta w Kartotece Kontrahentów  ... !!!";

TEST_F(Zlecenie, Sprawdzenie_Wierzyciela)
{
    Wierzyciel("201/1");
    EXPECT_EQ(E("Edit8")->text(), "201/00001");
    EXPECT_EQ(E("Edit5")->text(), "Alfa Sp. z o.o.");
    EXPECT_EQ(E("Edit6")->text(), "ul. Polna 5");
    EXPECT_EQ(E("Edit7")->text(), "20-001 Lublin");
    EXPECT_EQ(E("Edit11")->text(), "Bank Beta S.A.");
    EXPECT_EQ(E("Edit12")->text(), "22 1140 2004 0000 3102 7654 3210");
    EXPECT_TRUE(skrypt.Teksty().empty());

    // A kind other than "R" without a code passes and keeps the creditor.
    Wierzyciel("202");
    EXPECT_EQ(E("Edit5")->text(), "Alfa Sp. z o.o.");
    EXPECT_TRUE(skrypt.Teksty().empty());
    // Blanks: nothing shown, nothing changed.
    Wierzyciel("   ");
    EXPECT_EQ(E("Edit5")->text(), "Alfa Sp. z o.o.");
    EXPECT_TRUE(skrypt.Teksty().empty());

    struct Przypadek {
        const char* wpisane;
        std::string komunikat;
    };
    // The cases stop at different points of the check: 301 is refused by its number, 209 is not in
    // the chart, 202 has kind "B", 201 comes without a code, and 201/00099 has no contractor. The
    // messages for 301 and 202 differ in capitals and ending, so one cannot pass for the other.
    const Przypadek przypadki[] = {
        {"301/1", "Konto nie jest kontem Rozrachunkowym ..."},
        {"209/1", "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"},
        {"202/1", "Konto nie jest Kontem Rozrachunkowym ... !!!"},
        {"201", "Brak Analityki do Rozrachunku ... !!!"},
        {"201/99", Brak_Kontrahenta},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.wpisane);
        // A good creditor is loaded before each refusal, so that the five fields are full and
        // their emptying is seen to come from the refused entry.
        Wierzyciel("201/1");
        skrypt.Wyczysc_Pokazane();
        Wierzyciel(p.wpisane);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{p.komunikat});
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
        for (const char* e : {"Edit5", "Edit6", "Edit7", "Edit11", "Edit12"})
            EXPECT_TRUE(E(e)->text().isEmpty()) << e;
    }
    // "301/1" is refused before any lookup: no kind.
    Wierzyciel("301/1");
    EXPECT_TRUE(stan.Wyniki.Rodzaj_Konta.empty());
    EXPECT_EQ(okno->focusWidget(), E("Edit8"));

    // A failed read of the contractor: the database error shown, the creditor emptied.
    Wierzyciel("201/1");
    // The table is replaced by a view with the same name and columns. Its one row (RDB$DATABASE
    // has exactly one) has the key that "201/2" is turned into, and NAZWA divides by zero, so the
    // failure comes from the database while the contractor is read.
    Wykonaj(*baza, "drop table FJ_ROZR");
    Wykonaj(*baza, "create view FJ_ROZR (KONTO, NAZWA, ADR_1, ADR_2, BANK_1, BANK_2) as select "
                   "cast('201/00002' as char(25)), cast(1 / 0 as varchar(60)), '', '', '', '' from RDB$DATABASE");
    skrypt.Wyczysc_Pokazane();
    Wierzyciel("201/2");
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_NE(skrypt.Teksty()[0].find("zero"), std::string::npos) << skrypt.Teksty()[0];
    EXPECT_TRUE(E("Edit5")->text().isEmpty());
    EXPECT_TRUE(E("Edit12")->text().isEmpty());
}

TEST_F(Zlecenie, Eksport_Do_Plikow)
{
    const core::Zlecenie_Przelewu wzor = Wzor();
    // The expected bytes come from the core export functions. This test therefore covers which
    // file is written, when and with what line end, and not whether the layout of the lines is
    // right.
    const std::string wzor_txt = core::Zapisz_Linie_Wzoru(wzor).bajty + "\r\n";
    core::Zlecenie_Przelewu wzor_1250 = wzor;
    wzor_1250.znaki_852 = false;
    core::Zlecenie_Przelewu wzor_852 = wzor;
    wzor_852.znaki_852 = true;
    struct Przypadek {
        const char* przelacznik;
        core::Linia_Banku linia;
    };
    // Each entry pairs a switch with its expected line, which also carries the file name. PROFFICE
    // is given the 852 copy because CheckBox14 is on when the window opens.
    const Przypadek przypadki[] = {
        {"CheckBox2", core::Eksport_VideoTEL(wzor)},   {"CheckBox3", core::Eksport_PKO_BP(wzor)},
        {"CheckBox4", core::Eksport_Elixir1(wzor)},    {"CheckBox5", core::Eksport_BS(wzor)},
        {"CheckBox10", core::Eksport_PROFFICE(wzor_852)}, {"CheckBox18", core::Eksport_DefCom(wzor)},
    };
    Wypelnij();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.przelacznik);
        // Fresh files and one switch at a time keep the rounds apart. WZOR.TXT is expected
        // whatever the switch, as a second file beside the bank's own.
        Usun_Pliki();
        skrypt.Wyczysc_Pokazane();
        C(p.przelacznik)->setChecked(true);
        B("BitBtn2")->click();
        C(p.przelacznik)->setChecked(false);
        EXPECT_EQ(Czytaj(W_Programie(p.linia.plik)), p.linia.bajty + "\r\n");
        EXPECT_EQ(Czytaj(W_Programie("WZOR.TXT")), wzor_txt);
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
        EXPECT_TRUE(skrypt.Teksty().empty());
        EXPECT_EQ(okno->focusWidget(), E("Edit8"));
    }
    // PROFFICE in Windows-1250.
    Usun_Pliki();
    C("CheckBox14")->setChecked(false);
    C("CheckBox10")->setChecked(true);
    B("BitBtn2")->click();
    EXPECT_EQ(Czytaj(W_Programie("PROFFICE.TXT")), core::Eksport_PROFFICE(wzor_1250).bajty + "\r\n");
    C("CheckBox10")->setChecked(false);

    // The switch on, VideoTEL and defComm2000, each file holding one line.
    Usun_Pliki();
    const std::string imp = core::Eksport_VideoTEL(wzor).bajty + "\r\n", defcom = core::Eksport_DefCom(wzor).bajty + "\r\n";
    // One line is put into each file beforehand; each stream is a temporary, so it is closed and
    // its bytes are written before the click. With CheckBox1 on, DEFCOM.TXT and WZOR.TXT must grow
    // to two lines, while the VideoTEL file still holds one.
    for (auto [nazwa, bajty] : {std::pair{"20240315.IMP", imp}, std::pair{"DEFCOM.TXT", defcom}, std::pair{"WZOR.TXT", wzor_txt}})
        std::ofstream(W_Programie(nazwa), std::ios::binary) << bajty;
    C("CheckBox1")->setChecked(true);
    C("CheckBox2")->setChecked(true);
    C("CheckBox18")->setChecked(true);
    B("BitBtn2")->click();
    EXPECT_EQ(Czytaj(W_Programie("20240315.IMP")), imp);
    EXPECT_EQ(Czytaj(W_Programie("DEFCOM.TXT")), defcom + defcom);
    EXPECT_EQ(Czytaj(W_Programie("WZOR.TXT")), wzor_txt + wzor_txt);
    EXPECT_FALSE(C("CheckBox1")->isChecked());
    EXPECT_EQ(C("CheckBox1")->text(), "Dodawanie do przelewu");
    C("CheckBox18")->setChecked(false);

    // A directory named WZOR.TXT: nothing written, the switch as it was, no sound.
    Usun_Pliki();
    std::ofstream(W_Programie("20240315.IMP"), std::ios::binary) << imp;
    // A directory cannot be opened as a file, whoever runs the test, which makes the write fail.
    // CheckBox2 is still on from the block above, so the .IMP file is a second target of this
    // export and has to keep its one line.
    fs::create_directory(W_Programie("WZOR.TXT"));
    C("CheckBox1")->setChecked(true);
    skrypt.Wyczysc_Pokazane();
    B("BitBtn2")->click();
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_EQ(skrypt.Teksty()[0].rfind("Nie można zapisać pliku " + W_Programie("WZOR.TXT").string() + " ... !!!\r", 0), 0u);
    EXPECT_EQ(Czytaj(W_Programie("20240315.IMP")), imp);
    EXPECT_TRUE(C("CheckBox1")->isChecked());
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    fs::remove(W_Programie("WZOR.TXT"));

    // Sounds off.
    stan.Obro = "T";
    skrypt.Wyczysc_Pokazane();
    // stan was changed after the window was made, so the flag has to be read at the time of the
    // export. Only the sound goes; the file is still written.
    B("BitBtn2")->click();
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_TRUE(fs::exists(W_Programie("WZOR.TXT")));
}

TEST_F(Zlecenie, Eksport_Odmowy_I_Ponowne_Sprawdzenie)
{
    Wypelnij();
    C("CheckBox2")->setChecked(true);
    for (const char* kwota : {"0", ""}) {
        SCOPED_TRACE(kwota);
        E("Edit16")->setText(kwota);
        skrypt.Wyczysc_Pokazane();
        B("BitBtn2")->click();
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(settlements::Komunikat_Kwoty_Zlecenia)});
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
        // WZOR.TXT accompanies the bank file whichever switch is on, so its absence is enough to
        // show that no export took place.
        EXPECT_FALSE(fs::exists(W_Programie("WZOR.TXT")));
    }
    E("Edit16")->setText("1500,5");

    // A failed check, then the button: the check again, no file.
    Wierzyciel("201/99");
    skrypt.Wyczysc_Pokazane();
    B("BitBtn2")->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{Brak_Kontrahenta});
    EXPECT_FALSE(fs::exists(W_Programie("WZOR.TXT")));

    // Edit8 changed while it keeps the focus: the check runs first and Beta is written.
    Wierzyciel("201/1");
    // No focus event is sent, and click() does not move the focus. The fields still hold Alfa when
    // the button is pressed; without a check at that point Alfa's data would go out under the new
    // code.
    E("Edit8")->setText("201/2");
    skrypt.Wyczysc_Pokazane();
    B("BitBtn2")->click();
    EXPECT_TRUE(skrypt.Teksty().empty());
    const std::string imp = Czytaj(W_Programie("20240315.IMP"));
    EXPECT_NE(imp.find("Beta S.C."), std::string::npos);
    EXPECT_NE(imp.find("44 1111 2222 3333 4444 5555 6666"), std::string::npos);
    const std::string wzor = Czytaj(W_Programie("WZOR.TXT"));
    // The searched text stops at "Zap" because the bytes of the next letter of the title, "ł",
    // depend on the code page.
    EXPECT_NE(wzor.find(",201/00002  Zap"), std::string::npos) << wzor;
}

TEST_F(Zlecenie, Przelaczniki)
{
    // CheckBox2, 3, 4, 5 and 10 exclude one another: ticking 5 clears 3. CheckBox18 stands outside
    // that group and stays on. Turning the last one off selects no other, so the group may be
    // empty.
    C("CheckBox3")->setChecked(true);
    C("CheckBox18")->setChecked(true);
    C("CheckBox5")->setChecked(true);
    EXPECT_FALSE(C("CheckBox3")->isChecked());
    EXPECT_TRUE(C("CheckBox18")->isChecked());
    C("CheckBox2")->setChecked(true);
    EXPECT_FALSE(C("CheckBox5")->isChecked());
    C("CheckBox2")->setChecked(false);
    for (const char* c : {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox10"})
        EXPECT_FALSE(C(c)->isChecked()) << c;
    C("CheckBox4")->setChecked(true);
    C("CheckBox14")->setChecked(false);
    EXPECT_TRUE(C("CheckBox4")->isChecked());

    EXPECT_EQ(C("CheckBox1")->text(), "Dodawanie do Przelewu");
    C("CheckBox1")->click();
    EXPECT_EQ(C("CheckBox1")->text(), "Zerowanie przelewu");
    C("CheckBox1")->click();
    EXPECT_EQ(C("CheckBox1")->text(), "Dodawanie do przelewu");

    QLineEdit* kwota = E("Edit16");
    kwota->setFocus();
    kwota->clear();
    // The sign and the letter are dropped, and after the comma only two digits are taken: "12,345"
    // leaves "12,34". The events carry key code 0, so the filter has to go by their text.
    for (const char* klawisze : {"-", "a", "12,345"})
        for (const char* k = klawisze; *k; ++k) {
            QKeyEvent nacisniecie(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(*k)));
            QApplication::sendEvent(kwota, &nacisniecie);
        }
    EXPECT_EQ(kwota->text(), "12,34");
}

TEST_F(Zlecenie, Przelew_Do_Paczki)
{
    Wypelnij();
    auto* paczka = okno->findChild<QSpinBox*>("Edit14");
    paczka->setValue(5);
    skrypt.Tak();
    B("BitBtn3")->click();
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_EQ(skrypt.Teksty()[0], "Czy napewno chcesz wyeksportować bieżący Przelew do Paczki Nr 5 ?");
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_EQ(okno->focusWidget(), E("Edit8"));
    // The texts are padded because the columns come back at full width, filled with blanks. NAZWA2
    // is the code, a blank and the name. The typed 1500,5 is read back as 1500.50, with two
    // decimal places.
    const std::pair<const char*, std::string> kolumny[] = {
        {"NAZWA1", text::pad("Gmina Testowa", 60)},
        {"ADR11", text::pad("ul. Długa 1", 30)},
        {"ADR12", text::pad("20-950 Lublin", 30)},
        {"BANK11", std::string(40, ' ')},
        {"BANK12", text::pad("11 1020 3040 5060 7080 9010 1112", 40)},
        {"NAZWA2", text::pad("201/00001 Alfa Sp. z o.o.", 60)},
        {"ADR21", text::pad("ul. Polna 5", 30)},
        {"ADR22", text::pad("20-001 Lublin", 30)},
        {"BANK21", text::pad("Bank Beta S.A.", 40)},
        {"BANK22", text::pad("22 1140 2004 0000 3102 7654 3210", 40)},
        {"KWOTA", "1500.50"},
        {"OPIS", text::pad("Zapłata za fakturę FV/12/2024", 100)},
        {"DATAPP", "2024-03-15"},
    };
    for (const auto& [kolumna, wartosc] : kolumny)
        EXPECT_EQ(Wiersz(5, 1, kolumna), wartosc) << kolumna;
    // Of the debtor's two name lines only the first is stored; the second must turn up in none of
    // these columns.
    EXPECT_EQ(Liczba("select count(*) from PRZELEWY where NAZWA1 like '%Urząd%' or NAZWA2 like '%Urząd%' "
                     "or ADR11 like '%Urząd%' or OPIS like '%Urząd%'"),
              0);

    // Package 6 goes on from its last number; package 7 is not in PACZKA.
    for (auto [nr, kodpp] : {std::pair{6, 8}, std::pair{7, 1}}) {
        paczka->setValue(nr);
        skrypt.Tak();
        B("BitBtn3")->click();
        EXPECT_NE(Wiersz(nr, kodpp, "KODPP"), "<brak>") << nr;
    }
    const auto wszystkie = Liczba("select count(*) from PRZELEWY");

    // No: nothing; a zero amount: no question.
    paczka->setValue(5);
    skrypt.Nie();
    B("BitBtn3")->click();
    E("Edit16")->setText("0");
    skrypt.Wyczysc_Pokazane();
    B("BitBtn3")->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(settlements::Komunikat_Kwoty_Zlecenia)});
    EXPECT_EQ(Liczba("select count(*) from PRZELEWY"), wszystkie);

    // Beyond DECIMAL(9,2): the database layer's refusal shown, no row.
    E("Edit16")->setText("12345678,00");
    skrypt.Tak();
    skrypt.Wyczysc_Pokazane();
    B("BitBtn3")->click();
    // Two texts: the question, then the error. 12345678,00 has eight digits before the comma, and
    // DECIMAL(9,2) leaves room for seven.
    EXPECT_EQ(skrypt.Teksty().size(), 2u);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_EQ(Liczba("select count(*) from PRZELEWY"), wszystkie);

    // A long title and a name with quotes and an ampersand.
    E("Edit16")->setText("1");
    E("Edit13")->setText(QString(120, 'T'));
    // Typed over the name that the check filled in. The creditor's code is not changed, so no new
    // check may replace it, and the row must hold the edited text with its quote intact.
    E("Edit5")->setText("O'Brien & Syn");
    skrypt.Tak();
    B("BitBtn3")->click();
    // The number is 2: the refused and failed attempts since the first row have used none. Of the
    // 120 letters the first 100 are kept, the width of OPIS.
    EXPECT_EQ(Wiersz(5, 2, "OPIS"), std::string(100, 'T'));
    EXPECT_EQ(text::trim(Wiersz(5, 2, "NAZWA2")), "201/00001 O'Brien & Syn");

    // Another operator commits (5,3) while the question is up: ours is (5,4).
    auto drugie = db::Database::attach([&] {
        db::ConnectParams p;
        p.name = plik.string();
        return p;
    }());
    // The other insert runs from the answer itself, while the window waits. A number read before
    // the question would be 3, the one just taken, so it has to be read after the yes.
    skrypt.Tak([&] { Wykonaj(*drugie, "insert into PRZELEWY (KODP, KODPP, KWOTA) values (5, 3, 1)"); });
    B("BitBtn3")->click();
    EXPECT_EQ(text::trim(Wiersz(5, 4, "NAZWA2")), "201/00001 O'Brien & Syn");

    // A failing insert: the error shown, no row, no sound.
    Wykonaj(*baza, "create exception E_AWARIA 'Awaria testowa'");
    // The trigger fails every insert into the table, whatever the data. The exception it names has
    // to exist first, and its text is what the shown message is searched for.
    Wykonaj(*baza, "create trigger T_AWARIA for PRZELEWY before insert as begin exception E_AWARIA; end");
    const auto przed = Liczba("select count(*) from PRZELEWY");
    skrypt.Tak();
    skrypt.Wyczysc_Pokazane();
    B("BitBtn3")->click();
    ASSERT_EQ(skrypt.Teksty().size(), 2u);
    EXPECT_NE(skrypt.Teksty()[1].find("Awaria testowa"), std::string::npos) << skrypt.Teksty()[1];
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_EQ(Liczba("select count(*) from PRZELEWY"), przed);
}

TEST_F(Zlecenie, Bank_Dluznika_I_Wybierak)
{
    for (const auto& [pole, wartosc] : {std::pair{"Edit1", "Gmina Testowa"}, std::pair{"Edit2", "Urząd Gminy"},
                                        std::pair{"Edit3", "ul. Długa 1"}, std::pair{"Edit4", "20-950 Lublin"},
                                        std::pair{"Edit9", "11 1020 3040 5060 7080 9010 1112"}})
        EXPECT_EQ(E(pole)->text(), QString::fromUtf8(wartosc)) << pole;
    auto* lista = okno->findChild<QListWidget*>("ListBox1");
    EXPECT_FALSE(lista->isVisible());
    B("BitBtn5")->click();
    EXPECT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->count(), 7);
    lista->setCurrentRow(1);
    // Row 1 is the second account, bank2. The handler is called directly instead of through a
    // mouse double-click, and it also hides the list.
    okno->ListBox1DblClick();
    EXPECT_EQ(E("Edit9")->text(), "33 1020 1026 0000 0402 0000 0002");
    EXPECT_FALSE(lista->isVisible());

    // A failed check's message box leaves the chosen account; the package insert stores it.
    Wierzyciel("201/99");
    EXPECT_EQ(E("Edit9")->text(), "33 1020 1026 0000 0402 0000 0002");
    Wypelnij();
    okno->findChild<QSpinBox*>("Edit14")->setValue(5);
    skrypt.Tak();
    B("BitBtn3")->click();
    EXPECT_EQ(text::trim(Wiersz(5, 1, "BANK12")), "33 1020 1026 0000 0402 0000 0002");

    // The picker: caller 57, the pick into Edit8 with the focus there; the debtor reset.
    B("BitBtn1")->click();
    EXPECT_EQ(otwarcia_wybieraka, 1);
    EXPECT_TRUE(wybierak.zamkniety);
    EXPECT_EQ(E("Edit8")->text(), "201/00002");
    EXPECT_EQ(okno->focusWidget(), E("Edit8"));
    EXPECT_FALSE(stan.Tryb_Wyboru);
    EXPECT_EQ(stan.Nr_Wywolujacego, 0);
    EXPECT_EQ(E("Edit9")->text(), "11 1020 3040 5060 7080 9010 1112");
    // Still seven: resetting the debtor must not add the accounts a second time.
    EXPECT_EQ(lista->count(), 7);
    // Leaving the field runs the check on the picked code, which brings in the contractor's data.
    Wierzyciel("201/00002");
    EXPECT_EQ(E("Edit5")->text(), "Beta S.C.");

    // The package list: this window hidden meanwhile, the debtor reset afterwards.
    lista->setCurrentRow(1);
    okno->ListBox1DblClick();
    bool ukryte = false;
    // The opener looks at the window while click() is still running. Once the click has returned
    // the window is shown again, so the hiding could not be seen from outside.
    settlements::Ustaw_Okno_Paczek([&](db::Database&, core::Stan_Wspolny&, QWidget*) { ukryte = !okno->isVisible(); });
    B("BitBtn4")->click();
    EXPECT_TRUE(ukryte);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(E("Edit9")->text(), "11 1020 3040 5060 7080 9010 1112");
    EXPECT_EQ(lista->count(), 7);
}

TEST_F(Zlecenie, Okno_Na_Ekranie)
{
    tests::Sprawdz_Uklad_Okna(okno.get());
    const std::pair<const char*, const char*> przyciski[] = {
        {"BitBtn2", "&Exportuj"},           {"BitBtn3", "E&xport do Paczki"},     {"BitBtn4", "&Paczki Przelewów"},
        {"BitBtn1", "&Kartoteka Wierzycieli "}, {"BitBtn5", "&Banki Dłuznika"}, {"BitBtn12", "&Wyjście"},
    };
    for (const auto& [nazwa, napis] : przyciski)
        EXPECT_EQ(B(nazwa)->text(), QString::fromUtf8(napis)) << nazwa;
    const std::pair<const char*, const char*> przelaczniki[] = {
        {"CheckBox1", "Dodawanie do Przelewu"}, {"CheckBox2", "Export do VideoTEL-a"},
        {"CheckBox3", "Export do PKO BP Kontakt"}, {"CheckBox4", "Export Elixir typ1"},
        {"CheckBox5", "Export BS"},             {"CheckBox10", "Export do PROFFICE"},
        {"CheckBox18", "defComm2000"},          {"CheckBox14", "Codepage 852"},
    };
    for (const auto& [nazwa, napis] : przelaczniki) {
        EXPECT_EQ(C(nazwa)->text(), QString::fromUtf8(napis)) << nazwa;
        EXPECT_EQ(C(nazwa)->isChecked(), std::string(nazwa) == "CheckBox14") << nazwa;
    }
    // Edit14 is not in the list because it is a QSpinBox, which is looked up below by its own
    // type.
    for (const char* e : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
                          "Edit11", "Edit12", "Edit13", "Edit16"})
        EXPECT_NE(E(e), nullptr) << e;
    EXPECT_EQ(E("Edit16")->text(), "0");
    auto* paczka = okno->findChild<QSpinBox*>("Edit14");
    EXPECT_EQ(paczka->value(), 1);
    EXPECT_EQ(paczka->minimum(), 1);
    EXPECT_EQ(paczka->maximum(), 9999);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(okno.get(), &esc);
    EXPECT_FALSE(okno->isVisible());
}

}  // namespace
