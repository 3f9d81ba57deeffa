/*
 * Holds the PACZKA rows in a memory table and carries out the package list's actions, which mostly
 * work on its current row. An action that changes data takes the key from Kod(), works in a short
 * transaction and then calls Otworz, which reads the list again and picks the row to stand on. The
 * header editor runs inside Edytuj; each save it makes through Zapisz records any renumbering, and
 * Edytuj uses that record to find the package afterwards. Database errors are caught here, shown,
 * and returned as a plain result.
 */
#include "settlements/transfer_packages.h"

#include "core/exchange_records.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/read_error.h"
#include "platform/memtable/db_fill.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"
#include "settlements/changed_columns.h"
#include "settlements/package_transfers.h"

#include <algorithm>

namespace settlements {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;

namespace {

// Ties a PACZKA column to the label used in messages. The two lists below drive both the reading
// and the saving of the header, so a column added to them must also exist in tabela_.
struct Pole_Naglowka {
    const char* kolumna;
    const char* etykieta;
};
// The texts of the editor, with the labels of their messages.
const Pole_Naglowka Teksty_Naglowka[] = {
    {"NAZWA", "Nazwa Paczki Przelewów"}, {"OPIS1", "Opis"}, {"OPIS2", "Opis"}, {"AUTOR", "Sporządził"}, {"ZMIANA", "Bank"}};
const Pole_Naglowka Daty_Naglowka[] = {{"DATAP", "Data sporządzenia"}, {"TERMIN", "Termin Płatności"}};

}  // namespace

std::string Pytanie_Eksportu(int kod)
{
    return "Czy napewno chcesz wyeksportować bieżącą Paczkę Nr " + std::to_string(kod) + " do przelewów elektronicznych ?";
}

std::string Komunikat_Pustej_Paczki(int kod)
{
    return "Paczka Przelewów Nr " + std::to_string(kod) + " nie zawiera Przelewów ... !!!";
}

std::string Komunikat_Kwoty_Przelewu(int kodpp)
{
    return "Uwaga , Kwota przelewu Nr " + std::to_string(kodpp) + " musi być > 0.00 ...";
}

std::string Komunikat_Bez_Terminu(int kod)
{
    return "Paczka Przelewów Nr " + std::to_string(kod) + " nie ma Terminu Płatności ... !!!";
}

std::string_view Napis_Eksportu(core::Format_Paczki f)
{
    // Without a default label the compiler can warn about a format that has no caption. A value
    // outside the list gets an empty one.
    switch (f) {
    case core::Format_Paczki::VideoTEL: return "&Export VideoTel";
    case core::Format_Paczki::PKO_BP: return "&Export PKO BP";
    case core::Format_Paczki::Elixir1: return "&Export Eliksir Typ1";
    case core::Format_Paczki::Elixir2: return "&Export Eliksir Typ2";
    case core::Format_Paczki::Wzor: return "&Export Wydruk";
    }
    return {};
}

std::string Tekst_Banku(std::string_view zmiana)
{
    return text::trim(zmiana) == "N" ? "N I E" : "T A K";
}

Lista_Paczek::Lista_Paczek(db::Database& baza, core::Stan_Wspolny& stan) : baza_(baza), stan_(stan)
{
    tabela_.add_column(mt::Column::integer("KOD", "Kod"));
    tabela_.add_column(mt::Column::text("NAZWA", 40, "Nazwa Paczki Przelewów"));
    tabela_.add_column(mt::Column::date("DATAP", "Data powstania"));
    tabela_.add_column(mt::Column::date("TERMIN", "Termin płatn."));
    // BANK is worked out from the ZMIANA of the same row, so ZMIANA has to stay in the table
    // although it is hidden below.
    tabela_.add_column(mt::Column::calculated(
        "BANK", mt::Type::Text, [](const mt::RowRef& r) { return mt::Value(Tekst_Banku(r.text("ZMIANA"))); }, "Bank"));
    tabela_.add_column(mt::Column::text("AUTOR", 30, "Sporządził"));
    tabela_.add_column(mt::Column::text("OPIS1", 50, "Opis1"));
    tabela_.add_column(mt::Column::text("OPIS2", 50, "Opis2"));
    tabela_.set_visible(tabela_.add_column(mt::Column::text("ZMIANA", 1)), false);
    tabela_.set_visible(tabela_.add_column(mt::Column::text("NUMER", 15)), false);
    tabela_.add_index("KLUCZ", {"KOD"}, true);
}

bool Lista_Paczek::Otworz(std::optional<int> na_kodzie, int na_miejscu)
{
    try {
        db::Transaction tr(baza_);
        auto c = tr.query("select * from PACZKA order by kod");
        mt::load(tabela_, c);
        c.close();
        tr.commit();
    } catch (const std::exception& e) {
        // The read may have failed halfway; an empty list cannot be mistaken for a complete one.
        tabela_.clear();
        core::Pokaz_Blad_Odczytu(e);
        return false;
    }
    // An empty list must leave here: the clamp below would get an upper bound of -1 under a lower
    // bound of 0, which std::clamp does not allow.
    if (tabela_.empty())
        return true;
    if (na_kodzie && tabela_.locate({"KOD"}, {std::int64_t(*na_kodzie)}))
        return true;
    // If the row at place 4 was the last and has been deleted, four rows remain and the place
    // becomes 3, the new last row.
    tabela_.move_to(std::clamp(na_miejscu, 0, tabela_.count() - 1));
    return true;
}

std::optional<int> Lista_Paczek::Kod() const
{
    // A negative position means there is no current row, as in an empty list; the actions then do
    // nothing.
    if (tabela_.position() < 0)
        return std::nullopt;
    return int(tabela_.integer("KOD"));
}

void Lista_Paczek::Dzwiek(const char* plik) const
{
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek(plik);
}

void Lista_Paczek::Odmowa(std::string_view tekst) const
{
    Dzwiek("mail.wav");
    core::Pokaz_Informacje(tekst);
}

bool Lista_Paczek::Nowa_Paczka()
{
    int kod = 1;
    try {
        db::Transaction tr(baza_);
        auto c = tr.query("select max(KOD) from PACZKA");
        // On an empty table max() still returns one row, holding null, so the number stays 1. With
        // 41 as the highest number the new package gets 42; a deleted highest number is given out
        // again.
        if (c.next() && !c[0].is_null())
            kod = int(c[0].integer()) + 1;
        c.close();
        const QDate dzis = core::Dzisiaj();
        // The operator's name is cut to 30 characters, the width AUTOR has in the list. Both dates
        // start as today.
        tr.execute("insert into PACZKA (KOD, AUTOR, DATAP, TERMIN) values (?, ?, ?, ?)",
                   {kod, text::cut(stan_.Nazwa_Operatora, 30), dzis, dzis});
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
        return false;
    }
    // Stays set until the next Edytuj, which then prefers the number last saved in the editor to
    // the row that was current.
    nowa_od_edytora_ = true;
    Otworz(kod);
    return true;
}

bool Lista_Paczek::Usun()
{
    const auto kod = Kod();
    if (!kod)
        return false;
    const int miejsce = tabela_.position();
    if (!core::Zapytaj(Pytanie_Usuniecia, Tytul_Waznego_Pytania))
        return false;
    bool usunieto = false;
    try {
        db::Transaction tr(baza_);
        // The count and the delete share one transaction, and a package that still has transfers
        // is left with nothing changed.
        auto c = tr.query("select count(*) from PRZELEWY where KODP = ?", {*kod});
        const bool bez_przelewow = c.next() && c[0].integer() == 0;  // Paczka_Bez_Przelewow
        c.close();
        if (!bez_przelewow) {
            tr.rollback();
            core::Pokaz_Informacje(Komunikat_Paczki_Z_Przelewami);
            return false;
        }
        tr.execute("delete from PACZKA where KOD = ?", {*kod});
        tr.commit();
        usunieto = true;
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
    }
    // After a delete no number is passed, so the list stays at the same place, on the package that
    // followed. After an error it looks for the same package again.
    Otworz(usunieto ? std::nullopt : kod, miejsce);
    return usunieto;
}

bool Lista_Paczek::Kasuj_Przelewy_Paczki()
{
    const auto kod = Kod();
    if (!kod)
        return false;
    if (!core::Zapytaj(Pytanie_Kasowania_Przelewow, Tytul_Waznego_Pytania))
        return false;
    bool skasowano = false;
    try {
        db::Transaction tr(baza_);
        tr.execute("delete from PRZELEWY where KODP = ?", {*kod});
        tr.commit();
        skasowano = true;
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
    }
    // The list is read again after an error too. The place matters only if the package itself is
    // no longer there.
    Otworz(kod, tabela_.position());
    if (skasowano)
        Dzwiek("notify.wav");
    return skasowano;
}

core::Wartosci Lista_Paczek::Wartosci_Biezace() const
{
    core::Wartosci w;
    if (tabela_.position() < 0)
        return w;
    w["KOD"] = std::to_string(tabela_.integer("KOD"));
    // Only trailing blanks are dropped, so leading ones reach the editor as stored.
    for (const Pole_Naglowka& p : Teksty_Naglowka)
        w[p.kolumna] = text::trim_right(tabela_.text(p.kolumna));
    for (const Pole_Naglowka& p : Daty_Naglowka)
        w[p.kolumna] = mt::date_text(tabela_.date(p.kolumna));
    return w;
}

bool Lista_Paczek::Zmienione(const core::Wartosci& wpisane) const
{
    const core::Wartosci teraz = Wartosci_Biezace();
    // Only the keys that were passed in are compared, and trailing blanks do not count as a
    // change. A key the current row does not offer does count, so with no current row any entry is
    // a change.
    for (const auto& [k, v] : wpisane) {
        const auto it = teraz.find(k);
        if (it == teraz.end() || text::trim_right(it->second) != text::trim_right(v))
            return true;
    }
    return false;
}

core::Wynik_Zapisu Lista_Paczek::Zapisz(const core::Wartosci& wpisane)
{
    using W = core::Wynik_Zapisu;
    const auto kod_stary = Kod();
    if (!kod_stary)
        return W::Zamknij;
    // A missing key reads as empty text, so it is treated as a cleared field and not as an
    // unchanged one. Callers have to pass every header field.
    auto pole = [&](const char* k) {
        const auto it = wpisane.find(k);
        return it == wpisane.end() ? std::string() : it->second;
    };
    const auto kod = Liczba_Calkowita(pole("KOD"));
    if (!kod) {
        core::Pokaz_Informacje(core::Komunikat_Liczby_Calkowitej("Kod Paczki Przelewów"));
        return W::Popraw;
    }
    // DECIMAL(5,0): the engine would keep a larger number in its wider integer.
    if (*kod < -99999 || *kod > 99999) {
        core::Pokaz_Informacje(core::Komunikat_Zakresu("Kod Paczki Przelewów", -99999, 99999));
        return W::Popraw;
    }
    std::vector<Zmieniona_Kolumna> zmiany;
    // Compares with the row as the list loaded it. Columns left alone here are not written, so
    // another operator's change to them survives this save.
    auto porownaj = [&](const char* kolumna, const mt::Value& nowa) {
        if (!Rowne_Wartosci(tabela_.get(kolumna), nowa))
            zmiany.push_back({kolumna, Parametr_Wartosci(nowa)});
    };
    porownaj("KOD", std::int64_t(*kod));
    for (const Pole_Naglowka& p : Teksty_Naglowka) {
        // Cut to the column's width before comparing, so the text that is compared is the text
        // that is stored.
        const int szer = tabela_.column(tabela_.require_column(p.kolumna)).width;
        porownaj(p.kolumna, text::cut(pole(p.kolumna), std::size_t(szer)));
    }
    for (const Pole_Naglowka& p : Daty_Naglowka) {
        QDate d;
        // Empty text leaves d invalid and is stored as null. Text that is no real date, such as 30
        // February, stops the save before anything is written.
        if (const std::string t = text::trim(pole(p.kolumna)); !t.empty()) {
            d = QDate::fromString(QString::fromStdString(t), QStringLiteral("yyyy-MM-dd"));
            if (!d.isValid()) {
                core::Pokaz_Informacje(core::Komunikat_Daty(p.etykieta));
                return W::Popraw;
            }
        }
        porownaj(p.kolumna, d.isValid() ? mt::Value(d) : mt::Value());
    }

    try {
        db::Transaction tr(baza_);
        // The row is addressed by its old number, since the new one may be among the changes. A
        // false result is taken to mean that the package has been deleted meanwhile.
        if (!Zapisz_Zmienione_Kolumny(tr, "PACZKA", zmiany, "KOD = ?", {*kod_stary})) {
            tr.rollback();
            core::Pokaz_Informacje(core::Komunikat_Pozycja_Usunieta);
            return W::Zamknij;
        }
        // The transfers go with their package; a transfer already stored under the new number with
        // the same KODPP is refused by the key, and the whole save with it.
        if (*kod != *kod_stary)
            tr.execute("update PRZELEWY set KODP = ? where KODP = ?", {*kod, *kod_stary});
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
        return W::Popraw;
    }
    // Recorded only after the commit, so a refused save leaves no trace for Edytuj.
    ostatni_kod_ = int(*kod);
    if (*kod != *kod_stary) {
        // Saving 5 as 7 and then 7 as 9 first stores 5 -> 7, then adds 7 -> 9 and turns the first
        // entry into 5 -> 9. Edytuj, which still knows the package as 5, finds 9 in one lookup.
        przenumerowane_[*kod_stary] = int(*kod);
        // An earlier renaming in this editor that led to the old number now leads here.
        for (auto& [stary, nowy] : przenumerowane_)
            if (nowy == *kod_stary)
                nowy = int(*kod);
    }
    // The list holds what was saved, so the editor goes on from the stored row.
    Otworz(int(*kod), tabela_.position());
    return W::Zapisano;
}

void Lista_Paczek::Edytuj(const std::function<void()>& pokaz_edytor)
{
    std::optional<int> kod = Kod();
    const int miejsce = std::max(tabela_.position(), 0);
    // Renumberings from an earlier editor must not redirect this one, as an old number may belong
    // to another package by now.
    przenumerowane_.clear();
    pokaz_edytor();
    if (nowa_od_edytora_ && ostatni_kod_) {
        kod = ostatni_kod_;
    } else if (kod) {
        if (const auto it = przenumerowane_.find(*kod); it != przenumerowane_.end())
            kod = it->second;
    }
    nowa_od_edytora_ = false;
    Otworz(kod, miejsce);
}

bool Lista_Paczek::Drukuj(bool portret, QWidget* rodzic)
{
    const auto kod = Kod();
    if (!kod)
        return false;
    mt::Table przelewy;
    if (!Otworz_Przelewy_Paczki(baza_, *kod, przelewy))
        return false;
    platform::report::Parameters p;
    p["numer"] = std::to_string(*kod);
    // The value comes from the first transfer alone. A package without transfers is still printed,
    // with this left empty.
    p["data1"] = przelewy.empty() ? std::string() : text::trim(przelewy.row(0).text("BANK12"));
    p["data2"] = mt::date_text(tabela_.date("TERMIN"));
    p["nazwa"] = text::trim(tabela_.text("NAZWA"));
    return core::Drukuj_Raport(stan_, portret ? "Paczka" : "Paczka2", przelewy, p, rodzic);
}

bool Lista_Paczek::Eksport(std::optional<core::Format_Paczki> format, bool zeruj, const std::function<void(int)>& postep,
                           const std::filesystem::path& folder)
{
    const auto kod = Kod();
    if (!kod)
        return false;
    if (!format) {
        Odmowa(Komunikat_Bez_Formatu);
        return false;
    }
    if (!core::Zapytaj(Pytanie_Eksportu(*kod)))
        return false;

    core::Paczka_Przelewow paczka;
    paczka.kod = *kod;
    paczka.termin = tabela_.date("TERMIN");
    paczka.firma = {stan_.nzwpe1.str(), stan_.nzwpe2.str(), stan_.adr1.str(), stan_.adr2.str()};
    std::vector<core::Przelew_Paczki> przelewy;
    try {
        db::Transaction tr(baza_);
        auto c = tr.query("select * from PRZELEWY where KODP = ? order by KODP, KODPP", {*kod});
        while (c.next())
            przelewy.push_back(core::Przelew_Z_Wiersza(c));
        c.close();
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
        return false;
    }
    if (przelewy.empty()) {
        Odmowa(Komunikat_Pustej_Paczki(*kod));
        return false;
    }
    // Every amount is checked before the file is built, so one missing, zero or negative amount
    // refuses the whole package.
    for (const core::Przelew_Paczki& t : przelewy) {
        if (!t.kwota || t.kwota->hundredths() <= 0) {
            Odmowa(Komunikat_Kwoty_Przelewu(t.kodpp));
            return false;
        }
    }
    if ((*format == core::Format_Paczki::VideoTEL || *format == core::Format_Paczki::PKO_BP) &&
        !paczka.termin.isValid()) {
        Odmowa(Komunikat_Bez_Terminu(*kod));
        return false;
    }

    // Cannot be zero, as an empty package has returned above; the percentage divides by it.
    const std::size_t ile = przelewy.size();
    if (postep)
        postep(0);
    const core::Plik_Banku plik = core::Eksport_Paczki(paczka, przelewy, *format, [&](std::size_t zrobione) {
        // Whole-number division: 2 of 3 transfers give 200 / 3 = 66.
        if (postep)
            postep(int(zrobione * 100 / ile));
    });
    try {
        core::Zapisz_Pliki_Banku({plik}, zeruj, folder);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return false;
    }

    // From here on the file exists. If the mark fails, that is shown and the sound is left out,
    // but the result stays true.
    bool oznaczono = false;
    try {
        db::Transaction tr(baza_);
        const bool jest = tr.execute("update PACZKA set ZMIANA = 'T' where KOD = ?", {*kod}) > 0;
        tr.commit();
        if (jest)
            oznaczono = true;
        else
            core::Pokaz_Informacje(core::Komunikat_Pozycja_Usunieta);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
    }
    Otworz(*kod, tabela_.position());
    if (oznaczono)
        Dzwiek("notify.wav");
    return true;
}

}  // namespace settlements
