#pragma once
// TForm50 "Zestawienie Obrotów i Sald": the revenue turnover-and-balance statement over
// Zestawienie_Dochodow (revenue_statement.h), opened by the revenues menu in mode "A" or "S".
//
// Controls (objectName): Edit4 "Miesiąc" (1..12) with its month name Label_Miesiac, Edit6
// "Konto budżet", Edit7 "Analityka" (2, labels Label_Analityka and Label_Wszystkie
// "[99]-wszystkie", shown by Analityka_Konta), Edit3 + Edit5 "Roz+Par pocz" (chapter 2, paragraph
// 4), Edit1 + Edit2 "Roz+Par końc", CheckBox2 "wg grupy" with Edit8 (0..9) and Label_Grupa,
// CheckBox1 "Bez Przekazania", CheckBox3 "Międzysumy", CheckBox26 "Wybór Parametrów" and
// CheckBox118 "Wykluczenia" (mode "S" only), CheckBox122 "Narastająco"/"Miesięcznie", CheckBox121
// "bez grafiki"/"z grafiką", CheckBox4 "RB-27 Samorządowe", RadioGroup1 "Format Wydruku",
// PageControl1 with TabSheet1..TabSheet10 (each a bank account's page: its box CheckBoxKonto<k>,
// its groups CheckBoxGr<k>_0..9), Memo1 (the exclusion list) under Label_Wykluczenia
// "Konto;Gr;Rozdz;Parag", DBGrid1, DBNavigator1, ProgressBar1, and the buttons BitBtn1 "&Start",
// BitBtn2 "&Drukuj", BitBtn7 "&Rb-27", BitBtn4 "&Export Excel", BitBtn8 "&XML-Export", BitBtn11
// "&Podgląd RB-27.XML", BitBtn3 "&Budż [F12]", BitBtn6 "&Wyjście".
//
// F12 opens the revenue classification as a picker (caller 50); its O&K only closes it and puts
// the focus on Edit3. Esc and "&Wyjście" close the window. While a build, print or export runs
// the controls are disabled and Esc and the close are ignored.
#ifndef Q_MOC_RUN
#include "budget_expenditures/account_analytics.h"
#include "budget_expenditures/budget_account_page.h"
#include "budget_revenues/revenue_statement.h"
#include "core/picker.h"
#endif

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace core {
class TDataModule1;
}

namespace budget_revenues {

class TForm50 : public QDialog, public core::Wywolujacy_Wybieraka {
    Q_OBJECT
public:
    static constexpr int Numer = 50;
    explicit TForm50(core::TDataModule1& dm, QWidget* rodzic = nullptr);
    ~TForm50() override;

    // What the RB-27S package reads: the last statement's rows with all their fields, and the two
    // boxes' states (Zestawienie().miesiecznie, Zestawienie().z_grafika).
    Zestawienie_Dochodow& Zestawienie() { return zestawienie_; }
    const Zestawienie_Dochodow& Zestawienie() const { return zestawienie_; }
    bool Trwa() const { return trwa_; }
    QTableView* Siatka() const { return siatka_; }

    // The selection as the controls hold it now.
    Parametry_Zestawienia_Dochodow Parametry() const;

    void Start();
    void Drukuj();
    void Rb27();
    void Eksport_Excel();
    void XML_Eksport();
    void Podglad_XML();
    void Budz();
    // Leaving "Konto budżet".
    void Wyjscie_Z_Konta();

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
    void Grupa_Wg_Pola();
    void Wybor_Parametrow_Zmieniony();
    void Wykluczenia_Zmienione();
    std::vector<QWidget*> Kontrolki() const;
    std::string Format_Wydruku() const;

    core::TDataModule1& dm_;
    Zestawienie_Dochodow zestawienie_;
    budget_expenditures::Analityka_Konta analityka_;
    bool trwa_ = false;
    bool syntetycznie_ = false;

    QSpinBox* miesiac_ = nullptr;
    QLabel* nazwa_miesiaca_ = nullptr;
    QLineEdit* konto_ = nullptr;
    QLineEdit* analityka_pole_ = nullptr;
    QLabel* etykieta_analityki_ = nullptr;
    QLabel* etykieta_wszystkie_ = nullptr;
    QLineEdit* rozdzial_od_ = nullptr;
    QLineEdit* paragraf_od_ = nullptr;
    QLineEdit* rozdzial_do_ = nullptr;
    QLineEdit* paragraf_do_ = nullptr;
    QCheckBox* wg_grupy_ = nullptr;
    QSpinBox* grupa_ = nullptr;
    QLabel* etykieta_grupy_ = nullptr;
    QCheckBox* bez_przekazania_ = nullptr;
    QCheckBox* miedzysumy_ = nullptr;
    QCheckBox* wybor_ = nullptr;
    QCheckBox* wykluczenia_ = nullptr;
    QCheckBox* miesiecznie_ = nullptr;
    QCheckBox* grafika_ = nullptr;
    QCheckBox* samorzadowe_ = nullptr;
    QWidget* format_ = nullptr;
    std::vector<QRadioButton*> formaty_;
    QTabWidget* strony_ = nullptr;
    std::vector<budget_expenditures::Strona_Konta_Budzetowego*> strony_kont_;
    int uzyte_strony_ = 0;
    QPlainTextEdit* lista_ = nullptr;
    QLabel* naglowek_listy_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QProgressBar* pasek_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* drukuj_ = nullptr;
    QPushButton* rb27_ = nullptr;
    QPushButton* eksport_excel_ = nullptr;
    QPushButton* xml_ = nullptr;
    QPushButton* podglad_ = nullptr;
    QPushButton* budz_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

// "Zestawienie Obrotów i Sald Dochodów Budżetowych Analitycznie" padded to 100, the system month,
// "20", year.
std::string Tytul_TForm50(const core::Stan_Wspolny& stan);

// The revenues menu's "Zest.Obr.i Sald ...": TForm50 shown modally over `rodzic` and freed.
void Otworz_TForm50(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_revenues
