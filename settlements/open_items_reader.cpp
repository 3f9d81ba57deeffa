/*
 * Reads the open items of the accounts under a prefix, first from the opening balance and then
 * month by month, and hands them one at a time to the caller's function. Rows pass two filters:
 * Kod_Pasuje checks the account against the code, and the core routines decide whether an amount
 * is still open and on which terms. All queries run in one transaction, which is committed after
 * the last month.
 */
#include "settlements/open_items_reader.h"

#include "core/drugi_opis.h"
#include "core/open_item.h"
#include "core/routines.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"
#include "settlements/code_ranges.h"
#include "settlements/settlement_account_check.h"

#include <algorithm>

namespace settlements {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

// A null amount counts as zero, so the calculations below need no null checks.
Money Kwota(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

std::string Tekst(const db::Field& f)
{
    return f.is_null() ? std::string() : text::trim(f.text());
}

// A null and an invalid date both come back as no date.
std::optional<QDate> Data(const db::Field& f)
{
    if (f.is_null())
        return std::nullopt;
    const QDate d = f.date();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

}  // namespace

// The month is held within 0 to 12: 0 reads the opening balance alone, and 15 would read as 12.
Czytnik_Pozycji_Otwartych::Czytnik_Pozycji_Otwartych(db::Database& baza, std::string prefiks, std::string kod,
                                                     int ostatni_miesiac)
    : baza_(baza), prefiks_(std::move(prefiks)), kod_(std::move(kod)),
      ostatni_miesiac_(std::clamp(ostatni_miesiac, 0, 12))
{
}

// The item passed to na_pozycje is a local of the loop, so the receiver must copy what it wants to
// keep. The function is called while the transaction is still open.
void Czytnik_Pozycji_Otwartych::Czytaj(const std::function<void(const Pozycja_Otwarta&)>& na_pozycje)
{
    platform::os::Progress_Counter pasek;
    // Called for each row fetched, before the filters, so progress moves on even through long runs
    // of settled entries.
    auto krok = [&] {
        if (Postep)
            Postep(pasek.step());
    };
    db::Transaction tr(baza_);
    {
        // The inner block ends this cursor before the queries on the monthly tables start.
        auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT from FJ_BIL "
                          "where KONTO starting with ? order by NUMZAP",
                          {prefiks_});
        while (c.next()) {
            krok();
            const std::string konto = Tekst(c["KONTO"]);
            if (!Kod_Pasuje(kod_, konto))
                continue;
            const auto rozrachunek =
                core::Pozycja_Bilansu_Otwarcia(Kwota(c["KWOWN"]), Kwota(c["KWOMA"]), Kwota(c["KWORO"]));
            if (!rozrachunek.otwarta)
                continue;
            Pozycja_Otwarta p;
            // Month 0 marks the opening balance. Such an item has no document, so its register,
            // document and rate fields keep their defaults.
            p.miesiac = 0;
            p.konto = konto;
            p.numer = c["NUMZAP"].integer();
            // FJ_BIL holds two amounts, KWOWN and KWOMA, and no side column, so the side comes
            // from the computed result; the monthly entries below carry their own STRONA.
            p.strona = rozrachunek.strona;
            p.kwota = rozrachunek.kwota;
            p.kworo = Kwota(c["KWORO"]);
            p.pozostalo = rozrachunek.pozostalo;
            p.opis = Tekst(c["OPIS"]);
            p.terdat = Data(c["TERDAT"]);
            na_pozycje(p);
        }
    }
    for (int m = 1; m <= ostatni_miesiac_; ++m) {
        const std::string zap = core::Tabela_ZAP(m);
        const std::string dok = core::Tabela_DOK(m);
        // The query runs once for each account beginning handed to the lambda, so its order by
        // holds within one beginning, not for the month as a whole.
        Zakresy_Kodu(tr, zap, prefiks_, kod_, [&](const std::string& poczatek) {
            // Both tables have a NUMPOZ, so the document's is renamed DOK_NUMPOZ to be read apart
            // from the entry's. The join is an inner one: an entry without its document does not
            // appear.
            auto c = tr.query("select z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA, z.KWOTA, z.KWORO, d.TYPREJ, d.KONTOW, "
                              "d.NUMDOK, d.NUMPOZ as DOK_NUMPOZ, d.DATDOK, d.DOKTYP, d.DOKNUM, d.TERDAT, d.OPIS1, "
                              "d.K_AD1, d.OPIS2 from " +
                                  zap + " z join " + dok +
                                  " d on d.NUMEWI = z.NUMEWI where z.KONTO starting with ? "
                                  "order by z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA",
                              {poczatek});
            while (c.next()) {
                krok();
                const std::string konto = Tekst(c["KONTO"]);
                if (!Kod_Pasuje(kod_, konto))
                    continue;
                const std::string strona = Tekst(c["STRONA"]);
                const auto rozrachunek = core::Pozycja_Miesiaca(strona, Kwota(c["KWOTA"]), Kwota(c["KWORO"]));
                if (!rozrachunek.otwarta)
                    continue;
                Pozycja_Otwarta p;
                p.miesiac = m;
                p.konto = konto;
                p.numer = c["NUMEWI"].integer();
                p.numpoz = c["NUMPOZ"].integer();
                p.strona = strona;
                p.kwota = rozrachunek.kwota;
                p.kworo = Kwota(c["KWORO"]);
                p.pozostalo = rozrachunek.pozostalo;
                p.opis = Tekst(c["OPIS1"]);
                p.terdat = Data(c["TERDAT"]);
                p.datdok = c["DATDOK"].integer_or(0);
                p.numdok = c["NUMDOK"].integer_or(0);
                p.dok_numpoz = c["DOK_NUMPOZ"].integer_or(0);
                p.typrej = Tekst(c["TYPREJ"]);
                p.kontow = Tekst(c["KONTOW"]);
                p.doktyp = Tekst(c["DOKTYP"]);
                p.doknum = Tekst(c["DOKNUM"]);
                p.k_ad1 = Tekst(c["K_AD1"]);
                // OPIS2 is passed on as stored, without the trimming the other texts get.
                const core::Drugi_Opis opis2(c["OPIS2"].is_null() ? std::string() : c["OPIS2"].text());
                const auto dokument = registration::Dokument_Obrotow_Z(p.typrej, p.kontow, opis2);
                // One document with a bad rate ends the whole reading. Items already handed over
                // are not taken back, so a caller has to drop what it collected when this throws.
                if (!dokument)
                    throw core::Blad(
                        registration::Komunikat_Zlego_Kursu(m, p.typrej, p.numdok, p.dok_numpoz, opis2.Tekst_Kursu()));
                p.kurs = dokument->kurs_waluty;
                na_pozycje(p);
            }
        });
    }
    // Reached only when no query and no call of na_pozycje has thrown.
    tr.commit();
}

}  // namespace settlements
