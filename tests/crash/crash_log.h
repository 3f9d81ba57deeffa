#pragma once
// What the kill tests read back: the journal-S documents of month 3 as the saving peer
// (crash_peer) builds them, and the peer's log of begun and committed steps.
#include "platform/db/db.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tests {


struct Stan_Dokumentu {
    std::int64_t suma_wn = 0;
    int wiersze = 0;
    bool operator==(const Stan_Dokumentu&) const = default;
};

inline std::string Opis(const Stan_Dokumentu& s)
{
    return s.wiersze == 0 ? "brak" : std::to_string(s.wiersze) + " wierszy, Wn " + std::to_string(s.suma_wn);
}

inline std::map<int, Stan_Dokumentu> Dokumenty(platform::db::Database& baza)
{
    std::map<int, Stan_Dokumentu> r;
    platform::db::Transaction tr(baza);
    auto c = tr.query(
        "select d.NUMDOK, count(z.NUMEWI), sum(case when z.STRONA = 'W' then z.KWOTA else 0 end) from FJ_DOK3 d "
        "left join FJ_ZAP3 z on z.NUMEWI = d.NUMEWI where d.TYPREJ = 'S' group by d.NUMDOK");
    while (c.next())
        r[int(c[0].integer())] = {c[2].is_null() ? 0 : c[2].money().hundredths(), int(c[1].integer())};
    c.close();
    tr.commit();
    return r;
}

// The peer's log: the state of every document after its committed steps, and the step begun
// and not logged as committed (its document may hold either state).
struct Log_Krokow {
    std::map<int, Stan_Dokumentu> zatwierdzone;
    std::optional<std::pair<int, Stan_Dokumentu>> w_toku;  // numdok, state if committed
    int kroki = 0;
};

inline Log_Krokow Czytaj_Log(const std::filesystem::path& plik)
{
    struct P {
        int numdok;
        Stan_Dokumentu po;
    };
    std::map<int, P> rozpoczete;
    std::vector<int> zatwierdzone;
    std::ifstream f(plik);
    std::string linia;
    while (std::getline(f, linia)) {
        std::istringstream s(linia);
        char rodzaj = 0;
        int i = 0;
        s >> rodzaj >> i;
        if (rodzaj == 'P') {
            P p{};
            s >> p.numdok >> p.po.suma_wn >> p.po.wiersze;
            rozpoczete[i] = p;
        } else if (rodzaj == 'C') {
            zatwierdzone.push_back(i);
        }
    }
    Log_Krokow l;
    int ostatni = 0;
    for (int i : zatwierdzone) {
        const P& p = rozpoczete.at(i);
        l.zatwierdzone[p.numdok] = p.po;
        ostatni = std::max(ostatni, i);
        ++l.kroki;
    }
    if (const auto it = rozpoczete.upper_bound(ostatni); it != rozpoczete.end())
        l.w_toku = std::pair(it->second.numdok, it->second.po);
    return l;
}

// Every document against the log: a document of a committed step is there exactly as logged,
// the document of the step in flight holds its old state or its new one, nothing else. Gives
// one line per disagreement; counts the documents checked and how the step in flight ended.
struct Porownanie {
    std::vector<std::string> bledy;
    int sprawdzone = 0, w_toku_zapisane = 0, w_toku_cofniete = 0;
};
inline Porownanie Porownaj_Z_Logiem(platform::db::Database& baza, const Log_Krokow& l)
{
    Porownanie p;
    const auto jest = Dokumenty(baza);
    std::map<int, Stan_Dokumentu> wszystkie = l.zatwierdzone;
    for (const auto& [numdok, s] : jest)
        wszystkie.try_emplace(numdok);
    for (const auto& [numdok, powinno] : wszystkie) {
        const auto it = jest.find(numdok);
        const Stan_Dokumentu stan = it == jest.end() ? Stan_Dokumentu{} : it->second;
        const auto z_logu = l.zatwierdzone.find(numdok);
        const Stan_Dokumentu przed = z_logu == l.zatwierdzone.end() ? Stan_Dokumentu{} : z_logu->second;
        if (l.w_toku && l.w_toku->first == numdok) {
            if (stan != przed && stan != l.w_toku->second)
                p.bledy.push_back("dokument " + std::to_string(numdok) + " w toku: jest " + Opis(stan) + ", przed " +
                                  Opis(przed) + ", po " + Opis(l.w_toku->second));
            else if (stan != przed)
                ++p.w_toku_zapisane;
            else
                ++p.w_toku_cofniete;
        } else if (stan != przed) {
            p.bledy.push_back("dokument " + std::to_string(numdok) + ": jest " + Opis(stan) + ", powinno " + Opis(przed));
        }
        ++p.sprawdzone;
    }
    return p;
}

}  // namespace tests
