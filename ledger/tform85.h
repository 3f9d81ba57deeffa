#pragma once
// TForm85 "Zestawienie Zapisów Chronologicznie": the chronological listing window over
// Zestawienie_Chronologiczne (chronological_listing.h).
//
// Controls (objectName): SpinEdit1 "od miesiąca" and SpinEdit2 "do miesiąca" (0..12, typed text
// refused, their month names beside them), CheckBox1 "Bilansowe" and CheckBox2 "Pozabilansowe"
// (preset by the ledger mode), Edit1 "Razem [WN]" and Edit2 "Razem [MA]" (read-only), CheckBox3
// "Podgląd wydruku", ProgressBar1, the grid DBGrid1 with DBNavigator1, and the buttons BitBtn1
// "&Start", BitBtn2 "&Drukuj", BitBtn3 "E&xcel New" and BitBtn4 "&Wyjście".
// The caption follows the boxes (at creation, on activation, on each click of a box). Activation
// opens the account-check dictionaries and focuses "&Start"; leaving closes them. While a run,
// print or export goes on, the controls are disabled and Esc and the window's close are ignored.
#ifndef Q_MOC_RUN
#include "ledger/chronological_listing.h"
#endif

#include "ledger/picker_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;

namespace ledger {

class TForm85 : public Okno_Z_Wybierakami {
    Q_OBJECT
public:
    static constexpr int Numer = 85;

    explicit TForm85(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm85() override;

    Zestawienie_Chronologiczne& Zestawienie() { return zestaw_; }
    QSpinBox* Od_Miesiaca() const { return od_; }
    QSpinBox* Do_Miesiaca() const { return do_; }
    QCheckBox* Bilansowe() const { return bilansowe_; }
    QCheckBox* Pozabilansowe() const { return pozabilansowe_; }
    QLineEdit* Razem_Wn() const { return razem_wn_; }
    QLineEdit* Razem_Ma() const { return razem_ma_; }
    QCheckBox* Podglad() const { return podglad_; }
    QTableView* Siatka() const { return siatka_; }
    QPushButton* Start_Przycisk() const { return start_; }

    void Aktywuj() override;
    void Start() override;
    void Drukuj() override;
    void Eksport_Excel() override {}
    void Eksport_Nowy() override;

private:
    bool Klawisz(int klawisz) override;
    std::vector<QWidget*> Kontrolki() const override;
    void Przy_Zamknieciu() override;
    registration::Wybor_Kont Wybor() const;
    void Ustaw_Tytul();

    Zestawienie_Chronologiczne zestaw_;
    bool zamkniety_ = false;

    QSpinBox* od_ = nullptr;
    QSpinBox* do_ = nullptr;
    QLabel* nazwa_od_ = nullptr;
    QLabel* nazwa_do_ = nullptr;
    QCheckBox* bilansowe_ = nullptr;
    QCheckBox* pozabilansowe_ = nullptr;
    QLineEdit* razem_wn_ = nullptr;
    QLineEdit* razem_ma_ = nullptr;
    QCheckBox* podglad_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace ledger
