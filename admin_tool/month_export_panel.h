#pragma once
// The export panel of the tab "Export/Import": the month (Edit5, a yellow spin box 1..12 whose
// arrows are the up-down of the month; digits only, so no text that is not a month can be typed),
// its name (Label33), the year (Edit7, yellow, shown only), "Start Exportu" (Button5), the status
// label Label43 and the bar ProgressBar1. The export itself is Eksport_Miesiaca, run as one
// operation of the window's runner in a read-only snapshot transaction.
#include "admin_tool/month_export.h"
#include "admin_tool/operation_runner.h"

#include <QDate>
#include <QWidget>

#include <filesystem>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace admin_tool {

class Panel_Eksportu : public QWidget {
    Q_OBJECT
public:
    // strona: the tab's page, which the panel joins; folder: where the files go (the program
    // folder); dzisiaj: the clock of the month fields and of the export's year.
    Panel_Eksportu(QWidget* strona, Wykonawca_Operacji& operacje, std::filesystem::path folder,
                   std::function<QDate()> dzisiaj);

    // Label33 := the month's name (trailing blank included).
    void Edit5Change();
    // The month and year fields := the current calendar month and year.
    void Ustaw_Biezacy_Miesiac();
    // The export of the chosen month; true when it ended with its success message.
    bool Button5Click();

    // Tests only: handed to each export (Eksport_Miesiaca::Po_Zapytaniu).
    std::function<void(std::size_t)> Po_Zapytaniu;

private:
    Wykonawca_Operacji& operacje_;
    std::filesystem::path folder_;
    std::function<QDate()> dzisiaj_;
    QSpinBox* Edit5_;
    QLabel* Label33_;
    QLineEdit* Edit7_;
    QPushButton* Button5_;
    QLabel* Label43_;
    QProgressBar* ProgressBar1_;
};

}  // namespace admin_tool
