/*
 * Turns turnover balances into "PK" documents and writes them in one transaction. Zapisz_PK drives
 * the run: inside a retried transaction it reads the balances with Czytaj_Salda, lets Zaplanuj_PK
 * split them into documents, then numbers and inserts these one by one. Turnover changes gather in
 * one Zmiany_Obrotow object and are applied after the last insert. Refusals and failures travel as
 * exceptions as far as Zapisz_PK, which turns them into a Rezultat_PK, so its caller needs no
 * handler for them.
 */
#include "registration/closing_postings.h"

#include "core/drugi_opis.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/document_save.h"
#include "registration/registration_header.h"
#include "registration/turnover_update.h"

#include <cmath>
#include <thread>

namespace registration {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

// A refusal met inside the run's transaction (before its first write): rolls it back.
struct Odmowa_PK {
    std::string komunikat;
};

// The counter passed in has already moved past the line just added: with ILL 4, l is 3 and after
// the first line the counter is 2, giving 66.67, rounded to 67. l must not be 0.
int Postep(int licznik, int l)
{
    return int(std::lround(double(licznik) * 100.0 / double(l)));
}

Money Bez_Znaku(Money m)
{
    return m.is_negative() ? -m : m;
}

}  // namespace

const std::string& Konto_PK()
{
    // Built once on first use; the returned reference stays valid afterwards, so callers may keep
    // it.
    static const std::string k = text::fit(".", 25);
    return k;
}

std::vector<Saldo_PK> Czytaj_Salda(db::Transaction& tr, Rodzaj_PK rodzaj, std::string_view wzorzec, int miesiac)
{
    std::vector<std::string> wn, ma;
    if (rodzaj == Rodzaj_PK::Wynik_Finansowy) {
        for (int m = 0; m <= 12; ++m) {
            wn.push_back(Kolumna_Obrotow(m, "W"));
            ma.push_back(Kolumna_Obrotow(m, "M"));
        }
    } else {
        // The month becomes part of column names joined into the SQL text, so it is checked before
        // the query is built. The pattern goes in as a parameter.
        if (miesiac < 1 || miesiac > 12)
            throw core::Blad("Błędny miesiąc przeksięgowania ... !!!");
        wn.push_back(Kolumna_Obrotow(miesiac, "W"));
        ma.push_back(Kolumna_Obrotow(miesiac, "M"));
    }
    std::string kolumny;
    for (const auto* lista : {&wn, &ma})
        for (const std::string& k : *lista)
            kolumny += ", " + k;
    auto c = tr.query("select KONTO" + kolumny + " from FJ_OBR where KONTO starting with ? order by KONTO",
                      {text::trim(wzorzec)});
    std::vector<Saldo_PK> salda;
    while (c.next()) {
        Saldo_PK s;
        s.konto = c["KONTO"].text();
        for (const std::string& k : wn)
            s.wn = s.wn + c[k].money();
        for (const std::string& k : ma)
            s.ma = s.ma + c[k].money();
        salda.push_back(std::move(s));
    }
    c.close();
    return salda;
}

std::string Konto_Przeciwne_980(std::string_view konto, std::string_view konto_980)
{
    const std::size_t kreska = konto.find('-');
    if (kreska == std::string_view::npos)
        return text::trim(konto);
    // The outer trim drops the trailing blanks of the stored account, so they don't count towards
    // the 25-character limit in Zaplanuj_PK.
    return text::trim(text::trim(konto_980) + std::string(konto.substr(kreska)));
}

