#pragma once
// The mouse wheel of the whole program moves grids and lists row by row: every wheel step
// (120 units of angle, accumulated, so fine-grained wheels and touchpads count the same) over any
// window becomes a Down key press (wheel towards the user) or an Up key press (away) for the
// widget with the focus. Installed once on the application by the program entry.
#include <QObject>

namespace core {

class Filtr_Kolka : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    int reszta_ = 0;  // units of the current direction not yet making a whole step
};

}  // namespace core
