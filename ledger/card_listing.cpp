/*
 * Builds a listing of ledger entries per account in one memory table, then prints or exports it.
 * Licz clears the previous run and, inside one transaction, reads the opening part first and the
 * months after it, while sums gather per account. Summary and header rows are made from those
 * sums, so they must follow all the reading. Accounts pass a range test and a kind and pattern
 * test whose verdict is kept for the run. Printing and both exports work from the table, and the
 * printed report and the first export also describe it by the parameters of the last run.
 */
#include "ledger/card_listing.h"

#include "core/dataset_export.h"
#include "core/read_error.h"
#include "core/drugi_opis.h"
#include "core/grid_export.h"
#include "core/mask_rule.h"
#include "core/open_item.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "platform/os/progress_counter.h"
#include "ledger/turnover_rebuild.h"
#include "ledger/turnover_rows.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"

#include <regex>

namespace ledger {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// A NULL amount counts as zero, so it can be added and compared like any other.
Money Kwota(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

// NULL and an invalid date both become "no date", which the due date filter refuses.
std::optional<QDate> Data(const db::Field& f)
{
    if (f.is_null())
        return std::nullopt;
    const QDate d = f.date();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The document columns that entries of a month need. The texts stay as read, untrimmed; terdat is
// empty when the document has no usable due date.
struct Dokument_Wykazu {
    std::string typrej, kontow, doktyp, doknum, k_naz, k_ad1, opis1, opis2;
    std::int64_t numdok = 0, numpoz = 0, datdok = 0;
    std::optional<QDate> terdat;
};

bool Rozliczenie_Przyjete(Rozliczenie_Wykazu zapisy, bool otwarta)
{
    switch (zapisy) {
    case Rozliczenie_Wykazu::Nierozliczone: return otwarta;
    case Rozliczenie_Wykazu::Rozliczone: return !otwarta;
    case Rozliczenie_Wykazu::Wszystkie: return true;
    }
    // Only a value outside the three cases gets here, and it filters nothing.
    return true;
}

std::string Rok(const core::Stan_Wspolny& stan)
{
    return " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

}  // namespace

// Both ends are included and the comparison is by text, not by number. From "201" to "202" takes
// in "201/00012", but not "202/00001", because a longer text sorts after its own beginning. An
// empty upper end lets through only an empty account.
bool Konto_W_Zakresie(std::string_view od_konta, std::string_view do_konta, std::string_view konto)
{
    // std::string compares characters as unsigned bytes.
    const std::string k = text::trim(konto);
    return text::trim(od_konta) <= k && k <= text::trim(do_konta);
}

// The pattern guarantees digits in the right places, so stoi cannot fail; the calendar is tested
// afterwards. "2024-02-30" fits the pattern and still gives no date.
std::optional<QDate> Data_Terminu(std::string_view tekst)
{
    static const std::regex wzor("^[0-9]{4}-[0-9]{2}-[0-9]{2}$");
    const std::string t = text::trim(tekst);
    if (!std::regex_match(t, wzor))
        return std::nullopt;
    const QDate d(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2)));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::string Tytul_Wykazu(const core::Stan_Wspolny& stan)
{
    const std::string rodzaj = stan.Tryb_Ksiegi == "P" ? "Konta Pozabilansowe" : "Konta Bilansowe";
    return text::fit("Wykaz Zapisów na Kartach   " + rodzaj, 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) +
           "20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

Wykaz_Zapisow::Wykaz_Zapisow(Kontekst_Ksiegi& kontekst) : k_(kontekst)
{
    // The columns are set up once; each run empties only the rows.
    Utworz_Tabele_Wykazu(tabela_);
}

// Run this before Licz when due dates are wanted: a row shows one only if its document type is
// found in the map filled here. Errors are shown, not passed on.
void Wykaz_Zapisow::Otworz_Zapytania()
{
    try {
        if (!sprawdzanie_.Otworz_Zapytania(k_.baza))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
        // The map is built aside and moved in after the commit, so a read that fails midway leaves
        // the earlier one whole.
        std::map<std::string, bool> terminy;
        db::Transaction tr(k_.baza);
        auto c = tr.query("select OZNDO, TERMZ from FJ_TYPD order by OZNDO");
        // The type code is stored trimmed and in upper case, and the month's entries look it up in
        // the same form.
        while (c.next())
            terminy[text::upper(text::trim(c["OZNDO"].text_or_empty()))] = text::trim(c["TERMZ"].text_or_empty()) == "T";
        c.close();
        tr.commit();
        terminy_ = std::move(terminy);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
    }
}

void Wykaz_Zapisow::Zamknij_Zapytania()
{
    sprawdzanie_.Zamknij_Zapytania();
    terminy_.clear();
}

std::string Wykaz_Zapisow::Normuj(std::string_view tekst)
{
    const std::string t(tekst);
    // The leading digit is judged on the trimmed text, so blanks typed in front do not change the
    // choice between 5 and 2.
    return text::trim(core::Normuj_Konto(t, text::trim(t).starts_with('2') ? 5 : 2));
}

Wykaz_Zapisow::Wynik Wykaz_Zapisow::Licz(const Parametry_Wykazu& parametry)
{
    // Remembered before anything can fail; the printout and the export title take their period and
    // account range from here.
    ostatnie_ = parametry;
    // The verdicts depend on this run's pattern and on the ledger mode, so those of an earlier run
    // must not be reused.
    przyjete_.clear();
    sumy_.clear();
    // Guards the working month for the length of the run, since Zapisy_Miesiaca_Wykazu overwrites
    // it for each month read.
    Miesiac_Roboczy_Na_Czas przywroc(k_.stan);
    // Each way out below needs its own end_update: one in the error branch, one after the commit.
    tabela_.begin_update();
    tabela_.clear();
    try {
        const int a = parametry.od_miesiaca, b = parametry.do_miesiaca;
        // Month 0 is allowed and stands for the opening balance. The throw lands in the catch
        // below, so a bad range ends like a failed read.
        if (a < 0 || a > 12 || b < 0 || b > 12)
            throw core::Blad("Błędny zakres miesięcy " + std::to_string(a) + ".." + std::to_string(b) + " ... !!!");
        if (!sprawdzanie_.Zapytania_Otwarte() && !sprawdzanie_.Otworz_Zapytania(k_.baza))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
        db::Transaction tr(k_.baza);
        Licz_Wiersze(tr, parametry);
        tr.commit();
    } catch (const std::exception& e) {
        // A listing cut short by a failed read is never shown, printed or exported as complete.
        tabela_.clear();
        tabela_.end_update();
        sumy_.clear();
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }
    tabela_.end_update();
    tabela_.first();
    // The sound is left out while Obro is "T".
    if (k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Policzony;
}

void Wykaz_Zapisow::Licz_Wiersze(db::Transaction& tr, const Parametry_Wykazu& p)
{
    // A run from month 3 to 5 sums months 0, 1 and 2 into one opening row per account and then
    // lists the entries of 3, 4 and 5. A run from month 0 lists the single opening balance entries
    // instead.
    if (p.od_miesiaca >= 1)
        Stan_Poczatkowy_Wykazu(tr, p);
    else
        Bilans_Otwarcia_Wykazu(tr, p);
    // Month 0 has been handled above, so the loop starts at 1 at the earliest; a run from 0 to 0
    // reads no month.
    for (int m = std::max(p.od_miesiaca, 1); m <= p.do_miesiaca; ++m)
        Zapisy_Miesiaca_Wykazu(tr, m, p);
    Podsumowania(p.do_miesiaca);
    Naglowki();
}

bool Wykaz_Zapisow::Konto_Przyjete(const std::string& konto, const Parametry_Wykazu& p)
{
    // An account usually has many entries, so it is checked once and its verdict, a refusal
    // included, is reused.
    const auto it = przyjete_.find(konto);
    if (it != przyjete_.end())
        return it->second;
    // The checks clear their results first: an account without a chart row has no kind.
    sprawdzanie_.Konto_OK_Zest(konto);
    // The kind is taken straight after the check, before another check can write its own results.
    const std::string rodzaj = text::upper(text::trim(wyniki_.Rodzaj_Konta));
    // Mode "P" lists only accounts of kind "P", any other mode only kinds "B" and "R". An account
    // without a kind is refused in both.
    const bool rodzaj_ok = k_.stan.Tryb_Ksiegi == "P" ? rodzaj == "P" : (rodzaj == "B" || rodzaj == "R");
    const bool wzor_ok = text::trim(p.wzor).empty() || core::Regula_Wzoru(p.wzor, text::fit(konto, 25));
    const bool ok = rodzaj_ok && wzor_ok;
    przyjete_.emplace(konto, ok);
    return ok;
}

// Both limits belong to the range. A missing date never passes, whatever the limits are.
bool Wykaz_Zapisow::Termin_Przyjety(const std::optional<QDate>& termin, const Parametry_Wykazu& p) const
{
    return termin && p.termin_od <= *termin && *termin <= p.termin_do;
}

// newi tells these rows apart: -1 for a header, 0 for an opening state, 1 to 3 for the period
// summaries. The opening state shares its day value with the summaries, so the day alone would not
// be enough.
void Wykaz_Zapisow::Dodaj_Wiersz_Bez_Dokumentu(int dzien, int miesiac, const std::string& konto, std::int64_t newi,
                                               Money wn, Money ma, const std::string& opis)
{
    // The row kind decides the fillers: the period summary rows "$$" and 20 dots, the others
    // (header, opening state) "BO" and their newi.
    const bool okres = dzien == Dzien_Podsumowania && newi > 0;
    // The values must follow the column order of the table; the month rows and the opening balance
    // rows fill the same 17 columns.
    tabela_.append_row({std::int64_t(dzien), std::int64_t(miesiac), std::string("."), std::int64_t(0),
                        std::int64_t(0), std::string(okres ? "$$" : "BO"),
                        okres ? std::string(20, '.') : std::to_string(newi), wn, ma, opis, std::string(), konto,
                        mt::Value(), std::string(), std::string(), newi, std::string()});
}

void Wykaz_Zapisow::Stan_Poczatkowy_Wykazu(db::Transaction& tr, const Parametry_Wykazu& p)
{
    std::string sql = "select KONTO";
    // Two columns for each month before the range, debit then credit: a start at month 3 asks for
    // six sums after KONTO.
    for (int m = 0; m < p.od_miesiaca; ++m)
        sql += ", " + Kolumna_Sumy(m, 1) + ", " + Kolumna_Sumy(m, 2);
    auto c = tr.query(sql + " from FJ_OBR order by KONTO");
    platform::os::Progress_Counter pasek;
    while (c.next()) {
        if (Postep)
            Postep(pasek.step());
        const std::string konto = text::trim(c["KONTO"].text_or_empty());
        // The range test comes first because it needs only the text; the account check runs just
        // for accounts within the range.
        if (!Konto_W_Zakresie(p.od_konta, p.do_konta, konto) || !Konto_Przyjete(konto, p))
            continue;
        Money wn, ma;
        // KONTO is column 0, so month m has its debit at 1 + 2m and its credit at 2 + 2m: month 2
        // reads columns 5 and 6. This must stay in step with the select above.
        for (int m = 0; m < p.od_miesiaca; ++m) {
            wn += Kwota(c[1 + 2 * m]);
            ma += Kwota(c[2 + 2 * m]);
        }
        // An account with nothing on either side gets no opening row and no sums, so it appears
        // later only if the period has entries on it.
        if (wn.is_zero() && ma.is_zero())
            continue;
        Dodaj_Wiersz_Bez_Dokumentu(Dzien_Podsumowania, 0, konto, 0, wn, ma);
        Sumy& s = sumy_[konto];
        s.poczatek_wn += wn;
        s.poczatek_ma += ma;
    }
}

void Wykaz_Zapisow::Bilans_Otwarcia_Wykazu(db::Transaction& tr, const Parametry_Wykazu& p)
{
    auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT from FJ_BIL order by NUMZAP");
    platform::os::Progress_Counter pasek;
    while (c.next()) {
        if (Postep)
            Postep(pasek.step());
        const std::string konto = text::trim(c["KONTO"].text_or_empty());
        if (!Konto_W_Zakresie(p.od_konta, p.do_konta, konto))
            continue;
        const Money wn = Kwota(c["KWOWN"]), ma = Kwota(c["KWOMA"]);
        const std::optional<QDate> terdat = Data(c["TERDAT"]);
        if (p.filtr) {
            // A purchase is looked for on the credit side, the other choice on the debit side; an
            // entry with zero there is dropped.
            const bool strona = p.strona == Strona_Wykazu::Zakup ? !ma.is_zero() : !wn.is_zero();
            const bool otwarta = core::Pozycja_Bilansu_Otwarcia(wn, ma, Kwota(c["KWORO"])).otwarta;
            if (!strona || !Rozliczenie_Przyjete(p.zapisy, otwarta) ||
                !Termin_Przyjety(terdat, p))
                continue;
        }
        if (!Konto_Przyjete(konto, p))
            continue;
        const std::int64_t numzap = c["NUMZAP"].integer();
        tabela_.append_row({std::int64_t(Dzien_Bilansu_Otwarcia), std::int64_t(0), std::string("."), std::int64_t(0),
                            std::int64_t(0), std::string("BO"), std::to_string(numzap), wn, ma,
                            text::trim(c["OPIS"].text_or_empty()), std::string(), konto,
                            terdat ? mt::Value(*terdat) : mt::Value(), std::string(), std::string(), numzap,
                            terdat ? mt::date_text(*terdat) : std::string()});
        // Opening entries count as turnover of the period here, since the range begins with them.
        // The opening sums stay zero, so the first two summary rows come out equal.
        Sumy& s = sumy_[konto];
        s.okres_wn += wn;
        s.okres_ma += ma;
    }
}

void Wykaz_Zapisow::Zapisy_Miesiaca_Wykazu(db::Transaction& tr, int miesiac, const Parametry_Wykazu& p)
{
    k_.stan.Miesiac_Roboczy = miesiac;
    const std::string dok = core::Tabela_DOK(miesiac);
    const std::string zap = core::Tabela_ZAP(miesiac);
    platform::os::Progress_Counter pasek;

    // All documents of the month are loaded first, because the entries come ordered by account and
    // one document can be met under several accounts.
    std::map<std::int64_t, Dokument_Wykazu> dokumenty;
    {
        auto c = tr.query("select NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, K_NAZ, K_AD1, "
                          "TERDAT, OPIS1, OPIS2 from " +
                          dok + " order by NUMEWI");
        while (c.next()) {
            if (Postep)
                Postep(pasek.step());
            Dokument_Wykazu d;
            d.typrej = c["TYPREJ"].text_or_empty();
            d.kontow = c["KONTOW"].text_or_empty();
            d.numdok = c["NUMDOK"].integer();
            d.numpoz = c["NUMPOZ"].integer();
            d.datdok = c["DATDOK"].integer_or(0);
            d.doktyp = c["DOKTYP"].text_or_empty();
            d.doknum = c["DOKNUM"].text_or_empty();
            d.k_naz = c["K_NAZ"].text_or_empty();
            d.k_ad1 = c["K_AD1"].text_or_empty();
            d.terdat = Data(c["TERDAT"]);
            d.opis1 = c["OPIS1"].text_or_empty();
            d.opis2 = c["OPIS2"].text_or_empty();
            // Should a NUMEWI occur twice, emplace keeps the first document.
            dokumenty.emplace(c["NUMEWI"].integer(), std::move(d));
        }
    }

    auto c = tr.query("select KONTO, NUMEWI, NUMPOZ, STRONA, KWOTA, KWORO from " + zap +
                      " order by KONTO, NUMEWI, NUMPOZ, STRONA");
    while (c.next()) {
        if (Postep)
            Postep(pasek.step());
        // Both forms are needed: the trimmed one for comparing, showing and summing, the stored
        // one for the turnover rule.
        const std::string konto_zapisu = c["KONTO"].text_or_empty();
        const std::string konto = text::trim(konto_zapisu);
        const std::string strona = text::trim(c["STRONA"].text_or_empty());
        const Money kwota = Kwota(c["KWOTA"]);
        if (strona != "W" && strona != "M")
            continue;  // a VAT line is never listed
        if (!Konto_W_Zakresie(p.od_konta, p.do_konta, konto))
            continue;
        if (p.filtr) {
            const bool strona_ok = p.strona == Strona_Wykazu::Zakup ? strona == "M" : strona == "W";
            const bool otwarta = core::Pozycja_Miesiaca(strona, kwota, Kwota(c["KWORO"])).otwarta;
            if (!strona_ok || !Rozliczenie_Przyjete(p.zapisy, otwarta))
                continue;
        }
        if (!Konto_Przyjete(konto, p))
            continue;
        const std::int64_t numewi = c["NUMEWI"].integer();
        const auto it = dokumenty.find(numewi);
        // An entry whose document was not read has nothing to show and is left out.
        if (it == dokumenty.end())
            continue;
        const Dokument_Wykazu& d = it->second;
        // The due date belongs to the document, so this part of the filter has to wait until the
        // document is found.
        if (p.filtr && !Termin_Przyjety(d.terdat, p))
            continue;
        const core::Drugi_Opis opis2(d.opis2);
        const auto dokument = registration::Dokument_Obrotow_Z(d.typrej, d.kontow, opis2);
        // One unreadable rate ends the whole run: Licz catches the error and empties the table.
        if (!dokument)
            throw core::Blad(
                registration::Komunikat_Zlego_Kursu(miesiac, d.typrej, d.numdok, d.numpoz, opis2.Tekst_Kursu()));
        // The group-1 rule of journal F, on this line's own account: one rule with the save.
        const auto udzial = registration::Udzial_W_Obrotach(sprawdzanie_, *dokument, strona, konto_zapisu, kwota);
        // No contribution means that the rule leaves this line out, so it gets neither a row nor a
        // share in the sums.
        if (!udzial)
            continue;
        const std::string kurs = Tekst_Kursu(d.opis2);
        const std::string opis = kurs.empty() ? text::trim(d.opis1) : text::cut(text::trim(d.opis1) + " " + kurs, 100);
        const auto typ = terminy_.find(text::upper(text::trim(d.doktyp)));
        // The date is shown only for types marked with TERMZ "T", while the filter above tests it
        // for every type.
        const bool z_terminem = typ != terminy_.end() && typ->second && d.terdat;
        tabela_.append_row({d.datdok, std::int64_t(miesiac), d.typrej, d.numdok, d.numpoz, d.doktyp, d.doknum,
                            strona == "W" ? kwota : Money(), strona == "M" ? kwota : Money(), opis, d.kontow, konto,
                            z_terminem ? mt::Value(*d.terdat) : mt::Value(), d.k_naz, d.k_ad1, numewi,
                            z_terminem ? mt::date_text(*d.terdat) : std::string()});
        // The row shows the stored amount, but the sums take the contribution returned by the
        // rule. The trimmed account is also the key used for the opening state, so both parts meet
        // in one entry.
        Sumy& s = sumy_[konto];
        (strona == "W" ? s.okres_wn : s.okres_ma) += *udzial;
    }
}

// Adds three rows per account: period turnover, turnover with the opening state, and balance. With
// an opening debit of 100, a period debit of 50 and a credit of 30 they show 50 and 30, then 150
// and 30, then a debit of 120. Their month is one after the last, so a range ending in 12 gives
// 13.
void Wykaz_Zapisow::Podsumowania(int do_miesiaca)
{
    for (const auto& [konto, s] : sumy_) {
        Dodaj_Wiersz_Bez_Dokumentu(Dzien_Podsumowania, do_miesiaca + 1, konto, 1, s.okres_wn, s.okres_ma);
        const Money wn = s.okres_wn + s.poczatek_wn;
        const Money ma = s.okres_ma + s.poczatek_ma;
        Dodaj_Wiersz_Bez_Dokumentu(Dzien_Podsumowania, do_miesiaca + 1, konto, 2, wn, ma);
        const Money d = wn - ma;
        // The balance stands on one side only: a negative difference goes to the credit side with
        // its sign turned, and zero leaves both sides empty.
        Dodaj_Wiersz_Bez_Dokumentu(Dzien_Podsumowania, do_miesiaca + 1, konto, 3, d.is_negative() ? Money() : d,
                                   d.is_negative() ? -d : Money());
    }
}

// Only accounts that have sums get a header, so no header stands without rows of its own.
void Wykaz_Zapisow::Naglowki()
{
    for (const auto& [konto, s] : sumy_) {
        // The full check, for the description only; its verdict is not used and shows nothing.
        sprawdzanie_.Konto_OK(konto);
        // The description must be read before the next account is checked, as that check writes to
        // the same results.
        Dodaj_Wiersz_Bez_Dokumentu(Dzien_Naglowka_Konta, 0, konto, -1, Money(), Money(),
                                   text::cut(wyniki_.Opis_Konta, 100));
    }
}

bool Wykaz_Zapisow::Drukuj(std::string_view typ_wydruku, QWidget* rodzic)
{
    mt::Table dane;
    Dane_Wydruku_Wykazu(tabela_, dane);
    const core::Stan_Wspolny& stan = k_.stan;
    const Parametry_Wykazu& p = ostatnie_;
    // The texts describe the run that filled the table, not what may have been typed since.
    const platform::report::Parameters parametry = {
        {"od", "od " + core::Nazwa_Miesiaca(p.od_miesiaca) + Rok(stan) + "  do " +
                   core::Nazwa_Miesiaca(p.do_miesiaca) + Rok(stan)},
        {"kto", "[od konta " + text::trim(p.od_konta) + " do konta " + text::trim(p.do_konta) + "]  [wzór : " +
                    text::trim(p.wzor) + "]"},
    };
    // Only the exact text "Portret ciągły" picks KgWyk1; any other choice prints KgWyk.
    return core::Drukuj_Raport(stan, typ_wydruku == "Portret ciągły" ? "KgWyk1" : "KgWyk", dane, parametry, rodzic);
}

std::optional<std::filesystem::path> Wykaz_Zapisow::Eksportuj()
{
    core::Stan_Wspolny& stan = k_.stan;
    const Parametry_Wykazu& p = ostatnie_;
    // The title goes into the common state before the export is called with that state, and it
    // stays there afterwards.
    stan.Tytul_Eksportu = text::cut("Wykaz Zapisów od konta [" + text::trim(p.od_konta) + "] do konta [" +
                                        text::trim(p.do_konta) + "] za okres od " +
                                        core::Nazwa_Miesiaca(p.od_miesiaca) + " do " +
                                        core::Nazwa_Miesiaca(p.do_miesiaca) + Rok(stan),
                                    100);
    mt::Table dane;
    Dane_Eksportu_Wykazu(tabela_, Kolumny_Siatki_Wykazu(), dane);
    core::Siatka_Eksportu siatka;
    siatka.tabela = &dane;
    // The columns were already chosen when the data was prepared, so all of them are passed on in
    // order.
    for (int k = 0; k < dane.column_count(); ++k)
        siatka.kolumny.push_back(k);
    return core::Eksport_Excel(stan, siatka, 1, 1);
}

std::optional<std::filesystem::path> Wykaz_Zapisow::Eksportuj_Nowe(bool podglad, QWidget* rodzic)
{
    // Export mode while the export runs, normal again however it ends.
    struct Tryb_Na_Czas {
        Tryb_Wyswietlania& tryb;
        // The destructor runs on an exception too. It sets normal mode outright and does not bring
        // back whatever mode was in force before.
        ~Tryb_Na_Czas() { tryb = Tryb_Wyswietlania::Normalny; }
    } przywroc{tryb_};
    // Set only once the guard exists, so no way out can leave export mode switched on.
    tryb_ = Tryb_Wyswietlania::Eksport;
    mt::Table dane;
    Dane_Eksportu_Wykazu(tabela_, Kolumny_Arkusza_Wykazu(), dane);
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = "Wykaz Zapisow";
    opcje.naglowek = {"Wykaz Zapisów"};
    opcje.podglad = podglad;
    return core::Eksport_Zbioru(dane, opcje, rodzic);
}

}  // namespace ledger
