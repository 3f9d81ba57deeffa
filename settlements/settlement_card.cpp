/*
 * Keeps an account's open items in a memory table and writes the operator's amounts on them back
 * to the ledger tables. Loading runs from the account check through the open items reader into
 * tabela_, and the panel figures are then derived from its rows. Save and restore settle their
 * refusals and questions before the first update, do their updates in one repeatable transaction
 * and end by reading the card again. The last check (sprawdzenie_) is kept apart from the loaded
 * account (konto_), so checking another text does not relabel the rows on the card.
 */
#include "settlements/settlement_card.h"

#include "core/dictionary_list.h"
#include "core/read_error.h"
#include "core/message_service.h"
#include "core/open_item.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"
#include "settlements/card_figures.h"
#include "settlements/code_ranges.h"
#include "settlements/open_items_reader.h"
#include "settlements/settlement_card_table.h"

#include <algorithm>
#include <map>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace settlements {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// Refusals met inside the save's transaction: the whole save rolls back.
struct Pozycja_Usunieta {};
// Carries the name of the offending row out of the transaction, so that the message can point to
// it.
struct Cofniecie_Ponad_Rozliczenie {
    std::string wpis;
};

std::string Tekst_Wiersza(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    return text::trim(t.row(wiersz).text(kolumna));
}

// A value that is not an integer, an empty one included, reads as 0. In "mies" 0 means the opening
// balance, so that column must be filled in each row.
std::int64_t Liczba_Wiersza(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    const auto* v = std::get_if<std::int64_t>(&t.value(wiersz, kolumna));
    return v ? *v : 0;
}

// An empty amount reads as zero, so a row whose k_ro was never set counts as not settled.
Money Kwota_Wiersza(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    const auto* v = std::get_if<Money>(&t.value(wiersz, kolumna));
    return v ? *v : Money();
}

// A row as the settle windows name it: journal, two blanks and the number; type, a blank and the
// document's number.
std::string Nazwa_Wiersza(const mt::Table& t, int wiersz)
{
    return Tekst_Wiersza(t, wiersz, "trej") + "  " + std::to_string(Liczba_Wiersza(t, wiersz, "tnum")) + " " +
           Tekst_Wiersza(t, wiersz, "tdok") + " " + Tekst_Wiersza(t, wiersz, "ndok");
}

db::Field Pole(const db::Cursor& c, std::string_view nazwa)
{
    return c[nazwa];
}

// A null amount counts as zero. The save tests KWORO for null before it reads it, because there a
// null has to stop the save.
Money Kwota_Pola(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

// Every batch of the table ends, however the filling ends.
struct Aktualizacja {
    // Holds the table by reference, so the table must outlive the guard. Where figures are
    // computed afterwards, the guard sits in an inner scope so that the batch ends first.
    mt::Table& t;
    explicit Aktualizacja(mt::Table& tabela) : t(tabela) { t.begin_update(); }
    ~Aktualizacja() { t.end_update(); }
};

}  // namespace

std::string Pytanie_Przywrocenia(std::string_view konto)
{
    return "Czy napewno przywrócić rozliczenia konta " + text::trim(konto) +
           " ?\r\rWszystkie zapisane rozliczenia tego konta zostaną wyzerowane ...";
}

// The balance is shown without a sign and the label names the larger side: Wn 100 and Ma 130 give
// "[SM]" and 30. Equal sides give "[SW]" and a zero balance.
Teksty_Panelu Teksty_Obrotow(Money wn, Money ma)
{
    Teksty_Panelu t;
    t.wn = wn.display();
    t.ma = ma.display();
    if (wn >= ma) {
        t.strona = "[SW]";
        t.saldo = (wn - ma).display();
    } else {
        t.strona = "[SM]";
        t.saldo = (ma - wn).display();
    }
    return t;
}

// The columns must exist before the first append_row, so the table is set up here. Both references
// are kept for the card's whole life.
Karta_Rozliczen::Karta_Rozliczen(db::Database& baza, core::Stan_Wspolny& stan) : baza_(baza), stan_(stan)
{
    Utworz_Tabele_Karty(tabela_);
}

// Blank text returns the result of the last check, which may belong to another account; Wczytaj
// and Przywroc_Rozliczenia therefore turn blank text away themselves. The returned reference is to
// a member that the next check overwrites.
const Konto_Rozrachunkowe& Karta_Rozliczen::Sprawdz(std::string_view tekst)
{
    if (text::trim(tekst).empty())
        return sprawdzenie_;
    // Both sides of the comparison are normalised and trimmed in the same way, so another spelling
    // of the same account does not repeat the check and its message.
    const std::string normalny = text::trim(core::Normuj_Konto(tekst, 5));
    if (sprawdzenie_.sprawdzone && sprawdzenie_.tekst == normalny)
        return sprawdzenie_;
    sprawdzenie_ = Sprawdz_Konto(baza_, stan_, tekst);
    return sprawdzenie_;
}

