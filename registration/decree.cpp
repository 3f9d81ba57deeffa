/*
 * Reads a document's stored entries, spreads them over the numbered lines of the decree table and
 * computes the sums that decide whether it may be saved. Wczytaj_Dekret joins up to three entries
 * (W, M, V) into one line, and Licz_Sumy then classifies each line's accounts through the shared
 * account check. Mozna_Zapisac takes the result. The remaining functions are rules applied to
 * single cells and hold no state.
 */
#include "registration/decree.h"

#include "core/routines.h"
#include "platform/text/text.h"

#include <QString>

namespace registration {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

// Characters od..od+n-1 (1-based) of an account, shorter at its end.
std::string znaki(std::string_view s, std::size_t od, std::size_t n)
{
    // Positions count characters, not bytes, so the text goes through UTF-32; a Polish letter
    // before the position would otherwise shift it.
    const std::u32string u = QString::fromUtf8(s.data(), qsizetype(s.size())).toStdU32String();
    if (od < 1 || od > u.size())
        return {};
    const std::u32string c = u.substr(od - 1, n);
    return QString::fromUcs4(c.data(), qsizetype(c.size())).toStdString();
}

bool puste(std::string_view konto)
{
    return text::trim(konto).empty();
}

Zapis_Ksiegowy zapis(db::Cursor& c)
{
    // STRONA is trimmed because it is later compared with the bare letters "W", "M" and "V". A
    // null account becomes 25 blanks and a null amount zero, the same values an empty line has.
    return {int(c["NUMPOZ"].integer()), text::trim(c["STRONA"].text()),
            c["KONTO"].is_null() ? Puste_Konto() : c["KONTO"].text(),
            c["KWOTA"].is_null() ? Money() : c["KWOTA"].money(), c["KWORO"].is_null() ? Money() : c["KWORO"].money()};
}

// The VAT register code decides where a VAT line's amount goes.
enum class Cel_VAT { Nic, B23, B8, B5, B12, Suma };

Cel_VAT Cel(std::string_view konrv)
{
    // The code is read at characters 5 and 6, which presumes a three-character register before the
    // "/": "300/01" gives "3" and "01", so B23. The same code can differ by register: "11" is a
    // base under "3" but goes to Suma under "9".
    const std::string c = znaki(konrv, 1, 1);
    const std::string k = znaki(konrv, 5, 2);
    if (c == "3") {
        if (k == "01" || k == "11") return Cel_VAT::B23;
        if (k == "02" || k == "12") return Cel_VAT::B8;
        if (k == "05" || k == "15") return Cel_VAT::B5;
        if (k == "06" || k == "16") return Cel_VAT::B12;
        if (k == "00" || k == "10" || k == "99") return Cel_VAT::Suma;
    } else if (c == "9") {
        if (k == "01") return Cel_VAT::B23;
        if (k == "02") return Cel_VAT::B8;
        if (k == "05") return Cel_VAT::B5;
        if (k == "06") return Cel_VAT::B12;
        if (k == "11" || k == "12" || k == "15" || k == "16") return Cel_VAT::Suma;
    }
    return Cel_VAT::Nic;
}

Money VAT_Od(Money podstawa, long double stawka)
{
    return core::Zaokraglij_2(podstawa.to_long_double() * stawka);
}

}  // namespace

const std::string& Puste_Konto()
{
    // Created on first use, so it is ready even when a Linia_Dekretu, whose defaults call this
    // function, is built during static initialisation.
    static const std::string puste(25, ' ');
    return puste;
}

std::vector<Zapis_Ksiegowy> Czytaj_Zapisy(db::Transaction& tr, int miesiac, std::int64_t numewi)
{
    std::vector<Zapis_Ksiegowy> zapisy;
    auto c = tr.query("select NUMPOZ, STRONA, KONTO, KWOTA, KWORO from " + core::Tabela_ZAP(miesiac) +
                          " where NUMEWI = ? order by NUMEWI, NUMPOZ, STRONA",
                      {std::int64_t(numewi)});
    while (c.next())
        zapisy.push_back(zapis(c));
    return zapisy;
}

