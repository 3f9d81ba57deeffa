/*
 * Builds a plain window of two labels, the database path as selectable text and the two-digit
 * year.
 */
#include "core/stand_in_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace core {

StandInWindow::StandInWindow(const QString& database_path, int rok, QWidget* parent) : QWidget(parent)
{
    setObjectName("stand_in_window");
    setWindowTitle("MOXU");

    auto* path = new QLabel(database_path, this);
    path->setObjectName("database_path");
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Padding with zeros keeps the year at four digits: rok 5 gives "Rok 2005".
    auto* year = new QLabel("Rok 20" + QString("%1").arg(rok, 2, 10, QChar('0')), this);
    year->setObjectName("year");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(path);
    layout->addWidget(year);
    resize(480, 120);
}

}  // namespace core
