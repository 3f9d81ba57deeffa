/*
 * Holds the register's table: its columns, the maps from analytic codes to amount columns, the
 * computed amounts, and the numbering and totals. A build begins with Zacznij or Zacznij_JPK,
 * which empties the table, records the mode and sets captions and visible columns; rows go in
 * next, and Numeruj or Numeruj_I_Sumuj comes last. Gross, net, VAT and the control figure are not
 * stored but worked out from the tvat fields by the current mode and kind, so changing either
 * changes them for rows already present.
 */
#include "vat/vat_register_table.h"

#include "core/drugi_opis.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <map>

namespace vat {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

struct Miejsce {
    const char* kod;
    const char* kolumna;
    const char* stawka;
};

// Purchases: the net of a deductible purchase ("01".."06") or of one deducted in part
// ("11".."16") goes to its column and to the column of its rate.
const Miejsce Miejsca_Zakupow[] = {
    {"01", "tvat1", "tvat5"}, {"02", "tvat1", "tvat7"}, {"03", "tvat1", "tvat8"}, {"04", "tvat1", "tvat9"},
    {"05", "tvat1", "tvat6"}, {"06", "tvat1", "tvat11"}, {"11", "tvat3", "tvat5"}, {"12", "tvat3", "tvat7"},
    {"13", "tvat3", "tvat8"}, {"14", "tvat3", "tvat9"}, {"15", "tvat3", "tvat6"}, {"16", "tvat3", "tvat11"},
    {"00", "tvat2", ""},      {"10", "tvat4", ""},      {"99", "tvat10", ""},     {"30", "tvat70", ""},
};
// Codes do not follow the field numbers: 05 goes to tvat3 while 02 goes to tvat5. No sales code
// fills a second column, so these columns can be summed without counting an amount twice.
const Miejsce Miejsca_Sprzedazy[] = {
    {"01", "tvat1", ""},  {"11", "tvat2", ""},  {"05", "tvat3", ""},   {"15", "tvat4", ""},
    {"02", "tvat5", ""},  {"12", "tvat6", ""},  {"03", "tvat7", ""},   {"13", "tvat8", ""},
    {"04", "tvat9", ""},  {"99", "tvat10", ""}, {"06", "tvat11", ""},  {"16", "tvat12", ""},
    {"07", "tvat63", ""}, {"17", "tvat67", ""}, {"08", "tvat64", ""},  {"18", "tvat65", ""},
    {"10", "tvat68", ""}, {"20", "tvat69", ""},
};

// The JPK rebuild's sales columns; the group says which codes count in which variants.
struct Miejsce_JPK {
    const char* kod;
    const char* kolumna;
    bool warianty_1_2, warianty_3_5;
};
// Codes 09 and 19 count only in variants 1 and 2, and code 17 only in 3 to 5; 19 and 17 can share
// tvat67 because no group accepts both.
const Miejsce_JPK Miejsca_Sprzedazy_JPK[] = {
    {"01", "tvat51", true, true}, {"11", "tvat52", true, true}, {"05", "tvat53", true, true},
    {"15", "tvat54", true, true}, {"02", "tvat55", true, true}, {"12", "tvat56", true, true},
    {"03", "tvat57", true, true}, {"13", "tvat58", true, true}, {"04", "tvat59", true, true},
    {"99", "tvat60", true, true}, {"06", "tvat61", true, true}, {"16", "tvat62", true, true},
    {"07", "tvat63", true, true}, {"08", "tvat64", true, true}, {"18", "tvat65", true, true},
    {"09", "tvat66", true, false}, {"19", "tvat67", true, false}, {"17", "tvat67", false, true},
    {"10", "tvat68", true, true}, {"20", "tvat69", true, true},
};

// Captions of tvat1..tvat12 by kind; the window's captions before any register is drawn.
const char* const Podpisy_Zakupow[12] = {"Netto ODL.", "VAT ODL.",  "Netto ROZ.", "VAT ROZ.",
                                         "Netto 23%",  "Netto 5%",  "Netto 8%",   "Netto 0%",
                                         "Netto ZW",   "VAT niepodlega", "Netto 12%", "Rezerwa"};
const char* const Podpisy_Sprzedazy[12] = {"Netto 23%", "VAT 23%",   "Netto 5%", "VAT 5%",
                                           "Netto 8%",  "VAT 8%",    "Netto 0%K", "Netto 0%E",
                                           "Netto ZW",  "Utargi",    "Netto 12%", "VAT 12%"};
const char* const Podpisy_Poczatkowe[12] = {"netto 22%", "VAT 22%",   "netto 3%",  "VAT 3%",
                                            "netto 7%",  "VAT 7%",    "0% Kraj",   "0% Export",
                                            "netto ZW",  "Utargi",    "netto 12%", "VAT 12%"};

// Entry 0 belongs to tvat51; the array after this one starts at tvat63.
const char* const Etykiety_JPK[12] = {"Netto 23%", "Vat 23%",  "Netto 5%", "Vat 5%",   "Netto 8%",  "Vat 8%",
                                      "Netto 0%K", "Netto 0%E", "Netto ZW", "Utargi", "Netto 12%", "Vat 12%"};
const char* const Etykiety_Deklaracji[7] = {"VAT7(N) pole 31", "VAT7(N) pole 29", "VAT7(V) pole 30",
                                            "VAT7(N) pole 34", "VAT7(V) pole 35", "VAT7(N) pole 23",
                                            "VAT7(V) pole 24"};

constexpr std::string_view Etykieta_Daty_JPK = "Data Wpływu/Sprzedaży";

std::string N(const char* p, int i)
{
    return std::string(p) + std::to_string(i);
}

mt::Column Tekst(const char* nazwa, int szer, std::string podpis, std::string siatka = {},
                 mt::Collation c = mt::Collation::Bytes)
{
    mt::Column k = mt::Column::text(nazwa, szer, std::move(podpis), c);
    k.grid_caption = std::move(siatka);
    return k;
}

mt::Column Liczba(std::string nazwa, std::string podpis, std::string siatka = {})
{
    mt::Column k = mt::Column::integer(std::move(nazwa), std::move(podpis));
    k.grid_caption = std::move(siatka);
    return k;
}

mt::Column Kwota(std::string nazwa, std::string podpis, mt::Format f, std::string siatka = {})
{
    mt::Column k = mt::Column::money(std::move(nazwa), std::move(podpis), f);
    k.grid_caption = std::move(siatka);
    return k;
}

// Indices of the amount fields in a row, looked up once.
struct Indeksy {
    // Subscripted by the field's own number, so t[51] is tvat51; 0 and 13 to 50 stand for no
    // field.
    int t[71] = {};
};

// A null or a value of another type reads as zero, so fields not set in a row can be summed
// without a test.
Money M(const mt::RowRef& w, int kolumna)
{
    const mt::Value& v = w.value(kolumna);
    if (const auto* m = std::get_if<Money>(&v))
        return *m;
    return Money();
}

// Each rate's product is rounded on its own before the control figure adds them up.
Money R(long double stawka, Money kwota)
{
    return core::Zaokraglij_2(stawka * kwota.to_long_double());
}

// Serves as blank_when for lp and trej: a totals row keeps its number and label in the data, and
// the label is what identifies it here.
bool Totals(const mt::RowRef& w)
{
    return w.text("trej") == Etykieta_Sum;
}

}  // namespace

