// The JPK_V7M files and their declaration. The declaration and the rows run the writers in their
// frame over register tables built in memory; the golden files, the choices the dispatch checks
// first and the register window run on a started program over the fixture month of the JPK export
// (fixture_jpk.sql). Every file the schemas can judge is checked with xmllint, from the project
// root, against ../shared/schemas read in place.
#include "core/ini_file.h"
#include "core/jpk_error_list.h"
#include "core/message_service.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "dictionaries_fixture.h"
#include "message_script.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "vat/declaration_choices.h"
#include "vat/jpk_v7m_declaration.h"
#include "vat/jpk_v7m_writer.h"
#include "vat/jpk_vat_export.h"
#include "vat/jpk_vat_frame.h"
#include "vat/tform63.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace txt = platform::text;
using platform::Money;

// Takes the place of the clock in the runs below. It fixes the creation time inside the file,
// 2024-04-02T10:15:30, and the date in the file name, so that the output can be compared byte for
// byte.
const QDateTime Chwila(QDate(2024, 4, 2), QTime(10, 15, 30));

Money K(const char* t)
{
    return Money::from_text(t);
}

std::string Czytaj(const fs::path& p)
{
    // Binary mode keeps the CRLF line ends as they are on disk. A file that cannot be opened gives
    // an empty string and no error of its own.
    std::ifstream we(p, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

// ---- the schemas ---------------------------------------------------------------------------

fs::path Schemat(int warfor)
{
    // 4 selects the schema of the first form, other values that of the second. With no shared
    // folder the result is a relative path, so Jest_Schemat has to be asked first.
    return tests::shared_dir() / "schemas" /
           (warfor == 4 ? "JPK_V7M_1/Schemat_JPK_V7M(1)_v1-2E.xsd" : "JPK_V7M_2/Schemat_JPK_V7M(2)_v1-0E.xsd");
}

bool Jest_Schemat()
{
    // The test for an empty path comes first, because otherwise the schemas would be looked for
    // below the working directory. Both files are required, so the checks run for both variants or
    // for neither.
    return !tests::shared_dir().empty() && fs::exists(Schemat(5)) && fs::exists(Schemat(4));
}

std::string Brak_Schematow()
{
    return "no schema folder " + (tests::shared_dir() / "schemas").string() + ": the schema checks are skipped";
}

// xmllint's exit code against the form's schema (0 valid, 3 invalid), from the project root; -1
// when the schemas are absent.
int Xmllint(const fs::path& plik, int warfor, std::string* wyjscie = nullptr)
{
    if (!Jest_Schemat())
        return -1;
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(tests::source_dir().string()));
    // xmllint reports its findings on standard error, so the channels are merged and the text can
    // go into a failure message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The option --nonet keeps xmllint from fetching schema parts over the network, and --noout
    // stops it from printing the document among its messages.
    p.start("xmllint", {"--nonet", "--noout", "--schema", QString::fromStdString(Schemat(warfor).string()),
                        QString::fromStdString(plik.string())});
    p.waitForFinished(120000);
    if (wyjscie)
        *wyjscie = p.readAll().toStdString();
    return p.exitCode();
}

// ---- reading the file back -----------------------------------------------------------------

std::vector<std::string> Linie_Pliku(const std::string& xml)
{
    // Splits at CRLF alone, so a bare line feed stays inside its line and makes an exact
    // comparison fail. Text that ends with CRLF gives no empty line at the end: a CRLF b CRLF
    // becomes a and b.
    std::vector<std::string> l;
    std::size_t p = 0;
    while (p < xml.size()) {
        const std::size_t k = xml.find("\r\n", p);
        if (k == std::string::npos) {
            l.push_back(xml.substr(p));
            break;
        }
        l.push_back(xml.substr(p, k - p));
        p = k + 2;
    }
    return l;
}

// The lines inside each <element> ... </element> block, in order.
std::vector<std::vector<std::string>> Bloki(const std::string& xml, const std::string& element)
{
    std::vector<std::vector<std::string>> b;
    // The block being filled, null outside of one. The pointer stays valid because b grows only at
    // an opening line, where it is set anew.
    std::vector<std::string>* biezacy = nullptr;
    for (const std::string& l : Linie_Pliku(xml)) {
        // The tag must fill its line and carry no attributes. Both the file's own Naglowek and the
        // declaration's meet this, so a search for that name gives two blocks.
        if (l == "<" + element + ">") {
            b.emplace_back();
            biezacy = &b.back();
        } else if (l == "</" + element + ">") {
            biezacy = nullptr;
        } else if (biezacy) {
            biezacy->push_back(l);
        }
    }
    return b;
}

std::vector<std::string> Pozycje(const std::string& xml)
{
    // Takes the first block. A file without one gives an empty list, which then fails the
    // comparison instead of being read out of range.
    const auto b = Bloki(xml, "PozycjeSzczegolowe");
    return b.empty() ? std::vector<std::string>{} : b[0];
}

bool Ma(const std::vector<std::string>& linie, const std::string& linia)
{
    // Compares whole lines, so a search for an amount of 1 is not satisfied by 10, nor by the same
    // text inside a longer line.
    return std::find(linie.begin(), linie.end(), linia) != linie.end();
}

// libxml2's reading of the file: each element's children by name, for the sums.
struct Element {
    std::string nazwa, tekst;
    std::vector<Element> dzieci;
    // Looks at direct children and returns the first of that name, or null. The pointer leads into
    // dzieci, so it holds only as long as this element exists unchanged.
    const Element* Dziecko(const std::string& n) const
    {
        for (const Element& d : dzieci)
            if (d.nazwa == n)
                return &d;
        return nullptr;
    }
    // A missing child counts as zero. The writers leave out amounts that do not apply, so the sums
    // can name their fields without asking first whether each is there.
    Money Kwota(const std::string& n) const
    {
        const Element* d = Dziecko(n);
        return d ? Money::from_text(d->tekst) : Money();
    }
};

Element Drzewo(xmlNodePtr n)
{
    Element e;
    e.nazwa = reinterpret_cast<const char*>(n->name);
    // Text is joined because the parser may deliver one value in several nodes. Line breaks
    // between child elements also land in tekst, so it is meaningful for elements that have no
    // children.
    for (xmlNodePtr c = n->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            e.dzieci.push_back(Drzewo(c));
        else if (c->type == XML_TEXT_NODE && c->content)
            e.tekst += reinterpret_cast<const char*>(c->content);
    }
    return e;
}

Element Parsuj(const std::string& xml)
{
    xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), "jpk.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        ADD_FAILURE() << "libxml2 cannot read the file";
        return {};
    }
    Element e = Drzewo(xmlDocGetRootElement(doc));
    // The tree holds its own copies of names and texts, so the libxml2 document can be freed
    // before the result is returned.
    xmlFreeDoc(doc);
    return e;
}

// The control sums and the declaration's sums as libxml2 reads them back.
void Sprawdz_Sumy(const std::string& xml)
{
    const Element jpk = Parsuj(xml);
    const Element* ewidencja = jpk.Dziecko("Ewidencja");
    const Element* pozycje = jpk.Dziecko("Deklaracja") ? jpk.Dziecko("Deklaracja")->Dziecko("PozycjeSzczegolowe")
                                                       : nullptr;
    // Both pointers are used below, so the check has to come first. ASSERT leaves just this
    // helper; the calling test goes on with a recorded failure.
    ASSERT_TRUE(ewidencja && pozycje);
    Money nalezny, naliczony;
    for (const Element& w : ewidencja->dzieci) {
        if (w.nazwa == "SprzedazWiersz") {
            const Element* typ = w.Dziecko("TypDokumentu");
            // A row typed FP is written to the file but not counted in the output tax. In the
            // golden file its 23 is passed over, and the control sum is 8 + 460 = 468.
            if (typ && typ->tekst == "FP")
                continue;
            for (const char* k : {"K_16", "K_18", "K_20", "K_24", "K_30", "K_32"})
                nalezny += w.Kwota(k);
        } else if (w.nazwa == "ZakupWiersz") {
            // The fixture month gives 230 + 115 - 20.01 = 324.99 here.
            for (const char* k : {"K_41", "K_43", "K_44", "K_45"})
                naliczony += w.Kwota(k);
        }
    }
    EXPECT_EQ(ewidencja->Dziecko("SprzedazCtrl")->Kwota("PodatekNalezny"), nalezny);
    EXPECT_EQ(ewidencja->Dziecko("ZakupCtrl")->Kwota("PodatekNaliczony"), naliczony);
    Money netto, podatek;
    // The declaration is checked against its own rounded positions, not against the rows. In the
    // golden file 100 + 2000 + 50 = 2150 goes to P_37 and 8 + 460 + 0 = 468 to P_38.
    for (const char* p : {"P_10", "P_13", "P_15", "P_17", "P_19", "P_22", "P_23", "P_29", "P_31"})
        netto += pozycje->Kwota(p);
    for (const char* p : {"P_16", "P_18", "P_20", "P_24", "P_30", "P_32"})
        podatek += pozycje->Kwota(p);
    EXPECT_EQ(pozycje->Kwota("P_37"), netto);
    EXPECT_EQ(pozycje->Kwota("P_38"), podatek);
    // P_39 is the surplus brought in from the previous declaration; the rest is input tax. For the
    // fixture month 230 - 20 = 210, the missing positions counting as zero.
    EXPECT_EQ(pozycje->Kwota("P_48"), pozycje->Kwota("P_39") + pozycje->Kwota("P_41") + pozycje->Kwota("P_43") +
                                          pozycje->Kwota("P_44") + pozycje->Kwota("P_45"));
}

