/*
 * Builds the fixed list of tables once and counts their rows for a progress display. Policz_Zbiory
 * walks the list from Pola_Mapy in order, one count query per table, and hands each result to the
 * caller's callback by its position from 1. Positions are therefore the contract between list and
 * caller: reordering the entries moves every later count to another field.
 */
#include "core/data_map.h"

#include "core/data_module.h"
#include "core/message_service.h"
#include "core/routines.h"

namespace db = platform::db;

namespace core {

namespace {

std::vector<Pole_Mapy> zbuduj()
{
    std::vector<Pole_Mapy> p = {
        {"2. Kartoteka Zakładowych Planów Kont", "FJ_ZPLK", 0},
        {"3. Kartoteka Układów Kalkulacyjnych", "FJ_ZPUK", 0},
        {"4. Kartoteka Kontrahentów", "FJ_ROZR", 0},
        {"5. Kartoteka Rejestrów VAT", "FJ_REJV", 0},
        {"6. Kartoteka Typów Dokumentów", "FJ_TYPD", 0},
        {"7. Kartoteka Wydatków Budżetowych", "FJ_BWYD", 0},
        {"8. Kartoteka Dochodów Budżetowych", "FJ_BDOC", 0},
        {"9. Kartoteka Struktur Kont", "FJ_STRU", 0},
        {"10. Kartoteka Bilansu Otwarcia", "FJ_BIL", 0},
        {"10. Kartoteka Dzienników", "FJ_DKSI", 0},
        {"11. Kartoteka Obrotów", "FJ_OBR", 0},
    };
    // The month is passed explicitly, so the names do not depend on the working month. Month m
    // lands at positions 10 + 2m and 11 + 2m: January at 12 and 13, December at 34 and 35.
    for (int m = 1; m <= 12; ++m) {
        p.push_back({"", Tabela_DOK(m), m});
        p.push_back({"", Tabela_ZAP(m), m});
    }
    return p;
}

}  // namespace

const std::vector<Pole_Mapy>& Pola_Mapy()
{
    static const std::vector<Pole_Mapy> pola = zbuduj();
    return pola;
}

std::string Opis_Miesiaca_Mapy(int miesiac)
{
    static const char* const nazwy[12] = {"Styczeń", "Luty",     "Marzec",    "Kwiecień",    "Maj",      "Czerwiec",
                                          "Lipiec",  "Sierpień", "Wrzesień", "Pażdziernik", "Listopad", "Grudzień"};
    if (miesiac < 1 || miesiac > 12)
        return {};
    return std::to_string(miesiac) + ". " + nazwy[miesiac - 1];
}

// A missing connection also ends in the shown error and false, because IBDatabase1 throws inside
// the try. The callback runs while the transaction is open.
bool Policz_Zbiory(TDataModule1& dm, const std::function<void(int k, long long ile, int procent)>& policzono)
{
    const auto& pola = Pola_Mapy();
    try {
        db::Transaction tr(dm.IBDatabase1());
        for (std::size_t k = 0; k < pola.size(); ++k) {
            // The table name comes from the fixed list above, never from outside.
            auto c = tr.query("select count(*) from " + pola[k].tabela);
            const long long ile = c.next() ? c[0].integer() : 0;
            c.close();
            const int numer = int(k) + 1;
            // Integer division: the first table gives 2 and the last, 35, gives 97, so the
            // callback never reports 100.
            if (policzono)
                policzono(numer, ile, numer * 100 / 36);
        }
        tr.commit();
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return false;
    }
    if (dm.Stan().Obro != "T")
        Odtworz_Dzwiek("notify.wav");
    return true;
}

}  // namespace core
