/*
 * Runs one named measurement per process: Pomiar picks a function by name, and the function does
 * its work between two readings of a steady clock and prints key=value lines, followed by the
 * process's peak memory. Many measurements come in pairs: the program's own window or export code
 * driven without a window, and a bare reference that reads comparable rows through platform::db.
 * Both halves of a pair must settle what they measure (the busiest month, the most frequent
 * amount) with the same helper and before the clock starts. Program modules are compiled in by the
 * MOXU_BENCH_* macros. Answers to the program's questions are queued in a Skrypt_Komunikatow
 * before the call that asks them, and the texts it collected explain a failure.
 */
#include "bench/measurements.h"

#include "bench/books.h"
#include "bench/process.h"
#include "core/exchange_records.h"
#include "core/account_check.h"
#include "core/headquarters_accounts.h"
#include "core/headquarters_export.h"
#include "core/message_service.h"
#include "core/shared_state.h"
#include "core/routines.h"
#include "registration/journal_import.h"
#include "registration/journal_list.h"
#include "registration/jpk_wb.h"
#include "registration/registration_context.h"
#include "platform/os/outside_program.h"
#include "platform/os/program_folder.h"
#include "platform/report/report.h"
#include "platform/text/text.h"
#include "registration/journal_printout.h"

#ifdef MOXU_BENCH_LEDGER
#include "ledger/analytic_card.h"
#include "ledger/amount_search.h"
#include "ledger/balance_sheet.h"
#include "ledger/bulletin_export.h"
#include "ledger/chronological_listing.h"
#include "ledger/cit8.h"
#include "ledger/statistics.h"
#include "ledger/card_listing.h"
#include "ledger/jpk_kr.h"
#include "ledger/journals_summary.h"
#include "platform/memtable/format.h"
#include "ledger/ledger_context.h"
#include "ledger/trial_balance.h"
#include "ledger/turnover_rebuild.h"
#endif

#ifdef MOXU_BENCH_VAT
#include "vat/vat_register_computation.h"
#include "vat/vat_register_outputs.h"
#include "core/report_layouts.h"
#include "platform/os/desktop_open.h"
#include "vat/jpk_vat_register.h"
#endif

#ifdef MOXU_BENCH_VAT
#include "vat/jpk_v7m_writer.h"
#include "vat/jpk_vat_export.h"
#endif

#ifdef MOXU_BENCH_VAT
#include "core/ini_file.h"
#include "vat/vat7_file.h"
#include "vat/vat7_worksheet.h"
#endif

#ifdef MOXU_BENCH_STURNO
#include "admin_tool/backup_restore.h"
#include "admin_tool/main_dm.h"
#endif

#ifdef MOXU_BENCH_STURNO
#include "admin_tool/month_export.h"
#endif

#ifdef MOXU_BENCH_SETTLEMENTS
#include "settlements/balance_statement.h"
#include "settlements/entries_listing.h"
#include "settlements/settlement_card.h"
#include "settlements/settlement_account_check.h"
#endif

#ifdef MOXU_BENCH_BUDGET
#include "budget_expenditures/budget_card.h"
#include "budget_expenditures/expenditure_statement.h"
#endif

#ifdef MOXU_BENCH_REVENUES
#include "budget_revenues/revenue_statement.h"
#endif

#ifdef MOXU_BENCH_REVENUES
#include "budget_revenues/cost_card.h"
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <vector>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

namespace db = platform::db;
namespace fs = std::filesystem;
using Zegar = std::chrono::steady_clock;

// Looks up a required option. A missing one throws, which Pomiar reports and turns into exit code
// 1. The result refers into the map, so it is valid only as long as `a` is.
const std::string& Arg(const Argumenty& a, const std::string& k)
{
    const auto it = a.find(k);
    if (it == a.end())
        throw std::runtime_error("missing --" + k);
    return it->second;
}

// Returns by value, unlike the overload above: the default is usually a temporary made from a
// literal at the call, and a reference to it would dangle once the call's full expression ends.
std::string Arg(const Argumenty& a, const std::string& k, const std::string& domyslny)
{
    const auto it = a.find(k);
    return it == a.end() ? domyslny : it->second;
}

// Attaches to the database named by --db. When the environment variable is absent the password
// keeps whatever ConnectParams starts with. The measurements attach before they read the clock, so
// the cost of connecting stays out of their figures.
std::unique_ptr<db::Database> Polacz(const Argumenty& a)
{
    db::ConnectParams p;
    p.name = Arg(a, "db");
    // The server password comes through the environment: a command line is shown to every user.
    if (const char* h = std::getenv("MOXU_PEER_PASSWORD"))
        p.password = h;
    return db::Database::attach(p);
}

// Seconds since `t`. The clock is the steady one, so a change of the system time during a long run
// cannot distort or reverse a result.
double Od(Zegar::time_point t)
{
    return std::chrono::duration<double>(Zegar::now() - t).count();
}

// Six decimals give microsecond resolution, for example "sekundy=0.001250".
void Wypisz(const std::string& k, double v)
{
    std::printf("%s=%.6f\n", k.c_str(), v);
}

// Callers cast their counts to long long on purpose: an int or a std::int64_t that is a plain long
// converts equally well to double and to long long, so without the cast the choice between the two
// overloads would be ambiguous and the call would not compile.
void Wypisz(const std::string& k, long long v)
{
    std::printf("%s=%lld\n", k.c_str(), v);
}

// Generates the year again from --ziarno and --zapisy instead of reading it from the database.
// Processes that work on the same books must therefore be given the same two values. Text that is
// not a number makes the conversion throw.
Ksiegi_Roku Rok(const Argumenty& a)
{
    return Ksiegi_Roku(std::stoull(Arg(a, "ziarno")), std::stoll(Arg(a, "zapisy")));
}

#ifdef MOXU_BENCH_LEDGER
// The ledger windows' context over a plain attachment: nobody else is connected.
struct Ksiega {
    // Sets the state a ledger window would find: the generated year, with December as both the
    // booked and the working month. A measurement that needs another value changes `stan` after
    // construction and before it builds the ledger object, as JPK_KR and BIP do.
    explicit Ksiega(db::Database& baza) : baza(baza)
    {
        stan.Rok_Ksiegowy = Ksiegi_Roku::Rok;
        stan.Miesiac_Ksiegowy = 12;
        stan.Miesiac_Roboczy = 12;
        stan.Obro = "T";
        stan.Tryb_Ksiegi = "B";
        stan.Tryb_Karty = "T";
        stan.Nazwa_Operatora = "Benchmark";
    }
    db::Database& baza;
    // Must stay declared above `sprawdzanie` and `k`: members are initialised in the order of
    // their declaration, and both of those are built from this one.
    core::Stan_Wspolny stan;
    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
    ledger::Kontekst_Ksiegi k{baza, stan, sprawdzanie, [] { return false; }, {}};
};

// Joins the collected messages for an exception's text, "A" and "B" giving "A; B; ", and gives an
// empty string when nothing was shown. The settlement, VAT and Sturno measurements use it too, so
// a build with those macros needs MOXU_BENCH_LEDGER as well.
std::string Pokazane(const core::Skrypt_Komunikatow& s)
{
    std::string t;
    for (const std::string& x : s.Teksty())
        t += x + "; ";
    return t;
}

// The turnover rebuild of the opening balance and of every month, each run as "&Start" runs it.
void Przebuduj_Rok(Ksiega& k, const core::Skrypt_Komunikatow& skrypt, int od = 0)
{
    // One control object serves the whole run, month after month in ascending order, 0 being the
    // opening balance. The first month that does not end as Zakonczona stops the run with its
    // messages, and the later months are not started.
    ledger::Kontrola_Obrotow kontrola(k.k);
    for (int m = od; m <= 12; ++m)
        if (kontrola.Start(m) != ledger::Kontrola_Obrotow::Wynik::Zakonczona)
            throw std::runtime_error("the turnover rebuild of month " + std::to_string(m) + " failed: " +
                                     Pokazane(skrypt));
}
#endif

// The year (or the months od..do of it) through the program's save. Several of these run at
// once on different months to build a large year sooner; a save that meets another's change of
// a turnover row is run again after a short pause.
int Rok_Ksiag(const Argumenty& a)
{
    const Ksiegi_Roku rok = Rok(a);
    // Without the options the range is the whole year. With --od 3 --do 5 the documents of the
    // other months are passed over and are not in the count of saves either.
    const int od = std::stoi(Arg(a, "od", "1")), do_ = std::stoi(Arg(a, "do", "12"));
    auto baza = Polacz(a);
    Zapis_Programu zapis(*baza, rok, std::chrono::milliseconds(2));
    // Generating the year and attaching are already done here, so the figure holds the saves
    // alone, with the pauses after update conflicts included.
    const auto t = Zegar::now();
    // A correction finds the evidence number of its original in a vector that lives inside this
    // one call. Splitting the year among processes works because both documents belong to the same
    // month; a split finer than whole months could put them in different processes and lose the
    // number.
    const std::int64_t n = Zapisz_Dokumenty(zapis, rok.Dokumenty(), rok.Dokumenty().size(), od, do_);
    Wypisz("sekundy", Od(t));
    Wypisz("dokumenty", (long long)n);
    Wypisz("ponowienia", (long long)zapis.Ponowienia());
    Wypisz("przebiegi_dodatkowe", (long long)zapis.Przebiegi_Dodatkowe());
    return 0;
}

// The opening balance written to FJ_BIL, its turnover columns through the rebuild of month 0.
int Bilans(const Argumenty& a)
{
    // The year is asked for with 0 entries because only its opening balance is used here.
    const Ksiegi_Roku rok(std::stoull(Arg(a, "ziarno")), 0);
    auto baza = Polacz(a);
    Zapisz_Bilans_Otwarcia(*baza, rok);
#ifdef MOXU_BENCH_LEDGER
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    // Fills the turnover columns from the rows just written, so it has to follow
    // Zapisz_Bilans_Otwarcia. In a build without the ledger this step is absent and only the rows
    // of the opening balance are stored.
    ledger::Kontrola_Obrotow kontrola(k.k);
    if (kontrola.Start(0) != ledger::Kontrola_Obrotow::Wynik::Zakonczona)
        throw std::runtime_error("the opening-balance rebuild failed: " + Pokazane(skrypt));
#endif
    // No clock is read in this preparation step; the constant only keeps the usual key in the
    // output.
    Wypisz("sekundy", 0.0);
    return 0;
}

int Zapis(const Argumenty& a)
{
    const Ksiegi_Roku rok = Rok(a);
    // An upper limit, not an exact count: Zapisz_Dokumenty stops at the end of the year when --ile
    // is larger than the number of documents.
    const std::size_t ile = std::stoul(Arg(a, "ile"));
    auto baza = Polacz(a);
    double s = 0;
    std::int64_t n = 0;
    // "program" chooses the program's save; whatever else --tryb holds runs the bare statements.
    // The two branches are separate because Zapisz_Dokumenty is a template, and for Zapis_Golymi
    // it also passes the previous version of a corrected document.
    if (Arg(a, "tryb") == "program") {
        Zapis_Programu zapis(*baza, rok);
        // Read after the saving object has been constructed, in both branches, so that its setup
        // is not charged to the documents.
        const auto t = Zegar::now();
        n = Zapisz_Dokumenty(zapis, rok.Dokumenty(), ile);
        s = Od(t);
    } else {
        Zapis_Golymi zapis(*baza, rok);
        const auto t = Zegar::now();
        n = Zapisz_Dokumenty(zapis, rok.Dokumenty(), ile);
        s = Od(t);
    }
    Wypisz("sekundy", s);
    Wypisz("dokumenty", (long long)n);
    return 0;
}

int Przebudowa(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    // One variable serves two figures. It is set again before the trial balance, so the rebuild's
    // time is not counted in the second one.
    auto t = Zegar::now();
    // "zestawienie": the trial balance alone, from the turnovers as stored (figure 18).
    if (Arg(a, "tryb", "przebudowa") != "zestawienie") {
        Przebuduj_Rok(k, skrypt);
        Wypisz("sekundy_przebudowy", Od(t));
    }
    // The trial balance of the year: every account, December with the turnover since January.
    ledger::Zestawienie_Obrotow_I_Sald zestawienie(k.k);
    // The trial balance reads stored turnovers. In the default mode it therefore has to come after
    // the rebuild; with --tryb zestawienie the turnovers must already be right in the database.
    ledger::Parametry_Zestawienia p;
    p.miesiac = 12;
    t = Zegar::now();
    if (zestawienie.Start(p, false) != ledger::Zestawienie_Obrotow_I_Sald::Wynik::Policzony)
        throw std::runtime_error("the trial balance failed: " + Pokazane(skrypt));
    Wypisz("sekundy_zestawienia", Od(t));
    Wypisz("wiersze", (long long)zestawienie.Tabela().count());
    std::printf("persaldo=%s\n", zestawienie.Persaldo().c_str());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    // Exit code 3 means that the module was not compiled in. It is kept apart from 1, a
    // measurement that failed, and 2, a name Pomiar does not know.
    return 3;
#endif
}

