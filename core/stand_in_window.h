#pragma once
// The window that `moxu` shows after its first start until the main window (Part 1.108) comes:
// caption "MOXU", the database path, and "Rok 20" + ROK.
#include <QString>
#include <QWidget>

namespace core {

class StandInWindow : public QWidget {
public:
    // Labels: objectName "database_path" (the path) and "year" ("Rok 20" + ROK in two digits).
    StandInWindow(const QString& database_path, int rok, QWidget* parent = nullptr);
};

}  // namespace core
