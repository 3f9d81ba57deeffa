// Paying and copying from the registration window, on the test books with the offscreen screen:
// the bank lines of a loaded document (exact bytes), the transfer button and its refusals, the
// transfer mark, the package export, the invoice payment (TForm86) and the copying of an earlier
// document's entries (TForm33).
#include "books_fixture.h"
#include "core/bank_files.h"
#include "core/drugi_opis.h"
#include "core/exchange_records.h"
#include "core/modal_dialog.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "registration/decree.h"
#include "registration/card_pick.h"
#include "registration/decree_grid.h"
#include "registration/document_transfer.h"
#include "registration/invoice_payment.h"
#include "registration/journal_list.h"
#include "registration/registration_context.h"
#include "registration/registration_state.h"
#include "registration/source_document.h"
#include "registration/tform29.h"
#include "registration/tform33.h"
#include "registration/tform86.h"
#include "save_helpers.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using registration::K_Kwota;
using registration::K_Ma;
using registration::K_VAT;
using registration::K_Wn;
using registration::TForm29;
namespace text = platform::text;
namespace fs = std::filesystem;

namespace {

// Padded to 100 characters because the last one carries the transfer mark; the tests build a
// marked description from the first 99 characters and a "1".
const std::string Opis2_Gtu = text::pad("2024-03-05 [GTU_06,]", 100);

// The firm, the contractor 201/00001 with its bank, the accounts and the stored Z document 7 of
// March (Ma sum 1500.50).
void Dane_Przelewow(tests::Ksiegi& k)
{
    k.stan.Obro = "N";
    k.stan.nzwpe1 = "Gmina Testowa";
    k.stan.nzwpe2 = "Urząd Gminy";
    k.stan.adr1 = "ul. Długa 1";
    k.stan.adr2 = "20-950 Lublin";
    // Written with spaces on purpose: the bank lines keep them, while the package export is
    // expected to store the digits alone.
    k.stan.bank1 = "11 1020 3040 5060 7080 9010 1112";
    // The account that the invoice payment puts in place of a cost account, so an entry on 401-01
    // is paid through 223-01.
    k.stan.kwy = "223";
    k.Wykonaj("update FJ_ROZR set NAZWA = 'Alfa Sp. z o.o.', ADR_1 = 'ul. Polna 5', ADR_2 = '20-001 Lublin', "
              "BANK_1 = 'Bank Beta S.A.', BANK_2 = '22 1140 2004 0000 3102 7654 3210', IDENT = '1234567890' "
              "where KONTO = '201/00001'");
    // Decree accounts are looked up in the chart of accounts, and a copy stops at one that is not
    // there, so the accounts used by the tests have to exist first.
    for (const char* konto : {"223", "501", "700"})
        k.Wykonaj("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values (?, 'Konto', '1', 'B', 0, 'N')",
                  {std::string(konto)});
    // The evidence number 300 ties this header to its entries in FJ_ZAP3. The contractor code
    // 201/00001 leads to the card updated above, which supplies the address and the bank account.
    k.Wykonaj("insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_KOD, K_IDN, "
              "K_NAZ, TERDNI, OPIS1, OPIS2, NUMEWI) values ('Z', ?, 7, 0, 5, 'FV', 'FV/12/2024', '2024-03-05', "
              "'201/00001', '1234567890', 'Alfa Sp. z o.o.', 0, 'Zakup materiałów biurowych', ?, 300)",
              {text::pad(".", 25), Opis2_Gtu});
    // Two decree lines, each with a debit and a credit of the same amount. The credits add up to
    // 1220.00 + 280.50 = 1500.50, the amount expected in every full transfer of this document.
    const char* zapisy[] = {"(300, 1, 'W', '401', 1220.00, 0)", "(300, 1, 'M', '201/00001', 1220.00, 0)",
                            "(300, 2, 'W', '221', 280.50, 0)", "(300, 2, 'M', '201/00001', 280.50, 0)"};
    for (const char* z : zapisy)
        k.Wykonaj(std::string("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values ") + z);
}

// The clock at 2024-03-15 for one test.
struct Dzien_Testowy {
    Dzien_Testowy() { core::Ustaw_Dzisiaj_Dla_Testow(QDate(2024, 3, 15)); }
    // The day is set for the whole program, so the destructor passes a null date to keep it from
    // reaching the next test.
    ~Dzien_Testowy() { core::Ustaw_Dzisiaj_Dla_Testow(QDate()); }
};

// A registration window on the test books, driven through its widgets by their object names. It
// keeps a reference to the books, so the Ksiegi object must be declared before it and outlive it.
struct Okno {
    explicit Okno(tests::Ksiegi& k, const tests::Dziennik_Testowy& d = {"Z", ".", ""}, bool podglad = false) : k(k)
    {
        // The registration state is shared by the whole program, so it is emptied first. The
        // journal, the preview mode and the journal list are then set before the window is built
        // from them.
        registration::Stan_Rejestracji_Programu() = {};
        tests::Ustaw_Dziennik(k, d, 3);
        k.stan.Tryb_Podgladu = podglad ? "T" : "N";
        // A financial journal is tied to an account, so that account is put on the journal list
        // before the window receives the list.
        if (d.litera == "F")
            lista.Dodaj(d.konto, "Kasa", "Z", {});
        f = std::make_unique<TForm29>(k.kontekst, lista);
        f->show();
        f->activateWindow();
        // Lets Qt deliver the show and activation events, so that focus is settled before the
        // first key is sent.
        QApplication::processEvents();
    }
    // One test may open several windows on the same books, so preview must not stay on for the
    // next one.
    ~Okno() { k.stan.Tryb_Podgladu = "N"; }
    // Loads a stored document by number. The question appears while Enter is being handled, so its
    // answer is queued beforehand: Yes opens the document for correction, No leaves it for viewing
    // with editing off.
    void Wczytaj(int numer, bool korekta, tests::Skrypt& skrypt)
    {
        E("Edit1")->setText(QString::number(numer));
        korekta ? skrypt.Tak() : skrypt.Nie();
        Klawisz(Qt::Key_Return, Qt::NoModifier, E("Edit1"));
    }
    // Enter on the number field as it stands starts a new document, whose decree lines can then be
    // filled with Linia.
    void Nowy() { Klawisz(Qt::Key_Return, Qt::NoModifier, E("Edit1")); }
    QLineEdit* E(const char* nazwa) const { return f->Pole(nazwa); }
    QPushButton* B(const char* nazwa) const { return f->Przycisk(nazwa); }
    QCheckBox* C(const char* nazwa) const { return f->findChild<QCheckBox*>(nazwa); }
    // Sends the key straight to a widget: the given one, otherwise the focused one, otherwise the
    // window. The event is handled before sendEvent returns, and processEvents then runs whatever
    // the handler posted.
    void Klawisz(int klawisz, Qt::KeyboardModifiers m = Qt::NoModifier, QWidget* w = nullptr)
    {
        if (!w)
            w = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
        QKeyEvent z(QEvent::KeyPress, klawisz, m);
        QApplication::sendEvent(w, &z);
        QApplication::processEvents();
    }
    void Linia(int wiersz, const char* kwota, const char* wn, const char* ma, const char* vat = "")
    {
        auto& l = f->Tabela()->Linie()[std::size_t(wiersz)];
        l.kwota = tests::Zl(kwota);
        l.konwn = text::pad(wn, 25);
        l.konma = text::pad(ma, 25);
        l.konrv = text::pad(vat, 25);
        // The grid does not notice a change made behind its model, so the model is told to
        // refresh.
        static_cast<registration::Model_Dekretu*>(f->Siatka()->model())->Odswiez();
    }
    // "kwota|Wn|Ma|VAT" of a line.
    std::string Stan(int wiersz) const
    {
        const auto& l = f->Tabela()->Linie()[std::size_t(wiersz)];
        // Padding is trimmed from the accounts, so an untouched line reads "0.00|||".
        return l.kwota.two_decimals() + "|" + text::trim(l.konwn) + "|" + text::trim(l.konma) + "|" + text::trim(l.konrv);
    }

