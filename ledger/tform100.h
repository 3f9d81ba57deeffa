#pragma once
// TForm100 "Export do BIP": the public-bulletin list over Eksport_BIP (bulletin_export.h).
//
// Controls (objectName): RadioGroup1 "Rodzaj wyboru" (RadioButton1 "wg konta", chosen at
// creation, and RadioButton2 "wg typu dokumentu"), the selection field Edit1 with its label
// Label1 ("KONTO", at most 25 characters, or "TYP DOKUM", at most 2), SpinEdit1 "od miesiąca" and
// SpinEdit2 "do miesiąca" (1..12, their month names beside them), CheckBox1 "Podgląd wydruku",
// ProgressBar1, the grid DBGrid1 with DBNavigator1, the current row's address DBEdit1, and the
// buttons BitBtn1 "&Start", BitBtn2 "E&xcel New" and BitBtn3 "&Wyjście".
// Every activation (each showing, the return from a document included) and every switch of the
// kind puts the field back to its kind's default text and limit, shows the address column and
// field by account only, and focuses "&Start" (by account) or the field (by type); the list stays.
// Enter on the grid or a double-click opens the row's document read-only in the registration.
// While a run or an export goes on, the controls are disabled and Esc and close are ignored.
#ifndef Q_MOC_RUN
#include "ledger/bulletin_export.h"
#endif

#include "ledger/picker_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace ledger {

class TForm100 : public Okno_Z_Wybierakami {
    Q_OBJECT
public:
    static constexpr int Numer = 100;

    explicit TForm100(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm100() override;

    Eksport_BIP& Eksport() { return bip_; }
    Rodzaj_Wyboru Rodzaj() const;
    void Ustaw_Rodzaj(Rodzaj_Wyboru rodzaj);
    QLineEdit* Pole_Wyboru() const { return pole_; }
    QLabel* Etykieta() const { return etykieta_; }
    QSpinBox* Od_Miesiaca() const { return od_; }
    QSpinBox* Do_Miesiaca() const { return do_; }
    QCheckBox* Podglad() const { return podglad_; }
    QTableView* Siatka() const { return siatka_; }
    QLineEdit* Adres() const { return adres_; }
    QPushButton* Start_Przycisk() const { return start_; }

    void Aktywuj() override;
    void Start() override;
    void Drukuj() override {}
    void Eksport_Excel() override {}
    void Eksport_Nowy() override;
    // Enter or a double-click on the grid.
    void Otworz_Dokument();

private:
    bool Klawisz(int klawisz) override;
    std::vector<QWidget*> Kontrolki() const override;
    void Przy_Zamknieciu() override;
    void Pokaz_Adres();

    Eksport_BIP bip_;

    QWidget* grupa_ = nullptr;
    QRadioButton* wg_konta_ = nullptr;
    QRadioButton* wg_typu_ = nullptr;
    QLabel* etykieta_ = nullptr;
    QLineEdit* pole_ = nullptr;
    QSpinBox* od_ = nullptr;
    QSpinBox* do_ = nullptr;
    QLabel* nazwa_od_ = nullptr;
    QLabel* nazwa_do_ = nullptr;
    QCheckBox* podglad_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QLabel* etykieta_adresu_ = nullptr;
    QLineEdit* adres_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace ledger
