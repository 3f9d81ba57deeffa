/*
 * Writes the JPK_KR XML file for the booking month from a computed trial balance and the month's
 * document lines. Tworz_JPK_KR::Zapisz drives the run: header, accounts, journals and account
 * entries go in that order through one writer into a file that is confirmed only at the end.
 * Przebieg_JPK_KR carries the counters and sums that the control elements report. Journals and
 * entries are two separate passes over the lines, both taking amounts from Udzial, so they count
 * by the same rules. A missing value is only listed as an error and the writing goes on, while an
 * unreadable rate throws and gives up the file.
 */
#include "ledger/jpk_kr.h"

#include "core/drugi_opis.h"
#include "core/ini_file.h"
#include "core/jpk_error_list.h"
#include "core/jpk_header.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "core/settings.h"
#include "platform/os/progress_counter.h"
#include "ledger/turnover_rebuild.h"
#include "platform/text/text.h"
#include "platform/xml/xml_writer.h"
#include "registration/turnover_contribution.h"

#include <QString>

#include <cerrno>
#include <map>

namespace ledger {
namespace {

namespace fs = std::filesystem;
namespace text = platform::text;
using platform::Money;

std::string Kwota(Money m)
{
    return core::Liczba_Z_Kropka(m);
}

// An invalid date becomes an empty string, which Wymagany then reports as missing. A valid one
// reads like 2024-03-05.
std::string Data(QDate d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string();
}

std::string Typ_Konta(std::string_view rodzaj)
{
    const std::string r = text::upper(text::trim(rodzaj));
    if (r == "P")
        return "pozabilansowe";
    if (r == "R")
        return "rozrachunkowe";
    // Any other kind, an empty one included, counts as a balance account.
    return "bilansowe";
}

std::string Opis_Albo(std::string_view opis)
{
    const std::string t = text::trim(opis);
    return t.empty() ? std::string("brak opisu") : t;
}

// The running state of one run: the file, its error list, the counters of the parts.
class Przebieg_JPK_KR {
public:
    // k, w and postep are held by reference and have to outlive this object; the list path is
    // copied.
    Przebieg_JPK_KR(Kontekst_Ksiegi& k, const fs::path& lista, platform::xml::Writer& w, int miesiac, int rok,
                    const Postep_Zestawienia& postep)
        : k_(k), lista_(lista), w_(w), miesiac_(miesiac), rok_(rok), postep_(postep)
    {
    }

    void Blad(const std::string& linia) { core::Dopisz_Blad_Listy_JPK(lista_, linia); }

    // A required element: written as it stands, reported when empty.
    void Wymagany(std::string_view nazwa, const std::string& wartosc, const std::string& kontekst)
    {
        // kontekst starts with its own space and tells which record is meant, as in "Brak wartości
        // pola OpisKonta dla konta 201".
        const std::string t = text::trim(wartosc);
        if (t.empty())
            Blad("Brak wartości pola " + std::string(nazwa) + kontekst);
        w_.leaf(nazwa, t);
    }

    void Krok()
    {
        if (postep_)
            postep_(licznik_.step());
    }

