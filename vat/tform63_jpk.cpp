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
    {
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->setValue(0);
        pasek_->show();
        Eksport_JPK_VAT eksport(dm_.IBDatabase1(), dm_.Stan(), rejestr_, licz_.Rejestry(), folder_);
        if (Zegar_JPK)
            eksport.Zegar = Zegar_JPK;
        eksport.Pisarze = Pisarze_JPK;
        eksport.Postep = [this](int p) {
            pasek_->setValue(p);
            core::Przebieg_Okna::Odswiez();
            if (Na_Postep)
                Na_Postep(p);
        };
        eksport.Start(miesiac_->text().toStdString());
        pasek_->setValue(100);
        pasek_->hide();
    }
    // The window shows the JPK table until the next Start.
    siatka_->setFocus();
}

}  // namespace vat
