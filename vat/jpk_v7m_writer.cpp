/*
 * Writes a whole JPK_V7M file (header, declaration, sales records, purchase records) from the
 * register table through the frame's XML writer. Pisz walks the table three times: first to add up
 * the declaration, which stands before the records in the file, then for the sales rows, then for
 * the purchase rows. Both record passes read a row with Czytaj_Wiersz_V7M, tell the frame which
 * row is current so that error lines can name it, and write the common opening elements, the
 * markings and the amounts. What differs between the two forms comes from the Wariant_V7M handed
 * in.
 */
#include "vat/jpk_v7m_writer.h"

#include "core/drugi_opis.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "vat/jpk_marking_codes.h"
#include "vat/jpk_v7m_declaration.h"
#include "vat/jpk_v7m_row.h"

namespace vat {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// The leading number also picks the list of markings in the constructor of Pisarz, and the closing
// false keeps TerminPlatnosci out of this form.
const Wariant_V7M Wariant_V7M1 = {4,
                                  "http://crd.gov.pl/wzor/2020/05/08/9393/",
                                  "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/03/11/eD/DefinicjeTypy/",
                                  "1-2E",
                                  "JPK_V7M (1)",
                                  "1",
                                  "VAT-7 (21)",
                                  "21",
                                  false};
const Wariant_V7M Wariant_V7M2 = {5,
                                  "http://crd.gov.pl/wzor/2021/12/27/11148/",
                                  "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/06/08/eD/DefinicjeTypy/",
                                  "1-0E",
                                  "JPK_V7M (2)",
                                  "2",
                                  "VAT-7 (22)",
                                  "22",
                                  true};

namespace {

std::string S(std::string_view s)
{
    return std::string(s);
}

std::string Tekst_Komorki(const mt::Table& t, int wiersz, int kolumna)
{
    const mt::Value& v = t.value(wiersz, kolumna);
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    return {};
}

// A valid date becomes text such as 2024-03-05 and a text cell passes unchanged. An invalid date
// or another type gives an empty string, which Wymagany then reports.
std::string Data_Komorki(const mt::Table& t, int wiersz, int kolumna)
{
    const mt::Value& v = t.value(wiersz, kolumna);
    if (const auto* d = std::get_if<QDate>(&v); d && d->isValid())
        return d->toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    return {};
}

// The element a stored code becomes in the file.
std::string_view Element_Oznaczenia(std::string_view kod)
{
    return kod == "KorektaPodstawy" ? std::string_view("KorektaPodstawyOpodt") : kod;
}

// Lives for one run only: it keeps references to the variant, the data and the frame, and its
// constructor takes the XML writer from Xml(), which throws when the frame has no file open. It
// can therefore be built only inside Ramka_JPK_VAT::Uruchom, after Zacznij.
class Pisarz {
public:
    Pisarz(const Wariant_V7M& w, const Dane_JPK_VAT& d, Ramka_JPK_VAT& r)
        : w_(w), d_(d), r_(r), x_(r.Xml()), t_(d.tabela), k_(d.tabela), kody_(Kody_Oznaczen_JPK(w.warfor))
    {
    }

