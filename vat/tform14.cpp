#include "vat/tform14.h"

#include "core/help_file.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace vat {
namespace {

// One table of the legend: its column titles, its rows (title and one code per column), and the
// columns kept hidden.
struct Tabela_Legendy {
    std::vector<const char*> kolumny;
    std::vector<std::vector<const char*>> wiersze;  // first the row's title
    std::vector<int> ukryte;                        // columns from 0
};

// Purchase registers: what is deductible now and what is to be settled later, by rate.
const Tabela_Legendy Zakup = {
    {"23%", "8%", "0%", "ZW", "5%", "12%", "VAT"},
    {
        {"do odliczenia", "01", "02", "03", "04", "05", "06", "00"},
        {"do rozliczenia", "11", "12", "13", "14", "15", "16", "10"},
    },
    {},
};

// Sales registers: net and VAT by rate, then the codes of the VAT-7 positions, the last row the
// VAT-7 positions of the VAT codes 17, 18 and 20 (and of the hidden 19).
const Tabela_Legendy Sprzedaz = {
    {"23%", "8%", "0%", "0E", "ZW", "5%", "12%", "VAT7(31)", "VAT7(29)", "VAT7(23)", "VAT7(34)"},
    {
        {"NETTO", "01", "02", "03", "13", "04", "05", "06", "07", "08", "10", "09"},
        {"VAT", "11", "12", "--", "--", "--", "15", "16", "17", "18", "20", "19"},
        {"", "", "", "", "", "", "", "", "VAT7(32)", "VAT7(30)", "VAT7(24)", "VAT7(35)"},
    },
    {10},
};

QGroupBox* Legenda(QWidget* rodzic, const char* nazwa, const QString& tytul, const Tabela_Legendy& t,
                   const std::vector<const char*>& linie)
{
    auto* ramka = new QGroupBox(tytul, rodzic);
    ramka->setObjectName(nazwa);
    auto* siatka = new QGridLayout;
    siatka->setHorizontalSpacing(10);
    auto etykieta = [&](const char* tekst, int wiersz, int kolumna) {
        if (!*tekst)
            return;
        auto* l = new QLabel(QString::fromUtf8(tekst), ramka);
        l->setAlignment(kolumna == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        siatka->addWidget(l, wiersz, kolumna);
        const bool ukryta = std::find(t.ukryte.begin(), t.ukryte.end(), kolumna - 1) != t.ukryte.end();
        if (ukryta)
            l->hide();
    };
    for (std::size_t k = 0; k < t.kolumny.size(); ++k)
        etykieta(t.kolumny[k], 0, int(k) + 1);
    for (std::size_t w = 0; w < t.wiersze.size(); ++w)
        for (std::size_t k = 0; k < t.wiersze[w].size(); ++k)
            etykieta(t.wiersze[w][k], int(w) + 1, int(k));
    auto* uklad = new QVBoxLayout(ramka);
    uklad->addLayout(siatka);
    for (const char* linia : linie)
        uklad->addWidget(new QLabel(QString::fromUtf8(linia), ramka));
    return ramka;
}

}  // namespace

TForm14::TForm14(core::Lista_Slownika& lista, QWidget* rodzic) : Edytor_Slownika(lista, rodzic)
{
    setObjectName("TForm14");
    zakup_ = Legenda(this, "GroupBox1", QStringLiteral("Rejestr Zakupu [301]"), Zakup,
                     {"99 - nie podlega", "30 - korekta VAT"});
    sprzedaz_ = Legenda(this, "GroupBox2", QStringLiteral("Rejestr Sprzedaży [901]"), Sprzedaz, {"99 - utargi"});

    auto* pomoc = new QPushButton(QStringLiteral("Pomoc"), this);
    pomoc->setObjectName("BitBtn3");
    pomoc->setAutoDefault(false);
    connect(pomoc, &QPushButton::clicked, this, [this] { Pomoc(); });

    // The pattern lays out the edits, then the row of buttons: the legend goes between them and
    // "Pomoc" to the left of "O&K".
    if (auto* uklad = qobject_cast<QVBoxLayout*>(layout())) {
        const int przyciski = uklad->count() - 1;
        uklad->insertWidget(przyciski, sprzedaz_);
        uklad->insertWidget(przyciski, zakup_);
        if (auto* rzad = qobject_cast<QBoxLayout*>(uklad->itemAt(uklad->count() - 1)->layout()))
            rzad->insertWidget(0, pomoc);
    }
}

void TForm14::Pomoc()
{
    core::Otworz_Plik_Pomocy(Plik_Pomocy_VAT);
}

}  // namespace vat