    tests::Ksiegi& k;
    // Declared before the window, so the window is destroyed first and the list it was built with
    // is still alive at that moment.
    registration::Lista_Dziennikow lista;
    std::unique_ptr<TForm29> f;
};

// Binary mode keeps the carriage returns that the exact comparisons depend on. A file that does
// not exist reads as an empty string, so absence is tested with fs::exists instead.
std::string Czytaj(const fs::path& plik)
{
    std::ifstream we(plik, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

void Zapisz_Plik(const fs::path& plik, const std::string& bajty)
{
    // The temporary stream replaces the old content and is closed at the end of this statement, so
    // the bytes are on disk before the window touches the file.
    std::ofstream(plik, std::ios::binary) << bajty;
}

std::string W1250(const std::string& s)
{
    return text::encode(s, text::CodePage::Windows1250);
}

// The bank files of the program folder, removed before and after each test.
struct Pliki_Bankowe {
    Pliki_Bankowe() { Usun(); }
    ~Pliki_Bankowe() { Usun(); }
    void Usun()
    {
        // remove_all accepts a missing path and also removes a folder, which one of the tests puts
        // in the place of WZOR.TXT.
        fs::remove_all(Wzor());
        fs::remove_all(Imp());
    }
    static fs::path Wzor() { return platform::os::program_folder() / "WZOR.TXT"; }
    // The name is the day fixed by Dzien_Testowy, so a test that looks for this file needs that
    // object as well.
    static fs::path Imp() { return platform::os::program_folder() / "20240315.IMP"; }
};

// The transfer title: contractor account, document type, number, date and first description. It
// must stay above the two lines below, which are built from it when the program starts.
const std::string Tytul = "201/00001 FV FV/12/2024 2024-03-05 Zakup materiałów biurowych";
const std::string Linia_VideoTel =
    "\"Bank Beta S.A.\" \"Alfa Sp. z o.o.???ul. Polna 5???20-001 Lublin\" \"22 1140 2004 0000 3102 7654 3210\" "
    "\"1\" \"1500.5\" \" \" \" \" \"11 1020 3040 5060 7080 9010 1112\" \"" + Tytul +
    "\" \"PLN\" \"Alfa Sp. z o.o.\" \"Alfa Sp. z o.o.\" \"N\" \"SF\"";
// Fields are separated by commas without quotes, and the blank ones keep fixed widths of 27, 27,
// 10 and 14 spaces. Comparing the whole line catches a change in any of those widths.
const std::string Linia_Wzoru = "20240315,Gmina Testowa,Urząd Gminy,, ,11 1020 3040 5060 7080 9010 1112,Alfa Sp. z "
                                "o.o.,ul. Polna 5,20-001 Lublin, ,22 1140 2004 0000 3102 7654 3210," + Tytul +
                                ",,1500.5,20240315,B3," + std::string(27, ' ') + "," + std::string(27, ' ') + "," +
                                std::string(10, ' ') + ",1," + std::string(14, ' ') + ",S,01";

std::string Opis2_Bazy(tests::Ksiegi& k)
{
    return k.Tekst("select OPIS2 from FJ_DOK3 where TYPREJ = 'Z' and NUMDOK = 7");
}

}  // namespace

// ---- Bank lines ------------------------------------------------------------------------------------

TEST(Przelewy, Linie_Bankowe_Bajt_W_Bajt)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Pliki_Bankowe pliki;
    Okno o(k);
    // Opened for correction, because a transfer is refused to a document that is just viewed.
    o.Wczytaj(7, true, skrypt);
    ASSERT_TRUE(o.B("BitBtn20")->isEnabled());
    EXPECT_EQ(o.B("BitBtn20")->text(), "VideoTel");

    o.B("BitBtn20")->click();
    // The file did not exist before the click, so it has to hold exactly one line with its line
    // end.
    EXPECT_EQ(Czytaj(Pliki_Bankowe::Imp()), W1250(Linia_VideoTel) + "\r\n");
    // Checks the encoding without the help of W1250, which would hide a mistake shared by the test
    // and the program: in UTF-8 this letter would take two other bytes.
    EXPECT_NE(Czytaj(Pliki_Bankowe::Imp()).find("\xb3"), std::string::npos);  // "ł" in Windows-1250
    EXPECT_TRUE(o.C("CheckBox2")->isChecked());
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));

    // The bank line file, appended to a file holding an earlier line.
    o.C("CheckBox3")->setChecked(true);
    EXPECT_EQ(o.B("BitBtn20")->text(), "Przelew");
    Zapisz_Plik(Pliki_Bankowe::Wzor(), "stara linia\r\n");
    // The first transfer ticked the mark, so it is taken off to show that the second one sets it
    // again. The recorded sounds are cleared for the same reason.
    o.C("CheckBox2")->setChecked(false);
    skrypt.Wyczysc_Pokazane();
    o.B("BitBtn20")->click();
    EXPECT_EQ(Czytaj(Pliki_Bankowe::Wzor()), "stara linia\r\n" + W1250(Linia_Wzoru) + "\r\n");
    EXPECT_TRUE(o.C("CheckBox2")->isChecked());
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));

    // "Zeruj przelew": the file holds the new line alone, and the box is unticked.
    o.C("CheckBox4")->setChecked(true);
    // The earlier content, both the old line and the one just appended, has to disappear. The box
    // works for one transfer, so the next click would append again.
    o.B("BitBtn20")->click();
    EXPECT_EQ(Czytaj(Pliki_Bankowe::Wzor()), W1250(Linia_Wzoru) + "\r\n");
    EXPECT_FALSE(o.C("CheckBox4")->isChecked());

    // A line 1 typed in its cell and not left counts.
    o.C("CheckBox3")->setChecked(false);
    o.C("CheckBox4")->setChecked(true);
    o.f->Siatka()->setFocus();
    o.f->Siatka()->setCurrentIndex(o.f->Siatka()->model()->index(0, K_Kwota));
    // Opens the cell editor and leaves it open. A programmatic click does not move the focus, so
    // the typed text reaches the amount only if the transfer itself takes it from the editor.
    o.f->Siatka()->edit(o.f->Siatka()->currentIndex());
    auto* e = o.f->Siatka()->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    e->setText("1000,00");
    o.B("BitBtn20")->click();
    EXPECT_NE(Czytaj(Pliki_Bankowe::Imp()).find("\"1\" \"1280.5\" \" \""), std::string::npos);
}

