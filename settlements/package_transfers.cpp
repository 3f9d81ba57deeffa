/*
 * Keeps an in-memory list of one package's transfers and carries out the inserts, deletes, copies
 * and edits on PRZELEWY behind it. Each operation runs in its own transaction; a database failure
 * in it is shown here and turned into a return value. Nowy_Przelew and Usun read the list again
 * themselves. Zapisz does not: it notes the confirmed number and any renumbering, and Edytuj uses
 * these notes to reload the list on the right row once the editor has closed.
 */
#include "settlements/package_transfers.h"

#include "core/bank_files.h"
#include "core/exchange_records.h"
#include "core/message_service.h"
#include "core/read_error.h"
#include "platform/memtable/db_fill.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"
#include "settlements/changed_columns.h"

#include <algorithm>

namespace settlements {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

namespace {

// The text columns that pass between the list and the editor. Wartosci_Biezace and Zapisz both
// walk this array, so a name added here is shown and saved alike, but it must also be a column of
// Kolumny_Przelewow, whose width Zapisz looks up.
const std::string Tekstowe[] = {"NAZWA1", "ADR11", "ADR12", "BANK11", "BANK12",
                                "NAZWA2", "ADR21", "ADR22", "BANK21", "BANK22", "OPIS"};

}  // namespace

std::string Pytanie_Kopii(int kodpp, int cel)
{
    return "Czy napewno chcesz skopiować Przelew Nr " + std::to_string(kodpp) + " do Paczki Nr " + std::to_string(cel) +
           " ?";
}

void Kolumny_Przelewow(mt::Table& t)
{
    // Makes a second call harmless: the constructor sets the columns and each
    // Otworz_Przelewy_Paczki calls this again.
    if (t.column_count() > 0)
        return;
    t.add_column(mt::Column::integer("KODPP", "Kod"));
    t.add_column(mt::Column::money("KWOTA", "Kwota", mt::Format::Amount));
    t.add_column(mt::Column::date("DATAPP", "Data"));
    t.add_column(mt::Column::text("OPIS", 100, "Opis przelewu"));
    t.add_column(mt::Column::text("NAZWA2", 60, "Nazwa Wierzyciela"));
    t.add_column(mt::Column::text("BANK22", 40, "Nr rachunku Wierzyciela"));
    t.add_column(mt::Column::text("NAZWA1", 60, "Nazwa Dłużnika"));
    t.add_column(mt::Column::text("BANK12", 40, "Nr rachunku Dłużnika"));
    // Not shown in the grid, yet needed in the table: the editor takes their texts from here, and
    // Zapisz cuts and compares against them.
    const std::pair<const char*, int> ukryte[] = {{"ADR11", 30}, {"ADR12", 30}, {"BANK11", 40},
                                                  {"ADR21", 30}, {"ADR22", 30}, {"BANK21", 40}};
    for (auto [nazwa, szer] : ukryte) {
        const int k = t.add_column(mt::Column::text(nazwa, szer));
        t.set_visible(k, false);
    }
    t.set_visible(t.add_column(mt::Column::integer("KODP")), false);
    // KODPP alone can serve as the key because the table holds the transfers of a single package.
    t.add_index("KLUCZ", {"KODPP"}, true);
}

bool Otworz_Przelewy_Paczki(db::Database& baza, int kodp, mt::Table& tabela)
{
    Kolumny_Przelewow(tabela);
    try {
        db::Transaction tr(baza);
        auto c = tr.query("select * from PRZELEWY where KODP = ? order by KODP, KODPP", {kodp});
        mt::load(tabela, c);
        c.close();
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        // Removes rows loaded before the failure, so a partial list is never taken for the whole
        // package.
        tabela.clear();
        core::Pokaz_Blad_Odczytu(e);
        return false;
    }
}

Przelewy_Paczki::Przelewy_Paczki(db::Database& baza, core::Stan_Wspolny& stan, int kodp)
    : baza_(baza), stan_(stan), kodp_(kodp)
{
    Kolumny_Przelewow(tabela_);
    Otworz();
    if (!tabela_.empty()) {
        // The read is ordered by KODPP, so the last row has the highest number: after 12 the
        // counter starts at 13. An empty or unread list leaves it at 1, which Nowy_Przelew
        // corrects from the database.
        const mt::Value& ostatni = tabela_.value(tabela_.count() - 1, "KODPP");
        if (const auto* n = std::get_if<std::int64_t>(&ostatni))
            nastepny_ = int(*n) + 1;
    }
}

bool Przelewy_Paczki::Otworz(std::optional<int> na_numerze, int na_miejscu)
{
    const bool ok = Otworz_Przelewy_Paczki(baza_, kodp_, tabela_);
    // Has to come before the clamp below, whose upper bound would be -1 for an empty table.
    if (tabela_.empty())
        return ok;
    if (na_numerze && tabela_.locate({"KODPP"}, {std::int64_t(*na_numerze)}))
        return ok;
    // With five rows and the last one (place 4) deleted, four remain and the place becomes 3, the
    // new last row.
    tabela_.move_to(std::clamp(na_miejscu, 0, tabela_.count() - 1));
    return ok;
}

std::optional<int> Przelewy_Paczki::Numer() const
{
    if (tabela_.position() < 0)
        return std::nullopt;
    return int(tabela_.integer("KODPP"));
}

void Przelewy_Paczki::Dzwiek(const char* plik) const
{
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek(plik);
}

bool Przelewy_Paczki::Odmowa(std::string_view tekst) const
{
    Dzwiek("mail.wav");
    core::Pokaz_Informacje(tekst);
    return false;
}

bool Przelewy_Paczki::Nowy_Przelew()
{
    int numer = 0;
    try {
        db::Transaction tr(baza_);
        // Either side can be ahead. After deleting number 12 the counter still says 13, so 12 is
        // not given out again in this window; when another operator has reached 20, the database
        // side gives 21.
        numer = std::max(nastepny_, core::Nastepny_Numer_Przelewu(tr, kodp_));
        // Thrown inside the try, so the full package is reported by the same handler as a database
        // error and nothing is inserted.
        if (numer > 999)
            throw core::Blad("Paczka Nr " + std::to_string(kodp_) + " ma już 999 przelewów ... !!!");
        tr.execute("insert into PRZELEWY (KODP, KODPP, DATAPP) values (?, ?, ?)", {kodp_, numer, core::Dzisiaj()});
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
        return false;
    }
    // Moved only after the commit, so a failed insert uses up no number.
    nastepny_ = numer + 1;
    nowy_od_edytora_ = true;
    Otworz(numer);
    return true;
}

bool Przelewy_Paczki::Usun()
{
    const auto numer = Numer();
    if (!numer)
        return false;
    // Taken before the question and the reload, since afterwards the row may no longer exist.
    const int miejsce = tabela_.position();
    if (!core::Zapytaj(Pytanie_Usuniecia, Tytul_Waznego_Pytania))
        return false;
    bool usunieto = false;
    try {
        db::Transaction tr(baza_);
        tr.execute("delete from PRZELEWY where KODP = ? and KODPP = ?", {kodp_, *numer});
        tr.commit();
        usunieto = true;
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
    }
    // After a delete the number is gone, so the list stands on the row that moved into its place.
    // After a failure the same transfer is looked up again by number.
    Otworz(usunieto ? std::nullopt : numer, miejsce);
    return usunieto;
}

bool Przelewy_Paczki::Kopiuj(int cel)
{
    const auto numer = Numer();
    if (!numer)
        return false;
    if (!core::Zapytaj(Pytanie_Kopii(*numer, cel)))
        return false;
    try {
        db::Transaction tr(baza_);
        // The source is read from the database and not from the list, so the copy has the current
        // values even if another operator changed them since the list was opened.
        auto c = tr.query("select * from PRZELEWY where KODP = ? and KODPP = ?", {kodp_, *numer});
        if (!c.next()) {
            c.close();
            tr.rollback();
            core::Pokaz_Informacje(core::Komunikat_Pozycja_Usunieta);
            return false;
        }
        // The values must be taken while the cursor still stands on the row, before it is closed;
        // a null date travels on as an invalid QDate.
        const core::Przelew_Paczki t = core::Przelew_Z_Wiersza(c);
        const QDate datapp = c["DATAPP"].is_null() ? QDate() : c["DATAPP"].date();
        c.close();
        core::Dopisz_Przelew(tr, cel, t, datapp);
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
        return false;
    }
    return true;
}

core::Wartosci Przelewy_Paczki::Wartosci_Biezace() const
{
    core::Wartosci w;
    if (tabela_.position() < 0)
        return w;
    w["KODP"] = std::to_string(kodp_);
    w["KODPP"] = std::to_string(tabela_.integer("KODPP"));
    for (const std::string& k : Tekstowe)
        w[k] = text::trim_right(tabela_.text(k));
    // A null amount becomes an empty text and not zero; Zapisz refuses an empty amount, so a new
    // transfer cannot be confirmed until one is typed.
    w["KWOTA"] = tabela_.is_null("KWOTA") ? std::string() : mt::plain_amount_text(tabela_.money("KWOTA"));
    w["DATAPP"] = mt::date_text(tabela_.date("DATAPP"));
    return w;
}

// Checks the number, then the amount, then the date, and stops at the first fault with Popraw,
// before anything is written. Zamknij means there is no row left to edit: none is current, or the
// update found none.
core::Wynik_Zapisu Przelewy_Paczki::Zapisz(const core::Wartosci& wpisane)
{
    using W = core::Wynik_Zapisu;
    const auto numer_stary = Numer();
    if (!numer_stary)
        return W::Zamknij;
    // A field absent from wpisane reads as empty, so the caller must pass the whole form: leaving
    // out OPIS would blank the stored description.
    auto pole = [&](const char* k) {
        const auto it = wpisane.find(k);
        return it == wpisane.end() ? std::string() : it->second;
    };

    const auto numer = Liczba_Calkowita(pole("KODPP"));
    if (!numer) {
        Odmowa(core::Komunikat_Liczby_Calkowitej("Nr Przelewu"));
        return W::Popraw;
    }
    if (*numer == 0) {
        Odmowa(Komunikat_Zera_Numeru);
        return W::Popraw;
    }
    // DECIMAL(3,0): the engine would keep a larger number in its wider integer.
    if (*numer < -999 || *numer > 999) {
        Odmowa(core::Komunikat_Zakresu("Nr Przelewu", -999, 999));
        return W::Popraw;
    }
    const std::string kwota_tekst = text::trim(pole("KWOTA"));
    if (kwota_tekst.empty()) {
        Odmowa(Komunikat_Zera_Kwoty);
        return W::Popraw;
    }
    const auto kwota = Money::parse_typed(kwota_tekst);
    // Zero is tested ahead of the next check to get its own message; a text that is not an amount
    // shares the message for negative ones.
    if (kwota && kwota->hundredths() == 0) {
        Odmowa(Komunikat_Zera_Kwoty);
        return W::Popraw;
    }
    if (!kwota || kwota->hundredths() < 0) {
        Odmowa(Komunikat_Ujemnej_Kwoty);
        return W::Popraw;
    }
    // The limit is in hundredths: 9999999.99 is the largest amount accepted, 10000000.00 is
    // refused.
    if (kwota->hundredths() > 999999999) {
        Odmowa("Kwota przelewu " + kwota->display() + " przekracza zakres zapisu w paczce ... !!!");
        return W::Popraw;
    }
    // Stays invalid for a blank field, which is saved as a null date further down.
    QDate data;
    if (const std::string d = text::trim(pole("DATAPP")); !d.empty()) {
        data = QDate::fromString(QString::fromStdString(d), QStringLiteral("yyyy-MM-dd"));
        if (!data.isValid()) {
            Odmowa(core::Komunikat_Daty("Data"));
            return W::Popraw;
        }
    }

    std::vector<Zmieniona_Kolumna> zmiany;
    // Compares with the row as the list last read it, so only what this operator changed is
    // written and another operator's change to a different column survives.
    auto porownaj = [&](const char* kolumna, const mt::Value& nowa) {
        if (!Rowne_Wartosci(tabela_.get(kolumna), nowa))
            zmiany.push_back({kolumna, Parametr_Wartosci(nowa)});
    };
    porownaj("KODPP", std::int64_t(*numer));
    for (const std::string& k : Tekstowe) {
        const int szer = tabela_.column(tabela_.require_column(k)).width;
        // Cut before comparing, so text typed beyond the column width neither counts as a change
        // nor reaches the update.
        porownaj(k.c_str(), text::cut(pole(k.c_str()), std::size_t(szer)));
    }
    porownaj("KWOTA", *kwota);
    porownaj("DATAPP", data.isValid() ? mt::Value(data) : mt::Value());

    try {
        db::Transaction tr(baza_);
        // The condition uses the old number because KODPP itself may be among the changed columns.
        // A false result is taken to mean that the transfer was deleted meanwhile, so the editor
        // is closed.
        if (!Zapisz_Zmienione_Kolumny(tr, "PRZELEWY", zmiany, "KODP = ? and KODPP = ?", {kodp_, *numer_stary})) {
            tr.rollback();
            core::Pokaz_Informacje(core::Komunikat_Pozycja_Usunieta);
            return W::Zamknij;
        }
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
        return W::Popraw;
    }
    // Recorded only after the commit, so Edytuj never looks for a number that was not saved.
    ostatni_numer_ = int(*numer);
    if (*numer != *numer_stary)
        przenumerowane_[*numer_stary] = int(*numer);
    return W::Zapisano;
}

void Przelewy_Paczki::Edytuj(const std::function<void()>& pokaz_edytor)
{
    std::optional<int> numer = Numer();
    const int miejsce = std::max(tabela_.position(), 0);
    // Renumberings from an earlier editor session must not redirect the row of this one.
    przenumerowane_.clear();
    pokaz_edytor();
    // After a new transfer the list stands on the number last confirmed in the editor. Otherwise
    // it follows the row it stood on: if 7 was renumbered to 12, it reopens on 12.
    if (nowy_od_edytora_ && ostatni_numer_) {
        numer = ostatni_numer_;
    } else if (numer) {
        if (const auto it = przenumerowane_.find(*numer); it != przenumerowane_.end())
            numer = it->second;
    }
    nowy_od_edytora_ = false;
    Otworz(numer, miejsce);
}

}  // namespace settlements
