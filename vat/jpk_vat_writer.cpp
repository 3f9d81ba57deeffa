/*
 * Turns the rebuilt table into the XML of JPK_VAT variants 1 to 3. A Tworz_JPK_VAT holds the form
 * of its variant and is passed to the frame as the writer: it writes the header, walks the table
 * once for the sales and once for the purchases, closes the root element and sets the closing
 * message. Free functions decide which part a row belongs to, which amounts it shows and how much
 * tax it adds, so the rows and the control sums draw on the same columns. A row can appear in both
 * parts.
 */
#include "vat/jpk_vat_writer.h"

#include "core/jpk_header.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <QDate>

#include <array>
#include <optional>

namespace vat {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

constexpr std::string_view Przestrzen_Definicji = core::Przestrzen_Definicji_JPK;

// A cell that holds no Money, such as an empty one, counts as zero, so callers can add columns
// without checking them.
Money M(const mt::RowRef& w, std::string_view kolumna)
{
    if (const auto* m = std::get_if<Money>(&w.value(kolumna)))
        return *m;
    return Money();
}

// A missing or invalid date becomes empty text; Wymagany then writes an empty element and puts a
// finding on the list.
std::string Data(const mt::RowRef& w, std::string_view kolumna)
{
    if (const auto* d = std::get_if<QDate>(&w.value(kolumna)); d && d->isValid())
        return d->toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    return {};
}

// The sale elements and their fields, in the file's order; a pair's first element marked.
struct Pole_Sprzedazy {
    const char* element;
    const char* pole;
    bool para;
};
// Pisz_Kwoty takes a marked entry together with the one right after it, so partners must stay next
// to each other: K_19 (tvat51) goes out with K_20 (tvat52). The element numbers rise down the list
// while the tvat numbers do not, so sorting by field would break both the file's order and the
// pairs.
constexpr std::array<Pole_Sprzedazy, 16> Pola_Sprzedazy = {{
    {"K_10", "tvat59", false},
    {"K_13", "tvat57", false},
    {"K_15", "tvat53", true},
    {"K_16", "tvat54", false},
    {"K_17", "tvat55", true},
    {"K_18", "tvat56", false},
    {"K_19", "tvat51", true},
    {"K_20", "tvat52", false},
    {"K_22", "tvat58", false},
    {"K_23", "tvat68", true},
    {"K_24", "tvat69", false},
    {"K_29", "tvat64", true},
    {"K_30", "tvat65", false},
    {"K_31", "tvat63", false},
    {"K_34", "tvat66", true},
    {"K_35", "tvat67", false},
}};

// These are the second fields of the six pairs in Pola_Sprzedazy. A pair added there needs its tax
// column here as well, or PodatekNalezny falls short of the tax written in the rows.
constexpr std::array<const char*, 6> Pola_Podatku_Naleznego = {"tvat52", "tvat54", "tvat56", "tvat65", "tvat67",
                                                               "tvat69"};

// The purchase elements of one kind: net, VAT, correction (empty where the form has none).
struct Elementy_Zakupu {
    const char* netto;
    const char* vat;
    const char* korekta;
};

std::optional<Elementy_Zakupu> Elementy(const mt::RowRef& w, int wariant)
{
    const std::string rodzaj = text::trim(w.text("rodzajVAT"));
    // With any other kind a purchase row is still written and counted, but it carries no amount
    // elements and adds nothing to the control sum.
    if (rodzaj != "I" && rodzaj != "Z")
        return std::nullopt;
    const bool i = rodzaj == "I";
    if (wariant == 1)
        return i ? Elementy_Zakupu{"K_42", "K_43", ""} : Elementy_Zakupu{"K_44", "K_45", ""};
    if (wariant == 2)
        return i ? Elementy_Zakupu{"K_43", "K_44", ""} : Elementy_Zakupu{"K_45", "K_46", ""};
    // Variant 3 keeps the net and VAT elements of variant 2, which stand one number above those of
    // variant 1, and adds a correction element for each kind.
    return i ? Elementy_Zakupu{"K_43", "K_44", "K_47"} : Elementy_Zakupu{"K_45", "K_46", "K_48"};
}

void Pisz_Kwoty(Ramka_JPK_VAT& r, const std::vector<Kwota_JPK>& kwoty)
{
    for (std::size_t i = 0; i < kwoty.size(); ++i) {
        // The bound keeps a marked entry at the very end from reaching past the list; it would be
        // written alone. After a pair the extra step skips the partner, which is already written.
        if (kwoty[i].para && i + 1 < kwoty.size()) {
            r.Para(kwoty[i].element, kwoty[i].kwota, kwoty[i + 1].element, kwoty[i + 1].kwota);
            ++i;
        } else {
            r.Kwota(kwoty[i].element, kwoty[i].kwota);
        }
    }
}

// The contractor's values of a row as the files write them.
std::string Numer_Kontrahenta(const mt::RowRef& w, int wariant)
{
    // Variant 3 stands on the rebuild that splits the country code off; the file has no country
    // element, so the code goes back in front of the number.
    if (wariant == 3)
        return text::trim(w.text("KodKraj")) + core::Usun_Kreski(w.text("kide"));
    // In the rebuild for variants 1 and 2 kide keeps the whole number, country code included, so
    // nothing is put in front.
    return core::Usun_Kreski(w.text("kide"));
}

std::string Nazwa_Kontrahenta(const mt::RowRef& w)
{
    // The cut to 100 comes before Zamien_Ampersand, so the limit applies to the stored name and
    // the replaced text is not cut. The trim follows the cut because cutting can leave a blank at
    // the end.
    return core::Zamien_Ampersand(text::trim(text::cut(w.text("knaz"), 100)));
}

// Forma_JPK_VAT_Wariantu picks an entry by position, so the order must stay 1, 2, 3. Variant 3 has
// empty prefixes because Naglowek writes its header without them.
const Forma_JPK_VAT Formy[3] = {
    {1, "JPK_VAT (1)", "1-0",
     {{"xmlns:def", std::string(Przestrzen_Definicji)}, {"xmlns", "http://jpk.mf.gov.pl/wzor/2016/03/09/03094/"}},
     "def:", "def:"},
    {2, "JPK_VAT (2)", "1-0",
     {{"xmlns", "http://jpk.mf.gov.pl/wzor/2016/10/26/10261/"}, {"xmlns:etd", std::string(Przestrzen_Definicji)}},
     "etd:", ""},
    {3, "JPK_VAT (3)", "1-1", {{"xmlns", "http://jpk.mf.gov.pl/wzor/2017/11/13/1113/"}}, "", ""},
};

}  // namespace

