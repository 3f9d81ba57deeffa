/*
 * Describes FJ_DKSI for the generic dictionary list and adds what that list lacks here: an insert
 * made straight in the database and a rights check on BLOK. The constructor hands the base class a
 * description whose hook calls back into the list object itself. Nowy inserts, reopens and then
 * looks up the new row, in that order. The two key helpers supply both the inserted values and the
 * looked-up key, so the two cannot drift apart.
 */
#include "core/journal_register.h"

#include "core/data_module.h"
#include "core/message_service.h"
#include "platform/text/text.h"

namespace db = platform::db;
namespace txt = platform::text;

namespace core {
namespace {

// Each width serves twice, as the column width in the description and as the length a new row's
// value is padded to, so a change moves both.
constexpr int Szerokosc_Konta = 25;
constexpr int Szerokosc_Nazwy = 25;

}  // namespace

std::string Typ_Nowego_Dziennika()
{
    return std::string(1, Typy_Dziennikow[8]);
}

std::string Konto_Nowego_Dziennika()
{
    return txt::pad(".", Szerokosc_Konta);
}

Opis_Slownika Opis_Kartoteki_Dziennikow()
{
    Opis_Slownika o;
    o.tabela = "FJ_DKSI";
    // The type of an existing journal is never changed here: journals of the other types come
    // from the journal file rebuild.
    o.kolumny = {
        {.nazwa = "TYPR", .tytul = "Typ Dziennika", .etykieta = "Typ Dziennika", .szerokosc = 1, .klucz = true,
         .wyrozniona = true, .tylko_odczyt = true},
        {.nazwa = "NAZW", .tytul = "Nazwa Dziennika", .etykieta = "Nazwa Dziennika", .szerokosc = Szerokosc_Nazwy,
         .wyrozniona = true},
        {.nazwa = "KONR", .tytul = "Konto wiodące", .etykieta = "Konto wiodące", .szerokosc = Szerokosc_Konta,
         .klucz = true, .wielkie_litery = true},
        {.nazwa = "BLOK", .tytul = "Blokada", .etykieta = "Blokada", .szerokosc = 1, .wielkie_litery = true},
    };
    // Sorted by the two key columns, in the same order in which Nowy passes the key values to
    // Ustaw_Na_Kluczu.
    o.zapytanie = {"select * from FJ_DKSI order by TYPR,KONR", {}};
    o.tytul_listy = "Kartoteka Dzienników";
    o.tytul_edytora = "Korekta Dziennika";
    // No activity-log lines, no check of the editor's own, no print and no exports.
    o.ksiegi_zamkniete = false;
    o.akcje = {Akcja_Nawigatora::Pierwszy, Akcja_Nawigatora::Poprzedni, Akcja_Nawigatora::Nastepny,
               Akcja_Nawigatora::Ostatni,  Akcja_Nawigatora::Usun,      Akcja_Nawigatora::Cofnij,
               Akcja_Nawigatora::Odswiez};
    return o;
}

namespace {

// The description with the editor's check of the rights, which needs the list's current row.
Opis_Slownika Z_Uprawnieniami(Kartoteka_Dziennikow* kartoteka)
{
    Opis_Slownika o = Opis_Kartoteki_Dziennikow();
    // The hook keeps a bare pointer, so it is valid only while the list lives at the same address.
    // Its second argument is ignored.
    o.haki.sprawdz = [kartoteka](const Wartosci& wpisane, bool) { return kartoteka->Sprawdz_Uprawnienia(wpisane); };
    return o;
}

}  // namespace

// The pointer is passed on before the base class is constructed, so Z_Uprawnieniami may only store
// it, not call through it.
Kartoteka_Dziennikow::Kartoteka_Dziennikow(TDataModule1& dm) : Lista_Slownika(dm, Z_Uprawnieniami(this)) {}

void Kartoteka_Dziennikow::Dodaj_Dziennik()
{
    db::Transaction tr(DM().IBDatabase1());
    tr.execute("insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values (?, ?, ?, ?)",
               {Typ_Nowego_Dziennika(), Konto_Nowego_Dziennika(), txt::pad("Inne", Szerokosc_Nazwy), "N"});
    tr.commit();
}

bool Kartoteka_Dziennikow::Nowy()
{
    try {
        Dodaj_Dziennik();
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return false;
    }
    // Reached only after the commit, so a failed insert leaves the flag as it was.
    Nowa_Pozycja = true;
    Odswiez();
    Ustaw_Na_Kluczu({Typ_Nowego_Dziennika(), Konto_Nowego_Dziennika()});
    return true;
}

std::string Kartoteka_Dziennikow::Sprawdz_Uprawnienia(const Wartosci& wpisane)
{
    // Without a current row there is no stored lock to compare with, so nothing is refused.
    if (DM().Stan().Poziom_Dostepu == 0 || Tabela().position() < 0)
        return {};
    const auto it = wpisane.find("BLOK");
    if (it == wpisane.end())
        return {};
    // Only the stored value is trimmed. With "N" stored, an entered "N" passes and "T" returns the
    // refusal.
    const std::string stary = txt::trim(Tabela().text("BLOK"));
    return it->second == stary ? std::string() : std::string(Komunikat_Uprawnien);
}

}  // namespace core