// Calls the line builder directly with fields that are too long, without a window or a file. The
// address, the title and the account numbers stay empty.
TEST(Przelewy, Obciecia_Pol)
{
    registration::Dane_Przelewu d;
    d.nazwa = std::string(40, 'N');
    d.bank = std::string(40, 'B');
    d.kwota = tests::Zl("100.00");
    d.dzis = QDate(2024, 3, 15);
    const std::string v = registration::Linia_VideoTel_Dokumentu(d);
    // The bank name is cut from 40 to 35 characters. One quote, 35 letters and the three
    // characters between fields make 39, so the fortieth is the first letter of the contractor
    // name.
    EXPECT_EQ(v.substr(0, 40), "\"" + std::string(35, 'B') + "\" \"" + std::string(1, 'N'));
    // The name is cut to 34 here, and the two empty address lines leave their separators side by
    // side, which makes six question marks.
    EXPECT_NE(v.find("\"" + std::string(34, 'N') + "??????\""), std::string::npos);
    EXPECT_NE(v.find("\"100\""), std::string::npos);
    // The same name is not cut in the two fields near the end, so the limit belongs to the field
    // and not to the name.
    EXPECT_NE(v.find("\"" + std::string(40, 'N') + "\" \"" + std::string(40, 'N') + "\" \"N\" \"SF\""), std::string::npos);
    // The builder adds no line end; it is added when the line is written to the file.
    EXPECT_EQ(v.back(), '"');
}

// ---- The transfer button ------------------------------------------------------------------------------

TEST(Przelewy, Przycisk_Przelewu_I_Odmowy)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Pliki_Bankowe pliki;
    {
        Okno o(k);
        // A new document has nothing to pay yet, so neither the transfer nor the package export is
        // offered.
        o.Nowy();
        EXPECT_FALSE(o.B("BitBtn20")->isEnabled());
        EXPECT_FALSE(o.B("BitBtn21")->isEnabled());
    }
    {
        Okno o(k);
        // With editing off the package export stays available, while the transfer, the invoice
        // payment and the copying of entries are closed.
        o.Wczytaj(7, false, skrypt);
        EXPECT_FALSE(o.B("BitBtn20")->isEnabled());
        EXPECT_TRUE(o.B("BitBtn21")->isEnabled());
        EXPECT_FALSE(o.B("BitBtn13")->isEnabled());
        EXPECT_FALSE(o.B("BitBtn1")->isEnabled());
    }
    struct Przypadek {
        const char* opis;
        const char* kwota1;
        const char* kwota2;
        std::string komunikat;
    };
    // A zero sum and a negative one are both refused, so the amount has to be above zero.
    const Przypadek przypadki[] = {
        {"suma zero", "0", "0", std::string(registration::Komunikat_Kwoty_Przelewu)},
        {"storno", "-100.00", "0", std::string(registration::Komunikat_Kwoty_Przelewu)},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // A new window for each case reloads the stored document, so the lines changed in one case
        // do not reach the next.
        Okno o(k);
        o.Wczytaj(7, true, skrypt);
        o.Linia(0, p.kwota1, "401", "201/00001");
        o.Linia(1, p.kwota2, "221", "201/00001");
        skrypt.Wyczysc_Pokazane();
        // Both actions are called directly, without their buttons. No answer is queued and just
        // the refusals are shown, so the amount is checked before the export asks its question.
        o.f->Przelew();
        o.f->Eksport_Do_Paczki();
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{p.komunikat, p.komunikat}));
        EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"mail.wav", "mail.wav"}));
        EXPECT_FALSE(fs::exists(Pliki_Bankowe::Imp()));
        EXPECT_FALSE(o.C("CheckBox2")->isChecked());
        // A refused export must leave no row behind, just as a refused transfer leaves no file and
        // no mark.
        EXPECT_EQ(k.Liczba("select count(*) from PRZELEWY"), 0);
    }
    // A currency document.
    k.Wykonaj("update FJ_DOK3 set OPIS2 = ? where NUMDOK = 7", {tests::Opis_Walutowy("4,25")});
    // Read back from the database, so that the description after the refusal is compared with what
    // was really stored.
    const std::string opis2 = Opis2_Bazy(k);
    Okno o(k);
    o.Wczytaj(7, true, skrypt);
    skrypt.Wyczysc_Pokazane();
    o.f->Przelew();
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{std::string(registration::Komunikat_Przelewu_Walutowego)}));
    EXPECT_FALSE(fs::exists(Pliki_Bankowe::Imp()));
    // In a currency document the mark cannot be set at all, and the refused transfer must not
    // disturb the currency data kept in the same description.
    EXPECT_FALSE(o.C("CheckBox2")->isEnabled());
    EXPECT_FALSE(o.C("CheckBox2")->isChecked());
    EXPECT_EQ(o.f->Opis2().Tekst(), text::pad(opis2, 100));
}

TEST(Przelewy, Plik_Nie_Do_Zapisu)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Pliki_Bankowe pliki;
    Okno o(k);
    o.Wczytaj(7, true, skrypt);
    o.C("CheckBox3")->setChecked(true);

    // A failure after part of the line: the file is as it was.
    const std::string przed = "stara linia\r\n";
    Zapisz_Plik(Pliki_Bankowe::Wzor(), przed);
    skrypt.Wyczysc_Pokazane();
    // Makes the next append break off midway. An existing file must then be restored to its
    // earlier content, or the bank would get a torn line after the good ones.
    core::Awaria_Dopisania_Dla_Testow(20);
    o.B("BitBtn20")->click();
    EXPECT_EQ(Czytaj(Pliki_Bankowe::Wzor()), przed);
    // The mark and the sound belong to a completed write, so a failure leaves both out and shows
    // one message.
    EXPECT_FALSE(o.C("CheckBox2")->isChecked());
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    ASSERT_EQ(skrypt.Teksty().size(), 1u);

    // A folder where the file should be.
    fs::remove(Pliki_Bankowe::Wzor());
    fs::create_directory(Pliki_Bankowe::Wzor());
    // Appending and replacing are both tried, since each must report the failure. Replacing must
    // also leave the folder in place.
    for (bool zeruj : {false, true}) {
        SCOPED_TRACE(zeruj);
        o.C("CheckBox4")->setChecked(zeruj);
        skrypt.Wyczysc_Pokazane();
        o.B("BitBtn20")->click();
        ASSERT_EQ(skrypt.Teksty().size(), 1u);
        // rfind with position 0 asks whether the message starts with this text. What follows the
        // line break is left out of the comparison.
        EXPECT_EQ(skrypt.Teksty()[0].rfind("Nie można zapisać pliku " + Pliki_Bankowe::Wzor().string() + " ... !!!\r", 0), 0u)
            << skrypt.Teksty()[0];
        EXPECT_FALSE(o.C("CheckBox2")->isChecked());
        // The "Zeruj przelew" box is unticked by success alone, so after a failure the operator
        // can repeat the same transfer.
        EXPECT_EQ(o.C("CheckBox4")->isChecked(), zeruj);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        EXPECT_TRUE(fs::is_directory(Pliki_Bankowe::Wzor()));
    }
}

