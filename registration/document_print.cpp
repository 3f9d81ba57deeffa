/*
 * Turns a registered document into the two things the report takes: a table of decree lines and a
 * set of named texts. Both functions work from their arguments alone and keep no state between
 * calls. Line amounts stay money values in the table, while the sums go into the parameters
 * already formatted as text.
 */
#include "registration/document_print.h"

#include "core/routines.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"

namespace registration {

namespace mt = platform::memtable;
namespace text = platform::text;

std::unique_ptr<mt::Table> Tabela_Wydruku(const std::vector<Linia_Dekretu>& linie)
{
    auto t = std::make_unique<mt::Table>(std::vector<mt::Column>{mt::Column::integer("lp", "Lp"), mt::Column::money("kwota", "Kwota"),
                 mt::Column::text("konwn", 25, "Konto [WN]"), mt::Column::text("konma", 25, "Konto [MA]"),
                 mt::Column::text("konrv", 25, "Konto [VAT]")});
    for (const Linia_Dekretu& l : linie) {
        // Amounts are exact hundredths: "not 0 when rounded to 0.01" is simply not 0.
        if (l.kwota.is_zero())
            continue;
        t->append_row({std::int64_t(l.lp), l.kwota, text::trim_right(l.konwn), text::trim_right(l.konma),
                      text::trim_right(l.konrv)});
    }
    t->first();
    return t;
}

platform::report::Parameters Parametry_Dokumentu(const Naglowek_Wydruku& n, const Sumy_Dekretu& s)
{
    // The year is held as two digits and the century is the literal 20. Day "5", month 4 and year
    // 24 give 5/04/2024: the day goes in as typed.
    const std::string rok = core::Dwie_Cyfry(n.rok);
    return {
        {"nr", n.nr},
        {"poz", n.poz},
        {"zdnia1", n.dzien + "/" + core::Dwie_Cyfry(n.miesiac) + "/20" + rok},
        {"typ", n.typ},
        {"nrdok", n.nrdok},
        {"zdnia2", n.zdnia2},
        {"kontr", n.kontr},
        {"nip", n.nip},
        {"nazwa", n.nazwa},
        {"adres1", n.adres1},
        {"adres2", n.adres2},
        {"opis1", n.opis1},
        {"opis2", n.opis2},
        {"nazwadok", n.nazwadok},
        {"sumwn", mt::plain_amount_text(s.Wn)},
        {"summa", mt::plain_amount_text(s.Ma)},
        {"dzienik", n.dzienik},
        {"ktozap", n.ktozap},
        {"z9wn", mt::plain_amount_text(s.Poza_Wn)},
        {"z9ma", mt::plain_amount_text(s.Poza_Ma)},
        {"tr1", "Zakwalifikowano do ujęcia w księgach rachunkowych - " + text::trim(core::Nazwa_Miesiaca(n.miesiac)) +
                    " 20" + rok},
        {"tr2", Podpis_Wydruku},
    };
}

}  // namespace registration
