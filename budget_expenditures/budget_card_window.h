#pragma once
// The window of a budget record card over Karta_Budzetowa (budget_card.h): the expenditure card
// TForm45 and the revenue card TForm49 are this window with their configuration.
//
// Controls (objectName): Edit1 "Rozdział" (2), Edit3 "Paragraf" (4), Edit5 "Pozycja" (2, mode "A"
// only, label Label_Pozycja), Edit6 "Konto budżet", Edit7 "Analityka" (2, "99" = all, labels
// Label_Analityka and Label_Wszystkie "[99]-wszystkie", shown by Analityka_Konta), Edit4
// "od miesiąca" (1..12) and Edit2 "do miesiąca" (0..12) with their month names Label_Od and
// Label_Do, CheckBox2 "wg grupy" with Edit8 (0..9) and Label_Grupa "Grupa", RadioGroup1 (Portret
// ciągły, Pejzaż pojedynczy), CheckBox3 "Podgląd wydruku" (expenditures only), Label6 (the
// position's name), DBGrid1, DBNavigator1, ProgressBar1, and the buttons BitBtn1 "&Start",
// BitBtn2 "&Drukuj", BitBtn3 "&Budż [F12]", BitBtn4 "&Export Excel", BitBtn5 "E&xcel New"
// (expenditures only) and BitBtn6 "&Wyjście".
//
// Keys: the window sees them first. F12 opens the classification picker; Esc: the first after
// creation or after "&Start" puts the focus on Edit1, the next closes the card. While a build,
// print or export runs, the controls are disabled and Esc and the close are ignored.
#ifndef Q_MOC_RUN
#include "budget_expenditures/account_analytics.h"
#include "budget_expenditures/budget_card.h"
#include "core/picker.h"
#endif

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace budget_expenditures {

class Okno_Karty_Budzetowej : public QDialog, public core::Wywolujacy_Wybieraka {
    Q_OBJECT
public:
    Okno_Karty_Budzetowej(core::TDataModule1& dm, const Konfiguracja_Karty& k, QWidget* rodzic = nullptr);
    ~Okno_Karty_Budzetowej() override;

    Karta_Budzetowa& Karta() { return karta_; }
    bool Trwa() const { return trwa_; }
    int Licznik_Esc() const { return licznik_esc_; }
    QTableView* Siatka() const { return siatka_; }

    // The selection as the fields hold it now.
    Parametry_Karty Parametry() const;

    void Start();
    void Drukuj();
    void Eksport_Excel();
    void Eksport_Nowy();
    void Budz();
    void Esc();
    // Leaving the budget-account edit.
    void Wyjscie_Z_Konta();

    // The picker's O&K: chapter, paragraph and position into Edit1, Edit3, Edit5.
    void Wykonaj_WYD() override;
    void Wykonaj_Doc() override;
    void Fokus_Po_Wyjsciu() override;

    void done(int wynik) override;

signals:
    // Each progress report of a build, after the window has shown it.
    void postep(int pozycja);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;

private:
    bool Klawisz(int klawisz);
    void Przejmij_Wybor();
    void Pozycja_Wg_Trybu();
    std::vector<QWidget*> Kontrolki() const;
    std::string Typ_Wydruku() const;

    core::TDataModule1& dm_;
    const Konfiguracja_Karty& k_;
    Karta_Budzetowa karta_;
    Analityka_Konta analityka_;
    bool trwa_ = false;
    bool eksport_ = false;  // "E&xcel New" runs: the summary rows' document columns show empty
    int licznik_esc_ = 0;

    QLineEdit* rozdzial_ = nullptr;
    QLineEdit* paragraf_ = nullptr;
    QLineEdit* pozycja_ = nullptr;
    QLabel* etykieta_pozycji_ = nullptr;
    QLineEdit* konto_ = nullptr;
    QLineEdit* analityka_pole_ = nullptr;
    QLabel* etykieta_analityki_ = nullptr;
    QLabel* etykieta_wszystkie_ = nullptr;
    QSpinBox* od_ = nullptr;
    QSpinBox* do_ = nullptr;
    QLabel* nazwa_od_ = nullptr;
    QLabel* nazwa_do_ = nullptr;
    QCheckBox* wg_grupy_ = nullptr;
    QSpinBox* grupa_ = nullptr;
    QLabel* etykieta_grupy_ = nullptr;
    QWidget* typ_ = nullptr;
    std::vector<QRadioButton*> typy_;
    QCheckBox* podglad_ = nullptr;
    QLabel* nazwa_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QProgressBar* pasek_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* drukuj_ = nullptr;
    QPushButton* budz_ = nullptr;
    QPushButton* eksport_excel_ = nullptr;
    QPushButton* excel_new_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

// "Karta Ewidencji Wydatków Budżetowych Analitycznie" padded to 100, the system month, "20", year.
std::string Tytul_Karty_Budzetowej(const Konfiguracja_Karty& k, const core::Stan_Wspolny& stan);

}  // namespace budget_expenditures
