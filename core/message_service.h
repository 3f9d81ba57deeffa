#pragma once
// The one door through which the program talks to the operator: information, warning and error
// boxes, Yes/No questions, the database error box, the login and first-administrator dialogs and
// the two sounds. Every window calls these functions instead of QMessageBox, so that tests can
// script the answers and read back exactly what the operator would have seen.
//
// Texts are UTF-8 and are kept exactly as the caller built them (carriage returns included); the
// box on screen shows each "\r" (or "\r\n") as a line break. Where no title is given the title is
// "MOXU".
//
// Test mode: while a Skrypt_Komunikatow object lives, nothing is shown on screen and nothing
// blocks. Every box is recorded (kind, title, exact text); answers come from the script in the
// order they were queued. A box that needs no answer (information, warning, error, database
// error) takes the next scripted entry only when that entry is Ok(), so a check can run while
// such a box is "up"; otherwise it is just recorded. A question, login or first-administrator
// dialog, file chooser with no fitting scripted entry is reported to the script's failure handler and answered
// No / Cancel, so a forgotten answer fails the test instead of hanging it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace core {

inline constexpr std::string_view Tytul_Domyslny = "MOXU";

enum class Rodzaj_Komunikatu {
    Informacja,       // information box
    Ostrzezenie,      // warning box
    Blad,             // error box
    Blad_Bazy,        // error box carrying the database engine's message
    Pytanie,          // Yes/No question
    Logowanie,        // login dialog: title = database name, text = the name it was offered
    Pierwszy_Administrator,  // first-administrator dialog: title = database name, text empty
    Logowanie_Administratora,  // administrator login: title = database name, text = offered name
    Wybor_Pliku_Otwarcia,    // open-file chooser: title = its title, text = the start folder
    Wybor_Pliku_Zapisu,      // save-file chooser: title = its title, text = the start folder
                             // (the initial file name, when the caller gives one)
    Okno_Ogolne,             // general box (Pokaz_Okno): its icon and buttons in Okna_Ogolne()
};

// ---- What the windows call ---------------------------------------------------------------------

void Pokaz_Informacje(std::string_view tekst, std::string_view tytul = Tytul_Domyslny);
void Pokaz_Ostrzezenie(std::string_view tekst, std::string_view tytul = Tytul_Domyslny);
void Pokaz_Blad(std::string_view tekst, std::string_view tytul = Tytul_Domyslny);

// The box a database failure raises: the engine's message as the text (what(), for a
// platform::db::DbError the engine's own wording), title "MOXU" unless the program gives its own
// (the administration tool shows its errors under "Sturno").
void Pokaz_Blad_Bazy(std::string_view komunikat_silnika, std::string_view tytul = Tytul_Domyslny);
void Pokaz_Blad_Bazy(const std::exception& blad, std::string_view tytul = Tytul_Domyslny);

// Yes/No question; true for Yes. Yes is the default button, as in the system's own boxes, unless
// the caller offers No (a question before something that cannot be undone, where Enter pressed
// by habit must not agree); Esc answers No.
enum class Domyslny_Przycisk { Tak, Nie };
bool Zapytaj(std::string_view tekst, std::string_view tytul = Tytul_Domyslny,
             Domyslny_Przycisk domyslny = Domyslny_Przycisk::Tak);

// Yes/No/Cancel question (recorded as a Pytanie). Yes is the default button; Esc answers
// Cancel, and so does an unscripted question in test mode.
enum class Odpowiedz_Pytania { Tak, Nie, Anuluj };
Odpowiedz_Pytania Zapytaj_Z_Anulowaniem(std::string_view tekst, std::string_view tytul = Tytul_Domyslny);

// A general box for callers that choose its icon and buttons themselves (the plug-in host's
// message box). Esc answers Cancel, No or OK, as the buttons allow.
enum class Ikona_Okna { Brak, Blad, Ostrzezenie, Informacja, Pytanie };
enum class Przyciski_Okna { Ok, Ponow_Anuluj, Tak_Nie };
enum class Odpowiedz_Okna { Ok, Ponow, Anuluj, Tak, Nie };
Odpowiedz_Okna Pokaz_Okno(std::string_view tytul, std::string_view tekst, Ikona_Okna ikona,
                          Przyciski_Okna przyciski, QWidget* wlasciciel = nullptr);

// The login dialog (database name shown, user name pre-filled, password masked). Empty when the
// operator pressed "Anuluj".
struct Dane_Logowania {
    std::string uzytkownik;
    std::string haslo;
};
std::optional<Dane_Logowania> Zapytaj_O_Logowanie(std::string_view baza, std::string_view uzytkownik);

// The login of an account that may alter the database's indices (Okno_Logowania_Administratora:
// database name shown, user name pre-filled, password masked). Empty on "Anuluj".
std::optional<Dane_Logowania> Zapytaj_O_Logowanie_Administratora(std::string_view baza,
                                                                std::string_view uzytkownik = "SYSDBA");

// File choosers. `filtry` in the dialog's form, each "Opis (*.ext *.ext2)"; the patterns match
// names without regard to case. The open chooser accepts only an existing file. Empty when the
// operator cancelled.
std::optional<std::string> Wybierz_Plik_Do_Otwarcia(std::string_view tytul, std::string_view folder,
                                                    const std::vector<std::string>& filtry);