// Rows and figures are emptied together, so the panel cannot show sums of rows that are gone. The
// account and its last month are left alone.
void Karta_Rozliczen::Wyczysc_Karte()
{
    tabela_.clear();
    pozostalo_wn_ = pozostalo_ma_ = rozliczono_wn_ = rozliczono_ma_ = Money();
}

// Fills the card from the reader for the given account and months. The caller sets konto_ and
// ostatni_miesiac_ itself, and true means that the rows and the figures agree.
bool Karta_Rozliczen::Czytaj_Karte(const Konto_Rozrachunkowe& konto, int ostatni_miesiac, const Postep& postep)
{
    Wyczysc_Karte();
    try {
        // Declared inside the try block, so the batch has ended before either the handler clears
        // the table or the figures are computed.
        Aktualizacja a(tabela_);
        const std::string koni = konto.Prefiks();
        Czytnik_Pozycji_Otwartych czytnik(baza_, koni, konto.z_kodem ? konto.kod : std::string(), ostatni_miesiac);
        czytnik.Postep = postep;
        czytnik.Czytaj([&](const Pozycja_Otwarta& p) {
            // Dodaj_Pozycje_Karty: the start values, then the entry's and its document's.
            const bool bo = p.miesiac == 0;
            // The values go in by position and must keep the column order of the card's table. An
            // opening balance entry has no document, so number 17 shows as ".", "BO" and "17". Its
            // real account still goes into kont, because the save finds the entry by newi and
            // kont; for the other months npoz and s_do are needed as well. What is left to settle
            // starts in k_do, and k_ro starts at zero.
            tabela_.append_row({
                bo ? std::int64_t(0) : p.datdok,                    // data
                std::int64_t(p.miesiac),                            // mies
                bo ? std::string(".") : p.typrej,                   // trej
                bo ? std::int64_t(0) : p.numdok,                    // tnum
                bo ? std::int64_t(0) : p.dok_numpoz,                // tpoz
                bo ? std::string("BO") : p.doktyp,                  // tdok
                bo ? std::to_string(p.numer) : p.doknum,            // ndok
                mt::Value(), mt::Value(), mt::Value(), mt::Value(), // roznica, roznic2, f1, f2
                p.opis,                                             // opis
                bo ? std::string(40, ' ') : p.konto,                // knaz
                bo ? std::string(30, ' ') : p.k_ad1,                // kadr
                p.terdat ? mt::Value(*p.terdat) : mt::Value(),      // terd
                p.pozostalo,                                        // k_do
                Money(),                                            // k_ro
                p.numpoz,                                           // npoz
                p.numer,                                            // newi
                p.strona,                                           // s_do
                !p.kworo.is_zero(),                                 // bylo
                p.konto,                                            // kont
                koni,                                               // koni
                bo ? std::string() : p.kontow,                      // tkon
                p.kurs ? mt::Value(double(*p.kurs)) : mt::Value(),  // kurs
            });
        });
    } catch (const std::exception& e) {
        // Rows read before the failure are dropped, since a partial card would show wrong sums and
        // could be settled.
        Wyczysc_Karte();
        core::Pokaz_Blad_Odczytu(e);
        return false;
    }
    Licz_Obroty();
    tabela_.first();
    return true;
}