int Karta(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    ledger::Karta_Analityczna karta(k.k);
    // What the window does when it is activated is done before the clock starts, so the figure
    // covers computing the card and not opening the dictionaries.
    karta.Otworz_Slowniki();  // activation
    const auto t = Zegar::now();
    if (karta.Licz_Karte(Arg(a, "konto"), 0, 12, true) != ledger::Karta_Analityczna::Wynik::Policzona)
        throw std::runtime_error("the analytic card failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)karta.Tabela().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    return 3;
#endif
}

int Wykaz(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    ledger::Wykaz_Zapisow wykaz(k.k);
    wykaz.Otworz_Zapytania();  // activation
    ledger::Parametry_Wykazu p;
    // Month 0 brings in the opening balance. The reference Wykaz_Goly reads FJ_BIL for the same
    // reason, so the two ranges have to be changed together.
    p.od_miesiaca = 0;
    p.do_miesiaca = 12;
    const auto t = Zegar::now();
    if (wykaz.Licz(p) != ledger::Wykaz_Zapisow::Wynik::Policzony)
        throw std::runtime_error("the card listing failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)wykaz.Tabela().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    return 3;
#endif
}

// The month of the most (--ktory najwiekszy) or the fewest but some (najmniejszy) entry lines.
int Miesiac_Wg_Linii(db::Database& baza, const std::string& ktory)
{
    // Stays 0 until a month qualifies. As the months run from 1 to 12, 0 is free to mean that none
    // was found.
    int wybrany = 0;
    // The starting value lets the first month with lines win: a count beats -1 when the largest is
    // sought, and falls below the maximum of long long when the smallest is. Text other than
    // "najwiekszy" is treated as a search for the smallest.
    long long ile = ktory == "najwiekszy" ? -1 : std::numeric_limits<long long>::max();
    db::Transaction tr(baza);
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select count(*) from " + core::Tabela_ZAP(m));
        const long long n = c.next() ? c[0].integer() : 0;
        c.close();
        // Months without lines are passed over, and the strict comparison keeps the earliest of
        // equal months. With the counts 0, 4, 9, 9, 4 the largest is month 3 and the smallest
        // month 2. A measurement and its reference thus settle on the same month of the same
        // books.
        if (n > 0 && (ktory == "najwiekszy" ? n > ile : n < ile)) {
            ile = n;
            wybrany = m;
        }
    }
    tr.commit();
    if (wybrany == 0)
        throw std::runtime_error("no month holds entry lines");
    return wybrany;
}

int JPK_KR(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    // Chosen before the clock starts. JPK_KR_Gole calls the same helper with the same default, so
    // both work on one month unless their options differ.
    const int miesiac = Miesiac_Wg_Linii(*baza, Arg(a, "miesiac", "najwiekszy"));
    k.stan.Miesiac_Ksiegowy = miesiac;
    k.stan.nip = "526-104-08-28";
    k.stan.nzwpe1 = "Jednostka";
    k.stan.nzwpe2 = "Benchmarku";
    const fs::path folder = Arg(a, "folder");
    fs::create_directories(folder);
    {
        // The enclosing block closes the stream before the writer looks into the folder. Without
        // it the text could still be in the stream's buffer when the file is read.
        std::ofstream ini(folder / "jpk.ini", std::ios::binary);
        ini << "[JPK]\nwarfor=1\ncelzlo=1\nkodurz=1471\nwojewo=mazowieckie\npowiat=warszawski\ngmina=Warszawa\n"
               "ulica=Polna\nnrdomu=1\nmiejsc=Warszawa\nkodpocz=00-001\npoczta=Warszawa\n";
    }
    // Queued in advance, because nobody is there to answer the message the run shows.
    skrypt.Ok();
    const auto t = Zegar::now();
    ledger::Zestawienie_Obrotow_I_Sald zestawienie(k.k);
    // The preparation fills the table that the writer then takes from the same object, so the
    // order is fixed and the time printed is that of both steps.
    if (zestawienie.Przygotuj_JPK_KR(miesiac) != ledger::Zestawienie_Obrotow_I_Sald::Wynik::Policzony)
        throw std::runtime_error("the JPK_KR preparation failed: " + Pokazane(skrypt));
    ledger::Tworz_JPK_KR pisarz(k.k, folder);
    if (pisarz.Zapisz(zestawienie.Tabela()) != ledger::Tworz_JPK_KR::Wynik::Zapisany)
        throw std::runtime_error("the JPK_KR file failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("miesiac", (long long)miesiac);
    Wypisz("wiersze", (long long)zestawienie.Tabela().count());
    // The path is printed so that whoever started the measurement can find the file and check it.
    std::printf("plik=%s\n", pisarz.Plik().string().c_str());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    return 3;
#endif
}

// Steps 1 and 2 of the headquarters export for December: the account table of every account and
// prefix, then both csv files, in the folder given.
int YBN(const Argumenty& a)
{
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Rok_Ksiegowy = Ksiegi_Roku::Rok;
    core::Sprawdzanie_Konta sprawdzanie(stan.Wyniki);
    const fs::path folder = Arg(a, "folder");
    fs::create_directories(folder);
    // Here the clock starts before the account check opens its dictionaries, so opening them is
    // part of the figure, unlike in Chronologia and Wydruk_Grudnia.
    const auto t = Zegar::now();
    if (!sprawdzanie.Otworz_Zapytania(*baza))
        throw std::runtime_error("the account check's dictionaries did not open");
    // The computation is handed the account check, whose queries must be open by now. The table it
    // returns is complete in memory before the first csv file is written.
    const auto tabela = core::Konta_YBN::Oblicz(*baza, sprawdzanie, {12, 4, Ksiegi_Roku::Rok});
    core::Zlecenie_CSV z;
    z.folder_programu = folder;
    z.nazwa_eksportu = "1234567F01JN20241231000000000000";
    z.nadzi = "JN";
    z.rok_ksiegowy = Ksiegi_Roku::Rok;
    z.miesiac = 12;
    z.stan_kont = true;
    z.plan_budzetu = true;
    core::Zapisz_Pliki_CSV(z, tabela);
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)tabela.size());
    return 0;
}

// The amount that occurs most often in the year, regardless of sign (found before the clock
// starts, the same way for the search and its reference).
platform::Money Najczestsza_Kwota(db::Database& baza)
{
    // Keyed by the amount in hundredths without its sign. Whole numbers make equal amounts meet
    // under one key, with none of the rounding that a floating-point key would bring.
    std::map<std::int64_t, long long> ile;
    db::Transaction tr(baza);
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select KWOTA, count(*) from " + core::Tabela_ZAP(m) + " where KWOTA <> 0 group by KWOTA");
        while (c.next()) {
            const std::int64_t h = c[0].money().hundredths();
            // Adds both signs together: 150 entries of 100.00 and 30 of -100.00 make 180 under the
            // key 10000. The months add up in the same way.
            ile[h < 0 ? -h : h] += c[1].integer();
        }
    }
    tr.commit();
    // Used when no entry has an amount: 1.00. Szukanie then finds nothing and ends with an error.
    std::int64_t najczestsza = 100;
    long long najwiecej = 0;
    // The map runs from the smallest amount up and the comparison is strict, so of equally
    // frequent amounts the smallest wins. That makes the choice repeatable, which matters because
    // Szukanie and Szukanie_Gole each work it out for themselves.
    for (const auto& [h, n] : ile)
        if (n > najwiecej) {
            najwiecej = n;
            najczestsza = h;
        }
    return platform::Money::from_hundredths(najczestsza);
}

int Dzienniki(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    ledger::Zestaw_Dzienniki zestaw(k.k);
    zestaw.Otworz_Zapytania();  // activation
    const auto t = Zegar::now();
    // The working month is December, set by Ksiega, so the summary up to the current month spans
    // the months 1 to 12 that Dzienniki_Gole reads.
    if (zestaw.Licz(ledger::Rodzaj_Zestawienia::Do_Biezacego) != ledger::Zestaw_Dzienniki::Wynik::Policzony)
        throw std::runtime_error("the journals summary failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)zestaw.Tabela().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    return 3;
#endif
}

int Szukanie(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    // Scanning the whole year for the amount is itself costly, so it is done before the clock is
    // read.
    const platform::Money kwota = Najczestsza_Kwota(*baza);
    ledger::Szukaj_Kwoty szukaj(k.k);
    const auto t = Zegar::now();
    // The amount is passed as text, the form in which the search takes it. It was picked from
    // these very books, so a result other than Znaleziony is an error and not an empty answer.
    if (szukaj.Szukaj({platform::memtable::plain_amount_text(kwota), 1, 12, true}) !=
        ledger::Szukaj_Kwoty::Wynik::Znaleziony)
        throw std::runtime_error("the search by amount failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)szukaj.Tabela().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    return 3;
#endif
}

// The journal with the most documents in December: (TYPREJ, KONTOW as stored).
std::pair<std::string, std::string> Najwiekszy_Dziennik(db::Database& baza)
{
    db::Transaction tr(baza);
    // The order by letter and account after the count settles ties, so the printout and its
    // reference get the same journal even when two hold equally many documents.
    auto c = tr.query("select TYPREJ, KONTOW, count(*) from " + core::Tabela_DOK(12) +
                      " group by TYPREJ, KONTOW order by 3 desc, 1, 2");
    if (!c.next())
        throw std::runtime_error("no documents in December");
    // The letter is trimmed for comparing it with "F" or "I"; the account keeps its stored form,
    // since Wydruk_Grudnia_Goly binds it in "KONTOW = ?". Both are copied into strings before the
    // cursor is closed.
    std::pair<std::string, std::string> d{platform::text::trim(c[0].text()), c[1].text()};
    c.close();
    tr.commit();
    return d;
}

// The journal printout of December: "&Start" over every number, then the cumulative pass of
// months 1-12 and the text of the print.
int Wydruk_Grudnia(const Argumenty& a)
{
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Rok_Ksiegowy = Ksiegi_Roku::Rok;
    stan.Miesiac_Ksiegowy = 12;
    stan.Miesiac_Roboczy = 12;
    stan.Obro = "T";
    core::Sprawdzanie_Konta sprawdzanie(stan.Wyniki);
    registration::Kontekst_Rejestracji k{*baza, stan, sprawdzanie};
    const auto [litera, kontow] = Najwiekszy_Dziennik(*baza);
    // The printout is not given the journal directly: it is chosen through these two fields of the
    // shared state, so they have to be set before Start.
    stan.Typ_Dziennika = litera;
    stan.Konto_Biezace = kontow;
    registration::Lista_Dziennikow lista;
    // For these two letters the list handed to the printout must hold the journal's account; for
    // other letters it stays empty.
    if (litera == "F" || litera == "I")
        lista.Dodaj(kontow, "Dziennik", "Z", {});
    if (!sprawdzanie.Otworz_Zapytania(*baza))
        throw std::runtime_error("the account check did not open");
    registration::Wydruk_Dziennika wydruk(k, lista);
    // The clock starts after this object is built and after the account check has opened its
    // queries, so neither is counted.
    const auto t = Zegar::now();
    // The bounds are text, as in the window's fields, and take in document numbers from 1 to
    // 99999.
    wydruk.Start("1", "99999", {true, true});
    const auto obroty = wydruk.Obroty_Narastajaco();
    const auto dane = wydruk.Dane_Wydruku();
    auto parametry = wydruk.Parametry(obroty);
    parametry["firma"] = parametry["osoba"] = parametry["logo"] = "";
    // The layout comes from the program folder when the template is there and is otherwise derived
    // from the table's columns. The two give different text, so times and "znaki" can be compared
    // only between runs that found the same template.
    const auto szablon = platform::os::program_folder() / "raporty" / (wydruk.Szablon(false) + ".xml");
    const auto uklad = fs::exists(szablon) ? platform::report::Layout::load(szablon)
                                           : platform::report::Layout::from_table(*dane, {});
    // Renders the whole print in memory. Its length is printed afterwards, which gives a quick
    // check that two runs produced the same amount of text.
    const std::string tekst = platform::report::Report(uklad, *dane, parametry).text();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)wydruk.Wykaz().count());
    Wypisz("znaki", (long long)tekst.size());
    return 0;
}

// The chronological listing of months 1-12 with only "Bilansowe" ticked, so that every entry
// goes through the account check.
int Chronologia(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    if (!k.sprawdzanie.Otworz_Zapytania(*baza))  // activation
        throw std::runtime_error("the account check did not open");
    ledger::Zestawienie_Chronologiczne zestaw(k.k);
    const auto t = Zegar::now();
    // The first of the two inner flags is the ticked "Bilansowe". Start answers with a bool here,
    // not with a result code as the neighbouring windows do.
    if (!zestaw.Start({1, 12, {true, false}}))
        throw std::runtime_error("the chronological listing failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)zestaw.Wykaz().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    return 3;
#endif
}

// The document type that occurs most often in the year (found before the clock starts, the same
// way for the bulletin and its reference).
std::string Najczestszy_Typ(db::Database& baza)
{
    // Types are trimmed before they are counted, so padding does not split one type into two keys.
    // Null types are left out while reading and blank ones when the winner is chosen.
    std::map<std::string, long long> ile;
    db::Transaction tr(baza);
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select DOKTYP, count(*) from " + core::Tabela_DOK(m) + " group by DOKTYP");
        while (c.next())
            if (!c[0].is_null())
                ile[platform::text::trim(c[0].text())] += c[1].integer();
    }
    tr.commit();
    // The answer when no document has a type. Otherwise the strict comparison over the sorted map
    // gives the alphabetically first of equally frequent types, the same one for BIP and for
    // BIP_Gole.
    std::string typ = "FV";
    long long najwiecej = 0;
    for (const auto& [t, n] : ile)
        if (!t.empty() && n > najwiecej) {
            najwiecej = n;
            typ = t;
        }
    return typ;
}