// The first character decides, without trimming, so an account with a leading space gives Inny.
Rodzaj_Rejestru Rodzaj_Konta_Rejestru(std::string_view konto)
{
    if (konto.empty())
        return Rodzaj_Rejestru::Inny;
    if (konto.front() == '3')
        return Rodzaj_Rejestru::Zakupy;
    if (konto.front() == '9')
        return Rodzaj_Rejestru::Sprzedaz;
    return Rodzaj_Rejestru::Inny;
}

std::optional<Miejsce_Kwoty> Miejsce_Kwoty_VAT(Rodzaj_Rejestru rodzaj, std::string_view kod)
{
    auto szukaj = [&](const auto& tabela) -> std::optional<Miejsce_Kwoty> {
        for (const Miejsce& m : tabela)
            if (kod == m.kod)
                return Miejsce_Kwoty{m.kolumna, m.stawka};
        return std::nullopt;
    };
    switch (rodzaj) {
    case Rodzaj_Rejestru::Zakupy:
        return szukaj(Miejsca_Zakupow);
    case Rodzaj_Rejestru::Sprzedaz:
        return szukaj(Miejsca_Sprzedazy);
    case Rodzaj_Rejestru::Inny:
        break;
    }
    return std::nullopt;
}

// Purchases keep tvat1 to tvat11 and tvat70 while sales go to tvat51 to tvat69, so both kinds can
// lie in one JPK table without sharing a column.
std::optional<Miejsce_Kwoty> Miejsce_Kwoty_JPK(Grupa_JPK grupa, Rodzaj_Rejestru rodzaj, std::string_view kod)
{
    const bool grupa_3_5 = grupa == Grupa_JPK::Warianty_3_5;
    switch (rodzaj) {
    case Rodzaj_Rejestru::Zakupy:
        // The purchase correction "30" belongs to the forms of variants 3 to 5 only.
        if (kod == "30" && !grupa_3_5)
            return std::nullopt;
        return Miejsce_Kwoty_VAT(rodzaj, kod);
    case Rodzaj_Rejestru::Sprzedaz:
        for (const Miejsce_JPK& m : Miejsca_Sprzedazy_JPK)
            if (kod == m.kod)
                return (grupa_3_5 ? m.warianty_3_5 : m.warianty_1_2) ? std::optional(Miejsce_Kwoty{m.kolumna, ""})
                                                                     : std::nullopt;
        return std::nullopt;
    case Rodzaj_Rejestru::Inny:
        break;
    }
    return std::nullopt;
}