    void Pisz()
    {
        // With no choices handed over, a default-built Wybor_Deklaracji stands in for them.
        const Wybor_Deklaracji wybor = d_.deklaracja.value_or(Wybor_Deklaracji{});
        Deklaracja_VAT7 deklaracja;
        deklaracja.Zeruj_Sumy_Deklaracji();

        x_.declaration();
        const std::string ns = S(w_.przestrzen);
        // The schema location is the namespace, a blank, and the same namespace with schemat.xsd
        // joined on, so przestrzen has to end with a slash.
        x_.start("JPK", {{"xsi:schemaLocation", ns + " " + ns + "schemat.xsd"},
                         {"xmlns:xsi", S(Przestrzen_XSI)},
                         {"xmlns:etd", S(w_.przestrzen_etd)},
                         {"xmlns", ns}});
        Naglowek(wybor);

        r_.Zeruj_Postep();
        // Rows are handed over unfiltered, purchases and sales alike. The elements of the
        // declaration can be written only after the last row, which is why this walk cannot be
        // merged with the record passes.
        for (int i = 0; i < t_.count(); ++i) {
            deklaracja.Dodaj(Czytaj_Wiersz_V7M(t_, i, k_));
            r_.Krok();
        }
        Deklaracja(deklaracja.Licz(wybor));

        x_.start("Ewidencja");
        Sprzedaz();
        Zakupy();
        x_.end();
        x_.end();
        // Replaces the general closing message the frame prepared in Zacznij; this one names the
        // structure of the variant and mentions the preview button.
        r_.Ustaw_Komunikat_Konca(Komunikat_JPK_V7M(w_, r_));
    }

private:
    void Naglowek(const Wybor_Deklaracji& wybor)
    {
        x_.start("Naglowek");
        x_.leaf("KodFormularza", "JPK_VAT",
                {{"wersjaSchemy", S(w_.wersja_schemy)}, {"kodSystemowy", S(w_.kod_systemowy)}});
        x_.leaf("WariantFormularza", w_.wariant);
        x_.leaf("DataWytworzeniaJPK", d_.chwila.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toStdString());
        x_.leaf("NazwaSystemu", "MOXU");
        const std::string celzlo = text::trim(d_.jpk.celzlo);
        // With "1" or "2" in jpk.ini the choice made for the declaration decides: celzlo "1"
        // together with Korekta writes "2". Any other value, an empty one included, is written as
        // it stands.
        const std::string cel = celzlo == "1" || celzlo == "2" ? (wybor.cel == Cel_Zlozenia::Korekta ? "2" : "1")
                                                               : celzlo;
        x_.leaf("CelZlozenia", cel, {{"poz", "P_7"}});
        r_.Tekst("KodUrzedu", d_.jpk.kodurz, "Brak kodu Urzędu Skarbowego podatnika");
        x_.leaf("Rok", "20" + core::Dwie_Cyfry(d_.rok));
        x_.leaf("Miesiac", std::to_string(d_.miesiac));
        x_.end();
        x_.start("Podmiot1", {{"rola", "Podatnik"}});
        x_.start("OsobaNiefizyczna");
        r_.Wymagany("NIP", core::Usun_Kreski(d_.nip));
        // When both halves of the name are empty only the joining blank is left. Wymagany trims it
        // away and reports the name as missing; it also drops the blank left by an empty second
        // half.
        r_.Wymagany("PelnaNazwa", text::trim(d_.nzwpe1) + " " + text::trim(d_.nzwpe2));
        r_.Tekst("Email", d_.jpk.email, "Brak adresu mailowego podatnika");
        x_.end();
        x_.end();
    }

    void Deklaracja(const Deklaracja_VAT7::Pozycje& pozycje)
    {
        // These lines are added before the first record row, so the frame has no row context and
        // appends no document number to them.
        for (const std::string& b : pozycje.bledy)
            r_.Dopisz_Blad_JPK_VAT(b);
        x_.start("Deklaracja");
        x_.start("Naglowek");
        x_.leaf("KodFormularzaDekl", "VAT-7",
                {{"wersjaSchemy", S(w_.wersja_schemy)},
                 {"kodSystemowy", S(w_.kod_deklaracji)},
                 {"kodPodatku", "VAT"},
                 {"rodzajZobowiazania", "Z"}});
        x_.leaf("WariantFormularzaDekl", w_.wariant_deklaracji);
        x_.end();
        x_.start("PozycjeSzczegolowe");
        for (const auto& [element, wartosc] : pozycje.linie)
            x_.leaf(element, wartosc);
        x_.end();
        x_.leaf("Pouczenia", "1");
        x_.end();
    }

    // The elements every row begins with; `sprzedaz` chooses the sales or the purchase names.
    void Poczatek_Wiersza(int i, bool sprzedaz)
    {
        const std::string kraj = text::trim(Tekst_Komorki(t_, i, k_.KodKraj));
        if (!kraj.empty())
            x_.leaf("KodKrajuNadaniaTIN", kraj);
        const std::string kide = Tekst_Komorki(t_, i, k_.kide);
        const std::string knaz = Tekst_Komorki(t_, i, k_.knaz);
        const std::string ndok = Tekst_Komorki(t_, i, k_.ndok);
        const std::string data_jpk = Tekst_Komorki(t_, i, k_.dataJPK);
        // The messages for the row end with a blank because the frame appends the register and the
        // document numbers straight after them. Tekst leaves a missing element out, while Wymagany
        // still writes the date element, empty, so the two kinds of call are not interchangeable.
        if (sprzedaz) {
            r_.Tekst("NrKontrahenta", core::Usun_Kreski(kide), "Brak NIP-u Kontrahenta w Dzienniku ");
            r_.Tekst("NazwaKontrahenta", core::Zamien_Ampersand(knaz), "Brak Nazwy Nabywcy w Dzienniku ");
            r_.Tekst("DowodSprzedazy", ndok, "Brak Numeru Dokumentu w Dzienniku ");
            r_.Wymagany("DataWystawienia", Data_Komorki(t_, i, k_.ddok));
            r_.Tekst("DataSprzedazy", data_jpk, "Brak Daty Sprzedaży w Dzienniku ");
        } else {
            r_.Tekst("NrDostawcy", core::Usun_Kreski(kide), "Brak NIP-u Wystawcy w Dzienniku ");
            r_.Tekst("NazwaDostawcy", core::Zamien_Ampersand(knaz), "Brak Nazwy Dostawcy w Dzienniku ");
            r_.Tekst("DowodZakupu", ndok, "Brak Numery Dowodu Zakupu w Dzienniku ");
            r_.Wymagany("DataZakupu", Data_Komorki(t_, i, k_.ddok));
            r_.Tekst("DataWplywu", data_jpk, "Brak Daty Wpływy Faktury w Dzienniku ");
        }
    }

