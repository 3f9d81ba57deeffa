/*
 * Lists the open items of the accounts under a prefix and hands the list to the print and the two
 * exports. Start stores the prefix and the month, fills the table from the reader and then, in a
 * transaction of its own, adds a balance row to each group and a heading where the contractor is
 * found. Groups are told apart by koni, which is derived from the account and the length of the
 * prefix. The outputs work on the table that Start left, so it has to run before them.
 */
#include "settlements/entries_listing.h"

#include "core/dataset_export.h"
#include "core/exchange_records.h"
#include "core/message_service.h"
#include "core/read_error.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"

#include <algorithm>
#include <vector>

namespace settlements {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

std::string Rok(const core::Stan_Wspolny& stan)
{
    return " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

// Every batch of the table ends, however the filling ends.
struct Aktualizacja {
    mt::Table& t;
    explicit Aktualizacja(mt::Table& tabela) : t(tabela) { t.begin_update(); }
    ~Aktualizacja() { t.end_update(); }
};

// The mode "1" lasts while the spreadsheet export runs, however it ends.
struct Tryb_Na_Czas {
    Wykaz_Zapisow& w;
    explicit Tryb_Na_Czas(Wykaz_Zapisow& wykaz) : w(wykaz) { w.Ustaw_Tryb(Tryb_Wykazu::Arkusz); }
    // The mode goes back to Siatka, not to the one found at the start, so a different mode set
    // before the export would be lost.
    ~Tryb_Na_Czas() { w.Ustaw_Tryb(Tryb_Wykazu::Siatka); }
};

}  // namespace

std::string Tytul_Wykazu_Zapisow(const core::Stan_Wspolny& stan)
{
    return text::fit("Wykaz Zapisów na Kartach", 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

// The columns are created once here; Start clears only the rows, so the same table serves every
// listing.
Wykaz_Zapisow::Wykaz_Zapisow(db::Database& baza, core::Stan_Wspolny& stan) : baza_(baza), stan_(stan)
{
    Utworz_Tabele_Wykazu(tabela_);
}

Konto_Prefiksu Wykaz_Zapisow::Sprawdz_Konto(std::string_view tekst)
{
    return Sprawdz_Konto_Prefiksu(baza_, stan_, tekst);
}

// The values are appended by position and must keep the order of the table's columns. prefiks_
// must already be set, since its length decides the group key.
void Wykaz_Zapisow::Dodaj_Wiersz_Wykazu(const Pozycja_Otwarta& p)
{
    // Month 0 marks an opening-balance item. It shows "BO" with the item's own number in place of
    // a document, so item 15 reads "BO" and "15". Its displayed account and address are blank, but
    // kont and koni still carry the account, so it is summed in the right group.
    const bool bo = p.miesiac == 0;
    tabela_.append_row({
        bo ? std::int64_t(0) : p.datdok,                    // data
        std::int64_t(p.miesiac),                            // mies
        bo ? std::string(".") : p.typrej,                   // trej
        bo ? std::int64_t(0) : p.numdok,                    // tnum
        bo ? std::int64_t(0) : p.dok_numpoz,                // tpoz
        bo ? std::string("BO") : p.doktyp,                  // tdok
        bo ? std::to_string(p.numer) : p.doknum,            // ndok
        mt::Value(), mt::Value(),                           // roznica, roznic2
        p.opis,                                             // opis
        bo ? std::string(40, ' ') : p.konto,                // knaz
        bo ? std::string(30, ' ') : p.k_ad1,                // kadr
        p.terdat ? mt::Value(*p.terdat) : mt::Value(),      // terd
        p.pozostalo,                                        // k_do
        Money(),                                            // k_ro
        p.numpoz,                                           // npoz
        p.numer,                                            // newi
        p.strona,                                           // s_do
        false,                                              // bylo
        p.konto,                                            // kont
        Klucz_Grupy(p.konto, text::length(prefiks_)),       // koni
        p.kurs ? mt::Value(double(*p.kurs)) : mt::Value(),  // kurs
    });
}

// Works in two passes: the first sums the items by group, the second appends rows. Summing while
// appending would let the loop meet the new balance rows and count them as items.
void Wykaz_Zapisow::Dodaj_Salda_I_Naglowki(db::Transaction& tr)
{
    struct Grupa {
        std::string koni, kont;
        Money wn, ma;
    };
    std::vector<Grupa> grupy;
    for (int w = 0; w < tabela_.count(); ++w) {
        const mt::RowRef r = tabela_.row(w);
        const std::string koni = r.text("koni");
        // Only the last group is compared, so rows with the same koni must stand next to each
        // other; a group that came up again later would get a second balance.
        if (grupy.empty() || grupy.back().koni != koni)
            grupy.push_back({koni, {}, {}, {}});
        Grupa& g = grupy.back();
        // Overwritten by each row, so the balance row carries the account of the group's last
        // item.
        g.kont = r.text("kont");
        const auto* k_do = std::get_if<Money>(&r.value("k_do"));
        const auto* kurs = std::get_if<double>(&r.value("kurs"));
        // Each item is converted at its own rate before it is added, because a group may mix
        // currencies. Any side other than "W" counts as credit.
        const Money kwota = registration::Przelicz(k_do ? *k_do : Money(),
                                                   kurs ? std::optional<long double>(*kurs) : std::nullopt);
        (r.text("s_do") == "W" ? g.wn : g.ma) += kwota;
    }

    const QDate dzis = core::Dzisiaj();
    // Prepared once and opened again for each group with another account.
    db::Statement kontrahent(tr, "select NAZWA from FJ_ROZR where KONTO = ?");
    Aktualizacja a(tabela_);
    for (const Grupa& g : grupy) {
        // The balance is written without a sign and the side tells its direction: 120,00 Wn
        // against 200,00 Ma gives -80,00, stored as 80,00 on side "M". A zero balance goes to "W".
        const Money saldo = g.wn - g.ma;
        const bool wn = !saldo.is_negative();
        // The list ends before kurs, so the balance has no rate; its amount was already converted
        // item by item.
        tabela_.append_row({std::int64_t(99), std::int64_t(99), std::string("."), std::int64_t(0), std::int64_t(0),
                            std::string("$$"), std::string(37, '.'), mt::Value(), mt::Value(), std::string(),
                            std::string(40, ' '), std::string(30, ' '), dzis, wn ? saldo : -saldo, Money(),
                            std::int64_t(0), std::int64_t(1), std::string(wn ? "W" : "M"), false, g.kont, g.koni});
        auto c = kontrahent.open(tr, {text::fit(g.koni, 25)});
        // A group whose key has no row in FJ_ROZR gets its balance but no heading. The heading
        // holds the name in opis, with zero amounts and no side.
        if (c.next()) {
            const std::string nazwa = text::trim(c["NAZWA"].text_or_empty());
            tabela_.append_row({std::int64_t(0), std::int64_t(0), std::string("."), std::int64_t(0), std::int64_t(0),
                                std::string("BO"), std::string("0"), mt::Value(), mt::Value(), nazwa,
                                std::string(40, ' '), std::string(30, ' '), dzis, Money(), Money(), std::int64_t(0),
                                std::int64_t(0), std::string(), false, g.koni, g.koni});
        }
        // The cursor is closed before the next group opens the same statement again.
        c.close();
    }
}

// Returns Nic for an empty prefix, Wczytany after a full read and Blad after a failed one. In the
// last case the table is empty, but the new prefix and month stay stored.
Wykaz_Zapisow::Wynik Wykaz_Zapisow::Start(std::string_view tekst, const Postep& postep)
{
    const std::string prefiks = text::upper(text::trim(tekst));
    // Leaves before anything is changed, so the previous listing and its labels stay valid.
    if (prefiks.empty())
        return Wynik::Nic;
    prefiks_ = prefiks;
    // The month is kept in range and remembered, so that the print names the period that was read
    // even if the working month changes later.
    miesiac_ = std::clamp(stan_.Miesiac_Roboczy, 0, 12);
    tabela_.clear();
    try {
        {
            // The inner block ends this batch before the balances are worked out from the rows and
            // a second batch begins.
            Aktualizacja a(tabela_);
            Czytnik_Pozycji_Otwartych czytnik(baza_, prefiks_, std::string(), miesiac_);
            czytnik.Postep = postep;
            czytnik.Czytaj([&](const Pozycja_Otwarta& p) { Dodaj_Wiersz_Wykazu(p); });
        }
        db::Transaction tr(baza_);
        Dodaj_Salda_I_Naglowki(tr);
        tr.commit();
    } catch (const std::exception& e) {
        // A listing without some of its items would go out as complete with wrong balances.
        tabela_.clear();
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }
    tabela_.first();
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Wczytany;
}

// Built from the stored prefix and month, not from what the window holds at the time of printing.
platform::report::Parameters Wykaz_Zapisow::Parametry_Wydruku() const
{
    const std::string rok = Rok(stan_);
    return {
        {"od", "od " + core::Nazwa_Miesiaca(1) + rok + "  do " + core::Nazwa_Miesiaca(miesiac_) + rok},
        {"kto", "[dla konta " + prefiks_ + "]"},
    };
}

bool Wykaz_Zapisow::Drukuj(std::string_view typ_wydruku, QWidget* rodzic) const
{
    mt::Table dane;
    // The print works on a separate table, so this method can stay const and the listing isn't
    // altered.
    Dane_Wydruku_Wykazu(tabela_, dane);
    return core::Drukuj_Raport(stan_, typ_wydruku == "Portret ciągły" ? "RozWyk1" : "RozWyk", dane,
                               Parametry_Wydruku(), rodzic);
}

std::optional<std::filesystem::path> Wykaz_Zapisow::Eksportuj(const core::Siatka_Eksportu& siatka)
{
    // Set before the export starts, because the title reaches it only through the shared state.
    stan_.Tytul_Eksportu = text::cut("Zestawienie Obrotów i Sald dla konta [" + prefiks_ + "] za " +
                                         core::Nazwa_Miesiaca(stan_.Miesiac_Ksiegowy) + Rok(stan_),
                                     100);
    return core::Eksport_Excel(stan_, siatka, 1, 1);
}

std::optional<std::filesystem::path> Wykaz_Zapisow::Eksportuj_Nowe(bool podglad, QWidget* rodzic)
{
    // Declared first, so the mode changes before the sheet's data is taken from the table and is
    // restored only after the export has returned or thrown.
    Tryb_Na_Czas tryb(*this);
    mt::Table dane;
    Dane_Arkusza_Wykazu(tabela_, dane);
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = "Wykaz Zapisow";
    opcje.naglowek = {"Wykaz Zapisów"};
    opcje.podglad = podglad;
    return core::Eksport_Zbioru(dane, opcje, rodzic);
}

}  // namespace settlements
