#pragma once
// Zapis_Dokumentu: saving a document of the registration (F8). It checks the document, asks
// "Czy Dane są poprawne ?" and then, in one transaction, writes or corrects the header, turns the
// decree lines into entry lines and adjusts the turnovers of every account whose entries changed;
// a loaded document whose amounts are all zero is deleted the same way. Either all of it is
// committed or nothing is written, and the operator is told why.
//
//   registration::Zapis_Dokumentu zapis(baza, sprawdzanie, Parametry_Zapisu::Z_Stanu(stan));
//   auto r = zapis.Zapisz(dokument, {.edycja = true, .mozna_zapisac = true}, postep);
//   if (r.wynik == Wynik_Zapisu::Zapisany) next_document(r.nastepny_numer, r.nastepna_pozycja);
//
// The caller's document is never changed, whatever the outcome. The save takes nothing from the
// caller that it can compute itself: it runs Licz_Sumy on the lines it is given, reads the old
// entries, amounts and rate from the stored rows inside its transaction, and when that
// transaction meets another operator's change of a turnover row it is rolled back and run again
// from the stored rows (a few times, with a short pause), so no turnover update is ever lost.
#include "core/account_check.h"
#include "core/drugi_opis.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/money/money.h"
#include "registration/decree.h"
#include "registration/turnover_contribution.h"
#include "registration/turnover_update.h"

#include <QDate>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace registration {

// The journal and the program state a save works in, as plain values.
struct Parametry_Zapisu {
    std::string litera;           // Typ_Dziennika
    std::string kontow;           // Konto_Biezace: the journal's leading account (25)
    std::string typ_konta_fin;    // Typ_Konta_Fin: "Z" or "A" in journal F
    int miesiac = 0;              // Miesiac_Roboczy, 1..12
    int rok = 0;                  // Rok_Ksiegowy, two digits
    std::string d2;               // books-closed date of setup.ini
    bool miesiac_otwarty = false; // Miesiac_Otwarty
    bool podglad = false;         // Tryb_Podgladu "T"
    std::string z4i5, doku, obro; // switches of FJ_BAZA
    std::string operator_nazwa;   // Nazwa_Operatora, written to KTO
    // Runs of a transaction that meets update conflicts: the second run follows at once, each
    // later one after a random pause of up to `przerwa`, doubling per run (at most 8 x przerwa),
    // so that programs that met on one turnover row do not meet again in step. When the last run
    // conflicts too, the document is reported as not saved and nothing of it is written.
    int proby = 8;
    std::chrono::milliseconds przerwa{10};

    static Parametry_Zapisu Z_Stanu(const core::Stan_Wspolny& stan);
};

// The header fields as the window holds them (dates and numbers as typed).
struct Naglowek_Dokumentu {
    int numdok = 0;
    int numpoz = 0;       // journal F only; 0 elsewhere
    std::string dzien;    // DATDOK, day of the working month
    std::string doktyp;   // document type code
    std::string doknum;   // "Nr Dokumentu"
    std::string dokdat;   // yyyy-mm-dd
    std::string terdni;   // payment term in days
    std::string terdat;   // due date yyyy-mm-dd, may be empty
    std::string k_kod, k_idn, k_naz, k_ad1, k_ad2;
    std::string opis1;
    core::Drugi_Opis opis2;
};

struct Dokument_Do_Zapisu {
    Naglowek_Dokumentu naglowek;
    std::vector<Linia_Dekretu> linie;
    std::optional<std::int64_t> numewi;  // set for a loaded (stored) document
};

// The window's state that decides whether the save is usable at all.
struct Stan_Edycji {
    bool edycja = false;        // editing is on
    bool mozna_zapisac = false; // not blocked by a touched settled entry
};

enum class Wynik_Zapisu {
    Zapisany,  // committed (or a new document without amounts: nothing to write)
    Odmowa,    // refused before anything was written (message shown, or none: save not usable)
    Blad,      // the transaction failed and was rolled back (message shown)
};

struct Rezultat_Zapisu {
    Wynik_Zapisu wynik = Wynik_Zapisu::Odmowa;
    std::string komunikat;  // the refusal or failure shown to the operator; empty for a silent one
    int przebiegi = 0;      // runs of the transaction (above 1: conflicts with other saves were retried)

    // Of a committed save:
    bool nowy = false;                   // a new document was inserted (its type becomes the default)
    bool usuniety = false;               // a loaded document without amounts was deleted
    std::optional<std::int64_t> numewi;  // of the document written
    int dzien = 0;                       // its day, remembered for the next document
    int nastepny_numer = 0;              // the next document: outside F number + 1 and position 0,
    int nastepna_pozycja = 0;            // in F the same statement and position + 1
};

// Called per decree line with the progress 0..100 (the window's progress bar).
using Postep_Zapisu = std::function<void(int procent)>;

// The messages of the save.
std::string Komunikat_Ksiegi_Zamkniete(std::string_view d2);
inline constexpr std::string_view Komunikat_Tryb_Podgladu =
    "Uwaga , praca w Trybie Podglądu, brak mozliwości zapisu danych ....";
