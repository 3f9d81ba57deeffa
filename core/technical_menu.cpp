/*
 * Keeps the technical menu's buttons as one constant table and answers the questions a menu asks
 * about a row: which button has a name, whether an access level may press it and whether its
 * window opens over the menu. These decisions depend only on their arguments. The caption is built
 * from the shared state, and the outside program is looked up in the settings at each call.
 */
#include "core/technical_menu.h"

#include "core/ini_file.h"
#include "core/routines.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "platform/os/outside_program.h"
#include "platform/text/text.h"

namespace core {

const std::vector<Przycisk_Techniczny>& Przyciski_Techniczne()
{
    using A = Akcja_Przycisku;
    using O = Okno_Techniczne;
    using P = Prawo_Przycisku;
    // Built on the first call and never changed, so pointers into it stay valid until the program
    // ends. A row has a window exactly when its action is A::Okno; the others carry std::nullopt.
    static const std::vector<Przycisk_Techniczny> przyciski = {
        {"BitBtn1", "Baza Danych Systemu", A::Okno, O::TForm8, P::Kazdy},
        {"BitBtn2", "Przeksięg.na Wynik Finansowy", A::Okno, O::TForm73, P::Tylko_Pelne},
        {"BitBtn4", "Kartoteka Dzienników", A::Okno, O::TForm25, P::Kazdy},
        {"BitBtn6", "Mapa Zbiorów Danych", A::Okno, O::TForm72, P::Kazdy},
        {"BitBtn10", "Kontrola Obrotów za Okres", A::Okno, O::TForm36, P::Tylko_Pelne},
        {"BitBtn7", "Reindeksacja Danych", A::Okno, O::TForm71, P::Tylko_Pelne},
        {"BitBtn8", "Bilans Otwarcia", A::Okno, O::TForm22, P::Kazdy},
        {"BitBtn3", "Kalendarz Systemu MOX", A::Okno, O::TForm17, P::Bez_Poziomu_2},
        {"BitBtn12", "Wyjście", A::Wyjscie, std::nullopt, P::Kazdy},
        {"BitBtn5", "Wykaz Aktywnych Operatorów", A::Okno, O::TForm74, P::Kazdy},
        {"BitBtn9", "Przeksięg.wydatków na 980 ", A::Okno, O::TForm87, P::Tylko_Pelne},
        {"BitBtn11", "Export do YBN dla KG JQT", A::Okno, O::TForm91, P::Kazdy},
        {"BitBtn13", "Przeglądanie Logów", A::Okno, O::TForm98, P::Kazdy},
        {"BitBtn14", "Wyślij plik do autora", A::Program_Wysylki, std::nullopt, P::Kazdy},
        {"BitBtn15", "Otwarcie i Zamknięcie Programu", A::Okno, O::TForm102, P::Kazdy},
    };
    return przyciski;
}

const Przycisk_Techniczny* Znajdz_Przycisk_Techniczny(std::string_view nazwa)
{
    // The match is exact, including letter case; an unknown name gives nullptr, which the caller
    // must test.
    for (const auto& p : Przyciski_Techniczne())
        if (p.nazwa == nazwa)
            return &p;
    return nullptr;
}

bool Uprawniony(Prawo_Przycisku prawo, int poziom_dostepu)
{
    // Level 1, for example, passes Kazdy and Bez_Poziomu_2 but fails Tylko_Pelne, while level 0
    // passes all three.
    switch (prawo) {
    case Prawo_Przycisku::Kazdy: return true;
    case Prawo_Przycisku::Tylko_Pelne: return poziom_dostepu == 0;
    case Prawo_Przycisku::Bez_Poziomu_2: return poziom_dostepu != 2;
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}

bool Otwierane_Nad_Menu(Okno_Techniczne okno)
{
    return okno == Okno_Techniczne::TForm36 || okno == Okno_Techniczne::TForm71;
}

std::string Tytul_Menu_Technicznego(const Stan_Wspolny& stan)
{
    return platform::text::fit("Funkcje Techniczne", 65) + Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           Dwie_Cyfry(stan.Rok_Ksiegowy);
}

bool Uruchom_Program_Wysylki(const std::filesystem::path& folder)
{
    std::string sciezka;
    try {
        // Read anew at each press, so an edited path works without a restart. A missing key gives
        // an empty path, which the check below has to turn down.
        const Plik_Ini ini = Plik_Ini::Czytaj(Sciezka_Pliku_Ustawien(Plik_Ustawien::Setup, folder));
        sciezka = ini.Wartosc(Sekcja_Programow, Klucz_Programu_Wysylki, "");
    } catch (const std::exception&) {
        return false;  // the button does nothing visible when its program cannot be found
    }
    const std::filesystem::path program(sciezka);
    if (!platform::os::is_startable_program(program))
        return false;
    return platform::os::start_program(program);
}

}  // namespace core
