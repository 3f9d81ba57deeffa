// moxu_bench: a year of books, timed against the limit and against other ledgers.
//
//   moxu_bench run --rozmiar small|large --katalog DIR [--szybko] [--fbserver scripts/fbserver.sh]
//       builds the year, runs every figure (each program measurement in a process of its own,
//       alternating with its reference, best of three), prints one table and checks the turnover
//       invariant after the save run, after the rebuild and after the server runs. Exit code 0
//       only when every figure was produced and every invariant holds. --szybko (the CI smoke
//       step) runs each measurement once on fewer documents.
//   moxu_bench pomiar NAME --key value ...
//       one measurement (used by "run").
#include "bench/books.h"
#include "bench/measurements.h"
#include "bench/process.h"
#include "books_checker.h"
#include "platform/db/db.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#ifndef MOXU_BENCH_FBSERVER_SCRIPT
#define MOXU_BENCH_FBSERVER_SCRIPT ""
#endif

namespace fs = std::filesystem;
namespace db = platform::db;
namespace text = platform::text;
using namespace bench;

namespace {

using Zegar = std::chrono::steady_clock;

struct Opcje {
    std::string rozmiar = "small";
    bool szybko = false;
    fs::path katalog;
    std::string fbserver = MOXU_BENCH_FBSERVER_SCRIPT;
};

std::string Ja()
{
    return fs::read_symlink("/proc/self/exe").string();
}

// ---- The table ----------------------------------------------------------------------------------

struct Wiersz {
    std::string figura, jednostka;
    std::optional<double> program, odniesienie, iloraz;
    std::string cel, ocena;
    long rss_kb = 0;
    std::string uwagi;
};

std::string Liczba(std::optional<double> v, int miejsca = 3)
{
    if (!v)
        return "-";
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", miejsca, *v);
    return b;
}

std::string Rss(long kb)
{
    if (kb <= 0)
        return "-";
    char b[32];
    std::snprintf(b, sizeof b, "%.0f MB", kb / 1024.0);
    return b;
}

void Tabela(const std::vector<Wiersz>& w, std::ostream& wy)
{
    wy << "| figure | unit | program | reference | ratio | goal | status | program peak RSS | notes |\n";
    wy << "|---|---|---:|---:|---:|---|---|---:|---|\n";
    for (const Wiersz& x : w)
        wy << "| " << x.figura << " | " << x.jednostka << " | " << Liczba(x.program) << " | " << Liczba(x.odniesienie)
           << " | " << Liczba(x.iloraz, 2) << " | " << x.cel << " | " << x.ocena << " | " << Rss(x.rss_kb) << " | "
           << x.uwagi << " |\n";
}

// ---- The runner ---------------------------------------------------------------------------------

class Bieg {
public:
    explicit Bieg(Opcje o) : o_(std::move(o)) {}
    int Start();

private:
    Wynik_Procesu Pomiar(const std::string& nazwa, std::vector<std::string> argumenty, const std::string& etykieta);
    void Niezmiennik(const std::string& kiedy, db::Database& baza);
    void Niezmiennik(const std::string& kiedy, const fs::path& plik, const std::string& haslo = "");
    fs::path Kopia(const fs::path& szablon, const std::string& nazwa);
    std::vector<std::string> Rok_Argumenty() const;
    void Figura_Zapisu();
    void Figury_Ksiegi();
    void Figura_Karty();
    void Figura_Wykazu();
    void Figura_JPK_KR();
    void Figura_JPK_WB();
    void Figura_Dziennikow();
    void Figura_Szukania();
    void Figura_Importu();
    void Figura_Bilansu();
    void Figura_Statystyki();
    void Figura_Wydruku_Dziennika();
    void Figura_YBN();
    void Figura_Chronologii();
    void Figura_BIP();
    void Figura_Serwera();
    void Figura_Kopii();
    void Figury_Rozrachunkow();
    void Figura_Zestawienia_Rozrachunkow();
    void Figura_Wykazu_Rozrachunkow();
    void Figura_Rejestru_VAT();
    void Figura_Karty_Kosztow();
    void Figura_Eksportu_Miesiaca();
    void Figura_Wydrukow_Rejestru_VAT();
    void Figura_VAT7();
    void Figura_Karty_Budzetowej();
    void Figura_Zestawienia_Wydatkow();
    void Figura_Zestawienia_Dochodow();
    void Figura_Sturno();
    void Figura_Rejestru_JPK();
    void Figura_JPK_VAT3();
    void Figura_JPK_V7M();
    void Serwer_Start();
    void Serwer_Stop();

    Opcje o_;
    std::int64_t zapisy_ = 0;
    std::uint64_t ziarno_ = 2024;
    int powtorzenia_ = 3;
    std::unique_ptr<Ksiegi_Roku> rok_;
    fs::path szablon_, szablon_wymuszony_, plik_roku_;
    std::vector<Wiersz> wiersze_;
    std::vector<std::pair<std::string, std::string>> niezmienniki_;  // when, result
    bool wszystko_ = true;  // every figure produced, every invariant held
    int licznik_ = 0;
    // The server of the server figure.
    void Haslo_Dla_Pracownikow();
    std::string host_, haslo_;
    int port_ = 0;
    fs::path katalog_serwera_;
};

Wynik_Procesu Bieg::Pomiar(const std::string& nazwa, std::vector<std::string> argumenty, const std::string& etykieta)
{
    argumenty.insert(argumenty.begin(), {Ja(), "pomiar", nazwa});
    const fs::path wy = o_.katalog / "out" / (std::to_string(++licznik_) + "-" + etykieta + ".txt");
    Wynik_Procesu w = Uruchom(argumenty, wy);
    if (w.kod != 0)
        throw std::runtime_error("measurement " + nazwa + " failed (exit " + std::to_string(w.kod) + "), see " +
                                 wy.string());
    return w;
}

void Bieg::Niezmiennik(const std::string& kiedy, db::Database& baza)
{
    const auto r = Niezgodnosci_Obrotow(baza, *rok_);
    std::string opis = r.empty() ? "holds" : "BROKEN:";
    for (const std::string& s : r)
        opis += " [" + s + "]";
    if (!r.empty())
        wszystko_ = false;
    niezmienniki_.push_back({kiedy, opis});
    std::fprintf(stderr, "  invariant %s: %s\n", kiedy.c_str(), opis.c_str());
}

void Bieg::Niezmiennik(const std::string& kiedy, const fs::path& plik, const std::string& haslo)
{
    db::ConnectParams p;
    p.name = plik.string();
    p.password = haslo;
    auto baza = db::Database::attach(p);
    Niezmiennik(kiedy, *baza);
    baza->detach();
}

fs::path Bieg::Kopia(const fs::path& szablon, const std::string& nazwa)
{
    const fs::path p = o_.katalog / "db" / (nazwa + ".fdb");
    fs::remove(p);
    fs::copy_file(szablon, p);
    return p;
}

std::vector<std::string> Bieg::Rok_Argumenty() const
{
    return {"--zapisy", std::to_string(zapisy_), "--ziarno", std::to_string(ziarno_)};
}

template <class F>
double Najlepszy(const std::vector<Wynik_Procesu>& w, F f)
{
    double b = std::numeric_limits<double>::max();
    for (const auto& x : w)
        b = std::min(b, f(x));
    return b;
}

long Najwiecej_Pamieci(const std::vector<Wynik_Procesu>& w)
{
    long b = 0;
    for (const auto& x : w)
        b = std::max(b, x.rss_kb);
    return b;
}

std::string Ocena(bool spelniony)
{
    return spelniony ? "met" : "NOT MET";
}

// Figure 1: documents per second through the save, forced writes on, against bare statements.
void Bieg::Figura_Zapisu()
{
    const std::size_t ile = o_.szybko ? 25 : o_.rozmiar == "large" ? 1500 : 300;
    std::vector<Wynik_Procesu> program, gole;
    fs::path ostatni_program, ostatni_goly;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 1: save, round %d\n", r + 1);
        ostatni_program = Kopia(szablon_wymuszony_, "zapis-program-" + std::to_string(r));
        auto a = Rok_Argumenty();
        a.insert(a.end(), {"--db", ostatni_program.string(), "--ile", std::to_string(ile), "--tryb", "program"});
        program.push_back(Pomiar("zapis", a, "save-program"));
        ostatni_goly = Kopia(szablon_wymuszony_, "zapis-gole-" + std::to_string(r));
        a = Rok_Argumenty();
        a.insert(a.end(), {"--db", ostatni_goly.string(), "--ile", std::to_string(ile), "--tryb", "gole"});
        gole.push_back(Pomiar("zapis", a, "save-bare"));
    }
    Niezmiennik("after the save figure (program's save, forced writes)", ostatni_program);
    Niezmiennik("after the save figure (bare statements)", ostatni_goly);
    const double dok = program.back().Liczba("dokumenty");
    const double p = dok / Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    const double g = dok / Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"1 save, forced writes", "documents/s", p, g, g / p, "ratio <= 1.5", Ocena(g / p <= 1.5),
                        Najwiecej_Pamieci(program),
                        std::to_string(int(dok)) + " documents of the year, one transaction each"});
}