// The public-bulletin list by document type over months 1-12 for the most frequent type.
int BIP(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    // Replaces the "B" that Ksiega has set, before the export object is built on the context.
    k.stan.Tryb_Ksiegi = "P";
    const std::string typ = Najczestszy_Typ(*baza);
    ledger::Eksport_BIP bip(k.k);
    const auto t = Zegar::now();
    // The type was taken from the stored documents, so an empty list would mean that something is
    // wrong; it is treated as a failure.
    if (bip.Start({ledger::Rodzaj_Wyboru::Typ, typ, 1, 12}) != ledger::Eksport_BIP::Wynik::Znaleziony)
        throw std::runtime_error("the bulletin list failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)bip.Tabela().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    return 3;
#endif
}

// ---- The references: the bare database doing the same reading ---------------------------------

// The rows the card listing reads: the opening balance, and every month's documents and entries.
int Wykaz_Goly(const Argumenty& a)
{
    // Reference for Wykaz. The reads share one transaction, and the commit falls inside the
    // measured time.
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    {
        auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT from FJ_BIL order by NUMZAP");
        // Fetching alone is not enough: the loop also converts a value from each row, so the
        // reference bears some of the cost a real reader would.
        while (c.next()) {
            (void)c[2].money();
            ++wiersze;
        }
    }
    for (int m = 1; m <= 12; ++m) {
        {
            // The inner block ends the document cursor before the entries of the same month are
            // opened.
            auto c = tr.query("select NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, K_NAZ, K_AD1, "
                              "TERDAT, OPIS1, OPIS2 from " +
                              core::Tabela_DOK(m) + " order by NUMEWI");
            while (c.next()) {
                (void)c[11].text();
                ++wiersze;
            }
        }
        auto c = tr.query("select KONTO, NUMEWI, NUMPOZ, STRONA, KWOTA, KWORO from " + core::Tabela_ZAP(m) +
                          " order by KONTO, NUMEWI, NUMPOZ, STRONA");
        while (c.next()) {
            (void)c[0].text();
            (void)c[4].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    // Opening-balance rows, documents and entries counted together. It need not equal the figure
    // of the same name from Wykaz, which counts the rows of its finished table.
    Wypisz("wiersze", wiersze);
    return 0;
}

// The documents and entries the journals summary reads: every month's documents in journal order
// and their entries.
int Dzienniki_Gole(const Argumenty& a)
{
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    for (int m = 1; m <= 12; ++m) {
        {
            // Takes whole document rows, sorted by journal and number, so the database has both
            // the wide rows and the sorting to do. The entries below follow in the order of their
            // documents' evidence numbers.
            auto c = tr.query("select * from " + core::Tabela_DOK(m) + " order by TYPREJ, KONTOW, NUMDOK, NUMPOZ");
            while (c.next()) {
                (void)c["KONTOW"].text();
                ++wiersze;
            }
        }
        auto c = tr.query("select NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA from " + core::Tabela_ZAP(m) +
                          " order by NUMEWI, NUMPOZ, STRONA");
        while (c.next()) {
            (void)c[3].text();
            (void)c[4].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// The documents of the most frequent type and their entries, month by month.
int BIP_Gole(const Argumenty& a)
{
    auto baza = Polacz(a);
    // Found by the same helper as in BIP and before the clock starts, so both sides deal with one
    // type.
    const std::string typ = Najczestszy_Typ(*baza);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    for (int m = 1; m <= 12; ++m) {
        {
            // The parameter has been trimmed while the column may hold padding, and "starting
            // with" matches either way. It also takes longer types with the same beginning: "FV"
            // would bring in "FVK" too. The join below uses the same condition, so documents and
            // entries agree.
            auto c = tr.query("select * from " + core::Tabela_DOK(m) + " where DOKTYP starting with ? order by NUMEWI",
                              {typ});
            while (c.next()) {
                (void)c["DOKNUM"].text();
                ++wiersze;
            }
        }
        // Entries do not carry the document type, hence the join: the type is tested on the
        // document and the entry follows by its evidence number.
        auto c = tr.query("select z.NUMEWI, z.NUMPOZ, z.STRONA, z.KONTO, z.KWOTA from " + core::Tabela_ZAP(m) +
                              " z join " + core::Tabela_DOK(m) +
                              " d on d.NUMEWI = z.NUMEWI where d.DOKTYP starting with ? order by z.NUMEWI, z.NUMPOZ, "
                              "z.STRONA",
                          {typ});
        while (c.next()) {
            (void)c[3].text();
            (void)c[4].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// The entries of the searched amount, either sign, with their documents.
int Szukanie_Gole(const Argumenty& a)
{
    auto baza = Polacz(a);
    const platform::Money kwota = Najczestsza_Kwota(*baza);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    for (int m = 1; m <= 12; ++m) {
        // Najczestsza_Kwota gives an amount without its sign, so both signs are bound: for 12.30
        // the query looks for 12.30 and for -12.30.
        auto c = tr.query("select z.KONTO, z.STRONA, z.KWOTA, d.DOKNUM from " + core::Tabela_ZAP(m) + " z join " +
                              core::Tabela_DOK(m) + " d on d.NUMEWI = z.NUMEWI where z.KWOTA = ? or z.KWOTA = ?",
                          {kwota, -kwota});
        while (c.next()) {
            (void)c[0].text();
            (void)c[2].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// The documents and entries of the busiest December journal in months 1-12.
int Wydruk_Grudnia_Goly(const Argumenty& a)
{
    auto baza = Polacz(a);
    const auto [litera, kontow] = Najwiekszy_Dziennik(*baza);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    // The journal is chosen by its December documents but read for all twelve months, because the
    // printout being compared also runs a cumulative pass over months 1 to 12.
    for (int m = 1; m <= 12; ++m) {
        {
            auto c = tr.query("select NUMEWI, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, OPIS1, OPIS2, KTO from " +
                                  core::Tabela_DOK(m) + " where TYPREJ = ? and KONTOW = ? order by NUMDOK, NUMPOZ",
                              {litera, kontow});
            while (c.next()) {
                (void)c[7].text();
                ++wiersze;
            }
        }
        auto c = tr.query("select z.NUMPOZ, z.STRONA, z.KONTO, z.KWOTA from " + core::Tabela_ZAP(m) + " z join " +
                              core::Tabela_DOK(m) +
                              " d on d.NUMEWI = z.NUMEWI where d.TYPREJ = ? and d.KONTOW = ? "
                              "order by z.NUMEWI, z.NUMPOZ, z.STRONA",
                          {litera, kontow});
        while (c.next()) {
            (void)c[2].text();
            (void)c[3].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// Lets the database add up each month's entries by account and side, one statement per month
// table. It prints the number of groups, not of entries: an account with debit and credit lines in
// every month contributes 24.
int Agregat(const Argumenty& a)
{
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select KONTO, STRONA, sum(KWOTA) from " + core::Tabela_ZAP(m) + " group by KONTO, STRONA");
        while (c.next()) {
            (void)c[2].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// Reads the whole turnover table in account order and converts every column, which gives the price
// of merely getting the stored turnovers into the process.
int Odczyt_Obrotow(const Argumenty& a)
{
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    auto c = tr.query("select * from FJ_OBR order by KONTO");
    while (c.next()) {
        (void)c[0].text();
        // Expects the account in column 0 and nothing but amounts after it. The number of columns
        // is taken from the cursor, so a column of another kind added to FJ_OBR would break this
        // conversion.
        for (int i = 1; i < c.column_count(); ++i)
            (void)c[i].money();
        ++wiersze;
    }
    c.close();
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// What the JPK_KR file reads, read bare: FJ_OBR whole, then the month's entry lines with their
// documents, twice.
int JPK_KR_Gole(const Argumenty& a)
{
    auto baza = Polacz(a);
    // The same choice as in JPK_KR, made before the clock is read.
    const int miesiac = Miesiac_Wg_Linii(*baza, Arg(a, "miesiac", "najwiekszy"));
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    {
        auto c = tr.query("select * from FJ_OBR order by KONTO");
        while (c.next()) {
            (void)c[1].money();
            ++wiersze;
        }
    }
    // Two passes over the same lines, so they count double: 1000 turnover rows and 5000 entry
    // lines print as 11000.
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
        // A left join keeps an entry line even when its document is missing, so the number of rows
        // depends on the entries alone.
        auto c = tr.query("select z.NUMEWI, z.NUMPOZ, z.STRONA, z.KONTO, z.KWOTA, d.NUMEWI, d.TYPREJ, d.KONTOW, "
                          "d.NUMDOK, d.NUMPOZ, d.DATDOK, d.DOKTYP, d.DOKNUM, d.DOKDAT, d.KTO, d.OPIS1, d.OPIS2 from " +
                          core::Tabela_ZAP(miesiac) + " z left join " + core::Tabela_DOK(miesiac) +
                          " d on d.NUMEWI = z.NUMEWI order by z.NUMEWI, z.NUMPOZ, z.STRONA");
        while (c.next()) {
            (void)c[4].money();
            (void)c[15].text();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

#ifdef MOXU_BENCH_SETTLEMENTS
// The settlement card of --konto over months 0-12: "wczytanie" times its loading; "zapis" loads
// it, settles every row (the larger side cut back on home-currency rows until both sides agree),
// then times the save and the restore of the account.
int Karta_Rozliczen(const Argumenty& a)
{
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Obro = "T";
    stan.Miesiac_Roboczy = 12;
    settlements::Karta_Rozliczen karta(*baza, stan);
    const std::string konto = Arg(a, "konto");
    auto t = Zegar::now();
    double wczytanie = 0;
    {
        // The whole-card proposal, should it come, is answered No; an unused answer must not
        // reach the restore's question.
        core::Skrypt_Komunikatow propozycja;
        // Queued before the load, in a script of its own that ends with this block.
        propozycja.Nie();
        if (karta.Wczytaj(konto) != settlements::Karta_Rozliczen::Wynik_Wczytania::Wczytana)
            throw std::runtime_error("the settlement card failed: " + Pokazane(propozycja));
        // Taken inside the block, right after the load, so that neither the script's end nor the
        // edits below are counted.
        wczytanie = Od(t);
    }
    auto& tab = karta.Tabela();
    const long long wiersze = tab.count();
    // The loading measurement ends here, before a row is edited, and leaves the database as it
    // was.
    if (Arg(a, "tryb", "wczytanie") == "wczytanie") {
        Wypisz("sekundy", wczytanie);
        Wypisz("wiersze", wiersze);
        return 0;
    }
    tab.begin_update();
    // First settles each row in full: k_ro takes the whole of k_do. The sides rarely agree after
    // that, and the loop further down takes the excess away.
    for (int i = 0; i < tab.count(); ++i) {
        tab.move_to(i);
        tab.edit();
        tab.set("k_ro", tab.money("k_do"));
        tab.post();
    }
    tab.end_update();
    // The rows were edited directly in the table, so the card's two totals have to be computed
    // again before they are compared.
    karta.Licz_Obroty();
    // Goes from the last row up and stops as soon as the sides agree. It relies on Ustaw_Kwote
    // changing the totals, since they are read afresh at each turn.
    for (int i = tab.count() - 1; i >= 0 && karta.Rozliczono_Wn() != karta.Rozliczono_Ma(); --i) {
        const bool wn_wiekszy = karta.Rozliczono_Wn() > karta.Rozliczono_Ma();
        const platform::Money roznica = wn_wiekszy ? karta.Rozliczono_Wn() - karta.Rozliczono_Ma()
                                                   : karta.Rozliczono_Ma() - karta.Rozliczono_Wn();
        // Passes over rows of the smaller side, where a cut would widen the gap, and rows with an
        // exchange rate, which are left fully settled.
        if ((tab.row(i).text("s_do") == "W") != wn_wiekszy || !platform::memtable::is_null(tab.value(i, "kurs")))
            continue;
        const platform::Money k_ro = std::get<platform::Money>(tab.value(i, "k_ro"));
        // A zero or negative amount cannot bring its side down, so such a row is left alone.
        if (k_ro <= platform::Money())
            continue;
        // Takes off the difference or, when the row is smaller than that, the whole row. With
        // debit 500 and credit 420, a debit row of 50 goes to 0 and leaves a difference of 30; the
        // next debit row of 100 goes to 70 and both sides stand at 420.
        karta.Ustaw_Kwote(i, k_ro > roznica ? k_ro - roznica : platform::Money());
    }
    // Checked before the save, so a card that cannot be balanced stops the measurement with the
    // database unchanged.
    if (karta.Rozliczono_Wn() != karta.Rozliczono_Ma())
        throw std::runtime_error("the card of " + konto + " cannot be balanced");
    // Counts the rows that still carry a settled amount after the cuts; this is the number printed
    // as "wiersze" in this mode, not the size of the card.
    long long rozliczone = 0;
    for (int i = 0; i < tab.count(); ++i)
        if (!std::get<platform::Money>(tab.value(i, "k_ro")).is_zero())
            ++rozliczone;
    // The clock is set again here, leaving the loading and the balancing out of the save's time.
    t = Zegar::now();
    if (karta.Zapisz_Rozliczenia() != settlements::Karta_Rozliczen::Wynik_Zapisu::Zapisany)
        throw std::runtime_error("the settlement card's save failed: " + Pokazane(skrypt));
    const double zapis = Od(t);
    double przywrocenie = 0;
    {
        core::Skrypt_Komunikatow pytanie;
        // The restore asks for confirmation. The answer waits in a fresh script, so no earlier
        // answer can be taken for it.
        pytanie.Tak();
        t = Zegar::now();
        if (karta.Przywroc_Rozliczenia(konto) != settlements::Karta_Rozliczen::Wynik_Przywrocenia::Przywrocone)
            throw std::runtime_error("the settlement card's restore failed: " + Pokazane(pytanie));
        przywrocenie = Od(t);
    }
    // The total is the sum of the two parts, which are also printed apart. The reference times its
    // pair of updates as one figure, so this is the number to set against it.
    Wypisz("sekundy", zapis + przywrocenie);
    Wypisz("zapis", zapis);
    Wypisz("przywrocenie", przywrocenie);
    Wypisz("wiersze", rozliczone);
    return 0;
}
#endif

#ifdef MOXU_BENCH_SETTLEMENTS
// The listing of entries on settlement accounts of --prefiks with the working month 12.
int Wykaz_Rozrachunkow(const Argumenty& a)
{
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Obro = "T";
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 12;
    stan.Miesiac_Roboczy = 12;
    settlements::Wykaz_Zapisow wykaz(*baza, stan);
    // Building the listing object is left out of the time; what is measured is the one call that
    // loads the prefix's entries.
    const auto t = Zegar::now();
    if (wykaz.Start(Arg(a, "prefiks")) != settlements::Wykaz_Zapisow::Wynik::Wczytany)
        throw std::runtime_error("the listing failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)wykaz.Tabela().count());
    return 0;
}
#endif

// The reference of the listing: FJ_BIL of the prefix and every month's entry lines of the prefix
// with their documents, read whole in one transaction, the open ones counted.
int Wykaz_Rozrachunkow_Goly(const Argumenty& a)
{
    auto baza = Polacz(a);
    const std::string prefiks = Arg(a, "prefiks");
    // Counts the open lines, not the lines read, and is what gets printed as "wiersze".
    long long otwarte = 0;
    const auto t = Zegar::now();
    db::Transaction tr(*baza);
    {
        auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT from FJ_BIL where KONTO starting with ? "
                          "order by NUMZAP",
                          {prefiks});
        while (c.next()) {
            // Null amounts count as zero, here and for the monthly entries, so that the
            // subtraction below is defined for each row.
            const platform::Money wn = c[2].is_null() ? platform::Money() : c[2].money();
            const platform::Money ma = c[3].is_null() ? platform::Money() : c[3].money();
            const platform::Money ro = c[4].is_null() ? platform::Money() : c[4].money();
            // An opening-balance row holds its amount on one side: the debit is taken unless it is
            // zero, then the credit. With KWOWN 0, KWOMA 200.00 and KWORO 150.00 there remain
            // 50.00, so the row is open and adds 1.
            otwarte += ((wn.is_zero() ? ma : wn) - ro).is_zero() ? 0 : 1;
        }
    }
    for (int m = 1; m <= 12; ++m) {
        // Reads the prefix's entries together with their documents. The inner join drops an entry
        // that has no document, so such a line would not reach the count.
        auto c = tr.query("select z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA, z.KWOTA, z.KWORO, d.TYPREJ, d.KONTOW, d.NUMDOK, "
                          "d.NUMPOZ, d.DATDOK, d.DOKTYP, d.DOKNUM, d.TERDAT, d.OPIS1, d.K_AD1, d.OPIS2 from " +
                              core::Tabela_ZAP(m) + " z join " + core::Tabela_DOK(m) +
                              " d on d.NUMEWI = z.NUMEWI where z.KONTO starting with ? "
                              "order by z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA",
                          {prefiks});
        while (c.next()) {
            const platform::Money kw = c[4].is_null() ? platform::Money() : c[4].money();
            const platform::Money ro = c[5].is_null() ? platform::Money() : c[5].money();
            (void)c[14].text();
            otwarte += (kw - ro).is_zero() ? 0 : 1;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", otwarte);
    return 0;
}

// The reference of the settlement card: "wczytanie" reads the same lines joined with their
// documents (the ranges of the prefix that can hold the code selected, the code compared here); "zapis" adds an amount to KWORO of
// each open entry and then sets KWORO to 0 on every entry of the account, by key, in bare
// statements.
int Karta_Rozliczen_Gola(const Argumenty& a)
{
    auto baza = Polacz(a);
    const std::string konto = Arg(a, "konto");
    // --konto must contain a "/", which splits it into the prefix and the contractor's code:
    // "201/00042" gives "201" and "00042".
    const auto ukosnik = konto.find('/');
    const std::string prefiks = konto.substr(0, ukosnik);
    const std::string kod = konto.substr(ukosnik + 1);
    // Tells whether a stored account belongs to the contractor: the five characters after its
    // first "/", trimmed, must equal the code. "201-3/00042" padded with spaces passes for
    // "00042", and an account without "/" does not.
    auto kod_pasuje = [&](const std::string& k) {
        const auto u = k.find('/');
        return u != std::string::npos && platform::text::trim(k.substr(u + 1, 5)) == kod;
    };
    // The key of one entry for the updates. With m = 0 it is a row of FJ_BIL, `numer` is NUMZAP
    // and the position and side are not used; with m from 1 to 12 it is an entry of that month and
    // `numer` is its NUMEWI.
    struct Klucz {
        int m;
        std::int64_t numer, numpoz;
        std::string strona;
        // The part still unsettled, not the entry's own amount: for 100.00 with 40.00 settled it
        // is 60.00.
        platform::Money kwota;
        bool otwarta;
    };
    std::vector<Klucz> klucze;
    const bool zapis = Arg(a, "tryb", "wczytanie") == "zapis";
    // Covers the reading. In the "zapis" mode it is set again before the updates, so the reading
    // is then not part of the result.
    auto t = Zegar::now();
    {
        db::Transaction tr(*baza);
        {
            auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT from FJ_BIL where KONTO starting with ? "
                              "order by NUMZAP",
                              {prefiks});
            while (c.next()) {
                if (!kod_pasuje(c[1].text()))
                    continue;
                const platform::Money wn = c[2].is_null() ? platform::Money() : c[2].money();
                const platform::Money ma = c[3].is_null() ? platform::Money() : c[3].money();
                const platform::Money ro = c[4].is_null() ? platform::Money() : c[4].money();
                const platform::Money kw = wn.is_zero() ? ma : wn;
                // Settled rows are kept as well: the second update sets KWORO to 0 on every entry
                // collected, not just on the open ones.
                klucze.push_back({0, c[0].integer(), 0, "", kw - ro, !(kw - ro).is_zero()});
            }
        }
        for (int m = 1; m <= 12; ++m) {
            // The ranges of the index that can hold the code: one per part before "/" under the
            // prefix, found by stepping the index past each part (as the card reads them).
            std::vector<std::string> zakresy;
            std::string od = prefiks;
            // For prefix "201" and code "00042", the first account from "201" on might be
            // "201-1/00007". That yields the range "201-1/00042", and the search goes on from
            // "201-10". Each part before "/" thus costs one short index lookup, however many
            // contractors it holds.
            for (bool wlacznie = true;;) {
                auto k = tr.query("select first 1 KONTO from " + core::Tabela_ZAP(m) + " where KONTO " +
                                      (wlacznie ? ">=" : ">") + " ? order by KONTO",
                                  {od});
                if (!k.next())
                    break;
                // Padding has to go, or it would end up in the next search value and in the range
                // built from it.
                const std::string nastepne = platform::text::trim_right(k[0].text());
                // Accounts come in order, so the first one that does not begin with the prefix
                // shows that no more of them follow.
                if (nastepne.rfind(prefiks, 0) != 0)
                    break;
                const auto u = nastepne.find('/');
                // After an account with "/" the next bound is a made-up value which may itself
                // exist as an account's beginning, so it is searched inclusively. After an account
                // without "/" the bound is that account, and it must be excluded or the loop would
                // find it for ever.
                wlacznie = u != std::string::npos;
                if (!wlacznie) {
                    od = nastepne;
                    continue;
                }
                zakresy.push_back(nastepne.substr(0, u + 1) + kod);
                // The character "0" comes directly after "/" in ASCII. Everything that begins with
                // "201-1/" therefore sorts below "201-10", and the next lookup jumps over all
                // contractors of this part. This needs the column to sort by character codes.
                od = nastepne.substr(0, u) + "0";
            }
            for (const auto& zakres : zakresy) {
            // One query per range, each within the single reading transaction. The lines of a
            // month are thus ordered by account inside a range, and the ranges follow in the order
            // in which they were found.
            auto c = tr.query("select z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA, z.KWOTA, z.KWORO, d.TYPREJ, d.KONTOW, "
                              "d.NUMDOK, d.NUMPOZ, d.DATDOK, d.DOKTYP, d.DOKNUM, d.TERDAT, d.OPIS1, d.K_AD1, d.OPIS2 from " +
                                  core::Tabela_ZAP(m) + " z join " + core::Tabela_DOK(m) +
                                  " d on d.NUMEWI = z.NUMEWI where z.KONTO starting with ? "
                                  "order by z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA",
                              {zakres});
            while (c.next()) {
                // The range fixes just the beginning of the code, so with code "42" an account
                // ending in "/421" is fetched too. The exact comparison drops it.
                if (!kod_pasuje(c[0].text()))
                    continue;
                const platform::Money kw = c[4].is_null() ? platform::Money() : c[4].money();
                const platform::Money ro = c[5].is_null() ? platform::Money() : c[5].money();
                (void)c[14].text();
                klucze.push_back({m, c[1].integer(), c[2].integer(), c[3].text(), kw - ro, !(kw - ro).is_zero()});
            }
            }
        }
        // The reading ends before the updates begin, each of which has a transaction of its own.
        tr.commit();
    }
    if (!zapis) {
        Wypisz("sekundy", Od(t));
        Wypisz("wiersze", (long long)klucze.size());
        return 0;
    }
    t = Zegar::now();
    long long rozliczone = 0;
    {
        db::Transaction tr(*baza);
        for (const auto& k : klucze) {
            if (!k.otwarta)
                continue;
            // Counts the entries the first update touches. In this mode it is printed as
            // "wiersze", whereas the reading mode prints all collected entries.
            ++rozliczone;
            // Adding the remaining part settles the entry in full: KWORO 40.00 plus 60.00 gives
            // the entry's 100.00. Month 0 is addressed by NUMZAP alone, a posted entry by evidence
            // number, position and side.
            if (k.m == 0)
                tr.execute("update FJ_BIL set KWORO = KWORO + ? where NUMZAP = ?", {k.kwota, k.numer});
            else
                tr.execute("update " + core::Tabela_ZAP(k.m) + " set KWORO = KWORO + ? where NUMEWI = ? and NUMPOZ = ? "
                           "and STRONA = ?",
                           {k.kwota, k.numer, k.numpoz, k.strona});
        }
        tr.commit();
    }
    {
        // A second transaction clears the account again. It writes 0 on every entry, so a part
        // settled before the run is not brought back.
        db::Transaction tr(*baza);
        for (const auto& k : klucze) {
            if (k.m == 0)
                tr.execute("update FJ_BIL set KWORO = 0 where NUMZAP = ?", {k.numer});
            else
                tr.execute("update " + core::Tabela_ZAP(k.m) + " set KWORO = 0 where NUMEWI = ? and NUMPOZ = ? and STRONA = ?",
                           {k.numer, k.numpoz, k.strona});
        }
        tr.commit();
    }
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", rozliczone);
    return 0;
}

// The expenditure record card's "&Start" for one position (--konto "980-rr-pppp-aa"), mode "A",
// months 1 to 12, on the budget account 980 the year's structure describes.
int Karta_Budzetowa(const Argumenty& a)
{
#ifdef MOXU_BENCH_BUDGET
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    // Ksiega is defined only with MOXU_BENCH_LEDGER, so a build with the budget module needs the
    // ledger macro too.
    Ksiega k(*baza);
    k.stan.kwy = "980";
    k.stan.grupa = 16;
    const std::string konto = Arg(a, "konto");
    budget_expenditures::Karta_Budzetowa karta(*baza, k.stan, budget_expenditures::Konfiguracja_Karty_Wydatkow());
    budget_expenditures::Parametry_Karty p;
    p.konto = "980";
    // Cuts fixed positions out of "980-rr-pppp-aa": from "980-01-4210-05" come "01", "4210" and
    // "05". Each part must have exactly its width. An account that ends before one of these
    // positions makes substr throw, and the measurement fails before the clock starts.
    p.rozdzial = konto.substr(4, 2);
    p.paragraf = konto.substr(7, 4);
    p.pozycja = konto.substr(12, 2);
    p.od = 1;
    p.do_ = 12;
    p.tryb = "A";
    const auto t = Zegar::now();
    if (karta.Licz(p) != budget_expenditures::Karta_Budzetowa::Wynik::Policzona)
        throw std::runtime_error("the expenditure card failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)karta.Tabela().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the budget expenditures are not built in\n");
    return 3;
#endif
}

// The revenue turnover-and-balance statement's "&Start" for December (--tryb A: mode "A"; S: mode
// "S" with subtotals; P: mode "S" with the parameter selection over every page), on the budget
// account --konto over the whole classification.
int Zestawienie_Dochodow(const Argumenty& a)
{
#ifdef MOXU_BENCH_REVENUES
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    k.stan.kdo = Arg(a, "konto");
    k.stan.grupa = 16;
    const std::string tryb = Arg(a, "tryb");
    budget_revenues::Parametry_Zestawienia_Dochodow p;
    // "S" and "P" both run in mode "S"; they differ in what is set below, subtotals for the one
    // and a page per bank account for the other.
    p.tryb = tryb == "A" ? "A" : "S";
    p.miesiac = 12;
    p.konto = Arg(a, "konto");
    {
        db::Transaction tr(*baza);
        // Joins chapter and paragraph, so the smallest and largest pairs are found as one text. An
        // aggregate without grouping gives one row even for an empty table, with nulls, which
        // become empty strings below.
        auto c = tr.query("select min(ROZDZ || PARAG), max(ROZDZ || PARAG) from FJ_BDOC");
        c.next();
        const std::string od = c[0].text_or_empty(), do_ = c[1].text_or_empty();
        // The chapter is the first two characters and the paragraph is the rest: "010750" splits
        // into "01" and "0750". The length is tested first because substr(2) throws on a text
        // shorter than two characters, as an empty table would give.
        p.rozdzial_od = od.substr(0, 2);
        p.paragraf_od = od.size() > 2 ? od.substr(2) : std::string();
        p.rozdzial_do = do_.substr(0, 2);
        p.paragraf_do = do_.size() > 2 ? do_.substr(2) : std::string();
        tr.commit();
    }
    p.miedzysumy = tryb == "S";
    if (tryb == "P") {
        p.wybor_parametrow = true;
        // Every account of the list becomes a page of its own on which just the account is set,
        // the other choices keeping their defaults.
        for (const std::string& konto : budget_revenues::Konta_Bankowe_Dochodow(*baza)) {
            budget_expenditures::Wybor_Konta_Budzetowego s;
            s.konto = konto;
            p.strony.push_back(s);
        }
    }
    budget_revenues::Zestawienie_Dochodow z(*baza, k.stan);
    // Reading the classification's bounds and collecting the pages are over by now, so the figure
    // is the statement alone.
    const auto t = Zegar::now();
    if (z.Licz(p) != budget_revenues::Zestawienie_Dochodow::Wynik::Policzona)
        throw std::runtime_error("the revenue statement failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)z.Tabela().count());
    // Stays 0 unless the mode is "P".
    Wypisz("strony", (long long)p.strony.size());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the budget revenues are not built in\n");
    return 3;
#endif
}

// The reference of the revenue statement: the FJ_OBR rows of the prefixes (--prefiksy, comma
// separated) with their 26 amounts, read in account order.
int Zestawienie_Dochodow_Gole(const Argumenty& a)
{
    auto baza = Polacz(a);
    std::vector<std::string> prefiksy;
    {
        // The added comma gives the last prefix an end like the others, so the loop needs no
        // special case for it. Empty parts are dropped: "750,,755" gives "750" and "755".
        std::string lista = Arg(a, "prefiksy") + ",";
        for (std::size_t i = 0, j; (j = lista.find(',', i)) != std::string::npos; i = j + 1)
            if (j > i)
                prefiksy.push_back(lista.substr(i, j - i));
    }
    // Names the amounts one by one: SUMOB01 and SUMOB02 for the opening balance, SUMOB11 and
    // SUMOB12 for January, up to SUMOB121 and SUMOB122 for December. Thirteen periods with two
    // sides make the 26 columns the loop below converts, after the account in column 0.
    std::string kolumny = "KONTO";
    for (int m = 0; m <= 12; ++m)
        kolumny += ", SUMOB" + std::to_string(m) + "1, SUMOB" + std::to_string(m) + "2";
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    for (const std::string& prefiks : prefiksy) {
        auto c = tr.query("select " + kolumny + " from FJ_OBR where KONTO starting with ? order by KONTO", {prefiks});
        while (c.next()) {
            (void)c[0].text();
            for (int k = 1; k <= 26; ++k)
                if (!c[k].is_null())
                    (void)c[k].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// The reference of the expenditure card: the position's entry lines of months 1 to 12 with their
// documents, in the card's read order.
int Karta_Budzetowa_Gola(const Argumenty& a)
{
    auto baza = Polacz(a);
    // Used as a prefix in "starting with", so it finds the position's account whether or not the
    // stored value is padded.
    const std::string konto = Arg(a, "konto");
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    for (int m = 1; m <= 12; ++m) {
        // One joined query per month; "wiersze" is the number of entry lines and a document with
        // several matching lines is counted once for each.
        auto c = tr.query("select z.NUMEWI, z.NUMPOZ, z.STRONA, z.KONTO, z.KWOTA, d.DATDOK, d.TYPREJ, d.KONTOW, "
                          "d.NUMDOK, d.NUMPOZ, d.DOKTYP, d.DOKNUM, d.OPIS1, d.OPIS2 from " +
                              core::Tabela_ZAP(m) + " z join " + core::Tabela_DOK(m) +
                              " d on d.NUMEWI = z.NUMEWI where z.KONTO starting with ? "
                              "order by z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA",
                          {konto});
        while (c.next()) {
            (void)c[4].money();
            (void)c[12].text();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// The expenditure turnover statement's "&Start" (TForm46) for December over the budget account 980
// of the year's structure, the whole classification range; --plan "N" (the classification's plan)
// or "T" (the plan accounts 980, 981 and 982).
int Zestawienie_Wydatkow(const Argumenty& a)
{
#ifdef MOXU_BENCH_BUDGET
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    k.stan.kwy = "980";
    k.stan.grupa = 16;
    k.stan.Tech = "0";
    k.stan.Obro = "T";
    // Passed on unchanged, and required: without --plan the measurement throws. It has to be set
    // before the statement object is built and started.
    k.stan.Setup.plan = Arg(a, "plan");
    budget_expenditures::Zestawienie_Wydatkow z(*baza, k.stan);
    budget_expenditures::Parametry_Zestawienia_Wydatkow p;
    p.miesiac = 12;
    p.konto = "980";
    // Wide bounds take in the whole classification of numeric chapters and paragraphs, with no
    // need to ask the table for its limits as the revenue statement does.
    p.rozdzial_od = "00";
    p.paragraf_od = "0000";
    p.rozdzial_do = "99";
    p.paragraf_do = "9999";
    const auto t = Zegar::now();
    if (z.Start(p) != budget_expenditures::Zestawienie_Wydatkow::Wynik::Policzony)
        throw std::runtime_error("the expenditure statement failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)z.Tabela().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the budget expenditures are not built in\n");
    return 3;
#endif
}

// The reference of the expenditure statement: the same FJ_OBR rows with their 26 amounts, the
// budget account's prefix and, with --plan "T", the three plan prefixes.
int Zestawienie_Wydatkow_Gole(const Argumenty& a)
{
    auto baza = Polacz(a);
    // With --plan "T" the prefix 980 stands in the list twice, once among the plan accounts and
    // once as the budget account. Its rows are read twice and counted twice in "wiersze".
    std::vector<std::string> prefiksy = {"980"};
    if (Arg(a, "plan") == "T")
        prefiksy = {"980", "981", "982", "980"};
    // Account first, then two sides for each of the periods 0 to 12, so the amounts are the
    // columns 1 to 26.
    std::string kolumny = "KONTO";
    for (int m = 0; m <= 12; ++m)
        for (int s = 1; s <= 2; ++s)
            kolumny += ", SUMOB" + std::to_string(m) + std::to_string(s);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    for (const std::string& prefiks : prefiksy) {
        auto c = tr.query("select " + kolumny + " from FJ_OBR where KONTO starting with ? order by KONTO", {prefiks});
        while (c.next()) {
            (void)c[0].text();
            for (int k = 1; k <= 26; ++k)
                (void)c[k].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// The cost card's "&Start" (TForm76) for a synthetic cost account (--konto "402"), months 1 to 12.
int Karta_Kosztow(const Argumenty& a)
{
#ifdef MOXU_BENCH_REVENUES
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    budget_revenues::Karta_Kosztow karta(*baza, k.stan);
    const auto t = Zegar::now();
    // The synthetic account is given as it stands, with the first and last month; the opening
    // balance is not asked for through the range.
    if (karta.Licz(Arg(a, "konto"), 1, 12) != budget_revenues::Karta_Kosztow::Wynik::Policzona)
        throw std::runtime_error("the cost card failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)karta.Tabela().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the budget revenues and costs are not built in\n");
    return 3;
#endif
}

// The reference of the cost card: the same entry lines of months 1 to 12 with their documents, in
// the card's read order, and the account's turnover and opening-balance rows.
int Karta_Kosztow_Gola(const Argumenty& a)
{
    auto baza = Polacz(a);
    const std::string konto = Arg(a, "konto");
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    // Both statements take the one parameter, the account prefix, so they can share a loop. Any
    // statement added here must do the same.
    for (const char* sql : {"select * from FJ_OBR where KONTO starting with ? order by KONTO",
                            "select NUMZAP, KONTO, KWOWN, KWOMA, OPIS from FJ_BIL where KONTO starting with ? "
                            "order by NUMZAP"}) {
        auto c = tr.query(sql, {konto});
        while (c.next()) {
            (void)c[1].is_null();
            ++wiersze;
        }
    }
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select z.NUMEWI, z.NUMPOZ, z.STRONA, z.KONTO, z.KWOTA, d.DATDOK, d.TYPREJ, d.KONTOW, "
                          "d.NUMDOK, d.NUMPOZ, d.DOKTYP, d.DOKNUM, d.OPIS1, d.OPIS2, d.K_NAZ, d.K_AD1 from " +
                              core::Tabela_ZAP(m) + " z join " + core::Tabela_DOK(m) +
                              " d on d.NUMEWI = z.NUMEWI where z.KONTO starting with ? "
                              "order by z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA",
                          {konto});
        while (c.next()) {
            (void)c[4].money();
            (void)c[12].text();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    // Turnover rows, opening-balance rows and entry lines are added into one count.
    Wypisz("wiersze", wiersze);
    return 0;
}

// Reference for Karta: the opening-balance rows of the account and its entry lines of months 1 to
// 12 with their documents. The account serves as a prefix, so a shorter --konto reads every
// account below it.
int Karta_Gola(const Argumenty& a)
{
    auto baza = Polacz(a);
    const std::string konto = Arg(a, "konto");
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    {
        auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, OPIS from FJ_BIL where KONTO starting with ?", {konto});
        while (c.next())
            ++wiersze;
    }
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select z.NUMEWI, z.NUMPOZ, z.STRONA, z.KONTO, z.KWOTA, d.DATDOK, d.TYPREJ, d.KONTOW, "
                          "d.NUMDOK, d.NUMPOZ, d.DOKTYP, d.DOKNUM, d.DOKDAT, d.K_NAZ, d.K_AD1, d.OPIS1, d.OPIS2 from " +
                              core::Tabela_ZAP(m) + " z join " + core::Tabela_DOK(m) +
                              " d on d.NUMEWI = z.NUMEWI where z.KONTO starting with ? "
                              "order by z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA",
                          {konto});
        while (c.next()) {
            (void)c[4].money();
            (void)c[15].text();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// ---- One program of the server figure -----------------------------------------------------------

int Pracownik(const Argumenty& a)
{
    // One of several processes that save at the same time. Each one prepares everything, reports
    // that it is ready with a file in --katalog, waits for the file "start" there, saves its own
    // documents and prints its times. The year is built with 0 entries, since the documents are
    // generated separately for one journal.
    const Ksiegi_Roku rok(std::stoull(Arg(a, "ziarno")), 0);
    const int dziennik = std::stoi(Arg(a, "dziennik"));
    const std::vector<Dokument> dokumenty =
        rok.Dokumenty_Dziennika(dziennik, 6, std::stoi(Arg(a, "ile")), std::stoull(Arg(a, "ziarno")));
    const fs::path katalog = Arg(a, "katalog");
    auto baza = Polacz(a);
    // Exactly one of the two pointers is filled, and later `program` being null is what selects
    // the bare path. Building the object before the ready signal keeps its setup out of the
    // contest.
    std::unique_ptr<Zapis_Programu> program;
    std::unique_ptr<Zapis_Golymi> gole;
    if (Arg(a, "tryb") == "program")
        program = std::make_unique<Zapis_Programu>(*baza, rok);
    else
        gole = std::make_unique<Zapis_Golymi>(*baza, rok);
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before the waiting begins. The --id must differ between processes, or two of them
    // would report with one file.
    std::ofstream(katalog / ("gotowy-" + Arg(a, "id"))) << "1\n";
    const auto czekaj_od = Zegar::now();
    // Looks for the signal every 200 microseconds, so the processes start within about that time
    // of each other. After 120 seconds without it the process gives up, and a starter that died
    // leaves no worker behind.
    while (!fs::exists(katalog / "start")) {
        if (Od(czekaj_od) > 120)
            throw std::runtime_error("no start signal");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto t = Zegar::now();
    std::int64_t n = 0;
    if (program)
        n = Zapisz_Dokumenty(*program, dokumenty, dokumenty.size());
    else
        n = Zapisz_Dokumenty(*gole, dokumenty, dokumenty.size());
    // Read once and used twice, so the duration and the absolute end describe the same instant.
    const auto koniec = Zegar::now();
    Wypisz("sekundy", std::chrono::duration<double>(koniec - t).count());
    // On Linux the steady clock counts from one origin for all processes of a machine. The ends
    // printed by several workers can thus be compared to find when the last one finished; against
    // another machine or after a restart they mean nothing.
    Wypisz("koniec_ns", (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(koniec.time_since_epoch()).count());
    Wypisz("dokumenty", (long long)n);
    Wypisz("ponowienia", (long long)(program ? program->Ponowienia() : gole->Ponowienia()));
    // The bare save has no such counter, so it reports 0.
    Wypisz("przebiegi_dodatkowe", (long long)(program ? program->Przebiegi_Dodatkowe() : 0));
    return 0;
}

}  // namespace

// The documents import of the year's busiest journal-month (most entry lines) into an emptied
// month: its month files written by the codec from the generated rows (the last version of each
// document), then either the program's import ("program") or the codec's load of the same
// records into the staging tables alone ("gole"), each from decoding the files on.
int Import(const Argumenty& a)
{
    const Ksiegi_Roku rok = Rok(a);
    // Outer key: journal and month. Inner key: document number and its sub-number. The pointers
    // aim into the documents of `rok`, which therefore has to outlive the map.
    std::map<std::pair<int, int>, std::map<std::pair<int, int>, const Dokument*>> miesiace;
    // Documents come in the order of saving and an assignment replaces the earlier pointer, so a
    // corrected document ends up in the file in its last version and once.
    for (const Dokument& d : rok.Dokumenty())
        miesiace[{d.dziennik, d.miesiac}][{d.numdok, d.numpoz}] = &d;
    // The -1 marks that nothing has been found. The first key of equal size wins, in the order of
    // journal and then month.
    std::pair<int, int> najwiekszy{-1, 0};
    long long najwiecej = -1;
    for (const auto& [klucz, dokumenty] : miesiace) {
        long long n = 0;
        for (const auto& [numer, d] : dokumenty)
            n += d->Zapisy();
        if (n > najwiecej) {
            najwiecej = n;
            najwiekszy = klucz;
        }
    }
    if (najwiekszy.first < 0)
        throw std::runtime_error("the year has no documents");
    const Dziennik& dz = rok.Dzienniki()[std::size_t(najwiekszy.first)];
    const int miesiac = najwiekszy.second;

    std::vector<core::Rekord> dok, zap;
    // Numbers the documents from 1 in key order. The same value goes into NUMEWI2 of the document
    // and of its entries and ties the records of the two files together.
    int numewi2 = 0;
    for (const auto& [numer, d] : miesiace[najwiekszy]) {
        ++numewi2;
        core::Rekord r(core::Uklad_Pliku(core::Uklad::EXD));
        r.Ustaw("TYPREJ", dz.litera).Ustaw("KONTOW", dz.konto).Ustaw("NUMDOK", d->numdok).Ustaw("NUMPOZ", d->numpoz);
        r.Ustaw("DATDOK", d->dzien).Ustaw("DOKTYP", d->doktyp).Ustaw("DOKNUM", d->doknum);
        // The generated year is held in two digits, so 2000 is added for the date. DATDOK above
        // receives just the day.
        r.Ustaw("DOKDAT", QDate(2000 + Ksiegi_Roku::Rok, miesiac, d->dzien)).Ustaw("K_KOD", d->k_kod);
        r.Ustaw("K_IDN", d->k_idn).Ustaw("K_NAZ", d->k_naz).Ustaw("K_AD1", d->k_ad1).Ustaw("K_AD2", d->k_ad2);
        r.Ustaw("TERDNI", d->terdni).Ustaw("OPIS1", d->opis1).Ustaw("OPIS2", d->opis2).Ustaw("NUMEWI", 0);
        r.Ustaw("KTO", "Benchmark").Ustaw("NUMEWI2", numewi2);
        dok.push_back(std::move(r));
        for (std::size_t i = 0; i < d->linie.size(); ++i) {
            const Linia& l = d->linie[i];
            // One generated line gives up to three entries, debit, credit and VAT, with the same
            // position and amount. A line with a debit and a credit account and no VAT account
            // becomes two records, W and M.
            for (const auto& [strona, konto] : {std::pair{"W", &l.wn}, std::pair{"M", &l.ma}, std::pair{"V", &l.vat}}) {
                if (konto->empty())
                    continue;
                core::Rekord z(core::Uklad_Pliku(core::Uklad::EXZ));
                z.Ustaw("NUMEWI", 100000 + numewi2).Ustaw("NUMPOZ", int(i + 1)).Ustaw("STRONA", strona);
                z.Ustaw("KONTO", *konto).Ustaw("KWOTA", l.kwota).Ustaw("KWORO", platform::Money());
                z.Ustaw("NUMEWI2", numewi2);
                zap.push_back(std::move(z));
            }
        }
    }
    const fs::path folder = Arg(a, "folder");
    fs::create_directories(folder);
    // Both files are written before the clock starts. The reading side builds the paths with the
    // same functions from the same month and folder, so it finds them without being told the
    // names.
    core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXD), core::Sciezka_EXD(miesiac, folder), dok);
    core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXZ), core::Sciezka_EXZ(miesiac, folder), zap);

    auto baza = Polacz(a);
    double s = 0;
    if (Arg(a, "tryb") == "program") {
        core::Stan_Wspolny stan;
        core::Sprawdzanie_Konta sprawdzanie(stan.Wyniki);
        // The import is told the journal and month of the generated files; they must agree with
        // what was written above. According to the contract of this measurement the month has been
        // emptied beforehand.
        registration::Parametry_Importu p;
        p.litera = dz.litera;
        p.kontow = dz.konto;
        p.miesiac = miesiac;
        p.miesiac_otwarty = true;
        p.obro = "T";
        p.folder = folder;
        core::Skrypt_Komunikatow skrypt;
        // The answer to the message the import shows, queued before the call.
        skrypt.Ok();
        registration::Import_Danych import(*baza, sprawdzanie, p);
        const auto t = Zegar::now();
        const auto r = import.Importuj_Dokumenty(1, 999999);
        s = Od(t);
        if (r.wynik != registration::Wynik_Importu::Zaimportowany)
            throw std::runtime_error("the import failed: " + r.komunikat);
    } else {
        // The bare branch also decodes both files and loads them, with the commit, inside the
        // measured time; it ends once the rows are in the staging tables.
        const auto t = Zegar::now();
        const auto d = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXD), core::Sciezka_EXD(miesiac, folder));
        const auto z = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXZ), core::Sciezka_EXZ(miesiac, folder));
        db::Transaction tr(*baza);
        core::Laduj_Rekordy(tr, core::Cel_Ladowania::IMPORT_D, d, core::Sciezka_EXD(miesiac, folder));
        core::Laduj_Rekordy(tr, core::Cel_Ladowania::IMPORT_Z, z, core::Sciezka_EXZ(miesiac, folder));
        tr.commit();
        s = Od(t);
    }
    Wypisz("sekundy", s);
    // Taken from the generated records, not from the database, so it does not show how many rows
    // arrived.
    Wypisz("dokumenty", (long long)dok.size());
    Wypisz("zapisy", (long long)zap.size());
    Wypisz("miesiac", (long long)miesiac);
    std::printf("dziennik=%s %s\n", dz.litera.c_str(), dz.konto.c_str());
    return 0;
}

// The bank statement files of every month of the year, as "&Start JPK_WB" writes them from the
// financial journal's list: months 1 to 12, each with the list read anew.
int JPK_WB(const Argumenty& a)
{
    auto baza = Polacz(a);
    // The script is given a handler that does nothing with the texts it receives. They are still
    // collected, and the error message below is made from them.
    core::Skrypt_Komunikatow skrypt([](const std::string&) {});
    core::Stan_Wspolny stan;
    stan.Rok_Ksiegowy = Ksiegi_Roku::Rok;
    stan.Miesiac_Ksiegowy = 12;
    stan.Obro = "T";
    stan.Typ_Dziennika = "F";
    stan.nip = "526-104-08-28";
    stan.nzwpe1 = "Jednostka";
    stan.nzwpe2 = "Benchmarku";
    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
    registration::Kontekst_Rejestracji k{*baza, stan, sprawdzanie};
    const fs::path folder = Arg(a, "folder");
    fs::create_directories(folder);
    {
        // The block closes both files before they are copied into the monthly folders.
        std::ofstream ini(folder / "jpk.ini", std::ios::binary);
        ini << "[JPK]\nwarfor=1\ncelzlo=1\nkodurz=1471\nwojewo=mazowieckie\npowiat=warszawski\ngmina=Warszawa\n"
               "ulica=Polna\nnrdomu=1\nmiejsc=Warszawa\nkodpocz=00-001\npoczta=Warszawa\n";
        std::ofstream bank(folder / "BANK_JPK.TXT", std::ios::binary);
        bank << "130=12345678901234567890123456\r\n131=23456789012345678901234567\r\n";
    }
    long long pliki = 0;
    // The clock covers the whole yearly run, including reading the list, making the folders and
    // copying the two settings files for each month.
    const auto t = Zegar::now();
    for (int m = 1; m <= 12; ++m) {
        stan.Miesiac_Roboczy = m;
        registration::Lista_Dziennikow lista;
        lista.Lista_Kont_Wiodacych(*baza, m);
        // Four answers are queued for each month, ahead of the run that may ask for them.
        for (int i = 0; i < 4; ++i)
            skrypt.Ok();
        registration::Eksport_JPK_WB eksport(k, lista, folder / ("m" + std::to_string(m)));
        // The settings must be in the month's folder before Uruchom. copy_file refuses to replace
        // an existing file, so --folder has to be a fresh one: a second run into the same folder
        // would throw here.
        fs::create_directories(folder / ("m" + std::to_string(m)));
        fs::copy_file(folder / "jpk.ini", folder / ("m" + std::to_string(m)) / "jpk.ini");
        fs::copy_file(folder / "BANK_JPK.TXT", folder / ("m" + std::to_string(m)) / "BANK_JPK.TXT");
        // Blad alone stops the run; any other result lets the loop go on to the next month.
        if (eksport.Uruchom() == registration::Eksport_JPK_WB::Wynik::Blad)
            throw std::runtime_error("the JPK_WB run of month " + std::to_string(m) + " failed: " + [&] {
                // Joined on the spot because Pokazane exists only in builds with the ledger, while
                // this measurement is compiled in all of them.
                std::string x;
                for (const auto& s : skrypt.Teksty())
                    x += s + "; ";
                return x;
            }());
        for (const auto& p : eksport.Pliki()) {
            ++pliki;
            std::printf("plik=%s\n", p.string().c_str());
        }
    }
    Wypisz("sekundy", Od(t));
    Wypisz("pliki", pliki);
    return 0;
}

// The same documents and entries read bare: every month, each bank account of the financial
// journal's list in list order, its documents in key order and their entries.
int JPK_WB_Gole(const Argumenty& a)
{
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    std::vector<std::string> konta;
    {
        // The list of accounts is read inside the measured time, as it is in JPK_WB, though there
        // it is read again for each month.
        auto c = tr.query("select KONR from FJ_DKSI where TYPR = 'F' order by KONR");
        while (c.next()) {
            // Trimmed so that the test on "13" and the later padding work from the bare account
            // number.
            const std::string k = platform::text::trim(c[0].text());
            if (k.starts_with("13"))
                konta.push_back(k);
        }
    }
    for (int m = 1; m <= 12; ++m) {
        for (const std::string& konto : konta) {
            // The account is padded back to 25 characters to equal the stored form. The result has
            // one row per entry line, so a document with four entries counts as four in "wiersze".
            auto c = tr.query("select d.NUMDOK, d.NUMPOZ, d.DOKDAT, d.K_NAZ, d.OPIS1, d.OPIS2, z.NUMPOZ, z.STRONA, "
                              "z.KONTO, z.KWOTA from " +
                                  core::Tabela_DOK(m) + " d join " + core::Tabela_ZAP(m) +
                                  " z on z.NUMEWI = d.NUMEWI where d.TYPREJ = 'F' and d.KONTOW = ? "
                                  "order by d.TYPREJ, d.KONTOW, d.NUMDOK, d.NUMPOZ, z.NUMPOZ, z.STRONA",
                              {platform::text::pad(konto, 25)});
            while (c.next()) {
                (void)c[4].text();
                (void)c[8].text();
                (void)c[9].money();
                ++wiersze;
            }
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// The turnover statement of the settlement accounts for December ("&Start", sounds off) of one
// prefix, and its reference: a bare read of the contractor file and of the prefix's FJ_OBR rows.
int Zestawienie_Rozrachunkow(const Argumenty& a)
{
#ifdef MOXU_BENCH_SETTLEMENTS
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Obro = "T";
    stan.Miesiac_Ksiegowy = 12;
    stan.Rok_Ksiegowy = Ksiegi_Roku::Rok;
    settlements::Zestawienie_Rozrachunkow z(*baza, stan);
    settlements::Parametry_Zestawienia_Rozrachunkow p;
    p.konto = Arg(a, "konto");
    // The statement object and its parameters are ready before this point; the time is that of
    // Start alone.
    const auto t = Zegar::now();
    if (z.Start(p) != settlements::Zestawienie_Rozrachunkow::Wynik::Policzony)
        throw std::runtime_error("the settlement statement failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)z.Tabela().count());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the settlements are not built in\n");
    return 3;
#endif
}

// Reads the contractor file whole and then the turnover rows of one prefix, both in account order.
// The two counts are kept apart, so "wiersze" speaks of turnover rows and "kontrahenci" of the
// file.
int Zestawienie_Rozrachunkow_Gole(const Argumenty& a)
{
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    db::Transaction tr(*baza);
    long long kontrahenci = 0, wiersze = 0;
    {
        auto c = tr.query("select KONTO, NAZWA, ADR_1, ADR_2 from FJ_ROZR order by KONTO");
        while (c.next()) {
            (void)c[0].text();
            (void)c[1].is_null();
            ++kontrahenci;
        }
    }
    // The same 26 amounts as in the other turnover references: two sides for the opening balance
    // and for each month, after the account in column 0.
    std::string kolumny = "KONTO";
    for (int m = 0; m <= 12; ++m)
        kolumny += ", SUMOB" + std::to_string(m) + "1, SUMOB" + std::to_string(m) + "2";
    auto c = tr.query("select " + kolumny + " from FJ_OBR where KONTO starting with ? order by KONTO",
                      {Arg(a, "konto")});
    while (c.next()) {
        (void)c[0].text();
        for (int k = 1; k <= 26; ++k)
            (void)c[k].money();
        ++wiersze;
    }
    c.close();
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    Wypisz("kontrahenci", kontrahenci);
    return 0;
}

#ifdef MOXU_BENCH_VAT
// "&Start" of the VAT register view for --konto and --miesiac, the register list read first as
// the window does when it opens.
int Rejestr_VAT(const Argumenty& a)
{
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Obro = "T";
    stan.Miesiac_Ksiegowy = 12;
    stan.Miesiac_Roboczy = 12;
    // The table is separate from the object that fills it: Licz puts the register's rows in here,
    // and the count is then taken from here.
    vat::Tabela_Rejestru_VAT tabela;
    vat::Licz_Rejestr_VAT licz(*baza, stan, tabela);
    // Has to come before Licz, and is not part of the time.
    licz.Czytaj_Rejestry();
    const auto t = Zegar::now();
    if (!licz.Licz(Arg(a, "konto"), std::stoi(Arg(a, "miesiac"))))
        throw std::runtime_error("the VAT register failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)tabela.Tabela().count());
    return 0;
}
#endif

#ifdef MOXU_BENCH_VAT
// The register of --konto and --miesiac drawn by "&Start" (not timed), then what its buttons hand
// out, timed: the print rows of both layouts rendered as text (Vat1 with the kind's captions, Vat2)
// and the workbook of "E&xcel New" written into the program folder's eksport/ (the desktop opener
// recorded, not run).
int Wydruki_Rejestru_VAT(const Argumenty& a)
{
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Obro = "T";
    stan.Rok_Ksiegowy = Ksiegi_Roku::Rok;
    stan.Miesiac_Ksiegowy = 12;
    stan.Miesiac_Roboczy = 12;
    vat::Tabela_Rejestru_VAT tabela;
    vat::Licz_Rejestr_VAT licz(*baza, stan, tabela);
    licz.Czytaj_Rejestry();
    if (!licz.Licz(Arg(a, "konto"), std::stoi(Arg(a, "miesiac"))))
        throw std::runtime_error("the VAT register failed: " + Pokazane(skrypt));
    // Stands in for the desktop for as long as it lives, so it has to be created before the export
    // that would open the workbook.
    platform::os::Recorded_Desktop_Open otwarte;
    const auto t = Zegar::now();
    std::size_t znaki = 0;
    // Runs both print buttons. The rows and parameters are built anew for each one, so their cost
    // is in the figure twice.
    for (const int przycisk : {1, 2}) {
        const auto dane = vat::Dane_Wydruku_Rejestru(tabela);
        auto parametry = vat::Parametry_Wydruku_Rejestru(tabela, stan, przycisk);
        parametry["firma"] = parametry["osoba"] = parametry["logo"] = "";
        const auto szablon = vat::Szablon_Wydruku_Rejestru(vat::Formaty_Wydruku_Rejestru[1], false, przycisk);
        // No layout is derived when the template is missing, unlike in Wydruk_Grudnia: the program
        // folder must hold the register's templates.
        const auto uklad =
            platform::report::Layout::load(core::Sciezka_Szablonu(szablon.nazwa, platform::os::program_folder()));
        znaki += platform::report::Report(uklad, *dane, parametry).text().size();
    }
    // Gives the path of the workbook, or an empty result when it was not written; the size is read
    // from that path at the end.
    const auto plik = vat::Eksportuj_Rejestr_VAT_Nowy(tabela, false);
    if (!plik)
        throw std::runtime_error("the register's workbook failed: " + Pokazane(skrypt));
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", (long long)tabela.Tabela().count());
    Wypisz("znaki", (long long)znaki);
    Wypisz("bajty", (long long)fs::file_size(*plik));
    return 0;
}
#endif

// The reference of the VAT register: the same "V" lines of the month joined with their documents,
// in the same order, read bare.
int Rejestr_VAT_Goly(const Argumenty& a)
{
    auto baza = Polacz(a);
    const int m = std::stoi(Arg(a, "miesiac"));
    const auto t = Zegar::now();
    long long wiersze = 0;
    // The amounts are added up so that each one is converted and used. The total itself is not
    // printed.
    platform::Money suma;
    db::Transaction tr(*baza);
    {
        // The left join keeps a VAT line whose document is missing, so "wiersze" equals the number
        // of "V" lines of the month under the prefix.
        auto c = tr.query("select z.NUMEWI, z.NUMPOZ, z.KONTO, z.KWOTA, d.NUMEWI, d.TYPREJ, d.KONTOW, d.NUMDOK, d.NUMPOZ, "
                          "d.DATDOK, d.DOKTYP, d.DOKNUM, d.DOKDAT, d.K_KOD, d.K_IDN, d.K_NAZ, d.K_AD1, d.K_AD2, "
                          "d.TERDAT, d.OPIS2 from " +
                              core::Tabela_ZAP(m) + " z left join " + core::Tabela_DOK(m) +
                              " d on d.NUMEWI = z.NUMEWI where z.STRONA = 'V' and z.KONTO starting with ? "
                              "order by z.NUMEWI, z.NUMPOZ",
                          {Arg(a, "konto")});
        while (c.next()) {
            if (!c[3].is_null())
                suma += c[3].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

#ifdef MOXU_BENCH_VAT
// The JPK rebuild of every month of the year (variants 3 to 5, the larger of the two), the
// register list read first as the window does when it opens.
int Rejestr_JPK(const Argumenty& a)
{
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Obro = "T";
    stan.Miesiac_Ksiegowy = 12;
    stan.Miesiac_Roboczy = 12;
    vat::Tabela_Rejestru_VAT tabela;
    vat::Licz_Rejestr_VAT rejestry(*baza, stan, tabela);
    rejestry.Czytaj_Rejestry();
    // Takes the register list that Czytaj_Rejestry has just read and shares the table with the
    // object above, so it can be built only after that call.
    vat::Rejestr_JPK r(*baza, stan, tabela, rejestry.Rejestry());
    long long linie = 0, wiersze = 0, najwiecej = 0;
    r.Postep = [&](int) { ++linie; };
    const auto t = Zegar::now();
    for (int m = 1; m <= 12; ++m) {
        if (!r.Licz_Rejestr_JPK3(m))
            throw std::runtime_error("the JPK rebuild failed: " + Pokazane(skrypt));
        // The table holds one month at a time, so the rows have to be counted before the next
        // rebuild. "wiersze" is the sum over the year and "najwiecej" the largest month.
        wiersze += tabela.Tabela().count();
        najwiecej = std::max<long long>(najwiecej, tabela.Tabela().count());
    }
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    Wypisz("najwiecej", najwiecej);
    return 0;
}
#endif

#ifdef MOXU_BENCH_VAT
// "&Start JPK_VAT" with warfor 3 for every month of the year: the rebuild and the JPK_VAT (3)
// writer, each month's file into a folder of its own (the file is named by the day). The file
// streams, so nothing but one month's register table is held.
int JPK_VAT3(const Argumenty& a)
{
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Obro = "T";
    stan.Rok_Ksiegowy = Ksiegi_Roku::Rok;
    stan.Miesiac_Ksiegowy = 12;
    stan.Miesiac_Roboczy = 12;
    stan.nip = "525-000-10-09";
    stan.nzwpe1 = "Jednostka";
    stan.nzwpe2 = "Benchmarku";
    const fs::path folder = Arg(a, "folder");
    vat::Tabela_Rejestru_VAT tabela;
    vat::Licz_Rejestr_VAT rejestry(*baza, stan, tabela);
    rejestry.Czytaj_Rejestry();
    long long wiersze = 0, pliki = 0;
    const auto t = Zegar::now();
    for (int m = 1; m <= 12; ++m) {
        const fs::path katalog = folder / ("m" + std::to_string(m));
        // Folder and settings are made inside the loop and are thus part of the time, small next
        // to a rebuild of the month.
        fs::create_directories(katalog);
        {
            std::ofstream ini(katalog / "jpk.ini", std::ios::binary);
            ini << "[JPK]\nwarfor=3\ncelzlo=0\nkodurz=1471\nemail=vat@example.pl\n";
        }
        vat::Eksport_JPK_VAT e(*baza, stan, tabela, rejestry.Rejestry(), katalog);
        // Fixes the time the export sees. The file is named by the day, so the path printed below
        // can be formed from the same date; the two dates must be changed together.
        e.Zegar = [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 15, 30)); };
        if (e.Start(std::to_string(m)) != vat::Eksport_JPK_VAT::Wynik::Zapisany)
            throw std::runtime_error("the JPK_VAT (3) run of month " + std::to_string(m) + " failed: " + Pokazane(skrypt));
        // Read from the shared table after Start has rebuilt it for this month and before the next
        // month replaces the rows.
        wiersze += tabela.Tabela().count();
        ++pliki;
        std::printf("plik=%s\n", (katalog / "JPK" / vat::Nazwa_Pliku_JPK_VAT(QDate(2024, 4, 2))).string().c_str());
    }
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    Wypisz("pliki", pliki);
    return 0;
}
#endif

// The reference of the JPK rebuild: every month's "V" lines of the purchase and sales registers
// joined with their documents, in the same order, read bare.
int Rejestr_JPK_Goly(const Argumenty& a)
{
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    long long wiersze = 0;
    platform::Money suma;
    db::Transaction tr(*baza);
    for (int m = 1; m <= 12; ++m) {
        // The two parameters are the account prefixes of the purchase and sales registers. One
        // query with "or" keeps both in a single order by document and position, which two
        // separate queries would not.
        auto c = tr.query("select z.NUMEWI, z.NUMPOZ, z.KONTO, z.KWOTA, d.NUMEWI, d.TYPREJ, d.KONTOW, d.NUMDOK, d.NUMPOZ, "
                          "d.DATDOK, d.DOKTYP, d.DOKNUM, d.DOKDAT, d.K_KOD, d.K_IDN, d.K_NAZ, d.K_AD1, d.K_AD2, "
                          "d.TERDAT, d.OPIS2 from " +
                              core::Tabela_ZAP(m) + " z left join " + core::Tabela_DOK(m) +
                              " d on d.NUMEWI = z.NUMEWI where z.STRONA = 'V' and (z.KONTO starting with ? or "
                              "z.KONTO starting with ?) order by z.NUMEWI, z.NUMPOZ",
                          {std::string("3"), std::string("9")});
        while (c.next()) {
            if (!c[3].is_null())
                suma += c[3].money();
            ++wiersze;
        }
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    return 0;
}

// This and the similar functions below turn a compile-time macro into a run-time answer, so that a
// caller can skip a measurement that would end with code 3 or an unknown name.
bool Sa_Dochody()
{
#ifdef MOXU_BENCH_REVENUES
    return true;
#else
    return false;
#endif
}

bool Jest_Budzet()
{
#ifdef MOXU_BENCH_BUDGET
    return true;
#else
    return false;
#endif
}

#ifdef MOXU_BENCH_STURNO
namespace {

// The account outlives a single measurement and later rounds log in to it again, so its name and
// password must stay the same throughout one run.
constexpr const char* Administrator_Sturno = "BENCHADM";
constexpr const char* Haslo_Sturno = "Bench-Admin 27";

// Sturno logged in as the benchmark's administrator (level 0, made once in the run's private
// security database) on the program folder whose default database is the year's copy.
std::unique_ptr<admin_tool::TMainDm> Sturno(const fs::path& folder, core::Skrypt_Komunikatow& skrypt)
{
    {
        // Accounts are made through an attachment to a database (the year's copy), which the
        // engine hands to the security database of the run.
        db::ConnectParams p;
        // The path inside the program folder has to be the database Sturno itself will open,
        // because the account must exist where Sturno then logs in.
        p.name = (folder / "MOXO_INTER" / "Bazamoxo.adb").string();
        auto baza = db::Database::attach(p);
        db::UserAccount u;
        u.name = Administrator_Sturno;
        u.password = Haslo_Sturno;
        u.last_name = "Benchmark";
        u.tags = {{"POZIOM", "0"}};
        // A database error here is taken to mean that the account exists. Whether the login really
        // works is decided by the check after DataModuleCreate.
        try {
            db::create_user(*baza, u);
        } catch (const db::DbError&) {
            // made by an earlier round of the run
        }
        // The helper attachment is gone before Sturno connects, so it cannot stand in the way of
        // the lock that the backup and the restore take.
        baza->detach();
    }
    // The login is answered from the script, so it must be queued before DataModuleCreate asks for
    // it.
    skrypt.Zaloguj(Administrator_Sturno, Haslo_Sturno);
    auto dm = std::make_unique<admin_tool::TMainDm>(folder);
    // Both conditions are needed: the module has to have started and to hold a connection, since
    // the operations below work on that connection.
    if (dm->DataModuleCreate() != admin_tool::Wynik_Startu::Dziala || !dm->Polaczona())
        throw std::runtime_error("Sturno did not start: " + Pokazane(skrypt));
    return dm;
}

// "Kopiowanie Bazy" (--folder: Sturno's program folder) or "Odtwarzanie Bazy" with its archive
// copy, each as the button runs it: the lock, the service on the runner, the memo's lines.
int Sturno_Przebieg(const Argumenty& a, bool odtworzenie)
{
    // The objects build on one another: data module, runner of operations, runner of services,
    // backup. Declared in this order they are destroyed in reverse, so none outlives what it was
    // built from.
    core::Skrypt_Komunikatow skrypt;
    auto dm = Sturno(Arg(a, "folder"), skrypt);
    admin_tool::Wykonawca_Operacji operacje(*dm);
    admin_tool::Wykonawca_Uslugi uslugi(operacje);
    long long linie = 0;
    // The second function of the list receives the memo's lines and counts them; the number is
    // printed as "linie".
    admin_tool::Kopia_Bazy kopia(operacje, uslugi, {{}, [&](const std::string&) { ++linie; }, {}, [] {}});
    // The answers must match the questions of the path taken, in their order. A restore gets a Yes
    // and two OKs. A backup gets the Yes only when a copy already exists, and then one OK; an
    // answer too many would be left for a later question.
    if (odtworzenie)
        skrypt.Tak().Ok().Ok();
    else {
        if (fs::exists(dm->Plik_Kopii()))
            skrypt.Tak();
        skrypt.Ok();
    }
    const auto t = Zegar::now();
    const bool ok = odtworzenie ? kopia.Odtworz() : kopia.Kopiuj();
    // Read at once, so that checking the result and putting together an error text are not in the
    // figure.
    const double sekundy = Od(t);
    if (!ok)
        throw std::runtime_error(std::string(odtworzenie ? "Sturno's restore" : "Sturno's backup") +
                                 " failed: " + Pokazane(skrypt));
    Wypisz("sekundy", sekundy);
    Wypisz("linie", linie);
    Wypisz("bajty_kopii", (long long)fs::file_size(dm->Plik_Kopii()));
    return 0;
}

}  // namespace
#endif

// The reference of figure 27: gbak itself on the same files, verbose like Sturno's services
// (--db, --fbk; --odtworz restores the backup into --db, which must not exist).
int Gbak(const Argumenty& a)
{
    // The option counts by being present; its value is ignored.
    const bool odtworz = a.count("odtworz") > 0;
    // The two file names change places: a backup names the database and then the copy, a restore
    // the copy and then the database.
    const std::vector<std::string> argumenty =
        odtworz ? std::vector<std::string>{"-c", "-v", "-user", "SYSDBA", Arg(a, "fbk"), Arg(a, "db")}
                : std::vector<std::string>{"-b", "-v", "-user", "SYSDBA", Arg(a, "db"), Arg(a, "fbk")};
    const auto t = Zegar::now();
    const auto wynik = platform::os::run_program("/usr/bin/gbak", argumenty, {});
    const double sekundy = Od(t);
    // Fails both when no result came back and when gbak ended with a code other than 0. Its last
    // line of output, if there is one, is added to the message as the likeliest explanation.
    if (!wynik || wynik->exit_code != 0)
        throw std::runtime_error("gbak failed" + (wynik && !wynik->lines.empty() ? ": " + wynik->lines.back() : std::string()));
    Wypisz("sekundy", sekundy);
    Wypisz("linie", (long long)wynik->lines.size());
    return 0;
}

bool Jest_Sturno()
{
#ifdef MOXU_BENCH_STURNO
    return true;
#else
    return false;
#endif
}

bool Jest_VAT()
{
#ifdef MOXU_BENCH_VAT
    return true;
#else
    return false;
#endif
}

bool Sa_Rozrachunki()
{
#ifdef MOXU_BENCH_SETTLEMENTS
    return true;
#else
    return false;
#endif
}

bool Jest_Ksiega_Glowna()
{
#ifdef MOXU_BENCH_LEDGER
    return true;
#else
    return false;
#endif
}

// The balance sheet's "&Start" for December, and its reference: the same per-rule prefix
// aggregates over FJ_OBR run as bare statements.
int Bilans_Roczny(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    // A free function over the attachment: it needs no ledger context and no message script, so a
    // failure can reach Pomiar only as an exception.
    const ledger::Wynik_Bilansu w = ledger::Licz_Bilans(*baza, 12);
    Wypisz("sekundy", Od(t));
    Wypisz("pozycje", (long long)w.pozycje.size());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    return 3;
#endif
}

// The bare reference of a rule-driven statement: for each rule's account prefix, the opening and
// year sums of FJ_OBR as one aggregate statement.
static int Sumy_Regul_Gole(const Argumenty& a, const char* zapytanie_regul)
{
    // `zapytanie_regul` must give the rule's account as its first column, since that is the one
    // column read from it. Each rule costs one aggregate over the turnover rows under its prefix.
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    db::Transaction tr(*baza);
    // A null column would make the whole sum of its row null and drop the row from the total. With
    // coalesce a row holding 100.00 in SUMOB01 and null in the other months still counts as
    // 100.00.
    std::string wn = "coalesce(SUMOB01, 0.00)", ma = "coalesce(SUMOB02, 0.00)";
    for (int m = 1; m <= 12; ++m) {
        wn += " + coalesce(SUMOB" + std::to_string(m) + "1, 0.00)";
        ma += " + coalesce(SUMOB" + std::to_string(m) + "2, 0.00)";
    }
    // Prepared once and opened again for each rule, so preparing this long statement is paid for a
    // single time.
    db::Statement suma(tr, "select sum(SUMOB01), sum(SUMOB02), sum(" + wn + "), sum(" + ma +
                               ") from FJ_OBR where KONTO starting with ?");
    long long reguly = 0;
    auto c = tr.query(zapytanie_regul);
    while (c.next()) {
        // Trimmed because trailing spaces would count as part of the prefix, and "402  " would
        // then miss "402/00001". The cursor of the rules stays open meanwhile, in the same
        // transaction.
        auto s = suma.open(tr, {platform::text::trim(c[0].text())});
        if (s.next())
            (void)s[2].is_null();
        ++reguly;
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("reguly", reguly);
    return 0;
}

int Bilans_Roczny_Gole(const Argumenty& a)
{
    // No order is asked for, because each rule is an aggregate of its own and their sequence does
    // not change the work.
    return Sumy_Regul_Gole(a, "select KONTO from FJ_BILA2");
}

// Statement 1's "&Start" for December and the CIT-8 written from its amounts, and its reference:
// the same per-rule prefix aggregates over FJ_OBR run as bare statements.
int Statystyka_Roczna(const Argumenty& a)
{
#ifdef MOXU_BENCH_LEDGER
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    // Statement 1 for month 12. Its positions are carried over to the CIT-8 data below, a position
    // without an amount becoming zero.
    const std::vector<ledger::Pozycja_Zestawienia> wynik = ledger::Licz_Zestawienie(*baza, 1, 12);
    ledger::Dane_CIT8 d;
    d.jpk.kodurz = "0611";
    d.nip = "7120001122";
    d.nzwpe1 = "Jednostka";
    d.rok = 22;
    for (const auto& p : wynik)
        d.pozycje.push_back({p.lp, p.kwk.value_or(platform::Money())});
    // Builds the document as text in memory; nothing is written to disk, so the figure has no file
    // output in it.
    const std::string plik = ledger::Tresc_CIT8(d);
    Wypisz("sekundy", Od(t));
    Wypisz("pozycje", (long long)wynik.size());
    Wypisz("bajty", (long long)plik.size());
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the general ledger is not built in\n");
    return 3;
#endif
}

int Statystyka_Roczna_Gola(const Argumenty& a)
{
    return Sumy_Regul_Gole(a, "select KONTO from FJ_STA2 order by LP, KONTO");
}

#ifdef MOXU_BENCH_VAT
// "&Start" of the VAT-7 worksheet for one month, as the window runs it: the card and the month's
// VAT lines with their documents read in one transaction, the lines placed, the rows summed; then
// the VAT-7 file of the worksheet written into --folder.
int VAT7(const Argumenty& a)
{
    auto baza = Polacz(a);
    const int m = std::stoi(Arg(a, "miesiac"));
    core::Stan_Wspolny stan;
    stan.Rok_Ksiegowy = Ksiegi_Roku::Rok;
    stan.Miesiac_Ksiegowy = m;
    stan.Miesiac_Roboczy = m;
    stan.Obro = "T";
    // Started before the worksheet is built, so the figure runs from its construction to the
    // finished file.
    const auto t = Zegar::now();
    vat::Arkusz_VAT7 arkusz(*baza, stan);
    long long linie = 0;
    // The callback is called as the work advances and counts the calls; the count appears as
    // "linie".
    arkusz.Start(m, false, [&] { ++linie; });
    vat::Dane_VAT7 d;
    d.nip = "525-000-10-09";
    d.nzwpe1 = "Benchmark";
    d.rok = stan.Rok_Ksiegowy;
    d.miesiac = m;
    // Takes the amounts from the finished worksheet, so it has to follow Start.
    d.kwoty = vat::Kwoty_Z_Tabeli(arkusz.Tabela());
    d.dzien = QDate::currentDate();
    const fs::path folder = Arg(a, "folder");
    fs::create_directories(folder);
    // The name contains the day, so runs on different days into one folder leave separate files.
    core::Zapisz_Plik_Atomowo(folder / vat::Nazwa_Pliku_VAT7(d.dzien), vat::Tresc_VAT7(d));
    Wypisz("sekundy", Od(t));
    Wypisz("linie", linie);
    Wypisz("wiersze", (long long)arkusz.Tabela().count());
    return 0;
}
#endif

// The reference of the VAT-7 figure: the same month's VAT lines with their documents, in the same
// order, read bare.
int VAT7_Gole(const Argumenty& a)
{
    auto baza = Polacz(a);
    const int m = std::stoi(Arg(a, "miesiac"));
    const auto t = Zegar::now();
    db::Transaction tr(*baza);
    auto c = tr.query("select z.NUMEWI, z.NUMPOZ, z.KONTO, z.KWOTA, d.TYPREJ, d.KONTOW, d.NUMDOK, d.NUMPOZ, d.OPIS2 "
                      "from " + core::Tabela_ZAP(m) + " z left join " + core::Tabela_DOK(m) +
                          " d on d.NUMEWI = z.NUMEWI where z.STRONA = 'V' and z.KONTO starting with ? "
                          "order by z.NUMEWI, z.NUMPOZ",
                      {std::string()});
    long long linie = 0;
    std::size_t dlugosc = 0;
    while (c.next()) {
        ++linie;
        // Adds up the lengths of the texts and, below, the lowest bit of each amount. The sum is
        // printed, so the values read really are used; it is a control number and not a count of
        // characters alone.
        dlugosc += c["KONTO"].text_or_empty().size() + c["OPIS2"].text_or_empty().size();
        if (!c["KWOTA"].is_null())
            dlugosc += std::size_t(c["KWOTA"].money().hundredths() & 1);
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("linie", linie);
    Wypisz("znaki", (long long)dlugosc);
    return 0;
}

#ifdef MOXU_BENCH_VAT
// The JPK_V7M (2) file of every month of the year: the rebuild of the JPK table as figure 23, then
// the declaration and the file through the writer in its frame, each month into a folder of its
// own (m01 ... m12, with its jpk.ini) so that all twelve files stay to be checked.
int JPK_V7M(const Argumenty& a)
{
    auto baza = Polacz(a);
    core::Skrypt_Komunikatow skrypt;
    core::Stan_Wspolny stan;
    stan.Obro = "T";
    stan.Rok_Ksiegowy = Ksiegi_Roku::Rok;
    stan.Miesiac_Ksiegowy = 12;
    stan.Miesiac_Roboczy = 12;
    stan.nip = "526-104-08-28";
    stan.nzwpe1 = "Jednostka";
    stan.nzwpe2 = "Benchmarku";
    const fs::path folder = Arg(a, "folder");
    vat::Tabela_Rejestru_VAT tabela;
    vat::Licz_Rejestr_VAT rejestry(*baza, stan, tabela);
    rejestry.Czytaj_Rejestry();
    vat::Rejestr_JPK r(*baza, stan, tabela, rejestry.Rejestry());
    long long wiersze = 0, najwiecej = 0, pliki = 0;
    const auto t = Zegar::now();
    for (int m = 1; m <= 12; ++m) {
        // Two digits in the folder name, "m01" to "m12", keep the months in order when the folders
        // are sorted by name.
        const fs::path f = folder / ((m < 10 ? "m0" : "m") + std::to_string(m));
        fs::create_directories(f);
        {
            std::ofstream ini(f / "jpk.ini", std::ios::binary);
            ini << "[JPK]\nwarfor=5\ncelzlo=1\nkodurz=1471\nwojewo=mazowieckie\npowiat=warszawski\ngmina=Warszawa\n"
                   "ulica=Polna\nnrdomu=1\nmiejsc=Warszawa\nkodpocz=00-001\npoczta=Warszawa\nemail=vat@jednostka.pl\n";
        }
        // Refills the table and the findings that the frame below takes, so it must run first in
        // each turn.
        if (!r.Licz_Rejestr_JPK3(m))
            throw std::runtime_error("the JPK rebuild failed: " + Pokazane(skrypt));
        vat::Ramka_JPK_VAT ramka(f, QDateTime::currentDateTime());
        // The frame gets the writer as an argument, together with this month's table and findings.
        // The declaration's choices are left at their defaults.
        if (!ramka.Uruchom(vat::Tworz_JPK_V7M2, tabela.Tabela(), m, stan, r.Ustalenia(), vat::Wybor_Deklaracji{}))
            throw std::runtime_error("the JPK_V7M file failed: " + Pokazane(skrypt));
        wiersze += tabela.Tabela().count();
        najwiecej = std::max<long long>(najwiecej, tabela.Tabela().count());
        ++pliki;
    }
    Wypisz("sekundy", Od(t));
    Wypisz("wiersze", wiersze);
    Wypisz("najwiecej", najwiecej);
    Wypisz("pliki", pliki);
    return 0;
}
#endif

// The month export of the administration tool for --miesiac (a number, or najwiekszy /
// najmniejszy: the month of the most / the fewest entry lines) into --folder: the five exchange
// files streamed from one read-only snapshot.
int Eksport_Miesiaca(const Argumenty& a)
{
#ifdef MOXU_BENCH_STURNO
    auto baza = Polacz(a);
    const std::string ktory = Arg(a, "miesiac", "najwiekszy");
    // A first character that is a digit means a month number; otherwise the month is found by its
    // lines. The cast is needed because isdigit is undefined for a negative char, which a
    // non-ASCII letter can be.
    const int m = std::isdigit(static_cast<unsigned char>(ktory[0])) ? std::stoi(ktory) : Miesiac_Wg_Linii(*baza, ktory);
    const fs::path folder = Arg(a, "folder");
    fs::create_directories(folder);
    admin_tool::Eksport_Miesiaca eksport(folder, m, 2025);
    admin_tool::Postep_Operacji postep;
    const auto t = Zegar::now();
    // One snapshot for all files, so they describe the same state even if others write meanwhile.
    // Starting it is already inside the measured time.
    db::Transaction tr(*baza, db::TransactionOptions::read_only_snapshot());
    eksport.Wykonaj(tr, postep);
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("miesiac", (long long)m);
    long long bajty = 0;
    // Adds up the sizes after the time has been printed, so reading the directory does not count.
    for (const auto& f : eksport.Pliki())
        bajty += (long long)fs::file_size(f);
    Wypisz("bajty", bajty);
    return 0;
#else
    (void)a;
    std::fprintf(stderr, "the administration tool is not built in\n");
    return 3;
#endif
}

// The reference of the month export: the same five queries read through platform/db, every column
// of every row fetched, nothing encoded or written.
int Eksport_Miesiaca_Goly(const Argumenty& a)
{
    auto baza = Polacz(a);
    const std::string ktory = Arg(a, "miesiac", "najwiekszy");
    const int m = std::isdigit(static_cast<unsigned char>(ktory[0])) ? std::stoi(ktory) : Miesiac_Wg_Linii(*baza, ktory);
    const auto t = Zegar::now();
    db::Transaction tr(*baza, db::TransactionOptions::read_only_snapshot());
    long long wiersze = 0;
    std::size_t znaki = 0;
    // The list is in the order of the export's files: documents, entries, contractors, opening
    // balance, plan of accounts... each query is run and closed before the next.
    for (const std::string& sql :
         {"select * from " + core::Tabela_DOK(m) + " order by NUMEWI",
          "select * from " + core::Tabela_ZAP(m) + " order by NUMEWI,NUMPOZ,STRONA",
          std::string("select * from FJ_ROZR order by KONTO"), std::string("select * from FJ_BIL order by NUMZAP"),
          std::string("select * from FJ_ZPLK order by KONTO")}) {
        auto c = tr.query(sql);
        while (c.next()) {
            // Every column is turned into text, nulls into an empty one, so the reference pays for
            // fetching and converting the full width of each row.
            for (int k = 0; k < c.column_count(); ++k)
                znaki += c[k].text_or_empty().size();
            ++wiersze;
        }
        c.close();
    }
    tr.commit();
    Wypisz("sekundy", Od(t));
    Wypisz("miesiac", (long long)m);
    Wypisz("wiersze", wiersze);
    Wypisz("znaki", (long long)znaki);
    return 0;
}

// Runs the measurement of the given name and gives the process's exit code: 0 for success, 1 for
// an exception, 2 for an unknown name, 3 for a module that was not compiled in. Some names exist
// only in builds with their macro and are unknown elsewhere. A new measurement needs its branch
// here.
int Pomiar(const std::string& nazwa, const Argumenty& a)
{
    // Starts as the code for an unknown name, which the last branch leaves unchanged.
    int kod = 2;
    try {
        if (nazwa == "rok")
            kod = Rok_Ksiag(a);
        else if (nazwa == "bilans")
            kod = Bilans(a);
        else if (nazwa == "zapis")
            kod = Zapis(a);
        else if (nazwa == "przebudowa")
            kod = Przebudowa(a);
        else if (nazwa == "karta")
            kod = Karta(a);
        else if (nazwa == "agregat")
            kod = Agregat(a);
        else if (nazwa == "odczyt_obrotow")
            kod = Odczyt_Obrotow(a);
        else if (nazwa == "karta_gola")
            kod = Karta_Gola(a);
        else if (nazwa == "karta_budzetowa")
            kod = Karta_Budzetowa(a);
#ifdef MOXU_BENCH_STURNO
        else if (nazwa == "sturno_kopia")
            kod = Sturno_Przebieg(a, false);
        else if (nazwa == "sturno_odtwarzanie")
            kod = Sturno_Przebieg(a, true);
#endif
        else if (nazwa == "gbak")
            kod = Gbak(a);
        else if (nazwa == "karta_budzetowa_gola")
            kod = Karta_Budzetowa_Gola(a);
        else if (nazwa == "karta_kosztow")
            kod = Karta_Kosztow(a);
        else if (nazwa == "karta_kosztow_gola")
            kod = Karta_Kosztow_Gola(a);
        else if (nazwa == "zestawienie_dochodow")
            kod = Zestawienie_Dochodow(a);
        else if (nazwa == "zestawienie_dochodow_gole")
            kod = Zestawienie_Dochodow_Gole(a);
        else if (nazwa == "zestawienie_wydatkow")
            kod = Zestawienie_Wydatkow(a);
        else if (nazwa == "zestawienie_wydatkow_gole")
            kod = Zestawienie_Wydatkow_Gole(a);
#ifdef MOXU_BENCH_SETTLEMENTS
        else if (nazwa == "karta_rozliczen")
            kod = Karta_Rozliczen(a);
#endif
#ifdef MOXU_BENCH_VAT
        else if (nazwa == "rejestr_vat")
            kod = Rejestr_VAT(a);
        else if (nazwa == "wydruki_rejestru_vat")
            kod = Wydruki_Rejestru_VAT(a);
#endif
        else if (nazwa == "rejestr_vat_goly")
            kod = Rejestr_VAT_Goly(a);
        else if (nazwa == "karta_rozliczen_gola")
            kod = Karta_Rozliczen_Gola(a);
        else if (nazwa == "zestawienie_rozrachunkow")
            kod = Zestawienie_Rozrachunkow(a);
        else if (nazwa == "zestawienie_rozrachunkow_gole")
            kod = Zestawienie_Rozrachunkow_Gole(a);
#ifdef MOXU_BENCH_SETTLEMENTS
        else if (nazwa == "wykaz_rozrachunkow")
            kod = Wykaz_Rozrachunkow(a);
#endif
        else if (nazwa == "wykaz_rozrachunkow_gola")
            kod = Wykaz_Rozrachunkow_Goly(a);
        else if (nazwa == "wykaz")
            kod = Wykaz(a);
        else if (nazwa == "wykaz_goly")
            kod = Wykaz_Goly(a);
        else if (nazwa == "jpk_kr")
            kod = JPK_KR(a);
        else if (nazwa == "jpk_kr_gole")
            kod = JPK_KR_Gole(a);
        else if (nazwa == "jpk_wb")
            kod = JPK_WB(a);
        else if (nazwa == "jpk_wb_gole")
            kod = JPK_WB_Gole(a);
        else if (nazwa == "ybn")
            kod = YBN(a);
        else if (nazwa == "dzienniki")
            kod = Dzienniki(a);
        else if (nazwa == "dzienniki_gole")
            kod = Dzienniki_Gole(a);
        else if (nazwa == "szukanie")
            kod = Szukanie(a);
        else if (nazwa == "szukanie_gole")
            kod = Szukanie_Gole(a);
        else if (nazwa == "bilans_roczny")
            kod = Bilans_Roczny(a);
        else if (nazwa == "bilans_roczny_gole")
            kod = Bilans_Roczny_Gole(a);
        else if (nazwa == "statystyka")
            kod = Statystyka_Roczna(a);
        else if (nazwa == "statystyka_gola")
            kod = Statystyka_Roczna_Gola(a);
        else if (nazwa == "dziennik")
            kod = Wydruk_Grudnia(a);
        else if (nazwa == "dziennik_goly")
            kod = Wydruk_Grudnia_Goly(a);
        else if (nazwa == "chronologia")
            kod = Chronologia(a);
        else if (nazwa == "bip")
            kod = BIP(a);
        else if (nazwa == "bip_gole")
            kod = BIP_Gole(a);
        else if (nazwa == "pracownik")
            kod = Pracownik(a);
        else if (nazwa == "import")
            kod = Import(a);
#ifdef MOXU_BENCH_VAT
        else if (nazwa == "vat7")
            kod = VAT7(a);
#endif
        else if (nazwa == "vat7_gole")
            kod = VAT7_Gole(a);
#ifdef MOXU_BENCH_VAT
        else if (nazwa == "rejestr_jpk")
            kod = Rejestr_JPK(a);
#endif
#ifdef MOXU_BENCH_VAT
        else if (nazwa == "jpk_vat3")
            kod = JPK_VAT3(a);
        else if (nazwa == "jpk_v7m")
            kod = JPK_V7M(a);
#endif
        else if (nazwa == "rejestr_jpk_goly")
            kod = Rejestr_JPK_Goly(a);
        else if (nazwa == "eksport_miesiaca")
            kod = Eksport_Miesiaca(a);
        else if (nazwa == "eksport_miesiaca_goly")
            kod = Eksport_Miesiaca_Goly(a);
        else
            std::fprintf(stderr, "unknown measurement %s\n", nazwa.c_str());
    } catch (const std::exception& e) {
        // Errors go to the error stream, so the key=value lines on standard output stay readable.
        // Figures printed before the failure remain there, which is why the exit code has to be
        // checked as well.
        std::fprintf(stderr, "%s: %s\n", nazwa.c_str(), e.what());
        kod = 1;
    }
    // Read after the measurement has returned, so it takes in its whole course, and printed after
    // a failure too.
    Wypisz("rss_kb", (long long)Szczyt_Pamieci_kB());
    // Standard output into a pipe or file is buffered; flushing here hands over every line before
    // the caller goes on with the exit code.
    std::fflush(stdout);
    return kod;
}

}  // namespace bench
