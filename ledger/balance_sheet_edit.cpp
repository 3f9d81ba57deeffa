/*
 * Keeps the account rules in FJ_BILA2 attached to their position in FJ_BILAN while either is
 * edited. Both tables carry the five code characters, so a changed code is written to both and a
 * delete clears both before the commit. Keys are bound through Klucz_Pozycji, which keeps blank
 * characters matching. Rules are not edited one by one: the whole set is checked in upper case,
 * then replaced.
 */
#include "ledger/balance_sheet_edit.h"

#include "core/routines.h"
#include "platform/text/text.h"

namespace ledger {
namespace {

namespace db = platform::db;

constexpr const char* Warunek_Klucza = "AP = ? and DZ = ? and RO = ? and PA = ? and PO = ?";
constexpr const char* Usun_Reguly = "delete from FJ_BILA2 where AP = ? and DZ = ? and RO = ? and PA = ? and PO = ?";

}  // namespace

std::string Znak_Kodu_Wielka(const std::string& typed) { return platform::text::upper(typed); }

void Zapisz_Pozycje_Bilansu(db::Database& baza, const std::optional<Pozycja_Bilansu>& stary, const Pozycja_Bilansu& nowa)
{
    db::Transaction tr(baza);
    if (!stary) {
        db::Params p = Klucz_Pozycji(nowa.kod);
        p.push_back(nowa.tytul);
        // The amounts start at 0 whatever `nowa` carries; the update below does not write KWP and
        // KWK either.
        tr.execute("insert into FJ_BILAN (AP, DZ, RO, PA, PO, TYTUL, KWP, KWK) values (?, ?, ?, ?, ?, ?, 0, 0)", p);
        tr.commit();
        return;
    }
    // Only the columns that changed are set (another operator's change of the rest survives).
    std::string zmiany;
    db::Params p;
    const char* nazwy[] = {"AP", "DZ", "RO", "PA", "PO"};
    const std::string stare[] = {stary->kod.ap, stary->kod.dz, stary->kod.ro, stary->kod.pa, stary->kod.po};
    const std::string nowe[] = {nowa.kod.ap, nowa.kod.dz, nowa.kod.ro, nowa.kod.pa, nowa.kod.po};
    db::Params nowy_klucz = Klucz_Pozycji(nowa.kod);
    for (int i = 0; i < 5; ++i)
        if (stare[i] != nowe[i]) {
            zmiany += std::string(zmiany.empty() ? "" : ", ") + nazwy[i] + " = ?";
            p.push_back(nowy_klucz[std::size_t(i)]);
        }
    // Taken before TYTUL joins the list, so that a change of title alone does not touch the rules.
    const bool kod_zmieniony = !zmiany.empty();
    if (stary->tytul != nowa.tytul) {
        zmiany += std::string(zmiany.empty() ? "" : ", ") + "TYTUL = ?";
        p.push_back(nowa.tytul);
    }
    // Without a changed column the SET list would be empty, which is not valid SQL.
    if (zmiany.empty())
        return;
    for (auto& k : Klucz_Pozycji(stary->kod))
        p.push_back(k);
    // Parameters follow the text: new values first, then the five old key characters. If DZ goes
    // from "1" to "2" and the title changes too, the SET list is "DZ = ?, TYTUL = ?" and seven
    // values are bound.
    tr.execute("update FJ_BILAN set " + zmiany + " where " + Warunek_Klucza, p);
    if (kod_zmieniony) {
        db::Params r = Klucz_Pozycji(nowa.kod);
        for (auto& k : Klucz_Pozycji(stary->kod))
            r.push_back(k);
        tr.execute("update FJ_BILA2 set AP = ?, DZ = ?, RO = ?, PA = ?, PO = ? where AP = ? and DZ = ? and RO = ? and PA = ? "
                   "and PO = ?",
                   r);
    }
    tr.commit();
}

void Usun_Pozycje_Bilansu(db::Database& baza, const Kod_Pozycji& kod)
{
    db::Transaction tr(baza);
    tr.execute(Usun_Reguly, Klucz_Pozycji(kod));
    tr.execute("delete from FJ_BILAN where AP = ? and DZ = ? and RO = ? and PA = ? and PO = ?", Klucz_Pozycji(kod));
    tr.commit();
}

std::string Komunikat_Blednej_Reguly(int wiersz)
{
    return "Błędna reguła w wierszu " + std::to_string(wiersz) +
           ": Strona W lub M, Znak + lub -, Sal/Obr S lub O ... !!!";
}

Regula_Bilansu Regula_Wielkimi(const Regula_Bilansu& r)
{
    using platform::text::upper;
    return {upper(r.konto), upper(r.strona), upper(r.znak), upper(r.jak)};
}

void Zapisz_Konta_Pozycji(db::Database& baza, const Kod_Pozycji& kod, const std::vector<Regula_Bilansu>& reguly)
{
    // The check runs before the transaction opens, so a bad rule costs no database work. Rows are
    // named from 1: a fault at index 2 is reported as row 3.
    std::vector<Regula_Bilansu> wielkie;
    for (std::size_t i = 0; i < reguly.size(); ++i) {
        wielkie.push_back(Regula_Wielkimi(reguly[i]));
        if (!Regula_Poprawna(wielkie.back()))
            throw core::Blad(Komunikat_Blednej_Reguly(int(i) + 1));
    }
    db::Transaction tr(baza);
    // An empty `reguly` is allowed: the old rules go, none replace them, and the position computes
    // to 0.
    tr.execute(Usun_Reguly, Klucz_Pozycji(kod));
    db::Statement wstaw(tr, "insert into FJ_BILA2 (AP, DZ, RO, PA, PO, KONTO, STRONA, ZNAK, JAK) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Regula_Bilansu& r : wielkie) {
        db::Params p = Klucz_Pozycji(kod);
        p.push_back(r.konto);
        p.push_back(r.strona);
        p.push_back(r.znak);
        p.push_back(r.jak);
        wstaw.execute(tr, p);
    }
    tr.commit();
}

}  // namespace ledger