std::string Etykieta_Dziennika(std::string_view typrej, std::string_view kontow)
{
    const std::string t = text::trim(typrej);
    if (t == "S")
        return "Sprzedaż";
    if (t == "Z")
        return "Zakup   ";
    if (t == "R")
        return "Rozlicz.";
    if (t == "P")
        return "Pozost. ";
    if (t == "H")
        return "Handlowy";
    if (t == "U")
        return "Usług";
    if (t == "F" || t == "I")
        return text::cut(t + " " + std::string(kontow), 8);
    return {};
}

std::string Data_JPK_Dokumentu(std::string_view opis2)
{
    return core::Drugi_Opis(opis2).Data_JPK();
}

// Numeruj_I_Sumuj matches its sums and column indices by position in this list; tvat13 to tvat50
// do not exist.
const std::vector<std::string>& Pola_Kwot()
{
    static const std::vector<std::string> pola = [] {
        std::vector<std::string> p;
        for (int i = 1; i <= 12; ++i)
            p.push_back(N("tvat", i));
        for (int i = 51; i <= 70; ++i)
            p.push_back(N("tvat", i));
        return p;
    }();
    return pola;
}

// F+ and F- are corrections; a one-character type such as F is not, and the length test keeps the
// second character from being read past the end.
bool Jest_Korekta(std::string_view tdok)
{
    return tdok.size() >= 2 && (tdok[1] == '+' || tdok[1] == '-');
}

// Names the same 55 fields as the constructor, but arranged differently: tvat10 follows tvat12,
// tvat60 follows tvat62 and tvat67 follows tvat63. The two lists are kept apart, so a new field
// has to be entered in both.
const std::vector<std::string>& Tabela_Rejestru_VAT::Kolejnosc_Siatki()
{
    static const std::vector<std::string> k = [] {
        std::vector<std::string> p = {"lp", "data", "newi", "trej", "tnum", "tpoz", "tdok", "ndok", "bru", "net", "vat"};
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 10})
            p.push_back(N("tvat", i));
        for (const char* n : {"kontrola", "kkod", "kide", "knaz", "kadr", "ddok"})
            p.push_back(n);
        for (int i : {51, 52, 53, 54, 55, 56, 57, 58, 59, 61, 62, 60})
            p.push_back(N("tvat", i));
        for (const char* n : {"dataJPK", "kontoVAT", "rodzajVAT"})
            p.push_back(n);
        for (int i : {63, 67, 64, 65, 66, 68, 69, 70})
            p.push_back(N("tvat", i));
        for (const char* n : {"opisJPK", "KodKraj", "termin"})
            p.push_back(n);
        return p;
    }();
    return k;
}

