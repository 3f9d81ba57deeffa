/*
 * Turns a computed worksheet into the declaration's XML text and saves it in the VAT7 subfolder.
 * Tworz_VAT7::Zapisz drives the work: it gathers a Dane_VAT7 from the shared state, the JPK
 * settings and the worksheet's table, and Tresc_VAT7 builds the whole text in memory from it. The
 * folder and the file are touched only after that, so an error while gathering or building leaves
 * the disk as it was.
 */
#include "vat/vat7_file.h"

#include "core/ini_file.h"
#include "core/jpk_error_list.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "platform/xml/xml_writer.h"

#include <utility>

namespace vat {
namespace {

namespace fs = std::filesystem;
namespace text = platform::text;

// The positions of the file: a net amount's element and, of a pair, the VAT amount's element,
// both written when the row's net amount is not 0.
struct Pozycja_Pliku {
    const char* netto;
    const char* vat;  // nullptr: no VAT element
    // The worksheet row whose net and VAT amounts are taken.
    int lp;
};
// Elements are written in this order, not by row number: the additional sales rows 53 to 56 come
// before the purchase rows 18 and 20.
constexpr Pozycja_Pliku Pozycje[] = {
    {"P_10", nullptr, 28}, {"P_22", nullptr, 29}, {"P_13", nullptr, 30}, {"P_17", "P_18", 31},
    {"P_19", "P_20", 32},  {"P_15", "P_16", 33},  {"P_31", nullptr, 53}, {"P_29", "P_30", 54},
    {"P_34", "P_35", 55},  {"P_23", "P_24", 56},  {"P_43", "P_44", 18},  {"P_45", "P_46", 20},
};

}  // namespace

std::string Nazwa_Pliku_VAT7(QDate dzien)
{
    return "VAT7_" + dzien.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + ".XML";
}

std::string Tresc_VAT7(const Dane_VAT7& d)
{
    // Declared before the writer, whose callback appends to it by reference.
    std::string bajty;
    platform::xml::Writer w([&bajty](std::string_view b) { bajty.append(b); });
    const Kwoty_VAT7& k = d.kwoty;
    w.declaration();
    w.start("Deklaracja", {{"xmlns", std::string(Przestrzen_VAT7)}, {"xmlns:etd", std::string(Przestrzen_ETD_VAT7)}});
    w.start("Naglowek");
    w.leaf("KodFormularza", "VAT-7",
           {{"kodPodatku", "VAT"}, {"kodSystemowy", "VAT-7 (18)"}, {"rodzajZobowiazania", "Z"}, {"wersjaSchemy", "1-1E"}});
    w.leaf("WariantFormularza", "18");
    w.leaf("CelZlozenia", "1", {{"poz", "P_7"}});
    // The year is kept as two digits: 18 gives 2018.
    w.leaf("Rok", "20" + core::Dwie_Cyfry(d.rok));
    w.leaf("Miesiac", std::to_string(d.miesiac));
    const std::string kodurz = text::trim(d.jpk.kodurz);
    // A blank office code leaves the element out; Zapisz warns about it but still writes the file.
    if (!kodurz.empty())
        w.leaf("KodUrzedu", kodurz);
    w.end();
    w.start("Podmiot1", {{"rola", "Podatnik"}});
    w.start("etd:OsobaNiefizyczna");
    w.leaf("etd:NIP", core::Usun_Kreski(d.nip));
    w.leaf("etd:PelnaNazwa", text::trim(d.nzwpe1) + " " + text::trim(d.nzwpe2));
    // The shared definitions refuse an empty REGON (9 or 14 digits); a unit without one leaves
    // the element out, which they allow.
    const std::string regon = text::trim(d.regon);
    if (!regon.empty())
        w.leaf("etd:REGON", regon);
    w.end();
    w.end();
    w.start("PozycjeSzczegolowe");
    for (const Pozycja_Pliku& p : Pozycje) {
        if (k.P(p.lp).is_zero())
            continue;
        w.leaf(p.netto, core::Liczba_Z_Kropka(k.P(p.lp)));
        // Once the net amount is not 0, the VAT element is written even when the VAT itself is 0.
        if (p.vat)
            w.leaf(p.vat, core::Liczba_Z_Kropka(k.V(p.lp)));
    }
    // Rows 58 and 59 carry a VAT amount without a net one, so the loop above, which tests the net
    // amount, cannot serve them.
    if (!k.V(58).is_zero())
        w.leaf("P_47", core::Liczba_Z_Kropka(k.V(58)));
    if (!k.V(59).is_zero())
        w.leaf("P_48", core::Liczba_Z_Kropka(k.V(59)));
    w.leaf("P_76", d.dzien.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    w.end();
    w.leaf("Pouczenia", "1");
    w.end();
    w.finish();
    return bajty;
}

Tworz_VAT7::Tworz_VAT7(const core::Stan_Wspolny& stan, fs::path folder) : stan_(stan), folder_(std::move(folder))
{
    // The default is the system date; a caller can put another function here before calling
    // Zapisz.
    Dzisiaj = [] { return QDate::currentDate(); };
}

bool Tworz_VAT7::Zapisz(const Arkusz_VAT7& arkusz)
{
    // A declaration of a month nobody computed would say the month had no sales and no
    // purchases: it is refused instead.
    if (!arkusz.Miesiac_Obliczony()) {
        core::Pokaz_Ostrzezenie(Komunikat_Nieprzeliczonej_VAT7);
        return false;
    }
    // Asked once, so the file's name and P_76 carry the same day even around midnight.
    const QDate dzien = Dzisiaj();
    const std::string nazwa = Nazwa_Pliku_VAT7(dzien);
    const fs::path folder_vat = folder_ / "VAT7";
    // Set before the write, so after a failed write Plik() names the file that was attempted.
    plik_ = folder_vat / nazwa;
    try {
        Dane_VAT7 d;
        d.jpk = core::Czytaj_JPK_Ini(folder_);
        d.nip = stan_.nip.str();
        d.nzwpe1 = stan_.nzwpe1.str();
        d.nzwpe2 = stan_.nzwpe2.str();
        d.regon = stan_.regon.str();
        d.rok = stan_.Rok_Ksiegowy;
        // Has a value here, since a worksheet without a month was refused at the top.
        d.miesiac = *arkusz.Miesiac_Obliczony();
        // Amounts come from the table as it stands now, with what was typed since the last
        // computation.
        d.kwoty = Kwoty_Z_Tabeli(arkusz.Tabela());
        d.dzien = dzien;
        const std::string bajty = Tresc_VAT7(d);
        if (text::trim(d.jpk.kodurz).empty())
            core::Pokaz_Ostrzezenie(Komunikat_Brak_Kodu_Urzedu_VAT7);
        core::Utworz_Folder_JPK(folder_vat);
        core::Zapisz_Plik_Atomowo(plik_, bajty);
    } catch (const std::exception& e) {
        // Errors from gathering, building and writing all end here: they are shown and reported as
        // false, not passed on.
        core::Pokaz_Blad(e.what());
        return false;
    }
    // The sound is left out when Obro is "T", in either case and with blanks around it ignored.
    if (text::upper(text::trim(stan_.Obro.str())) != "T")
        core::Odtworz_Dzwiek("notify.wav");
    std::string katalog = fs::absolute(folder_).lexically_normal().string();
    // A trailing slash is removed because the message adds "/VAT7/" itself: "/opt/fk/" is shown as
    // [/opt/fk/VAT7/].
    while (katalog.size() > 1 && katalog.back() == '/')
        katalog.pop_back();
    core::Pokaz_Informacje("Uwaga, w katalogu programu księgowego : [" + katalog + "/VAT7/]\r" +
                           "powstał plik typu XML o nazwie :\r[" + nazwa + "]\r" +
                           "Możesz go zaimportować do aktywnego formularza Kalvoria [VAT-7(17)_v1-0E_2017.pdf], do "
                           "pobrania na stronie Kalvoria\r" +
                           "Wcześniej zainstaluj w komputerze wtyczkę E-Quandel [e-Quandel-wtyczka.exe], do pobrania "
                           "na stronie Kalvoria");
    return true;
}

}  // namespace vat