// Figures 2, 3 and 4: the rebuild and the trial balance of the year, with their references.
void Bieg::Figury_Ksiegi()
{
    const fs::path dziennik = o_.katalog / "rok.journal";
    std::int64_t postingi = 0;
    {
        db::ConnectParams p;
        p.name = plik_roku_.string();
        auto baza = db::Database::attach(p);
        postingi = Eksportuj_Dziennik(*baza, *rok_, dziennik);
        baza->detach();
    }
    const std::string ledger = Znajdz_Program("ledger"), hledger = Znajdz_Program("hledger");
    std::vector<Wynik_Procesu> program, samo_zestawienie, agregat, odczyt, wl, wh;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figures 2-4: rebuild, trial balance and references, round %d\n", r + 1);
        if (Jest_Ksiega_Glowna())
            program.push_back(Pomiar("przebudowa", {"--db", plik_roku_.string()}, "rebuild-trial-balance"));
        if (Jest_Ksiega_Glowna())
            samo_zestawienie.push_back(
                Pomiar("przebudowa", {"--db", plik_roku_.string(), "--tryb", "zestawienie"}, "trial-balance"));
        agregat.push_back(Pomiar("agregat", {"--db", plik_roku_.string()}, "aggregate"));
        odczyt.push_back(Pomiar("odczyt_obrotow", {"--db", plik_roku_.string()}, "read-turnovers"));
        for (const auto& [narzedzie, lista] : {std::pair{ledger, &wl}, std::pair{hledger, &wh}}) {
            if (narzedzie.empty())
                continue;
            const fs::path wy = o_.katalog / "out" / (std::to_string(++licznik_) + "-" +
                                                      fs::path(narzedzie).filename().string() + ".txt");
            Wynik_Procesu w = Uruchom({narzedzie, "-f", dziennik.string(), "balance"}, wy);
            if (w.kod != 0 || w.wyjscie.empty())
                throw std::runtime_error(narzedzie + " failed on " + dziennik.string() + ", see " + wy.string());
            lista->push_back(std::move(w));
        }
    }
    const double ref_agregat = Najlepszy(agregat, [](auto& x) { return x.Liczba("sekundy"); });
    const double ref_odczyt = Najlepszy(odczyt, [](auto& x) { return x.Liczba("sekundy"); });
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"2 turnover rebuild", "s", std::nullopt, ref_agregat, std::nullopt, "ratio <= 1.3",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        wiersze_.push_back({"4 trial balance", "s", std::nullopt, ref_odczyt, std::nullopt, "< 0.5 s (large year)",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
    } else {
        {
            db::ConnectParams p;
            p.name = plik_roku_.string();
            auto baza = db::Database::attach(p);
            Niezmiennik("after the turnover rebuild", *baza);
            baza->detach();
        }
        const double przebudowa = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy_przebudowy"); });
        const double zestawienie = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy_zestawienia"); });
        const double razem = Najlepszy(program, [](auto& x) {
            return x.Liczba("sekundy_przebudowy") + x.Liczba("sekundy_zestawienia");
        });
        const long rss = Najwiecej_Pamieci(program);
        wiersze_.push_back({"2 turnover rebuild (opening balance + 12 months)", "s", przebudowa, ref_agregat,
                            przebudowa / ref_agregat, "ratio <= 1.3", Ocena(przebudowa / ref_agregat <= 1.3), rss,
                            "reference: sum ... group by KONTO, STRONA over the 12 entry tables"});
        const std::string rodzaj = o_.rozmiar == "large" ? "" : " (goal is for the large year)";
        wiersze_.push_back({"4 trial balance (December, cumulative)", "s", zestawienie, ref_odczyt,
                            zestawienie / ref_odczyt, "< 0.5 s", Ocena(zestawienie < 0.5) + rodzaj, rss,
                            std::to_string(int(program.back().Liczba("wiersze"))) +
                                " rows; reference: bare read of FJ_OBR"});
        for (const auto& [nazwa, lista, cel] : {std::tuple{std::string("ledger"), &wl, true},
                                                std::tuple{std::string("hledger"), &wh, false}}) {
            if (lista->empty()) {
                wszystko_ = false;
                wiersze_.push_back({"3 rebuild + trial balance vs " + nazwa, "s", razem, std::nullopt, std::nullopt,
                                    cel ? "ratio <= 0.25" : "reported", "NOT PRODUCED", rss,
                                    nazwa + " is not installed (scripts/packages.txt)"});
                continue;
            }
            const double t = Najlepszy(*lista, [](auto& x) { return x.sekundy; });
            const long m = Najwiecej_Pamieci(*lista);
            wiersze_.push_back({"3 rebuild + trial balance vs `" + nazwa + " balance`", "s", razem, t, razem / t,
                                cel ? "ratio <= 0.25" : "reported", cel ? Ocena(razem / t <= 0.25) : "-", rss,
                                std::to_string(postingi) + " postings in the journal file"});
            wiersze_.push_back({"3 peak memory vs `" + nazwa + " balance`", "MB", rss / 1024.0, m / 1024.0,
                                double(rss) / double(m), cel ? "ratio <= 0.1" : "reported",
                                cel ? Ocena(double(rss) / double(m) <= 0.1) : "-", rss, ""});
        }
        // Figure 18: what a user compares with `ledger balance` every day, the trial balance
        // read from the turnovers as stored (no rebuild), in a process of its own.
        if (wl.empty()) {
            wszystko_ = false;
            wiersze_.push_back({"18 trial balance from stored turnovers vs `ledger balance`", "s", std::nullopt,
                                std::nullopt, std::nullopt, "reported", "NOT PRODUCED", 0,
                                "ledger is not installed (scripts/packages.txt)"});
        } else {
            const double z = Najlepszy(samo_zestawienie, [](auto& x) { return x.Liczba("sekundy_zestawienia"); });
            const long rss_z = Najwiecej_Pamieci(samo_zestawienie);
            const double t = Najlepszy(wl, [](auto& x) { return x.sekundy; });
            const long m = Najwiecej_Pamieci(wl);
            wiersze_.push_back({"18 trial balance from stored turnovers vs `ledger balance`", "s", z, t, z / t,
                                "reported", "-", rss_z,
                                std::to_string(int(samo_zestawienie.back().Liczba("wiersze"))) + " rows, " +
                                    std::to_string(postingi) + " postings in the journal file"});
            wiersze_.push_back({"18 peak memory vs `ledger balance`", "MB", rss_z / 1024.0, m / 1024.0,
                                double(rss_z) / double(m), "reported", "-", rss_z, ""});
        }
    }
}

// Figure 7: the JPK_KR file of the busiest month (preparation and writer) against a bare read of
// what it reads. Its memory must not grow with the month: the busiest month's peak is compared
// with the quietest month's of the same year.
void Bieg::Figura_JPK_KR()
{
    if (!Jest_Ksiega_Glowna()) {
        wszystko_ = false;
        wiersze_.push_back({"7 JPK_KR file, busiest month", "s", std::nullopt, std::nullopt, std::nullopt, "reported",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        return;
    }
    std::vector<Wynik_Procesu> program, gole, maly;
    const fs::path folder = o_.katalog / "jpk";
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 7: JPK_KR file, round %d\n", r + 1);
        program.push_back(Pomiar("jpk_kr", {"--db", plik_roku_.string(), "--folder", folder.string()}, "jpk-kr"));
        gole.push_back(Pomiar("jpk_kr_gole", {"--db", plik_roku_.string()}, "jpk-kr-bare"));
    }
    maly.push_back(Pomiar("jpk_kr", {"--db", plik_roku_.string(), "--folder", (o_.katalog / "jpk-maly").string(),
                                     "--miesiac", "najmniejszy"},
                          "jpk-kr-quiet"));
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const long rss = Najwiecej_Pamieci(program);
    const long rss_maly = Najwiecej_Pamieci(maly);
    // "Flat": within 10 % or 8 MB of the quietest month's peak.
    const bool plaski = rss <= std::max(rss_maly + rss_maly / 10, rss_maly + 8 * 1024);
    std::string walidacja = "schema not checked (no ../shared/schemas)";
    const fs::path schemat =
        fs::path(MOXU_BENCH_SOURCE_DIR).parent_path() / "shared" / "schemas" / "JPK_KR_1" / "Schemat_JPK_KR(1)_v1-0.xsd";
    if (fs::exists(schemat)) {
        const Wynik_Procesu x =
            Uruchom({"/usr/bin/xmllint", "--nonet", "--noout", "--schema", schemat.string(),
                     program.back().wartosci.at("plik")},
                    o_.katalog / "out" / "jpk-kr-xmllint.txt");
        walidacja = x.kod == 0 ? "file valid (xmllint)" : "file INVALID (xmllint exit " + std::to_string(x.kod) + ")";
        if (x.kod != 0)
            wszystko_ = false;
    }
    wiersze_.push_back({"7 JPK_KR file, busiest month", "s", p, g, p / g, "reported; memory flat",
                        Ocena(plaski) + " (memory)", rss,
                        "month " + std::to_string(int(program.back().Liczba("miesiac"))) + "; peak of the quietest month " +
                            std::to_string(rss_maly / 1024) + " MB; reference: FJ_OBR + the month's lines read twice; " +
                            walidacja});
}

// Figure 9: the balance sheet's "&Start" (December) against the same per-rule prefix aggregates
// run as bare statements. Its peak memory must stay flat from the small to the large year (the
// figures of both runs go into bench/README.md).
void Bieg::Figura_Bilansu()
{
    if (!Jest_Ksiega_Glowna()) {
        wszystko_ = false;
        wiersze_.push_back({"9 balance sheet &Start", "s", std::nullopt, std::nullopt, std::nullopt, "reported",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        return;
    }
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 9: balance sheet, round %d\n", r + 1);
        program.push_back(Pomiar("bilans_roczny", {"--db", plik_roku_.string()}, "balance-sheet"));
        gole.push_back(Pomiar("bilans_roczny_gole", {"--db", plik_roku_.string()}, "balance-sheet-bare"));
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"9 balance sheet &Start", "s", p, g, p / g, "reported; memory flat", "-",
                        Najwiecej_Pamieci(program),
                        std::to_string(int(program.back().Liczba("pozycje"))) + " positions, " +
                            std::to_string(int(gole.back().Liczba("reguly"))) +
                            " rules; reference: the per-rule prefix aggregates over FJ_OBR"});
}

// Figure 15: statement 1's "&Start" (December) and the CIT-8 written from it, against the same
// per-rule prefix aggregates run as bare statements. Its peak memory must stay flat from the small
// to the large year (the figures of both runs go into bench/README.md).
void Bieg::Figura_Statystyki()
{
    if (!Jest_Ksiega_Glowna()) {
        wszystko_ = false;
        wiersze_.push_back({"15 statement &Start + CIT-8", "s", std::nullopt, std::nullopt, std::nullopt, "reported",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        return;
    }
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 15: statement and CIT-8, round %d\n", r + 1);
        program.push_back(Pomiar("statystyka", {"--db", plik_roku_.string()}, "statement"));
        gole.push_back(Pomiar("statystyka_gola", {"--db", plik_roku_.string()}, "statement-bare"));
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"15 statement &Start + CIT-8", "s", p, g, p / g, "reported; memory flat", "-",
                        Najwiecej_Pamieci(program),
                        std::to_string(int(program.back().Liczba("pozycje"))) + " positions, " +
                            std::to_string(int(gole.back().Liczba("reguly"))) +
                            " rules; reference: the per-rule prefix aggregates over FJ_OBR"});
}

// Figure 10: the JPK_WB files of every month (one per bank account with rows) against a bare read
// of the same documents and entries in the same order. Nothing but one account's statement table
// of one month is held, so the peak memory must not grow with the year (compare small and large).
void Bieg::Figura_JPK_WB()
{
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 10: JPK_WB files, round %d\n", r + 1);
        program.push_back(Pomiar("jpk_wb", {"--db", plik_roku_.string(), "--folder",
                                            (o_.katalog / ("jpk-wb-" + std::to_string(r))).string()},
                                 "jpk-wb"));
        gole.push_back(Pomiar("jpk_wb_gole", {"--db", plik_roku_.string()}, "jpk-wb-bare"));
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    std::string walidacja = "schema not checked (no ../shared/schemas)";
    const fs::path schemat =
        fs::path(MOXU_BENCH_SOURCE_DIR).parent_path() / "shared" / "schemas" / "JPK_WB_1" / "Schemat_JPK_WB(1)_v1-0.xsd";
    if (fs::exists(schemat)) {
        int zle = 0, pliki = 0;
        const fs::path folder = o_.katalog / "jpk-wb-0";
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            if (e.path().extension() != ".XML")
                continue;
            ++pliki;
            const Wynik_Procesu x = Uruchom({"/usr/bin/xmllint", "--nonet", "--noout", "--schema", schemat.string(),
                                             e.path().string()},
                                            o_.katalog / "out" / ("jpk-wb-xmllint-" + std::to_string(pliki) + ".txt"));
            if (x.kod != 0)
                ++zle;
        }
        walidacja = zle == 0 ? std::to_string(pliki) + " files valid (xmllint)"
                             : std::to_string(zle) + " of " + std::to_string(pliki) + " files INVALID (xmllint)";
        if (zle != 0)
            wszystko_ = false;
    }
    wiersze_.push_back({"10 JPK_WB files, months 1-12", "s", p, g, p / g, "reported; memory flat", "-",
                        Najwiecej_Pamieci(program),
                        std::to_string(int(program.back().Liczba("pliki"))) +
                            " files; reference: the bank accounts' documents and entries read bare, " +
                            std::to_string(int(gole.back().Liczba("wiersze"))) + " rows; " + walidacja});
}

