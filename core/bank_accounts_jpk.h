#pragma once
// BANK_JPK.TXT beside the program: which bank account number belongs to each leading account of
// a financial journal, one pair per line ("konto=numer rachunku", Windows-1250, CR LF). The
// bank accounts window (TForm99) edits it and the bank statement file reads it through this
// class.
//
// Reading keeps key and value exactly as they stand (readers trim them): a line is split at its
// first "=", a line without "=" is a key with an empty value (marked, because it matches only an
// empty account), empty lines are skipped and a last line without CR LF is accepted. Writing
// replaces the file whole through a temporary file, so a failed write leaves the old file as it
// was.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::string_view Nazwa_Pliku_Kont_Bankowych = "BANK_JPK.TXT";
inline constexpr std::string_view Komunikat_Konto_Z_Rownoscia = "Konto nie może zawierać znaku = ... !!!";

struct Konto_Bankowe_JPK {
    std::string konto;       // the leading account as typed
    std::string rachunek;    // the bank account number as typed
    bool bez_rownosci = false;  // the line had no "=" at all
    bool operator==(const Konto_Bankowe_JPK&) const = default;
};

class Konta_Bankowe_JPK {
public:
    // The file of the given folder (default: the program folder).
    explicit Konta_Bankowe_JPK(std::filesystem::path folder);
    Konta_Bankowe_JPK();

    // The pairs of the file; an empty list when there is no file (found without regard to
    // case). A file that cannot be read or holds a byte Windows-1250 does not define throws Blad
    // naming the file (and the line).
    std::vector<Konto_Bankowe_JPK> Czytaj() const;
    // Replaces the file (the one found, else BANK_JPK.TXT) with the pairs; Blad on failure.
    void Zapisz(const std::vector<Konto_Bankowe_JPK>& pary) const;

    // The pairs of the file's bytes; `plik` only names the file in a refusal.
    static std::vector<Konto_Bankowe_JPK> Z_Bajtow(std::string_view bajty, const std::filesystem::path& plik);
    static std::string Do_Bajtow(const std::vector<Konto_Bankowe_JPK>& pary);

    // The refusal of a new pair's account, or empty: an account holding "=" would read back as
    // another account.
    static std::string Sprawdz_Konto(std::string_view konto);

    // The file read and written: the one found without regard to case, else the exact name.
    std::filesystem::path Plik() const;

private:
    std::filesystem::path folder_;
};

// The bank account number of a leading account among the pairs of BANK_JPK.TXT: the key cut to
// 25 characters and trimmed against the account likewise; the 30 characters after "=", trimmed;
// the last matching line wins; a line without "=" matches only an empty account.
std::string Rachunek_Z_Par(const std::vector<Konto_Bankowe_JPK>& pary, std::string_view konto);

}  // namespace core
