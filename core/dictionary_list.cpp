/*
 * Keeps one database table as an in-memory list and carries out its editing, deletion, printing
 * and export. Wstaw only starts a pending row in memory; Edytuj then shows an editor, which calls
 * Zapisz or Anuluj, and afterwards reloads the list and finds the right row again. Zapisz and
 * Edytuj communicate through zapisano_, Nowa_Pozycja and Klucz_Nowej_Pozycji. Loads, saves and
 * deletions each run in a transaction of their own, so none stays open while the operator types.
 * The log is written only after a commit.
 */
#include "core/dictionary_list.h"

#include "core/data_module.h"
#include "core/dataset_export.h"
#include "core/grid_export.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "platform/memtable/db_fill.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace db = platform::db;
namespace mt = platform::memtable;
namespace txt = platform::text;

namespace core {
namespace {

constexpr const char* Indeks_Klucza = "KLUCZ";

// The text of a value as the editor shows it.
std::string Tekst_Wartosci(const mt::Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v))
        return txt::trim_right(*s);
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (const auto* m = std::get_if<platform::Money>(&v))
        return mt::plain_amount_text(*m);
    if (const auto* d = std::get_if<double>(&v))
        return mt::floating_plain_text(*d);
    if (const auto* d = std::get_if<QDate>(&v))
        return mt::date_text(*d);
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? "T" : "N";
    return {};
}

// What the operator typed, as the column's value; empty optional after showing why it cannot be.
std::optional<mt::Value> Wartosc_Z_Tekstu(const Kolumna_Slownika& k, const std::string& wpisany)
{
    // Two kinds of empty leave this function. An empty optional means the text was refused and the
    // operator has been told; an optional holding an empty mt::Value means a valid null. Blank
    // text in a text column is neither: it becomes an empty string.
    switch (k.typ) {
    case mt::Type::Text: {
        std::string t = txt::trim_right(wpisany);
        // Upper-casing comes before the cut, so the width limits the text in its final form: with
        // width 3, "abcd" becomes "ABC".
        if (k.wielkie_litery)
            t = txt::upper(t);
        if (k.szerokosc > 0)
            t = txt::cut(t, std::size_t(k.szerokosc));
        return mt::Value(std::move(t));
    }
    case mt::Type::Integer: {
        const std::string t = txt::trim(wpisany);
        if (t.empty())
            return mt::Value();
        std::int64_t n = 0;
        // std::from_chars does not accept a leading plus, so it is stepped over: "+12" is read
        // from the "1". A text such as "12a" parses as 12 but stops before the end, which the
        // check on koniec refuses.
        const char* poczatek = t.data() + (t[0] == '+' ? 1 : 0);
        const auto [koniec, blad] = std::from_chars(poczatek, t.data() + t.size(), n);
        // The database column is a 32-bit integer: a bigger number is no value for it either.
        if (blad != std::errc() || koniec != t.data() + t.size() || n < INT32_MIN || n > INT32_MAX) {
            Pokaz_Informacje(Komunikat_Liczby_Calkowitej(k.etykieta));
            return std::nullopt;
        }
        return mt::Value(n);
    }
    case mt::Type::Money: {
        // The typed form: "1 234,50", "-7.5"; empty is null.
        const std::string t = txt::trim(wpisany);
        if (t.empty())
            return mt::Value();
        const auto kwota = platform::Money::parse_typed(t);
        if (!kwota) {
            Pokaz_Informacje(Komunikat_Kwoty(k.etykieta));
            return std::nullopt;
        }
        return mt::Value(*kwota);
    }
    case mt::Type::Date: {
        // yyyy-mm-dd; empty is null.
        const std::string t = txt::trim(wpisany);
        if (t.empty())
            return mt::Value();
        const QDate d = QDate::fromString(QString::fromStdString(t), QStringLiteral("yyyy-MM-dd"));
        // Both tests are needed: the first refuses days that do not exist, such as 2023-02-30, and
        // the second holds the text to ten characters.
        if (!d.isValid() || t.size() != 10) {
            Pokaz_Informacje(Komunikat_Daty(k.etykieta));
            return std::nullopt;
        }
        return mt::Value(d);
    }
    default:
        // The dictionaries of this pattern edit texts, integers, amounts and dates; the first
        // editor of another kind of column adds its conversion (and its message) here.
        throw std::logic_error("Edytor słownika: kolumna " + k.nazwa + " nieobsługiwanego typu");
    }
}

