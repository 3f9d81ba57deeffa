#pragma once
// What the registration keeps between its openings for the whole run of the program: the number
// being proposed, the default document type, the remembered dates and day, where a picked value
// goes, and the flags of the document on screen. One object; every registration window works on
// it, so the next opening starts from what the last one left.
#include <string>

namespace registration {

struct Stan_Rejestracji {
    int Numer_Dokumentu = 0;  // number being proposed or loaded
    int Numer_Pozycji = 0;    // its position (journal F; 0 elsewhere)
    // "WB" at every opening, then the type of the last new document saved.
    std::string Typ_Domyslny = "WB";
    // The document date and due date texts, remembered whenever their fields are left.
    std::string Data_Domyslna;
    std::string Termin_Domyslny;
    int Ostatni_Dzien = 1;          // DATDOK of the last document found or saved
    bool Dokument_Wybrany = false;  // raised by a document chooser
    // Where a picked value goes: "1" the header, "2" the Wn column, "3" the Ma column, "0" any
    // other cell of the decree table.
    std::string Strefa_Wyboru = "1";

    // The document on screen.
    bool Wczytany = false;       // a stored document is loaded
    bool Edycja = false;         // editing is on (the save button is usable)
    bool Mozna_Zapisac = false;  // not blocked by a touched settled entry
    bool Wczytywanie = false;    // loading: the decree table's field checks are skipped
    bool Enter = false;          // the last key was Enter
    int Licznik_Esc = 0;         // Esc presses in a row
};

Stan_Rejestracji& Stan_Rejestracji_Programu();

}  // namespace registration