// The order in which columns are added here is the field order that Pola_Eksportu_Rejestru walks.
// The captions and visibility given here hold until the first build changes them.
Tabela_Rejestru_VAT::Tabela_Rejestru_VAT()
{
    using F = mt::Format;
    const F pusta = F::AmountEmptyWhenZero;
    auto lp = Liczba("lp", {}, "Lp.");
    lp.blank_when = Totals;
    tabela_.add_column(std::move(lp));
    tabela_.add_column(Liczba("data", {}, "Data"));
    auto newi = Liczba("newi", {});
    newi.visible = false;
    tabela_.add_column(std::move(newi));
    auto trej = Tekst("trej", 8, {}, "Dziennik", mt::Collation::Polish);
    trej.blank_when = Totals;
    tabela_.add_column(std::move(trej));
    tabela_.add_column(Liczba("tnum", {}, "Nr"));
    tabela_.add_column(Liczba("tpoz", {}, "Poz"));
    tabela_.add_column(Tekst("tdok", 2, {}, "Dok", mt::Collation::Polish));
    tabela_.add_column(Tekst("ndok", 20, {}, "Nr Dokumentu"));
    const char* const obliczane[3][2] = {{"bru", "Brutto"}, {"net", "Netto"}, {"vat", "VAT"}};
    for (int i = 0; i < 3; ++i) {
        // The index i is the ktora that Oblicz switches on: 0 gross, 1 net, 2 VAT, with 3 used for
        // kontrola below. The lambda holds this, so the columns are bound to the object that made
        // them.
        auto k = mt::Column::calculated(obliczane[i][0], mt::Type::Money,
                                        [this, i](const mt::RowRef& w) { return Oblicz(w, i); }, {}, pusta);
        k.grid_caption = obliczane[i][1];
        tabela_.add_column(std::move(k));
    }
    for (int i = 1; i <= 12; ++i)
        tabela_.add_column(Kwota(N("tvat", i), Podpisy_Poczatkowe[i - 1], pusta));
    {
        auto k = mt::Column::calculated("kontrola", mt::Type::Money,
                                        [this](const mt::RowRef& w) { return Oblicz(w, 3); }, {}, pusta);
        k.grid_caption = "Liczba kontrolna";
        tabela_.add_column(std::move(k));
    }
    tabela_.add_column(Tekst("kkod", 25, {}, "Konto Rozrachunkowe"));
    tabela_.add_column(Tekst("kide", 13, {}, "Identyfikator"));
    tabela_.add_column(Tekst("knaz", 60, {}, "Nazwa kontrahenta"));
    tabela_.add_column(Tekst("kadr", 61, {}, "Adres Kontrahenta"));
    tabela_.add_column(mt::Column::date("ddok", "Data Dokumentu"));
    for (int i = 51; i <= 62; ++i)
        tabela_.add_column(Kwota(N("tvat", i), Etykiety_JPK[i - 51], F::Plain,
                                 i == 58 ? "Netto0%E" : i == 61 ? "Netto  12%" : ""));
    tabela_.add_column(Tekst("dataJPK", 10, std::string(Etykieta_Daty_JPK)));
    tabela_.add_column(Tekst("kontoVAT", 3, "Konto VAT"));
    tabela_.add_column(Tekst("rodzajVAT", 1, "Rodzaj VAT", "Rodza jVAT"));
    for (int i = 63; i <= 69; ++i) {
        auto k = Kwota(N("tvat", i), Etykiety_Deklaracji[i - 63], F::Plain, i == 67 ? "VAT7(V) pole 32" : "");
        // Only Zacznij_JPK for variants 1 and 2 turns tvat66 on.
        k.visible = i != 66;
        tabela_.add_column(std::move(k));
    }
    tabela_.add_column(Kwota("tvat70", "Korekta VAT", pusta));
    tabela_.add_column(Tekst("opisJPK", 100, {}));
    tabela_.add_column(Tekst("KodKraj", 2, {}, "KodKraju"));
    tabela_.add_column(Tekst("termin", 10, {}, "Termin płatności"));
}