// Booleans are bound as the letters T and N, matching what Tekst_Wartosci shows. A null value
// matches none of the branches and becomes an empty parameter.
db::Param Do_Parametru(const mt::Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v))
        return db::Param(*s);
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return db::Param(static_cast<long long>(*i));
    if (const auto* m = std::get_if<platform::Money>(&v))
        return db::Param(*m);
    if (const auto* d = std::get_if<double>(&v))
        return db::Param(*d);
    if (const auto* d = std::get_if<QDate>(&v))
        return db::Param(*d);
    if (const auto* b = std::get_if<bool>(&v))
        return db::Param(*b ? "T" : "N");
    return db::Param();
}

// Texts compare without their padding blanks (CHAR columns come back padded).
bool Rowne(const mt::Value& a, const mt::Value& b)
{
    const auto* s = std::get_if<std::string>(&a);
    const auto* t = std::get_if<std::string>(&b);
    if (s && t)
        return txt::trim_right(*s) == txt::trim_right(*t);
    // A null and a blank text count as equal, because the editor shows both as an empty edit.
    // Without this, saving an untouched row would turn its nulls into empty strings. For other
    // types a null still differs from 0.
    if (s && mt::is_null(b))
        return txt::trim_right(*s).empty();
    if (t && mt::is_null(a))
        return txt::trim_right(*t).empty();
    return a == b;
}

// For the key columns ROK and KONTO this gives " where ROK = ? and KONTO = ?". Callers must bind
// the key values in the same order as the names.
std::string Warunek_Klucza(const std::vector<std::string>& klucz)
{
    std::string w;
    for (const auto& k : klucz)
        w += (w.empty() ? " where " : " and ") + k + " = ?";
    return w;
}

}  // namespace

std::string Komunikat_Ksiag_Zamknietych(std::string_view d2)
{
    return "Uwaga , Program Ksiegowy MOXO został zamknięty w dniu " + txt::trim(d2) + "\rBrak możliwości zapisu !!!";
}

std::string Komunikat_Liczby_Calkowitej(std::string_view etykieta)
{
    return "Pole " + std::string(etykieta) + " musi być liczbą całkowitą !!! ...";
}

std::string Komunikat_Kwoty(std::string_view etykieta)
{
    return "Pole " + std::string(etykieta) + " musi być kwotą !!! ...";
}

std::string Komunikat_Daty(std::string_view etykieta)
{
    return "Pole " + std::string(etykieta) + " musi być datą rrrr-mm-dd !!! ...";
}

std::string Komunikat_Zakresu(std::string_view etykieta, long long od, long long do_)
{
    return "Pole " + std::string(etykieta) + " musi mieć wartość od " + std::to_string(od) + " do " +
           std::to_string(do_) + " !!! ...";
}

// The description is moved into opis_ and the members after it are built from opis_, not from the
// parameter. Members are initialised in the order of their declaration, so opis_ has to stay
// declared ahead of them.
Lista_Slownika::Lista_Slownika(TDataModule1& dm, Opis_Slownika opis)
    : dm_(dm), opis_(std::move(opis)), tabela_(opis_.Kolumny_Tabeli()), zapytanie_(opis_.zapytanie),
      klucz_(opis_.Kolumny_Klucza())
{
    // Bookmarks find a row again by its key after every reopening.
    if (!klucz_.empty())
        tabela_.add_index(Indeks_Klucza, klucz_, true);
}

Lista_Slownika::~Lista_Slownika() = default;

// ---- Opening ---------------------------------------------------------------------------------------

bool Lista_Slownika::Otworz()
{
    // The query is settled once per opening and kept, so Odswiez and the reloads after editing or
    // deletion repeat the same filter. A hook that returns nothing leaves the description's query
    // in force.
    zapytanie_ = opis_.zapytanie;
    if (opis_.haki.zapytanie)
        if (auto z = opis_.haki.zapytanie(dm_.Stan()))
            zapytanie_ = std::move(*z);
    return Wczytaj(false);
}