const Forma_JPK_VAT& Forma_JPK_VAT_Wariantu(int wariant)
{
    // Any number other than 1 or 2 gets the form of variant 3.
    return Formy[wariant == 1 ? 0 : wariant == 2 ? 1 : 2];
}

bool Jest_Wierszem_Sprzedazy(const mt::RowRef& w)
{
    // A row without a purchase net is a sale even when all its amounts are zero. A row with a
    // purchase net is one only if a sales column is filled as well: tvat1 = 100 with tvat51 = 100
    // puts the document in both parts.
    if (M(w, "tvat1") + M(w, "tvat3") == Money())
        return true;
    // The sales columns of the register table: tvat51 to tvat69.
    static const std::vector<std::string> kolumny = [] {
        std::vector<std::string> k;
        for (int i = 51; i <= 69; ++i)
            k.push_back("tvat" + std::to_string(i));
        return k;
    }();
    for (const std::string& k : kolumny)
        if (M(w, k) != Money())
            return true;
    return false;
}

bool Jest_Wierszem_Zakupu(const mt::RowRef& w, int wariant)
{
    // The sum decides, not the single columns: tvat1 = 100 and tvat3 = 50 give 150. In variant 3 a
    // row whose only purchase amount is a correction of -20 in tvat70 is listed too.
    Money netto = M(w, "tvat1") + M(w, "tvat3");
    if (wariant == 3)
        netto += M(w, "tvat70");
    return netto != Money();
}

std::vector<Kwota_JPK> Kwoty_Sprzedazy(const mt::RowRef& w)
{
    std::vector<Kwota_JPK> k;
    k.reserve(Pola_Sprzedazy.size());
    // Zero amounts stay in the list, since a pair needs its zero partner; Kwota and Para decide
    // what is left out.
    for (const Pole_Sprzedazy& p : Pola_Sprzedazy)
        k.push_back({p.element, M(w, p.pole), p.para});
    return k;
}

