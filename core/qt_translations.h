#pragma once
// The Polish texts of Qt's own dialogs and buttons: "Tak", "Nie", "Anuluj" in the message boxes,
// the print and file dialogs in Polish. Qt ships them as its translation files (Debian's package
// qt6-translations-l10n); the program loads them at start.
#include <QTranslator>

namespace core {

// Installs Qt's Polish translation into the application; the translator belongs to `wlasciciel`.
// Returns it, or nullptr when the translation files are not installed: the standard texts then
// stay in English and the program works on.
QTranslator* Wczytaj_Tlumaczenia_Qt(QObject* wlasciciel);

}  // namespace core
