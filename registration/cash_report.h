#pragma once
// One cash report or bank statement of the financial journal (the logic of TForm30): the
// documents numbered N with their receipts and payments on the leading account, the opening
// balance (the balance at the start of the working month with the earlier reports of the month
// added in), the turnovers and the closing balance; and the cash vouchers (KP/KW) of its rows.
//
// Every sum is in złoty, each entry converted once at its document's rate; the voucher shows one
// document's own amount with its currency. The leading account's kind comes from its shape and
// the opening balance from the turnovers, read when the report is computed, so a report reached
// from a preview is the same as in the journal itself.
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "platform/report/report.h"
#include "registration/registration_context.h"

#include <functional>
#include <optional>
#include <string>

namespace registration {

// How the window presents a leading account.
struct Wyglad_Raportu {
    std::string napis;     // the window's caption
    std::string naglowek;  // "RAPORT KASOWY NR " or "WYCIĄG BANKOWY NR "
    bool dowody = true;    // the voucher button is shown (not for a bank account)
};
Wyglad_Raportu Wyglad_Raportu_Dla(std::string_view konto_biezace, int numer, std::string_view nazwa);
// "[" + trimmed account + "]   " + name: the account on the vouchers.
std::string Etykieta_Konta(std::string_view konto_biezace, std::string_view nazwa);

inline constexpr std::string_view Komunikat_Brak_Przychodu =
    "W tej pozycji brak przychodu i rozchodu na koncie wiodącym ... !!!";
inline constexpr std::string_view Tresc_Otrzymalem = "Kwotę powyższą otrzymałem";
inline constexpr std::string_view Tresc_Podpis = "Podpis na dokumencie źródłowym";

class Raport_Kasowy {
public:
    Raport_Kasowy(Kontekst_Rejestracji& kontekst, int numer);

    enum class Wynik {
        Policzony,  // the report (possibly without rows), "notify.wav"
        Pusty,      // no document of the journal in the month: "mail.wav" and the warning
        Blad,       // a read failed or a rate did not read: the error shown, the report empty
    };
    Wynik Licz(const std::function<void(int)>& postep = {});

    platform::memtable::Table& Tabela() { return tabela_; }
    int Numer() const { return numer_; }
    platform::Money SP, OW, OM, SK;
    int DW = 0, DM = 0;               // rows with receipts, rows with payments
    std::string Linia_Daty() const { return linia_daty_; }  // trimmed; empty without rows

    // The print's own parameters (od, kto, sp, ow, om, sk, dw, dm).
    platform::report::Parameters Parametry_Wydruku(std::string_view napis) const;

    // The voucher of a row: its layout ("KpKw" or "KpKwW") and parameters, or none with the
    // reason shown (no receipt and no payment; an amount that has no words).
    struct Dowod {
        std::string szablon;
        platform::report::Parameters parametry;
    };
    std::optional<Dowod> Dowod_Wiersza(int wiersz, bool otrzymalem, std::string_view nazwa_konta) const;

private:
    Kontekst_Rejestracji& k_;
    int numer_;
    platform::memtable::Table tabela_;
    std::string linia_daty_;
};

}  // namespace registration
