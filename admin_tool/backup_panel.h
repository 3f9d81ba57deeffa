#pragma once
// The backup and restore part of the tab "Kopia/Odtwarzanie": BackupBtn, RestoreBtn, the memo
// BuMemo with the services' and the archiver's output, and the group GroupBox2
// "Dearchiwizacja Danych" (Edit9, Button14 choosing an archive, Button13 unpacking it). The work
// itself is Kopia_Bazy's; the lock label Label47 and the program's end belong to the main window.
#include "admin_tool/backup_restore.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace admin_tool {

class Panel_Kopii : public QWidget {
    Q_OBJECT
public:
    Panel_Kopii(Wykonawca_Operacji& operacje, Wykonawca_Uslugi& uslugi, std::function<void(bool)> pokaz_blokade,
                std::function<void()> koniec_programu, QWidget* parent = nullptr);

    void BackupBtnClick();
    void RestoreBtnClick();
    void Button13Click();
    void Button14Click();

    Kopia_Bazy& Kopia() { return kopia_; }

private:
    Kopia_Bazy kopia_;
    QPlainTextEdit* BuMemo_ = nullptr;
    QLineEdit* Edit9_ = nullptr;
};

}  // namespace admin_tool
