/*
 * Judges an amount by one rule, Poprawny, applied to the text an edit would leave. Po_Klawiszu
 * passes a typed character on as a one-character paste, so Po_Wklejeniu checks the caret and turns
 * "." into "," for both.
 */
#include "core/amount_filter.h"

#include <algorithm>

namespace core {

bool Filtr_Kwoty::Poprawny(std::string_view t)
{
    if (t.empty())
        return true;
    const auto przecinek = t.find(',');
    const std::string_view calosc = t.substr(0, przecinek);
    auto cyfry = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // A digit must stand before the comma: ",5" is refused.
    if (calosc.empty() || !cyfry(calosc))
        return false;
    if (przecinek == std::string_view::npos)
        return true;
    const std::string_view grosze = t.substr(przecinek + 1);
    // "12," passes with an empty part, so typing can go on; "12,345" fails.
    return grosze.size() <= 2 && cyfry(grosze);
}

std::optional<std::string> Filtr_Kwoty::Po_Wklejeniu(std::string_view tekst, int kursor, std::string_view wstawka)
{
    // The field's characters are ASCII whenever it is valid, so the caret counts bytes.
    if (kursor < 0 || std::size_t(kursor) > tekst.size())
        return std::nullopt;
    std::string w(wstawka);
    std::replace(w.begin(), w.end(), '.', ',');
    std::string wynik(tekst);
    wynik.insert(std::size_t(kursor), w);
    if (!Poprawny(wynik))
        return std::nullopt;
    return wynik;
}

std::optional<std::string> Filtr_Kwoty::Po_Klawiszu(std::string_view tekst, int kursor, char32_t klawisz)
{
    if (klawisz == Backspace) {
        // With nothing to delete the text comes back unchanged, which is not a refusal.
        if (kursor <= 0 || std::size_t(kursor) > tekst.size())
            return std::string(tekst);
        std::string wynik(tekst);
        wynik.erase(std::size_t(kursor) - 1, 1);
        // Deleting the 1 of "1,5" would leave ",5", so that is refused.
        if (!Poprawny(wynik))
            return std::nullopt;
        return wynik;
    }
    // Refused before the narrowing to char below, which would turn it into another character.
    if (klawisz > 0x7F)
        return std::nullopt;
    return Po_Wklejeniu(tekst, kursor, std::string(1, char(klawisz)));
}

QValidator::State Walidator_Kwoty::validate(QString& tekst, int& kursor) const
{
    Q_UNUSED(kursor);
    tekst.replace(QLatin1Char('.'), QLatin1Char(','));
    return Filtr_Kwoty::Poprawny(tekst.toStdString()) ? Acceptable : Invalid;
}

}  // namespace core
