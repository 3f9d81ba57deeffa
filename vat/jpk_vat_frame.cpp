/*
 * Provides the surroundings in which a writer of a VAT JPK file runs: the error list, the output
 * file, the XML writer, the progress and the closing message. Uruchom opens them through Zacznij,
 * calls the writer, and commits the file only after the writer has finished without an exception.
 * Bytes travel from the XML writer through Pisz into zapis_, so zapis_ has to outlive xml_. During
 * a run the writer calls the element helpers, which leave out, fill in or report missing values,
 * and error lines carry the current row held in kontekst_.
 */
#include "vat/jpk_vat_frame.h"

#include "core/ini_file.h"
#include "core/jpk_error_list.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/text/text.h"

namespace vat {
namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// A failure whose message already names its file and the reason (the folder, the error list, the
// XML file's own writes); any other failure of a run is reported against the XML file.
class Blad_Pliku : public core::Blad {
public:
    using core::Blad::Blad;
};

// Turns a core::Blad from the wrapped call into Blad_Pliku with the same text, so that Uruchom
// shows it without a second file name. Exceptions of other types pass through unchanged.
template <class F>
auto Nazwany(F&& f)
{
    try {
        return f();
    } catch (const core::Blad& e) {
        throw Blad_Pliku(e.what());
    }
}

// Reads a number that may be stored as an integer or as Money. Money loses its fraction, so 1250
// hundredths give 12; a null or another type gives 0.
std::int64_t Liczba(const mt::RowRef& w, std::string_view kolumna)
{
    const mt::Value& v = w.value(kolumna);
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* m = std::get_if<Money>(&v))
        return m->hundredths() / 100;
    return 0;
}

// Removes the closing " ... !!!" so that a message can be set inside a longer one that ends the
// same way. Text without that ending comes back unchanged.
std::string Bez_Zakonczenia(std::string s)
{
    constexpr std::string_view koniec = " ... !!!";
    if (s.size() >= koniec.size() && s.compare(s.size() - koniec.size(), koniec.size(), koniec) == 0)
        s.erase(s.size() - koniec.size());
    return s;
}

}  // namespace

std::string Nazwa_Pliku_JPK_VAT(QDate dzien)
{
    return "JPK_VAT_" + dzien.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + ".XML";
}

void Dopisz_Blad_JPK_VAT(const fs::path& folder, std::string_view linia)
{
    core::Dopisz_Blad_Listy_JPK(folder / std::string(Plik_Bledow_JPK_VAT), linia);
}

// The parameters have been moved from by the time plik_ is built, so it uses the members folder_
// and chwila_, which must therefore be declared before it.
Ramka_JPK_VAT::Ramka_JPK_VAT(fs::path folder, QDateTime chwila)
    : folder_(std::move(folder)), chwila_(std::move(chwila)),
      plik_(folder_ / "JPK" / Nazwa_Pliku_JPK_VAT(chwila_.date())), lista_(folder_ / std::string(Plik_Bledow_JPK_VAT))
{
}

Ramka_JPK_VAT::~Ramka_JPK_VAT()
{
    // The XML writer flushes into the temporary file, which goes after it.
    xml_.reset();
    // Must come second: the flush of the XML writer still calls Pisz, which uses zapis_.
    zapis_.reset();
}

void Ramka_JPK_VAT::Zacznij(const std::vector<std::string>& ustalenia)
{
    // These steps run under Nazwany because their own messages already say which file or folder
    // failed.
    Nazwany([&] {
        jpk_ = core::Czytaj_JPK_Ini(folder_);
        core::Utworz_Folder_JPK(folder_ / "JPK");
        core::Zacznij_Liste_Bledow_JPK(lista_, Naglowek_Bledow_JPK_VAT);
        // The rebuild's findings right after the heading, which deleted the list of the last run.
        for (const std::string& u : ustalenia)
            vat::Dopisz_Blad_JPK_VAT(folder_, u);
        zapis_ = std::make_unique<core::Zapis_Atomowy>(plik_);
    });
    // The callback captures this, so the frame must stay at its address while the writer exists.
    xml_ = std::make_unique<platform::xml::Writer>([this](std::string_view b) { Pisz(b); });
    // A default without the preview line, valid unless the writer sets a message of its own.
    komunikat_konca_ = Komunikat_JPK_VAT(false);
    kontekst_.clear();
}

void Ramka_JPK_VAT::Pisz(std::string_view bajty)
{
    Nazwany([&] { zapis_->Pisz(bajty); });
}

// Returns true only when the file is committed. On failure it drops the XML writer and then the
// uncommitted output, shows one message and returns false; the error list keeps the lines written
// so far.
bool Ramka_JPK_VAT::Uruchom(const Pisarz_JPK_VAT& pisarz, mt::Table& tabela, int miesiac,
                            const core::Stan_Wspolny& stan, const std::vector<std::string>& ustalenia,
                            const std::optional<Wybor_Deklaracji>& deklaracja)
{
    try {
        Zacznij(ustalenia);
        // The firm's data come from CHAR columns: their blank padding is dropped here once.
        Dane_JPK_VAT dane{tabela,
                          miesiac,
                          jpk_,
                          text::trim_right(stan.nip.str()),
                          text::trim_right(stan.nzwpe1.str()),
                          text::trim_right(stan.nzwpe2.str()),
                          text::trim_right(stan.regon.str()),
                          stan.Rok_Ksiegowy,
                          chwila_,
                          deklaracja};
        tabela.first();
        pisarz(dane, *this);
        // Finishing and destroying the XML writer pushes its last bytes into zapis_. Committing
        // before that would leave the end of the document out.
        xml_->finish();
        xml_.reset();
        Nazwany([&] { zapis_->Zatwierdz(); });
        zapis_.reset();
    } catch (const Blad_Pliku& e) {
        xml_.reset();
        zapis_.reset();
        core::Pokaz_Blad(e.what());
        return false;
    } catch (const std::exception& e) {
        xml_.reset();
        zapis_.reset();
        // A cause such as "X ... !!!" appears after the path of the file as "X", followed by a
        // single closing mark.
        core::Pokaz_Blad("Nie można zapisać pliku " +
                         plik_.string() + ": " + Bez_Zakonczenia(e.what()) + " ... !!!");
        return false;
    }
    tabela.first();
    if (Postep)
        Postep(100);
    // The sound is left out when Obro holds T in either case; the message is shown regardless.
    if (text::upper(text::trim(stan.Obro.str())) != "T")
        core::Odtworz_Dzwiek("notify.wav");
    core::Pokaz_Informacje(komunikat_konca_);
    return true;
}

