// The second description OPIS2: one 100-character text shared by the currency data, the transfer
// mark and the JPK markings, each operation touching only its own characters.
#include "core/drugi_opis.h"

#include <QString>
#include <gtest/gtest.h>

#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using core::Drugi_Opis;

namespace {

// Puts Drugi_Opis through two tables of cases, one for operations that change the text and one for
// reading it, and then checks what its constructor keeps. Positions count characters from 1: on a
// currency document 1-7 hold the rate, 8-95 free text and 96-100 the currency data, while on other
// texts character 100 alone is the transfer mark. B, Sklej and Tekst build the texts before and
// after. The operations are compared on the whole text, so a change outside an operation's own
// characters fails its case.
std::string B(int n)
{
    return std::string(std::size_t(n), ' ');
}

// Pieces joined by appends: GCC 12 warns falsely (array bounds) on a chain of + over a temporary.
std::string Sklej(std::initializer_list<std::string_view> czesci)
{
    std::string w;
    for (const auto c : czesci)
        w.append(c);
    return w;
}

// A 100-character text built from pieces placed at 1-based positions over blanks.
std::string Tekst(std::initializer_list<std::pair<int, std::string>> kawalki)
{
    // Worked in UTF-32 so that one position is one character; the ł in "usługi" takes two bytes in
    // UTF-8 and would shift what follows. A later piece overwrites an earlier one, and a piece
    // running past 100 would lengthen the text, so pieces have to fit.
    std::u32string t(100, U' ');
    for (const auto& [od, s] : kawalki) {
        const std::u32string u = QString::fromStdString(s).toStdU32String();
        t.replace(std::size_t(od - 1), u.size(), u);
    }
    return QString::fromStdU32String(t).toStdString();
}

// The common currency document: the rate with one blank in 1-7, a description from 8, then list
// position 0, the code EUR and the closing $ in 96-100.
const std::string Walutowy = Tekst({{1, "4,2345"}, {8, "zakup usługi"}, {96, "0EUR$"}});
const std::vector<std::string> Wszystkie_GTU = {"GTU_01", "GTU_02", "GTU_03", "GTU_04", "GTU_05",
                                               "GTU_06", "GTU_07", "GTU_08", "GTU_09", "GTU_10",
                                               "GTU_11", "GTU_12", "GTU_13"};

}  // namespace

