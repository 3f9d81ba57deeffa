#pragma once
// The window of a budget classification (TForm15 for the expenditures, TForm18 for the revenues):
// the dictionary list pattern's window (grid, navigator, "Typ Wydruku" with "&Drukuj", the two
// exports, "O&K" as a picker, "&Wyjście") with the classification's own controls on its panel:
//   - the search field MaskEdit16 ("rr-pppp-aa", yellow) and "&Szukaj" (BitBtn2), expenditures only;
//   - the plan copy button (BitBtn4, "K&opiuj Plan" / "&Kopiuj Plan") and its progress bar
//     (ProgressBar1, shown only while copying; the window's controls disabled meanwhile).
#include "core/dictionary_list_window.h"

#include <memory>

class QLineEdit;
class QProgressBar;

namespace budget_expenditures {

class Klasyfikacja;
struct Konfiguracja_Klasyfikacji;

class Okno_Klasyfikacji : public core::Okno_Listy_Slownika {
public:
    Okno_Klasyfikacji(core::TDataModule1& dm, const Konfiguracja_Klasyfikacji& k, QWidget* rodzic = nullptr);

    Klasyfikacja& Klasyfikacja_() { return *klasyfikacja_; }
    QLineEdit* Pole_Szukania() const { return szukaj_; }  // null without a search
    QProgressBar* Postep() const { return postep_; }

    // "&Szukaj" with the search field's text; the grid gets the focus.
    void Szukaj();
    // The plan copy with the progress bar, the window's controls disabled while it runs.
    void Kopiuj_Plan();
    // "O&K" of a picker: the caller's callback, then the window closes in every case.
    void OK();
    void Zamknij() override;

protected:
    std::unique_ptr<core::Edytor_Slownika> Utworz_Edytor() override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;

private:
    Klasyfikacja* klasyfikacja_;
    QLineEdit* szukaj_ = nullptr;
    QProgressBar* postep_ = nullptr;
    bool trwa_ = false;  // the copy runs
    bool zamkniety_ = false;  // the picker was closed by the callback of "O&K"
};

// Opens the window of that classification modally over `rodzic` and frees it when it closes.
void Otworz_Klasyfikacje(core::TDataModule1& dm, const Konfiguracja_Klasyfikacji& k, QWidget* rodzic);

}  // namespace budget_expenditures
