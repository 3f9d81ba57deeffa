#pragma once
// The navigator of a dictionary list (DBNavigator1): ten buttons with the hints the operators
// know ("pierwszy", "poprzedni", "następny", "ostatni", "dodaj", "usuń", "edycja", "zapisz",
// "cofnij", "odśwież"). Each dictionary chooses which it shows; the list window decides what each
// does. objectNames of the buttons: nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit,
// nbPost, nbCancel, nbRefresh.
#include "core/dictionary_description.h"

#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <string_view>

class QToolButton;

namespace core {

class Nawigator_Slownika : public QWidget {
public:
    using Obsluga = std::function<void(Akcja_Nawigatora)>;

    Nawigator_Slownika(const std::set<Akcja_Nawigatora>& akcje, Obsluga obsluga, QWidget* rodzic = nullptr);

    static std::string_view Podpowiedz(Akcja_Nawigatora akcja);
    static std::string_view Nazwa(Akcja_Nawigatora akcja);

    QToolButton* Przycisk(Akcja_Nawigatora akcja) const;  // null for a button not shown
    // Enables the buttons that make sense: moves and delete with rows, save and cancel only
    // while a row started with Insert is pending.
    void Ustaw_Stan(int wiersze, int pozycja, bool oczekuje);

private:
    std::map<Akcja_Nawigatora, QToolButton*> przyciski_;
};

}  // namespace core