// A complete set with which the file passes its schema. A case can then change or empty one value
// and know what the schema objects to.
std::map<std::string, std::string> Ini_Domyslny()
{
    return {{"warfor", "5"},         {"celzlo", "1"},        {"kodurz", "1471"},
            {"wojewo", "mazowieckie"}, {"powiat", "warszawski"}, {"gmina", "Testowa"},
            {"ulica", "Polna"},       {"nrdomu", "5"},        {"miejsc", "Łęczyca"},
            {"kodpocz", "00-950"},    {"poczta", "Łęczyca"},  {"email", "vat@gmina-testowa.pl"}};
}

void Zapisz_Ini(const fs::path& folder, const std::map<std::string, std::string>& zmiany = {})
{
    // Changes are laid over the defaults key by key and the full set is written again. A case
    // therefore also undoes what the case before it had changed.
    auto ini = Ini_Domyslny();
    for (const auto& [k, v] : zmiany)
        ini[k] = v;
    std::vector<std::pair<std::string, std::string>> pary(ini.begin(), ini.end());
    core::Zapisz_Ustawienia(core::Plik_Ustawien::JPK, pary, folder);
}

std::string Lista_Tekst(const fs::path& folder)
{
    // The error list is written in Windows-1250 while the literals here are UTF-8, so it is
    // decoded before the Polish letters are compared.
    return txt::decode(Czytaj(folder / "JPK_VAT.TXT"), txt::CodePage::Windows1250);
}

std::vector<std::string> Linie_Listy(const fs::path& folder)
{
    std::vector<std::string> l = Linie_Pliku(Lista_Tekst(folder));
    if (!l.empty() && l.back().empty())
        l.pop_back();
    return l;
}

const std::string Naglowek_Listy = "Wykaz błędów znalezionych w pliku danych dla JPK_VAT:";

// ---- the writers over tables built in memory ----------------------------------------------

using Pola = std::vector<std::pair<std::string, mt::Value>>;

class V7M_Tabela : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = tests::fresh_folder("v7m");
        Zapisz_Ini(folder);
        stan.nip = "525-000-10-09";
        stan.nzwpe1 = "Gmina Testowa";
        stan.nzwpe2 = "Urząd Gminy A&B";
        stan.Rok_Ksiegowy = 24;
        stan.Obro = "N";
        // Begins an empty table for month 3. This has to come before the first append, and the
        // tests that loop over cases call it again so that rows do not carry over.
        tabela.Zacznij_JPK(3, vat::Grupa_JPK::Warianty_3_5);
    }

    void Wiersz(const Pola& domyslne, const Pola& pola)
    {
        mt::Table& t = tabela.Tabela();
        t.append();
        // Amounts are set to zero first, then the defaults, then the fields of the case; the last
        // value set wins. A case names just what differs, and no amount column is left unset.
        for (const std::string& k : vat::Pola_Kwot())
            t.set(k, mt::Value(Money()));
        for (const auto& [k, v] : domyslne)
            t.set(k, v);
        for (const auto& [k, v] : pola)
            t.set(k, v);
        t.post();
    }
    // A sale of the sales journal, number 1/0, unless the fields say otherwise.
    void Sprzedaz(const Pola& pola)
    {
        // The journal name, number and position given here come back in the error messages as "w
        // Dzienniku Sprzedaż 1/0", so a case that changes them must expect another ending.
        Wiersz({{"trej", std::string("Sprzedaż")}, {"tnum", std::int64_t(1)}, {"tpoz", std::int64_t(0)},
                {"tdok", std::string("FV")}, {"ndok", std::string("FV/1")}, {"ddok", QDate(2024, 3, 15)},
                {"dataJPK", std::string("2024-03-15")}, {"kide", std::string("5250001009")},
                {"knaz", std::string("Nabywca")}, {"KodKraj", std::string("")}, {"rodzajVAT", std::string("")},
                {"opisJPK", std::string("")}, {"termin", std::string("")}},
               pola);
    }
    // A purchase of the register of kind "Z", number 1/0 of the purchase journal.
    void Zakup(const Pola& pola)
    {
        Wiersz({{"trej", std::string("Zakup   ")}, {"tnum", std::int64_t(1)}, {"tpoz", std::int64_t(0)},
                {"tdok", std::string("FZ")}, {"ndok", std::string("FZ/1")}, {"ddok", QDate(2024, 3, 2)},
                {"dataJPK", std::string("2024-03-05")}, {"kide", std::string("1234563218")},
                {"knaz", std::string("Dostawca")}, {"KodKraj", std::string("")}, {"rodzajVAT", std::string("Z")},
                {"opisJPK", std::string("")}, {"termin", std::string("")}},
               pola);
    }

    struct Wynik {
        bool zapisany = false;
        std::string xml;
        std::vector<std::string> lista;  // the error list without its heading
        int xmllint = -1;
        std::string xmllint_wyjscie;
    };
    // Runs one writer inside its frame and gathers the file, the error list and the schema's
    // verdict. The variant is chosen by the argument, which picks the writer directly; jpk.ini is
    // not changed for it.
    Wynik Uruchom(const vat::Wybor_Deklaracji& wybor = {}, int warfor = 5)
    {
        Wynik w;
        skrypt.Wyczysc_Pokazane();
        vat::Ramka_JPK_VAT ramka(folder, Chwila);
        w.zapisany = ramka.Uruchom(warfor == 4 ? vat::Pisarz_JPK_VAT(vat::Tworz_JPK_V7M1)
                                               : vat::Pisarz_JPK_VAT(vat::Tworz_JPK_V7M2),
                                   tabela.Tabela(), 3, stan, {}, wybor);
        EXPECT_TRUE(w.zapisany) << ::testing::PrintToString(skrypt.Teksty());
        w.xml = Czytaj(ramka.Plik());
        w.lista = Linie_Listy(folder);
        // The heading is checked once here and then removed, so the cases list just their
        // messages. With an empty list at() throws instead of reading past the end.
        EXPECT_EQ(w.lista.at(0), Naglowek_Listy);
        w.lista.erase(w.lista.begin());
        w.xmllint = Xmllint(ramka.Plik(), warfor, &w.xmllint_wyjscie);
        // The control sums are worked out again on each run, so a case has them checked without
        // naming them.
        Sprawdz_Sumy(w.xml);
        return w;
    }

    fs::path folder;
    tests::Skrypt skrypt;
    core::Stan_Wspolny stan;
    vat::Tabela_Rejestru_VAT tabela;
};

TEST(Wybor_Deklaracji, TheControlsReadAndChecked)
{
    // Controls nobody has touched must make a valid choice: no surplus, carrying over and a first
    // submission.
    vat::Pola_Deklaracji p;
    auto o = vat::Czytaj_Wybor_Deklaracji(p);
    ASSERT_TRUE(o.wybor);
    EXPECT_EQ(o.wybor->nadwyzka, Money());
    EXPECT_EQ(o.wybor->nadwyzka_podatku, vat::Nadwyzka_Podatku::Przeniesienie);
    EXPECT_EQ(o.wybor->cel, vat::Cel_Zlozenia::Zlozenie);

    // In order: the rounding box, the surplus, the positions of RadioGroup2 to RadioGroup5, the
    // justification. Positions count from 0, so 1 is a refund, 1 the settlement account, 2 the 180
    // days and 1 a correction. Blanks around and inside the amount are accepted, and the
    // justification is trimmed.
    p = {true, " 1 234,56 ", 1, 1, 2, 1, "  Błąd  "};
    o = vat::Czytaj_Wybor_Deklaracji(p);
    ASSERT_TRUE(o.wybor);
    EXPECT_TRUE(o.wybor->zaokraglenie_1gr);
    EXPECT_EQ(o.wybor->nadwyzka, K("1234.56"));
    EXPECT_EQ(o.wybor->nadwyzka_podatku, vat::Nadwyzka_Podatku::Zwrot);
    EXPECT_EQ(o.wybor->rachunek, vat::Rachunek_Zwrotu::Rozliczeniowy);
    EXPECT_EQ(o.wybor->termin, vat::Termin_Zwrotu::Dni_180);
    EXPECT_EQ(o.wybor->cel, vat::Cel_Zlozenia::Korekta);
    EXPECT_EQ(o.wybor->uzasadnienie, "Błąd");

    // A refusal gives a message and no choice. Empty text is not read as zero, 12,345 is refused
    // for its third decimal place, and -0,01 shows that even one grosz below zero counts as
    // negative.
    const std::string nie_kwota = "Pole Kwota nadwyżki z poprzedniej deklaracji musi być kwotą !!! ...";
    const std::string ujemna = "Pole Kwota nadwyżki z poprzedniej deklaracji nie może być ujemne !!! ...";
    for (const auto& [tekst, komunikat] : std::vector<std::pair<std::string, std::string>>{
             {"abc", nie_kwota}, {"", nie_kwota}, {"12,345", nie_kwota}, {"-5", ujemna}, {"-0,01", ujemna}}) {
        p.edit2 = tekst;
        o = vat::Czytaj_Wybor_Deklaracji(p);
        EXPECT_FALSE(o.wybor) << tekst;
        EXPECT_EQ(o.komunikat, komunikat) << tekst;
    }
}

