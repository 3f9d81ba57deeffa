/*
 * Settles one question about a typed prefix and leaves the answer in two places: the returned
 * struct for the caller and the shared Wyniki fields for the windows. During the lookup a refusal
 * is only noted in Komunikat_Konta; once the transaction is over, an empty message is what makes
 * the result correct.
 */
#include "settlements/prefix_account_check.h"

#include "core/message_service.h"
#include "ledger/card_account_check.h"
#include "platform/text/text.h"

namespace settlements {

namespace text = platform::text;

Konto_Prefiksu Sprawdz_Konto_Prefiksu(platform::db::Database& baza, core::Stan_Wspolny& stan, std::string_view tekst)
{
    Konto_Prefiksu w;
    stan.Wyniki.Komunikat_Konta.clear();
    stan.Wyniki.Rodzaj_Konta.clear();
    const std::string konto = text::trim(tekst);
    if (konto.empty())
        return w;
    w.sprawdzone = true;
    try {
        platform::db::Transaction tr(baza);
        const std::string klucz = text::fit(text::upper(konto), 25);
        auto plan = tr.query("select NAZWA, RODZAJ from FJ_ZPLK where KONTO = ?", {klucz});
        bool jest = plan.next();
        if (!jest) {
            // Chart rows are stored upper-case; a row typed otherwise is still found.
            plan = tr.query("select first 1 NAZWA, RODZAJ from FJ_ZPLK where upper(KONTO) = ? order by KONTO", {klucz});
            jest = plan.next();
        }
        if (jest) {
            w.znalezione = true;
            // The whole trimmed kind is compared with "R", while Rodzaj_Konta keeps its first
            // character.
            const std::string rodzaj = text::upper(text::trim(plan["RODZAJ"].text_or_empty()));
            stan.Wyniki.Rodzaj_Konta = text::cut(rodzaj, 1);
            w.opis = text::cut(text::trim(plan["NAZWA"].text_or_empty()), 120);
            if (rodzaj != "R")
                stan.Wyniki.Komunikat_Konta = std::string(ledger::Komunikaty_Karty::Nie_Rozrachunkowe);
        } else {
            stan.Wyniki.Komunikat_Konta = std::string(ledger::Komunikaty_Karty::Brak_Konta);
        }
        plan.close();
        tr.commit();
    } catch (const std::exception& e) {
        // A failure in close or commit can come after NAZWA was copied, so the description is
        // emptied again.
        w.opis.clear();
        core::Pokaz_Blad_Bazy(e);
        return w;
    }
    // Reached after the commit, so no transaction stays open while the operator reads the message.
    if (!stan.Wyniki.Komunikat_Konta.empty()) {
        if (stan.Obro != "T")
            core::Odtworz_Dzwiek("mail.wav");
        core::Pokaz_Informacje(stan.Wyniki.Komunikat_Konta);
        return w;
    }
    w.poprawne = true;
    return w;
}

}  // namespace settlements
