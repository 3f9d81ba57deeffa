#pragma once
// TForm24 "Wybór Dzienników Księgowych": the door from the main window to the journals. One
// button per journal type, enabled by the journal switches of FJ_BAZA; a pressed journal is
// locked while its menu TForm27 is open (journal_lock.h). For F and I the leading-account list
// TForm28 comes first. The logic lives in journal_choice.h.
#include "registration/journal_choice.h"
#include "registration/journal_list.h"

#include <QDialog>

#include <vector>

class QPushButton;

namespace core {
class TDataModule1;
}

namespace registration {

struct Kontekst_Rejestracji;

class TForm24 : public QDialog {
    Q_OBJECT
public:
    TForm24(Kontekst_Rejestracji& kontekst, QWidget* parent = nullptr);

    // Caption, buttons, focus (on showing and whenever the journal menu closes).
    void Aktywuj();

    // The list of leading accounts or "other" journals; the jump to a document puts its row in.
    Lista_Dziennikow& Lista() { return lista_; }
    Wybor_Dziennika& Wybor() { return wybor_; }

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void done(int wynik) override;

private:
    Kontekst_Rejestracji& k_;
    Lista_Dziennikow lista_;
    Wybor_Dziennika wybor_;
    std::vector<QPushButton*> przyciski_;  // BitBtn1..BitBtn9, in the order of Przyciski_Dziennikow()
    QPushButton* BitBtn10;                 // "&Wyjście"
};

// The main window's "Dzienniki Księgowe": TForm24 shown modally over `rodzic` and freed.
void Otworz_TForm24(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace registration
