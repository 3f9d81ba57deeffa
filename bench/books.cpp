/*
 * Builds a year of accounting books in a Firebird database, writes documents into it in two ways,
 * then counts, samples, settles and exports the result. Utworz_Baze comes first, since the other
 * functions work on the tables and dictionaries it leaves behind. Zapis_Programu sends a document
 * through the registration module's own save, while Zapis_Golymi writes the same kind of document
 * with plain SQL statements it prepares once and keeps. Documents and postings live in tables per
 * month, so the reading functions loop over months 1 to 12 and merge in memory, some of them
 * taking the opening balance in FJ_BIL as month 0.
 */
#include "bench/books.h"

#include "books_checker.h"

#include "core/drugi_opis.h"
#include "core/routines.h"
#include "core/schema.h"
#include "platform/text/text.h"
#include "registration/document_save.h"

#include <QDate>

#include <fstream>
#include <set>
#include <stdexcept>

namespace bench {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

// Gives one spelling of an account to the opening balance rows and to the postings of the bare
// statements, so that equal accounts compare equal in KONTO.
std::string Klucz(const std::string& konto)
{
    return text::fit(text::upper(konto), 25);
}

// Rok counts years from 2000, so a value of 24 would mean 2024. The month and day have to form a
// real date: an invalid QDate turns into an empty string in Tekst_Daty.
QDate Data(const Dokument& d)
{
    return QDate(2000 + Ksiegi_Roku::Rok, d.miesiac, d.dzien);
}

// The program's save takes its dates as ISO text; the bare statements bind the QDate itself.
std::string Tekst_Daty(const Dokument& d)
{
    return Data(d).toString("yyyy-MM-dd").toStdString();
}

// The second description as stored: 100 characters.
std::string Opis2(const Dokument& d)
{
    return core::Drugi_Opis(d.opis2).Tekst();
}

// The turnover adjustments of a set of contributions, one per account and side.
std::map<std::pair<std::string, std::string>, Money> Zsumuj(const std::vector<Udzial>& u, int znak)
{
    std::map<std::pair<std::string, std::string>, Money> wynik;
    // Repeated contributions to one account and side merge into one sum, so the books need a
    // single update for them: 100 and 50 on side W give 150, or -150 when znak is not positive.
    // Being a map, the result is also walked in sorted key order, the same for every document.
    for (const Udzial& x : u)
        wynik[{x.konto, x.strona}] += znak > 0 ? x.kwota : -x.kwota;
    return wynik;
}

// Looks at no more than the first six characters after trimming, which keeps std::stoll far from
// overflow. "00123" gives 123 and "12345678" gives 123456, while "12/2024" is refused because the
// slash falls within the six. On false, *n is left as it was.
bool Numer_Liczbowy(const std::string& doknum, long long* n)
{
    const std::string t = text::trim(doknum).substr(0, 6);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *n = std::stoll(t);
    return true;
}

// The order must match the index that Konto_Strony takes: 0 is wn, 1 is ma, 2 is vat.
const char* const Strony[] = {"W", "M", "V"};

// Returns a reference into the line, valid as long as the line is. An empty account means the side
// is not used, and the callers skip it.
const std::string& Konto_Strony(const Linia& l, int s)
{
    return s == 0 ? l.wn : s == 1 ? l.ma : l.vat;
}

}  // namespace

// ---- Creating the books -------------------------------------------------------------------------

