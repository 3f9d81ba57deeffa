/*
 * Shows the program's messages, questions, login and file dialogs, or answers them from a script
 * in tests. Each dialog function looks at `aktywny`: when it is null a real Qt dialog runs,
 * otherwise the dialog is recorded, an answer is taken from the front of the queue, its check is
 * run and the answer is turned into the same result a user's click would give. Scripts nest, each
 * remembering the one before it, so they must be destroyed in reverse order of creation. The
 * pointer has no lock, so scripts and dialogs belong on one thread.
 */
#include "core/message_service.h"

#include "core/first_admin_dialog.h"
#include "core/login_dialog.h"
#include "platform/os/sound.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>

#include <cctype>
#include <algorithm>
#include <deque>

namespace core {

// ---- Test mode state -----------------------------------------------------------------------------

namespace {

// Login, administrator and file dialogs have cancel kinds of their own, so a cancel queued for one
// of them is not taken by another sort of dialog.
enum class Rodzaj_Odpowiedzi {
    Ok, Tak, Nie, Anuluj, Ponow, Zaloguj, Anuluj_Logowanie, Administrator, Anuluj_Administratora, Plik, Anuluj_Plik
};

// `rodzaj` tells which of the data fields counts; the others stay empty. `plik` has an initializer
// so that answers without a path can leave it out.
struct Odpowiedz {
    Rodzaj_Odpowiedzi rodzaj;
    Dane_Logowania logowanie;
    Dane_Administratora administrator;
    Skrypt_Komunikatow::Sprawdzenie w_trakcie;
    std::string plik{};
};

// Used for the text of a missing-answer report. The switch has no default, so a compiler can warn
// when a new kind is not named; the last return covers values outside the enumeration.
const char* nazwa_rodzaju(Rodzaj_Komunikatu r)
{
    switch (r) {
    case Rodzaj_Komunikatu::Informacja: return "informacja";
    case Rodzaj_Komunikatu::Ostrzezenie: return "ostrzeżenie";
    case Rodzaj_Komunikatu::Blad: return "błąd";
    case Rodzaj_Komunikatu::Blad_Bazy: return "błąd bazy";
    case Rodzaj_Komunikatu::Pytanie: return "pytanie";
    case Rodzaj_Komunikatu::Logowanie: return "logowanie";
    case Rodzaj_Komunikatu::Pierwszy_Administrator: return "pierwszy administrator";
    case Rodzaj_Komunikatu::Logowanie_Administratora: return "logowanie administratora";
    case Rodzaj_Komunikatu::Wybor_Pliku_Otwarcia: return "wybór pliku do otwarcia";
    case Rodzaj_Komunikatu::Wybor_Pliku_Zapisu: return "wybór pliku do zapisu";
    case Rodzaj_Komunikatu::Okno_Ogolne: return "okno";
    }
    return "?";
}

}  // namespace

// The whole state of one script: answers are taken from the front, while the lists of what was
// shown grow until they are cleared.
struct Skrypt_Komunikatow::Stan {
    std::deque<Odpowiedz> odpowiedzi;
    std::vector<Pokazany_Komunikat> pokazane;
    // Filled by the two question functions only, so its positions do not match those of `pokazane`
    // when other dialogs come in between.
    std::vector<Domyslny_Przycisk> domyslne;
    std::vector<Skrypt_Komunikatow::Okno_Ogolne> okna_ogolne;
    // Sounds are silenced and recorded by the platform layer for as long as the script lives;
    // `dzwieki_od` hides those before the last Wyczysc_Pokazane.
    platform::os::Silent_Sounds cisza;
    std::size_t dzwieki_od = 0;
    // Refilled on each call of Dzwieki, which is const and returns a reference; hence mutable.
    mutable std::vector<std::string> dzwieki;
    std::vector<std::string> bledy;
    Obsluga_Bledu na_blad;