std::optional<Zapis_Ksiegowy> Czytaj_Zapis(db::Transaction& tr, int miesiac, std::int64_t numewi, int lp,
                                           std::string_view strona)
{
    auto c = tr.query("select NUMPOZ, STRONA, KONTO, KWOTA, KWORO from " + core::Tabela_ZAP(miesiac) +
                          " where NUMEWI = ? and NUMPOZ = ? and STRONA = ?",
                      {std::int64_t(numewi), lp, strona});
    if (!c.next())
        return std::nullopt;
    return zapis(c);
}

Sumy_Dekretu Licz_Sumy(const std::vector<Linia_Dekretu>& linie, core::Sprawdzanie_Konta& sprawdzanie,
                       const Kontekst_Sum& kontekst)
{
    Sumy_Dekretu s;
    // A reference, not a copy: each Konto_OK below changes what w shows, so w may be read only
    // after the check of the same account.
    const core::Wyniki_Konta& w = sprawdzanie.Wyniki();
    const std::string wiodace = text::trim(kontekst.konto_biezace);
    const bool doku_n = text::upper(kontekst.doku) == "N";

    // One side of a line: off-balance or not, cash flag, leading account.
    auto strona = [&](const std::string& konto, Money kwota, Money& suma, Money& poza, Money& wiodaca) {
        if (puste(konto))
            return;
        // The answer is not used: an account that fails the check is still summed, classified by
        // the results the check left.
        sprawdzanie.Konto_OK(konto);
        (text::upper(w.Rodzaj_Konta) == "P" ? poza : suma) += kwota;
        if (w.Konto_Kasowe == "T")
            s.Konto_Kasowe = true;
        // The leading account is sought only among accounts beginning with "1". Type "Z" compares
        // the synthetic account and "A" the account with its code; with any other type both
        // leading sums stay zero.
        if (konto.starts_with('1')) {
            if ((kontekst.typ_konta_fin == "Z" && text::trim(w.Konto_Syntetyczne) == wiodace) ||
                (kontekst.typ_konta_fin == "A" && text::trim(w.Konto_Z_Kodem) == wiodace))
                wiodaca += kwota;
        }
    };

    for (const Linia_Dekretu& l : linie) {
        // Accounts on a line without an amount are not checked, so they cannot set Konto_Kasowe
        // either.
        if (l.kwota.is_zero())
            continue;
        strona(l.konwn, l.kwota, s.Wn, s.Poza_Wn, s.Wiodace_Wn);
        strona(l.konma, l.kwota, s.Ma, s.Poza_Ma, s.Wiodace_Ma);
        // Group sums: the amounts are exact hundredths, so rounding each line changes nothing.
        if (l.konwn.starts_with('4'))
            s.Gr4_Wn += l.kwota;
        else if (l.konwn.starts_with('5'))
            s.Gr5_Wn += l.kwota;
        if (l.konma.starts_with('4')) {
            if (doku_n || l.konma.starts_with("490"))
                s.Gr4_Ma += l.kwota;
        } else if (l.konma.starts_with('5')) {
            s.Gr5_Ma += l.kwota;
        }
        // Each line feeds at most one VAT sum. With 1000.00 on "300/01" and 230.00 on "300/99",
        // Podstawa_23 is 1000.00, Suma_VAT 230.00 and the difference 230.00 - 230.00 = 0.
        switch (Cel(l.konrv)) {
        case Cel_VAT::B23: s.Podstawa_23 += l.kwota; break;
        case Cel_VAT::B8: s.Podstawa_8 += l.kwota; break;
        case Cel_VAT::B5: s.Podstawa_5 += l.kwota; break;
        case Cel_VAT::B12: s.Podstawa_12 += l.kwota; break;
        case Cel_VAT::Suma: s.Suma_VAT += l.kwota; break;
        case Cel_VAT::Nic: break;
        }
    }
    // The rates apply to the summed bases, each product rounded once.
    s.Roznica_VAT = s.Suma_VAT - VAT_Od(s.Podstawa_23, 0.23L) - VAT_Od(s.Podstawa_8, 0.08L) -
                    VAT_Od(s.Podstawa_5, 0.05L) - VAT_Od(s.Podstawa_12, 0.12L);
    return s;
}

void Dekret::Nowy_Dekret(int ill)
{
    // A negative ILL gives an empty table; converted to size_t unchecked it would become a huge
    // count.
    linie_.assign(std::size_t(std::max(ill, 0)), Linia_Dekretu{});
    for (std::size_t i = 0; i < linie_.size(); ++i)
        linie_[i].lp = int(i) + 1;
    poza_.clear();
}

