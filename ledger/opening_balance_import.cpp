#include "ledger/opening_balance_import.h"

#include "core/ini_file.h"
#include "platform/os/progress_counter.h"

namespace ledger {
namespace {

namespace db = platform::db;
namespace fs = std::filesystem;

// The fields of a line that the opening balance takes; the others are never parsed.
const std::vector<std::string_view>& Pola_BO()
{
    static const std::vector<std::string_view> pola = {"KONTO", "KWOWN", "KWOMA", "OPIS", "NAZWA1"};
    return pola;
}

// The file's lines at CR LF; a last line without a line end counts, an empty end does not.
std::vector<std::string_view> Wiersze(std::string_view bajty)
{
    std::vector<std::string_view> wiersze;
    while (!bajty.empty()) {
        const std::size_t koniec = bajty.find("\r\n");
        if (koniec == std::string_view::npos) {
            wiersze.push_back(bajty);
            break;
        }
        wiersze.push_back(bajty.substr(0, koniec));
        bajty.remove_prefix(koniec + 2);
    }
    return wiersze;
}

}  // namespace

core::Rekord Rekord_BO(std::string_view wiersz, std::size_t numer, const fs::path& plik)
{
    const core::Uklad_Rekordu& uklad = core::Uklad_Pliku(core::Uklad::BO);
    core::Rekord rekord = core::Dekoduj_Pola(uklad, wiersz, Pola_BO(), numer, plik);
    // A blank amount is no amount here: the line is bad, not a line of 0.
    for (const char* pole : {"KWOWN", "KWOMA"})
        if (rekord.Jest_Null(pole))
            throw core::Blad(core::Komunikat_Blednej_Wartosci(pole, numer, plik, ""));
    return rekord;
}

void Dopisz_BO(db::Transaction& tr, const core::Rekord& rekord)
{
    tr.execute("insert into FJ_BIL (KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT, NAZWA1, NAZWA2, NAZWA3) "
               "values (?, ?, ?, 0, ?, null, ?, '', '')",
               {rekord.Tekst("KONTO"), *rekord.Kwota("KWOWN"), *rekord.Kwota("KWOMA"), rekord.Tekst("OPIS"),
                rekord.Tekst("NAZWA1")});
}

Wynik_BZBO Wczytaj_BZBO(db::Database& baza, const fs::path& plik, const Postep_BZBO& postep)
{
    Wynik_BZBO wynik;
    const auto znaleziony = core::Znajdz_Plik(plik);
    if (!znaleziony)
        return wynik;
    wynik.plik = *znaleziony;

    db::Transaction tr(baza);
    {
        auto c = tr.query("select count(*) from FJ_BIL");
        if (c.next() && c[0].integer() > 0) {
            wynik.stan = Wynik_BZBO::Stan::Niepusty;
            return wynik;
        }
    }
    const auto bajty = core::Czytaj_Plik_W_Calosci(wynik.plik);
    if (!bajty) {
        wynik.stan = Wynik_BZBO::Stan::Brak_Pliku;
        return wynik;
    }

    platform::os::Progress_Counter pasek;
    int numer = 0;
    for (const std::string_view wiersz : Wiersze(*bajty)) {
        ++numer;
        if (postep)
            postep(numer, pasek.step());
        std::optional<core::Rekord> rekord;
        try {
            rekord = Rekord_BO(wiersz, std::size_t(numer), wynik.plik);
        } catch (const core::Blad& e) {
            wynik.pominiete.push_back(e.what());
            continue;
        }
        try {
            Dopisz_BO(tr, *rekord);
            ++wynik.wczytane;
        } catch (const db::DbError& e) {
            // The engine undid the refused statement alone; the transaction goes on.
            wynik.pominiete.push_back("Nie można dopisać wiersza " + std::to_string(numer) + " pliku " +
                                      wynik.plik.string() + " do tabeli FJ_BIL: " + e.what());
        }
    }
    tr.commit();
    wynik.stan = Wynik_BZBO::Stan::Wczytano;
    return wynik;
}

}  // namespace ledger
