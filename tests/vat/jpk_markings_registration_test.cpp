// The JPK markings windows opened by the registration's "JPK_&VAT" over the registration test
// books: the variant read from jpk.ini at every press, the markings written into the description
// and stored by the save, ticked again when the document comes back, and a currency document
// keeping its rate.
#include "books_fixture.h"
#include "core/modal_dialog.h"
#include "layout_guard.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "registration/decree.h"
#include "registration/decree_grid.h"
#include "registration/jpk_markings.h"
#include "registration/journal_list.h"
#include "registration/registration_state.h"
#include "registration/tform29.h"
#include "vat/jpk_markings_window.h"
#include "vat/vat_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
namespace text = platform::text;

namespace {

// A registration window of journal Z in month 3 on the test books.
struct Rejestracja {
    // Resets the program-wide registration state and sets the journal, month and view mode before
    // the form is built, so that a window opened earlier cannot pass its state on. The first test
    // opens two windows in turn and depends on this.
    explicit Rejestracja(tests::Ksiegi& k)
    {
        registration::Stan_Rejestracji_Programu() = {};
        k.stan.Typ_Dziennika = "Z";
        k.stan.Konto_Biezace = text::pad(".", 25);
        k.stan.Typ_Konta_Fin = "";
        k.stan.Miesiac_Roboczy = 3;
        k.stan.Tryb_Podgladu = "N";
        f = std::make_unique<registration::TForm29>(k.kontekst, lista);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
    }
    QLineEdit* E(const char* nazwa) const { return f->Pole(nazwa); }
    std::string T(const char* nazwa) const { return E(nazwa)->text().toStdString(); }
    void Do(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void Wpisz(const char* nazwa, const QString& t)
    {
        Do(E(nazwa));
        E(nazwa)->selectAll();
        E(nazwa)->insert(t);
    }
    void Klawisz(int klawisz, QWidget* w = nullptr)
    {
        // Without a target the key goes to the focused widget, or to the form when nothing has the
        // focus. sendEvent handles the key before it returns, so the answer to a question the key
        // raises must be queued beforehand, as Zapisz does for F8.
        if (!w)
            w = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
        QKeyEvent z(QEvent::KeyPress, klawisz, Qt::NoModifier);
        QApplication::sendEvent(w, &z);
        QApplication::processEvents();
    }
    // One line of 10.00 (401 / 221), posted from its amount cell, and the F8 save answered Yes.
    void Zapisz(tests::Skrypt& skrypt)
    {
        Wpisz("Edit3", "5");
        auto& l = f->Tabela()->Linie()[0];
        l.kwota = tests::Zl("10.00");
        l.konwn = text::pad("401", 25);
        l.konma = text::pad("221", 25);
        // The line was filled through the table, behind the model's back, so the model is
        // refreshed before one of its cells becomes current.
        static_cast<registration::Model_Dekretu*>(f->Siatka()->model())->Odswiez();
        Do(f->Siatka());
        f->Siatka()->setCurrentIndex(f->Siatka()->model()->index(0, registration::K_Kwota));
        QApplication::processEvents();
        skrypt.Tak();
        Klawisz(Qt::Key_F8);
    }
    void JPK() { f->Przycisk("Button4")->click(); }

    // Declared before the form, which receives it in its constructor: members are destroyed in
    // reverse order, so the form goes first and the list outlives it.
    registration::Lista_Dziennikow lista;
    std::unique_ptr<registration::TForm29> f;
};

// Files placed in the program folder for one test. The tests of a process share that folder, so
// the destructor removes the files and the next test does not find this one's jpk.ini or rate.
struct Pliki {
    ~Pliki()
    {
        for (const auto& p : pliki)
            fs::remove(p);
    }
    void Dodaj(const std::string& nazwa, const std::string& bajty)
    {
        const fs::path p = platform::os::program_folder() / nazwa;
        // The temporary stream is closed at the end of the statement, so the bytes are written
        // before a window reads them. A name added twice is overwritten and listed twice; the
        // second removal finds nothing and does not throw.
        std::ofstream(p, std::ios::binary) << bajty;
        pliki.push_back(p);
    }
    void Warfor(const char* w) { Dodaj("jpk.ini", std::string("[JPK]\nwarfor=") + w + "\n"); }
    std::vector<fs::path> pliki;
};

// The ticked places of a markings window, from 1.
std::vector<int> Zaznaczone(vat::Okno_Oznaczen_JPK& o)
{
    std::vector<int> z;
    for (int i = 1; i <= o.Liczba_Pol(); ++i)
        if (o.Pole(i)->isChecked())
            z.push_back(i);
    return z;
}

TEST(Oznaczenia_W_Rejestracji, MarkingsReachTheDocumentAndComeBack)
{
    vat::Zarejestruj_Okna_VAT();
    Pliki pliki;
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    std::vector<std::string> okna;
    // Each markings window shown: what it was, its ticks, then what the step does.
    std::function<int(vat::Okno_Oznaczen_JPK&)> krok;
    core::Przechwytywanie_Okien przechwyc([&](QDialog& okno) {
        okna.push_back(okno.objectName().toStdString());
        auto* o = dynamic_cast<vat::Okno_Oznaczen_JPK*>(&okno);
        if (!o) {
            ADD_FAILURE() << "unexpected window " << okno.objectName().toStdString();
            return int(QDialog::Rejected);
        }
        o->show();
        tests::Sprawdz_Uklad_Okna(o);
        return krok(*o);
    });
    // Escape is sent to the first check box, which has no use for it, so Qt passes the key up to
    // the dialog, which closes as rejected.
    auto esc = [](vat::Okno_Oznaczen_JPK& o) {
        QKeyEvent z(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(o.Pole(1), &z);
        return o.result();
    };

    {
        Rejestracja r(k);
        r.Klawisz(Qt::Key_Return, r.E("Edit1"));
        r.Wpisz("Edit10", "2022-03-15");
        pliki.Warfor("5");
        krok = [](vat::Okno_Oznaczen_JPK& o) {
            EXPECT_TRUE(Zaznaczone(o).empty());
            // Place 6 is GTU_06. Place 26 is KorektaPodstawy, since thirteen GTU codes, two codes
            // of this variant and ten common ones come before it; its caption differs from the
            // code written into the description.
            o.Pole(6)->setChecked(true);
            EXPECT_EQ(o.Pole(26)->text().toStdString(), "KorektaPodstawyOpodt ");
            o.Pole(26)->setChecked(true);
            o.Przycisk_OK()->click();
            return o.result();
        };
        r.JPK();
        EXPECT_EQ(okna, std::vector<std::string>{"TForm103"});
        EXPECT_EQ(r.T("Edit10"), "2022-03-15 [GTU_06,KorektaPodstawy,]");
        r.Zapisz(skrypt);
    }
    EXPECT_EQ(k.Tekst("select OPIS2 from FJ_DOK3 where TYPREJ = 'Z' and NUMDOK = 1"),
              "2022-03-15 [GTU_06,KorektaPodstawy,]");
    // The text has 36 characters, yet the stored value has 100: it is filled up with blanks to the
    // full width.
    EXPECT_EQ(k.Liczba("select char_length(OPIS2) from FJ_DOK3 where TYPREJ = 'Z' and NUMDOK = 1"), 100);

    // The document again: both boxes ticked in TForm103, GTU_06 alone in TForm101; Esc changes
    // nothing; a variant without a window opens nothing.
    okna.clear();
    Rejestracja r(k);
    r.Wpisz("Edit1", "1");
    skrypt.Tak();  // "Czy Korekta Danych Dokumentu ?"
    r.Klawisz(Qt::Key_Return);
    ASSERT_EQ(r.T("Edit10"), "2022-03-15 [GTU_06,KorektaPodstawy,]");
    krok = [&](vat::Okno_Oznaczen_JPK& o) {
        EXPECT_EQ(Zaznaczone(o), (std::vector<int>{6, 26}));
        return esc(o);
    };
    r.JPK();
    pliki.Warfor("4");
    krok = [&](vat::Okno_Oznaczen_JPK& o) {
        // TForm101 has no box for KorektaPodstawy, so one tick is left. Leaving with Escape must
        // not drop the code this window cannot show.
        EXPECT_EQ(Zaznaczone(o), std::vector<int>{6});
        return esc(o);
    };
    r.JPK();
    // No new step is set for variant 1: if a window did open, its name would be added to okna and
    // the list compared below would differ.
    pliki.Warfor("1");
    r.JPK();
    EXPECT_EQ(okna, (std::vector<std::string>{"TForm103", "TForm101"}));
    EXPECT_EQ(r.T("Edit10"), "2022-03-15 [GTU_06,KorektaPodstawy,]");

    // The openers set for the windows outlive the test, so both variants are cleared before the
    // next one runs.
    registration::Ustaw_Okno_Oznaczen_JPK(4, {});
    registration::Ustaw_Okno_Oznaczen_JPK(5, {});
}

TEST(Oznaczenia_W_Rejestracji, ACurrencyDocumentKeepsItsRate)
{
    vat::Zarejestruj_Okna_VAT();
    Pliki pliki;
    pliki.Warfor("4");
    pliki.Dodaj("WALUTA.TXT", "USD dolar\r\n");
    pliki.Dodaj("KURS.TXT", "4,5\r\n");
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    core::Przechwytywanie_Okien przechwyc([&](QDialog& okno) {
        auto& o = dynamic_cast<vat::Okno_Oznaczen_JPK&>(okno);
        o.show();
        o.Pole(6)->setChecked(true);
        o.Przycisk_OK()->click();
        return o.result();
    });
    {
        Rejestracja r(k);
        r.Klawisz(Qt::Key_Return, r.E("Edit1"));
        r.Do(r.f->Siatka());
        r.f->findChild<QCheckBox*>("CheckBox1")->click();
        ASSERT_TRUE(r.f->Opis2().Jest_Walutowy());
        r.JPK();
        EXPECT_EQ(r.f->Opis2().Tekst_Kursu(), "4,5");
        EXPECT_TRUE(r.f->Opis2().Ma_Oznaczenie("GTU_06"));
        r.Zapisz(skrypt);
    }
    const std::string opis2 = k.Tekst("select OPIS2 from FJ_DOK3 where TYPREJ = 'Z' and NUMDOK = 1");
    EXPECT_TRUE(core::Drugi_Opis(opis2).Ma_Oznaczenie("GTU_06")) << opis2;
    EXPECT_TRUE(core::Drugi_Opis(opis2).Jest_Walutowy()) << opis2;
    // Zapisz posts 10.00 and the rate is 4,5, so 10.00 x 4,5 = 45.00 reaches both accounts. A
    // turnover of 10.00 would mean that the markings had pushed the rate out of the description.
    EXPECT_EQ(k.Obrot("401", "SUMOB31").two_decimals(), "45.00");
    EXPECT_EQ(k.Obrot("221", "SUMOB32").two_decimals(), "45.00");

    registration::Ustaw_Okno_Oznaczen_JPK(4, {});
    registration::Ustaw_Okno_Oznaczen_JPK(5, {});
}

TEST(Oznaczenia_W_Rejestracji, TheSoundOfLeftOutCodesFollowsTheSoundSwitch)
{
    vat::Zarejestruj_Okna_VAT();
    Pliki pliki;
    pliki.Warfor("4");
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    core::Przechwytywanie_Okien przechwyc([&](QDialog& okno) {
        auto& o = dynamic_cast<vat::Okno_Oznaczen_JPK&>(okno);
        o.show();
        // The date and a blank take 11 characters, the bracket 1 and twelve codes 12 x 7 = 84,
        // together 96. GTU_13 would make it 103, past the 100 characters of the description.
        for (int i = 1; i <= 13; ++i)
            o.Pole(i)->setChecked(true);
        o.Przycisk_OK()->click();
        return o.result();
    });
    Rejestracja r(k);
    r.Klawisz(Qt::Key_Return, r.E("Edit1"));
    r.Wpisz("Edit10", "2022-03-15");
    for (const char* obro : {"T", "N"}) {
        SCOPED_TRACE(obro);
        k.stan.Obro = obro;
        // Without this the second pass would also find the first one's message. That pass starts
        // from the description already rewritten and must leave out the same code again.
        skrypt.Wyczysc_Pokazane();
        r.JPK();
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{
                                       "Nie wszystkie oznaczenia JPK zmieściły się w opisie dokumentu, pominięto : "
                                       "GTU_13 ... !!!"});
        // The switch works the opposite way from what its letters suggest: T gives silence, N
        // plays mail.wav. The warning itself is shown in both cases.
        EXPECT_EQ(skrypt.Dzwieki(), std::string(obro) == "T" ? std::vector<std::string>{}
                                                              : std::vector<std::string>{"mail.wav"});
    }
    EXPECT_TRUE(r.f->Opis2().Ma_Oznaczenie("GTU_12"));
    EXPECT_FALSE(r.f->Opis2().Ma_Oznaczenie("GTU_13"));

    registration::Ustaw_Okno_Oznaczen_JPK(4, {});
    registration::Ustaw_Okno_Oznaczen_JPK(5, {});
}

}  // namespace
