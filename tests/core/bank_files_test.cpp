// The bank files byte for byte: the lines of a transfer order and of a package transfer in every
// layout, the value rules and amount forms they share, the code page 852 letters of PROFFICE, and
// the writer that puts one export into its files all or nothing.
#include "core/bank_files.h"
#include "core/exchange_records.h"
#include "core/routines.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
namespace text = platform::text;
using platform::Money;

namespace {

struct Dzien_Testowy {
    Dzien_Testowy() { core::Ustaw_Dzisiaj_Dla_Testow(QDate(2024, 3, 15)); }
    ~Dzien_Testowy() { core::Ustaw_Dzisiaj_Dla_Testow(QDate()); }
};

// "<n>" stands for n blanks; the text is then Windows-1250.
std::string Wzorzec(std::string_view s)
{
    std::string w;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const std::size_t k = s.find('>', i);
            // With "<27>" at i the '>' is at k = i + 3, so k - i - 1 = 2 characters, "27", are
            // read and 27 blanks appended. A '<' in a pattern must open such a group, with digits
            // and a closing '>'; a literal '<' cannot be written.
            w.append(std::size_t(std::stoi(std::string(s.substr(i + 1, k - i - 1)))), ' ');
            // Leaves i on the '>', which the loop's ++i then steps over.
            i = k;
        } else {
            w += s[i];
        }
    }
    // Encoding comes last, on the expanded text, so a Polish letter that takes two bytes in the
    // source counts as one byte in the expected line.
    return text::encode(w, text::CodePage::Windows1250);
}

