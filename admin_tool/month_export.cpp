#include "admin_tool/month_export.h"

#include "core/exchange_records.h"
#include "core/routines.h"
#include "platform/db/db.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"

#include <QDate>

#include <memory>
#include <optional>

namespace admin_tool {

namespace fs = std::filesystem;
namespace db = platform::db;
using core::Rekord;
using core::Rodzaj_Pola;
using core::Uklad;

namespace {

// The entry file raises every document number by this much: the receiving database tells an
// entry whose document it has not renumbered by it.
constexpr std::int64_t Przesuniecie_NUMEWI = 100000;

// One file of the export: its layout, its query, and the fields that do not come straight from
// the column of their name.
struct Zrodlo {
    Uklad uklad;
    fs::path plik;
    std::string zapytanie;
    // Fields filled by `dopelnij` rather than from a column of their name.
    std::vector<std::string_view> wlasne;
    std::function<void(Rekord&, const db::Cursor&)> dopelnij;
};

// The value of a column for a field of the layout: null stays null (blanks in the file), a text
// goes as read (CHAR values blank-padded), numbers, amounts and dates by their kind.
core::Wartosc_Pola Wartosc(const core::Pole_Rekordu& pole, const db::Field& f)
{
    if (f.is_null())
        return std::monostate{};
    switch (pole.rodzaj) {
    case Rodzaj_Pola::Tekst:
        return f.text();
    case Rodzaj_Pola::Liczba:
        return f.integer();
    case Rodzaj_Pola::Kwota:
        return f.money();
    case Rodzaj_Pola::Data_RMD:
    case Rodzaj_Pola::Data_MDR:
        return f.date();
    }
    return std::monostate{};
}

// Streams one query's rows as records, with the display of its file.
class Strumien {
public:
    Strumien(const Zrodlo& z, std::size_t indeks, db::Transaction& tr, Postep_Operacji& postep,
             const std::function<void(std::size_t)>& po_zapytaniu)
        : z_(z), indeks_(indeks), tr_(tr), postep_(postep), po_zapytaniu_(po_zapytaniu),
          uklad_(core::Uklad_Pliku(z.uklad))
    {
    }

    bool operator()(Rekord& r)
    {
        if (!kursor_)
            Otworz();
        if (!kursor_->next()) {
            kursor_->close();
            postep_.Postep(100);
            // The first file's path stays shown until the second file starts.
            if (indeks_ > 0)
                postep_.Status("");
            return false;
        }
        for (const auto& [pole, kolumna] : mapa_)
            r.Ustaw_Indeks(pole, Wartosc(uklad_.pola[pole], (*kursor_)[kolumna]));
        if (z_.dopelnij)
            z_.dopelnij(r, *kursor_);
        postep_.Postep(licznik_.step());
        return true;
    }

private:
    void Otworz()
    {
        postep_.Status("tworzenie pliku " + z_.plik.string());
        kursor_.emplace(tr_.query(z_.zapytanie));
        // Columns found once by name; a field without its column (and not filled otherwise) means
        // a table of another shape, which is refused rather than written as blanks.
        for (std::size_t i = 0; i < uklad_.pola.size(); ++i) {
            const auto& pole = uklad_.pola[i];
            bool wlasne = false;
            for (auto w : z_.wlasne)
                wlasne = wlasne || w == pole.nazwa;
            if (wlasne)
                continue;
            int kolumna = -1;
            for (int k = 0; k < kursor_->column_count() && kolumna < 0; ++k)
                if (platform::text::equal_ignoring_case(kursor_->column_name(k), pole.kolumna))
                    kolumna = k;
            if (kolumna < 0)
                throw core::Blad("Brak kolumny " + std::string(pole.kolumna) + " w wyniku zapytania \"" +
                                 z_.zapytanie + "\" ... !!!");
            mapa_.emplace_back(i, kolumna);
        }
        if (po_zapytaniu_)
            po_zapytaniu_(indeks_);
        postep_.Postep(0);
    }