// Example for the financial result with ILL 3 and balances 100, -30, 50: the first document gets M
// 100, W 30 and the closing W 70, so both sides total 100. The third account opens a second
// document, M 50, closed after the loop with W 50.
Plan_PK Zaplanuj_PK(Rodzaj_PK rodzaj, const std::vector<Saldo_PK>& salda, int ill, std::string_view konto_docelowe)
{
    Plan_PK plan;
    // Below 2, l would be 0 or less and Postep would divide by it. Zapisz_PK refuses such an ILL
    // with a message before it gets here.
    if (ill < 2)
        return plan;
    // One line of each document is kept free for the closing line. The 980 documents use the same
    // limit although they get no such line.
    const int l = ill - 1;
    int licznik = 1;
    Money suma;  // the running sum of the open document (financial result)
    const std::string docelowe(konto_docelowe);

    // A counter of 1 means that no document is open. The document is created only together with
    // its first line, so zero balances never leave an empty one.
    auto dopisz = [&](std::string strona, std::string konto, Money kwota) {
        if (licznik == 1)
            plan.dokumenty.emplace_back();
        plan.dokumenty.back().linie.push_back({licznik, std::move(strona), std::move(konto), kwota, 0});
        ++licznik;
    };
    // Closes the open document with its line on the financial-result account. A sum of exactly 0
    // (its lines cancel out) needs no line: the document already balances.
    auto zamknij = [&] {
        if (!suma.is_zero()) {
            plan.dokumenty.back().linie.push_back(
                {licznik, suma.is_negative() ? "M" : "W", docelowe, Bez_Znaku(suma), 0});
        }
        suma = Money();
        licznik = 1;
    };

    for (const Saldo_PK& s : salda) {
        const Money roznica = s.wn - s.ma;
        if (rodzaj == Rodzaj_PK::Wynik_Finansowy) {
            suma = suma + roznica;
            if (!roznica.is_zero())
                dopisz(roznica.is_negative() ? "W" : "M", s.konto, Bez_Znaku(roznica));
            if (licznik > l)
                zamknij();
        } else {
            // An account without a dash has no analytic part to carry over to 980.
            if (s.konto.find('-') == std::string::npos)
                continue;
            if (roznica.is_negative()) {
                const std::string konto = Konto_Przeciwne_980(s.konto, docelowe);
                // The documents planned so far are dropped too: one account that is too long
                // refuses the whole run.
                if (text::length(konto) > 25) {
                    plan.dokumenty.clear();
                    plan.odmowa = "Konto " + konto + " przekracza 25 znaków ...!!!";
                    return plan;
                }
                dopisz("M", konto, -roznica);
            }
            if (licznik > l)
                licznik = 1;
        }
        // Comes after a possible zamknij, so a closing line gets the value of the reset counter:
        // with ILL 3, 1 x 100 / 2 = 50.
        if (!plan.dokumenty.empty() && !plan.dokumenty.back().linie.empty())
            plan.dokumenty.back().linie.back().postep = Postep(licznik, l);
    }
    // A counter other than 1 means the last document is still open and holds at least one line.
    if (rodzaj == Rodzaj_PK::Wynik_Finansowy && licznik != 1) {
        zamknij();
        plan.dokumenty.back().linie.back().postep = Postep(licznik, l);
    }
    return plan;
}

int Nastepny_Numer_PK(db::Transaction& tr, int miesiac, std::string_view litera)
{
    // Must be called after the previous document has been inserted: with 17 as the last number,
    // two documents get 18 and 19.
    return Ostatni_Numer(tr, miesiac, litera, Konto_PK()).numdok + 1;
}

std::string Opis_PK(Rodzaj_PK rodzaj, std::string_view wzorzec_lub_konto_980)
{
    const std::string t = text::trim(wzorzec_lub_konto_980);
    if (rodzaj == Rodzaj_PK::Wynik_Finansowy)
        return "Przeksięgowanie zespołu " + text::cut(t, 1) + " na Wynik Finansowy";
    return "Przeksięgowanie wydatków budżetowych na konto " + t;
}

