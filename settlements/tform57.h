#pragma once
// TForm57 "Przelewy": one bank transfer order. The firm pays (debtor Edit1 to Edit4, its account
// Edit9 chosen from the firm's seven bank accounts), a contractor chosen by its settlement account
// Edit8 receives (Edit5 to Edit7, Edit11, Edit12, filled by the settlement account check), the
// amount Edit16 and the title Edit13 are typed. "&Exportuj" writes the order to the ticked bank
// files (core/bank_files, all or nothing); "E&xport do Paczki" adds it to the package of Edit14.
//
// - The debtor is reset from the firm's data on the first show and on return from the contractor
//   picker and from the package list, never after a message box (a reset between the package
//   question and the insert would store another debtor account than the one on screen).
// - The creditor on screen belongs to Edit8: both buttons check Edit8 again when its text changed
//   since the last check or that check failed, and a failed check writes nothing.
// - Both buttons refuse an empty or zero amount.
// The logic is in transfer_order.h; this file wires the controls to it.
#include "core/bank_files.h"
#include "core/picker.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "settlements/settlements_menu.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace core {
class TDataModule1;
}

namespace settlements {

class TForm57 : public QDialog, public core::Wywolujacy_Wybieraka {
    Q_OBJECT
public:
    // Opens the contractor dictionary TForm11 modally over the given window (as a picker: the
    // caller's side of the protocol is this window's).
    using Otwieracz = std::function<void(QWidget* rodzic)>;
    TForm57(platform::db::Database& baza, core::Stan_Wspolny& stan, Otwieracz kontrahenci, QWidget* rodzic = nullptr);

    void BitBtn1Click();  // "&Kartoteka Wierzycieli "
    void BitBtn2Click();  // "&Exportuj"
    void BitBtn3Click();  // "E&xport do Paczki"
    void BitBtn4Click();  // "&Paczki Przelewów"
    void BitBtn5Click();  // "&Banki Dłuznika"
    void ListBox1DblClick();
    // The creditor check of Edit8 (run when the focus leaves it); true when it passed.
    bool Sprawdz_Konto_Wierzyciela();

    void Wykonaj_Roz() override;
    void Fokus_Po_Wyjsciu() override;

    // What the controls hold, as the bank files take it (the amount as the typed text reads).
    core::Zlecenie_Przelewu Zlecenie() const;
    core::Formaty_Zlecenia Formaty() const;

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void Aktywacja();
    void Czysc_Wierzyciela();
    bool Wierzyciel_Aktualny();
    bool Kwota_Dobra();
    void Dzwiek(const char* plik) const;

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    Otwieracz kontrahenci_;
    bool pokazane_ = false;
    bool sprawdzanie_ = false;
    std::string sprawdzony_;     // Edit8's text after its last check
    bool sprawdzony_ok_ = true;  // the last check passed (a blank Edit8 passes)

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit16;
    QSpinBox* Edit14;
    QListWidget* ListBox1;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox10, *CheckBox14, *CheckBox18;
    QProgressBar* ProgressBar1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn12;
};

// The package list TForm79 opened modally over the given window, on the order's connection and
// shared state; until one is set, "&Paczki Przelewów" says the part is not available yet.
using Otwieracz_Paczek = std::function<void(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic)>;
void Ustaw_Okno_Paczek(Otwieracz_Paczek otworz);

// The window on the program's connection and shared state, its picker the contractors' list.
std::unique_ptr<TForm57> Utworz_TForm57(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic = nullptr);
// The settlements menu's "Przelewy Bankowe" (the menu hides itself meanwhile): the window shown
// modally and freed when it closes.
void Otworz_TForm57(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic);

}  // namespace settlements