    // Writes one ZOiS element per table row and returns their number, by which Zapisz refuses a
    // file without accounts.
    std::int64_t ZOiS(const platform::memtable::Table& z)
    {
        std::int64_t ile = 0;
        for (int i = 0; i < z.count(); ++i) {
            Krok();
            const auto wiersz = z.row(i);
            const std::string konto = text::trim(wiersz.text("konto"));
            // Padding to 25 lets the first two positions be taken from an account of any length.
            // They are cut from a QString, which counts characters and not UTF-8 bytes. Account
            // "201" gives team "2" and category "0"; account "7" gives a blank category, which is
            // reported.
            const std::string pelne = text::fit(wiersz.text("konto"), 25);
            const std::string kontekst = " dla konta " + konto;
            const QString q = QString::fromStdString(pelne);
            const std::string zespol = text::trim(q.left(1).toStdString());
            const std::string kategoria = text::trim(q.mid(1, 1).toStdString());
            w_.start("ZOiS", {{"typ", "G"}});
            Wymagany("KodKonta", konto, kontekst);
            Wymagany("OpisKonta", core::Zamien_Ampersand(text::trim(wiersz.text("nazwa"))), kontekst);
            w_.leaf("TypKonta", Typ_Konta(wiersz.text("rodkon")));
            Wymagany("KodZespolu", zespol, kontekst);
            Wymagany("OpisZespolu", zespol, kontekst);
            Wymagany("KodKategorii", kategoria, kontekst);
            Wymagany("OpisKategorii", kategoria, kontekst);
            // A cell that holds no Money is written as zero; a plain std::get would throw there
            // and lose the whole file.
            const auto kwota = [&](const char* element, const char* kolumna) {
                const auto& v = wiersz.value(kolumna);
                const Money m = std::holds_alternative<Money>(v) ? std::get<Money>(v) : Money();
                w_.leaf(element, Kwota(m));
            };
            kwota("BilansOtwarciaWinien", "bilwn");
            kwota("BilansOtwarciaMa", "bilma");
            kwota("ObrotyWinien", "miewn");
            kwota("ObrotyMa", "miema");
            kwota("ObrotyWinienNarast", "narwn");
            kwota("ObrotyMaNarast", "narma");
            kwota("SaldoWinien", "salwn");
            kwota("SaldoMa", "salma");
            w_.end();
            ++ile;
        }
        return ile;
    }

    // What the line adds to its document and to KontoZapis; none for a line that takes no part
    // (a VAT line, an off-balance account, a transfer counted in the other journal, a line
    // without its document).
    std::optional<Money> Udzial(const Linia_JPK& l)
    {
        if (l.strona == "V" || !l.jest_dokument)
            return std::nullopt;
        core::Sprawdzanie_Konta& s = k_.sprawdzanie;
        // The check loads this account's data into s. It has to come before the kind test, and
        // before s is handed to Udzial_W_Obrotach for the same account.
        s.Konto_OK_Zest(text::fit(l.konto, 25));
        if (text::upper(s.Wyniki().Rodzaj_Konta) == "P")
            return std::nullopt;
        // The rate is parsed once per document, at its first line that gets this far, and reused
        // for the others.
        auto it = dokumenty_.find(l.numewi);
        if (it == dokumenty_.end()) {
            const core::Drugi_Opis opis2(l.opis2);
            auto d = registration::Dokument_Obrotow_Z(l.typrej, l.kontow, opis2);
            // Listing the error would not be enough here, because no amount of the document can be
            // stated without its rate. The exception ends the run.
            if (!d)
                throw core::Blad(registration::Komunikat_Zlego_Kursu(miesiac_, l.typrej, l.numdok, l.dok_numpoz, opis2.Tekst_Kursu()));
            // Only the current document is kept: the lines come ordered by NUMEWI.
            dokumenty_.clear();
            // clear() has invalidated the old iterator, so it is taken anew from emplace.
            it = dokumenty_.emplace(l.numewi, std::move(*d)).first;
        }
        return registration::Udzial_W_Obrotach(s, it->second, l.strona, l.konto, l.kwota);
    }