Rezultat_PK Zapisz_PK(db::Database& baza, core::Sprawdzanie_Konta& sprawdzanie, const Parametry_PK& p,
                      const std::function<void(int)>& postep)
{
    Parametry_Zapisu pz;
    pz.litera = p.litera;
    pz.kontow = Konto_PK();
    pz.miesiac = p.miesiac;
    pz.rok = p.rok;
    pz.operator_nazwa = p.operator_nazwa;
    pz.miesiac_otwarty = true;

    Naglowek_Dokumentu n;
    // The documents are dated on the last day of the month, 31 for December.
    n.dzien = std::to_string(core::Dni_Miesiaca(p.rok, p.miesiac));
    n.doktyp = "PK";
    n.doknum = ".";
    n.dokdat = p.dzis.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    n.terdni = "0";
    n.terdat = n.dokdat;
    n.opis1 = p.opis1;

    Rezultat_PK wynik;
    // Lives outside the retried function, so it counts attempts across rollbacks and also sets the
    // growing pause: with the defaults 100 ms before the second attempt, 200 ms before the third.
    int przebieg = 0;
    try {
        // Table and column names come only from a checked month.
        core::Tabela_DOK(p.miesiac);
        if (p.ill < 2)
            throw Odmowa_PK{"Ilość linijek Dekretu (" + std::to_string(p.ill) + ") musi wynosić co najmniej 2 ...!!!"};
        if (!sprawdzanie.Zapytania_Otwarte() && !sprawdzanie.Otworz_Zapytania(baza))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
        Zapis_Dokumentu zapis(baza, sprawdzanie, pz);
        Zmiany_Obrotow zmiany;
        // At least one attempt is made even when proby is 0 or negative.
        db::retry_on_conflict(baza, std::max(p.proby, 1), [&](db::Transaction& tr) {
            if (przebieg > 0)
                std::this_thread::sleep_for(p.przerwa * przebieg);
            ++przebieg;
            // A repeated attempt starts from nothing, otherwise the changes and document counts of
            // the rolled-back one would be added again.
            zmiany.Wyczysc();
            wynik = Rezultat_PK{};

            const Plan_PK plan = Zaplanuj_PK(p.rodzaj, Czytaj_Salda(tr, p.rodzaj, p.wzorzec, p.miesiac), p.ill,
                                             p.konto_docelowe);
            if (!plan.odmowa.empty())
                throw Odmowa_PK{plan.odmowa};
            for (const Dokument_PK& dok : plan.dokumenty) {
                Dokument_Do_Zapisu d;
                d.naglowek = n;
                d.naglowek.numdok = Nastepny_Numer_PK(tr, p.miesiac, p.litera);
                for (const Linia_PK& l : dok.linie) {
                    Linia_Dekretu linia;
                    linia.lp = l.lp;
                    linia.kwota = l.kwota;
                    (l.strona == "W" ? linia.konwn : linia.konma) = l.konto;
                    d.linie.push_back(std::move(linia));
                }
                zapis.Wstaw_Dokument(tr, d, zmiany);
                // 0 can stand for "not set yet" because numbering starts at 1.
                if (wynik.pierwszy == 0)
                    wynik.pierwszy = d.naglowek.numdok;
                wynik.ostatni = d.naglowek.numdok;
                ++wynik.dokumentow;
                // Reported before the commit; a repeated attempt reports its lines from the start
                // again.
                if (postep)
                    for (const Linia_PK& l : dok.linie)
                        postep(l.postep);
            }
            zmiany.Zastosuj(tr, p.miesiac);
            wynik.wynik = wynik.dokumentow > 0 ? Wynik_PK::Zapisany : Wynik_PK::Pusty;
        });
    } catch (const Odmowa_PK& o) {
        // Clears numbers and counts gathered before the exception, since none of those documents
        // remain.
        wynik = Rezultat_PK{};
        wynik.wynik = Wynik_PK::Odmowa;
        wynik.komunikat = o.komunikat;
    } catch (const std::exception& e) {
        wynik = Rezultat_PK{};
        wynik.wynik = Wynik_PK::Blad;
        wynik.komunikat = e.what();
    }
    // Set after the handlers, so a refused or failed run reports its attempts as well.
    wynik.przebiegi = przebieg;
    return wynik;
}

}  // namespace registration
