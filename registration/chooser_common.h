#pragma once
// What the three document choosers of the registration (the document list, the cash report and
// the search) share: the month label, the empty-month warning, the sounds, and the amount grid's
// look (the columns named here bold on yellow, the number and position on the info colour).
#include "core/shared_state.h"

#include <QIdentityProxyModel>

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace registration {

// The pick of a chooser: the document's number and position, handed to the registration.
using Wybor_Dokumentu = std::function<void(int numdok, int numpoz)>;

inline constexpr std::string_view Komunikat_Brak_Danych = "Uwaga ... brak danych za miesiąc";

// "za miesiąc  " + month name (with its trailing blank) + " 20" + two-digit year.
std::string Etykieta_Miesiaca(const core::Stan_Wspolny& stan);
// Month name + " 20" + two-digit year.
std::string Miesiac_I_Rok(const core::Stan_Wspolny& stan);

// A sound of the choosers, unless sounds are switched off (Obro "T").
void Dzwiek_Wyboru(const core::Stan_Wspolny& stan, const char* plik);

// The empty month: "mail.wav" and the warning.
void Brak_Danych(const core::Stan_Wspolny& stan);

// Colours of a chooser's grid over a table model: the named model columns bold on yellow, the
// info colour on the others named.
class Wyglad_Siatki : public QIdentityProxyModel {
public:
    Wyglad_Siatki(std::set<int> kwoty, std::set<int> numery, QObject* rodzic);
    QVariant data(const QModelIndex& i, int rola) const override;

private:
    std::set<int> kwoty_, numery_;
};

}  // namespace registration
