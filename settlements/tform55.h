#pragma once
// TForm55 "Zestawienie Obrotów i Sald" of the settlement accounts: the window over
// Zestawienie_Rozrachunkow (balance_statement.h), its prints and exports
// (balance_statement_output.h) and the balance confirmation notes (balance_note.h).
//
// Controls (objectName): Edit1 "Konto" with the account's name Label6; the balance bounds
// MaskEdit1 and MaskEdit2 with "<= saldo <=" between them; CheckBox1 "PerSaldo"; CheckBox2
// "Zakres" with "od Nr" MaskEdit3 and "do Nr" MaskEdit4 (shown only while it is ticked);
// RadioGroup1 "Format Wydruku"; CheckBox4 "Podgląd wydruku"; ProgressBar1; the grid DBGrid1 with
// DBNavigator1 (first, previous, next, last, delete); the buttons BitBtn1 "&Start", BitBtn2
// "&Drukuj", BitBtn3 "D&rukuj Salda", BitBtn6 "&Nota Saldowa", BitBtn4 "&Export Excel", BitBtn5
// "E&xcel New", BitBtn7 "&ZPK [F10]" and BitBtn8 "&Wyjście".
//
// The window sees every key before its controls: Enter, wherever the focus is, opens the
// settlement card of the current row (as does a double-click on a row), F10 the chart of accounts
// as a picker, Esc closes. While a computation, print or export runs, the controls are disabled and
// Esc and the close box are ignored.
#ifndef Q_MOC_RUN
#include "core/run_dialog.h"
#include "core/picker.h"
#include "settlements/balance_note.h"
#include "settlements/balance_statement.h"
#include "settlements/settlements_menu.h"
#endif

#include <QDialog>

#include <filesystem>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace core {
class Nawigator_Slownika;
}

namespace settlements {

class TForm55 : public core::Okno_Z_Przebiegiem, public core::Wywolujacy_Wybieraka {
    Q_OBJECT
public:
    static constexpr int Numer = 55;

    explicit TForm55(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic = nullptr);
    ~TForm55() override;

    Zestawienie_Rozrachunkow& Zestawienie() { return zestawienie_; }
    QTableView* Siatka() const { return siatka_; }
    core::Nawigator_Slownika* Nawigator() const { return nawigator_; }
    QPushButton* Przycisk(const char* nazwa) const;
    bool Trwa() const { return trwa_; }
    // The five lines of nota.ini read by the last "&Nota Saldowa".
    const Tresc_Noty& Tresc() const { return tresc_noty_; }

    // The inputs as they stand.
    Parametry_Zestawienia_Rozrachunkow Parametry() const;
    std::string Format_Wydruku() const;

    // Where nota.ini is kept: the program folder unless a test says otherwise.
    std::filesystem::path Folder_Programu;

    void Start();
    void Drukuj();
    void Drukuj_Salda();
    void Nota_Saldowa();
    void Eksport_Excel();
    void Eksport_Nowy();
    void ZPK();
    // Enter or a double-click: the settlement card of the current row; this window hides meanwhile.
    void Otworz_Karte();
    // Leaving Edit1: the account check; leaving MaskEdit3 or MaskEdit4: the code's normal form.
    void Opusc_Konto();
    void Opusc_Kod(QLineEdit* pole);

    void Wykonaj_ZPK() override;
    void Fokus_Po_Wyjsciu() override;


signals:
    // Each progress report of a computation, after the window has shown it.
    void postep(int pozycja);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    bool Klawisz(int klawisz);
    std::vector<QWidget*> Kontrolki() const;
    void W_Przebiegu(const std::function<void()>& praca);
    void Zakres_Zmieniony();

    Kontekst_Rozrachunkow& k_;
    Zestawienie_Rozrachunkow zestawienie_;
    Tresc_Noty tresc_noty_;
    bool sprawdzanie_ = false;
    bool nacisnieto_siatke_ = false;  // a mouse press on the grid since the window came back

    QLineEdit* konto_ = nullptr;
    QLabel* nazwa_ = nullptr;
    QLineEdit* od_salda_ = nullptr;
    QLineEdit* do_salda_ = nullptr;
    QCheckBox* per_saldo_ = nullptr;
    QCheckBox* zakres_ = nullptr;
    QLabel* od_nr_etykieta_ = nullptr;
    QLabel* do_nr_etykieta_ = nullptr;
    QLineEdit* od_nr_ = nullptr;
    QLineEdit* do_nr_ = nullptr;
    QWidget* format_ = nullptr;
    std::vector<QRadioButton*> formaty_;
    QCheckBox* podglad_ = nullptr;
    QProgressBar* pasek_ = nullptr;
    QTableView* siatka_ = nullptr;
    core::Nawigator_Slownika* nawigator_ = nullptr;
    std::vector<QPushButton*> przyciski_;
};

// The menu's opener: creates the window, shows it modally and frees it.
void Otworz_TForm55(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic);

}  // namespace settlements