platform::xml::Writer& Ramka_JPK_VAT::Xml()
{
    if (!xml_)
        throw core::Blad("Plik JPK_VAT nie jest otwarty ... !!!");
    return *xml_;
}

// The context is joined on without a separator, so a message meant for a row has to end with a
// blank.
void Ramka_JPK_VAT::Dopisz_Blad_JPK_VAT(std::string_view komunikat)
{
    const std::string linia = kontekst_.empty() ? std::string(komunikat) : std::string(komunikat) + kontekst_;
    Nazwany([&] { core::Dopisz_Blad_Listy_JPK(lista_, linia); });
}

// Builds the row's label from trej, tnum and tpoz: "ZK", 12 and 3 give "ZK 12/3".
void Ramka_JPK_VAT::Wiersz(const mt::RowRef& wiersz)
{
    kontekst_ = text::trim(wiersz.text("trej")) + " " + std::to_string(Liczba(wiersz, "tnum")) + "/" +
                std::to_string(Liczba(wiersz, "tpoz"));
}

void Ramka_JPK_VAT::Koniec_Wiersza()
{
    kontekst_.clear();
}

// For elements that may be absent: an empty or blank value adds the given message to the error
// list and writes no element.
void Ramka_JPK_VAT::Tekst(std::string_view element, std::string_view wartosc, std::string_view komunikat)
{
    const std::string t = text::trim(wartosc);
    if (t.empty()) {
        Dopisz_Blad_JPK_VAT(komunikat);
        return;
    }
    Xml().leaf(element, t);
}

// For elements that must be present: a missing value is reported, yet the element is still
// written, empty. The wording depends on whether a row is open, so header fields are reported
// against the unit's data.
void Ramka_JPK_VAT::Wymagany(std::string_view element, std::string_view wartosc)
{
    const std::string t = text::trim(wartosc);
    if (t.empty()) {
        const std::string poczatek = "Brak wartości pola " + std::string(element);
        if (kontekst_.empty())
            Dopisz_Blad_JPK_VAT(poczatek + " w danych jednostki");
        else
            Dopisz_Blad_JPK_VAT(poczatek + " w Dzienniku ");
    }
    Xml().leaf(element, t);
}

// A zero amount writes nothing and is not an error.
void Ramka_JPK_VAT::Kwota(std::string_view element, Money kwota)
{
    if (kwota != Money())
        Xml().leaf(element, core::Liczba_Z_Kropka(kwota));
}

void Ramka_JPK_VAT::Para(std::string_view element1, Money kwota1, std::string_view element2, Money kwota2,
                         std::string_view zero)
{
    // The pair stands or falls together: 100 and 0 write both elements, the second with the text
    // in zero, while 0 and 0 write neither.
    if (kwota1 == Money() && kwota2 == Money())
        return;
    auto pisz = [&](std::string_view element, Money kwota) {
        Xml().leaf(element, kwota == Money() ? std::string(zero) : core::Liczba_Z_Kropka(kwota));
    };
    pisz(element1, kwota1);
    pisz(element2, kwota2);
}

// Unlike Kwota, this writes the element for a zero sum too.
void Ramka_JPK_VAT::Suma_Kontrolna(std::string_view element, Money suma)
{
    Xml().leaf(element, core::Liczba_Z_Kropka(suma));
}

// Called before each walk over the table, so the bar starts again from 0 instead of running on
// from the last walk.
void Ramka_JPK_VAT::Zeruj_Postep()
{
    licznik_.reset();
    if (Postep)
        Postep(0);
}

void Ramka_JPK_VAT::Krok()
{
    // The counter moves only when somebody listens.
    if (Postep)
        Postep(licznik_.step());
}

std::string Ramka_JPK_VAT::Komunikat_JPK_VAT(bool z_podgladem) const
{
    std::string katalog = folder_.string();
    // Drops closing slashes so that the path is not shown with a double one: "/fk/" is shown as
    // "/fk/JPK/". The size check keeps at least one character.
    while (katalog.size() > 1 && katalog.back() == '/')
        katalog.pop_back();
    // Komunikat_JPK_V7M searches this text for the line with the structure number, including the
    // \r on both sides, so a change here has to be made there too.
    std::string k = "Uwaga, w katalogu programu księgowego : [" + katalog + "/JPK/" + "]\rpowstał plik typu JPK o nazwie :\r[" +
                    Nazwa_Pliku_JPK_VAT(chwila_.date()) + "]\rStruktura nr 4\r" +
                    "zaznacz pole [Pokaż błędy JPK_VAT], celem zobaczenia błędów";
    if (z_podgladem)
        k += "\r\rnaciśnij przycisk [Podgląd JPK_VAT], celem zobaczenia zawartości pliku JPK_VAT";
    return k;
}

}  // namespace vat
