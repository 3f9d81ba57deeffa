#include "ledger/turnover_rebuild.h"

#include "core/drugi_opis.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"
#include "registration/turnover_update.h"

#include <map>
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

struct Naglowek {
    std::string typrej, kontow;
    std::int64_t numdok = 0, numpoz = 0;
    std::string opis2;
};

struct Linia {
    std::string konto;
    std::int64_t numewi = 0, numpoz = 0;
    std::string strona;
    Money kwota;
};

}  // namespace

Kontrola_Obrotow::Kontrola_Obrotow(Kontekst_Ksiegi& kontekst) : k_(kontekst) {}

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

    std::map<std::int64_t, Naglowek> dokumenty;
    {
        auto c = tr.query("select NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ, OPIS2 from " + dok + " order by NUMEWI");
        while (c.next())
            dokumenty[c["NUMEWI"].integer()] = {c["TYPREJ"].text(), c["KONTOW"].text(), c["NUMDOK"].integer(),
                                                c["NUMPOZ"].integer(),
                                                c["OPIS2"].is_null() ? std::string() : c["OPIS2"].text()};
    }
    std::vector<Linia> linie;
    {
        auto c = tr.query("select KONTO, NUMEWI, NUMPOZ, STRONA, KWOTA from " + zap +
                          " order by KONTO, NUMEWI, NUMPOZ, STRONA");
        while (c.next())
            linie.push_back({c["KONTO"].is_null() ? std::string() : c["KONTO"].text(), c["NUMEWI"].integer(),
                             c["NUMPOZ"].integer(), c["STRONA"].text(), Kwota(c["KWOTA"])});
    }

    // The lines come in account order: the sums of one account are complete when the next account
    // starts, and are then kept for the write at the end, where every account is written once.
    registration::Zmiany_Obrotow obroty;
    const auto Zachowaj = [&obroty](std::string_view konto, Money wn, Money ma) {
        if (text::trim(konto).empty())
            return;
        if (!wn.is_zero())
            obroty.Dodaj(konto, "W", wn);
        if (!ma.is_zero())
            obroty.Dodaj(konto, "M", ma);
    };
    // What a document means to the turnovers, read from its header once, at its first line.
    std::map<std::int64_t, registration::Dokument_Obrotow> odczytane;

    std::string konto;  // the account being summed, trimmed
    Money suma_wn, suma_ma;
    platform::os::Progress_Counter pasek;
    int licznik = 0;
    for (const Linia& l : linie) {
        std::string to_konto = text::trim(l.konto);
        if (to_konto != konto) {
            Zachowaj(konto, suma_wn, suma_ma);
            konto = std::move(to_konto);
            suma_wn = suma_ma = Money();
            if (Obserwator.konto)
                Obserwator.konto(konto);
        }
        if (Obserwator.postep)
            Obserwator.postep(++licznik, pasek.step());

        auto o = odczytane.find(l.numewi);
        if (o == odczytane.end()) {
            const auto d = dokumenty.find(l.numewi);
            if (d == dokumenty.end()) {
                // A line whose document is gone adds nothing; the next rebuild deletes it.
                tr.execute("update " + zap + " set KWOTA = 0 where NUMEWI = ? and NUMPOZ = ? and STRONA = ?",
                           {l.numewi, l.numpoz, l.strona});
                continue;
            }
            const Naglowek& n = d->second;
            const core::Drugi_Opis opis2(n.opis2);
            auto dokument = registration::Dokument_Obrotow_Z(n.typrej, n.kontow, opis2);
            if (!dokument)
                throw core::Blad(registration::Komunikat_Zlego_Kursu(miesiac, n.typrej, n.numdok, n.numpoz, opis2.Tekst_Kursu()));
            o = odczytane.emplace(l.numewi, std::move(*dokument)).first;
        }
        const auto udzial = registration::Udzial_W_Obrotach(sprawdzanie, o->second, l.strona, l.konto, l.kwota);
        if (!udzial)
            continue;
        if (l.strona == "W")
            suma_wn += *udzial;
        else
            suma_ma += *udzial;
    }
    Zachowaj(konto, suma_wn, suma_ma);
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