// Figure 22: "VAT-7 &Start", the worksheet of the month with the most VAT lines and its VAT-7 file against a
// bare read of the same lines with their documents in the same order. The lines stream and only the 59 rows are
// kept, so the peak memory must not grow with the year (compare small and large).
void Bieg::Figura_VAT7()
{
    const std::string nazwa = "22 VAT-7 &Start, busiest month";
    int miesiac = 1;
    std::int64_t linie = -1;
    {
        db::ConnectParams p;
        p.name = plik_roku_.string();
        auto baza = db::Database::attach(p);
        db::Transaction tr(*baza);
        for (int m = 1; m <= 12; ++m) {
            auto c = tr.query("select count(*) from FJ_ZAP" + std::to_string(m) + " where STRONA = 'V'");
            c.next();
            if (c[0].integer() > linie) {
                linie = c[0].integer();
                miesiac = m;
            }
        }
        tr.commit();
        baza->detach();
    }
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 22: VAT-7 &Start of month %d, round %d\n", miesiac, r + 1);
        if (Jest_VAT())
            program.push_back(
                Pomiar("vat7",
                       {"--db", plik_roku_.string(), "--miesiac", std::to_string(miesiac), "--folder",
                        (o_.katalog / ("vat7-" + std::to_string(r))).string()},
                       "vat7"));
        gole.push_back(
            Pomiar("vat7_gole", {"--db", plik_roku_.string(), "--miesiac", std::to_string(miesiac)}, "vat7-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const std::string uwagi = "month " + std::to_string(miesiac) + ", " + std::to_string(linie) +
                              " VAT lines, the worksheet and its VAT-7 file; reference: select of the month's VAT "
                              "lines with their documents in the worksheet's order";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported; memory flat", "NOT PRODUCED", 0,
                            "the VAT module is not built"});
        return;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({nazwa, "s", p, g, p / g, "reported; memory flat", "-", Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " rows shown"});
}

// Figure 23: the JPK rebuild of every month of the year (variants 3 to 5) against a bare read of
// the same VAT lines of the purchase and sales registers joined with their documents in the same
// order. Only one month's register table is held at a time, so the peak memory must stay flat from
// the small to the large year.
void Bieg::Figura_Rejestru_JPK()
{
    const std::string nazwa = "23 JPK rebuild, months 1-12";
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 23: JPK rebuild of every month, round %d\n", r + 1);
        if (Jest_VAT())
            program.push_back(Pomiar("rejestr_jpk", {"--db", plik_roku_.string()}, "jpk-rebuild"));
        gole.push_back(Pomiar("rejestr_jpk_goly", {"--db", plik_roku_.string()}, "jpk-rebuild-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const std::string uwagi = "variants 3-5; reference: select of every month's VAT lines of registers 3 and 9 with "
                              "their documents in the same order, " +
                              std::to_string(int(gole.back().Liczba("wiersze"))) + " lines";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported; memory flat", "NOT PRODUCED", 0,
                            "the VAT module is not built"});
        return;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({nazwa, "s", p, g, p / g, "reported; memory flat", "-", Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " rows in all, " +
                            std::to_string(int(program.back().Liczba("najwiecej"))) + " in the largest month"});
}

// Figure 30: the JPK_V7M (2) file of every month of the year, figure 23's rebuild, the declaration
// and the file, against figure 23's bare read of the same lines. The file streams to its temporary
// file and only one month's register table is held, so the peak memory must stay flat from the
// small to the large year. The small year's files are checked against the schema where
// ../shared/schemas is present; a refused file fails the run.
void Bieg::Figura_JPK_V7M()
{
    const std::string nazwa = "30 JPK_V7M (2) files, months 1-12";
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 30: JPK_V7M (2) files of every month, round %d\n", r + 1);
        if (Jest_VAT())
            program.push_back(Pomiar("jpk_v7m",
                                     {"--db", plik_roku_.string(), "--folder",
                                      (o_.katalog / ("jpk-v7m-" + std::to_string(r))).string()},
                                     "jpk-v7m"));
        gole.push_back(Pomiar("rejestr_jpk_goly", {"--db", plik_roku_.string()}, "jpk-v7m-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported; memory flat", "NOT PRODUCED", 0,
                            "the VAT module is not built"});
        return;
    }
    std::string walidacja = "schema not checked (no ../shared/schemas)";
    const fs::path schemat = fs::path(MOXU_BENCH_SOURCE_DIR).parent_path() / "shared" / "schemas" / "JPK_V7M_2" /
                             "Schemat_JPK_V7M(2)_v1-0E.xsd";
    if (o_.rozmiar != "small") {
        walidacja = "schema checked on the small year only";
    } else if (fs::exists(schemat)) {
        int zle = 0, pliki = 0;
        for (const auto& e : fs::recursive_directory_iterator(o_.katalog / "jpk-v7m-0")) {
            if (e.path().extension() != ".XML")
                continue;
            ++pliki;
            const Wynik_Procesu x = Uruchom({"/usr/bin/xmllint", "--nonet", "--noout", "--schema", schemat.string(),
                                             e.path().string()},
                                            o_.katalog / "out" / ("jpk-v7m-xmllint-" + std::to_string(pliki) + ".txt"));
            if (x.kod != 0)
                ++zle;
        }
        walidacja = zle == 0 && pliki == 12
                        ? std::to_string(pliki) + " files valid (xmllint)"
                        : std::to_string(zle) + " of " + std::to_string(pliki) + " files INVALID (xmllint)";
        if (zle != 0 || pliki != 12)
            wszystko_ = false;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({nazwa, "s", p, g, p / g, "reported; memory flat", "-", Najwiecej_Pamieci(program),
                        std::to_string(int(program.back().Liczba("pliki"))) + " files, " +
                            std::to_string(int(program.back().Liczba("wiersze"))) + " rows in all, " +
                            std::to_string(int(program.back().Liczba("najwiecej"))) +
                            " in the largest month; reference: figure 23's bare read, " +
                            std::to_string(int(gole.back().Liczba("wiersze"))) + " lines; " + walidacja});
}

// Figure 29: the JPK_VAT (3) file of every month ("&Start JPK_VAT": figure 23's rebuild and the
// writer) against figure 23's bare read of the same VAT lines with their documents. The file
// streams and one month's table is held at a time, so the peak memory must stay flat from the
// small to the large year. The small year's files are checked against the schema where
// ../shared/schemas is present; a refused file fails the run.
void Bieg::Figura_JPK_VAT3()
{
    const std::string nazwa = "29 JPK_VAT (3) files, months 1-12";
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 29: JPK_VAT (3) of every month, round %d\n", r + 1);
        if (Jest_VAT())
            program.push_back(Pomiar("jpk_vat3",
                                     {"--db", plik_roku_.string(), "--folder",
                                      (o_.katalog / ("jpk-vat3-" + std::to_string(r))).string()},
                                     "jpk-vat3"));
        gole.push_back(Pomiar("rejestr_jpk_goly", {"--db", plik_roku_.string()}, "jpk-vat3-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported; memory flat", "NOT PRODUCED", 0,
                            "the VAT module is not built"});
        return;
    }
    std::string walidacja = o_.rozmiar == "large" ? "schema checked on the small year only"
                                                  : "schema not checked (no ../shared/schemas)";
    const fs::path schemat = fs::path(MOXU_BENCH_SOURCE_DIR).parent_path() / "shared" / "schemas" / "JPK_VAT_3" /
                             "Schemat_JPK_VAT(3)_v1-1.xsd";
    if (o_.rozmiar != "large" && fs::exists(schemat)) {
        int zle = 0, pliki = 0;
        for (const auto& e : fs::recursive_directory_iterator(o_.katalog / "jpk-vat3-0")) {
            if (e.path().extension() != ".XML")
                continue;
            ++pliki;
            const Wynik_Procesu x = Uruchom({"/usr/bin/xmllint", "--nonet", "--noout", "--schema", schemat.string(),
                                             e.path().string()},
                                            o_.katalog / "out" / ("jpk-vat3-xmllint-" + std::to_string(pliki) + ".txt"));
            if (x.kod != 0)
                ++zle;
        }
        walidacja = zle == 0 ? std::to_string(pliki) + " files valid (xmllint)"
                             : std::to_string(zle) + " of " + std::to_string(pliki) + " files INVALID (xmllint)";
        if (zle != 0 || pliki == 0)
            wszystko_ = false;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({nazwa, "s", p, g, p / g, "reported; memory flat", "-", Najwiecej_Pamieci(program),
                        std::to_string(int(program.back().Liczba("pliki"))) + " files, " +
                            std::to_string(int(program.back().Liczba("wiersze"))) +
                            " register rows; reference: figure 23's bare read, " +
                            std::to_string(int(gole.back().Liczba("wiersze"))) + " lines; " + walidacja});
}

// Figure 5: the analytic card of the busiest account.
void Bieg::Figura_Karty()
{
    std::pair<std::string, std::int64_t> konto;
    {
        db::ConnectParams p;
        p.name = plik_roku_.string();
        auto baza = db::Database::attach(p);
        konto = Najczestsze_Konto(*baza);
        baza->detach();
    }
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 5: analytic card of %s, round %d\n", konto.first.c_str(), r + 1);
        if (Jest_Ksiega_Glowna())
            program.push_back(Pomiar("karta", {"--db", plik_roku_.string(), "--konto", konto.first}, "card"));
        gole.push_back(Pomiar("karta_gola", {"--db", plik_roku_.string(), "--konto", konto.first}, "card-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const std::string uwagi = "account " + konto.first + ", " + std::to_string(konto.second) +
                              " entry lines; reference: select of its entry lines with their documents";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"5 analytic card, months 0-12", "s", std::nullopt, g, std::nullopt, "reported",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        return;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"5 analytic card, months 0-12", "s", p, g, p / g, "reported", "-", Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " card rows"});
}

