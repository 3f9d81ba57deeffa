/*
 * Lists a year's documents for the bulletin, chosen by account or by document type, and exports
 * the list as a sheet. Start clears the table, then runs one of the two searches month by month;
 * both add their rows through Dodaj_Pozycje and share the running number `lp_`. The parameters of
 * the last search stay in `ostatnie_` and decide the date, the columns and the heading of the
 * export. Hidden columns keep each row's document address, from which the document can be opened
 * in the journal.
 */
#include "ledger/bulletin_export.h"

#include "core/dataset_export.h"
#include "core/read_error.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/decree.h"
#include "registration/go_to_dziennik.h"

#include <algorithm>

namespace ledger {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// The shown columns, in the grid's order; the address is shown by account only.
const char* const Pokazane[] = {"lp", "dokdat", "nazwadok", "ndok", "k_ma", "opis", "knaz", "kadr"};

}  // namespace

std::string Etykieta_Wyboru(Rodzaj_Wyboru rodzaj)
{
    return rodzaj == Rodzaj_Wyboru::Konto ? "KONTO" : "TYP DOKUM";
}

std::string Domyslny_Tekst_Wyboru(Rodzaj_Wyboru rodzaj)
{
    return rodzaj == Rodzaj_Wyboru::Konto ? "913" : "FV";
}

// The limits equal the widths of the table's account columns and of its document type code.
int Dlugosc_Wyboru(Rodzaj_Wyboru rodzaj)
{
    return rodzaj == Rodzaj_Wyboru::Konto ? 25 : 2;
}

