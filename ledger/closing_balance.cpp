/*
 * Writes next year's opening-balance file from a computed closing statement. Zapisz first asks
 * Zestawienie_Zamykajace whether the statement was computed with the settings of a full year-end
 * run, then gives the exchange-file writer a callback that turns one statement row after another
 * into a record through Rekord_BZBO. The result tells a refusal, a failure and a written file
 * apart.
 */
#include "ledger/closing_balance.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"

namespace ledger {
namespace {

namespace text = platform::text;
using platform::Money;

Money Kwota(const platform::memtable::RowRef& w, const char* kolumna)
{
    // A null cell, or one that holds no money value, counts as zero.
    const auto& v = w.value(kolumna);
    return std::holds_alternative<Money>(v) ? std::get<Money>(v) : Money();
}

}  // namespace

bool Zestawienie_Zamykajace(const std::optional<Parametry_Liczenia>& policzone)
{
    if (!policzone)
        return false;
    const Parametry_Zestawienia& p = policzone->parametry;
    if (p.zakres || p.miesiac != 12)
        return false;
    if (text::trim(p.wzor) != std::string(25, '*'))
        return false;
    // This compares text, where digits sort before letters: the range must start at "0" or blank
    // and end at "A" or beyond, so "0" to "999" is refused.
    if (text::trim(p.od_konta) > "0" || text::trim(p.do_konta) < "A")
        return false;
    return policzone->filtr == Filtr_Rodzaju::Bilansowe || policzone->filtr == Filtr_Rodzaju::Bez_Pozabilansowych;
}

core::Rekord Rekord_BZBO(int numer, const platform::memtable::RowRef& w, int rok_ksiegowy)
{
    core::Rekord r(core::Uklad_Pliku(core::Uklad::BO));
    r.Ustaw("NUMZAP", numer);
    r.Ustaw("KONTO", w.text("konto"));
    r.Ustaw("KWOWN", Kwota(w, "salwn"));
    r.Ustaw("KWOMA", Kwota(w, "salma"));
    r.Ustaw("KWORO", core::Gotowy_Tekst{"0.00"});
    // The balance opens the following year, so 23 gives "Bilans Otwarcia 2024".
    r.Ustaw("OPIS", "Bilans Otwarcia 20" + core::Dwie_Cyfry(rok_ksiegowy + 1));
    r.Ustaw("TERDAT", core::Gotowy_Tekst{"01-01-40"});
    r.Ustaw("NAZWA1", w.text("nazwa"));
    r.Ustaw("NAZWA2", "");
    r.Ustaw("NAZWA3", "");
    return r;
}

Tworz_BZBO::Wynik Tworz_BZBO::Zapisz(const platform::memtable::Table& z, const std::optional<Parametry_Liczenia>& policzone,
                                     const core::Stan_Wspolny& stan, const std::filesystem::path& plik)
{
    const bool dzwiek = stan.Obro != "T";
    if (!Zestawienie_Zamykajace(policzone)) {
        if (dzwiek)
            core::Odtworz_Dzwiek("mail.wav");
        core::Pokaz_Ostrzezenie(Komunikat_Zlego_Zestawienia_BZBO);
        return Wynik::Odmowa;
    }
    // Both counters live outside the callback because they must survive from one record to the
    // next.
    int wiersz = 0;
    int numer = 0;
    const std::string razem(Klucz_Razem);
    try {
        core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::BO), plik, [&](core::Rekord& r) {
            for (; wiersz < z.count(); ++wiersz) {
                const auto w = z.row(wiersz);
                if (text::trim(w.text("konto")) == razem)
                    continue;
                // Rows with neither balance are passed over before numer is raised, so NUMZAP runs
                // 1, 2, 3 without gaps.
                if (Kwota(w, "salwn").is_zero() && Kwota(w, "salma").is_zero())
                    continue;
                r = Rekord_BZBO(++numer, w, stan.Rok_Ksiegowy);
                // The return bypasses the loop's own increment; without this step the next call
                // would deliver the same row again.
                ++wiersz;
                return true;
            }
            return false;
        });
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return Wynik::Blad;
    }
    if (dzwiek)
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Zapisany;
}

}  // namespace ledger
