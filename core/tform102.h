#pragma once
// TForm102 "Otwarcie i Zamknięcie Programu Księgowego" (668 × 432): two panels (GroupBox1 for the
// opening, GroupBox2 for the closing) with the year in their titles, each holding a read-only
// date field (Edit1, Edit2, yellow once a date is set), the label "NASTĄPIŁO W DNIU :" and its
// button ("Otwórz Program MOXO" BitBtn1, "Zamknij Program MOXO" BitBtn2, disabled once a date is
// set); "&Opis Procedury Otwarcia Nowego Roku" (BitBtn3) shows or hides the description (Memo1,
// read-only) and its "&Drukuj" (BitBtn4); "&Wyjście" (BitBtn5) and Esc close. The logic is
// Daty_Roku (year_dates.h).
#include "core/year_dates.h"

#include <QDialog>

#include <filesystem>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {

class TDataModule1;

class TForm102 : public QDialog {
    Q_OBJECT
public:
    // folder: the program folder (setup.ini and opis_otwarcia.txt).
    TForm102(Stan_Wspolny& stan, std::filesystem::path folder, Daty_Roku::Zegar zegar = {},
             QWidget* rodzic = nullptr);

    void Otworz_Program();
    void Zamknij_Program();
    // The description button: shows (and loads) or hides the description.
    void Przelacz_Opis();
    void Drukuj();

    static constexpr int Szerokosc = 668, Wysokosc = 432;
    static constexpr int Szerokosc_Z_Opisem = 750, Wysokosc_Z_Opisem = 800;

private:
    void Pokaz_Date(QLineEdit* pole, QPushButton* przycisk, const std::string& data);

    Daty_Roku daty_;
    std::filesystem::path folder_;
    bool opis_widoczny_ = false;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPlainTextEdit* Memo1;
};

// Opens TForm102 modally over `rodzic` and frees it (the technical menu's entry).
void Otworz_TForm102(TDataModule1& dm, QWidget* rodzic);

}  // namespace core