TEST(Deklaracja_VAT7_Sumy, AResetClearsEveryAccumulator)
{
    vat::Deklaracja_VAT7 d;
    vat::Wiersz_V7M w;
    w.rodzaj = "I";
    w.tvat1 = K("10");
    w.tvat2 = K("2.3");
    w.tvat70 = K("1");
    w.sprzedaz[6] = K("100");  // tvat51
    d.Dodaj(w);
    d.Dodaj(w);
    EXPECT_EQ(d.Suma(19), K("200"));
    EXPECT_EQ(d.Suma(40), K("20"));
    EXPECT_EQ(d.Suma(41), K("4.6"));
    EXPECT_EQ(d.Suma(44), K("2"));
    EXPECT_EQ(d.Netto(), K("200"));
    d.Zeruj_Sumy_Deklaracji();
    for (int n = 10; n <= 45; ++n)
        EXPECT_EQ(d.Suma(n), Money()) << n;
    EXPECT_EQ(d.Netto(), Money());
    EXPECT_EQ(d.Podatek(), Money());
}

TEST_F(V7M_Tabela, DeclarationCases)
{
    using vat::Cel_Zlozenia;
    using vat::Nadwyzka_Podatku;
    using vat::Rachunek_Zwrotu;
    using vat::Termin_Zwrotu;
    // The rows come as a function because the table is begun anew just before each case; rows
    // appended while the list is built would be lost. The positions are the whole block, so an
    // extra one fails as well as a missing one.
    struct Przypadek {
        const char* nazwa;
        std::function<void()> wiersze;
        vat::Wybor_Deklaracji wybor;
        std::vector<std::string> pozycje;
        std::vector<std::string> lista = {};
        int warfor = 5;
    };
    auto zwrot = [] {
        vat::Wybor_Deklaracji w;
        w.nadwyzka_podatku = Nadwyzka_Podatku::Zwrot;
        w.rachunek = Rachunek_Zwrotu::Rozliczeniowy;
        w.termin = Termin_Zwrotu::Dni_180;
        return w;
    };
    // 434.78 is declared as 435 and 1304.35 as 1304. The input tax of 300 less the output tax of
    // 100 leaves 200, which appears in P_53 and, as the refund, in P_54.
    auto wiersze_zwrotu = [this] {
        Sprzedaz({{"tvat51", K("434.78")}, {"tvat52", K("100")}});
        Zakup({{"tvat1", K("1304.35")}, {"tvat2", K("300")}});
    };
    vat::Wybor_Deklaracji zaokraglenie;
    zaokraglenie.zaokraglenie_1gr = true;
    // 1234.56 enters P_39 as 1235. With no rows to use it up, the same 1235 passes through P_48
    // and P_53 into P_62.
    vat::Wybor_Deklaracji nadwyzka;
    nadwyzka.nadwyzka = K("1234.56");
    // Copied from the carried surplus, so the same 1235 now goes to P_54 with the account marked
    // in P_55 and P_62 is gone. The reserved characters in the justification check the escaping in
    // P_ORDZU.
    vat::Wybor_Deklaracji korekta = nadwyzka;
    korekta.nadwyzka_podatku = Nadwyzka_Podatku::Zwrot;
    korekta.rachunek = Rachunek_Zwrotu::VAT_Podatnika;
    korekta.cel = Cel_Zlozenia::Korekta;
    korekta.uzasadnienie = "Błędna kwota & <korekta>";
    vat::Wybor_Deklaracji pusta_korekta;
    pusta_korekta.cel = Cel_Zlozenia::Korekta;
    // This deadline is run with warfor 4 and marks P_56, where the 180 days of the other refund
    // case mark P_58.
    vat::Wybor_Deklaracji zwrot_26 = zwrot();
    zwrot_26.termin = Termin_Zwrotu::Dni_26;

    const std::vector<Przypadek> przypadki = {
        {"no rows", [] {}, {}, {"<P_38>0</P_38>", "<P_51>0</P_51>"}},
        {"TD = D",
         [this] {
             // Both taxes are 230, so P_51 is 230 - 230 = 0. It is written even so, while P_53 is
             // left out because no surplus remains.
             Sprzedaz({{"tvat51", K("1000")}, {"tvat52", K("230")}});
             Zakup({{"tvat1", K("1000")}, {"tvat2", K("230")}});
         },
         {},
         {"<P_19>1000</P_19>", "<P_20>230</P_20>", "<P_37>1000</P_37>", "<P_38>230</P_38>", "<P_42>1000</P_42>",
          "<P_43>230</P_43>", "<P_48>230</P_48>", "<P_51>0</P_51>"}},
        {"whole złoty of each position",
         [this] {
             // Positions are rounded first and then added: 100.40 gives 100 twice, so P_37 is 200,
             // where rounding the sum 200.80 would give 201. In the same way P_38 is 10 + 10 = 20
             // and not 21. The missing net halves appear as 0.
             Sprzedaz({{"tvat59", K("100.40")}, {"tvat57", K("100.40")}, {"tvat54", K("10.40")},
                       {"tvat56", K("10.40")}});
         },
         {},
         {"<P_10>100</P_10>", "<P_13>100</P_13>", "<P_15>0</P_15>", "<P_16>10</P_16>", "<P_17>0</P_17>",
          "<P_18>10</P_18>", "<P_37>200</P_37>", "<P_38>20</P_38>", "<P_51>20</P_51>"}},
        {"box ticked", [this] { Sprzedaz({{"tvat51", K("1234.50")}}); }, zaokraglenie,
         {"<P_19>1235</P_19>", "<P_20>0</P_20>", "<P_37>1235</P_37>", "<P_38>0</P_38>", "<P_51>0</P_51>"},
         {std::string(vat::Komunikat_Zaokraglenia_Deklaracji)}},
        {"ROZ amounts only", [this] { Zakup({{"rodzajVAT", std::string("I")}, {"tvat3", K("50")}, {"tvat4", K("11.50")}}); },
         {},
         {"<P_38>0</P_38>", "<P_51>0</P_51>"}},
        {"FP documents",
         [this] {
             // Neither the FP sale nor the FP purchase reaches a position; P_38 and P_51 stand at
             // 0 as in a month without rows.
             Sprzedaz({{"tdok", std::string("FP")}, {"tvat51", K("100")}, {"tvat52", K("23")}});
             Zakup({{"tdok", std::string("FP")}, {"tvat1", K("100")}, {"tvat2", K("23")}});
         },
         {},
         {"<P_38>0</P_38>", "<P_51>0</P_51>"}},
        {"refund to the settlement account in 180 days", wiersze_zwrotu, zwrot(),
         {"<P_19>435</P_19>", "<P_20>100</P_20>", "<P_37>435</P_37>", "<P_38>100</P_38>", "<P_42>1304</P_42>",
          "<P_43>300</P_43>", "<P_48>300</P_48>", "<P_51>0</P_51>", "<P_53>200</P_53>", "<P_54>200</P_54>",
          "<P_58>1</P_58>"}},
        {"surplus carried over", [] {}, nadwyzka,
         {"<P_38>0</P_38>", "<P_39>1235</P_39>", "<P_48>1235</P_48>", "<P_51>0</P_51>", "<P_53>1235</P_53>",
          "<P_62>1235</P_62>"}},
        {"surplus refunded to the VAT account in a correction", [] {}, korekta,
         {"<P_38>0</P_38>", "<P_39>1235</P_39>", "<P_48>1235</P_48>", "<P_51>0</P_51>", "<P_53>1235</P_53>",
          "<P_54>1235</P_54>", "<P_55>1</P_55>", "<P_ORDZU>Błędna kwota &amp; &lt;korekta&gt;</P_ORDZU>"}},
        {"correction without a justification", [] {}, pusta_korekta, {"<P_38>0</P_38>", "<P_51>0</P_51>"},
         {std::string(vat::Komunikat_Braku_Uzasadnienia)}},
        {"refund in 26 days, JPK_V7M (1)", wiersze_zwrotu, zwrot_26,
         {"<P_19>435</P_19>", "<P_20>100</P_20>", "<P_37>435</P_37>", "<P_38>100</P_38>", "<P_42>1304</P_42>",
          "<P_43>300</P_43>", "<P_48>300</P_48>", "<P_51>0</P_51>", "<P_53>200</P_53>", "<P_54>200</P_54>",
          "<P_56>1</P_56>"},
         {},
         4},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        tabela.Zacznij_JPK(3, vat::Grupa_JPK::Warianty_3_5);
        p.wiersze();
        const Wynik w = Uruchom(p.wybor, p.warfor);
        EXPECT_EQ(Pozycje(w.xml), p.pozycje);
        EXPECT_EQ(w.lista, p.lista);
        // -1 means that the schemas are absent, so there is no verdict to compare and the rest of
        // the case still counts.
        if (w.xmllint != -1) {
            EXPECT_EQ(w.xmllint, 0) << w.xmllint_wyjscie;
        }
        // The first block is the file's header and the second the declaration's; the purpose of
        // the submission stands in the first.
        const auto naglowek = Bloki(w.xml, "Naglowek");
        ASSERT_EQ(naglowek.size(), 2u);
        EXPECT_TRUE(Ma(naglowek[0], p.wybor.cel == Cel_Zlozenia::Korekta ? "<CelZlozenia poz=\"P_7\">2</CelZlozenia>"
                                                                         : "<CelZlozenia poz=\"P_7\">1</CelZlozenia>"));
    }
    if (!Jest_Schemat())
        std::cout << Brak_Schematow() << "\n";
}

