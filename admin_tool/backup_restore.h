#pragma once
// Kopia_Bazy: the backup, the restore, the archive copy and the unpack of an archive on the tab
// "Kopia/Odtwarzanie", without the window (the window hands over its memo, its lock label and
// the program's end).
//
// What keeps posted documents from being lost:
//   - a backup is written to bazamoxo.abk.nowa and renamed over bazamoxo.abk only after the
//     service succeeded, so a failed backup never destroys the last good copy; an existing copy
//     is replaced only after a question (No the default);
//   - a restore writes a new file beside the live database (Bazamoxo.adb.odtw) and renames it over
//     the live file only after the service succeeded and only when nobody else is attached: the
//     monitoring table is read with the lock on and, with the tool's own connection closed,
//     once more just before the rename (a server), or the embedded file's guard is taken
//     exclusively and held across the rename;
//   - while a backup or a restore runs the archiving lock Bila keeps new starts of the accounting
//     program out; a failed backup or restore leaves it on and says so, since the data may need
//     the administrator's attention before the operators come back;
//   - every restore leaves its own archive of the backup it read, and an unpack lands only the
//     backup file, never anything else an archive may hold.
#include "admin_tool/operation_runner.h"
#include "admin_tool/service_runner.h"

#include <QDateTime>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace admin_tool {

inline constexpr std::string_view Tytul_Waznego_Pytania = "Ważne Pytanie";
inline constexpr std::string_view Komunikat_Kopia_Zakonczona = "Kopiowanie Bazy zakończono pomyślnie ...";
inline constexpr std::string_view Komunikat_Odtwarzanie_Zakonczone = "Odtwarzanie Bazy zakończono pomyślnie ...";
inline constexpr std::string_view Komunikat_Wyjscie = "Uwaga .... nastąpi teraz automatyczne wyjście z programu ....";
inline constexpr std::string_view Tekst_Blokady_Pozostaje =
    "Blokada Bazy pozostaje włączona: program księgowy nie uruchomi się do udanego kopiowania lub "
    "odtwarzania bazy albo do użycia przycisku [Zeruj Połączenia] ... !!!";
inline constexpr std::string_view Komunikat_Brak_Archiwum_Do_Rozpakowania =
    "Brak wybranego pliku do rozpakowania ...skorzystaj z przycisku   [Wybór pliku]";
// The suffix of a restored database until it replaces the live one.
inline constexpr std::string_view Przyrostek_Odtworzonej = ".odtw";
// The suffix of a new backup until it replaces the earlier one.
inline constexpr std::string_view Przyrostek_Nowej_Kopii = ".nowa";

// What the tab shows.
struct Widok_Kopii {
    std::function<void()> wyczysc_memo;
    std::function<void(const std::string&)> dopisz_memo;
    std::function<void(bool)> pokaz_blokade;  // Label47: "TAK" red / "NIE" black
    std::function<void()> koniec_programu;    // close the main window and end the program
};

class Kopia_Bazy {
public:
    Kopia_Bazy(Wykonawca_Operacji& operacje, Wykonawca_Uslugi& uslugi, Widok_Kopii widok);

    // BackupBtnClick. True when the backup was made and the lock is off again.
    bool Kopiuj();
    // RestoreBtnClick. True when the database was replaced and the program's end was asked for.
    bool Odtworz();
    // Button13Click with the text of Edit9. True when bazamoxo.abk was replaced from the archive.
    bool Rozpakuj(std::string_view tekst_edit9);
    // Button14Click's chooser: an existing *.arj file, opened in the database folder.
    std::optional<std::string> Wybierz_Archiwum() const;

    // Lock on / lock off, each an operation of its own, committed at once; a failure is shown.
    bool Blokada(bool wlaczona);

    // The clock of the archive stamp.
    std::function<QDateTime()> zegar = [] { return QDateTime::currentDateTime(); };
    // Runs after the restore service ended, before the check that precedes the swap (tests attach
    // somebody there).
    std::function<void()> po_usludze_odtwarzania;

private:
    enum class Zamiana { Zrobiona, Odmowa, Blad };
    std::optional<bool> Nikt_Inny_Nie_Jest_Polaczony();  // none when the read failed
    Zamiana Zamien_Baze(const std::string& baza, const std::string& nowa);
    void Otworz_Ponownie();
    void Utworz_Archiwum();
    void Do_Memo(const std::vector<std::string>& linie);

    Wykonawca_Operacji& operacje_;
    Wykonawca_Uslugi& uslugi_;
    Widok_Kopii widok_;
};

}  // namespace admin_tool
