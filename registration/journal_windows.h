#pragma once
// The windows that the journal menu (TForm27) and the leading-account list (TForm28) open but
// that are built by later parts of the program: each part registers its opener here at program
// start. A button whose window has no opener yet stands with its caption, disabled.
#include <functional>

class QWidget;

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;

enum class Okno_Dziennika {
    Rejestracja,          // "Rejestracja Dokumentów": the registration TForm29
    Zestawienie_Zbiorcze, // "Zestawienie Zbiorcze": journal summary TForm34
    Wydruk_Dziennika,     // "Wydruk Dziennika za m-c": journal printout TForm35
    Kalendarz,            // "Zmiana Kalendarza": the calendar TForm17 (working-month mode)
    Import,               // "Import danych": TForm78
    Eksport,              // "Export danych": TForm84
    Kurs_Waluty,          // "Wprowadź Kurs Waluty": TForm97
    Uzgodnienie,          // "[F4]-&Uzgodnienie": group-1 reconciliation TForm43
    Start_JPK_WB,         // "&Start JPK_WB": the JPK_WB file
};

// Opens the window modally over `rodzic` and frees it; the list is the journal choice's list
// (its current row is the open journal of F and I).
using Otwieracz_Okna_Dziennika =
    std::function<void(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)>;

void Ustaw_Okno_Dziennika(Okno_Dziennika okno, Otwieracz_Okna_Dziennika otwieracz);
// Takes the opener away again (tests).
void Usun_Okno_Dziennika(Okno_Dziennika okno);
bool Okno_Dziennika_Dostepne(Okno_Dziennika okno);
// Runs the opener; false (nothing opened) when there is none.
bool Otworz_Okno_Dziennika(Okno_Dziennika okno, Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista,
                           QWidget* rodzic);

}  // namespace registration
