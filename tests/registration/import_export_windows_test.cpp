// The journal data import TForm78 and the document export TForm84 offscreen: opened from the
// journal menu's buttons, their named controls and captions, the preview once per opening, the
// controls disabled while an import runs, the check box caption and the date fields.
#include "books_fixture.h"
#include "save_helpers.h"

#include "core/exchange_records.h"
#include "core/modal_dialog.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "registration/document_export.h"
#include "registration/journal_list.h"
#include "registration/journal_windows.h"
#include "registration/tform27.h"
#include "registration/tform78.h"
#include "registration/tform84.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace text = platform::text;
using registration::Lista_Dziennikow;
using registration::Okno_Dziennika;

// The key goes to the window itself, whichever control has the focus, and has been handled when
// the function returns.
void Esc(QWidget* okno)
{
    QKeyEvent nacisk(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(okno, &nacisk);
}

// Finds a control by its object name, which may hold spaces and Polish letters, hence fromUtf8.
// The result is null when no child has both that name and type T.
template <typename T = QWidget>
T* Kontrolka(QWidget& okno, const char* nazwa)
{
    return okno.findChild<T*>(QString::fromUtf8(nazwa));
}

// The month files in the program folder, removed again at the end.
struct Pliki_Programu {
    // Writes one document for month 3 and its two entries. The document and the entries carry the
    // same NUMEWI2, 7, and the import test later reads the result from the turnover of account
    // 401.
    Pliki_Programu()
    {
        const fs::path folder = platform::os::program_folder();
        core::Rekord d(core::Uklad_Pliku(core::Uklad::EXD));
        d.Ustaw("TYPREJ", "Z").Ustaw("KONTOW", ".").Ustaw("NUMDOK", 1).Ustaw("NUMPOZ", 0).Ustaw("DATDOK", 5);
        d.Ustaw("DOKDAT", QDate(2024, 3, 5)).Ustaw("TERDNI", 0).Ustaw("NUMEWI", 0).Ustaw("NUMEWI2", 7);
        std::vector<core::Rekord> z;
        for (const char* strona : {"W", "M"}) {
            core::Rekord r(core::Uklad_Pliku(core::Uklad::EXZ));
            r.Ustaw("NUMEWI", 100007).Ustaw("NUMPOZ", 1).Ustaw("STRONA", strona);
            // Side W goes to 401 and side M to 201/00001, both for 5.00, so the document balances.
            // The std::string makes this a comparison of text; two const char* would compare
            // addresses.
            r.Ustaw("KONTO", strona == std::string("W") ? "401" : "201/00001").Ustaw("KWOTA", tests::Zl("5.00"));
            r.Ustaw("KWORO", platform::Money()).Ustaw("NUMEWI2", 7);
            z.push_back(r);
        }
        core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXD), core::Sciezka_EXD(3, folder), {d});
        core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXZ), core::Sciezka_EXZ(3, folder), z);
    }
    ~Pliki_Programu()
    {
        // The error_code overload of remove reports a failure without throwing, which matters in a
        // destructor. The files must go because the menu test expects the program folder to hold
        // none.
        std::error_code ec;
        fs::remove(core::Sciezka_EXD(3, platform::os::program_folder()), ec);
        fs::remove(core::Sciezka_EXZ(3, platform::os::program_folder()), ec);
    }
};

