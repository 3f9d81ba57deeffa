// The journal data import on real books: documents of a number range replacing stored ones with
// their turnovers kept in line, the refusals that change nothing, an update conflict with another
// program, the preview, and the contractors, chart and opening-balance imports.
#include "books_fixture.h"
#include "save_helpers.h"

#include "core/exchange_records.h"
#include "core/journal_register.h"
#include "platform/text/text.h"
#include "registration/document_save.h"
#include "registration/journal_import.h"
#include "registration/turnover_contribution.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using core::Rekord;
using registration::Import_Danych;
using registration::Parametry_Importu;
using registration::Wynik_Importu;
using tests::Zl;

// Test journals as letter, account and account type. Z and S have no leading account and use ".",
// while F works on cash account 101 of type Z.
const tests::Dziennik_Testowy Z{"Z", ".", ""};
const tests::Dziennik_Testowy S{"S", ".", ""};
const tests::Dziennik_Testowy F101{"F", "101", "Z"};

// A fresh folder for a test's exchange files.
struct Folder {
    fs::path sciezka;
    Folder()
    {
        char wzor[] = "/tmp/moxu-import-XXXXXX";
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable array
        // and not a pointer to a literal.
        sciezka = mkdtemp(wzor);
    }
    ~Folder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(sciezka, ec);
    }
};

// Builds one document row of the exchange file. NUMEWI2 is the number that ties the document to
// its entries, so it has to match the one given to Linia. The dates lie in March 2024, the month
// of the files written below.
Rekord Dok(int numewi2, const char* typrej, const char* kontow, int numdok, const std::string& opis2 = "",
           int numpoz = 0)
{
    Rekord r(core::Uklad_Pliku(core::Uklad::EXD));
    r.Ustaw("TYPREJ", typrej).Ustaw("KONTOW", kontow).Ustaw("NUMDOK", numdok).Ustaw("NUMPOZ", numpoz);
    r.Ustaw("DATDOK", 5).Ustaw("DOKTYP", "FV").Ustaw("DOKNUM", "FV/" + std::to_string(numdok));
    r.Ustaw("DOKDAT", QDate(2024, 3, 5)).Ustaw("TERDNI", 0).Ustaw("OPIS1", "Dokument " + std::to_string(numdok));
    r.Ustaw("OPIS2", opis2).Ustaw("NUMEWI", 0).Ustaw("KTO", "Jan Nowak").Ustaw("NUMEWI2", numewi2);
    return r;
}

// One decree line: debit and credit entries of number 1.
std::vector<Rekord> Linia(int numewi2, const char* wn, const char* ma, const char* kwota)
{
    std::vector<Rekord> w;
    for (auto [strona, konto] : {std::pair{"W", wn}, std::pair{"M", ma}}) {
        Rekord r(core::Uklad_Pliku(core::Uklad::EXZ));
        // NUMEWI imitates a number from the source database, for example 100007 for exchange
        // number 7. It has no meaning in the target books, where the document gets a new number,
        // and the generator test below makes the two collide on purpose.
        r.Ustaw("NUMEWI", 100000 + numewi2).Ustaw("NUMPOZ", 1).Ustaw("STRONA", strona).Ustaw("KONTO", konto);
        // Both sides carry the same amount, so the line balances, and KWORO is zero, so nothing on
        // it counts as settled.
        r.Ustaw("KWOTA", Zl(kwota)).Ustaw("KWORO", platform::Money()).Ustaw("NUMEWI2", numewi2);
        w.push_back(std::move(r));
    }
    return w;
}

// Collects the rows of both exchange files in the order they are added. The import's messages name
// file rows, so this order matters: document n is row n of the document file, and its two entries
// are rows 2n-1 and 2n of the other.
struct Pliki {
    std::vector<Rekord> d, z;
    void Dodaj(Rekord dok, const char* wn, const char* ma, const char* kwota)
    {
        // The number is read before the record is moved into d, because the moved-from record can
        // no longer be relied on.
        const int n = int(*dok.Liczba("NUMEWI2"));
        d.push_back(std::move(dok));
        for (auto& r : Linia(n, wn, ma, kwota))
            z.push_back(std::move(r));
    }
    void Zapisz(const fs::path& folder) const
    {
        core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXD), core::Sciezka_EXD(3, folder), d);
        core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::EXZ), core::Sciezka_EXZ(3, folder), z);
    }
};

