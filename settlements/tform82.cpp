/*
 * Edits one transfer, the one current in Przelewy_Paczki. The constructor reads its values once
 * and builds a named edit for each column, in the top grid or in one of three group boxes.
 * BitBtn2Click gathers the text of all the edits by those names and passes it to przelewy_.Zapisz,
 * whose answer closes the window or leaves it open. As the values are not read again, the current
 * transfer must stay the same while the window is open.
 */
#include "settlements/tform82.h"

#include "core/dictionary_list.h"
#include "core/upper_case_edit.h"
#include "settlements/package_transfers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlements {

namespace {

struct Pole_Edycji {
    const char* kolumna;
    const char* etykieta;
    // A limit in characters: 11 for KOD's counterpart here, KWOTA, is just enough for -1234567,89.
    int szerokosc;
    bool wielkie = false;
};

// An empty caption still creates a label, so the second address edit stays lined up in the
// right-hand column.
const Pole_Edycji Dluznik[] = {{"NAZWA1", "Nazwa", 60, true}, {"ADR11", "Adres", 30}, {"ADR12", "", 30},
                        {"BANK11", "Bank", 40},        {"BANK12", "Nr rachunku", 40}};
const Pole_Edycji Wierzyciel[] = {{"NAZWA2", "Nazwa", 60, true}, {"ADR21", "Adres", 30}, {"ADR22", "", 30},
                           {"BANK21", "Bank", 40},        {"BANK22", "Nr rachunku", 40}};
// KWOTA: DECIMAL(9,2) typed without grouping, a sign, seven digits, a comma and two decimals.
const Pole_Edycji Dane[] = {{"KWOTA", "Kwota", 11}, {"DATAPP", "Data", 10}, {"OPIS", "Opis", 100}};

}  // namespace

TForm82::TForm82(Przelewy_Paczki& przelewy, QWidget* rodzic) : QDialog(rodzic), przelewy_(przelewy)
{
    setObjectName(QStringLiteral("TForm82"));
    setWindowTitle(QString::fromUtf8("Korekta Danych o Przelewie"));
    const core::Wartosci w = przelewy_.Wartosci_Biezace();

    // Builds one captioned edit and places it in the given row. It holds w by reference, so it may
    // be used within the constructor only. A column without a value leaves its edit empty.
    auto pole = [&](QWidget* rodzic_pola, QGridLayout* siatka, int wiersz, const Pole_Edycji& p) {
        auto* e = new QLineEdit(rodzic_pola);
        e->setObjectName(p.kolumna);
        e->setMaxLength(p.szerokosc);
        if (const auto it = w.find(p.kolumna); it != w.end())
            e->setText(QString::fromStdString(it->second));
        if (p.wielkie)
            core::Wielkie_Litery(e);
        auto* etykieta = new QLabel(QString::fromUtf8(p.etykieta), rodzic_pola);
        etykieta->setBuddy(e);
        siatka->addWidget(etykieta, wiersz, 0);
        siatka->addWidget(e, wiersz, 1);
        return e;
    };

    auto* gora = new QGridLayout;
    QLineEdit* kodp = pole(this, gora, 0, Pole_Edycji{"KODP", "Kod Paczki", 6});
    // Locked against typing but still an ordinary edit, so BitBtn2Click includes KODP in what it
    // saves.
    kodp->setReadOnly(true);
    QLineEdit* kodpp = pole(this, gora, 1, Pole_Edycji{"KODPP", "Nr Przelewu", 4});

    // Takes the table as a reference to an array, which keeps its length: the loop makes five rows
    // for Dluznik and Wierzyciel and three for Dane. A plain pointer would lose that.
    auto grupa = [&](const char* nazwa, const char* tytul, const auto& pola) {
        auto* g = new QGroupBox(QString::fromUtf8(tytul), this);
        g->setObjectName(nazwa);
        auto* s = new QGridLayout(g);
        int i = 0;
        for (const Pole_Edycji& p : pola)
            pole(g, s, i++, p);
        return g;
    };
    QGroupBox* g1 = grupa("GroupBox1", "Dłużnik", Dluznik);
    QGroupBox* g2 = grupa("GroupBox2", "Wierzyciel", Wierzyciel);
    QGroupBox* g3 = grupa("GroupBox3", "Dane Przelewu", Dane);

    auto* ok = new QPushButton(QStringLiteral("O&K"), this);
    ok->setObjectName(QStringLiteral("BitBtn2"));
    auto* anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {ok, anuluj}) {
        // With no default button, Enter in an edit neither saves nor cancels.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(anuluj, &QPushButton::clicked, this, [this] { reject(); });

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    auto* srodek = new QHBoxLayout;
    srodek->addWidget(g1);
    srodek->addWidget(g2);
    uklad->addLayout(srodek);
    uklad->addWidget(g3);
    uklad->addLayout(przyciski);
    kodpp->setFocus();
}

// Finds edits inside the group boxes too, because findChild searches nested children; an unknown
// name gives null.
QLineEdit* TForm82::Pole(std::string_view kolumna) const
{
    return findChild<QLineEdit*>(QString::fromUtf8(kolumna.data(), qsizetype(kolumna.size())));
}

void TForm82::BitBtn2Click()
{
    core::Wartosci w;
    // The search is recursive and yields 15 edits: KODP, KODPP, five for each party and three for
    // the transfer data. A QLineEdit added anywhere in this window would also be sent to Zapisz
    // under its object name, so that name must be a column.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        w[e->objectName().toStdString()] = e->text().toStdString();
    // Called even when nothing was changed, as no comparison with the loaded values is made here.
    switch (przelewy_.Zapisz(w)) {
    case core::Wynik_Zapisu::Zapisano: accept(); break;
    case core::Wynik_Zapisu::Zamknij: reject(); break;
    case core::Wynik_Zapisu::Popraw: break;  // stays open with what was typed
    }
}

}  // namespace settlements