// Binary mode keeps the CR LF pairs as they are on disk; text mode on Windows would turn them into
// LF. A file that cannot be opened reads as an empty string, just like an empty file.
std::string Czytaj(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Zapisz(const fs::path& p, std::string_view bajty)
{
    // Opening this way discards the former content. The temporary stream closes at the end of the
    // statement, so the bytes are on disk before the code under test opens the file.
    std::ofstream(p, std::ios::binary) << bajty;
}

core::Firma_Przelewu Firma()
{
    // Filled by position, so the order must follow the fields of Firma_Przelewu: two name lines,
    // then two address lines.
    return {"Gmina Testowa", "Urząd Gminy", "ul. Długa 1", "20-950 Lublin"};
}

// Builds a fresh order per call, so a test can change one field and leave the rest equal to the
// golden lines below. A change to a value here changes those lines and their lengths too.
core::Zlecenie_Przelewu Zlecenie()
{
    core::Zlecenie_Przelewu z;
    z.nazwa1 = "Gmina Testowa";
    z.nazwa2 = "Urząd Gminy";
    z.adres1 = "ul. Długa 1";
    z.adres2 = "20-950 Lublin";
    // Written with blanks because the layouts differ: VideoTEL and WZOR.TXT keep them, the others
    // carry the 26 digits closed up. Digits 3 to 10, here 10203040, reappear as the bank number in
    // Elixir and PROFFICE.
    z.rachunek1 = "11 1020 3040 5060 7080 9010 1112";
    z.konto = "201/00001";
    z.nazwa = "Alfa Sp. z o.o.";
    z.adres_1 = "ul. Polna 5";
    z.adres_2 = "20-001 Lublin";
    z.bank = "Bank Beta S.A.";
    z.rachunek2 = "22 1140 2004 0000 3102 7654 3210";
    z.kwota_wpisana = "1500,5";
    // The typed text and the amount must agree, since the lines show both kinds of form: 1500.5 in
    // VideoTEL, 150050 in Elixir, 1500.50 in defComm2000. Dereferencing needs a text that parses.
    z.kwota = *Money::parse_typed(z.kwota_wpisana);
    z.tytul = "Zapłata za fakturę FV/12/2024";
    z.firma = Firma();
    return z;
}

core::Paczka_Przelewow Paczka()
{
    // The package date, 20 March, differs from the pinned day, 15 March, so a line shows which of
    // the two it took: VideoTEL and PKO BP use the package date, Elixir and WZOR.TXT the pinned
    // day.
    return {5, QDate(2024, 3, 20), Firma()};
}

// As the database layer reads the row: CHAR columns padded to their widths.
core::Przelew_Paczki Przelew(Money kwota = Money::from_hundredths(520))
{
    core::Przelew_Paczki t;
    t.kodpp = 1;
    // The capitals tell the row's payer from the firm's "Gmina Testowa": the package lines of
    // Elixir type 2 and WZOR.TXT carry the row's name, Elixir type 1 the firm's.
    t.nazwa1 = text::pad("GMINA TESTOWA", 60);
    t.adr11 = text::pad("ul. Długa 1", 30);
    t.adr12 = text::pad("20-950 Lublin", 30);
    t.bank11 = text::pad("", 40);
    t.bank12 = text::pad("11 1020 3040 5060 7080 9010 1112", 40);
    // Account and name share this column. The text has 25 characters, so 35 blanks follow it;
    // WZOR.TXT keeps all 35, PKO BP keeps 10 of them in a field of 35, and VideoTEL drops them.
    t.nazwa2 = text::pad("201/00001 ALFA SP. Z O.O.", 60);
    t.adr21 = text::pad("ul. Polna 5", 30);
    t.adr22 = text::pad("20-001 Lublin", 30);
    t.bank21 = text::pad("Bank Beta S.A.", 40);
    t.bank22 = text::pad("22 1140 2004 0000 3102 7654 3210", 40);
    t.kwota = kwota;
    t.opis = text::pad("Faktura FV/12/2024", 100);
    return t;
}

const char* const Golden_VideoTEL_Zlecenia =
    R"("Bank Beta S.A." "Alfa Sp. z o.o.???ul. Polna 5???20-001 Lublin" "22 1140 2004 0000 3102 7654 3210" "1" "1500.5" " " " " "11 1020 3040 5060 7080 9010 1112" "Zapłata za fakturę FV/12/2024??????" "PLN" "Alfa Sp. z o.o." "Alfa Sp. z o.o." "N" "SF")";
// The amount is in hundredths, 1500.50 as 150050, and '|' joins the four parts of a party; the
// recipient's fourth part is the account 201/00001 from the order.
const char* const Golden_Elixir1_Zlecenia =
    R"(110,20240315,150050,0,0,"11102030405060708090101112","22114020040000310276543210","Gmina Testowa|Urząd Gminy|ul. Długa 1|20-950 Lublin","Alfa Sp. z o.o.|ul. Polna 5|20-001 Lublin|201/00001",10203040,11402004,"Zapłata za fakturę FV/12/2024","","","51","")";
// Unlike Elixir type 1, the payer's bank number stands right after the amount and the payer block
// is the first name, two empty parts and the second name. The title has four parts, so a short one
// ends in "|||".
const char* const Golden_PROFFICE =
    R"(110,20240315,150050,10203040,0,"11102030405060708090101112","22114020040000310276543210","Gmina Testowa|||Urząd Gminy","Alfa Sp. z o.o.|ul. Polna 5||20-001 Lublin",0,11402004,"Zapłata za fakturę FV/12/2024|||","","","51")";
// The day is written month/day/year and no party is named, which is why the control character test
// below makes an exception for this layout.
const char* const Golden_DefCom =
    R"(03/15/24|1500.50|11102030405060708090101112|22114020040000310276543210|Zapłata za fakturę FV/12/2024| |)";
// The title field opens with the account 201/00001 and two blanks, and the title follows in full.
const char* const Golden_Wzor_Zlecenia =
    R"(20240315,Gmina Testowa,Urząd Gminy,, ,11 1020 3040 5060 7080 9010 1112,Alfa Sp. z o.o.,ul. Polna 5,20-001 Lublin, ,22 1140 2004 0000 3102 7654 3210,201/00001<2>Zapłata za fakturę FV/12/2024,,1500.5,20240315,B3,<27>,<27>,<10>,1,<14>,S,01)";
// The padded columns of the row appear here without their trailing blanks, and the amount 5.20 as
// 5.2.
const char* const Golden_VideoTEL_Paczki =
    R"("Bank Beta S.A." "201/00001 ALFA SP. Z O.O.???ul. Polna 5???20-001 Lublin" "22 1140 2004 0000 3102 7654 3210" "1" "5.2" " " " " "11 1020 3040 5060 7080 9010 1112" "Faktura FV/12/2024??????" "PLN" "201/00001 ALFA SP. Z O.O." "201/00001 ALFA SP. Z O.O.???ul. Polna 5???20-001 Lublin" "N" "SF")";

// Ends the last line with CR LF as well, as the writer does, so an empty list gives an empty file.
// The lines must already be encoded, as Wzorzec returns them.
std::string Linie(std::initializer_list<std::string> linie)
{
    std::string w;
    for (const std::string& l : linie)
        w += l + "\r\n";
    return w;
}

std::size_t Ile_Linii(const fs::path& p)
{
    const std::string b = Czytaj(p);
    std::size_t n = 0;
    // Searching on from i + 2 steps over the pair just counted. Text after the last CR LF is not
    // counted: "a\r\nb" gives 1, and a missing file gives 0.
    for (std::size_t i = b.find("\r\n"); i != std::string::npos; i = b.find("\r\n", i + 2))
        ++n;
    return n;
}

}  // namespace