Karta_Rozliczen::Wynik_Wczytania Karta_Rozliczen::Wczytaj(std::string_view tekst, const Postep& postep)
{
    if (text::trim(tekst).empty())
        return Wynik_Wczytania::Nic;
    // A copy, because the reference returned by Sprawdz points at a member that a later check
    // replaces.
    const Konto_Rozrachunkowe k = Sprawdz(tekst);
    if (!k.poprawne)
        return Wynik_Wczytania::Odmowa;
    // Set before the reading, so after a failed read the empty card already belongs to the new
    // account.
    konto_ = k;
    // Keeps the month within 0 to 12: a working month of 13 reads up to 12, and 0 reads the
    // opening balance alone.
    ostatni_miesiac_ = std::clamp(stan_.Miesiac_Roboczy, 0, 12);
    if (!Czytaj_Karte(konto_, ostatni_miesiac_, postep))
        return Wynik_Wczytania::Blad;
    // The proposal is made only when both sides have the same amount left, such as 500 on Wn and
    // 500 on Ma. An empty card also has equal sides, so it is excluded first.
    if (!tabela_.empty() && pozostalo_wn_ == pozostalo_ma_ && core::Zapytaj(Pytanie_Propozycji, Tytul_Pytania)) {
        {
            // The inner block ends the batch before Licz_Obroty reads the rows.
            Aktualizacja a(tabela_);
            for (int i = 0; i < tabela_.count(); ++i) {
                tabela_.move_to(i);
                tabela_.edit();
                // Accepting the proposal changes the card alone; nothing is stored until
                // Zapisz_Rozliczenia.
                tabela_.set("k_ro", tabela_.money("k_do"));
                tabela_.post();
            }
        }
        Licz_Obroty();
    }
    // The loop above leaves the table on its last row, so the operator is brought back to the
    // first.
    tabela_.first();
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik_Wczytania::Wczytana;
}

// The sums are taken afresh from the rows instead of being adjusted by a difference, so changes
// made directly through Tabela() are picked up too.
void Karta_Rozliczen::Licz_Obroty()
{
    const Obroty_Karty o = Policz_Obroty(tabela_);
    pozostalo_wn_ = o.pozostalo_wn;
    pozostalo_ma_ = o.pozostalo_ma;
    rozliczono_wn_ = o.rozliczono_wn;
    rozliczono_ma_ = o.rozliczono_ma;
}

// Replaces the row's card amount rather than adding to it: setting 50 and then 30 leaves 30. The
// table stays positioned on that row.
void Karta_Rozliczen::Ustaw_Kwote(int wiersz, Money k_ro)
{
    tabela_.move_to(wiersz);
    tabela_.edit();
    tabela_.set("k_ro", k_ro);
    tabela_.post();
    Licz_Obroty();
}

// Looks at single rows, not at the sums, so amounts of 50 and -50 that cancel out still count as a
// change.
bool Karta_Rozliczen::Zmieniona() const
{
    for (int i = 0; i < tabela_.count(); ++i)
        if (!Kwota_Wiersza(tabela_, i, "k_ro").is_zero())
            return true;
    return false;
}

// Any text in d2 other than blanks means closed. The message is shown here, so callers just return
// their own result.
bool Karta_Rozliczen::Ksiegi_Zamkniete()
{
    if (text::trim(stan_.Setup.d2).empty())
        return false;
    core::Pokaz_Informacje(core::Komunikat_Ksiag_Zamknietych(stan_.Setup.d2));
    return true;
}