TEST_F(V7M_Tabela, ControlBlocksOfAnEmptyMonthAndOfROZAmounts)
{
    // The control blocks are written for an empty month too, with a count of 0 and the tax as a
    // fixed 0.00.
    Wynik w = Uruchom();
    EXPECT_TRUE(Bloki(w.xml, "SprzedazWiersz").empty());
    EXPECT_EQ(Bloki(w.xml, "SprzedazCtrl").at(0),
              (std::vector<std::string>{"<LiczbaWierszySprzedazy>0</LiczbaWierszySprzedazy>",
                                        "<PodatekNalezny>0.00</PodatekNalezny>"}));
    EXPECT_EQ(Bloki(w.xml, "ZakupCtrl").at(0),
              (std::vector<std::string>{"<LiczbaWierszyZakupow>0</LiczbaWierszyZakupow>",
                                        "<PodatekNaliczony>0.00</PodatekNaliczony>"}));

    // tvat3 and tvat4 go to K_40 and K_41 and into the control sum, although the same row leaves
    // the declaration empty in DeclarationCases. The 11.50 is written as 11.5, without the closing
    // zero.
    Zakup({{"rodzajVAT", std::string("I")}, {"tvat3", K("50")}, {"tvat4", K("11.50")}});
    w = Uruchom();
    const auto zakupy = Bloki(w.xml, "ZakupWiersz");
    ASSERT_EQ(zakupy.size(), 1u);
    EXPECT_TRUE(Ma(zakupy[0], "<K_40>50</K_40>"));
    EXPECT_TRUE(Ma(zakupy[0], "<K_41>11.5</K_41>"));
    EXPECT_TRUE(Ma(Bloki(w.xml, "ZakupCtrl").at(0), "<PodatekNaliczony>11.5</PodatekNaliczony>"));
}

TEST_F(V7M_Tabela, HeaderCases)
{
    // The expected verdict is part of each case. A 3 marks a file that is written although the
    // schema rejects it: missing data lead to a message in the list and do not stop the run.
    struct Przypadek {
        const char* nazwa;
        std::map<std::string, std::string> ini;
        vat::Cel_Zlozenia cel;
        std::string nzwpe2;
        std::vector<std::string> ma;       // lines of the header and subject
        std::vector<std::string> nie_ma;   // element starts absent from the file
        std::vector<std::string> lista;
        int xmllint;
    };
    using vat::Cel_Zlozenia;
    // The choice made for the declaration overrides a celzlo of 2: a submission gives 1. A celzlo
    // of 3 is kept even when the choice is a correction, and the schema then rejects the file. A
    // kodurz of one blank counts as missing, so its element is left out.
    const Przypadek przypadki[] = {
        {"celzlo 2, submission", {{"celzlo", "2"}}, Cel_Zlozenia::Zlozenie, "Urząd Gminy A&B",
         {"<CelZlozenia poz=\"P_7\">1</CelZlozenia>"}, {}, {}, 0},
        {"celzlo 2, correction", {{"celzlo", "2"}}, Cel_Zlozenia::Korekta, "Urząd Gminy A&B",
         {"<CelZlozenia poz=\"P_7\">2</CelZlozenia>"}, {}, {std::string(vat::Komunikat_Braku_Uzasadnienia)}, 0},
        {"celzlo 3 kept", {{"celzlo", "3"}}, Cel_Zlozenia::Korekta, "Urząd Gminy A&B",
         {"<CelZlozenia poz=\"P_7\">3</CelZlozenia>"}, {}, {std::string(vat::Komunikat_Braku_Uzasadnienia)}, 3},
        {"no office", {{"kodurz", " "}}, Cel_Zlozenia::Zlozenie, "Urząd Gminy A&B", {}, {"<KodUrzedu"},
         {"Brak kodu Urzędu Skarbowego podatnika"}, 3},
        {"no e-mail", {{"email", ""}}, Cel_Zlozenia::Zlozenie, "Urząd Gminy A&B", {}, {"<Email"},
         {"Brak adresu mailowego podatnika"}, 3},
        {"no second name line", {}, Cel_Zlozenia::Zlozenie, "", {"<PelnaNazwa>Gmina Testowa</PelnaNazwa>"}, {}, {}, 0},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Zapisz_Ini(folder, p.ini);
        // With an empty second line PelnaNazwa must be the first line alone, with no blank behind
        // it.
        stan.nzwpe2 = p.nzwpe2;
        vat::Wybor_Deklaracji wybor;
        wybor.cel = p.cel;
        const Wynik w = Uruchom(wybor);
        const auto linie = Linie_Pliku(w.xml);
        for (const std::string& l : p.ma)
            EXPECT_TRUE(Ma(linie, l)) << l;
        // Just the start of the tag is searched for, so the element would be found whatever
        // attributes or value it had.
        for (const std::string& e : p.nie_ma)
            EXPECT_EQ(w.xml.find(e), std::string::npos) << e;
        EXPECT_EQ(w.lista, p.lista);
        if (w.xmllint != -1) {
            EXPECT_EQ(w.xmllint, p.xmllint) << w.xmllint_wyjscie;
        }
    }
}

