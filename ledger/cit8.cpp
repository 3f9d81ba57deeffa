/*
 * Turns the positions of a computed statement into a CIT-8 declaration in XML and saves it in the
 * CIT folder. Tworz_CIT8::Zapisz gathers the taxpayer's data from the settings and the shared
 * state, and Tresc_CIT8 builds the whole text in memory once Odmowa_CIT8 has found no position
 * that collides with a fixed answer. Only then are the folder and the file dealt with, so a
 * refused declaration touches neither. Failures are shown as messages and returned as false.
 */
#include "ledger/cit8.h"

#include "core/ini_file.h"
#include "core/jpk_error_list.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "platform/xml/xml_writer.h"

#include <utility>

namespace ledger {
namespace {

namespace fs = std::filesystem;
namespace text = platform::text;

// These are the fields Tresc_CIT8 writes with fixed values. The range has to stay in step with the
// table there, or a field could appear twice.
bool Pole_Stale(std::int64_t lp, bool zalacznik) { return (lp >= 19 && lp <= 29) || (zalacznik && lp == 32); }

}  // namespace

std::string Nazwa_Pliku_CIT8(QDate dzien)
{
    return "CIT8_" + dzien.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + ".XML";
}

std::optional<std::string> Odmowa_CIT8(const Dane_CIT8& d)
{
    // Stops at the first clash. Amounts of 0 pass because they aren't written: position 24 with
    // 150.00 is refused, with 0.00 it is not. Without the attachment, position 32 may carry an
    // amount of its own.
    for (const Pozycja_CIT8& p : d.pozycje)
        if (!p.kwota.is_zero() && Pole_Stale(p.lp, d.zalacznik))
            return "Pozycja " + std::to_string(p.lp) + " zestawienia powtarza stałe pole P_" + std::to_string(p.lp) +
                   " deklaracji CIT-8, zmień numer pozycji ... !!!";
    return std::nullopt;
}

std::string Tresc_CIT8(const Dane_CIT8& d)
{
    // Checked before the first byte is produced, so a refused declaration yields an exception and
    // no partial text.
    if (const auto odmowa = Odmowa_CIT8(d))
        throw core::Blad(*odmowa);
    std::string bajty;
    // The writer hands its output to the lambda, which appends to bajty by reference; bajty is
    // declared first and so outlives the writer.
    platform::xml::Writer w([&bajty](std::string_view b) { bajty.append(b); });
    // The year comes as two digits: 23 becomes "2023", and the period runs from 2023-01-01 to
    // 2023-12-31.
    const std::string rok = "20" + core::Dwie_Cyfry(d.rok);
    w.declaration();
    w.start("Deklaracja", {{"xmlns", std::string(Przestrzen_CIT8)}});
    w.start("Naglowek");
    w.leaf("KodFormularza", "CIT-8",
           {{"kodSystemowy", "CIT-8 (26)"}, {"kodPodatku", "CIT"}, {"rodzajZobowiazania", "Z"}, {"wersjaSchemy", "1-0E"}});
    w.leaf("WariantFormularza", "26");
    w.leaf("CelZlozenia", "1", {{"poz", "P_7"}});
    w.leaf("OkresOd", rok + "-01-01", {{"poz", "P_4"}});
    w.leaf("OkresDo", rok + "-12-31", {{"poz", "P_5"}});
    const std::string kodurz = text::trim(d.jpk.kodurz);
    // A missing office code drops the element instead of writing an empty one; Zapisz warns about
    // it but still goes on to save.
    if (!kodurz.empty())
        w.leaf("KodUrzedu", kodurz);
    w.end();
    w.start("Podmiot1", {{"rola", "Podatnik"}});
    w.start("OsobaNiefizyczna");
    w.leaf("NIP", core::Usun_Kreski(d.nip));
    w.leaf("PelnaNazwa", text::trim(d.nzwpe1) + " " + text::trim(d.nzwpe2));
    w.end();
    w.start("AdresSiedziby", {{"rodzajAdresu", "RAD"}});
    w.start("etd:AdresPol", {{"xmlns:etd", std::string(Przestrzen_ETD)}});
    w.leaf("etd:KodKraju", "PL");
    w.leaf("etd:Wojewodztwo", text::trim(d.jpk.wojewo));
    w.leaf("etd:Powiat", text::trim(d.jpk.powiat));
    w.leaf("etd:Gmina", text::trim(d.jpk.gmina));
    // The shared definitions refuse an empty street; a place without streets leaves it out.
    const std::string ulica = text::trim(d.jpk.ulica);
    if (!ulica.empty())
        w.leaf("etd:Ulica", ulica);
    w.leaf("etd:NrDomu", d.jpk.nrdomu);
    w.leaf("etd:Miejscowosc", text::trim(d.jpk.miejsc));
    w.leaf("etd:KodPocztowy", text::cut(d.jpk.kodpocz, 6));
    w.leaf("etd:Poczta", text::trim(d.jpk.poczta));
    // These three calls close etd:AdresPol, AdresSiedziby and Podmiot1, innermost first. Each end
    // must pair with its start, or the elements after it land at the wrong level.
    w.end();
    w.end();
    w.end();
    w.start("PozycjeSzczegolowe");
    static const std::pair<const char*, const char*> stale[] = {
        {"P_19", "2"}, {"P_20", "0.00"}, {"P_21", "2"}, {"P_22", "0.00"}, {"P_23", "0.00"}, {"P_24", "3"},
        {"P_25", "2"}, {"P_26", "2"},    {"P_27", "2"}, {"P_28", "2"},    {"P_29", "2"}};
    for (const auto& [pole, wartosc] : stale)
        w.leaf(pole, wartosc);
    if (d.zalacznik)
        w.leaf("P_32", "1");
    // Nothing is sorted here, so the fields follow the order of pozycje. Zero amounts are left out
    // rather than written as 0.00.
    for (const Pozycja_CIT8& p : d.pozycje)
        if (p.lp < 500 && !p.kwota.is_zero())
            w.leaf("P_" + std::to_string(p.lp), core::Liczba_Z_Kropka(p.kwota));
    w.end();
    w.leaf("Pouczenia", "1");
    if (d.zalacznik) {
        w.start("Zalaczniki");
        w.start("cz8o:Zalacznik_CIT-8_O", {{"xmlns:cz8o", std::string(Przestrzen_CIT8O)}});
        w.start("cz8o:Naglowek");
        w.leaf("cz8o:KodFormularza", "CIT-8/O", {{"kodSystemowy", "CIT8/O (13)"}, {"wersjaSchemy", "1-0E"}});
        w.leaf("cz8o:WariantFormularza", "13");
        w.empty("cz8o:OkresOd", {{"poz", "P_4"}});
        w.empty("cz8o:OkresDo", {{"poz", "P_5"}});
        w.end();
        w.start("cz8o:PozycjeSzczegolowe");
        // The offset of 500 is taken off again for the attachment: position 540 becomes cz8o:P_40.
        for (const Pozycja_CIT8& p : d.pozycje)
            if (p.lp > 500 && !p.kwota.is_zero())
                w.leaf("cz8o:P_" + std::to_string(p.lp - 500), core::Liczba_Z_Kropka(p.kwota));
        w.end();
        w.end();
        w.end();
    } else {
        // The element is present even without an attachment; positions above 500 are then not
        // written.
        w.empty("Zalaczniki");
    }
    w.end();
    w.finish();
    return bajty;
}

Tworz_CIT8::Tworz_CIT8(const core::Stan_Wspolny& stan, fs::path folder) : stan_(stan), folder_(std::move(folder))
{
    // The date source is a public function object, so a caller can replace it before Zapisz, for
    // instance with a fixed day.
    Dzisiaj = [] { return QDate::currentDate(); };
}

bool Tworz_CIT8::Zapisz(const std::vector<Pozycja_CIT8>& pozycje, bool zalacznik)
{
    // The date is asked for once, so the path and the closing message name the same file even
    // around midnight.
    const std::string nazwa = Nazwa_Pliku_CIT8(Dzisiaj());
    const fs::path folder_cit = folder_ / "CIT";
    // Set before anything is tried, so Plik() gives this path after a failed call as well.
    plik_ = folder_cit / nazwa;
    try {
        Dane_CIT8 d;
        d.jpk = core::Czytaj_JPK_Ini(folder_);
        d.nip = stan_.nip.str();
        d.nzwpe1 = stan_.nzwpe1.str();
        d.nzwpe2 = stan_.nzwpe2.str();
        d.rok = stan_.Rok_Ksiegowy;
        d.pozycje = pozycje;
        d.zalacznik = zalacznik;
        const std::string bajty = Tresc_CIT8(d);
        // Placed after Tresc_CIT8, so a refused declaration shows only its error and not this
        // warning too.
        if (text::trim(d.jpk.kodurz).empty())
            core::Pokaz_Ostrzezenie(Komunikat_Brak_Kodu_Urzedu);
        core::Utworz_Folder_JPK(folder_cit);
        core::Zapisz_Plik_Atomowo(plik_, bajty);
    } catch (const core::Blad& e) {
        core::Pokaz_Blad(e.what());
        return false;
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return false;
    }
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    std::string katalog = fs::absolute(folder_).lexically_normal().string();
    // Trailing slashes go, so that the message shows just one before CIT: "/opt/fk/" gives
    // [/opt/fk/CIT/].
    while (katalog.size() > 1 && katalog.back() == '/')
        katalog.pop_back();
    core::Pokaz_Informacje("Uwaga, w katalogu programu księgowego : [" + katalog + "/CIT/]\r" +
                           "powstał plik typu XML o nazwie :\r[" + nazwa + "]\r" +
                           "Możesz go zaimportować do aktywnego formularza Kalvoria [CIT-8(26).PDF], do pobrania na "
                           "stronie Kalvoria\r" +
                           "Wcześniej zainstaluj w komputerze wtyczkę E-Quandel [e-Quandel-wtyczka.exe], do pobrania "
                           "na stronie Kalvoria");
    return true;
}

}  // namespace ledger