// The month files of the source database's export.
Pliki Pliki_Miesiaca(const std::string& kurs_z3 = "4,5")
{
    // Four Z documents and one S document. An import of Z 1 to 3 must therefore pass over Z 4
    // because of its number and S 1 because of its journal, although both lie in the same files.
    Pliki p;
    p.Dodaj(Dok(7, "Z", ".", 1), "401", "201/00002", "250.00");
    p.Dodaj(Dok(8, "Z", ".", 2), "401", "201/00001", "120.00");
    // The amount of 100.00 is in foreign currency with the rate held in OPIS2. At 4,5 it adds
    // 450.00 to the turnovers.
    p.Dodaj(Dok(9, "Z", ".", 3, tests::Opis_Walutowy(kurs_z3)), "401", "201/00002", "100.00");
    p.Dodaj(Dok(10, "Z", ".", 4), "401", "201/00001", "10.00");
    p.Dodaj(Dok(11, "S", ".", 1), "201/00001", "401", "5.00");
    return p;
}

// The parameters are taken from the state as it stands now, so a test sets the journal first with
// Ustaw_Dziennik and calls this afterwards.
Parametry_Importu Parametry(tests::Ksiegi& k, const fs::path& folder)
{
    Parametry_Importu p = Parametry_Importu::Z_Stanu(k.stan);
    p.folder = folder;
    p.przerwa = std::chrono::milliseconds(10);
    return p;
}

// Stored Z document 2 saved through the registration's save.
void Zapisz_Z2(tests::Ksiegi& k)
{
    // Document 2 uses the accounts of the imported Z 2 but 100.00 instead of 120.00, so the amount
    // tells the stored version from the imported one. The journal stays set to Z on return. A
    // failed ASSERT leaves this helper alone and the calling test goes on.
    tests::Skrypt skrypt;
    tests::Ustaw_Dziennik(k, Z);
    ASSERT_EQ(tests::Zapisz(k, tests::Dokument(2, {{"100.00", "401", "201/00001"}})).wynik,
              registration::Wynik_Zapisu::Zapisany);
}

// Every table an import may write, as text.
std::string Stan_Ksiag(tests::Ksiegi& k)
{
    // The text serves as a snapshot to compare before and after an import. Each query has an
    // order, since without one equal tables could give different texts. The staging tables are
    // included, so a refusal that leaves rows there is noticed too.
    std::string w = k.Zrzut();
    platform::db::Transaction tr(*k.baza);
    for (const char* sql : {"select * from FJ_ROZR order by KONTO", "select * from FJ_ZPLK order by KONTO",
                            "select * from FJ_BIL order by NUMZAP",
                            "select * from IMPORT_D order by NUMEWI2, NUMDOK, TYPREJ",
                            "select * from IMPORT_Z order by NUMEWI2, NUMPOZ, STRONA"}) {
        auto c = tr.query(sql);
        while (c.next()) {
            // Null gets a text of its own, so a column changed from null to empty still makes a
            // difference.
            for (int i = 0; i < c.column_count(); ++i)
                w += (c[i].is_null() ? std::string("<null>") : c[i].text()) + "|";
            w += "\n";
        }
        w += "--\n";
    }
    tr.commit();
    return w;
}

// Lists a journal's documents as number and count of entries: "2:2" is document 2 with two
// entries. A document stored without its entries would show as "2:0".
std::vector<std::string> Dokumenty(tests::Ksiegi& k, const char* litera)
{
    std::vector<std::string> w;
    platform::db::Transaction tr(*k.baza);
    auto c = tr.query("select NUMDOK, (select count(*) from FJ_ZAP3 z where z.NUMEWI = d.NUMEWI) from FJ_DOK3 d "
                      "where TYPREJ = ? order by NUMDOK",
                      {litera});
    while (c.next())
        w.push_back(c[0].text() + ":" + c[1].text());
    tr.commit();
    return w;
}

// Overwrites bytes of a file without changing the rest. Opening for both reading and writing keeps
// the content from being cut off, and binary mode keeps the offset exact.
void Popraw_Bajty(const fs::path& plik, std::size_t pozycja, const std::string& bajty)
{
    std::fstream f(plik, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(pozycja));
    f.write(bajty.data(), std::streamsize(bajty.size()));
}

