/*
 * Writes the start of a JPK document, in document order, to the caller's XML writer. One overload
 * only takes the firm's data from the shared state and passes it on; the other does the writing.
 * Its three lambdas decide what an empty value leads to: an empty element with a report, silent
 * omission, or omission with a message. An empty value never stops the writing, so the caller
 * learns of gaps only through the callbacks.
 */
#include "core/jpk_header.h"

#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/text/text.h"

namespace core {
namespace {

namespace text = platform::text;

}  // namespace

Podmiot_JPK Podmiot_Z_Stanu(const Stan_Wspolny& stan)
{
    // The order must match the fields of Podmiot_JPK: all four are strings, so a swapped pair
    // would still compile.
    return {stan.nip.str(), stan.nzwpe1.str(), stan.nzwpe2.str(), stan.regon.str()};
}

void Pisz_Naglowek_JPK(platform::xml::Writer& w, const Formularz_JPK& f, QDate od, QDate do_,
                       const QDateTime& wytworzenie, const Stan_Wspolny& stan, const Ustawienia_JPK& jpk,
                       const Brak_Wartosci_JPK& brak)
{
    // No pominieta is passed, so in this overload values left out through f.pomijane are dropped
    // without a message.
    Pisz_Naglowek_JPK(w, f, od, do_, wytworzenie, Podmiot_Z_Stanu(stan), jpk, brak);
}

void Pisz_Naglowek_JPK(platform::xml::Writer& w, const Formularz_JPK& f, QDate od, QDate do_,
                       const QDateTime& wytworzenie, const Podmiot_JPK& podmiot, const Ustawienia_JPK& jpk,
                       const Brak_Wartosci_JPK& brak, const Pominieta_Wartosc_JPK& pominieta)
{
    // A required element: written as it stands, reported when empty.
    const auto wymagany = [&](std::string_view nazwa, const std::string& wartosc) {
        const std::string t = text::trim(wartosc);
        // The callback is optional, and calling an empty std::function throws, so it is tested
        // first.
        if (t.empty() && brak)
            brak(nazwa);
        w.leaf(nazwa, t);
    };
    const auto opcjonalny = [&](std::string_view nazwa, const std::string& wartosc) {
        // Trimming comes before the test, so a value of blanks alone is left out too.
        const std::string t = text::trim(wartosc);
        if (!t.empty())
            w.leaf(nazwa, t);
    };
    // An office or address value: left out with its message where the form asks so, else as the
    // default says (required, or left out silently).
    const auto wartosc_formularza = [&](const std::string& prefiks, std::string_view nazwa, const std::string& wartosc,
                                        bool wymagana) {
        // The map is searched by the bare name while the file gets the prefixed one: with the
        // default prefix "Gmina" is looked up and "def:Gmina" written.
        const std::string element = prefiks + std::string(nazwa);
        const auto p = f.pomijane.find(nazwa);
        if (p == f.pomijane.end()) {
            if (wymagana)
                wymagany(element, wartosc);
            else
                opcjonalny(element, wartosc);
            return;
        }
        // For a name found in the map, `wymagana` no longer counts: even a required value is left
        // out when empty, and brak is not called.
        const std::string t = text::trim(wartosc);
        if (t.empty()) {
            if (pominieta)
                pominieta(p->second);
            return;
        }
        w.leaf(element, t);
    };

    w.declaration();
    // A form with its own declarations must list all it needs, since przestrzen and def_pierwszy
    // are then ignored.
    if (!f.przestrzenie.empty()) {
        w.start("JPK", f.przestrzenie);
    } else {
        const std::pair<std::string, std::string> def{"xmlns:def", std::string(Przestrzen_Definicji_JPK)};
        const std::pair<std::string, std::string> domyslna{"xmlns", f.przestrzen};
        w.start("JPK",
                f.def_pierwszy ? platform::xml::Attributes{def, domyslna} : platform::xml::Attributes{domyslna, def});
    }

    w.start("Naglowek");
    w.leaf("KodFormularza", f.kod, {{"kodSystemowy", f.kod_systemowy}, {"wersjaSchemy", f.wersja_schemy}});
    w.leaf("WariantFormularza", f.wariant);
    w.leaf("CelZlozenia", f.cel);
    // The moment is written as given, without a zone offset: five past three in the afternoon ends
    // in T15:05:00.
    w.leaf("DataWytworzeniaJPK", wytworzenie.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString());
    w.leaf("DataOd", od.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    w.leaf("DataDo", do_.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    w.leaf("DomyslnyKodWaluty", "PLN");
    // The prefix is empty, so this element keeps its plain name whatever prefix the address uses.
    wartosc_formularza("", "KodUrzedu", jpk.kodurz, true);
    w.end();

    const std::string& id = f.prefiks_identyfikatora;
    const std::string& adres = f.prefiks_adresu;
    w.start("Podmiot1");
    w.start("IdentyfikatorPodmiotu");
    wymagany(id + "NIP", Usun_Kreski(text::trim(podmiot.nip)));
    // The outer trim removes the joining blank when one line is empty: "ABC" and "" give "ABC".
    // Two empty lines give an empty name, which is reported once.
    wymagany(id + "PelnaNazwa", text::trim(text::trim(podmiot.nzwpe1) + " " + text::trim(podmiot.nzwpe2)));
    opcjonalny(id + "REGON", podmiot.regon);
    w.end();
    w.start("AdresPodmiotu");
    w.leaf(adres + "KodKraju", "PL");
    wartosc_formularza(adres, "Wojewodztwo", jpk.wojewo, true);
    wartosc_formularza(adres, "Powiat", jpk.powiat, true);
    wartosc_formularza(adres, "Gmina", jpk.gmina, true);
    wartosc_formularza(adres, "Ulica", jpk.ulica, false);
    wartosc_formularza(adres, "NrDomu", jpk.nrdomu, true);
    wartosc_formularza(adres, "Miejscowosc", jpk.miejsc, true);
    wartosc_formularza(adres, "KodPocztowy", jpk.kodpocz, true);
    wartosc_formularza(adres, "Poczta", jpk.poczta, true);
    w.end();
    w.end();
}

}  // namespace core