TEST(Okna_Importu_Eksportu, Otwieraja_Sie_Z_Menu_Dziennika)
{
    tests::Ksiegi k;
    tests::Ustaw_Dziennik(k, {"Z", ".", ""});
    // The flags are set before the menu is built, and both its import and export buttons must be
    // enabled for the clicks further down.
    k.stan.Setup.import = "T";
    k.stan.Setup.twp = "T";
    Lista_Dziennikow lista;
    registration::Ustaw_Okno_Dziennika(Okno_Dziennika::Import, &registration::Otworz_TForm78);
    registration::Ustaw_Okno_Dziennika(Okno_Dziennika::Eksport, &registration::Otworz_TForm84);
    // "Dziennik Zakupu" has 15 characters, so 35 spaces come before the month. Both windows must
    // show this same title.
    const std::string tytul = text::pad("Dziennik Zakupu", 50) + "Marzec 2024";
    std::vector<std::string> okna;
    {
        tests::Skrypt skrypt;
        registration::TForm27 menu(k.kontekst, lista);
        menu.show();
        tests::Sprawdz_Uklad_Okna(&menu);
        // The handler receives each dialog the menu opens, shows it, works its controls and
        // returns its result. The clicks below therefore run through a whole window before they
        // return.
        core::Przechwytywanie_Okien przechwytywanie([&](QDialog& o) -> int {
            okna.push_back(o.objectName().toStdString());
            EXPECT_FALSE(menu.isVisible());
            EXPECT_EQ(o.windowTitle().toStdString(), tytul);
            if (o.objectName() == "TForm78") {
                // No month files in the program folder: the preview says so once.
                skrypt.Ok();
                // The message comes up during show(), so its Ok had to be queued first.
                o.show();
                EXPECT_EQ(skrypt.Teksty().size(), 1u);
                for (const char* nazwa :
                     {"Podaj zakres numerów importowanych Dokumentów", "Znalezione Numery Dokumentów"})
                    EXPECT_TRUE(Kontrolka<QGroupBox>(o, nazwa)) << nazwa;
                for (const char* nazwa : {"Start Importu Danych", "Start Importu Kontrahentów", "Start Importu BO",
                                          "Start Importu Zakładowego Planu Kont"}) {
                    auto* b = Kontrolka<QPushButton>(o, nazwa);
                    EXPECT_TRUE(b) << nazwa;
                    if (b)
                        EXPECT_EQ(b->toolTip().toStdString(), "Rozpoczęcie importu danych o Dekretach za zadany m-c");
                }
                EXPECT_EQ(Kontrolka<QLineEdit>(o, "Od Nr")->text().toStdString(), "0");
                EXPECT_EQ(o.focusWidget(), Kontrolka<QLineEdit>(o, "Od Nr"));
                EXPECT_EQ(Kontrolka<QLabel>(o, "Label_Koncowy")->text().toStdString(), "Nr końcowy      --> ");
                // Without month files there is no first number to show. The import test, which
                // does supply them, expects "1" in this label.
                EXPECT_TRUE(Kontrolka<QLabel>(o, "Nr_Poczatkowy")->text().isEmpty());
                // The import window is left by its button and the export window by Esc, so both
                // ways out are covered by the visibility check that ends the handler.
                Kontrolka<QPushButton>(o, "Wyjście")->click();
            } else {
                o.show();
                auto* zerowanie = Kontrolka<QCheckBox>(o, "Zerowanie danych");
                if (!zerowanie) {
                    // The handler returns an int, so ASSERT_TRUE, which returns nothing, cannot be
                    // used in it. The failure is added by hand and the dialog rejected, which
                    // still gives a result to return.
                    ADD_FAILURE() << "no check box";
                    o.reject();
                    return o.result();
                }
                EXPECT_TRUE(zerowanie->isChecked());
                EXPECT_EQ(zerowanie->toolTip().toStdString(), "Wyzerowanie dotychczas stworzonych przelewów");
                // The caption follows the state: ticked reads "Zerowanie danych", unticked
                // "Dodawanie danych", and the second click brings the first back.
                zerowanie->click();
                EXPECT_EQ(zerowanie->text().toStdString(), "Dodawanie danych");
                zerowanie->click();
                EXPECT_EQ(zerowanie->text().toStdString(), "Zerowanie danych");
                EXPECT_EQ(Kontrolka<QLineEdit>(o, "Od daty")->text().toStdString(),
                          QDate::currentDate().toString("yyyy-MM-dd").toStdString());
                EXPECT_EQ(o.focusWidget(), Kontrolka<QLineEdit>(o, "Od daty"));
                EXPECT_TRUE(Kontrolka<QPushButton>(o, "Start Exportu Danych"));
                Esc(&o);
            }
            EXPECT_FALSE(o.isVisible());
            return o.result();
        });
        auto* import = Kontrolka<QPushButton>(menu, "BitBtn5");
        auto* eksport = Kontrolka<QPushButton>(menu, "BitBtn6");
        ASSERT_TRUE(import && eksport);
        ASSERT_TRUE(import->isEnabled());
        ASSERT_TRUE(eksport->isEnabled());
        import->click();
        eksport->click();
        // Still the one message from the import preview: the export window added none.
        EXPECT_EQ(skrypt.Teksty().size(), 1u);
    }
    EXPECT_EQ(okna, (std::vector<std::string>{"TForm78", "TForm84"}));
    registration::Usun_Okno_Dziennika(Okno_Dziennika::Import);
    registration::Usun_Okno_Dziennika(Okno_Dziennika::Eksport);
}