void Utworz_Baze(const std::filesystem::path& plik, bool wymuszony_zapis, const Ksiegi_Roku& rok)
{
    auto baza = core::create_database(plik, wymuszony_zapis);
    // The dictionaries are filled before the account check opens its queries on this same
    // database.
    rok.Wypelnij_Slowniki(*baza);
    core::Wyniki_Konta wyniki;
    // The check keeps a link to wyniki, which is where the text of a refusal is read from below.
    core::Sprawdzanie_Konta sprawdzanie(wyniki);
    if (!sprawdzanie.Otworz_Zapytania(*baza))
        throw std::runtime_error("the account check's dictionaries did not open");
    // A generated account that the program would refuse stops the run here, with the check's own
    // message, instead of in the middle of saving documents.
    for (const std::string& k : rok.Konta())
        if (!sprawdzanie.Konto_OK(k))
            throw std::runtime_error("the account check refuses the generated account " + k + ": " +
                                     wyniki.Komunikat_Konta);
    // Register codes have a check of their own, KontoRV_OK, so Konto_OK above does not cover them.
    for (const char* rv : {"301/00", "301/30", "302/16", "302/99", "901/01", "901/20", "901/99"})
        if (!sprawdzanie.KontoRV_OK(rv))
            throw std::runtime_error(std::string("the account check refuses the VAT register code ") + rv);
    // The function hands back no connection, so this one ends here and the finished file is left
    // for others to attach.
    baza->detach();
}

// All lines go in under one transaction with a single commit at the end. The generator numbers the
// rows in the order of Bilans_Otwarcia, the order in which Eksportuj_Dziennik later lists them,
// and KWORO starts at 0, meaning nothing is settled yet.
void Zapisz_Bilans_Otwarcia(db::Database& baza, const Ksiegi_Roku& rok)
{
    db::Transaction tr(baza);
    db::Statement ins(tr, "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS) "
                          "values (gen_id(NUMZAP_BIL, 1), ?, ?, ?, 0, ?)");
    for (const Linia_BO& l : rok.Bilans_Otwarcia())
        ins.execute(tr, {Klucz(l.konto), l.wn, l.ma, "Bilans otwarcia"});
    tr.commit();
}

// ---- The program's save -------------------------------------------------------------------------

Zapis_Programu::Zapis_Programu(db::Database& baza, const Ksiegi_Roku& rok,
                               std::optional<std::chrono::milliseconds> przerwa)
    : baza_(baza), rok_(rok), przerwa_(przerwa)
{
    // These settings hold for every document; Zapisz changes only the journal, the account and the
    // working month in stan_.
    stan_.Rok_Ksiegowy = Ksiegi_Roku::Rok;
    stan_.Miesiac_Ksiegowy = 12;
    stan_.Miesiac_Otwarty = true;
    stan_.Tryb_Podgladu = "N";
    stan_.Nazwa_Operatora = "Benchmark";
    stan_.z4i5 = "N";
    stan_.Doku = "N";
    stan_.Obro = "T";
    stan_.ill = Ksiegi_Roku::Linie_Dekretu;
    if (!sprawdzanie_.Otworz_Zapytania(baza_))
        throw std::runtime_error("the account check's dictionaries did not open");
}

