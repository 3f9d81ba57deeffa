#pragma once
// TForm78 "Import danych": loads the month exchange files of another database into the open
// journal of the working month (a range of document numbers), and separately contractors, the
// chart of accounts and opening-balance entries. The logic lives in journal_import.h.
//
// Controls (objectName = caption): the group "Podaj zakres numerów importowanych Dokumentów" with
// the fields "Od Nr" and "Do Nr"; the buttons "Start Importu Danych", "Start Importu
// Kontrahentów", "Start Importu BO", "Start Importu Zakładowego Planu Kont" and "Wyjście"; the
// group "Znalezione Numery Dokumentów" with the value labels "Nr_Poczatkowy" and "Nr_Koncowy";
// "ProgressBar1" and the status label "Status". While an import runs every control is disabled
// and Esc and the window's close are ignored.
#ifndef Q_MOC_RUN
#include "core/run_dialog.h"
#include "registration/journal_import.h"
#endif

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;

class TForm78 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    TForm78(Kontekst_Rejestracji& kontekst, const Lista_Dziennikow& lista, QWidget* rodzic = nullptr);

    // The preview of the first and last document number (run when the window opens and after
    // each import).
    void Podglad();
    // The four buttons.
    Rezultat_Importu Start_Danych();
    Rezultat_Importu Start_Kontrahentow();
    Rezultat_Importu Start_BO();
    Rezultat_Importu Start_Planu_Kont();

    Import_Danych& Logika() { return import_; }
    bool Trwa() const { return trwa_; }


signals:
    // Each progress report of a run, after the window has shown it.
    void postep();

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    Rezultat_Importu Uruchom(const std::function<Rezultat_Importu(const Raport_Importu&)>& import, bool podglad);

    Import_Danych import_;
    bool podglad_zrobiony_ = false;
    QLineEdit* od_;
    QLineEdit* do_;
    QPushButton* dane_;
    QPushButton* kontrahenci_;
    QPushButton* bo_;
    QPushButton* plan_;
    QPushButton* wyjscie_;
    QProgressBar* pasek_;
    QLabel* status_;
    QLabel* poczatkowy_;
    QLabel* koncowy_;
};

// The journal menu's opener: TForm78 shown modally over `rodzic` and freed.
void Otworz_TForm78(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic);

}  // namespace registration