    // Copies the texts, because the views may point to temporaries that are gone when the test
    // reads the record.
    void zapisz(Rodzaj_Komunikatu rodzaj, std::string_view tytul, std::string_view tekst)
    {
        pokazane.push_back({rodzaj, std::string(tytul), std::string(tekst)});
    }

    // Takes the front answer when it is one of `pasujace`; otherwise reports the dialog as
    // unscripted (when `wymagana`) and gives nothing.
    std::optional<Odpowiedz> wez(std::initializer_list<Rodzaj_Odpowiedzi> pasujace, bool wymagana,
                                 Rodzaj_Komunikatu rodzaj, std::string_view tekst)
    {
        // Only the front answer is looked at, and one that does not fit stays queued. With Tak
        // waiting, an information box passes without an answer and the next question still gets
        // its Tak.
        if (!odpowiedzi.empty()) {
            for (auto r : pasujace) {
                if (odpowiedzi.front().rodzaj == r) {
                    // Moved out before the pop, which destroys the queued element.
                    Odpowiedz o = std::move(odpowiedzi.front());
                    odpowiedzi.pop_front();
                    return o;
                }
            }
        }
        if (wymagana) {
            std::string opis = std::string("Brak zaskryptowanej odpowiedzi na okno (") + nazwa_rodzaju(rodzaj) +
                               "): " + std::string(tekst);
            // Stored before the handler is called, so the report is kept even if the handler
            // throws.
            bledy.push_back(opis);
            if (na_blad)
                na_blad(opis);
        }
        return std::nullopt;
    }
};

namespace {

// Null means real dialogs. It points to the state of the innermost living script.
Skrypt_Komunikatow::Stan* aktywny = nullptr;

// Runs the check of a scripted answer while its box counts as shown.
void w_trakcie(const std::optional<Odpowiedz>& o)
{
    // Runs after the dialog is recorded and its answer removed from the queue, so the check sees
    // the dialog among those shown and may queue further answers or open another dialog.
    if (o && o->w_trakcie)
        o->w_trakcie();
}

QString na_ekran(std::string_view tekst)
{
    // The texts are built with carriage returns; Qt breaks lines on "\n".
    QString s = QString::fromUtf8(tekst.data(), qsizetype(tekst.size()));
    // The pair must be replaced first. The other way round, "a\r\nb" would become two line breaks
    // instead of one.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void pokaz_pudelko(Rodzaj_Komunikatu rodzaj, std::string_view tekst, std::string_view tytul)
{
    if (aktywny) {
        // The text is recorded as given, with its "\r" still in it; only the real box gets
        // converted breaks.
        aktywny->zapisz(rodzaj, tytul, tekst);
        // A box with a single button needs no scripted answer. An Ok at the front is taken, mainly
        // so that its check can run.
        w_trakcie(aktywny->wez({Rodzaj_Odpowiedzi::Ok}, false, rodzaj, tekst));
        return;
    }
    // Information is the fallback icon; ordinary and database errors look the same and differ only
    // in the recorded kind.
    QMessageBox::Icon ikona = QMessageBox::Information;
    if (rodzaj == Rodzaj_Komunikatu::Ostrzezenie)
        ikona = QMessageBox::Warning;
    else if (rodzaj == Rodzaj_Komunikatu::Blad || rodzaj == Rodzaj_Komunikatu::Blad_Bazy)
        ikona = QMessageBox::Critical;
    QMessageBox box(ikona, q(tytul), na_ekran(tekst), QMessageBox::Ok, QApplication::activeWindow());
    // Texts may carry what a server or a file said; a "<" there is a character, not markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

// ---- What the windows call -----------------------------------------------------------------------

void Pokaz_Informacje(std::string_view tekst, std::string_view tytul)
{
    pokaz_pudelko(Rodzaj_Komunikatu::Informacja, tekst, tytul);
}

void Pokaz_Ostrzezenie(std::string_view tekst, std::string_view tytul)
{
    pokaz_pudelko(Rodzaj_Komunikatu::Ostrzezenie, tekst, tytul);
}

void Pokaz_Blad(std::string_view tekst, std::string_view tytul)
{
    pokaz_pudelko(Rodzaj_Komunikatu::Blad, tekst, tytul);
}

void Pokaz_Blad_Bazy(std::string_view komunikat_silnika, std::string_view tytul)
{
    pokaz_pudelko(Rodzaj_Komunikatu::Blad_Bazy, komunikat_silnika, tytul);
}

void Pokaz_Blad_Bazy(const std::exception& blad, std::string_view tytul)
{
    // The explicit view selects the text overload, which does the showing.
    Pokaz_Blad_Bazy(std::string_view(blad.what()), tytul);
}

bool Zapytaj(std::string_view tekst, std::string_view tytul, Domyslny_Przycisk domyslny)
{
    if (aktywny) {
        aktywny->zapisz(Rodzaj_Komunikatu::Pytanie, tytul, tekst);
        // The default button has no effect on a scripted answer, so it is recorded for the test to
        // inspect.
        aktywny->domyslne.push_back(domyslny);
        auto o = aktywny->wez({Rodzaj_Odpowiedzi::Tak, Rodzaj_Odpowiedzi::Nie}, true, Rodzaj_Komunikatu::Pytanie, tekst);
        w_trakcie(o);
        // A missing answer counts as "no", so an unscripted question never confirms anything.
        return o && o->rodzaj == Rodzaj_Odpowiedzi::Tak;
    }
    QMessageBox box(QMessageBox::Question, q(tytul), na_ekran(tekst), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(domyslny == Domyslny_Przycisk::Nie ? QMessageBox::No : QMessageBox::Yes);
    // Esc and closing the box mean "no" even when Yes is the default button.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Odpowiedz_Pytania Zapytaj_Z_Anulowaniem(std::string_view tekst, std::string_view tytul)
{
    if (aktywny) {
        aktywny->zapisz(Rodzaj_Komunikatu::Pytanie, tytul, tekst);
        // The default is fixed to Yes here, and is recorded so that each question adds one entry.
        aktywny->domyslne.push_back(Domyslny_Przycisk::Tak);
        auto o = aktywny->wez({Rodzaj_Odpowiedzi::Tak, Rodzaj_Odpowiedzi::Nie, Rodzaj_Odpowiedzi::Anuluj}, true,
                              Rodzaj_Komunikatu::Pytanie, tekst);
        w_trakcie(o);
        // The empty case must be tested before the answer is read; it counts as cancel, as Esc
        // does in the real box.
        if (!o || o->rodzaj == Rodzaj_Odpowiedzi::Anuluj)
            return Odpowiedz_Pytania::Anuluj;
        return o->rodzaj == Rodzaj_Odpowiedzi::Tak ? Odpowiedz_Pytania::Tak : Odpowiedz_Pytania::Nie;
    }
    QMessageBox box(QMessageBox::Question, q(tytul), na_ekran(tekst),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return Odpowiedz_Pytania::Tak;
    case QMessageBox::No: return Odpowiedz_Pytania::Nie;
    // Covers Cancel and Esc, which is mapped to Cancel above.
    default: return Odpowiedz_Pytania::Anuluj;
    }
}

Odpowiedz_Okna Pokaz_Okno(std::string_view tytul, std::string_view tekst, Ikona_Okna ikona,
                          Przyciski_Okna przyciski, QWidget* wlasciciel)
{
    // The answer Esc gives, and a scripted run gives when no fitting answer was queued.
    const Odpowiedz_Okna ucieczka = przyciski == Przyciski_Okna::Ok       ? Odpowiedz_Okna::Ok
                                    : przyciski == Przyciski_Okna::Tak_Nie ? Odpowiedz_Okna::Nie
                                                                           : Odpowiedz_Okna::Anuluj;
    if (aktywny) {
        aktywny->zapisz(Rodzaj_Komunikatu::Okno_Ogolne, tytul, tekst);
        // Keeps the icon and the button set too, which the common record has no room for.
        aktywny->okna_ogolne.push_back({std::string(tytul), std::string(tekst), ikona, przyciski});
        std::optional<Odpowiedz> o;
        // The set of buttons decides which answers fit. A choice between two must be scripted,
        // while a lone OK may pass without an answer.
        switch (przyciski) {
        case Przyciski_Okna::Ok:
            o = aktywny->wez({Rodzaj_Odpowiedzi::Ok}, false, Rodzaj_Komunikatu::Okno_Ogolne, tekst);
            break;
        case Przyciski_Okna::Ponow_Anuluj:
            o = aktywny->wez({Rodzaj_Odpowiedzi::Ponow, Rodzaj_Odpowiedzi::Anuluj}, true,
                             Rodzaj_Komunikatu::Okno_Ogolne, tekst);
            break;
        case Przyciski_Okna::Tak_Nie:
            o = aktywny->wez({Rodzaj_Odpowiedzi::Tak, Rodzaj_Odpowiedzi::Nie}, true,
                             Rodzaj_Komunikatu::Okno_Ogolne, tekst);
            break;
        }
        w_trakcie(o);
        if (!o)
            return ucieczka;
        // The answer was already limited to the buttons of this box, so the default branch is
        // reached only for Ok.
        switch (o->rodzaj) {
        case Rodzaj_Odpowiedzi::Ponow: return Odpowiedz_Okna::Ponow;
        case Rodzaj_Odpowiedzi::Anuluj: return Odpowiedz_Okna::Anuluj;
        case Rodzaj_Odpowiedzi::Tak: return Odpowiedz_Okna::Tak;
        case Rodzaj_Odpowiedzi::Nie: return Odpowiedz_Okna::Nie;
        default: return Odpowiedz_Okna::Ok;
        }
    }
    QMessageBox::Icon ik = QMessageBox::NoIcon;
    switch (ikona) {
    case Ikona_Okna::Brak: ik = QMessageBox::NoIcon; break;
    case Ikona_Okna::Blad: ik = QMessageBox::Critical; break;
    case Ikona_Okna::Ostrzezenie: ik = QMessageBox::Warning; break;
    case Ikona_Okna::Informacja: ik = QMessageBox::Information; break;
    case Ikona_Okna::Pytanie: ik = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    // Must agree with `ucieczka` for each button set, or Esc would mean one thing on screen and
    // another in a script.
    QMessageBox::StandardButton esc = QMessageBox::Ok;
    if (przyciski == Przyciski_Okna::Ponow_Anuluj) {
        b = QMessageBox::Retry | QMessageBox::Cancel;
        esc = QMessageBox::Cancel;
    } else if (przyciski == Przyciski_Okna::Tak_Nie) {
        b = QMessageBox::Yes | QMessageBox::No;
        esc = QMessageBox::No;
    }
    // An owner given by the caller wins over the active window.
    QMessageBox box(ik, q(tytul), na_ekran(tekst), b, wlasciciel ? wlasciciel : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(esc);
    switch (box.exec()) {
    case QMessageBox::Retry: return Odpowiedz_Okna::Ponow;
    case QMessageBox::Cancel: return Odpowiedz_Okna::Anuluj;
    case QMessageBox::Yes: return Odpowiedz_Okna::Tak;
    case QMessageBox::No: return Odpowiedz_Okna::Nie;
    case QMessageBox::Ok: return Odpowiedz_Okna::Ok;
    default: return ucieczka;
    }
}

std::optional<Dane_Logowania> Zapytaj_O_Logowanie(std::string_view baza, std::string_view uzytkownik)
{
    if (aktywny) {
        // The database goes in as the title and the offered name as the text. The scripted
        // password is not recorded.
        aktywny->zapisz(Rodzaj_Komunikatu::Logowanie, baza, uzytkownik);
        auto o = aktywny->wez({Rodzaj_Odpowiedzi::Zaloguj, Rodzaj_Odpowiedzi::Anuluj_Logowanie}, true,
                              Rodzaj_Komunikatu::Logowanie, uzytkownik);
        w_trakcie(o);
        // Cancelling and a missing answer give the same empty result.
        if (!o || o->rodzaj != Rodzaj_Odpowiedzi::Zaloguj)
            return std::nullopt;
        return o->logowanie;
    }
    Okno_Logowania okno(q(baza), q(uzytkownik), QApplication::activeWindow());
    if (okno.exec() != QDialog::Accepted)
        return std::nullopt;
    return okno.Dane();
}

std::optional<Dane_Logowania> Zapytaj_O_Logowanie_Administratora(std::string_view baza, std::string_view uzytkownik)
{
    if (aktywny) {
        // Takes the same answers as the ordinary login; the two are told apart by the recorded
        // kind alone, so the order of the queued logins matters.
        aktywny->zapisz(Rodzaj_Komunikatu::Logowanie_Administratora, baza, uzytkownik);
        auto o = aktywny->wez({Rodzaj_Odpowiedzi::Zaloguj, Rodzaj_Odpowiedzi::Anuluj_Logowanie}, true,
                              Rodzaj_Komunikatu::Logowanie_Administratora, uzytkownik);
        w_trakcie(o);
        if (!o || o->rodzaj != Rodzaj_Odpowiedzi::Zaloguj)
            return std::nullopt;
        return o->logowanie;
    }
    Okno_Logowania_Administratora okno(q(baza), q(uzytkownik), QApplication::activeWindow());
    if (okno.exec() != QDialog::Accepted)
        return std::nullopt;
    return okno.Dane();
}

namespace {

// "*.bmp" as "*.[bB][mM][pP]": the dialog matches patterns with regard to case on this system.
QString bez_wielkosci_liter(const std::string& filtr)
{
    const QString f = q(filtr);
    // The last pair of parentheses is used, so a description may have its own: in "Obrazy (stare)
    // (*.bmp)" only "*.bmp" is changed.
    const auto otwarcie = f.lastIndexOf(QLatin1Char('('));
    const auto zamkniecie = f.lastIndexOf(QLatin1Char(')'));
    // A filter without a proper pair of parentheses is passed on unchanged.
    if (otwarcie < 0 || zamkniecie < otwarcie)
        return f;
    QString wzorce;
    for (QChar c : f.mid(otwarcie + 1, zamkniecie - otwarcie - 1)) {
        // Characters without two cases are copied: "*.jp2" becomes "*.[jJ][pP]2".
        if (c.isLetter() && c.toLower() != c.toUpper())
            wzorce += QStringLiteral("[%1%2]").arg(c.toLower()).arg(c.toUpper());
        else
            wzorce += c;
    }
    return f.left(otwarcie + 1) + wzorce + f.mid(zamkniecie);
}

// A chosen name without an extension gets the default one, as the dialog's default suffix does.
std::string z_rozszerzeniem(std::string sciezka, std::string_view rozszerzenie)
{
    if (rozszerzenie.empty() || sciezka.empty())
        return sciezka;
    const auto ukosnik = sciezka.find_last_of('/');
    const auto kropka = sciezka.find_last_of('.');
    // A dot counts only after the last "/". With "txt", "/a.b/plik" becomes "/a.b/plik.txt", while
    // "/a/plik.csv" keeps its own extension.
    if (kropka == std::string::npos || (ukosnik != std::string::npos && kropka < ukosnik))
        sciezka += "." + std::string(rozszerzenie);
    return sciezka;
}

// The common body of the three file choices. `rodzaj` selects opening or saving as well as the
// recorded kind, and an empty `rozszerzenie` means that nothing is added to the name.
std::optional<std::string> wybierz_plik(Rodzaj_Komunikatu rodzaj, std::string_view tytul, std::string_view folder,
                                        const std::vector<std::string>& filtry, std::string_view rozszerzenie = {},
                                        QWidget* wlasciciel = nullptr)
{
    if (aktywny) {
        // The starting folder or name is recorded as the text of the dialog.
        aktywny->zapisz(rodzaj, tytul, folder);
        auto o = aktywny->wez({Rodzaj_Odpowiedzi::Plik, Rodzaj_Odpowiedzi::Anuluj_Plik}, true, rodzaj, tytul);
        w_trakcie(o);
        if (!o || o->rodzaj != Rodzaj_Odpowiedzi::Plik)
            return std::nullopt;
        // The scripted path gets the same default extension as a path chosen on screen.
        return z_rozszerzeniem(o->plik, rozszerzenie);
    }
    QFileDialog okno(wlasciciel ? wlasciciel : QApplication::activeWindow(), q(tytul), q(folder));
    if (!rozszerzenie.empty())
        okno.setDefaultSuffix(q(rozszerzenie));
    QStringList lista;
    for (const auto& f : filtry)
        lista << bez_wielkosci_liter(f);
    okno.setNameFilters(lista);
    // Opening accepts only an existing file; saving also accepts a new name.
    if (rodzaj == Rodzaj_Komunikatu::Wybor_Pliku_Otwarcia) {
        okno.setAcceptMode(QFileDialog::AcceptOpen);
        okno.setFileMode(QFileDialog::ExistingFile);
    } else {
        okno.setAcceptMode(QFileDialog::AcceptSave);
        okno.setFileMode(QFileDialog::AnyFile);
    }
    // The test for an empty list guards front() below, which needs at least one element.
    if (okno.exec() != QDialog::Accepted || okno.selectedFiles().isEmpty())
        return std::nullopt;
    return z_rozszerzeniem(okno.selectedFiles().front().toStdString(), rozszerzenie);
}

}  // namespace

std::optional<std::string> Wybierz_Plik_Do_Otwarcia(std::string_view tytul, std::string_view folder,
                                                    const std::vector<std::string>& filtry)
{
    return wybierz_plik(Rodzaj_Komunikatu::Wybor_Pliku_Otwarcia, tytul, folder, filtry);
}

std::optional<std::string> Wybierz_Plik_Do_Zapisu(std::string_view tytul, std::string_view folder,
                                                  const std::vector<std::string>& filtry)
{
    // No extension is passed, so the name comes back without an added one.
    return wybierz_plik(Rodzaj_Komunikatu::Wybor_Pliku_Zapisu, tytul, folder, filtry);
}

std::optional<std::string> Wybierz_Plik_Do_Zapisu(std::string_view tytul, std::string_view nazwa_poczatkowa,
                                                  const std::vector<std::string>& filtry,
                                                  std::string_view rozszerzenie, QWidget* wlasciciel)
{
    // The starting name takes the place of the folder, so a script finds it in the recorded text.
    return wybierz_plik(Rodzaj_Komunikatu::Wybor_Pliku_Zapisu, tytul, nazwa_poczatkowa, filtry, rozszerzenie,
                        wlasciciel);
}

std::optional<Dane_Administratora> Zapytaj_O_Administratora(std::string_view baza)
{
    // One loop for both sources: a refused entry is explained and the dialog asked again,
    // keeping what was typed, until the data pass or the operator cancels.
    std::optional<Okno_Pierwszego_Administratora> okno;
    // Built once, before the loop; a window made anew in each round would lose the typed fields. A
    // scripted run creates none.
    if (!aktywny)
        okno.emplace(q(baza), QApplication::activeWindow());
    for (;;) {
        Dane_Administratora dane;
        if (aktywny) {
            aktywny->zapisz(Rodzaj_Komunikatu::Pierwszy_Administrator, baza, "");
            auto o = aktywny->wez({Rodzaj_Odpowiedzi::Administrator, Rodzaj_Odpowiedzi::Anuluj_Administratora}, true,
                                  Rodzaj_Komunikatu::Pierwszy_Administrator, baza);
            w_trakcie(o);
            // Also ends the loop when the script has run out, so a refused entry cannot repeat for
            // ever.
            if (!o || o->rodzaj != Rodzaj_Odpowiedzi::Administrator)
                return std::nullopt;
            dane = o->administrator;
        } else {
            if (okno->exec() != QDialog::Accepted)
                return std::nullopt;
            dane = okno->Dane();
        }
        const std::string odmowa = Sprawdz_Dane_Administratora(dane);
        if (odmowa.empty())
            return dane;
        // To script a refusal followed by success, queue two administrator answers; an Ok for this
        // warning may stand between them.
        Pokaz_Ostrzezenie(odmowa, "Pierwszy administrator");
    }
}

// Gives an empty string when the data pass, otherwise the message for the first rule broken: name
// missing, name malformed, password empty, passwords different.
std::string Sprawdz_Dane_Administratora(const Dane_Administratora& dane)
{
    // The name goes into the account's DDL as a plain identifier: a letter first, then ASCII
    // letters, digits, "_" or "$" (the rule the administration tool applies to login names).
    const std::string& n = dane.login;
    // The empty test comes first so that n[0] is read only when there is one. The cast is needed
    // because isalpha is undefined for negative char values.
    bool zwykla = !n.empty() && n.size() <= 31 && std::isalpha(static_cast<unsigned char>(n[0]));
    for (char c : n) {
        const auto u = static_cast<unsigned char>(c);
        // The limit of 0x80 keeps out letters that a single-byte locale would accept. "jan_2"
        // passes, while "2jan" already failed on its first character.
        zwykla = zwykla && u < 0x80 && (std::isalnum(u) || c == '_' || c == '$');
    }
    // Must come before the general test: an empty name fails that one too and would get the wrong
    // message.
    if (n.empty())
        return "Podaj nazwę użytkownika ... !!!";
    if (!zwykla)
        return "Nazwa użytkownika może zawierać tylko litery, cyfry oraz znaki _ i $ (zaczyna się literą, "
               "najwyżej 31 znaków) ... !!!";
    if (dane.haslo.empty())
        return "Hasło nie może być puste ... !!!";
    if (dane.haslo != dane.haslo_powtorzone)
        return "Powtórzone hasło różni się od hasła ... spróbuj jeszcze raz ... !!!";
    return {};
}

void Odtworz_Dzwiek(std::string_view plik)
{
    // No look at `aktywny` is needed, since a living script silences and records sounds through
    // its `cisza` member.
    platform::os::play_sound(plik);
}

// ---- Test mode -----------------------------------------------------------------------------------

Skrypt_Komunikatow::Skrypt_Komunikatow(Obsluga_Bledu na_blad) : stan_(new Stan), poprzedni_(aktywny)
{
    // The previous script was saved in the initializer list, before the global pointer is changed
    // below.
    stan_->na_blad = std::move(na_blad);
    aktywny = stan_;
}

Skrypt_Komunikatow::~Skrypt_Komunikatow()
{
    // The pointer is put back before the state is freed, so it never refers to deleted memory.
    aktywny = poprzedni_;
    delete stan_;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Ok(Sprawdzenie s)
{
    // Answers are queued in the order of the calls, which must be the order in which the dialogs
    // appear. Returning the script lets the calls be chained.
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Ok, {}, {}, std::move(s)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Tak(Sprawdzenie s)
{
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Tak, {}, {}, std::move(s)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Nie(Sprawdzenie s)
{
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Nie, {}, {}, std::move(s)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Anuluj(Sprawdzenie s)
{
    // Fits questions with a cancel button and retry boxes. Logins, the administrator form and file
    // choices have cancel methods of their own.
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Anuluj, {}, {}, std::move(s)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Ponow(Sprawdzenie s)
{
    // Fits only Pokaz_Okno with the retry and cancel buttons.
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Ponow, {}, {}, std::move(s)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Zaloguj(std::string uzytkownik, std::string haslo, Sprawdzenie s)
{
    // Serves both the ordinary and the administrator's login.
    stan_->odpowiedzi.push_back(
        {Rodzaj_Odpowiedzi::Zaloguj, {std::move(uzytkownik), std::move(haslo)}, {}, std::move(s)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Wybierz_Plik(std::string sciezka, Sprawdzenie s)
{
    // The path is not checked for existence, and a save dialog with a default extension may still
    // add it.
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Plik, {}, {}, std::move(s), std::move(sciezka)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Anuluj_Wybor_Pliku(Sprawdzenie s)
{
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Anuluj_Plik, {}, {}, std::move(s)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Anuluj_Logowanie(Sprawdzenie s)
{
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Anuluj_Logowanie, {}, {}, std::move(s)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Utworz_Administratora(Dane_Administratora dane, Sprawdzenie s)
{
    // The data go through the same checks as typed ones, so refused entries can be scripted too.
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Administrator, {}, std::move(dane), std::move(s)});
    return *this;
}

Skrypt_Komunikatow& Skrypt_Komunikatow::Anuluj_Administratora(Sprawdzenie s)
{
    stan_->odpowiedzi.push_back({Rodzaj_Odpowiedzi::Anuluj_Administratora, {}, {}, std::move(s)});
    return *this;
}

const std::vector<Pokazany_Komunikat>& Skrypt_Komunikatow::Pokazane() const
{
    // A reference to the live list: later dialogs add to it, which may invalidate references to
    // its elements.
    return stan_->pokazane;
}

const std::vector<std::string>& Skrypt_Komunikatow::Dzwieki() const
{
    const auto wszystkie = stan_->cisza.played();
    // Skips the sounds before the mark: with a mark of 2 and five played, the last three are
    // given. The min keeps the start within the list. Each call overwrites what an earlier
    // returned reference shows.
    stan_->dzwieki.assign(wszystkie.begin() + std::ptrdiff_t(std::min(stan_->dzwieki_od, wszystkie.size())),
                          wszystkie.end());
    return stan_->dzwieki;
}

std::vector<std::string> Skrypt_Komunikatow::Teksty() const
{
    // A copy, so it stays as it was when more dialogs are shown or the record is cleared.
    std::vector<std::string> t;
    for (const auto& p : stan_->pokazane)
        t.push_back(p.tekst);
    return t;
}

const std::vector<Skrypt_Komunikatow::Okno_Ogolne>& Skrypt_Komunikatow::Okna_Ogolne() const
{
    return stan_->okna_ogolne;
}

const std::vector<Domyslny_Przycisk>& Skrypt_Komunikatow::Domyslne_Przyciski() const
{
    return stan_->domyslne;
}

// Clears only what was shown. Queued answers and collected errors stay, so a test can start a new
// stage without losing either.
void Skrypt_Komunikatow::Wyczysc_Pokazane()
{
    stan_->pokazane.clear();
    stan_->domyslne.clear();
    stan_->okna_ogolne.clear();
    // The sounds are recorded by the platform layer, so the mark is moved to their present end
    // instead of emptying the list.
    stan_->dzwieki_od = stan_->cisza.played().size();
}

std::size_t Skrypt_Komunikatow::Pozostale_Odpowiedzi() const
{
    // Above zero at the end of a test means that some scripted answer was never taken, for example
    // because its dialog did not appear.
    return stan_->odpowiedzi.size();
}

const std::vector<std::string>& Skrypt_Komunikatow::Bledy() const
{
    // One text for each dialog that needed an answer and found none fitting at the front, whether
    // or not a handler was given.
    return stan_->bledy;
}

}  // namespace core
