/*
 * Extends the dictionary editor for a budget classification with a title naming the accounting
 * month, a summing button and rules for the amount edits of the month given by Miesiac(). OK and
 * Sumuj both read the typed texts through Wpisane and leave the arithmetic to Klasyfikacja. A
 * refused group comes back as an index in an out parameter, and Na_Grupe turns it into focus. OK
 * goes on to save, while Sumuj changes only the plan edit.
 */
#include "budget_expenditures/classification_editor.h"

#include "budget_expenditures/classification.h"
#include "budget_expenditures/plan_column.h"
#include "core/data_module.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/memtable/format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace budget_expenditures {

Edytor_Klasyfikacji::Edytor_Klasyfikacji(Klasyfikacja& klasyfikacja, QWidget* rodzic)
    : core::Edytor_Slownika(klasyfikacja, rodzic), klasyfikacja_(klasyfikacja)
{
    const auto& k = klasyfikacja_.Konfiguracja();
    setObjectName(QString::fromStdString(k.nazwa_edytora));
    const auto& stan = klasyfikacja_.DM().Stan();
    tytul_ = new QLabel(QString::fromStdString(k.tytul_planu + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
                                               core::Dwie_Cyfry(stan.Rok_Ksiegowy)),
                        this);
    tytul_->setObjectName("Label1");
    QFont pogrubiona = tytul_->font();
    pogrubiona.setBold(true);
    tytul_->setFont(pogrubiona);

    sumuj_ = new QPushButton(QStringLiteral("&Sumuj"), this);
    sumuj_->setObjectName("BitBtn3");
    sumuj_->setAutoDefault(false);
    connect(sumuj_, &QPushButton::clicked, this, [this] { Sumuj(); });

    // Index count() - 1 puts the button row just above the last item of the base layout, while the
    // title goes to the top. The fixed size constraint keeps the dialog at its size hint.
    if (auto* uklad = qobject_cast<QVBoxLayout*>(layout())) {
        uklad->insertWidget(0, tytul_);
        auto* wiersz = new QHBoxLayout;
        wiersz->addStretch(1);
        wiersz->addWidget(sumuj_);
        uklad->insertLayout(uklad->count() - 1, wiersz);
        uklad->setSizeConstraint(QLayout::SetFixedSize);
    }

    const int m = klasyfikacja_.Miesiac();
    // The column names are built from the month, so outside 1..12 no edit is looked up and summing
    // is off.
    if (m >= 1 && m <= 12) {
        // A new row gets its six texts only; its amounts stay NULL until it is edited.
        const bool nowa = klasyfikacja_.Oczekuje();
        std::vector<std::string> kwoty = {Kolumna_Planu::Plan(m), Kolumna_Planu::Wykonanie(m)};
        for (int g = 0; g < Kolumna_Planu::Grup; ++g)
            kwoty.push_back(Kolumna_Planu::Grupa(m, g));
        for (const auto& kolumna : kwoty)
            if (auto* pole = Pole(kolumna)) {
                pole->setMaxLength(21);
                pole->setEnabled(!nowa);
            }
        sumuj_->setEnabled(!nowa);
    } else {
        sumuj_->setEnabled(false);
    }
}

void Edytor_Klasyfikacji::Na_Grupe(int grupa)
{
    // The callers start with -1, which stays when no group was refused and must not move the
    // focus.
    if (grupa < 0)
        return;
    if (auto* pole = Pole(Kolumna_Planu::Grupa(klasyfikacja_.Miesiac(), grupa)))
        pole->setFocus();
}

void Edytor_Klasyfikacji::OK()
{
    core::Wartosci wpisane = Wpisane();
    int zla = -1;
    // `wpisane` is passed by reference: the save may replace the plan text in it, and that text is
    // what goes back into the edit below.
    const auto wynik = klasyfikacja_.Zapisz_Z_Planem(wpisane, zla);
    // The plan edit shows what was saved, or would have been.
    const int m = klasyfikacja_.Miesiac();
    if (m >= 1 && m <= 12 && wynik != core::Wynik_Zapisu::Zamknij)
        if (auto* plan = Pole(Kolumna_Planu::Plan(m)); plan && plan->isEnabled())
            plan->setText(QString::fromStdString(wpisane[Kolumna_Planu::Plan(m)]));
    Na_Grupe(zla);
    Po_Zapisie(wynik);
}

void Edytor_Klasyfikacji::Sumuj()
{
    const int m = klasyfikacja_.Miesiac();
    if (m < 1 || m > 12)
        return;
    int zla = -1;
    if (const auto suma = klasyfikacja_.Suma_Grup(Wpisane(), zla)) {
        if (auto* plan = Pole(Kolumna_Planu::Plan(m)))
            plan->setText(QString::fromStdString(platform::memtable::plain_amount_text(*suma)));
        return;
    }
    Na_Grupe(zla);
}

}  // namespace budget_expenditures