bool Lista_Slownika::Odswiez()
{
    return Wczytaj(true);
}

bool Lista_Slownika::Wczytaj(bool zachowaj_pozycje)
{
    try {
        db::Transaction tr(dm_.IBDatabase1());
        db::Params p(zapytanie_.parametry.begin(), zapytanie_.parametry.end());
        auto wiersze = tr.query(zapytanie_.sql, p);
        mt::load(tabela_, wiersze, {.keep_position = zachowaj_pozycje});
        wiersze.close();
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        // load() leaves the table empty: no partial list is ever shown as the whole one.
        tabela_.clear();
        Pokaz_Blad_Bazy(e);
        return false;
    }
}

// ---- Books-closed rule -------------------------------------------------------------------------------

bool Lista_Slownika::Ksiegi_Zamkniete() const
{
    // Any non-blank text in Setup.d2 closes the books. A dictionary whose description turns
    // ksiegi_zamkniete off is not bound by it.
    return opis_.ksiegi_zamkniete && !txt::trim(dm_.Stan().Setup.d2).empty();
}

bool Lista_Slownika::Odmowa_Ksiag() const
{
    if (!Ksiegi_Zamkniete())
        return false;
    Pokaz_Informacje(Komunikat_Ksiag_Zamknietych(dm_.Stan().Setup.d2));
    return true;
}

// ---- Insert and the editor ------------------------------------------------------------------------

bool Lista_Slownika::Oczekuje() const
{
    return tabela_.state() == mt::State::Insert;
}

void Lista_Slownika::Wstaw()
{
    // A second Insert while a row is already pending must not overwrite the remembered place,
    // since the current row is then the pending one, which vanishes at the next reload.
    if (!Oczekuje()) {
        przed_wstawieniem_ = tabela_.bookmark();
        pozycja_przed_wstawieniem_ = tabela_.position();
    }
    Nowa_Pozycja = true;
    tabela_.insert();
    if (opis_.haki.nowa_pozycja) {
        Wartosci nowa;
        opis_.haki.nowa_pozycja(nowa);
        // The hook's texts take the same conversion as typed ones. A text that does not convert
        // shows its message and its column is not set; a name outside the description makes
        // Kolumna throw.
        for (const auto& [kolumna, tekst] : nowa)
            if (auto v = Wartosc_Z_Tekstu(opis_.Kolumna(kolumna), tekst))
                tabela_.set(kolumna, std::move(*v));
    }
}

void Lista_Slownika::Cofnij()
{
    // The pending row exists only in memory until Zapisz inserts it, so dropping it needs no
    // database work.
    if (Oczekuje())
        tabela_.cancel();
    Nowa_Pozycja = false;
}

Wartosci Lista_Slownika::Wartosci_Biezace() const
{
    Wartosci w;
    // Without a current row the map is empty, and an editor built from it starts with blank edits.
    if (tabela_.position() < 0)
        return w;
    for (const auto& k : opis_.kolumny)
        w[k.nazwa] = Tekst_Wartosci(tabela_.get(k.nazwa));
    return w;
}

