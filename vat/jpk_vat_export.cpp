/*
 * Runs the export of one month from the text in the window to the finished file. Start checks the
 * month, reads jpk.ini, picks the form, checks the declaration choices, rebuilds the register
 * table and then lets the frame run the writer found in Pisarze. Each step returns its own Wynik
 * when it fails, so later steps can rely on what the earlier ones established. The small functions
 * before it map a form to its rebuild, its names and its writer, and they must stay in step with
 * the enum Wariant_JPK.
 */
#include "vat/jpk_vat_export.h"

#include "core/dictionary_list.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "vat/jpk_vat_writer.h"
#include "vat/jpk_v7m_writer.h"

#include <charconv>
#include <optional>

namespace vat {
namespace {

namespace text = platform::text;

// Accepts a whole number with nothing else around it but blanks: " 7 " gives 7, while "7a", "7.5",
// "+7", an empty text and a number too large for long long give nothing.
std::optional<long long> Liczba_Calkowita(std::string_view tekst)
{
    const std::string t = text::trim(tekst);
    long long n = 0;
    const char* koniec = t.data() + t.size();
    const auto [p, ec] = std::from_chars(t.data(), koniec, n);
    // from_chars stops quietly at the first character that is not a digit, so the end position has
    // to be compared as well.
    if (t.empty() || ec != std::errc() || p != koniec)
        return std::nullopt;
    return n;
}

}  // namespace

Wariant_JPK Wariant_Z_Warfor(std::string_view warfor)
{
    const std::string w = text::trim(warfor);
    if (w == "2")
        return Wariant_JPK::JPK_VAT2;
    if (w == "3")
        return Wariant_JPK::JPK_VAT3;
    if (w == "4")
        return Wariant_JPK::JPK_V7M1;
    if (w == "5")
        return Wariant_JPK::JPK_V7M2;
    return Wariant_JPK::JPK_VAT1;
}

Grupa_JPK Grupa_Wariantu(Wariant_JPK wariant)
{
    return wariant == Wariant_JPK::JPK_VAT1 || wariant == Wariant_JPK::JPK_VAT2 ? Grupa_JPK::Warianty_1_2
                                                                                : Grupa_JPK::Warianty_3_5;
}

std::string Nazwa_Wariantu(Wariant_JPK wariant)
{
    switch (wariant) {
    case Wariant_JPK::JPK_VAT1:
        return "JPK_VAT (1)";
    case Wariant_JPK::JPK_VAT2:
        return "JPK_VAT (2)";
    case Wariant_JPK::JPK_VAT3:
        return "JPK_VAT (3)";
    case Wariant_JPK::JPK_V7M1:
        return "JPK_V7M (1)";
    case Wariant_JPK::JPK_V7M2:
        return "JPK_V7M (2)";
    }
    return {};
}

std::string Nazwa_Pisarza(Wariant_JPK wariant)
{
    switch (wariant) {
    case Wariant_JPK::JPK_VAT1:
        return "Tworz_JPK_VAT1";
    case Wariant_JPK::JPK_VAT2:
        return "Tworz_JPK_VAT2";
    case Wariant_JPK::JPK_VAT3:
        return "Tworz_JPK_VAT3";
    case Wariant_JPK::JPK_V7M1:
        return "Tworz_JPK_V7M1";
    case Wariant_JPK::JPK_V7M2:
        return "Tworz_JPK_V7M2";
    }
    return {};
}

std::string Komunikat_Braku_Pisarza(Wariant_JPK wariant)
{
    return "Brak programu zapisu pliku " + Nazwa_Wariantu(wariant) + " (" + Nazwa_Pisarza(wariant) + ") ... !!!";
}

bool Z_Deklaracja(Wariant_JPK wariant)
{
    return wariant == Wariant_JPK::JPK_V7M1 || wariant == Wariant_JPK::JPK_V7M2;
}

// The index is the value of the enum, so the order of Wariant_JPK and the size of the array belong
// together. The JPK_VAT entries are calls that return a writer; the JPK_V7M entries are the writer
// functions themselves.
Pisarze_JPK_VAT Pisarze_Programu()
{
    // The writers of the five forms take their places here as they are written.
    Pisarze_JPK_VAT p{};
    p[std::size_t(Wariant_JPK::JPK_VAT1)] = Tworz_JPK_VAT1();
    p[std::size_t(Wariant_JPK::JPK_VAT2)] = Tworz_JPK_VAT2();
    p[std::size_t(Wariant_JPK::JPK_VAT3)] = Tworz_JPK_VAT3();
    p[std::size_t(Wariant_JPK::JPK_V7M1)] = Tworz_JPK_V7M1;
    p[std::size_t(Wariant_JPK::JPK_V7M2)] = Tworz_JPK_V7M2;
    return p;
}

// The database, the shared state, the table and the register list are kept as references and must
// outlive this object; only the folder is its own.
Eksport_JPK_VAT::Eksport_JPK_VAT(platform::db::Database& baza, core::Stan_Wspolny& stan, Tabela_Rejestru_VAT& tabela,
                                 const std::vector<Rejestr_VAT>& rejestry, std::filesystem::path folder)
    : Zegar([] { return QDateTime::currentDateTime(); }), Pisarze(Pisarze_Programu()), baza_(baza), stan_(stan),
      tabela_(tabela), rejestry_(rejestry), folder_(std::move(folder))
{
}

Eksport_JPK_VAT::Wynik Eksport_JPK_VAT::Start(std::string_view tekst_miesiaca)
{
    const auto miesiac = Liczba_Calkowita(tekst_miesiaca);
    if (!miesiac) {
        core::Pokaz_Blad(core::Komunikat_Liczby_Calkowitej("za miesiąc"));
        return Wynik::Zly_Miesiac;
    }
    if (*miesiac < 1 || *miesiac > 12) {
        core::Pokaz_Blad(Komunikat_Zlego_Miesiaca_JPK);
        return Wynik::Zly_Miesiac;
    }
    // The narrowing loses nothing, as the value is already known to lie in 1..12.
    const int m = int(*miesiac);

    core::Ustawienia_JPK jpk;
    try {
        jpk = core::Czytaj_JPK_Ini(folder_);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return Wynik::Blad_Odczytu;
    }
    // Set before the later checks, so Wariant() already tells the new form when the choices are
    // refused or the rebuild fails. A refused month or an unreadable jpk.ini leaves the previous
    // form in place.
    wariant_ = Wariant_Z_Warfor(jpk.warfor);
    // The declaration's choices are checked before anything is rebuilt, written or deleted.
    std::optional<Wybor_Deklaracji> deklaracja;
    if (Z_Deklaracja(wariant_)) {
        // With no callback set, default field values go through the same check as real ones.
        auto odczyt = Czytaj_Wybor_Deklaracji(Deklaracja ? Deklaracja() : Pola_Deklaracji{});
        if (!odczyt.wybor) {
            core::Pokaz_Blad(odczyt.komunikat);
            return Wynik::Zly_Wybor;
        }
        deklaracja = std::move(odczyt.wybor);
    }
    // The shared settings change only once the month, jpk.ini and the choices have passed, and
    // before the rebuild, which is given stan_.
    stan_.JPK = jpk;

    Rejestr_JPK rejestr(baza_, stan_, tabela_, rejestry_);
    rejestr.Postep = Postep;
    if (!rejestr.Licz(m, Grupa_Wariantu(wariant_)))
        return Wynik::Blad_Odczytu;

    const Pisarz_JPK_VAT& pisarz = Pisarze[std::size_t(wariant_)];
    if (!pisarz) {
        core::Pokaz_Blad(Komunikat_Braku_Pisarza(wariant_));
        return Wynik::Brak_Pisarza;
    }
    // The clock is read once and handed to the frame, so the file name and the creation time in
    // the file agree even around midnight.
    Ramka_JPK_VAT ramka(folder_, Zegar());
    ramka.Postep = Postep;
    if (!ramka.Uruchom(pisarz, tabela_.Tabela(), m, stan_, rejestr.Ustalenia(), deklaracja))
        return Wynik::Blad_Zapisu;
    // The frame read jpk.ini again; the shared values follow what the file was written with.
    stan_.JPK = ramka.Ustawienia();
    return Wynik::Zapisany;
}

}  // namespace vat
