#pragma once
// TForm80 "Edycja Paczki Przelewów": the header of the package current in the list. One edit per
// column (objectName the column's name, width the column's): KOD, NAZWA, OPIS1, OPIS2, AUTOR,
// DATAP, ZMIANA, TERMIN; the focus starts on the name.
//
// "O&K" (BitBtn2) saves and closes; "&Anuluj" (BitBtn1) and Esc close without saving; Ctrl+S saves
// and stays. Page Down and Page Up, and the navigator's moves, first save what was changed as Ctrl+S
// does and move only when that save went through. A refused or failed save keeps the editor open
// with what was typed.
#include "core/dictionary_description.h"

#include <QDialog>

#include <string_view>

class QLineEdit;
class QPushButton;

namespace core {
class Nawigator_Slownika;
}

namespace settlements {

class Lista_Paczek;

class TForm80 : public QDialog {
    Q_OBJECT
public:
    explicit TForm80(Lista_Paczek& lista, QWidget* rodzic = nullptr);

    QLineEdit* Pole(std::string_view kolumna) const;

    void BitBtn2Click();  // "O&K"
    bool Zapisz();        // Ctrl+S; true when saved (or nothing to save)
    // Page Down / Page Up and the navigator's moves: a save of the changes, then the move.
    void Przejdz(core::Akcja_Nawigatora akcja);

protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    void Wypelnij();
    core::Wartosci Wpisane() const;

    Lista_Paczek& lista_;
    core::Nawigator_Slownika* DBNavigator1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
};

}  // namespace settlements