// Copies the document into the structure the registration module expects and repeats the save
// until it succeeds or must be given up. The result is the evidence number; a caller changing a
// stored document passes the number it already has. d.dziennik has to be a valid index into
// Dzienniki.
std::int64_t Zapis_Programu::Zapisz(const Dokument& d, std::optional<std::int64_t> numewi)
{
    const Dziennik& dz = rok_.Dzienniki()[std::size_t(d.dziennik)];
    stan_.Typ_Dziennika = dz.litera;
    stan_.Konto_Biezace = text::pad(dz.konto, 25);
    stan_.Typ_Konta_Fin = dz.typ_konta_fin;
    stan_.Miesiac_Roboczy = d.miesiac;

    registration::Dokument_Do_Zapisu dok;
    auto& n = dok.naglowek;
    n.numdok = d.numdok;
    n.numpoz = d.numpoz;
    n.dzien = std::to_string(d.dzien);
    n.doktyp = d.doktyp;
    n.doknum = d.doknum;
    n.dokdat = Tekst_Daty(d);
    n.terdni = std::to_string(d.terdni);
    // Zero days means no payment term, and the date stays empty. Otherwise the days run across
    // month ends: 25 January plus 14 days is 8 February.
    n.terdat = d.terdni ? Data(d).addDays(d.terdni).toString("yyyy-MM-dd").toStdString() : std::string();
    n.k_kod = d.k_kod;
    n.k_idn = d.k_idn;
    n.k_naz = d.k_naz;
    n.k_ad1 = d.k_ad1;
    n.k_ad2 = d.k_ad2;
    n.opis1 = d.opis1;
    n.opis2 = core::Drugi_Opis(d.opis2);
    // The decree table of the window: ILL lines, the document's from line 1 on.
    registration::Dekret dekret;
    dekret.Nowy_Dekret(Ksiegi_Roku::Linie_Dekretu);
    dok.linie = dekret.Linie();
    // Table lines past the document's last one stay as Nowy_Dekret made them.
    for (std::size_t i = 0; i < d.linie.size() && i < dok.linie.size(); ++i) {
        registration::Linia_Dekretu& l = dok.linie[i];
        l.kwota = d.linie[i].kwota;
        l.konwn = text::pad(d.linie[i].wn, 25);
        l.konma = text::pad(d.linie[i].ma, 25);
        l.konrv = text::pad(d.linie[i].vat, 25);
    }
    dok.numewi = numewi;

    // The parameters are derived from stan_, so this must come after the journal fields above have
    // been set for this document.
    registration::Parametry_Zapisu parametry = registration::Parametry_Zapisu::Z_Stanu(stan_);
    // Without an explicit pause the value chosen by Z_Stanu stays in force.
    if (przerwa_)
        parametry.przerwa = *przerwa_;
    registration::Zapis_Dokumentu zapis(baza_, sprawdzanie_, parametry);
    // Only the result Blad is tried again, up to 50 attempts in all, that is 49 repeats. Any other
    // refusal throws at once, and so does a save reported as done but without a number.
    for (int proba = 1;; ++proba) {
        const registration::Rezultat_Zapisu r = zapis.Zapisz_Transakcje(dok);
        // Counts passes beyond the first inside one call, so 3 passes add 2; max keeps a call that
        // made no pass from subtracting. Repeats of the whole call are counted apart, in
        // ponowienia_.
        dodatkowe_ += std::max(r.przebiegi - 1, 0);
        if (r.wynik == registration::Wynik_Zapisu::Zapisany && r.numewi)
            return *r.numewi;
        if (r.wynik == registration::Wynik_Zapisu::Blad && proba < 50) {
            ++ponowienia_;
            continue;
        }
        throw std::runtime_error("the save refused document " + dz.litera + " " + std::to_string(d.numdok) + "/" +
                                 std::to_string(d.numpoz) + " of month " + std::to_string(d.miesiac) + ": " +
                                 r.komunikat);
    }
}

// ---- Bare statements ----------------------------------------------------------------------------

struct Zapis_Golymi::Miesiac {
    // SQL cannot take a table name as a parameter, so each month needs its own set of four
    // statements.
    std::unique_ptr<db::Statement> nowy_dok, popraw_dok, nowy_zapis, popraw_zapis;
};

Zapis_Golymi::Zapis_Golymi(db::Database& baza, const Ksiegi_Roku& rok) : baza_(baza), rok_(rok) {}
// Defined here because Miesiac is a complete type only in this file, and deleting the sets held in
// miesiace_ requires that.
Zapis_Golymi::~Zapis_Golymi() = default;

// Prepares the month's statements on first use and returns the kept set afterwards. The statements
// outlive the transaction they were prepared in, which is why every execute names the current one.
Zapis_Golymi::Miesiac& Zapis_Golymi::Instrukcje(db::Transaction& tr, int m)
{
    auto& w = miesiace_[m];
    if (!w) {
        w = std::make_unique<Miesiac>();
        const std::string dok = core::Tabela_DOK(m), zap = core::Tabela_ZAP(m);
        w->nowy_dok = std::make_unique<db::Statement>(
            tr, "insert into " + dok +
                    " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_KOD, K_IDN, K_NAZ, K_AD1, "
                    "K_AD2, TERDNI, TERDAT, OPIS1, OPIS2, KTO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?) returning NUMEWI");
        w->popraw_dok = std::make_unique<db::Statement>(
            tr, "update " + dok +
                    " set DATDOK = ?, DOKTYP = ?, DOKNUM = ?, DOKDAT = ?, K_KOD = ?, K_IDN = ?, K_NAZ = ?, K_AD1 = ?, "
                    "K_AD2 = ?, TERDNI = ?, TERDAT = ?, OPIS1 = ?, OPIS2 = ?, KTO = ? where NUMEWI = ?");
        w->nowy_zapis = std::make_unique<db::Statement>(
            tr, "insert into " + zap + " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, 0)");
        w->popraw_zapis = std::make_unique<db::Statement>(
            tr, "update " + zap + " set KONTO = ?, KWOTA = ? where NUMEWI = ? and NUMPOZ = ? and STRONA = ?");
    }
    return *w;
}

