#pragma once
// The windows of the budget revenues and costs, put into the registries of the menus that open
// them; called once at program start. Every window of this subsystem registers here.
namespace budget_revenues {

void Zarejestruj_Okna_Dochodow();

}  // namespace budget_revenues