// Figure 24: the expenditure record card ("&Start" of TForm45, mode "A", months 1 to 12) of the
// budget position with the most entry lines, against a bare select of the same lines with their
// documents. The card reads every line of the budget account and keeps only its position's rows,
// so its peak memory grows with its own rows, not with the months read.
void Bieg::Figura_Karty_Budzetowej()
{
    const char* nazwa = "24 expenditure record card, months 1-12";
    std::pair<std::string, std::int64_t> konto;
    {
        db::ConnectParams p;
        p.name = plik_roku_.string();
        auto baza = db::Database::attach(p);
        konto = Najczestsze_Konto_Budzetu(*baza);
        baza->detach();
    }
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 24: expenditure card of %s, round %d\n", konto.first.c_str(), r + 1);
        if (Jest_Budzet())
            program.push_back(
                Pomiar("karta_budzetowa", {"--db", plik_roku_.string(), "--konto", konto.first}, "budget-card"));
        gole.push_back(
            Pomiar("karta_budzetowa_gola", {"--db", plik_roku_.string(), "--konto", konto.first}, "budget-card-bare"));
    }
    auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
    const double g = Najlepszy(gole, sekundy);
    const std::string uwagi = "position " + konto.first + ", " + std::to_string(konto.second) +
                              " entry lines; reference: select of its entry lines with their documents";
    if (program.empty() || konto.first.empty()) {
        wszystko_ = false;
        wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported", "NOT PRODUCED", 0,
                            konto.first.empty() ? "no budget entries in the year" : "the budget expenditures are not built"});
        return;
    }
    const double p = Najlepszy(program, sekundy);
    wiersze_.push_back({nazwa, "s", p, g, p / g, "reported", "-", Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " card rows"});
}

// Figure 28: the expenditure turnover statement ("&Start" of TForm46 for December over the budget
// account 980, the whole range), with the classification's plan and with the plan accounts,
// against a bare read of the same FJ_OBR rows. The statement holds one row per classification key,
// never the turnover rows, so its peak memory must stay flat from the small to the large year.
void Bieg::Figura_Zestawienia_Wydatkow()
{
    for (const char* plan : {"N", "T"}) {
        const std::string nazwa = std::string("28 expenditure statement, plan ") + plan;
        std::vector<Wynik_Procesu> program, gole;
        for (int r = 0; r < powtorzenia_; ++r) {
            std::fprintf(stderr, "figure 28: expenditure statement, plan %s, round %d\n", plan, r + 1);
            if (Jest_Budzet())
                program.push_back(Pomiar("zestawienie_wydatkow", {"--db", plik_roku_.string(), "--plan", plan},
                                         "expenditure-statement"));
            gole.push_back(Pomiar("zestawienie_wydatkow_gole", {"--db", plik_roku_.string(), "--plan", plan},
                                  "expenditure-statement-bare"));
        }
        auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
        const double g = Najlepszy(gole, sekundy);
        const std::string uwagi = std::string("reference: FJ_OBR rows of ") + (*plan == 'T' ? "980, 981, 982 and 980" : "980") +
                                  " (" + std::to_string(int(gole.back().Liczba("wiersze"))) + " rows)";
        if (program.empty()) {
            wszystko_ = false;
            wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported", "NOT PRODUCED", 0,
                                "the budget expenditures are not built"});
            continue;
        }
        const double p = Najlepszy(program, sekundy);
        wiersze_.push_back({nazwa, "s", p, g, p / g, "reported", "-", Najwiecej_Pamieci(program),
                            uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " statement rows"});
    }
}

// Figure 27: Sturno's backup of the year's database ("Kopiowanie Bazy": the lock on and off, the
// service on the runner, the rename of the new copy) against gbak backing up the same file
// directly, and Sturno's restore of that backup ("Odtwarzanie Bazy": the lock, the attachment
// check, the restore into a new file, the swap and the archive copy by the archiver) against gbak
// restoring it. Both verbose; Sturno's memo holds one line per table and index, never per row, so
// its peak memory must stay flat from the small to the large year.
void Bieg::Figura_Sturno()
{
    const char* nazwa_kopii = "27 Sturno backup";
    const char* nazwa_odtworzenia = "27 Sturno restore";
    std::vector<Wynik_Procesu> kopie, odtworzenia, gbak_kopie, gbak_odtworzenia;
    std::string blad;
    const fs::path fbk = fs::absolute(o_.katalog / "db" / "gbak-27.fbk");
    const fs::path odtworzona = fs::absolute(o_.katalog / "db" / "gbak-27.fdb");
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 27: backup and restore, round %d\n", r + 1);
        fs::remove(fbk);
        fs::remove(odtworzona);
        gbak_kopie.push_back(Pomiar("gbak", {"--db", plik_roku_.string(), "--fbk", fbk.string()}, "gbak-backup"));
        gbak_odtworzenia.push_back(
            Pomiar("gbak", {"--db", odtworzona.string(), "--fbk", fbk.string(), "--odtworz"}, "gbak-restore"));
        if (!Jest_Sturno())
            continue;
        // Sturno's program folder of the round: the year's copy at the default database path.
        const fs::path folder = fs::absolute(o_.katalog / "sturno" / std::to_string(r));
        fs::remove_all(folder);
        fs::create_directories(folder / "MOXO_INTER");
        fs::copy_file(plik_roku_, folder / "MOXO_INTER" / "Bazamoxo.adb");
        // A failure of Sturno's run costs this figure only, not the table.
        try {
            kopie.push_back(Pomiar("sturno_kopia", {"--folder", folder.string()}, "sturno-backup"));
            odtworzenia.push_back(Pomiar("sturno_odtwarzanie", {"--folder", folder.string()}, "sturno-restore"));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "  %s\n", e.what());
            blad = e.what();
            kopie.clear();
            fs::remove_all(folder);
            break;
        }
        fs::remove_all(folder);
    }
    fs::remove(fbk);
    fs::remove(odtworzona);
    auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
    const double gk = Najlepszy(gbak_kopie, sekundy), go = Najlepszy(gbak_odtworzenia, sekundy);
    if (kopie.empty()) {
        wszystko_ = false;
        for (auto [nazwa, g] : {std::pair{nazwa_kopii, gk}, std::pair{nazwa_odtworzenia, go}})
            wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported; memory flat", "NOT PRODUCED", 0,
                                blad.empty() ? "the administration tool is not built" : "Sturno failed: " + blad});
        return;
    }
    const double pk = Najlepszy(kopie, sekundy), po = Najlepszy(odtworzenia, sekundy);
    const std::string kopia = std::to_string(int(kopie.back().Liczba("bajty_kopii") / (1024 * 1024))) + " MB backup; ";
    wiersze_.push_back({nazwa_kopii, "s", pk, gk, pk / gk, "reported; memory flat", "-", Najwiecej_Pamieci(kopie),
                        kopia + std::to_string(int(kopie.back().Liczba("linie"))) +
                            " memo lines; reference: gbak -b -v of the same file, peak " +
                            Rss(Najwiecej_Pamieci(gbak_kopie))});
    wiersze_.push_back({nazwa_odtworzenia, "s", po, go, po / go, "reported; memory flat", "-",
                        Najwiecej_Pamieci(odtworzenia),
                        kopia + std::to_string(int(odtworzenia.back().Liczba("linie"))) +
                            " memo lines, the archive copy included; reference: gbak -c -v of the same backup, peak " +
                            Rss(Najwiecej_Pamieci(gbak_odtworzenia))});
}

// Figure 31: the revenue turnover-and-balance statement for December ("&Start" of TForm50) on a
// copy of the year given a revenue side: the classification copied into FJ_BDOC with December
// plans, the budget account 980 of the year's structure, and the bank accounts 130 and 131 made
// revenue structures ("D") where the year lacks them, for the parameter selection's pages. Mode
// "A", mode "S" with subtotals and the parameter selection over every page, each against a bare
// read of the same FJ_OBR rows. The statement holds one row per key, never the turnover rows, so
// its peak memory must stay flat from the small to the large year.
void Bieg::Figura_Zestawienia_Dochodow()
{
    const fs::path kopia = Kopia(plik_roku_, "zestawienie-dochodow");
    std::string strony;
    {
        db::ConnectParams p;
        p.name = kopia.string();
        auto baza = db::Database::attach(p);
        db::Transaction tr(*baza);
        tr.execute("insert into FJ_BDOC select * from FJ_BWYD");
        tr.execute("update FJ_BDOC set BIL_WN12 = 1000, BIL_MA12 = 10, GR121 = 400");
        for (const char* konto : {"130", "131"}) {
            std::int64_t jest = 0;
            {
                auto n = tr.query("select count(*) from FJ_STRU where KONTO = ?", {std::string(konto)});
                if (n.next())
                    jest = n[0].integer();
            }
            if (jest == 0)
                tr.execute("insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values "
                           "(?, 5, 8, 13, 0, 'D', 14)",
                           {std::string(konto)});
        }
        auto c = tr.query("select KONTO, TYPS from FJ_STRU where KONTO starting with '13' order by KONTO");
        while (c.next())
            if (text::upper(text::trim(c[1].text_or_empty())) == "D")
                strony += (strony.empty() ? "" : ",") + text::trim(c[0].text());
        tr.commit();
        baza->detach();
    }
    struct Przypadek {
        const char* figura;
        const char* tryb;
        std::string prefiksy;
    };
    const Przypadek przypadki[] = {{"31a revenue statement, December, mode A", "A", "980"},
                                   {"31b revenue statement, December, mode S with subtotals", "S", "980"},
                                   {"31c revenue statement, December, parameter selection", "P", strony}};
    auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
    for (const Przypadek& c : przypadki) {
        std::vector<Wynik_Procesu> program, gole;
        for (int r = 0; r < powtorzenia_; ++r) {
            std::fprintf(stderr, "figure %s, round %d\n", c.figura, r + 1);
            if (Sa_Dochody())
                program.push_back(Pomiar("zestawienie_dochodow",
                                         {"--db", kopia.string(), "--konto", "980", "--tryb", c.tryb},
                                         std::string("revenue-statement-") + c.tryb));
            gole.push_back(Pomiar("zestawienie_dochodow_gole", {"--db", kopia.string(), "--prefiksy", c.prefiksy},
                                  std::string("revenue-statement-bare-") + c.tryb));
        }
        const double g = Najlepszy(gole, sekundy);
        const std::string uwagi = "prefixes " + c.prefiksy + ", " + std::to_string(int(gole.back().Liczba("wiersze"))) +
                                  " turnover rows; reference: bare read of the same FJ_OBR rows";
        if (program.empty() || c.prefiksy.empty()) {
            wszystko_ = false;
            wiersze_.push_back({c.figura, "s", std::nullopt, g, std::nullopt, "reported; memory flat", "NOT PRODUCED",
                                0, c.prefiksy.empty() ? "no revenue bank accounts" : "the budget revenues are not built"});
            continue;
        }
        const double p = Najlepszy(program, sekundy);
        wiersze_.push_back({c.figura, "s", p, g, p / g, "reported; memory flat", "-", Najwiecej_Pamieci(program),
                            uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " statement rows"});
    }
    fs::remove(kopia);
}

