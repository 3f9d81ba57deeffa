#pragma once
// The annual CIT-8 declaration, optionally with its CIT-8/O attachment, written from the amounts
// of a computed statistical statement: position n below 500 fills the declaration's P_n, position
// 500 + k the attachment's P_k, position 500 neither. The user imports the file into the tax
// office's electronic form; nothing here reads it back.
//
// The file is "CIT8_" + yyyy-mm-dd + ".XML" in CIT/ of the program folder, in the byte form of
// platform/xml (UTF-8 without a byte-order mark, CR LF after every line, no indentation), written
// to a temporary file and renamed, so a file of the same day is replaced and a failure leaves no
// half file.
#include "core/settings.h"
#include "core/shared_state.h"
#include "platform/money/money.h"

#include <QDate>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

inline constexpr std::string_view Przestrzen_CIT8 = "http://crd.gov.pl/wzor/2018/07/26/5624/";
inline constexpr std::string_view Przestrzen_ETD =
    "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
inline constexpr std::string_view Przestrzen_CIT8O = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2018/07/09/eD/CIT8O/";

inline constexpr std::string_view Komunikat_Brak_Kodu_Urzedu =
    "Brak kodu Urzędu Skarbowego podatnika, wpisz go w zakładce [Dane do JPK] w ramach Bazy Danych Systemu ...";

struct Pozycja_CIT8 {
    std::int64_t lp = 0;
    platform::Money kwota;
};

struct Dane_CIT8 {
    core::Ustawienia_JPK jpk;
    std::string nip, nzwpe1, nzwpe2;
    int rok = 0;  // two digits
    std::vector<Pozycja_CIT8> pozycje;  // in LP order
    bool zalacznik = true;  // "Dodaj CIT-8/O"
};

// "CIT8_2023-03-31.XML".
std::string Nazwa_Pliku_CIT8(QDate dzien);

// The refusal of a position that would repeat one of the fixed answers (P_19 .. P_29, and P_32
// while the attachment is added) with an amount other than 0, or none.
std::optional<std::string> Odmowa_CIT8(const Dane_CIT8& dane);

// The file's bytes. The refusal above throws core::Blad.
std::string Tresc_CIT8(const Dane_CIT8& dane);

class Tworz_CIT8 {
public:
    // `folder`: the program folder (jpk.ini is read there, CIT/ made there).
    Tworz_CIT8(const core::Stan_Wspolny& stan, std::filesystem::path folder);

    // The date in the file's name.
    std::function<QDate()> Dzisiaj;

    // Writes the file from the positions of the statement's last computation. Messages and the
    // sound go through the message service; true when the file was written.
    bool Zapisz(const std::vector<Pozycja_CIT8>& pozycje, bool zalacznik);

    const std::filesystem::path& Plik() const { return plik_; }

private:
    const core::Stan_Wspolny& stan_;
    std::filesystem::path folder_;
    std::filesystem::path plik_;
};

}  // namespace ledger
