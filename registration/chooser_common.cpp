/*
 * Small helpers shared by windows: month captions, sounds, the warning for missing data, and a
 * proxy model that restyles chosen columns. The proxy changes only fonts and backgrounds and
 * passes other roles on to its source model.
 */
#include "registration/chooser_common.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QApplication>

namespace registration {

std::string Miesiac_I_Rok(const core::Stan_Wspolny& stan)
{
    // The century is fixed as "20" and the year adds two digits, so a Rok_Ksiegowy of 24 reads as
    // 2024.
    return core::Nazwa_Miesiaca(stan.Miesiac_Roboczy) + " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

std::string Etykieta_Miesiaca(const core::Stan_Wspolny& stan)
{
    return "za miesiąc  " + Miesiac_I_Rok(stan);
}

void Dzwiek_Wyboru(const core::Stan_Wspolny& stan, const char* plik)
{
    // Obro equal to "T" or "t" silences the sound; Brak_Danych still shows its warning then.
    if (platform::text::upper(stan.Obro.str()) != "T")
        core::Odtworz_Dzwiek(plik);
}

void Brak_Danych(const core::Stan_Wspolny& stan)
{
    Dzwiek_Wyboru(stan, "mail.wav");
    core::Pokaz_Ostrzezenie(Komunikat_Brak_Danych);
}

Wyglad_Siatki::Wyglad_Siatki(std::set<int> kwoty, std::set<int> numery, QObject* rodzic)
    : QIdentityProxyModel(rodzic), kwoty_(std::move(kwoty)), numery_(std::move(numery))
{
}

QVariant Wyglad_Siatki::data(const QModelIndex& i, int rola) const
{
    // The sets hold column numbers, so whole columns are styled. A column in both sets gets
    // yellow, because kwoty_ is tested first.
    const bool kwota = kwoty_.count(i.column()) > 0;
    const bool numer = numery_.count(i.column()) > 0;
    if (rola == Qt::FontRole && kwota) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (rola == Qt::BackgroundRole && kwota)
        return QBrush(QColor(Qt::yellow));
    if (rola == Qt::BackgroundRole && numer)
        return QApplication::palette().brush(QPalette::ToolTipBase);
    return QIdentityProxyModel::data(i, rola);
}

}  // namespace registration
