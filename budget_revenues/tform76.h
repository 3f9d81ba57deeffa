#pragma once
// TForm76 "Karta Analityczna Konta": the cost card (cost_card.h) of a synthetic cost account,
// opened by the costs menu TForm75, checked by Sprawdzenie_Konta_Kosztow (cost_account_check.h).
//
// Controls (objectName): Edit1 (the account, free text), Edit4 "od miesiąca" and Edit2 "do
// miesiąca" (0..12, both at the system month) with their month names Label5 and Label3, Label6
// (the account's description), RadioGroup1 "Typ Wydruku" ("Portret ciągły A3", chosen at creation,
// and "Pejzaż pojedynczy A3"), DBGrid1 with DBNavigator1, ProgressBar1, and the buttons BitBtn1
// "&Start", BitBtn2 "&Drukuj(1)", BitBtn8 "&Drukuj(2)", BitBtn4 "&Export Excel", the pickers
// BitBtn3 "&Kontr [F9]", BitBtn5 "Z&PK [F10]", BitBtn6 "Z&UK [F11]", BitBtn7 "&Budż [F12]", and
// BitBtn12 "&Wyjście".
//
// The card's dictionaries are read when the window becomes active and are not yet held, and
// dropped when it closes. Keys: F9..F12 the pickers (caller 76); Esc: the first after creation or
// after "&Start" puts the focus on Edit1, the next closes the window.
#include "ledger/picker_window.h"

#ifndef Q_MOC_RUN
#include "budget_revenues/cost_account_check.h"
#include "budget_revenues/cost_card.h"
#include "ledger/card_dictionaries.h"
#endif

#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace budget_revenues {

class TForm76 : public ledger::Okno_Z_Wybierakami {
    Q_OBJECT
public:
    static constexpr int Numer = 76;

    explicit TForm76(ledger::Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm76() override;

    Karta_Kosztow& Karta() { return karta_; }
    const ledger::Slowniki_Karty_W_Pamieci& Slowniki() const { return slowniki_; }
    QTableView* Siatka() const { return siatka_; }
    int Licznik_Esc() const { return licznik_esc_; }
    // 0 "Portret ciągły A3", 1 "Pejzaż pojedynczy A3".
    int Typ_Wydruku() const;

    void Aktywuj() override;
    void Start() override;
    // "&Drukuj(1)" and "&Drukuj(2)".
    void Drukuj() override;
    void Drukuj_Z_Opisem();
    void Eksport_Excel() override;
    void Esc();
    // Leaving Edit1.
    void Wyjscie_Z_Konta();

    void Wykonaj_Roz() override;
    void Wykonaj_ZPK() override;
    void Wykonaj_ZPUK() override;
    void Wykonaj_WYD() override;
    void Fokus_Po_Wyjsciu() override;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void Eksport_Nowy() override {}  // the cost card has no such export
    bool Klawisz(int klawisz) override;
    std::vector<QWidget*> Kontrolki() const override;
    void Przy_Zamknieciu() override;
    void Zamknij_Wybierak(bool z_kontem);
    void Drukuj_Raport(int przycisk);

    ledger::Slowniki_Karty_W_Pamieci slowniki_;
    Sprawdzenie_Konta_Kosztow sprawdzenie_{slowniki_};
    Karta_Kosztow karta_;
    int licznik_esc_ = 0;

    QLineEdit* konto_ = nullptr;
    QSpinBox* od_ = nullptr;
    QSpinBox* do_ = nullptr;
    QLabel* nazwa_od_ = nullptr;
    QLabel* nazwa_do_ = nullptr;
    QLabel* opis_ = nullptr;
    QWidget* typ_ = nullptr;
    std::vector<QRadioButton*> typy_;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QPushButton* drukuj2_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

// The costs menu's "Karta Analitycza Konta": TForm76 shown modally over `rodzic` and freed.
void Otworz_TForm76(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_revenues
