/*
 * Fills the register table for one account and month, one row per document. Czytaj_Rejestry must
 * have loaded the definitions first, since Licz takes the register's name and kind from them. Licz
 * then lets Odczyt_Miesiaca_VAT stream the lines, sums them per column in a Wiersz, appends the
 * row when the document changes, and finally has the table number and total its rows. Read errors
 * are shown to the user here instead of being thrown on: the first method then leaves no
 * definitions, the second an empty table and a false result.
 */
#include "vat/vat_register_computation.h"

#include "core/message_service.h"
#include "core/read_error.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "vat/vat_month_reader.h"

#include <map>

namespace vat {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// One document's row while its lines are read.
struct Wiersz {
    // Null before the first line and for lines without a document; such a group produces no row.
    const Dokument_VAT* dokument = nullptr;
    std::int64_t numewi = 0;
    std::map<int, Money> kwoty;  // column -> sum
};

}  // namespace

Licz_Rejestr_VAT::Licz_Rejestr_VAT(db::Database& baza, core::Stan_Wspolny& stan, Tabela_Rejestru_VAT& tabela)
    : baza_(baza), stan_(stan), tabela_(tabela)
{
}

void Licz_Rejestr_VAT::Czytaj_Rejestry()
{
    // Collected aside and moved in at the end, so a read that breaks off halfway leaves an empty
    // list, not a partial one.
    std::vector<Rejestr_VAT> r;
    try {
        db::Transaction tr(baza_);
        auto c = tr.query("select KONTO, NAZWA, RODZAJ from FJ_REJV order by KONTO");
        while (c.next())
            r.push_back({text::trim(c[0].text_or_empty()), text::trim(c[1].text_or_empty()),
                         text::trim(c[2].text_or_empty())});
        tr.commit();
    } catch (const std::exception& e) {
        r.clear();
        core::Pokaz_Blad_Odczytu(e);
    }
    rejestry_ = std::move(r);
}

std::optional<Rejestr_VAT> Znajdz_Rejestr(const std::vector<Rejestr_VAT>& rejestry, std::string_view konto)
{
    // Both sides are brought to 25 characters and compared without regard to case, so trailing
    // blanks in the typed or stored account make no difference. The first match wins.
    const std::string klucz = text::fit(konto, 25);
    for (const Rejestr_VAT& r : rejestry)
        if (text::equal_ignoring_case(text::fit(r.konto, 25), klucz))
            return r;
    return std::nullopt;
}

std::optional<Rejestr_VAT> Licz_Rejestr_VAT::Znajdz(std::string_view konto) const
{
    return Znajdz_Rejestr(rejestry_, konto);
}

