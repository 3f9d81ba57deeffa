#include "admin_tool/main_dm.h"

#include "admin_tool/error_handler.h"
#include "core/data_module.h"
#include "core/first_administrator.h"
#include "core/message_service.h"
#include "core/operator_identity.h"
#include "core/operator_login.h"
#include "core/routines.h"
#include "platform/db/db.h"
#include "platform/db/srp_verifier.h"
#include "platform/os/program_folder.h"
#include "platform/os/stop_signals.h"

#include <algorithm>

namespace fs = std::filesystem;
namespace db = platform::db;

namespace admin_tool {

TMainDm::TMainDm(fs::path folder) : folder_(std::move(folder)) {}

TMainDm::TMainDm() : TMainDm(platform::os::program_folder()) {}

TMainDm::~TMainDm()
{
    zamknij();
    // The password leaves memory with the tool.
    std::fill(haslo_.begin(), haslo_.end(), '\0');
}

// ---- Settings ------------------------------------------------------------------------------------

void TMainDm::Czytaj_Setup_Sturno()
{
    // The accounting program's reader creates the file (with its own keys) when it is missing, so
    // both programs create the same file; Sturno's three keys read empty until the first close.
    setup_ = core::Czytaj_Setup_Ini(folder_);
}

void TMainDm::Zapisz_Setup_Sturno(std::string_view sciezka, std::string_view serwer, std::string_view protokol,
                                  std::string_view cien) const
{
    core::Zapisz_Ustawienia(core::Plik_Ustawien::Setup,
                            {{"sciezka", std::string(sciezka)},
                             {"serwer", std::string(serwer)},
                             {"protokol", std::string(protokol)},
                             {"cien", std::string(cien)}},
                            folder_);
}

// ---- Values of the run ---------------------------------------------------------------------------

bool TMainDm::Serwerowa() const
{
    return db::is_server_name(sciezka_bazy_);
}

std::string TMainDm::Plik_Bazy() const
{
    return Serwerowa() ? sciezka_bazy_.substr(sciezka_bazy_.find(':') + 1) : sciezka_bazy_;
}

std::string TMainDm::Folder_Bazy() const
{
    const std::string plik = Plik_Bazy();
    const auto ukosnik = plik.rfind('/');
    return ukosnik == std::string::npos ? std::string() : plik.substr(0, ukosnik);
}

std::string TMainDm::Plik_Kopii() const
{
    return Folder_Bazy() + "/" + std::string(Nazwa_Pliku_Kopii);
}

db::ServiceParams TMainDm::Ustaw_Usluge() const
{
    db::ServiceParams p;
    if (Serwerowa())
        p.server = sciezka_bazy_.substr(0, sciezka_bazy_.find(':'));
    p.user = login_polaczenia_;
    p.password = haslo_;
    return p;
}

// ---- Connection ----------------------------------------------------------------------------------

db::Database& TMainDm::otworz()
{
    if (baza_ && baza_->attached())
        return *baza_;
    baza_.reset();
    if (!Serwerowa()) {
        // Attaching never creates: a missing file is refused with the file named.
        std::error_code ec;
        if (!fs::is_regular_file(sciezka_bazy_, ec))
            throw core::Blad("Brak pliku bazy danych " + sciezka_bazy_ + " ... !!!");
    }
    baza_ = db::Database::attach({sciezka_bazy_, login_polaczenia_, haslo_});
    // The client library takes the stop signals with a new attachment; the tool's orderly end
    // takes them back.
    platform::os::reclaim_stop_signals();
    return *baza_;
}

void TMainDm::zamknij()
{
    if (!baza_)
        return;
    try {
        baza_->detach();
    } catch (const std::exception&) {
        // Closing anyway: the engine drops a connection it cannot close.
    }
    baza_.reset();
}

std::unique_ptr<db::Database> TMainDm::Polacz_Osobno() const
{
    auto baza = db::Database::attach({sciezka_bazy_, login_polaczenia_, haslo_});
    platform::os::reclaim_stop_signals();
    return baza;
}

bool TMainDm::Polaczona() const
{
    return baza_ && baza_->attached();
}

Stan_Bazy TMainDm::Czytaj_Stan_Bazy(db::Transaction& tr)
{
    auto w = tr.query("select * from FJ_BAZA where LP =1");
    if (!w.next())
        throw core::Blad("Brak wiersza parametrów systemu (FJ_BAZA, LP = 1) ... !!!");
    Stan_Bazy s;
    s.ile = w["ILE"].text_or_empty();
    s.bila = w["BILA"].text_or_empty();
    w.close();
    return s;
}

// ---- Start-up ------------------------------------------------------------------------------------

Wynik_Startu TMainDm::DataModuleCreate()
{
    zamknij();
    blad_pokazany_ = false;
    try {
        Czytaj_Setup_Sturno();
    } catch (const std::exception& e) {
        Pokaz_Blad_Sturno(e);
        return Wynik_Startu::Koniec;
    }
    sciezka_bazy_ = core::Nazwa_Bazy(setup_.sciezka, folder_);

    if (Zaloguj() == Logowanie::Koniec)
        return Wynik_Startu::Koniec;

    // The first read of the coordination row, in its own committed transaction; a database that
    // cannot be opened is told and the window still opens, so the folder can be corrected.
    if (!blad_pokazany_) {
        try {
            db::Transaction tr(otworz());
            auto w = tr.query("select ILE from FJ_BAZA where LP=1");
            w.next();
            w.close();
            tr.commit();
        } catch (const std::exception& e) {
            Pokaz_Blad_Sturno(e);
        }
    }
    return Wynik_Startu::Dziala;
}

TMainDm::Logowanie TMainDm::Zaloguj()
{
    return Serwerowa() ? Zaloguj_Na_Serwer() : Zaloguj_Wbudowana();
}

TMainDm::Logowanie TMainDm::Zakoncz(std::string_view komunikat)
{
    zamknij();
    login_.clear();
    std::fill(haslo_.begin(), haslo_.end(), '\0');
    haslo_.clear();
    if (!komunikat.empty())
        core::Pokaz_Informacje(komunikat, Tytul_Sturno);
    return Logowanie::Koniec;
}

TMainDm::Logowanie TMainDm::Zaloguj_Wbudowana()
{
    // The embedded engine checks no password: the typed one is checked against the account's
    // verifier in the private security database, and the file is then opened under the owner
    // name, as the accounting program does.
    login_polaczenia_ = "SYSDBA";
    bool pierwszy_start = false;
    try {
        pierwszy_start = core::Brak_Kont_Operatorow();
    } catch (const std::exception&) {
        // An unreadable security database lets nobody in; the password check below fails for it.
    }
    if (pierwszy_start) {
        const auto dane = core::Zapytaj_O_Administratora(sciezka_bazy_);
        if (!dane)
            return Zakoncz({});
        try {
            core::Utworz_Administratora(*dane);
        } catch (const std::exception& e) {
            Pokaz_Blad_Sturno(e);
            return Zakoncz({});
        }
        login_ = dane->login;
        haslo_ = dane->haslo;
    } else {
        const auto dane = core::Zapytaj_O_Logowanie(sciezka_bazy_, setup_.user);
        if (!dane)
            return Zakoncz({});
        if (core::Nazwa_Konta(dane->uzytkownik).empty() || !core::Haslo_Poprawne(dane->uzytkownik, dane->haslo))
            return Zakoncz(core::Komunikat_Bledne_Haslo);
        login_ = dane->uzytkownik;
        haslo_ = dane->haslo;
    }
    return Sprawdz_Uprawnienia();
}

TMainDm::Logowanie TMainDm::Sprawdz_Uprawnienia()
{
    // Only an account of full rights (level 0) administers the database. The level is read from
    // the private security database itself, before the database is opened: a refused start
    // leaves the database untouched, and a database that cannot be opened still gets its
    // administrator checked.
    int poziom = 2;
    try {
        auto bezpieczenstwo = db::Database::attach({db::private_security_database().string(), "SYSDBA", ""});
        {
            db::Transaction tr(*bezpieczenstwo);
            if (const auto t = core::Czytaj_Tozsamosc(tr, login_))
                poziom = t->Poziom_Dostepu;
            tr.commit();
        }
        bezpieczenstwo->detach();
    } catch (const std::exception& e) {
        // Rights that cannot be read are not rights.
        Pokaz_Blad_Sturno(e);
        return Zakoncz({});
    }
    if (poziom != 0)
        return Zakoncz(Komunikat_Za_Niskie_Uprawnienia);
    return Logowanie::Dalej;
}

TMainDm::Logowanie TMainDm::Zaloguj_Na_Serwer()
{
    const auto dane = core::Zapytaj_O_Logowanie(sciezka_bazy_, "SYSDBA");
    if (!dane)
        return Zakoncz({});
    login_ = dane->uzytkownik;
    login_polaczenia_ = core::Nazwa_Konta(dane->uzytkownik);
    haslo_ = dane->haslo;
    if (login_polaczenia_.empty())
        return Zakoncz(core::Komunikat_Bledne_Haslo);
    // The server checks the name and the password.
    try {
        otworz();
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LoginRefused)
            return Zakoncz(core::Komunikat_Bledne_Haslo);
        Pokaz_Blad_Sturno(e);
        blad_pokazany_ = true;
    } catch (const std::exception& e) {
        Pokaz_Blad_Sturno(e);
        blad_pokazany_ = true;
    }
    return Logowanie::Dalej;
}

}  // namespace admin_tool