// ---- The transfer mark ----------------------------------------------------------------------------------

TEST(Przelewy, Znacznik_Przelewu)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    {
        Okno o(k);
        o.Wczytaj(7, true, skrypt);
        ASSERT_TRUE(o.C("CheckBox2")->isEnabled());
        o.C("CheckBox2")->click();
        // Ticking changes the description in the window at once, and just its last character. The
        // database follows with the F8 save, whose question is answered in advance.
        EXPECT_EQ(o.f->Opis2().Tekst(), Opis2_Gtu.substr(0, 99) + "1");
        skrypt.Tak();
        o.Klawisz(Qt::Key_F8);
        EXPECT_EQ(k.Tekst("select substring(OPIS2 from 100 for 1) from FJ_DOK3 where NUMDOK = 7"), "1");
        // The visible text takes 20 characters, 79 spaces follow and the mark stands at position
        // 100. The code in brackets must survive the change.
        EXPECT_EQ(Opis2_Bazy(k), "2024-03-05 [GTU_06," + std::string("]") + std::string(79, ' ') + "1");
    }
    {
        Okno o(k);
        o.Wczytaj(7, true, skrypt);
        // Depends on the mark saved by the block above: the new window has to read it back from
        // the description.
        EXPECT_TRUE(o.C("CheckBox2")->isChecked());
        o.C("CheckBox2")->click();
        skrypt.Tak();
        o.Klawisz(Qt::Key_F8);
        // Unticking stores "0" and not a space, so a document once marked differs from one that
        // never was.
        EXPECT_EQ(k.Tekst("select substring(OPIS2 from 100 for 1) from FJ_DOK3 where NUMDOK = 7"), "0");
    }
    {
        // Ticking the currency box on a marked document takes the mark away.
        k.Wykonaj("update FJ_DOK3 set OPIS2 = ? where NUMDOK = 7", {Opis2_Gtu.substr(0, 99) + "1"});
        Okno o(k);
        o.Wczytaj(7, true, skrypt);
        ASSERT_TRUE(o.C("CheckBox2")->isChecked());
        o.C("CheckBox1")->show();
        o.C("CheckBox1")->click();
        EXPECT_FALSE(o.C("CheckBox2")->isChecked());
        EXPECT_FALSE(o.C("CheckBox2")->isEnabled());
    }
}

// ---- The package export -----------------------------------------------------------------------------------

TEST(Przelewy, Eksport_Do_Paczki)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Okno o(k);
    // The document is opened for viewing, which is enough for the export, as it changes nothing in
    // the document.
    o.Wczytaj(7, false, skrypt);
    auto* paczka = o.f->findChild<QSpinBox*>("SpinEdit1");
    ASSERT_NE(paczka, nullptr);
    // KODP is the package and KODPP the number of the transfer in it; together they point to one
    // row.
    auto wiersz = [&](int p, int n, const char* kolumna) {
        return k.Tekst(std::string("select ") + kolumna + " from PRZELEWY where KODP = ? and KODPP = ?", {p, n});
    };

    paczka->setValue(5);
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak();
    o.B("BitBtn21")->click();
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Czy napewno chcesz wyeksportować bieżący Przelew do Paczki Nr 5 ?"}));
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));
    // The name is preceded by the contractor account, the bank numbers lose their spaces, and the
    // description gets a fixed ending about a reservation of return. The date is cast to text to
    // compare it like the other columns.
    const std::pair<const char*, std::string> kolumny[] = {
        {"NAZWA1", "Gmina Testowa"},
        {"ADR11", "ul. Długa 1"},
        {"ADR12", "20-950 Lublin"},
        {"BANK12", "11102030405060708090101112"},
        {"NAZWA2", "201/00001 Alfa Sp. z o.o."},
        {"ADR21", "ul. Polna 5"},
        {"ADR22", "20-001 Lublin"},
        {"BANK21", "Bank Beta S.A."},
        {"BANK22", "22114020040000310276543210"},
        {"OPIS", "FV FV/12/2024 2024-03-05 Zakup materiałów biurowych z zastrzeżeniem zwrotu"},
        {"cast(DATAPP as varchar(10))", "2024-03-15"},
    };
    for (const auto& [kolumna, wartosc] : kolumny)
        EXPECT_EQ(wiersz(5, 1, kolumna), wartosc) << kolumna;
    EXPECT_EQ(k.Kwota("select KWOTA from PRZELEWY where KODP = 5 and KODPP = 1"), tests::Zl("1500.50"));
    // The brackets make the blanks visible: this column holds forty spaces and not an empty or
    // null value.
    EXPECT_EQ(k.Tekst("select '[' || BANK11 || ']' from PRZELEWY where KODP = 5"), "[" + std::string(40, ' ') + "]");
    // The export does not count as a transfer made, so the mark stays off.
    EXPECT_FALSE(o.C("CheckBox2")->isChecked());

    // The next number after the package's last one.
    for (int n : {1, 2, 7})
        k.Wykonaj("insert into PRZELEWY (KODP, KODPP) values (6, ?)", {n});
    // The package holds 1, 2 and 7. The new row must get 8, which rules out both filling the gap
    // at 3 and counting the rows.
    paczka->setValue(6);
    skrypt.Tak();
    o.B("BitBtn21")->click();
    EXPECT_EQ(k.Liczba("select count(*) from PRZELEWY where KODP = 6 and KODPP = 8"), 1);

    // No: nothing.
    const auto wszystkie = k.Liczba("select count(*) from PRZELEWY");
    skrypt.Nie();
    o.B("BitBtn21")->click();
    EXPECT_EQ(k.Liczba("select count(*) from PRZELEWY"), wszystkie);

    // A long description is cut inside it; a name with a quote is stored as it stands.
    k.Wykonaj("update FJ_ROZR set NAZWA = 'O''Brien & Syn' where KONTO = '201/00001'");
    o.E("Edit9")->setText(QString(100, QChar('x')));
    paczka->setValue(9);
    skrypt.Tak();
    o.B("BitBtn21")->click();
    EXPECT_EQ(wiersz(9, 1, "NAZWA2"), "201/00001 O'Brien & Syn");
    // The type, number and date with their spaces take 25 characters, so 75 letters fill the limit
    // of 100 and the fixed ending no longer fits.
    EXPECT_EQ(wiersz(9, 1, "OPIS"), "FV FV/12/2024 2024-03-05 " + std::string(75, 'x'));
    EXPECT_FALSE(o.C("CheckBox2")->isChecked());
}

