#include "core/data_module.h"

#include "core/first_administrator.h"
#include "core/message_service.h"
#include "core/operator_identity.h"
#include "core/operator_login.h"
#include "core/routines.h"
#include "core/schema.h"
#include "core/settings.h"
#include "platform/db/event_listener.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"

#include <stdexcept>

namespace fs = std::filesystem;
namespace db = platform::db;
namespace txt = platform::text;

namespace core {
namespace {

// Conflicts on the FJ_BAZA row only meet other programs' short starts and ends, and each retry
// first waits for the holder to finish, so a retry always makes progress; the bound only guards
// against a fault elsewhere.
constexpr int proby_konfliktu = 1000;

// A refusal found inside the start-up transaction: it ends the transaction by rolling back.
struct Odmowa_Startu {
    std::string komunikat;
};

// Copies the FJ_BAZA row as Czytaj_Baza does: every column into its shared variable (texts cut
// to their widths by the variables), then the working month := the system month.
void Kopiuj_Wiersz_Bazy(const Wiersz_Bazy& w, Stan_Wspolny& s)
{
    auto t = [&](const char* kolumna) { return w.Tekst(kolumna); };
    auto i = [&](const char* kolumna) { return w.Liczba(kolumna); };
    s.nzwskr = t("NZWSKR");
    s.nzwpe1 = t("NZWPE1");
    s.nzwpe2 = t("NZWPE2");
    s.adr1 = t("ADR1");
    s.adr2 = t("ADR2");
    s.nip = t("NIP");
    s.regon = t("REGON");
    s.logo = t("LOGO");
    s.bank1 = t("BANK1");
    s.bank2 = t("BANK2");
    s.bank3 = t("BANK3");
    s.bank4 = t("BANK4");
    s.bank5 = t("BANK5");
    s.bank6 = t("BANK6");
    s.bank7 = t("BANK7");
    s.Rok_Ksiegowy = i("ROK");
    s.Miesiac_Ksiegowy = i("MIE");
    s.kwy = t("KWY");
    s.kdo = t("KDO");
    s.kss = t("KSS");
    s.ill = i("ILL");
    s.z4i5 = t("Z4I5");
    s.RFin = t("RFIN");
    s.RSpr = t("RSPR");
    s.RHan = t("RHAN");
    s.RZak = t("RZAK");
    s.RUsl = t("RUSL");
    s.RRoz = t("RROZ");
    s.RPoz = t("RPOZ");
    s.RDet = t("RDET");
    s.Stat = t("STAT");
    s.SGlo = t("SGLO");
    s.SRoz = t("SROZ");
    s.SVat = t("SVAT");
    s.SKos = t("SKOS");
    s.SPoz = t("SPOZ");
    s.SWyd = t("SWYD");
    s.SDoc = t("SDOC");
    s.zaang = t("ZAANG");
    s.wymag = t("WYMAG");
    s.grupa = i("GRUPA");
    s.Tech = t("TECH");
    s.Zapi = t("ZAPI");
    s.Obro = t("OBRO");
    s.miejsc = t("MIEJSC");
    s.Doku = t("DOKU");
    s.BilO = t("BILO");
    s.Bila = t("BILA");
    s.ftech = t("FTECH");
    s.ile = i("ILE");
    s.Miesiac_Roboczy = s.Miesiac_Ksiegowy;
}

bool Wczytaj_Wiersz_Bazy(db::Transaction& tr, Stan_Wspolny& s, bool z_blokada)
{
    auto w = Wiersz_Bazy::Czytaj(tr, z_blokada);
    if (!w)
        return false;
    Kopiuj_Wiersz_Bazy(*w, s);
    return true;
}

// The module whose working month the month-table routines read (the newest one).
TDataModule1* zrodlo_miesiaca = nullptr;

constexpr std::string_view Brak_Wiersza_Bazy = "Brak wiersza parametrów systemu (FJ_BAZA, LP = 1) ... !!!";

}  // namespace

TDataModule1::TDataModule1(fs::path folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), sprawdzanie_(stan_.Wyniki)
{
    // Tabela_DOK() / Tabela_ZAP() without a month read the working month of this run.
    zrodlo_miesiaca = this;
    Ustaw_Zrodlo_Miesiaca_Roboczego([this] { return stan_.Miesiac_Roboczy; });
}

TDataModule1::TDataModule1() : TDataModule1(platform::os::program_folder()) {}

TDataModule1::~TDataModule1()
{
    DataModuleDestroy();
    if (zrodlo_miesiaca == this) {
        zrodlo_miesiaca = nullptr;
        Ustaw_Zrodlo_Miesiaca_Roboczego({});
    }
}

bool TDataModule1::Polaczona() const
{
    return baza_ && baza_->attached();
}

db::Database& TDataModule1::IBDatabase1()
{
    if (!baza_)
        throw std::logic_error("TDataModule1: brak połączenia z bazą danych");
    return *baza_;
}

// ---- Start-up --------------------------------------------------------------------------------------

Wynik_Startu TDataModule1::DataModuleCreate()
{
    Rozlacz();
    try {
        stan_.Setup = Czytaj_Setup_Ini(folder_);
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
        return Wynik_Startu::Odmowa;
    }
    stan_.Wyniki.Tryb_Opisu = false;

    std::string login;
    if (!Zaloguj(&login))
        return Wynik_Startu::Odmowa;

    // The whole name used (engine names run to 31 characters): a cut name would find no account.
    stan_.Login_Bazy = login;
    try {
        Zapisz_Uzytkownika(login, folder_);
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());  // the settings file only remembers the name for the next login
    }

