#pragma once
// TForm38 "Zestawienie Obrotów i Sald": the trial balance window over Zestawienie_Obrotow_I_Sald
// (trial_balance.h) and its print and exports (trial_balance_output.h).
//
// Controls (objectName): the bounds Edit1 "od Konta" and Edit2 "do Konta", the mask Edit3 "wzór",
// the month SpinEdit1 "Miesiąc" with its name (LabelMiesiaca), CheckBox1 "Zakres m-cy" with
// SpinEdit2 "od m-ca" and SpinEdit3 "do m-ca", CheckBox2 "Z Nazwą Konta", RadioGroup1
// "Format Wydruku", CheckBox3 "Wydruk mały", CheckBox4 "Podgląd wydruku", the grid DBGrid1 with
// DBNavigator1, LabelPersaldo, ProgressBar1, and the buttons BitBtn1 "&Start", BitBtn2 "&Drukuj",
// BitBtn3 "&Export Excel", BitBtn4 "E&xcel New", BitBtn5 "&Kontr [F9]", BitBtn6 "Z&PK [F10]",
// BitBtn7 "Z&UK [F11]", BitBtn8 "&Budż [F12]" and BitBtn9 "&Wyjście". The files: CheckBox5
// "Export do JPK_KR" (the JPK_KR mode), BitBtn10 "&Start JPK_KR", BitBtn11 "Test  JPK_KR",
// CheckBox6 "Pokaż błędy JPK_KR" with its read-only pane Memo1, and BitBtn12 "&Twórz BZ->BO".
//
// Keys: Enter anywhere opens the analytic card of the current row (as does a double-click on a
// row); F9..F12 the pickers; Esc closes. While a computation, print or export runs, every control
// is disabled and Esc and the window's close are ignored.
#ifndef Q_MOC_RUN
#include "ledger/trial_balance.h"
#endif

#include "ledger/picker_window.h"

#include <QDateTime>

#include <filesystem>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace platform::memtable {
class TableModel;
}

namespace ledger {

class TForm38 : public Okno_Z_Wybierakami {
    Q_OBJECT
public:
    static constexpr int Numer = 38;

    explicit TForm38(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm38() override;

    Zestawienie_Obrotow_I_Sald& Zestawienie() { return zestawienie_; }
    QTableView* Siatka() const { return siatka_; }

    // The inputs as they stand.
    Parametry_Zestawienia Parametry() const;
    std::string Format_Wydruku() const;

    // Activation: the account check's dictionaries, the focus on "&Start".
    void Aktywuj() override;
    void Start() override;
    void Drukuj() override;
    void Eksport_Excel() override;
    void Eksport_Nowy() override;
    // "&Start JPK_KR": the preparation for the system month, then the file.
    void Start_JPK_KR();
    // "Test  JPK_KR": the file from the rows as shown, under the test run's name.
    void Test_JPK_KR();
    // "&Twórz BZ->BO": BZBO.TXT from the statement shown.
    void Tworz_BZ_BO();
    // Where JPK/, JPK_KR.TXT and BZBO.TXT go: the program folder unless a test says otherwise.
    std::filesystem::path Folder_Programu;
    // The clock of the JPK_KR file (its creation time and the date in its name).
    std::function<QDateTime()> Zegar = [] { return QDateTime::currentDateTime(); };

    // Enter or a double-click: the analytic card of the current row; this window hides meanwhile.
    void Otworz_Karte();

protected:
    // Keys and clicks that belong to something else never open the card: Enter on a focused
    // button presses that button, a held Enter's repeats open nothing, and a double-click counts
    // only when its first press was on this window's grid (the rest of a double-click on the card's
    // "&Wyjście" lands here once the card has closed).
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

    // Picker callbacks: none takes a value over; each closes the picker and focuses "&Start".
    void Wykonaj_Roz() override;
    void Wykonaj_ZPK() override;
    void Wykonaj_ZPUK() override;
    void Wykonaj_WYD() override;
    void Fokus_Po_Wyjsciu() override;

private:
    bool Klawisz(int klawisz) override;
    std::vector<QWidget*> Kontrolki() const override;
    void Przy_Zamknieciu() override;
    void Zakres_Zmieniony();
    void Tryb_JPK_Zmieniony();
    void Pokaz_Bledy_JPK();
    void Po_Zapisie_JPK();
    void Zamknij_Wybierak();

    Zestawienie_Obrotow_I_Sald zestawienie_;
    platform::memtable::TableModel* model_ = nullptr;

    QLineEdit* od_ = nullptr;
    QLineEdit* do_ = nullptr;
    QLineEdit* wzor_ = nullptr;
    QSpinBox* miesiac_ = nullptr;
    QLabel* nazwa_miesiaca_ = nullptr;
    QCheckBox* zakres_ = nullptr;
    QLabel* od_mca_etykieta_ = nullptr;
    QLabel* do_mca_etykieta_ = nullptr;
    QSpinBox* od_mca_ = nullptr;
    QSpinBox* do_mca_ = nullptr;
    QCheckBox* z_nazwa_ = nullptr;
    QGroupBox* format_ = nullptr;
    std::vector<QRadioButton*> formaty_;
    QCheckBox* maly_ = nullptr;
    QCheckBox* podglad_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QLabel* persaldo_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
    std::vector<QLabel*> etykiety_;  // od Konta, do Konta, wzór, Miesiąc
    QCheckBox* tryb_jpk_ = nullptr;
    QPushButton* start_jpk_ = nullptr;
    QPushButton* test_jpk_ = nullptr;
    QCheckBox* bledy_jpk_ = nullptr;
    QPlainTextEdit* panel_bledow_ = nullptr;
    QPushButton* bzbo_ = nullptr;
    bool nacisnieto_siatke_ = false;  // a mouse press on the grid since the window came back
};

}  // namespace ledger
