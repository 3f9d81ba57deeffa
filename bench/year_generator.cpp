/*
 * Builds a fictitious year of bookkeeping that depends only on a seed and a wanted number of
 * entries, so runs can be repeated on the same data. The constructor lays out the journals and the
 * chart of accounts, then fills each month with documents until its quota of entries is met,
 * correcting some of them on the way. A document is drawn by Nowy_Dokument from one random stream
 * and given its VAT codes by Oznacz_VAT from another. Later calls derive further documents,
 * opening balances and ledger shares from that state, and Wypelnij_Slowniki writes the matching
 * dictionary tables to a database. The position of a journal in dzienniki_ is its identity
 * throughout.
 */
#include "bench/year_generator.h"

#include "core/drugi_opis.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <QDate>

#include <algorithm>
#include <iterator>
#include <cstdio>

namespace bench {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

// Pads to at least two digits, 7 giving "07", so that codes of one kind have equal length and sort
// as text in numeric order.
std::string Dwie(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

std::string Piec(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%05d", n);
    return b;
}

// Cost accounts 400..409 share layout 3, fixed assets 011 layout 1, intangibles 020 layout 2,
// revenue 700 layout 4; each layout has 40 positions (codes 01..40).
constexpr int Pozycje_Ukladu = 40;

// Budget classification: 20 chapters x 40 paragraphs (position 00).
constexpr int Rozdzialy = 20;
// Forty values; with the twenty chapters they make 800 budget accounts.
constexpr int Paragrafy[] = {4010, 4040, 4110, 4120, 4170, 4210, 4220, 4230, 4240, 4260, 4270, 4280, 4300, 4350,
                             4360, 4370, 4380, 4390, 4400, 4410, 4420, 4430, 4440, 4480, 4510, 4520, 4530, 4550,
                             4580, 4590, 4600, 4610, 4700, 4710, 4740, 4750, 6050, 6060, 6570, 6580};

// The part after the slash is the contractor's number, counted from 1. Other code takes it with
// substr(4), so the group prefix must stay four characters long, as in "201/".
constexpr int Odbiorcy = 2500;   // 201/00001..
constexpr int Dluznicy = 600;    // 221/00001..
constexpr int Pracownicy = 400;  // 231/00001..

const char* const Nazwy_Firm[] = {"Przedsiębiorstwo", "Zakład", "Hurtownia", "Spółdzielnia", "Usługi", "Handel"};
const char* const Miasta[] = {"Warszawa", "Kraków", "Łódź", "Wrocław", "Poznań", "Gdańsk", "Lublin", "Białystok"};

// An empty description is answered without being parsed.
bool Walutowy(const Dokument& d)
{
    return !d.opis2.empty() && core::Drugi_Opis(d.opis2).Jest_Walutowy();
}

}  // namespace

// The SplitMix64 generator: the state is a plain counter moved by a fixed step, and the mixing
// works on a copy of it. Equal seeds therefore give equal sequences, and a seed of zero works like
// any other. Changing a constant changes all generated data.
std::uint64_t Los::Nastepna()
{
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Both ends are included, and od must not exceed do_. For 1 and 3 the range is 3, so the remainder
// 0, 1 or 2 gives 1, 2 or 3. The slight bias of the remainder does not matter for ranges this
// small.
std::int64_t Los::Miedzy(std::int64_t od, std::int64_t do_)
{
    const std::uint64_t zakres = std::uint64_t(do_ - od) + 1;
    return od + std::int64_t(Nastepna() % zakres);
}

// One entry for each filled side of a line: debit, credit and VAT. A line with all three counts as
// 3, a line with a zero amount as none. The constructor measures its monthly quota with this.
int Dokument::Zapisy() const
{
    int n = 0;
    for (const Linia& l : linie)
        if (!l.kwota.is_zero())
            n += !l.wn.empty() + !l.ma.empty() + !l.vat.empty();
    return n;
}

// These are the own accounts of the three "F" journals; Udzialy relies on that to leave the other
// journal's side out.
bool Ksiegi_Roku::Konto_Kasowe(const std::string& konto)
{
    return konto == "101" || konto == "130" || konto == "131";
}

Ksiegi_Roku::Ksiegi_Roku(std::uint64_t ziarno, std::int64_t zapisy) : ziarno_(ziarno)
{
    // The order is fixed by other code: the switch in Nowa_Linia and the tests on j in
    // Nowy_Dokument use these indices. The last column is the weight in the draw of a journal; the
    // weights add up to 100, so each reads as a percentage of the draws.
    dzienniki_ = {
        {"F", "101", "Z", "Kasa", "KP", 8},
        {"F", "130", "Z", "Bank", "WB", 12},
        {"F", "131", "Z", "Bank pomocniczy", "WC", 4},
        {"S", ".", "", "Sprzedaż", "FS", 20},
        {"Z", ".", "", "Zakup", "FZ", 25},
        {"H", ".", "", "Handlowy", "FH", 6},
        {"U", ".", "", "Usługi obce", "FU", 6},
        {"R", ".", "", "Rozliczenia płac", "LP", 5},
        {"P", ".", "", "Pozostałe", "PK", 8},
        {"D", ".", "", "Detal", "RD", 3},
        {"I", "INNE-1", "", "Dziennik inny", "IN", 3},
    };

    // The order of the chart matters too: Bilans_Otwarcia draws while walking it, and the report
    // rules in Wypelnij_Slowniki pick accounts by index.
    for (const char* k : {"101", "130", "131", "139", "225", "229", "490", "720", "760", "800", "990"})
        konta_.push_back(k);
    for (int p = 1; p <= Pozycje_Ukladu; ++p) {
        konta_.push_back("011/" + Dwie(p));
        if (p <= 30)
            konta_.push_back("020/" + Dwie(p));
        for (int k = 400; k <= 409; ++k)
            konta_.push_back(std::to_string(k) + "/" + Dwie(p));
        konta_.push_back("700/" + Dwie(p));
    }
    for (int i = 1; i <= Odbiorcy; ++i)
        odbiorcy_.push_back("201/" + Piec(i));
    for (int i = 1; i <= Dluznicy; ++i)
        dluznicy_.push_back("221/" + Piec(i));
    for (int i = 1; i <= Pracownicy; ++i)
        pracownicy_.push_back("231/" + Piec(i));
    // Gives accounts such as "980-01-4010-00". The offsets written to FJ_STRU describe this exact
    // shape.
    for (int r = 1; r <= Rozdzialy; ++r)
        for (int p : Paragrafy)
            budzet_.push_back("980-" + Dwie(r) + "-" + std::to_string(p) + "-00");
    for (const auto* grupa : {&odbiorcy_, &dluznicy_, &pracownicy_, &budzet_})
        konta_.insert(konta_.end(), grupa->begin(), grupa->end());

    // The year, month by month; each journal numbers its documents per month.
    Los los(ziarno);
    // VAT marking has a stream of its own, so a change in its draws leaves the documents'
    // accounts, amounts and dates as they were.
    Los los_vat(ziarno ^ 0x5641545F52454A56ULL);
    int wagi = 0;
    for (const Dziennik& d : dzienniki_)
        wagi += d.waga;
    std::map<std::string, int> numery_typu;
    for (int m = 1; m <= 12; ++m) {
        // A difference of running totals, so the twelve quotas add up to exactly zapisy whatever
        // the rounding: for 100 entries the first three months get 8, 8 and 9. A month with a
        // quota of zero gets no documents.
        const std::int64_t cel = zapisy * m / 12 - zapisy * (m - 1) / 12;
        const int dni = core::Dni_Miesiaca(2000 + Rok, m);
        // Declared inside the month's loop, so document numbers and statement positions restart
        // each month.
        std::vector<int> numer(dzienniki_.size(), 0), pozycja(dzienniki_.size(), 0);
        std::vector<std::vector<int>> miesiaca(dzienniki_.size());  // indices of this month's documents
        std::map<int, int> ostatnia;  // a document of the month -> index of its latest version
        std::int64_t w_miesiacu = 0;
        while (w_miesiacu < cel) {
            // Weighted choice: the weights are taken off in turn until the rest fits in one. A
            // draw of 21 loses 8, then 12, and the remaining 1 is below 4, so journal 2 is chosen.
            int wybor = int(los.Miedzy(0, wagi - 1)), j = 0;
            while (wybor >= dzienniki_[std::size_t(j)].waga)
                wybor -= dzienniki_[std::size_t(j++)].waga;
            // The day follows the progress towards the quota, so dates do not run backwards within
            // a month. With 50 of 100 entries made in a month of 30 days it is 1 + 15 = 16.
            const int dzien = int(1 + w_miesiacu * dni / std::max<std::int64_t>(cel, 1));
            const bool f = dzienniki_[std::size_t(j)].litera == "F";

            // About one document in a hundred is corrected later in its month: saved again with
            // one amount changed.
            if (!miesiaca[std::size_t(j)].empty() && los.Szansa(1)) {
                // The list holds first versions only, so a document already corrected is no
                // likelier to be drawn again than the others.
                const auto& lista = miesiaca[std::size_t(j)];
                const int pierwszy = lista[std::size_t(los.Miedzy(0, std::int64_t(lista.size()) - 1))];
                const int ktory = ostatnia[pierwszy];  // its latest saved version
                // A copy, because the push_back below may move the vector's contents. It keeps the
                // number, day and doknum, by which it remains the same document.
                Dokument k = dokumenty_[std::size_t(ktory)];
                // Points to the version just before, not to the first, so repeated corrections
                // form a chain. The map is then set to the index that the new version gets from
                // push_back.
                k.poprawiany = ktory;
                ostatnia[pierwszy] = int(dokumenty_.size());
                Linia& l = k.linie[std::size_t(los.Miedzy(0, std::int64_t(k.linie.size()) - 1))];
                l.kwota = Money::from_hundredths(l.kwota.hundredths() + los.Miedzy(1, 5000));
                // A negative amount can land on zero, as -5.00 plus 5.00 does. Such a line would
                // make no entries, so it becomes 1.00 and the document keeps its count.
                if (l.kwota.is_zero())
                    l.kwota = Money::from_hundredths(100);
                // The prefix is added once, however often the document is corrected.
                if (!k.opis1.starts_with("Korekta: "))
                    k.opis1 = text::cut("Korekta: " + k.opis1, 100);
                dokumenty_.push_back(std::move(k));
                // A correction adds nothing to the quota or to zapisy_: it stands in place of an
                // earlier version, with the same number of entries.
                continue;
            }

            int numdok = 0, numpoz = 0;
            if (f) {
                // A statement of the day holds several positions.
                if (pozycja[std::size_t(j)] == 0 || pozycja[std::size_t(j)] >= 6) {
                    // Six positions fill a statement, so the seventh new document of an "F"
                    // journal in a month gets number 2, position 1.
                    ++numer[std::size_t(j)];
                    pozycja[std::size_t(j)] = 0;
                }
                numdok = numer[std::size_t(j)];
                numpoz = ++pozycja[std::size_t(j)];
            } else {
                numdok = ++numer[std::size_t(j)];
            }
            Dokument d = Nowy_Dokument(los, j, m, numdok, numpoz, std::min(dzien, dni));
            Oznacz_VAT(los_vat, d);
            // Unlike numdok, this number runs through the whole year for each document type.
            d.doknum = std::to_string(++numery_typu[d.doktyp]);
            w_miesiacu += d.Zapisy();
            // The document maps to itself until corrected. This and the next line need the size
            // before push_back, which is the new document's index.
            ostatnia[int(dokumenty_.size())] = int(dokumenty_.size());
            miesiaca[std::size_t(j)].push_back(int(dokumenty_.size()));
            dokumenty_.push_back(std::move(d));
        }
        // Whole documents are added, so a month may end somewhat above its quota; zapisy_ holds
        // the real count.
        zapisy_ += w_miesiacu;
    }
}

// Replaces the provisional codes from Nowa_Linia with a register and a code, and may fill the
// second description. Run it once per document: the sales register "901" begins with 9 and would
// be taken for a purchase on a second pass.
void Ksiegi_Roku::Oznacz_VAT(Los& los, Dokument& d) const
{
    // The codes the registration accepts on each kind of register; the first two (the net and the
    // VAT at the basic rate) are the busiest.
    static const char* const Kody_Zakupow[] = {"01", "00", "02", "03", "04", "05", "06", "10", "11",
                                               "12", "13", "14", "15", "16", "30", "99"};
    static const char* const Kody_Sprzedazy[] = {"01", "11", "02", "03", "04", "05", "06", "07", "08", "10",
                                                 "12", "13", "14", "15", "16", "17", "18", "20", "99"};
    // The first line with a VAT code decides for the whole document, as a document's lines all
    // come from one journal. Without such a line the method returns before drawing anything.
    bool zakup = false, vat = false;
    for (const Linia& l : d.linie)
        if (!l.vat.empty()) {
            vat = true;
            zakup = l.vat.starts_with("9");  // the year's stream marks purchases "900/..."
            break;
        }
    if (!vat)
        return;
    // One register serves the whole document. The three numbers must match the rows put into
    // FJ_REJV.
    const std::string rejestr = zakup ? (los.Szansa(15) ? "302" : "301") : "901";
    for (Linia& l : d.linie) {
        if (l.vat.empty())
            continue;
        // Below 60 the parity picks one of the first two codes, so each gets about 30 in 100; the
        // rest is spread evenly over the other codes. A draw of 7 gives index 1: "00" for
        // purchases, "11" for sales.
        const std::int64_t r = los.Miedzy(0, 99);
        std::string kod;
        if (zakup)
            kod = Kody_Zakupow[r < 60 ? std::size_t(r % 2) : std::size_t(los.Miedzy(2, std::int64_t(std::size(Kody_Zakupow)) - 1))];
        else
            kod = Kody_Sprzedazy[r < 60 ? std::size_t(r % 2) : std::size_t(los.Miedzy(2, std::int64_t(std::size(Kody_Sprzedazy)) - 1))];
        l.vat = rejestr + "/" + kod;
    }
    // A foreign-currency document keeps its second description, which holds the exchange rate. Of
    // the others, about 80 in 100 go on to get a date and perhaps marks.
    if (Walutowy(d) || !los.Szansa(80))
        return;
    core::Drugi_Opis o(d.opis2);
    const QDate dzien(2000 + Rok, d.miesiac, d.dzien);
    // Up to five days before the document's own day, which may fall in the previous month or year.
    o.Wpisz_Tekst(dzien.addDays(-los.Miedzy(0, 5)).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    static const char* const Oznaczenia[] = {"GTU_06", "GTU_12", "TP", "MPP", "SW"};
    // May stay empty: a quarter of these documents are considered for marks, and each mark is then
    // drawn separately at 30 in 100.
    std::vector<std::string> kody;
    if (los.Szansa(25))
        for (const char* k : Oznaczenia)
            if (los.Szansa(30))
                kody.push_back(k);
    o.Zapisz_Oznaczenia_JPK(kody);
    d.opis2 = o.Tekst();
}

// Any group other than "221" and "231" falls back to the 201 accounts.
std::string Ksiegi_Roku::Kontrahent(Los& los, const std::string& grupa) const
{
    const auto& lista = grupa == "221" ? dluznicy_ : grupa == "231" ? pracownicy_ : odbiorcy_;
    // Some contractors are far busier than others.
    const std::int64_t n = std::int64_t(lista.size());
    // About 30 in 100 draws go to the first n / 50 + 1 accounts; for the 2500 of group 201 these
    // are the first 51.
    const std::int64_t i = los.Szansa(30) ? los.Miedzy(0, n / 50) : los.Miedzy(0, n - 1);
    return lista[std::size_t(i)];
}

std::string Ksiegi_Roku::Koszt(Los& los) const
{
    return std::to_string(400 + los.Miedzy(0, 9)) + "/" + Dwie(int(los.Miedzy(1, Pozycje_Ukladu)));
}

std::string Ksiegi_Roku::Budzet(Los& los) const
{
    return budzet_[std::size_t(los.Miedzy(0, std::int64_t(budzet_.size()) - 1))];
}

// Draws one line: the amount first, then a posting typical of the journal. The account k is the
// document's contractor, shared by its lines; a line needing somebody from another group draws its
// own.
Linia Ksiegi_Roku::Nowa_Linia(Los& los, int dziennik, const std::string& k, bool storno) const
{
    Linia l;
    // One line in ten is large, 1000.00 to 50000.00; the others are 1.00 to 3000.00. Zero cannot
    // come out, so each new line makes entries.
    std::int64_t grosze = los.Szansa(10) ? los.Miedzy(100000, 5000000) : los.Miedzy(100, 300000);
    if (storno)
        grosze = -grosze;
    l.kwota = Money::from_hundredths(grosze);
    // A percentage read against rising limits in each case below: in the cash journal 72 passes 40
    // and 70 and stops at 85, so cost postings take 15 in 100 lines.
    const int r = int(los.Miedzy(0, 99));
    const auto uklad = [&](const char* konto) { return std::string(konto) + "/" + Dwie(int(los.Miedzy(1, Pozycje_Ukladu))); };
    // The cases are indices into dzienniki_.
    switch (dziennik) {
    case 0:  // cash
        // Transfers between 101 and 130 are drawn both here and in the bank journal; Udzialy takes
        // from each journal only the side of its own account.
        if (r < 40) { l.wn = "101"; l.ma = los.Szansa(70) ? k : Kontrahent(los, "221"); }
        else if (r < 70) { l.wn = Kontrahent(los, "231"); l.ma = "101"; }
        else if (r < 85) { l.wn = Koszt(los); l.ma = "101"; }
        else if (r < 95) { l.wn = "101"; l.ma = "130"; }
        else { l.wn = "130"; l.ma = "101"; }
        break;
    case 1:  // bank
        if (r < 30) { l.wn = "130"; l.ma = k; }
        else if (r < 60) { l.wn = k; l.ma = "130"; }
        else if (r < 70) { l.wn = "225"; l.ma = "130"; }
        else if (r < 80) { l.wn = Kontrahent(los, "231"); l.ma = "130"; }
        else if (r < 90) { l.wn = "130"; l.ma = Kontrahent(los, "221"); }
        else if (r < 95) { l.wn = "101"; l.ma = "130"; }
        else { l.wn = "131"; l.ma = "130"; }
        break;
    case 2:  // second bank account
        if (r < 50) { l.wn = "131"; l.ma = k; }
        else if (r < 90) { l.wn = k; l.ma = "131"; }
        else { l.wn = "130"; l.ma = "131"; }
        break;
    case 3:  // sales
        // The VAT code here is provisional: "300/" only tells Oznacz_VAT that this is a sale.
        if (r < 75) { l.wn = k; l.ma = uklad("700"); l.vat = "300/0" + std::to_string(los.Miedzy(1, 3)); }
        else { l.wn = k; l.ma = "225"; }
        break;
    case 4:  // purchases
        // Here "900/" marks a purchase in the same way; Oznacz_VAT looks at the leading 9.
        if (r < 60) { l.wn = Koszt(los); l.ma = k; l.vat = "900/0" + std::to_string(los.Miedzy(1, 3)); }
        else if (r < 80) { l.wn = "225"; l.ma = k; }
        else { l.wn = Budzet(los); l.ma = "990"; }
        break;
    case 5:  // commercial
        if (r < 70) { l.wn = k; l.ma = "720"; }
        else { l.wn = k; l.ma = "225"; }
        break;
    case 6:  // services
        if (r < 70) { l.wn = uklad("402"); l.ma = k; }
        else { l.wn = Budzet(los); l.ma = "990"; }
        break;
    case 7:  // payroll
        // In this journal k is a 231 account, chosen by the group in Nowy_Dokument.
        if (r < 50) { l.wn = uklad("404"); l.ma = k; }
        else if (r < 80) { l.wn = k; l.ma = "229"; }
        else { l.wn = uklad("405"); l.ma = "229"; }
        break;
    case 8:  // other postings
        if (r < 30) { l.wn = uklad("400"); l.ma = uklad("020"); }
        else if (r < 45) { l.wn = uklad("011"); l.ma = "800"; }
        else if (r < 70) { l.wn = "490"; l.ma = uklad("409"); }
        else if (r < 80) { l.wn = "139"; l.ma = "760"; }
        else { l.wn = Budzet(los); l.ma = "990"; }
        break;
    case 9:  // retail
        // Retail documents carry a 221 account in k.
        if (r < 70) { l.wn = k; l.ma = "760"; }
        else { l.wn = k; l.ma = "225"; }
        break;
    default:  // the other journal
        if (r < 50) { l.wn = "800"; l.ma = "760"; }
        else { l.wn = "760"; l.ma = "800"; }
        break;
    }
    return l;
}

// Makes a complete document except for doknum and the final VAT codes, which the callers add.
// Everything random comes from los in a fixed order, so an added or moved draw changes all that
// follows in the stream.
Dokument Ksiegi_Roku::Nowy_Dokument(Los& los, int j, int miesiac, int numdok, int numpoz, int dzien) const
{
    const Dziennik& dz = dzienniki_[std::size_t(j)];
    Dokument d;
    d.dziennik = j;
    d.miesiac = miesiac;
    d.numdok = numdok;
    d.numpoz = numpoz;
    d.dzien = dzien;
    d.doktyp = dz.doktyp;
    d.terdni = dz.litera == "S" || dz.litera == "Z" ? 14 : 0;

    // The group decides which accounts k can come from; journals without a group of their own use
    // 201.
    const std::string grupa = dz.litera == "D" ? "221" : dz.litera == "R" ? "231" : "201";
    const std::string k = Kontrahent(los, grupa);
    d.k_kod = k;
    // The contractor's details follow from this number alone. For 42 they are identifier
    // 5200000294, "Przedsiębiorstwo nr 42", "ul. Polna 43" and "42-142 Łódź". Wypelnij_Slowniki
    // repeats the same formulas for FJ_ROZR, so change both together or the documents will
    // disagree with the table.
    const int nr = std::stoi(k.substr(4));
    d.k_idn = std::to_string(5200000000LL + nr * 7);
    d.k_naz = std::string(Nazwy_Firm[nr % 6]) + " nr " + std::to_string(nr);
    d.k_ad1 = "ul. Polna " + std::to_string(nr % 200 + 1);
    d.k_ad2 = Dwie(nr % 99) + "-" + std::to_string(100 + nr % 900) + " " + Miasta[nr % 8];

    // Some invoices and the second bank account's documents are in a foreign currency.
    const bool waluta = (j == 2 && los.Szansa(30)) || ((j == 3 || j == 4) && los.Szansa(3));
    if (waluta) {
        core::Drugi_Opis o;
        const std::int64_t kurs = los.Miedzy(39000, 47000);  // 3,9000 .. 4,7000
        // The rate is held in ten-thousandths. Adding 10000 and dropping the first digit keeps
        // leading zeros in the fraction: 40050 gives "4" and "10050", hence "4,0050".
        const std::string tekst = std::to_string(kurs / 10000) + "," + std::to_string(10000 + kurs % 10000).substr(1);
        o.Zaznacz_Walute(tekst, 0, "EUR euro");
        d.opis2 = o.Tekst();
    }
    // About two invoices in a hundred are correcting invoices with negative amounts.
    const bool storno = (j == 3 || j == 4) && los.Szansa(2);
    // The position is added only for journals that number positions, as in "Kasa 3/2".
    d.opis1 = std::string(storno ? "Korekta " : "") + dz.nazwa + " " + std::to_string(numdok) +
              (numpoz ? "/" + std::to_string(numpoz) : "") + " " + d.k_naz;

    // Three documents in four are short, with 2 to 10 lines; the rest run up to the limit
    // Linie_Dekretu.
    const int linie = los.Szansa(75) ? int(los.Miedzy(2, 10)) : int(los.Miedzy(11, Linie_Dekretu));
    for (int i = 0; i < linie; ++i)
        d.linie.push_back(Nowa_Linia(los, j, k, storno));
    return d;
}

// Makes ile further documents for one journal and month without touching the stored year. The same
// arguments give the same documents.
std::vector<Dokument> Ksiegi_Roku::Dokumenty_Dziennika(int dziennik, int miesiac, int ile, std::uint64_t ziarno) const
{
    // Seed, journal and month are mixed into one starting value, so that each combination has its
    // own stream; the VAT stream starts from the same value with the constructor's constant
    // applied.
    Los los(ziarno * 1000003ULL + std::uint64_t(dziennik) * 7919ULL + std::uint64_t(miesiac));
    Los los_vat((ziarno * 1000003ULL + std::uint64_t(dziennik) * 7919ULL + std::uint64_t(miesiac)) ^ 0x5641545F52454A56ULL);
    const bool f = dzienniki_[std::size_t(dziennik)].litera == "F";
    const int dni = core::Dni_Miesiaca(2000 + Rok, miesiac);
    std::vector<Dokument> wynik;
    for (int i = 0; i < ile; ++i) {
        // Six positions to a statement, as in the constructor: i = 6 gives number 2, position 1.
        // Other journals number straight on with position 0.
        const int numdok = f ? 1 + i / 6 : i + 1;
        const int numpoz = f ? 1 + i % 6 : 0;
        // Spreads the documents over the month in order: for 10 documents and 30 days the last
        // falls on day 1 + 270 / 10 = 28.
        Dokument d = Nowy_Dokument(los, dziennik, miesiac, numdok, numpoz, 1 + i * dni / std::max(ile, 1));
        Oznacz_VAT(los_vat, d);
        d.doknum = std::to_string(i + 1);
        wynik.push_back(std::move(d));
    }
    return wynik;
}

// Gives an opening balance to about 40 in 100 of the eligible accounts. The stream is made anew
// from the stored seed, so repeated calls return the same list.
std::vector<Linia_BO> Ksiegi_Roku::Bilans_Otwarcia() const
{
    Los los(ziarno_ ^ 0xB0B0B0B0ULL);
    std::vector<Linia_BO> wynik;
    for (const std::string& k : konta_) {
        // Costs, revenues and the budget accounts (groups 4, 7 and 9) open without a balance. They
        // are passed over before the draw and so use up no random numbers.
        if (k.starts_with("9") || k.starts_with("4") || k.starts_with("7") || !los.Szansa(40))
            continue;
        const Money kwota = Money::from_hundredths(los.Miedzy(1000, 2000000));
        // Groups 0 and 1 and account 221 open on the debit side, 201 on either side with equal
        // chance, and the remaining accounts on the credit side.
        const bool wn = k.starts_with("0") || k.starts_with("1") || k.starts_with("221") ||
                        (k.starts_with("201") && los.Szansa(50));
        wynik.push_back({k, wn ? kwota : Money(), wn ? Money() : kwota});
    }
    return wynik;
}

// Lists what a document adds to the ledger accounts: up to two shares per line, one for each
// filled side. VAT codes give none here, although Zapisy counts them.
std::vector<Udzial> Ksiegi_Roku::Udzialy(const Dokument& d) const
{
    const Dziennik& dz = dzienniki_[std::size_t(d.dziennik)];
    std::optional<long double> kurs;
    if (Walutowy(d))
        kurs = core::Drugi_Opis(d.opis2).Kurs();
    std::vector<Udzial> wynik;
    for (const Linia& l : d.linie) {
        if (l.kwota.is_zero())
            continue;
        // Each line is converted and rounded by itself: 100.00 at 4,0050 gives 400.50. Without a
        // rate the amount passes unchanged.
        const Money kwota = kurs ? core::Zaokraglij_2(l.kwota.to_long_double() * *kurs) : l.kwota;
        for (const auto& [konto, strona] : {std::pair{&l.wn, "W"}, std::pair{&l.ma, "M"}}) {
            if (konto->empty())
                continue;
            // In an "F" journal a cash or bank account other than its own is left out, because
            // that account has a journal of its own. A line with debit 101 and credit 130 in the
            // bank journal gives only the credit share on 130.
            if (dz.litera == "F" && Konto_Kasowe(*konto) && *konto != dz.konto)
                continue;
            wynik.push_back({text::fit(*konto, 25), strona, kwota});
        }
    }
    return wynik;
}

// Writes the dictionaries that the generated documents refer to. It all runs in one transaction,
// committed only at the end.
void Ksiegi_Roku::Wypelnij_Slowniki(db::Database& baza) const
{
    db::Transaction tr(baza);
    // This is an update, so the row with LP = 1 must exist beforehand; otherwise nothing is set.
    tr.execute("update FJ_BAZA set NZWSKR = ?, NZWPE1 = ?, ROK = ?, MIE = ?, ILL = ?, Z4I5 = 'N', RFIN = 'T', "
               "RSPR = 'T', RHAN = 'T', RZAK = 'T', RUSL = 'T', RROZ = 'T', RPOZ = 'T', RDET = 'T', STAT = 'T', "
               "DOKU = 'N', OBRO = 'T', ZAPI = 'N', BILA = 'N', FTECH = 'N', ILE = 0 where LP = 1",
               {"Jednostka Budżetowa", "Jednostka Budżetowa w Mieście", Rok, 12, Linie_Dekretu});

    db::Statement plan(tr, "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values (?, ?, '1', ?, ?, ?)");
    // The fourth value of a row is the layout number, 0 for accounts without one; it must agree
    // with the layouts filled below. "Z" in the last column stands at the three accounts known to
    // Konto_Kasowe.
    const std::vector<db::Params> syntetyczne = {
        {"011", "Środki trwałe", "B", 1, "N"},
        {"101", "Kasa", "B", 0, "Z"},
        {"130", "Rachunek bieżący jednostki", "B", 0, "Z"},
        {"131", "Rachunek pomocniczy", "B", 0, "Z"},
        {"139", "Inne rachunki bankowe", "B", 0, "N"},
        {"201", "Rozrachunki z odbiorcami i dostawcami", "R", 0, "N"},
        {"221", "Należności z tytułu dochodów budżetowych", "R", 0, "N"},
        {"225", "Rozrachunki z budżetami", "B", 0, "N"},
        {"229", "Pozostałe rozrachunki publicznoprawne", "B", 0, "N"},
        {"231", "Rozrachunki z tytułu wynagrodzeń", "R", 0, "N"},
        {"020", "Wartości niematerialne i prawne", "B", 2, "N"},
        {"490", "Rozliczenie kosztów", "B", 0, "N"},
        {"700", "Przychody ze sprzedaży", "B", 4, "N"},
        {"720", "Przychody z tytułu dochodów budżetowych", "B", 0, "N"},
        {"760", "Pozostałe przychody operacyjne", "B", 0, "N"},
        {"800", "Fundusz jednostki", "B", 0, "N"},
        {"980", "Plan finansowy wydatków budżetowych", "P", 0, "N"},
        {"990", "Plan finansowy wydatków strukturalnych", "P", 0, "N"},
    };
    for (const auto& p : syntetyczne)
        plan.execute(tr, p);
    const char* const koszty[] = {"Amortyzacja", "Zużycie materiałów i energii", "Usługi obce", "Podatki i opłaty",
                                  "Wynagrodzenia", "Ubezpieczenia społeczne", "Pozostałe koszty rodzajowe",
                                  "Koszty zadań", "Koszty programów", "Koszty według rodzajów"};
    // Accounts 400 to 409 all share layout 3.
    for (int k = 0; k < 10; ++k)
        plan.execute(tr, {std::to_string(400 + k), koszty[k], "B", 3, "N"});

    db::Statement uklad(tr, "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (?, ?, ?)");
    // Four layouts of 40 positions, 160 rows.
    for (int n = 1; n <= 4; ++n)
        for (int p = 1; p <= Pozycje_Ukladu; ++p)
            uklad.execute(tr, {n, p, "Pozycja " + std::to_string(p) + " układu " + std::to_string(n)});

    db::Statement kontrahent(tr, "insert into FJ_ROZR (KONTO, IDENT, NAZWA, ADR_1, ADR_2, BANK_1, BANK_2) "
                                 "values (?, ?, ?, ?, ?, ?, '')");
    for (const auto* grupa : {&odbiorcy_, &dluznicy_, &pracownicy_})
        for (const std::string& k : *grupa) {
            // The same derivation as in Nowy_Dokument, which keeps a contractor's row equal to the
            // details on its documents.
            const int nr = std::stoi(k.substr(4));
            kontrahent.execute(tr, {k, std::to_string(5200000000LL + nr * 7),
                                    std::string(Nazwy_Firm[nr % 6]) + " nr " + std::to_string(nr),
                                    "ul. Polna " + std::to_string(nr % 200 + 1),
                                    Dwie(nr % 99) + "-" + std::to_string(100 + nr % 900) + " " + Miasta[nr % 8],
                                    "10 1020 0000 0000 0000 " + Piec(nr)});
        }

    // The numbers follow the shape of "980-01-4010-00": counted from 1, the chapter starts at
    // character 5, the paragraph at 8 and the position at 13, and the whole is 14 characters long.
    tr.execute("insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values (?, ?, ?, ?, ?, ?, ?)",
               {"980", 5, 8, 13, 0, "W", 14});
    db::Statement wydatek(tr, "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2) values (?, ?, ?, ?, ?, ?)");
    // One row for each budget account. The KONTO value joins chapter and paragraph without a
    // separator, as in "014010".
    for (int r = 1; r <= Rozdzialy; ++r)
        for (int p : Paragrafy)
            wydatek.execute(tr, {Dwie(r), std::to_string(p), "00", Dwie(r) + std::to_string(p),
                                 "Rozdział " + Dwie(r), "Paragraf " + std::to_string(p)});

    tr.execute("insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values (?, ?, ?)", {"301", "Zakupy pozostałe", "Z"});
    tr.execute("insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values (?, ?, ?)", {"302", "Zakupy środków trwałych", "I"});
    tr.execute("insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values (?, ?, ?)", {"901", "Sprzedaż krajowa", db::Null{}});

    db::Statement dziennik(tr, "insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values (?, ?, ?, 'N')");
    db::Statement typ(tr, "insert into FJ_TYPD (OZNDO, NAZWA, PRVAT, TERMZ, NUMDO, WZORRV7) values (?, ?, 'T', 'T', 'T', '0')");
    // One journal row and one document type row per journal; the names are cut to 25 and 20
    // characters.
    for (const Dziennik& d : dzienniki_) {
        dziennik.execute(tr, {d.litera, d.konto, text::cut(d.nazwa, 25)});
        typ.execute(tr, {d.doktyp, text::cut("Dok. " + d.nazwa, 20)});
    }

    // The balance-sheet definition: on each side four sections of three chapters, each of two
    // items with two sub-items; every sub-item takes three rules on prefixes of the chart
    // (3, 5 or 7 characters of an account), one per kind, so no rule repeats another.
    db::Statement pozycja(tr, "insert into FJ_BILAN (AP, DZ, RO, PA, PO, TYTUL, KWP, KWK) values (?, ?, ?, ?, ?, ?, 0, 0)");
    db::Statement regula(tr, "insert into FJ_BILA2 (AP, DZ, RO, PA, PO, KONTO, STRONA, ZNAK, JAK) "
                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const char* const rodzaje[3][3] = {{"W", "+", "S"}, {"M", "-", "S"}, {"W", "+", "O"}};
    // Runs on from the balance sheet into the statistical statement, so the second set of rules
    // continues through the chart where the first stopped.
    std::size_t nastepne = 0;
    for (const char* ap : {"A", "P"})
        for (const char* dz : {"A", "B", "C", "D"})
            for (int ro = 0; ro <= 3; ++ro)
                for (int pa = 0; pa <= (ro == 0 ? 0 : 2); ++pa)
                    for (int po = 0; po <= (pa == 0 ? 0 : 2); ++po) {
                        const db::Params kod{ap, dz, std::to_string(ro), std::to_string(pa), std::to_string(po)};
                        db::Params w = kod;
                        w.push_back(std::string("Pozycja ") + ap + dz + std::to_string(ro) + std::to_string(pa) +
                                    std::to_string(po));
                        pozycja.execute(tr, w);
                        // Headings take no rules. The test for an empty chart also guards the
                        // remainder below against division by zero.
                        if (po == 0 || konta_.empty())
                            continue;
                        for (int r = 0; r < 3; ++r) {
                            // Steps of 37 scatter the rules over the chart. The first sub-item
                            // takes indices 0, 37 and 74, which are "101", "011/03" and "409/05";
                            // cut to 3, 5 and 7 characters they give "101", "011/0" and the whole
                            // of "409/05".
                            const std::string& konto = konta_[(nastepne++ * 37) % konta_.size()];
                            db::Params q = kod;
                            q.push_back(konto.substr(0, std::min<std::size_t>(konto.size(), std::size_t(3 + 2 * r))));
                            for (const char* x : rodzaje[r])
                                q.push_back(x);
                            regula.execute(tr, q);
                        }
                    }

    // Statistical statement 1: the declaration positions 1 to 40 but the fixed answers 19 to 32,
    // and twenty attachment positions (above 500), each with five rules on prefixes of the chart,
    // so that a few hundred prefix aggregates run and no rule repeats another.
    db::Statement stat_pozycja(tr, "insert into FJ_STA1 (LP, TYTUL, KWK) values (?, ?, 0)");
    db::Statement stat_regula(tr, "insert into FJ_STA2 (LP, KONTO, STRONA, ZNAK, JAK) values (?, ?, ?, ?, ?)");
    const char* const stat_rodzaje[5][3] = {{"W", "+", "S"}, {"M", "-", "S"}, {"W", "+", "O"}, {"M", "+", "O"}, {"W", "+", "B"}};
    // Gathers 18 + 8 + 20 = 46 positions, which with five rules each make 230 rules.
    std::vector<int> numery;
    for (int lp = 1; lp <= 40; ++lp)
        if (lp < 19 || lp > 32)
            numery.push_back(lp);
    for (int lp = 501; lp <= 520; ++lp)
        numery.push_back(lp);
    for (int lp : numery) {
        stat_pozycja.execute(tr, {lp, "Pozycja " + std::to_string(lp)});
        if (konta_.empty())
            continue;
        for (int r = 0; r < 5; ++r) {
            const std::string& konto = konta_[(nastepne++ * 37) % konta_.size()];
            // The prefix length cycles through 3, 5, 7, 3, 5. Lengths used twice come with a
            // different side, sign or kind from stat_rodzaje.
            stat_regula.execute(tr, {lp, konto.substr(0, std::min<std::size_t>(konto.size(), std::size_t(3 + r % 3 * 2))),
                                     stat_rodzaje[r][0], stat_rodzaje[r][1], stat_rodzaje[r][2]});
        }
    }
    tr.commit();
}

}  // namespace bench
