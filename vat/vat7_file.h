#pragma once
// The VAT-7 declaration (variant 18) as an XML file, written from a computed worksheet: the user
// imports it into the tax office's electronic form, from which it is signed and sent; nothing
// here sends it or reads it back.
//
// The file is "VAT7_" + yyyy-mm-dd + ".XML" in VAT7/ of the program folder, in the byte form of
// platform/xml (UTF-8 without a byte-order mark, CR LF after every line, no indentation), written
// to a temporary file and renamed, so a file of the same day is replaced and a failure leaves no
// half file.
#include "core/settings.h"
#include "core/shared_state.h"
#include "vat/vat7_worksheet.h"

#include <QDate>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vat {

// The form's namespace and that of the shared definition types: a changed address gives a file
// the form refuses, so they are constants, not settings.
inline constexpr std::string_view Przestrzen_VAT7 = "http://crd.gov.pl/wzor/2018/08/27/5658/";
inline constexpr std::string_view Przestrzen_ETD_VAT7 =
    "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";

inline constexpr std::string_view Komunikat_Brak_Kodu_Urzedu_VAT7 =
    "Brak kodu Urzędu Skarbowego podatnika, wpisz go w zakładce [Dane do JPK] w ramach Bazy Danych Systemu ...";
inline constexpr std::string_view Komunikat_Nieprzeliczonej_VAT7 =
    "Deklaracja VAT-7 nie jest przeliczona, naciśnij [Start] przed eksportem do formularza VAT-7(18) ... !!!";

struct Dane_VAT7 {
    core::Ustawienia_JPK jpk;
    std::string nip, nzwpe1, nzwpe2, regon;
    int rok = 0;      // two digits
    int miesiac = 0;  // the worksheet's month
    Kwoty_VAT7 kwoty;
    QDate dzien;      // P_76
};

// "VAT7_2024-04-15.XML".
std::string Nazwa_Pliku_VAT7(QDate dzien);

// The file's bytes.
std::string Tresc_VAT7(const Dane_VAT7& dane);

class Tworz_VAT7 {
public:
    // `folder`: the program folder (jpk.ini is read there, VAT7/ made there).
    Tworz_VAT7(const core::Stan_Wspolny& stan, std::filesystem::path folder);

    // The date in the file's name and in P_76.
    std::function<QDate()> Dzisiaj;

    // Writes the file from the worksheet as it now stands; refused for a worksheet without a
    // successful "&Start". Messages and the sound go through the message service; true when the
    // file was written.
    bool Zapisz(const Arkusz_VAT7& arkusz);

    const std::filesystem::path& Plik() const { return plik_; }

private:
    const core::Stan_Wspolny& stan_;
    std::filesystem::path folder_;
    std::filesystem::path plik_;
};

}  // namespace vat
