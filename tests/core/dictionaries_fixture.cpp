/*
 * Sets up the state the dictionary tests start from, and plays both the operator and the caller of
 * a picker. SetUp fills the tables through the second connection and then starts the program on
 * them; Log, Kolumna and Pole read results back from the file and the database rather than from
 * the windows. Modal windows are answered from a queue: each one takes the first step left, so a
 * step has to be queued before the key or click that opens its window.
 */
#include "dictionaries_fixture.h"

#include "core/activity_log.h"
#include "platform/text/text.h"

#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <sstream>

namespace txt = platform::text;

namespace tests {

Okna::Okna()
    : przechwyc_([this](QDialog& okno) {
          // With no step left the window is rejected at once and the test marked as failed, so a
          // surprise window cannot leave the run waiting for an operator.
          if (kroki_.empty()) {
              ADD_FAILURE() << "unexpected window " << okno.objectName().toStdString();
              return int(QDialog::Rejected);
          }
          // Taken off the queue before it runs, since a step may itself open another window, which
          // must then get the next step and not this one again.
          auto krok = std::move(kroki_.front());
          kroki_.pop_front();
          return krok(okno);
      })
{
}

Okna& Okna::Potem(Krok k)
{
    kroki_.push_back(std::move(k));
    return *this;
}

Okna::Krok Edytor(std::map<std::string, std::string> wpisz, bool ok, bool* zostal)
{
    // Values are copied in because the step runs after Edytor has returned. Only `zostal` is
    // shared, by pointer, so the caller's bool must live until the window has been shown.
    return [=](QDialog& okno) {
        auto& e = Jako<core::Edytor_Slownika>(okno);
        e.show();
        for (const auto& [kolumna, tekst] : wpisz) {
            auto* pole = e.Pole(kolumna);
            if (!pole) {
                ADD_FAILURE() << "no edit " << kolumna;
                continue;
            }
            pole->setText(QString::fromStdString(tekst));
        }
        (ok ? e.Przycisk_OK() : e.Przycisk_Anuluj())->click();
        // Read before the cancel below, which would hide the editor and lose the difference
        // between an accepted and a refused OK.
        const bool otwarty = e.isVisible();
        if (zostal)
            *zostal = otwarty;
        if (otwarty) {
            for (const auto& [kolumna, tekst] : wpisz)
                if (auto* pole = e.Pole(kolumna))
                    EXPECT_EQ(pole->text().toStdString(), tekst) << "what was typed stays";
            e.Przycisk_Anuluj()->click();
        }
        return e.result();
    };
}

// Reads the `pola` columns from the picker in use and stores one text, such as "Wykonaj_ZPUK 12 3"
// for NUMER and POZYC. The read comes before Zamknij, while the picker still stands on its row.
void Wywolujacy_Testowy::Czytaj(const char* metoda)
{
    auto* w = core::Wybierak_W_Uzyciu();
    std::string s = metoda;
    for (const auto& p : pola)
        s += " " + (caly_klucz ? w->Tabela().text(p) : w->Pole(p));
    wybrane.push_back(s);
    w->Zamknij();
}

std::string Wywolujacy_Testowy::Tekst_Pozycji(core::Slownik slownik) const
{
    const auto it = teksty.find(slownik);
    return it == teksty.end() ? std::string() : it->second;
}

void Slowniki_Baza::SetUp()
{
    Start_Wbudowany::SetUp();
    const char* wstaw[] = {
        "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('130', 'Rachunek bieżący', 'B', 0)",
        "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('201', 'Rozrachunki z odbiorcami', 'R', 0)",
        "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('202', 'Rozrachunki z dostawcami', 'R', 0)",
        "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('401', 'Zużycie materiałów', 'B', 12)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('400', 5, 8, 13, 16, 'W', 0)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('700', 5, 8, 13, 0, 'D', 15)",
        "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (12, 1, 'Surowce')",
        "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (12, 2, 'Paliwo')",
        "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (13, 1, 'Energia')",
        "insert into FJ_TYPD (OZNDO, NAZWA, NUMDO, TERMZ, PRVAT, WZORWN1, WZORMA1, WZORRV7) "
        "values ('FV', 'Faktura VAT', 'N', 'N', 'T', '201', '730', '17')",
        "insert into FJ_TYPD (OZNDO, NAZWA, NUMDO, TERMZ, PRVAT) values ('KP', 'Kasa przyjmie', 'T', 'N', 'N')",
        "insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('F', '130', 'Dziennik Finansowy', 'N')",
        "insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('S', '.', 'Dziennik Sprzedaży', 'N')",
        "insert into FJ_ROZR (KONTO, NAZWA, IDENT, ADR_1, ADR_2, BANK_1, BANK_2) values "
        "('201/00002', 'Łuczniczka Sp. z o.o.', '111-222-33-44', 'ul. Polna 5', '20-001 Lublin', 'Bank Pekao', "
        "'12 1020-3040 5060')",
        "insert into FJ_ROZR (KONTO, NAZWA, IDENT, ADR_1, ADR_2) values "
        "('201/00003', 'Beta', '5550001111', 'Lipowa 12a', '00-950 Warszawa')",
        "insert into FJ_ROZR (KONTO, NAZWA, IDENT, ADR_1, ADR_2) values "
        "('202/00001', 'Zakład Łączności', '', '3 Maja 1', 'Kraków')",
    };
    for (const char* sql : wstaw)
        Wykonaj(*druga, sql);
    // Started only after the inserts, so the program meets a filled database from its first query.
    dm = Uruchom("JAN");
    auto& stan = dm->Stan();
    stan.nzwskr = "Urząd Testowy";
    // The clock is fixed at 2024-03-05 09:05:07, so Linie can later rebuild exactly the lines the
    // program wrote.
    stan.Log_Programu = std::make_unique<core::TPlikRejestrowania>(
        folder / "Log.txt", [&stan] { return stan.Nazwa_Operatora; }, "tester",
        [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)); });
    skrypt.Wyczysc_Pokazane();
}

