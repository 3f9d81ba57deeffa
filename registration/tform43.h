#pragma once
// TForm43 "Uzgodnienie Zespołu 1": the group-1 reconciliation of the working month, opened from
// the leading-account list by F4 or "[F4]-&Uzgodnienie". It computes its rows once, on its first
// activation, and can print them. The logic lives in group1_reconciliation.h.
#include "core/run_dialog.h"
#include "platform/memtable/table.h"

#include <QDialog>

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace platform::memtable {
class TableModel;
}

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;

// "Uzgodnienie Zespołu 1" padded to 40 characters, the working month's name, "20" and the year's
// two digits.
std::string Tytul_Uzgodnienia(int miesiac, int rok);

// The rows as the grid and the print show them: kol1 (the first 24 characters of kon_w padded,
// then ">" for "A" and "<" for "B", empty for "C"), kol2 (kon_p, "S A L D O" for "C"), kwown,
// kwoma (shown empty when 0) and dod.
void Wypelnij_Widok_Uzgodnienia(const platform::memtable::Table& uzgodnienie, platform::memtable::Table& widok);

class TForm43 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    TForm43(Kontekst_Rejestracji& kontekst, QWidget* rodzic = nullptr);

    // The first activation's computation (later ones keep the rows).
    void Aktywuj();
    // "&Drukuj".
    void Drukuj();

    const platform::memtable::Table& Tabela() const { return tabela_; }
    const platform::memtable::Table& Widok() const { return widok_; }

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void reject() override;

private:
    Kontekst_Rejestracji& k_;
    bool pierwsza_ = true;
    platform::memtable::Table tabela_;
    platform::memtable::Table widok_;
    platform::memtable::TableModel* model_;
    QLabel* Label1;            // "OD KONTA"
    QTableView* DBGrid1;
    QToolButton* Pierwszy;
    QToolButton* Poprzedni;
    QToolButton* Nastepny;
    QToolButton* Ostatni;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1;      // "&Drukuj"
    QPushButton* BitBtn2;      // "&Wyjście"
};

// The opener registered for the leading-account list.
void Otworz_TForm43(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic);

}  // namespace registration