inline constexpr std::string_view Komunikat_Roznica_Zespolow = "Uwaga , Występuje różnica zespołów 4 i 5";
std::string Komunikat_Brak_Ksiegowan_Wiodacych(std::string_view konto_biezace);
std::string Komunikat_Konto_Finansowe(std::string_view litera);
std::string Komunikat_Bledne_Konto(int lp, std::string_view komunikat_konta);
std::string Komunikat_Dokument_Istnieje(std::string_view litera, int numdok, int numpoz);
std::string Komunikat_Niezapisany(std::string_view przyczyna);
inline constexpr std::string_view Pytanie_Zapisu = "Czy Dane są poprawne ?";
inline constexpr std::string_view Tytul_Pytania = "Ważne Pytanie";

// The header values converted for the database, or the message of the first field that does not
// convert (day, document date, term, due date) with the field's own message.
struct Naglowek_Bazy {
    int datdok = 0;
    QDate dokdat;
    int terdni = 0;
    std::optional<QDate> terdat;  // empty due date: NULL
};
struct Sprawdzenie_Naglowka {
    std::optional<Naglowek_Bazy> naglowek;
    std::string komunikat;
};
Sprawdzenie_Naglowka Sprawdz_Naglowek(const Naglowek_Dokumentu& n, int rok, int miesiac);

// A date field of the header (characters 1-4 year, 6-7 month, 9-10 day): the date, or the message
// of the part that fails ("... Sprawdź Rok ...", "... Sprawdź Miesiąc ...", "... Sprawdź Dzień ...").
inline constexpr std::string_view Komunikat_Zly_Rok = "Błędna Data ... Sprawdź Rok ...";
inline constexpr std::string_view Komunikat_Zly_Miesiac = "Błędna Data ... Sprawdź Miesiąc ...";
inline constexpr std::string_view Komunikat_Zly_Dzien = "Błędna Data ... Sprawdź Dzień ...";
struct Sprawdzenie_Daty {
    std::optional<QDate> data;
    std::string komunikat;
};
Sprawdzenie_Daty Sprawdz_Date(std::string_view tekst);

class Zapis_Dokumentu {
public:
    Zapis_Dokumentu(platform::db::Database& baza, core::Sprawdzanie_Konta& sprawdzanie, Parametry_Zapisu parametry);

    // The whole save of F8: refusals, checks, warnings, the question, the transaction. Every
    // message goes to the operator through the message service.
    Rezultat_Zapisu Zapisz(const Dokument_Do_Zapisu& dokument, Stan_Edycji stan, const Postep_Zapisu& postep = {});

    // The transaction alone, as after a "Yes" to the question, showing nothing: a refusal met
    // inside it (a settled entry, an existing document number) or a failure comes back in the
    // result's message.
    Rezultat_Zapisu Zapisz_Transakcje(const Dokument_Do_Zapisu& dokument, const Postep_Zapisu& postep = {});

    // The new document alone, inside the caller's transaction: its header inserted (its NUMEWI
    // given by the database and returned), its lines written as entries, and what they add to the
    // turnovers collected in `zmiany` (through Udzial_W_Obrotach) for the caller to apply. No
    // refusal, check, question, type number or commit: those are the caller's. A header that does
    // not convert or a number already taken throws core::Blad with the save's message; a database
    // error passes on.
    std::int64_t Wstaw_Dokument(platform::db::Transaction& tr, const Dokument_Do_Zapisu& dokument,
                                Zmiany_Obrotow& zmiany, const Postep_Zapisu& postep = {});

private:
    struct Odmowa;
    std::int64_t Wstaw_Naglowek(platform::db::Transaction& tr, const Naglowek_Dokumentu& n, const Naglowek_Bazy& hb);
    Rezultat_Zapisu Odmow(std::string komunikat, bool dzwiek);
    // The refusal met by the checks before the question, if any; a database error passes on.
    std::optional<std::string> Sprawdz_Przed_Pytaniem(const Dokument_Do_Zapisu& d,
                                                      const std::vector<Linia_Dekretu>& linie);
    void Zapisz_Zapisy(platform::db::Transaction& tr, std::int64_t numewi, const std::vector<Linia_Dekretu>& linie,
                       const Dokument_Obrotow& nowy, const Dokument_Obrotow& stary, Zmiany_Obrotow& zmiany,
                       const Postep_Zapisu& postep);
    // The entries of a document inserted a moment ago in this transaction.
    void Wstaw_Zapisy(platform::db::Transaction& tr, std::int64_t numewi, const std::vector<Linia_Dekretu>& linie,
                      const Dokument_Obrotow& dokument, Zmiany_Obrotow& zmiany, const Postep_Zapisu& postep);
    void Zapisz_Numer_Typu(platform::db::Transaction& tr, const Naglowek_Dokumentu& n);
    void Dzwiek() const;

    platform::db::Database& baza_;
    core::Sprawdzanie_Konta& sprawdzanie_;
    Parametry_Zapisu p_;
};

}  // namespace registration