TEST(Import_Danych, Dokumenty_Zastepuja_Zapisane_I_Trzymaja_Obroty)
{
    tests::Ksiegi k;
    Folder folder;
    Zapisz_Z2(k);
    // The number of the stored document is kept to show later that the import made a new document
    // and removed the old entries, and did not edit them in place.
    const auto stary_numewi = tests::Numewi(k, Z, 2);
    ASSERT_TRUE(stary_numewi);
    Pliki_Miesiaca().Zapisz(folder.sciezka);

    // The preview of three journals, read from the file alone.
    {
        tests::Skrypt skrypt;
        struct Przypadek {
            tests::Dziennik_Testowy dziennik;
            const char* od;
            const char* do_;
        };
        // The file holds Z 1 to 4 and a single S 1, so the ranges are 1-4 and 1-1. It has nothing
        // for F 101, which gives two empty texts and no message.
        for (const Przypadek& p : {Przypadek{Z, "1", "4"}, Przypadek{S, "1", "1"}, Przypadek{F101, "", ""}}) {
            tests::Ustaw_Dziennik(k, p.dziennik);
            const auto podglad = Import_Danych(*k.baza, k.sprawdzanie, Parametry(k, folder.sciezka)).Podglad();
            EXPECT_EQ(podglad.poczatkowy, p.od) << p.dziennik.litera << p.dziennik.konto;
            EXPECT_EQ(podglad.koncowy, p.do_) << p.dziennik.litera << p.dziennik.konto;
        }
        EXPECT_TRUE(skrypt.Teksty().empty());
    }

    tests::Ustaw_Dziennik(k, Z);
    // The second pass imports the same files over the documents of the first. Equal results in
    // both passes show that the old turnovers are taken off before the new ones are added;
    // otherwise 820.00 would grow to 1640.00.
    for (int przebieg = 1; przebieg <= 2; ++przebieg) {
        SCOPED_TRACE(przebieg);
        tests::Skrypt skrypt;
        skrypt.Ok();
        std::vector<std::string> statusy;
        registration::Raport_Importu raport;
        raport.status = [&](const std::string& s) {
            // Empty status texts are dropped, so the list below compares just the named steps.
            if (!s.empty())
                statusy.push_back(s);
        };
        Import_Danych import(*k.baza, k.sprawdzanie, Parametry(k, folder.sciezka));
        const auto r = import.Importuj_Dokumenty(1, 3, raport);
        ASSERT_EQ(r.wynik, Wynik_Importu::Zaimportowany) << r.komunikat;
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Import danych zakończony pomyślnie ..."}));
        // The order of the steps matters. Old documents go before new ones with the same numbers
        // are inserted, and the new numbers are carried back to the staged documents and entries
        // before the entries reach the books.
        EXPECT_EQ(statusy, (std::vector<std::string>{"wczytanie do IMPORT_D", "wczytanie do IMPORT_Z",
                                                     "kasowanie starych dokumentów i zapisów",
                                                     "wczytanie z IMPORT_D do Dokum",
                                                     "wczytanie numewi z Dokum do IMPORT_D", "zmiana numewi w IMPORT_Z",
                                                     "wczytanie z IMPORT_Z do Zapi"}));

        EXPECT_EQ(Dokumenty(k, "Z"), (std::vector<std::string>{"1:2", "2:2", "3:2"}));
        EXPECT_TRUE(Dokumenty(k, "S").empty());
        const auto nowy_z2 = tests::Numewi(k, Z, 2);
        ASSERT_TRUE(nowy_z2);
        // In the second pass this still compares with the document saved before any import.
        EXPECT_NE(*nowy_z2, *stary_numewi);
        EXPECT_EQ(k.Liczba("select count(*) from FJ_ZAP3 where NUMEWI = ?", {*stary_numewi}), 0);
        EXPECT_EQ(tests::Zapisy(k, *nowy_z2), (std::vector<std::string>{"1 M 201/00001 120.00", "1 W 401 120.00"}));
        // OPIS2 carried whole, byte for byte.
        EXPECT_EQ(k.Tekst("select OPIS2 from FJ_DOK3 where TYPREJ = 'Z' and NUMDOK = 3"),
                  platform::text::trim(tests::Opis_Walutowy("4,5")));
        EXPECT_EQ(k.Liczba("select count(*) from FJ_DOK3 where TYPREJ = 'Z' and NUMDOK = 3 and OPIS2 = ?",
                           {tests::Opis_Walutowy("4,5")}),
                  1);

        // 250.00 + 120.00 + 450.00, the last being 100.00 at the rate 4,5.
        EXPECT_EQ(k.Obrot("401", "SUMOB31"), Zl("820.00"));
        // The 100.00 of the replaced Z 2 is gone and the 10.00 of Z 4, outside the range, was not
        // added.
        EXPECT_EQ(k.Obrot("201/00001", "SUMOB32"), Zl("120.00"));
        // 250.00 of document 1 and 450.00 of document 3.
        EXPECT_EQ(k.Obrot("201/00002", "SUMOB32"), Zl("700.00"));
        EXPECT_TRUE(tests::Niezgodnosci_Obrotow(*k.baza).empty());
    }
}