// Works for documents and totals rows alike, which is why the totals rows store only tvat sums and
// still have gross, net and VAT. In each mode the gross list is the net list plus the VAT list, so
// a field added to either of those must be added to gross too.
mt::Value Tabela_Rejestru_VAT::Oblicz(const mt::RowRef& w, int ktora) const
{
    // Column indices of the amount fields (the layout above never changes).
    static const Indeksy ix = [&] {
        Indeksy x;
        for (int i = 1; i <= 70; ++i)
            x.t[i] = (i <= 12 || i >= 51) ? tabela_.column_index(N("tvat", i)) : -1;
        return x;
    }();
    auto t = [&](int i) { return M(w, ix.t[i]); };
    auto suma = [&](std::initializer_list<int> pola) {
        Money s;
        for (int i : pola)
            s += t(i);
        return s;
    };
    if (budowa_ == Budowa_Rejestru::JPK) {
        // The rate columns tvat5 to tvat9 and tvat11 repeat amounts already in tvat1 or tvat3, so
        // adding them would count purchases twice. tvat10, tvat60 and tvat66 are in none of the
        // three sums either. This mode has no control figure.
        switch (ktora) {
        case 0:
            return suma({1, 3, 2, 4, 70, 51, 53, 52, 54, 55, 57, 58, 59, 61, 56, 62, 63, 64, 68, 65, 67, 69});
        case 1:
            return suma({1, 3, 51, 53, 55, 57, 58, 59, 61, 63, 64, 68});
        case 2:
            return suma({2, 4, 70, 52, 54, 56, 62, 65, 67, 69});
        default:
            return {};
        }
    }
    switch (Rodzaj()) {
    case Rodzaj_Rejestru::Zakupy:
        switch (ktora) {
        case 0:
            return suma({1, 3, 2, 4, 70});
        case 1:
            return suma({1, 3});
        case 2:
            return suma({2, 4, 70});
        default:
            // Expected VAT by rate, less tvat2, tvat4 and tvat10. A net of 100.00 under code 01
            // stands in tvat1 and tvat5; with 23.00 of VAT under code 00 in tvat2 the result is
            // 23.00 - 23.00 = 0, shown empty. The 0% and exempt columns tvat8 and tvat9 add
            // nothing.
            return R(0.23L, t(5)) + R(0.08L, t(7)) + R(0.05L, t(6)) + R(0.12L, t(11)) - t(2) - t(4) - t(10);
        }
    case Rodzaj_Rejestru::Sprzedaz:
        switch (ktora) {
        case 0:
            return suma({1, 3, 2, 4, 5, 7, 8, 9, 11, 6, 12, 63, 64, 68, 65, 67, 69});
        case 1:
            return suma({1, 3, 5, 7, 8, 9, 11, 63, 64, 68});
        case 2:
            return suma({2, 4, 6, 12, 65, 67, 69});
        default:
            // With 200.00 net in tvat5 and 16.00 of VAT in tvat6 the result is zero. The amounts
            // in tvat63 to tvat65 and tvat67 to tvat69 take no part here, although they count in
            // gross.
            return R(0.23L, t(1)) + R(0.08L, t(5)) + R(0.05L, t(3)) + R(0.12L, t(11)) - t(2) - t(4) - t(6) - t(12);
        }
    case Rodzaj_Rejestru::Inny:
        break;
    }
    return {};
}

// A kind of Inny returns before any change, so the captions of the last purchase or sales
// register, or the initial ones, stay.
void Tabela_Rejestru_VAT::Podpisy(Rodzaj_Rejestru rodzaj)
{
    const char* const* p = rodzaj == Rodzaj_Rejestru::Zakupy     ? Podpisy_Zakupow
                           : rodzaj == Rodzaj_Rejestru::Sprzedaz ? Podpisy_Sprzedazy
                                                                 : nullptr;
    if (!p)
        return;
    for (int i = 1; i <= 12; ++i) {
        const int k = tabela_.require_column(N("tvat", i));
        tabela_.set_caption(k, p[i - 1]);
        tabela_.set_grid_caption(k, {});
    }
}

void Tabela_Rejestru_VAT::Ustaw_Podpisy(std::string_view konto)
{
    if (budowa_ == Budowa_Rejestru::Brak)
        Podpisy(Rodzaj_Konta_Rejestru(konto));
}

void Tabela_Rejestru_VAT::Zacznij(std::string konto, std::string nazwa, int miesiac, Budowa_Rejestru budowa)
{
    tabela_.begin_update();
    tabela_.clear();
    tabela_.clear_sort();
    // The account and mode are stored before Rodzaj() is called, so that columns and captions
    // follow the new register and not the previous one.
    konto_ = std::move(konto);
    nazwa_ = std::move(nazwa);
    miesiac_ = miesiac;
    budowa_ = budowa;
    const Rodzaj_Rejestru rodzaj = Rodzaj();
    auto pokaz = [&](int i, bool widoczna) { tabela_.set_visible(tabela_.require_column(N("tvat", i)), widoczna); };
    // The JPK columns belong to the JPK build; the ordinary register shows its own kind's columns.
    for (int i = 51; i <= 62; ++i)
        pokaz(i, budowa == Budowa_Rejestru::JPK);
    // For Inny neither branch runs, and tvat63 to tvat70 keep the visibility they had before.
    if (rodzaj == Rodzaj_Rejestru::Zakupy) {
        for (int i = 63; i <= 69; ++i)
            pokaz(i, false);
        pokaz(70, true);
    } else if (rodzaj == Rodzaj_Rejestru::Sprzedaz) {
        for (int i : {63, 64, 65, 67, 68, 69})
            pokaz(i, true);
        pokaz(66, false);
        pokaz(70, false);
    }
    Podpisy(rodzaj);
    const int data = tabela_.require_column("dataJPK");
    tabela_.set_caption(data, rodzaj == Rodzaj_Rejestru::Zakupy     ? "Data Wpływu Faktury"
                              : rodzaj == Rodzaj_Rejestru::Sprzedaz ? "Data Sprzedaży"
                                                                    : std::string(Etykieta_Daty_JPK));
    tabela_.end_update();
}

