/*
 * Reads one month's VAT lines in a single pass and folds them into one table row per document.
 * Licz does the work: a change of numewi closes the row being gathered and opens the next, and the
 * amounts in between are summed per target column. Lines without a document turn into messages in
 * ustalenia_ instead of amounts. The rows are numbered once the reading is over. The lines of one
 * document have to arrive one after another, since a number that came back later would open a
 * second row.
 */
#include "vat/jpk_vat_register.h"

#include "core/read_error.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "vat/vat_month_reader.h"

#include <map>
#include <optional>

namespace vat {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

bool Cyfra(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

Kraj_Kontrahenta Kraj_Z_Numeru(std::string_view k_idn)
{
    // A number of blanks only is no number: neither a country code nor a text is sent.
    if (text::trim(k_idn).empty())
        return {};
    // The blank check above rules out an empty view, so front() has a character to read.
    if (Cyfra(k_idn.front()))
        return {"  ", std::string(k_idn)};
    if (text::upper(text::trim(k_idn)) == "BRAK")
        return {"", std::string(k_idn)};
    // The number starts after as many bytes as the code took: "DE123456789" gives "DE" and
    // "123456789".
    const std::string kod = text::cut(k_idn, 2);
    return {kod, std::string(k_idn.substr(kod.size()))};
}

std::string Komunikat_Braku_Dokumentu(std::int64_t numewi, std::string_view konto)
{
    return "Brak dokumentu dla zapisu VAT o numerze ewidencyjnym " + std::to_string(numewi) + " (konto " +
           text::trim(konto) + ")";
}

Rejestr_JPK::Rejestr_JPK(platform::db::Database& baza, core::Stan_Wspolny& stan, Tabela_Rejestru_VAT& tabela,
                         const std::vector<Rejestr_VAT>& rejestry)
    : baza_(baza), stan_(stan), tabela_(tabela), rejestry_(rejestry)
{
}

bool Rejestr_JPK::Licz_Rejestr_JPK2(int miesiac)
{
    return Licz(miesiac, Grupa_JPK::Warianty_1_2);
}

bool Rejestr_JPK::Licz_Rejestr_JPK3(int miesiac)
{
    return Licz(miesiac, Grupa_JPK::Warianty_3_5);
}

bool Rejestr_JPK::Licz(int miesiac, Grupa_JPK grupa)
{
    const bool grupa_3_5 = grupa == Grupa_JPK::Warianty_3_5;
    ustalenia_.clear();
    mt::Table& t = tabela_.Tabela();
    platform::os::Progress_Counter pasek;
    auto krok = [&] {
        if (Postep)
            Postep(pasek.step());
    };
    // Column indices, looked up once for the whole month.
    const auto kolumna = [&](const char* nazwa) { return std::size_t(t.require_column(nazwa)); };
    // For variants 1 and 2 tvat70 is left out, so neither this lookup nor the zero fill asks for
    // that column.
    std::vector<std::size_t> kwoty;
    for (const std::string& p : Pola_Kwot())
        if (grupa_3_5 || p != "tvat70")
            kwoty.push_back(std::size_t(t.require_column(p)));

    // The row of the document being read: its values, appended when its lines end.
    std::vector<mt::Value> wiersz;
    std::map<int, Money> sumy;  // column -> sum of the document's lines
    std::int64_t numewi = -1;
    bool ma_wiersz = false;
    // Appends the gathered row, if there is one. The flag makes the call do nothing before the
    // first document and after a number without a document; the moved-from row is filled afresh by
    // zacznij_wiersz.
    auto dopisz = [&] {
        if (!ma_wiersz)
            return;
        for (const auto& [k, kwota] : sumy)
            wiersz[std::size_t(k)] = kwota;
        t.append_row(std::move(wiersz));
        ma_wiersz = false;
    };
    auto zacznij_wiersz = [&](const Linia_VAT& l) {
        const Dokument_VAT& d = *l.dokument;
        wiersz.assign(std::size_t(t.column_count()), mt::Value());
        auto ustaw = [&](const char* nazwa, mt::Value x) {
            const std::size_t k = kolumna(nazwa);
            wiersz[k] = t.convert(int(k), std::move(x));
        };
        ustaw("data", d.datdok);
        ustaw("newi", l.numewi);
        ustaw("trej", Etykieta_Dziennika(d.typrej, d.kontow));
        ustaw("tnum", d.numdok);
        ustaw("tpoz", d.numpoz);
        ustaw("tdok", d.doktyp);
        ustaw("ndok", d.doknum);
        if (d.dokdat)
            ustaw("ddok", *d.dokdat);
        ustaw("kkod", d.k_kod);
        ustaw("knaz", text::trim(d.k_naz));
        ustaw("kadr", text::trim(d.k_ad1) + " " + d.k_ad2);
        // The register of the document's first VAT line names the row's register.
        const std::string konto = text::cut(l.konto, 3);
        // Account "301/01" gives register "301"; a register that is not found leaves rodzajVAT
        // empty.
        const auto rejestr = Znajdz_Rejestr(rejestry_, konto);
        ustaw("kontoVAT", konto);
        ustaw("rodzajVAT", rejestr ? rejestr->rodzaj : std::string());
        ustaw("dataJPK", Data_JPK_Dokumentu(d.opis2));
        if (grupa_3_5) {
            const Kraj_Kontrahenta kraj = Kraj_Z_Numeru(d.k_idn);
            ustaw("KodKraj", kraj.kod_kraju);
            ustaw("kide", kraj.numer);
            ustaw("termin", d.terdat ? d.terdat->toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string());
            ustaw("opisJPK", text::trim(d.opis2));
        } else {
            ustaw("kide", d.k_idn);
        }
        // Each amount column starts as a zero Money, so a column that no line touches holds zero
        // and not an empty value.
        for (std::size_t k : kwoty)
            wiersz[k] = Money();
        sumy.clear();
        ma_wiersz = true;
    };

    t.begin_update();
    // The guard calls end_update however the method is left, by either return or by an exception.
    struct Wstrzymanie {
        mt::Table& t;
        ~Wstrzymanie() { t.end_update(); }
    } wstrzymanie{t};
    tabela_.Zacznij_JPK(miesiac, grupa);
    try {
        {
            // Leaving this block destroys the reader first and the working month after it, both
            // before the rows are numbered.
            Miesiac_Rejestru miesiac_rejestru(stan_, miesiac);
            Odczyt_Miesiaca_VAT odczyt(baza_, miesiac, std::vector<std::string>{"3", "9"});
            odczyt.Czytaj([&](const Linia_VAT& l) {
                if (l.numewi != numewi) {
                    dopisz();
                    numewi = l.numewi;
                    if (l.dokument)
                        zacznij_wiersz(l);
                }
                if (!l.dokument) {
                    ustalenia_.push_back(Komunikat_Braku_Dokumentu(l.numewi, l.konto));
                } else {
                    // Account "301/01" gives code "01"; an account of four characters or fewer
                    // gives an empty code.
                    const std::string kod = text::cut(text::length(l.konto) > 4 ? l.konto.substr(4) : std::string(), 2);
                    if (const auto m = Miejsce_Kwoty_JPK(grupa, Rodzaj_Konta_Rejestru(l.konto), kod)) {
                        // When the place names a second column, the same amount is added to both.
                        sumy[t.require_column(m->kolumna)] += l.kwota;
                        if (!m->kolumna_stawki.empty())
                            sumy[t.require_column(m->kolumna_stawki)] += l.kwota;
                    }
                }
                krok();
            });
            // No further number follows the last document, so its row is appended here.
            dopisz();
        }
        pasek.reset();
        if (Postep)
            Postep(0);
        tabela_.Numeruj(krok);
    } catch (const std::exception& e) {
        t.clear();
        // The findings of a broken read are dropped together with its rows.
        ustalenia_.clear();
        core::Pokaz_Blad_Odczytu(e);
        return false;
    }
    return true;
}

}  // namespace vat
