#pragma once
// TForm37 "Księga Główna": the door to the general ledger, opened by the main window in the
// balance ledger (Tryb_Ksiegi "B") or the off-balance ledger ("P"). One button per view, in the
// order of ledger_menu.h; each view opens modally and the menu stays visible under it. "Wyjście"
// and Esc close the menu.
#ifndef Q_MOC_RUN
#include "ledger/ledger_context.h"
#include "ledger/ledger_menu.h"
#endif

#include <QDialog>

#include <vector>

class QPushButton;

namespace core {
class TDataModule1;
}

namespace ledger {

class TForm37 : public QDialog {
    Q_OBJECT
public:
    explicit TForm37(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);

    QPushButton* Przycisk(Widok_Ksiegi widok) const;
    QPushButton* Wyjscie() const { return wyjscie_; }

    // The buttons' actions.
    void Karta();
    void Zestawienie();
    void Bilans();
    void Widok(Widok_Ksiegi widok);

private:
    Kontekst_Ksiegi& k_;
    std::vector<std::pair<Widok_Ksiegi, QPushButton*>> przyciski_;
    QPushButton* wyjscie_ = nullptr;
};

// The main window's ledger buttons: TForm37 shown modally over `rodzic` and freed.
void Otworz_TForm37(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace ledger
