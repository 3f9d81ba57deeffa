// The two closing-posting windows offscreen: their named controls and defaults, closing by
// "Wyjście" and Esc, the controls disabled and Esc ignored while a run goes, and the journal and
// account fields as the operator types.
#include "closing_fixture.h"
#include "core/modal_dialog.h"
#include "platform/text/text.h"
#include "registration/decree.h"
#include "registration/go_to_dziennik.h"
#include "registration/journal_windows.h"
#include "registration/registration_state.h"
#include "registration/tform29.h"
#include "registration/tform73.h"
#include "registration/tform87.h"
#include "layout_guard.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using registration::Okno_Przeksiegowania;

void Esc(QWidget* okno)
{
    QKeyEvent nacisk(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(okno, &nacisk);
}

template <typename T>
T* Kontrolka(QWidget& okno, const char* nazwa)
{
    return okno.findChild<T*>(QString::fromLatin1(nazwa));
}

TEST(Okna_Przeksiegowania, Otwieraja_Sie_Z_Domyslnymi_I_Zamykaja)
{
    tests::Zamkniecie z;
    tests::Skrypt skrypt;
    struct Okno {
        std::unique_ptr<Okno_Przeksiegowania> okno;
        const char* nazwa;
        const char* konto;
        const char* dziennik;
        const char* etykieta;
    };
    auto otworz = [&](int ktore) -> Okno {
        if (ktore == 73)
            return {std::make_unique<registration::TForm73>(z.kontekst), "TForm73", "", "P", "Dziennik Pozostałe"};
        return {std::make_unique<registration::TForm87>(z.kontekst), "TForm87", "980", "R", "Dziennik Rozliczeń"};
    };
    for (int ktore : {73, 87}) {
        for (bool przez_esc : {false, true}) {
            Okno o = otworz(ktore);
            SCOPED_TRACE(o.nazwa);
            Okno_Przeksiegowania& w = *o.okno;
            w.show();
            tests::Sprawdz_Uklad_Okna(&w);
            EXPECT_EQ(w.objectName().toStdString(), o.nazwa);
            for (const char* nazwa : {"GroupBox1", "Edit2", "Edit3", "Label4", "ProgressBar1", "BitBtn1", "BitBtn2"})
                EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nazwa)), nullptr) << nazwa;
            EXPECT_EQ(Kontrolka<QLineEdit>(w, "Edit1") != nullptr, ktore == 73);
            EXPECT_EQ(Kontrolka<QGroupBox>(w, "GroupBox1")->title().toStdString(), "Parametry przeksięgowania");
            EXPECT_EQ(Kontrolka<QPushButton>(w, "BitBtn1")->text().toStdString(), "&Start");
            EXPECT_EQ(Kontrolka<QPushButton>(w, "BitBtn2")->text().toStdString(), "Wyjście");
            EXPECT_EQ(Kontrolka<QLineEdit>(w, "Edit2")->text().toStdString(), o.konto);
            EXPECT_EQ(Kontrolka<QLineEdit>(w, "Edit3")->text().toStdString(), o.dziennik);
            EXPECT_EQ(Kontrolka<QLabel>(w, "Label4")->text().toStdString(), o.etykieta);
            EXPECT_EQ(w.focusWidget(), ktore == 73 ? w.Wzorzec() : w.Konto());
            if (przez_esc)
                Esc(&w);
            else
                w.Przycisk_Wyjscie()->click();
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.result(), QDialog::Rejected);
        }
    }
    EXPECT_TRUE(skrypt.Teksty().empty());
}

TEST(Okna_Przeksiegowania, Podczas_Przebiegu_Kontrolki_Wylaczone_A_Esc_Nie_Zamyka)
{
    tests::Zamkniecie z;
    z.Obroty("400", {{"SUMOB11", "10.00"}});
    z.Obroty("401", {{"SUMOB11", "20.00"}});
    tests::Skrypt skrypt;
    registration::TForm73 okno(z.kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.Wzorzec()->setText(QStringLiteral("4"));
    okno.Konto()->setText(QStringLiteral("860"));
    int raporty = 0;
    QObject::connect(&okno, &Okno_Przeksiegowania::postep, [&] {
        ++raporty;
        EXPECT_TRUE(okno.Trwa());
        for (QWidget* k : std::vector<QWidget*>{okno.Przycisk_Start(), okno.Przycisk_Wyjscie(), okno.Wzorzec(),
                                                okno.Konto(), okno.Dziennik()})
            EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
        Esc(&okno);
        okno.close();
        EXPECT_TRUE(okno.isVisible());
    });
    okno.Przycisk_Start()->click();
    EXPECT_GT(raporty, 0);
    EXPECT_FALSE(okno.Trwa());
    EXPECT_TRUE(okno.Przycisk_Start()->isEnabled());
    EXPECT_TRUE(okno.Wzorzec()->isEnabled());
    EXPECT_EQ(okno.Pasek()->value(), 0);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Operacja zakończona pomyślnie ... \rstworzono dokument PK "
                                                        "w\rDziennik Pozostałe nr 8"});
    EXPECT_TRUE(okno.isVisible());
}

