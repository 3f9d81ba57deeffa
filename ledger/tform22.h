#pragma once
// TForm22 "Bilans Otwarcia Systemu": the opening balance's list window on the dictionary list
// pattern (core/dictionary_list_window.h): the grid DBGrid1 (amounts empty when 0), the navigator
// DBNavigator1 with first, prior, next, last, delete, cancel and refresh, "&Przelicz" (BitBtn2),
// "D&rukuj" (BitBtn1), "&Export Excel" (BitBtn3), "E&xcel New" (BitBtn9) with "Podgląd wydruku"
// (CheckBox3), "BZ --> BO" (BitBtn4), the bar ProgressBar1 (shown while a run goes) and
// "&Wyjście" (BitBtn12). Enter opens the editor TForm23, Insert starts a new entry, Delete deletes
// one, Escape closes.
//
// "&Przelicz" and "BZ --> BO" run with every control disabled and Escape and closing ignored.
// "BZ --> BO" is enabled only while the list holds no entry and no load has completed since the
// window opened.
#include "core/dictionary_list_window.h"
#include "ledger/opening_balance.h"

#include <functional>
#include <vector>

class QProgressBar;

namespace ledger {

class TForm22 : public core::Okno_Listy_Slownika {
public:
    explicit TForm22(core::TDataModule1& dm, QWidget* rodzic = nullptr);

    Bilans_Otwarcia& Bilans() { return *bo_; }
    QProgressBar* Pasek() const { return pasek_; }
    bool Trwa() const { return trwa_; }

    Bilans_Otwarcia::Wynik_Przeliczenia Przelicz();
    bool Wczytaj_BZBO();
    // "BZ --> BO" follows the list (after every load of it).
    void Odswiez_Import();

    // Told each position of the bar while a run goes, after the window has shown it.
    std::function<void(int postep)> Przy_Postepie;

    void done(int wynik) override;

protected:
    std::unique_ptr<core::Edytor_Slownika> Utworz_Edytor() override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;

private:
    // What a run disables: the grid, the navigator, every button and check box.
    std::vector<QWidget*> Kontrolki() const;
    void Postep(int pozycja);

    Bilans_Otwarcia* bo_;
    QProgressBar* pasek_ = nullptr;
    bool trwa_ = false;
};

// Opens TForm22 modally over `rodzic` and frees it (the technical functions menu's entry).
void Otworz_TForm22(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace ledger
