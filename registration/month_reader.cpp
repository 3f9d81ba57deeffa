/*
 * Reads a month's documents by two routes, each in its own transaction. Dokumenty takes the
 * document rows first and then fetches the entries of each, while Zapisy_Konta starts from the
 * entries and joins their documents. Both build a document through Dokument_Z_Kursora, so its
 * fields are filled alike.
 */
#include "registration/month_reader.h"

#include "core/routines.h"
#include "platform/text/text.h"

namespace registration {

namespace db = platform::db;
namespace text = platform::text;

Dokument_Miesiaca Dokument_Z_Kursora(const db::Cursor& c)
{
    Dokument_Miesiaca d;
    d.typrej = text::trim(c["TYPREJ"].text());
    // Unlike the journal letter, the account keeps its stored padding; a null becomes an empty
    // text.
    d.kontow = c["KONTOW"].is_null() ? std::string() : c["KONTOW"].text();
    d.numdok = int(c["NUMDOK"].integer_or(0));
    d.numpoz = int(c["NUMPOZ"].integer_or(0));
    d.naglowek = Dokument_Z_Wiersza(c);
    return d;
}

Odczyt_Miesiaca::Odczyt_Miesiaca(db::Database& baza, int miesiac) : baza_(baza), miesiac_(miesiac)
{
    // Names the tables now: a month outside 1..12 is refused before anything is read.
    core::Tabela_DOK(miesiac_);
}

std::vector<Dokument_Miesiaca> Odczyt_Miesiaca::Dokumenty(const Filtr_Dokumentow& filtr,
                                                          const std::function<void()>& postep) const
{
    // A table name cannot be a bound parameter, so it goes into the text, built from the checked
    // month; the letter and the account are bound. An account given without a letter is ignored,
    // and every document is read.
    std::string sql = "select * from " + core::Tabela_DOK(miesiac_);
    db::Params p;
    if (filtr.litera) {
        sql += " where TYPREJ = ?";
        p.push_back(*filtr.litera);
        if (filtr.kontow) {
            sql += " and KONTOW = ?";
            p.push_back(text::fit(*filtr.kontow, 25));
        }
    }
    sql += " order by TYPREJ, KONTOW, NUMDOK, NUMPOZ";

    std::vector<Dokument_Miesiaca> dokumenty;
    db::Transaction tr(baza_);
    {
        // The inner block ends the cursor before the entries are queried in the same transaction.
        auto c = tr.query(sql, p);
        while (c.next()) {
            dokumenty.push_back(Dokument_Z_Kursora(c));
        }
    }
    // One statement text for every document: the attachment's statement cache prepares it once.
    for (Dokument_Miesiaca& d : dokumenty) {
        d.zapisy = Czytaj_Zapisy(tr, miesiac_, d.naglowek.numewi);
        if (postep)
            postep();
    }
    tr.commit();
    return dokumenty;
}

Zapisy_Miesiaca Odczyt_Miesiaca::Zapisy_Konta(std::string_view prefiks, const std::function<void()>& postep) const
{
    // One statement for the whole month: the join drops the lines without a document, and the
    // entry's own columns are renamed so that the document's NUMPOZ and KONTOW keep their names.
    const std::string sql = "select d.*, z.NUMEWI as Z_NUMEWI, z.NUMPOZ as Z_NUMPOZ, z.STRONA as Z_STRONA, "
                            "z.KONTO as Z_KONTO, z.KWOTA as Z_KWOTA, z.KWORO as Z_KWORO from " +
                            core::Tabela_ZAP(miesiac_) + " z join " + core::Tabela_DOK(miesiac_) +
                            " d on d.NUMEWI = z.NUMEWI where z.KONTO starting with ? "
                            "order by z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA";
    Zapisy_Miesiaca wynik;
    db::Transaction tr(baza_);
    {
        auto c = tr.query(sql, {std::string(prefiks)});
        while (c.next()) {
            Zapis_Miesiaca z;
            z.numewi = c["Z_NUMEWI"].integer();
            // A document is built at its first line only: three lines of one document give one
            // element of the map and three pointers to it.
            auto it = wynik.dokumenty.find(z.numewi);
            if (it == wynik.dokumenty.end())
                it = wynik.dokumenty.emplace(z.numewi, Dokument_Z_Kursora(c)).first;
            // A std::map leaves its elements in place as it grows and when it is moved, so the
            // pointer stays good in the returned result. In a copy of Zapisy_Miesiaca it would
            // still point into the map copied from.
            z.dokument = &it->second;
            z.zapis.numpoz = int(c["Z_NUMPOZ"].integer_or(0));
            z.zapis.strona = text::trim(c["Z_STRONA"].text_or_empty());
            z.zapis.konto = c["Z_KONTO"].text_or_empty();
            // A null amount is read as 0, as null texts above are read as empty.
            z.zapis.kwota = c["Z_KWOTA"].is_null() ? platform::Money() : c["Z_KWOTA"].money();
            z.zapis.kworo = c["Z_KWORO"].is_null() ? platform::Money() : c["Z_KWORO"].money();
            wynik.zapisy.push_back(std::move(z));
            if (postep)
                postep();
        }
    }
    tr.commit();
    return wynik;
}

}  // namespace registration