TEST(Import_Danych, Zapisy_Ida_Za_Numerem_Wymiany_A_Dziennik_F_Wedlug_Zasady_Zapisu)
{
    // The first new document gets 100010, the raised number of Z 4's staged entries.
    {
        tests::Ksiegi k;
        Folder folder;
        Pliki_Miesiaca().Zapisz(folder.sciezka);
        // The next generated number is 100010, which is also the staged NUMEWI of exchange number
        // 10. If entries were matched by NUMEWI instead of NUMEWI2, the 10.00 of Z 4 could end up
        // under the new Z 1.
        k.Wykonaj("set generator NUMEWI_DOK3 to 100009");
        tests::Ustaw_Dziennik(k, Z);
        tests::Skrypt skrypt;
        skrypt.Ok();
        const auto r = Import_Danych(*k.baza, k.sprawdzanie, Parametry(k, folder.sciezka)).Importuj_Dokumenty(1, 3);
        ASSERT_EQ(r.wynik, Wynik_Importu::Zaimportowany) << r.komunikat;
        EXPECT_EQ(tests::Numewi(k, Z, 1), 100010);
        EXPECT_EQ(tests::Zapisy(k, 100010), (std::vector<std::string>{"1 M 201/00002 250.00", "1 W 401 250.00"}));
        // With the entries of Z 4 mixed in, this would read 130.00.
        EXPECT_EQ(k.Obrot("201/00001", "SUMOB32"), Zl("120.00"));
    }
    // Journal F: a transfer to a cash account of group 1 reaches only the leading account.
    {
        tests::Ksiegi k;
        Folder folder;
        Pliki p;
        // The document debits the journal's own account 101 and credits 130, so the checks below
        // see 50.00 on the first and nothing on the second.
        p.Dodaj(Dok(20, "F", "101", 1, "", 1), "101", "130", "50.00");
        p.Zapisz(folder.sciezka);
        tests::Ustaw_Dziennik(k, F101);
        tests::Skrypt skrypt;
        skrypt.Ok();
        const auto r = Import_Danych(*k.baza, k.sprawdzanie, Parametry(k, folder.sciezka)).Importuj_Dokumenty(1, 1);
        ASSERT_EQ(r.wynik, Wynik_Importu::Zaimportowany) << r.komunikat;
        EXPECT_EQ(k.Obrot("101", "SUMOB31"), Zl("50.00"));
        EXPECT_EQ(k.Obrot("130", "SUMOB32"), Zl("0.00"));
        EXPECT_TRUE(tests::Niezgodnosci_Obrotow(*k.baza).empty());
    }
}