// Works in a fixed order: refusals that close the editor, checks that leave it open, one
// transaction, then the notes for Edytuj and the log. The in-memory table is not changed here; the
// result appears when Edytuj reloads. Zamknij means that retyping cannot help, Popraw that the
// operator may correct the text and try again.
Wynik_Zapisu Lista_Slownika::Zapisz(const Wartosci& wpisane)
{
    if (Odmowa_Ksiag())
        return Wynik_Zapisu::Zamknij;
    if (tabela_.position() < 0)
        return Wynik_Zapisu::Zamknij;
    const bool nowa = Oczekuje();

    // Only the first key column is tested for emptiness. If the caller passed no text for it, the
    // value already in the row is tested instead.
    if (!opis_.komunikat_pustego_klucza.empty() && !klucz_.empty()) {
        const auto it = wpisane.find(klucz_.front());
        const std::string klucz = it != wpisane.end() ? it->second : Tekst_Wartosci(tabela_.get(klucz_.front()));
        if (txt::trim(klucz).empty()) {
            Pokaz_Informacje(opis_.komunikat_pustego_klucza);
            return Wynik_Zapisu::Popraw;
        }
    }

    // The row as it stands, then what the editor changed.
    std::vector<mt::Value> stary, nowy;
    for (const auto& k : opis_.kolumny)
        stary.push_back(tabela_.get(k.nazwa));
    nowy = stary;
    for (std::size_t i = 0; i < opis_.kolumny.size(); ++i) {
        const auto& k = opis_.kolumny[i];
        const auto it = wpisane.find(k.nazwa);
        // Columns without a label or marked read-only keep the value they have. This matters for
        // Zapisz_Oczekujaca, which passes the texts of the whole row: hidden columns are not
        // converted to text and back, and types Wartosc_Z_Tekstu does not handle stay away from
        // it.
        if (it == wpisane.end() || k.etykieta.empty() || k.tylko_odczyt)
            continue;
        auto v = Wartosc_Z_Tekstu(k, it->second);
        if (!v)
            return Wynik_Zapisu::Popraw;
        nowy[i] = std::move(*v);
    }
    // The check, the key copy and the log get texts trimmed at both ends, while the database gets
    // the values in nowy, where a text keeps its leading blanks.
    const Wartosci zapisane = Do_Logu(nowy);
    if (opis_.haki.sprawdz) {
        const std::string odmowa = opis_.haki.sprawdz(zapisane, nowa);
        if (!odmowa.empty()) {
            Pokaz_Informacje(odmowa);
            return Wynik_Zapisu::Popraw;
        }
    }

    bool zmieniono = false;
    try {
        db::Transaction tr(dm_.IBDatabase1());
        if (nowa) {
            // Names and question marks grow together with the parameters. With three columns of
            // which the second is null, the statement names two columns and has "?, ?". An empty
            // string is not a null and is written.
            std::string kolumny, znaki;
            db::Params p;
            for (std::size_t i = 0; i < opis_.kolumny.size(); ++i) {
                if (mt::is_null(nowy[i]))
                    continue;  // the database's default or generator fills it
                kolumny += (kolumny.empty() ? "" : ", ") + opis_.kolumny[i].nazwa;
                znaki += znaki.empty() ? "?" : ", ?";
                p.push_back(Do_Parametru(nowy[i]));
            }
            tr.execute("insert into " + opis_.tabela + " (" + kolumny + ") values (" + znaki + ")", p);
            zmieniono = true;
        } else {
            std::string ustaw;
            db::Params p;
            // Only changed columns enter the update, so a change another operator made meanwhile
            // to a different column of this row is not overwritten.
            for (std::size_t i = 0; i < opis_.kolumny.size(); ++i) {
                if (Rowne(stary[i], nowy[i]))
                    continue;
                ustaw += (ustaw.empty() ? "" : ", ") + opis_.kolumny[i].nazwa + " = ?";
                p.push_back(Do_Parametru(nowy[i]));
            }
            // The key is read from the loaded row, not from nowy: when the operator changes a key
            // from 100 to 200, the row must still be found under 100.
            db::Params klucz;
            for (const auto& k : klucz_)
                klucz.push_back(Do_Parametru(tabela_.get(k)));
            bool jest = false;
            if (!ustaw.empty()) {
                // The key values go after the new values because the where clause follows the set
                // clause and parameters are bound by position.
                p.insert(p.end(), klucz.begin(), klucz.end());
                jest = tr.execute("update " + opis_.tabela + " set " + ustaw + Warunek_Klucza(klucz_), p) > 0;
                zmieniono = jest;
            } else {
                // With nothing changed there is no update to count rows for, so a select finds out
                // whether the row still exists. zmieniono stays false and no log line is written.
                auto w = tr.query("select 1 from " + opis_.tabela + Warunek_Klucza(klucz_), klucz);
                jest = w.next();
            }
            if (!jest) {
                tr.rollback();
                Pokaz_Informacje(Komunikat_Pozycja_Usunieta);
                return Wynik_Zapisu::Zamknij;
            }
        }
        tr.commit();
    } catch (const std::exception& e) {
        // Nothing counts as saved after a database error, and Popraw keeps the typed texts on
        // screen for another try.
        Pokaz_Blad_Bazy(e);
        return Wynik_Zapisu::Popraw;
    }

    // Reached only after the commit. Edytuj reads both notes to find the row again, and zapisano_
    // is set even when an existing row needed no change. A new row can write two log lines: the
    // fixed log_dodanie text, then the one built by log_zapis.
    Klucz_Nowej_Pozycji = Klucz_Kopii(zapisane);
    zapisano_ = true;
    if (zmieniono) {
        if (nowa && !opis_.log_dodanie.empty())
            Dopisz_Do_Logu(opis_.log_dodanie);
        if (opis_.log_zapis)
            Dopisz_Do_Logu(opis_.log_zapis(zapisane));
    }
    return Wynik_Zapisu::Zapisano;
}

