/*
 * Pairs open rows of a settlement card through the table's cursor. Rozlicz_Automatycznie picks the
 * pattern row, keeps a copy in pamiec_, and tests the later rows against it. The texts for the
 * window are built from pamiec_ and the candidate, so the copy must be stored before the Pokaz_
 * methods run. Writes to the card go through Ustaw_Kwote, which moves the cursor.
 */
#include "settlements/automatic_settling.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "settlements/settlement_card.h"

namespace settlements {

namespace mt = platform::memtable;
using platform::Money;

Rozliczenie_Automatyczne::Rozliczenie_Automatyczne(mt::Table& tabela, int rok_ksiegowy,
                                                   std::function<void()> po_zmianie)
    : tabela_(tabela), rok_(rok_ksiegowy), po_zmianie_(std::move(po_zmianie))
{
}

std::optional<QDate> Rozliczenie_Automatyczne::Data_Odpowiedzi(int rok_ksiegowy, const Pozycja_Karty& o)
{
    // A month or day of 0 gives a text such as 2024-00-00, and 30 February one such as 2024-02-30;
    // Qt parses neither to a valid date, so the result is empty.
    const std::string tekst = "20" + core::Dwie_Cyfry(rok_ksiegowy) + "-" + core::Dwie_Cyfry(int(o.mies)) + "-" +
                              core::Dwie_Cyfry(int(o.data));
    const QDate d = QDate::fromString(QString::fromStdString(tekst), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

void Rozliczenie_Automatyczne::Zapamietaj_Wzor(const Pozycja_Karty& wzor)
{
    pamiec_ = wzor;
}

void Rozliczenie_Automatyczne::Pokaz_Wzor()
{
    wzor_ = {pamiec_.Tekst_Dnia(), pamiec_.Tekst_Numeru(), pamiec_.Tekst_Dokumentu(), pamiec_.opis,
             pamiec_.Pozostalo().display()};
}

void Rozliczenie_Automatyczne::Pokaz_Odpowiedz(const Pozycja_Karty& o)
{
    odpowiedz_ = {o.Tekst_Dnia(), o.Tekst_Numeru(), o.Tekst_Dokumentu(), o.opis, o.Pozostalo().display()};
    // The delay counts from due date to posting day: due 2024-03-10 and posted 2024-03-15 gives
    // "5", posted 2024-03-08 gives "-2".
    const auto data = Data_Odpowiedzi(rok_, o);
    // An answer without a posting day, or a pattern without a due date, has no delay.
    opoznienie_ = data && pamiec_.terd ? std::to_string(pamiec_.terd->daysTo(*data)) : std::string();
}

void Rozliczenie_Automatyczne::Pokaz_Opoznienie()
{
    // Runs last of the three, because Pokaz makes the window read all the texts at once.
    termin_ = pamiec_.terd ? pamiec_.terd->toString(Qt::ISODate).toStdString() : std::string();
    if (Pokaz)
        Pokaz();
}

void Rozliczenie_Automatyczne::Ustaw_Kwote(int wiersz, Money k_ro)
{
    tabela_.move_to(wiersz);
    tabela_.edit();
    tabela_.set("k_ro", k_ro);
    tabela_.post();
}

Rozliczenie_Automatyczne::Wynik Rozliczenie_Automatyczne::Rozlicz_Automatycznie()
{
    const int wierszy = tabela_.count();
    int w = 0;
    while (w < wierszy && Czytaj_Pozycje(tabela_, w).Pozostalo().is_zero())
        ++w;
    if (w >= wierszy)
        return Wynik::Brak_Wzoru;

    const Pozycja_Karty wzor = Czytaj_Pozycje(tabela_, w);
    Zapamietaj_Wzor(wzor);
    const Money p = wzor.W_Zlotych(wzor.Pozostalo());
    for (int i = w + 1; i < wierszy; ++i) {
        tabela_.move_to(i);
        const Pozycja_Karty o = Czytaj_Pozycje(tabela_, i);
        const Money r = o.W_Zlotych(o.Pozostalo());
        // Against a debit pattern of 100, a credit row of 100 fits, and so does a debit row of
        // -100.
        const bool odpowiada = o.Wn() != wzor.Wn() ? r == p : r == -p;
        // A row with nothing open could still match a pattern whose złoty value comes out as zero,
        // hence the second test.
        if (!odpowiada || o.Pozostalo().is_zero())
            continue;
        Pokaz_Wzor();
        Pokaz_Odpowiedz(o);
        Pokaz_Opoznienie();
        switch (core::Zapytaj_Z_Anulowaniem(Pytanie_Rozliczenia, Tytul_Pytania)) {
        case core::Odpowiedz_Pytania::Tak:
            // Each row is settled by its own whole remaining amount, in its own units.
            Ustaw_Kwote(o.wiersz, o.k_ro + o.Pozostalo());
            Ustaw_Kwote(wzor.wiersz, wzor.k_ro + wzor.Pozostalo());
            // Ustaw_Kwote left the cursor on the pattern; it returns to the answer before the
            // callback runs.
            tabela_.move_to(o.wiersz);
            if (po_zmianie_)
                po_zmianie_();
            return Wynik::Rozliczono;
        case core::Odpowiedz_Pytania::Nie:
            continue;
        case core::Odpowiedz_Pytania::Anuluj:
            return Wynik::Anulowano;
        }
    }
    tabela_.last();
    return Wynik::Bez_Rozliczenia;
}

}  // namespace settlements
