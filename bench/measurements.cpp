#include "bench/measurements.h"

#include "bench/books.h"
#include "bench/process.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"

#ifdef MOXU_BENCH_LEDGER
#include "ledger/analytic_card.h"
#include "ledger/card_listing.h"
#include "ledger/ledger_context.h"
#include "ledger/trial_balance.h"
#include "ledger/turnover_rebuild.h"
#endif

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

namespace db = platform::db;
namespace fs = std::filesystem;
using Zegar = std::chrono::steady_clock;

const std::string& Arg(const Argumenty& a, const std::string& k)
{
    const auto it = a.find(k);
    if (it == a.end())
        throw std::runtime_error("missing --" + k);
    return it->second;
}

std::string Arg(const Argumenty& a, const std::string& k, const std::string& domyslny)
{
    const auto it = a.find(k);
    return it == a.end() ? domyslny : it->second;
}

std::unique_ptr<db::Database> Polacz(const Argumenty& a)
{
    db::ConnectParams p;
    p.name = Arg(a, "db");
    // The server password comes through the environment: a command line is shown to every user.
    if (const char* h = std::getenv("MOXU_PEER_PASSWORD"))
        p.password = h;
    return db::Database::attach(p);
}

double Od(Zegar::time_point t)
{
    return std::chrono::duration<double>(Zegar::now() - t).count();
}

void Wypisz(const std::string& k, double v)
{
    std::printf("%s=%.6f\n", k.c_str(), v);
}

void Wypisz(const std::string& k, long long v)
{
    std::printf("%s=%lld\n", k.c_str(), v);
}

Ksiegi_Roku Rok(const Argumenty& a)
{
    return Ksiegi_Roku(std::stoull(Arg(a, "ziarno")), std::stoll(Arg(a, "zapisy")));
}

#ifdef MOXU_BENCH_LEDGER
// The ledger windows' context over a plain attachment: nobody else is connected.
struct Ksiega {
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
    core::Stan_Wspolny stan;
    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
    ledger::Kontekst_Ksiegi k{baza, stan, sprawdzanie, [] { return false; }, {}};
};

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
    const int od = std::stoi(Arg(a, "od", "1")), do_ = std::stoi(Arg(a, "do", "12"));
    auto baza = Polacz(a);
    Zapis_Programu zapis(*baza, rok, std::chrono::milliseconds(2));
    const auto t = Zegar::now();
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
    const Ksiegi_Roku rok(std::stoull(Arg(a, "ziarno")), 0);
    auto baza = Polacz(a);
    Zapisz_Bilans_Otwarcia(*baza, rok);
#ifdef MOXU_BENCH_LEDGER
    core::Skrypt_Komunikatow skrypt;
    Ksiega k(*baza);
    ledger::Kontrola_Obrotow kontrola(k.k);
    if (kontrola.Start(0) != ledger::Kontrola_Obrotow::Wynik::Zakonczona)
        throw std::runtime_error("the opening-balance rebuild failed: " + Pokazane(skrypt));
#endif
    Wypisz("sekundy", 0.0);
    return 0;
}

int Zapis(const Argumenty& a)
{
    const Ksiegi_Roku rok = Rok(a);
    const std::size_t ile = std::stoul(Arg(a, "ile"));
    auto baza = Polacz(a);
    double s = 0;
    std::int64_t n = 0;
    if (Arg(a, "tryb") == "program") {
        Zapis_Programu zapis(*baza, rok);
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
    auto t = Zegar::now();
    Przebuduj_Rok(k, skrypt);
    Wypisz("sekundy_przebudowy", Od(t));
    // The trial balance of the year: every account, December with the turnover since January.
    ledger::Zestawienie_Obrotow_I_Sald zestawienie(k.k);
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

// ---- The references: the bare database doing the same reading ---------------------------------

// The rows the card listing reads: the opening balance, and every month's documents and entries.
int Wykaz_Goly(const Argumenty& a)
{
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    {
        auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT from FJ_BIL order by NUMZAP");
        while (c.next()) {
            (void)c[2].money();
            ++wiersze;
        }
    }
    for (int m = 1; m <= 12; ++m) {
        {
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
    Wypisz("wiersze", wiersze);
    return 0;
}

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

int Odczyt_Obrotow(const Argumenty& a)
{
    auto baza = Polacz(a);
    const auto t = Zegar::now();
    long long wiersze = 0;
    db::Transaction tr(*baza);
    auto c = tr.query("select * from FJ_OBR order by KONTO");
    while (c.next()) {
        (void)c[0].text();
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
    const Ksiegi_Roku rok(std::stoull(Arg(a, "ziarno")), 0);
    const int dziennik = std::stoi(Arg(a, "dziennik"));
    const std::vector<Dokument> dokumenty =
        rok.Dokumenty_Dziennika(dziennik, 6, std::stoi(Arg(a, "ile")), std::stoull(Arg(a, "ziarno")));
    const fs::path katalog = Arg(a, "katalog");
    auto baza = Polacz(a);
    std::unique_ptr<Zapis_Programu> program;
    std::unique_ptr<Zapis_Golymi> gole;
    if (Arg(a, "tryb") == "program")
        program = std::make_unique<Zapis_Programu>(*baza, rok);
    else
        gole = std::make_unique<Zapis_Golymi>(*baza, rok);
    std::ofstream(katalog / ("gotowy-" + Arg(a, "id"))) << "1\n";
    const auto czekaj_od = Zegar::now();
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
    const auto koniec = Zegar::now();
    Wypisz("sekundy", std::chrono::duration<double>(koniec - t).count());
    Wypisz("koniec_ns", (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(koniec.time_since_epoch()).count());
    Wypisz("dokumenty", (long long)n);
    Wypisz("ponowienia", (long long)(program ? program->Ponowienia() : gole->Ponowienia()));
    Wypisz("przebiegi_dodatkowe", (long long)(program ? program->Przebiegi_Dodatkowe() : 0));
    return 0;
}

}  // namespace

bool Jest_Ksiega_Glowna()
{
#ifdef MOXU_BENCH_LEDGER
    return true;
#else
    return false;
#endif
}

int Pomiar(const std::string& nazwa, const Argumenty& a)
{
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
        else if (nazwa == "wykaz")
            kod = Wykaz(a);
        else if (nazwa == "wykaz_goly")
            kod = Wykaz_Goly(a);
        else if (nazwa == "pracownik")
            kod = Pracownik(a);
        else
            std::fprintf(stderr, "unknown measurement %s\n", nazwa.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", nazwa.c_str(), e.what());
        kod = 1;
    }
    Wypisz("rss_kb", (long long)Szczyt_Pamieci_kB());
    std::fflush(stdout);
    return kod;
}

}  // namespace bench
