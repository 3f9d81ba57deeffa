#include "core/wheel_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace core {

bool Filtr_Kolka::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() != QEvent::Wheel)
        return QObject::eventFilter(obiekt, zdarzenie);

    // Taken here, at the first delivery: the wheel event never reaches a widget, and never
    // travels on to its parents (which would count the step again).
    const int krok = static_cast<QWheelEvent*>(zdarzenie)->angleDelta().y();
    if ((krok > 0 && reszta_ < 0) || (krok < 0 && reszta_ > 0))
        reszta_ = 0;  // a change of direction starts a new step
    reszta_ += krok;

    QWidget* cel = QApplication::focusWidget();
    if (!cel)
        cel = qobject_cast<QWidget*>(obiekt);
    while (reszta_ >= 120 || reszta_ <= -120) {
        const bool do_siebie = reszta_ < 0;
        reszta_ += do_siebie ? 120 : -120;
        if (!cel)
            continue;
        const int klawisz = do_siebie ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
        QApplication::sendEvent(cel, &wcisniety);
        QKeyEvent puszczony(QEvent::KeyRelease, klawisz, Qt::NoModifier);
        QApplication::sendEvent(cel, &puszczony);
    }
    return true;
}

}  // namespace core
