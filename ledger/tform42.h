#pragma once
// TForm42 "Wykaz Zapisów na Kartach": the card listing window over Wykaz_Zapisow
// (card_listing.h).
//
// Controls (objectName): Edit1 "OD KONTA", Edit2 "DO KONTA", Edit3 "WZÓR KONTA", SpinEdit1 "od
// miesiąca" and SpinEdit2 "do miesiąca" (0..12, their month names beside them), CheckBox2
// "Parametry" and its panel Panel1 (RadioGroup2 "Typ", RadioGroup3 "Zapisy", Edit4 and Edit5 "od"
// and "do" of "Termin płatności", BitBtn10 "&Zamknij"), RadioGroup1 "Typ Wydruku", CheckBox1
// "Podgląd wydruku", ProgressBar1, the grid DBGrid1 with DBNavigator1, and the buttons BitBtn1
// "&Start", BitBtn2 "&Drukuj", BitBtn3 "&Export Excel", BitBtn4 "E&xcel New", BitBtn5 "&Kontr
// [F9]", BitBtn6 "Z&PK [F10]", BitBtn7 "Z&UK [F11]", BitBtn8 "&Budż [F12]" and BitBtn9
// "&Wyjście".
//
// Each activation (the showing, and the return from a picker) sets the parameters back to
// "Zakup", "Nierozliczone" and the payment term of the whole year, and focuses the lower bound.
// Esc: the first press focuses the lower bound, the second closes; "&Start" starts the count
// again. While a computation, print or export runs, the controls are disabled and Esc and the
// window's close are ignored.
#ifndef Q_MOC_RUN
#include "ledger/card_listing.h"
#endif

#include "ledger/picker_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace ledger {

class TForm42 : public Okno_Z_Wybierakami {
    Q_OBJECT
public:
    static constexpr int Numer = 42;

    explicit TForm42(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm42() override;

    Wykaz_Zapisow& Wykaz() { return wykaz_; }
    QLineEdit* Od_Konta() const { return od_konta_; }
    QLineEdit* Do_Konta() const { return do_konta_; }
    QLineEdit* Wzor() const { return wzor_; }
    QSpinBox* Od_Miesiaca() const { return od_; }
    QSpinBox* Do_Miesiaca() const { return do_; }
    QCheckBox* Parametry() const { return parametry_; }
    QGroupBox* Panel() const { return panel_; }
    QLineEdit* Termin_Od() const { return termin_od_; }
    QLineEdit* Termin_Do() const { return termin_do_; }
    QTableView* Siatka() const { return siatka_; }
    int Licznik_Esc() const { return licznik_esc_; }

    // "Typ" (0 "Zakup", 1 "Sprzedaż"), "Zapisy" (0 "Nierozliczone", 1 "Rozliczone", 2
    // "Wszystkie") and "Typ Wydruku" (0 "Portret ciągły", 1 "Pejzaż pojedynczy") as chosen.
    int Typ() const;
    int Zapisy() const;
    void Ustaw_Typ(int i);
    void Ustaw_Zapisy(int i);
    void Ustaw_Typ_Wydruku(int i);

    void Aktywuj() override;
    // Leaving a bound: normalised when not blank.
    void Wyjscie_Z_Granicy(QLineEdit* pole);
    void Start() override;
    void Drukuj() override;
    void Eksport_Excel() override;
    void Eksport_Nowy() override;
    void Esc();

    void Wykonaj_Roz() override;
    void Wykonaj_ZPK() override;
    void Wykonaj_ZPUK() override;
    void Wykonaj_WYD() override;
    void Fokus_Po_Wyjsciu() override;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    bool Klawisz(int klawisz) override;
    std::vector<QWidget*> Kontrolki() const override;
    void Przy_Zamknieciu() override;
    std::string Typ_Wydruku() const;
    void Zamknij_Wybierak(bool z_kontem);
    void Odswiez_Siatke();

    Wykaz_Zapisow wykaz_;
    int licznik_esc_ = 0;
    bool zamkniety_ = false;

    QLineEdit* od_konta_ = nullptr;
    QLineEdit* do_konta_ = nullptr;
    QLineEdit* wzor_ = nullptr;
    QSpinBox* od_ = nullptr;
    QSpinBox* do_ = nullptr;
    QLabel* nazwa_od_ = nullptr;
    QLabel* nazwa_do_ = nullptr;
    QCheckBox* parametry_ = nullptr;
    QGroupBox* panel_ = nullptr;
    std::vector<QRadioButton*> typy_;
    std::vector<QRadioButton*> zapisy_;
    QLineEdit* termin_od_ = nullptr;
    QLineEdit* termin_do_ = nullptr;
    QPushButton* zamknij_panel_ = nullptr;
    std::vector<QRadioButton*> typy_wydruku_;
    QWidget* typ_wydruku_ = nullptr;
    QCheckBox* podglad_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace ledger
