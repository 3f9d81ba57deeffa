/*
 * Builds the balance sheet's captions and turns the stored two-column table into a memory table
 * for the report. Drukuj_Bilans drives the print: it copies the rows within a short transaction,
 * then hands them to the report with the header parameters. The amounts printed are those last
 * written to FJ_BILA3; nothing is recomputed here.
 */
#include "ledger/balance_sheet_print.h"

#include "core/print_service.h"
#include "core/routines.h"
#include "ledger/balance_sheet.h"
#include "platform/text/text.h"

namespace ledger {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;

// An empty value stands for zero, so filler rows and the missing half of a row print no amount.
mt::Value Kwota_Wydruku(platform::Money m) { return m.is_zero() ? mt::Value() : mt::Value(m); }

}  // namespace

std::string Tytul_Bilansu(const core::Stan_Wspolny& stan)
{
    return text::pad("Bilans Jednostki/Zakładu/Gospodarstwa ", 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) +
           "20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

std::string Tytul_Eksportu_Bilansu(const core::Stan_Wspolny& stan, int miesiac)
{
    return text::cut("Bilans za okres od " + core::Nazwa_Miesiaca(1) + " do " + core::Nazwa_Miesiaca(miesiac) +
                         " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy),
                     100);
}

// Columns and values are matched by position: for each half, five code characters, the title, then
// the opening and closing amounts. A change in the column loop needs the same change in the row
// loop.
void Kopiuj_Bilans_Do_Wydruku(platform::db::Transaction& tr, mt::Table& dane)
{
    std::vector<mt::Column> kolumny;
    for (const char* strona : {"1", "2"}) {
        // The side number is appended to each name, giving ap1 to kwk1 for the left half and ap2
        // to kwk2 for the right.
        for (const char* kod : {"ap", "dz", "ro", "pa", "po"})
            kolumny.push_back(mt::Column::text(std::string(kod) + strona, 1));
        kolumny.push_back(mt::Column::text(std::string("tytul") + strona, 70));
        kolumny.push_back(mt::Column::money(std::string("kwp") + strona, {}, mt::Format::AmountEmptyWhenZero));
        kolumny.push_back(mt::Column::money(std::string("kwk") + strona, {}, mt::Format::AmountEmptyWhenZero));
    }
    for (mt::Column& k : kolumny)
        dane.add_column(std::move(k));
    for (const Wiersz_Bilansu& w : Czytaj_Tabele_Bilansu(tr)) {
        std::vector<mt::Value> wiersz;
        for (const std::string* s : {&w.kod1.ap, &w.kod1.dz, &w.kod1.ro, &w.kod1.pa, &w.kod1.po, &w.tytul1})
            wiersz.push_back(*s);
        wiersz.push_back(Kwota_Wydruku(w.kwp1));
        wiersz.push_back(Kwota_Wydruku(w.kwk1));
        for (const std::string* s : {&w.kod2.ap, &w.kod2.dz, &w.kod2.ro, &w.kod2.pa, &w.kod2.po, &w.tytul2})
            wiersz.push_back(*s);
        wiersz.push_back(Kwota_Wydruku(w.kwp2));
        wiersz.push_back(Kwota_Wydruku(w.kwk2));
        dane.append_row(std::move(wiersz));
    }
}

platform::report::Parameters Parametry_Bilansu(const core::Stan_Wspolny& stan)
{
    return {{"nzw1", text::trim(stan.nzwpe1.str())}, {"nzw2", text::trim(stan.nzwpe2.str())},
            {"adr1", text::trim(stan.adr1.str())},   {"adr2", text::trim(stan.adr2.str())},
            {"regon", text::trim(stan.regon.str())}};
}

bool Drukuj_Bilans(platform::db::Database& baza, const core::Stan_Wspolny& stan, QWidget* rodzic)
{
    // The inner block ends the transaction before the report opens, so none is held while the user
    // looks at it. It only reads, hence no commit.
    mt::Table dane;
    {
        platform::db::Transaction tr(baza);
        Kopiuj_Bilans_Do_Wydruku(tr, dane);
    }
    return core::Drukuj_Raport(stan, "bilans", dane, Parametry_Bilansu(stan), rodzic);
}

}  // namespace ledger
