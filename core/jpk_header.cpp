#include "core/jpk_header.h"

#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/text/text.h"

namespace core {
namespace {

namespace text = platform::text;

}  // namespace

void Pisz_Naglowek_JPK(platform::xml::Writer& w, const Formularz_JPK& f, QDate od, QDate do_,
                       const QDateTime& wytworzenie, const Stan_Wspolny& stan, const Ustawienia_JPK& jpk,
                       const Brak_Wartosci_JPK& brak)
{
    // A required element: written as it stands, reported when empty.
    const auto wymagany = [&](std::string_view nazwa, const std::string& wartosc) {
        const std::string t = text::trim(wartosc);
        if (t.empty() && brak)
            brak(nazwa);
        w.leaf(nazwa, t);
    };
    const auto opcjonalny = [&](std::string_view nazwa, const std::string& wartosc) {
        const std::string t = text::trim(wartosc);
        if (!t.empty())
            w.leaf(nazwa, t);
    };

    w.declaration();
    const std::pair<std::string, std::string> def{"xmlns:def", std::string(Przestrzen_Definicji_JPK)};
    const std::pair<std::string, std::string> domyslna{"xmlns", f.przestrzen};
    w.start("JPK", f.def_pierwszy ? platform::xml::Attributes{def, domyslna} : platform::xml::Attributes{domyslna, def});

    w.start("Naglowek");
    w.leaf("KodFormularza", f.kod, {{"kodSystemowy", f.kod_systemowy}, {"wersjaSchemy", f.wersja_schemy}});
    w.leaf("WariantFormularza", f.wariant);
    w.leaf("CelZlozenia", f.cel);
    w.leaf("DataWytworzeniaJPK", wytworzenie.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString());
    w.leaf("DataOd", od.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    w.leaf("DataDo", do_.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    w.leaf("DomyslnyKodWaluty", "PLN");
    wymagany("KodUrzedu", jpk.kodurz);
    w.end();

    w.start("Podmiot1");
    w.start("IdentyfikatorPodmiotu");
    wymagany("def:NIP", Usun_Kreski(text::trim(stan.nip.str())));
    wymagany("def:PelnaNazwa", text::trim(text::trim(stan.nzwpe1.str()) + " " + text::trim(stan.nzwpe2.str())));
    opcjonalny("def:REGON", stan.regon.str());
    w.end();
    w.start("AdresPodmiotu");
    w.leaf("def:KodKraju", "PL");
    wymagany("def:Wojewodztwo", jpk.wojewo);
    wymagany("def:Powiat", jpk.powiat);
    wymagany("def:Gmina", jpk.gmina);
    opcjonalny("def:Ulica", jpk.ulica);
    wymagany("def:NrDomu", jpk.nrdomu);
    wymagany("def:Miejscowosc", jpk.miejsc);
    wymagany("def:KodPocztowy", jpk.kodpocz);
    wymagany("def:Poczta", jpk.poczta);
    w.end();
    w.end();
}

}  // namespace core