    // Writes one journal entry from the first line kept for the document and the debit sum
    // collected by Dzienniki. The running number and the control sum grow here, so they cover
    // exactly the documents written.
    void Pisz_Dziennik(const Linia_JPK& d, Money kwota)
    {
        const std::string tekst = Tekst_Dziennika_JPK(d.typrej, d.kontow, d.numdok, d.dok_numpoz);
        const std::string kontekst = " w Dzienniku " + tekst;
        ++dziennik_;
        suma_operacji_ += kwota;
        w_.start("Dziennik", {{"typ", "G"}});
        w_.leaf("LpZapisuDziennika", std::to_string(dziennik_));
        w_.leaf("NrZapisuDziennika", std::to_string(d.numewi));
        w_.leaf("OpisDziennika", "Dziennik " + tekst);
        const std::string doknum = text::trim(d.doknum);
        // Unlike the fields passed to Wymagany, an empty document number is reported and its
        // element left out.
        if (doknum.empty())
            Blad("Brak Numeru Dokumentu w Dzienniku " + tekst);
        else
            w_.leaf("NrDowoduKsiegowego", doknum);
        Wymagany("RodzajDowodu", d.doktyp, kontekst);
        Wymagany("DataOperacji", Data(d.dokdat), kontekst);
        Wymagany("DataDowodu", Data(d.dokdat), kontekst);
        // A missing day becomes 0, which the range test below reports.
        const int dzien = d.datdok ? int(*d.datdok) : 0;
        // The month is tested first, so Dni_Miesiaca is asked only about a valid one. For February
        // 2024 day 29 passes and day 30 is reported; the element is written in both cases.
        if (!QDate(2000 + rok_, miesiac_, 1).isValid() || dzien < 1 || dzien > core::Dni_Miesiaca(2000 + rok_, miesiac_))
            Blad("Błędna data w polu DataKsiegowania w Dzienniku " + tekst);
        w_.leaf("DataKsiegowania",
                "20" + core::Dwie_Cyfry(rok_) + "-" + core::Dwie_Cyfry(miesiac_) + "-" + core::Dwie_Cyfry(dzien));
        const std::string kto = text::trim(d.kto);
        w_.leaf("KodOperatora", kto.empty() ? std::string("operator1") : kto);
        w_.leaf("OpisOperacji", Opis_Albo(d.opis1));
        w_.leaf("DziennikKwotaOperacji", Kwota(kwota));
        w_.end();
    }

    void Dzienniki(Zrodlo_Linii_JPK& zrodlo)
    {
        Linia_JPK l, dokument;
        bool otwarty = false;
        Money kwota;
        while (zrodlo.Nastepna(l)) {
            Krok();
            // Skipped before the grouping, so a document with nothing but VAT lines produces no
            // journal entry.
            if (l.strona == "V")
                continue;
            if (!otwarty || l.numewi != dokument.numewi) {
                // The previous document has to be written before its data and sum are replaced by
                // those of the new one.
                if (otwarty && dokument.jest_dokument)
                    Pisz_Dziennik(dokument, kwota);
                dokument = l;
                otwarty = true;
                kwota = Money();
            }
            // Only debits make up the amount of the operation; adding the credits of a balanced
            // document would double it.
            const auto u = Udzial(l);
            if (u && l.strona == "W")
                kwota += *u;
        }
        // No later line closes the last document, so it is written after the loop.
        if (otwarty && dokument.jest_dokument)
            Pisz_Dziennik(dokument, kwota);
        w_.start("DziennikCtrl");
        // With no documents the count is left empty, but Zapisz does not keep such a file.
        w_.leaf("LiczbaWierszyDziennika", dziennik_ > 0 ? std::to_string(dziennik_) : std::string());
        w_.leaf("SumaKwotOperacji", Kwota(suma_operacji_));
        w_.end();
    }

