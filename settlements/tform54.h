#pragma once
// TForm54 "System Rozrachunki": the door to the settlements, opened by the main window. One
// button per window (settlements_menu.h); each window is created, shown modally and freed, and the
// menu hides meanwhile. "Wyjście" and Esc close the menu.
#ifndef Q_MOC_RUN
#include "settlements/settlements_menu.h"
#endif

#include <QDialog>

class QPushButton;

namespace core {
class TDataModule1;
}

namespace settlements {

class TForm54 : public QDialog {
    Q_OBJECT
public:
    explicit TForm54(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic = nullptr);

    QPushButton* Przycisk(std::string_view nazwa) const;

    // BitBtn1: a card in settle mode waiting for its account.
    void Karta();
    // BitBtn7: a card in restore mode (Start_Rozliczenia left as it is).
    void Przywrocenie();
    void Okno(Okno_Rozrachunkow okno);

protected:
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Otworz_Karte();

    Kontekst_Rozrachunkow& k_;
};

// The main window's "System Rozrachunki " button: TForm54 shown modally over `rodzic` and freed.
void Otworz_TForm54(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace settlements
