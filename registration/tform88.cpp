/*
 * The first activation has zestawienie_ build the summary table that the grid displays. Printing
 * goes back to zestawienie_, while the spreadsheet export works from the grid and the window
 * title. The frame, progress bar and navigator come from Okno_Wydruku, and both output actions do
 * nothing while Trwa() reports a run in progress.
 */
#include "registration/tform88.h"

#include "core/dictionary_navigator.h"
#include "core/grid_export.h"
#include "core/routines.h"
#include "platform/memtable/table.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace registration {

namespace mt = platform::memtable;

namespace {

// "Lp." is empty on the total row.
class Lp_Bez_Sumy : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcja, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(opcja, i);
        // The total row is recognised by its displayed number 999. Only the painted text is
        // cleared; the table keeps the value.
        if (opcja->text == "999")
            opcja->text.clear();
    }
};

}  // namespace

TForm88::TForm88(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, const Wydruk_Dziennika& wydruk,
                 QWidget* rodzic)
    : Okno_Wydruku(rodzic), k_(kontekst), zestawienie_(kontekst, lista, wydruk)
{
    setObjectName("Form88");
    setWindowTitle(QString::fromUtf8("Zestawienie Zbiorcze"));
    resize(800, 520);
    Zbuduj_Siatke(zestawienie_.Tabela());
    // The delegate is attached by view column, so the table's index of "lp" is first translated by
    // the model. The view does not take ownership of a delegate, hence the parent.
    siatka_->setItemDelegateForColumn(model_->model_column(zestawienie_.Tabela().require_column("lp")),
                                      new Lp_Bez_Sumy(this));

    auto przycisk = [this](const char* napis, const char* nazwa) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(nazwa);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = przycisk("&Drukuj", "BitBtn1");
    BitBtn2 = przycisk("&Export Excel", "BitBtn2");
    BitBtn3 = przycisk("&Wyjście", "BitBtn3");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Export_Excel(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Wyjscie(); });

    auto* g = new QVBoxLayout(this);
    g->addWidget(siatka_, 1);
    g->addWidget(ProgressBar1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addStretch();
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        dol->addWidget(b);
    g->addLayout(dol);
}

void TForm88::Aktywacja()
{
    // The build runs only while pierwsza_ is set; a later activation just returns the focus to the
    // grid. The krok callback lets the build report its steps to Licz().
    if (pierwsza_) {
        Licz([&](const std::function<void()>& krok) { zestawienie_.Buduj_Zbiorowke(krok); });
        setWindowTitle(QString::fromStdString(zestawienie_.Tytul()));
    }
    siatka_->setFocus();
}

void TForm88::Drukuj()
{
    if (!Trwa())
        zestawienie_.Drukuj(this);
}

void TForm88::Export_Excel()
{
    if (Trwa())
        return;
    const core::Stan_Wspolny& s = k_.stan;
    // The export title joins the window title, "za  ", the working month's name and the year, cut
    // to 100. The year is stored without its century: 24 gives "2024".
    k_.stan.Tytul_Eksportu = platform::text::cut(windowTitle().toStdString() + "za  " +
                                                     core::Nazwa_Miesiaca(s.Miesiac_Roboczy) + "20" +
                                                     core::Dwie_Cyfry(s.Rok_Ksiegowy),
                                                 100);
    core::Eksport_Excel(k_.stan, *siatka_, 1, 1);
}

}  // namespace registration