// Chooses the turnover column from month and side and keeps one statement per column. Month 3 on
// side W gives SUMOB31, month 12 on another side gives SUMOB122; the last digit is always the
// side, so names cannot collide. The addition happens in the database, with no earlier read of the
// sum.
db::Statement& Zapis_Golymi::Obroty(db::Transaction& tr, int m, const std::string& strona)
{
    const std::string kolumna = "SUMOB" + std::to_string(m) + (strona == "W" ? "1" : "2");
    auto& s = obroty_[kolumna];
    if (!s)
        s = std::make_unique<db::Statement>(tr, "update FJ_OBR set " + kolumna + " = " + kolumna + " + ? where KONTO = ?");
    return *s;
}

// Writes header, postings, turnovers and the type's last number in one transaction. An empty
// numewi inserts a new document and a given one updates it; poprzedni is the earlier content,
// whose turnovers have to be taken back.
std::int64_t Zapis_Golymi::Zapisz(const Dokument& d, std::optional<std::int64_t> numewi, const Dokument* poprzedni)
{
    const Dziennik& dz = rok_.Dzienniki()[std::size_t(d.dziennik)];
    // Only journal F keeps a position number; elsewhere it is stored as 0.
    const int numpoz = dz.litera == "F" ? d.numpoz : 0;
    const QDate data = Data(d);
    // A document without a payment term stores null here, not a date equal to its own.
    const db::Param terdat = d.terdni ? db::Param(data.addDays(d.terdni)) : db::Param();
    // The order is shared by two statements: it must match the insert's columns after NUMPOZ and
    // the update's set list, from DATDOK to KTO. A change to one needs the same change in the
    // others.
    const db::Params naglowek = {d.dzien, d.doktyp, d.doknum, data, d.k_kod, d.k_idn, d.k_naz, d.k_ad1,
                                 d.k_ad2, d.terdni, terdat, d.opis1, Opis2(d), "Benchmark"};
    // The sums become differences when an earlier version is given: a contribution that was 100
    // and is now 130 leaves +30, and an unchanged one leaves 0.
    auto zmiany = Zsumuj(rok_.Udzialy(d), +1);
    if (poprzedni)
        for (const auto& [k, v] : Zsumuj(rok_.Udzialy(*poprzedni), -1))
            zmiany[k] += v;
    long long numer_typu = 0;
    const bool numer = Numer_Liczbowy(d.doknum, &numer_typu);

    std::int64_t wynik = 0;
    int przebieg = 0;
    // The body may run several times, so it only reads what was computed above and sets wynik
    // afresh on each pass.
    db::retry_on_conflict(baza_, 1000, [&](db::Transaction& tr) {
        // The first pass is not a repeat; only later ones are counted.
        if (przebieg++ > 0)
            ++ponowienia_;
        Miesiac& m = Instrukcje(tr, d.miesiac);
        if (!numewi) {
            db::Params p = {dz.litera, text::fit(dz.konto, 25), d.numdok, numpoz};
            p.insert(p.end(), naglowek.begin(), naglowek.end());
            // The number is assigned by the database and returned by the insert itself; the
            // posting rows below need it as their NUMEWI.
            auto c = m.nowy_dok->execute_returning(tr, p);
            if (!c.next())
                throw std::runtime_error("no evidence number returned");
            wynik = c[0].integer();
            c.close();
            // Lines are numbered from 1, and each filled side becomes a row of its own with the
            // line's amount. A line with wn and ma but no vat gives two rows.
            for (std::size_t i = 0; i < d.linie.size(); ++i)
                for (int s = 0; s < 3; ++s)
                    if (!Konto_Strony(d.linie[i], s).empty())
                        m.nowy_zapis->execute(tr, {wynik, int(i + 1), Strony[s], Klucz(Konto_Strony(d.linie[i], s)),
                                                   d.linie[i].kwota});
        } else {
            wynik = *numewi;
            db::Params p = naglowek;
            // The evidence number fills the last placeholder, the one in the where clause.
            p.push_back(wynik);
            m.popraw_dok->execute(tr, p);
            for (std::size_t i = 0; i < d.linie.size(); ++i) {
                if (poprzedni && i < poprzedni->linie.size() && poprzedni->linie[i].kwota == d.linie[i].kwota)
                    continue;
                for (int s = 0; s < 3; ++s)
                    if (!Konto_Strony(d.linie[i], s).empty())
                        m.popraw_zapis->execute(tr, {Klucz(Konto_Strony(d.linie[i], s)), d.linie[i].kwota, wynik,
                                                     int(i + 1), Strony[s]});
            }
        }
        for (const auto& [klucz, kwota] : zmiany) {
            // Skipping a zero difference spares a write when a document is changed. For a new
            // document even a zero amount goes on, so its account still gets a row in FJ_OBR.
            if (poprzedni && kwota.is_zero())
                continue;
            db::Statement& dodaj = Obroty(tr, d.miesiac, klucz.second);
            // The usual case is that the row exists and one row is updated. Otherwise the account
            // has no turnovers yet, so its row is inserted and the same addition is run again.
            if (dodaj.execute(tr, {kwota, klucz.first}) == 1)
                continue;
            if (!nowy_obrot_)
                nowy_obrot_ = std::make_unique<db::Statement>(tr, "insert into FJ_OBR (KONTO) values (?)");
            try {
                nowy_obrot_->execute(tr, {klucz.first});
            } catch (const db::DbError& e) {
                // Two writers can both find the row absent and both insert it. The loser's unique
                // violation is passed on as an update conflict, so that the whole transaction is
                // repeated and the update can then find the row.
                if (e.kind() == db::ErrorKind::UniqueViolation)
                    throw db::DbError(db::ErrorKind::UpdateConflict, e.what(), e.codes(), e.sqlstate());
                throw;
            }
            dodaj.execute(tr, {kwota, klucz.first});
        }
        if (numer) {
            if (!numer_typu_)
                numer_typu_ = std::make_unique<db::Statement>(tr, "update FJ_TYPD set WZORRV7 = ? where OZNDO = ?");
            // The number is stored without leading zeros, so "00123" leaves "123". Documents whose
            // number is not numeric leave the type's row untouched.
            numer_typu_->execute(tr, {std::to_string(numer_typu), d.doktyp});
        }
    });
    return wynik;
}

