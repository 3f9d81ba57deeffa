#pragma once
// TForm68 "Statystyka": the positions of one of three statistical statements (RadioGroup1 "Nr
// Zestawienia") in DBGrid1 with DBNavigator1 (LP and TYTUL edited in place, KWK computed), the
// month SpinEdit1 with its name LabelMiesiaca, CheckBox1 "Podgląd wydruku", CheckBox2 "Dodaj
// CIT-8/O", ProgressBar1 and the buttons BitBtn1 "&Start", BitBtn2 "&Konta" (the rule editor
// TForm69), BitBtn3 "&Drukuj", BitBtn4 "E&xcel New", BitBtn5 "Export do pliku", BitBtn6 "Import z
// pliku", BitBtn7 "Raporty Excel", BitBtn8 "Raporty Word", BitBtn9 "Export do CIT-8", BitBtn10
// "Pomoc" and BitBtn11 "&Wyjście" (Esc does the same). While "&Start" runs the controls are
// disabled and Esc and the close are ignored.
//
// Opening the window or choosing a statement sets that statement's stored amounts to 0. The
// window remembers whether its table holds the amounts of its own last "&Start" of the chosen
// statement; only then does "Export do CIT-8" write the declaration, from the window's amounts.
#ifndef Q_MOC_RUN
#include "core/run_dialog.h"
#include "ledger/ledger_context.h"
#include "ledger/statistics.h"
#include "platform/memtable/table.h"
#endif

#include <QDialog>

#include <QDate>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace core {
class Nawigator_Slownika;
}
namespace platform::memtable {
class TableModel;
}

namespace ledger {

inline constexpr std::string_view Komunikat_Nie_Przeliczone =
    "Kwoty zestawienia nie są przeliczone, naciśnij [Start] przed eksportem do CIT-8 ... !!!";

// "Zestawienie Statystyczne " filled with blanks to 100 characters, then the name of the system
// month, "20" and the two-digit year.
std::string Tytul_Statystyki(const core::Stan_Wspolny& stan);

class TForm68 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    explicit TForm68(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm68() override;

    // The positions as the grid shows them: LP, TYTUL, KWK (and the hidden number and title the
    // row was last saved under, null for a row not saved yet).
    platform::memtable::Table& Pozycje() { return pozycje_; }
    platform::memtable::TableModel* Model() const { return model_; }
    QTableView* Siatka() const { return siatka_; }
    QSpinBox* Miesiac() const { return miesiac_; }
    QCheckBox* Podglad() const { return podglad_; }
    QCheckBox* Zalacznik() const { return zalacznik_; }
    QRadioButton* Wybor(int nr) const { return wybor_[nr - 1]; }
    QPushButton* Przycisk(int numer) const { return przyciski_[numer - 1]; }
    int Numer() const { return nr_; }
    bool Trwa() const { return trwa_; }
    // The table holds the amounts of this window's last "&Start" of the chosen statement.
    bool Przeliczone() const { return przeliczone_; }
    // The program folder (STAT/, OFFICE/, CIT/, the help document); tests point it elsewhere.
    void Ustaw_Folder(std::filesystem::path folder) { folder_ = std::move(folder); }
    // Today for the names of the files written.
    std::function<QDate()> Dzisiaj;
    // Wraps the turnover sums "&Start" reads (tests inject a failing read through it).
    void Ustaw_Opakowanie_Sum(Opakowanie_Sum_Reguly opakowanie) { opakowanie_ = std::move(opakowanie); }

    // RadioGroup1: the statement's stored amounts set to 0, its positions loaded.
    void Wybierz_Zestawienie(int nr);
    // "&Start": true when the computation was committed; a failure is shown and changes nothing.
    bool Start();
    // "&Konta": the rule editor on the current saved position (a pending row is posted first).
    void Konta();
    bool Drukuj();
    std::optional<std::filesystem::path> Eksportuj();
    // "Export do pliku", "Import z pliku": true when the files were written / read in.
    bool Eksportuj_Do_Pliku();
    bool Importuj_Z_Pliku();
    void Raporty_Excel();
    void Raporty_Word();
    // Either of them: the filled copy written, or none.
    std::optional<std::filesystem::path> Wypelnij_Szablon(bool word);
    // "Export do CIT-8": true when the file was written.
    bool Eksportuj_CIT8();
    bool Pomoc();
    // The navigator's buttons.
    void Nawigacja(int akcja);
    // Reads the chosen statement's positions into the grid (the amounts as stored).
    void Czytaj_Pozycje();
    // The grid's save of a posted row; false when the database refused it (the row stays typed).
    bool Zapisz_Wiersz(int wiersz);
    // The navigator's delete: asks, then removes the position and its rules.
    bool Usun_Biezaca();
    // The current position's number, when the row is saved.
    std::optional<std::int64_t> Biezace_Lp() const;


signals:
    // Each progress step of "&Start", after the bar moved (tests look at the controls then).
    void postep();

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    void Wypelnij(const std::vector<Pozycja_Zestawienia>& pozycje);

    Kontekst_Ksiegi& k_;
    platform::memtable::Table pozycje_;
    platform::memtable::TableModel* model_ = nullptr;
    int nr_ = 1;
    bool przeliczone_ = false;
    std::filesystem::path folder_;
    Opakowanie_Sum_Reguly opakowanie_;
    QTableView* siatka_ = nullptr;
    core::Nawigator_Slownika* nawigator_ = nullptr;
    QRadioButton* wybor_[3] = {};
    QSpinBox* miesiac_ = nullptr;
    QLabel* nazwa_ = nullptr;
    QCheckBox* podglad_ = nullptr;
    QCheckBox* zalacznik_ = nullptr;
    QProgressBar* pasek_ = nullptr;
    QPushButton* przyciski_[11] = {};
};

}  // namespace ledger
