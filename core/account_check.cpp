/*
 * Decides whether an account number is valid by comparing its parts with dictionaries read from
 * the database into one in-memory snapshot. Otworz_Zapytania must succeed first; until then each
 * check throws, even for a blank account. A number is split at its first "/" and first "-", looked
 * up in the chart of accounts and, if its leading part has a structure, tested against the
 * positions that structure prescribes. The verdict is the return value; the message, description
 * and account attributes go into the shared `wyniki_`, which the next check overwrites.
 */
#include "core/account_check.h"

#include "core/routines.h"
#include "platform/text/text.h"

#include <QString>

#include <charconv>

namespace core {
namespace {

namespace text = platform::text;

// Account numbers are taken apart by character positions, so the work is done on code points.
std::u32string znaki(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU32String();
}

std::string utf8(std::u32string_view s)
{
    return QString::fromUcs4(s.data(), qsizetype(s.size())).toStdString();
}

// Trailing blanks do not count in keys, as in the database's comparison of CHAR values.
std::string klucz(std::string_view s)
{
    return text::trim_right(s);
}

std::string klucz(std::u32string_view s)
{
    return klucz(utf8(s));
}

// Part of s from index `od` (from 0), at most n characters, shorter at the end of s.
std::u32string wytnij(const std::u32string& s, std::size_t od, std::size_t n)
{
    // With "/" as the 25th character the start equals the length and the result is empty, where a
    // start further out would make substr throw.
    return od >= s.size() ? std::u32string() : s.substr(od, n);
}

// n characters of s from the 1-based position `od`; empty when any of them lies outside s: a
// structure's position of 0, below 0, NULL or beyond the account reads as a blank, and a cut part
// that reaches outside can match no classification.
std::optional<std::u32string> czesc(const std::u32string& s, std::optional<std::int64_t> od, std::size_t n)
{
    // Position 13 with 2 characters needs a length of at least 13 + 2 - 1 = 14. The test for
    // values below 1 must come first, because the cast to unsigned would turn a negative position
    // into a huge one.
    if (!od || *od < 1 || std::uint64_t(*od) + n - 1 > s.size())
        return std::nullopt;
    return s.substr(std::size_t(*od - 1), n);
}

// Gives the character just before a 1-based position: for 5 it is the fourth character, index 3.
// Position 1 has nothing before it and reads as a blank, which the caller treats as a missing
// separator.
char32_t znak_przed(const std::u32string& s, std::optional<std::int64_t> pozycja)
{
    if (!pozycja || *pozycja < 2 || std::uint64_t(*pozycja - 1) > s.size())
        return U' ';
    return s[std::size_t(*pozycja - 2)];
}

// A two-character code read as a whole number as the class library reads it: optional leading
// blanks and sign, then digits to the end; anything else reads 0.
std::int64_t jako_liczba(const std::u32string& kod)
{
    std::string s = utf8(kod);
    std::size_t p = s.find_first_not_of(' ');
    if (p == std::string::npos)
        return 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over here.
    if (s[p] == '+')
        ++p;
    std::int64_t n = 0;
    const auto [koniec, blad] = std::from_chars(s.data() + p, s.data() + s.size(), n);
    // The whole text must be consumed: "02" gives 2, while "2 " and "2A" give 0.
    if (blad != std::errc() || koniec != s.data() + s.size())
        return 0;
    return n;
}

// The account number taken apart as every check needs it.
struct Rozbior {
    std::u32string A;   // upper case, padded with blanks, 25 characters
    std::u32string K2;  // the 2 characters after the first "/" (two blanks without "/")
    std::u32string K5;  // the 5 characters after it
    std::u32string B;   // A before "/", padded to 25 (all of A without "/")
    std::u32string S;   // A before the first "-", at most 10 (empty without "-")
    std::size_t pozycja_ukosnika = 0;  // 1-based position of "/" in A, 0 without it
    bool kreska = false;               // A contains "-"
    // Compares by code points: two blanks or an empty K2, left by a "/" at the very end, mean no
    // code, and "02" means there is one.
    bool kod() const { return K2 > U"  "; }
};

// For "401-80-4210-01/02" the "/" is at position 15, K2 is "02", K5 is "02" with three blanks, B
// is "401-80-4210-01" padded to 25, and S is "401". This account serves as the example further
// down.
Rozbior rozbierz(std::string_view spr)
{
    Rozbior r;
    r.A = znaki(text::fit(text::upper(spr), 25));
    const std::size_t ukosnik = r.A.find(U'/');
    if (ukosnik == std::u32string::npos) {
        r.K2 = U"  ";
        r.K5 = U"     ";
        r.B = r.A;
    } else {
        r.pozycja_ukosnika = ukosnik + 1;
        r.K2 = wytnij(r.A, ukosnik + 1, 2);
        r.K5 = wytnij(r.A, ukosnik + 1, 5);
        r.B = r.A.substr(0, ukosnik);
        // The padding makes a position behind a short account read as blanks instead of falling
        // outside the string.
        r.B.resize(25, U' ');
    }
    const std::size_t kreska = r.A.find(U'-');
    r.kreska = kreska != std::u32string::npos;
    if (r.kreska)
        r.S = r.A.substr(0, std::min<std::size_t>(kreska, 10));
    return r;
}

bool jest_puste(std::string_view spr)
{
    return text::trim(spr).empty();
}

// Returns a pointer into the map, null when the key is absent. It is valid only while the snapshot
// it came from is held.
template <class Mapa, class Klucz>
const typename Mapa::mapped_type* znajdz(const Mapa& mapa, const Klucz& k)
{
    const auto it = mapa.find(k);
    return it == mapa.end() ? nullptr : &it->second;
}

const char* const Brak_Konta = "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!";
const char* const Nie_Rozrachunkowe = "Konto nie jest Kontem Rozrachunkowym ... !!!";
const char* const Brak_Analityki = "Brak Analityki do Rozrachunku ... !!!";
const char* const Brak_Kontrahenta = "Brak Kontrahenta w Kartotece Kontrahentów  ... !!!";
const char* const Zbedny_Uklad = "Zbędny Układ Kalkulacyjny ... !!!";
const char* const Brak_Ukladu = "Brak Układu Kalkulacyjnego ... !!!";
const char* const Bledny_Uklad = "Błędny układ kalkulacyjny... !!!";
const char* const Bledna_Struktura = "Błedna struktura Konta  ... !!!";
const char* const Brak_Separatora = "Błedna struktura Konta  ... brak znaku separatora [-] !!!";
const char* const Bledna_Klasyfikacja =
    "Błędna Klasyfikacja [Wydatków/Dochodów] Budżetowych, lub zła Struktura Konta  ... !!!";
const char* const Brak_Ukladu_RV = "Brak Układu Kalkulacyjnego dla Rejestru VAT ... !!!";
const char* const Brak_Rejestru_VAT = "Brak Rejestru VAT o takim symbolu w Kartotece Rejestrów VAT ... !!!";
const char* const Zly_Kod_RV = "Brak Układu Kalkulacyjnego o takim symbolu do Rejestru VAT  ... !!!";

// The layout codes a VAT register code may carry, each between "_" so that only whole codes match.
const std::string_view Kody_Ukladow_VAT =
    "_1_2_3_4_5_6_7_8_9_0_01_02_03_04_05_06_07_08_11_12_13_14_15_16_17_18_20_00_10_99_30_";

}  // namespace

// A logic_error, because it reports a wrong order of calls by the program and not a bad account.
Zapytania_Zamkniete::Zapytania_Zamkniete()
    : std::logic_error("Sprawdzenie konta przed otwarciem słowników (Otworz_Zapytania) ... !!!")
{
}

Sprawdzanie_Konta::Sprawdzanie_Konta(Wyniki_Konta& wyniki) : wyniki_(wyniki) {}

bool Sprawdzanie_Konta::Otworz_Zapytania(platform::db::Database& db)
{
    // The old snapshot goes first and the new one is stored only after the commit, so a failed
    // read leaves the checks closed, never working on stale or half-read dictionaries.
    migawka_.reset();
    Migawka m;
    try {
        platform::db::Transaction tr(db);
        auto trim = [](const platform::db::Field& f) { return f.is_null() ? std::string() : text::trim(f.text()); };
        // NULL stays distinct from 0 here; the rules that treat them alike say so with
        // value_or(0).
        auto liczba = [](const platform::db::Field& f) -> std::optional<std::int64_t> {
            if (f.is_null())
                return std::nullopt;
            return f.integer();
        };

        auto c = tr.query("select KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG from FJ_STRU order by KONTO");
        while (c.next()) {
            Struktura s{trim(c["KONTO"]), liczba(c["PO_ROZ"]), liczba(c["PO_PAR"]), liczba(c["PO_POZ"]),
                        liczba(c["PO_KRE"]), liczba(c["DLUG"]), trim(c["TYPS"])};
            // emplace keeps the first row of a repeated key. The key loses only its trailing
            // blanks, while the stored account is trimmed on both sides.
            m.struktury.emplace(klucz(c["KONTO"].text()), s);
        }
        c = tr.query("select KONTO, NAZWA, RODZAJ, NUMUKL, REJFIN from FJ_ZPLK order by KONTO");
        // A NULL NUMUKL becomes 0, which Konto_OK reads as an account that takes no layout code.
        while (c.next())
            m.plan.emplace(klucz(c["KONTO"].text()), Konto_Planu{trim(c["NAZWA"]), trim(c["RODZAJ"]), trim(c["REJFIN"]),
                                                         c["NUMUKL"].integer_or(0)});
        c = tr.query("select NUMER, POZYC, NAZWA from FJ_ZPUK order by NUMER, POZYC");
        while (c.next())
            m.uklady.emplace(std::pair(c["NUMER"].integer(), c["POZYC"].integer()), trim(c["NAZWA"]));
        // Expenditure and income classifications have the same columns, so one reader fills either
        // map. The ordered key of three parts also serves the lower_bound search in Konto_OK.
        auto klasyfikacja = [&](const char* sql, std::map<Klucz_Klasyfikacji, Klasyfikacja>& cel) {
            auto k = tr.query(sql);
            while (k.next())
                cel.emplace(Klucz_Klasyfikacji{trim(k["ROZDZ"]), trim(k["PARAG"]), trim(k["ANAL"])},
                            Klasyfikacja{trim(k["NAZWA1"]), trim(k["NAZWA2"])});
        };
        klasyfikacja("select ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2 from FJ_BWYD order by ROZDZ,PARAG,ANAL", m.wydatki);
        klasyfikacja("select ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2 from FJ_BDOC order by ROZDZ,PARAG,ANAL", m.dochody);
        c = tr.query("select KONTO, NAZWA from FJ_ROZR order by KONTO");
        while (c.next())
            m.kontrahenci.emplace(klucz(c["KONTO"].text()), trim(c["NAZWA"]));
        c = tr.query("select KONTO from FJ_REJV order by KONTO");
        while (c.next())
            m.rejestry_vat.insert(klucz(c["KONTO"].text()));
        c.close();
        tr.commit();
    } catch (const std::exception&) {
        // Rolled back by the transaction's destructor; the caller is told by the result only.
        return false;
    }
    migawka_ = std::move(m);
    return true;
}

void Sprawdzanie_Konta::Zamknij_Zapytania()
{
    migawka_.reset();
}

bool Sprawdzanie_Konta::Zapytania_Otwarte() const
{
    return migawka_.has_value();
}

const Sprawdzanie_Konta::Migawka& Sprawdzanie_Konta::migawka() const
{
    if (!migawka_)
        throw Zapytania_Zamkniete();
    return *migawka_;
}

const Sprawdzanie_Konta::Struktura* Sprawdzanie_Konta::Znajdz_Strukture(std::string_view syntetyczne) const
{
    const Migawka& m = migawka();
    const std::string k = klucz(syntetyczne);
    // The exact key is tried first because it is a direct map lookup; only a miss pays for the
    // scan that ignores case, which returns the first match in key order. The pointer is lost when
    // the snapshot is reopened or closed.
    if (const Struktura* s = znajdz(m.struktury, k))
        return s;
    for (const auto& [konto, s] : m.struktury)
        if (text::equal_ignoring_case(konto, k))
            return &s;
    return nullptr;
}

// Differs from zapisz_opis in also refreshing the copy when Kopiuj_Opis is set. Konto_OK uses the
// plain one for descriptions of accounts it refuses as incomplete, so these do not reach the copy.
void Sprawdzanie_Konta::ustaw_opis(std::string_view tekst)
{
    zapisz_opis(tekst);
    if (wyniki_.Kopiuj_Opis)
        wyniki_.Opis_Konta_Kopia = wyniki_.Opis_Konta;
}

void Sprawdzanie_Konta::zapisz_opis(std::string_view tekst)
{
    wyniki_.Opis_Konta = text::cut(tekst, 100);
}

void Sprawdzanie_Konta::dopisz_opis(std::string_view tekst)
{
    // Extends the description already there, so ustaw_opis must have stored the account's name
    // before. The 100-character limit applies again to the joined text.
    ustaw_opis(wyniki_.Opis_Konta + "-" + text::trim(tekst));
}

// Every check of a non-empty account starts from empty results, so that nothing of the account
// checked before survives a failed lookup. The registration's copy of the description is not a
// result of one check and stays.
void Sprawdzanie_Konta::wyczysc_wyniki(bool z_kontem_prostym)
{
    // The message is not cleared here: each check does that itself before testing for a blank
    // account.
    wyniki_.Opis_Konta.clear();
    wyniki_.Rodzaj_Konta.clear();
    wyniki_.Rejfin_Konta.clear();
    wyniki_.Konto_Syntetyczne.clear();
    wyniki_.Konto_Z_Kodem.clear();
    wyniki_.Konto_Kasowe.clear();
    wyniki_.Typ_Struktury.clear();
    if (z_kontem_prostym)
        wyniki_.Konto_Proste = false;
}

// Accounts starting with "2" are checked against contractors, others against layout codes; those
// with a structure then go on to the position and classification rules. A blank account is
// accepted and clears only the message, leaving the other results of the previous check.
bool Sprawdzanie_Konta::Konto_OK(std::string_view spr_wejscie)
{
    const Migawka& m = migawka();
    Wyniki_Konta& w = wyniki_;
    w.Komunikat_Konta.clear();
    if (jest_puste(spr_wejscie))
        return true;
    wyczysc_wyniki(false);

    std::string spr(spr_wejscie);
    // The second argument matches the part read after the "/": five characters (K5) for accounts
    // starting with "2", two (K2) for the rest.
    if (spr.find('/') != std::string::npos)
        spr = Normuj_Konto(spr, spr.front() == '2' ? 5 : 2);
    const Rozbior r = rozbierz(spr);
    // A structure is looked for only when there is a "-". Otherwise the account is flat, and
    // everything before the "/" is its key in the chart.
    const Struktura* struktura = r.kreska ? znajdz(m.struktury, klucz(r.S)) : nullptr;

    bool wynik = true;
    // Records a refusal without leaving. The result never returns to true, and when the check goes
    // on, a later refusal replaces the message of an earlier one.
    auto odmowa = [&](const char* komunikat) {
        wynik = false;
        w.Komunikat_Konta = komunikat;
    };
    // A lenient rule ends the check unless the caller only wants the description built.
    auto koniec_lagodny = [&] { return !w.Tryb_Opisu; };

    if (!r.A.empty() && r.A.front() == U'2') {
        const std::string c = struktura ? klucz(r.S) : klucz(r.B);
        const Konto_Planu* konto = znajdz(m.plan, c);
        if (!konto) {
            odmowa(Brak_Konta);
            return false;
        }
        w.Rodzaj_Konta = text::cut(konto->rodzaj, 1);
        ustaw_opis(konto->nazwa);
        const bool rozrachunkowe = konto->rodzaj == "R";
        // This refusal and the missing account above end the check even in Tryb_Opisu.
        if (!rozrachunkowe && r.kod()) {
            odmowa(Nie_Rozrachunkowe);
            return false;
        }
        if (!struktura) {
            if (rozrachunkowe && !r.kod()) {
                odmowa(Brak_Analityki);
                return false;
            }
            if (rozrachunkowe) {
                // A flat account is looked up whole, so "201/00015" must itself be a contractor
                // key. With a structure, "201-01/00015" is reduced to the same key, "201/00015",
                // further down.
                if (const std::string* nazwa = znajdz(m.kontrahenci, klucz(r.A)))
                    dopisz_opis(*nazwa);
                else
                    odmowa(Brak_Kontrahenta);
            }
            return wynik;
        }
        if (rozrachunkowe && !r.kod()) {
            odmowa(Brak_Analityki);
            if (koniec_lagodny())
                return false;
        }
        if (rozrachunkowe) {
            // A structured settlement account finds its contractor under the synthetic part alone.
            if (const std::string* nazwa = znajdz(m.kontrahenci, klucz(r.S + U"/" + r.K5))) {
                dopisz_opis(*nazwa);
            } else {
                odmowa(Brak_Kontrahenta);
                if (koniec_lagodny())
                    return false;
            }
        }
    } else {
        const std::string c = struktura ? klucz(r.S) : klucz(r.B);
        const Konto_Planu* konto = znajdz(m.plan, c);
        if (!konto) {
            odmowa(Brak_Konta);
            return false;
        }
        w.Rodzaj_Konta = text::cut(konto->rodzaj, 1);
        w.Rejfin_Konta = text::cut(konto->rejfin, 1);
        w.Konto_Syntetyczne = text::cut(c, 25);
        // The example account gives "401/02"; without a code the two blanks of K2 follow the "/".
        w.Konto_Z_Kodem = text::cut(text::trim(c) + "/" + utf8(r.K2), 25);
        ustaw_opis(konto->nazwa);
        if (c.starts_with('1') && (konto->rejfin == "Z" || konto->rejfin == "A"))
            w.Konto_Kasowe = "T";
        // NUMUKL decides whether a code may appear: 0 forbids it, and a positive number demands
        // one that is a position of that layout. Code "02" is read as 2 and looked up as the pair
        // of NUMUKL and 2.
        if (konto->numukl == 0 && r.kod()) {
            odmowa(Zbedny_Uklad);
            return false;
        }
        if (konto->numukl > 0) {
            const char* blad = nullptr;
            if (!r.kod()) {
                blad = Brak_Ukladu;
            } else if (const std::string* nazwa = znajdz(m.uklady, std::pair(konto->numukl, jako_liczba(r.K2)))) {
                dopisz_opis(*nazwa);
            } else {
                blad = Bledny_Uklad;
            }
            if (blad) {
                odmowa(blad);
                // A flat account has no further rules to run, so it ends here in either mode. A
                // structured one goes on in Tryb_Opisu to have its description completed.
                if (!struktura || koniec_lagodny())
                    return false;
            }
        }
        if (!struktura)
            return wynik;
    }

    // Structure rules: the positions of the "/" and of the classification parts.
    const std::int64_t ukosnik = std::int64_t(r.pozycja_ukosnika);
    // Both branches have returned for accounts without a structure, so the pointer is not null
    // from here on. PO_KRE must equal the position of the "/", 15 in the example; NULL or 0
    // demands an account without one.
    if (struktura->po_kre.value_or(0) != ukosnik) {
        odmowa(Bledna_Struktura);
        if (koniec_lagodny())
            return false;
    }
    w.Typ_Struktury = text::cut(struktura->typs, 1);
    for (const auto& pozycja : {struktura->po_roz, struktura->po_par, struktura->po_poz}) {
        // Each classification part must follow a "-". In the example they start at 5, 8 and 13, so
        // positions 4, 7 and 12 are tested.
        if (znak_przed(r.B, pozycja) != U'-') {
            odmowa(Brak_Separatora);
            if (koniec_lagodny())
                return false;
        }
    }

    // The structure's type picks the table. Any other type leaves it null, and the check then ends
    // with the classification refused.
    const std::map<Klucz_Klasyfikacji, Klasyfikacja>* tabela = struktura->typs == "W"   ? &m.wydatki
                                                              : struktura->typs == "D" ? &m.dochody
                                                                                       : nullptr;
    // The example yields "80", "4210" and "01". If one part reaches outside B, no lookup is made
    // at all.
    const auto R = czesc(r.B, struktura->po_roz, 2);
    const auto P = czesc(r.B, struktura->po_par, 4);
    const auto N = czesc(r.B, struktura->po_poz, 2);
    bool zgodna = false;
    if (tabela && R && P && N) {
        const std::string rozdzial = klucz(*R), paragraf = klucz(*P);
        const std::string opis = text::trim(w.Opis_Konta);
        if (const Klasyfikacja* k = znajdz(*tabela, Klucz_Klasyfikacji{rozdzial, paragraf, klucz(*N)})) {
            // The length is counted in A, so the "/" and the code belong to it: 17 in the example.
            // A DLUG of 0 or NULL accepts any length, and 17 accepts this one.
            const std::size_t dlugosc = text::length(text::trim_right(utf8(r.A)));
            const bool pelne = struktura->dlug.value_or(0) == 0 ||
                               std::int64_t(dlugosc) == struktura->dlug.value_or(0) ||
                               dlugosc == text::length(struktura->konto);
            const std::string pelny_opis = opis + "-" + k->nazwa1 + "-" + k->nazwa2;
            if (pelne) {
                ustaw_opis(pelny_opis);
                zgodna = true;
            } else {
                // The classification exists but the number is not of full length: the description
                // is kept for display, while `zgodna` stays false and the account is refused.
                zapisz_opis(pelny_opis);
            }
        } else {
            // The first position of the paragraph, as the ordered query finds it.
            const auto it = tabela->lower_bound(Klucz_Klasyfikacji{rozdzial, paragraf, ""});
            // lower_bound may land on the next paragraph or chapter, so both parts are compared
            // again. A match only adds a description; the account is still refused.
            if (it != tabela->end() && std::get<0>(it->first) == rozdzial && std::get<1>(it->first) == paragraf)
                zapisz_opis(opis + "-" + it->second.nazwa1);
        }
    }
    // Comes last, so it replaces the message of any refusal that Tryb_Opisu let pass.
    if (!zgodna)
        odmowa(Bledna_Klasyfikacja);
    return wynik;
}

// Classifies without judging: it returns true for any account and leaves the message empty. It
// does not normalise the part after the "/", and an account absent from the chart keeps cleared
// attributes, with only Konto_Proste set.
bool Sprawdzanie_Konta::Konto_OK_Zest(std::string_view spr)
{
    const Migawka& m = migawka();
    Wyniki_Konta& w = wyniki_;
    w.Komunikat_Konta.clear();
    if (jest_puste(spr))
        return true;
    wyczysc_wyniki(true);

    const Rozbior r = rozbierz(spr);
    const bool struktura = r.kreska && znajdz(m.struktury, klucz(r.S)) != nullptr;
    w.Konto_Proste = !struktura;
    const std::string c = struktura ? klucz(r.S) : klucz(r.B);
    const Konto_Planu* konto = znajdz(m.plan, c);
    if (!konto)
        return true;
    w.Rodzaj_Konta = text::cut(konto->rodzaj, 1);
    // A is padded, so it has a first character to test. Accounts starting with "2" get only their
    // kind.
    if (r.A.front() != U'2') {
        w.Rejfin_Konta = text::cut(konto->rejfin, 1);
        w.Konto_Syntetyczne = text::cut(c, 25);
        w.Konto_Z_Kodem = text::cut(text::trim(c) + "/" + utf8(r.K2), 25);
    }
    return true;
}

// Touches only the message, so the description and attributes of an earlier account check survive.
// The "/" is tested first, then the register before it, then the code after it.
bool Sprawdzanie_Konta::KontoRV_OK(std::string_view spr)
{
    const Migawka& m = migawka();
    Wyniki_Konta& w = wyniki_;
    w.Komunikat_Konta.clear();
    if (jest_puste(spr))
        return true;
    const std::u32string A = znaki(text::fit(text::upper(spr), 25));
    const std::size_t ukosnik = A.find(U'/');
    if (ukosnik == std::u32string::npos) {
        w.Komunikat_Konta = Brak_Ukladu_RV;
        return false;
    }
    if (!m.rejestry_vat.contains(klucz(A.substr(0, ukosnik)))) {
        w.Komunikat_Konta = Brak_Rejestru_VAT;
        return false;
    }
    // Only a whole listed code passes: an empty code or a piece such as "1_" is refused.
    const std::string kod = text::trim(utf8(wytnij(A, ukosnik + 1, 2)));
    if (Kody_Ukladow_VAT.find("_" + kod + "_") == std::string_view::npos) {
        w.Komunikat_Konta = Zly_Kod_RV;
        return false;
    }
    return true;
}

}  // namespace core