// Figure 32: the cost card ("&Start" of TForm76, months 1 to 12) of the synthetic cost account with
// the most entry lines, against a bare read of the same lines with their documents and of the
// account's turnover and opening-balance rows. Its peak memory must grow with the card's own rows.
void Bieg::Figura_Karty_Kosztow()
{
    const char* nazwa = "32 cost card, months 1-12";
    std::pair<std::string, std::int64_t> konto;
    {
        db::ConnectParams p;
        p.name = plik_roku_.string();
        auto baza = db::Database::attach(p);
        konto = Najczestszy_Prefiks_Kosztow(*baza);
        baza->detach();
    }
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 32: cost card of %s, round %d\n", konto.first.c_str(), r + 1);
        if (Sa_Dochody())
            program.push_back(Pomiar("karta_kosztow", {"--db", plik_roku_.string(), "--konto", konto.first}, "cost-card"));
        gole.push_back(
            Pomiar("karta_kosztow_gola", {"--db", plik_roku_.string(), "--konto", konto.first}, "cost-card-bare"));
    }
    auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
    const double g = Najlepszy(gole, sekundy);
    const std::string uwagi = "account " + konto.first + ", " + std::to_string(konto.second) +
                              " entry lines; reference: select of its entry lines with their documents, FJ_OBR and "
                              "FJ_BIL rows";
    if (program.empty() || konto.first.empty()) {
        wszystko_ = false;
        wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported", "NOT PRODUCED", 0,
                            konto.first.empty() ? "no cost entries in the year" : "the budget costs are not built"});
        return;
    }
    const double p = Najlepszy(program, sekundy);
    wiersze_.push_back({nazwa, "s", p, g, p / g, "reported", "-", Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " card rows"});
}

// Figures 16 and 17: the settlement card of the contractor's account with the most entries,
// months 0-12: its loading against a bare read of the same lines with their documents, and the
// save of the whole card (every row settled) with the restore of the account against bare updates
// of the same rows. Each save and restore runs on a copy of the year of its own.
void Bieg::Figury_Rozrachunkow()
{
    std::pair<std::string, std::int64_t> konto;
    {
        db::ConnectParams p;
        p.name = plik_roku_.string();
        auto baza = db::Database::attach(p);
        konto = Najczestsze_Konto_Rozrachunkowe(*baza);
        baza->detach();
    }
    std::vector<Wynik_Procesu> wczytanie, wczytanie_gole, zapis, zapis_goly;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figures 16-17: settlement card of %s, round %d\n", konto.first.c_str(), r + 1);
        if (Sa_Rozrachunki())
            wczytanie.push_back(Pomiar("karta_rozliczen", {"--db", plik_roku_.string(), "--konto", konto.first},
                                       "settlement-card"));
        wczytanie_gole.push_back(Pomiar("karta_rozliczen_gola", {"--db", plik_roku_.string(), "--konto", konto.first},
                                        "settlement-card-bare"));
        if (Sa_Rozrachunki()) {
            const fs::path kopia = Kopia(plik_roku_, "rozliczenia");
            zapis.push_back(Pomiar("karta_rozliczen", {"--db", kopia.string(), "--konto", konto.first, "--tryb", "zapis"},
                                   "settlement-save"));
        }
        const fs::path kopia = Kopia(plik_roku_, "rozliczenia-gole");
        zapis_goly.push_back(Pomiar("karta_rozliczen_gola",
                                    {"--db", kopia.string(), "--konto", konto.first, "--tryb", "zapis"},
                                    "settlement-save-bare"));
    }
    fs::remove(o_.katalog / "db" / "rozliczenia.fdb");
    fs::remove(o_.katalog / "db" / "rozliczenia-gole.fdb");
    auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
    const double g1 = Najlepszy(wczytanie_gole, sekundy), g2 = Najlepszy(zapis_goly, sekundy);
    const std::string o = "account " + konto.first + ", " + std::to_string(konto.second) + " entries";
    if (wczytanie.empty() || zapis.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"16 settlement card, months 0-12", "s", std::nullopt, g1, std::nullopt, "reported; memory flat",
                            "NOT PRODUCED", 0, "the settlements are not built"});
        wiersze_.push_back({"17 settlement card save and restore", "s", std::nullopt, g2, std::nullopt,
                            "reported; memory flat", "NOT PRODUCED", 0, "the settlements are not built"});
        return;
    }
    const double p1 = Najlepszy(wczytanie, sekundy), p2 = Najlepszy(zapis, sekundy);
    wiersze_.push_back({"16 settlement card, months 0-12", "s", p1, g1, p1 / g1, "reported; memory flat", "-",
                        Najwiecej_Pamieci(wczytanie),
                        o + "; " + std::to_string(int(wczytanie.back().Liczba("wiersze"))) +
                            " open items on the card; reference: select of the prefix's lines with their documents, " +
                            std::to_string(int(wczytanie_gole.back().Liczba("wiersze"))) + " lines of the account"});
    char b[160];
    std::snprintf(b, sizeof b, "; save %.3f s, restore %.3f s (each with its reload)", zapis.back().Liczba("zapis"),
                  zapis.back().Liczba("przywrocenie"));
    wiersze_.push_back({"17 settlement card save and restore", "s", p2, g2, p2 / g2, "reported; memory flat", "-",
                        Najwiecej_Pamieci(zapis),
                        o + "; " + std::to_string(int(zapis.back().Liczba("wiersze"))) + " rows settled" + b +
                            "; reference: the same updates by key in bare statements"});
}

// Figure 20: the listing of entries on settlement accounts of the prefix with the most
// contractors, working month 12, against a bare read of the same FJ_BIL rows, entry lines of the
// prefix and their documents. On a copy of the year every entry of the prefix is marked settled
// except those of ten contractors, so the listing is the same size in both years while the reads
// grow with the year.
void Bieg::Figura_Wykazu_Rozrachunkow()
{
    const fs::path kopia = Kopia(plik_roku_, "wykaz-rozrachunkow");
    std::pair<std::string, std::int64_t> prefiks;
    std::size_t otwarci = 0;
    {
        db::ConnectParams p;
        p.name = kopia.string();
        auto baza = db::Database::attach(p);
        prefiks = Prefiks_Najwiecej_Kontrahentow(*baza);
        otwarci = Rozlicz_Procz_Kontrahentow(*baza, prefiks.first, 10).size();
        baza->detach();
    }
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 20: settlement listing of %s, round %d\n", prefiks.first.c_str(), r + 1);
        if (Sa_Rozrachunki())
            program.push_back(Pomiar("wykaz_rozrachunkow", {"--db", kopia.string(), "--prefiks", prefiks.first},
                                     "settlement-listing"));
        gole.push_back(Pomiar("wykaz_rozrachunkow_gola", {"--db", kopia.string(), "--prefiks", prefiks.first},
                              "settlement-listing-bare"));
    }
    fs::remove(kopia);
    auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
    const double g = Najlepszy(gole, sekundy);
    const std::string uwagi = "prefix " + prefiks.first + ", " + std::to_string(prefiks.second) + " contractors, " +
                              std::to_string(otwarci) +
                              " left open; reference: select of its FJ_BIL rows and of every month's entry lines "
                              "with their documents, " +
                              std::to_string(int(gole.back().Liczba("wiersze"))) + " open";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"20 settlement listing, months 0-12", "s", std::nullopt, g, std::nullopt,
                            "reported; memory flat", "NOT PRODUCED", 0, "the settlements are not built"});
        return;
    }
    const double p = Najlepszy(program, sekundy);
    wiersze_.push_back({"20 settlement listing, months 0-12", "s", p, g, p / g, "reported; memory flat", "-",
                        Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " listing rows"});
}

// Figure 19: the turnover statement of the settlement accounts for December, of the settlement
// prefix with the most contractor accounts, against a bare read of the same FJ_OBR rows and of
// FJ_ROZR. The statement holds one row per contractor, never the year's entries, so its peak
// memory must stay flat from the small to the large year.
void Bieg::Figura_Zestawienia_Rozrachunkow()
{
    std::pair<std::string, std::int64_t> prefiks;
    {
        db::ConnectParams p;
        p.name = plik_roku_.string();
        auto baza = db::Database::attach(p);
        prefiks = Prefiks_Najwiecej_Kontrahentow(*baza);
        baza->detach();
    }
    const char* nazwa = "19 settlement statement, December";
    std::vector<Wynik_Procesu> program, goly;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 19: settlement statement of %s, round %d\n", prefiks.first.c_str(), r + 1);
        if (Sa_Rozrachunki())
            program.push_back(Pomiar("zestawienie_rozrachunkow", {"--db", plik_roku_.string(), "--konto", prefiks.first},
                                     "settlement-statement"));
        goly.push_back(Pomiar("zestawienie_rozrachunkow_gole", {"--db", plik_roku_.string(), "--konto", prefiks.first},
                              "settlement-statement-bare"));
    }
    auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
    const double g = Najlepszy(goly, sekundy);
    const std::string o = "prefix " + prefiks.first + ", " + std::to_string(prefiks.second) + " contractors";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported; memory flat", "NOT PRODUCED", 0,
                            "the settlements are not built"});
        return;
    }
    const double p = Najlepszy(program, sekundy);
    wiersze_.push_back({nazwa, "s", p, g, p / g, "reported; memory flat", "-", Najwiecej_Pamieci(program),
                        o + "; " + std::to_string(int(program.back().Liczba("wiersze"))) +
                            " statement rows; reference: select of the prefix's FJ_OBR rows and of FJ_ROZR, " +
                            std::to_string(int(goly.back().Liczba("wiersze"))) + " turnover rows, " +
                            std::to_string(int(goly.back().Liczba("kontrahenci"))) + " contractors"});
}

