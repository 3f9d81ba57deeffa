#include "admin_tool/backup_restore.h"

#include "admin_tool/archive_name.h"
#include "admin_tool/archiver.h"
#include "admin_tool/database_attachments.h"
#include "admin_tool/error_handler.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/db/lock_guard.h"

#include <QFileInfo>
#include <QString>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;
namespace db = platform::db;

namespace admin_tool {

namespace {

std::string Dopisek_Blokady()
{
    return "\r\r" + std::string(Tekst_Blokady_Pozostaje);
}

// The same failure with the lock's state told after it; an engine error stays an engine error.
[[noreturn]] void Z_Tekstem_Blokady(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        throw db::DbError(d->kind(), d->what() + Dopisek_Blokady(), d->codes(), d->sqlstate());
    throw core::Blad(e.what() + Dopisek_Blokady());
}

// When the file was last written, as the questions show it.
std::string Czas_Pliku(const std::string& plik)
{
    return QFileInfo(QString::fromStdString(plik)).lastModified().toString("yyyy-MM-dd HH:mm").toStdString();
}

bool Istnieje(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Removes a file this run made; a folder or anything else in the way is left for the administrator.
void Usun_Plik(const fs::path& p)
{
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(p, ec)))
        fs::remove(p, ec);
}

std::string Bez_Odstepow(std::string_view s)
{
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos)
        return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

std::string Male(std::string s)
{
    for (auto& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A fresh folder inside `w`, removed with everything in it at the end of its scope.
class Folder_Tymczasowy {
public:
    explicit Folder_Tymczasowy(const fs::path& w)
    {
        std::string wzor = (w / ".dearchiwizacja.XXXXXX").string();
        if (!::mkdtemp(wzor.data()))
            throw core::Blad("Nie można utworzyć folderu tymczasowego w " + w.string() + ": " + std::strerror(errno));
        sciezka_ = wzor;
    }
    ~Folder_Tymczasowy()
    {
        std::error_code ec;
        fs::remove_all(sciezka_, ec);
    }
    Folder_Tymczasowy(const Folder_Tymczasowy&) = delete;
    Folder_Tymczasowy& operator=(const Folder_Tymczasowy&) = delete;
    const fs::path& Sciezka() const { return sciezka_; }

private:
    fs::path sciezka_;
};

}  // namespace

Kopia_Bazy::Kopia_Bazy(Wykonawca_Operacji& operacje, Wykonawca_Uslugi& uslugi, Widok_Kopii widok)
    : operacje_(operacje), uslugi_(uslugi), widok_(std::move(widok))
{
}

void Kopia_Bazy::Do_Memo(const std::vector<std::string>& linie)
{
    if (widok_.dopisz_memo)
        for (const auto& l : linie)
            widok_.dopisz_memo(l);
}

bool Kopia_Bazy::Blokada(bool wlaczona)
{
    const bool ok = operacje_.Wykonaj([&](db::Transaction& tr, Postep_Operacji&) {
        tr.execute(wlaczona ? "update FJ_BAZA set Bila = 'T' where LP =1" : "update FJ_BAZA set Bila = 'N' where LP =1");
    });
    if (ok && widok_.pokaz_blokade) {
        widok_.pokaz_blokade(wlaczona);
        core::Przebieg_Okna::Odswiez();
    }
    return ok;
}

// ---- Backup ----------------------------------------------------------------------------------------

bool Kopia_Bazy::Kopiuj()
{
    TMainDm& dm = operacje_.Dm();
    const std::string kopia = dm.Plik_Kopii();
    if (Istnieje(kopia) &&
        !core::Zapytaj("Plik kopii " + kopia + " z dnia " + Czas_Pliku(kopia) + " zostanie zastąpiony nową kopią.\r\r"
                       "Czy kontynuować ?",
                       Tytul_Waznego_Pytania, core::Domyslny_Przycisk::Nie))
        return false;

    if (!Blokada(true))
        return false;

    if (widok_.wyczysc_memo)
        widok_.wyczysc_memo();
    const std::string nowa = kopia + std::string(Przyrostek_Nowej_Kopii);
    const bool ok = uslugi_.Wykonaj(
        [&](db::Services& s, const db::LineCallback& linia) {
            try {
                s.backup(dm.Plik_Bazy(), nowa, linia);
                // The earlier copy goes only now, in one rename: it is whole until the new one is.
                std::error_code ec;
                fs::rename(nowa, kopia, ec);
                if (ec)
                    throw core::Blad("Nie można zastąpić pliku kopii " + kopia + " plikiem " + nowa + ": " + ec.message() +
                                     " ... !!!");
            } catch (const std::exception& e) {
                Usun_Plik(nowa);
                Z_Tekstem_Blokady(e);
            }
        },
        widok_.dopisz_memo);
    if (!ok)
        return false;
    core::Pokaz_Informacje(Komunikat_Kopia_Zakonczona, Tytul_Sturno);
    return Blokada(false);
}

// ---- Restore ---------------------------------------------------------------------------------------

std::optional<bool> Kopia_Bazy::Nikt_Inny_Nie_Jest_Polaczony()
{
    bool wolna = false;
    if (!operacje_.Wykonaj([&](db::Transaction& tr, Postep_Operacji&) { wolna = Polaczenia_Bazy::Inne(tr).empty(); }))
        return std::nullopt;  // the failure is shown
    return wolna;
}

void Kopia_Bazy::Otworz_Ponownie()
{
    try {
        operacje_.Dm().otworz();
    } catch (const std::exception& e) {
        Pokaz_Blad_Sturno(e);
    }
}

Kopia_Bazy::Zamiana Kopia_Bazy::Zamien_Baze(const std::string& baza, const std::string& nowa)
{
    TMainDm& dm = operacje_.Dm();
    dm.zamknij();
    if (po_usludze_odtwarzania)
        po_usludze_odtwarzania();
    try {
        // The last look at who is attached, as close to the rename as it can be: with a server the
        // monitoring table on an attachment of its own, closed again before the rename; with an
        // embedded file its guard, taken only while no process holds the file and kept across the
        // rename, so nobody opens the old file or the new one in between.
        std::unique_ptr<db::LockGuard> straz;
        bool wolna = false;
        if (dm.Serwerowa()) {
            auto osobne = dm.Polacz_Osobno();
            {
                db::Transaction tr(*osobne);
                wolna = Polaczenia_Bazy::Inne(tr).empty();
                tr.commit();
            }
            osobne->detach();
        } else {
            straz = db::LockGuard::try_exclusive(baza);
            wolna = straz != nullptr;
        }
        if (!wolna) {
            Usun_Plik(nowa);
            return Zamiana::Odmowa;
        }
        std::error_code ec;
        fs::rename(nowa, baza, ec);
        if (ec)
            // The restored file stays beside the live one for the administrator.
            throw core::Blad("Nie można zastąpić bazy danych " + baza + " odtworzoną kopią " + nowa + ": " + ec.message() +
                             " ... baza danych pozostała bez zmian ... !!!");
        return Zamiana::Zrobiona;
    } catch (const core::Blad& e) {
        try {
            Z_Tekstem_Blokady(e);
        } catch (const std::exception& z) {
            Pokaz_Blad_Sturno(z);
        }
        return Zamiana::Blad;
    } catch (const std::exception& e) {
        // The check itself failed: the restored file is not used.
        Usun_Plik(nowa);
        try {
            Z_Tekstem_Blokady(e);
        } catch (const std::exception& z) {
            Pokaz_Blad_Sturno(z);
        }
        return Zamiana::Blad;
    }
}

bool Kopia_Bazy::Odtworz()
{
    TMainDm& dm = operacje_.Dm();
    const std::string kopia = dm.Plik_Kopii();
    const std::string baza = dm.Plik_Bazy();
    if (!Istnieje(kopia)) {
        core::Pokaz_Blad("Brak pliku kopii " + kopia + " ... !!!", Tytul_Sturno);
        return false;
    }
    if (!core::Zapytaj("Odtworzenie zastąpi bazę danych " + dm.Sciezka_Bazy() + " danymi z kopii " + kopia + " z dnia " +
                           Czas_Pliku(kopia) + ".\r\rCzy napewno odtworzyć bazę ?",
                       Tytul_Waznego_Pytania, core::Domyslny_Przycisk::Nie))
        return false;

    if (!Blokada(true))
        return false;
    const auto wolna = Nikt_Inny_Nie_Jest_Polaczony();
    if (!wolna || !*wolna) {
        if (wolna)
            core::Pokaz_Informacje(core::Komunikat_Blokady, Tytul_Sturno);
        Blokada(false);
        return false;
    }

    if (widok_.wyczysc_memo)
        widok_.wyczysc_memo();
    const std::string nowa = baza + std::string(Przyrostek_Odtworzonej);
    // A restored file left beside the live one by a refused rename is the administrator's: the
    // creating restore refuses to write over it, and this run does not remove it.
    const bool byla = Istnieje(nowa);
    const bool ok = uslugi_.Wykonaj(
        [&](db::Services& s, const db::LineCallback& linia) {
            try {
                s.restore(kopia, nowa, /*replace=*/false, linia);
            } catch (const std::exception& e) {
                if (!byla)
                    Usun_Plik(nowa);
                Z_Tekstem_Blokady(e);
            }
        },
        widok_.dopisz_memo);
    if (!ok) {
        Otworz_Ponownie();
        return false;
    }

    switch (Zamien_Baze(baza, nowa)) {
    case Zamiana::Odmowa:
        Otworz_Ponownie();
        core::Pokaz_Informacje(core::Komunikat_Blokady, Tytul_Sturno);
        Blokada(false);
        return false;
    case Zamiana::Blad:
        Otworz_Ponownie();
        return false;
    case Zamiana::Zrobiona:
        break;
    }

    try {
        dm.otworz();
    } catch (const std::exception& e) {
        try {
            Z_Tekstem_Blokady(e);
        } catch (const std::exception& z) {
            Pokaz_Blad_Sturno(z);
        }
        return false;
    }
    core::Pokaz_Informacje(Komunikat_Odtwarzanie_Zakonczone, Tytul_Sturno);
    // The restored database carries the lock it was backed up under; while it cannot be taken off
    // the tool stays, so the administrator sees the state.
    if (!Blokada(false))
        return false;

    Utworz_Archiwum();
    if (widok_.koniec_programu)
        widok_.koniec_programu();
    return true;
}

void Kopia_Bazy::Utworz_Archiwum()
{
    TMainDm& dm = operacje_.Dm();
    const fs::path folder = dm.Folder_Bazy();
    const std::string nazwa = Nazwa_Archiwum(folder, Stempel_Archiwum(zegar()));
    std::optional<platform::os::Program_Result> wynik;
    operacje_.Wykonaj_Pod_Oslona(
        [&] { wynik = Archiwizator(dm.Folder()).Dodaj(folder, nazwa, std::string(Nazwa_Pliku_Kopii)); });
    if (!wynik) {
        core::Pokaz_Blad(Komunikat_Brak_Archiwizatora, Tytul_Sturno);
        core::Pokaz_Informacje(Komunikat_Wyjscie, Tytul_Sturno);
        return;
    }
    Do_Memo(wynik->lines);
    if (wynik->exit_code == 0 && Istnieje(folder / nazwa))
        core::Pokaz_Informacje("Powstał dodatkowy plik kopii o nazwie " + nazwa + "\r\r" + std::string(Komunikat_Wyjscie),
                               Tytul_Sturno);
    else
        core::Pokaz_Blad("Nie utworzono dodatkowego pliku kopii " + nazwa + " (ARJ: kod " +
                             std::to_string(wynik->exit_code) + ") ... !!!\r\r" + std::string(Komunikat_Wyjscie),
                         Tytul_Sturno);
}

// ---- Archives --------------------------------------------------------------------------------------

std::optional<std::string> Kopia_Bazy::Wybierz_Archiwum() const
{
    return core::Wybierz_Plik_Do_Otwarcia("Wybór pliku Archiwum", operacje_.Dm().Folder_Bazy(), {"Archiwum (*.arj)"});
}

bool Kopia_Bazy::Rozpakuj(std::string_view tekst_edit9)
{
    const std::string sciezka = Bez_Odstepow(tekst_edit9);
    if (sciezka.empty()) {
        core::Pokaz_Ostrzezenie(Komunikat_Brak_Archiwum_Do_Rozpakowania, Tytul_Sturno);
        return false;
    }
    TMainDm& dm = operacje_.Dm();
    const fs::path folder = dm.Folder_Bazy();
    // A name without a folder is one of the database folder, where the archives lie; the path is
    // handed on absolute, so no name can be read as a switch of the archiver.
    fs::path archiwum(sciezka);
    if (archiwum.is_relative())
        archiwum = folder / archiwum;
    const Archiwizator archiwizator(dm.Folder());
    if (!platform::os::is_startable_program(archiwizator.Program())) {
        core::Pokaz_Blad(Komunikat_Brak_Archiwizatora, Tytul_Sturno);
        return false;
    }

    try {
        // Everything the archive holds lands in a folder of its own, so that nothing in the
        // database folder (the database itself included) can be overwritten by it.
        Folder_Tymczasowy tymczasowy(folder);
        std::optional<platform::os::Program_Result> wynik;
        if (!operacje_.Wykonaj_Pod_Oslona([&] { wynik = archiwizator.Rozpakuj(archiwum, tymczasowy.Sciezka()); }))
            return false;
        if (!wynik) {
            core::Pokaz_Blad(Komunikat_Brak_Archiwizatora, Tytul_Sturno);
            return false;
        }
        if (widok_.wyczysc_memo)
            widok_.wyczysc_memo();
        Do_Memo(wynik->lines);
        if (wynik->exit_code != 0) {
            core::Pokaz_Blad("Nie można rozpakować archiwum " + sciezka + " (ARJ: kod " + std::to_string(wynik->exit_code) +
                                 ")" + (wynik->lines.empty() ? std::string() : ": " + wynik->lines.back()) + " ... !!!",
                             Tytul_Sturno);
            return false;
        }
        fs::path znaleziony;
        for (const auto& w : fs::directory_iterator(tymczasowy.Sciezka()))
            if (w.is_regular_file() && !w.is_symlink() && Male(w.path().filename().string()) == Nazwa_Pliku_Kopii)
                znaleziony = w.path();
        if (znaleziony.empty()) {
            core::Pokaz_Blad("Archiwum " + sciezka + " nie zawiera pliku bazamoxo.abk ... !!!", Tytul_Sturno);
            return false;
        }
        const std::string kopia = dm.Plik_Kopii();
        if (Istnieje(kopia) &&
            !core::Zapytaj("Plik kopii " + kopia + " z dnia " + Czas_Pliku(kopia) +
                               " zostanie zastąpiony kopią z archiwum " + sciezka + ".\r\rCzy kontynuować ?",
                           Tytul_Waznego_Pytania, core::Domyslny_Przycisk::Nie))
            return false;
        std::error_code ec;
        fs::rename(znaleziony, kopia, ec);
        if (ec)
            throw core::Blad("Nie można zapisać pliku kopii " + kopia + ": " + ec.message() + " ... !!!");
    } catch (const std::exception& e) {
        Pokaz_Blad_Sturno(e);
        return false;
    }
    core::Pokaz_Informacje("Plik kopii " + dm.Plik_Kopii() + " rozpakowano z archiwum " + sciezka + " ...", Tytul_Sturno);
    return true;
}

}  // namespace admin_tool
