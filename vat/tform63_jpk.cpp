// "&Start JPK_VAT" of TForm63: the window's part of the JPK export, whose logic is
// Eksport_JPK_VAT (jpk_vat_export.h).
#include "core/data_module.h"
#include "core/long_run.h"
#include "vat/tform63.h"

#include <QProgressBar>
#include <QSpinBox>
#include <QTableView>

namespace vat {

void TForm63::Start_JPK()
{
    if (trwa_)
        return;
    Eksport_JPK_VAT::Wynik wynik = Eksport_JPK_VAT::Wynik::Zapisany;
    {
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->setValue(0);
        pasek_->show();
        Eksport_JPK_VAT eksport(dm_.IBDatabase1(), dm_.Stan(), rejestr_, licz_.Rejestry(), folder_);
        if (Zegar_JPK)
            eksport.Zegar = Zegar_JPK;
        eksport.Pisarze = Pisarze_JPK;
        eksport.Deklaracja = [this] { return Pola_Deklaracji_Okna(); };
        eksport.Postep = [this](int p) {
            pasek_->setValue(p);
            core::Przebieg_Okna::Odswiez();
            if (Na_Postep)
                Na_Postep(p);
        };
        wynik = eksport.Start(miesiac_->text().toStdString());
        pasek_->setValue(100);
        pasek_->hide();
    }
    // A refused surplus is corrected where it was typed; otherwise the window shows the JPK table
    // until the next Start.
    if (wynik == Eksport_JPK_VAT::Wynik::Zly_Wybor)
        Kontrolka("Edit2")->setFocus();
    else
        siatka_->setFocus();
}

}  // namespace vat
