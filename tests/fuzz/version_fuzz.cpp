// The body of ver1.txt from the program's web site: any bytes give a version of at most four
// characters (one per byte, a byte Windows-1250 leaves undefined shown as "?"), valid UTF-8, and
// the number and messages built on it.
#include "core/version_check.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view tresc(reinterpret_cast<const char*>(data), size);
    const std::string v = core::Wersja_Z_Odpowiedzi(tresc);
    const auto znaki = QString::fromUtf8(v.data(), qsizetype(v.size()));
    if (znaki.toUtf8().toStdString() != v || znaki.size() != qsizetype(std::min<std::size_t>(size, 4)))
        std::abort();
    (void)core::Komunikat_Wersji(v);
    (void)core::Etykieta_Wersji(v);
    return 0;
}
