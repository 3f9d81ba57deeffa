/*
 * Builds a form from the dictionary's description, fills it with the list's current row and hands
 * the typed texts back to the list. OK passes them to Lista_Slownika::Zapisz, whose result decides
 * whether the window closes; cancelling tells the list first and then closes. The editor writes
 * nothing to the database itself, and Lista_Slownika::Edytuj reloads the list once the window is
 * gone.
 */
#include "core/dictionary_editor.h"

#include "core/dictionary_list.h"
#include "core/upper_case_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {
namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

Edytor_Slownika::Edytor_Slownika(Lista_Slownika& lista, QWidget* rodzic) : QDialog(rodzic), lista_(lista)
{
    const Opis_Slownika& opis = lista_.Opis();
    setWindowTitle(Q(opis.tytul_edytora));

    auto* pola = new QGridLayout;
    const Wartosci wartosci = lista_.Wartosci_Biezace();
    // Counts rows of the layout, not columns of the description: a heading takes a row of its own,
    // so a column reached at row 3 with a heading gets its edit in row 4.
    int wiersz = 0;
    for (const auto& k : opis.kolumny) {
        if (k.etykieta.empty())
            continue;
        if (!k.naglowek_edytora.empty())
            pola->addWidget(new QLabel(Q(k.naglowek_edytora), this), wiersz++, 0, 1, 2);
        auto* pole = new QLineEdit(this);
        pole->setObjectName(Q(k.pole.empty() ? k.nazwa : k.pole));
        pola_[k.nazwa] = pole;
        // A text column with width 0 keeps Qt's own default limit. Numbers and dates are checked
        // only on saving.
        if (k.typ == platform::memtable::Type::Text && k.szerokosc > 0)
            pole->setMaxLength(k.szerokosc);
        if (k.wielkie_litery)
            Wielkie_Litery(pole);
        pole->setReadOnly(k.tylko_odczyt);
        if (const auto it = wartosci.find(k.nazwa); it != wartosci.end())
            pole->setText(Q(it->second));
        auto* etykieta = new QLabel(Q(k.etykieta), this);
        etykieta->setBuddy(pole);
        pola->addWidget(etykieta, wiersz, 0);
        pola->addWidget(pole, wiersz, 1);
        ++wiersz;
    }

    ok_ = new QPushButton(QStringLiteral("O&K"), this);
    ok_->setObjectName("BitBtn1");
    anuluj_ = new QPushButton(QStringLiteral("&Anuluj"), this);
    anuluj_->setObjectName("BitBtn2");
    // Enter in an edit must not press a button: OK is a decision, not the end of typing.
    for (auto* b : {ok_, anuluj_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(ok_, &QPushButton::clicked, this, [this] { OK(); });
    connect(anuluj_, &QPushButton::clicked, this, [this] { reject(); });

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(ok_);
    przyciski->addWidget(anuluj_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addLayout(przyciski);
}

QLineEdit* Edytor_Slownika::Pole(std::string_view kolumna) const
{
    const auto it = pola_.find(kolumna);
    return it == pola_.end() ? nullptr : it->second;
}

Wartosci Edytor_Slownika::Wpisane() const
{
    Wartosci wpisane;
    // Read-only edits are included too; Zapisz skips their columns.
    for (const auto& [kolumna, pole] : pola_)
        wpisane[kolumna] = pole->text().toStdString();
    return wpisane;
}

void Edytor_Slownika::OK()
{
    Po_Zapisie(lista_.Zapisz(Wpisane()));
}

void Edytor_Slownika::Po_Zapisie(Wynik_Zapisu wynik)
{
    switch (wynik) {
    case Wynik_Zapisu::Zapisano: accept(); break;
    // Calls the base class directly, since the override would also run Anuluj on the list.
    case Wynik_Zapisu::Zamknij: QDialog::reject(); break;
    case Wynik_Zapisu::Popraw: break;  // stays open with what was typed
    }
}

void Edytor_Slownika::reject()
{
    // Must come before the window closes: Edytuj looks at the flag this clears to decide whether
    // to search for a new row.
    lista_.Anuluj();
    QDialog::reject();
}

}  // namespace core