// The checks run from cheapest to final: nothing entered, unequal sides, closed books, then the
// transaction. When it fails, the card is not reloaded and the entered amounts stay on it for
// another try.
Karta_Rozliczen::Wynik_Zapisu Karta_Rozliczen::Zapisz_Rozliczenia()
{
    // Windows may have changed k_ro directly, and the comparison of the sides below relies on
    // current sums.
    Licz_Obroty();
    if (!Zmieniona())
        return Wynik_Zapisu::Nic;
    // Settled amounts must balance: 100 on Wn against 80 on Ma is refused before anything is
    // written.
    if (rozliczono_wn_ != rozliczono_ma_) {
        if (stan_.Obro != "T")
            core::Odtworz_Dzwiek("mail.wav");
        core::Pokaz_Informacje(Komunikat_Roznicy);
        return Wynik_Zapisu::Roznica;
    }
    if (Ksiegi_Zamkniete())
        return Wynik_Zapisu::Zamkniete;

    // Lives outside the lambda so that it counts across repeated runs. With the default pause the
    // first run starts at once, the second waits 100 ms and the third 200 ms.
    int przebieg = 0;
    try {
        // At least one run is made, even if proby was set to 0 or less. The lambda only reads the
        // table, so a repeated run starts from the same amounts.
        db::retry_on_conflict(baza_, std::max(proby, 1), [&](db::Transaction& tr) {
            if (przebieg > 0)
                std::this_thread::sleep_for(przerwa * przebieg);
            ++przebieg;
            // The statements belong to this run's transaction, so they are built anew in each run.
            // Within a run they are prepared on first use and shared by the rows of the same
            // month.
            std::optional<db::Statement> bilans;
            std::map<int, db::Statement> miesiace;
            for (int i = 0; i < tabela_.count(); ++i) {
                const Money k_ro = Kwota_Wiersza(tabela_, i, "k_ro");
                if (k_ro.is_zero())
                    continue;
                const int m = int(Liczba_Wiersza(tabela_, i, "mies"));
                const std::int64_t newi = Liczba_Wiersza(tabela_, i, "newi");
                const std::string kont = Tekst_Wiersza(tabela_, i, "kont");
                Money kwota, kworo;
                bool jest = false;
                if (m == 0) {
                    if (!bilans)
                        bilans.emplace(tr, "update FJ_BIL set KWORO = KWORO + ? where NUMZAP = ? and KONTO = ? "
                                           "returning KWORO, KWOWN, KWOMA");
                    // The returned values are those after the addition, so the sign test below
                    // sees the stored total and not just this card's share.
                    auto c = bilans->execute_returning(tr, {k_ro, newi, kont});
                    // No row comes back when the entry is gone or now carries another account. A
                    // null KWORO stays null after the addition and is treated the same way.
                    jest = c.next() && !Pole(c, "KWORO").is_null();
                    if (jest) {
                        kworo = Pole(c, "KWORO").money();
                        // The opening balance keeps its amount in two columns, so the signed
                        // amount to compare with is worked out from both.
                        kwota = core::Pozycja_Bilansu_Otwarcia(Kwota_Pola(Pole(c, "KWOWN")),
                                                               Kwota_Pola(Pole(c, "KWOMA")), kworo)
                                    .kwota;
                    }
                } else {
                    // Checked before the month is turned into a table name.
                    if (m > 12)
                        throw core::Blad("Miesiąc pozycji karty poza rokiem ... !!!");
                    auto it = miesiace.find(m);
                    if (it == miesiace.end())
                        it = miesiace
                                 .emplace(m, db::Statement(tr, "update " + core::Tabela_ZAP(m) +
                                                                   " set KWORO = KWORO + ? where NUMEWI = ? and "
                                                                   "NUMPOZ = ? and STRONA = ? and KONTO = ? "
                                                                   "returning KWORO, KWOTA"))
                                 .first;
                    auto c = it->second.execute_returning(
                        tr, {k_ro, newi, Liczba_Wiersza(tabela_, i, "npoz"), Tekst_Wiersza(tabela_, i, "s_do"), kont});
                    jest = c.next() && !Pole(c, "KWORO").is_null();
                    if (jest) {
                        kworo = Pole(c, "KWORO").money();
                        kwota = Kwota_Pola(Pole(c, "KWOTA"));
                    }
                }
                // The test that follows compares signs. For an amount of 100 with 30 settled, a
                // card amount of -40 gives -10 and is refused, while -30 gives 0 and passes. For
                // an amount of -100 with -30 settled, 40 gives 10 and is refused.
                if (!jest)
                    throw Pozycja_Usunieta{};
                // A settled part on the wrong side of 0 would turn the entry into an open item
                // of the other sign for every reader.
                if ((!kwota.is_negative() && kworo.is_negative()) || (kwota.is_negative() && kworo > Money()))
                    throw Cofniecie_Ponad_Rozliczenie{Nazwa_Wiersza(tabela_, i)};
            }
        });
    } catch (const Pozycja_Usunieta&) {
        core::Pokaz_Blad(core::Komunikat_Pozycja_Usunieta);
        return Wynik_Zapisu::Blad;
    } catch (const Cofniecie_Ponad_Rozliczenie& c) {
        core::Pokaz_Blad(std::string(Komunikat_Cofniecia) + "\r" + c.wpis);
        return Wynik_Zapisu::Blad;
    } catch (const std::exception& e) {
        core::Pokaz_Blad(std::string(Komunikat_Niezapisane) + "\r" + e.what());
        return Wynik_Zapisu::Blad;
    }
    // What is stored now, other operators' settlements included; every card amount is 0 again,
    // so a second save has nothing to add.
    const Konto_Rozrachunkowe konto = konto_;
    // The commit has already happened, so the result stays Zapisany even if this read fails;
    // Czytaj_Karte then shows the error and leaves the card empty.
    Czytaj_Karte(konto, ostatni_miesiac_, {});
    return Wynik_Zapisu::Zapisany;
}

