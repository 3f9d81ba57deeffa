/*
 * Sums the register rows exactly in Dodaj and rounds only in Licz, which turns the accumulators
 * and the user's choices into the declaration's lines. Rows must be added after a reset and before
 * Licz; Licz changes no state, so it can be repeated with other choices. Totals are added up from
 * the rounded positions, so they agree with the lines written above them.
 */
#include "vat/jpk_v7m_declaration.h"

#include "core/routines.h"

namespace vat {

using platform::Money;

namespace {

Money R(Money x)
{
    return core::Zaokraglij_0(x);
}

std::string P(int numer)
{
    return "P_" + std::to_string(numer);
}

}  // namespace

void Deklaracja_VAT7::Zeruj_Sumy_Deklaracji()
{
    // Only positions up to P_45 have an accumulator; the higher ones are derived in Licz.
    p_.fill(Money());
    netto_ = Money();
    podatek_ = Money();
}

void Deklaracja_VAT7::Dodaj(const Wiersz_V7M& w)
{
    if (w.FP())
        return;
    for (std::size_t i = 0; i < Kwoty_Sprzedazy.size(); ++i) {
        const Money m = w.sprzedaz[i];
        if (m == Money())
            continue;
        // The two exact sums serve Licz only as tests for zero; the amounts it writes come from
        // rounded positions.
        p_[std::size_t(Kwoty_Sprzedazy[i].numer)] += m;
        (Kwoty_Sprzedazy[i].podatek ? podatek_ : netto_) += m;
    }
    int netto = 0, vat = 0, korekta = 0;
    if (w.rodzaj == "I") {
        netto = 40, vat = 41, korekta = 44;
    } else if (w.rodzaj == "Z") {
        netto = 42, vat = 43, korekta = 45;
    } else {
        // A row of any other register kind contributes its sales amounts alone.
        return;
    }
    if (w.tvat1 + w.tvat3 != Money())
        p_[std::size_t(netto)] += w.tvat1;
    if (w.tvat2 + w.tvat4 != Money())
        p_[std::size_t(vat)] += w.tvat2;
    p_[std::size_t(korekta)] += w.tvat70;
}

Deklaracja_VAT7::Pozycje Deklaracja_VAT7::Licz(const Wybor_Deklaracji& wybor) const
{
    Pozycje wynik;
    auto& linie = wynik.linie;
    // Lines are appended as they are computed, so the order of the calls below is the order of the
    // elements.
    auto pisz = [&](int numer, Money kwota) { linie.emplace_back(P(numer), core::Liczba_Z_Kropka(kwota)); };
    if (wybor.zaokraglenie_1gr)
        wynik.bledy.emplace_back(Komunikat_Zaokraglenia_Deklaracji);

    // P_10 ... P_32, a pair of the schema written whole when either of its accumulators is not 0.
    Money netto, podatek;
    for (const Kwota_Sprzedazy& k : Kwoty_Sprzedazy) {
        const Money a = p_[std::size_t(k.numer)];
        const bool z_para = k.para != 0 && p_[std::size_t(k.para)] != Money();
        if (a == Money() && !z_para)
            continue;
        pisz(k.numer, R(a));
        (k.podatek ? podatek : netto) += R(a);
    }
    // The sum of rounded parts is written, not the rounded exact sum: two net positions of 10.40
    // give 10 + 10 = 20, not 21.
    if (netto_ != Money())
        pisz(37, netto);
    const Money td = podatek_ != Money() ? podatek : Money();
    pisz(38, td);
    if (wybor.nadwyzka != Money())
        pisz(39, R(wybor.nadwyzka));
    // The exact amounts are tested, so an accumulator of 0.30 still has its pair written, with the
    // value 0.
    for (int n : {40, 42}) {
        if (p_[std::size_t(n)] != Money() || p_[std::size_t(n + 1)] != Money()) {
            pisz(n, R(p_[std::size_t(n)]));
            pisz(n + 1, R(p_[std::size_t(n + 1)]));
        }
    }
    for (int n : {44, 45})
        if (p_[std::size_t(n)] != Money())
            pisz(n, R(p_[std::size_t(n)]));

    // Each part is rounded before adding, as in the lines above: 100.40 and 50.40 give 150, not
    // 151.
    const Money d = R(wybor.nadwyzka) + R(p_[41]) + R(p_[43]) + R(p_[44]) + R(p_[45]);
    if (d != Money())
        pisz(48, d);
    // With td = 500 and d = 800, P_51 is 0 and P_53 is 300; that 300 is then repeated in P_62 when
    // carried over, or in P_54 when refunded.
    const Money roznica = td - d;
    pisz(51, roznica > Money() ? roznica : Money());
    if (roznica < Money()) {
        const Money nadwyzka = d - td;
        pisz(53, nadwyzka);
        if (wybor.nadwyzka_podatku == Nadwyzka_Podatku::Przeniesienie) {
            pisz(62, nadwyzka);
        } else {
            pisz(54, nadwyzka);
            // A refund to the VAT account is marked by P_55 and ignores the chosen term; otherwise
            // exactly one of P_56, P_57 and P_58 is set.
            if (wybor.rachunek == Rachunek_Zwrotu::VAT_Podatnika)
                linie.emplace_back("P_55", "1");
            else
                linie.emplace_back(wybor.termin == Termin_Zwrotu::Dni_26   ? "P_56"
                                   : wybor.termin == Termin_Zwrotu::Dni_60 ? "P_57"
                                                                           : "P_58",
                                   "1");
        }
    }
    // A correction without a justification does not stop the calculation: P_ORDZU is left out and
    // the error list gets a line.
    if (wybor.cel == Cel_Zlozenia::Korekta) {
        if (wybor.uzasadnienie.empty())
            wynik.bledy.emplace_back(Komunikat_Braku_Uzasadnienia);
        else
            linie.emplace_back("P_ORDZU", wybor.uzasadnienie);
    }
    return wynik;
}

}  // namespace vat
