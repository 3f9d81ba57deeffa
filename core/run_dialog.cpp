/*
 * Ignores done() while trwa_ is set, so a run must lower the flag before it closes its own dialog.
 */
#include "core/run_dialog.h"

namespace core {

void Okno_Z_Przebiegiem::done(int wynik)
{
    if (trwa_)
        return;
    QDialog::done(wynik);
}

}  // namespace core