// ---- The invariant ------------------------------------------------------------------------------

std::vector<std::string> Niezgodnosci_Obrotow(db::Database& baza, const Ksiegi_Roku&, std::size_t najwyzej)
{
    // The tests' independent checker, so that the benchmark and the tests hold the books to one rule.
    std::vector<std::string> r = checker::Niezgodnosci_Obrotow(baza);
    const std::size_t ile = r.size();
    // A cut list gets one closing line with the full count, so it can hold najwyzej + 1 entries:
    // 250 findings with a limit of 20 give 21 lines.
    if (ile > najwyzej) {
        r.resize(najwyzej);
        r.push_back("... " + std::to_string(ile) + " niezgodności w sumie");
    }
    return r;
}

// Reads all counts in one transaction. RDB$DATABASE holds exactly one row, so each monthly query
// returns one row carrying both counts, and a single next() is enough.
Stan_Ksiag Policz(db::Database& baza)
{
    Stan_Ksiag s;
    db::Transaction tr(baza);
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select (select count(*) from " + core::Tabela_DOK(m) + "), (select count(*) from " +
                          core::Tabela_ZAP(m) + ") from RDB$DATABASE");
        c.next();
        s.dokumenty += c[0].integer();
        s.zapisy += c[1].integer();
    }
    auto c = tr.query("select count(*) from FJ_OBR");
    c.next();
    s.konta_obrotow = c[0].integer();
    c.close();
    tr.commit();
    return s;
}

