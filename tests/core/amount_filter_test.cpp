// The amount filter of the search fields: each change judged by the text it would leave.
#include "core/amount_filter.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using core::Filtr_Kwoty;

TEST(FiltrKwoty, KeysAndPastes)
{
    struct Przypadek {
        const char* tekst;
        int kursor;
        char32_t klawisz;
        const char* wynik;  // nullptr: refused
    };
    // A comma typed into "12345" at 2 would leave "12,345", three decimals, and is refused; at 3
    // it leaves "123,45". Backspace at 1 in "1,5" would leave ",5", and an amount may not begin
    // with a comma. A typed "." becomes ",".
    const Przypadek przypadki[] = {
        {"", 0, U'5', "5"},          {"", 0, U',', nullptr},        {"12", 0, U',', nullptr},
        {"12", 2, U',', "12,"},      {"12", 2, U'.', "12,"},        {"12345", 2, U',', nullptr},
        {"12345", 3, U',', "123,45"}, {"12,5", 4, U',', nullptr},    {"12,50", 5, U'7', nullptr},
        {"12,50", 1, U'7', "172,50"}, {"12,50", 5, Filtr_Kwoty::Backspace, "12,5"},
        {"12", 2, U'-', nullptr},    {"12", 2, U'a', nullptr},      {"12", 2, U' ', nullptr},
        {"12", 2, U'ą', nullptr},    {"1,5", 1, Filtr_Kwoty::Backspace, nullptr},
        {"", 0, Filtr_Kwoty::Backspace, ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.tekst) + " @" + std::to_string(p.kursor) + " key " + std::to_string(p.klawisz));
        const auto w = Filtr_Kwoty::Po_Klawiszu(p.tekst, p.kursor, p.klawisz);
        if (p.wynik)
            EXPECT_EQ(w, std::optional<std::string>(p.wynik));
        else
            EXPECT_FALSE(w);
    }
    // A paste is taken or refused as a whole, not trimmed to the part that would fit.
    EXPECT_FALSE(Filtr_Kwoty::Po_Wklejeniu("", 0, "1,234"));
    EXPECT_FALSE(Filtr_Kwoty::Po_Wklejeniu("", 0, "-5"));
    // The pasted text is judged joined to what is there: "1" and "2.5" give "12,5".
    EXPECT_EQ(Filtr_Kwoty::Po_Wklejeniu("1", 1, "2.5"), std::optional<std::string>("12,5"));
}

TEST(FiltrKwoty, TheFieldKeepsItsTextWhenAnEditWouldBreakIt)
{
    QLineEdit pole("0");
    // The field is the validator's parent and deletes it.
    pole.setValidator(new core::Walidator_Kwoty(&pole));
    pole.setText("");
    pole.insert("12.5");
    EXPECT_EQ(pole.text(), "12,5");
    // The result would be "12,567", so neither digit is taken.
    pole.insert("67");  // a third decimal
    EXPECT_EQ(pole.text(), "12,5");
    pole.setCursorPosition(0);
    pole.insert("-");
    EXPECT_EQ(pole.text(), "12,5");
    // Position 3 lies between the comma and the 5, so del removes the 5.
    pole.setCursorPosition(3);
    pole.del();  // "12," stays valid
    EXPECT_EQ(pole.text(), "12,");
}

}  // namespace
