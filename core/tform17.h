#pragma once
// TForm17 "Zmiana Kalendarza": the year ("Rok 20" + two digits, Label1), the twelve months
// (ListBox1, item i is month i + 1, standing on the system month at creation) and "&OK"
// (BitBtn1). "&OK", a double-click in the list and Enter confirm (Zmiana_Kalendarza,
// calendar.h); Esc closes without a change.
#include "core/calendar.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace core {

class TDataModule1;

class TForm17 : public QDialog {
    Q_OBJECT
public:
    TForm17(platform::db::Database& baza, Stan_Wspolny& stan, std::function<bool()> blokada,
            QWidget* rodzic = nullptr);

    // The chosen month confirmed: the window closes unless the change says it stays open.
    void Potwierdz();

protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    Zmiana_Kalendarza zmiana_;
    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton* BitBtn1;
};

// Opens TForm17 modally over `rodzic` and frees it: from the technical menu (with the data
// module) and from the journal menu (with what its context carries).
void Otworz_TForm17(TDataModule1& dm, QWidget* rodzic);
void Otworz_Kalendarz(platform::db::Database& baza, Stan_Wspolny& stan, std::function<bool()> blokada,
                      QWidget* rodzic);

}  // namespace core