// Each query groups within one month, so the yearly total only arises in the map: 5 postings in
// January and 7 in March make 12. With equal totals the account first in sort order wins, because
// the comparison is strict. Empty books give an empty name and 0.
std::pair<std::string, std::int64_t> Najczestsze_Konto(db::Database& baza)
{
    std::map<std::string, std::int64_t> ile;
    db::Transaction tr(baza);
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select KONTO, count(*) from " + core::Tabela_ZAP(m) + " group by KONTO");
        while (c.next())
            ile[text::trim(c[0].text())] += c[1].integer();
    }
    tr.commit();
    std::pair<std::string, std::int64_t> naj;
    for (const auto& [k, n] : ile)
        if (n > naj.second)
            naj = {k, n};
    return naj;
}

// Works like Najczestsze_Konto, but only on accounts that begin with "980-".
std::pair<std::string, std::int64_t> Najczestsze_Konto_Budzetu(db::Database& baza)
{
    std::map<std::string, std::int64_t> ile;
    db::Transaction tr(baza);
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select KONTO, count(*) from " + core::Tabela_ZAP(m) +
                          " where KONTO starting with '980-' group by KONTO");
        while (c.next())
            ile[text::trim(c[0].text())] += c[1].integer();
    }
    tr.commit();
    std::pair<std::string, std::int64_t> naj;
    for (const auto& [k, n] : ile)
        if (n > naj.second)
            naj = {k, n};
    return naj;
}

std::pair<std::string, std::int64_t> Najczestszy_Prefiks_Kosztow(db::Database& baza)
{
    std::map<std::string, std::int64_t> ile;
    db::Transaction tr(baza);
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select KONTO, count(*) from " + core::Tabela_ZAP(m) +
                          " where KONTO starting with '4' group by KONTO");
        while (c.next()) {
            const std::string konto = text::trim(c[0].text());
            // The text before the first slash is the key, so "401-01/5" and "401-01/7" add up
            // under "401-01". An account without a slash counts under its full name, since find
            // then returns npos.
            ile[konto.substr(0, konto.find('/'))] += c[1].integer();
        }
    }
    tr.commit();
    std::pair<std::string, std::int64_t> naj;
    for (const auto& [k, n] : ile)
        if (n > naj.second)
            naj = {k, n};
    return naj;
}

std::pair<std::string, std::int64_t> Najczestsze_Konto_Rozrachunkowe(db::Database& baza)
{
    std::map<std::string, std::int64_t> ile;
    db::Transaction tr(baza);
    // Month 0 stands for the opening balance table, so an account that appears only there is
    // counted too.
    for (int m = 0; m <= 12; ++m) {
        auto c = tr.query("select KONTO, count(*) from " + (m == 0 ? std::string("FJ_BIL") : core::Tabela_ZAP(m)) +
                          " where KONTO starting with '2' group by KONTO");
        while (c.next()) {
            const std::string k = text::trim(c[0].text());
            // Only accounts with a part after a slash take part; a bare prefix is passed over.
            if (k.find('/') != std::string::npos)
                ile[k] += c[1].integer();
        }
    }
    tr.commit();
    std::pair<std::string, std::int64_t> naj;
    for (const auto& [k, n] : ile)
        if (n > naj.second)
            naj = {k, n};
    return naj;
}

