#pragma once
// TForm82 "Korekta Danych o Przelewie": the transfer current in TForm81. One edit per column
// (objectName the column's name, width the column's): KODP (read-only), KODPP (the focus starts
// here); under "Dłużnik" NAZWA1 (upper case as typed), ADR11, ADR12, BANK11, BANK12; under
// "Wierzyciel" NAZWA2 (upper case as typed), ADR21, ADR22, BANK21, BANK22; under "Dane Przelewu"
// KWOTA (without grouping), DATAPP, OPIS.
//
// "O&K" (BitBtn2) saves and closes; a refused or failed save keeps the editor open with what was
// typed. "&Anuluj" (BitBtn1) and Esc close without saving.
#include <QDialog>

#include <string_view>

class QLineEdit;

namespace settlements {

class Przelewy_Paczki;

class TForm82 : public QDialog {
    Q_OBJECT
public:
    explicit TForm82(Przelewy_Paczki& przelewy, QWidget* rodzic = nullptr);

    QLineEdit* Pole(std::string_view kolumna) const;
    void BitBtn2Click();  // "O&K"

private:
    Przelewy_Paczki& przelewy_;
};

}  // namespace settlements