TEST_F(V7M_Tabela, RowCases)
{
    struct Przypadek {
        const char* nazwa;
        std::function<void()> wiersze;
        std::vector<std::vector<std::string>> sprzedaz;  // each row's lines after LpSprzedazy
        std::vector<std::vector<std::string>> zakupy;    // after LpZakupu
        std::vector<std::string> lista;
        int xmllint = 0;
        int warfor = 5;
    };
    // The common ending of the messages, made of the journal name and the number and position that
    // the default rows carry.
    const std::string S = " w Dzienniku Sprzedaż 1/0";
    const std::string Z = " w Dzienniku Zakup 1/0";
    const std::vector<std::string> sprzedaz_pocz = {"<NrKontrahenta>5250001009</NrKontrahenta>",
                                                    "<NazwaKontrahenta>Nabywca</NazwaKontrahenta>",
                                                    "<DowodSprzedazy>FV/1</DowodSprzedazy>",
                                                    "<DataWystawienia>2024-03-15</DataWystawienia>",
                                                    "<DataSprzedazy>2024-03-15</DataSprzedazy>"};
    const std::vector<std::string> zakup_pocz = {
        "<NrDostawcy>1234563218</NrDostawcy>", "<NazwaDostawcy>Dostawca</NazwaDostawcy>",
        "<DowodZakupu>FZ/1</DowodZakupu>", "<DataZakupu>2024-03-02</DataZakupu>", "<DataWplywu>2024-03-05</DataWplywu>"};
    // Puts the five lines of a default sale in front of the lines of a case. Cases that change the
    // buyer, the document or its dates spell out their rows instead.
    auto s = [&](std::vector<std::string> reszta) {
        auto v = sprzedaz_pocz;
        v.insert(v.end(), reszta.begin(), reszta.end());
        return v;
    };
    auto z = [&](std::vector<std::string> reszta) {
        auto v = zakup_pocz;
        v.insert(v.end(), reszta.begin(), reszta.end());
        return v;
    };
    const mt::Value pusty = std::string("");
    const std::vector<Przypadek> przypadki = {
        {"sale with its data missing",
         [&] {
             // Each missing value leaves out its element and adds a message, and a name of blanks
             // counts as missing. The row is still written with its amounts, 2.30 as 2.3, which is
             // why the schema is expected to reject it.
             Sprzedaz({{"kide", pusty}, {"knaz", std::string("  ")}, {"ndok", pusty}, {"dataJPK", pusty},
                       {"tvat51", K("10")}, {"tvat52", K("2.30")}});
         },
         {{"<DataWystawienia>2024-03-15</DataWystawienia>", "<K_19>10</K_19>", "<K_20>2.3</K_20>"}},
         {},
         {"Brak NIP-u Kontrahenta" + S, "Brak Nazwy Nabywcy" + S, "Brak Numeru Dokumentu" + S,
          "Brak Daty Sprzedaży" + S},
         3},
        {"purchase with its data missing",
         [&] { Zakup({{"kide", pusty}, {"knaz", pusty}, {"ndok", pusty}, {"dataJPK", pusty}, {"tvat1", K("10")}}); },
         {},
         {{"<DataZakupu>2024-03-02</DataZakupu>", "<K_42>10</K_42>", "<K_43>0.00</K_43>"}},
         {"Brak NIP-u Wystawcy" + Z, "Brak Nazwy Dostawcy" + Z, "Brak Numery Dowodu Zakupu" + Z,
          "Brak Daty Wpływy Faktury" + Z},
         3},
        {"sale without its date",
         [&] { Sprzedaz({{"ddok", mt::Value()}, {"tvat59", K("5")}}); },
         {{"<NrKontrahenta>5250001009</NrKontrahenta>", "<NazwaKontrahenta>Nabywca</NazwaKontrahenta>",
           "<DowodSprzedazy>FV/1</DowodSprzedazy>", "<DataWystawienia></DataWystawienia>",
           "<DataSprzedazy>2024-03-15</DataSprzedazy>", "<K_10>5</K_10>"}},
         {},
         {"Brak wartości pola DataWystawienia" + S},
         3},
        {"document types",
         [&] {
             // RO and MK are written as they are, WE becomes WEW and VA becomes VAT_RR. FV and FZ
             // get no type element.
             for (const char* t : {"RO", "WE", "FV"})
                 Sprzedaz({{"tdok", std::string(t)}, {"tvat59", K("1")}});
             for (const char* t : {"MK", "WE", "VA", "FZ"})
                 Zakup({{"tdok", std::string(t)}, {"tvat1", K("1")}});
         },
         {s({"<TypDokumentu>RO</TypDokumentu>", "<K_10>1</K_10>"}), s({"<TypDokumentu>WEW</TypDokumentu>", "<K_10>1</K_10>"}),
          s({"<K_10>1</K_10>"})},
         {z({"<DokumentZakupu>MK</DokumentZakupu>", "<K_42>1</K_42>", "<K_43>0.00</K_43>"}),
          z({"<DokumentZakupu>WEW</DokumentZakupu>", "<K_42>1</K_42>", "<K_43>0.00</K_43>"}),
          z({"<DokumentZakupu>VAT_RR</DokumentZakupu>", "<K_42>1</K_42>", "<K_43>0.00</K_43>"}),
          z({"<K_42>1</K_42>", "<K_43>0.00</K_43>"})},
         {}},
        {"the fixed 0.00 of K_30 and K_24",
         [&] {
             // When one half of a net and tax pair is missing it is filled in: 100 in tvat64 gives
             // K_29 and K_30 as 0.00, 12 in tvat69 gives K_24 behind a K_23 of 0.00. This filler
             // keeps two decimals, while other amounts lose their closing zeros.
             Sprzedaz({{"tvat64", K("100")}});
             Sprzedaz({{"tvat69", K("12")}});
         },
         {s({"<K_29>100</K_29>", "<K_30>0.00</K_30>"}), s({"<K_23>0.00</K_23>", "<K_24>12</K_24>"})},
         {},
         {}},
        {"an exempt purchase", [&] { Zakup({{"tvat1", K("300")}}); }, {}, {z({"<K_42>300</K_42>", "<K_43>0.00</K_43>"})},
         {}},
        {"a purchase of a register without a kind",
         [&] { Zakup({{"rodzajVAT", pusty}, {"tvat1", K("300")}, {"tvat2", K("69")}}); },
         {},
         {zakup_pocz},
         {}},
        {"a purchase register row with VAT only",
         [&] { Zakup({{"tvat2", K("23")}}); },
         {{"<NrKontrahenta>1234563218</NrKontrahenta>", "<NazwaKontrahenta>Dostawca</NazwaKontrahenta>",
           "<DowodSprzedazy>FZ/1</DowodSprzedazy>", "<DataWystawienia>2024-03-02</DataWystawienia>",
           "<DataSprzedazy>2024-03-05</DataSprzedazy>"}},
         {},
         {}},
        {"amounts never padded",
         [&] { Sprzedaz({{"tvat59", K("0.50")}, {"tvat57", K("12.00")}, {"tvat58", K("-20.01")}}); },
         {s({"<K_10>0.5</K_10>", "<K_13>12</K_13>", "<K_22>-20.01</K_22>"})},
         {},
         {}},
        {"a name with reserved characters",
         [&] { Sprzedaz({{"knaz", std::string("A & B <X>")}, {"tvat59", K("1")}}); },
         {{"<NrKontrahenta>5250001009</NrKontrahenta>", "<NazwaKontrahenta>A i B &lt;X&gt;</NazwaKontrahenta>",
           "<DowodSprzedazy>FV/1</DowodSprzedazy>", "<DataWystawienia>2024-03-15</DataWystawienia>",
           "<DataSprzedazy>2024-03-15</DataSprzedazy>", "<K_10>1</K_10>"}},
         {},
         {}},
        {"markings",
         [&] {
             // The second row proves that B_SPV_DOSTAWA is taken whole and does not also produce
             // B_SPV.
             Sprzedaz({{"opisJPK", std::string("2024-03-15 [GTU_06,TP,]")}, {"tvat59", K("1")}});
             Sprzedaz({{"opisJPK", std::string("2024-03-15 [B_SPV_DOSTAWA,]")}, {"tvat59", K("1")}});
         },
         {s({"<GTU_06>1</GTU_06>", "<TP>1</TP>", "<K_10>1</K_10>"}), s({"<B_SPV_DOSTAWA>1</B_SPV_DOSTAWA>", "<K_10>1</K_10>"})},
         {},
         {}},
        {"a tax-base correction with its due date",
         [&] {
             // The code KorektaPodstawy is written as the element KorektaPodstawyOpodt, and it
             // brings the due date into the row as TerminPlatnosci.
             Sprzedaz({{"opisJPK", std::string("2024-03-15 [KorektaPodstawy,]")}, {"termin", std::string("2024-04-15")},
                       {"tvat51", K("-100")}, {"tvat52", K("-23")}});
         },
         {s({"<KorektaPodstawyOpodt>1</KorektaPodstawyOpodt>", "<TerminPlatnosci>2024-04-15</TerminPlatnosci>",
             "<K_19>-100</K_19>", "<K_20>-23</K_20>"})},
         {},
         {}},
        {"a tax-base correction without a due date",
         [&] {
             // The same correction with the default empty due date: the marking stays,
             // TerminPlatnosci is left out, a message is added and the schema rejects the file.
             Sprzedaz({{"opisJPK", std::string("2024-03-15 [KorektaPodstawy,]")}, {"tvat51", K("-100")},
                       {"tvat52", K("-23")}});
         },
         {s({"<KorektaPodstawyOpodt>1</KorektaPodstawyOpodt>", "<K_19>-100</K_19>", "<K_20>-23</K_20>"})},
         {},
         {"Brak Terminu Płatności" + S},
         3},
        {"markings the kind of row cannot carry",
         [&] {
             // IMP is a marking for purchases and GTU_06 one for sales. On the wrong side the code
             // is left out and reported, while the row and its amounts remain.
             Sprzedaz({{"opisJPK", std::string("2024-03-15 [IMP,]")}, {"tvat59", K("1")}});
             Zakup({{"opisJPK", std::string("2024-03-05 [GTU_06,]")}, {"tvat1", K("1")}, {"tvat2", K("0.23")}});
         },
         {s({"<K_10>1</K_10>"})},
         {z({"<K_42>1</K_42>", "<K_43>0.23</K_43>"})},
         {"Oznaczenie IMP nie dotyczy sprzedaży" + S, "Oznaczenie GTU_06 nie dotyczy zakupu" + Z}},
        {"markings of JPK_V7M (1)",
         [&] {
             // WSTO_EE and KorektaPodstawy do not exist in variant 4, so they are dropped without
             // a message, unlike a code on the wrong side in the case before.
             Sprzedaz({{"opisJPK", std::string("2024-03-15 [SW,MPP,]")}, {"tvat59", K("1")}});
             Sprzedaz({{"opisJPK", std::string("2024-03-15 [WSTO_EE,KorektaPodstawy,]")}, {"tvat59", K("1")}});
             Zakup({{"opisJPK", std::string("2024-03-05 [MPP,]")}, {"tvat1", K("1")}, {"tvat2", K("0.23")}});
         },
         {s({"<SW>1</SW>", "<MPP>1</MPP>", "<K_10>1</K_10>"}), s({"<K_10>1</K_10>"})},
         {z({"<MPP>1</MPP>", "<K_42>1</K_42>", "<K_43>0.23</K_43>"})},
         {},
         0,
         4},
        {"a list cut inside its last code",
         [&] {
             // The list ends in GTU_1 and has no closing bracket. The twelve complete codes count;
             // the remainder is not taken for GTU_10 or GTU_13 and causes no message.
             Sprzedaz({{"opisJPK", std::string("2024-03-15 [GTU_01,GTU_02,GTU_03,GTU_04,GTU_05,GTU_06,GTU_07,GTU_08,"
                                                "GTU_09,GTU_10,GTU_11,GTU_12,GTU_1")},
                       {"tvat59", K("1")}});
         },
         {s({"<GTU_01>1</GTU_01>", "<GTU_02>1</GTU_02>", "<GTU_03>1</GTU_03>", "<GTU_04>1</GTU_04>",
             "<GTU_05>1</GTU_05>", "<GTU_06>1</GTU_06>", "<GTU_07>1</GTU_07>", "<GTU_08>1</GTU_08>",
             "<GTU_09>1</GTU_09>", "<GTU_10>1</GTU_10>", "<GTU_11>1</GTU_11>", "<GTU_12>1</GTU_12>",
             "<K_10>1</K_10>"})},
         {},
         {}},
        {"one document in a purchase and a sales register",
         [&] {
             // One table row gives two rows in the file: a purchase from tvat1 and tvat2 and a
             // sale from tvat68 and tvat69. IMP goes to the purchase, and here the sales side does
             // not report it as misplaced.
             Zakup({{"rodzajVAT", std::string("I")}, {"opisJPK", std::string("2024-03-05 [IMP,]")}, {"tvat1", K("100")},
                    {"tvat2", K("23")}, {"tvat68", K("100")}, {"tvat69", K("23")}});
         },
         {{"<NrKontrahenta>1234563218</NrKontrahenta>", "<NazwaKontrahenta>Dostawca</NazwaKontrahenta>",
           "<DowodSprzedazy>FZ/1</DowodSprzedazy>", "<DataWystawienia>2024-03-02</DataWystawienia>",
           "<DataSprzedazy>2024-03-05</DataSprzedazy>", "<K_23>100</K_23>", "<K_24>23</K_24>"}},
         {z({"<IMP>1</IMP>", "<K_40>100</K_40>", "<K_41>23</K_41>"})},
         {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        tabela.Zacznij_JPK(3, vat::Grupa_JPK::Warianty_3_5);
        p.wiersze();
        const Wynik w = Uruchom({}, p.warfor);
        // The first line of a block is the row's running number; it is removed so that the cases
        // need not count rows. The blocks are taken by value, so the file's text stays as it was.
        auto bez_lp = [](std::vector<std::vector<std::string>> b) {
            for (auto& w : b)
                if (!w.empty())
                    w.erase(w.begin());
            return b;
        };
        EXPECT_EQ(bez_lp(Bloki(w.xml, "SprzedazWiersz")), p.sprzedaz);
        EXPECT_EQ(bez_lp(Bloki(w.xml, "ZakupWiersz")), p.zakupy);
        EXPECT_EQ(w.lista, p.lista);
        if (w.xmllint != -1) {
            EXPECT_EQ(w.xmllint, p.xmllint) << w.xmllint_wyjscie;
        }
    }
}

// Follows one table row through the whole file. Its 100 and 23 stand in P_23 and P_24 as well as
// in P_40 and P_41, both control sums are 23, and P_51 is 23 - 23 = 0.
TEST_F(V7M_Tabela, TheRowsOfOneDocumentInBothRegistersAgreeWithTheDeclaration)
{
    Zakup({{"rodzajVAT", std::string("I")}, {"opisJPK", std::string("2024-03-05 [IMP,]")}, {"tvat1", K("100")},
           {"tvat2", K("23")}, {"tvat68", K("100")}, {"tvat69", K("23")}});
    const Wynik w = Uruchom();
    EXPECT_EQ(Pozycje(w.xml),
              (std::vector<std::string>{"<P_23>100</P_23>", "<P_24>23</P_24>", "<P_37>100</P_37>", "<P_38>23</P_38>",
                                        "<P_40>100</P_40>", "<P_41>23</P_41>", "<P_48>23</P_48>", "<P_51>0</P_51>"}));
    EXPECT_TRUE(Ma(Bloki(w.xml, "SprzedazCtrl").at(0), "<PodatekNalezny>23</PodatekNalezny>"));
    EXPECT_TRUE(Ma(Bloki(w.xml, "ZakupCtrl").at(0), "<PodatekNaliczony>23</PodatekNaliczony>"));
    EXPECT_TRUE(w.lista.empty());
}

// ---- the files of the fixture month through the export and the window -------------------

class V7M_Eksport : public tests::Slowniki_Baza {
protected:
    void SetUp() override
    {
        // The order matters: the base provides the connections and the started program, the script
        // adds the fixture month, and only then are the database and the registers read. Messages
        // shown on the way are cleared at the end, so the tests see just their own.
        Slowniki_Baza::SetUp();
        platform::db::run_script(*druga, Czytaj(tests::source_dir() / "tests" / "vat" / "fixture_jpk.sql"));
        auto& stan = dm->Stan();
        ASSERT_TRUE(dm->Czytaj_Baza());
        stan.Miesiac_Roboczy = stan.Miesiac_Ksiegowy;
        Zapisz_Ini(folder);
        licz = std::make_unique<vat::Licz_Rejestr_VAT>(dm->IBDatabase1(), stan, tabela);
        licz->Czytaj_Rejestry();
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // The register reader was built on the program's database and state, so it is released
        // before the base takes them down.
        licz.reset();
        Slowniki_Baza::TearDown();
    }

    // Builds an export with a fixed clock and the given declaration controls. The controls are
    // copied into the hook, so they may go out of scope in the caller. The table and the registers
    // belong to the fixture, so the export must not outlive it.
    std::unique_ptr<vat::Eksport_JPK_VAT> Eksport(vat::Pola_Deklaracji pola = {})
    {
        auto e = std::make_unique<vat::Eksport_JPK_VAT>(dm->IBDatabase1(), dm->Stan(), tabela, licz->Rejestry(), folder);
        e->Zegar = [] { return Chwila; };
        e->Deklaracja = [pola] { return pola; };
        return e;
    }
    fs::path Plik() const { return folder / "JPK" / "JPK_VAT_2024-04-02.XML"; }
    std::string Katalog() const
    {
        // The message puts its own slash after the folder, so slashes at the end are removed; a
        // path that is just the root keeps its one.
        std::string k = folder.string();
        while (k.size() > 1 && k.back() == '/')
            k.pop_back();
        return k;
    }
    // Counts notify.wav alone. The golden test expects it once for a finished export, and a
    // refused surplus must not play it.
    int Dzwieki() const
    {
        int n = 0;
        for (const std::string& d : skrypt.Dzwieki())
            n += d == "notify.wav";
        return n;
    }

    // Declared before licz, whose constructor receives it, so that the table is destroyed after
    // its user.
    vat::Tabela_Rejestru_VAT tabela;
    std::unique_ptr<vat::Licz_Rejestr_VAT> licz;
};

// The expected file in full. The rows hold more tax than the declaration: the 23 of the FP sale
// and the 115 in K_41 do not enter it. K_44 of -20.01 is declared as -20, so P_48 is 230 - 20 =
// 210 and P_51 is 468 - 210 = 258.
const char* const Zloty_V7M2 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<JPK xsi:schemaLocation=\"http://crd.gov.pl/wzor/2021/12/27/11148/ http://crd.gov.pl/wzor/2021/12/27/11148/schemat.xsd\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/06/08/eD/DefinicjeTypy/\" "
    "xmlns=\"http://crd.gov.pl/wzor/2021/12/27/11148/\">\r\n"
    "<Naglowek>\r\n"
    "<KodFormularza wersjaSchemy=\"1-0E\" kodSystemowy=\"JPK_V7M (2)\">JPK_VAT</KodFormularza>\r\n"
    "<WariantFormularza>2</WariantFormularza>\r\n"
    "<DataWytworzeniaJPK>2024-04-02T10:15:30</DataWytworzeniaJPK>\r\n"
    "<NazwaSystemu>MOXU</NazwaSystemu>\r\n"
    "<CelZlozenia poz=\"P_7\">1</CelZlozenia>\r\n"
    "<KodUrzedu>1471</KodUrzedu>\r\n"
    "<Rok>2024</Rok>\r\n"
    "<Miesiac>3</Miesiac>\r\n"
    "</Naglowek>\r\n"
    "<Podmiot1 rola=\"Podatnik\">\r\n"
    "<OsobaNiefizyczna>\r\n"
    "<NIP>5250001009</NIP>\r\n"
    "<PelnaNazwa>Gmina Testowa Urząd Gminy A&amp;B</PelnaNazwa>\r\n"
    "<Email>vat@gmina-testowa.pl</Email>\r\n"
    "</OsobaNiefizyczna>\r\n"
    "</Podmiot1>\r\n"
    "<Deklaracja>\r\n"
    "<Naglowek>\r\n"
    "<KodFormularzaDekl wersjaSchemy=\"1-0E\" kodSystemowy=\"VAT-7 (22)\" kodPodatku=\"VAT\" rodzajZobowiazania=\"Z\">VAT-7</KodFormularzaDekl>\r\n"
    "<WariantFormularzaDekl>22</WariantFormularzaDekl>\r\n"
    "</Naglowek>\r\n"
    "<PozycjeSzczegolowe>\r\n"
    "<P_17>100</P_17>\r\n"
    "<P_18>8</P_18>\r\n"
    "<P_19>2000</P_19>\r\n"
    "<P_20>460</P_20>\r\n"
    "<P_23>50</P_23>\r\n"
    "<P_24>0</P_24>\r\n"
    "<P_37>2150</P_37>\r\n"
    "<P_38>468</P_38>\r\n"
    "<P_42>1000</P_42>\r\n"
    "<P_43>230</P_43>\r\n"
    "<P_44>-20</P_44>\r\n"
    "<P_48>210</P_48>\r\n"
    "<P_51>258</P_51>\r\n"
    "</PozycjeSzczegolowe>\r\n"
    "<Pouczenia>1</Pouczenia>\r\n"
    "</Deklaracja>\r\n"
    "<Ewidencja>\r\n"
    "<SprzedazWiersz>\r\n"
    "<LpSprzedazy>1</LpSprzedazy>\r\n"
    "<NrKontrahenta>8992736629</NrKontrahenta>\r\n"
    "<NazwaKontrahenta>Gamma S.A.</NazwaKontrahenta>\r\n"
    "<DowodSprzedazy>FP/1</DowodSprzedazy>\r\n"
    "<DataWystawienia>2024-03-20</DataWystawienia>\r\n"
    "<DataSprzedazy>2024-03-20</DataSprzedazy>\r\n"
    "<TypDokumentu>FP</TypDokumentu>\r\n"
    "<K_19>100</K_19>\r\n"
    "<K_20>23</K_20>\r\n"
    "</SprzedazWiersz>\r\n"
    "<SprzedazWiersz>\r\n"
    "<LpSprzedazy>2</LpSprzedazy>\r\n"
    "<NrKontrahenta>brak</NrKontrahenta>\r\n"
    "<NazwaKontrahenta>Jan Kowalski</NazwaKontrahenta>\r\n"
    "<DowodSprzedazy>FV/1/2024</DowodSprzedazy>\r\n"
    "<DataWystawienia>2024-03-15</DataWystawienia>\r\n"
    "<DataSprzedazy>2024-03-14</DataSprzedazy>\r\n"
    "<GTU_06>1</GTU_06>\r\n"
    "<TP>1</TP>\r\n"
    "<K_17>100</K_17>\r\n"
    "<K_18>8</K_18>\r\n"
    "<K_19>2000</K_19>\r\n"
    "<K_20>460</K_20>\r\n"
    "<K_23>50</K_23>\r\n"
    "<K_24>0.00</K_24>\r\n"
    "</SprzedazWiersz>\r\n"
    "<SprzedazCtrl>\r\n"
    "<LiczbaWierszySprzedazy>2</LiczbaWierszySprzedazy>\r\n"
    "<PodatekNalezny>468</PodatekNalezny>\r\n"
    "</SprzedazCtrl>\r\n"
    "<ZakupWiersz>\r\n"
    "<LpZakupu>1</LpZakupu>\r\n"
    "<NrDostawcy>1234563218</NrDostawcy>\r\n"
    "<NazwaDostawcy>Alfa i Syn</NazwaDostawcy>\r\n"
    "<DowodZakupu>FZ/12/2024</DowodZakupu>\r\n"
    "<DataZakupu>2024-03-02</DataZakupu>\r\n"
    "<DataWplywu>2024-03-05</DataWplywu>\r\n"
    "<K_42>1000</K_42>\r\n"
    "<K_43>230</K_43>\r\n"
    "</ZakupWiersz>\r\n"
    "<ZakupWiersz>\r\n"
    "<LpZakupu>2</LpZakupu>\r\n"
    "<KodKrajuNadaniaTIN>DE</KodKrajuNadaniaTIN>\r\n"
    "<NrDostawcy>123456789</NrDostawcy>\r\n"
    "<NazwaDostawcy>Beta GmbH</NazwaDostawcy>\r\n"
    "<DowodZakupu>7/B</DowodZakupu>\r\n"
    "<DataZakupu>2024-03-08</DataZakupu>\r\n"
    "<DataWplywu>2024-03-09</DataWplywu>\r\n"
    "<IMP>1</IMP>\r\n"
    "<K_40>500</K_40>\r\n"
    "<K_41>115</K_41>\r\n"
    "<K_44>-20.01</K_44>\r\n"
    "</ZakupWiersz>\r\n"
    "<ZakupCtrl>\r\n"
    "<LiczbaWierszyZakupow>2</LiczbaWierszyZakupow>\r\n"
    "<PodatekNaliczony>324.99</PodatekNaliczony>\r\n"
    "</ZakupCtrl>\r\n"
    "</Ewidencja>\r\n"
    "</JPK>\r\n";

std::string Zloty_V7M1()
{
    // Derives the file of the first variant from that of the second, so the rows are kept in one
    // place and the differences are listed one by one.
    std::string z = Zloty_V7M2;
    // Replaces the first occurrence and fails when the text is not there, so a change to the base
    // file cannot quietly disable a replacement.
    auto zamien = [&](const std::string& co, const std::string& na) {
        const auto p = z.find(co);
        ASSERT_NE(p, std::string::npos) << co;
        z.replace(p, co.size(), na);
    };
    // The form's namespace stands three times in the root element: twice in the schema location
    // and once as the default namespace. Each pass changes the first one still left.
    for (int i = 0; i < 3; ++i)
        zamien("http://crd.gov.pl/wzor/2021/12/27/11148/", "http://crd.gov.pl/wzor/2020/05/08/9393/");
    zamien("mf/2021/06/08/eD", "mf/2020/03/11/eD");
    zamien("<KodFormularza wersjaSchemy=\"1-0E\" kodSystemowy=\"JPK_V7M (2)\">",
           "<KodFormularza wersjaSchemy=\"1-2E\" kodSystemowy=\"JPK_V7M (1)\">");
    zamien("<WariantFormularza>2<", "<WariantFormularza>1<");
    zamien("wersjaSchemy=\"1-0E\" kodSystemowy=\"VAT-7 (22)\"", "wersjaSchemy=\"1-2E\" kodSystemowy=\"VAT-7 (21)\"");
    zamien("<WariantFormularzaDekl>22<", "<WariantFormularzaDekl>21<");
    // IMP is not in the code table of this variant, so the line goes; the purchase keeps its
    // amounts.
    zamien("<IMP>1</IMP>\r\n", "");
    return z;
}

TEST_F(V7M_Eksport, GoldenFilesOfBothVariants)
{
    auto e = Eksport();
    ASSERT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Zapisany);
    EXPECT_EQ(e->Wariant(), vat::Wariant_JPK::JPK_V7M2);
    const std::string plik = Czytaj(Plik());
    EXPECT_EQ(plik, Zloty_V7M2);
    std::string wyjscie;
    const int xmllint = Xmllint(Plik(), 5, &wyjscie);
    if (xmllint == -1)
        std::cout << Brak_Schematow() << "\n";
    else
        EXPECT_EQ(xmllint, 0) << wyjscie;
    Sprawdz_Sumy(plik);
    // The file holds the ampersand escaped; reading it through libxml2 proves that a parser gets
    // the name back as entered.
    EXPECT_EQ(Parsuj(plik).Dziecko("Podmiot1")->Dziecko("OsobaNiefizyczna")->Dziecko("PelnaNazwa")->tekst,
              "Gmina Testowa Urząd Gminy A&B");
    EXPECT_EQ(Lista_Tekst(folder), Naglowek_Listy + "\r\n");
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Uwaga, w katalogu programu księgowego : [" + Katalog() +
                                       "/JPK/]\rpowstał plik typu JPK o nazwie :\r[JPK_VAT_2024-04-02.XML]\r\r"
                                       "Struktura nr 5 - JPK_V7M(2)\r\r"
                                       "zaznacz pole [Pokaż błędy JPK_VAT], celem zobaczenia błędów\r\r"
                                       "naciśnij przycisk [Podgląd JPK_VAT], celem zobaczenia zawartości pliku JPK_VAT"});
    EXPECT_EQ(Dzwieki(), 1);

    // The same export object is started again, so this shows that the variant is read from jpk.ini
    // at each start and not once at creation. The second file has the same name and replaces the
    // first.
    core::Zapisz_Ustawienie(core::Plik_Ustawien::JPK, "warfor", "4", folder);
    skrypt.Wyczysc_Pokazane();
    ASSERT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Zapisany);
    EXPECT_EQ(e->Wariant(), vat::Wariant_JPK::JPK_V7M1);
    EXPECT_EQ(Czytaj(Plik()), Zloty_V7M1());
    if (Jest_Schemat()) {
        EXPECT_EQ(Xmllint(Plik(), 4, &wyjscie), 0) << wyjscie;
    }
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Uwaga, w katalogu programu księgowego : [" + Katalog() +
                                       "/JPK/]\rpowstał plik typu JPK o nazwie :\r[JPK_VAT_2024-04-02.XML]\r"
                                       "Struktura nr 4\r"
                                       "zaznacz pole [Pokaż błędy JPK_VAT], celem zobaczenia błędów\r\r"
                                       "naciśnij przycisk [Podgląd JPK_VAT], celem zobaczenia zawartości pliku JPK_VAT"});
}

