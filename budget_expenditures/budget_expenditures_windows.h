#pragma once
// The windows of the budget expenditures, put into the registries of the menus that open them;
// called once at program start. Every window of this subsystem registers here.
namespace budget_expenditures {

void Zarejestruj_Okna_Wydatkow();

}  // namespace budget_expenditures