void Tabela_Rejestru_VAT::Zacznij_JPK(int miesiac, Grupa_JPK grupa)
{
    tabela_.begin_update();
    tabela_.clear();
    tabela_.clear_sort();
    konto_.clear();
    nazwa_.clear();
    miesiac_ = miesiac;
    budowa_ = Budowa_Rejestru::JPK;
    const bool grupa_3_5 = grupa == Grupa_JPK::Warianty_3_5;
    auto pokaz = [&](int i, bool widoczna) { tabela_.set_visible(tabela_.require_column(N("tvat", i)), widoczna); };
    // The loop shows tvat66 too, so the line after it must stay after it to decide that column by
    // variant.
    for (int i = 51; i <= 69; ++i)
        pokaz(i, true);
    pokaz(66, !grupa_3_5);
    // tvat70 (purchase code "30") is filled only for variants 3 to 5; elsewhere it would stand
    // empty, so it is shown only there.
    pokaz(70, grupa_3_5);
    // Purchase captions fit tvat1 to tvat12 because JPK sales are not placed there; tvat51 to
    // tvat69 have captions of their own.
    Podpisy(Rodzaj_Rejestru::Zakupy);
    tabela_.set_caption(tabela_.require_column("dataJPK"), "Data Wpływu Faktury/Sprzedaży");
    tabela_.end_update();
}

// Puts 1 to n in lp after sorting by journal label, document type and date, and calls krok once
// for each row, so not at all for an empty table.
void Tabela_Rejestru_VAT::Numeruj(const std::function<void()>& krok)
{
    tabela_.begin_update();
    // Sorted once, then kept as it stands: numbering and the JPK columns edit rows in place and
    // must not move them among rows of equal keys.
    tabela_.sort({{"trej"}, {"tdok"}, {"data"}});
    tabela_.clear_sort();
    const int n = tabela_.count();
    for (int w = 0; w < n; ++w) {
        tabela_.move_to(w);
        tabela_.edit();
        tabela_.set("lp", w + 1);
        tabela_.post();
        if (krok)
            krok();
    }
    tabela_.first();
    tabela_.end_update();
}

// Run it once per build: the totals are ordinary rows, so a second run would sort and number them
// and add them into the invoice sum. They are appended after the sort, which keeps them last. With
// no documents they are numbered 1 and 2 and hold zeros.
void Tabela_Rejestru_VAT::Numeruj_I_Sumuj(const std::function<void()>& krok)
{
    tabela_.begin_update();
    Numeruj(krok);
    const std::vector<std::string>& pola = Pola_Kwot();
    std::vector<int> kolumny;
    for (const std::string& p : pola)
        kolumny.push_back(tabela_.require_column(p));
    std::vector<Money> faktury(pola.size()), korekty(pola.size());
    const int n = tabela_.count();
    for (int w = 0; w < n; ++w) {
        std::vector<Money>& sumy = Jest_Korekta(tabela_.row(w).text("tdok")) ? korekty : faktury;
        for (std::size_t i = 0; i < kolumny.size(); ++i)
            sumy[i] += M(tabela_.row(w), kolumny[i]);
    }
    // The count n was taken before the first append, so 12 documents give the totals lp 13 and 14,
    // and neither totals row enters the sums.
    auto dopisz = [&](int lp, std::string_view ndok, const std::vector<Money>& sumy) {
        tabela_.append();
        tabela_.set("lp", lp);
        tabela_.set("trej", std::string(Etykieta_Sum));
        tabela_.set("ndok", std::string(ndok));
        for (std::size_t i = 0; i < kolumny.size(); ++i)
            tabela_.set(kolumny[i], sumy[i]);
        tabela_.post();
    };
    dopisz(n + 1, Razem_Faktury, faktury);
    dopisz(n + 2, Razem_Korekty, korekty);
    tabela_.first();
    tabela_.end_update();
}

}  // namespace vat
