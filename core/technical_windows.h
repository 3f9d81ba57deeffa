#pragma once
// The windows that the technical functions menu (TForm7) opens, one entry per window button. The
// library that builds a window registers its opener here at program start (core cannot call the
// subsystems above it). A button whose window has no opener yet shows the stand-in
// "Ta część programu nie jest jeszcze dostępna ..." after its rights check.
#include "core/window_factories.h"

#include <string_view>

namespace core {

enum class Okno_Techniczne {
    TForm8,    // "Baza Danych Systemu": system parameters
    TForm73,   // "Przeksięg.na Wynik Finansowy": transfer to the financial result
    TForm17,   // "Kalendarz Systemu MOX": the calendar (system mode)
    TForm25,   // "Kartoteka Dzienników": journal register
    TForm74,   // "Wykaz Aktywnych Operatorów": active operators
    TForm72,   // "Mapa Zbiorów Danych": record counts
    TForm71,   // "Reindeksacja Danych": reindexing
    TForm22,   // "Bilans Otwarcia": opening balance
    TForm87,   // "Przeksięg.wydatków na 980 ": transfer of expenditures to 980
    TForm36,   // "Kontrola Obrotów za Okres": turnover control
    TForm91,   // "Export do YBN dla KG JQT": headquarters export
    TForm98,   // "Przeglądanie Logów": activity-log viewer
    TForm102,  // "Otwarcie i Zamknięcie Programu": year opening and closing dates
};

// The class name of the window ("TForm8"), also its objectName.
std::string_view Nazwa_Okna(Okno_Techniczne okno);

void Ustaw_Okno_Techniczne(Okno_Techniczne okno, Otwieracz_Okna otwieracz);
// Takes the opener away again (tests); the button shows the stand-in.
void Usun_Okno_Techniczne(Okno_Techniczne okno);
bool Okno_Techniczne_Dostepne(Okno_Techniczne okno);
// Runs the opener, or the stand-in when there is none.
void Otworz_Okno_Techniczne(Okno_Techniczne okno, TDataModule1& dm, QWidget* rodzic);

}  // namespace core
