// The register table of the VAT register view without a database: where each analytic code puts
// its amount, the calculated gross, net, VAT and control number of each kind of build, the journal
// label and the JPK date, and the captions, visibility and order the table keeps.
#include "platform/memtable/table.h"
#include "vat/vat_register_table.h"

#include <map>

#include <gtest/gtest.h>

namespace {

namespace mt = platform::memtable;
using platform::Money;
using vat::Budowa_Rejestru;
using vat::Rodzaj_Rejestru;

Money K(const char* s)
{
    return Money::from_text(s);
}

std::string Miejsca(Rodzaj_Rejestru r, const char* kod)
{
    const auto m = vat::Miejsce_Kwoty_VAT(r, kod);
    if (!m)
        return "-";
    return m->kolumna_stawki.empty() ? m->kolumna : m->kolumna + "+" + m->kolumna_stawki;
}

TEST(Rejestr_VAT, PlacementOfEachCodeByRegisterKind)
{
    const std::pair<const char*, const char*> zakupy[] = {
        {"01", "tvat1+tvat5"}, {"02", "tvat1+tvat7"},  {"03", "tvat1+tvat8"},  {"04", "tvat1+tvat9"},
        {"05", "tvat1+tvat6"}, {"06", "tvat1+tvat11"}, {"11", "tvat3+tvat5"},  {"12", "tvat3+tvat7"},
        {"13", "tvat3+tvat8"}, {"14", "tvat3+tvat9"},  {"15", "tvat3+tvat6"},  {"16", "tvat3+tvat11"},
        {"00", "tvat2"},       {"10", "tvat4"},        {"99", "tvat10"},       {"30", "tvat70"},
        {"07", "-"},           {"20", "-"},            {"21", "-"},            {"", "-"},
    };
    for (const auto& [kod, gdzie] : zakupy)
        EXPECT_EQ(Miejsca(Rodzaj_Rejestru::Zakupy, kod), gdzie) << "purchase " << kod;
    const std::pair<const char*, const char*> sprzedaz[] = {
        {"01", "tvat1"},  {"11", "tvat2"},  {"05", "tvat3"},  {"15", "tvat4"},  {"02", "tvat5"},  {"12", "tvat6"},
        {"03", "tvat7"},  {"13", "tvat8"},  {"04", "tvat9"},  {"99", "tvat10"}, {"06", "tvat11"}, {"16", "tvat12"},
        {"07", "tvat63"}, {"17", "tvat67"}, {"08", "tvat64"}, {"18", "tvat65"}, {"10", "tvat68"}, {"20", "tvat69"},
        {"09", "-"},      {"19", "-"},      {"21", "-"},      {"30", "-"},
    };
    for (const auto& [kod, gdzie] : sprzedaz)
        EXPECT_EQ(Miejsca(Rodzaj_Rejestru::Sprzedaz, kod), gdzie) << "sales " << kod;
    EXPECT_EQ(Miejsca(Rodzaj_Rejestru::Inny, "01"), "-");
}

struct Przypadek {
    const char* opis;
    const char* konto;
    Budowa_Rejestru budowa;
    std::map<std::string, const char*> pola;
    const char *bru, *net, *vat, *kontrola;  // nullptr: empty (no value)
};

TEST(Rejestr_VAT, CalculatedColumnsFollowTheBuild)
{
    const Przypadek przypadki[] = {
        {"purchase, matching VAT", "301", Budowa_Rejestru::Zwykla,
         {{"tvat1", "1000.00"}, {"tvat5", "1000.00"}, {"tvat2", "230.00"}}, "1230.00", "1000.00", "230.00", "0"},
        {"purchase, part deducted and a correction", "301", Budowa_Rejestru::Zwykla,
         {{"tvat3", "500.00"}, {"tvat5", "500.00"}, {"tvat70", "40.00"}}, "540.00", "500.00", "40.00", "115.00"},
        {"purchase, a grosz short", "301", Budowa_Rejestru::Zwykla,
         {{"tvat1", "1000.00"}, {"tvat5", "1000.00"}, {"tvat2", "229.99"}}, "1229.99", "1000.00", "229.99", "0.01"},
        {"sales, matching VAT", "901", Budowa_Rejestru::Zwykla,
         {{"tvat1", "2000.00"}, {"tvat2", "460.00"}, {"tvat5", "100.00"}, {"tvat6", "8.00"}, {"tvat67", "10.00"},
          {"tvat10", "300.00"}},
         "2578.00", "2100.00", "478.00", "0"},
        {"sales, VAT short", "901", Budowa_Rejestru::Zwykla,
         {{"tvat1", "2000.00"}, {"tvat2", "459.00"}, {"tvat5", "100.00"}, {"tvat6", "8.00"}, {"tvat67", "10.00"},
          {"tvat10", "300.00"}},
         "2577.00", "2100.00", "477.00", "1.00"},
        {"another kind", "501", Budowa_Rejestru::Zwykla, {{"tvat1", "100.00"}}, nullptr, nullptr, nullptr, nullptr},
        {"JPK build", "301", Budowa_Rejestru::JPK,
         {{"tvat1", "100.00"}, {"tvat2", "23.00"}, {"tvat70", "5.00"}, {"tvat51", "200.00"}, {"tvat52", "46.00"}},
         "374.00", "300.00", "74.00", nullptr},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        vat::Tabela_Rejestru_VAT r;
        r.Zacznij(p.konto, "", 3, p.budowa);
        mt::Table& t = r.Tabela();
        t.append();
        for (const std::string& pole : vat::Pola_Kwot())
            t.set(pole, Money());
        for (const auto& [pole, kwota] : p.pola)
            t.set(pole, K(kwota));
        t.post();
        const std::pair<const char*, const char*> oczekiwane[] = {
            {"bru", p.bru}, {"net", p.net}, {"vat", p.vat}, {"kontrola", p.kontrola}};
        for (const auto& [pole, wartosc] : oczekiwane) {
            const mt::Value& v = t.value(0, pole);
            if (!wartosc)
                EXPECT_TRUE(mt::is_null(v)) << pole;
            else
                EXPECT_EQ(std::get<Money>(v), K(wartosc)) << pole;
        }
        // A zero control number is shown as an empty cell.
        if (p.kontrola && K(p.kontrola) == Money())
            EXPECT_EQ(t.display_text(0, t.column_index("kontrola")), "");
        // The formulas follow the row at once.
        if (p.budowa == Budowa_Rejestru::Zwykla && p.bru) {
            t.first();
            t.edit();
            t.set("tvat2", std::get<Money>(t.get("tvat2")) + K("1.00"));
            t.post();
            EXPECT_EQ(std::get<Money>(t.value(0, "bru")), K(p.bru) + K("1.00"));
        }
    }
}

TEST(Rejestr_VAT, JournalLabelsAndJpkDates)
{
    const std::tuple<const char*, const char*, const char*> etykiety[] = {
        {"S", "", "Sprzedaż"},   {"Z", "", "Zakup   "},  {"R", "", "Rozlicz."},
        {"P", "", "Pozost. "},   {"H", "", "Handlowy"},  {"U", "", "Usług"},
        {"F", "130-01-4210", "F 130-01"}, {"I", "135/02", "I 135/02"}, {"D", "130", ""},
    };
    for (const auto& [typ, kontow, etykieta] : etykiety)
        EXPECT_EQ(vat::Etykieta_Dziennika(typ, kontow), etykieta) << typ;

    const std::pair<std::string, const char*> daty[] = {
        {"2024-03-04 [GTU_06,]", "2024-03-04"},
        {"  2024-03-04", "2024-03-04"},
        {"2024/03/04", ""},
        {"4,5000" + std::string(89, ' ') + "0EUR$", ""},
        {std::string(100, ' '), ""},
    };
    for (const auto& [opis, data] : daty)
        EXPECT_EQ(vat::Data_JPK_Dokumentu(opis), data) << '"' << opis << '"';
}

TEST(Rejestr_VAT, CaptionsVisibilityOrderAndTotals)
{
    vat::Tabela_Rejestru_VAT r;
    mt::Table& t = r.Tabela();
    auto tytul = [&](const char* k) { return t.column(t.require_column(k)).grid_title(); };
    auto etykieta = [&](const char* k) { return t.column(t.require_column(k)).title(); };
    auto widoczna = [&](const char* k) { return t.column(t.require_column(k)).visible; };

    // Before any register: the initial captions; an empty account changes nothing.
    r.Ustaw_Podpisy("");
    EXPECT_EQ(tytul("tvat1"), "netto 22%");
    EXPECT_EQ(tytul("tvat8"), "0% Export");
    EXPECT_EQ(tytul("tvat12"), "VAT 12%");
    EXPECT_EQ(etykieta("dataJPK"), "Data Wpływu/Sprzedaży");
    // Grid captions beside the labels.
    const std::tuple<const char*, const char*, const char*> podpisy[] = {
        {"lp", "Lp.", "lp"},
        {"trej", "Dziennik", "trej"},
        {"tvat58", "Netto0%E", "Netto 0%E"},
        {"tvat61", "Netto  12%", "Netto 12%"},
        {"rodzajVAT", "Rodza jVAT", "Rodzaj VAT"},
        {"tvat67", "VAT7(V) pole 32", "VAT7(V) pole 35"},
        {"KodKraj", "KodKraju", "KodKraj"},
        {"termin", "Termin płatności", "termin"},
        {"ddok", "Data Dokumentu", "Data Dokumentu"},
        {"opisJPK", "opisJPK", "opisJPK"},
    };
    for (const auto& [pole, siatka, label] : podpisy) {
        EXPECT_EQ(tytul(pole), siatka) << pole;
        EXPECT_EQ(etykieta(pole), label) << pole;
    }
    EXPECT_FALSE(widoczna("newi"));
    EXPECT_FALSE(widoczna("tvat66"));
    r.Ustaw_Podpisy("901");
    EXPECT_EQ(tytul("tvat7"), "Netto 0%K");

    // A purchase build: its captions, columns and dataJPK label; the typed account no longer
    // relabels the built table.
    r.Zacznij("301", "Zakupy pozostałe", 3, Budowa_Rejestru::Zwykla);
    EXPECT_EQ(tytul("tvat1"), "Netto ODL.");
    EXPECT_EQ(etykieta("tvat10"), "VAT niepodlega");
    EXPECT_EQ(etykieta("dataJPK"), "Data Wpływu Faktury");
    EXPECT_FALSE(widoczna("tvat63"));
    EXPECT_FALSE(widoczna("tvat51"));
    EXPECT_TRUE(widoczna("tvat70"));
    r.Ustaw_Podpisy("901");
    EXPECT_EQ(tytul("tvat1"), "Netto ODL.");

    // Rows in trej, tdok, data order with the totals last; corrections summed apart.
    auto wiersz = [&](const char* trej, const char* tdok, int data, const char* ndok, const char* tvat1) {
        std::vector<mt::Value> v(std::size_t(t.column_count()));
        v[std::size_t(t.require_column("trej"))] = std::string(trej);
        v[std::size_t(t.require_column("tdok"))] = std::string(tdok);
        v[std::size_t(t.require_column("data"))] = std::int64_t(data);
        v[std::size_t(t.require_column("ndok"))] = std::string(ndok);
        for (const std::string& p : vat::Pola_Kwot())
            v[std::size_t(t.require_column(p))] = Money();
        v[std::size_t(t.require_column("tvat1"))] = K(tvat1);
        t.append_row(std::move(v));
    };
    wiersz("Zakup   ", "FV", 5, "A", "10.00");
    wiersz("Rozlicz.", "F-", 12, "B", "-3.00");
    wiersz("Zakup   ", "FV", 5, "C", "20.00");
    wiersz("F 130-01", "WB", 15, "D", "1.00");
    r.Numeruj_I_Sumuj();
    std::vector<std::string> ndok, lp;
    for (int w = 0; w < t.count(); ++w) {
        ndok.push_back(t.row(w).text("ndok"));
        lp.push_back(t.display_text(w, t.column_index("lp")) + "|" + t.display_text(w, t.column_index("trej")));
    }
    EXPECT_EQ(ndok, (std::vector<std::string>{"D", "B", "A", "C", "RAZEM FAKTURY", "RAZEM KOREKTY"}));
    EXPECT_EQ(lp, (std::vector<std::string>{"1|F 130-01", "2|Rozlicz.", "3|Zakup", "4|Zakup", "|", "|"}));
    EXPECT_EQ(std::get<std::int64_t>(t.value(5, "lp")), 6) << "the value stays behind the empty cell";
    EXPECT_EQ(std::get<Money>(t.value(4, "tvat1")), K("31.00"));
    EXPECT_EQ(std::get<Money>(t.value(5, "tvat1")), K("-3.00"));
}

}  // namespace
