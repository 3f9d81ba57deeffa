/*
 * Builds the VAT menu from the table Przyciski_Menu_VAT() and opens the window behind a pressed
 * button. Each entry becomes one button, which closes the dialog, stays disabled, or calls Otworz
 * with its Okno_VAT. The constructor and Otworz both ask Otwieracz_VAT for the opener, and the
 * opener runs with the menu as its parent.
 */
#include "vat/tform62.h"

#include "core/data_module.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vat {

TForm62::TForm62(core::TDataModule1& dm, QWidget* rodzic) : QDialog(rodzic), dm_(dm)
{
    setObjectName(QStringLiteral("TForm62"));
    // The caption is built once, from the system month.
    setWindowTitle(QString::fromStdString(Tytul_Menu_VAT(dm_.Stan())));
    auto* uklad = new QVBoxLayout(this);
    QPushButton* pierwszy = nullptr;
    for (const Przycisk_Menu_VAT& p : Przyciski_Menu_VAT()) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis.data(), qsizetype(p.napis.size())), this);
        b->setObjectName(QString::fromUtf8(p.nazwa.data(), qsizetype(p.nazwa.size())));
        // QDialog makes its push buttons react to Enter by default; with this off, Enter presses
        // none of them.
        b->setAutoDefault(false);
        b->setMinimumSize(260, 34);
        uklad->addWidget(b);
        if (p.wyjscie) {
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
            continue;
        }
        if (!p.okno) {
            b->setEnabled(false);  // "Struktura Sprzedaży": shown, never used
            continue;
        }
        const Okno_VAT okno = *p.okno;
        // Decided once, at construction: an opener registered later does not enable a button of a
        // menu already built.
        b->setEnabled(Otwieracz_VAT(okno) != nullptr);
        connect(b, &QPushButton::clicked, this, [this, okno] { Otworz(okno); });
        if (!pierwszy && b->isEnabled())
            pierwszy = b;
    }
    // pierwszy is still null when no window has an opener, and the choice of focus is then left to
    // Qt.
    if (pierwszy)
        pierwszy->setFocus();
}

QPushButton* TForm62::Przycisk(std::string_view nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa.data(), qsizetype(nazwa.size())));
}

void TForm62::Otworz(Okno_VAT okno)
{
    const core::Otwieracz_Okna* otworz = Otwieracz_VAT(okno);
    if (!otworz)
        return;
    // The menu stays visible behind the window it opens; a failure inside that window is shown
    // and the menu stays.
    try {
        (*otworz)(dm_, this);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
    }
}

void Otworz_TForm62(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm62 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace vat
