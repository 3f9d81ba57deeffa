#pragma once
// TForm46 "Zestawienie Obrotów i Sald": the analytic statement of budget expenditures for one
// month (expenditure_statement.h), opened by the expenditures menu's "Zest.Obr.i Sald Analitycznie".
//
// Controls (objectName): Edit4 the month (1..12) with its name Label_Miesiaca; Edit6 "Konto
// budżet"; Edit7 "Analityka" (2, "99" = all, labels Label_Analityka and Label_Wszystkie
// "[99]-wszystkie", shown by Analityka_Konta); Edit3 (2) and Edit5 (4) under "Roz+Par pocz", Edit1
// (2) and Edit2 (4) under "Roz+Par końc"; CheckBox1 "Bez Zasilenia"; CheckBox2 "wg grupy" with Edit8
// (0..9) and Label_Grupa "Grupa"; RadioGroup1 "Format Wydruku" ("A4 ", "A3 ciągły", "A3
// pojedynczy"); CheckBox120 "Podgląd wydruku"; ProgressBar1; DBGrid1 with DBNavigator1; the buttons
// BitBtn1 "&Start", BitBtn2 "&Drukuj", BitBtn3 "&Budż [F12]", BitBtn4 "&Export Excel", BitBtn5
// "E&xcel New" and BitBtn6 "&Wyjście".
//
// Keys: the window sees them first; Esc closes it, F12 opens the classification picker (caller
// 46), whose "O&K" copies nothing and puts the focus on Edit3. While a build, print or export runs
// the controls are disabled and Esc and the close are ignored.
#ifndef Q_MOC_RUN
#include "budget_expenditures/account_analytics.h"
#include "budget_expenditures/expenditure_statement.h"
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

namespace core {
class TDataModule1;
}

namespace budget_expenditures {

class TForm46 : public QDialog, public core::Wywolujacy_Wybieraka {
    Q_OBJECT
public:
    static constexpr int Numer = 46;
    explicit TForm46(core::TDataModule1& dm, QWidget* rodzic = nullptr);
    ~TForm46() override;

    Zestawienie_Wydatkow& Zestawienie() { return zestawienie_; }
    bool Trwa() const { return trwa_; }
    QTableView* Siatka() const { return siatka_; }

    // The selection as the fields hold it now.
    Parametry_Zestawienia_Wydatkow Parametry() const;
    Format_Zestawienia_Wydatkow Format() const;

    void Start();
    void Drukuj();
    void Eksport_Excel();
    void Eksport_Nowy();
    void Budz();
    // Leaving the budget-account edit.
    void Wyjscie_Z_Konta();

    // The picker's O&K: the picker closes; nothing is copied.
    void Wykonaj_WYD() override;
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
    void Czytaj_Przy_Otwarciu();
    void Pokaz_Analityke(bool widoczna);
    std::vector<QWidget*> Kontrolki() const;

    core::TDataModule1& dm_;
    Zestawienie_Wydatkow zestawienie_;
    Analityka_Konta analityka_;
    bool trwa_ = false;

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
    QCheckBox* bez_zasilenia_ = nullptr;
    QCheckBox* wg_grupy_ = nullptr;
    QSpinBox* grupa_ = nullptr;
    QLabel* etykieta_grupy_ = nullptr;
    QWidget* format_ = nullptr;
    std::vector<QRadioButton*> formaty_;
    QCheckBox* podglad_ = nullptr;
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

// The menu's "Zest.Obr.i Sald Analitycznie": TForm46 shown modally over `rodzic` and freed.
void Otworz_TForm46(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_expenditures
