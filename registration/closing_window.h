#pragma once
// The window shared by the two closing postings (TForm73, TForm87): the group GroupBox1
// "Parametry przeksięgowania" with the fields, ProgressBar1, BitBtn1 "&Start" and BitBtn2
// "Wyjście" (Esc does the same). Fields (objectName): Edit1 the pattern "Wzór konta podlegającego
// zamknięciu" (TForm73 only), Edit2 the account field ("Konto Wyniku Finansowego" in TForm73,
// the 980 account labelled "Wzór konta podlegającego zamknięciu" in TForm87), Edit3 the target
// journal "Docelowy Dziennik dla dekretu" (one character, upper case) with its name in Label4.
// While a run goes the fields and buttons are disabled and Esc and the window's close are
// ignored; the progress bar keeps moving.
#ifndef Q_MOC_RUN
#include "core/run_dialog.h"
#include "registration/closing_run.h"
#endif

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace registration {

class Okno_Przeksiegowania : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    Okno_Przeksiegowania(Kontekst_PK& kontekst, Rodzaj_PK rodzaj, QWidget* rodzic);

    Przeksiegowanie_PK& Logika() { return logika_; }
    QLineEdit* Wzorzec() const { return wzorzec_; }  // null in TForm87
    QLineEdit* Konto() const { return konto_; }
    QLineEdit* Dziennik() const { return dziennik_; }
    QLabel* Nazwa_Dziennika() const { return nazwa_; }
    QProgressBar* Pasek() const { return pasek_; }
    QPushButton* Przycisk_Start() const { return start_; }
    QPushButton* Przycisk_Wyjscie() const { return wyjscie_; }
    bool Trwa() const { return trwa_; }

    Przeksiegowanie_PK::Wynik_Startu Start();
    // Leaving the account field (also called by its focus-out).
    bool Opusc_Konto();

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

signals:
    // Each progress report of a run, after the window has shown it.
    void postep();

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    void Do_Logiki();
    void Z_Logiki();
    void Ustaw_Fokus(Przeksiegowanie_PK::Pole pole);

    Przeksiegowanie_PK logika_;
    bool sprawdza_ = false;
    QLineEdit* wzorzec_ = nullptr;
    QLineEdit* konto_ = nullptr;
    QLineEdit* dziennik_ = nullptr;
    QLabel* nazwa_ = nullptr;
    QProgressBar* pasek_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace registration
