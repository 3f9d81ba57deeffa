/*
 * Builds an analytic card for one account or account mask: opening figures, the bookings of a
 * month range and the closing summary rows. The account text is normalised and checked, the
 * resulting parse is turned into a row selector, and that selector filters every read made inside
 * one transaction. Months before the range only feed the opening sums, while months inside it add
 * rows and period sums; the summary is derived from these running sums, not from the listed rows.
 * Print and export work on tables derived from the finished card, so the card must be calculated
 * first.
 */
#include "ledger/analytic_card.h"

#include "core/dataset_export.h"
#include "core/read_error.h"
#include "core/drugi_opis.h"
#include "core/grid_export.h"
#include "core/mask_rule.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "platform/os/progress_counter.h"
#include "ledger/turnover_rebuild.h"
#include "ledger/turnover_rows.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"

#include <map>

namespace ledger {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// A null amount counts as zero, so it can be added to the running sums without a test at each
// place.
Money Kwota(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

// The document fields an entry row needs, held in memory for one month and looked up by `NUMEWI`.
struct Dokument_Karty {
    std::string typrej, kontow, doktyp, doknum, dokdat, k_naz, k_ad1, opis1, opis2;
    std::int64_t numdok = 0, numpoz = 0, datdok = 0;
};

// The rows of `sql` (a select from a table with KONTO) in the order `porzadek`, read only from the
// accounts beginning with the card's prefix when it has one.
db::Cursor Czytaj_Konta(db::Transaction& tr, std::string sql, const Wybor_Kont& wybor, const std::string& porzadek)
{
    // For a mask this prefix only narrows what the database returns; `Pasuje` makes the final
    // choice. The prefix is bound as a parameter, and when it is empty the statement has no
    // condition and no parameter.
    const std::string prefiks = wybor.Prefiks();
    db::Params p;
    if (!prefiks.empty()) {
        sql += " where KONTO starting with ?";
        p.push_back(prefiks);
    }
    return tr.query(sql + " order by " + porzadek, p);
}

// Each row of `c` reports progress; those whose KONTO belongs to the card go to `wiersz`.
template <class F>
void Wiersze_Kont(db::Cursor& c, const Wybor_Kont& wybor, const std::function<void(int)>& postep, F&& wiersz)
{
    // Progress counts the rows read, including those the selector then rejects, so it keeps moving
    // through long stretches that add nothing to the card.
    platform::os::Progress_Counter pasek;
    while (c.next()) {
        if (postep)
            postep(pasek.step());
        // `wiersz` receives just the account; the callers' lambdas take the other fields from the
        // same cursor, so they must do so before the next `c.next()`.
        const std::string konto = c["KONTO"].text_or_empty();
        if (wybor.Pasuje(konto))
            wiersz(konto);
    }
}

}  // namespace

// ---- Which accounts ------------------------------------------------------------------------------

Wybor_Kont Wybor_Kont::Z_Konta(std::string_view konto_biezace, const Rozbior_Karty& rozbior)
{
    // `rozbior` must belong to this same account text, because the code comes from it and not from
    // the text. For "201/00012" with C5 "00012" the result is T "201", `kod` "00012" and length 5.
    // An account starting with another digit takes C2 and length 2. A mask skips this step and
    // keeps its whole text, slash included.
    Wybor_Kont w;
    w.T = text::trim(konto_biezace);
    w.maska = w.T.find('*') != std::string::npos;
    if (!w.maska && rozbior.ukosnik) {
        const std::size_t ukosnik = w.T.find('/');
        if (ukosnik != std::string::npos)
            w.T = text::trim(w.T.substr(0, ukosnik));
        w.ukosnik = true;
        const bool rozrachunkowe = w.T.starts_with('2');
        w.kod = text::trim(rozrachunkowe ? rozbior.C5 : rozbior.C2);
        w.dlugosc_kodu = rozrachunkowe ? 5 : 2;
    }
    return w;
}

std::string Wybor_Kont::Prefiks() const
{
    if (!maska)
        return T;
    // A mask beginning with "*" matches accounts of any first character.
    if (T.empty() || T.front() == '*')
        return {};
    // One character is enough to narrow the read: "20*1" reads all accounts beginning with "2".
    return text::cut(T, 1);
}

bool Wybor_Kont::Pasuje(std::string_view konto) const
{
    // The prefix is tested again because the opening-balance query reads its table without a
    // prefix condition.
    if (maska)
        return text::trim(konto).starts_with(Prefiks()) && core::Regula_Wzoru(T, konto);
    // This is a prefix match, so a card for "201" also covers "201-1" and "2015".
    if (!text::trim(konto).starts_with(T))
        return false;
    if (!ukosnik)
        return true;
    // With T "201" and code "00012", "201-1/00012" passes and "201/00013" fails. An account
    // without a slash has no code to compare and is rejected.
    const std::size_t ukosnik_wiersza = konto.find('/');
    if (ukosnik_wiersza == std::string_view::npos)
        return false;
    // Only the first `dlugosc_kodu` characters after the slash count, so padding or text behind
    // the code does not affect the match.
    return text::trim(text::cut(konto.substr(ukosnik_wiersza + 1), dlugosc_kodu)) == kod;
}

std::string Tytul_Karty(const core::Stan_Wspolny& stan)
{
    return text::fit("Karta Analityczna Konta", 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

// ---- The card ------------------------------------------------------------------------------------

Karta_Analityczna::Karta_Analityczna(Kontekst_Ksiegi& kontekst) : k_(kontekst)
{
    Utworz_Tabele_Karty(tabela_);
    tryb_n_ = k_.stan.Tryb_Karty == "N";
    if (tryb_n_) {
        // A card closed without a pick must not hand over the pick of an earlier card.
        k_.stan.Wybrany_Typ_Dziennika = "";
        k_.stan.Wybrany_Numer_Dokumentu = "";
        k_.stan.Wybrany_Miesiac = 0;
    }
}

void Karta_Analityczna::Otworz_Slowniki()
{
    try {
        // The two sets are separate: `slowniki_` serves the check of the card's own account,
        // `sprawdzanie_linii_` the check of each entry's account. If opening fails here,
        // `Licz_Karte` tries the second set once more.
        Otworz_Slowniki_Karty(k_.baza, slowniki_);
        if (!sprawdzanie_linii_.Otworz_Zapytania(k_.baza))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
    }
}

void Karta_Analityczna::Zamknij_Slowniki()
{
    Zamknij_Slowniki_Karty(slowniki_);
    sprawdzanie_linii_.Zamknij_Zapytania();
}

std::string Karta_Analityczna::Normuj(std::string_view tekst)
{
    const std::string t(tekst);
    // The code width depends on the first character after trimming: 5 for accounts beginning with
    // "2", otherwise 2. `Z_Konta` uses the same split, and the two must stay in step or codes
    // would be compared at the wrong length.
    return core::Normuj_Konto(t, text::trim(t).starts_with('2') ? 5 : 2);
}

bool Karta_Analityczna::Sprawdz(const std::string& konto, bool z_komunikatem)
{
    // The check writes its message and description into the shared results and its parse into
    // `rozbior_`; `Opis` and `Licz_Karte` read them from there later.
    const bool ok = Sprawdz_Konto(slowniki_, k_.stan.Wyniki, konto, rozbior_);
    if (!ok && z_komunikatem) {
        if (k_.stan.Obro != "T")
            core::Odtworz_Dzwiek("mail.wav");
        core::Pokaz_Informacje(k_.stan.Wyniki.Komunikat_Konta);
    }
    return ok;
}

std::optional<std::string> Karta_Analityczna::Opusc_Konto(std::string_view tekst, bool* poprawne)
{
    // For a blank text `*poprawne` is left untouched, so the caller should look at the returned
    // value first.
    if (text::trim(tekst).empty())
        return std::nullopt;
    const std::string konto = Normuj(tekst);
    const bool ok = Sprawdz(konto, true);
    if (poprawne)
        *poprawne = ok;
    // The account is stored even when the check has failed, so the shared state follows what
    // stands in the edit.
    k_.stan.Konto_Biezace = konto;
    return konto;
}

std::string Karta_Analityczna::Opis() const
{
    return k_.stan.Wyniki.Opis_Konta;
}

Karta_Analityczna::Wynik Karta_Analityczna::Licz_Karte(std::string_view tekst, int od, int do_, bool automatyczny)
{
    if (text::trim(tekst).empty())
        return Wynik::Pominieta;
    const std::string konto = Normuj(tekst);
    // A parse already made for this text is reused, so leaving the edit and then starting the card
    // does not show the same message twice. The check's result is not tested here: the card needs
    // its parse, and is calculated even for an account that failed.
    if (!rozbior_.zrobiony || rozbior_.konto != konto)
        Sprawdz(konto, !automatyczny);
    const Wybor_Kont wybor = Wybor_Kont::Z_Konta(konto, rozbior_);
    k_.stan.Konto_Biezace = wybor.T;

    // The four sums are members filled by the month methods, so a repeated calculation must start
    // them from zero.
    okres_wn_ = okres_ma_ = poczatek_wn_ = poczatek_ma_ = Money();
    Miesiac_Roboczy_Na_Czas przywroc(k_.stan);
    tabela_.begin_update();
    tabela_.clear();
    try {
        // Thrown inside the `try`, so a bad range ends like a failed read: empty card, message,
        // `Blad`.
        if (od < 0 || od > 12 || do_ < 0 || do_ > 12)
            throw core::Blad("Błędny zakres miesięcy " + std::to_string(od) + ".." + std::to_string(do_) + " ... !!!");
        if (!sprawdzanie_linii_.Zapytania_Otwarte() && !sprawdzanie_linii_.Otworz_Zapytania(k_.baza))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
        db::Transaction tr(k_.baza);
        // The loop starts at 0 whatever `od` is, because the opening state needs the earlier
        // months. For 3..5, months 0, 1 and 2 go into the opening sums and 3, 4 and 5 are listed.
        // For 0..2, month 0 lists the opening-balance entries and there is no opening-state row.
        for (int m = 0; m <= do_; ++m) {
            if (m < od)
                Stan_Poczatkowy_Karty(tr, m, wybor);
            else if (m == 0)
                Bilans_Otwarcia_Karty(tr, wybor);
            else
                Zapisy_Miesiaca_Karty(tr, m, wybor);
        }
        tr.commit();
    } catch (const std::exception& e) {
        // A card cut short by a failed read is never shown as if it were complete.
        tabela_.clear();
        tabela_.end_update();
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }

    // The opening-state row carries month 0. The closing rows carry `do_ + 1`, a month higher than
    // that of any listed entry.
    if (od > 0)
        Dodaj_Podsumowanie(Podsumowanie_Karty::Stan_Poczatkowy, 0, poczatek_wn_, poczatek_ma_);
    Dodaj_Podsumowanie(Podsumowanie_Karty::Za_Okres, do_ + 1, okres_wn_, okres_ma_);
    const Money narastajaco_wn = okres_wn_ + poczatek_wn_;
    const Money narastajaco_ma = okres_ma_ + poczatek_ma_;
    Dodaj_Podsumowanie(Podsumowanie_Karty::Narastajaco, do_ + 1, narastajaco_wn, narastajaco_ma);
    // The balance stands on one side only. Debit 500 against credit 700 gives d = -200, so the row
    // shows 0 and 200; equal totals give zero on both sides.
    const Money d = narastajaco_wn - narastajaco_ma;
    Dodaj_Podsumowanie(Podsumowanie_Karty::Saldo, do_ + 1, d.is_negative() ? Money() : d,
                       d.is_negative() ? -d : Money());
    tabela_.end_update();
    tabela_.first();
    if (k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Policzona;
}

void Karta_Analityczna::Dodaj_Podsumowanie(Podsumowanie_Karty rodzaj, int miesiac, Money wn, Money ma)
{
    // Journal "." marks a row with no document behind it, and `Dokument_Wiersza` relies on it. The
    // last column, which holds `NUMEWI` in an entry row, here holds the kind of summary as a
    // number.
    tabela_.append_row({std::int64_t(Dzien_Podsumowania), std::int64_t(miesiac), std::string("."), std::int64_t(0),
                        std::int64_t(0), std::string("$$"), std::string(20, '.'), std::string(), wn, ma,
                        std::string(), std::string(), std::string(), std::string(), std::string(),
                        std::int64_t(int(rodzaj))});
}

void Karta_Analityczna::Stan_Poczatkowy_Karty(db::Transaction& tr, int miesiac, const Wybor_Kont& wybor)
{
    // The column names change with the month, so the lambda reads the fields by position: 1 is
    // debit, 2 is credit. Nothing is added to the table here.
    const std::string wn = Kolumna_Sumy(miesiac, 1);
    const std::string ma = Kolumna_Sumy(miesiac, 2);
    auto c = Czytaj_Konta(tr, "select KONTO, " + wn + ", " + ma + " from FJ_OBR", wybor, "KONTO");
    Wiersze_Kont(c, wybor, Postep, [&](const std::string&) {
        poczatek_wn_ += Kwota(c[1]);
        poczatek_ma_ += Kwota(c[2]);
    });
}

void Karta_Analityczna::Bilans_Otwarcia_Karty(db::Transaction& tr, const Wybor_Kont& wybor)
{
    // Every opening-balance entry is read, in `NUMZAP` order, and `Pasuje` alone selects the
    // card's rows.
    auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, OPIS from FJ_BIL order by NUMZAP");
    Wiersze_Kont(c, wybor, Postep, [&](const std::string& konto) {
        const std::int64_t numzap = c["NUMZAP"].integer();
        const Money wn = Kwota(c["KWOWN"]), ma = Kwota(c["KWOMA"]);
        // On a mask card the day is 0 instead of `Dzien_Bilansu_Otwarcia`. The "." journal keeps
        // the row from opening a document, and `NUMZAP` fills the last column in place of a
        // document's `NUMEWI`.
        tabela_.append_row({std::int64_t(wybor.maska ? 0 : Dzien_Bilansu_Otwarcia), std::int64_t(0), std::string("."),
                            std::int64_t(0), std::int64_t(0), std::string("BO"), std::to_string(numzap),
                            std::string(), wn, ma, c["OPIS"].text_or_empty(), std::string("BO"), konto, std::string(),
                            std::string(), numzap});
        okres_wn_ += wn;
        okres_ma_ += ma;
    });
}

void Karta_Analityczna::Zapisy_Miesiaca_Karty(db::Transaction& tr, int miesiac, const Wybor_Kont& wybor)
{
    k_.stan.Miesiac_Roboczy = miesiac;
    const std::string dok = core::Tabela_DOK(miesiac);
    const std::string zap = core::Tabela_ZAP(miesiac);

    // The month's documents are loaded first, in their own block so that cursor is gone before the
    // entries are read. Each entry then costs a map lookup instead of a query.
    std::map<std::int64_t, Dokument_Karty> dokumenty;
    {
        auto c = tr.query("select NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_NAZ, "
                          "K_AD1, OPIS1, OPIS2 from " +
                          dok + " order by NUMEWI");
        while (c.next()) {
            Dokument_Karty d;
            d.typrej = c["TYPREJ"].text_or_empty();
            d.kontow = c["KONTOW"].text_or_empty();
            d.numdok = c["NUMDOK"].integer();
            d.numpoz = c["NUMPOZ"].integer();
            d.datdok = c["DATDOK"].integer_or(0);
            d.doktyp = c["DOKTYP"].text_or_empty();
            d.doknum = c["DOKNUM"].text_or_empty();
            d.dokdat = c["DOKDAT"].is_null() ? std::string() : mt::date_text(c["DOKDAT"].date());
            d.k_naz = c["K_NAZ"].text_or_empty();
            d.k_ad1 = c["K_AD1"].text_or_empty();
            d.opis1 = c["OPIS1"].text_or_empty();
            d.opis2 = c["OPIS2"].text_or_empty();
            dokumenty.emplace(c["NUMEWI"].integer(), std::move(d));
        }
    }

    // The entries come back in account order, not document order, which is why their documents are
    // found by key.
    auto c = Czytaj_Konta(tr, "select KONTO, NUMEWI, NUMPOZ, STRONA, KWOTA from " + zap, wybor,
                          "KONTO, NUMEWI, NUMPOZ, STRONA");
    Wiersze_Kont(c, wybor, Postep, [&](const std::string& konto) {
        const std::int64_t numewi = c["NUMEWI"].integer();
        const auto it = dokumenty.find(numewi);
        // An entry whose document is not in the month's table is left out of both the list and the
        // sums.
        if (it == dokumenty.end())
            return;
        const Dokument_Karty& d = it->second;
        const std::string strona = text::trim(c["STRONA"].text_or_empty());
        const Money kwota = Kwota(c["KWOTA"]);

        // An entry on a side other than "W" or "M" is still listed, with both amounts zero and no
        // effect on the sums.
        Money wn, ma;
        if (strona == "W" || strona == "M") {
            // Without a result here the entry's contribution cannot be worked out. The exception
            // names the document and reaches `Licz_Karte`, which empties the whole card rather
            // than leave one entry out.
            const auto dokument = registration::Dokument_Obrotow_Z(d.typrej, d.kontow, core::Drugi_Opis(d.opis2));
            if (!dokument)
                throw core::Blad(registration::Komunikat_Zlego_Kursu(miesiac, d.typrej, d.numdok, d.numpoz,
                                                       core::Drugi_Opis(d.opis2).Tekst_Kursu()));
            // The group-1 rule of journal F, on this line's own account.
            const auto udzial = registration::Udzial_W_Obrotach(sprawdzanie_linii_, *dokument, strona, konto, kwota);
            // An entry with no contribution is neither listed nor summed. Otherwise the row shows
            // the stored amount while the period sum takes `*udzial`, so with a foreign rate the
            // listed amounts need not add up to the summary row.
            if (!udzial)
                return;
            (strona == "W" ? wn : ma) = kwota;
            (strona == "W" ? okres_wn_ : okres_ma_) += *udzial;
        }
        const std::string opis = text::trim(d.opis1) + " " + Tekst_Kursu(d.opis2);
        // Values go in by position, in the same order as in the opening-balance and summary rows;
        // all three calls must change together.
        tabela_.append_row({d.datdok, std::int64_t(miesiac), d.typrej, d.numdok, d.numpoz, d.doktyp, d.doknum,
                            d.dokdat, wn, ma, opis, d.kontow, konto, d.k_naz, d.k_ad1, numewi});
    });
}

std::optional<core::Dokument_Do_Podgladu> Karta_Analityczna::Dokument_Wiersza() const
{
    if (tabela_.empty() || tabela_.position() < 0)
        return std::nullopt;
    const std::string trej = text::trim(tabela_.text("trej"));
    const int mies = int(tabela_.integer("mies"));
    // The month test also covers opening-balance rows, which carry month 0, and closing rows of a
    // card ending in December, which carry 13.
    if (trej.empty() || trej == "." || mies < 1 || mies > 12)
        return std::nullopt;
    return core::Dokument_Do_Podgladu{text::fit(tabela_.text("tkon"), 25), trej, mies,
                                      double(tabela_.integer("tnum")), double(tabela_.integer("tpoz"))};
}

void Karta_Analityczna::Wybierz_Wiersz()
{
    if (tabela_.empty() || tabela_.position() < 0)
        return;
    // The pick travels through the shared state, with the document number as text of at most six
    // characters.
    k_.stan.Wybrany_Typ_Dziennika = text::trim(tabela_.text("trej"));
    k_.stan.Wybrany_Numer_Dokumentu = text::cut(std::to_string(tabela_.integer("tnum")), 6);
    k_.stan.Wybrany_Miesiac = int(tabela_.integer("mies"));
}

void Karta_Analityczna::Zamknij()
{
    Zamknij_Slowniki();
    // The next opener that sets nothing gets a normal card that waits for its account.
    k_.stan.Tryb_Karty = "T";
    // Both flags outlive this object, so they are reset here for whichever card is opened next.
    k_.stan.Start_Karty = "N";
}

bool Karta_Analityczna::Drukuj(std::string_view typ_wydruku, std::string_view konto, std::string_view opis, int od,
                               int do_, QWidget* rodzic)
{
    // The report gets a table derived from the card, not the card itself. Account, description and
    // months come from the caller and only fill the headings; the rows are those of the last
    // calculation.
    mt::Table dane;
    Dane_Wydruku_Karty(tabela_, dane);
    const core::Stan_Wspolny& stan = k_.stan;
    const std::string rok = " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
    const platform::report::Parameters parametry = {
        {"od", "od " + core::Nazwa_Miesiaca(od) + rok + "  do " + core::Nazwa_Miesiaca(do_) + rok},
        {"kto", text::trim(konto) + " : " + std::string(opis)},
    };
    return core::Drukuj_Raport(stan, typ_wydruku == "Portret ciągły" ? "KgAn1" : "KgAn", dane, parametry, rodzic);
}

std::optional<std::filesystem::path> Karta_Analityczna::Eksportuj(std::string_view konto, int od, int do_)
{
    core::Stan_Wspolny& stan = k_.stan;
    stan.Tytul_Eksportu = text::cut("Karta Analityczna konta " + text::trim(konto) + " za okres od " +
                                        core::Nazwa_Miesiaca(od) + " do " + core::Nazwa_Miesiaca(do_) + " 20" +
                                        core::Dwie_Cyfry(stan.Rok_Ksiegowy),
                                    100);
    mt::Table dane;
    Dane_Eksportu_Karty(tabela_, dane);
    // The grid holds only a pointer to `dane`, so that table has to live until the export call
    // returns. All its columns are passed in table order.
    core::Siatka_Eksportu siatka;
    siatka.tabela = &dane;
    for (int k = 0; k < dane.column_count(); ++k)
        siatka.kolumny.push_back(k);
    return core::Eksport_Excel(stan, siatka, 1, 1);
}

std::optional<std::filesystem::path> Karta_Analityczna::Eksportuj_Nowe(std::string_view konto, std::string_view opis,
                                                                        bool podglad, QWidget* rodzic)
{
    mt::Table dane;
    Dane_Eksportu_Karty(tabela_, dane);
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = "Karta Analityczna";
    opcje.naglowek = {"Karta Analityczna konta " + std::string(konto) + " " + std::string(opis)};
    opcje.podglad = podglad;
    return core::Eksport_Zbioru(dane, opcje, rodzic);
}

}  // namespace ledger