// Each case spoils one thing, runs one import and expects one message or none. After its own
// clean-up the books and the staging tables must equal the snapshot taken before the first case.
TEST(Import_Danych, Odmowy_Nie_Zmieniaja_Niczego)
{
    tests::Ksiegi k;
    Folder folder;
    Zapisz_Z2(k);
    tests::Ustaw_Dziennik(k, Z);
    // A row staged by an earlier import stays through every refusal.
    k.Wykonaj("insert into IMPORT_D (TYPREJ, NUMDOK, NUMEWI2) values ('Z', 99, 99)");
    const fs::path exd = core::Sciezka_EXD(3, folder.sciezka);
    const fs::path exz = core::Sciezka_EXZ(3, folder.sciezka);

    enum Przycisk { Dane, Kontrahenci, Plan, BO };
    struct Przypadek {
        // The name also steers the checks in the loop: the prefixes "poziom", "d2" and "miesiąc"
        // demand the sound, and two full names are compared by a part of the message. Renaming a
        // case changes what is tested.
        const char* nazwa;
        std::function<void(Parametry_Importu&)> przygotuj;
        Przycisk przycisk;
        // A function and not a text, because the loop asks for it after przygotuj has run.
        std::function<std::string()> komunikat;  // "" : nothing shown
        std::int64_t od = 1, do_ = 3;
        // Undoes what przygotuj changed in the database. It runs before the comparison with the
        // snapshot, so a case that leaves a change behind fails.
        std::function<void()> sprzatnij = {};
    };
    // The inner lambda holds its own copy of the text, as the parameter is gone by the time the
    // case is run.
    auto dokladnie = [](std::string t) { return [t] { return t; }; };
    const std::string uprawnienia(core::Komunikat_Uprawnien);
    const std::string zamkniete = "Uwaga , Program Ksiegowy MOXO został zamknięty w dniu 2024-12-31\r"
                                  "Brak możliwości zapisu !!!";
    auto poziom = [](Parametry_Importu& p) { p.poziom_dostepu = 1; };
    // This closing date blocks documents, contractors and the chart. The opening balance has no
    // such case here and is tried separately after the loop.
    auto d2 = [](Parametry_Importu& p) { p.d2 = "2024-12-31"; };
    auto pliki = [&](Parametry_Importu&) { Pliki_Miesiaca().Zapisz(folder.sciezka); };
    // Shared by the preparation and the clean-up of the settled-entry case, both of which capture
    // it by reference.
    std::int64_t z2 = 0;
    const std::vector<Przypadek> przypadki = {
        {"poziom 1 dane", poziom, Dane, dokladnie(uprawnienia)},
        {"poziom 1 kontrahenci", poziom, Kontrahenci, dokladnie(uprawnienia)},
        {"poziom 1 plan", poziom, Plan, dokladnie(uprawnienia)},
        {"poziom 1 BO", poziom, BO, dokladnie(uprawnienia)},
        {"d2 dane", d2, Dane, dokladnie(zamkniete)},
        {"d2 kontrahenci", d2, Kontrahenci, dokladnie(zamkniete)},
        {"d2 plan", d2, Plan, dokladnie(zamkniete)},
        {"miesiąc zamknięty", [](Parametry_Importu& p) { p.miesiac_otwarty = false; }, Dane,
         dokladnie(std::string(registration::Komunikat_Tryb_Podgladu))},
        {"od 0", pliki, Dane, dokladnie(""), 0, 3},
        {"do < od", pliki, Dane, dokladnie(""), 3, 2},
        {"brak EX03Z",
         [&](Parametry_Importu&) {
             Pliki_Miesiaca().Zapisz(folder.sciezka);
             // The document file stays in place, so the refusal comes from the missing entries
             // file alone.
             fs::remove(exz);
         },
         Dane, dokladnie("UWAGA ... brak pliku z danymi o Dekretach :\r\r" + exz.string())},
        {"KWOTA 12,50",
         [&](Parametry_Importu&) {
             Pliki_Miesiaca().Zapisz(folder.sciezka);
             // An entry row takes 70 bytes and KWOTA starts at byte 36 of it, so offset 176 lies
             // in the third row, the debit of Z 2. The trailing spaces cover the rest of the old
             // amount. A decimal comma is refused here, although the rate in OPIS2 is written with
             // one.
             Popraw_Bajty(exz, 2 * 70 + 36, "12,50        ");
         },
         Dane, dokladnie("Błędna wartość pola KWOTA w wierszu 3 pliku " + exz.string() + ": '12,50' ... !!!")},
        {"NUMEWI2 dwa razy",
         [&](Parametry_Importu&) {
             Pliki p = Pliki_Miesiaca();
             // The second document takes number 7 from the first, so the entries numbered 7 would
             // belong to two documents.
             p.d[1].Ustaw("NUMEWI2", 7);
             p.Zapisz(folder.sciezka);
         },
         Dane, dokladnie("Błędna wartość pola NUMEWI2 w wierszu 2 pliku " + exd.string() + ": '7' ... !!!")},
        {"Z 1 dwa razy",
         [&](Parametry_Importu&) {
             Pliki p = Pliki_Miesiaca();
             // The copy of Z 1 has a free exchange number, 12, so it passes the check on NUMEWI2
             // and fails on insertion into FJ_DOK3. By then the old documents have been deleted,
             // and the stored Z 2 has to come back.
             p.Dodaj(Dok(12, "Z", ".", 1), "401", "201/00001", "1.00");
             p.Zapisz(folder.sciezka);
         },
         Dane, [&] { return "Nie można dopisać wiersza 6 pliku " + exd.string() + " do tabeli FJ_DOK3: "; }},
        {"zapis rozliczony",
         [&](Parametry_Importu&) {
             Pliki_Miesiaca().Zapisz(folder.sciezka);
             z2 = *tests::Numewi(k, Z, 2);
             // Half of the stored debit of 100.00 is marked as settled. Replacing Z 2 would delete
             // that entry, so the whole import stops, including documents 1 and 3.
             k.Wykonaj("update FJ_ZAP3 set KWORO = 50.00 where NUMEWI = ? and STRONA = 'W'", {z2});
         },
         Dane, dokladnie("Dokument nr 2/0 zawiera zapisy rozliczone ... import przerwany ... !!!"), 1, 3,
         [&] { k.Wykonaj("update FJ_ZAP3 set KWORO = 0 where NUMEWI = ?", {z2}); }},
        {"zły kurs", [&](Parametry_Importu&) { Pliki_Miesiaca("4,2x").Zapisz(folder.sciezka); }, Dane,
         dokladnie(registration::Komunikat_Zlego_Kursu(3, "Z", 3, 0, "4,2x"))},
        {"błąd bazy",
         [&](Parametry_Importu&) {
             Pliki p = Pliki_Miesiaca();
             p.Dodaj(Dok(13, "Z", ".", 2), "499", "201/00001", "1.00");
             // The original Z 2 leaves the document list while its two entries stay in the other
             // file under number 8, now without a document.
             p.d.erase(p.d.begin() + 1);  // Z 2 now comes with a line on 499
             p.Zapisz(folder.sciezka);
             // The trigger makes the insertion of the entry on 499 fail. This is the last step of
             // the import, so old documents, new documents and staging rows must all be rolled
             // back.
             k.Wykonaj("create trigger TEST_499 for FJ_ZAP3 before insert as begin "
                       "if (new.KONTO starting with '499') then new.NUMPOZ = null; end");
         },
         Dane, [] { return std::string("NUMPOZ"); }, 1, 3,
         [&] { k.Wykonaj("drop trigger TEST_499"); }},
    };

    const std::string przed = Stan_Ksiag(k);
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Good files are written anew for each case, since an earlier one may have removed or
        // damaged them.
        Pliki_Miesiaca().Zapisz(folder.sciezka);
        Parametry_Importu p = Parametry(k, folder.sciezka);
        p.obro = "N";
        c.przygotuj(p);
        const std::string oczekiwany = c.komunikat();
        tests::Skrypt skrypt;
        // An answer is queued just for the cases that show a message.
        if (!oczekiwany.empty())
            skrypt.Ok();
        Import_Danych import(*k.baza, k.sprawdzanie, p);
        registration::Rezultat_Importu r;
        switch (c.przycisk) {
        case Dane: r = import.Importuj_Dokumenty(c.od, c.do_); break;
        case Kontrahenci: r = import.Importuj_Kontrahentow(); break;
        case Plan: r = import.Importuj_Plan_Kont(); break;
        case BO: r = import.Importuj_BO(); break;
        }
        // A range that selects nothing, such as 0 to 3 or 3 to 2, counts as skipped and is not
        // reported as an error.
        if (oczekiwany.empty()) {
            EXPECT_EQ(r.wynik, Wynik_Importu::Pominiety);
            EXPECT_TRUE(skrypt.Teksty().empty());
        } else {
            EXPECT_NE(r.wynik, Wynik_Importu::Zaimportowany);
            ASSERT_EQ(skrypt.Teksty().size(), 1u);
            const std::string t = skrypt.Teksty()[0];
            // These two messages go on with text from the database, so a part is looked for. The
            // name is turned into std::string because comparing two char pointers would compare
            // addresses.
            if (c.nazwa == std::string("Z 1 dwa razy") || c.nazwa == std::string("błąd bazy"))
                EXPECT_NE(t.find(oczekiwany), std::string::npos) << t;
            else
                EXPECT_EQ(t, oczekiwany);
        }
        // The gates sound as the save's refusals do.
        const std::string nazwa = c.nazwa;
        if (nazwa.starts_with("poziom") || nazwa.starts_with("d2") || nazwa.starts_with("miesiąc"))
            EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"mail.wav"}));
        if (c.sprzatnij)
            c.sprzatnij();
        EXPECT_EQ(Stan_Ksiag(k), przed);
    }

    // With the books closed the opening balance still imports (it is not bound by the date).
    {
        Rekord bo(core::Uklad_Pliku(core::Uklad::BO));
        bo.Ustaw("NUMZAP", 1).Ustaw("KONTO", "401").Ustaw("KWOWN", Zl("5.00")).Ustaw("KWOMA", platform::Money());
        bo.Ustaw("KWORO", platform::Money()).Ustaw("OPIS", "BO");
        core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::BO), core::Sciezka_BO(folder.sciezka), {bo});
        Parametry_Importu p = Parametry(k, folder.sciezka);
        p.d2 = "2024-12-31";
        tests::Skrypt skrypt;
        skrypt.Ok();
        EXPECT_EQ(Import_Danych(*k.baza, k.sprawdzanie, p).Importuj_BO().wynik, Wynik_Importu::Zaimportowany);
        EXPECT_EQ(k.Liczba("select count(*) from FJ_BIL"), 1);
    }
}