    // The parameter row is read under a row lock, tested and counted in one transaction: two
    // programs starting at once under the single-user lock see each other, and no count is lost.
    try {
        db::retry_on_conflict(*baza_, proby_konfliktu, [&](db::Transaction& tr) {
            if (!Wczytaj_Wiersz_Bazy(tr, stan_, true))
                throw std::runtime_error(std::string(Brak_Wiersza_Bazy));
            stan_.Konto_Karty_Zadane = "";
            if (stan_.ftech == "T")
                throw Odmowa_Startu{std::string(Komunikat_Funkcje_Techniczne)};
            if (stan_.Zapi == "T" && stan_.ile != 0)
                throw Odmowa_Startu{std::string(Komunikat_Dostep_Zablokowany)};
            if (stan_.Bila == "T")
                throw Odmowa_Startu{std::string(Komunikat_Archiwizacja)};
            tr.execute("update FJ_BAZA set ILE = ILE + 1 where LP = 1");
        });
    } catch (const Odmowa_Startu& o) {
        return Odmow(o.komunikat);
    } catch (const std::exception& e) {
        return Odmow_Bledem_Bazy(e);
    }
    stan_.ile += 1;

    Ustal_Operatora();
    return Wynik_Startu::Dziala;
}

bool TDataModule1::Zaloguj(std::string* login)
{
    const std::string nazwa = Nazwa_Bazy(stan_.Setup.sciezka, folder_);

    if (!db::is_server_name(nazwa)) {
        bool pierwszy_start = false;
        try {
            pierwszy_start = Brak_Kont_Operatorow();
        } catch (const std::exception&) {
            // An unreadable security database lets nobody in; the login below fails for it.
        }
        if (pierwszy_start) {
            const auto dane = Zapytaj_O_Administratora(nazwa);
            if (!dane)
                return false;  // "Anuluj": the program ends and nothing was created
            try {
                Utworz_Administratora(*dane);
            } catch (const std::exception& e) {
                Pokaz_Blad_Bazy(e);
                return false;
            }
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(nazwa, ec))) {
                try {
                    fs::create_directories(fs::path(nazwa).parent_path());
                    create_database(fs::path(nazwa), true)->detach();
                } catch (const std::exception& e) {
                    // Without its database the first start has not happened: the next start
                    // asks for the administrator again.
                    Usun_Administratora(dane->login);
                    Pokaz_Blad_Bazy(e);
                    return false;
                }
            }
            auto baza = Polacz_Wbudowana(nazwa);
            if (!baza) {
                Odmow(Komunikat_Bledne_Haslo);
                return false;
            }
            Polaczono(std::move(baza));
            *login = dane->login;
            return true;
        }
    }

    const auto dane = Zapytaj_O_Logowanie(nazwa, stan_.Setup.user);
    if (!dane) {
        Rozlacz();  // "Anuluj": the operator chose not to start; there is nothing to tell
        return false;
    }
    auto wynik = Polacz_Operatora(nazwa, *dane);
    if (!wynik.baza) {
        Odmow(Komunikat_Odmowy(wynik.powod, nazwa));
        return false;
    }
    Polaczono(std::move(wynik.baza));
    *login = txt::trim(dane->uzytkownik);
    return true;
}

