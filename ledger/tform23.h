#pragma once
// TForm23 "Korekta Bilansu Otwarcia": the editor of one opening-balance entry. The edits of the
// dictionary editor (objectName = column: KONTO 25, KWOWN and KWOMA typed amounts, OPIS 60, TERDAT
// yyyy-mm-dd or empty) with the three name lines NAZWA1..NAZWA3 in the group GroupBox1 "Nazwa
// konta"; the pick list: the radio group RadioGroup1 "Kartoteki" (the contractors chosen at
// opening) and the drop-down list ComboBox1, whose chosen item replaces the account; "O&K"
// (BitBtn1) and "&Anuluj" (BitBtn2).
//
// Leaving a non-empty account field normalises and checks it; a refusal shows the check's message
// and the focus goes back. OK refuses an empty account, then runs the same check on the field's
// text, and only then saves (so neither the accelerator nor a pick saves an unchecked account).
#include "core/dictionary_editor.h"
#include "ledger/opening_balance.h"

class QComboBox;
class QRadioButton;

namespace ledger {

class TForm23 : public core::Edytor_Slownika {
public:
    explicit TForm23(Bilans_Otwarcia& lista, QWidget* rodzic = nullptr);

    QComboBox* Lista_Kartoteki() const { return lista_kartoteki_; }
    QRadioButton* Kartoteka_Przycisk(Kartoteka k) const;
    Kartoteka Wybrana_Kartoteka() const { return kartoteka_; }

    // The radio group's click: the drop-down list filled from that register.
    void Wypelnij_Liste_Kartoteki(Kartoteka k);
    // An item of the drop-down list chosen.
    void Wybierz_Pozycje(int indeks);
    // The account field left (not for the editor's own buttons, which check at OK or cancel).
    bool Opusc_Konto();
    // "O&K".
    void Zatwierdz();

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    Bilans_Otwarcia& bo_;
    QComboBox* lista_kartoteki_ = nullptr;
    std::vector<QRadioButton*> kartoteki_;
    Kartoteka kartoteka_ = Kartoteka::Kontrahenci;
};

}  // namespace ledger
