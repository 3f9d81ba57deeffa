/*
 * Edits the package current in Lista_Paczek through line edits built from one table, Pola.
 * Wypelnij copies the list's current values into the edits, Wpisane collects the text back under
 * the same column names, and Zapisz or BitBtn2Click hands it to the list, whose answer decides
 * whether the window closes. Przejdz saves before it moves the list's cursor, then fills the edits
 * again. The window keeps no copy of the record: the list's current row is what it shows and what
 * it saves.
 */
#include "settlements/tform80.h"

#include "core/dictionary_list.h"
#include "core/dictionary_navigator.h"
#include "settlements/transfer_packages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace settlements {

using A = core::Akcja_Nawigatora;

namespace {

// In an unnamed namespace because the transfer editor defines a different struct of the same name;
// sharing one name across the program would break the one-definition rule.
struct Pole_Edycji {
    const char* kolumna;
    const char* etykieta;
    // A limit in characters, not pixels: 6 lets KOD hold -12345.
    int szerokosc;
};
// In the order of the window; the widths are those of the columns (KOD: five digits and a sign).
const Pole_Edycji Pola[] = {{"KOD", "Kod Paczki Przelewów", 6}, {"NAZWA", "Nazwa Paczki Przelewów", 40},
                     {"OPIS1", "Opis", 50},                {"OPIS2", "Opis", 50},
                     {"AUTOR", "Sporządził", 30},          {"DATAP", "Data sporządzenia", 10},
                     {"ZMIANA", "Bank", 1},                {"TERMIN", "Termin Płatności", 10}};

}  // namespace

TForm80::TForm80(Lista_Paczek& lista, QWidget* rodzic) : QDialog(rodzic), lista_(lista)
{
    setObjectName(QStringLiteral("TForm80"));
    setWindowTitle(QString::fromUtf8("Edycja Paczki Przelewów"));

    auto* pola = new QGridLayout;
    int wiersz = 0;
    for (const Pole_Edycji& p : Pola) {
        auto* e = new QLineEdit(this);
        // The column name ties the edit to the data: Pole finds the edit by it, and the values are
        // read and saved under it.
        e->setObjectName(p.kolumna);
        e->setMaxLength(p.szerokosc);
        auto* etykieta = new QLabel(QString::fromUtf8(p.etykieta), this);
        etykieta->setBuddy(e);
        pola->addWidget(etykieta, wiersz, 0);
        pola->addWidget(e, wiersz, 1);
        ++wiersz;
    }

    DBNavigator1 = new core::Nawigator_Slownika(
        {A::Pierwszy, A::Poprzedni, A::Nastepny, A::Ostatni, A::Cofnij, A::Odswiez},
        [this](A akcja) { Przejdz(akcja); }, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));

    BitBtn2 = new QPushButton(QStringLiteral("O&K"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("&Anuluj"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in an edit would press
        // one of them.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(DBNavigator1);
    przyciski->addStretch(1);
    przyciski->addWidget(BitBtn2);
    przyciski->addWidget(BitBtn1);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addLayout(przyciski);

    // Comes last because it uses both the edits and DBNavigator1.
    Wypelnij();
}

// Searches the children by object name and gives null for an unknown column; the callers here pass
// names from Pola, so they find an edit.
QLineEdit* TForm80::Pole(std::string_view kolumna) const
{
    return findChild<QLineEdit*>(QString::fromUtf8(kolumna.data(), qsizetype(kolumna.size())));
}

// Overwrites whatever was typed, so a caller saves first or means to discard it. A column missing
// from the list's values is shown empty, not with the text of the record shown before.
void TForm80::Wypelnij()
{
    const core::Wartosci w = lista_.Wartosci_Biezace();
    for (const auto& p : Pola) {
        const auto it = w.find(p.kolumna);
        Pole(p.kolumna)->setText(it == w.end() ? QString() : QString::fromStdString(it->second));
    }
    const auto& t = lista_.Tabela();
    DBNavigator1->Ustaw_Stan(t.count(), t.position(), false);
    // Set after Ustaw_Stan, so Cofnij ends up enabled whatever state that call gave it; here it
    // means "drop what was typed".
    DBNavigator1->Przycisk(A::Cofnij)->setEnabled(true);
    Pole("NAZWA")->setFocus();
}

core::Wartosci TForm80::Wpisane() const
{
    core::Wartosci w;
    for (const auto& p : Pola)
        w[p.kolumna] = Pole(p.kolumna)->text().toStdString();
    return w;
}

// True tells Przejdz that it may move. Unchanged text counts as success without a write; after a
// real save the edits are refilled, so they show the values as the list now holds them. Zamknij
// closes the window and still gives false, which stops the pending move.
bool TForm80::Zapisz()
{
    if (!lista_.Zmienione(Wpisane()))
        return true;
    switch (lista_.Zapisz(Wpisane())) {
    case core::Wynik_Zapisu::Zapisano: Wypelnij(); return true;
    case core::Wynik_Zapisu::Zamknij: QDialog::reject(); return false;
    case core::Wynik_Zapisu::Popraw: return false;
    }
    return false;
}

// Unlike Zapisz, it calls the list's save even when nothing was changed.
void TForm80::BitBtn2Click()
{
    switch (lista_.Zapisz(Wpisane())) {
    case core::Wynik_Zapisu::Zapisano: accept(); break;
    case core::Wynik_Zapisu::Zamknij: QDialog::reject(); break;
    case core::Wynik_Zapisu::Popraw: break;  // stays open with what was typed
    }
}

void TForm80::Przejdz(A akcja)
{
    auto& t = lista_.Tabela();
    // Handled before the save, which would otherwise store the very text the user wants to drop.
    if (akcja == A::Cofnij) {
        Wypelnij();
        return;
    }
    // Must come before the move: the save goes to the current row, so after t.next() the typed
    // text would land on the following package.
    if (!Zapisz())
        return;
    switch (akcja) {
    case A::Pierwszy: t.first(); break;
    case A::Poprzedni: t.prior(); break;
    case A::Nastepny: t.next(); break;
    case A::Ostatni: t.last(); break;
    // Reopens the list with the current code and position.
    case A::Odswiez: lista_.Otworz(lista_.Kod(), t.position()); break;
    default: break;
    }
    Wypelnij();
}

void TForm80::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_S && (zdarzenie->modifiers() & Qt::ControlModifier)) {
        // The result is not needed, as no move depends on it.
        Zapisz();
        return;
    }
    switch (zdarzenie->key()) {
    case Qt::Key_PageDown: Przejdz(A::Nastepny); return;
    case Qt::Key_PageUp: Przejdz(A::Poprzedni); return;
    case Qt::Key_Escape: reject(); return;
    default: break;
    }
    QDialog::keyPressEvent(zdarzenie);
}

}  // namespace settlements
