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
#include <QDialog>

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

    void OK();
    void reject() override;  // "&Anuluj" and Escape

protected:
    Lista_Slownika& lista_;

private:
    QPushButton* ok_ = nullptr;
    QPushButton* anuluj_ = nullptr;
};

}  // namespace core
