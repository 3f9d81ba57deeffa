/*
 * Builds a summary for an account pattern and one of two kinds of account, shows it in a grid and
 * prints it. zestawienie_ does the calculation and the printing, while the window supplies the
 * inputs and reports errors. Aktywacja opens the check queries and Wyjscie closes them again.
 * Otworz_TForm34 runs the whole window modally.
 */
#include "registration/tform34.h"

#include "core/dictionary_navigator.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "registration/chooser_common.h"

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

// Both references go to zestawienie_ as well, so kontekst and lista must outlive the window.
TForm34::TForm34(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
    : Okno_Wydruku(rodzic), k_(kontekst), zestawienie_(kontekst, lista)
{
    setObjectName("Form34");
    setWindowTitle(QString::fromUtf8("Zestawienie Zbiorcze"));
    resize(700, 560);
    Zbuduj_Siatke(zestawienie_.Tabela());

    // Starts with 25 asterisks, which fills the field to its maximum length, so typing needs some
    // of them selected or deleted first.
    Edit1 = new QLineEdit(QString(25, '*'), this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(25);
    auto* rodzaj = new QGroupBox(QString::fromUtf8("Rodzaj Konta"), this);
    rodzaj->setObjectName("RadioGroup1");
    RadioButton1 = new QRadioButton("Bilansowe", rodzaj);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton("Pozabilansowe", rodzaj);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton1->setChecked(true);
    auto* r = new QHBoxLayout(rodzaj);
    r->addWidget(RadioButton1);
    r->addWidget(RadioButton2);

    // Creates a button that does not react to Enter as an auto-default button would, so Enter in
    // the pattern field does not start the calculation.
    auto przycisk = [this](const char* napis, const char* nazwa) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(nazwa);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = przycisk("&Start", "BitBtn1");
    BitBtn2 = przycisk("&Drukuj", "BitBtn2");
    BitBtn3 = przycisk("&Wyjście", "BitBtn3");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Start(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Wyjscie(); });

    auto* g = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QString::fromUtf8("Wzorzec Kont"), this));
    gora->addWidget(Edit1);
    gora->addWidget(rodzaj);
    gora->addStretch();
    g->addLayout(gora);
    g->addWidget(siatka_, 1);
    g->addWidget(ProgressBar1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addStretch();
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        dol->addWidget(b);
    g->addLayout(dol);

    // A letter that is no journal keeps the caption.
    const std::string tytul = zestawienie_.Tytul();
    if (!tytul.empty())
        setWindowTitle(QString::fromStdString(tytul));
}

// Does its work only while pierwsza_ is set, so that later activations neither reopen the queries
// nor move the focus.
void TForm34::Aktywacja()
{
    if (!pierwsza_)
        return;
    k_.sprawdzanie.Otworz_Zapytania(k_.baza);
    BitBtn1->setFocus();
}

// Exceptions are caught inside the callback, so they do not pass through Licz. The outcome is
// carried out in udane instead.
void TForm34::Start()
{
    if (Trwa())
        return;
    bool udane = false;
    Licz([&](const std::function<void()>& krok) {
        try {
            zestawienie_.Start(Edit1->text().toStdString(), RadioButton2->isChecked(), krok);
            // Reached only if the calculation did not throw, so either error path leaves udane
            // false.
            udane = true;
        } catch (const core::Blad& e) {
            core::Pokaz_Blad(e.what());
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
        }
    });
    // After a failure the focus stays where it was and no sound is played.
    if (!udane)
        return;
    siatka_->setFocus();
    Dzwiek_Wyboru(k_.stan, "notify.wav");
}

// The kind of account is read at the moment of printing, not remembered from Start.
void TForm34::Drukuj()
{
    if (!Trwa())
        zestawienie_.Drukuj(RadioButton2->isChecked(), this);
}

// Closes the queries before the dialog goes away, as the counterpart of opening them in Aktywacja.
void TForm34::Wyjscie()
{
    k_.sprawdzanie.Zamknij_Zapytania();
    reject();
}

// The window lives on the stack and is destroyed when this function returns, so its results cannot
// be used afterwards.
void Otworz_TForm34(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
{
    TForm34 okno(kontekst, lista, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace registration