    // Writes one KontoZapis per line that has a share, with its own running number. The sums grow
    // only for lines written, so the control element matches them.
    void Zapisy(Zrodlo_Linii_JPK& zrodlo)
    {
        Linia_JPK l;
        while (zrodlo.Nastepna(l)) {
            Krok();
            const auto u = Udzial(l);
            if (!u)
                continue;
            ++zapisy_;
            const std::string konto = text::trim(l.konto);
            const std::string opis = Opis_Albo(l.opis1);
            w_.start("KontoZapis", {{"typ", "G"}});
            w_.leaf("LpZapisu", std::to_string(zapisy_));
            w_.leaf("NrZapisu", std::to_string(l.numewi));
            // Each record has both sides: the unused one gets the account "null" and the amount
            // 0.00, and no description. Any side other than "W" that has a share is written as
            // credit.
            if (l.strona == "W") {
                suma_wn_ += *u;
                w_.leaf("KodKontaWinien", konto);
                w_.leaf("KwotaWinien", Kwota(*u));
                w_.leaf("OpisZapisuWinien", opis);
                w_.leaf("KodKontaMa", "null");
                w_.leaf("KwotaMa", "0.00");
            } else {
                suma_ma_ += *u;
                w_.leaf("KodKontaWinien", "null");
                w_.leaf("KwotaWinien", "0.00");
                w_.leaf("KodKontaMa", konto);
                w_.leaf("KwotaMa", Kwota(*u));
                w_.leaf("OpisZapisuMa", opis);
            }
            w_.end();
        }
        w_.start("KontoZapisCtrl");
        w_.leaf("LiczbaWierszyKontoZapisj", std::to_string(zapisy_));
        w_.leaf("SumaWinien", Kwota(suma_wn_));
        w_.leaf("SumaMa", Kwota(suma_ma_));
        w_.end();
    }

