/*
 * Shows the list of documents with its total, recomputed each time Aktywacja runs, and prints it.
 * wykaz_ builds the table, the total and the label, and the grid, the fields and the printout all
 * take their data from it. Aktywacja fills the total and the label only after the result Policzony
 * and otherwise closes the dialog. Drukuj does nothing while Trwa() is true.
 */
#include "registration/tform31.h"

#include "core/print_service.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace registration {

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
}  // namespace

// wykaz_ is constructed before the body runs, because the grid is built on its table. kontekst is
// kept by reference and must outlive the window.
TForm31::TForm31(Kontekst_Rejestracji& kontekst, Wybor_Dokumentu wybor, QWidget* rodzic)
    : Okno_Wyboru_Dokumentu(std::move(wybor), rodzic), k_(kontekst), wykaz_(kontekst)
{
    setObjectName("Form31");
    setWindowTitle(QString::fromUtf8("Wykaz Dokumentów"));
    resize(900, 560);
    Zbuduj_Siatke(wykaz_.Tabela(), {"kwown"}, {"numdok", "numpoz"});

    Label1 = new QLabel(QString::fromUtf8("WYKAZ DOKUMENTÓW "), this);
    Label1->setObjectName("Label1");
    // Starts from the label's own font, so only the weight changes.
    QFont gruba = Label1->font();
    gruba.setBold(true);
    Label1->setFont(gruba);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");

    auto* panel = new QGroupBox(QString::fromUtf8("OBROTY RAZEM"), this);
    panel->setObjectName("Panel1");
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->setStyleSheet("background-color: yellow; font-weight: bold;");
    (new QHBoxLayout(panel))->addWidget(Edit1);

    auto* typ = new QGroupBox(QString::fromUtf8("Typ Wydruku"), this);
    typ->setObjectName("RadioGroup1");
    RadioButton1 = new QRadioButton(QString::fromUtf8("papier ciągły"), typ);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(QString::fromUtf8("papier pojedynczy"), typ);
    RadioButton2->setObjectName("RadioButton2");
    // Continuous paper is the starting choice here, so printing uses "Wykaz1" unless the user
    // switches.
    RadioButton1->setChecked(true);
    auto* t = new QHBoxLayout(typ);
    t->addWidget(RadioButton1);
    t->addWidget(RadioButton2);

    BitBtn1 = new QPushButton(QString::fromUtf8("&Drukuj"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QString::fromUtf8("&Wyjście"), this);
    BitBtn2->setObjectName("BitBtn2");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });

    auto* g = new QVBoxLayout(this);
    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(Label1);
    naglowek->addWidget(Label2);
    naglowek->addStretch();
    g->addLayout(naglowek);
    // Only the grid has a stretch factor, so it takes the extra height when the window grows.
    g->addWidget(siatka_, 1);
    g->addWidget(ProgressBar1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(panel);
    dol->addWidget(typ);
    dol->addStretch();
    dol->addWidget(BitBtn1);
    dol->addWidget(BitBtn2);
    g->addLayout(dol);
    Filtruj_Klawisze();
}

// Runs the calculation through Licz, which supplies the progress callback, and reads the result
// straight after it returns.
void TForm31::Aktywacja()
{
    // The failure value is set in advance, so the window closes unless the calculation itself
    // reports success.
    Wykaz_Dokumentow::Wynik w = Wykaz_Dokumentow::Wynik::Blad;
    Licz([&](const std::function<void(int)>& postep) { w = wykaz_.Licz(postep); });
    // Leaves before the total and the label are touched, so neither can show figures from a
    // calculation that did not finish.
    if (w != Wykaz_Dokumentow::Wynik::Policzony) {
        QDialog::reject();
        return;
    }
    Edit1->setText(Q(wykaz_.Razem().display()));
    Label2->setText(Q(wykaz_.Etykieta()));
    siatka_->setCurrentIndex(siatka_->model()->index(0, 0));
    siatka_->setFocus();
}

// The paper choice is read now, so it can be changed between two printouts without recomputing the
// list. The "od" parameter repeats the text of Label2, which keeps the period on paper the same as
// on screen.
void TForm31::Drukuj()
{
    if (Trwa())
        return;
    core::Drukuj_Raport(k_.stan, RadioButton1->isChecked() ? "Wykaz1" : "Wykaz", wykaz_.Tabela(),
                        {{"od", wykaz_.Etykieta()}, {"kto", "Wykaz Dokumentów"}}, this);
}

}  // namespace registration
