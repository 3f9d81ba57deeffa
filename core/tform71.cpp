/*
 * Runs Reindeksuj from the start button and shows its progress through three callbacks: one
 * announces a step, one reports it finished and one moves only the bar. The work runs inside the
 * click handler, so the window depends on the Odswiez calls to show changes. The inherited flag
 * trwa_ marks a run in progress.
 */
#include "core/tform71.h"

#include "core/long_run.h"
#include "core/reindexing.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TForm71::TForm71(TDataModule1& dm, QWidget* parent) : Okno_Z_Przebiegiem(parent), dm_(dm)
{
    setObjectName("TForm71");
    setWindowTitle(QStringLiteral("Reindersacja Danych"));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setMinimumWidth(460);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(60);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    BitBtn1 = new QPushButton(QStringLiteral("&Start"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("&Wyjście"), this);
    BitBtn2->setObjectName("BitBtn2");

    auto* krok = new QHBoxLayout;
    krok->addWidget(new QLabel(QStringLiteral("Krok:"), this));
    krok->addWidget(Edit1);
    krok->addWidget(ProgressBar1, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(BitBtn1);
    przyciski->addStretch();
    przyciski->addWidget(BitBtn2);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Label1);
    uklad->addLayout(krok);
    uklad->addLayout(przyciski);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm71::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm71::reject);
}

void TForm71::BitBtn1Click()
{
    // A second start during a run is ignored, also when the method is called directly and not by
    // the button.
    if (trwa_)
        return;
    // The guard has to live until the end of the method; leaving the scope ends it, also when
    // Reindeksuj throws.
    Przebieg_Okna straz(trwa_, {BitBtn1, BitBtn2});
    Postep_Reindeksacji postep;
    postep.krok = [this](int k, const std::string& opis) {
        Label1->setText(QString::fromStdString(opis));
        // The label is set first, so receivers of the signal get exactly the text on display.
        emit Krok_Rozpoczety(k, Label1->text());
        Przebieg_Okna::Odswiez();
    };
    postep.po_kroku = [this](int k, int procent) {
        ProgressBar1->setValue(procent);
        Edit1->setText(QString::number(k));
        Przebieg_Okna::Odswiez();
    };
    postep.pasek = [this](int procent) { ProgressBar1->setValue(procent); };
    // Edit1 is filled only when a step has finished; without this a repeated run would show the
    // previous run's last number during its first step.
    Edit1->clear();
    Reindeksuj(dm_, postep);
}



}  // namespace core