// Figure 21: "&Start" of the VAT register view for the busiest register account in the busiest
// month, against a bare read of the same "V" lines joined with their documents in the same order.
// Nothing but the month's register table grows with the year, so its peak stays flat.
void Bieg::Figura_Rejestru_VAT()
{
    Rejestr_Miesiaca r;
    {
        db::ConnectParams p;
        p.name = plik_roku_.string();
        auto baza = db::Database::attach(p);
        r = Najczestszy_Rejestr_VAT(*baza);
        baza->detach();
    }
    const std::vector<std::string> arg = {"--db", plik_roku_.string(), "--konto", r.konto, "--miesiac",
                                          std::to_string(r.miesiac)};
    std::vector<Wynik_Procesu> program, gole;
    for (int i = 0; i < powtorzenia_; ++i) {
        std::fprintf(stderr, "figure 21: VAT register %s of month %d, round %d\n", r.konto.c_str(), r.miesiac, i + 1);
        if (Jest_VAT())
            program.push_back(Pomiar("rejestr_vat", arg, "vat-register"));
        gole.push_back(Pomiar("rejestr_vat_goly", arg, "vat-register-bare"));
    }
    auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
    const double g = Najlepszy(gole, sekundy);
    const std::string o = "register " + r.konto + ", month " + std::to_string(r.miesiac) + ", " +
                          std::to_string(r.linie) + " VAT lines; reference: select of the same lines with their "
                          "documents in the same order, " +
                          std::to_string(int(gole.back().Liczba("wiersze"))) + " rows";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"21 VAT register &Start, busiest month", "s", std::nullopt, g, std::nullopt,
                            "reported; memory flat", "NOT PRODUCED", 0, "the VAT register view is not built"});
        return;
    }
    const double p = Najlepszy(program, sekundy);
    wiersze_.push_back({"21 VAT register &Start, busiest month", "s", p, g, p / g, "reported; memory flat", "-",
                        Najwiecej_Pamieci(program),
                        o + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " register rows"});
}

// Figure 25: what the VAT register window hands out of the busiest register of figure 21 once it is
// drawn: both prints rendered as text and the workbook of "E&xcel New", against the bare select of
// the same lines with their documents (figure 21's reference).
void Bieg::Figura_Wydrukow_Rejestru_VAT()
{
    const std::string nazwa = "25 VAT register prints and workbook";
    Rejestr_Miesiaca r;
    {
        db::ConnectParams p;
        p.name = plik_roku_.string();
        auto baza = db::Database::attach(p);
        r = Najczestszy_Rejestr_VAT(*baza);
        baza->detach();
    }
    const std::vector<std::string> arg = {"--db", plik_roku_.string(), "--konto", r.konto, "--miesiac",
                                          std::to_string(r.miesiac)};
    std::vector<Wynik_Procesu> program, gole;
    for (int i = 0; i < powtorzenia_; ++i) {
        std::fprintf(stderr, "figure 25: VAT register %s of month %d printed and exported, round %d\n", r.konto.c_str(),
                     r.miesiac, i + 1);
        if (Jest_VAT())
            program.push_back(Pomiar("wydruki_rejestru_vat", arg, "vat-register-outputs"));
        gole.push_back(Pomiar("rejestr_vat_goly", arg, "vat-register-outputs-bare"));
    }
    auto sekundy = [](auto& x) { return x.Liczba("sekundy"); };
    const double g = Najlepszy(gole, sekundy);
    const std::string o = "register " + r.konto + ", month " + std::to_string(r.miesiac) +
                          ", drawn first (not timed); reference: select of the register's lines with their documents, " +
                          std::to_string(int(gole.back().Liczba("wiersze"))) + " rows";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported", "NOT PRODUCED", 0,
                            "the VAT register view is not built"});
        return;
    }
    const double p = Najlepszy(program, sekundy);
    const auto& z = program.back();
    wiersze_.push_back({nazwa, "s", p, g, p / g, "reported", "-", Najwiecej_Pamieci(program),
                        o + "; " + std::to_string(int(z.Liczba("wiersze"))) + " register rows, " +
                            std::to_string(int(z.Liczba("znaki"))) + " characters printed, workbook of " +
                            std::to_string(int(z.Liczba("bajty"))) + " bytes"});
}

// Figure 26: the administration tool's month export of the busiest month (its documents and
// entries with the whole contractor, opening-balance and chart tables, five files) against a bare
// read of the same five queries through platform/db. The records stream from the cursors to the
// files, so the peak must not grow with the month: the busiest month's peak is compared with the
// quietest month's.
void Bieg::Figura_Eksportu_Miesiaca()
{
    const std::string nazwa = "26 month data export, busiest month";
    std::vector<Wynik_Procesu> program, gole, maly;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 26: month data export, round %d\n", r + 1);
        if (Jest_Sturno())
            program.push_back(Pomiar("eksport_miesiaca",
                                     {"--db", plik_roku_.string(), "--folder", (o_.katalog / "eksport").string()},
                                     "month-export"));
        gole.push_back(Pomiar("eksport_miesiaca_goly", {"--db", plik_roku_.string()}, "month-export-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({nazwa, "s", std::nullopt, g, std::nullopt, "reported; memory flat", "NOT PRODUCED", 0,
                            "the administration tool is not built"});
        return;
    }
    if (Jest_Sturno())
        maly.push_back(Pomiar("eksport_miesiaca",
                              {"--db", plik_roku_.string(), "--folder", (o_.katalog / "eksport-maly").string(),
                               "--miesiac", "najmniejszy"},
                              "month-export-quiet"));
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    const long rss = Najwiecej_Pamieci(program);
    const long rss_maly = Najwiecej_Pamieci(maly);
    // "Flat": within 10 % or 8 MB of the quietest month's peak.
    const bool plaski = rss <= std::max(rss_maly + rss_maly / 10, rss_maly + 8 * 1024);
    wiersze_.push_back({nazwa, "s", p, g, p / g, "reported; memory flat", Ocena(plaski) + " (memory)", rss,
                        "month " + std::to_string(int(program.back().Liczba("miesiac"))) + ", " +
                            std::to_string((long long)program.back().Liczba("bajty")) +
                            " bytes in five files; peak of the quietest month " + std::to_string(rss_maly / 1024) +
                            " MB; reference: the five queries read, " +
                            std::to_string(int(gole.back().Liczba("wiersze"))) + " rows"});
}

// Figure 5b: the card listing of every account of the balance ledger, months 0-12.
void Bieg::Figura_Wykazu()
{
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 5b: card listing, round %d\n", r + 1);
        if (Jest_Ksiega_Glowna())
            program.push_back(Pomiar("wykaz", {"--db", plik_roku_.string()}, "listing"));
        gole.push_back(Pomiar("wykaz_goly", {"--db", plik_roku_.string()}, "listing-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const std::string uwagi = "bounds 0..A, mask of 25 \"*\"; reference: select of FJ_BIL and of every month's "
                              "documents and entries, " +
                              std::to_string(int(gole.back().Liczba("wiersze"))) + " rows";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"5b card listing, months 0-12", "s", std::nullopt, g, std::nullopt, "reported",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        return;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"5b card listing, months 0-12", "s", p, g, p / g, "reported", "-", Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " listing rows"});
}

// Figure 5c: the journals summary from January to December (system month 12).
void Bieg::Figura_Dziennikow()
{
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 5c: journals summary, round %d\n", r + 1);
        if (Jest_Ksiega_Glowna())
            program.push_back(Pomiar("dzienniki", {"--db", plik_roku_.string()}, "journals"));
        gole.push_back(Pomiar("dzienniki_gole", {"--db", plik_roku_.string()}, "journals-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const std::string uwagi = "third choice, balance ledger; reference: select of every month's documents and "
                              "entries, " +
                              std::to_string(int(gole.back().Liczba("wiersze"))) + " rows";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"5c journals summary, months 1-12", "s", std::nullopt, g, std::nullopt, "reported",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        return;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"5c journals summary, months 1-12", "s", p, g, p / g, "reported", "-",
                        Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " summary rows"});
}

// Figure 5d: the search by amount over months 1-12, both signs, for the most frequent amount.
void Bieg::Figura_Szukania()
{
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 5d: search by amount, round %d\n", r + 1);
        if (Jest_Ksiega_Glowna())
            program.push_back(Pomiar("szukanie", {"--db", plik_roku_.string()}, "search"));
        gole.push_back(Pomiar("szukanie_gole", {"--db", plik_roku_.string()}, "search-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const std::string uwagi = "most frequent amount, both signs; reference: select of the matching entries with "
                              "their documents, " +
                              std::to_string(int(gole.back().Liczba("wiersze"))) + " rows";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"5d search by amount, months 1-12", "s", std::nullopt, g, std::nullopt, "reported",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        return;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"5d search by amount, months 1-12", "s", p, g, p / g, "reported", "-",
                        Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " rows found"});
}

// Figure 8: the documents import of the busiest journal-month into an emptied month, against the
// codec's load of the same records into the staging tables alone.
void Bieg::Figura_Importu()
{
    std::vector<Wynik_Procesu> program, gole;
    fs::path zaimportowany;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 8: journal import, round %d\n", r + 1);
        for (const std::string tryb : {"program", "gole"}) {
            const fs::path plik = Kopia(szablon_, "import-" + tryb);
            auto a = Rok_Argumenty();
            a.insert(a.end(), {"--db", plik.string(), "--tryb", tryb, "--folder",
                               (o_.katalog / ("import-" + tryb)).string()});
            (tryb == "program" ? program : gole).push_back(Pomiar("import", a, "import-" + tryb));
            if (tryb == "program")
                zaimportowany = plik;
        }
    }
    Niezmiennik("after the journal data import", zaimportowany);
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"8 journal data import, busiest journal-month", "s", p, g, p / g, "reported", "-",
                        Najwiecej_Pamieci(program),
                        std::to_string(int(program.back().Liczba("dokumenty"))) + " documents, " +
                            std::to_string(int(program.back().Liczba("zapisy"))) + " entry lines of month " +
                            std::to_string(int(program.back().Liczba("miesiac"))) +
                            "; reference: the codec's load of the same records into IMPORT_D and IMPORT_Z"});
}