void Dekret::Wczytaj_Dekret(int ill, const std::vector<Zapis_Ksiegowy>& zapisy)
{
    Nowy_Dekret(ill);
    for (const Zapis_Ksiegowy& z : zapisy) {
        // With ILL 3, NUMPOZ 3 goes to index 2 and NUMPOZ 4 is kept aside. The test for at least 1
        // comes before the cast, since a negative number would turn into a large one.
        const bool w_tabeli = z.numpoz >= 1 && std::size_t(z.numpoz) <= linie_.size() &&
                              (z.strona == "W" || z.strona == "M" || z.strona == "V");
        if (!w_tabeli) {
            poza_.push_back(z);
            continue;
        }
        Linia_Dekretu& l = linie_[std::size_t(z.numpoz - 1)];
        // A line has a single amount, so each of its entries overwrites it and the last one read
        // stands.
        l.kwota = z.kwota;
        if (z.strona == "W") {
            l.konwn = z.konto;
            l.rozwn = !z.kworo.is_zero();
        } else if (z.strona == "M") {
            l.konma = z.konto;
            l.rozma = !z.kworo.is_zero();
        } else {
            l.konrv = z.konto;
        }
    }
}

void Dekret::Wczytaj_Dekret(db::Transaction& tr, int miesiac, std::int64_t numewi, int ill)
{
    Wczytaj_Dekret(ill, Czytaj_Zapisy(tr, miesiac, numewi));
}

void Dekret::Wyczysc_Linie(std::size_t indeks)
{
    // at() throws std::out_of_range for an index outside the table.
    Linia_Dekretu& l = linie_.at(indeks);
    l.konwn = l.konma = l.konrv = Puste_Konto();
    l.rozwn = l.rozma = false;
}

bool Dekret::Czy_Sa_Kwoty() const
{
    for (const Linia_Dekretu& l : linie_)
        if (!l.kwota.is_zero())
            return true;
    return false;
}

Sumy_Dekretu Dekret::Licz_Sumy(core::Sprawdzanie_Konta& sprawdzanie, const Kontekst_Sum& kontekst) const
{
    // The namespace is needed: inside the class the member name hides the free function.
    return registration::Licz_Sumy(linie_, sprawdzanie, kontekst);
}

bool Mozna_Zapisac(bool edycja, bool podglad, bool nie_zablokowany, const Sumy_Dekretu& sumy)
{
    return edycja && !podglad && nie_zablokowany && sumy.Zrownowazony();
}

std::string Normuj_Konto_Komorki(std::string_view konto, Kolumna_Dekretu kolumna)
{
    const std::string u = text::upper(konto);
    if (u.find('/') == std::string::npos)
        return text::fit(u, 25);
    // "201/7" is normalised to width 5 in the Wn or Ma column but to 2 in the VAT column. Leading
    // blanks are skipped so that they do not hide the "2".
    const int szerokosc = kolumna != Kolumna_Dekretu::VAT && text::trim_left(u).starts_with('2') ? 5 : 2;
    return core::Normuj_Konto(u, szerokosc);
}

bool Zmienia_Zapis_Rozliczony(const Zapis_Ksiegowy& zapisany, Money kwota_linii, std::string_view konto_linii)
{
    // Accounts are stored padded to 25 characters, so they are compared trimmed; padding alone is
    // no change.
    return zapisany.kwota != kwota_linii || text::trim(zapisany.konto) != text::trim(konto_linii);
}

bool Cofnij_Zmiane_Kwoty(const Linia_Dekretu& linia, Money zapamietana, Money nowa)
{
    return (linia.rozwn || linia.rozma) && !zapamietana.is_zero() && nowa != zapamietana;
}

const std::string Komunikat_Klawisza_Insert = std::string(33, ' ') +
                                              "UWAGA BŁĄD !!!!! ...\r"
                                              "\r"
                                              "Nacisnąłeś niepotrzebnie klawisz [INSERT].\r"
                                              "Nie wolno dodawać pustych linijek w Tablicy Dekretacyjnej.\r"
                                              "Liczba Porządkowa Dekretu [Lp] musi się zaczynać od numeru 1.\r"
                                              "\r"
                                              "Po przeczytaniu tego komunikatu naciśnij [OK] a następnie klawisz strzałki w dół.";

}  // namespace registration
