#pragma once
// The editor of a dictionary list (TForm6 for the chart of accounts, TForm5, TForm10, ... for the
// others): one labelled edit per column of the description that has an editor label, limited to
// the column's width, upper-casing as typed where the column asks for it (Polish letters
// included), and the buttons "O&K" (BitBtn1) and "&Anuluj" (BitBtn2). It edits the list's current
// row, or the row started with Insert. Edits are named after their columns (objectName "KONTO").
//
// OK hands what was typed to Lista_Slownika::Zapisz: saved, the editor closes; refused with a
// reason, it stays open with what was typed; nothing savable (books closed), it closes. "&Anuluj"
// and Escape close it without saving.
#include "core/dictionary_list.h"

#include <QDialog>

#include <map>
#include <string>
#include <string_view>

class QLineEdit;
class QPushButton;

namespace core {

class Lista_Slownika;

class Edytor_Slownika : public QDialog {
public:
    explicit Edytor_Slownika(Lista_Slownika& lista, QWidget* rodzic = nullptr);

    QLineEdit* Pole(std::string_view kolumna) const;  // null when the column has no edit
    QPushButton* Przycisk_OK() const { return ok_; }
    QPushButton* Przycisk_Anuluj() const { return anuluj_; }

    // OK: what was typed, to Lista_Slownika::Zapisz. A dictionary whose save reads its edits
    // otherwise (the budget classifications sum their groups first) does it here.
    virtual void OK();
    void reject() override;  // "&Anuluj" and Escape

protected:
    // What the edits hold, column -> text.
    Wartosci Wpisane() const;
    // How Zapisz ended: closes the editor, or leaves it open on what was typed.
    void Po_Zapisie(Wynik_Zapisu wynik);

    Lista_Slownika& lista_;

private:
    std::map<std::string, QLineEdit*, std::less<>> pola_;  // column -> its edit
    QPushButton* ok_ = nullptr;
    QPushButton* anuluj_ = nullptr;
};

}  // namespace core
