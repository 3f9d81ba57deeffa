/*
 * Shows the yearly VAT-7 card as a grid of months and writes corrected amounts to the database
 * cell by cell. The card object reads the rows into an in-memory table on which the grid's model
 * and the navigator's actions work. A finished cell passes through the model's save hook to
 * Zapisz_Komorke, and a failed write sets a flag that keeps Wyjdz from closing until a later
 * write, reread or zeroing succeeds. With closed books no column is editable, no hook is set and
 * the navigator lacks its editing buttons.
 */
#include "vat/tform65.h"

#include "core/data_module.h"
#include "core/dictionary_list.h"
#include "core/dictionary_navigator.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "core/view_grid.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"
#include "vat/vat7_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace vat {

namespace mt = platform::memtable;
namespace txt = platform::text;
using A = core::Akcja_Nawigatora;

namespace {

// "M-c" stands on yellow: it names the row and is never typed.
class Pole_Miesiaca : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcja, const QModelIndex& i) const override
    {
        // The base class fills the brush from the model, so the yellow has to be set after it or
        // it would be overwritten.
        QStyledItemDelegate::initStyleOption(opcja, i);
        opcja->backgroundBrush = QBrush(Qt::yellow);
    }
};

}  // namespace

std::string Tytul_Kartoteki_VAT7(const core::Stan_Wspolny& stan)
{
    // The caption has 23 characters, so 52 blanks follow it before the month's name; a year of 24
    // ends the title in "2024".
    return txt::pad("Kartoteka Roczna VAT-7 ", 75) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

TForm65::TForm65(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic)
    : QDialog(rodzic), baza_(baza), stan_(stan), karta_(std::make_unique<Kartoteka_VAT7>(baza))
{
    setObjectName(QStringLiteral("TForm65"));
    setWindowTitle(QString::fromStdString(Tytul_Kartoteki_VAT7(stan_)));
    try {
        // A failed read is shown and construction goes on, so the window still opens, with
        // whatever the table then holds.
        karta_->Czytaj();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    auto& t = karta_->Tabela();
    model_ = new mt::TableModel(t, this);
    const bool zamkniete = Ksiegi_Zamkniete();
    if (!zamkniete) {
        // Opens the 52 columns DANE19 to DANE70 for typing; the others, MC among them, stay
        // read-only.
        for (int n = 19; n <= 70; ++n)
            model_->set_editable(t.require_column("DANE" + std::to_string(n)));
        // The hook's result tells the model whether the row was written.
        model_->set_save([this](int wiersz) { return Zapisz_Komorke(wiersz); });
    }
    siatka_ = core::Utworz_Siatke(model_, this);
    siatka_->setSelectionBehavior(QAbstractItemView::SelectItems);
    if (!zamkniete)
        siatka_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // The view goes by the model's column numbers, hence the translation from the table's. A view
    // does not own its column delegates, so the grid is made the parent that frees this one.
    siatka_->setItemDelegateForColumn(model_->model_column(t.require_column("MC")), new Pole_Miesiaca(siatka_));
    siatka_->setMinimumSize(760, 420);

    std::set<A> akcje = {A::Pierwszy, A::Poprzedni, A::Nastepny, A::Ostatni, A::Odswiez};
    if (!zamkniete)
        akcje.insert({A::Edycja, A::Zapisz, A::Cofnij});
    nawigator_ = new core::Nawigator_Slownika(akcje, [this](A a) { Nawigacja(int(a)); }, this);
    nawigator_->setObjectName(QStringLiteral("DBNavigator1"));
    // This button is present with closed books too; Zeruj then answers with a notice instead of
    // writing.
    zeruj_ = new QPushButton(QStringLiteral("Zerowanie bieżącego m-ca"), this);
    zeruj_->setObjectName(QStringLiteral("BitBtn1"));
    zeruj_->setAutoDefault(false);
    wyjscie_ = new QPushButton(QStringLiteral("&Wyjście"), this);
    wyjscie_->setObjectName(QStringLiteral("BitBtn2"));
    wyjscie_->setAutoDefault(false);

    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(zeruj_);
    dol->addStretch();
    dol->addWidget(wyjscie_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    connect(zeruj_, &QPushButton::clicked, this, [this] { Zeruj(); });
    connect(wyjscie_, &QPushButton::clicked, this, [this] { Wyjdz(); });
}

TForm65::~TForm65() = default;

bool TForm65::Ksiegi_Zamkniete() const
{
    // Anything but blanks in d2 means closed books.
    return !txt::trim(stan_.Setup.d2).empty();
}

void TForm65::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Only the first time: a message box closing over the window activates it again, and the
    // card must stay on the row whose error was just shown.
    if (ustawiona_)
        return;
    ustawiona_ = true;
    karta_->Ustaw_Na_Miesiac(stan_.Miesiac_Ksiegowy);
    siatka_->setFocus();
}

// Turns an exception from the write into a message and a false result, and records the outcome for
// Wyjdz, which has no other way to learn of it.
bool TForm65::Zapisz_Komorke(int wiersz)
{
    try {
        karta_->Zapisz_Zmiany(wiersz);
    } catch (const std::exception& e) {
        zapis_nieudany_ = true;
        core::Pokaz_Blad_Bazy(e);
        return false;
    }
    zapis_nieudany_ = false;
    return true;
}

// The four moves act on the table's position, while editing acts on the grid's current cell.
void TForm65::Nawigacja(int akcja)
{
    auto& t = karta_->Tabela();
    switch (A(akcja)) {
    case A::Pierwszy: t.first(); break;
    case A::Poprzedni: t.prior(); break;
    case A::Nastepny: t.next(); break;
    case A::Ostatni: t.last(); break;
    case A::Edycja:
        // An empty grid has no valid current cell, and then nothing is opened.
        if (!Ksiegi_Zamkniete() && siatka_->currentIndex().isValid())
            siatka_->edit(siatka_->currentIndex());
        break;
    // A cell is posted when its typing ends; these end the typing of the current cell.
    case A::Zapisz: mt::end_cell_edit(siatka_, true); break;
    case A::Cofnij:
        mt::end_cell_edit(siatka_, false);
        // Typed values whose write failed give way to what the database holds.
        [[fallthrough]];
    case A::Odswiez:
        try {
            // Rereads the current row only. Success lifts the mark of a failed write, so the
            // window can be closed again; if the reread fails, the mark stays as it was.
            karta_->Odswiez_Wiersz(t.position());
            zapis_nieudany_ = false;
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
        }
        break;
    // These two are not in the set given to the navigator, so there is nothing to do for them.
    case A::Dodaj:
    case A::Usun: break;
    }
}

void TForm65::Zeruj()
{
    if (Ksiegi_Zamkniete()) {
        core::Pokaz_Informacje(core::Komunikat_Ksiag_Zamknietych(stan_.Setup.d2));
        return;
    }
    // Every column becomes 0, so whatever is being typed in the row is dropped.
    mt::end_cell_edit(siatka_, false);
    // The row is the one the table stands on, whatever the system month is: the two are brought
    // together only at the first show, and the user may have moved since.
    const int wiersz = karta_->Tabela().position();
    try {
        karta_->Zeruj_Wiersz(wiersz);
        zapis_nieudany_ = false;
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
}

// The open cell is posted first, which runs the save hook and brings the flag up to date. Tested
// before that, the flag would miss a failure of this last write and the window would close over
// it.
void TForm65::Wyjdz()
{
    mt::end_cell_edit(siatka_, true);
    if (zapis_nieudany_)
        return;
    QDialog::done(QDialog::Accepted);
}

void TForm65::keyPressEvent(QKeyEvent* zdarzenie)
{
    // QDialog's own handling of Esc would close the window without this check, so the key goes the
    // same way as the exit button and is not passed on.
    if (zdarzenie->key() == Qt::Key_Escape) {
        Wyjdz();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void Otworz_TForm65(core::TDataModule1& dm, QWidget* rodzic)
{
    // The window is destroyed when the modal call returns, and the card with it.
    TForm65 okno(dm.IBDatabase1(), dm.Stan(), rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace vat