bool Licz_Rejestr_VAT::Licz(std::string_view konto_edycji, int miesiac)
{
    const std::string konto = text::cut(konto_edycji, 3);
    // Two lookups on purpose: the first three characters decide the register and its RODZAJ, while
    // the name comes from the text as typed. For "9AB-22" the register is "9AB", and the name
    // stays empty unless "9AB-22" is itself defined.
    const auto rejestr = Znajdz(konto);
    const auto nazwany = Znajdz(konto_edycji);
    const Rodzaj_Rejestru rodzaj = Rodzaj_Konta_Rejestru(konto);
    const std::string rodzaj_vat = rejestr ? rejestr->rodzaj : std::string();

    mt::Table& t = tabela_.Tabela();
    platform::os::Progress_Counter pasek;
    auto krok = [&] {
        if (Postep)
            Postep(pasek.step());
    };
    // Ends the update in its destructor, so the early return after an error also releases the
    // table.
    struct Wstrzymanie {
        mt::Table& t;
        ~Wstrzymanie() { t.end_update(); }
    };
    {
        t.begin_update();
        Wstrzymanie wstrzymanie{t};
        tabela_.Zacznij(konto, nazwany ? nazwany->nazwa : std::string(), miesiac, Budowa_Rejestru::Zwykla);
        try {
            Miesiac_Rejestru miesiac_rejestru(stan_, miesiac);
            // The opening balance holds no documents, and a shorter account matches no line.
            if (miesiac >= 1 && miesiac <= 12 && text::length(konto) == 3) {
                Wiersz w;
                std::optional<Dokument_VAT> dokument;  // the row's document, kept past its lines
                // Turns the collected document into a table row. It runs when numewi changes and
                // once more after the read, as no later line closes the last document.
                auto dopisz = [&] {
                    if (!w.dokument)
                        return;
                    const Dokument_VAT& d = *w.dokument;
                    std::vector<mt::Value> v(std::size_t(t.column_count()));
                    auto ustaw = [&](const char* nazwa, mt::Value x) {
                        v[std::size_t(t.require_column(nazwa))] = t.convert(t.require_column(nazwa), std::move(x));
                    };
                    ustaw("data", d.datdok);
                    ustaw("newi", w.numewi);
                    ustaw("trej", Etykieta_Dziennika(d.typrej, d.kontow));
                    ustaw("tnum", d.numdok);
                    ustaw("tpoz", d.numpoz);
                    ustaw("tdok", d.doktyp);
                    ustaw("ndok", d.doknum);
                    ustaw("kkod", d.k_kod);
                    ustaw("kide", d.k_idn);
                    ustaw("knaz", text::trim(d.k_naz));
                    ustaw("kadr", text::trim(d.k_ad1) + " " + d.k_ad2);
                    if (d.dokdat)
                        ustaw("ddok", *d.dokdat);
                    ustaw("dataJPK", Data_JPK_Dokumentu(d.opis2));
                    ustaw("kontoVAT", konto);
                    ustaw("rodzajVAT", rodzaj_vat);
                    // Zeros go in before the sums, so amount columns without lines show 0; the
                    // reverse order would wipe the sums.
                    for (const std::string& p : Pola_Kwot())
                        v[std::size_t(t.require_column(p))] = Money();
                    for (const auto& [k, kwota] : w.kwoty)
                        v[std::size_t(k)] = kwota;
                    t.append_row(std::move(v));
                };
                Odczyt_Miesiaca_VAT odczyt(baza_, miesiac, konto);
                odczyt.Czytaj([&](const Linia_VAT& l) {
                    if (l.numewi != w.numewi) {
                        dopisz();
                        w = Wiersz{};
                        w.numewi = l.numewi;
                        dokument.reset();
                        if (l.dokument) {
                            // Copied, because by the time the change of numewi is noticed the
                            // reader has already replaced its own document.
                            dokument = *l.dokument;
                            w.dokument = &*dokument;
                        }
                    }
                    if (w.dokument) {
                        // The code is the fifth and sixth characters of the account: "9AB-22-1"
                        // gives "22". The length test keeps substr from throwing on an account
                        // shorter than four characters.
                        const std::string kod = text::cut(l.konto.size() > 4 ? l.konto.substr(4) : std::string(), 2);
                        // A code without a place adds nothing, though its document still gets a
                        // row. Where a rate column is named, the same amount is added there as
                        // well.
                        if (const auto m = Miejsce_Kwoty_VAT(rodzaj, kod)) {
                            w.kwoty[t.require_column(m->kolumna)] += l.kwota;
                            if (!m->kolumna_stawki.empty())
                                w.kwoty[t.require_column(m->kolumna_stawki)] += l.kwota;
                        }
                    }
                    krok();
                });
                dopisz();
            }
            // Also runs when the month or the account length ruled out reading, and continues the
            // same progress count.
            tabela_.Numeruj_I_Sumuj(krok);
        } catch (const std::exception& e) {
            // Rows appended before the failure are dropped, so a partial register is not left
            // looking complete.
            t.clear();
            core::Pokaz_Blad_Odczytu(e);
            return false;
        }
    }
    // Reached only after success; "T" in Obro, in either case and with blanks around it,
    // suppresses the sound.
    if (text::upper(text::trim(stan_.Obro.str())) != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return true;
}

}  // namespace vat