// Works on the account in the field, which need not be the one on the card. The card takes over
// that account only after the commit, so a refusal, a "no" or a failure leaves its rows and
// entered amounts as they were.
Karta_Rozliczen::Wynik_Przywrocenia Karta_Rozliczen::Przywroc_Rozliczenia(std::string_view tekst)
{
    if (text::trim(tekst).empty())
        return Wynik_Przywrocenia::Nic;
    const Konto_Rozrachunkowe k = Sprawdz(tekst);
    if (!k.poprawne)
        return Wynik_Przywrocenia::Odmowa;
    if (Ksiegi_Zamkniete())
        return Wynik_Przywrocenia::Zamkniete;
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("mail.wav");
    if (!core::Zapytaj(Pytanie_Przywrocenia(k.konto), Tytul_Pytania, core::Domyslny_Przycisk::Nie))
        return Wynik_Przywrocenia::Nie;

    // Taken from the current working month, not from the month the card was last loaded with.
    const int ostatni = std::clamp(stan_.Miesiac_Roboczy, 0, 12);
    const std::string prefiks = k.Prefiks();
    const std::string kod = k.z_kodem ? k.kod : std::string();
    int przebieg = 0;
    try {
        db::retry_on_conflict(baza_, std::max(proby, 1), [&](db::Transaction& tr) {
            if (przebieg > 0)
                std::this_thread::sleep_for(przerwa * przebieg);
            ++przebieg;
            // Zeruj_Rozliczenia_BO: the entries of the prefix and the code rule, open or not.
            std::vector<std::int64_t> numery;
            {
                // The numbers are collected first and the cursor is closed at the end of the
                // block, so the updates do not run under an open read of the same table. With
                // prefix "201" and code "00012" the entry "201/00012" is kept and "201/00013" is
                // passed over.
                auto c = tr.query("select NUMZAP, KONTO from FJ_BIL where KONTO starting with ?", {prefiks});
                while (c.next())
                    if (k.Kod_Pasuje(c["KONTO"].is_null() ? std::string() : c["KONTO"].text()))
                        numery.push_back(c["NUMZAP"].integer());
            }
            if (!numery.empty()) {
                db::Statement zeruj(tr, "update FJ_BIL set KWORO = 0 where NUMZAP = ?");
                for (auto n : numery)
                    zeruj.execute(tr, {n});
            }
            // Zeruj_Rozliczenia_Miesiaca, months 1 to the working month.
            for (int m = 1; m <= ostatni; ++m) {
                const std::string zap = core::Tabela_ZAP(m);
                // These three values identify a line in a month's table. As with the opening
                // balance, they are gathered before the first update.
                std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> linie;
                // The month is searched by the beginnings that Zakresy_Kodu hands over. The code
                // rule is still applied to each row, so a beginning wider than the code brings in
                // no line with another code.
                Zakresy_Kodu(tr, zap, prefiks, kod, [&](const std::string& poczatek) {
                    auto c = tr.query("select NUMEWI, NUMPOZ, STRONA, KONTO from " + zap + " where KONTO starting with ?",
                                      {poczatek});
                    while (c.next())
                        if (k.Kod_Pasuje(c["KONTO"].is_null() ? std::string() : c["KONTO"].text()))
                            linie.emplace_back(c["NUMEWI"].integer(), c["NUMPOZ"].integer(), c["STRONA"].text());
                });
                if (linie.empty())
                    continue;
                // The account is not repeated in the condition, because the keys were read in this
                // same transaction.
                db::Statement zeruj(tr, "update " + zap +
                                            " set KWORO = 0 where NUMEWI = ? and NUMPOZ = ? and STRONA = ?");
                for (const auto& [numewi, numpoz, strona] : linie)
                    zeruj.execute(tr, {numewi, numpoz, strona});
            }
        });
    } catch (const std::exception& e) {
        core::Pokaz_Blad(std::string(Komunikat_Nieprzywrocone) + "\r" + e.what());
        return Wynik_Przywrocenia::Blad;
    }
    // From here the card belongs to the restored account. The reload also drops amounts entered
    // but not saved.
    konto_ = k;
    ostatni_miesiac_ = ostatni;
    Czytaj_Karte(konto_, ostatni_miesiac_, {});
    return Wynik_Przywrocenia::Przywrocone;
}

// Without changes the window closes silently. Answering no closes it and gives up the entered
// amounts.
Karta_Rozliczen::Wyjscie Karta_Rozliczen::Zakoncz()
{
    if (!Zmieniona())
        return Wyjscie::Zamknij;
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("mail.wav");
    if (!core::Zapytaj(Pytanie_Zapisu, Tytul_Pytania))
        return Wyjscie::Zamknij;
    // A yes closes the window only if the save went through; unequal sides, closed books or an
    // error keep it open with the amounts still there.
    return Zapisz_Rozliczenia() == Wynik_Zapisu::Zapisany ? Wyjscie::Zamknij : Wyjscie::Zostan;
}

}  // namespace settlements
