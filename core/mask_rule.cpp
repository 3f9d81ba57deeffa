/*
 * Tests an account against a mask in one pass over code points; account characters beyond the mask
 * are not looked at.
 */
#include "core/mask_rule.h"

#include <QString>

namespace core {

bool Regula_Wzoru(std::string_view wzor, std::string_view konto)
{
    const std::u32string w = QString::fromUtf8(wzor.data(), qsizetype(wzor.size())).toStdU32String();
    const std::u32string k = QString::fromUtf8(konto.data(), qsizetype(konto.size())).toStdU32String();
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] == U' ' || w[i] == U'*')
            continue;
        // Mask "12 4" accepts "1234" but refuses "123", whose fourth place reads as a blank.
        const char32_t znak = i < k.size() ? k[i] : U' ';
        if (w[i] != znak)
            return false;
    }
    return true;
}

}  // namespace core
