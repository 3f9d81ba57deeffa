#pragma once
// TForm20 "Kartoteka Oznaczeń Dokumentów": the document types (document_types.h) in the window of
// the dictionary list pattern, with the print layouts ("Portret ciągły", "Pejzaż pojedynczy"),
// "&Export Excel" and "E&xcel New" (five columns). Its editor is TForm21.
//
// The registration opens it as its document-type picker with Tryb_Wyboru set, its window number
// or not: "O&K" shows, the list stands on the type typed in the registration's document-type
// edit, and OK always hands the current type to the registration's Wykonaj_Dok. Exit and Escape
// move no focus in the caller and re-read nothing; closing only sets Nr_Wywolujacego to 0.
#include "core/dictionary_list_window.h"

class QWidget;

namespace core {

class Kartoteka_Oznaczen;
class TDataModule1;

class TForm20 : public Okno_Listy_Slownika {
public:
    explicit TForm20(TDataModule1& dm, QWidget* rodzic = nullptr);
    ~TForm20() override;

    Kartoteka_Oznaczen& Kartoteka() { return *kartoteka_; }

    void done(int wynik) override;

protected:
    std::unique_ptr<Edytor_Slownika> Utworz_Edytor() override;

private:
    Kartoteka_Oznaczen* kartoteka_;
};

// Opens TForm20 modally over `rodzic` and frees it when it closes (the dictionary menu's entry).
void Otworz_TForm20(TDataModule1& dm, QWidget* rodzic);

}  // namespace core