// Another connection holds an uncommitted change of account 401 while the import runs in a thread.
// With five tries the import repeats and succeeds; with one it reports the error and leaves the
// books as they were.
TEST(Import_Danych, Czeka_Na_Cudza_Zmiane_Obrotow_I_Ponawia)
{
    for (int proby : {5, 1}) {
        SCOPED_TRACE(proby);
        tests::Ksiegi k;
        Folder folder;
        Pliki_Miesiaca().Zapisz(folder.sciezka);
        tests::Ustaw_Dziennik(k, Z);
        // The row must exist beforehand, as the other connection can hold just a row that its
        // update finds.
        k.Wykonaj("insert into FJ_OBR (KONTO) values ('401')");
        const std::string przed = Stan_Ksiag(k);

        auto inny = k.Polacz();
        platform::db::Transaction trzyma(*inny);
        trzyma.execute("update FJ_OBR set SUMOB31 = SUMOB31 + 5.00 where KONTO = '401'");

        Parametry_Importu p = Parametry(k, folder.sciezka);
        p.proby = proby;
        // The import gets a connection of its own, so its statements can be told apart by
        // connection number in the monitoring tables and the test can go on using k meanwhile.
        auto drugie = k.Polacz();
        const std::int64_t polaczenie = [&] {
            platform::db::Transaction tr(*drugie);
            auto c = tr.query("select current_connection from rdb$database");
            c.next();
            return c[0].integer();
        }();
        core::Sprawdzanie_Konta sprawdzanie(k.stan.Wyniki);
        tests::Skrypt skrypt;
        skrypt.Ok();
        registration::Rezultat_Importu r;
        // The thread writes r, which the test reads only after join.
        std::thread watek([&] { r = Import_Danych(*drugie, sprawdzanie, p).Importuj_Dokumenty(1, 3); });
        // The import waits on the row of 401: its update stands active in the monitoring tables.
        bool czeka = false;
        // At most 3000 rounds with pauses of 5 ms, about 15 seconds plus the queries, so an import
        // that never waits fails the test and does not hang it.
        for (int i = 0; i < 3000 && !czeka; ++i) {
            czeka = k.Liczba("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = ? and MON$STATE = 1 "
                             "and MON$SQL_TEXT containing 'update FJ_OBR set SUMOB31'",
                             {polaczenie}) > 0;
            if (!czeka)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // EXPECT and not ASSERT: returning here would destroy a thread that is still joinable,
        // which ends the whole program.
        EXPECT_TRUE(czeka);
        // The commit has to come after the wait was seen. The import then meets a row changed
        // since it began, which is the conflict that forces a second pass.
        trzyma.commit();
        watek.join();

        if (proby > 1) {
            ASSERT_EQ(r.wynik, Wynik_Importu::Zaimportowany) << r.komunikat;
            EXPECT_EQ(r.przebiegi, 2);
            // 5.00 from the other connection and 820.00 from the import.
            EXPECT_EQ(k.Obrot("401", "SUMOB31"), Zl("825.00"));  // both changes
        } else {
            EXPECT_EQ(r.wynik, Wynik_Importu::Blad);
            ASSERT_EQ(skrypt.Teksty().size(), 1u);
            EXPECT_EQ(skrypt.Teksty()[0], r.komunikat);
            // The other connection's 5.00 was committed and is not in the snapshot, so it is taken
            // off before the comparison.
            k.Wykonaj("update FJ_OBR set SUMOB31 = SUMOB31 - 5.00 where KONTO = '401'");
            EXPECT_EQ(Stan_Ksiag(k), przed);
        }
    }
}

TEST(Import_Danych, Podglad_Brak_Pliku_I_Nazwa_Malymi_Literami)
{
    tests::Ksiegi k;
    Folder folder;
    tests::Ustaw_Dziennik(k, Z);
    {
        tests::Skrypt skrypt;
        skrypt.Ok();
        const auto p = Import_Danych(*k.baza, k.sprawdzanie, Parametry(k, folder.sciezka)).Podglad();
        // The missing file is named with its full path, and both ends of the range stay empty.
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"UWAGA ... brak pliku z danymi o Dokumentach :\r\r" +
                                                             core::Sciezka_EXD(3, folder.sciezka).string()}));
        EXPECT_TRUE(p.poczatkowy.empty() && p.koncowy.empty());
    }
    Pliki_Miesiaca().Zapisz(folder.sciezka);
    // The preview must find the file although its name differs in letter case from the usual one.
    fs::rename(core::Sciezka_EXD(3, folder.sciezka), folder.sciezka / "ex03d.txt");
    // Document 99 is a trap: a preview that read the staging table would give 99 as the last
    // number instead of 4.
    k.Wykonaj("insert into IMPORT_D (TYPREJ, NUMDOK, NUMEWI2) values ('Z', 99, 99)");
    tests::Skrypt skrypt;
    const auto p = Import_Danych(*k.baza, k.sprawdzanie, Parametry(k, folder.sciezka)).Podglad();
    EXPECT_EQ(p.poczatkowy, "1");
    EXPECT_EQ(p.koncowy, "4");
    EXPECT_TRUE(skrypt.Teksty().empty());
    // The preview writes nothing: the staged row of before is still there.
    EXPECT_EQ(k.Liczba("select count(*) from IMPORT_D where NUMDOK = 99"), 1);
}