void Lista_Slownika::Anuluj()
{
    // Clears just the flag, so that Edytuj does not look for a new row. The pending row itself
    // goes with the reload that follows.
    Nowa_Pozycja = false;
}

// The callback has to return only when editing is over, because the reload comes straight after
// it. The place to return to is taken beforehand: the current row, or for a pending insertion the
// row that was current before Wstaw.
void Lista_Slownika::Edytuj(bool z_klawisza, const std::function<void()>& pokaz_edytor)
{
    const bool oczekiwala = Oczekuje();
    const mt::Bookmark powrot = oczekiwala ? przed_wstawieniem_ : tabela_.bookmark();
    const int pozycja = oczekiwala ? pozycja_przed_wstawieniem_ : tabela_.position();
    zapisano_ = false;
    pokaz_edytor();

    // Reopened after every editor, saved or not: an unsaved pending row goes, and what other
    // operators changed meanwhile appears.
    Wczytaj(false);
    // A saved new row is looked for first. After a cancelled or failed insertion, or when the row
    // is not in the list, control falls through to the row remembered from before.
    if (z_klawisza && Nowa_Pozycja) {
        Nowa_Pozycja = false;
        if (zapisano_ && (opis_.haki.pozycja_po_wstawieniu ? opis_.haki.pozycja_po_wstawieniu(tabela_)
                                                            : Ustaw_Na_Kluczu(Klucz_Nowej_Pozycji)))
            return;
    }
    if (powrot.valid() && tabela_.go_to(powrot))
        return;
    // The remembered row is gone or got another key in the editor.
    if (zapisano_ && Ustaw_Na_Kluczu(Klucz_Nowej_Pozycji))
        return;
    // Last resort is the old position held within the list: position 9 with 5 rows left gives 4,
    // and -1 gives 0.
    if (tabela_.count() > 0)
        tabela_.move_to(std::clamp(pozycja, 0, tabela_.count() - 1));
}

void Lista_Slownika::Zapisz_Oczekujaca()
{
    if (!Oczekuje())
        return;
    // Saves the pending row without a window by passing Edytuj a callback that does the editor's
    // work, so reload and positioning stay the same. On any other result than Zapisano the row is
    // given up and the reload removes it.
    Edytuj(true, [this] {
        if (Zapisz(Wartosci_Biezace()) != Wynik_Zapisu::Zapisano)
            Anuluj();
    });
}

bool Lista_Slownika::Ustaw_Na_Kluczu(const std::vector<mt::Value>& klucz)
{
    // A key copy from a hook may have a different number of parts than the key; it then matches no
    // row.
    if (klucz.size() != klucz_.size() || klucz.empty())
        return false;
    for (int w = 0; w < tabela_.count(); ++w) {
        bool zgodny = true;
        for (std::size_t i = 0; i < klucz_.size() && zgodny; ++i) {
            const mt::Value& v = tabela_.value(w, klucz_[i]);
            const auto* s = std::get_if<std::string>(&v);
            const auto* t = std::get_if<std::string>(&klucz[i]);
            // Texts match regardless of case and trailing blanks, so "ab1" finds "AB1  ". Other
            // types must be equal. The first matching row wins.
            zgodny = s && t ? txt::upper(txt::trim_right(*s)) == txt::upper(txt::trim_right(*t)) : v == klucz[i];
        }
        if (zgodny)
            return tabela_.move_to(w);
    }
    return false;
}