std::vector<Kwota_JPK> Kwoty_Zakupu(const mt::RowRef& w, int wariant)
{
    const auto e = Elementy(w, wariant);
    if (!e)
        return {};
    // With tvat1 = 100, tvat3 = 50, tvat2 = 23 and tvat4 = 11.50 the pair is 150 and 34.50. The
    // net has to stay first, because Podatek_Naliczony skips the first entry and adds up the rest.
    std::vector<Kwota_JPK> k = {{e->netto, M(w, "tvat1") + M(w, "tvat3"), true},
                                {e->vat, M(w, "tvat2") + M(w, "tvat4"), false}};
    // An empty element name means that the form has no correction; the test looks at its first
    // character.
    if (*e->korekta)
        k.push_back({e->korekta, M(w, "tvat70"), false});
    return k;
}

Money Podatek_Nalezny(const mt::RowRef& w)
{
    Money s;
    for (const char* p : Pola_Podatku_Naleznego)
        s += M(w, p);
    return s;
}

Money Podatek_Naliczony(const mt::RowRef& w, int wariant)
{
    // Summing the very list that is written keeps the control sum equal to the rows: VAT 34.50 and
    // a correction of -4.50 give 30.00. For an empty list the loop does not run and the tax is
    // zero.
    const auto kwoty = Kwoty_Zakupu(w, wariant);
    Money s;
    // Every element after the net is a tax element (the VAT, the correction).
    for (std::size_t i = 1; i < kwoty.size(); ++i)
        s += kwoty[i].kwota;
    return s;
}

Tworz_JPK_VAT::Tworz_JPK_VAT(int wariant) : forma_(Forma_JPK_VAT_Wariantu(wariant)) {}

void Tworz_JPK_VAT::operator()(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka) const
{
    Naglowek(dane, ramka);
    Sprzedaz(dane, ramka);
    Zakupy(dane, ramka);
    // Closes the JPK element that the header leaves open for the rows, so it must come after both
    // parts.
    ramka.Xml().end();
    ramka.Ustaw_Komunikat_Konca(ramka.Komunikat_JPK_VAT(forma_.wariant == 3));
}

