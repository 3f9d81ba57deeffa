/*
 * Decides whether a typed account can be settled and splits it into the synthetic part and the
 * code that later reads filter by. Refusals are thrown as Odmowa from wherever they are found and
 * meet in one handler, which stores, sounds and shows the message. The account, its split and the
 * description are filled in after the commit, so a refused result carries none of them.
 */
#include "settlements/settlement_account_check.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "ledger/card_account_check.h"
#include "platform/text/text.h"

namespace settlements {
namespace {

namespace db = platform::db;
namespace text = platform::text;

// Not derived from std::exception, so a refusal and a database failure reach different handlers.
struct Odmowa {
    std::string komunikat;
};

}  // namespace

// An empty code accepts any account. Otherwise the code must come already trimmed, since only the
// entry's side is trimmed here: "201/12   " gives "12" and matches the code "12", while "201" has
// no "/" and fails.
bool Kod_Pasuje(std::string_view kod, std::string_view konto_zapisu)
{
    if (kod.empty())
        return true;
    const std::string konto = text::trim(konto_zapisu);
    const auto ukosnik = konto.find('/');
    if (ukosnik == std::string::npos)
        return false;
    return text::trim(text::cut(std::string_view(konto).substr(ukosnik + 1), 5)) == kod;
}

bool Konto_Rozrachunkowe::Kod_Pasuje(std::string_view konto_zapisu) const
{
    return !z_kodem || settlements::Kod_Pasuje(kod, konto_zapisu);
}

Konto_Rozrachunkowe Sprawdz_Konto(db::Database& baza, core::Stan_Wspolny& stan, std::string_view tekst)
{
    Konto_Rozrachunkowe w;
    stan.Wyniki.Komunikat_Konta.clear();
    stan.Wyniki.Rodzaj_Konta.clear();
    if (text::trim(tekst).empty())
        return w;
    w.sprawdzone = true;
    // Set before the first possible refusal, so a refused result still holds the text by which
    // Karta_Rozliczen::Sprawdz recognises a repeated check.
    w.tekst = text::trim(core::Normuj_Konto(tekst, 5));
    try {
        if (w.tekst.empty() || w.tekst[0] != '2')
            throw Odmowa{std::string(Komunikat_Nie_Rozrachunkowe)};

        // For "201/00012" the synthetic part becomes "201" and the code "00012"; without "/" the
        // synthetic part is the whole account and the code stays empty.
        const std::string a = text::trim(text::upper(text::fit(w.tekst, 25)));
        std::string syntetyczne = a, kod;
        if (const auto ukosnik = a.find('/'); ukosnik != std::string::npos) {
            syntetyczne = a.substr(0, ukosnik);
            kod = text::trim(text::cut(std::string_view(a).substr(ukosnik + 1), 5));
        }

        db::Transaction tr(baza);
        const std::string klucz = text::fit(syntetyczne, 25);
        auto plan = tr.query("select NAZWA, RODZAJ from FJ_ZPLK where KONTO = ?", {klucz});
        bool jest = plan.next();
        if (!jest) {
            // Chart rows are stored upper-case; a row typed otherwise is still found.
            plan = tr.query("select first 1 NAZWA, RODZAJ from FJ_ZPLK where upper(KONTO) = ? order by KONTO",
                            {text::upper(klucz)});
            jest = plan.next();
        }
        if (!jest)
            throw Odmowa{std::string(ledger::Komunikaty_Karty::Brak_Konta)};
        const std::string rodzaj = text::upper(text::trim(plan["RODZAJ"].text_or_empty()));
        std::string opis = text::cut(text::trim(plan["NAZWA"].text_or_empty()), 120);
        plan.close();
        stan.Wyniki.Rodzaj_Konta = text::cut(rodzaj, 1);

        // A kind other than "R" without a code meets none of these refusals and passes: the
        // contractor fields stay empty and Prefiks returns the whole account.
        if (rodzaj != "R" && !kod.empty())
            throw Odmowa{std::string(ledger::Komunikaty_Karty::Nie_Rozrachunkowe)};
        if (rodzaj == "R" && kod.empty())
            throw Odmowa{std::string(ledger::Komunikaty_Karty::Brak_Analityki)};
        if (rodzaj == "R") {
            // The contractor is looked up by the whole account, synthetic part and code together,
            // not by the code alone.
            auto k = tr.query("select NAZWA, ADR_1, ADR_2, BANK_1, BANK_2 from FJ_ROZR where KONTO = ?",
                              {text::fit(a, 25)});
            if (!k.next())
                throw Odmowa{std::string(ledger::Komunikaty_Karty::Brak_Kontrahenta)};
            w.nazwa = k["NAZWA"].text_or_empty();
            w.adr_1 = k["ADR_1"].text_or_empty();
            w.adr_2 = k["ADR_2"].text_or_empty();
            w.bank_1 = k["BANK_1"].text_or_empty();
            w.bank_2 = k["BANK_2"].text_or_empty();
            opis = text::cut(opis + "-" + text::trim(w.nazwa), 120);
        }
        tr.commit();
        w.konto = a;
        w.syntetyczne = syntetyczne;
        w.kod = kod;
        w.z_kodem = !kod.empty();
        w.opis = opis;
        w.poprawne = true;
        return w;
    } catch (const Odmowa& o) {
        // Unwinding has already destroyed the transaction, so it is not held open while the
        // message is shown.
        stan.Wyniki.Komunikat_Konta = o.komunikat;
        if (stan.Obro != "T")
            core::Odtworz_Dzwiek("mail.wav");
        core::Pokaz_Informacje(stan.Wyniki.Komunikat_Konta);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    return w;
}

}  // namespace settlements