TEST(Przelewy, Eksport_Do_Paczki_Bledy_Bazy)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Okno o(k);
    o.Wczytaj(7, false, skrypt);
    o.f->findChild<QSpinBox*>("SpinEdit1")->setValue(5);

    // Another operator takes (5, 1) while the insert waits for it.
    {
        auto druga = k.Polacz();
        // The transaction and the thread are declared outside the callback because they have to
        // live on after it returns. The transaction comes after its connection, so it is destroyed
        // before it.
        std::unique_ptr<platform::db::Transaction> tr;
        std::thread zatwierdz;
        skrypt.Wyczysc_Pokazane();
        // The callback runs when the question is asked. The other insert is then still
        // uncommitted, so the export cannot see that number 1 is taken and meets it only when it
        // inserts.
        skrypt.Tak([&] {
            tr = std::make_unique<platform::db::Transaction>(*druga);
            tr->execute("insert into PRZELEWY (KODP, KODPP, NAZWA1) values (5, 1, 'Inny')");
            zatwierdz = std::thread([&] {
                // The delay keeps the other transaction open while the export is already waiting.
                // Its commit then turns the wait into a duplicate key.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                tr->commit();
            });
        });
        o.B("BitBtn21")->click();
        // The thread uses the transaction and the connection, so it must end before either is
        // touched again.
        zatwierdz.join();
        // The question and the error. The other operator's row is untouched, and the export must
        // not report success.
        EXPECT_EQ(skrypt.Teksty().size(), 2u);
        EXPECT_EQ(k.Liczba("select count(*) from PRZELEWY"), 1);
        EXPECT_EQ(k.Tekst("select NAZWA1 from PRZELEWY"), "Inny");
        EXPECT_TRUE(skrypt.Dzwieki().empty());
    }
    // The table is emptied so that the next cases can expect a count of zero.
    k.Wykonaj("delete from PRZELEWY");

    // A trigger refuses the row.
    k.Wykonaj("create exception E_TEST_PRZELEW 'odmowa testowa'");
    k.Wykonaj("create trigger PRZELEWY_TEST for PRZELEWY before insert as begin exception E_TEST_PRZELEW; end");
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak();
    o.B("BitBtn21")->click();
    EXPECT_EQ(skrypt.Teksty().size(), 2u);
    EXPECT_EQ(k.Liczba("select count(*) from PRZELEWY"), 0);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    // Removed so that the last case is refused because of its amount and not by the trigger.
    k.Wykonaj("drop trigger PRZELEWY_TEST");

    // An amount beyond the column.
    o.Linia(0, "21474836.48", "401", "201/00001");
    o.Linia(1, "0", "", "");
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak();
    o.B("BitBtn21")->click();
    EXPECT_EQ(skrypt.Teksty().size(), 2u);
    EXPECT_EQ(k.Liczba("select count(*) from PRZELEWY"), 0);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

// ---- Invoice payment --------------------------------------------------------------------------------------

TEST(Zaplata_Faktury, Konto_Zaplaty)
{
    // A cost account is replaced by the payment account and keeps its part after the dash: 401-01
    // gives 223-01, while 402 and 4 give 223. Accounts such as 201/00001 and 130-01 pass
    // unchanged.
    const std::pair<const char*, const char*> przypadki[] = {
        {"401-01", "223-01"}, {"402", "223"}, {"4", "223"}, {"201/00001", "201/00001"}, {"130-01", "130-01"},
    };
    for (const auto& [konto, wynik] : przypadki)
        EXPECT_EQ(registration::Konto_Zaplaty(konto, "223"), wynik) << konto;
    // With this payment account a cost account has no counterpart, and the result is empty rather
    // than the original account.
    EXPECT_EQ(registration::Konto_Zaplaty("401-01", "555"), "");
}

namespace {

// The invoice Z 12 of February and the copy sources of February.
void Dokumenty_Lutego(tests::Ksiegi& k)
{
    // The contractor, the date and the document number are the same for every source document; the
    // key, the descriptions and the evidence number differ.
    auto dokument = [&](const char* litera, const char* kontow, int numdok, int numpoz, int numewi,
                        const std::string& opis1, const std::string& opis2) {
        k.Wykonaj("insert into FJ_DOK2 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_KOD, K_IDN, "
                  "K_NAZ, K_AD1, K_AD2, TERDNI, OPIS1, OPIS2, NUMEWI) values (?, ?, ?, ?, 10, 'FV', 'FV/7/2024', "
                  "'2024-02-10', '201/00001', '1234567890', 'Alfa Sp. z o.o.', 'ul. Polna 5', '20-001 Lublin', 0, ?, ?, ?)",
                  {std::string(litera), text::pad(kontow, 25), numdok, numpoz, opis1, opis2, numewi});
    };
    // The evidence number joins an entry to its header, lp is the decree line and strona the side:
    // W debit, M credit, V the VAT account.
    auto zapis = [&](int numewi, int lp, const char* strona, const char* konto, const char* kwota) {
        k.Wykonaj("insert into FJ_ZAP2 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, 0)",
                  {numewi, lp, std::string(strona), std::string(konto), tests::Zl(kwota)});
    };
    dokument("Z", ".", 12, 0, 500, "Zakup materiałów", text::pad("2024-02-10 [GTU_06,]", 100));
    zapis(500, 1, "W", "401-01", "1000.00");
    zapis(500, 1, "M", "201/00001", "1000.00");
    zapis(500, 2, "W", "221", "230.00");
    zapis(500, 2, "M", "201/00001", "230.00");
    zapis(500, 2, "V", "300/00", "230.00");
    zapis(500, 3, "W", "501", "50.00");
    zapis(500, 3, "M", "201/00001", "50.00");
    zapis(500, 11, "W", "401", "5.00");

    dokument("S", ".", 4, 0, 504, "", "");
    zapis(504, 1, "W", "401", "100.00");
    zapis(504, 1, "M", "201/00001", "100.00");
    zapis(504, 1, "V", "300/01", "100.00");
    zapis(504, 2, "W", "221", "23.00");
    zapis(504, 2, "M", "201/00001", "23.00");
    zapis(504, 11, "W", "401", "9.00");
    dokument("S", ".", 5, 0, 505, "", "");
    zapis(505, 1, "W", "401", "70.00");
    zapis(505, 1, "M", "201/00002", "70.00");
    zapis(505, 2, "W", "999", "30.00");
    zapis(505, 2, "M", "201/00002", "30.00");
    // A document of the financial journal of account 101. It is found only when both its number 2
    // and its position 3 are given.
    dokument("F", "101", 2, 3, 506, "", "");
    zapis(506, 1, "W", "101", "40.00");
    zapis(506, 1, "M", "700", "40.00");
}

// A snapshot of the journal and working month. Payment and copying read other journals and months
// through the same shared state, and Porownaj checks that they put it back.
struct Kontekst_Dziennika {
    std::string typ, konto, fin;
    int roboczy;
};
Kontekst_Dziennika Zapamietaj(const tests::Ksiegi& k)
{
    // The values are stored as separate strings, so later changes of the state do not reach the
    // snapshot.
    return {k.stan.Typ_Dziennika.str(), k.stan.Konto_Biezace.str(), k.stan.Typ_Konta_Fin.str(), k.stan.Miesiac_Roboczy};
}
void Porownaj(const Kontekst_Dziennika& a, const tests::Ksiegi& k)
{
    EXPECT_EQ(a.typ, k.stan.Typ_Dziennika.str());
    EXPECT_EQ(a.konto, k.stan.Konto_Biezace.str());
    EXPECT_EQ(a.fin, k.stan.Typ_Konta_Fin.str());
    EXPECT_EQ(a.roboczy, k.stan.Miesiac_Roboczy);
}

// "&Faktura" pressed; the payment window handed to `obsluga`.
void Faktura(Okno& o, const std::function<void(registration::TForm86&)>& obsluga)
{
    // The interceptor must exist before the click, because the modal window opens while the click
    // is handled. It runs the handler in place of the operator and returns the window's result.
    core::Przechwytywanie_Okien p([&](QDialog& d) {
        auto* f = dynamic_cast<registration::TForm86*>(&d);
        EXPECT_NE(f, nullptr);
        if (f)
            obsluga(*f);
        return d.result();
    });
    o.B("BitBtn13")->click();
    // Catches a button that opened nothing, in which case the handler and all its checks would be
    // silently skipped.
    EXPECT_EQ(p.Liczba_Okien(), 1);
}

// Sets the fields without key events, so it does not replace Litera where the reaction to typing
// is being tested.
void Ustaw(registration::TForm86& f, int miesiac, const char* litera, const char* numer)
{
    f.findChild<QSpinBox*>("SpinEdit1")->setValue(miesiac);
    f.findChild<QLineEdit*>("Edit1")->setText(litera);
    f.findChild<QLineEdit*>("Edit2")->setText(numer);
}

// Typed into the letter field as a key.
void Litera(QLineEdit* e, const QString& t)
{
    e->clear();
    e->setFocus();
    // The key code is fixed to F and only the text varies, so the helper suits the letter F. The
    // event is needed because the journal name follows the typed key.
    QKeyEvent z(QEvent::KeyPress, Qt::Key_F, Qt::ShiftModifier, t);
    QApplication::sendEvent(e, &z);
}

}  // namespace

