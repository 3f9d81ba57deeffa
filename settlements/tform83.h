#pragma once
// TForm83 "Import Paczek Prelewów": imports a range of transfer packages from the package files
// of another database. The logic is Import_Paczek (package_import.h); this window wires the
// controls to it. The range found in PACZKA.TXT is shown once when the window opens and again
// after each import. While an import runs every control is disabled and Esc and the window's
// close are ignored.
#ifndef Q_MOC_RUN
#include "settlements/package_import.h"
#endif

#include "core/run_dialog.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace settlements {

class TForm83 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    TForm83(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic = nullptr);

    void Podglad();                                  // the range labels
    registration::Rezultat_Importu Importuj_Paczki();  // "Start Importu Danych"

    Import_Paczek& Logika() { return import_; }
    bool Trwa() const { return trwa_; }

signals:
    // Each progress report of an import, after the window has shown it.
    void postep();

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    Import_Paczek import_;
    bool podglad_zrobiony_ = false;
    QLineEdit* MaskEdit5;  // "Od Nr"
    QLineEdit* MaskEdit1;  // "Do Nr"
    QLabel* Label5;        // lowest number of the file
    QLabel* Label6;        // highest number of the file
    QLabel* Label7;        // status
    QProgressBar* ProgressBar2;
    QPushButton* Button6;  // "Start Importu Danych"
    QPushButton* BitBtn12; // "Wyjście"
};

// The package list's "&Import Paczki": TForm83 shown modally over `rodzic` and freed.
void Otworz_TForm83(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic);

}  // namespace settlements
