/*
 * One recursive pass over the window's current descendants; widgets added later stay unfiltered.
 */
#include "ledger/key_preview.h"

#include <QWidget>

namespace ledger {

void Wlacz_Podglad_Klawiszy(QWidget* okno)
{
    for (QWidget* w : okno->findChildren<QWidget*>())
        w->installEventFilter(okno);
}

}  // namespace ledger