// Counts different accounts, not postings: the set keeps an account once however many months it
// appears in. "201/1" in five months and "201/2" in one give 2 for the prefix "201".
std::pair<std::string, std::int64_t> Prefiks_Najwiecej_Kontrahentow(db::Database& baza)
{
    std::map<std::string, std::set<std::string>> kontrahenci;
    db::Transaction tr(baza);
    for (int m = 0; m <= 12; ++m) {
        auto c = tr.query("select distinct KONTO from " + (m == 0 ? std::string("FJ_BIL") : core::Tabela_ZAP(m)) +
                          " where KONTO starting with '2'");
        while (c.next()) {
            const std::string k = text::trim(c[0].text());
            if (const auto u = k.find('/'); u != std::string::npos)
                kontrahenci[k.substr(0, u)].insert(k);
        }
    }
    tr.commit();
    std::pair<std::string, std::int64_t> naj;
    for (const auto& [prefiks, konta] : kontrahenci)
        if (std::int64_t(konta.size()) > naj.second)
            naj = {prefiks, std::int64_t(konta.size())};
    return naj;
}

// Marks the postings of a prefix as settled except for the first zostaw accounts in sort order,
// which it returns. The list is shorter when fewer accounts exist and empty when zostaw is zero or
// less.
std::vector<std::string> Rozlicz_Procz_Kontrahentow(db::Database& baza, const std::string& prefiks, int zostaw)
{
    std::set<std::string> konta;
    db::Transaction tr(baza);
    for (int m = 0; m <= 12; ++m) {
        auto c = tr.query("select distinct KONTO from " + (m == 0 ? std::string("FJ_BIL") : core::Tabela_ZAP(m)) +
                          " where KONTO starting with ?",
                          {prefiks + "/"});
        while (c.next())
            konta.insert(text::trim(c[0].text()));
    }
    std::vector<std::string> otwarte;
    for (const auto& k : konta) {
        if (int(otwarte.size()) >= zostaw)
            break;
        otwarte.push_back(k);
    }
    // Everything of the prefix settled, then the kept contractors opened again.
    tr.execute("update FJ_BIL set KWORO = iif(coalesce(KWOWN, 0) <> 0, KWOWN, coalesce(KWOMA, 0)) "
               "where KONTO starting with ?",
               {prefiks});
    // A posting is settled in full when KWORO equals KWOTA and open when it is 0.
    for (int m = 1; m <= 12; ++m)
        tr.execute("update " + core::Tabela_ZAP(m) + " set KWORO = KWOTA where KONTO starting with ?", {prefiks});
    // This must follow the settlement, which would otherwise overwrite the zeros. The single
    // commit makes both steps visible together.
    for (const auto& k : otwarte) {
        tr.execute("update FJ_BIL set KWORO = 0 where KONTO = ?", {k});
        for (int m = 1; m <= 12; ++m)
            tr.execute("update " + core::Tabela_ZAP(m) + " set KWORO = 0 where KONTO = ?", {k});
    }
    tr.commit();
    return otwarte;
}

// Months are not added up here: the winner is one register in one month, named by the first three
// characters of its account. On a tie the earlier month stays.
Rejestr_Miesiaca Najczestszy_Rejestr_VAT(db::Database& baza)
{
    Rejestr_Miesiaca naj;
    db::Transaction tr(baza);
    for (int m = 1; m <= 12; ++m) {
        auto c = tr.query("select substring(KONTO from 1 for 3), count(*) from " + core::Tabela_ZAP(m) +
                          " where STRONA = 'V' group by 1");
        while (c.next())
            if (c[1].integer() > naj.linie)
                naj = {m, text::trim(c[0].text()), c[1].integer()};
    }
    tr.commit();
    return naj;
}