std::vector<mt::Value> Lista_Slownika::Klucz_Kopii(const Wartosci& zapisane) const
{
    if (opis_.haki.klucz_kopii)
        return opis_.haki.klucz_kopii(zapisane);
    std::vector<mt::Value> klucz;
    for (const auto& nazwa : klucz_) {
        const auto& k = opis_.Kolumna(nazwa);
        const auto it = zapisane.find(nazwa);
        const std::string tekst = it == zapisane.end() ? std::string() : it->second;
        if (k.typ == mt::Type::Text) {
            klucz.emplace_back(k.szerokosc > 0 ? txt::fit(tekst, std::size_t(k.szerokosc)) : tekst);
        } else {
            // Keys that are not texts are read as integers. An empty text leaves n at 0, which is
            // what a key still to be numbered by the database gives; such dictionaries use the
            // pozycja_po_wstawieniu hook instead.
            std::int64_t n = 0;
            std::from_chars(tekst.data(), tekst.data() + tekst.size(), n);
            klucz.emplace_back(n);
        }
    }
    return klucz;
}

// Values are matched to names by index, so the row must hold one value per described column, in
// the description's order.
Wartosci Lista_Slownika::Do_Logu(const std::vector<mt::Value>& wiersz) const
{
    Wartosci w;
    for (std::size_t i = 0; i < opis_.kolumny.size(); ++i)
        w[opis_.kolumny[i].nazwa] = txt::trim(Tekst_Wartosci(wiersz[i]));
    return w;
}

void Lista_Slownika::Dopisz_Do_Logu(const std::string& tekst) const
{
    // The writer exists from the main window's creation on; every list is opened from there.
    const auto& log = dm_.Stan().Log_Programu;
    if (!log)
        return;
    try {
        log->Dopisz(tekst);
    } catch (const std::exception& e) {
        // The change is committed and stays; the operator learns that its line is missing.
        Pokaz_Blad(e.what());
    }
}

// ---- Deletion ----------------------------------------------------------------------------------

bool Lista_Slownika::Usun()
{
    // A row that is pending or being edited is not deleted; the operator has to finish or cancel
    // it first.
    if (Oczekuje() || tabela_.state() == mt::State::Edit || tabela_.position() < 0)
        return false;
    if (Odmowa_Ksiag())
        return false;
    if (!Zapytaj(opis_.pytanie_usuniecia, opis_.tytul_pytania))
        return false;

    // Copied before the deletion, because the log line is built afterwards from the values the row
    // had.
    std::vector<mt::Value> wiersz;
    for (const auto& k : opis_.kolumny)
        wiersz.push_back(tabela_.get(k.nazwa));
    const int pozycja = tabela_.position();
    std::uint64_t usuniete = 0;
    try {
        db::Transaction tr(dm_.IBDatabase1());
        db::Params klucz;
        for (const auto& k : klucz_)
            klucz.push_back(Do_Parametru(tabela_.get(k)));
        usuniete = tr.execute("delete from " + opis_.tabela + Warunek_Klucza(klucz_), klucz);
        tr.commit();
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        // Shows the list as the database now has it, keeping the position where possible.
        Odswiez();
        return false;
    }
    // A row another operator deleted first is gone all the same, but not by this deletion.
    if (usuniete > 0 && opis_.log_usuniecie)
        Dopisz_Do_Logu(opis_.log_usuniecie(Do_Logu(wiersz)));
    Wczytaj(false);
    // The row that followed the deleted one moves up to its position and becomes current. After
    // deleting the last of five rows, position 4 becomes 3.
    if (tabela_.count() > 0)
        tabela_.move_to(std::min(pozycja, tabela_.count() - 1));
    return usuniete > 0;
}

// ---- Print and exports --------------------------------------------------------------------------------