TEST(Okna_Przeksiegowania, Pola_Jak_Je_Wpisuje_Operator)
{
    tests::Zamkniecie z;
    z.Parametr("MIE = 4");
    tests::Skrypt skrypt;
    registration::TForm87 okno(z.kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);

    // A typed letter becomes upper case and names its journal; "F" is refused and "R" comes back.
    okno.Dziennik()->setText(QStringLiteral("s"));
    EXPECT_EQ(okno.Dziennik()->text().toStdString(), "S");
    EXPECT_EQ(okno.Nazwa_Dziennika()->text().toStdString(), "Dziennik Sprzedaży" + std::string(16, ' '));
    okno.Dziennik()->setText(QStringLiteral("F"));
    EXPECT_EQ(okno.Dziennik()->text().toStdString(), "R");
    EXPECT_EQ(okno.Nazwa_Dziennika()->text().toStdString(), "Dziennik Rozliczeń");
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(registration::Komunikat_Dziennik_Finansowy)});
    skrypt.Wyczysc_Pokazane();

    // A refused account stays as typed when the refusal box closes over the window.
    okno.Konto()->setText(QStringLiteral("981"));
    okno.Przycisk_Start()->click();
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"});
    okno.hide();
    okno.show();
    EXPECT_EQ(okno.Konto()->text().toStdString(), "981");
    EXPECT_EQ(okno.focusWidget(), okno.Konto());
}

TEST(Okna_Przeksiegowania, Opuszczenie_Konta_Sprawdza_I_Normuje)
{
    tests::Zamkniecie z;
    tests::Skrypt skrypt;
    registration::TForm73 okno(z.kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.activateWindow();
    QApplication::processEvents();
    okno.Konto()->setFocus();
    okno.Konto()->setText(QStringLiteral("999"));
    okno.Dziennik()->setFocus();  // leaving the field runs the check; the focus comes back
    QApplication::processEvents();
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"});
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
    EXPECT_EQ(okno.focusWidget(), okno.Konto());
    okno.Konto()->setText(QStringLiteral("870/5"));
    EXPECT_TRUE(okno.Opusc_Konto());
    EXPECT_EQ(okno.Konto()->text().toStdString(), "870/05");
}

TEST(Okna_Przeksiegowania, Dokument_PK_Otwiera_Sie_W_Rejestracji)
{
    tests::Zamkniecie z;
    z.Obroty("400", {{"SUMOB01", "10.00"}});
    z.Obroty("401", {{"SUMOB11", "20.00"}});
    z.Obroty("402", {{"SUMOB11", "30.00"}});
    z.Obroty("403", {{"SUMOB11", "40.00"}});
    z.Obroty("404", {{"SUMOB11", "50.00"}});
    tests::Skrypt skrypt;
    registration::Przeksiegowanie_PK p(z.kontekst, registration::Rodzaj_PK::Wynik_Finansowy);
    p.wzorzec = "4";
    p.konto = "860";
    ASSERT_EQ(p.Start().wynik, registration::Wynik_PK::Zapisany);
    skrypt.Wyczysc_Pokazane();

    registration::Stan_Rejestracji_Programu() = {};
    registration::Ustaw_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja, &registration::Otworz_TForm29);
    int otwarcia = 0;
    core::Przechwytywanie_Okien okna([&](QDialog& okno) -> int {
        auto* f = qobject_cast<registration::TForm29*>(&okno);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        f->show();  // the registration loads its document when it is shown
        tests::Sprawdz_Uklad_Okna(f);
        QApplication::processEvents();
        if (!f->Tabela())
            return 0;
        ++otwarcia;
        EXPECT_NE(f->windowTitle().toStdString().find("TRYB PODGLĄDU"), std::string::npos);
        std::vector<std::string> linie;
        for (const registration::Linia_Dekretu& l : f->Tabela()->Linie())
            if (!l.kwota.is_zero())
                linie.push_back(std::to_string(l.lp) + " " + platform::text::trim(l.konwn) + "/" +
                                platform::text::trim(l.konma) + " " + l.kwota.two_decimals());
        EXPECT_EQ(linie, (std::vector<std::string>{"1 /400 10.00", "2 /401 20.00", "3 /402 30.00", "4 /403 40.00",
                                                   "5 860/ 100.00"}));
        return 0;
    });
    const bool wynik = registration::Go_To_Dziennik(z.k.kontekst, {".", "P", 12, 8, 0}, nullptr);
    registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja);
    EXPECT_TRUE(wynik);
    EXPECT_EQ(otwarcia, 1);
}

}  // namespace
