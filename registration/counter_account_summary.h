#pragma once
// The logic of the counter-account summary TForm88, without a screen: for every line of the bank
// statements last listed by the journal printout that posts to the budget-expenditure account
// (kwy), the account, its debit or credit amount (converted to złoty) and the counter-account,
// numbered in order, with a total row (lp 999).
#include "platform/memtable/table.h"
#include "platform/report/report.h"
#include "registration/journal_printout.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace registration {

class Zestawienie_Kont_Przeciwstawnych {
public:
    // Reads the printout's listing (never moving its current row) and the range of its last "&Start".
    Zestawienie_Kont_Przeciwstawnych(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista,
                                     const Wydruk_Dziennika& wydruk);

    // lp, konto, kwown, kwoma, kontoP; ordered by lp.
    platform::memtable::Table& Tabela() { return *tabela_; }
    const platform::memtable::Table& Tabela() const { return *tabela_; }

    // Builds the rows once; later calls do nothing.
    void Buduj_Zbiorowke(const std::function<void()>& postep = {});
    bool Zbudowane() const { return zbudowane_; }

    const std::string& Data_Wyciagu() const { return data_; }  // "    z dnia 12-03-2024", or empty
    // "Zestawienie Zbiorcze 130 WB Nr 5     z dnia 12-03-2024" or "... od WB Nr 5 do WB Nr 6".
    std::string Tytul() const;
    // "WB Nr 5     z dnia 12-03-2024" or "od WB Nr 5 do WB Nr 6".
    std::string Wb() const;
    platform::report::Parameters Parametry() const;
    // The rows as printed: lp empty and konto "RAZEM" on the total row.
    std::unique_ptr<platform::memtable::Table> Dane_Wydruku() const;
    bool Drukuj(QWidget* rodzic = nullptr) const;

private:
    Kontekst_Rejestracji& kontekst_;
    Lista_Dziennikow& lista_;
    const Wydruk_Dziennika& wydruk_;
    std::unique_ptr<platform::memtable::Table> tabela_;
    std::string data_;
    bool zbudowane_ = false;
};

}  // namespace registration