TEST_F(V7M_Eksport, ARefusedSurplusTouchesNothing)
{
    // The day's earlier file and error list.
    fs::create_directories(folder / "JPK");
    // Text no writer would produce, so the checks below can tell an untouched file from one
    // written again.
    std::ofstream(Plik(), std::ios::binary) << "plik rano";
    std::ofstream(folder / "JPK_VAT.TXT", std::ios::binary) << "lista rano\r\n";
    for (const auto& [tekst, komunikat] : std::vector<std::pair<std::string, std::string>>{
             {"abc", "Pole Kwota nadwyżki z poprzedniej deklaracji musi być kwotą !!! ..."},
             {"-5", "Pole Kwota nadwyżki z poprzedniej deklaracji nie może być ujemne !!! ..."}}) {
        SCOPED_TRACE(tekst);
        skrypt.Wyczysc_Pokazane();
        vat::Pola_Deklaracji p;
        p.edit2 = tekst;
        auto e = Eksport(p);
        EXPECT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Zly_Wybor);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{komunikat});
        // The refusal has to come before the register table is built. A mistyped amount then costs
        // neither the earlier file nor its error list.
        EXPECT_EQ(tabela.Budowa(), vat::Budowa_Rejestru::Brak) << "nothing rebuilt";
        EXPECT_EQ(Czytaj(Plik()), "plik rano");
        EXPECT_EQ(Czytaj(folder / "JPK_VAT.TXT"), "lista rano\r\n");
        EXPECT_EQ(Dzwieki(), 0);
    }
    // Another form does not read the declaration's controls.
    core::Zapisz_Ustawienie(core::Plik_Ustawien::JPK, "warfor", "3", folder);
    vat::Pola_Deklaracji p;
    // The surplus is as wrong as before, but warfor is now 3. Ending with Brak_Pisarza instead of
    // Zly_Wybor shows that it was not looked at; the writers are emptied so that the run stops
    // there.
    p.edit2 = "abc";
    auto e = Eksport(p);
    e->Pisarze = vat::Pisarze_JPK_VAT{};
    EXPECT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Brak_Pisarza);
}

