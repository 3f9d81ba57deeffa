#pragma once
// Driving real windows offscreen: key presses, and acting on a modal window once it is up.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace tests {

inline void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
    QKeyEvent puszczony(QEvent::KeyRelease, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &puszczony);
}

// Runs `co` (which must close it) once the modal window of the given type is up.
template <class Okno>
void Gdy_Otwarte(std::function<void(Okno*)> co)
{
    QTimer::singleShot(0, [co] {
        auto* okno = qobject_cast<Okno*>(QApplication::activeModalWidget());
        if (!okno) {
            ADD_FAILURE() << "the expected modal window is not up";
            if (auto* inne = QApplication::activeModalWidget())
                inne->close();  // never leave the test hanging in exec()
            return;
        }
        co(okno);
    });
}

}  // namespace tests