    void Oznaczenia(int i, const Wiersz_V7M& w, bool sprzedaz)
    {
        // The elements come out in the order of the code list, not in the order of the
        // description, so rearranging that list rearranges the file.
        const core::Drugi_Opis opis(text::trim(Tekst_Komorki(t_, i, k_.opisJPK)));
        for (const Kod_Oznaczenia& kod : kody_) {
            if (!opis.Ma_Oznaczenie(kod.kod))
                continue;
            // The flag for the current pass decides whether the code may be written here. A code
            // that belongs only to the other kind of row falls through to the check below.
            if (sprzedaz ? kod.sprzedaz : kod.zakup) {
                x_.leaf(Element_Oznaczenia(kod.kod), "1");
                // TerminPlatnosci must follow its marking directly, so it is written here and not
                // with the other data of the row.
                if (kod.kod == "KorektaPodstawy" && w_.termin_platnosci)
                    r_.Tekst("TerminPlatnosci", Tekst_Komorki(t_, i, k_.termin),
                             "Brak Terminu Płatności w Dzienniku ");
                continue;
            }
            // A document written in both passes carries the code on the row that can.
            const bool drugi = sprzedaz ? w.Zakup() && kod.zakup : w.Sprzedaz() && kod.sprzedaz;
            // Take a row written in both passes with a code meant for purchases only: the sales
            // pass stays silent, since the purchase pass writes the code. On a plain sales row the
            // same code gives an error line.
            if (!drugi)
                r_.Dopisz_Blad_JPK_VAT("Oznaczenie " + S(kod.kod) +
                                       (sprzedaz ? " nie dotyczy sprzedaży w Dzienniku " : " nie dotyczy zakupu w Dzienniku "));
        }
    }

    void Sprzedaz()
    {
        r_.Zeruj_Postep();
        int lp = 0;
        Money nalezny;
        for (int i = 0; i < t_.count(); ++i) {
            r_.Krok();
            const Wiersz_V7M w = Czytaj_Wiersz_V7M(t_, i, k_);
            // A row that is not a purchase passes even when all its sales amounts are 0. It then
            // gets a number and its opening elements but no K_ elements.
            if (!w.Sprzedaz())
                continue;
            // Sets the row named in error lines, so it has to come before the first element is
            // checked; Koniec_Wiersza clears it again.
            r_.Wiersz(t_.row(i));
            x_.start("SprzedazWiersz");
            x_.leaf("LpSprzedazy", std::to_string(++lp));
            Poczatek_Wiersza(i, true);
            // WE is stored with two letters and written as WEW. Document types other than these
            // three get no TypDokumentu.
            if (w.tdok == "RO" || w.tdok == "FP")
                x_.leaf("TypDokumentu", w.tdok);
            else if (w.tdok == "WE")
                x_.leaf("TypDokumentu", "WEW");
            Oznaczenia(i, w, true);
            for (std::size_t j = 0; j < Kwoty_Sprzedazy.size(); ++j) {
                const Kwota_Sprzedazy& k = Kwoty_Sprzedazy[j];
                const std::string e = "K_" + std::to_string(k.numer);
                // K_15 has para 16, so the pair K_15 and K_16 is written here from positions j and
                // j + 1. At K_16 para is 15, smaller than its own number, so neither branch runs
                // and nothing is written twice.
                if (k.para == 0)
                    r_.Kwota(e, w.sprzedaz[j]);
                else if (k.para > k.numer)  // the pair at its first element
                    r_.Para(e, w.sprzedaz[j], "K_" + std::to_string(k.para), w.sprzedaz[j + 1]);
                // The tax is summed at its own position, outside the choice above, so the second
                // element of a pair is counted although it was written earlier. An FP row shows
                // its amounts in the file but adds nothing to the control sum.
                if (k.podatek && !w.FP())
                    nalezny += w.sprzedaz[j];
            }
            x_.end();
            r_.Koniec_Wiersza();
        }
        x_.start("SprzedazCtrl");
        // An empty pass writes fixed zeros. The control stands in the file either way, and once
        // there are rows the sum is written even if it comes to 0.
        if (lp == 0) {
            x_.leaf("LiczbaWierszySprzedazy", "0");
            x_.leaf("PodatekNalezny", "0.00");
        } else {
            x_.leaf("LiczbaWierszySprzedazy", std::to_string(lp));
            r_.Suma_Kontrolna("PodatekNalezny", nalezny);
        }
        x_.end();
    }

