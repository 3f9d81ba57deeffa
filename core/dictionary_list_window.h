#pragma once
// The window of every list of the dictionary list pattern: the grid (DBGrid1) over the list's
// in-memory table, the navigator (DBNavigator1), a panel for the dictionary's own controls, and
// the controls its description asks for: the print layouts (RadioGroup1) and "&Drukuj" (BitBtn1),
// the account range of the print ("Zakres Kont ", CheckBox1, "od" Edit3, "do" Edit1),
// "&Export Excel" (BitBtn3), "E&xcel New" (BitBtn9) with "Podgląd wydruku" (CheckBox3), "O&K"
// (BitBtn6, picker mode only) and "&Wyjście" (BitBtn12).
//
// Keys: Enter opens the editor, Insert starts a new row, Delete deletes the current row (the
// three only while the focus is not in a text edit), Escape closes. A double-click opens the
// editor too. When the window is activated the grid gets the focus, the OK button follows the
// picker mode and the navigator is hidden while the books are closed.
//
// As a picker it is the Wybierak its caller reads in its callback (picker.h); closing it runs
// the caller's focus step after Exit or Escape and the protocol's closing step.
#include "core/dictionary_list.h"
#include "core/picker.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string_view>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;

namespace platform::memtable {
class TableModel;
}

namespace core {

class Edytor_Slownika;
class Nawigator_Slownika;
class TDataModule1;

class Okno_Listy_Slownika : public QDialog, public Wybierak {
public:
    // Opens the list (its failure shown, the list then empty).
    Okno_Listy_Slownika(std::unique_ptr<Lista_Slownika> lista, QWidget* rodzic = nullptr);
    ~Okno_Listy_Slownika() override;

    Lista_Slownika& Lista() { return *lista_; }
    QTableView* Siatka() const { return siatka_; }
    Nawigator_Slownika* Nawigator() const { return nawigator_; }
    QPushButton* Przycisk(std::string_view nazwa) const;

    // Enter (z_klawisza) or a double-click: the editor on the current row, then back to the list.
    void Otworz_Edytor(bool z_klawisza);
    void Wstaw();
    void Usun();
    void Drukuj();
    void Wybierz();  // "O&K" of a picker
    // The print layout chosen (item of RadioGroup1) and the range, when ticked.
    int Wybrany_Wydruk() const;
    std::optional<Zakres_Wydruku> Zakres() const;

    // Activation: grid focus, OK by the picker mode, navigator by the books-closed rule.
    void Aktywuj();

    // Wybierak
    const platform::memtable::Table& Tabela() const override;
    void Zamknij() override;

    void done(int wynik) override;

protected:
    // The dictionary's editor (TForm6 for the chart of accounts).
    virtual std::unique_ptr<Edytor_Slownika> Utworz_Edytor();
    // Where a dictionary puts its own controls (the chart of accounts: its search).
    QHBoxLayout* Panel() const { return panel_; }

    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;
    bool event(QEvent* zdarzenie) override;

private:
    void Akcja(Akcja_Nawigatora akcja);
    void Odswiez_Nawigator();
    void Zakoncz();

    std::unique_ptr<Lista_Slownika> lista_;
    platform::memtable::TableModel* model_ = nullptr;
    QTableView* siatka_ = nullptr;
    Nawigator_Slownika* nawigator_ = nullptr;
    QHBoxLayout* panel_ = nullptr;
    QGroupBox* wydruki_ = nullptr;
    QCheckBox* zakres_ = nullptr;
    QLineEdit* od_ = nullptr;
    QLineEdit* do_ = nullptr;
    QCheckBox* podglad_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool wybrano_ = false;     // OK's callback closed the picker
    bool zakonczono_ = false;  // the closing steps ran
};

}  // namespace core