void TDataModule1::Polaczono(std::unique_ptr<db::Database> baza)
{
    baza_ = std::move(baza);
    // Registered as soon as the connection opens; messages arrive on the UI thread.
    IBEvents1_ = std::make_unique<db::EventListener>(*baza_, std::vector<std::string>{"KOMUNIKAT"});
    connect(IBEvents1_.get(), &db::EventListener::event_received, this, [this] { IBEvents1EventAlert(); });
}

Wynik_Startu TDataModule1::Odmow(std::string_view komunikat)
{
    Rozlacz();
    Pokaz_Informacje(komunikat);
    return Wynik_Startu::Odmowa;
}

Wynik_Startu TDataModule1::Odmow_Bledem_Bazy(const std::exception& blad)
{
    Rozlacz();
    Pokaz_Blad_Bazy(blad);
    return Wynik_Startu::Odmowa;
}

void TDataModule1::Rozlacz()
{
    if (IBEvents1_) {
        IBEvents1_->cancel();
        IBEvents1_.reset();
    }
    sprawdzanie_.Zamknij_Zapytania();
    if (baza_) {
        try {
            baza_->detach();
        } catch (const std::exception&) {
            // Ending anyway: the engine drops a connection it cannot close.
        }
        baza_.reset();
    }
}

void TDataModule1::DataModuleDestroy()
{
    if (Polaczona() && stan_.Numer_Operatora != 0) {
        try {
            db::Transaction tr(*baza_);  // role 1
            tr.execute("delete from FJ_FLOP where LP = ?", {stan_.Numer_Operatora});
            tr.commit();
        } catch (const std::exception&) {
            // Rolled back silently: the administration tool clears a left-over row.
        }
    }
    stan_.Numer_Operatora = 0;
    Rozlacz();
}

// ---- Parameter row, count, operator ---------------------------------------------------------------

std::optional<Wiersz_Bazy> Wiersz_Bazy::Czytaj(db::Transaction& tr, bool z_blokada)
{
    auto w = tr.query(z_blokada ? "select * from FJ_BAZA where LP = 1 with lock" : "select * from FJ_BAZA where LP = 1");
    if (!w.next())
        return std::nullopt;
    Wiersz_Bazy wiersz;
    for (int k = 0; k < w.column_count(); ++k) {
        const db::Field f = w[k];
        wiersz.kolumny_[w.column_name(k)] = f.is_null() ? std::nullopt : std::optional<std::string>(f.text());
    }
    w.close();
    return wiersz;
}

std::string Wiersz_Bazy::Tekst(std::string_view kolumna) const
{
    const auto it = kolumny_.find(std::string(kolumna));
    return it == kolumny_.end() || !it->second ? std::string() : *it->second;
}

int Wiersz_Bazy::Liczba(std::string_view kolumna) const
{
    const std::string t = Tekst(kolumna);
    try {
        return t.empty() ? 0 : std::stoi(t);
    } catch (const std::exception&) {
        return 0;
    }
}

void Wiersz_Bazy::Przenies_Do(Stan_Wspolny& s) const
{
    Kopiuj_Wiersz_Bazy(*this, s);
}

bool TDataModule1::Czytaj_Baza()
{
    try {
        db::Transaction tr(IBDatabase1());  // role 1
        if (!Wczytaj_Wiersz_Bazy(tr, stan_, false))
            throw std::runtime_error(std::string(Brak_Wiersza_Bazy));
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return false;
    }
}

void Zmien_Licznik_Polaczen(db::Database& baza, int krok)
{
    if (krok != 1 && krok != -1)
        throw std::invalid_argument("Zapisz_Licz_OS: krok +1 albo -1");
    // Never below 0: a program still running across the administration tool's reset would
    // otherwise leave -1 behind.
    const char* sql = krok > 0 ? "update FJ_BAZA set ILE = ILE + 1 where LP = 1"
                               : "update FJ_BAZA set ILE = ILE - 1 where LP = 1 and ILE > 0";
    db::retry_on_conflict(baza, proby_konfliktu, [&](db::Transaction& tr) { tr.execute(sql); });
}

void TDataModule1::Zapisz_Licz_OS(int krok)
{
    Zmien_Licznik_Polaczen(IBDatabase1(), krok);
}

