// Qt's Polish translation.
#include "core/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace core {

QTranslator* Wczytaj_Tlumaczenia_Qt(QObject* wlasciciel)
{
    auto* t = new QTranslator(wlasciciel);
    // qt_pl holds qtbase_pl and the other modules' files of the same language.
    if (t->load("qt_pl", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        t->load("qtbase_pl", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        return t;
    }
    delete t;
    return nullptr;
}

}  // namespace core
