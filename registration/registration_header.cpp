/*
 * Turns header field texts and database rows into the values the registration shows, and back into
 * numbers and dates. Numbering reads the last document of a month and derives the proposal from
 * it, while typed numbers, days and terms pass through one strict integer parser. Document types,
 * contractors and stored documents are looked up by keys brought to a fixed width and then copied
 * into plain structures. Nothing here writes to the database, and apart from the contractor check,
 * which opens its own transaction, the lookups run in the caller's.
 */
#include "registration/registration_header.h"

#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/document_save.h"
#include "registration/journal_list.h"

#include <QDate>

#include <charconv>

namespace registration {

namespace db = platform::db;
namespace text = platform::text;

namespace {

std::string Tekst_Pola(const db::Cursor& c, const char* kolumna)
{
    const db::Field f = c[kolumna];
    return f.is_null() ? std::string() : text::trim(f.text());
}

// Accepts a text only if all of it is an integer: "12a", "+5" and "1 2" are refused, "-3" and
// "007" pass. Blanks are not skipped, so callers trim first. A value too large for long long
// counts as unreadable.
std::optional<long long> Liczba(std::string_view s)
{
    long long v = 0;
    if (s.empty())
        return std::nullopt;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<QDate> Data(std::string_view tekst)
{
    return Sprawdz_Date(text::trim(tekst)).data;
}

}  // namespace

// ---- Numbering -------------------------------------------------------------------------------

Ostatni_Dokument Ostatni_Numer(db::Transaction& tr, int miesiac, std::string_view litera, std::string_view kontow)
{
    // The zeros stay when the month has no document of the journal, and Zaproponuj_Numer reads
    // them as "start from 1".
    Ostatni_Dokument o;
    // Both sort keys descend, so the first row has the highest number and, within it, the highest
    // position: 12/3 comes before 12/2 and 11/9.
    auto c = tr.query("select first 1 NUMDOK, NUMPOZ, DATDOK from " + core::Tabela_DOK(miesiac) +
                          " where TYPREJ = ? and KONTOW = ? order by NUMDOK desc, NUMPOZ desc",
                      {std::string(litera), text::fit(kontow, 25)});
    if (c.next()) {
        o.numdok = int(c["NUMDOK"].integer_or(0));
        o.numpoz = int(c["NUMPOZ"].integer_or(0));
        o.datdok = int(c["DATDOK"].integer_or(0));
    }
    return o;
}

// Last document 12/3 gives 12/4 in F, and number 12 gives 13 with position 0 elsewhere. With
// nothing stored, F starts at 1/1 and the others at 1 with position 0.
Propozycja_Numeru Zaproponuj_Numer(const Ostatni_Dokument& o, bool finansowy)
{
    Propozycja_Numeru p;
    if (finansowy) {
        p.numer = o.numdok == 0 ? 1 : o.numdok;
        p.pozycja = o.numpoz + 1;
    } else {
        p.numer = o.numdok + 1;
        p.pozycja = 0;
    }
    p.dzien = o.datdok == 0 ? 1 : o.datdok;
    return p;
}

// Works from the numbers passed in, without reading the table, so the abandoned number is skipped
// even though nothing was stored under it: 12/4 becomes 12/5 in F, and 12 becomes 13 elsewhere.
Propozycja_Numeru Nastepny_Po_Esc(int numer, int pozycja, bool finansowy)
{
    if (finansowy)
        return {numer, pozycja + 1};
    return {numer + 1, 0};
}

std::optional<int> Numer_Pola(std::string_view tekst)
{
    const auto n = Liczba(text::trim(tekst));
    // The upper limit of five digits also keeps the conversion to int below from losing anything.
    if (!n || *n < 1 || *n > 99999)
        return std::nullopt;
    return int(*n);
}

// ---- Caption ---------------------------------------------------------------------------------

std::string Tytul_Rejestracji(const core::Stan_Wspolny& stan, const Lista_Dziennikow& lista)
{
    const std::string litera = stan.Typ_Dziennika;
    const std::string nazwa = core::Nazwa_Dziennika(litera);
    // A letter without a journal name gives an empty caption, with no month either.
    if (nazwa.empty())
        return {};
    const bool podglad = stan.Tryb_Podgladu == "T";
    const bool z_kontem = litera == "F" || litera == "I";
    std::string t;
    if (z_kontem)
        t = "Dziennik " + text::trim(nazwa) + "  " + lista.Konto() + "-" + (podglad ? "TRYB PODGLĄDU" : lista.Nazwa());
    else
        t = "Dziennik " + text::fit(nazwa, 25) + (podglad ? "TRYB PODGLĄDU" : "");
    // The fixed width of 100 makes the month start at the same character position whatever the
    // length of the journal name, and it cuts a longer text instead of pushing the month away.
    return text::fit(t, 100) + core::Nazwa_Miesiaca(stan.Miesiac_Roboczy) + "20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

std::string Etykieta_Dnia(const core::Stan_Wspolny& stan)
{
    return "/" + core::Dwie_Cyfry(stan.Miesiac_Roboczy) + "/20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

std::string Napis_Raportu(std::string_view litera, std::string_view konto_biezace)
{
    if (litera != "F")
        return {};
    const std::string k = std::string(konto_biezace);
    // Account "100" gives the report caption and "130" the statement one. The length is tested
    // first because an account of one character has no second one to look at; it falls through to
    // the last caption.
    if (k.size() >= 2 && k[1] == '0')
        return "[F5]-Raport";
    if ((k.size() >= 2 && k[1] == '3') || k.starts_with("14"))
        return "[F5]-Wyciąg";
    // Any other leading account: the caption the window was designed with.
    return "[F5]-&Raport";
}

// ---- Header checks ---------------------------------------------------------------------------

std::string Sprawdz_Dzien(std::string_view tekst, int rok, int miesiac)
{
    const auto d = Liczba(text::trim(tekst));
    // The limit follows the month, so 31 is refused in April and 29 in February of a common year.
    // Blank text is refused too, as it does not read as a number.
    if (!d || *d < 1 || *d > core::Dni_Miesiaca(rok, miesiac))
        return "Błędna Data ... Sprawdź Datę ...";
    return {};
}

// 2024-01-31 with term 14 gives 2024-02-14. A negative term is accepted and gives a date before
// the document's.
std::string Termin_Platnosci(std::string_view dokdat, std::string_view terdni)
{
    const auto data = Data(dokdat);
    const auto dni = Liczba(text::trim(terdni));
    if (!data || !dni)
        return {};
    return data->addDays(*dni).toString("yyyy-MM-dd").toStdString();
}

// The reverse of Termin_Platnosci: 2024-01-31 to 2024-02-14 gives 14. The result is negative when
// the due date comes first.
std::optional<int> Dni_Terminu(std::string_view dokdat, std::string_view terdat)
{
    const auto od = Data(dokdat);
    const auto do_ = Data(terdat);
    if (!od || !do_)
        return std::nullopt;
    return int(od->daysTo(*do_));
}

// ---- Document types --------------------------------------------------------------------------

std::optional<Typ_Dokumentu> Znajdz_Typ(db::Transaction& tr, std::string_view kod)
{
    // A one-letter code gets a trailing blank, so "f" is looked up as "F ". The query upper-cases
    // the column as well, so a code stored in small letters is still found.
    const std::string klucz = text::fit(text::upper(text::trim(kod)), 2);
    auto c = tr.query("select * from FJ_TYPD where upper(OZNDO) = ?", {klucz});
    if (!c.next())
        return std::nullopt;
    Typ_Dokumentu t;
    t.ozndo = Tekst_Pola(c, "OZNDO");
    t.nazwa = Tekst_Pola(c, "NAZWA");
    t.numdo = text::upper(Tekst_Pola(c, "NUMDO"));
    t.termz = text::upper(Tekst_Pola(c, "TERMZ"));
    for (int i = 0; i < 6; ++i) {
        // The columns are numbered from 1 and the arrays from 0, so WZORWN1 lands in wzorwn[0].
        const std::string n = std::to_string(i + 1);
        auto jak_zapisane = [&](const std::string& k) {
            const db::Field f = c[k];
            return f.is_null() ? std::string() : f.text();
        };
        t.wzorwn[i] = jak_zapisane("WZORWN" + n);
        t.wzorma[i] = jak_zapisane("WZORMA" + n);
        t.wzorrv[i] = jak_zapisane("WZORRV" + n);
    }
    t.wzorrv7 = c["WZORRV7"].is_null() ? std::string() : c["WZORRV7"].text();
    return t;
}

void Wpisz_Wzorce(Dekret& dekret, const Typ_Dokumentu& typ)
{
    auto& linie = dekret.Linie();
    // The second bound matters for a table with fewer than six lines; the templates left over are
    // dropped.
    for (std::size_t i = 0; i < 6 && i < linie.size(); ++i) {
        linie[i].konwn = text::fit(typ.wzorwn[i], 25);
        linie[i].konma = text::fit(typ.wzorma[i], 25);
        linie[i].konrv = text::fit(typ.wzorrv[i], 25);
    }
}

std::string Numer_Z_Typu(const Typ_Dokumentu& typ)
{
    const std::string ostatni = text::trim(typ.wzorrv7);
    if (ostatni.empty())
        return "1";
    // "000123" gives "124", without the leading zeros. "12/2024" is cut to "12/202", which is not
    // a number, so the answer is "1".
    const auto n = Liczba(text::cut(ostatni, 6));
    if (!n)
        return "1";
    return std::to_string(*n + 1);
}

// ---- Contractor ------------------------------------------------------------------------------

std::optional<Kontrahent> Czytaj_Kontrahenta(db::Transaction& tr, std::string_view konto)
{
    auto c = tr.query("select KONTO, IDENT, NAZWA, ADR_1, ADR_2, BANK_2, BANK_1 from FJ_ROZR where KONTO = ?",
                      {text::fit(text::upper(text::trim(konto)), 25)});
    if (!c.next())
        return std::nullopt;
    // The values follow the field order of Kontrahent, where bank2 comes before bank1. All are
    // strings, so a swapped pair would still compile.
    return Kontrahent{Tekst_Pola(c, "KONTO"), Tekst_Pola(c, "IDENT"), Tekst_Pola(c, "NAZWA"),
                      Tekst_Pola(c, "ADR_1"), Tekst_Pola(c, "ADR_2"), Tekst_Pola(c, "BANK_2"),
                      Tekst_Pola(c, "BANK_1")};
}

// The tests run from cheap to costly, and each refusal returns before the database is read here.
// An empty message with an account but no dane means the check passed and the row was not found.
Wynik_Kontrahenta Sprawdz_Kontrahenta(std::string_view tekst, core::Sprawdzanie_Konta& sprawdzanie, db::Database& baza)
{
    Wynik_Kontrahenta w;
    const std::string konto = text::upper(text::trim(tekst));
    if (konto.empty())
        return w;
    if (!konto.starts_with('2')) {
        w.komunikat = Komunikat_Nie_Rozrachunkowe;
        return w;
    }
    if (!sprawdzanie.Konto_OK(konto)) {
        w.komunikat = Komunikat_Brak_Kontrahenta;
        return w;
    }
    // The account is normalised before the read, because the row is searched under that form and
    // not under the text as typed.
    w.konto = text::trim(core::Normuj_Konto(konto, 5));
    db::Transaction tr(baza);
    w.dane = Czytaj_Kontrahenta(tr, w.konto);
    tr.commit();
    return w;
}

// ---- A stored document -----------------------------------------------------------------------

Dokument_Zapisany Dokument_Z_Wiersza(const db::Cursor& c)
{
    Dokument_Zapisany d;
    d.numewi = c["NUMEWI"].integer();
    d.datdok = int(c["DATDOK"].integer_or(0));
    d.doktyp = Tekst_Pola(c, "DOKTYP");
    d.doknum = Tekst_Pola(c, "DOKNUM");
    // A missing date becomes an empty text, while a missing term below becomes "0".
    d.dokdat = c["DOKDAT"].is_null() ? std::string() : c["DOKDAT"].date().toString("yyyy-MM-dd").toStdString();
    d.terdni = c["TERDNI"].is_null() ? std::string("0") : std::to_string(c["TERDNI"].integer());
    d.terdat = c["TERDAT"].is_null() ? std::string() : c["TERDAT"].date().toString("yyyy-MM-dd").toStdString();
    d.opis1 = Tekst_Pola(c, "OPIS1");
    // Unlike the other texts, this one is handed over untrimmed, as stored.
    d.opis2 = core::Drugi_Opis(c["OPIS2"].is_null() ? std::string() : c["OPIS2"].text());
    d.k_kod = Tekst_Pola(c, "K_KOD");
    d.k_idn = Tekst_Pola(c, "K_IDN");
    d.k_naz = Tekst_Pola(c, "K_NAZ");
    d.k_ad1 = Tekst_Pola(c, "K_AD1");
    d.k_ad2 = Tekst_Pola(c, "K_AD2");
    d.kto = Tekst_Pola(c, "KTO");
    return d;
}

std::optional<Dokument_Zapisany> Czytaj_Dokument(db::Transaction& tr, int miesiac, std::string_view litera,
                                                 std::string_view kontow, int numdok, int numpoz)
{
    // Journal, account, number and position together pick the document. Outside F the position
    // must be passed as 0, the value the numbering gives there.
    auto c = tr.query("select * from " + core::Tabela_DOK(miesiac) +
                          " where TYPREJ = ? and KONTOW = ? and NUMDOK = ? and NUMPOZ = ?",
                      {std::string(litera), text::fit(kontow, 25), numdok, numpoz});
    if (!c.next())
        return std::nullopt;
    return Dokument_Z_Wiersza(c);
}

}  // namespace registration