// ---- Lines ------------------------------------------------------------------------------------------

TEST(Pliki_Bankowe, Linie_Wzorcowe_Bajt_W_Bajt)
{
    Dzien_Testowy dzien;
    const core::Zlecenie_Przelewu z = Zlecenie();
    core::Zlecenie_Przelewu z852 = z;
    // The same order with the code page switch on: fields and positions stay, and the bytes of the
    // Polish letters change.
    z852.znaki_852 = true;
    const core::Paczka_Przelewow p = Paczka();
    const core::Przelew_Paczki t = Przelew();

    std::string proffice_852 = Wzorzec(Golden_PROFFICE);
    // The 852 line is derived from the Windows-1250 one. Its Polish letters are ą in "Urząd", ł in
    // "Zapłata" and ę in "fakturę"; a fixture text with another one needs a branch here. One byte
    // replaces one byte, so the length stays 220.
    for (char& c : proffice_852) {
        if (c == '\xb9')
            c = '\xa5';  // ą
        else if (c == '\xb3')
            c = '\x88';  // ł
        else if (c == '\xea')
            c = '\xa9';  // ę
    }
    struct Przypadek {
        const char* format;
        core::Linia_Banku linia;
        std::string plik;
        std::string bajty;
        // Bytes of the encoded line without CR LF, written by hand as a second check on the golden
        // text. For defComm2000: 9 for the date, 8 for the amount, 27 for each account, 29 for the
        // title and 3 for the end, 103 in all.
        std::size_t dlugosc;
    };
    // The lines are exported while this table is built, so the pinned day must already be in
    // force. In the package rows the "<n>" groups show where a layout keeps the column's padding:
    // PKO BP fills its title to 35 characters (18 + 17) and adds a second part of 35 blanks.
    const Przypadek przypadki[] = {
        {"zlecenie VideoTEL", core::Eksport_VideoTEL(z), "20240315.IMP", Wzorzec(Golden_VideoTEL_Zlecenia), 244},
        {"zlecenie PKO BP Kontakt", core::Eksport_PKO_BP(z), "20240315.TXT",
         Wzorzec(R"(,,"11102030405060708090101112","22114020040000310276543210",1500.5,111,20240315,1,,593,43,"Zapłata za fakturę FV/12/2024","",,,,,1,,,,,,,,,,,,,,,,,,,,,,,"11402004",616,,,111,0,0,1,0,"Alfa Sp. z o.o.","Alfa Sp. z o.o.","ul. Polna 5","20-001 Lublin",,616,,,0,,,)"),
         259},
        {"zlecenie Elixir typ 1", core::Eksport_Elixir1(z), "ELIKSIR.TXT", Wzorzec(Golden_Elixir1_Zlecenia), 253},
        {"zlecenie BS", core::Eksport_BS(z), "BS.TXT",
         Wzorzec(R"(111,20240315,150050,0,0,"11102030405060708090101112","22114020040000310276543210","","Alfa Sp. z o.o.|"ul. Polna 5|"20-001 Lublin|"------201/00001",0,0,"Zapłata za fakturę FV/12/2024")"),
         183},
        {"zlecenie PROFFICE", core::Eksport_PROFFICE(z), "PROFFICE.TXT", Wzorzec(Golden_PROFFICE), 220},
        {"zlecenie PROFFICE, strona 852", core::Eksport_PROFFICE(z852), "PROFFICE.TXT", proffice_852, 220},
        {"zlecenie defComm2000", core::Eksport_DefCom(z), "DEFCOM.TXT", Wzorzec(Golden_DefCom), 103},
        {"zlecenie WZOR.TXT", core::Zapisz_Linie_Wzoru(z), "WZOR.TXT", Wzorzec(Golden_Wzor_Zlecenia), 297},
        {"paczka VideoTEL", core::Eksport_VideoTEL_Paczki(p, t), "20240320.IMP", Wzorzec(Golden_VideoTEL_Paczki), 290},
        {"paczka PKO BP Kontakt", core::Eksport_PKO_BP_Paczki(p, t), "20240320.TXT",
         Wzorzec(R"(,,"11102030405060708090101112","22114020040000310276543210",5.2,111,20240320,1,,593,43,"Faktura FV/12/2024<17>","<35>",,,,,1,,,,,,,,,,,,,,,,,,,,,,,"11402004",616,,,111,0,0,1,0,"201/00001 ALFA SP. Z","201/00001 ALFA SP. Z O.O.<10>","ul. Polna 5<19>","20-001 Lublin<17>",,616,,,0,,,)"),
         358},
        {"paczka Elixir typ 1", core::Eksport_Elixir1_Paczki(p, t), "ELIKSIR1.TXT",
         Wzorzec(R"(110,20240315,520,0,0,"11102030405060708090101112","22114020040000310276543210","Gmina Testowa|Urząd Gminy|ul. Długa 1|20-950 Lublin","201/00001 ALFA SP. Z O.O.|ul. Polna 5|20-001 Lublin|",10203040,11402004,"Faktura FV/12/2024<17>","","","51","")"),
         257},
        {"paczka Elixir typ 2", core::Eksport_Elixir2_Paczki(p, t), "ELIKSIR2.TXT",
         Wzorzec(R"(110,20240315,520,10203040,0,"11102030405060708090101112","22114020040000310276543210","GMINA TESTOWA||ul. Długa 1|20-950 Lublin","201/00001 ALFA SP. Z O.O.||ul. Polna 5|20-001 Lublin",0,11402004,"Faktura FV/12/2024<17>","","","51")"),
         243},
        {"paczka WZOR.TXT", core::Zapisz_Linie_Wzoru(p, t), "WZOR.TXT",
         Wzorzec(R"(20240315,GMINA TESTOWA<47>,,, ,11 1020 3040 5060 7080 9010 1112<8>,201/00001 ALFA SP. Z O.O.<35>,ul. Polna 5<19>,20-001 Lublin<17>, ,22 1140 2004 0000 3102 7654 3210<8>,Faktura FV/12/2024,,5.2,20240315,B3,<27>,<27>,<10>,1,<14>,S,01)"),
         405},
    };
    // This p is the case and hides the package p above, which has already been used up in building
    // the table.
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.format);
        EXPECT_EQ(p.linia.plik, p.plik);
        EXPECT_EQ(p.linia.bajty, p.bajty);
        EXPECT_EQ(p.linia.bajty.size(), p.dlugosc);
    }
}

