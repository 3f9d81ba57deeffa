#include "closing_fixture.h"

#include "platform/text/text.h"

namespace tests {

namespace db = platform::db;
namespace text = platform::text;

Zamkniecie::Zamkniecie()
    : kontekst{*k.baza, k.stan, k.sprawdzanie,
               [this] {
                   db::Transaction tr(*k.baza);
                   auto w = tr.query("select ROK, MIE, ILL, KWY, OBRO, ILE from FJ_BAZA where LP = 1");
                   w.next();
                   k.stan.Rok_Ksiegowy = int(w["ROK"].integer_or(0));
                   k.stan.Miesiac_Ksiegowy = int(w["MIE"].integer_or(0));
                   k.stan.Miesiac_Roboczy = k.stan.Miesiac_Ksiegowy;
                   k.stan.ill = int(w["ILL"].integer_or(0));
                   k.stan.kwy = w["KWY"].is_null() ? std::string() : w["KWY"].text();
                   k.stan.Obro = w["OBRO"].is_null() ? std::string() : w["OBRO"].text();
                   k.stan.ile = int(w["ILE"].integer_or(0));
                   w.close();
                   tr.commit();
                   return k.stan.ile != 1;
               },
               [] { return QDate(2024, 12, 31); }}
{
}

void Zamkniecie::Obroty(const std::string& konto, const std::map<std::string, std::string>& kolumny)
{
    k.Wykonaj("insert into FJ_OBR (KONTO) values (?)", {konto});
    for (const auto& [kolumna, kwota] : kolumny)
        k.Wykonaj("update FJ_OBR set " + kolumna + " = ? where KONTO = ?", {Zl(kwota.c_str()), konto});
}

void Zamkniecie::Parametr(const std::string& przypisanie)
{
    k.Wykonaj("update FJ_BAZA set " + przypisanie + " where LP = 1");
}

std::vector<std::string> Zamkniecie::Linie(int miesiac, const std::string& litera, int numdok)
{
    std::vector<std::string> linie;
    db::Transaction tr(*k.baza);
    const std::string m = std::to_string(miesiac);
    auto c = tr.query("select z.NUMPOZ, z.STRONA, z.KONTO, z.KWOTA, z.KWORO from FJ_ZAP" + m + " z join FJ_DOK" + m +
                          " d on d.NUMEWI = z.NUMEWI where d.TYPREJ = ? and d.NUMDOK = ? order by z.NUMPOZ, z.STRONA",
                      {litera, numdok});
    while (c.next()) {
        std::string l = std::to_string(c[0].integer()) + " " + c[1].text() + " " + text::trim(c[2].text()) + " " +
                        c[3].text();
        if (!c[4].money().is_zero())
            l += " KWORO " + c[4].text();
        linie.push_back(l);
    }
    c.close();
    tr.commit();
    return linie;
}

}  // namespace tests
