#pragma once
// TForm97 "Kwota Kursu Waluty": the current exchange rate, line 1 of KURS.TXT in the program
// folder, which the registration offers as the default rate of a currency document. Opened from
// the journal menu's "Wprowadź Kurs Waluty". The file's logic lives in currency_rate.h.
#include "registration/currency_rate.h"

#include <QDialog>

#include <filesystem>

class QLineEdit;
class QPushButton;

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;

class TForm97 : public QDialog {
    Q_OBJECT
public:
    explicit TForm97(std::filesystem::path folder, QWidget* rodzic = nullptr);

    // "O&K": a rate in the right form replaces line 1 and the window closes; otherwise the
    // format message, and the focus goes back to the field.
    void OK();

protected:
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Aktywuj();

    std::filesystem::path folder_;
    Plik_Kursu plik_;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;  // "O&K"
    QPushButton* BitBtn2;  // "&Anuluj"
};

// The journal menu's opener: TForm97 over the program folder, shown modally and freed.
void Otworz_TForm97(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic);

}  // namespace registration
