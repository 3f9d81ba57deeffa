#include "settlements/prefix_account_check.h"

#include "core/message_service.h"
#include "ledger/card_account_check.h"
#include "platform/text/text.h"

namespace settlements {

namespace text = platform::text;

Konto_Prefiksu Sprawdz_Konto_Prefiksu(platform::db::Database& baza, core::Stan_Wspolny& stan, std::string_view tekst)
{
    Konto_Prefiksu w;
    if (text::trim(tekst).empty())
        return w;
    w.sprawdzone = true;
    stan.Wyniki.Komunikat_Konta.clear();
    stan.Wyniki.Rodzaj_Konta.clear();
    const std::string klucz = text::fit(text::upper(text::trim(tekst)), 25);
    try {
        platform::db::Transaction tr(baza);
        auto plan = tr.query("select NAZWA, RODZAJ from FJ_ZPLK where KONTO = ?", {klucz});
        bool jest = plan.next();
        if (!jest) {
            // Chart rows are stored upper-case; a row typed otherwise is still found.
            plan = tr.query("select first 1 NAZWA, RODZAJ from FJ_ZPLK where upper(KONTO) = ? order by KONTO",
                            {klucz});
            jest = plan.next();
        }
        if (jest) {
            w.nazwa = text::cut(text::trim(plan["NAZWA"].text_or_empty()), 120);
            stan.Wyniki.Rodzaj_Konta = text::cut(text::upper(text::trim(plan["RODZAJ"].text_or_empty())), 1);
        }
        plan.close();
        tr.commit();
        if (!jest)
            stan.Wyniki.Komunikat_Konta = ledger::Komunikaty_Karty::Brak_Konta;
        else if (stan.Wyniki.Rodzaj_Konta != "R")
            stan.Wyniki.Komunikat_Konta = ledger::Komunikaty_Karty::Nie_Rozrachunkowe;
    } catch (const std::exception& e) {
        w.nazwa.clear();
        core::Pokaz_Blad_Bazy(e);
        return w;
    }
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
