#pragma once
// "Konta bankowe dla JPK_WB": the pairs of BANK_JPK.TXT (Konta_Bankowe_JPK) as a two-column list
// whose bank numbers are edited in place (the accounts are not), with "Dodaj", "Usuń" and
// "Zakończ". The file is read when the window is created and written whenever it closes, also
// unchanged. After a failed read the list is empty, editing is off and closing writes nothing,
// so the pairs the bank statement file needs are never wiped by an unreadable file.
#include "core/bank_accounts_jpk.h"
#ifndef Q_MOC_RUN
#include "platform/memtable/table.h"
#endif

#include <QDialog>

#include <filesystem>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace platform::memtable {
class TableModel;
}

namespace core {

class TForm99 : public QDialog {
    Q_OBJECT
public:
    explicit TForm99(QWidget* parent = nullptr);  // the program folder
    TForm99(std::filesystem::path folder, QWidget* parent);
    ~TForm99() override;

    // "Dodaj": appends the two edits' texts as typed (an account holding "=" is refused).
    void Button1Click();
    // "Usuń": deletes the selected row.
    void Button2Click();

    bool Wczytano() const { return wczytano_; }
    platform::memtable::Table& Tabela() { return tabela_; }
    std::vector<Konto_Bankowe_JPK> Pary() const;

protected:
    void done(int result) override;

private:
    Konta_Bankowe_JPK plik_;
    bool wczytano_ = false;
    bool zapisano_ = false;
    platform::memtable::Table tabela_;
    platform::memtable::TableModel* model_;
    QTableView* ValueListEditor1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
};

}  // namespace core
