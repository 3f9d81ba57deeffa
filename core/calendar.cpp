/*
 * Applies a confirmed month either to the working month in the shared state or to the system month
 * in the database. The lock callback runs first, then the access level and the mode decide, and
 * only system mode reaches the two transactions and the caption refresh.
 */
#include "core/calendar.h"

#include "core/main_window.h"
#include "core/message_service.h"
#include "core/tform7.h"

#include <QApplication>

namespace core {

namespace db = platform::db;

Zmiana_Kalendarza::Zmiana_Kalendarza(db::Database& baza, Stan_Wspolny& stan, std::function<bool()> blokada,
                                     std::function<void()> odswiez_tytuly)
    : baza_(baza), stan_(stan), blokada_(std::move(blokada)), odswiez_tytuly_(std::move(odswiez_tytuly))
{
}

bool Zmiana_Kalendarza::Zmien_Miesiac(int m)
{
    // Called in both modes, though only system mode uses the answer: it re-reads the parameters
    // and resets the working month, so it must precede the comparison and assignments below.
    // Without a callback, system mode is refused.
    const bool inni = blokada_ ? blokada_() : true;
    if (inni && stan_.Kalendarz_Systemu) {
        Pokaz_Informacje(Komunikat_Blokady);
        return false;
    }
    stan_.Miesiac_Otwarty = false;
    // With system month 5, month 4 is earlier and month 5 is not.
    const bool przed_systemowym = m < stan_.Miesiac_Ksiegowy;
    if (!stan_.Kalendarz_Systemu) {
        // Looking back at a closed month is allowed; writing in it only with full rights.
        stan_.Miesiac_Otwarty = stan_.Poziom_Dostepu == 0 || !przed_systemowym;
        stan_.Miesiac_Roboczy = m;
        return true;
    }
    // Nothing is stored here, yet true closes the window, with Miesiac_Otwarty left false.
    if (stan_.Poziom_Dostepu != 0 && przed_systemowym) {
        Pokaz_Informacje(Komunikat_Cofania_Miesiaca);
        return true;
    }
    stan_.Miesiac_Otwarty = true;
    if (!Zapisz_Miesiac_Systemu(m))
        return false;
    stan_.Miesiac_Roboczy = stan_.Miesiac_Ksiegowy;
    if (odswiez_tytuly_)
        odswiez_tytuly_();
    return true;
}

bool Zmiana_Kalendarza::Zapisz_Miesiac_Systemu(int m)
{
    try {
        {
            db::Transaction tr(baza_);
            tr.execute("update FJ_BAZA set MIE = ? where LP = 1", {m});
            tr.commit();
        }
        db::Transaction tr(baza_);
        db::Cursor c = tr.query("select MIE from FJ_BAZA where LP = 1");
        // An update that matches no row raises no error, so a missing parameter row shows up only
        // here.
        if (!c.next())
            throw std::runtime_error("Brak wiersza parametrów FJ_BAZA");
        const int mie = int(c[0].integer_or(0));
        c.close();
        tr.commit();
        stan_.Miesiac_Ksiegowy = mie;
        return true;
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return false;
    }
}

void Odswiez_Tytuly_Z_Miesiacem()
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* glowne = qobject_cast<TForm1*>(w))
            glowne->Odswiez_Tytul();
        else if (auto* menu = qobject_cast<TForm7*>(w))
            menu->Odswiez_Tytul();
    }
}

}  // namespace core
