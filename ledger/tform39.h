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
#include "core/picker.h"
#include "ledger/analytic_card.h"
#include "ledger/ledger_context.h"
#endif

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace ledger {

class TForm39 : public QDialog, public core::Wywolujacy_Wybieraka {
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
    bool Trwa() const { return trwa_; }
    int Licznik_Esc() const { return licznik_esc_; }

    // Activation (showing, and again after a picker or the registration closes).
    void Aktywuj();
    // Leaving the account edit.
    void Wyjscie_Z_Konta();
    void Start(bool automatyczny = false);
    void Drukuj();
    void Eksport_Excel();
    void Eksport_Nowy();
    // Enter or a double-click on a row: the jump in mode "T", the pick in mode "N".
    void Wiersz();
    void Skok();
    void Wybierz_Dokument();
    void Wybierz(core::Slownik slownik);
    void Esc();

    void Wykonaj_Roz() override;
    void Wykonaj_ZPK() override;
    void Wykonaj_ZPUK() override;
    void Wykonaj_WYD() override;
    void Fokus_Po_Wyjsciu() override;

    void done(int wynik) override;

signals:
    void postep(int pozycja);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;

private:
    bool Klawisz(int klawisz);
    std::string Typ_Wydruku() const;
    void Zamknij_Wybierak(bool z_kontem);
    std::vector<QWidget*> Kontrolki() const;

    Kontekst_Ksiegi& k_;
    Karta_Analityczna karta_;
    bool trwa_ = false;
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
    QProgressBar* pasek_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* drukuj_ = nullptr;
    QPushButton* eksport_ = nullptr;
    QPushButton* eksport_nowy_ = nullptr;
    QPushButton* kontr_ = nullptr;
    QPushButton* zpk_ = nullptr;
    QPushButton* zuk_ = nullptr;
    QPushButton* budz_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace ledger
