#include "vat/vat_month_reader.h"

#include "core/drugi_opis.h"
#include "core/routines.h"
#include "registration/turnover_contribution.h"

namespace vat {

Odczyt_Miesiaca_VAT::Odczyt_Miesiaca_VAT(int miesiac) : miesiac_(miesiac)
{
    // Names the tables or refuses the month; nothing else ever reaches the statement's text.
    core::Tabela_ZAP(miesiac);
}

void Odczyt_Miesiaca_VAT::Czytaj(platform::db::Transaction& tr, std::string_view prefiks,
                                 const std::function<void(const Linia_VAT&)>& na_linie) const
{
    // PO_NEWI makes NUMEWI unique in the document table, so the join gives each line once.
    const std::string sql =
        "select z.NUMEWI, z.NUMPOZ, z.KONTO, z.KWOTA, d.NUMEWI as D_NUMEWI, d.TYPREJ, d.KONTOW, d.NUMDOK, "
        "d.NUMPOZ as DOK_NUMPOZ, d.DATDOK, d.DOKTYP, d.DOKNUM, d.DOKDAT, d.K_KOD, d.K_IDN, d.K_NAZ, d.K_AD1, "
        "d.K_AD2, d.TERDAT, d.OPIS2 from " +
        core::Tabela_ZAP(miesiac_) + " z left join " + core::Tabela_DOK(miesiac_) +
        " d on d.NUMEWI = z.NUMEWI where z.STRONA = 'V' and z.KONTO starting with ? "
        "order by z.NUMEWI, z.NUMPOZ";
    auto c = tr.query(sql, {std::string(prefiks)});
    Linia_VAT l;
    while (c.next()) {
        l = Linia_VAT{};
        l.numewi = c["NUMEWI"].integer();
        l.numpoz = c["NUMPOZ"].integer();
        l.konto = c["KONTO"].text_or_empty();
        l.kwota = c["KWOTA"].is_null() ? platform::Money() : c["KWOTA"].money();
        l.kwota_zl = l.kwota;
        l.jest_dokument = !c["D_NUMEWI"].is_null();
        if (l.jest_dokument) {
            l.typrej = c["TYPREJ"].text_or_empty();
            l.kontow = c["KONTOW"].text_or_empty();
            l.numdok = c["NUMDOK"].integer_or(0);
            l.dok_numpoz = c["DOK_NUMPOZ"].integer_or(0);
            l.datdok = c["DATDOK"].integer_or(0);
            l.doktyp = c["DOKTYP"].text_or_empty();
            l.doknum = c["DOKNUM"].text_or_empty();
            if (!c["DOKDAT"].is_null())
                l.dokdat = c["DOKDAT"].date();
            l.k_kod = c["K_KOD"].text_or_empty();
            l.k_idn = c["K_IDN"].text_or_empty();
            l.k_naz = c["K_NAZ"].text_or_empty();
            l.k_ad1 = c["K_AD1"].text_or_empty();
            l.k_ad2 = c["K_AD2"].text_or_empty();
            if (!c["TERDAT"].is_null())
                l.terdat = c["TERDAT"].date();
            l.opis2 = c["OPIS2"].text_or_empty();
            const core::Drugi_Opis opis2(l.opis2);
            const auto dokument = registration::Dokument_Obrotow_Z(l.typrej, l.kontow, opis2);
            if (!dokument)
                throw core::Blad(registration::Komunikat_Zlego_Kursu(miesiac_, l.typrej, l.numdok, l.dok_numpoz,
                                                                     opis2.Tekst_Kursu()));
            l.kwota_zl = registration::Przelicz(l.kwota, dokument->kurs_waluty);
        }
        na_linie(l);
    }
}

}  // namespace vat