void Slowniki_Baza::TearDown()
{
    // The program ends before the base class takes down what it runs on.
    Zakoncz(dm);
    Start_Wbudowany::TearDown();
}

std::vector<std::string> Slowniki_Baza::Log() const
{
    std::ifstream in(folder / "Log.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string tekst = txt::decode(s.str(), txt::CodePage::Windows1250);
    std::vector<std::string> linie;
    std::size_t p = 0;
    // Only text closed by CR LF counts as a line: "a\r\nb" gives just "a". A missing file reads as
    // empty text and gives no lines.
    for (std::size_t k; (k = tekst.find("\r\n", p)) != std::string::npos; p = k + 2)
        linie.push_back(tekst.substr(p, k - p));
    return linie;
}

std::vector<std::string> Slowniki_Baza::Linie(const std::vector<std::string>& teksty) const
{
    std::vector<std::string> l;
    for (const auto& t : teksty)
        l.push_back(dm->Stan().Log_Programu->Linia(t));
    return l;
}

bool Slowniki_Baza::Log_Istnieje() const
{
    return std::filesystem::exists(folder / "Log.txt");
}

std::vector<std::string> Slowniki_Baza::Kolumna(const std::string& sql)
{
    platform::db::Transaction tr(*druga);
    auto w = tr.query(sql);
    std::vector<std::string> k;
    while (w.next())
        k.push_back(w[0].is_null() ? std::string() : txt::trim(w[0].text()));
    return k;
}

std::string Slowniki_Baza::Pole(const std::string& sql, const platform::db::Params& p)
{
    platform::db::Transaction tr(*druga);
    auto w = tr.query(sql, p);
    return w.next() && !w[0].is_null() ? txt::trim(w[0].text()) : std::string();
}

std::string Slowniki_Baza::Biezace(const core::Lista_Slownika& l, const std::string& kolumna)
{
    return l.Tabela().position() < 0 ? std::string() : txt::trim(l.Tabela().text(kolumna));
}

}  // namespace tests
