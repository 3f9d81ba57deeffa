/*
 * Builds a row of tool buttons from one constant table and keeps their enabled state in step with
 * a list. The constructor creates a button for each table entry whose action is in the given set
 * and records it in przyciski_; a click passes the action to the caller's handler. Ustaw_Stan sets
 * those recorded buttons from the numbers it is given, so it has to be called again after each
 * change of rows, position or pending state.
 */
#include "core/dictionary_navigator.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace core {
namespace {

struct Opis_Przycisku {
    Akcja_Nawigatora akcja;
    std::string_view nazwa;
    std::string_view podpowiedz;
    std::string_view znak;
};

// The order here is the order of the buttons on screen, whatever the set passed in holds. Opis
// takes the first entry for an action it does not find.
constexpr Opis_Przycisku Przyciski[] = {
    {Akcja_Nawigatora::Pierwszy, "nbFirst", "pierwszy", "|◄"},
    {Akcja_Nawigatora::Poprzedni, "nbPrior", "poprzedni", "◄"},
    {Akcja_Nawigatora::Nastepny, "nbNext", "następny", "►"},
    {Akcja_Nawigatora::Ostatni, "nbLast", "ostatni", "►|"},
    {Akcja_Nawigatora::Dodaj, "nbInsert", "dodaj", "+"},
    {Akcja_Nawigatora::Usun, "nbDelete", "usuń", "−"},
    {Akcja_Nawigatora::Edycja, "nbEdit", "edycja", "▲"},
    {Akcja_Nawigatora::Zapisz, "nbPost", "zapisz", "✔"},
    {Akcja_Nawigatora::Cofnij, "nbCancel", "cofnij", "✖"},
    {Akcja_Nawigatora::Odswiez, "nbRefresh", "odśwież", "↻"},
};

const Opis_Przycisku& Opis(Akcja_Nawigatora akcja)
{
    for (const auto& p : Przyciski)
        if (p.akcja == akcja)
            return p;
    return Przyciski[0];
}

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

Nawigator_Slownika::Nawigator_Slownika(const std::set<Akcja_Nawigatora>& akcje, Obsluga obsluga, QWidget* rodzic)
    : QWidget(rodzic)
{
    setObjectName("DBNavigator1");
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(1);
    for (const auto& p : Przyciski) {
        if (!akcje.count(p.akcja))
            continue;
        auto* b = new QToolButton(this);
        b->setObjectName(Q(p.nazwa));
        b->setText(Q(p.znak));
        b->setToolTip(Q(p.podpowiedz));
        b->setFocusPolicy(Qt::NoFocus);  // the grid keeps the focus, so keys keep moving its rows
        const Akcja_Nawigatora akcja = p.akcja;
        // The lambda holds its own copy of the handler, and `this` as context ends the connection
        // with the navigator.
        connect(b, &QToolButton::clicked, this, [obsluga, akcja] { obsluga(akcja); });
        uklad->addWidget(b);
        przyciski_[p.akcja] = b;
    }
    uklad->addStretch(1);
}

std::string_view Nawigator_Slownika::Podpowiedz(Akcja_Nawigatora akcja)
{
    return Opis(akcja).podpowiedz;
}

std::string_view Nawigator_Slownika::Nazwa(Akcja_Nawigatora akcja)
{
    return Opis(akcja).nazwa;
}

QToolButton* Nawigator_Slownika::Przycisk(Akcja_Nawigatora akcja) const
{
    const auto it = przyciski_.find(akcja);
    return it == przyciski_.end() ? nullptr : it->second;
}

void Nawigator_Slownika::Ustaw_Stan(int wiersze, int pozycja, bool oczekuje)
{
    using A = Akcja_Nawigatora;
    // Moving off a pending row drops it: a row left unposted was not meant to be kept.
    const std::map<A, bool> wlaczone = {
        {A::Pierwszy, pozycja > 0}, {A::Poprzedni, pozycja > 0},
        {A::Nastepny, pozycja >= 0 && pozycja < wiersze - 1}, {A::Ostatni, pozycja >= 0 && pozycja < wiersze - 1},
        {A::Dodaj, !oczekuje}, {A::Usun, wiersze > 0 && !oczekuje}, {A::Edycja, wiersze > 0},
        {A::Zapisz, oczekuje}, {A::Cofnij, oczekuje}, {A::Odswiez, true},
    };
    // `at` throws for an action without a rule above, so a new action needs both a table entry and
    // a rule. With 5 rows at position 4, next and last go off (4 < 4 is false); position -1 turns
    // off all four moves.
    for (const auto& [akcja, b] : przyciski_)
        b->setEnabled(wlaczone.at(akcja));
}

}  // namespace core