    const Zrodlo& z_;
    std::size_t indeks_;
    db::Transaction& tr_;
    Postep_Operacji& postep_;
    const std::function<void(std::size_t)>& po_zapytaniu_;
    const core::Uklad_Rekordu& uklad_;
    std::optional<db::Cursor> kursor_;
    std::vector<std::pair<std::size_t, int>> mapa_;
    platform::os::Progress_Counter licznik_;
};

}  // namespace

Eksport_Miesiaca::Eksport_Miesiaca(fs::path folder, int miesiac, int rok)
    : folder_(std::move(folder)), miesiac_(miesiac), rok_(rok)
{
    // The file names refuse a month outside 1..12, before anything is read.
    pliki_ = {core::Sciezka_EXD(miesiac_, folder_), core::Sciezka_EXZ(miesiac_, folder_), core::Sciezka_ROZR(folder_),
              core::Sciezka_BO(folder_), core::Sciezka_ZPLK(folder_)};
}

void Eksport_Miesiaca::Wykonaj(db::Transaction& tr, Postep_Operacji& postep) const
{
    const int m = miesiac_;
    const QDate koniec_roku(rok_, 12, 31);
    const std::vector<Zrodlo> zrodla = {
        {Uklad::EXD, pliki_[0], "select * from " + core::Tabela_DOK(m) + " order by NUMEWI", {"NUMEWI", "NUMEWI2"},
         [](Rekord& r, const db::Cursor& k) {
             // The receiving database numbers the document itself; its number here links the
             // entries to it.
             r.Ustaw("NUMEWI", std::int64_t(0));
             r.Ustaw("NUMEWI2", k["NUMEWI"].integer());
         }},
        {Uklad::EXZ, pliki_[1], "select * from " + core::Tabela_ZAP(m) + " order by NUMEWI,NUMPOZ,STRONA",
         {"NUMEWI", "NUMEWI2"},
         [](Rekord& r, const db::Cursor& k) {
             const std::int64_t numewi = k["NUMEWI"].integer();
             r.Ustaw("NUMEWI", numewi + Przesuniecie_NUMEWI);
             r.Ustaw("NUMEWI2", numewi);
         }},
        {Uklad::ROZR, pliki_[2], "select * from FJ_ROZR order by KONTO", {}, {}},
        {Uklad::BO, pliki_[3], "select * from FJ_BIL order by NUMZAP", {"TERDAT"},
         [koniec_roku](Rekord& r, const db::Cursor& k) {
             const db::Field f = k["TERDAT"];
             r.Ustaw("TERDAT", f.is_null() ? koniec_roku : f.date());
         }},
        {Uklad::ZPLK, pliki_[4], "select * from FJ_ZPLK order by KONTO", {}, {}},
    };

    std::vector<std::unique_ptr<Strumien>> strumienie;
    std::vector<core::Plik_Wymiany> pliki;
    for (std::size_t i = 0; i < zrodla.size(); ++i) {
        auto* s = strumienie.emplace_back(std::make_unique<Strumien>(zrodla[i], i, tr, postep, Po_Zapytaniu)).get();
        pliki.push_back({&core::Uklad_Pliku(zrodla[i].uklad), zrodla[i].plik, [s](Rekord& r) { return (*s)(r); }});
    }
    core::Zapisz_Plik_Wymiany(pliki);
}

std::string Eksport_Miesiaca::Komunikat_Konca(int miesiac, std::string_view rok, const std::vector<fs::path>& pliki)
{
    std::string k = "Export Danych za  [" + platform::text::trim(core::Nazwa_Miesiaca(miesiac)) + " " +
                    platform::text::trim(rok) + "]  zakończony pomyślnie ....\r" +
                    "wyeksportowane pliki znajdują się w katalogu :\r\r";
    for (std::size_t i = 0; i < pliki.size(); ++i) {
        if (i > 0)
            k += "\r";
        k += pliki[i].string();
    }
    return k;
}

}  // namespace admin_tool