TEST(Zaplata_Faktury, Start)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Dokumenty_Lutego(k);
    const std::string puste = "0.00|||";
    {
        Okno o(k, {"S", ".", ""});
        o.Nowy();
        // Taken after the new document is started, so it holds the state that the payment has to
        // restore.
        const auto przed = Zapamietaj(k);
        // A line the invoice does not reach. It has to survive, because the payment writes only
        // the lines for which the invoice has entries.
        o.Linia(4, "7.00", "130", "201/00002");
        skrypt.Wyczysc_Pokazane();
        int wynik = -1;
        Faktura(o, [&](registration::TForm86& f) {
            // The letter is given in lower case and the invoice of journal Z must still be found.
            Ustaw(f, 2, "z", "12");
            f.Start();
            wynik = f.result();
        });
        EXPECT_EQ(wynik, QDialog::Accepted);
        // The first description is composed of a fixed phrase, the invoice number, its date and
        // the invoice's own first description.
        EXPECT_EQ(o.E("Edit9")->text().toStdString(), "Zapł.za fak.Nr FV/7/2024 z dnia 2024-02-10, Zakup materiałów");
        EXPECT_EQ(o.f->Opis2().Tekst(), text::pad("2024-02-10 [GTU_06,]", 100));
        EXPECT_EQ(o.E("Edit11")->text(), "201/00001");
        EXPECT_EQ(o.E("Edit12")->text(), "1234567890");
        EXPECT_EQ(o.E("Edit13")->text(), "Alfa Sp. z o.o.");
        EXPECT_EQ(o.E("Edit14")->text(), "ul. Polna 5");
        EXPECT_EQ(o.E("Edit15")->text(), "20-001 Lublin");
        // The sides are swapped: the contractor credited by the invoice is now debited, and the
        // cost account 401-01 becomes the payment account 223-01 on the credit side.
        EXPECT_EQ(o.Stan(0), "1000.00|201/00001|223-01|");
        // Account 221 is not a cost account, so it passes unchanged. The VAT account of this line
        // is not carried over.
        EXPECT_EQ(o.Stan(1), "230.00|201/00001|221|");
        // For account 501 no payment account is found, so the credit side stays empty for the
        // operator to fill in.
        EXPECT_EQ(o.Stan(2), "50.00|201/00001||");
        EXPECT_EQ(o.Stan(3), puste);
        EXPECT_EQ(o.Stan(4), "7.00|130|201/00002|");
        // The invoice's entry number 11 must not appear anywhere among the ten lines.
        for (int w = 5; w < 10; ++w)
            EXPECT_EQ(o.Stan(w), puste);
        EXPECT_EQ(o.f->Siatka()->currentIndex().row(), 0);
        EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));
        // The loading flag is shared by the program, so it must be off again once the lines are
        // filled.
        EXPECT_FALSE(registration::Stan_Rejestracji_Programu().Wczytywanie);
        Porownaj(przed, k);
    }
    // A long first description is cut; a currency invoice brings its currency.
    k.Wykonaj("update FJ_DOK2 set OPIS1 = ?, OPIS2 = ? where NUMEWI = 500",
              {std::string(100, 'o'), tests::Opis_Walutowy("4,25")});
    {
        Okno o(k, {"S", ".", ""});
        o.Nowy();
        Faktura(o, [&](registration::TForm86& f) {
            Ustaw(f, 2, "Z", "12");
            f.Start();
        });
        EXPECT_EQ(text::length(o.E("Edit9")->text().toStdString()), 100u);
        EXPECT_EQ(o.f->Opis2().Tekst(), text::pad(tests::Opis_Walutowy("4,25"), 100));
        // The currency of the invoice passes to the payment: the box is ticked and the second
        // description is closed to typing.
        EXPECT_TRUE(o.C("CheckBox1")->isChecked());
        EXPECT_EQ(o.C("CheckBox1")->text(), "Waluta");
        EXPECT_TRUE(o.E("Edit10")->isReadOnly());
    }
}