void TDataModule1::Dodaj_Operator(std::string_view nazwa)
{
    try {
        db::Transaction tr(IBDatabase1());  // role 1
        // The database numbers the row; RETURNING gives this program its own number even while
        // other programs insert theirs.
        auto w = tr.execute_returning("insert into FJ_FLOP (NAZWA) values (?) returning LP", {txt::trim(nazwa)});
        if (!w.next())
            return;
        const int lp = int(w[0].integer());
        w.close();
        tr.commit();
        stan_.Numer_Operatora = lp;
    } catch (const std::exception&) {
        // Rolled back silently; the operator number stays 0.
    }
}

bool TDataModule1::Blokada()
{
    if (!Czytaj_Baza())
        return true;
    return stan_.ile != 1;
}

void TDataModule1::Ustal_Operatora()
{
    stan_.Nazwa_Operatora.clear();
    stan_.Poziom_Dostepu = 2;
    std::optional<Tozsamosc_Operatora> t;
    try {
        db::Transaction tr(IBDatabase1());
        t = Czytaj_Tozsamosc(tr, stan_.Login_Bazy);
        tr.commit();
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);  // then as for an account not found, without its message
        return;
    }
    if (!t) {
        Pokaz_Informacje(Komunikat_Brak_Uzytkownika);
        return;
    }
    stan_.Nazwa_Operatora = t->Nazwa_Operatora;
    stan_.Poziom_Dostepu = t->Poziom_Dostepu;
    Dodaj_Operator(Nazwa_Operatora_FJ_FLOP(*t));
}

// ---- Account check --------------------------------------------------------------------------------

bool TDataModule1::Otworz_Zapytania()
{
    return sprawdzanie_.Otworz_Zapytania(IBDatabase1());  // role 2
}

void TDataModule1::Zamknij_Zapytania()
{
    sprawdzanie_.Zamknij_Zapytania();
}

bool TDataModule1::Konto_OK(std::string_view spr)
{
    return sprawdzanie_.Konto_OK(spr);
}

bool TDataModule1::Konto_OK_Zest(std::string_view spr)
{
    return sprawdzanie_.Konto_OK_Zest(spr);
}

bool TDataModule1::KontoRV_OK(std::string_view spr)
{
    return sprawdzanie_.KontoRV_OK(spr);
}

// ---- Technical functions --------------------------------------------------------------------------

Wejscie_Techniczne TDataModule1::Wejdz_Do_Funkcji_Technicznych()
{
    try {
        std::uint64_t zmienione = 0;
        // Only a program that finds the flag free takes it: two operators never work there at
        // once, and the first to leave cannot free it under the second.
        db::retry_on_conflict(IBDatabase1(), proby_konfliktu, [&](db::Transaction& tr) {
            zmienione = tr.execute("update FJ_BAZA set FTECH = 'T' where LP = 1 and coalesce(FTECH, 'N') <> 'T'");
        });
        return zmienione ? Wejscie_Techniczne::Wszedl : Wejscie_Techniczne::Zajete;
    } catch (const std::exception&) {
        return Wejscie_Techniczne::Blad;
    }
}

void TDataModule1::Wyjdz_Z_Funkcji_Technicznych()
{
    try {
        db::retry_on_conflict(IBDatabase1(), proby_konfliktu,
                              [](db::Transaction& tr) { tr.execute("update FJ_BAZA set FTECH = 'N' where LP = 1"); });
    } catch (const std::exception&) {
        // Rolled back silently; the administration tool clears a flag left behind.
    }
}

// ---- Operators' messages --------------------------------------------------------------------------

void TDataModule1::IBEvents1EventAlert()
{
    if (!Polaczona())
        return;
    std::string nadawca, tresc;
    try {
        db::Transaction tr(*baza_);  // role 4
        // The newest message: LP is numbered by the database on insert.
        auto w = tr.query("select first 1 KONTO, NAZWA from KOMUN_R order by LP desc");
        const bool jest = w.next();
        if (jest) {
            nadawca = txt::trim(w[0].text());
            tresc = txt::trim(w[1].text());
        }
        w.close();
        tr.commit();
        if (!jest)
            return;
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return;
    }
    if (nadawca != txt::trim(stan_.Nazwa_Operatora)) {
        Odtworz_Dzwiek("mail.wav");  // whatever the sound switch says
        Pokaz_Informacje("Użytkownik " + nadawca + " napisał: \r\r" + tresc);
    } else {
        Pokaz_Informacje(Komunikat_Wyslano);
    }
}

}  // namespace core
