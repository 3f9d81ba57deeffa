#pragma once
// TForm84: the "PC" documents of the open journal's letter in the system month, dated within a
// range, written to the day's text file for an outside party. The logic lives in
// document_export.h.
//
// Controls (objectName = caption): the group "Podaj zakres dat exportowanych Dokumentów" with the
// date fields "Od daty" and "Do daty"; the check box "Zerowanie danych" (its caption follows its
// state: "Zerowanie danych" overwrites the day's file, "Dodawanie danych" appends); the buttons
// "Start Exportu Danych" and "Wyjście"; "ProgressBar1" and the status label "Status".
#include "core/run_dialog.h"
#include <QDate>
#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;
struct Rezultat_Eksportu;

class TForm84 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    // `dzisiaj` presets the dates and names the file.
    TForm84(Kontekst_Rejestracji& kontekst, const Lista_Dziennikow& lista, QDate dzisiaj, QWidget* rodzic = nullptr);

    // Leaving a date field: its checks, each failure with its message; false when one failed
    // (the focus is then back in the field).
    bool Opusc_Pole_Daty(QLineEdit* pole);
    Rezultat_Eksportu Start();
    bool Trwa() const { return trwa_; }

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

signals:
    void postep();

protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    Kontekst_Rejestracji& k_;
    QDate dzisiaj_;
    bool sprawdza_ = false;
    QLineEdit* od_;
    QLineEdit* do_;
    QCheckBox* zerowanie_;
    QPushButton* start_;
    QPushButton* wyjscie_;
    QProgressBar* pasek_;
    QLabel* status_;
};

// The journal menu's opener: TForm84 with today's date, shown modally over `rodzic` and freed.
void Otworz_TForm84(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic);

}  // namespace registration
