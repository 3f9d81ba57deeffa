#pragma once
// TForm28: the list from which the operator picks the leading account of the financial journal
// (or one of the "other" journals), shown modally by the journal choice over its list. Enter or a
// double-click picks the current row and closes; Esc, "&Wyjście" or any other close leaves the
// journal context empty, so no journal opens. The JPK_WB part shows the error list of the last
// run; the run itself and the reconciliation are windows of their own (journal_windows.h).
#include "core/run_dialog.h"
#include <QDialog>

#include <filesystem>

class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace platform::memtable {
class TableModel;
}

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;

class TForm28 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    // folder: where JPK_WB.TXT is looked for (the program folder unless a test gives another).
    TForm28(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* parent = nullptr);
    TForm28(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, std::filesystem::path folder, QWidget* parent);

    // Caption and the mode of the list (F or I), the list on its first row.
    void Aktywuj();
    // Enter / double-click.
    void Wybierz();
    // Where the JPK_WB run writes and the error list is read.
    const std::filesystem::path& Folder() const { return folder_; }

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void reject() override;

private:
    void Uzgodnienie();
    void Pokaz_Bledy(bool pokaz);
    void Start_JPK_WB();

    Kontekst_Rejestracji& k_;
    Lista_Dziennikow& lista_;
    std::filesystem::path folder_;
    platform::memtable::TableModel* model_;
    QTableView* DBGrid1;
    QPushButton* BitBtn1;      // "&Wyjście"
    QPushButton* BitBtn2;      // "[F4]-&Uzgodnienie"
    QPushButton* BitBtn3;      // "&Start JPK_WB"
    QCheckBox* CheckBox1;      // "Export do JPK_WB"
    QCheckBox* CheckBox2;      // "Pokaż błędy JPK_WB"
    QPlainTextEdit* Memo1;     // the JPK_WB error list
    QProgressBar* ProgressBar1;  // the JPK_WB run's progress, shown only while it runs
};

}  // namespace registration
