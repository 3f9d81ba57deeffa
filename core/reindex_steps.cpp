/*
 * Builds the fixed list of index maintenance steps, each a title with the SQL statements that
 * belong to it. The monthly document and entry indexes come first, 24 steps, then two contractor
 * indexes, then 45 primary keys, 71 steps in all. Nothing is executed here; the caller gets a
 * reference to one shared list built on first use.
 */
#include "core/reindex_steps.h"

#include "core/routines.h"

namespace core {

namespace {

std::vector<Krok_Reindeksacji> zbuduj()
{
    std::vector<Krok_Reindeksacji> kroki;
    struct Indeks {
        const char* nazwa;
        const char* opis;
    };
    // Switching an index off and on again makes Firebird rebuild it, so the order of the two
    // statements matters, and the statistics come last to be taken from the rebuilt index.
    for (const Indeks& ix : {Indeks{"PO_NEWI", "Reindeksacja Dokumentów za "}, Indeks{"PO_KONT", "Reindeksacja Zapisów za "}}) {
        for (int m = 1; m <= 12; ++m) {
            // January's index has no number: PO_NEWI, then PO_NEWI2 to PO_NEWI12.
            const std::string nazwa = ix.nazwa + (m == 1 ? std::string() : std::to_string(m));
            kroki.push_back({ix.opis + Nazwa_Miesiaca(m),
                             {"ALTER INDEX " + nazwa + " INACTIVE", "ALTER INDEX " + nazwa + " ACTIVE",
                              "SET STATISTICS INDEX " + nazwa}});
        }
    }
    kroki.push_back({"Reindeksacja Kartoteki Kontrahentów", {"SET STATISTICS INDEX FJ_ROZRI"}});
    kroki.push_back({"Reindeksacja Kartoteki Kontrahentów", {"SET STATISTICS INDEX FJ_ROZRN"}});

    struct Klucz {
        const char* tabela;
        const char* opis;
        int numer;
    };
    // RDB$PRIMARY names are given by the engine when the keys are created, so these numbers must
    // match the database, not the order here.
    const Klucz slowniki[] = {
        {"FJ_BDOC", "Dochodów Budżetowych", 9},
        {"FJ_BIL", "Bilansu Otwarcia", 12},
        {"FJ_BILA2", "przepisów kont na BO", 17},
        {"FJ_BILA3", "dla wydruku Bilansu", 19},
        {"FJ_BILAN", "Bilans Roczny", 3},
        {"FJ_BWYD", "Wydatków Budżetowych", 8},
        {"FJ_DKSI", "Aktywnych Dzienników", 14},
        {"FJ_OBR", "Obrotów", 15},
        {"FJ_REJV", "Rejestrów VAT", 6},
        {"FJ_ROZR", "Kontrahentów", 5},
        {"FJ_STA1", "Zestawienia Statystycznego Nr 1", 20},
        {"FJ_STA2", "przepisów Zestawienia Statystycznego Nr 1", 46},
        {"FJ_STA3", "Zestawienia Statystycznego Nr 2", 44},
        {"FJ_STA4", "przepisów Zestawienia Statystycznego Nr 2", 47},
        {"FJ_STA5", "Zestawienia Statystycznego Nr 3", 45},
        {"FJ_STA6", "przepisów Zestawienia Statystycznego Nr 3", 48},
        {"FJ_STRU", "Struktur", 2},
        {"FJ_TYPD", "Typy Dokumentów", 11},
        {"FJ_VAT7", "VAT-7 Roczna", 10},
        {"FJ_ZPLK", "Zakladowe Plany Kont", 1},
        {"FJ_ZPUK", "Zakladowe Uklady Klakulacyjne", 4},
    };
    auto dodaj = [&](const std::string& tabela, const std::string& opis, int numer) {
        // The title number is the position in the whole list: 26 steps precede the first key, so
        // FJ_BDOC gets 27.
        const int k = int(kroki.size()) + 1;
        kroki.push_back({std::to_string(k) + ". Reindeksacja Kartoteki [" + tabela + "] " + opis,
                         {"SET STATISTICS INDEX RDB$PRIMARY" + std::to_string(numer)}});
    };
    for (const Klucz& s : slowniki)
        dodaj(s.tabela, s.opis, s.numer);

    static const char* const miesiace[12] = {"styczeń", "luty",     "marzec",      "kwiecień", "maj",      "czerwiec",
                                             "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
    // The document tables' keys are 18 and then 22..32, the entry tables' 21 and then 33..43.
    for (int m = 1; m <= 12; ++m)
        dodaj("FJ_DOK" + std::to_string(m), std::string("Dokumenty ") + miesiace[m - 1] + " klucz glówny",
              m == 1 ? 18 : 20 + m);
    // FJ_ZAP2 gives 31 + 2 = 33 and FJ_ZAP12 gives 43; the last title is number 71.
    for (int m = 1; m <= 12; ++m)
        dodaj("FJ_ZAP" + std::to_string(m), std::string("Zapisy ") + miesiace[m - 1] + " klucz glówny",
              m == 1 ? 21 : 31 + m);
    return kroki;
}

}  // namespace

const std::vector<Krok_Reindeksacji>& Kroki_Reindeksacji()
{
    static const std::vector<Krok_Reindeksacji> kroki = zbuduj();
    return kroki;
}

}  // namespace core
