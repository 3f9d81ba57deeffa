#pragma once
// TForm25 "Kartoteka Dzienników": the journal register (journal_register.h) in the window of the
// dictionary list pattern: the grid (TYPR, NAZW, KONR, BLOK), a navigator with first, prior,
// next, last, delete, cancel and refresh, "&Nowy" (BitBtn1) and "&Wyjście". "&Nowy" and the
// Insert key add a journal at once and stand on it; the operator then names it in the editor
// (TForm26), opened with Enter or a double-click. The books-closed rule does not bind it.
#include "core/dictionary_list_window.h"

class QWidget;

namespace core {

class Kartoteka_Dziennikow;
class TDataModule1;

class TForm25 : public Okno_Listy_Slownika {
public:
    explicit TForm25(TDataModule1& dm, QWidget* rodzic = nullptr);

    Kartoteka_Dziennikow& Kartoteka() { return *kartoteka_; }
    // "&Nowy" and Insert; the grid gets the focus.
    void Nowy();

protected:
    std::unique_ptr<Edytor_Slownika> Utworz_Edytor() override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    Kartoteka_Dziennikow* kartoteka_;
};

// Opens TForm25 modally over `rodzic` and frees it when it closes (the technical menu's entry).
void Otworz_TForm25(TDataModule1& dm, QWidget* rodzic);

}  // namespace core
