#include "ledger/turnover_rebuild.h"

#include "core/drugi_opis.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/os/cpu_count.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"
#include "registration/turnover_update.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <thread>
#include <tuple>
#include <optional>
#include <utility>
#include <vector>

namespace ledger {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

Money Kwota(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

// Both columns of month m (0: the opening balance) set to 0 by one statement. Only the rows that
// hold something are written: a row already at 0 would come out the same, and a rewrite of every
// row of FJ_OBR costs a record version each, run after run.
void Zeruj_Miesiac(db::Transaction& tr, int miesiac)
{
    const std::string wn = registration::Kolumna_Obrotow(miesiac, "W");
    const std::string ma = registration::Kolumna_Obrotow(miesiac, "M");
    tr.execute("update FJ_OBR set " + wn + " = 0, " + ma + " = 0 where " + wn + " <> 0 or " + ma + " <> 0");
}

// Whether a line of the month (other than position 0) has lost its document: the evidence
// numbers its lines name against the documents that have lines, both counted by index or a sort
// of small keys, never by a look at each line's document.
bool Sa_Sieroty(db::Transaction& tr, const std::string& dok, const std::string& zap)
{
    auto c = tr.query("select (select count(distinct NUMEWI) from " + zap + " where NUMPOZ <> 0) - "
                      "(select count(*) from " + dok + " d where exists (select 1 from " + zap +
                      " z where z.NUMEWI = d.NUMEWI and z.NUMPOZ <> 0)) from RDB$DATABASE");
    return c.next() && c[0].integer() != 0;
}

// The index of a table's primary key (the month's entry table: evidence number first), for a plan
// that reads the lines of a few documents by their number; empty when there is none.
std::string Indeks_Klucza(db::Transaction& tr, const std::string& tabela)
{
    auto c = tr.query("select RDB$INDEX_NAME from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = ? and "
                      "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'",
                      {tabela});
    if (!c.next() || c[0].is_null())
        return {};
    const std::string nazwa = text::trim(c[0].text());
    // A name from the catalogue goes into the statement's text: only a plain identifier does.
    const bool zwykla = !nazwa.empty() && std::all_of(nazwa.begin(), nazwa.end(), [](char z) {
        return (z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9') || z == '_' || z == '$';
    });
    return zwykla ? nazwa : std::string();
}

}  // namespace

std::string Komunikat_Bledu_Odczytu(int miesiac)
{
    return "Nie można odczytać zapisów miesiąca " + std::to_string(miesiac) + " ... !!!";
}

Kontrola_Obrotow::Kontrola_Obrotow(Kontekst_Ksiegi& kontekst)
    : Czytelnicy(std::clamp(platform::os::usable_cores(), 1, 8)), k_(kontekst)
{
}

Kontrola_Obrotow::~Kontrola_Obrotow() = default;

// The sum of a month's lines of one account and side in the documents of one journal and leading
// account, currency documents and lines without a document apart.
struct Kontrola_Obrotow::Grupa {
    std::string konto, strona, typrej, kontow;  // konto trimmed
    bool sierota = false, walutowy = false;
    std::int64_t linie = 0;
    Money suma;

    auto Klucz() const { return std::tie(konto, strona, typrej, kontow, sierota, walutowy); }
};

std::vector<Kontrola_Obrotow::Grupa> Kontrola_Obrotow::Czytaj_Grupy(db::Transaction& tr, int miesiac)
{
    const std::string dok = core::Tabela_DOK(miesiac);
    const std::string zap = core::Tabela_ZAP(miesiac);
    // Lines of position 0 are deleted by this run, whose change the readers' own transactions do
    // not see, so they are left out here too.
    //
    // The rule gives a line's own amount except in journal F on an account of group 1 and in a
    // currency document. So, when every line has its document, the lines are summed per account
    // and side alone, without a look at their documents (a read as cheap as the plain aggregate),
    // and only the exceptions are read with their documents, driven from the month's documents;
    // each exception group is taken back out of its account's plain sum. A month with a line
    // whose document is gone is read the whole way with the documents joined, so that the line
    // is found and neutralised.
    struct Zapytanie {
        std::string sql;     // up to the range condition
        std::string zakres;  // the column of the range of evidence numbers
        std::string koniec;  // grouping and plan
        bool z_dokumentem;   // groups with their document's journal, leading account and currency
        bool z_sumy_kont;    // each group is taken back out of its account's plain sum
    };
    std::vector<Zapytanie> zapytania;
    if (Sa_Sieroty(tr, dok, zap)) {
        zapytania.push_back(
            {"select z.KONTO, z.STRONA, d.TYPREJ, d.KONTOW, iif(d.NUMEWI is null, 1, 0) as SIEROTA, "
             "iif(substring(d.OPIS2 from 100 for 1) = '$', 1, 0) as WALUTOWY, count(*) as ILE, sum(z.KWOTA) as SUMA "
             "from " + zap + " z left join " + dok + " d on d.NUMEWI = z.NUMEWI where z.NUMPOZ <> 0",
             "z.NUMEWI", " group by 1, 2, 3, 4, 5, 6", true, false});
    } else {
        zapytania.push_back({"select z.KONTO, z.STRONA, count(*) as ILE, sum(z.KWOTA) as SUMA from " + zap +
                                 " z where z.NUMPOZ <> 0",
                             "z.NUMEWI", " group by 1, 2", false, false});
        const std::string waluta = "substring(d.OPIS2 from 100 for 1) = '$'";
        const std::string indeks = Indeks_Klucza(tr, zap);
        zapytania.push_back(
            {"select z.KONTO, z.STRONA, d.TYPREJ, d.KONTOW, 0 as SIEROTA, iif(" + waluta + ", 1, 0) as WALUTOWY, "
             "count(*) as ILE, sum(z.KWOTA) as SUMA from " + dok + " d join " + zap +
                 " z on z.NUMEWI = d.NUMEWI where (d.TYPREJ = 'F' or " + waluta + ") and z.NUMPOZ <> 0 and "
                 "(d.TYPREJ = 'F' and trim(leading from z.KONTO) starting with '1' or " + waluta + ")",
             "d.NUMEWI",
             " group by 1, 2, 3, 4, 5, 6" +
                 (indeks.empty() ? std::string() : " plan sort (join (d natural, z index (" + indeks + ")))"),
             true, true});
    }
    const auto Czytaj = [&](db::Transaction& t, std::optional<std::pair<std::int64_t, std::int64_t>> zakres,
                            std::vector<Grupa>& grupy) {
        for (const Zapytanie& z : zapytania) {
            auto c = zakres ? t.query(z.sql + " and " + z.zakres + " between ? and ?" + z.koniec,
                                      {zakres->first, zakres->second})
                            : t.query(z.sql + z.koniec);
            while (c.next()) {
                Grupa g;
                g.konto = c["KONTO"].is_null() ? std::string() : text::trim(c["KONTO"].text());
                g.strona = c["STRONA"].text();
                g.linie = c["ILE"].integer();
                g.suma = Kwota(c["SUMA"]);
                if (z.z_dokumentem) {
                    g.sierota = c["SIEROTA"].integer() != 0;
                    g.walutowy = c["WALUTOWY"].integer() != 0;
                    if (!g.sierota) {
                        g.typrej = c["TYPREJ"].text();
                        g.kontow = c["KONTOW"].text();
                    }
                    if (z.z_sumy_kont) {
                        Grupa zwrot;
                        zwrot.konto = g.konto;
                        zwrot.strona = g.strona;
                        zwrot.linie = -g.linie;
                        zwrot.suma = -g.suma;
                        grupy.push_back(std::move(zwrot));
                    }
                }
                grupy.push_back(std::move(g));
            }
        }
    };
    constexpr std::int64_t Najmniejszy = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Najwiekszy = std::numeric_limits<std::int32_t>::max();

    // Ranges of evidence numbers of about equal width over the month's documents; the first and
    // the last are open, so that a line whose document is gone is read too. A reader costs an
    // attachment and a prepared statement, so a month gets one reader per Dokumenty_Na_Czytelnika
    // documents, and a small month is read by the run's own transaction alone.
    std::int64_t od = 0, do_ = 0;
    int n = 1;
    if (Czytelnicy > 1) {
        auto c = tr.query("select min(NUMEWI), max(NUMEWI) from " + dok);
        if (c.next() && !c[0].is_null()) {
            od = c[0].integer();
            do_ = c[1].integer();
        }
        const std::int64_t na_czytelnika = std::max(Dokumenty_Na_Czytelnika, 1);
        n = int(std::clamp<std::int64_t>((do_ - od + 1) / na_czytelnika, 1, Czytelnicy));
    }
    std::vector<std::vector<Grupa>> czesci(static_cast<std::size_t>(n));
    if (n == 1) {
        try {
            if (Przed_Odczytem)
                Przed_Odczytem(0);
            Czytaj(tr, std::nullopt, czesci[0]);
        } catch (const std::exception& e) {
            throw core::Blad(Komunikat_Bledu_Odczytu(miesiac) + "\r" + e.what());
        }
    } else {
        std::vector<std::int64_t> granice(static_cast<std::size_t>(n) + 1);
        granice[0] = Najmniejszy;
        for (int i = 1; i < n; ++i)
            granice[std::size_t(i)] = od + (do_ - od + 1) * i / n;
        granice[std::size_t(n)] = Najwiekszy + 1;
        while (polaczenia_.size() < std::size_t(n))
            polaczenia_.push_back(db::Database::attach(k_.baza.params()));
        std::vector<std::exception_ptr> bledy(static_cast<std::size_t>(n));
        std::vector<std::thread> watki;
        for (int i = 0; i < n; ++i) {
            watki.emplace_back([&, i] {
                try {
                    if (Przed_Odczytem)
                        Przed_Odczytem(i);
                    db::Transaction t(*polaczenia_[std::size_t(i)]);
                    Czytaj(t, std::pair{granice[std::size_t(i)], granice[std::size_t(i) + 1] - 1},
                           czesci[std::size_t(i)]);
                    t.commit();
                } catch (...) {
                    bledy[std::size_t(i)] = std::current_exception();
                }
            });
        }
        for (auto& w : watki)
            w.join();
        for (std::size_t i = 0; i < bledy.size(); ++i) {
            if (!bledy[i])
                continue;
            // A reader whose attachment failed leaves it for a fresh one in the next run.
            polaczenia_.clear();
            std::string tekst;
            try {
                std::rethrow_exception(bledy[i]);
            } catch (const std::exception& e) {
                tekst = e.what();
            } catch (...) {
            }
            throw core::Blad(Komunikat_Bledu_Odczytu(miesiac) + "\r" + tekst);
        }
    }
    // One group per key, whatever reader read its lines: the sums, and so the turnovers, do not
    // depend on how the month was divided.
    std::vector<Grupa> wszystkie;
    for (auto& cz : czesci)
        for (auto& g : cz)
            wszystkie.push_back(std::move(g));
    std::sort(wszystkie.begin(), wszystkie.end(), [](const Grupa& a, const Grupa& b) { return a.Klucz() < b.Klucz(); });
    std::vector<Grupa> grupy;
    for (auto& g : wszystkie) {
        if (!grupy.empty() && grupy.back().Klucz() == g.Klucz()) {
            grupy.back().linie += g.linie;
            grupy.back().suma += g.suma;
        } else {
            grupy.push_back(std::move(g));
        }
    }
    // A plain sum whose lines were all exceptions is left empty.
    std::erase_if(grupy, [](const Grupa& g) { return g.linie == 0; });
    return grupy;
}

void Kontrola_Obrotow::Status(std::string_view tekst)
{
    if (Obserwator.status)
        Obserwator.status(tekst);
}

Kontrola_Obrotow::Wynik Kontrola_Obrotow::Start(int miesiac)
{
    Miesiac_Roboczy_Na_Czas przywroc(k_.stan);
    if (k_.Blokada && k_.Blokada()) {
        core::Pokaz_Informacje(core::Komunikat_Blokady);
        return Wynik::Odmowa;
    }
    try {
        if (miesiac < 0 || miesiac > 12)
            throw core::Blad("Błędny miesiąc " + std::to_string(miesiac) + " ... !!!");
        db::Transaction tr(k_.baza);
        if (miesiac == 0)
            Kontrola_BO(tr);
        else
            Kontrola_Miesiaca(tr, miesiac);
        tr.commit();
    } catch (const db::DbError& e) {
        core::Pokaz_Blad_Bazy(e);
        return Wynik::Blad;
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return Wynik::Blad;
    }
    Status(miesiac == 0 ? Status_Kontroli::BO_Koniec : Status_Kontroli::Koniec);
    if (k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Zakonczona;
}

void Kontrola_Obrotow::Kontrola_BO(db::Transaction& tr)
{
    Status(Status_Kontroli::BO_Zerowe_Kwoty);
    tr.execute("delete from FJ_BIL where KWOWN = 0 and KWOMA = 0");
    Przelicz_BO(tr);
}

void Kontrola_Obrotow::Przelicz_BO(db::Transaction& tr)
{
    Status(Status_Kontroli::BO_Zerowanie);
    Zeruj_Miesiac(tr, 0);
    Status(Status_Kontroli::Koniec_Zerowania);
    Status(Status_Kontroli::BO_Tworzenie);

    struct Linia_BO {
        std::string konto;
        Money wn, ma;
    };
    std::vector<Linia_BO> linie;
    {
        auto c = tr.query("select KONTO, KWOWN, KWOMA from FJ_BIL order by NUMZAP");
        while (c.next())
            linie.push_back({c["KONTO"].is_null() ? std::string() : c["KONTO"].text(), Kwota(c["KWOWN"]),
                             Kwota(c["KWOMA"])});
    }
    // Every line's two amounts are added to its account (a null account is the row of 25 blanks,
    // a null amount adds 0); each account is written once at the end, with its row even when its
    // lines add up to 0 (as a line at a time would leave it).
    registration::Zmiany_Obrotow bilans;
    platform::os::Progress_Counter pasek;
    int licznik = 0;
    for (const Linia_BO& l : linie) {
        if (Obserwator.konto)
            Obserwator.konto(text::trim(l.konto));
        bilans.Dodaj(l.konto, "W", l.wn);
        bilans.Dodaj(l.konto, "M", l.ma);
        if (Obserwator.postep)
            Obserwator.postep(++licznik, pasek.step());
    }
    bilans.Zastosuj(tr, 0);
}

void Kontrola_Obrotow::Kontrola_Miesiaca(db::Transaction& tr, int miesiac)
{
    const std::string dok = core::Tabela_DOK(miesiac);
    const std::string zap = core::Tabela_ZAP(miesiac);
    Miesiac_Roboczy_Na_Czas przywroc(k_.stan);
    k_.stan.Miesiac_Roboczy = miesiac;

    Status(Status_Kontroli::Zerowe_Kwoty);
    tr.execute("delete from " + zap + " where KWOTA = 0");
    Status(Status_Kontroli::Zerowe_Pozycje);
    tr.execute("delete from " + zap + " where NUMPOZ = 0");
    Status(Status_Kontroli::Zerowanie);
    Zeruj_Miesiac(tr, miesiac);
    Status(Status_Kontroli::Koniec_Zerowania);

    core::Sprawdzanie_Konta& sprawdzanie = k_.sprawdzanie;
    struct Zamknij_Slowniki {
        core::Sprawdzanie_Konta& s;
        ~Zamknij_Slowniki() { s.Zamknij_Zapytania(); }
    } zamknij{sprawdzanie};
    if (!sprawdzanie.Otworz_Zapytania(k_.baza))
        throw core::Blad("Nie można odczytać słowników kont ... !!!");
    Status(Status_Kontroli::Tworzenie);

    // The sums of every account, kept until the write at the end, where every account is
    // written once (trimmed account: its month sums on "W" and "M").
    std::map<std::string, std::pair<Money, Money>> sumy;
    const auto Dodaj = [&sumy](const std::string& konto, std::string_view strona, Money udzial) {
        auto& s = sumy[konto];
        (strona == "W" ? s.first : s.second) += udzial;
    };
    std::string biezace;  // the account last shown
    const auto Pokaz_Konto = [&](const std::string& konto) {
        if (konto != biezace) {
            biezace = konto;
            if (Obserwator.konto)
                Obserwator.konto(konto);
        }
    };
    platform::os::Progress_Counter pasek;
    int licznik = 0;
    const auto Postep = [&](std::int64_t linie) {
        int pozycja = pasek.value();
        for (std::int64_t i = 0; i < linie; ++i)
            pozycja = pasek.step();
        licznik += int(linie);
        if (Obserwator.postep && linie > 0)
            Obserwator.postep(licznik, pozycja);
    };

    // An entry's contribution depends on its line only through the amount, and linearly, except
    // in a currency document (amount x rate, rounded per entry). So the database sums the lines
    // of all other documents per account, side and what the rule reads of the document (journal,
    // leading account), and the one rule of a contribution runs once per such group, with the
    // group's sum as its amount. A currency document's lines are read one by one below; a line
    // whose document is gone is only counted here.
    bool sieroty = false;
    for (const Grupa& g : Czytaj_Grupy(tr, miesiac)) {
        Pokaz_Konto(g.konto);
        Postep(g.linie);
        if (g.sierota) {
            sieroty = true;
            continue;
        }
        if (g.walutowy)
            continue;
        const registration::Dokument_Obrotow dokument{g.typrej, g.kontow, std::nullopt};
        if (const auto udzial = registration::Udzial_W_Obrotach(sprawdzanie, dokument, g.strona, g.konto, g.suma))
            Dodaj(g.konto, g.strona, *udzial);
    }
    if (sieroty) {
        // A line whose document is gone adds nothing; the next rebuild deletes it.
        tr.execute("update " + zap + " z set KWOTA = 0 where not exists (select 1 from " + dok +
                   " d where d.NUMEWI = z.NUMEWI)");
    }
    {
        // What a currency document means to the turnovers, read from its header once. The few
        // currency documents lead, their lines found by the key; the engine would rather scan
        // every line of the month and look up each one's document.
        std::map<std::int64_t, registration::Dokument_Obrotow> odczytane;
        const std::string indeks = Indeks_Klucza(tr, zap);
        auto c = tr.query("select z.KONTO, z.STRONA, z.KWOTA, d.NUMEWI, d.TYPREJ, d.KONTOW, d.NUMDOK, d.NUMPOZ, d.OPIS2 "
                          "from " +
                          dok + " d join " + zap +
                          " z on z.NUMEWI = d.NUMEWI where substring(d.OPIS2 from 100 for 1) = '$' " +
                          (indeks.empty() ? std::string() : "plan sort (join (d natural, z index (" + indeks + "))) ") +
                          "order by z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA");
        while (c.next()) {
            const std::string konto = c["KONTO"].is_null() ? std::string() : text::trim(c["KONTO"].text());
            Pokaz_Konto(konto);
            Postep(1);
            const std::int64_t numewi = c["NUMEWI"].integer();
            auto o = odczytane.find(numewi);
            if (o == odczytane.end()) {
                const std::string typrej = c["TYPREJ"].text();
                const core::Drugi_Opis opis2(c["OPIS2"].is_null() ? std::string() : c["OPIS2"].text());
                auto dokument = registration::Dokument_Obrotow_Z(typrej, c["KONTOW"].text(), opis2);
                if (!dokument)
                    throw core::Blad(registration::Komunikat_Zlego_Kursu(miesiac, typrej, c["NUMDOK"].integer(),
                                                                         c["NUMPOZ"].integer(), opis2.Tekst_Kursu()));
                o = odczytane.emplace(numewi, std::move(*dokument)).first;
            }
            const std::string strona = c["STRONA"].text();
            if (const auto udzial = registration::Udzial_W_Obrotach(sprawdzanie, o->second, strona, konto, Kwota(c["KWOTA"])))
                Dodaj(konto, strona, *udzial);
        }
    }

    registration::Zmiany_Obrotow obroty;
    for (const auto& [konto, s] : sumy) {
        if (konto.empty())
            continue;
        if (!s.first.is_zero())
            obroty.Dodaj(konto, "W", s.first);
        if (!s.second.is_zero())
            obroty.Dodaj(konto, "M", s.second);
    }
    obroty.Zastosuj(tr, miesiac);
}

void Kontrola_Obrotow::Zapisz_Obroty_Konta(db::Transaction& tr, int miesiac, std::string_view konto, Money wn,
                                           Money ma)
{
    if (text::trim(konto).empty() || (wn.is_zero() && ma.is_zero()))
        return;
    if (!wn.is_zero())
        registration::Aktualizuj_Obroty(tr, miesiac, "W", konto, wn);
    if (!ma.is_zero())
        registration::Aktualizuj_Obroty(tr, miesiac, "M", konto, ma);
}

}  // namespace ledger
