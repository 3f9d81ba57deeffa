/*
 * Streams one month's VAT lines to a callback, pairing each with its document and its amount in
 * złoty. The constructors settle the month and the prefixes; Czytaj builds one statement from them
 * and walks the cursor once. Lines arrive grouped by NUMEWI, so the document and its rate are
 * loaded at the first line of a group and reused for the rest. The transaction stays open while
 * the callback runs, and an exception from the callback or from a bad rate ends the read before
 * the commit.
 */
#include "vat/vat_month_reader.h"

#include "core/drugi_opis.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"

namespace vat {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

std::string Tekst(const db::Field& f)
{
    return f.is_null() ? std::string() : text::trim_right(f.text());
}

// A stored date that is not valid is treated like a null one, so callers test only for presence.
std::optional<QDate> Data(const db::Field& f)
{
    if (f.is_null())
        return std::nullopt;
    const QDate d = f.date();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Column positions of the statement below.
enum Kol {
    // The order must match the select list in Czytaj exactly: a column added in one place only
    // shifts every later position without a compile error.
    NUMEWI, NUMPOZ, KONTO, KWOTA, D_NUMEWI, TYPREJ, KONTOW, NUMDOK, D_NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_KOD,
    K_IDN, K_NAZ, K_AD1, K_AD2, TERDAT, OPIS2
};

}  // namespace

Odczyt_Miesiaca_VAT::Odczyt_Miesiaca_VAT(db::Database& baza, int miesiac, std::string prefiks)
    : Odczyt_Miesiaca_VAT(baza, miesiac, std::vector<std::string>{std::move(prefiks)})
{
}

Odczyt_Miesiaca_VAT::Odczyt_Miesiaca_VAT(db::Database& baza, int miesiac, std::vector<std::string> prefiksy)
    : baza_(baza), miesiac_(miesiac), prefiksy_(std::move(prefiksy))
{
    // The table's name refuses a month outside 1..12 before anything is read.
    (void)core::Tabela_ZAP(miesiac_);
    // An empty list becomes one empty prefix; without it the condition in Czytaj would be "and
    // ()", which is not valid SQL.
    if (prefiksy_.empty())
        prefiksy_.emplace_back();
}

void Odczyt_Miesiaca_VAT::Czytaj(const std::function<void(const Linia_VAT&)>& na_linie)
{
    const std::string zap = core::Tabela_ZAP(miesiac_);
    const std::string dok = core::Tabela_DOK(miesiac_);
    // One bound "starting with" per prefix: the statement's text holds no value.
    std::string warunek;
    db::Params parametry;
    for (const std::string& p : prefiksy_) {
        // Two prefixes give "z.KONTO starting with ? or z.KONTO starting with ?". The statement
        // puts this in parentheses, otherwise the "or" would let in lines whose STRONA is not "V".
        warunek += warunek.empty() ? "z.KONTO starting with ?" : " or z.KONTO starting with ?";
        parametry.push_back(p);
    }
    db::Transaction tr(baza_);
    auto c = tr.query("select z.NUMEWI, z.NUMPOZ, z.KONTO, z.KWOTA, d.NUMEWI, d.TYPREJ, d.KONTOW, d.NUMDOK, d.NUMPOZ, "
                      "d.DATDOK, d.DOKTYP, d.DOKNUM, d.DOKDAT, d.K_KOD, d.K_IDN, d.K_NAZ, d.K_AD1, d.K_AD2, "
                      "d.TERDAT, d.OPIS2 from " +
                          zap + " z left join " + dok +
                          " d on d.NUMEWI = z.NUMEWI where z.STRONA = 'V' and (" + warunek +
                          ") order by z.NUMEWI, z.NUMPOZ",
                      parametry);
    // A document's conversion is worked out once per run of its lines.
    std::int64_t ostatni = -1;
    std::optional<Dokument_VAT> dokument;
    std::optional<long double> kurs;
    Linia_VAT linia;
    while (c.next()) {
        linia.numewi = c[NUMEWI].integer();
        linia.numpoz = c[NUMPOZ].integer();
        linia.konto = text::trim(Tekst(c[KONTO]));
        linia.kwota_zapisana = c[KWOTA].is_null() ? Money() : c[KWOTA].money();
        if (linia.numewi != ostatni) {
            ostatni = linia.numewi;
            // Both are cleared before the join is examined, so a line without a document cannot
            // inherit the document or rate of the previous group.
            dokument.reset();
            kurs.reset();
            // The join compares NUMEWI for equality, so a null here can only mean that no document
            // matched.
            if (!c[D_NUMEWI].is_null()) {
                Dokument_VAT d;
                d.typrej = text::trim(Tekst(c[TYPREJ]));
                d.kontow = text::trim(Tekst(c[KONTOW]));
                d.numdok = c[NUMDOK].integer_or(0);
                d.numpoz = c[D_NUMPOZ].integer_or(0);
                d.datdok = c[DATDOK].integer_or(0);
                d.doktyp = Tekst(c[DOKTYP]);
                d.doknum = Tekst(c[DOKNUM]);
                d.dokdat = Data(c[DOKDAT]);
                d.k_kod = Tekst(c[K_KOD]);
                d.k_idn = Tekst(c[K_IDN]);
                d.k_naz = Tekst(c[K_NAZ]);
                d.k_ad1 = Tekst(c[K_AD1]);
                d.k_ad2 = Tekst(c[K_AD2]);
                d.terdat = Data(c[TERDAT]);
                d.opis2 = c[OPIS2].text_or_empty();
                const core::Drugi_Opis opis2(d.opis2);
                const auto obroty = registration::Dokument_Obrotow_Z(d.typrej, d.kontow, opis2);
                if (!obroty)
                    throw core::Blad(registration::Komunikat_Zlego_Kursu(miesiac_, d.typrej, d.numdok, d.numpoz,
                                                                         opis2.Tekst_Kursu()));
                kurs = obroty->kurs_waluty;
                // Moved last, because the conversion and the error message above still read d.
                dokument = std::move(d);
            }
        }
        // The pointer leads to the local optional, which is refilled for the next document. A
        // callback that needs the document after its last line must copy it, and must tell
        // documents apart by numewi, not by address.
        linia.dokument = dokument ? &*dokument : nullptr;
        linia.kwota = dokument ? registration::Przelicz(linia.kwota_zapisana, kurs) : linia.kwota_zapisana;
        na_linie(linia);
    }
    tr.commit();
}

}  // namespace vat