// Writes the books as a plain-text journal in which debits are positive and credits negative, and
// returns the number of postings written with an amount.
std::int64_t Eksportuj_Dziennik(db::Database& baza, const Ksiegi_Roku& rok, const std::filesystem::path& plik)
{
    // Binary mode keeps each line end a single "\n" on every platform.
    std::ofstream wy(plik, std::ios::binary);
    if (!wy)
        throw std::runtime_error("cannot write " + plik.string());
    std::int64_t postingi = 0;
    db::Transaction tr(baza);
    {
        wy << "2024/01/01 Bilans otwarcia\n";
        auto c = tr.query("select KONTO, KWOWN, KWOMA from FJ_BIL order by NUMZAP");
        while (c.next()) {
            // A missing side counts as zero. A debit of 100 with a credit of 30 is written as 70.
            const Money saldo = (c[1].is_null() ? Money() : c[1].money()) - (c[2].is_null() ? Money() : c[2].money());
            wy << "    " << text::trim(c[0].text()) << "  " << saldo.two_decimals() << "\n";
            ++postingi;
        }
        // The balancing line carries no amount and is not counted in postingi.
        wy << "    bilans-otwarcia\n\n";
    }
    struct Naglowek {
        std::string naglowek;
        bool f = false;
        std::string kontow;
        // Left empty for a document that is not in a foreign currency, in which case its amounts
        // are written as stored.
        std::optional<long double> kurs;
    };
    for (int m = 1; m <= 12; ++m) {
        // The month's headers are loaded first, so each posting finds its document by number
        // without a second query.
        std::map<std::int64_t, Naglowek> dokumenty;
        {
            auto c = tr.query("select NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2 from " +
                              core::Tabela_DOK(m));
            while (c.next()) {
                Naglowek n;
                char data[16];
                std::snprintf(data, sizeof data, "2024/%02d/%02d", m, int(c[5].integer()));
                n.naglowek = std::string(data) + " " + c[1].text() + " " + text::trim(c[2].text()) + " " +
                             std::to_string(c[3].integer()) + "/" + std::to_string(c[4].integer()) + " " +
                             text::trim(c[6].text()) + " " + text::trim(c[7].text());
                n.f = c[1].text() == "F";
                n.kontow = text::trim(c[2].text());
                const core::Drugi_Opis o(c[8].is_null() ? std::string() : c[8].text());
                if (o.Jest_Walutowy())
                    n.kurs = o.Kurs();
                dokumenty[c[0].integer()] = std::move(n);
            }
        }
        // The order by NUMEWI is essential: a header is written whenever the number changes, so
        // scattered postings would repeat it. The V side is left out of the export.
        auto c = tr.query("select NUMEWI, STRONA, KONTO, KWOTA from " + core::Tabela_ZAP(m) +
                          " where STRONA <> 'V' order by NUMEWI, NUMPOZ, STRONA");
        // -1 means no document has been written this month, so no blank line precedes the first.
        std::int64_t biezacy = -1;
        while (c.next()) {
            const std::int64_t numewi = c[0].integer();
            const auto d = dokumenty.find(numewi);
            if (d == dokumenty.end())
                continue;
            if (numewi != biezacy) {
                if (biezacy >= 0)
                    wy << "\n";
                wy << d->second.naglowek << "\n";
                biezacy = numewi;
            }
            const std::string konto = text::trim(c[2].text());
            Money kwota = c[3].money();
            // The product is rounded to two places before the sign is applied, so equal amounts on
            // both sides still cancel. 100.00 at a rate of 4.3215 becomes 432.15.
            if (d->second.kurs)
                kwota = core::Zaokraglij_2(kwota.to_long_double() * *d->second.kurs);
            if (c[1].text() == "M")
                kwota = -kwota;
            // In journal F, a cash account other than the document's own is replaced by the common
            // name "przeniesienia". The document's own account and all other accounts keep their
            // names.
            const bool przeniesienie = d->second.f && Ksiegi_Roku::Konto_Kasowe(konto) && konto != d->second.kontow;
            wy << "    " << (przeniesienie ? std::string("przeniesienia") : konto) << "  " << kwota.two_decimals()
               << "\n";
            ++postingi;
        }
        // Closes the month's last document; a month that wrote nothing adds no blank line.
        if (biezacy >= 0)
            wy << "\n";
    }
    tr.commit();
    (void)rok;
    return postingi;
}

}  // namespace bench