    void Zakupy()
    {
        r_.Zeruj_Postep();
        int lp = 0;
        Money naliczony;
        for (int i = 0; i < t_.count(); ++i) {
            r_.Krok();
            const Wiersz_V7M w = Czytaj_Wiersz_V7M(t_, i, k_);
            if (!w.Zakup())
                continue;
            // A document that is also a sale comes here a second time, with its own number in this
            // pass and the purchase element names.
            r_.Wiersz(t_.row(i));
            x_.start("ZakupWiersz");
            x_.leaf("LpZakupu", std::to_string(++lp));
            Poczatek_Wiersza(i, false);
            if (w.tdok == "MK")
                x_.leaf("DokumentZakupu", "MK");
            else if (w.tdok == "WE")
                x_.leaf("DokumentZakupu", "WEW");
            else if (w.tdok == "VA")
                x_.leaf("DokumentZakupu", "VAT_RR");
            Oznaczenia(i, w, false);
            const bool i_rodzaj = w.rodzaj == "I";
            if (i_rodzaj || w.rodzaj == "Z") {
                // For kind Z with tvat1 100, tvat3 50, tvat2 23, tvat4 4 and tvat70 10, K_42 is
                // 150, K_43 is 27, K_45 is 10, and the control sum grows by 37.
                const Money netto = w.tvat1 + w.tvat3;
                const Money vat = w.tvat2 + w.tvat4;
                r_.Para(i_rodzaj ? "K_40" : "K_42", netto, i_rodzaj ? "K_41" : "K_43", vat);
                r_.Kwota(i_rodzaj ? "K_44" : "K_45", w.tvat70);
                naliczony += vat + w.tvat70;
            }
            x_.end();
            r_.Koniec_Wiersza();
        }
        x_.start("ZakupCtrl");
        if (lp == 0) {
            x_.leaf("LiczbaWierszyZakupow", "0");
            x_.leaf("PodatekNaliczony", "0.00");
        } else {
            x_.leaf("LiczbaWierszyZakupow", std::to_string(lp));
            r_.Suma_Kontrolna("PodatekNaliczony", naliczony);
        }
        x_.end();
    }

    const Wariant_V7M& w_;
    const Dane_JPK_VAT& d_;
    Ramka_JPK_VAT& r_;
    platform::xml::Writer& x_;
    const mt::Table& t_;
    // Needs the table in the constructor, where the columns are looked up for the three walks.
    const Kolumny_V7M k_;
    const std::vector<Kod_Oznaczenia>& kody_;
};

}  // namespace

std::string Komunikat_JPK_V7M(const Wariant_V7M& wariant, const Ramka_JPK_VAT& ramka)
{
    // The frame's message with the preview line names structure 4 on a line of its own; JPK_V7M (2)
    // names its own structure between two empty lines.
    std::string k = ramka.Komunikat_JPK_VAT(true);
    if (wariant.warfor == 5) {
        constexpr std::string_view nr4 = "\rStruktura nr 4\r";
        // The search depends on the exact wording built by Ramka_JPK_VAT::Komunikat_JPK_VAT. If
        // that text changes, nothing is found and the message keeps the frame's own wording.
        if (const auto p = k.find(nr4); p != std::string::npos)
            k.replace(p, nr4.size(), "\r\rStruktura nr 5 - JPK_V7M(2)\r\r");
    }
    return k;
}

void Tworz_JPK_V7M(const Wariant_V7M& wariant, const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka)
{
    Pisarz(wariant, dane, ramka).Pisz();
}

void Tworz_JPK_V7M2(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka)
{
    Tworz_JPK_V7M(Wariant_V7M2, dane, ramka);
}

void Tworz_JPK_V7M1(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka)
{
    Tworz_JPK_V7M(Wariant_V7M1, dane, ramka);
}

}  // namespace vat