TEST(Import_Danych, Kontrahenci_Plan_Kont_I_Bilans_Otwarcia)
{
    tests::Ksiegi k;
    Folder folder;
    tests::Ustaw_Dziennik(k, Z);
    auto rozr = [](const char* konto, const char* nazwa, const char* bank1, const char* bank2) {
        Rekord r(core::Uklad_Pliku(core::Uklad::ROZR));
        r.Ustaw("KONTO", konto).Ustaw("IDENT", "5555555555").Ustaw("NAZWA", nazwa).Ustaw("ADR_1", "ul. Nowa 7");
        r.Ustaw("ADR_2", "00-100 Łódź").Ustaw("BANK1", bank1).Ustaw("BANK2", bank2);
        return r;
    };
    // One account is already in the books under another name and one is new, so the import should
    // add a single row and keep the stored name.
    core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::ROZR), core::Sciezka_ROZR(folder.sciezka),
                              {rozr("201/00001", "Inna Nazwa", "", ""),
                               rozr("201/00077", "Nowy Kontrahent", "11 2222 3333", "44 5555 6666")});
    auto zplk = [](const char* konto, const char* nazwa) {
        Rekord r(core::Uklad_Pliku(core::Uklad::ZPLK));
        r.Ustaw("KONTO", konto).Ustaw("NAZWA", nazwa).Ustaw("POZIOM", "1").Ustaw("RODZAJ", "B");
        r.Ustaw("NUMUKL", 12).Ustaw("REJFIN", "N");
        return r;
    };
    // The same pairing for the chart of accounts: 401 is known and 402 is new.
    core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::ZPLK), core::Sciezka_ZPLK(folder.sciezka),
                              {zplk("401", "Inna"), zplk("402", "Zużycie materiałów")});
    auto bo = [](int numzap, const char* konto, const char* wn) {
        Rekord r(core::Uklad_Pliku(core::Uklad::BO));
        r.Ustaw("NUMZAP", numzap).Ustaw("KONTO", konto).Ustaw("KWOWN", Zl(wn)).Ustaw("KWOMA", platform::Money());
        r.Ustaw("KWORO", platform::Money()).Ustaw("OPIS", "Bilans otwarcia");
        return r;
    };
    core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::BO), core::Sciezka_BO(folder.sciezka),
                              {bo(1, "401", "10.00"), bo(2, "201/00001", "20.00")});
    // Opening turnovers set beforehand show whether the opening-balance import touches them.
    // Adding its 10.00 would turn 3.00 into 13.00.
    k.Wykonaj("insert into FJ_OBR (KONTO, SUMOB01, SUMOB02) values ('401', 3.00, 4.00)");
    const std::int64_t kontrahenci = k.Liczba("select count(*) from FJ_ROZR");
    const std::int64_t konta = k.Liczba("select count(*) from FJ_ZPLK");

    // The second pass finds both new accounts already stored and still reports success; the counts
    // stay one above the start.
    for (int przebieg = 1; przebieg <= 2; ++przebieg) {
        SCOPED_TRACE(przebieg);
        tests::Skrypt skrypt;
        skrypt.Ok().Ok();
        Import_Danych import(*k.baza, k.sprawdzanie, Parametry(k, folder.sciezka));
        EXPECT_EQ(import.Importuj_Kontrahentow().wynik, Wynik_Importu::Zaimportowany);
        EXPECT_EQ(import.Importuj_Plan_Kont().wynik, Wynik_Importu::Zaimportowany);
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Import Kontrahentów zakończony pomyślnie ...",
                                                             "Import Zakładowego Planu Kont zakończony pomyślnie ..."}));
        EXPECT_EQ(k.Liczba("select count(*) from FJ_ROZR"), kontrahenci + 1);
        EXPECT_EQ(k.Tekst("select NAZWA from FJ_ROZR where KONTO = '201/00001'"), "Odbiorca Pierwszy");
        // The file's BANK1 and BANK2 land in BANK_1 and BANK_2. The first is padded to 40
        // characters, which the joined text makes visible.
        EXPECT_EQ(k.Tekst("select BANK_1 || '|' || BANK_2 from FJ_ROZR where KONTO = '201/00077'"),
                  platform::text::pad("11 2222 3333", 40) + "|44 5555 6666");
        EXPECT_EQ(k.Liczba("select count(*) from FJ_ZPLK"), konta + 1);
        EXPECT_EQ(k.Liczba("select NUMUKL from FJ_ZPLK where KONTO = '402'"), 12);
        EXPECT_EQ(k.Tekst("select NAZWA from FJ_ZPLK where KONTO = '401'"), "Amortyzacja");
    }

    {
        tests::Skrypt skrypt;
        skrypt.Ok();
        EXPECT_EQ(Import_Danych(*k.baza, k.sprawdzanie, Parametry(k, folder.sciezka)).Importuj_BO().wynik,
                  Wynik_Importu::Zaimportowany);
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Import Bilansu Otwarcia zakończony pomyślnie ..."}));
    }
    EXPECT_EQ(k.Liczba("select count(*) from FJ_BIL where NUMZAP in (1, 2)"), 2);
    EXPECT_EQ(k.Obrot("401", "SUMOB01"), Zl("3.00"));
    EXPECT_EQ(k.Obrot("401", "SUMOB02"), Zl("4.00"));
    // The next opening-balance entry is numbered past the loaded ones.
    EXPECT_EQ(k.Liczba("select gen_id(NUMZAP_BIL, 1) from RDB$DATABASE"), 3);

    const std::string przed = Stan_Ksiag(k);
    tests::Skrypt skrypt;
    skrypt.Ok();
    // Unlike contractors and accounts, opening-balance entries already present are not passed
    // over: number 1 exists, so the first row fails and the whole import is undone.
    const auto r = Import_Danych(*k.baza, k.sprawdzanie, Parametry(k, folder.sciezka)).Importuj_BO();
    EXPECT_EQ(r.wynik, Wynik_Importu::Blad);
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_TRUE(skrypt.Teksty()[0].starts_with("Nie można dopisać wiersza 1 pliku ")) << skrypt.Teksty()[0];
    EXPECT_EQ(Stan_Ksiag(k), przed);
}

}  // namespace
