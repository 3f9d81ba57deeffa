/*
 * Builds documents in memory, saves them through the registration code and reads the stored rows
 * back as plain text that a test can compare. The usual order is to set the journal in the books'
 * state, save a document, look up its evidence number by the journal key and fetch its entries by
 * that number. Two turnover readings, taken before and after a save, are compared to show exactly
 * which columns moved. Each reader runs in a short transaction of its own, closing the cursor and
 * committing before it returns.
 */
#include "save_helpers.h"

#include "books_checker.h"

#include "core/routines.h"
#include "platform/text/text.h"

#include <algorithm>
#include <set>

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

namespace tests {

// At most ten lines may be passed, because they are written by index, without a range check, into
// the ten that the new decree creates. Lines that are not given stay as the decree made them.
registration::Dokument_Do_Zapisu Dokument(int numdok, const std::vector<Linia_Testowa>& linie,
                                          const std::string& opis2, int numpoz)
{
    registration::Dokument_Do_Zapisu d;
    d.naglowek.numdok = numdok;
    d.naglowek.numpoz = numpoz;
    d.naglowek.dzien = "5";
    d.naglowek.doktyp = "FV";
    d.naglowek.dokdat = "2024-03-05";
    d.naglowek.terdni = "0";
    d.naglowek.opis1 = "Dokument testowy";
    d.naglowek.opis2 = core::Drugi_Opis(opis2);
    registration::Dekret dekret;
    dekret.Nowy_Dekret(10);
    d.linie = dekret.Linie();
    for (std::size_t i = 0; i < linie.size(); ++i) {
        auto& l = d.linie[i];
        l.kwota = Zl(linie[i].kwota);
        l.konwn = text::pad(linie[i].wn, 25);
        l.konma = text::pad(linie[i].ma, 25);
        l.konrv = text::pad(linie[i].vat, 25);
    }
    return d;
}

std::string Opis_Walutowy(const std::string& kurs)
{
    core::Drugi_Opis o;
    o.Zaznacz_Walute(kurs, 0, "EUR euro");
    return o.Tekst();
}

void Ustaw_Dziennik(Ksiegi& k, const Dziennik_Testowy& d, int miesiac)
{
    k.stan.Typ_Dziennika = d.litera;
    k.stan.Konto_Biezace = text::pad(d.konto, 25);
    k.stan.Typ_Konta_Fin = d.typ_konta_fin;
    k.stan.Miesiac_Roboczy = miesiac;
}

std::optional<std::int64_t> Numewi(Ksiegi& k, const Dziennik_Testowy& d, int numdok, int numpoz, int miesiac)
{
    db::Transaction tr(*k.baza);
    // The month picks the table by its suffix, so month 3 reads FJ_DOK3. The account is padded to
    // 25 characters, the same form in which the journal context holds it.
    auto c = tr.query("select NUMEWI from FJ_DOK" + std::to_string(miesiac) +
                          " where TYPREJ = ? and KONTOW = ? and NUMDOK = ? and NUMPOZ = ?",
                      {d.litera, text::pad(d.konto, 25), numdok, numpoz});
    std::optional<std::int64_t> n;
    if (c.next())
        n = c[0].integer();
    c.close();
    tr.commit();
    return n;
}

registration::Rezultat_Zapisu Zapisz(Ksiegi& k, const registration::Dokument_Do_Zapisu& dokument,
                                     std::vector<std::string>* pokazane)
{
    Skrypt skrypt;
    // The answer is queued first, because the question comes while Zapisz is still running. The
    // save parameters are taken from the state, so Ustaw_Dziennik has to come earlier.
    skrypt.Tak();
    registration::Zapis_Dokumentu zapis(*k.baza, k.sprawdzanie, registration::Parametry_Zapisu::Z_Stanu(k.stan));
    auto r = zapis.Zapisz(dokument, {true, true});
    if (pokazane)
        *pokazane = skrypt.Teksty();
    return r;
}

std::vector<std::string> Zapisy(Ksiegi& k, std::int64_t numewi, int miesiac)
{
    std::vector<std::string> wynik;
    db::Transaction tr(*k.baza);
    auto c = tr.query("select NUMPOZ, STRONA, KONTO, KWOTA from FJ_ZAP" + std::to_string(miesiac) +
                          " where NUMEWI = ? order by NUMPOZ, STRONA",
                      {numewi});
    while (c.next())
        wynik.push_back(std::to_string(c[0].integer()) + " " + c[1].text() + " " + text::trim(c[2].text()) + " " +
                        c[3].money().two_decimals());
    c.close();
    tr.commit();
    return wynik;
}

Obroty Czytaj_Obroty(db::Database& baza)
{
    Obroty o;
    db::Transaction tr(baza);
    auto c = tr.query("select * from FJ_OBR");
    while (c.next()) {
        auto& wiersz = o[text::trim(c["KONTO"].text())];
        for (int i = 0; i < c.column_count(); ++i)
            if (c.column_name(i) != "KONTO")
                wiersz[c.column_name(i)] = c[i].money();
    }
    c.close();
    tr.commit();
    return o;
}

// A new row is compared with zero, so it gives its "nowy" line and one line for each non-zero
// column; a vanished row gives a single line. Both readings must have the same columns, since at()
// throws on a missing one.
std::vector<std::string> Roznice(const Obroty& przed, const Obroty& po)
{
    std::vector<std::string> r;
    for (const auto& [konto, kolumny] : po) {
        const auto stare = przed.find(konto);
        if (stare == przed.end())
            r.push_back(konto + " nowy");
        for (const auto& [kolumna, kwota] : kolumny) {
            const Money bylo = stare == przed.end() ? Money() : stare->second.at(kolumna);
            const Money roznica = kwota - bylo;
            // A negative amount brings its own minus, so just the plus is added: 100.00 then
            // 150.00 gives "+50.00", the reverse "-50.00".
            if (!roznica.is_zero())
                r.push_back(konto + " " + kolumna + " " + (roznica.is_negative() ? "" : "+") + roznica.two_decimals());
        }
    }
    for (const auto& [konto, kolumny] : przed)
        if (!po.contains(konto))
            r.push_back(konto + " usuniety");
    std::sort(r.begin(), r.end());
    return r;
}

std::vector<std::string> Niezgodnosci_Obrotow(db::Database& baza)
{
    return checker::Niezgodnosci_Obrotow(baza);
}

}  // namespace tests
