#pragma once
// Filtr_Kwoty: the amount fields where an amount is typed to be found (the search by amount,
// the settlements). The field holds nothing, or digits optionally followed by "," and at most
// two digits; "." typed is taken as ",". Every change is judged by the text it would leave, so
// a key, a paste and Delete obey one rule: a change that would leave anything else is refused
// and the field keeps its text.
//
//   auto* pole = new QLineEdit("0");
//   pole->setValidator(new core::Walidator_Kwoty(pole));
#include <QValidator>

#include <optional>
#include <string>
#include <string_view>

namespace core {

class Filtr_Kwoty {
public:
    static constexpr char32_t Backspace = U'\b';

    // Whether the field may hold this text.
    static bool Poprawny(std::string_view tekst);

    // The text after typing `klawisz` with the caret at `kursor` (characters from the start), or
    // none when refused. Backspace deletes the character before the caret.
    static std::optional<std::string> Po_Klawiszu(std::string_view tekst, int kursor, char32_t klawisz);
    // The text after pasting `wstawka` at the caret, or none when refused.
    static std::optional<std::string> Po_Wklejeniu(std::string_view tekst, int kursor, std::string_view wstawka);
};

// The filter on a Qt field: every edit is validated on the text it leaves, "." made ",".
class Walidator_Kwoty : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& tekst, int& kursor) const override;
};

}  // namespace core
