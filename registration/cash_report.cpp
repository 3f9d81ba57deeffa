/*
 * Computes one numbered report of a leading account for the working month and prepares its print
 * and voucher parameters. Licz takes the opening balance, reads the month's documents, folds
 * lower-numbered reports into that balance and turns the documents of the wanted number into table
 * rows and totals. Parametry_Wydruku and Dowod_Wiersza then read those results, so Licz must have
 * run before them. The table also carries hidden columns that exist for the voucher.
 */
#include "registration/cash_report.h"

#include "core/drugi_opis.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/chooser_common.h"
#include "registration/journal_list.h"
#include "registration/leading_account_flows.h"
#include "registration/month_reader.h"

#include <QString>

#include <algorithm>

namespace registration {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

Wyglad_Raportu Wyglad_Raportu_Dla(std::string_view konto_biezace, int numer, std::string_view nazwa)
{
    const std::string k = text::trim(konto_biezace);
    const std::string opis = std::to_string(numer) + "  [" + k + "]  " + std::string(nazwa);
    // The second character decides: "101" is a cash report and "130" a bank statement, as is any
    // account starting with "14". The size tests keep k[1] inside a short account. An account of
    // another shape gets a caption without number or name, but is otherwise treated as cash.
    if (k.size() >= 2 && k[1] == '0')
        return {"Raport Kasowy Nr " + opis, "RAPORT KASOWY NR ", true};
    if ((k.size() >= 2 && k[1] == '3') || k.starts_with("14"))
        return {"Wyciąg Bankowy Nr " + opis, "WYCIĄG BANKOWY NR ", false};
    return {"Raport Kasowy", "RAPORT KASOWY NR ", true};
}

std::string Etykieta_Konta(std::string_view konto_biezace, std::string_view nazwa)
{
    return "[" + text::trim(konto_biezace) + "]   " + std::string(nazwa);
}

// The column order here is the order in which Licz passes its values to append_row; change both
// together. Dowod_Wiersza finds columns by name, so renaming one breaks it there.
Raport_Kasowy::Raport_Kasowy(Kontekst_Rejestracji& kontekst, int numer)
    : k_(kontekst),
      numer_(numer),
      tabela_({mt::Column::integer("numdok"), mt::Column::integer("numpoz", "Lp."),
               mt::Column::integer("datdok", "Data"), mt::Column::text("doktyp", 2, "Dok typ"),
               mt::Column::text("doknum", 0, "Nr Dokumentu"),
               mt::Column::money("kwown", "Przychody", mt::Format::AmountEmptyWhenZero),
               mt::Column::money("kwoma", "Rozchody", mt::Format::AmountEmptyWhenZero),
               mt::Column::text("opis", 200, "Opis zdarzenia"), mt::Column::text("k_naz", 60, "Nazwa Kontrahenta"),
               mt::Column::text("kto", 40), mt::Column::text("kontw", 25, "kontw"),
               mt::Column::text("kontm", 25, "kontm"), mt::Column::text("nowadata", 10, "Nowa Data"),
               mt::Column::text("opis2", 100), mt::Column::money("kwwlas"), mt::Column::money("kwmlas")})
{
    // Hidden columns still hold data: kwwlas and kwmlas keep the unconverted amounts, and kto and
    // opis2 also go into the voucher.
    for (const char* ukryta : {"numdok", "kto", "opis2", "kwwlas", "kwmlas"})
        tabela_.set_visible(tabela_.require_column(ukryta), false);
}

Raport_Kasowy::Wynik Raport_Kasowy::Licz(const std::function<void(int)>& postep)
{
    core::Stan_Wspolny& s = k_.stan;
    // Everything is reset before the first read, so a failure below leaves an empty report and not
    // the figures of the previous run.
    tabela_.clear();
    SP = OW = OM = SK = Money();
    DW = DM = 0;
    linia_daty_.clear();

    const std::string litera = text::trim(s.Typ_Dziennika.str());
    const std::string konto = text::trim(s.Konto_Biezace.str());
    const std::string rodzaj = Rodzaj_Konta_Wiodacego(konto);
    // d points into dokumenty, which is declared before the rows and filled before the first
    // pointer is taken. It must not be changed or resized while the rows are in use.
    struct Wiersz {
        const Dokument_Miesiaca* d;
        Money przychody, rozchody, wlasne_przychody, wlasne_rozchody;
        Konta_Przeciwstawne konta;
    };
    std::vector<Dokument_Miesiaca> dokumenty;
    std::vector<Wiersz> wiersze;
    Money sp;
    try {
        {
            platform::db::Transaction tr(k_.baza);
            // This balance is that of the start of the month; the loop below moves it forward to
            // the start of this report. The short transaction is committed before the month's
            // reader is opened.
            sp = Saldo_Na_Poczatek_Miesiaca(tr, konto, rodzaj.front(), s.Miesiac_Roboczy);
            tr.commit();
        }
        platform::os::Progress_Counter licznik;
        Odczyt_Miesiaca odczyt(k_.baza, s.Miesiac_Roboczy);
        dokumenty = odczyt.Dokumenty({litera, s.Konto_Biezace.str()}, [&] {
            if (postep)
                postep(licznik.step());
        });
        for (const Dokument_Miesiaca& d : dokumenty) {
            // Later reports are ignored, earlier ones only move the balance, and equal numbers
            // become rows. For report 2, a month balance of 100 and a report 1 with receipts of 50
            // and payments of 20 give an opening balance of 130.
            if (d.numdok > numer_)
                continue;
            const auto kurs = Kurs_Dokumentu(odczyt.Miesiac(), d);
            const Money w = Przychody_Dokumentu(k_.sprawdzanie, d.zapisy, konto, rodzaj, kurs);
            const Money m = Rozchody_Dokumentu(k_.sprawdzanie, d.zapisy, konto, rodzaj, kurs);
            if (d.numdok < numer_) {
                sp += w - m;
                continue;
            }
            // The same sums are taken again with no rate, giving the document's own amounts for
            // the voucher beside the converted ones for the report.
            wiersze.push_back({&d, w, m, Przychody_Dokumentu(k_.sprawdzanie, d.zapisy, konto, rodzaj, std::nullopt),
                               Rozchody_Dokumentu(k_.sprawdzanie, d.zapisy, konto, rodzaj, std::nullopt),
                               Konta_Przeciwstawne_Dokumentu(d.zapisy)});
        }
    } catch (const core::Blad& e) {
        // Up to this point only local variables were filled, so returning here leaves the table
        // empty and the totals at zero.
        core::Pokaz_Blad(e.what());
        return Wynik::Blad;
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        return Wynik::Blad;
    }

    SP = sp;
    int od = 0, do_ = 0;
    const std::string mies = core::Dwie_Cyfry(s.Miesiac_Roboczy);
    const std::string rok = core::Dwie_Cyfry(s.Rok_Ksiegowy);
    tabela_.begin_update();
    for (const Wiersz& w : wiersze) {
        const Dokument_Miesiaca& d = *w.d;
        const int dzien = d.naglowek.datdok;
        // Sixteen values in the order of the constructor's columns. The day is stored as a number
        // and once more as text with the month and year.
        tabela_.append_row({std::int64_t(d.numdok), std::int64_t(d.numpoz), std::int64_t(dzien), d.naglowek.doktyp,
                            d.naglowek.doknum, w.przychody, w.rozchody, d.naglowek.opis1, d.naglowek.k_naz,
                            d.naglowek.kto, w.konta.kontw, w.konta.kontm,
                            std::to_string(dzien) + "/" + mies + "/20" + rok, d.naglowek.opis2.Tekst(),
                            w.wlasne_przychody, w.wlasne_rozchody});
        OW += w.przychody;
        OM += w.rozchody;
        if (!w.przychody.is_zero())
            ++DW;
        if (!w.rozchody.is_zero())
            ++DM;
        // Zero means that no day has been seen yet, so the first row sets od without a comparison.
        // Days 12, 5 and 20 end as od = 5 and do_ = 20.
        od = od == 0 ? dzien : std::min(od, dzien);
        do_ = std::max(do_, dzien);
    }
    tabela_.end_update();
    tabela_.first();
    // With an opening balance of 130, receipts of 40 and payments of 25 the closing balance is
    // 145.
    SK = OW + SP - OM;
    if (!wiersze.empty()) {
        const std::string nazwa = core::Nazwa_Miesiaca(s.Miesiac_Roboczy);
        const std::string linia = od == do_ ? "z dnia " + std::to_string(od) + " " + nazwa + " 20" + rok
                                            : "od dnia " + std::to_string(od) + " " + nazwa + "do dnia " +
                                                  std::to_string(do_) + " " + nazwa + " 20" + rok;
        linia_daty_ = text::trim(linia);
    }
    // The test is on the documents read, not on the rows: a month that has documents but none with
    // this number still counts as computed, with equal opening and closing balances. When there
    // are no documents, SP and SK still hold the opening balance.
    if (dokumenty.empty()) {
        Brak_Danych(s);
        return Wynik::Pusty;
    }
    Dzwiek_Wyboru(s, "notify.wav");
    return Wynik::Policzony;
}

// The sums go out as display text, as they stand after the last Licz; napis fills only "kto".
platform::report::Parameters Raport_Kasowy::Parametry_Wydruku(std::string_view napis) const
{
    return {{"od", linia_daty_},      {"kto", std::string(napis)}, {"sp", SP.display()},
            {"ow", OW.display()},     {"om", OM.display()},        {"sk", SK.display()},
            {"dw", std::to_string(DW)}, {"dm", std::to_string(DM)}};
}

std::optional<Raport_Kasowy::Dowod> Raport_Kasowy::Dowod_Wiersza(int wiersz, bool otrzymalem,
                                                                 std::string_view nazwa_konta) const
{
    // Also covers an empty table, where every row index is out of range.
    if (wiersz < 0 || wiersz >= tabela_.count()) {
        core::Pokaz_Ostrzezenie(Komunikat_Brak_Przychodu);
        return std::nullopt;
    }
    // Cells are reached by column name. The three helpers below return an empty text or zero when
    // a cell holds another type, so a voucher field may be blank but the read does not throw for
    // that reason.
    auto pole = [&](const char* nazwa) -> const mt::Value& { return tabela_.value(wiersz, tabela_.require_column(nazwa)); };
    auto tekst = [&](const char* nazwa) {
        const auto* t = std::get_if<std::string>(&pole(nazwa));
        return t ? *t : std::string();
    };
    auto kwota = [&](const char* nazwa) {
        const auto* m = std::get_if<Money>(&pole(nazwa));
        return m ? *m : Money();
    };
    auto liczba = [&](const char* nazwa) {
        const auto* n = std::get_if<std::int64_t>(&pole(nazwa));
        return n ? *n : std::int64_t(0);
    };
    // Amounts in the document's own currency, not the converted ones shown in the grid.
    const Money przychody = kwota("kwwlas");
    const Money rozchody = kwota("kwmlas");
    Dowod d;
    Money suma;
    std::string knt;
    // A payment is tested first, so a row with both a payment and a receipt gives a payment
    // voucher for the payment alone. The layout, the sum and the opposite account are chosen
    // together and must stay in step.
    if (!rozchody.is_zero()) {
        d.szablon = "KpKwW";
        suma = rozchody;
        knt = tekst("kontm");
    } else if (!przychody.is_zero()) {
        d.szablon = "KpKw";
        suma = przychody;
        knt = tekst("kontw");
    } else {
        core::Pokaz_Ostrzezenie(Komunikat_Brak_Przychodu);
        return std::nullopt;
    }
    std::string slownie;
    try {
        // Done before the parameters are built, so an amount without words yields no voucher at
        // all, only the warning.
        slownie = core::Kwota_Slownie(suma);
    } catch (const core::Blad& e) {
        core::Pokaz_Ostrzezenie(e.what());
        return std::nullopt;
    }
    const core::Stan_Wspolny& s = k_.stan;
    const core::Drugi_Opis opis2(tekst("opis2"));
    const std::string opis = tekst("opis");
    // Characters, never bytes: a description cut between its halves keeps whole letters.
    const QString q = QString::fromStdString(opis);
    // mid() past the end gives an empty string, so short descriptions need no check. One of 70
    // letters gives 50 in dm and 20 in dm1; what lies beyond 100 is not put on the voucher.
    auto znaki = [&](int od, int ile) { return q.mid(od, ile).toStdString(); };
    // Several names are shared with Parametry_Wydruku but carry other content here: "sk" is the
    // NIP and Regon line, not the closing balance. The two sets cannot be merged.
    d.parametry = {
        {"firma", text::trim(s.nzwpe1.str())},
        {"sp", text::trim(s.nzwpe2.str())},
        {"ow", text::trim(s.adr1.str())},
        {"om", text::trim(s.adr2.str())},
        {"sk", "NIP " + text::trim(s.nip.str()) + "      Regon " + text::trim(s.regon.str())},
        {"od", std::to_string(liczba("datdok")) + "-" + core::Dwie_Cyfry(s.Miesiac_Roboczy) + "-20" +
                   core::Dwie_Cyfry(s.Rok_Ksiegowy)},
        {"kto", tekst("k_naz")},
        {"dw", tekst("doknum")},
        {"dm", znaki(0, 50)},
        {"dm1", znaki(50, 50)},
        {"dm2", ""},
        {"dm3", ""},
        {"kww", suma.display()},
        {"kwm", slownie},
        {"nr", std::to_string(liczba("numdok"))},
        {"pz", std::to_string(liczba("numpoz"))},
        {"kt", tekst("kto")},
        {"knt", knt},
        {"osoba", s.Nazwa_Operatora},
        {"waluta", opis2.Jest_Walutowy() ? opis2.Kod_Waluty() : std::string("zł")},
        {"trescKW", std::string(otrzymalem ? Tresc_Otrzymalem : Tresc_Podpis)},
        {"nazwakonta", std::string(nazwa_konta)},
    };
    return d;
}

}  // namespace registration
