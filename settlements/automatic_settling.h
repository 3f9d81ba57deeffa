#pragma once
// Rozliczenie_Automatyczne: the automatic settling of TForm59 without its window. One run looks
// for the first row of the card with something still open (the pattern) and offers, one question
// each, the later rows that cancel it: a row of the other side with the same remaining amount, or
// of the same side with the opposite amount. Amounts are compared in złoty, each converted once at
// its row's rate, so a currency row pairs with the payment of its złoty value.
//
// Yes settles both rows whole (each k_ro takes its whole remaining amount) and ends the run; No
// goes on with the next answer; Cancel ends the run. So one run settles at most one pair, and a
// pattern without an answer is offered again by the next run. Only k_ro of the card's rows
// changes; `po_zmianie` then recomputes the card's figures.
//
// The texts of the pattern, the answer and the delay are kept for the window, which fills its
// fields from them in Pokaz (called before each question and at the end of the run).
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "settlements/card_row.h"

#include <functional>
#include <string>
#include <string_view>

namespace settlements {

inline constexpr std::string_view Pytanie_Rozliczenia = "Czy rozliczyć ? ...";

// The fields of one group: day/month, number, document, description, amount.
struct Teksty_Pozycji {
    std::string dzien, numer, dokument, opis, kwota;
    bool operator==(const Teksty_Pozycji&) const = default;
};

class Rozliczenie_Automatyczne {
public:
    enum class Wynik { Brak_Wzoru, Bez_Rozliczenia, Rozliczono, Anulowano };

    Rozliczenie_Automatyczne(platform::memtable::Table& tabela, int rok_ksiegowy,
                             std::function<void()> po_zmianie = {});

    Wynik Rozlicz_Automatycznie();

    const Teksty_Pozycji& Wzor() const { return wzor_; }
    const Teksty_Pozycji& Odpowiedz() const { return odpowiedz_; }
    const std::string& Termin() const { return termin_; }      // Edit9
    const std::string& Opoznienie() const { return opoznienie_; }  // Edit10

    // The window's fields follow the texts.
    std::function<void()> Pokaz;

    // The answer's posting day in the accounting year, none for the opening balance or a day
    // that does not exist; the delay is that day minus the pattern's due date.
    static std::optional<QDate> Data_Odpowiedzi(int rok_ksiegowy, const Pozycja_Karty& odpowiedz);

private:
    void Zapamietaj_Wzor(const Pozycja_Karty& wzor);
    void Pokaz_Wzor();
    void Pokaz_Odpowiedz(const Pozycja_Karty& odpowiedz);
    void Pokaz_Opoznienie();
    void Ustaw_Kwote(int wiersz, platform::Money k_ro);

    platform::memtable::Table& tabela_;
    int rok_;
    std::function<void()> po_zmianie_;

    Pozycja_Karty pamiec_;
    Teksty_Pozycji wzor_, odpowiedz_;
    std::string termin_, opoznienie_;
};

}  // namespace settlements
