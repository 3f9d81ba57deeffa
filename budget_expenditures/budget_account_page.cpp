/*
 * Builds a selection page with an account box and ten group boxes, copies its state into plain
 * values, and decides from such a copy whether a turnover row counts. A copy taken by Wybor does
 * not follow later clicks, so a changed selection needs a new copy.
 */
#include "budget_expenditures/budget_account_page.h"

#include "budget_expenditures/account_structure.h"
#include "platform/text/text.h"

#include <QCheckBox>
#include <QGridLayout>

namespace budget_expenditures {

bool Grupa_Wybrana(const Wybor_Konta_Budzetowego& strona, std::string_view konto_wiersza, int grupa)
{
    if (!strona.zaznaczone)
        return false;
    const std::string znak = Znak_Konta(konto_wiersza, grupa);
    // A position outside the account reads as a blank, so a short account is rejected here; the
    // test also keeps the index below within 0..9.
    if (znak.size() != 1 || znak[0] < '0' || znak[0] > '9')
        return false;
    return strona.grupy[std::size_t(znak[0] - '0')];
}

Strona_Konta_Budzetowego::Strona_Konta_Budzetowego(const std::string& konto, const QString& nazwa_konta,
                                                   const QString& nazwa_grupy, QWidget* rodzic)
    : QWidget(rodzic), konto_(konto)
{
    auto* uklad = new QGridLayout(this);
    konto_pole_ = new QCheckBox(QString::fromStdString(platform::text::trim(konto)), this);
    konto_pole_->setObjectName(nazwa_konta);
    konto_pole_->setChecked(true);
    uklad->addWidget(konto_pole_, 0, 0, 1, 5);
    for (int g = 0; g < 10; ++g) {
        auto* b = new QCheckBox(QStringLiteral("Gr %1").arg(g), this);
        b->setObjectName(nazwa_grupy + QString::number(g));
        b->setChecked(true);
        grupy_[std::size_t(g)] = b;
        // Five boxes to a line below the account box: g = 7 lands in grid row 2, column 2.
        uklad->addWidget(b, 1 + g / 5, g % 5);
    }
}

Wybor_Konta_Budzetowego Strona_Konta_Budzetowego::Wybor() const
{
    Wybor_Konta_Budzetowego w;
    w.konto = konto_;
    w.zaznaczone = konto_pole_->isChecked();
    for (int g = 0; g < 10; ++g)
        w.grupy[std::size_t(g)] = grupy_[std::size_t(g)]->isChecked();
    return w;
}

}  // namespace budget_expenditures
