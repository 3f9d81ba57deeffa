#pragma once
// TForm40 "Poszukiwanie Zapisów wg Kwoty": the search of entries by amount over Szukaj_Kwoty
// (amount_search.h).
//
// Controls (objectName): Edit1 "KWOTA" (default "0", behind the amount filter), SpinEdit1
// "od m-ca" and SpinEdit2 "do m-ca" (0..12, their month names beside them), CheckBox1 "Znajdź
// kwoty dodatnie i ujemne", RadioGroup1 "Typ Wydruku", CheckBox2 "Podgląd wydruku",
// ProgressBar1, the grid DBGrid1 with DBNavigator1, and the buttons BitBtn1 "&Start", BitBtn2
// "&Drukuj", BitBtn3 "&Export Excel", BitBtn4 "E&xcel New" and BitBtn5 "&Wyjście".
// Activation focuses "KWOTA". Esc: the first press after the opening or after "&Start" focuses
// "KWOTA", the next closes. While a run, print or export goes on, the controls are disabled and
// Esc and the window's close are ignored.
#ifndef Q_MOC_RUN
#include "ledger/amount_search.h"
#endif

#include "ledger/picker_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace ledger {

class TForm40 : public Okno_Z_Wybierakami {
    Q_OBJECT
public:
    static constexpr int Numer = 40;

    explicit TForm40(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm40() override;

    Szukaj_Kwoty& Szukanie() { return szukaj_; }
    QLineEdit* Kwota() const { return kwota_; }
    QSpinBox* Od_Miesiaca() const { return od_; }
    QSpinBox* Do_Miesiaca() const { return do_; }
    QCheckBox* Oba_Znaki() const { return oba_znaki_; }
    QCheckBox* Podglad() const { return podglad_; }
    QTableView* Siatka() const { return siatka_; }
    // "Typ Wydruku": 0 "Portret ciągły", 1 "Pejzaż pojedynczy".
    void Ustaw_Typ_Wydruku(int i);

    void Aktywuj() override;
    void Start() override;
    void Drukuj() override;
    void Eksport_Excel() override;
    void Eksport_Nowy() override;
    void Esc();

private:
    bool Klawisz(int klawisz) override;
    std::vector<QWidget*> Kontrolki() const override;
    void Przy_Zamknieciu() override;
    std::string Typ_Wydruku() const;

    Szukaj_Kwoty szukaj_;
    int licznik_esc_ = 0;

    QLineEdit* kwota_ = nullptr;
    QSpinBox* od_ = nullptr;
    QSpinBox* do_ = nullptr;
    QLabel* nazwa_od_ = nullptr;
    QLabel* nazwa_do_ = nullptr;
    QCheckBox* oba_znaki_ = nullptr;
    std::vector<QRadioButton*> typy_wydruku_;
    QWidget* typ_wydruku_ = nullptr;
    QCheckBox* podglad_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace ledger