// Typing replaces only the free part. On a currency document 100 typed characters leave 7 + 88 +
// 5: rate, typed text, currency data. Elsewhere 99 are taken and character 100 stays as it was, so
// 104 characters typed over blanks end after the 45th y with a blank.
TEST(Drugi_Opis, Operacje)
{
    struct Przypadek {
        const char* nazwa;
        std::string przed;
        std::function<std::string(Drugi_Opis&)> operacja;  // gives the operation's answer as text
        std::string po;
        std::string odpowiedz;
    };
    // The first expected text is 6 + 89 + 5 = 100 characters. List positions 1 and 11 both write 1
    // in character 96, so only the code in 97-99 tells USD from CHF. Writing JPK markings skips
    // leading blanks, keeps ten characters, trims them and adds a blank and the bracket: "Faktura
    // za prąd" becomes "Faktura za [TP,]", and the rest of the old description is lost.
    const std::vector<Przypadek> przypadki = {
        {"zaznaczenie na pustym tekscie bierze kurs domyslny", B(100),
         [](Drugi_Opis& o) { o.Zaznacz_Walute("4,2345", 0, "EUR euro"); return std::string(); },
         "4,2345" + B(89) + "0EUR$", ""},
        {"zaznaczenie zamienia kropke kursu domyslnego", B(100),
         [](Drugi_Opis& o) { o.Zaznacz_Walute(" 4.2345 ", 1, "USD"); return std::string(); },
         "4,2345" + B(89) + "1USD$", ""},
        {"wpisany kurs zostaje, opuszczenie pisze przecinek",
         B(100),
         [](Drugi_Opis& o) {
             // The typed rate wins over the default because 1-7 are no longer blank. Opusc then
             // rewrites 4.5 as 4,5 and answers with an empty text, meaning no message.
             o.Wpisz_Tekst("4.5");
             o.Zaznacz_Walute("4,2345", 0, "EUR euro");
             return o.Opusc(0, "EUR euro");
         },
         "4,5" + B(92) + "0EUR$", ""},
        {"dwunasta linia listy pisze 1 w znaku 96", B(100),
         [](Drugi_Opis& o) { o.Zaznacz_Walute("4,2345", 11, "CHF frank"); return std::string(); },
         "4,2345" + B(89) + "1CHF$", ""},
        {"wybor innej waluty przepisuje tylko 96-100", Walutowy,
         [](Drugi_Opis& o) { o.Wybierz_Walute(2, "GBP"); return std::string(); },
         Tekst({{1, "4,2345"}, {8, "zakup usługi"}, {96, "2GBP$"}}), ""},
        {"wybor waluty bez zaznaczenia nic nie zmienia", Tekst({{8, "tekst"}}),
         [](Drugi_Opis& o) { o.Wybierz_Walute(2, "GBP"); return std::string(); }, Tekst({{8, "tekst"}}), ""},
        {"odznaczenie czysci 1-7 i 96-100, zostawia 8-95", Walutowy,
         [](Drugi_Opis& o) { o.Odznacz_Walute(); return std::string(); }, Tekst({{8, "zakup usługi"}}), ""},
        {"znacznik przelewu na zwyklym tekscie", Tekst({{1, "opis"}}),
         [](Drugi_Opis& o) { return std::string(o.Ustaw_Przelew(true) ? "T" : "N"); },
         Tekst({{1, "opis"}, {100, "1"}}), "T"},
        {"odznaczenie przelewu pisze 0", Tekst({{1, "opis"}, {100, "1"}}),
         [](Drugi_Opis& o) { return std::string(o.Ustaw_Przelew(false) ? "T" : "N"); },
         Tekst({{1, "opis"}, {100, "0"}}), "T"},
        {"znacznik przelewu odmowiony na dokumencie walutowym", Walutowy,
         [](Drugi_Opis& o) { return std::string(o.Ustaw_Przelew(true) ? "T" : "N"); }, Walutowy, "N"},
        {"oznaczenia JPK z data i znacznikiem przelewu", Tekst({{1, "2022-03-15"}, {30, "stare"}, {100, "1"}}),
         [](Drugi_Opis& o) { return std::to_string(o.Zapisz_Oznaczenia_JPK({"GTU_06", "TP"}).size()); },
         Tekst({{1, "2022-03-15 [GTU_06,TP,]"}, {100, "1"}}), "0"},
        {"oznaczenia JPK na pustym tekscie", B(100),
         [](Drugi_Opis& o) { return std::to_string(o.Zapisz_Oznaczenia_JPK({"GTU_06"}).size()); },
         " [GTU_06,]" + B(90), "0"},
        {"bez oznaczen zostaje data i spacja", Tekst({{1, " 2022-03-15"}, {12, "[TP,]"}}),
         [](Drugi_Opis& o) { return std::to_string(o.Zapisz_Oznaczenia_JPK({}).size()); },
         "2022-03-15 " + B(89), "0"},
        {"data po spacjach zostaje cala", Tekst({{8, "2022-03-15 uwagi"}}),
         [](Drugi_Opis& o) { return std::to_string(o.Zapisz_Oznaczenia_JPK({"GTU_01"}).size()); },
         "2022-03-15 [GTU_01,]" + B(80), "0"},
        {"bez daty zostaje 10 znakow przycietych", Tekst({{1, "Faktura za prąd 03/2024"}}),
         [](Drugi_Opis& o) { return std::to_string(o.Zapisz_Oznaczenia_JPK({"TP"}).size()); },
         "Faktura za [TP,]" + B(84), "0"},
        {"oznaczenia na dokumencie walutowym zostawiaja kurs i 96-100", Walutowy,
         [](Drugi_Opis& o) { return std::to_string(o.Zapisz_Oznaczenia_JPK({"GTU_06"}).size()); },
         Tekst({{1, "4,2345 zak [GTU_06,]"}, {96, "0EUR$"}}), "0"},
        {"wszystkie GTU na dokumencie walutowym: GTU_12 i GTU_13 sie nie mieszcza", Walutowy,
         [](Drugi_Opis& o) {
             // A code takes 7 characters with its comma. Ten kept characters, a blank and the
             // bracket make 12; eleven codes reach 89 and the closing bracket 90. A twelfth would
             // end at 97, inside the currency data, so the last two codes are returned as left
             // out.
             std::string r;
             for (const auto& k : o.Zapisz_Oznaczenia_JPK(Wszystkie_GTU))
                 r += k + ";";
             return r;
         },
         Tekst({{1, "4,2345 zak [GTU_01,GTU_02,GTU_03,GTU_04,GTU_05,GTU_06,GTU_07,GTU_08,GTU_09,GTU_10,GTU_11,]"},
                {96, "0EUR$"}}),
         "GTU_12;GTU_13;"},
        {"wszystkie GTU ze znacznikiem przelewu koncza sie przed znakiem 100", Tekst({{1, "2022-03-15"}, {100, "0"}}),
         [](Drugi_Opis& o) {
             // Here only character 100 is reserved: twelve codes and the bracket end at 97, while
             // a thirteenth would need 104.
             std::string r;
             for (const auto& k : o.Zapisz_Oznaczenia_JPK(Wszystkie_GTU))
                 r += k + ";";
             return r;
         },
         Tekst({{1, "2022-03-15 [GTU_01,GTU_02,GTU_03,GTU_04,GTU_05,GTU_06,GTU_07,GTU_08,GTU_09,GTU_10,GTU_11,"
                    "GTU_12,]"},
                {100, "0"}}),
         "GTU_13;"},
        {"wpisanie 100 znakow zachowuje znak 100", Tekst({{100, "1"}}),
         [](Drugi_Opis& o) { o.Wpisz_Tekst(Sklej({std::string(99, 'x'), "$"})); return std::string(); },
         Sklej({std::string(99, 'x'), "1"}), ""},
        {"wpisanie na dokumencie walutowym zachowuje dane waluty", Walutowy,
         [](Drugi_Opis& o) { o.Wpisz_Tekst(std::string(100, 'y')); return std::string(); },
         Sklej({"4,2345 ", std::string(88, 'y'), "0EUR$"}), ""},
        {"wpisanie liczy znaki, nie bajty", B(100),
         [](Drugi_Opis& o) { o.Wpisz_Tekst(Sklej({std::string(50, 'x'), "żółć", std::string(50, 'y')})); return std::string(); },
         Sklej({std::string(50, 'x'), "żółć", std::string(45, 'y'), " "}), ""},
        {"kurs z litera daje komunikat formatu", Tekst({{1, "4,5x"}}),
         [](Drugi_Opis& o) {
             // The rate field is not blank, so the default is not taken. The currency data is
             // still written, and Opusc reports the format and leaves 4,5x as typed.
             o.Zaznacz_Walute("4,2345", 0, "EUR");
             return o.Opusc(0, "EUR");
         },
         Tekst({{1, "4,5x"}, {96, "0EUR$"}}), std::string(Drugi_Opis::Zly_Kurs)},
        {"pusty kurs daje komunikat braku", Tekst({{96, "0EUR$"}}),
         [](Drugi_Opis& o) { return o.Opusc(0, "EUR"); }, Tekst({{96, "0EUR$"}}),
         std::string(Drugi_Opis::Brak_Kursu)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Drugi_Opis o(p.przed);
        const std::string odpowiedz = p.operacja(o);
        EXPECT_EQ(o.Tekst(), p.po);
        EXPECT_EQ(odpowiedz, p.odpowiedz);
        // Counted through QString because std::string counts bytes: żółć is 4 characters but 8
        // bytes.
        EXPECT_EQ(QString::fromStdString(o.Tekst()).size(), 100);
    }
}

TEST(Drugi_Opis, Odczyt)
{
    struct Przypadek {
        const char* nazwa;
        std::string tekst;
        bool walutowy;
        // Empty when the rate cannot be used, with the reason in sprawdzenie. A text that is not a
        // currency document has the rate 1.
        std::optional<long double> kurs;
        std::string sprawdzenie;
        // Filled only when the ten characters after leading blanks form a date; "faktura 12" gives
        // an empty text.
        std::string data;
        std::vector<std::string> oznaczenia;     // found
        std::vector<std::string> bez_oznaczen;   // not found
    };
    // A code counts only as a whole item closed by its comma. The cut "[GTU_12,GTU_1" therefore
    // holds GTU_12 but not GTU_1, and B_SPV is not found inside B_SPV_DOSTAWA. A rate of zero gets
    // the same message as one with letters.
    const std::vector<Przypadek> przypadki = {
        {"zwykly tekst ma kurs 1", Tekst({{1, "opis"}}), false, 1.0L, "", "", {}, {"GTU_06"}},
        {"kurs z przecinkiem", Walutowy, true, 4.2345L, "", "", {}, {}},
        {"kurs z kropka", Tekst({{1, "4.25"}, {96, "0EUR$"}}), true, 4.25L, "", "", {}, {}},
        {"pusty kurs", Tekst({{96, "0EUR$"}}), true, std::nullopt, std::string(Drugi_Opis::Brak_Kursu), "", {}, {}},
        {"kurs nie liczba", Tekst({{1, "4,5x"}, {96, "0EUR$"}}), true, std::nullopt,
         std::string(Drugi_Opis::Zly_Kurs), "", {}, {}},
        {"kurs zero", Tekst({{1, "0,0"}, {96, "0EUR$"}}), true, std::nullopt, std::string(Drugi_Opis::Zly_Kurs), "",
         {}, {}},
        {"data i oznaczenia", Tekst({{1, "2022-03-15 [GTU_06,TP,]"}, {100, "1"}}), false, 1.0L, "", "2022-03-15",
         {"GTU_06", "TP"}, {"GTU_0", "P", "GTU_13"}},
        {"data po spacjach wiodacych", Tekst({{3, "2022-03-15 [SW,]"}}), false, 1.0L, "", "2022-03-15", {"SW"}, {}},
        {"nie data", Tekst({{1, "faktura 12 [MPP,]"}}), false, 1.0L, "", "", {"MPP"}, {}},
        {"oznaczenie walutowe bez daty", Tekst({{1, "4,2345 zak [GTU_06,]"}, {96, "0EUR$"}}), true, 4.2345L, "", "",
         {"GTU_06"}, {}},
        {"kod tylko jako cala pozycja", Tekst({{1, "2022-03-15 [B_SPV_DOSTAWA,]"}}), false, 1.0L, "", "2022-03-15",
         {"B_SPV_DOSTAWA"}, {"B_SPV", "DOSTAWA"}},
        {"uciety kod nie jest kodem", Tekst({{1, "2022-03-15 [GTU_12,GTU_1"}}), false, 1.0L, "", "2022-03-15",
         {"GTU_12"}, {"GTU_1", "GTU_13"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const Drugi_Opis o(p.tekst);
        EXPECT_EQ(o.Jest_Walutowy(), p.walutowy);
        const auto kurs = o.Kurs();
        // Stops on a difference, since below both values are read after testing only kurs.
        ASSERT_EQ(kurs.has_value(), p.kurs.has_value());
        if (kurs) {
            // A tolerance is needed because 4.2345 has no exact binary form.
            EXPECT_NEAR(double(*kurs), double(*p.kurs), 1e-12);
        }
        EXPECT_EQ(o.Sprawdz_Kurs(), p.sprawdzenie);
        EXPECT_EQ(o.Data_JPK(), p.data);
        for (const auto& k : p.oznaczenia)
            EXPECT_TRUE(o.Ma_Oznaczenie(k)) << k;
        for (const auto& k : p.bez_oznaczen)
            EXPECT_FALSE(o.Ma_Oznaczenie(k)) << k;
    }
}

TEST(Drugi_Opis, Kopia_Niesie_Wszystkie_Znaki)
{
    // A stored text comes back exactly; a shorter one is padded, a longer one cut by characters.
    EXPECT_EQ(Drugi_Opis(Walutowy).Tekst(), Walutowy);
    EXPECT_EQ(Drugi_Opis("abc").Tekst(), "abc" + B(97));
    // The cut keeps ą as character 100 and drops ę whole; a cut at 100 bytes would split ą in two.
    EXPECT_EQ(Drugi_Opis(Sklej({std::string(99, 'a'), "ąę"})).Tekst(), Sklej({std::string(99, 'a'), "ą"}));
    const Drugi_Opis walutowy(Walutowy);
    EXPECT_EQ(walutowy.Kod_Waluty(), "EUR");
    EXPECT_EQ(walutowy.Pozycja_Waluty(), U'0');
    EXPECT_EQ(walutowy.Tekst_Kursu(), "4,2345");
}