TEST_F(V7M_Eksport, TheMonthOfTheFileIsTheMonthOfItsRows)
{
    // The months in the state are moved to 5, away from the 3 passed to Start. Taking the month
    // from the state would then show up as 5 in Miesiac or as other rows.
    dm->Stan().Miesiac_Ksiegowy = 5;
    dm->Stan().Miesiac_Roboczy = 5;
    auto e = Eksport();
    ASSERT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Zapisany);
    const std::string plik = Czytaj(Plik());
    EXPECT_NE(plik.find("<Miesiac>3</Miesiac>\r\n"), std::string::npos);
    EXPECT_EQ(Bloki(plik, "SprzedazWiersz").size(), 2u);
    EXPECT_EQ(Bloki(plik, "ZakupWiersz").size(), 2u);
    EXPECT_NE(plik.find("<DowodZakupu>FZ/12/2024</DowodZakupu>"), std::string::npos);
}

TEST_F(V7M_Eksport, TheWindowsDeclarationControls)
{
    vat::TForm63 okno(*dm);
    okno.show();
    okno.Pole("CheckBox3")->setChecked(true);
    // The button is clicked rather than set, so the window reacts to it as it does to a user.
    auto pozycja = [&](const char* grupa, int i) {
        okno.Kontrolka(grupa)->findChildren<QRadioButton*>().at(i)->click();
    };
    auto widoczne = [&] {
        std::string s;
        for (const char* n : {"RadioGroup3", "RadioGroup4", "Edit3", "Label7"})
            s += okno.Kontrolka(n)->isVisible() ? "1" : "0";
        return s;
    };
    struct Krok {
        const char* grupa;
        int pozycja;
        const char* widoczne;  // RadioGroup3, RadioGroup4, Edit3, Label7
    };
    EXPECT_EQ(widoczne(), "0000");
    // RadioGroup2 at 1 shows RadioGroup3, and that one at 1 shows RadioGroup4. Hidden groups keep
    // their position: when RadioGroup2 goes to 0 and back to 1, RadioGroup4 returns without
    // another click. RadioGroup5 governs Edit3 and Label7, whatever the refund groups show.
    const Krok kroki[] = {
        {"RadioGroup2", 1, "1000"}, {"RadioGroup3", 1, "1100"}, {"RadioGroup3", 0, "1000"},
        {"RadioGroup3", 1, "1100"}, {"RadioGroup2", 0, "0000"}, {"RadioGroup2", 1, "1100"},
        {"RadioGroup5", 1, "1111"}, {"RadioGroup5", 0, "1100"}, {"RadioGroup2", 0, "0000"},
    };
    for (const Krok& k : kroki) {
        pozycja(k.grupa, k.pozycja);
        EXPECT_EQ(widoczne(), k.widoczne) << k.grupa << " " << k.pozycja;
    }
    // The controls as they stand, hidden groups included.
    pozycja("RadioGroup3", 1);
    // RadioGroup2 stands at 0, so this group is hidden while it is clicked. Its position must
    // still be read as 2: the window reports the controls and leaves their meaning to the reader
    // of the choices.
    pozycja("RadioGroup4", 2);
    pozycja("RadioGroup5", 1);
    static_cast<QLineEdit*>(okno.Kontrolka("Edit2"))->setText("1 234,56");
    static_cast<QLineEdit*>(okno.Kontrolka("Edit3"))->setText("powód");
    okno.Pole("CheckBox5")->setChecked(true);
    const vat::Pola_Deklaracji p = okno.Pola_Deklaracji_Okna();
    EXPECT_TRUE(p.checkbox5);
    EXPECT_EQ(p.edit2, "1 234,56");
    EXPECT_EQ(p.radiogroup2, 0);
    EXPECT_EQ(p.radiogroup3, 1);
    EXPECT_EQ(p.radiogroup4, 2);
    EXPECT_EQ(p.radiogroup5, 1);
    EXPECT_EQ(p.edit3, "powód");
    okno.Pole("CheckBox3")->setChecked(false);
    okno.Wyjscie();
}