std::optional<std::string> Wybierz_Plik_Do_Zapisu(std::string_view tytul, std::string_view folder,
                                                  const std::vector<std::string>& filtry);
// The save chooser over its owner window, offering an initial file name (a name, or a path whose
// folder is the start folder). A name chosen without an extension gets `rozszerzenie` (no dot;
// empty: none), scripted answers included.
std::optional<std::string> Wybierz_Plik_Do_Zapisu(std::string_view tytul, std::string_view nazwa_poczatkowa,
                                                  const std::vector<std::string>& filtry,
                                                  std::string_view rozszerzenie, QWidget* wlasciciel);

// The first-administrator dialog (embedded database, no operator account yet). The dialog
// itself refuses what Sprawdz_Dane_Administratora refuses, with its message, and asks again;
// empty when the operator pressed "Anuluj". The data returned have passed the check.
struct Dane_Administratora {
    std::string login;
    std::string imie;
    std::string nazwisko;
    std::string haslo;
    std::string haslo_powtorzone;
};
std::optional<Dane_Administratora> Zapytaj_O_Administratora(std::string_view baza);

// The refusal text for the data of the first-administrator dialog, or empty when they are
// acceptable: a login name that is a plain identifier (a letter first, then letters, digits,
// "_" and "$", at most 31 characters), a non-empty password typed twice the same.
std::string Sprawdz_Dane_Administratora(const Dane_Administratora& dane);

// Sounds (file name such as "mail.wav", looked for in the program folder). Silent in test mode,
// where the name is recorded.
void Odtworz_Dzwiek(std::string_view plik);

// ---- Test mode ---------------------------------------------------------------------------------

struct Pokazany_Komunikat {
    Rodzaj_Komunikatu rodzaj;
    std::string tytul;
    std::string tekst;
    bool operator==(const Pokazany_Komunikat&) const = default;
};

// Installs test mode for its lifetime (one at a time; the previous mode comes back at its end).
class Skrypt_Komunikatow {
public:
    using Sprawdzenie = std::function<void()>;
    using Obsluga_Bledu = std::function<void(const std::string& opis)>;

    // na_blad receives each unscripted or mismatched dialog (tests pass ADD_FAILURE); without
    // it such failures are only collected in Bledy().
    explicit Skrypt_Komunikatow(Obsluga_Bledu na_blad = {});
    ~Skrypt_Komunikatow();
    Skrypt_Komunikatow(const Skrypt_Komunikatow&) = delete;
    Skrypt_Komunikatow& operator=(const Skrypt_Komunikatow&) = delete;

    // Queue answers, each with an optional check run while its box is up (before it closes).
    Skrypt_Komunikatow& Ok(Sprawdzenie w_trakcie = {});   // acknowledges a box with no question
    Skrypt_Komunikatow& Tak(Sprawdzenie w_trakcie = {});
    Skrypt_Komunikatow& Nie(Sprawdzenie w_trakcie = {});
    // Cancel of a Yes/No/Cancel question or of a general box with Cancel.
    Skrypt_Komunikatow& Anuluj(Sprawdzenie w_trakcie = {});
    // Retry of a general box with Retry and Cancel.
    Skrypt_Komunikatow& Ponow(Sprawdzenie w_trakcie = {});
    Skrypt_Komunikatow& Zaloguj(std::string uzytkownik, std::string haslo, Sprawdzenie w_trakcie = {});
    Skrypt_Komunikatow& Anuluj_Logowanie(Sprawdzenie w_trakcie = {});
    Skrypt_Komunikatow& Utworz_Administratora(Dane_Administratora dane, Sprawdzenie w_trakcie = {});
    Skrypt_Komunikatow& Anuluj_Administratora(Sprawdzenie w_trakcie = {});
    // Answers of the file choosers: the chosen path, or a cancel.
    Skrypt_Komunikatow& Wybierz_Plik(std::string sciezka, Sprawdzenie w_trakcie = {});
    Skrypt_Komunikatow& Anuluj_Wybor_Pliku(Sprawdzenie w_trakcie = {});

    // Everything shown so far, in order, and the sounds asked for.
    const std::vector<Pokazany_Komunikat>& Pokazane() const;
    const std::vector<std::string>& Dzwieki() const;
    // The general boxes shown (Pokaz_Okno), in order, with their icons and buttons.
    struct Okno_Ogolne {
        std::string tytul;
        std::string tekst;
        Ikona_Okna ikona;
        Przyciski_Okna przyciski;
        bool operator==(const Okno_Ogolne&) const = default;
    };
    const std::vector<Okno_Ogolne>& Okna_Ogolne() const;
    // The default button each question offered, in the order they were asked.
    const std::vector<Domyslny_Przycisk>& Domyslne_Przyciski() const;
    // The texts of Pokazane(), in order (a login dialog's text is the name it offered).
    std::vector<std::string> Teksty() const;
    // Forgets what was shown and the sounds (the queued answers stay).
    void Wyczysc_Pokazane();

    // Answers queued but not yet used, and the failures met so far.
    std::size_t Pozostale_Odpowiedzi() const;
    const std::vector<std::string>& Bledy() const;

    struct Stan;
private:
    Stan* stan_;
    Stan* poprzedni_;
};

} // namespace core