TEST(Pliki_Bankowe, Formy_Kwoty)
{
    // Column a comes from the typed text alone, b to d from the amount. That is why the two rows
    // of 520 differ in a, "5.2" against "5.20", and agree in the rest: b drops trailing zeros, c
    // drops the point but keeps at least three digits, d shows two decimals.
    struct Przypadek {
        std::int64_t grosze;
        const char* wpisana;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
    };
    const Przypadek przypadki[] = {
        {520, "5,2", "5.2", "5.2", "520", "5.20"},
        {520, "5,20", "5.20", "5.2", "520", "5.20"},
        {5, "0,05", "0.05", "0.05", "005", "0.05"},
        {10000, "100", "100", "100", "10000", "100.00"},
        {999999999, "9999999,99", "9999999.99", "9999999.99", "999999999", "9999999.99"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.wpisana);
        const Money k = Money::from_hundredths(p.grosze);
        EXPECT_EQ(core::Przecinek_Na_Kropke(p.wpisana), p.a);
        EXPECT_EQ(core::Kwota_B(k), p.b);
        EXPECT_EQ(core::Kwota_C(k), p.c);
        EXPECT_EQ(core::Kwota_D(k), p.d);
    }
    // In the files: 0.05 is 005 in Elixir, BS and PROFFICE and 0.05 in defComm2000.
    Dzien_Testowy dzien;
    core::Zlecenie_Przelewu z = Zlecenie();
    z.kwota_wpisana = "0,05";
    // Text and amount are changed together, because the order holds both and a layout may print
    // either.
    z.kwota = Money::from_hundredths(5);
    // rfind with position 0 can match at the very start or not at all, so a result of 0 means
    // "begins with". The closing comma in the prefix makes sure that 005 is the whole field.
    EXPECT_EQ(core::Eksport_Elixir1(z).bajty.rfind("110,20240315,005,", 0), 0u);
    EXPECT_EQ(core::Eksport_BS(z).bajty.rfind("111,20240315,005,", 0), 0u);
    EXPECT_EQ(core::Eksport_PROFFICE(z).bajty.rfind("110,20240315,005,", 0), 0u);
    EXPECT_EQ(core::Eksport_DefCom(z).bajty.rfind("03/15/24|0.05|", 0), 0u);
}