// Figure 5e: the journal printout of the busiest journal in December with its cumulative pass.
void Bieg::Figura_Wydruku_Dziennika()
{
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 5e: journal printout, round %d\n", r + 1);
        program.push_back(Pomiar("dziennik", {"--db", plik_roku_.string()}, "journal-printout"));
        gole.push_back(Pomiar("dziennik_goly", {"--db", plik_roku_.string()}, "journal-printout-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    const std::string uwagi = "\"&Start\" of December over every number, the cumulative pass of months 1-12 and "
                              "the text print; reference: select of the journal's documents and entries of months "
                              "1-12, " +
                              std::to_string(int(gole.back().Liczba("wiersze"))) + " rows; " +
                              std::to_string(int(program.back().Liczba("wiersze"))) + " listing rows";
    wiersze_.push_back({"5e journal printout, December", "s", p, g, p / g, "reported", "-",
                        Najwiecej_Pamieci(program), uwagi});
}

// Figure 13: the chronological listing of months 1-12 with only "Bilansowe" ticked (the account
// check runs per entry), against a bare read of every month's documents in journal order and of
// their entries.
void Bieg::Figura_Chronologii()
{
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 13: chronological listing, round %d\n", r + 1);
        if (Jest_Ksiega_Glowna())
            program.push_back(Pomiar("chronologia", {"--db", plik_roku_.string()}, "chronology"));
        gole.push_back(Pomiar("dzienniki_gole", {"--db", plik_roku_.string()}, "chronology-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const std::string uwagi = "only \"Bilansowe\"; reference: select of every month's documents in journal order and "
                              "of their entries, " +
                              std::to_string(int(gole.back().Liczba("wiersze"))) + " rows";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"13 chronological listing, months 1-12", "s", std::nullopt, g, std::nullopt, "reported",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        return;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"13 chronological listing, months 1-12", "s", p, g, p / g, "reported", "-",
                        Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " listing rows"});
}

// Figure 14: the public-bulletin list by document type over months 1-12 for the year's most
// frequent type, against a bare read of those documents and their entries.
void Bieg::Figura_BIP()
{
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 14: bulletin by type, round %d\n", r + 1);
        if (Jest_Ksiega_Glowna())
            program.push_back(Pomiar("bip", {"--db", plik_roku_.string()}, "bulletin"));
        gole.push_back(Pomiar("bip_gole", {"--db", plik_roku_.string()}, "bulletin-bare"));
    }
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const std::string uwagi = "most frequent document type; reference: select of its documents and of their "
                              "entries, " +
                              std::to_string(int(gole.back().Liczba("wiersze"))) + " rows";
    if (program.empty()) {
        wszystko_ = false;
        wiersze_.push_back({"14 bulletin by type, months 1-12", "s", std::nullopt, g, std::nullopt, "reported",
                            "NOT PRODUCED", 0, "the general ledger is not built"});
        return;
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    wiersze_.push_back({"14 bulletin by type, months 1-12", "s", p, g, p / g, "reported", "-",
                        Najwiecej_Pamieci(program),
                        uwagi + "; " + std::to_string(int(program.back().Liczba("wiersze"))) + " rows listed"});
}

void Bieg::Serwer_Start()
{
    const char* h = std::getenv("MOXU_TEST_FB_HOST");
    const char* p = std::getenv("MOXU_TEST_FB_PORT");
    const char* w = std::getenv("MOXU_TEST_FB_PASSWORD");
    if (h && *h && p && *p && w) {
        host_ = h;
        port_ = std::atoi(p);
        haslo_ = w;
        Haslo_Dla_Pracownikow();
        return;
    }
    if (o_.fbserver.empty() || !fs::exists(o_.fbserver))
        throw std::runtime_error("no Firebird server: set MOXU_TEST_FB_* or give --fbserver scripts/fbserver.sh");
    katalog_serwera_ = o_.katalog / "fbserver";
    const std::string bash = Znajdz_Program("bash");
    Wynik_Procesu w2 = Uruchom({bash, o_.fbserver, "start", katalog_serwera_.string()}, o_.katalog / "fbserver.out");
    if (w2.kod != 0)
        throw std::runtime_error("scripts/fbserver.sh start failed:\n" + w2.wyjscie);
    host_ = "127.0.0.1";
    port_ = int(w2.Liczba("port"));
    std::ifstream we(katalog_serwera_ / "sysdba.password");
    std::getline(we, haslo_);
    Haslo_Dla_Pracownikow();
}

// The workers find the server password in their environment, never on their command line.
void Bieg::Haslo_Dla_Pracownikow()
{
    ::setenv("MOXU_PEER_PASSWORD", haslo_.c_str(), 1);
}

void Bieg::Serwer_Stop()
{
    if (katalog_serwera_.empty())
        return;
    Uruchom({Znajdz_Program("bash"), o_.fbserver, "stop", katalog_serwera_.string()}, o_.katalog / "fbserver-stop.out");
    katalog_serwera_.clear();
}

// Figure 12: steps 1 and 2 of the headquarters export (the account table of December and both csv
// files) against a bare read of FJ_OBR in the same order. The table grows with the accounts, not
// with the entries: the peak must stay near the bare read's.
void Bieg::Figura_YBN()
{
    std::vector<Wynik_Procesu> program, gole;
    for (int r = 0; r < powtorzenia_; ++r) {
        std::fprintf(stderr, "figure 12: headquarters export, round %d\n", r + 1);
        program.push_back(Pomiar("ybn", {"--db", plik_roku_.string(), "--folder",
                                         (o_.katalog / ("ybn-" + std::to_string(r))).string()},
                                 "ybn"));
        gole.push_back(Pomiar("odczyt_obrotow", {"--db", plik_roku_.string()}, "ybn-bare"));
    }
    const double p = Najlepszy(program, [](auto& x) { return x.Liczba("sekundy"); });
    const double g = Najlepszy(gole, [](auto& x) { return x.Liczba("sekundy"); });
    const long rss = Najwiecej_Pamieci(program);
    const long rss_gole = Najwiecej_Pamieci(gole);
    // "Flat": within 10 % or 16 MB of the bare read's peak.
    const bool plaski = rss <= std::max(rss_gole + rss_gole / 10, rss_gole + 16 * 1024);
    wiersze_.push_back({"12 headquarters export, steps 1 and 2", "s", p, g, p / g, "reported; memory flat",
                        Ocena(plaski) + " (memory)", rss,
                        std::to_string(int(program.back().Liczba("wiersze"))) + " table rows; peak of the bare read " +
                            std::to_string(rss_gole / 1024) + " MB; reference: bare read of FJ_OBR by KONTO"});
}

// Figure 6: 1, 2, 4 and 8 programs saving at once through the server, each into its own journal.
void Bieg::Figura_Serwera()
{
    Serwer_Start();
    const int ile = o_.szybko ? 5 : o_.rozmiar == "large" ? 150 : 60;
    const std::string adres = host_ + "/" + std::to_string(port_) + ":";
    double jeden = 0;
    for (int n : {1, 2, 4, 8}) {
        std::vector<double> tempo[2];
        long rss = 0;
        int ponowienia = 0, dodatkowe = 0;
        for (int r = 0; r < powtorzenia_; ++r)
            for (int t = 0; t < 2; ++t) {
                const std::string tryb = t == 0 ? "program" : "gole";
                std::fprintf(stderr, "figure 6: %d program(s) through the server, %s, round %d\n", n, tryb.c_str(), r + 1);
                const fs::path plik = fs::absolute(Kopia(szablon_wymuszony_, "serwer-" + std::to_string(n) + "-" + tryb));
                const fs::path sygnal = o_.katalog / "sygnal";
                fs::remove_all(sygnal);
                fs::create_directories(sygnal);
                std::vector<Proces> procesy;
                for (int i = 0; i < n; ++i)
                    procesy.emplace_back(
                        std::vector<std::string>{Ja(), "pomiar", "pracownik", "--db", adres + plik.string(),
                                                 "--dziennik", std::to_string(i), "--ile", std::to_string(ile),
                                                 "--ziarno", std::to_string(ziarno_ + std::uint64_t(r)), "--tryb", tryb,
                                                 "--katalog", sygnal.string(), "--id", std::to_string(i)},
                        o_.katalog / "out" / (std::to_string(++licznik_) + "-server-" + tryb + ".txt"));
                const auto czekaj_od = Zegar::now();
                for (int i = 0; i < n; ++i)
                    while (!fs::exists(sygnal / ("gotowy-" + std::to_string(i)))) {
                        if (std::chrono::duration<double>(Zegar::now() - czekaj_od).count() > 120)
                            throw std::runtime_error("a program of the server figure did not get ready");
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    }
                const auto start = Zegar::now();
                std::ofstream(sygnal / "start") << "1\n";
                long long koniec = 0;
                double dokumenty = 0;
                for (auto& pr : procesy) {
                    Wynik_Procesu w = pr.Czekaj();
                    if (w.kod != 0)
                        throw std::runtime_error("a program of the server figure failed:\n" + w.wyjscie);
                    koniec = std::max(koniec, (long long)w.Liczba("koniec_ns"));
                    dokumenty += w.Liczba("dokumenty");
                    if (t == 0) {
                        rss = std::max(rss, w.rss_kb);
                        ponowienia += int(w.Liczba("ponowienia"));
                        dodatkowe += int(w.Liczba("przebiegi_dodatkowe"));
                    }
                }
                const double sekundy =
                    double(koniec - std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()) /
                    1e9;
                tempo[t].push_back(dokumenty / sekundy);
                if (r == powtorzenia_ - 1)
                    Niezmiennik("after the server run, " + std::to_string(n) + " program(s), " +
                                    (t == 0 ? "program's save" : "bare statements"),
                                adres + plik.string(), haslo_);
            }
        const double p = *std::max_element(tempo[0].begin(), tempo[0].end());
        const double g = *std::max_element(tempo[1].begin(), tempo[1].end());
        if (n == 1)
            jeden = p;
        wiersze_.push_back({"6 server, " + std::to_string(n) + " program(s) at once", "documents/s", p, g, g / p,
                            n == 8 ? "program >= 0.8 x bare" : "reported",
                            n == 8 ? Ocena(p >= 0.8 * g) + " (" + Liczba(p / g, 2) + " x bare, " +
                                         Liczba(p / jeden, 2) + " x one program)"
                                   : "-",
                            rss,
                            std::to_string(ile) + " documents per program; " + std::to_string(dodatkowe) +
                                " transaction runs repeated on conflicts, " + std::to_string(ponowienia) +
                                " saves repeated after failing"});
    }
}

// Figure 11: a backup of the year and its restore, through the database layer's services, embedded
// and through the server; every table's rows and every generator's value compared between the two
// databases (a digest per table by the tests' independent checker).
void Bieg::Figura_Kopii()
{
    struct Tryb {
        std::string nazwa, serwer, haslo;
    };
    std::vector<Tryb> tryby = {{"embedded", "", ""}};
    if (!host_.empty())
        tryby.push_back({"server", host_ + "/" + std::to_string(port_), haslo_});
    for (const Tryb& t : tryby) {
        std::fprintf(stderr, "figure 11: backup and restore, %s\n", t.nazwa.c_str());
        const fs::path zrodlo = fs::absolute(Kopia(plik_roku_, "kopia-" + t.nazwa));
        const fs::path fbk = fs::absolute(o_.katalog / "db" / ("kopia-" + t.nazwa + ".fbk"));
        const fs::path odtworzona = fs::absolute(o_.katalog / "db" / ("odtworzona-" + t.nazwa + ".fdb"));
        fs::remove(fbk);
        fs::remove(odtworzona);
        const auto t0 = Zegar::now();
        {
            db::Services uslugi({t.serwer, "SYSDBA", t.haslo});
            uslugi.backup(zrodlo.string(), fbk.string());
            uslugi.restore(fbk.string(), odtworzona.string());
        }
        const double sekundy = std::chrono::duration<double>(Zegar::now() - t0).count();
        const auto odcisk = [&](const fs::path& plik) {
            db::ConnectParams p;
            p.name = (t.serwer.empty() ? "" : t.serwer + ":") + plik.string();
            p.password = t.haslo;
            auto baza = db::Database::attach(p);
            auto r = checker::Odcisk_Bazy(*baza);
            baza->detach();
            return r;
        };
        const std::vector<std::string> przed = odcisk(zrodlo), po = odcisk(odtworzona);
        int tabele = 0, generatory = 0, rozne = 0;
        for (const std::string& w : przed)
            (w.rfind("TABELA ", 0) == 0 ? tabele : generatory) += 1;
        for (std::size_t i = 0; i < std::max(przed.size(), po.size()); ++i)
            if (i >= przed.size() || i >= po.size() || przed[i] != po[i]) {
                ++rozne;
                std::fprintf(stderr, "  differs: %s | %s\n", i < przed.size() ? przed[i].c_str() : "-",
                             i < po.size() ? po[i].c_str() : "-");
            }
        if (rozne != 0)
            wszystko_ = false;
        niezmienniki_.push_back({"after backup and restore (" + t.nazwa + ")",
                                 rozne == 0 ? "every table and generator equal"
                                            : "BROKEN: " + std::to_string(rozne) + " tables or generators differ"});
        wiersze_.push_back({"11 backup and restore, " + t.nazwa, "s", sekundy, std::nullopt, std::nullopt,
                            "every table and generator equal", Ocena(rozne == 0), 0,
                            std::to_string(tabele) + " tables and " + std::to_string(generatory) +
                                " generators compared, " + std::to_string(rozne) + " differ"});
    }
}

int Bieg::Start()
{
    zapisy_ = o_.rozmiar == "large" ? 1000000 : 10000;
    powtorzenia_ = o_.szybko ? 1 : 3;
    fs::create_directories(o_.katalog / "db");
    fs::create_directories(o_.katalog / "out");
    const auto t0 = Zegar::now();
    try {
        std::fprintf(stderr, "generating the %s year (seed %llu)\n", o_.rozmiar.c_str(), (unsigned long long)ziarno_);
        rok_ = std::make_unique<Ksiegi_Roku>(ziarno_, zapisy_);
        szablon_ = o_.katalog / "db" / "szablon.fdb";
        szablon_wymuszony_ = o_.katalog / "db" / "szablon-fw.fdb";
        fs::remove(szablon_);
        fs::remove(szablon_wymuszony_);
        Utworz_Baze(szablon_, false, *rok_);
        Utworz_Baze(szablon_wymuszony_, true, *rok_);

        // The year itself, through the program's save (forced writes off: this is not a figure).
        // One program saves it: several embedded programs saving at once on one file wait on
        // each other's page locks far more than they gain (measured: six programs together
        // saved fewer documents per second than one).
        plik_roku_ = Kopia(szablon_, "rok");
        const int programy = 1;
        std::fprintf(stderr, "saving the year through the program's save (%d program(s) at once)\n", programy);
        const auto t_roku = Zegar::now();
        std::vector<Proces> zapisujace;
        for (int i = 0; i < programy; ++i) {
            auto a = Rok_Argumenty();
            a.insert(a.end(), {"--db", plik_roku_.string(), "--od", std::to_string(1 + 12 * i / programy), "--do",
                               std::to_string(12 * (i + 1) / programy)});
            a.insert(a.begin(), {Ja(), "pomiar", "rok"});
            zapisujace.emplace_back(a, o_.katalog / "out" / (std::to_string(++licznik_) + "-year.txt"));
        }
        double zapisow = 0;
        int powtorzone = 0;
        for (auto& p : zapisujace) {
            const Wynik_Procesu w = p.Czekaj();
            if (w.kod != 0)
                throw std::runtime_error("saving the year failed:\n" + w.wyjscie);
            zapisow += w.Liczba("dokumenty");
            powtorzone += int(w.Liczba("przebiegi_dodatkowe") + w.Liczba("ponowienia"));
        }
        const double sekundy_roku = std::chrono::duration<double>(Zegar::now() - t_roku).count();
        Pomiar("bilans", {"--db", plik_roku_.string(), "--ziarno", std::to_string(ziarno_)}, "opening-balance");
        Stan_Ksiag stan;
        {
            db::ConnectParams p;
            p.name = plik_roku_.string();
            auto baza = db::Database::attach(p);
            stan = Policz(*baza);
            Niezmiennik("after the save run (the year)", *baza);
            baza->detach();
        }
        char b[512];
        std::snprintf(b, sizeof b,
                      "year: %lld documents (%.0f saves, corrections included), %lld entry lines, %lld turnover rows; "
                      "saved through the program's save by %d program(s) at once in %.1f s (%.0f saves/s, forced "
                      "writes off, %d transaction runs repeated on conflicts)",
                      (long long)stan.dokumenty, zapisow, (long long)stan.zapisy, (long long)stan.konta_obrotow,
                      programy, sekundy_roku, zapisow / sekundy_roku, powtorzone);
        const std::string opis_roku = b;
        std::fprintf(stderr, "%s\n", opis_roku.c_str());

        Figura_Zapisu();
        Figury_Ksiegi();
        Figura_Karty();
        Figura_Wykazu();
        Figura_JPK_KR();
        Figura_JPK_WB();
        Figura_Dziennikow();
        Figura_Szukania();
        Figura_Importu();
        Figura_Bilansu();
        Figura_Statystyki();
        Figura_Wydruku_Dziennika();
        Figura_YBN();
        Figura_Chronologii();
        Figura_BIP();
        Figura_Serwera();
        Figura_Kopii();
        Figury_Rozrachunkow();
        Figura_Zestawienia_Rozrachunkow();
        Figura_Wykazu_Rozrachunkow();
        Figura_Rejestru_VAT();
        Figura_Wydrukow_Rejestru_VAT();
        Figura_VAT7();
        Figura_Karty_Budzetowej();
        Figura_Zestawienia_Wydatkow();
        Figura_Eksportu_Miesiaca();
        Figura_Karty_Kosztow();
        Figura_Zestawienia_Dochodow();
        Figura_Sturno();
        Figura_Rejestru_JPK();
        Figura_JPK_VAT3();
        Figura_JPK_V7M();
        Serwer_Stop();

        utsname u{};
        ::uname(&u);
        const long strony = ::sysconf(_SC_PHYS_PAGES), strona = ::sysconf(_SC_PAGE_SIZE);
        std::time_t teraz = std::time(nullptr);
        char data[32];
        std::strftime(data, sizeof data, "%Y-%m-%d %H:%M", std::localtime(&teraz));
        std::ostringstream wy;
        wy << "\nmoxu_bench " << o_.rozmiar << (o_.szybko ? " (quick)" : "") << ", " << data << ", " << u.machine << ", "
           << std::thread::hardware_concurrency() << " cores, " << (double(strony) * double(strona) / (1 << 30))
           << " GiB memory; best of " << powtorzenia_ << "\n"
           << opis_roku << "\n\n";
        Tabela(wiersze_, wy);
        wy << "\nInvariant (turnovers equal the entry sums per account and month):\n";
        for (const auto& [kiedy, wynik] : niezmienniki_)
            wy << "- " << kiedy << ": " << wynik << "\n";
        char czas[64];
        std::snprintf(czas, sizeof czas, "\nwhole run: %.0f s\n",
                      std::chrono::duration<double>(Zegar::now() - t0).count());
        wy << czas;
        std::cout << wy.str();
        std::ofstream(o_.katalog / "table.md") << wy.str();
    } catch (const std::exception& e) {
        Serwer_Stop();
        std::cerr << "moxu_bench: " << e.what() << "\n";
        return 1;
    }
    std::cout << (wszystko_ ? "every figure produced, every invariant holds\n"
                            : "FAILED: a figure is missing or an invariant is broken\n");
    return wszystko_ ? 0 : 1;
}

Argumenty Czytaj_Argumenty(int argc, char** argv, int od)
{
    Argumenty a;
    for (int i = od; i < argc; ++i) {
        std::string k = argv[i];
        if (k.rfind("--", 0) != 0)
            throw std::runtime_error("unexpected argument " + k);
        k = k.substr(2);
        if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
            a[k] = argv[++i];
        else
            a[k] = "";
    }
    return a;
}

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc < 2) {
        std::fprintf(stderr, "usage: moxu_bench run --rozmiar small|large --katalog DIR [--szybko] [--fbserver PATH]\n"
                             "       moxu_bench pomiar NAME --key value ...\n");
        return 2;
    }
    const std::string polecenie = argv[1];
    Argumenty a;
    try {
        a = Czytaj_Argumenty(argc, argv, polecenie == "pomiar" ? 3 : 2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    Opcje o;
    if (polecenie == "run") {
        if (!a.count("katalog")) {
            std::fprintf(stderr, "--katalog DIR is required\n");
            return 2;
        }
        o.katalog = fs::absolute(a["katalog"]);
        o.rozmiar = a.count("rozmiar") ? a["rozmiar"] : "small";
        o.szybko = a.count("szybko") > 0;
        if (a.count("fbserver"))
            o.fbserver = a["fbserver"];
        if (o.rozmiar != "small" && o.rozmiar != "large") {
            std::fprintf(stderr, "size is small or large\n");
            return 2;
        }
        fs::create_directories(o.katalog / "home");
        // The program folder (and so the Firebird lock folder) of the run, shared by every
        // measurement process it starts.
        ::setenv("MOXU_HOME", (o.katalog / "home").c_str(), 1);
    } else if (polecenie != "pomiar" || argc < 3) {
        std::fprintf(stderr, "unknown command %s\n", polecenie.c_str());
        return 2;
    }
    // Sturno's runner sets the wait cursor, which needs the GUI application (offscreen).
    std::unique_ptr<QCoreApplication> app;
    if (polecenie == "pomiar" && std::string(argv[2]).rfind("sturno_", 0) == 0)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    platform::os::reset_program_folder();
    platform::db::prepare_firebird(platform::os::program_folder());
    int kod = 0;
    if (polecenie == "run")
        kod = Bieg(o).Start();
    else
        kod = bench::Pomiar(argv[2], a);
    platform::db::shutdown_firebird();
    return kod;
}