TEST(Okna_Importu_Eksportu, Import_Wylacza_Kontrolki_I_Odswieza_Podglad)
{
    tests::Ksiegi k;
    tests::Ustaw_Dziennik(k, {"Z", ".", ""});
    // The files must exist before the window opens, since the preview reads them then. It finds
    // the single document, so both the first and the last number are 1 and no message appears.
    Pliki_Programu pliki;
    Lista_Dziennikow lista;
    tests::Skrypt skrypt;
    registration::TForm78 okno(k.kontekst, lista);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_TRUE(skrypt.Teksty().empty());
    EXPECT_EQ(Kontrolka<QLabel>(okno, "Nr_Poczatkowy")->text().toStdString(), "1");
    EXPECT_EQ(Kontrolka<QLabel>(okno, "Nr_Koncowy")->text().toStdString(), "1");
    Kontrolka<QLineEdit>(okno, "Od Nr")->setText("1");
    Kontrolka<QLineEdit>(okno, "Do Nr")->setText("1");
    int raporty = 0;
    // The slot runs in the middle of the import. Trwa() must be true, the buttons and the first
    // number field disabled, and Esc without effect; the count of reports checked later proves
    // that the slot ran at all.
    QObject::connect(&okno, &registration::TForm78::postep, [&] {
        ++raporty;
        EXPECT_TRUE(okno.Trwa());
        for (auto* b : okno.findChildren<QPushButton*>())
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(Kontrolka<QLineEdit>(okno, "Od Nr")->isEnabled());
        Esc(&okno);
        EXPECT_TRUE(okno.isVisible());
    });
    skrypt.Ok();
    Kontrolka<QPushButton>(okno, "Start Importu Danych")->click();
    EXPECT_GT(raporty, 0);
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Import danych zakończony pomyślnie ..."}));
    // The 5.00 is the W entry written by Pliki_Programu, so this checks that the import reached
    // the books and not only that it reported success.
    EXPECT_EQ(k.Obrot("401", "SUMOB31"), tests::Zl("5.00"));
    EXPECT_EQ(Kontrolka<QProgressBar>(okno, "ProgressBar1")->value(), 100);
    EXPECT_TRUE(Kontrolka<QLabel>(okno, "Status")->text().isEmpty());
    for (auto* b : okno.findChildren<QPushButton*>())
        EXPECT_TRUE(b->isEnabled());
    // The same key that was ignored during the import closes the window now.
    Esc(&okno);
    EXPECT_FALSE(okno.isVisible());
}

TEST(Okna_Importu_Eksportu, Eksport_Miesiac_Systemu_I_Pola_Daty)
{
    tests::Ksiegi k;
    // Three different months keep the sources apart: the working month is February and shows in
    // the caption, the date passed to the window is 2 April and names the file 20240402.TXT, and
    // the dates and the message are in March.
    tests::Ustaw_Dziennik(k, {"F", "101", "Z"}, 2);
    k.stan.Obro = "N";
    Lista_Dziennikow lista;
    registration::TForm84 okno(k.kontekst, lista, QDate(2024, 4, 2));
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    // The caption names the working month; the records and the message come from the system month.
    EXPECT_TRUE(okno.windowTitle().endsWith("Luty 2024")) << okno.windowTitle().toStdString();
    // The row is added after the window was shown and belongs to F/130, while the journal set
    // above is F/101; the export is still expected to write it.
    k.Wykonaj("insert into FJ_DOK3 (NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ, DOKTYP, DOKDAT, OPIS1) "
              "values (1, 'F', '130', 1, 1, 'PC', '2024-03-06', 'Wpłata')");
    auto* od = Kontrolka<QLineEdit>(okno, "Od daty");
    auto* do_ = Kontrolka<QLineEdit>(okno, "Do daty");
    od->setText("2024-03-01");
    do_->setText("2024-03-31");
    {
        tests::Skrypt skrypt;
        skrypt.Ok();
        const auto r = okno.Start();
        EXPECT_TRUE(r.zapisany) << r.komunikat;
        ASSERT_EQ(skrypt.Teksty().size(), 1u);
        EXPECT_TRUE(skrypt.Teksty()[0].starts_with("Export Danych za  [Marzec]")) << skrypt.Teksty()[0];
        // The file holds ł as the single byte B3, not as UTF-8. The literal is split after \xb3
        // because the following "a" is a hex digit and would be taken into the escape.
        EXPECT_EQ(core::Czytaj_Plik_W_Calosci(platform::os::program_folder() / "20240402.TXT"),
                  std::string("Wp\xb3" "ata#0#2024-03-06\r\n"));
        fs::remove(platform::os::program_folder() / "20240402.TXT");
    }
    // Leaving a date field: each failure with its sound and message, the focus back in the field.
    for (const char* obro : {"N", "T"}) {
        // Both values must give the same three messages, but the sounds differ: three with N, none
        // with T.
        k.stan.Obro = obro;
        do_->setText("2024-03-31");
        do_->setFocus();
        // The script starts only after the field holds a valid date and has the focus, so it
        // records nothing but the outcome of leaving the field.
        tests::Skrypt skrypt;
        skrypt.Ok().Ok().Ok();
        // All three parts of this date are refused, the year 1994, month 13 and day 32, so one
        // exit from the field gives three messages in that order and uses up the three queued
        // answers.
        do_->setText("1994-13-32");
        od->setFocus();  // leaving the field
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Błędna Data ... Sprawdź Rok ...",
                                                             "Błędna Data ... Sprawdź Miesiąc ...",
                                                             "Błędna Data ... Sprawdź Dzień ..."}));
        EXPECT_EQ(skrypt.Dzwieki().size(), obro == std::string("N") ? 3u : 0u);
        EXPECT_EQ(okno.focusWidget(), do_);
        // A valid date goes back in while the field has the focus, so a later loss of focus finds
        // nothing to report.
        do_->setText("2024-03-31");
    }
}

}  // namespace
