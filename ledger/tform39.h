#pragma once
// TForm39 "Karta Analityczna": the analytic card window over Karta_Analityczna
// (analytic_card.h).
//
// Controls (objectName): the account edit Edit1 "KONTO" with its description label LabelOpis
// (".."), SpinEdit1 "od miesiąca" and SpinEdit2 "do miesiąca" (0..12, their month names beside
// them), RadioGroup1 "Typ Wydruku", CheckBox1 "Podgląd wydruku", ProgressBar1, the grid DBGrid1
// with DBNavigator1, and the buttons BitBtn1 "&Start", BitBtn2 "&Drukuj", BitBtn3 "&Export Excel",
// BitBtn4 "E&xcel New", BitBtn5 "K&ontr [F9]", BitBtn6 "Z&PK [F10]", BitBtn7 "Z&UK [F11]",
// BitBtn8 "&Budż [F12]", BitBtn9 "O&K" (pick mode only) and BitBtn10 "&Wyjście".
//
// Esc: the first press puts the focus on the account edit, the second closes the card; the grid
// counts an Esc of its own as well, so a single Esc in the grid closes. The count starts again
// after each computation and each jump. While a computation, print or export runs, the controls
// are disabled and Esc and the window's close are ignored.
#ifndef Q_MOC_RUN
#include "ledger/analytic_card.h"
#endif

#include "ledger/picker_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace ledger {

class TForm39 : public Okno_Z_Wybierakami {
    Q_OBJECT
public:
    static constexpr int Numer = 39;

    explicit TForm39(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm39() override;

    Karta_Analityczna& Karta() { return karta_; }
    QLineEdit* Konto() const { return konto_; }
    QTableView* Siatka() const { return siatka_; }
    QLabel* Opis() const { return opis_; }
    QSpinBox* Od_Miesiaca() const { return od_; }
    QSpinBox* Do_Miesiaca() const { return do_; }
    QPushButton* OK() const { return ok_; }
    int Licznik_Esc() const { return licznik_esc_; }

    // Activation (showing, and again after a picker or the registration closes).
    void Aktywuj() override;
    // Leaving the account edit.
    void Wyjscie_Z_Konta();
    // "&Start" is a start by hand; the activation's starts are automatic.
    void Start() override;
    void Start(bool automatyczny);
    void Drukuj() override;
    void Eksport_Excel() override;
    void Eksport_Nowy() override;
    // Enter or a double-click on a row: the jump in mode "T", the pick in mode "N".
    void Wiersz();
    void Skok();
    void Wybierz_Dokument();
    void Esc();

    void Wykonaj_Roz() override;
    void Wykonaj_ZPK() override;
    void Wykonaj_ZPUK() override;
    void Wykonaj_WYD() override;
    void Fokus_Po_Wyjsciu() override;

protected:
    // The account edit's focus-out, besides the keys.
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    bool Klawisz(int klawisz) override;
    std::vector<QWidget*> Kontrolki() const override;
    void Przy_Zamknieciu() override;
    std::string Typ_Wydruku() const;
    void Zamknij_Wybierak(bool z_kontem);

    Karta_Analityczna karta_;
    int licznik_esc_ = 0;
    bool zamknieta_ = false;

    QLineEdit* konto_ = nullptr;
    QLabel* opis_ = nullptr;
    QSpinBox* od_ = nullptr;
    QSpinBox* do_ = nullptr;
    QLabel* nazwa_od_ = nullptr;
    QLabel* nazwa_do_ = nullptr;
    std::vector<QRadioButton*> typy_;
    QWidget* typ_ = nullptr;
    QCheckBox* podglad_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace ledger
