/*
 * Lays out one read-only field per entry of Pola_Mapy() and fills the fields with the counts from
 * Policz_Zbiory. The order of pola_ links the two: the callback's number k, counted from 1,
 * belongs to field k - 1. A run first sets the fields to 0, then writes each count as it arrives,
 * and a failed run blanks the fields it did not reach.
 */
#include "core/tform72.h"

#include "core/data_map.h"
#include "core/long_run.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

namespace {

QLineEdit* pole(QWidget* rodzic, const std::string& nazwa)
{
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromStdString(nazwa));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    return e;
}

}  // namespace

TForm72::TForm72(TDataModule1& dm, QWidget* parent) : Okno_Z_Przebiegiem(parent), dm_(dm)
{
    setObjectName("TForm72");
    setWindowTitle(QStringLiteral("Mapa Zbiorów Danych"));

    auto* slowniki = new QGridLayout;
    auto* miesiace = new QGridLayout;
    miesiace->addWidget(new QLabel(QStringLiteral("Dokumenty"), this), 0, 1);
    miesiace->addWidget(new QLabel(QStringLiteral("Zapisy"), this), 0, 2);
    int wiersz = 0;
    for (const auto& p : Pola_Mapy()) {
        auto* e = pole(this, p.tabela);
        pola_.push_back(e);
        // Month 0 marks a dictionary, which takes the next free row. Other tables use the month
        // number as their row, below the headings in row 0.
        if (p.miesiac == 0) {
            slowniki->addWidget(new QLabel(QString::fromStdString(p.opis), this), wiersz, 0);
            slowniki->addWidget(e, wiersz, 1);
            ++wiersz;
        } else {
            // rfind from position 0 tests only the start of the name. The documents table also
            // brings the month's caption, so it is written once per row: for month 3 the caption
            // goes to row 3, column 0, the documents to column 1 and the other table to column 2.
            const bool dokumenty = p.tabela.rfind("FJ_DOK", 0) == 0;
            if (dokumenty)
                miesiace->addWidget(new QLabel(QString::fromStdString(Opis_Miesiaca_Mapy(p.miesiac)), this),
                                    p.miesiac, 0);
            miesiace->addWidget(e, p.miesiac, dokumenty ? 1 : 2);
        }
    }
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    BitBtn1 = new QPushButton(QStringLiteral("&Start"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("&Wyjście"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setAutoDefault(false);

    auto* tabele = new QHBoxLayout;
    tabele->addLayout(slowniki);
    tabele->addSpacing(20);
    tabele->addLayout(miesiace);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(BitBtn1);
    przyciski->addWidget(ProgressBar1, 1);
    przyciski->addWidget(BitBtn2);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(tabele);
    uklad->addLayout(przyciski);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm72::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm72::reject);
}

bool TForm72::event(QEvent* e)
{
    // While the button is disabled, as during a run, the focus stays where it is.
    if (e->type() == QEvent::WindowActivate && BitBtn1->isEnabled())
        BitBtn1->setFocus();
    return QDialog::event(e);
}

void TForm72::BitBtn1Click()
{
    if (trwa_)
        return;
    Przebieg_Okna straz(trwa_, {BitBtn1, BitBtn2});
    for (auto* e : pola_)
        e->setText(QStringLiteral("0"));
    ProgressBar1->setValue(0);
    // Number of the last field that received a count. It starts at 0, so a failure before the
    // first count clears the whole map.
    int policzone = 0;
    const bool ok = Policz_Zbiory(dm_, [&](int k, long long ile, int procent) {
        policzone = k;
        // The index is not checked here: k must run from 1 to the number of fields, in the order
        // of Pola_Mapy().
        pola_[std::size_t(k - 1)]->setText(QString::number(ile));
        ProgressBar1->setValue(procent);
        Przebieg_Okna::Odswiez();
    });
    // If the run stops after k = 5, fields 1 to 5 keep their counts and clearing starts at index
    // 5, the sixth field. The bar stays at the last reported percentage.
    if (!ok) {
        // A count that failed is unknown, not 0: that field and the later ones stay empty.
        for (std::size_t i = std::size_t(policzone); i < pola_.size(); ++i)
            pola_[i]->clear();
        return;
    }
    ProgressBar1->setValue(100);
}



}  // namespace core
