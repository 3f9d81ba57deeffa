#pragma once
// TMainForm: Sturno's main window. A tab control (PageControl1) fills it with the ten tabs of the
// tool; each later tab builds its panel into its page (Strona()). The window shows the connection
// count and the archiving lock read at its first activation, and writes Sturno's four keys of
// setup.ini at every close.
//
// Controls (objectName): PageControl1 with ConfigTab, BackupTab, StatsTab, SecurityTab,
// PropertiesTab, TabSheet1, TabSheet2, TabSheet5, TabSheet3, TabSheet4; Edit1, Edit2, Edit3
// (ConfigTab), Edit4 (TabSheet1); Label26 and Label47 (BackupTab), Label10 (SecurityTab).
#include "admin_tool/main_dm.h"
#include "admin_tool/operation_runner.h"
#include "admin_tool/service_runner.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace admin_tool {

class Panel_Kopii;
class Panel_Eksportu;

// A field shown only, never enabled (the year of the export and import panels): a widget property
// that keeps it out of Kontrolki(), since no run disables or enables it.
inline constexpr const char* Zawsze_Wylaczona = "zawsze_wylaczona";

// The version shown in the caption after the tool's name, blanks included.
inline constexpr std::string_view Wersja_Sturno = " v.2.30   ";

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TMainDm& dm, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The first activation (later calls do nothing): the backup tab current, the edits from the
    // settings as read, the month fields of the exchange panels, the read of FJ_BAZA.
    void FormActivate();

    // The page of a tab by its objectName ("BackupTab", "TabSheet2", ...); null for another name.
    QWidget* Strona(const char* nazwa) const;
    // Every button and edit of every tab but the fields shown only: what a run disables.
    std::vector<QWidget*> Kontrolki() const;

    // Run each time the tab "Export/Import" is shown: its month and year fields := the current
    // month and year.
    void TabSheet2Show();
    // The export panel of "Export/Import".
    Panel_Eksportu& Eksport() { return *eksport_; }
    // The clock of the month fields and of the exports (tests set a fixed one).
    std::function<QDateTime()> Zegar = [] { return QDateTime::currentDateTime(); };

    Wykonawca_Operacji& Operacje() { return operacje_; }
    Wykonawca_Uslugi& Uslugi() { return uslugi_; }
    TMainDm& Dm() { return dm_; }
    // FJ_BAZA as the first activation read it (none after a failed read).
    const std::optional<Stan_Bazy>& Stan() const { return stan_; }

    // ---- Backup, restore and the archive copy (tab "Kopia/Odtwarzanie") ----------------------
    void BackupBtnClick();
    void RestoreBtnClick();
    void Button13Click();
    void Button14Click();
    Panel_Kopii& Kopia() { return *kopia_; }
    // Label47: "TAK" in red while the archiving lock is on, else "NIE" in black.
    void Pokaz_Blokade(bool wlaczona);
    // What ends the program after a restore, once the window has closed (the application's
    // exit unless replaced, as tests do).
    void Ustaw_Koniec_Programu(std::function<void()> koniec) { koniec_programu_ = std::move(koniec); }

protected:
    void changeEvent(QEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;  // FormClose

private:
    void FormCreate();
    void Zbuduj_Zakladki();
    // Where the export and import panels set their month and year fields to the current month.
    void Ustaw_Pola_Miesiecy();
    void Pokaz_Stan_Bazy(const Stan_Bazy& s);
    void Zbuduj_Kopie_Bazy();
    void Zakoncz_Program();
    void Zbuduj_Eksport();

    TMainDm& dm_;
    Wykonawca_Operacji operacje_;
    Wykonawca_Uslugi uslugi_;
    QTabWidget* PageControl1_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    QLineEdit* Edit2_ = nullptr;
    QLineEdit* Edit3_ = nullptr;
    QLineEdit* Edit4_ = nullptr;
    QLabel* Label10_ = nullptr;
    QLabel* Label26_ = nullptr;
    QLabel* Label47_ = nullptr;
    Panel_Kopii* kopia_ = nullptr;
    std::function<void()> koniec_programu_;
    Panel_Eksportu* eksport_ = nullptr;
    bool aktywowane_ = false;
    std::optional<Stan_Bazy> stan_;
};

}  // namespace admin_tool
