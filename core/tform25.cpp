/*
 * Adds a button for a new journal to the general list window and gives the Insert key the same
 * action. Both go through Nowy, which has the register add the journal, then moves the focus to
 * the grid and calls Aktywuj.
 */
#include "core/tform25.h"

#include "core/journal_register.h"
#include "core/modal_dialog.h"
#include "core/tform26.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace core {
namespace {

// Fills kartoteka_ while the base class is still being constructed, so that member must stay
// without a default initialiser.
std::unique_ptr<Lista_Slownika> Nowa_Kartoteka(TDataModule1& dm, Kartoteka_Dziennikow** kartoteka)
{
    auto k = std::make_unique<Kartoteka_Dziennikow>(dm);
    *kartoteka = k.get();
    return k;
}

}  // namespace

TForm25::TForm25(TDataModule1& dm, QWidget* rodzic) : Okno_Listy_Slownika(Nowa_Kartoteka(dm, &kartoteka_), rodzic)
{
    setObjectName("TForm25");
    auto* nowy = new QPushButton(QStringLiteral("&Nowy"), this);
    nowy->setObjectName("BitBtn1");
    nowy->setAutoDefault(false);
    connect(nowy, &QPushButton::clicked, this, [this] { Nowy(); });
    Panel()->insertWidget(0, nowy);
}

void TForm25::Nowy()
{
    kartoteka_->Nowy();
    Siatka()->setFocus();
    Aktywuj();
}

// Insert pressed while a line edit has the focus is left to the base class, as are the other keys.
// With no focused widget the cast gives null and Insert adds a journal.
void TForm25::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Insert adds a journal to the database, as "&Nowy" does, instead of starting a pending row.
    if (zdarzenie->key() == Qt::Key_Insert && !qobject_cast<QLineEdit*>(focusWidget())) {
        Nowy();
        return;
    }
    Okno_Listy_Slownika::keyPressEvent(zdarzenie);
}

std::unique_ptr<Edytor_Slownika> TForm25::Utworz_Edytor()
{
    return std::make_unique<TForm26>(Lista(), this);
}

void Otworz_TForm25(TDataModule1& dm, QWidget* rodzic)
{
    TForm25 okno(dm, rodzic);
    Pokaz_Modalnie(okno);
}

}  // namespace core
