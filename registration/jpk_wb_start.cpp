/*
 * Runs the export to its end before returning and passes its progress to the bar of the parent
 * window; without a window or a bar the files are written just the same.
 */
#include "registration/jpk_wb_start.h"

#include "core/long_run.h"
#include "platform/os/program_folder.h"
#include "registration/jpk_wb.h"
#include "registration/tform28.h"

#include <QProgressBar>
#include <QWidget>

namespace registration {

void Otworz_Start_JPK_WB(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
{
    // The list window knows its folder (the program folder unless a test gave another).
    const auto* okno = qobject_cast<const TForm28*>(rodzic);
    Eksport_JPK_WB eksport(kontekst, lista, okno ? okno->Folder() : platform::os::program_folder());
    QProgressBar* pasek = rodzic ? rodzic->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")) : nullptr;
    eksport.Postep = [pasek](int pozycja) {
        if (!pasek)
            return;
        // The 100 after an account hides the bar, and the 0 of the next shows it again.
        pasek->setVisible(pozycja < 100);
        pasek->setValue(pozycja);
        core::Przebieg_Okna::Odswiez();
    };
    eksport.Uruchom();
    // A run that fails midway may not have sent its 100.
    if (pasek)
        pasek->hide();
}

}  // namespace registration
