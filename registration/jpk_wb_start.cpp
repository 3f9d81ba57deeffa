#include "registration/jpk_wb_start.h"

#include "core/long_run.h"
#include "platform/os/program_folder.h"
#include "registration/jpk_wb.h"

#include <QProgressBar>
#include <QWidget>

namespace registration {

void Otworz_Start_JPK_WB(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
{
    Eksport_JPK_WB eksport(kontekst, lista, platform::os::program_folder());
    QProgressBar* pasek = rodzic ? rodzic->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")) : nullptr;
    eksport.Postep = [pasek](int pozycja) {
        if (!pasek)
            return;
        pasek->setVisible(pozycja < 100);
        pasek->setValue(pozycja);
        core::Przebieg_Okna::Odswiez();
    };
    eksport.Uruchom();
    if (pasek)
        pasek->hide();
}

}  // namespace registration
