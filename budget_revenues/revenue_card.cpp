/*
 * Builds the revenue settings of the shared budget card once and hands out a reference to that one
 * constant object. The values choose the table, texts, layouts and plan behaviour, while the
 * picker is stored as a function pointer.
 */
#include "budget_revenues/revenue_card.h"

#include "budget_revenues/tform18.h"

namespace budget_revenues {

const budget_expenditures::Konfiguracja_Karty& Konfiguracja_Karty_Dochodow()
{
    // The lambda runs on the first call only, and later calls return the same object, so a kept
    // reference stays valid.
    static const budget_expenditures::Konfiguracja_Karty k = [] {
        budget_expenditures::Konfiguracja_Karty k;
        k.nazwa_okna = "TForm49";
        k.numer = 49;
        k.konto_wydatkow = false;
        k.tabela_klasyfikacji = "FJ_BDOC";
        k.plan_wylaczany = false;
        k.plan_po_stronie_ma = true;
        k.opis_planu = "plan dochodów";
        k.etykieta_planu = "plan docho.";
        k.kolumna_grupy = false;
        k.konto_widoczne = false;
        k.tytul_kontwio = "konto wiodące";
        k.tytul = "Karta Ewidencji Dochodów Budżetowych ";
        k.uklad_portret = "DocAn1";
        k.uklad_pejzaz = "DocAn";
        k.grupa_w_kto = false;
        k.poczatek_eksportu = "Karta Dochodów Budżetowych [";
        k.excel_new = false;
        k.pola_zolte = true;
        k.wybierak = core::Slownik::Dochody;
        k.otworz_wybierak = &Otworz_TForm18;
        return k;
    }();
    return k;
}

}  // namespace budget_revenues
