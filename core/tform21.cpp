/*
 * Rearranges the edits made by the base editor into a header grid, a grid of template lines, a row
 * for the last number and a row of buttons. The edits themselves are kept and fetched by column
 * name, so whatever the base class does with them is unaffected by the new positions.
 */
#include "core/tform21.h"

#include "core/document_types.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TForm21::TForm21(Lista_Slownika& lista, QWidget* rodzic) : Edytor_Slownika(lista, rodzic)
{
    setObjectName("TForm21");

    // The edits stay (named after their columns); they are laid out again as header, template
    // lines and last number, with labels of their own.
    delete layout();
    // Deleting the layout leaves its widgets alive, so the old labels have to go separately, and
    // before the new ones are created. findChildren returns its own list, which makes deleting
    // inside the loop possible.
    for (auto* etykieta : findChildren<QLabel*>())
        delete etykieta;

    auto* naglowek = new QGridLayout;
    int wiersz = 0;
    for (const auto& k : lista_.Opis().kolumny) {
        if (!k.w_siatce)
            continue;  // the header fields are the grid's columns
        auto* pole = Pole(k.nazwa);
        auto* etykieta = new QLabel(QString::fromStdString(k.etykieta), this);
        etykieta->setBuddy(pole);
        naglowek->addWidget(etykieta, wiersz, 0);
        naglowek->addWidget(pole, wiersz, 1);
        ++wiersz;
    }

    auto* wzory = new QGridLayout;
    const char* kolumny[][2] = {
        {"WZORWN", "Konto [WN] Pomoc"}, {"WZORMA", "Konto [MA] Pomoc"}, {"WZORRV", "Konto [VAT] Pomoc"}};
    for (int c = 0; c < 3; ++c)
        wzory->addWidget(new QLabel(QString::fromUtf8(kolumny[c][1]), this), 0, c + 1);
    for (int i = 1; i <= Linie_Wzoru; ++i) {
        wzory->addWidget(new QLabel(QString::number(i) + ".", this), i, 0);
        for (int c = 0; c < 3; ++c)
            wzory->addWidget(Pole(kolumny[c][0] + std::to_string(i)), i, c + 1);
    }

    auto* numer = new QHBoxLayout;
    auto* ostatni = Pole("WZORRV7");
    ostatni->setStyleSheet(QStringLiteral("QLineEdit { background-color: yellow; }"));
    auto* etykieta_numeru = new QLabel(QString::fromStdString(lista_.Opis().Kolumna("WZORRV7").etykieta), this);
    etykieta_numeru->setBuddy(ostatni);
    numer->addWidget(etykieta_numeru);
    numer->addWidget(ostatni);
    numer->addStretch(1);

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(Przycisk_OK());
    przyciski->addWidget(Przycisk_Anuluj());

    // A widget accepts one layout at a time, so this one can be installed because the base
    // editor's was deleted above.
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(naglowek);
    uklad->addLayout(wzory);
    uklad->addLayout(numer);
    uklad->addLayout(przyciski);
}

}  // namespace core
