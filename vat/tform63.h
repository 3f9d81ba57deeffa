#pragma once
// TForm63 "Rejestr VAT": the VAT register of one register account for one month, opened from the
// VAT menu's "Rejestry VAT". Its logic is Licz_Rejestr_VAT over Tabela_Rejestru_VAT
// (vat_register_computation.h, vat_register_table.h); the window holds the controls.
//
// Ordinary mode (objectName): Edit1 "KONTO" with the register's name (Label2), Edit4 "za miesiąc"
// (0..12) with the month's name (Label4), BitBtn1 "&Start", BitBtn6 "&RejVAT [F12]" (the register
// list TForm13 as a picker, caller 63), BitBtn7 "&Wyjście", the grid DBGrid1 with DBNavigator1, and
// the print and export controls (BitBtn2 "&Drukuj(1)", BitBtn3 "Dr&ukuj(2)", RadioGroup1 "Format
// Wydruku", CheckBox1 "Wydruk mały", BitBtn4 "&Export Excel", BitBtn9 "E&xcel New", CheckBox2
// "Podgląd wydruku"), whose work is vat_register_outputs.h; "E&xcel New" serves the JPK mode too.
//
// JPK mode, CheckBox3 "Export do JPK_VAT": BitBtn5 "&Start JPK_VAT" (Eksport_JPK_VAT; while it
// runs the controls are disabled and Esc and the close box ignored), BitBtn8 "&Podgląd JPK_VAT", CheckBox4 "Pokaż błędy JPK_VAT" with the memo
// Memo1, and the declaration's controls (CheckBox5, Edit2 with Label5 and Label6, RadioGroup2,
// Panel3 with RadioGroup3 and RadioGroup4, Panel4 with RadioGroup5, Label7 and Edit3).
//
// The error list JPK_VAT.TXT and the folder JPK/ of the preview lie in the program folder, where
// the JPK writers put them.
//
// Esc: the first gives the grid the focus, any later one closes the window (the count is never
// reset). While "&Start" runs the controls are disabled and Esc and the close box are ignored.
#include "core/picker.h"
#include "vat/jpk_vat_export.h"
#include "vat/vat_register_computation.h"
#include "vat/vat_register_table.h"

#include <QDate>
#include <QDialog>

#include <filesystem>
#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

namespace core {
class TDataModule1;
}
namespace platform::memtable {
class TableModel;
}

namespace vat {

inline constexpr std::string_view Komunikat_Brak_Bledow_JPK_VAT = "Brak pliku błędów --> JPK_VAT.TXT";

class TForm63 : public QDialog, public core::Wywolujacy_Wybieraka {
public:
    static constexpr int Numer = 63;
    using Zegar = std::function<QDate()>;

    explicit TForm63(core::TDataModule1& dm, QWidget* rodzic = nullptr, Zegar zegar = {});
    ~TForm63() override;

    Tabela_Rejestru_VAT& Rejestr() { return rejestr_; }
    Licz_Rejestr_VAT& Obliczenie() { return licz_; }
    bool Trwa() const { return trwa_; }

    QLineEdit* Konto() const { return konto_; }
    QSpinBox* Miesiac() const { return miesiac_; }
    QTableView* Siatka() const { return siatka_; }
    QPlainTextEdit* Memo() const { return memo_; }
    QLabel* Etykieta(const char* nazwa) const;
    QPushButton* Przycisk(const char* nazwa) const;
    QCheckBox* Pole(const char* nazwa) const;
    QWidget* Kontrolka(const char* nazwa) const;

    // Called after each progress step has been shown (tests look at the window mid-run).
    std::function<void(int)> Na_Postep;

    void Start();               // "&Start"
    // "&Start JPK_VAT" (tform63_jpk.cpp): the month's JPK file of the form jpk.ini chooses.
    void Start_JPK();
    // Its clock (the run's one reading; the current moment when empty) and table of writers.
    std::function<QDateTime()> Zegar_JPK;
    Pisarze_JPK_VAT Pisarze_JPK = Pisarze_Programu();
    // The declaration's controls (tform63_declaration.cpp): the groups' click handlers, which only
    // show and hide (the writers read every group whatever is shown), and the controls as they
    // stand for the run's check.
    void RadioGroup2Click();
    void RadioGroup3Click();
    void RadioGroup5Click();
    Pola_Deklaracji Pola_Deklaracji_Okna() const;
    void Wybierz_Rejestr();     // "&RejVAT [F12]"
    void Esc();
    void Wyjscie();             // "&Wyjście"
    void Tryb_JPK(bool zaznaczony);      // "Export do JPK_VAT"
    void Pokaz_Bledy(bool zaznaczony);   // "Pokaż błędy JPK_VAT"
    void Podglad_JPK();                  // "&Podgląd JPK_VAT"
    // The register's prints and exports; each runs with the controls disabled and Esc and the
    // close box ignored. przycisk: 1 "&Drukuj(1)", 2 "Dr&ukuj(2)".
    bool Drukuj(int przycisk);
    void Eksport_Excel();                // "&Export Excel"
    void Excel_New();                    // "E&xcel New"
    // The chosen item of "Format Wydruku".
    std::string Format_Wydruku() const;
    // Leaving Edit1: the register's name beside it.
    void Opusc_Konto();
    // What every activation does: the captions (before the first build) and the focus.
    void Aktywacja();

    void Wykonaj_VAT() override;
    void Fokus_Po_Wyjsciu() override;

    void done(int wynik) override;

protected:
    bool event(QEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    std::vector<QWidget*> Kontrolki() const;
    void Polacz_Deklaracje();
    void Pokaz_Nazwe();
    void Uloz_Kolumny();
    bool Ma_Wybierak() const;

    core::TDataModule1& dm_;
    Zegar zegar_;
    std::filesystem::path folder_;
    Tabela_Rejestru_VAT rejestr_;
    Licz_Rejestr_VAT licz_;
    bool trwa_ = false;
    int licznik_esc_ = 0;

    QLineEdit* konto_ = nullptr;
    QLabel* nazwa_ = nullptr;
    QSpinBox* miesiac_ = nullptr;
    QLabel* nazwa_miesiaca_ = nullptr;
    QTableView* siatka_ = nullptr;
    platform::memtable::TableModel* model_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QProgressBar* pasek_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    std::vector<QWidget*> zwykle_;   // shown in the ordinary mode only
    std::vector<QWidget*> jpk_;      // shown in the JPK mode only
};

// The VAT menu's "Rejestry VAT": TForm63 shown modally over `rodzic` and freed.
void Otworz_TForm63(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace vat