TEST(Pliki_Bankowe, Reguly_Wartosci_I_Znaki_852)
{
    EXPECT_EQ(core::Bez_Spacji(" 11 1020 3040 "), "1110203040");
    // Blanks between thousands are dropped along with the comma.
    EXPECT_EQ(core::Kwota_W_Groszach("1 500,50"), "150050");
    EXPECT_EQ(core::Numer_Rozliczeniowy_Banku("11 1020 3040 5060 7080 9010 1112"), "10203040");
    // The bank number is up to eight digits after the first two, so "1234" yields "34" and an
    // empty account an empty number, with no error.
    EXPECT_EQ(core::Numer_Rozliczeniowy_Banku("1234"), "34");
    EXPECT_EQ(core::Numer_Rozliczeniowy_Banku(""), "");
    // Positions count from one, both ends are included, and they count letters rather than UTF-8
    // bytes: letters 3 to 5 of "Zażółć" are "żół".
    EXPECT_EQ(core::Znaki("Zażółć", 3, 5), "żół");
    // A range that starts behind the end gives an empty text.
    EXPECT_EQ(core::Znaki("abc", 5, 10), "");

    // The letter d is written as \x64 because a plain d after \xa2 would be read as a further hex
    // digit of that escape.
    EXPECT_EQ(core::Znaki_852("Łódź", true), "\x9d\xa2\x64\xab");
    EXPECT_EQ(core::Znaki_852("Łódź", false), "\xa3\xf3\x64\x9f");
    EXPECT_EQ(core::Znaki_852("ĄĆĘŁŃÓŚŹŻąćęłńóśźż", true),
              "\xa4\x8f\xa8\x9d\xe3\xe0\x97\x8d\xbd\xa5\x86\xa9\x88\xe4\xa2\x98\xab\xbe");
    // Letters outside the 18 keep their Windows-1250 bytes (not code page 852's 81 and 82).
    EXPECT_EQ(core::Znaki_852("Müller é", true), "\x4d\xfc\x6c\x6c\x65\x72\x20\xe9");
    // Blanks at both ends are cut in either code page.
    for (bool cp852 : {false, true})
        EXPECT_EQ(core::Znaki_852("  Łódź  ", cp852), core::Znaki_852("Łódź", cp852));
}

TEST(Pliki_Bankowe, Dlugi_Tytul)
{
    Dzien_Testowy dzien;
    core::Zlecenie_Przelewu z = Zlecenie();
    // A title of 35 + 35 + 35 + 15 = 120 characters with a different letter in each part, so the
    // letters found in a line tell how much of the title the layout carries.
    const std::string a(35, 'A'), b(35, 'B'), c(35, 'C'), d(15, 'D');
    z.tytul = a + b + c + d;
    EXPECT_NE(core::Eksport_PROFFICE(z).bajty.find(",\"" + a + "|" + b + "|" + c + "|" + d + "\","), std::string::npos);
    const std::string v = core::Eksport_VideoTEL(z).bajty;
    EXPECT_NE(v.find("\"" + a + "???" + b + "???" + c + "\""), std::string::npos);
    // VideoTEL stops after three parts, 105 characters. Looking for a lone D works because no
    // other field of this line holds a capital D; keep that in mind when changing the order's
    // texts.
    EXPECT_EQ(v.find('D'), std::string::npos);
    // PKO BP takes two parts, each in its own quoted field.
    EXPECT_NE(core::Eksport_PKO_BP(z).bajty.find(",43,\"" + a + "\",\"" + b + "\","), std::string::npos);
    for (const std::string& linia : {core::Eksport_Elixir1(z).bajty, core::Eksport_BS(z).bajty}) {
        // Elixir and BS carry the first 35 characters. This check also guards the next one: were
        // the A part missing, the search for B would start past the end and find nothing.
        EXPECT_NE(linia.find("\"" + a + "\""), std::string::npos);
        EXPECT_EQ(linia.find('B', linia.find(a)), std::string::npos);
    }
    EXPECT_NE(core::Eksport_DefCom(z).bajty.find("|" + a + "| |"), std::string::npos);
    // WZOR.TXT carries all 120 characters, uncut.
    EXPECT_NE(core::Zapisz_Linie_Wzoru(z).bajty.find(",201/00001  " + z.tytul + ","), std::string::npos);
}