void Tworz_JPK_VAT::Naglowek(const Dane_JPK_VAT& d, Ramka_JPK_VAT& r) const
{
    // The firm's year has two digits: 18 with month 4 gives the period 2018-04-01 to 2018-04-30.
    const int rok = 2000 + d.rok;
    const QDate od(rok, d.miesiac, 1);
    const QDate do_(rok, d.miesiac, core::Dni_Miesiaca(rok, d.miesiac));
    // JPK_VAT (1) knows only a first filing.
    const std::string cel = forma_.wariant == 1 ? "1" : text::trim(d.jpk.celzlo);
    auto& x = r.Xml();

    // Variants 1 and 2 share the common header writer and differ only in the values set here;
    // variant 3 has its own, shorter header below.
    if (forma_.wariant != 3) {
        core::Formularz_JPK f;
        f.kod = "JPK_VAT";
        f.kod_systemowy = forma_.kod_systemowy;
        f.wersja_schemy = forma_.wersja_schemy;
        f.przestrzenie = forma_.przestrzenie;
        f.wariant = std::to_string(forma_.wariant);
        f.cel = cel;
        f.prefiks_identyfikatora = forma_.prefiks_identyfikatora;
        f.prefiks_adresu = forma_.prefiks_adresu;
        f.pomijane = {{"KodUrzedu", "Brak kodu Urzędu Skarbowego podatnika"},
                      {"Wojewodztwo", "Brak nazwy województwa podatnika"},
                      {"Powiat", "Brak nazwy powiatu podatnika"},
                      {"Gmina", "Brak nazwy gminy podatnika"},
                      {"Ulica", "Brak nazwy ulicy podatnika"},
                      {"NrDomu", "Brak nr domu podatnika"},
                      {"Miejscowosc", "Brak miejscowości podatnika"},
                      {"KodPocztowy", "Brak kodu pocztowego podatnika"},
                      {"Poczta", "Brak poczty podatnika"}};
        core::Pisz_Naglowek_JPK(
            x, f, od, do_, d.chwila, core::Podmiot_JPK{d.nip, d.nzwpe1, d.nzwpe2, d.regon}, d.jpk,
            [&](std::string_view element) {
                // The list names the field, not its namespace prefix.
                const auto dwukropek = element.find(':');
                // "def:NIP" is listed as "NIP"; a name without a colon is kept whole.
                const std::string_view pole = dwukropek == std::string_view::npos ? element : element.substr(dwukropek + 1);
                r.Dopisz_Blad_JPK_VAT("Brak wartości pola " + std::string(pole) + " w danych jednostki");
            },
            [&](std::string_view komunikat) { r.Dopisz_Blad_JPK_VAT(komunikat); });
        return;
    }

    x.declaration();
    x.start("JPK", forma_.przestrzenie);
    x.start("Naglowek");
    x.leaf("KodFormularza", "JPK_VAT",
           {{"kodSystemowy", forma_.kod_systemowy}, {"wersjaSchemy", forma_.wersja_schemy}});
    x.leaf("WariantFormularza", std::to_string(forma_.wariant));
    x.leaf("CelZlozenia", cel);
    x.leaf("DataWytworzeniaJPK", d.chwila.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString());
    x.leaf("DataOd", od.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    x.leaf("DataDo", do_.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    x.leaf("NazwaSystemu", "MOXU");
    x.end();
    x.start("Podmiot1");
    // The number and the name are written even when empty, each with a finding, while an empty
    // e-mail is left out and only listed.
    r.Wymagany("NIP", core::Usun_Kreski(d.nip));
    // The outer trim removes the joining blank when one of the two name parts is empty.
    r.Wymagany("PelnaNazwa", text::trim(text::trim(d.nzwpe1) + " " + text::trim(d.nzwpe2)));
    r.Tekst("Email", d.jpk.email, "Brak adresu mailowego podatnika");
    x.end();
}

void Tworz_JPK_VAT::Sprzedaz(const Dane_JPK_VAT& d, Ramka_JPK_VAT& r) const
{
    auto& x = r.Xml();
    const int wariant = forma_.wariant;
    const platform::xml::Attributes typ =
        wariant == 3 ? platform::xml::Attributes{} : platform::xml::Attributes{{"typ", "G"}};
    // Counts the rows written, not the table's rows, so the numbers run without gaps and the last
    // one is also the count for SprzedazCtrl.
    std::int64_t lp = 0;
    Money podatek;
    r.Zeruj_Postep();
    const int n = d.tabela.count();
    for (int i = 0; i < n; ++i) {
        const mt::RowRef w = d.tabela.row(i);
        if (Jest_Wierszem_Sprzedazy(w)) {
            ++lp;
            // Has to come before the row's first element: the messages below end in "w Dzienniku "
            // and rely on the context set here. Koniec_Wiersza clears it once the row is closed.
            r.Wiersz(w);
            x.start("SprzedazWiersz", typ);
            x.leaf("LpSprzedazy", std::to_string(lp));
            if (wariant == 1) {
                r.Tekst("DataSprzedazy", w.text("dataJPK"), "Brak Daty Sprzedaży w Dzienniku ");
                r.Wymagany("DataWystawienia", Data(w, "ddok"));
                r.Tekst("NrDokumentu", w.text("ndok"), "Brak Numeru Dokumentu w Dzienniku ");
                r.Tekst("NazwaNabywcy", Nazwa_Kontrahenta(w), "Brak Nazwy Nabywcy w Dzienniku ");
                r.Tekst("AdresNabywcy", w.text("kadr"), "Brak Adresu Nabywcy w Dzienniku ");
            } else {
                r.Tekst("NrKontrahenta", Numer_Kontrahenta(w, wariant), "Brak NIP-u Kontrahenta w Dzienniku ");
                r.Tekst("NazwaKontrahenta", Nazwa_Kontrahenta(w), "Brak Nazwy Nabywcy w Dzienniku ");
                r.Tekst("AdresKontrahenta", w.text("kadr"), "Brak Adresu Nabywcy w Dzienniku ");
                r.Tekst("DowodSprzedazy", w.text("ndok"), "Brak Numeru Dokumentu w Dzienniku ");
                r.Wymagany("DataWystawienia", Data(w, "ddok"));
                // Variant 3 places this date after DataWystawienia, and its message marks the
                // field as optional.
                if (wariant == 3)
                    r.Tekst("DataSprzedazy", w.text("dataJPK"), "(Pole opcjonalne) Brak Daty Sprzedaży w Dzienniku ");
            }
            Pisz_Kwoty(r, Kwoty_Sprzedazy(w));
            x.end();
            r.Koniec_Wiersza();
            podatek += Podatek_Nalezny(w);
        }
        // Stands outside the condition, so the bar moves for skipped rows too.
        r.Krok();
    }
    // A month without sales gets no control element at all, rather than one with zeros.
    if (lp > 0) {
        x.start("SprzedazCtrl");
        x.leaf("LiczbaWierszySprzedazy", std::to_string(lp));
        r.Suma_Kontrolna("PodatekNalezny", podatek);
        x.end();
    }
}

void Tworz_JPK_VAT::Zakupy(const Dane_JPK_VAT& d, Ramka_JPK_VAT& r) const
{
    auto& x = r.Xml();
    const int wariant = forma_.wariant;
    const platform::xml::Attributes typ =
        wariant == 3 ? platform::xml::Attributes{} : platform::xml::Attributes{{"typ", "G"}};
    // The purchases have their own numbering and tax sum, so a document listed in both parts can
    // carry a different number in each.
    std::int64_t lp = 0;
    Money podatek;
    r.Zeruj_Postep();
    const int n = d.tabela.count();
    for (int i = 0; i < n; ++i) {
        const mt::RowRef w = d.tabela.row(i);
        if (Jest_Wierszem_Zakupu(w, wariant)) {
            ++lp;
            r.Wiersz(w);
            x.start("ZakupWiersz", typ);
            x.leaf("LpZakupu", std::to_string(lp));
            // Variant 1 puts the name and address before the number and has no DataZakupu;
            // variants 2 and 3 begin with the number.
            if (wariant == 1) {
                r.Tekst("NazwaWystawcy", Nazwa_Kontrahenta(w), "Brak Nazwy Wystawcy w Dzienniku ");
                r.Tekst("AdresWystawcy", w.text("kadr"), "Brak Adresu Wystawcy w Dzienniku ");
                r.Tekst("NrIdWystawcy", Numer_Kontrahenta(w, wariant), "Brak NIP-u Wystawcy w Dzienniku ");
                r.Tekst("NrFaktury", w.text("ndok"), "Brak Numery Faktury w Dzienniku ");
                r.Tekst("DataWplywuFaktury", w.text("dataJPK"), "Brak Daty Wpływy Faktury w Dzienniku ");
            } else {
                r.Tekst("NrDostawcy", Numer_Kontrahenta(w, wariant), "Brak NIP-u Wystawcy w Dzienniku ");
                r.Tekst("NazwaDostawcy", Nazwa_Kontrahenta(w), "Brak Nazwy Dostawcy w Dzienniku ");
                r.Tekst("AdresDostawcy", w.text("kadr"), "Brak Adresu Dostawcy w Dzienniku ");
                r.Tekst("DowodZakupu", w.text("ndok"), "Brak Numery Dowodu Zakupu w Dzienniku ");
                r.Wymagany("DataZakupu", Data(w, "ddok"));
                r.Tekst("DataWplywu", w.text("dataJPK"), "Brak Daty Wpływy Faktury w Dzienniku ");
            }
            Pisz_Kwoty(r, Kwoty_Zakupu(w, wariant));
            x.end();
            r.Koniec_Wiersza();
            // Added for the same rows that lp counts, so the two control values describe one set
            // of rows.
            podatek += Podatek_Naliczony(w, wariant);
        }
        r.Krok();
    }
    if (lp > 0) {
        x.start("ZakupCtrl");
        x.leaf("LiczbaWierszyZakupow", std::to_string(lp));
        r.Suma_Kontrolna("PodatekNaliczony", podatek);
        x.end();
    }
}

Pisarz_JPK_VAT Tworz_JPK_VAT1()
{
    // The std::function keeps its own copy of the writer, so the caller has no object to keep
    // alive.
    return Tworz_JPK_VAT(1);
}

Pisarz_JPK_VAT Tworz_JPK_VAT2()
{
    return Tworz_JPK_VAT(2);
}

Pisarz_JPK_VAT Tworz_JPK_VAT3()
{
    return Tworz_JPK_VAT(3);
}

}  // namespace vat
