/*
 * Saves, corrects or deletes one document of a journal together with its entries and the account
 * turnovers. Zapisz is the dialogue: it runs the checks, shows refusals, asks the user and then
 * calls Zapisz_Transakcje, which writes everything in one transaction and repeats it on a
 * conflict. A document with amounts is inserted or updated; a loaded one without amounts is
 * deleted. Turnover differences are gathered in one Zmiany_Obrotow while entries are written and
 * applied at the end of the same transaction. Both stages normalise the lines through Przygotuj,
 * so they judge the same accounts.
 */
#include "registration/document_save.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <QString>

#include <algorithm>
#include <random>
#include <thread>

namespace registration {
namespace {

// The pause before run przebieg + 1 (przebieg >= 2 runs already failed on a conflict): random up
// to przerwa x 2^(przebieg - 2), at most 8 x przerwa.
std::chrono::milliseconds Przerwa_Przed_Przebiegiem(int przebieg, std::chrono::milliseconds przerwa)
{
    // One generator per thread, seeded once from the random device, so programs that collided are
    // unlikely to wait equally long and collide again.
    thread_local std::minstd_rand los{std::random_device{}()};
    // With a przerwa of 50 ms the upper limit is 50 ms for przebieg 2, then 100, 200 and 400 ms
    // from przebieg 5 on. A przebieg below 2 would make the shift count negative, so the caller
    // must not pass one.
    const long long gora = przerwa.count() << std::min(przebieg - 2, 3);
    if (gora <= 0)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(std::uniform_int_distribution<long long>(0, gora)(los));
}

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

// The three sides of a line in the order they are written. "W" and "M" entries count in the
// turnovers; both writing loops skip that part for "V".
constexpr std::string_view Strony[] = {"W", "M", "V"};

// A whole number as the class library reads one: an optional sign and digits, nothing else.
std::optional<long long> Liczba(std::string_view s)
{
    const std::string t(s);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    // An empty text or a lone sign is no number. The limit of 18 digits keeps std::stoll within
    // its range, so it cannot throw on a long text.
    if (i == t.size() || t.size() - i > 18)
        return std::nullopt;
    for (std::size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9')
            return std::nullopt;
    return std::stoll(t);
}

// Characters od..od+n-1 (1-based) of a text.
std::string Znaki(std::string_view s, std::size_t od, std::size_t n)
{
    // Positions count code points, not bytes, so a Polish letter takes one place although UTF-8
    // stores it in two bytes. A start past the end gives an empty text, and a length running past
    // the end gives what is left.
    const std::u32string u = QString::fromUtf8(s.data(), qsizetype(s.size())).toStdU32String();
    if (od < 1 || od > u.size())
        return {};
    const std::u32string c = u.substr(od - 1, n);
    return QString::fromUcs4(c.data(), qsizetype(c.size())).toStdString();
}

Rezultat_Zapisu Rezultat(Wynik_Zapisu wynik, std::string komunikat)
{
    Rezultat_Zapisu r;
    r.wynik = wynik;
    r.komunikat = std::move(komunikat);
    return r;
}

// Accounts are padded to 25, so one made of blanks counts as no account.
bool puste(std::string_view konto)
{
    return text::trim(konto).empty();
}

// The lines as they are written: accounts upper-cased and padded to 25, and a line without an
// amount emptied of its accounts (it leaves no entries).
std::vector<Linia_Dekretu> Przygotuj(const std::vector<Linia_Dekretu>& linie)
{
    std::vector<Linia_Dekretu> wynik = linie;
    for (Linia_Dekretu& l : wynik) {
        if (l.kwota.is_zero()) {
            l.konwn = l.konma = l.konrv = Puste_Konto();
            l.rozwn = l.rozma = false;
            continue;
        }
        for (std::string* k : {&l.konwn, &l.konma, &l.konrv})
            *k = text::fit(text::upper(*k), 25);
    }
    return wynik;
}

bool Czy_Sa_Kwoty(const std::vector<Linia_Dekretu>& linie)
{
    for (const Linia_Dekretu& l : linie)
        if (!l.kwota.is_zero())
            return true;
    return false;
}

// Any side other than "W" and "M" selects the VAT account. The result refers into the line and
// must not outlive it.
const std::string& Konto_Strony(const Linia_Dekretu& l, std::string_view strona)
{
    return strona == "W" ? l.konwn : strona == "M" ? l.konma : l.konrv;
}

// A settled entry survives the save only with its account and amount unchanged.
bool Rozliczony_Zachowany(const Zapis_Ksiegowy& z, std::string_view konto, Money kwota)
{
    // A blank account means the entry would be deleted, which is a change even when the amount is
    // the same.
    return !puste(konto) && !Zmienia_Zapis_Rozliczony(z, kwota, konto);
}

// The stored header of a loaded document, read inside the save's transaction.
struct Naglowek_Zapisany {
    std::string typrej, kontow;
    int numdok = 0, numpoz = 0, datdok = 0;
    core::Drugi_Opis opis2;
};

// Gives nothing when the document's row is gone, for example deleted by another program; callers
// turn that into an error. A NULL in OPIS2 reads as an empty text and a NULL DATDOK as 0.
std::optional<Naglowek_Zapisany> Czytaj_Naglowek(db::Transaction& tr, int miesiac, std::int64_t numewi)
{
    auto c = tr.query("select TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, OPIS2 from " + core::Tabela_DOK(miesiac) +
                          " where NUMEWI = ?",
                      {numewi});
    if (!c.next())
        return std::nullopt;
    return Naglowek_Zapisany{c["TYPREJ"].text(), c["KONTOW"].text(), int(c["NUMDOK"].integer()),
                             int(c["NUMPOZ"].integer()), int(c["DATDOK"].integer_or(0)),
                             core::Drugi_Opis(c["OPIS2"].is_null() ? std::string() : c["OPIS2"].text())};
}

}  // namespace

// A refusal met inside the transaction: it ends the transaction by rolling it back.
struct Zapis_Dokumentu::Odmowa : core::Blad {
    // The base is initialised before the member, so the text is still whole when it is passed to
    // core::Blad and is moved only afterwards.
    explicit Odmowa(std::string komunikat) : core::Blad(komunikat), komunikat(std::move(komunikat)) {}
    std::string komunikat;
};

// ---- Messages -----------------------------------------------------------------------------------

std::string Komunikat_Ksiegi_Zamkniete(std::string_view d2)
{
    return "Uwaga , Program Ksiegowy MOXO został zamknięty w dniu " + text::trim(d2) + "\rBrak możliwości zapisu !!!";
}

std::string Komunikat_Brak_Ksiegowan_Wiodacych(std::string_view konto_biezace)
{
    return "Uwaga , Brak księgowań na końcie wiodącym " + text::fit(konto_biezace, 25);
}

std::string Komunikat_Konto_Finansowe(std::string_view litera)
{
    return "Uwaga , Konto zespołu 1 należy do Kont Finansowych, jego miejsce jest więc w Dzienniku Finansowym, w "
           "Banku lub w Kasie, nie zaś w Dzienniku " +
           text::fit(core::Nazwa_Dziennika(litera), 25);
}

std::string Komunikat_Bledne_Konto(int lp, std::string_view komunikat_konta)
{
    return "Błędne konto w linii " + std::to_string(lp) + " ... !!!\r" + std::string(komunikat_konta);
}

std::string Komunikat_Dokument_Istnieje(std::string_view litera, int numdok, int numpoz)
{
    // In journal F a number covers several positions, so document 12 at position 3 shows as 12/3;
    // in other journals it shows as 12.
    std::string numer = std::to_string(numdok);
    if (litera == "F")
        numer += "/" + std::to_string(numpoz);
    return "Dokument o numerze " + numer + " już istnieje w tym dzienniku ... !!!";
}

std::string Komunikat_Niezapisany(std::string_view przyczyna)
{
    return "Dokument nie został zapisany ... !!!\r" + std::string(przyczyna);
}

// ---- Header -------------------------------------------------------------------------------------

Sprawdzenie_Daty Sprawdz_Date(std::string_view tekst)
{
    // Year, month and day are taken by position, 1-4, 6-7 and 9-10, and the characters between
    // them are not examined. The order matters because the day's limit needs a valid year and
    // month: 2024-02-30 passes the first two checks and is refused at the day.
    const auto rok = Liczba(Znaki(tekst, 1, 4));
    if (!rok || *rok < 1995)
        return {std::nullopt, std::string(Komunikat_Zly_Rok)};
    const auto miesiac = Liczba(Znaki(tekst, 6, 2));
    if (!miesiac || *miesiac < 1 || *miesiac > 12)
        return {std::nullopt, std::string(Komunikat_Zly_Miesiac)};
    const auto dzien = Liczba(Znaki(tekst, 9, 2));
    if (!dzien || *dzien < 1 || *dzien > core::Dni_Miesiaca(int(*rok), int(*miesiac)))
        return {std::nullopt, std::string(Komunikat_Zly_Dzien)};
    return {QDate(int(*rok), int(*miesiac), int(*dzien)), {}};
}

Sprawdzenie_Naglowka Sprawdz_Naglowek(const Naglowek_Dokumentu& n, int rok, int miesiac)
{
    Naglowek_Bazy h;
    // datdok is only a day number within the accounting month, so it is checked against that
    // month's length, while dokdat is a full date that may lie outside the month.
    const auto dzien = Liczba(text::trim(n.dzien));
    if (!dzien || *dzien < 1 || *dzien > core::Dni_Miesiaca(rok, miesiac))
        return {std::nullopt, "Błędna Data ... Sprawdź Datę ..."};
    h.datdok = int(*dzien);
    const auto dokdat = Sprawdz_Date(n.dokdat);
    if (!dokdat.data)
        return {std::nullopt, dokdat.komunikat};
    h.dokdat = *dokdat.data;
    const auto terdni = Liczba(text::trim(n.terdni));
    if (!terdni || *terdni < 0 || *terdni > 9999)
        return {std::nullopt, "Błędny Termin płatności ... Sprawdź liczbę dni ..."};
    h.terdni = int(*terdni);
    // The due date is optional: a blank field skips the check and leaves h.terdat as Naglowek_Bazy
    // initialises it. A field with any text must be a valid date.
    if (!text::trim(n.terdat).empty()) {
        const auto terdat = Sprawdz_Date(n.terdat);
        if (!terdat.data)
            return {std::nullopt, terdat.komunikat};
        h.terdat = *terdat.data;
    }
    return {h, {}};
}

// ---- The save -----------------------------------------------------------------------------------

Parametry_Zapisu Parametry_Zapisu::Z_Stanu(const core::Stan_Wspolny& stan)
{
    // Gathers the settings of one save from the shared state. The number of runs and the pause
    // between them are not taken from there, so proby and przerwa keep their defaults.
    Parametry_Zapisu p;
    p.litera = stan.Typ_Dziennika;
    p.kontow = stan.Konto_Biezace;
    p.typ_konta_fin = stan.Typ_Konta_Fin;
    p.miesiac = stan.Miesiac_Roboczy;
    p.rok = stan.Rok_Ksiegowy;
    p.d2 = stan.Setup.d2;
    p.miesiac_otwarty = stan.Miesiac_Otwarty;
    p.podglad = stan.Tryb_Podgladu == "T";
    p.z4i5 = stan.z4i5;
    p.doku = stan.Doku;
    p.obro = stan.Obro;
    p.operator_nazwa = stan.Nazwa_Operatora;
    return p;
}

Zapis_Dokumentu::Zapis_Dokumentu(db::Database& baza, core::Sprawdzanie_Konta& sprawdzanie, Parametry_Zapisu parametry)
    : baza_(baza), sprawdzanie_(sprawdzanie), p_(std::move(parametry))
{
}

void Zapis_Dokumentu::Dzwiek() const
{
    if (p_.obro != "T")
        core::Odtworz_Dzwiek("mail.wav");
}

Rezultat_Zapisu Zapis_Dokumentu::Odmow(std::string komunikat, bool dzwiek)
{
    // The message is shown before it is moved into the result; the other way round the window
    // could be empty.
    if (dzwiek)
        Dzwiek();
    core::Pokaz_Informacje(komunikat);
    return Rezultat(Wynik_Zapisu::Odmowa, std::move(komunikat));
}

Rezultat_Zapisu Zapis_Dokumentu::Zapisz(const Dokument_Do_Zapisu& d, Stan_Edycji stan, const Postep_Zapisu& postep)
{
    // A non-blank d2 is the closing date of the books and stops the save before anything is read
    // or computed.
    if (!text::trim(p_.d2).empty())
        return Odmow(Komunikat_Ksiegi_Zamkniete(p_.d2), false);
    if (!p_.miesiac_otwarty)
        return Odmow(std::string(Komunikat_Tryb_Podgladu), true);
    // The account queries must be open before Licz_Sumy and the account checks below use them.
    // They are opened on first need and left open for later saves.
    if (!sprawdzanie_.Zapytania_Otwarte() && !sprawdzanie_.Otworz_Zapytania(baza_)) {
        Rezultat_Zapisu r = Rezultat(Wynik_Zapisu::Blad, Komunikat_Niezapisany("Nie można odczytać słowników kont ... !!!"));
        core::Pokaz_Blad(r.komunikat);
        return r;
    }

    // The sums are computed here from the lines being saved, never taken from the window: an
    // amount changed just before F8 must not let an unbalanced document through.
    const std::vector<Linia_Dekretu> linie = Przygotuj(d.linie);
    const Sumy_Dekretu sumy = Licz_Sumy(linie, sprawdzanie_, {p_.typ_konta_fin, p_.kontow, p_.doku});
    // Not being allowed to save is answered with a default result and no message from here.
    if (!Mozna_Zapisac(stan.edycja, p_.podglad, stan.mozna_zapisac, sumy))
        return {};

    try {
        // A refusal from these checks is shown without a sound. An exception, such as a failed
        // read, is reported as an error instead, and nothing has been written in either case.
        if (const auto odmowa = Sprawdz_Przed_Pytaniem(d, linie))
            return Odmow(*odmowa, false);
    } catch (const std::exception& e) {
        Rezultat_Zapisu r = Rezultat(Wynik_Zapisu::Blad, Komunikat_Niezapisany(e.what()));
        core::Pokaz_Blad(r.komunikat);
        return r;
    }

    // This is a warning only: the save goes on after it. Debit and credit are added within a group
    // before comparing, so 100 + 0 in group 5 against 80 + 20 in group 4 raises nothing.
    if (text::upper(p_.z4i5) == "T" && sumy.Gr5_Wn + sumy.Gr5_Ma != sumy.Gr4_Wn + sumy.Gr4_Ma) {
        Dzwiek();
        core::Pokaz_Informacje(Komunikat_Roznica_Zespolow);
    }
    // A document in journal F must touch its leading account. One whose sums are all zero is let
    // through, since emptying a loaded document is how it gets deleted.
    if (p_.litera == "F" && sumy.Wiodace_Wn.is_zero() && sumy.Wiodace_Ma.is_zero() &&
        !(sumy.Wn.is_zero() && sumy.Ma.is_zero()))
        return Odmow(Komunikat_Brak_Ksiegowan_Wiodacych(p_.kontow), true);
    if (p_.litera != "F" && sumy.Konto_Kasowe)
        return Odmow(Komunikat_Konto_Finansowe(p_.litera), true);
    // The VAT condition gives only a sound and does not stop the save.
    if (sumy.VAT_Czerwony())
        Dzwiek();

    // The transaction of the earlier checks has ended by now, so none of this method's own is held
    // while the user thinks. Rows may change meanwhile, which is why the writing stage reads the
    // stored state again.
    if (!core::Zapytaj(Pytanie_Zapisu, Tytul_Pytania))
        return {};

    Rezultat_Zapisu r = Zapisz_Transakcje(d, postep);
    // Messages wait until the transaction is over, so an open window does not keep rows locked.
    if (r.wynik == Wynik_Zapisu::Odmowa)
        core::Pokaz_Informacje(r.komunikat);
    else if (r.wynik == Wynik_Zapisu::Blad)
        core::Pokaz_Blad(r.komunikat);
    return r;
}

std::optional<std::string> Zapis_Dokumentu::Sprawdz_Przed_Pytaniem(const Dokument_Do_Zapisu& d,
                                                                   const std::vector<Linia_Dekretu>& linie)
{
    // Every account of a line with an amount, whatever filled it in.
    const core::Wyniki_Konta& w = sprawdzanie_.Wyniki();
    // w refers to the checker's own results, so the text must be read right after the check that
    // failed, before another check runs. VAT accounts go through KontoRV_OK, the other two through
    // Konto_OK.
    for (const Linia_Dekretu& l : linie) {
        if (l.kwota.is_zero())
            continue;
        for (const std::string* konto : {&l.konwn, &l.konma})
            if (!puste(*konto) && !sprawdzanie_.Konto_OK(*konto))
                return Komunikat_Bledne_Konto(l.lp, w.Komunikat_Konta);
        if (!puste(l.konrv) && !sprawdzanie_.KontoRV_OK(l.konrv))
            return Komunikat_Bledne_Konto(l.lp, w.Komunikat_Konta);
    }

    const bool kwoty = Czy_Sa_Kwoty(linie);
    {
        db::Transaction tr(baza_);
        if (d.numewi) {
            // Settled entries keep their account and amount and are never deleted, whatever
            // wrote the lines (the invoice payment fills them without the window's protection).
            for (const Zapis_Ksiegowy& z : Czytaj_Zapisy(tr, p_.miesiac, *d.numewi)) {
                // A non-zero kworo marks an entry as settled; the others may be changed freely.
                if (z.kworo.is_zero())
                    continue;
                const Linia_Dekretu* linia = nullptr;
                // An entry belongs to the line whose lp equals its numpoz, not to the line at that
                // index.
                for (const Linia_Dekretu& l : linie)
                    if (l.lp == z.numpoz)
                        linia = &l;
                if (kwoty && !linia)
                    continue;  // beyond the table: a correction leaves it as it is
                // Without amounts the document is about to be deleted, so any settled entry
                // refuses the save. That condition comes first because linia may be null then;
                // with amounts, a missing line was already skipped above.
                if (!kwoty || !Rozliczony_Zachowany(z, Konto_Strony(*linia, z.strona), linia->kwota))
                    return std::string(Komunikat_Zapis_Rozliczony);
            }
        } else if (kwoty) {
            const int numpoz = p_.litera == "F" ? d.naglowek.numpoz : 0;
            // This early look spares the user the question for a number already taken. Another
            // program can still take the number afterwards; the unique key then refuses the insert
            // in Wstaw_Naglowek.
            auto c = tr.query("select NUMEWI from " + core::Tabela_DOK(p_.miesiac) +
                                  " where TYPREJ = ? and KONTOW = ? and NUMDOK = ? and NUMPOZ = ?",
                              {p_.litera, text::fit(p_.kontow, 25), d.naglowek.numdok, numpoz});
            if (c.next())
                return Komunikat_Dokument_Istnieje(p_.litera, d.naglowek.numdok, numpoz);
        }
        tr.commit();
    }

    // An empty text from Sprawdz_Kurs means the rate is usable. It is checked before the header
    // fields, so its message comes first when both are wrong.
    if (std::string k = d.naglowek.opis2.Sprawdz_Kurs(); !k.empty())
        return k;
    if (auto h = Sprawdz_Naglowek(d.naglowek, p_.rok, p_.miesiac); !h.naglowek)
        return h.komunikat;
    return std::nullopt;
}

Rezultat_Zapisu Zapis_Dokumentu::Zapisz_Transakcje(const Dokument_Do_Zapisu& d, const Postep_Zapisu& postep)
{
    const Naglowek_Dokumentu& n = d.naglowek;
    const std::vector<Linia_Dekretu> linie = Przygotuj(d.linie);
    const bool kwoty = Czy_Sa_Kwoty(linie);

    // Both checks that need no database come before the transaction, so bad input is refused with
    // no run started and przebiegi left untouched.
    const auto nowy = Dokument_Obrotow_Z(p_.litera, text::fit(p_.kontow, 25), n.opis2);
    if (!nowy)
        return Rezultat(Wynik_Zapisu::Odmowa, n.opis2.Sprawdz_Kurs());
    const auto h = Sprawdz_Naglowek(n, p_.rok, p_.miesiac);
    if (!h.naglowek)
        return Rezultat(Wynik_Zapisu::Odmowa, h.komunikat);

    Rezultat_Zapisu zapisany;
    // Counts the runs started, including failed ones, and is returned with success and failure
    // alike.
    int przebieg = 0;
    try {
        if (!sprawdzanie_.Zapytania_Otwarte() && !sprawdzanie_.Otworz_Zapytania(baza_))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
        const std::string dok = core::Tabela_DOK(p_.miesiac);
        const std::string zap = core::Tabela_ZAP(p_.miesiac);
        const int numpoz = p_.litera == "F" ? n.numpoz : 0;
        Zmiany_Obrotow zmiany;

        // The body may run several times, so it must rebuild everything it changes outside itself.
        // A proby of zero or less still gives one run.
        db::retry_on_conflict(baza_, std::max(p_.proby, 1), [&](db::Transaction& tr) {
            // przebieg still holds the number of earlier runs here: 0 and 1 for the first two,
            // which start at once. The third is the first to wait.
            if (przebieg > 1)
                std::this_thread::sleep_for(Przerwa_Przed_Przebiegiem(przebieg, p_.przerwa));
            ++przebieg;
            // Without this, turnover changes gathered by a rolled-back run would be added a second
            // time.
            zmiany.Wyczysc();
            Rezultat_Zapisu w = Rezultat(Wynik_Zapisu::Zapisany, {});

            // The old state comes from the stored rows of this transaction, never from the window.
            std::optional<Naglowek_Zapisany> stary;
            if (d.numewi) {
                stary = Czytaj_Naglowek(tr, p_.miesiac, *d.numewi);
                if (!stary)
                    throw core::Blad("Dokumentu nie ma już w dzienniku ... !!!");
            }
            // dok_stary describes the document as stored and dok_nowy as it will be. Old turnovers
            // must be withdrawn at the stored rate, new ones added at the new rate. For a new
            // document dok_stary is just a filler and is not used.
            std::optional<Dokument_Obrotow> dok_stary = nowy;
            Dokument_Obrotow dok_nowy = *nowy;
            if (stary) {
                dok_stary = Dokument_Obrotow_Z(stary->typrej, stary->kontow, stary->opis2);
                if (!dok_stary)
                    throw core::Blad(stary->opis2.Sprawdz_Kurs());
                // A correction keeps the stored letter and leading account, so its turnovers are
                // computed under the key the row really has, even if the window now stands on
                // another account.
                dok_nowy.typrej = stary->typrej;
                dok_nowy.kontow = stary->kontow;
            }

            const Naglowek_Bazy& hb = *h.naglowek;
            // Four cases follow: with amounts a new document is inserted and a loaded one updated;
            // without amounts a loaded one is deleted, and a new one writes no document or entries
            // and only moves the numbering on.
            if (kwoty) {
                std::int64_t numewi = 0;
                if (!stary) {
                    numewi = Wstaw_Dokument(tr, d, zmiany, postep);
                    w.nowy = true;
                } else {
                    // The document is addressed by its evidence number; its key stays as stored.
                    numewi = *d.numewi;
                    const db::Params p = {hb.datdok, n.doktyp, n.doknum, hb.dokdat, n.k_kod, n.k_idn, n.k_naz,
                                          n.k_ad1, n.k_ad2, hb.terdni, hb.terdat, n.opis1, n.opis2.Tekst(),
                                          text::cut(p_.operator_nazwa, 40), numewi};
                    tr.execute("update " + dok +
                                   " set DATDOK = ?, DOKTYP = ?, DOKNUM = ?, DOKDAT = ?, K_KOD = ?, K_IDN = ?, "
                                   "K_NAZ = ?, K_AD1 = ?, K_AD2 = ?, TERDNI = ?, TERDAT = ?, OPIS1 = ?, OPIS2 = ?, "
                                   "KTO = ? where NUMEWI = ?",
                               p);
                    Zapisz_Zapisy(tr, numewi, linie, dok_nowy, *dok_stary, zmiany, postep);
                }
                // The day and number handed back come from the stored row, because an update does
                // not write the number fields and the window may show other values.
                const auto zapisany_naglowek = Czytaj_Naglowek(tr, p_.miesiac, numewi);
                if (!zapisany_naglowek)
                    throw core::Blad("Dokumentu nie ma już w dzienniku ... !!!");
                w.numewi = numewi;
                w.dzien = zapisany_naglowek->datdok;
                w.nastepny_numer = zapisany_naglowek->numdok;
                w.nastepna_pozycja = zapisany_naglowek->numpoz;
            } else if (stary) {
                // Przygotuj has blanked the accounts of lines without amounts, so this call
                // deletes the entries of the lines shown and withdraws their turnovers. The loop
                // after it therefore meets only what is left.
                Zapisz_Zapisy(tr, *d.numewi, linie, dok_nowy, *dok_stary, zmiany, postep);
                // Entries the table does not show (beyond ILL) go with their document, and so do
                // their turnovers: no entry may outlive its header.
                for (const Zapis_Ksiegowy& z : Czytaj_Zapisy(tr, p_.miesiac, *d.numewi)) {
                    if (!z.kworo.is_zero())
                        throw Odmowa(std::string(Komunikat_Zapis_Rozliczony));
                    if (const auto u = Udzial_W_Obrotach(sprawdzanie_, *dok_stary, z.strona, z.konto, z.kwota))
                        zmiany.Dodaj(z.konto, z.strona, -*u);
                }
                tr.execute("delete from " + zap + " where NUMEWI = ?", {*d.numewi});
                tr.execute("delete from " + dok + " where NUMEWI = ?", {*d.numewi});
                w.usuniety = true;
                w.dzien = stary->datdok;
                w.nastepny_numer = stary->numdok;
                w.nastepna_pozycja = stary->numpoz;
            } else {
                w.dzien = hb.datdok;
                w.nastepny_numer = n.numdok;
                w.nastepna_pozycja = numpoz;
            }
            // In F the next document takes the next position under the same number, so 12/3 is
            // followed by 12/4. Elsewhere 12 is followed by 13 with position 0.
            if (p_.litera == "F") {
                w.nastepna_pozycja += 1;
            } else {
                w.nastepny_numer += 1;
                w.nastepna_pozycja = 0;
            }
            Zapisz_Numer_Typu(tr, n);
            // Applied last and in the same transaction, so entries and turnovers are committed or
            // rolled back together.
            zmiany.Zastosuj(tr, p_.miesiac);
            // The outer result is set only when the body has reached its end, so a run that threw
            // leaves nothing in it.
            zapisany = std::move(w);
        });
    } catch (const Odmowa& o) {
        // Odmowa has to be caught ahead of the general handler, which would report a refusal as an
        // error with the "not saved" text in front.
        auto r = Rezultat(Wynik_Zapisu::Odmowa, o.komunikat);
        r.przebiegi = przebieg;
        return r;
    } catch (const std::exception& e) {
        auto r = Rezultat(Wynik_Zapisu::Blad, Komunikat_Niezapisany(e.what()));
        r.przebiegi = przebieg;
        return r;
    }
    zapisany.przebiegi = przebieg;
    return zapisany;
}

std::int64_t Zapis_Dokumentu::Wstaw_Naglowek(db::Transaction& tr, const Naglowek_Dokumentu& n, const Naglowek_Bazy& hb)
{
    const int numpoz = p_.litera == "F" ? n.numpoz : 0;
    const db::Params p = {p_.litera, text::fit(p_.kontow, 25), n.numdok, numpoz, hb.datdok, n.doktyp, n.doknum,
                          hb.dokdat, n.k_kod, n.k_idn, n.k_naz, n.k_ad1, n.k_ad2, hb.terdni, hb.terdat, n.opis1,
                          n.opis2.Tekst(), text::cut(p_.operator_nazwa, 40)};
    try {
        auto c = tr.execute_returning("insert into " + core::Tabela_DOK(p_.miesiac) +
                                          " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_KOD, K_IDN, "
                                          "K_NAZ, K_AD1, K_AD2, TERDNI, TERDAT, OPIS1, OPIS2, KTO) values "
                                          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning NUMEWI",
                                      p);
        if (!c.next())
            throw core::Blad("Baza nie nadała numeru dokumentowi ... !!!");
        const std::int64_t numewi = c["NUMEWI"].integer();
        c.close();
        return numewi;
    } catch (const db::DbError& e) {
        // Only a duplicate key becomes a refusal. Other database errors are rethrown unchanged, so
        // that retry_on_conflict can still recognise a conflict and run again.
        if (e.kind() == db::ErrorKind::UniqueViolation)
            throw Odmowa(Komunikat_Dokument_Istnieje(p_.litera, n.numdok, numpoz));
        throw;
    }
}

std::int64_t Zapis_Dokumentu::Wstaw_Dokument(db::Transaction& tr, const Dokument_Do_Zapisu& d, Zmiany_Obrotow& zmiany,
                                             const Postep_Zapisu& postep)
{
    // These checks repeat those of Zapisz_Transakcje because this method builds its own values
    // from d. Failures are thrown, not returned, so that the caller's transaction is rolled back.
    const auto dokument = Dokument_Obrotow_Z(p_.litera, text::fit(p_.kontow, 25), d.naglowek.opis2);
    if (!dokument)
        throw Odmowa(d.naglowek.opis2.Sprawdz_Kurs());
    const auto h = Sprawdz_Naglowek(d.naglowek, p_.rok, p_.miesiac);
    if (!h.naglowek)
        throw Odmowa(h.komunikat);
    if (!sprawdzanie_.Zapytania_Otwarte() && !sprawdzanie_.Otworz_Zapytania(baza_))
        throw core::Blad("Nie można odczytać słowników kont ... !!!");
    // The header goes first: the entries need the evidence number that the database assigns to it.
    const std::int64_t numewi = Wstaw_Naglowek(tr, d.naglowek, *h.naglowek);
    Wstaw_Zapisy(tr, numewi, Przygotuj(d.linie), *dokument, zmiany, postep);
    return numewi;
}

void Zapis_Dokumentu::Wstaw_Zapisy(db::Transaction& tr, std::int64_t numewi, const std::vector<Linia_Dekretu>& linie,
                                   const Dokument_Obrotow& dokument, Zmiany_Obrotow& zmiany,
                                   const Postep_Zapisu& postep)
{
    // A document that has just got its evidence number has no entries yet: nothing to read back
    // and nothing settled to keep, so its entries go in without a look at the table. One
    // prepared insert per entry: measured against an EXECUTE BLOCK of up to sixteen entries, it
    // was faster embedded and with eight programs on a server, slower only for one program alone
    // on a server.
    const std::string wstaw = "insert into " + core::Tabela_ZAP(p_.miesiac) +
                              " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, 0)";
    if (postep)
        postep(0);
    for (std::size_t i = 0; i < linie.size(); ++i) {
        const Linia_Dekretu& l = linie[i];
        for (std::string_view s : Strony) {
            const std::string& konto = Konto_Strony(l, s);
            // A side without an account leaves no row, so a line may give from zero to three
            // entries.
            if (puste(konto))
                continue;
            tr.execute(wstaw, {numewi, l.lp, s, konto, l.kwota});
            if (s == "V")
                continue;
            if (const auto u = Udzial_W_Obrotach(sprawdzanie_, dokument, s, konto, l.kwota))
                zmiany.Dodaj(konto, s, *u);
        }
        // The position is the share of lines finished: four lines give 25, 50, 75 and 100. With no
        // lines the loop does not run, so there is no division by zero.
        if (postep)
            postep(int((i + 1) * 100 / linie.size()));
    }
}

void Zapis_Dokumentu::Zapisz_Zapisy(db::Transaction& tr, std::int64_t numewi, const std::vector<Linia_Dekretu>& linie,
                                    const Dokument_Obrotow& nowy, const Dokument_Obrotow& stary, Zmiany_Obrotow& zmiany,
                                    const Postep_Zapisu& postep)
{
    const std::string zap = core::Tabela_ZAP(p_.miesiac);
    // A new rate changes the turnovers of entries whose account and amount stay the same, so the
    // shortcut below must not skip them.
    const bool zmiana_kursu = nowy.kurs_waluty != stary.kurs_waluty;
    if (postep)
        postep(0);
    for (std::size_t i = 0; i < linie.size(); ++i) {
        const Linia_Dekretu& l = linie[i];
        for (std::string_view s : Strony) {
            const std::string& konto = Konto_Strony(l, s);
            const auto zapisany = Czytaj_Zapis(tr, p_.miesiac, numewi, l.lp, s);
            // Checked again inside the transaction, since the entry may have been settled after
            // the first check. It comes before the row is touched.
            if (zapisany && !zapisany->kworo.is_zero() && !Rozliczony_Zachowany(*zapisany, konto, l.kwota))
                throw Odmowa(std::string(Komunikat_Zapis_Rozliczony));

            const db::Params klucz = {numewi, l.lp, s};
            // Stored and wanted state decide the step: insert, update, delete, or nothing when
            // both are absent. The update leaves KWORO alone, so a settled entry stays settled.
            if (!zapisany && !puste(konto)) {
                tr.execute("insert into " + zap + " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, 0)",
                           {numewi, l.lp, s, konto, l.kwota});
            } else if (zapisany && !puste(konto)) {
                tr.execute("update " + zap + " set KONTO = ?, KWOTA = ? where NUMEWI = ? and NUMPOZ = ? and STRONA = ?",
                           {konto, l.kwota, numewi, l.lp, s});
            } else if (zapisany) {
                tr.execute("delete from " + zap + " where NUMEWI = ? and NUMPOZ = ? and STRONA = ?", klucz);
            }

            if (s == "V")
                continue;
            // A missing entry is treated as a blank account with a zero amount, so an unused side
            // equals its empty line and is skipped below.
            const std::string stare_konto = zapisany ? zapisany->konto : Puste_Konto();
            const Money stara_kwota = zapisany ? zapisany->kwota : Money();
            if (text::trim(stare_konto) == text::trim(konto) && stara_kwota == l.kwota && !zmiana_kursu)
                continue;
            // The old share is withdrawn and the new one added separately, because the account may
            // have changed too. Raising an entry from 100.00 to 120.00 on one account, with no
            // conversion, gives -100.00 and +120.00, a net 20.00.
            if (const auto u = Udzial_W_Obrotach(sprawdzanie_, stary, s, stare_konto, stara_kwota))
                zmiany.Dodaj(stare_konto, s, -*u);
            if (const auto u = Udzial_W_Obrotach(sprawdzanie_, nowy, s, konto, l.kwota))
                zmiany.Dodaj(konto, s, *u);
        }
        if (postep)
            postep(int((i + 1) * 100 / linie.size()));
    }
}

void Zapis_Dokumentu::Zapisz_Numer_Typu(db::Transaction& tr, const Naglowek_Dokumentu& n)
{
    // The first six characters must form a number as a whole: 000123/24 gives 123 and 45 gives 45,
    // but 12/2024 gives 12/202, which is no number, and the type's last number stays as it is.
    const auto numer = Liczba(Znaki(text::trim(n.doknum), 1, 6));
    if (!numer)
        return;
    const std::string typ = text::upper(text::trim(n.doktyp));
    // The type is looked up trimmed and in upper case. A type without a row is passed over
    // silently and does not stop the save.
    auto c = tr.query("select WZORRV7 from FJ_TYPD where OZNDO = ?", {typ});
    if (!c.next())
        return;
    // Correcting an older document must not move the type's last number back, or Ctrl+F1 would
    // propose numbers already used.
    const auto ostatni = Liczba(text::trim(c["WZORRV7"].is_null() ? std::string() : c["WZORRV7"].text()));
    c.close();
    // A missing or unreadable stored number counts as 0. With 120 stored, 118 and 120 change
    // nothing, while 000121 is written as 121, without leading zeros.
    if (*numer > ostatni.value_or(0))
        tr.execute("update FJ_TYPD set WZORRV7 = ? where OZNDO = ?", {std::to_string(*numer), typ});
}

}  // namespace registration