TEST(Pliki_Bankowe, Znaki_Sterujace_Nie_Lamia_Linii)
{
    Dzien_Testowy dzien;
    const core::Paczka_Przelewow p = Paczka();
    // Two orders that differ in one respect: z has control characters where z_wzor has blanks.
    // Equal lines then prove a replacement one for one, since "\r\n" must become two blanks and
    // not one.
    core::Zlecenie_Przelewu z = Zlecenie(), z_wzor = Zlecenie();
    z.nazwa = "Alfa\nBeta";
    z.tytul = "Zapłata\r\nza fakturę";
    z_wzor.nazwa = "Alfa Beta";
    z_wzor.tytul = "Zapłata  za fakturę";
    core::Przelew_Paczki t = Przelew(), t_wzor = Przelew();
    // Both texts have 9 characters before padding, so the two columns match position by position.
    t.nazwa2 = text::pad("Alfa\nBeta", 60);
    t.opis = text::pad("Faktura\r\nFV", 100);
    t_wzor.nazwa2 = text::pad("Alfa Beta", 60);
    t_wzor.opis = text::pad("Faktura  FV", 100);

    // The line builders are also called directly with filled fields, so the rule is checked there
    // without the exports in front of them.
    core::Pola_VideoTel v, v_wzor;
    v.nazwa = v.nazwa_11 = "Alfa\nBeta";
    v.tytul = "FV\r\n1";
    v_wzor.nazwa = v_wzor.nazwa_11 = "Alfa Beta";
    v_wzor.tytul = "FV  1";
    core::Pola_Wzoru w, w_wzor;
    w.nazwa = "Alfa\nBeta";
    // The delete character 7F counts as a control character too: three of them after "FV" become
    // three blanks.
    w.tytul = "FV\x7f\r\n";
    w_wzor.nazwa = "Alfa Beta";
    w_wzor.tytul = "FV   ";

    // The same line as with blanks in their place: the same fields at the same positions.
    const std::pair<std::string, std::string> pary[] = {
        {core::Eksport_VideoTEL(z).bajty, core::Eksport_VideoTEL(z_wzor).bajty},
        {core::Eksport_PKO_BP(z).bajty, core::Eksport_PKO_BP(z_wzor).bajty},
        {core::Eksport_Elixir1(z).bajty, core::Eksport_Elixir1(z_wzor).bajty},
        {core::Eksport_BS(z).bajty, core::Eksport_BS(z_wzor).bajty},
        {core::Eksport_PROFFICE(z).bajty, core::Eksport_PROFFICE(z_wzor).bajty},
        {core::Eksport_DefCom(z).bajty, core::Eksport_DefCom(z_wzor).bajty},
        {core::Zapisz_Linie_Wzoru(z).bajty, core::Zapisz_Linie_Wzoru(z_wzor).bajty},
        {core::Eksport_VideoTEL_Paczki(p, t).bajty, core::Eksport_VideoTEL_Paczki(p, t_wzor).bajty},
        {core::Eksport_PKO_BP_Paczki(p, t).bajty, core::Eksport_PKO_BP_Paczki(p, t_wzor).bajty},
        {core::Eksport_Elixir1_Paczki(p, t).bajty, core::Eksport_Elixir1_Paczki(p, t_wzor).bajty},
        {core::Eksport_Elixir2_Paczki(p, t).bajty, core::Eksport_Elixir2_Paczki(p, t_wzor).bajty},
        {core::Zapisz_Linie_Wzoru(p, t).bajty, core::Zapisz_Linie_Wzoru(p, t_wzor).bajty},
        {core::Linia_VideoTel(v), core::Linia_VideoTel(v_wzor)},
        {core::Linia_Wzoru(w), core::Linia_Wzoru(w_wzor)},
    };
    for (std::size_t i = 0; i < std::size(pary); ++i) {
        SCOPED_TRACE(i);
        // An exported line has no line end of its own; the writer adds CR LF, so a CR or LF found
        // here would split the record.
        EXPECT_EQ(pary[i].first.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(pary[i].first, pary[i].second);
        // 5 is the position of the defComm2000 pair in the table above, so a pair inserted before
        // it moves this number.
        if (i != 5)  // defComm2000 carries no name
            EXPECT_NE(pary[i].first.find("Alfa Beta"), std::string::npos);
    }
}

// ---- Exports and the writer --------------------------------------------------------------------------

TEST(Pliki_Bankowe, Eksport_Zlecenia_I_Zapis)
{
    Dzien_Testowy dzien;
    const fs::path f = tests::fresh_folder("bank");
    const core::Zlecenie_Przelewu z = Zlecenie();
    const std::string imp = Wzorzec(Golden_VideoTEL_Zlecenia), eli = Wzorzec(Golden_Elixir1_Zlecenia),
                      wzor = Wzorzec(Golden_Wzor_Zlecenia), defcom = Wzorzec(Golden_DefCom);
    core::Formaty_Zlecenia vx;
    vx.videotel = vx.elixir1 = true;
    // The switch goes to both calls: the export needs it to decide on the "Zlecenia" heading, the
    // writer to decide whether the first file starts anew.
    auto eksport = [&](const core::Formaty_Zlecenia& formaty, bool zeruj) {
        core::Zapisz_Pliki_Banku(core::Eksport_Zlecenia(z, formaty, zeruj), zeruj, f);
    };

    // Two exports with the switch off, then a third with it on.
    eksport(vx, false);
    eksport(vx, false);
    EXPECT_EQ(Czytaj(f / "20240315.IMP"), Linie({imp, imp}));
    EXPECT_EQ(Czytaj(f / "ELIKSIR.TXT"), Linie({eli, eli}));
    EXPECT_EQ(Czytaj(f / "WZOR.TXT"), Linie({wzor, wzor}));
    // The switch empties just the first file of the export, here VideoTEL. ELIKSIR.TXT and
    // WZOR.TXT get their third line; WZOR.TXT is written without being ticked in the formats.
    eksport(vx, true);
    EXPECT_EQ(Czytaj(f / "20240315.IMP"), Linie({imp}));
    EXPECT_EQ(Czytaj(f / "ELIKSIR.TXT"), Linie({eli, eli, eli}));
    EXPECT_EQ(Czytaj(f / "WZOR.TXT"), Linie({wzor, wzor, wzor}));

    // defComm2000 as the first file started anew opens with "Zlecenia".
    core::Formaty_Zlecenia d;
    d.defcom = true;
    // An old line that has to be gone after the export, since defComm2000 is now the first file.
    Zapisz(f / "DEFCOM.TXT", "stara\r\n");
    eksport(d, true);
    EXPECT_EQ(Czytaj(f / "DEFCOM.TXT"), Linie({"Zlecenia", defcom}));
    // Three lines from the exports above and one from this one: WZOR.TXT was appended to, not
    // emptied.
    EXPECT_EQ(Ile_Linii(f / "WZOR.TXT"), 4u);
    // Behind VideoTEL it is appended to, with no "Zlecenia".
    core::Formaty_Zlecenia vd;
    vd.videotel = vd.defcom = true;
    eksport(vd, true);
    EXPECT_EQ(Czytaj(f / "DEFCOM.TXT"), Linie({"Zlecenia", defcom, defcom}));
    EXPECT_EQ(Czytaj(f / "20240315.IMP"), Linie({imp}));
    // No format ticked: WZOR.TXT is the first file.
    eksport({}, true);
    EXPECT_EQ(Czytaj(f / "WZOR.TXT"), Linie({wzor}));

    // The program folder when none is given.
    const fs::path wzor_programu = platform::os::program_folder() / "WZOR.TXT";
    // With the switch off the writer appends, so a file left by an earlier run would add lines to
    // the comparison. It is removed again at the end for the same reason.
    fs::remove(wzor_programu);
    core::Zapisz_Pliki_Banku(core::Eksport_Zlecenia(z, {}, false), false);
    EXPECT_EQ(Czytaj(wzor_programu), Linie({wzor}));
    fs::remove(wzor_programu);
}

TEST(Pliki_Bankowe, Eksport_Paczki)
{
    Dzien_Testowy dzien;
    const fs::path f = tests::fresh_folder("bank");
    const core::Paczka_Przelewow p = Paczka();
    const std::vector<core::Przelew_Paczki> przelewy = {Przelew(), Przelew(Money::from_hundredths(5)),
                                                        Przelew(Money::from_hundredths(150050))};
    // Two earlier lines that the export with the switch on must replace.
    Zapisz(f / "20240320.IMP", "a\r\nb\r\n");
    // All the transfers of a package go into one file, in the order of the vector; its name comes
    // from the package date.
    const core::Plik_Banku plik = core::Eksport_Paczki(p, przelewy, core::Format_Paczki::VideoTEL);
    ASSERT_EQ(plik.nazwa, "20240320.IMP");
    core::Zapisz_Pliki_Banku({plik}, true, f);
    std::string zlota = Wzorzec(Golden_VideoTEL_Paczki);
    auto z_kwota = [&](const char* kwota) {
        std::string l = zlota;
        // The quotes belong to the searched text, five characters in all, so that the amount field
        // is hit and not some other "5.2". The change is made on a copy and zlota stays as it was.
        l.replace(l.find("\"5.2\""), 5, std::string("\"") + kwota + "\"");
        return l;
    };
    EXPECT_EQ(Czytaj(f / "20240320.IMP"), Linie({zlota, z_kwota("0.05"), z_kwota("1500.5")}));

    // A failure after the second of three lines: the file keeps its earlier lines.
    Zapisz(f / "20240320.IMP", "a\r\nb\r\n");
    // The failure point is counted in bytes of new text. The first line takes 290 + 2 for CR LF,
    // the second one byte more, because "0.05" is longer than "5.2": 292 + 293 = 585.
    core::Awaria_Dopisania_Dla_Testow((zlota.size() + 2) + (zlota.size() + 1 + 2));
    EXPECT_THROW(core::Zapisz_Pliki_Banku({plik}, false, f), core::Blad);
    EXPECT_EQ(Czytaj(f / "20240320.IMP"), "a\r\nb\r\n");
    // One entry in the folder means that no temporary file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(f), fs::directory_iterator()), 1);
}

TEST(Pliki_Bankowe, Zapis_Wszystko_Albo_Nic)
{
    Dzien_Testowy dzien;
    const fs::path f = tests::fresh_folder("bank");
    core::Formaty_Zlecenia vx;
    vx.videotel = vx.elixir1 = true;
    Zapisz(f / "20240315.IMP", "jedna\r\n");
    // A folder in the place of ELIKSIR.TXT makes that file impossible to write, while the VideoTEL
    // file, which stands before it in the export, could be written.
    fs::create_directory(f / "ELIKSIR.TXT");
    try {
        core::Zapisz_Pliki_Banku(core::Eksport_Zlecenia(Zlecenie(), vx, true), true, f);
        // Reached when nothing was thrown; without it the test would pass on a silent success.
        ADD_FAILURE() << "no failure";
    } catch (const core::Blad& e) {
        const std::string poczatek = "Nie można zapisać pliku " + (f / "ELIKSIR.TXT").string() + " ... !!!\r";
        EXPECT_EQ(std::string(e.what()).rfind(poczatek, 0), 0u) << e.what();
        // Some text must follow the fixed opening of the message, so the comparison above covers
        // just the beginning.
        EXPECT_GT(std::string(e.what()).size(), poczatek.size());
    }
    // The first file was to start anew, yet it keeps its old line: a failure in one file leaves
    // the others untouched.
    EXPECT_EQ(Czytaj(f / "20240315.IMP"), "jedna\r\n");
    EXPECT_TRUE(fs::is_directory(f / "ELIKSIR.TXT"));
    EXPECT_FALSE(fs::exists(f / "WZOR.TXT"));
    // The two entries are the VideoTEL file and the folder made above.
    EXPECT_EQ(std::distance(fs::directory_iterator(f), fs::directory_iterator()), 2) << "a temporary file stayed";

    // The registration's one line is an export of one file.
    fs::remove(f / "ELIKSIR.TXT");
    // The line is given as plain text and encoded on the way: ł is stored as B3 and ą as B9, each
    // followed by CR LF. The last argument is the same start-anew switch.
    core::Zapisz_Linie_Banku(f / "WZOR.TXT", "ł", false);
    core::Zapisz_Linie_Banku(f / "WZOR.TXT", "ą", false);
    EXPECT_EQ(Czytaj(f / "WZOR.TXT"), "\xb3\r\n\xb9\r\n");
    core::Zapisz_Linie_Banku(f / "WZOR.TXT", "x", true);
    EXPECT_EQ(Czytaj(f / "WZOR.TXT"), "x\r\n");
}
