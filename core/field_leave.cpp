/*
 * Checks the type before the cast to QFocusEvent, then rejects focus lost to another window or a
 * popup.
 */
#include "core/field_leave.h"

#include <QFocusEvent>

namespace core {

bool Pole_Opuszczone(const QEvent* zdarzenie)
{
    if (zdarzenie->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason powod = static_cast<const QFocusEvent*>(zdarzenie)->reason();
    return powod != Qt::ActiveWindowFocusReason && powod != Qt::PopupFocusReason;
}

}  // namespace core
