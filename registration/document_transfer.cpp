/*
 * Gathers one transfer in Dane_Przelewu and turns it into a bank line or a stored package row.
 * Wpisz_Firme and Wpisz_Kontrahenta fill the two parties, while the document's own fields are set
 * by the caller. Both line builders and Dodaj_Do_Paczki take their text from the title methods, so
 * these must run on filled data. None of them calls Odmowa_Przelewu, so the caller has to ask it
 * first.
 */
#include "registration/document_transfer.h"

#include "core/bank_files.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/text/text.h"
#include "registration/registration_header.h"

namespace registration {

namespace text = platform::text;

std::string Dane_Przelewu::Tytul() const
{
    return text::trim(konto) + " " + Tytul_Bez_Konta();
}

std::string Dane_Przelewu::Tytul_Bez_Konta() const
{
    // With "FV", "12", "2024-05-10" and a blank description the result is "FV 12 2024-05-10 ",
    // ending in the blank of the empty part.
    return text::trim(typ) + " " + text::trim(numer) + " " + text::trim(data) + " " + text::trim(opis);
}

std::string Dane_Przelewu::Dzis() const
{
    return dzis.toString("yyyyMMdd").toStdString();
}

std::string Dane_Przelewu::Kwota() const
{
    return core::Liczba_Z_Kropka(kwota);
}

void Wpisz_Firme(Dane_Przelewu& d, const core::Stan_Wspolny& stan)
{
    d.nzwpe1 = stan.nzwpe1.str();
    d.nzwpe2 = stan.nzwpe2.str();
    d.adr1 = stan.adr1.str();
    d.adr2 = stan.adr2.str();
    d.bank1 = stan.bank1.str();
}

void Wpisz_Kontrahenta(Dane_Przelewu& d, const Kontrahent* k)
{
    // A null row clears all five payee fields, so nothing of an earlier contractor stays in `d`.
    d.nazwa = k ? k->nazwa : std::string();
    d.adres1 = k ? k->adr1 : std::string();
    d.adres2 = k ? k->adr2 : std::string();
    d.bank = k ? k->bank1 : std::string();
    d.rachunek = k ? k->bank2 : std::string();
}

std::string Odmowa_Przelewu(platform::Money kwota, bool walutowy)
{
    if (walutowy)
        return std::string(Komunikat_Przelewu_Walutowego);
    // Works on hundredths: 0.01 gives 1 and passes, while zero and negative sums are refused.
    if (kwota.hundredths() <= 0)
        return std::string(Komunikat_Kwoty_Przelewu);
    return {};
}

std::string Linia_VideoTel_Dokumentu(const Dane_Przelewu& d)
{
    core::Pola_VideoTel p;
    p.bank = d.bank;
    p.nazwa = d.nazwa;
    p.adres1 = d.adres1;
    p.adres2 = d.adres2;
    p.rachunek = d.rachunek;
    p.kwota = d.Kwota();
    // The firm's `bank1` is used as its account number, whereas Wpisz_Kontrahenta puts the
    // contractor's `bank1` into `bank` and takes the account from `bank2`.
    p.rachunek_zleceniodawcy = d.bank1;
    p.tytul = d.Tytul();
    p.nazwa_11 = text::trim(d.nazwa);
    p.nazwa_12 = text::trim(d.nazwa);
    return core::Linia_VideoTel(p);
}

std::string Linia_Wzoru_Dokumentu(const Dane_Przelewu& d)
{
    core::Pola_Wzoru p;
    p.data = d.Dzis();
    p.nazwa1 = text::trim(d.nzwpe1);
    p.nazwa2 = text::trim(d.nzwpe2);
    p.rachunek1 = text::trim(d.bank1);
    p.nazwa = text::trim(d.nazwa);
    p.adres1 = text::trim(d.adres1);
    p.adres2 = text::trim(d.adres2);
    p.rachunek2 = text::trim(d.rachunek);
    p.tytul = d.Tytul();
    p.kwota = d.Kwota();
    return core::Linia_Wzoru(p);
}

std::string Pytanie_Paczki(int paczka)
{
    return "Czy napewno chcesz wyeksportować bieżący Przelew do Paczki Nr " + std::to_string(paczka) + " ?";
}

int Dodaj_Do_Paczki(platform::db::Database& baza, int paczka, const Dane_Przelewu& d)
{
    // Trimming comes before cutting, so leading blanks do not use up the field's width.
    auto przyciete = [](std::string_view s, std::size_t n) { return text::cut(text::trim(s), n); };
    core::Przelew_Paczki t;
    t.nazwa1 = przyciete(d.nzwpe1, 60);
    t.adr11 = przyciete(d.adr1, 30);
    t.adr12 = przyciete(d.adr2, 30);
    t.bank11 = core::Spacje(40);
    t.bank12 = core::Usun_Spacje(d.bank1);
    // The contractor account goes in front of the name here, so the description below uses the
    // title without it.
    t.nazwa2 = text::trim(d.konto) + " " + text::trim(d.nazwa);
    t.adr21 = przyciete(d.adres1, 30);
    t.adr22 = przyciete(d.adres2, 30);
    t.bank21 = przyciete(d.bank, 30);
    t.bank22 = core::Usun_Spacje(d.rachunek);
    t.kwota = d.kwota;
    t.opis = d.Tytul_Bez_Konta() + std::string(Zastrzezenie_Zwrotu);
    // The number is returned only after the commit, so a caller never gets the number of a row
    // that was not stored.
    platform::db::Transaction tr(baza);
    const int numer = core::Dopisz_Przelew(tr, paczka, t, d.dzis);
    tr.commit();
    return numer;
}

}  // namespace registration
