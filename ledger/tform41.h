#pragma once
// TForm41 "Zestawienie Dzienników": the journals summary window over Zestaw_Dzienniki
// (journals_summary.h).
//
// Controls (objectName): RadioGroup1 "Rodzaj Zestawienia" ("za m-c" and the two ranges named
// from the system month), ProgressBar1, the grid DBGrid1 with DBNavigator1, and the buttons
// BitBtn1 "&Start", BitBtn2 "&Drukuj", BitBtn3 "&Export Excel" and BitBtn4 "&Wyjście".
// Activation opens the account-check dictionaries and focuses "&Start"; leaving closes them.
// While a run, print or export goes on, the controls are disabled and Esc and the window's
// close are ignored.
#ifndef Q_MOC_RUN
#include "ledger/journals_summary.h"
#endif

#include "ledger/picker_window.h"

class QRadioButton;
class QTableView;

namespace ledger {

class TForm41 : public Okno_Z_Wybierakami {
    Q_OBJECT
public:
    static constexpr int Numer = 41;

    explicit TForm41(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm41() override;

    Zestaw_Dzienniki& Zestawienie() { return zestaw_; }
    QTableView* Siatka() const { return siatka_; }
    QPushButton* Start_Przycisk() const { return start_; }
    QRadioButton* Wybor(int i) const { return wybory_.at(std::size_t(i)); }
    Rodzaj_Zestawienia Rodzaj() const;
    void Ustaw_Rodzaj(Rodzaj_Zestawienia rodzaj);

    void Aktywuj() override;
    void Start() override;
    void Drukuj() override;
    void Eksport_Excel() override;
    void Eksport_Nowy() override {}

private:
    bool Klawisz(int klawisz) override;
    std::vector<QWidget*> Kontrolki() const override;
    void Przy_Zamknieciu() override;

    Zestaw_Dzienniki zestaw_;
    bool zamkniety_ = false;
    std::vector<QRadioButton*> wybory_;
    QWidget* grupa_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace ledger
