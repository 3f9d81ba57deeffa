/*
 * Puts a search edit and its button in front of the general list window's panel and forwards the
 * typed text to the chart of accounts, which the base class owns and plan_ points to.
 */
#include "core/tform3.h"

#include "core/chart_of_accounts.h"
#include "core/modal_dialog.h"
#include "core/tform6.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace core {
namespace {

// Sets plan_ before the member initialisers run; a default initialiser on it would erase the
// address.
std::unique_ptr<Lista_Slownika> Nowy_Plan(TDataModule1& dm, Plan_Kont** plan)
{
    auto p = std::make_unique<Plan_Kont>(dm);
    *plan = p.get();
    return p;
}

}  // namespace

TForm3::TForm3(TDataModule1& dm, QWidget* rodzic) : Okno_Listy_Slownika(Nowy_Plan(dm, &plan_), rodzic)
{
    setObjectName("TForm3");
    szukaj_ = new QLineEdit(this);
    szukaj_->setObjectName("Edit2");
    szukaj_->setMaxLength(25);
    auto* przycisk = new QPushButton(QStringLiteral("Sz&ukaj"), this);
    przycisk->setObjectName("BitBtn2");
    connect(przycisk, &QPushButton::clicked, this, [this] { Szukaj(); });
    Panel()->insertWidget(0, szukaj_);
    Panel()->insertWidget(1, przycisk);
}

void TForm3::Szukaj()
{
    plan_->Szukaj(szukaj_->text().toStdString());
    // The focus moves to the grid whether or not the search found an account, since its result is
    // not examined.
    Siatka()->setFocus();
}

std::unique_ptr<Edytor_Slownika> TForm3::Utworz_Edytor()
{
    return std::make_unique<TForm6>(Lista(), this);
}

void Otworz_TForm3(TDataModule1& dm, QWidget* rodzic)
{
    TForm3 okno(dm, rodzic);
    Pokaz_Modalnie(okno);
}

}  // namespace core