TEST(Zaplata_Faktury, Brak_I_Bledy)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Dokumenty_Lutego(k);
    struct Przypadek {
        const char* opis;
        int miesiac;
        const char* numer;
    };
    // Invoice 12 exists in February alone, so March misses it by month and 99 by number.
    const Przypadek przypadki[] = {{"miesiąc systemowy", 3, "12"}, {"numer 99", 2, "99"}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Okno o(k, {"S", ".", ""});
        o.Nowy();
        const auto przed = Zapamietaj(k);
        skrypt.Wyczysc_Pokazane();
        int wynik = -1;
        Faktura(o, [&](registration::TForm86& f) {
            Ustaw(f, p.miesiac, "Z", p.numer);
            f.Start();
            wynik = f.result();
        });
        // An invoice that is not found still closes the window as accepted. The message tells the
        // operator, and the document remains as it was.
        EXPECT_EQ(wynik, QDialog::Accepted);
        const std::string miesiac = p.miesiac == 3 ? "Marzec" : "Luty";
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Brak dokumentu nr " + std::string(p.numer) +
                                                             " w dzienniku Z za miesiąc " + miesiac + " ... !!!"}));
        EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"mail.wav"}));
        EXPECT_EQ(o.Stan(0), "0.00|||");
        EXPECT_TRUE(o.E("Edit9")->text().isEmpty());
        Porownaj(przed, k);
    }
    {
        // A failed entry read: the error, nothing written, the window open.
        Okno o(k, {"S", ".", ""});
        o.Nowy();
        // Replaces the entry reader with one that throws. The header of the invoice exists, so the
        // failure comes between finding the document and filling the lines.
        registration::Ustaw_Czytnik_Zapisow_Dla_Testow(
            [](platform::db::Transaction&, int, std::int64_t) -> std::vector<registration::Zapis_Ksiegowy> {
                throw std::runtime_error("odczyt przerwany");
            });
        skrypt.Wyczysc_Pokazane();
        int wynik = -1;
        Faktura(o, [&](registration::TForm86& f) {
            Ustaw(f, 2, "Z", "12");
            f.Start();
            wynik = f.result();
        });
        // The replacement holds for the whole program, so the normal reader is put back before
        // anything else is read.
        registration::Ustaw_Czytnik_Zapisow_Dla_Testow({});
        EXPECT_NE(wynik, QDialog::Accepted);
        EXPECT_EQ(skrypt.Teksty().size(), 1u);
        // The empty header fields show that the descriptions and the contractor are not written
        // until the entries have been read.
        EXPECT_TRUE(o.E("Edit9")->text().isEmpty());
        EXPECT_TRUE(o.E("Edit11")->text().isEmpty());
        EXPECT_EQ(o.Stan(0), "0.00|||");
    }
    {
        // The journal's name beside the letter.
        Okno o(k, {"S", ".", ""});
        o.Nowy();
        Faktura(o, [&](registration::TForm86& f) {
            Litera(f.findChild<QLineEdit*>("Edit1"), "F");
            EXPECT_EQ(f.findChild<QLabel*>("Label4")->text(), "Finansowy");
        });
    }
    {
        // The same letter F now gives another name, because the journal name also depends on the
        // kind of the current financial account, here Z.
        Okno o(k, {"F", "130", "Z"});
        o.E("Edit2")->setText("1");
        // A financial document has a number and a position, so Enter is needed in both fields
        // before the decree opens.
        o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit1"));
        o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit2"));
        ASSERT_TRUE(o.B("BitBtn13")->isEnabled());
        Faktura(o, [&](registration::TForm86& f) {
            Litera(f.findChild<QLineEdit*>("Edit1"), "F");
            EXPECT_EQ(f.findChild<QLabel*>("Label4")->text(), "Zakupu");
        });
    }
    {
        // "&Faktura" in preview.
        k.stan.Podglad_Konto = ".";
        k.stan.Podglad_Numer = 7;
        k.stan.Podglad_Pozycja = 0;
        Okno o(k, {"Z", ".", ""}, true);
        EXPECT_FALSE(o.B("BitBtn13")->isEnabled());
        EXPECT_FALSE(o.B("BitBtn1")->isEnabled());
    }
}

// ---- Copying entries -----------------------------------------------------------------------------------

namespace {

// Like Faktura, but for the copy window, which can be opened by its button or, when a key is
// given, by that key.
void Kopia(Okno& o, const std::function<void(registration::TForm33&)>& obsluga, int klawisz = 0)
{
    core::Przechwytywanie_Okien p([&](QDialog& d) {
        auto* f = dynamic_cast<registration::TForm33*>(&d);
        EXPECT_NE(f, nullptr);
        if (f)
            obsluga(*f);
        return d.result();
    });
    if (klawisz)
        o.Klawisz(klawisz);
    else
        o.B("BitBtn1")->click();
    EXPECT_EQ(p.Liczba_Okien(), 1);
}

void Ustaw(registration::TForm33& f, int miesiac, const char* numer, const char* pozycja = "0")
{
    f.findChild<QSpinBox*>("SpinEdit1")->setValue(miesiac);
    f.findChild<QLineEdit*>("Edit1")->setText(numer);
    f.findChild<QLineEdit*>("Edit2")->setText(pozycja);
}

}  // namespace

TEST(Kopiowanie_Dekretow, Start)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Dokumenty_Lutego(k);
    Okno o(k, {"S", ".", ""});
    o.Nowy();
    o.Linia(2, "5.00", "130", "201/00002");
    Kopia(o, [&](registration::TForm33& f) {
        // Only the month and the number are given; the source is looked for in the window's own
        // journal, here S.
        Ustaw(f, 2, "4");
        skrypt.Wyczysc_Pokazane();
        f.Start();
        // Unlike the payment, a copy keeps the sides as they were and brings the VAT account too.
        EXPECT_EQ(o.Stan(0), "100.00|401|201/00001|300/01");
        EXPECT_EQ(o.Stan(1), "23.00|221|201/00001|");
        EXPECT_EQ(o.Stan(2), "5.00|130|201/00002|");
        EXPECT_EQ(o.f->Sumy().Wn, tests::Zl("128.00"));
        EXPECT_EQ(o.f->Siatka()->currentIndex().row(), 0);
        EXPECT_EQ(f.findChild<QProgressBar*>("ProgressBar1")->value(), 100);
        // The copy window stays open after a success, which lets the steps below run in the same
        // window.
        EXPECT_NE(f.result(), QDialog::Accepted);

        // A second document over the same lines, stopped by an account not in the chart.
        Ustaw(f, 2, "5");
        f.Start();
        // Only the sides present in the source are overwritten. Document 5 has no VAT account, so
        // 300/01 from the first copy remains.
        EXPECT_EQ(o.Stan(0), "70.00|401|201/00002|300/01");
        // The amount and the credit account are taken over, but 999 is refused, so the debit side
        // keeps 221. The cursor is left on that cell for correction.
        EXPECT_EQ(o.Stan(1), "30.00|221|201/00002|");
        EXPECT_EQ(skrypt.Teksty(),
                  (std::vector<std::string>{"Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"}));
        EXPECT_EQ(o.f->Siatka()->currentIndex().row(), 1);
        EXPECT_EQ(o.f->Siatka()->currentIndex().column(), K_Wn);

        // Not in the journal: nothing.
        skrypt.Wyczysc_Pokazane();
        Ustaw(f, 2, "6");
        // A missing source is passed over without a message, in contrast to the invoice payment.
        f.Start();
        EXPECT_EQ(o.Stan(0), "70.00|401|201/00002|300/01");
        EXPECT_TRUE(skrypt.Teksty().empty());

        // A failed entry read changes no line.
        registration::Ustaw_Czytnik_Zapisow_Dla_Testow(
            [](platform::db::Transaction&, int, std::int64_t) -> std::vector<registration::Zapis_Ksiegowy> {
                throw std::runtime_error("odczyt przerwany");
            });
        Ustaw(f, 2, "4");
        f.Start();
        registration::Ustaw_Czytnik_Zapisow_Dla_Testow({});
        EXPECT_EQ(skrypt.Teksty().size(), 1u);
        EXPECT_EQ(o.Stan(0), "70.00|401|201/00002|300/01");
    });
    // The sources were read from February, so the working month has to be March again.
    EXPECT_EQ(k.stan.Miesiac_Roboczy, 3);
}

