#pragma once
// TForm14 "Korekta Rejestru VAT": the editor of one register definition: "Konto" (KONTO),
// "Nazwa" (NAZWA) and "Rodzaj" (RODZAJ, upper-cased as typed), "O&K" and "&Anuluj" of the
// dictionary list pattern (dictionary_editor.h), and below the edits the legend of the analytic
// codes of a VAT line in two group boxes: "Rejestr Zakupu [301]" (GroupBox1) and "Rejestr
// Sprzedaży [901]" (GroupBox2). The legend's column "VAT7(34)" (codes 09 and 19) is kept hidden.
// "Pomoc" (BitBtn3) opens the help document JPK_VAT2.doc of the program folder.
#include "core/dictionary_editor.h"

class QGroupBox;

namespace vat {

inline constexpr std::string_view Plik_Pomocy_VAT = "JPK_VAT2.doc";

class TForm14 : public core::Edytor_Slownika {
public:
    explicit TForm14(core::Lista_Slownika& lista, QWidget* rodzic = nullptr);

    QGroupBox* Legenda_Zakupu() const { return zakup_; }
    QGroupBox* Legenda_Sprzedazy() const { return sprzedaz_; }

    void Pomoc();

private:
    QGroupBox* zakup_ = nullptr;
    QGroupBox* sprzedaz_ = nullptr;
};

}  // namespace vat