std::string Tytul_BIP(const core::Stan_Wspolny& stan)
{
    return text::fit("Export do BIP", 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

// Dodaj_Pozycje fills these columns by position, so the order here and the order of its values
// must change together.
Eksport_BIP::Eksport_BIP(Kontekst_Ksiegi& kontekst)
    : k_(kontekst),
      tabela_({mt::Column::integer("lp", "Lp"),
               mt::Column::text("dokdat", 10, "Data wpływu"),
               mt::Column::text("nazwadok", 20, "Typ Dokumentu"),
               mt::Column::text("ndok", 20, "Nr dokumentu"),
               mt::Column::money("k_ma", "Kwota Brutto", mt::Format::Amount),
               mt::Column::text("opis", 100, "Opis dokumentu"),
               mt::Column::text("knaz", 60, "Nazwa Kontrahenta"),
               mt::Column::text("kadr", 60, "Adres Kontrahenta"),
               mt::Column::integer("data"),
               mt::Column::integer("mies"),
               mt::Column::text("trej", 1),
               mt::Column::integer("tnum"),
               mt::Column::integer("tpoz"),
               mt::Column::text("tdok", 2),
               mt::Column::money("k_wn", {}, mt::Format::Amount),
               mt::Column::text("tkon", 25),
               mt::Column::text("kont", 25),
               mt::Column::integer("newi")})
{
    for (const char* ukryte : {"data", "mies", "trej", "tnum", "tpoz", "tdok", "k_wn", "tkon", "kont", "newi"})
        tabela_.set_visible(tabela_.require_column(ukryte), false);
    // Gives the export heading a valid month even before the first search.
    ostatnie_.od_miesiaca = ostatnie_.do_miesiaca = k_.stan.Miesiac_Ksiegowy;
}

// The code is brought to the form of the `typy_` keys, two characters wide, so "f" is looked up as
// "F" and a blank. An unknown type gives an empty name, and the row is still listed.
std::string Eksport_BIP::Nazwa_Typu_Dokumentu(const std::string& doktyp) const
{
    const std::string kod = text::fit(text::upper(text::trim(text::cut(doktyp, 2))), 2);
    const auto it = typy_.find(kod);
    return it == typy_.end() ? std::string() : text::cut(it->second, 20);
}

// `k_ma` goes to the shown gross amount and `k_wn` to a hidden column. The hidden accounts differ:
// "tkon" is the one held by the document, "kont" the one passed by the search.
void Eksport_BIP::Dodaj_Pozycje(int miesiac, const Dokument& d, Money k_wn, Money k_ma, const std::string& kont)
{
    const registration::Dokument_Zapisany& n = d.naglowek;
    // By account the receipt date is the JPK date kept in the second description (empty when
    // the text holds none, a currency rate or a note); by type it is the document's own day.
    const std::string dokdat = ostatnie_.rodzaj == Rodzaj_Wyboru::Konto
                                   ? n.opis2.Data_JPK()
                                   : "20" + core::Dwie_Cyfry(k_.stan.Rok_Ksiegowy) + "-" + core::Dwie_Cyfry(miesiac) +
                                         "-" + core::Dwie_Cyfry(n.datdok);
    tabela_.append_row({std::int64_t(lp_), dokdat, Nazwa_Typu_Dokumentu(n.doktyp), text::cut(n.doknum, 20), k_ma,
                        text::cut(n.opis1, 100), text::cut(n.k_naz, 60),
                        text::cut(text::trim(n.k_ad1) + " " + text::trim(n.k_ad2), 60), std::int64_t(n.datdok),
                        std::int64_t(miesiac), d.typrej, std::int64_t(d.numdok), std::int64_t(d.numpoz),
                        text::cut(n.doktyp, 2), k_wn, text::fit(d.kontow, 25), text::cut(kont, 25),
                        std::int64_t(n.numewi)});
}

// Gives one row per matching entry, so a document with three entries on the account appears three
// times. The month's documents are loaded first and matched in memory by NUMEWI, which spares a
// query per entry.
void Eksport_BIP::Szukaj_Wg_Konta(int miesiac, const std::string& prefiks)
{
    k_.stan.Miesiac_Roboczy = miesiac;
    platform::os::Progress_Counter pasek;
    db::Transaction tr(k_.baza);
    std::map<std::int64_t, Dokument> dokumenty;
    {
        auto c = tr.query("select * from " + core::Tabela_DOK(miesiac) + " order by NUMEWI");
        while (c.next()) {
            Dokument d = registration::Dokument_Z_Kursora(c);
            // The key is copied out first, so it is not read from a document already moved from.
            const std::int64_t numewi = d.naglowek.numewi;
            dokumenty.emplace(numewi, std::move(d));
        }
    }
    {
        auto c = tr.query("select NUMEWI, KONTO, STRONA, KWOTA from " + core::Tabela_ZAP(miesiac) +
                              " where KONTO starting with ? order by KONTO, NUMEWI, NUMPOZ, STRONA",
                          {prefiks});
        while (c.next()) {
            if (Postep)
                Postep(pasek.step());
            const auto it = dokumenty.find(c["NUMEWI"].integer_or(0));
            if (it != dokumenty.end()) {
                const std::string strona = text::trim(c["STRONA"].text_or_empty());
                const Money kwota = c["KWOTA"].is_null() ? Money() : c["KWOTA"].money();
                // A debit entry leaves the shown amount at zero, since only the credit side goes
                // to `k_ma`.
                Dodaj_Pozycje(miesiac, it->second, strona == "W" ? kwota : Money(), strona == "M" ? kwota : Money(),
                              c["KONTO"].text_or_empty());
            }
            // An entry without its document still takes its number.
            ++lp_;
        }
    }
    tr.commit();
}

// Gives at most one row per document. The prefix may be shorter than a code: "F" takes every type
// that begins with F.
void Eksport_BIP::Szukaj_Wg_Typu(int miesiac, const std::string& prefiks)
{
    k_.stan.Miesiac_Roboczy = miesiac;
    platform::os::Progress_Counter pasek;
    db::Transaction tr(k_.baza);
    // The documents are collected before their entries are read, so this cursor is closed by the
    // time Czytaj_Zapisy uses the same transaction.
    std::vector<Dokument> dokumenty;
    {
        auto c = tr.query("select * from " + core::Tabela_DOK(miesiac) + " where DOKTYP starting with ? order by NUMEWI",
                          {prefiks});
        while (c.next())
            dokumenty.push_back(registration::Dokument_Z_Kursora(c));
    }
    for (const Dokument& d : dokumenty) {
        if (Postep)
            Postep(pasek.step());
        // The gross amount: the document's credit entries on settlement accounts.
        const std::vector<registration::Zapis_Ksiegowy> zapisy =
            registration::Czytaj_Zapisy(tr, miesiac, d.naglowek.numewi);
        // With credits of 100.00 on 201 and 20.00 on 700, only the 100.00 counts. `kont` ends as
        // the account of the last entry read, on either side.
        Money brutto;
        std::string kont;
        for (const registration::Zapis_Ksiegowy& z : zapisy) {
            if (text::trim(z.strona) == "M" && z.konto.starts_with('2'))
                brutto += z.kwota;
            kont = z.konto;
        }
        // Documents without such credits, or whose credits cancel out (50.00 and -50.00), get no
        // row but still use up a number, so the list can show 1, 3, 4.
        if (!brutto.is_zero())
            Dodaj_Pozycje(miesiac, d, Money(), brutto, kont);
        ++lp_;
    }
    tr.commit();
}

Eksport_BIP::Wynik Eksport_BIP::Start(const Parametry_BIP& parametry)
{
    const std::string prefiks = text::cut(text::trim(parametry.tekst), 25);
    // An empty prefix would match every row. Returning here leaves the previous list and its
    // parameters untouched.
    if (prefiks.empty())
        return Wynik::Pominiety;
    ostatnie_ = parametry;
    k_.stan.Konto_Biezace = prefiks;
    // Set once per search, not per month, so the numbering runs on across months.
    lp_ = 1;
    // Must be created before the searches, which overwrite the working month.
    Miesiac_Roboczy_Na_Czas przywroc(k_.stan);
    tabela_.begin_update();
    tabela_.clear();
    try {
        // Document types are read again for each search, so names changed since the last one are
        // picked up.
        typy_.clear();
        {
            db::Transaction tr(k_.baza);
            auto c = tr.query("select OZNDO, NAZWA from FJ_TYPD order by OZNDO");
            while (c.next())
                typy_.emplace(text::fit(c["OZNDO"].text_or_empty(), 2), text::trim(c["NAZWA"].text_or_empty()));
            tr.commit();
        }
        // The range is held to 1..12: 0 to 14 runs as 1 to 12, while 5 to 3 runs no month and
        // leaves an empty list.
        for (int m = std::max(parametry.od_miesiaca, 1); m <= std::min(parametry.do_miesiaca, 12); ++m) {
            if (parametry.rodzaj == Rodzaj_Wyboru::Konto)
                Szukaj_Wg_Konta(m, prefiks);
            else
                Szukaj_Wg_Typu(m, prefiks);
        }
    } catch (const std::exception& e) {
        // A list missing rows is never shown or exported as complete.
        tabela_.clear();
        // Each begin_update needs its end_update on this path too, and it comes before the message
        // so the window behind it already shows the emptied list.
        tabela_.end_update();
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }
    tabela_.end_update();
    tabela_.first();
    if (k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    // Also returned when the search ran without error but listed nothing.
    return Wynik::Znaleziony;
}

// A single month is named once; a range reads "od ... do ..." with the year after both months. The
// outer trim removes the leading blanks left when the short name is empty.
std::string Eksport_BIP::Naglowek_Eksportu() const
{
    const std::string rok = " 20" + core::Dwie_Cyfry(k_.stan.Rok_Ksiegowy);
    const std::string okres =
        ostatnie_.od_miesiaca != ostatnie_.do_miesiaca
            ? "od " + core::Nazwa_Miesiaca(ostatnie_.od_miesiaca) + rok + "  do " +
                  core::Nazwa_Miesiaca(ostatnie_.do_miesiaca) + rok
            : core::Nazwa_Miesiaca(ostatnie_.od_miesiaca) + rok;
    return text::trim(text::trim(k_.stan.nzwskr) + "   Export do BIP za okres " + okres);
}

std::optional<std::filesystem::path> Eksport_BIP::Eksportuj_Nowe(bool podglad, QWidget* rodzic)
{
    // The sheet holds the columns of the kind that was listed, whatever the window shows now.
    std::vector<mt::Column> kolumny;
    // Runs parallel to `kolumny`: entry i is the source column in `tabela_` for column i of the
    // sheet.
    std::vector<int> zrodla;
    for (const char* pole : Pokazane) {
        if (std::string_view(pole) == "kadr" && ostatnie_.rodzaj != Rodzaj_Wyboru::Konto)
            continue;
        const int k = tabela_.require_column(pole);
        mt::Column kolumna = tabela_.column(k);
        // The copied column brings its visibility from the window's table; the sheet must show it
        // regardless.
        kolumna.visible = true;
        kolumny.push_back(std::move(kolumna));
        zrodla.push_back(k);
    }
    mt::Table arkusz(std::move(kolumny));
    for (int r = 0; r < tabela_.count(); ++r) {
        const auto row = tabela_.row(r);
        std::vector<mt::Value> wiersz;
        for (int k : zrodla)
            wiersz.push_back(row.value(k));
        arkusz.append_row(std::move(wiersz));
    }
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = "Export do BIP";
    o.naglowek = {Naglowek_Eksportu()};
    o.podglad = podglad;
    o.linie_siatki = podglad;
    return core::Eksport_Zbioru(arkusz, o, rodzic);
}

// Rebuilds the document's address from the hidden columns of the current row; an empty list or no
// current row gives no address.
std::optional<core::Dokument_Do_Podgladu> Eksport_BIP::Dokument_Wiersza() const
{
    if (tabela_.empty() || tabela_.position() < 0)
        return std::nullopt;
    core::Dokument_Do_Podgladu d;
    d.tkon = text::fit(tabela_.text("tkon"), 25);
    d.trej = tabela_.text("trej");
    d.mies = int(tabela_.integer("mies"));
    d.tnum = double(tabela_.integer("tnum"));
    d.tpoz = double(tabela_.integer("tpoz"));
    return d;
}

bool Eksport_BIP::Otworz_Dokument(QWidget* otwierajacy)
{
    const auto dokument = Dokument_Wiersza();
    if (!dokument)
        return false;
    // Set before the registration context is built, so the journal opens with the row's account as
    // the current one.
    k_.stan.Konto_Biezace = dokument->tkon;
    registration::Kontekst_Rejestracji rejestracja = k_.Rejestracja();
    registration::Go_To_Dziennik(rejestracja, *dokument, otwierajacy);
    // The registration sets its own journal; the bulletin keeps the row's leading account.
    k_.stan.Konto_Biezace = dokument->tkon;
    return true;
}

}  // namespace ledger