TEST_F(V7M_Eksport, TheStartButtonWritesTheGoldenFile)
{
    vat::TForm63 okno(*dm);
    okno.show();
    okno.Pole("CheckBox3")->setChecked(true);
    okno.Miesiac()->setValue(3);
    okno.Zegar_JPK = [] { return Chwila; };
    QPushButton* start = okno.Przycisk("BitBtn5");

    // A surplus that is not an amount: its message, the focus on Edit2, nothing rebuilt.
    auto* edit2 = static_cast<QLineEdit*>(okno.Kontrolka("Edit2"));
    edit2->setText("abc");
    start->click();
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Pole Kwota nadwyżki z poprzedniej deklaracji musi być kwotą !!! ..."});
    EXPECT_EQ(okno.focusWidget(), edit2);
    EXPECT_EQ(okno.Rejestr().Budowa(), vat::Budowa_Rejestru::Brak);
    EXPECT_FALSE(fs::exists(Plik()));

    edit2->setText("0");
    skrypt.Wyczysc_Pokazane();
    int kroki = 0;
    // click returns only after the run, so the state during the run can be checked just from this
    // hook, which the window calls while it works.
    okno.Na_Postep = [&](int) {
        ++kroki;
        EXPECT_TRUE(okno.Trwa());
        for (const char* n : {"BitBtn5", "BitBtn8", "CheckBox3", "CheckBox5", "Edit2", "RadioGroup2", "Panel3",
                              "Panel4"})
            EXPECT_FALSE(okno.Kontrolka(n)->isEnabled()) << n;
    };
    start->click();
    // The hook refers to local variables of this test, so it is removed as soon as the run is
    // over.
    okno.Na_Postep = {};
    // Proves that the hook was called; without this the checks inside it could be skipped
    // unnoticed.
    EXPECT_GT(kroki, 0);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(Czytaj(Plik()), Zloty_V7M2);
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_NE(skrypt.Teksty()[0].find("Struktura nr 5 - JPK_V7M(2)"), std::string::npos);
    okno.Pole("CheckBox3")->setChecked(false);
    okno.Wyjscie();
}

}  // namespace