    // Public because Zapisz reads both counters after the passes to decide whether the file may
    // stay.
    std::int64_t dziennik_ = 0;
    std::int64_t zapisy_ = 0;

private:
    Kontekst_Ksiegi& k_;
    fs::path lista_;
    platform::xml::Writer& w_;
    int miesiac_;
    int rok_;
    const Postep_Zestawienia& postep_;
    platform::os::Progress_Counter licznik_;
    std::map<std::int64_t, registration::Dokument_Obrotow> dokumenty_;
    Money suma_operacji_, suma_wn_, suma_ma_;
};

}  // namespace

void Dopisz_Blad_JPK(const fs::path& folder, std::string_view linia)
{
    core::Dopisz_Blad_Listy_JPK(folder / std::string(Plik_Bledow_JPK_KR), linia);
}

// The left join keeps entries without a document, which then have a null D_NUMEWI. NUMEWI and
// NUMPOZ exist in both tables, hence the aliases for the document's own. The order by NUMEWI is
// what the grouping in Dzienniki and the one-document store in Udzial rely on.
Linie_JPK_Z_Bazy::Linie_JPK_Z_Bazy(platform::db::Transaction& tr, int miesiac)
    : kursor_(tr.query("select z.NUMEWI, z.NUMPOZ, z.STRONA, z.KONTO, z.KWOTA, d.NUMEWI as D_NUMEWI, d.TYPREJ, "
                       "d.KONTOW, d.NUMDOK, d.NUMPOZ as D_NUMPOZ, d.DATDOK, d.DOKTYP, d.DOKNUM, d.DOKDAT, d.KTO, "
                       "d.OPIS1, d.OPIS2 from " +
                       core::Tabela_ZAP(miesiac) + " z left join " + core::Tabela_DOK(miesiac) +
                       " d on d.NUMEWI = z.NUMEWI order by z.NUMEWI, z.NUMPOZ, z.STRONA"))
{
}

bool Linie_JPK_Z_Bazy::Nastepna(Linia_JPK& l)
{
    if (!kursor_.next())
        return false;
    const auto& c = kursor_;
    // The caller passes the same object for each line. Clearing it keeps the previous document's
    // data from staying on a line that has no document.
    l = Linia_JPK();
    l.numewi = c["NUMEWI"].integer();
    l.numpoz = c["NUMPOZ"].integer();
    // Trimmed and in upper case, so the plain comparisons with "W" and "V" elsewhere hold.
    l.strona = text::upper(text::trim(c["STRONA"].text()));
    l.konto = c["KONTO"].is_null() ? std::string() : c["KONTO"].text();
    l.kwota = c["KWOTA"].is_null() ? Money() : c["KWOTA"].money();
    l.jest_dokument = !c["D_NUMEWI"].is_null();
    if (l.jest_dokument) {
        const auto tekst = [&](const char* pole) { return c[pole].is_null() ? std::string() : c[pole].text(); };
        l.typrej = tekst("TYPREJ");
        l.kontow = tekst("KONTOW");
        l.numdok = c["NUMDOK"].integer_or(0);
        l.dok_numpoz = c["D_NUMPOZ"].integer_or(0);
        // A null day stays unset instead of becoming a number, and Pisz_Dziennik turns that into a
        // reported date.
        if (!c["DATDOK"].is_null())
            l.datdok = c["DATDOK"].integer();
        l.doktyp = tekst("DOKTYP");
        l.doknum = tekst("DOKNUM");
        if (!c["DOKDAT"].is_null())
            l.dokdat = c["DOKDAT"].date();
        l.kto = tekst("KTO");
        l.opis1 = tekst("OPIS1");
        l.opis2 = tekst("OPIS2");
    }
    return true;
}

std::string Tekst_Dziennika_JPK(std::string_view typrej, std::string_view kontow, std::int64_t numdok,
                                std::int64_t numpoz)
{
    // The names the statutory file uses ("Pozostały ", "Usług", none for "D"), not the journal list's.
    static const std::map<std::string, std::string> nazwy = {
        {"S", "Sprzedaży"}, {"Z", "Zakupu"},   {"R", "Rozliczeń"}, {"P", "Pozostały "},
        {"H", "Handlowy"},  {"U", "Usług"},    {"I", "Inne"}};
    // "S" with numbers 12 and 3 gives "Sprzedaży [12/3]". A letter outside the list gives only the
    // numbers in brackets.
    const std::string litera = text::upper(text::trim(typrej));
    std::string nazwa;
    if (litera == "F")
        nazwa = "Finansowy " + text::fit(kontow, 25);
    else if (const auto it = nazwy.find(litera); it != nazwy.end())
        nazwa = it->second;
    // For a financial journal the name and padded account take 35 characters, which leaves 15 for
    // the numbers before the cut at 50.
    return text::cut(nazwa + " [" + std::to_string(numdok) + "/" + std::to_string(numpoz) + "]", 50);
}

// The date is the day of the run, not the reported month, so two runs on one day share a name,
// such as JPK_KR_2024-03-05.XML. A test file has its own name and does not take the place of the
// real one.
std::string Nazwa_Pliku_JPK_KR(QDate dzien, bool test)
{
    return "JPK_KR_" + Data(dzien) + (test ? "_TEST" : "") + ".XML";
}

Tworz_JPK_KR::Tworz_JPK_KR(Kontekst_Ksiegi& kontekst, fs::path folder) : k_(kontekst), folder_(std::move(folder))
{
    Zegar = [] { return QDateTime::currentDateTime(); };
    // Makes a new reader on each call, since a cursor runs forward only once and Zapisz needs two
    // passes.
    Linie = [](platform::db::Transaction& tr, int miesiac) {
        return std::make_unique<Linie_JPK_Z_Bazy>(tr, miesiac);
    };
}

Tworz_JPK_KR::Wynik Tworz_JPK_KR::Zapisz(const platform::memtable::Table& zestawienie, bool test)
{
    const core::Stan_Wspolny& stan = k_.stan;
    const int miesiac = stan.Miesiac_Ksiegowy;
    const int rok = stan.Rok_Ksiegowy;
    // The clock is read once, so the file name and the header carry the same moment even around
    // midnight.
    const QDateTime teraz = Zegar();
    const fs::path folder_jpk = folder_ / "JPK";
    const std::string nazwa = Nazwa_Pliku_JPK_KR(teraz.date(), test);
    plik_ = folder_jpk / nazwa;
    const fs::path lista = folder_ / std::string(Plik_Bledow_JPK_KR);
    try {
        const core::Ustawienia_JPK jpk = core::Czytaj_JPK_Ini(folder_);
        core::Utworz_Folder_JPK(folder_jpk);
        // The list is started before any part is written, because the parts only append to it.
        core::Zacznij_Liste_Bledow_JPK(lista, Naglowek_Bledow_JPK_KR);

        core::Sprawdzanie_Konta& sprawdzanie = k_.sprawdzanie;
        if (!sprawdzanie.Zapytania_Otwarte() && !sprawdzanie.Otworz_Zapytania(k_.baza))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");

        // Nothing counts as written until Zatwierdz below; a refusal or an exception leaves before
        // it. zapis is declared ahead of the writer, whose callback refers to it.
        core::Zapis_Atomowy zapis(plik_);
        platform::xml::Writer w([&](std::string_view b) { zapis.Pisz(b); });
        Przebieg_JPK_KR p(k_, lista, w, miesiac, rok, Postep);

        core::Formularz_JPK f;
        f.kod = "JPK_KR";
        f.kod_systemowy = "JPK_KR (1)";
        f.wersja_schemy = "1-0";
        f.przestrzen = std::string(Przestrzen_JPK_KR);
        f.def_pierwszy = true;
        const int pelny_rok = 2000 + rok;
        // The period runs from the first to the last day of the month, such as 2024-02-01 to
        // 2024-02-29.
        core::Pisz_Naglowek_JPK(w, f, QDate(pelny_rok, miesiac, 1),
                                QDate(pelny_rok, miesiac, core::Dni_Miesiaca(pelny_rok, miesiac)), teraz, stan, jpk,
                                [&](std::string_view element) {
                                    p.Blad("Brak wartości pola " + std::string(element) + " w danych jednostki");
                                });
        const std::int64_t zois = p.ZOiS(zestawienie);
        {
            platform::db::Transaction tr(k_.baza);
            {
                // The inner block releases the first reader before the second is opened, and the
                // second is gone before the commit.
                auto linie = Linie(tr, miesiac);
                p.Dzienniki(*linie);
            }
            {
                auto linie = Linie(tr, miesiac);
                p.Zapisy(*linie);
            }
            tr.commit();
        }
        // Closes the element that the header left open. finish comes before the confirmation, so
        // that the complete text has reached zapis.
        w.end();
        w.finish();

        if (zois == 0 || p.dziennik_ == 0 || p.zapisy_ == 0) {
            // The schema needs each part at least once: such a file would be refused.
            const std::string odmowa = "Brak danych do pliku JPK_KR za " + text::trim(core::Nazwa_Miesiaca(miesiac)) +
                                       " 20" + core::Dwie_Cyfry(rok) + " ... plik nie został utworzony ... !!!";
            p.Blad(odmowa);
            core::Pokaz_Ostrzezenie(odmowa);
            return Wynik::Brak_Danych;
        }
        zapis.Zatwierdz();
    } catch (const core::Blad& e) {
        // The program's own errors carry a message ready to show. Other exceptions are shown as
        // database errors by the next handler.
        core::Pokaz_Blad(e.what());
        return Wynik::Blad;
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        return Wynik::Blad;
    }
    if (stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    std::string katalog = folder_.string();
    // Trailing slashes are removed because the message adds its own: "/opt/kg/" is shown as
    // "/opt/kg/JPK/". The size test leaves a lone "/" in place.
    while (katalog.size() > 1 && katalog.back() == '/')
        katalog.pop_back();
    core::Pokaz_Informacje("Uwaga, w katalogu programu księgowego : [" + katalog + "/JPK/" + "]\r" +
                           "powstał plik typu JPK o nazwie :\r[" + nazwa + "]\rStruktura nr 1\r" +
                           "zaznacz pole [Pokaż błędy JPK_KR], celem zobaczenia błędów");
    return Wynik::Zapisany;
}

}  // namespace ledger
