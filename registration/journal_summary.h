#pragma once
// The logic of the journal summary TForm34, without a screen: the month's debit and credit
// turnover of the open journal per account, or per leading part of the account that a mask
// chooses, for the balance or the off-balance accounts. Each entry adds its amount converted to
// złoty.
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "registration/journal_list.h"
#include "registration/journal_printout.h"
#include "registration/registration_context.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace registration {

class Zestawienie_Zbiorcze {
public:
    Zestawienie_Zbiorcze(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista);

    void Ustaw_Zrodlo(Zrodlo_Dokumentow zrodlo) { zrodlo_ = std::move(zrodlo); }

    // konto (text 25), kwown, kwoma; ordered by konto byte-wise, the total row "R A Z E M" among them.
    platform::memtable::Table& Tabela() { return *tabela_; }
    const platform::memtable::Table& Tabela() const { return *tabela_; }

    // The caption (empty when the letter is no journal).
    std::string Tytul() const;

    // "&Start" over the working month. A failed read (or a bad rate) leaves the table empty and
    // passes on.
    void Start(const std::string& wzorzec, bool pozabilansowe, const std::function<void()>& postep = {});

    // "RejeZ1" for "Bilansowe", "RejeZ" for "Pozabilansowe".
    static std::string Szablon(bool pozabilansowe) { return pozabilansowe ? "RejeZ" : "RejeZ1"; }
    platform::report::Parameters Parametry() const;
    bool Drukuj(bool pozabilansowe, QWidget* rodzic = nullptr) const;

private:
    Kontekst_Rejestracji& kontekst_;
    Lista_Dziennikow& lista_;
    Zrodlo_Dokumentow zrodlo_;
    std::unique_ptr<platform::memtable::Table> tabela_;
};

}  // namespace registration
