// A program that saves documents until it is killed, for the tests of a save cut off at any
// moment:
//   crash_peer FOLDER DATABASE LOG SEED
// The server password, when the database is on a server, comes from MOXU_PEER_PASSWORD (never
// from the command line, where every user's process list shows it).
//
// Step i of the seeded stream (journal S, month 3) writes a new document number i, corrects a
// stored one (new amounts and lines, "krok i" in its description) or deletes one (every amount
// cleared). Before the save the log gets "P i numdok W-sum rows" (the document's state if the
// save commits; rows 0: gone), after the commit "C i", each line flushed and synced. A program
// started again first settles the step it was killed in: when the database already holds that
// step's state, the step is logged as committed; otherwise it is run again.
#include "core/account_check.h"
#include "core/data_module.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "registration/decree.h"
#include "registration/document_save.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace db = platform::db;
using platform::Money;

namespace {

struct Stan_Dokumentu {
    std::int64_t suma_wn = 0;  // hundredths
    int wiersze = 0;           // entry rows; 0: no document
    bool operator==(const Stan_Dokumentu&) const = default;
};

std::map<int, Stan_Dokumentu> Dokumenty(db::Database& baza)
{
    std::map<int, Stan_Dokumentu> r;
    db::Transaction tr(baza);
    auto c = tr.query(
        "select d.NUMDOK, count(z.NUMEWI), sum(case when z.STRONA = 'W' then z.KWOTA else 0 end) from FJ_DOK3 d "
        "left join FJ_ZAP3 z on z.NUMEWI = d.NUMEWI where d.TYPREJ = 'S' group by d.NUMDOK");
    while (c.next())
        r[int(c[0].integer())] = {c[2].is_null() ? 0 : c[2].money().hundredths(), int(c[1].integer())};
    c.close();
    tr.commit();
    return r;
}

std::optional<std::int64_t> Numewi(db::Database& baza, int numdok)
{
    db::Transaction tr(baza);
    auto c = tr.query("select NUMEWI from FJ_DOK3 where TYPREJ = 'S' and NUMDOK = ?", {numdok});
    std::optional<std::int64_t> r;
    if (c.next())
        r = c[0].integer();
    c.close();
    tr.commit();
    return r;
}

class Dziennik_Kroku {
public:
    explicit Dziennik_Kroku(const std::string& plik) : fd_(::open(plik.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600))
    {
        if (fd_ < 0)
            throw std::runtime_error("cannot open the log " + plik);
    }
    ~Dziennik_Kroku() { ::close(fd_); }
    void Pisz(const std::string& linia)
    {
        const std::string l = linia + "\n";
        if (::write(fd_, l.data(), l.size()) != ssize_t(l.size()) || ::fsync(fd_) != 0)
            throw std::runtime_error("cannot write the log");
    }

private:
    int fd_;
};

struct Krok {
    int numer = 0;
    int numdok = 0;
    bool nowy = false;
    std::vector<std::pair<Money, std::pair<std::string, std::string>>> linie;  // amount, (Wn, Ma)
    Stan_Dokumentu po;
};

// The step i of the stream, from the seed and the documents standing now.
Krok Losuj_Krok(std::uint64_t ziarno, int i, const std::map<int, Stan_Dokumentu>& stoja)
{
    std::mt19937_64 los(ziarno * 1000003u + std::uint64_t(i));
    auto z = [&](int od, int doo) { return std::uniform_int_distribution<int>(od, doo)(los); };
    static const std::vector<std::string> konta = {"401", "499", "201/00001", "201/00002", "490", "221"};
    Krok k;
    k.numer = i;
    const int rodzaj = stoja.empty() ? 0 : z(0, 9);
    if (rodzaj < 6) {
        k.nowy = true;
        k.numdok = i;
    } else {
        auto it = stoja.begin();
        std::advance(it, z(0, int(stoja.size()) - 1));
        k.numdok = it->first;
        if (rodzaj == 9) {
            k.po = {};
            return k;  // every amount cleared: deleted
        }
    }
    const int n = z(1, 4);
    for (int l = 0; l < n; ++l) {
        const Money kwota = Money::from_hundredths(z(1, 999999));
        const std::string wn = konta[std::size_t(z(0, int(konta.size()) - 1))];
        std::string ma = konta[std::size_t(z(0, int(konta.size()) - 1))];
        k.linie.push_back({kwota, {wn, ma}});
        k.po.suma_wn += kwota.hundredths();
        k.po.wiersze += 2;
    }
    return k;
}

registration::Dokument_Do_Zapisu Dokument(const Krok& k, std::optional<std::int64_t> numewi)
{
    registration::Dokument_Do_Zapisu d;
    d.naglowek.numdok = k.numdok;
    d.naglowek.numpoz = 0;
    d.naglowek.dzien = "5";
    d.naglowek.doktyp = "FV";
    d.naglowek.dokdat = "2024-03-05";
    d.naglowek.terdni = "0";
    d.naglowek.opis1 = "krok " + std::to_string(k.numer);
    registration::Dekret dekret;
    dekret.Nowy_Dekret(10);
    d.linie = dekret.Linie();
    for (std::size_t i = 0; i < k.linie.size(); ++i) {
        auto& l = d.linie[i];
        l.kwota = k.linie[i].first;
        l.konwn = platform::text::pad(k.linie[i].second.first, 25);
        l.konma = platform::text::pad(k.linie[i].second.second, 25);
    }
    d.numewi = numewi;
    return d;
}

struct Ostatni {
    int zatwierdzony = 0;          // the last step logged as committed
    std::optional<Krok> w_toku;    // a step begun after it and not logged as committed
};

Ostatni Czytaj_Log(const std::string& plik)
{
    Ostatni o;
    std::ifstream f(plik);
    std::string linia;
    std::map<int, Krok> rozpoczete;
    while (std::getline(f, linia)) {
        std::istringstream s(linia);
        char rodzaj = 0;
        int i = 0;
        s >> rodzaj >> i;
        if (rodzaj == 'P') {
            Krok k;
            k.numer = i;
            s >> k.numdok >> k.po.suma_wn >> k.po.wiersze;
            rozpoczete[i] = k;
        } else if (rodzaj == 'C') {
            o.zatwierdzony = std::max(o.zatwierdzony, i);
        }
    }
    if (const auto it = rozpoczete.upper_bound(o.zatwierdzony); it != rozpoczete.end())
        o.w_toku = it->second;
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::cerr << "usage: crash_peer FOLDER DATABASE LOG SEED\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string log = argv[3];
    const std::uint64_t ziarno = std::strtoull(argv[4], nullptr, 10);
    db::ConnectParams params;
    params.name = argv[2];
    if (const char* h = std::getenv("MOXU_PEER_PASSWORD"))
        params.password = h;
    try {
        db::prepare_firebird(folder);
        auto baza = db::Database::attach(params);
        // Counted in as the program's start counts itself; a killed program never counts itself
        // out (the administration tool's reset does), which the tests record.
        core::Zmien_Licznik_Polaczen(*baza, +1);
        core::Stan_Wspolny stan;
        stan.Rok_Ksiegowy = 24;
        stan.Miesiac_Ksiegowy = stan.Miesiac_Roboczy = 3;
        stan.Miesiac_Otwarty = true;
        stan.Tryb_Podgladu = "N";
        stan.Nazwa_Operatora = "Program Przerywany";
        stan.Obro = "T";  // the switches of the books fixture
        stan.Doku = "N";
        stan.Typ_Dziennika = "S";
        stan.Konto_Biezace = platform::text::pad(".", 25);
        core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
        if (!sprawdzanie.Otworz_Zapytania(*baza))
            throw std::runtime_error("the account dictionaries did not open");
        Dziennik_Kroku dziennik(log);

        const Ostatni o = Czytaj_Log(log);
        int i = o.zatwierdzony + 1;
        if (o.w_toku) {
            const auto stoja = Dokumenty(*baza);
            const auto it = stoja.find(o.w_toku->numdok);
            const Stan_Dokumentu jest = it == stoja.end() ? Stan_Dokumentu{} : it->second;
            if (jest == o.w_toku->po) {
                dziennik.Pisz("C " + std::to_string(o.w_toku->numer));
                i = o.w_toku->numer + 1;
            } else {
                i = o.w_toku->numer;
            }
        }
        std::cout << "ready " << i << std::endl;
        for (;; ++i) {
            const Krok k = Losuj_Krok(ziarno, i, Dokumenty(*baza));
            dziennik.Pisz("P " + std::to_string(i) + " " + std::to_string(k.numdok) + " " +
                          std::to_string(k.po.suma_wn) + " " + std::to_string(k.po.wiersze));
            auto p = registration::Parametry_Zapisu::Z_Stanu(stan);
            p.przerwa = std::chrono::milliseconds(5);
            registration::Zapis_Dokumentu zapis(*baza, sprawdzanie, p);
            const auto r =
                zapis.Zapisz_Transakcje(Dokument(k, k.nowy ? std::nullopt : Numewi(*baza, k.numdok)));
            if (r.wynik != registration::Wynik_Zapisu::Zapisany) {
                std::cout << "error: step " << i << ": " << r.komunikat << std::endl;
                return 3;
            }
            dziennik.Pisz("C " + std::to_string(i));
        }
    } catch (const std::exception& e) {
        std::cout << "error: " << e.what() << std::endl;
        return 3;
    }
}