bool Lista_Slownika::Drukuj(int uklad, const std::optional<Zakres_Wydruku>& zakres, QWidget* rodzic)
{
    if (opis_.wydruki.empty())
        return false;
    // A layout number out of range falls back to the default, which must itself be a valid index
    // into wydruki.
    if (uklad < 0 || uklad >= int(opis_.wydruki.size()))
        uklad = opis_.wydruk_domyslny;
    const std::string& szablon = opis_.wydruki[std::size_t(uklad)].szablon;
    // Without a range the loaded list is printed as it stands in memory; with one, the rows are
    // read anew from the database.
    if (!zakres || opis_.kolumna_zakresu.empty())
        return Drukuj_Raport(dm_.Stan(), szablon, tabela_, {}, rodzic);

    // The first n characters of the column not below "od" (n its length) and the first m not
    // above "do" (m its length), byte-wise; an empty bound does not bound. The texts are bound
    // values: a quote in them is data.
    const std::string od = txt::trim(zakres->od);
    const std::string do_ = txt::trim(zakres->do_);
    const std::string& k = opis_.kolumna_zakresu;
    std::string sql = "select * from " + opis_.tabela;
    db::Params p;
    std::string warunek;
    // Comparing beginnings makes both bounds take in whole groups. With "40" as both bounds,
    // "401-1" is cut to "40" and passes both tests, while "41" fails the upper one. Each bound
    // adds its length first and then its text, in the order of the question marks.
    if (!od.empty()) {
        warunek += " where substring(" + k + " from 1 for cast(? as integer)) >= ?";
        p.insert(p.end(), {db::Param(int(txt::length(od))), db::Param(od)});
    }
    if (!do_.empty()) {
        warunek += (warunek.empty() ? " where " : " and ");
        warunek += "substring(" + k + " from 1 for cast(? as integer)) <= ?";
        p.insert(p.end(), {db::Param(int(txt::length(do_))), db::Param(do_)});
    }
    sql += warunek + " order by " + k;

    // A separate table receives the range, so the list on screen keeps its rows and position.
    mt::Table dane(opis_.Kolumny_Tabeli());
    try {
        db::Transaction tr(dm_.IBDatabase1());
        auto wiersze = tr.query(sql, p);
        mt::load(dane, wiersze);
        wiersze.close();
        tr.commit();
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return false;
    }
    return Drukuj_Raport(dm_.Stan(), szablon, dane, {}, rodzic);
}

void Lista_Slownika::Eksport_Excel(const QTableView& siatka)
{
    // The title travels in the shared state, so it has to be set before the export that receives
    // that state.
    dm_.Stan().Tytul_Eksportu = opis_.tytul_eksportu;
    // The core:: prefix is required: inside the class the bare name would mean this method.
    core::Eksport_Excel(dm_.Stan(), siatka);
}

void Lista_Slownika::Eksport_Zbioru(bool podglad, QWidget* rodzic)
{
    Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = opis_.arkusz_eksportu;
    opcje.naglowek = opis_.naglowek_eksportu;
    opcje.podglad = podglad;
    // The summary is requested only when columns are named for it, because to the export an empty
    // set means every numeric column.
    opcje.podsumowanie = !opis_.sumy_zbioru.empty();
    opcje.kolumny_podsumowania = opis_.sumy_zbioru;

    // Only the chosen columns go out, amounts in full (a 0 as 0); the grid gets its columns and
    // formats back afterwards, whatever happens in between.
    struct Kolumna_Grida {
        int indeks;
        bool widoczna;
        mt::Format format;
    };
    std::vector<Kolumna_Grida> przed;
    for (int k = 0; k < tabela_.column_count(); ++k)
        przed.push_back({k, tabela_.column(k).visible, tabela_.column(k).format});
    // Its destructor restores the grid, on an exception as well. It holds references, so przed
    // must be declared before it in order to outlive it.
    struct Przywroc {
        mt::Table& t;
        const std::vector<Kolumna_Grida>& przed;
        ~Przywroc()
        {
            for (const auto& k : przed) {
                t.set_visible(k.indeks, k.widoczna);
                t.set_format(k.indeks, k.format);
            }
        }
    } przywroc{tabela_, przed};
    for (int k = 0; k < tabela_.column_count(); ++k) {
        const mt::Column& c = tabela_.column(k);
        // Columns are chosen by switching their visibility, so they go out in the table's order,
        // not in that of kolumny_zbioru. An empty list leaves the grid's own choice.
        if (!opis_.kolumny_zbioru.empty())
            tabela_.set_visible(k, std::find(opis_.kolumny_zbioru.begin(), opis_.kolumny_zbioru.end(), c.name) !=
                                       opis_.kolumny_zbioru.end());
        if (c.format == mt::Format::AmountEmptyWhenZero)
            tabela_.set_format(k, mt::Format::Amount);
    }
    core::Eksport_Zbioru(tabela_, opcje, rodzic);
}

}  // namespace core