TEST(Kopiowanie_Dekretow, Dziennik_Finansowy_I_Miesiac)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Dokumenty_Lutego(k);
    {
        Okno o(k, {"F", "101", "Z"});
        o.E("Edit2")->setText("1");
        o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit1"));
        o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit2"));
        ASSERT_NE(o.f->Tabela(), nullptr);
        Kopia(
            o,
            [&](registration::TForm33& f) {
                // A financial source is looked for in the journal of the same account, so the
                // window shows the account and the position field.
                EXPECT_EQ(f.findChild<QLabel*>("Label3")->text(), "Dziennik Finansowy 101");
                EXPECT_FALSE(f.findChild<QLineEdit*>("Edit2")->isHidden());
                // Position 3 is part of the key; the default position 0 would not find this
                // document.
                Ustaw(f, 2, "2", "3");
                f.Start();
                EXPECT_EQ(o.Stan(0), "40.00|101|700|");
            },
            Qt::Key_F1);
    }
    {
        // The month first offered by the copy window is the accounting month, which is therefore
        // moved away from the working month 3.
        k.stan.Miesiac_Ksiegowy = 1;
        Okno o(k, {"S", ".", ""});
        o.Nowy();
        Kopia(o, [&](registration::TForm33& f) {
            EXPECT_TRUE(f.findChild<QLineEdit*>("Edit2")->isHidden());
            // The interceptor does not show the window itself, and the layout can be checked only
            // once it is laid out on the screen.
            f.show();
            tests::Sprawdz_Uklad_Okna(&f);
            QApplication::processEvents();
            EXPECT_EQ(f.findChild<QSpinBox*>("SpinEdit1")->value(), 1);
            f.close();
        });
        k.stan.Miesiac_Ksiegowy = 3;
    }
    {
        // Editing off: F1 opens nothing, Ctrl+F1 never the copy.
        Okno o(k, {"S", ".", ""});
        k.Wykonaj("insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, NUMEWI) values ('S', ?, 1, 0, 1, 900)",
                  {text::pad(".", 25)});
        // The No answer loads the document just inserted with editing off, so none of the three
        // attempts below may open a window.
        o.Wczytaj(1, false, skrypt);
        core::Przechwytywanie_Okien p([](QDialog& d) { return d.result(); });
        o.Klawisz(Qt::Key_F1);
        o.Klawisz(Qt::Key_F1, Qt::ControlModifier);
        o.B("BitBtn1")->click();
        EXPECT_EQ(p.Liczba_Okien(), 0);
    }
}

// ---- Smoke -------------------------------------------------------------------------------------------------

TEST(Przelewy, Okna_Otwieraja_Sie_I_Zamykaja)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Okno o(k, {"S", ".", ""});
    o.Nowy();
    for (const char* b : {"BitBtn20", "BitBtn21"})
        EXPECT_NE(o.B(b), nullptr);
    EXPECT_EQ(o.B("BitBtn21")->text(), "E&xport do Paczki");
    EXPECT_EQ(o.C("CheckBox3")->text(), "Przelew");
    EXPECT_EQ(o.C("CheckBox4")->text(), "Zeruj przelew");
    EXPECT_EQ(o.C("CheckBox2")->text(), "Zrobiono przelew");
    EXPECT_EQ(o.f->findChild<QSpinBox*>("SpinEdit1")->value(), 1);

    // Both dialogs are local objects with the window as parent. They are declared after it and so
    // destroyed first; otherwise the parent would delete objects that it did not allocate.
    registration::TForm86 f86(k.kontekst, *o.f, o.f.get());
    registration::TForm33 f33(k.kontekst, o.lista, *o.f, o.f.get());
    for (QDialog* d : std::initializer_list<QDialog*>{&f86, &f33}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        tests::Sprawdz_Uklad_Okna(d);
        QApplication::processEvents();
        for (const char* n : {"SpinEdit1", "Edit1", "Edit2", "ProgressBar1", "BitBtn1", "BitBtn2", "Label2"})
            EXPECT_NE(d->findChild<QWidget*>(n), nullptr) << n;
        // The two windows use the same field name for different things: a journal letter in the
        // payment, a document number in the copy.
        EXPECT_EQ(d->findChild<QLineEdit*>("Edit1")->text(), d == &f86 ? "Z" : "0");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
        QApplication::processEvents();
        EXPECT_FALSE(d->isVisible());
    }
}

// ---- The card pick --------------------------------------------------------------------------------------

TEST(Zaplata_Faktury, Wybor_Na_Karcie)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dzien_Testowy dzien;
    Dane_Przelewow(k);
    Dokumenty_Lutego(k);
    struct Wybor {
        const char* litera;
        const char* numer;
        int miesiac;
    };
    // The card callback refers to this variable, so each case sets its choice here before opening
    // the payment window.
    std::optional<Wybor> wybor;
    // Stands in for the contractor card: it writes the choice into the shared state, as the
    // payment window expects to find it afterwards. An absent choice is an empty letter and number
    // with month 0.
    registration::Ustaw_Karte_Wyboru([&](registration::Kontekst_Rejestracji& r, QWidget*) {
        EXPECT_EQ(r.stan.Tryb_Karty.str(), "N");
        // The card works in journals of its own.
        r.stan.Typ_Dziennika = "Z";
        r.stan.Konto_Biezace = ".";
        r.stan.Wybrany_Typ_Dziennika = wybor ? wybor->litera : "";
        r.stan.Wybrany_Numer_Dokumentu = wybor ? wybor->numer : "";
        r.stan.Wybrany_Miesiac = wybor ? wybor->miesiac : 0;
    });
    struct Przypadek {
        const char* opis;
        std::optional<Wybor> wybor;
        int miesiac;
        const char *litera, *numer;
    };
    // Only a real journal letter is taken over. No choice and the summary letter "." both leave
    // the typed month 4, journal S and number 5.
    const Przypadek przypadki[] = {
        {"faktura Z 12 z lutego", Wybor{"Z", "12", 2}, 2, "Z", "12"},
        {"bez wyboru", std::nullopt, 4, "S", "5"},
        {"podsumowanie", Wybor{".", "0", 0}, 4, "S", "5"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Okno o(k, {"F", "130", "Z"});
        o.E("Edit2")->setText("1");
        o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit1"));
        o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit2"));
        wybor = p.wybor;
        Faktura(o, [&](registration::TForm86& f) {
            // ASSERT leaves only this handler, not the whole test. The card button is enabled
            // because a card has been installed.
            ASSERT_TRUE(f.findChild<QPushButton*>("BitBtn2")->isEnabled());
            Ustaw(f, 4, "S", "5");
            f.Karta();
            EXPECT_EQ(f.findChild<QSpinBox*>("SpinEdit1")->value(), p.miesiac);
            EXPECT_EQ(f.findChild<QLineEdit*>("Edit1")->text().toStdString(), p.litera);
            EXPECT_EQ(f.findChild<QLineEdit*>("Edit2")->text().toStdString(), p.numer);
            EXPECT_EQ(k.stan.Typ_Dziennika.str(), "F");
            EXPECT_EQ(text::trim(k.stan.Konto_Biezace.str()), "130");
            if (p.wybor && p.miesiac == 2) {
                // The picked values must be usable as they stand: the payment started from them
                // finds the February invoice.
                f.Start();
                EXPECT_EQ(o.Stan(0), "1000.00|201/00001|223-01|");
            }
        });
    }
    // The callback refers to a local variable of this test, so it must be removed before the test
    // ends. Without it the card button has to be disabled, as the last window shows.
    registration::Ustaw_Karte_Wyboru({});
    Okno o(k, {"S", ".", ""});
    o.Nowy();
    Faktura(o, [&](registration::TForm86& f) { EXPECT_FALSE(f.findChild<QPushButton*>("BitBtn2")->isEnabled()); });
}
