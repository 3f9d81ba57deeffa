#include "vat/tform13.h"

#include "core/data_module.h"
#include "core/grid_export.h"
#include "core/modal_dialog.h"
#include "core/picker.h"
#include "vat/tform14.h"
#include "vat/vat_registers.h"

#include <QBoxLayout>
#include <QPushButton>

namespace vat {

TForm13::TForm13(core::TDataModule1& dm, QWidget* rodzic)
    : Okno_Listy_Slownika(std::make_unique<core::Lista_Slownika>(dm, Opis_Rejestrow_VAT()), rodzic)
{
    setObjectName("TForm13");

    // "&Export Excel" beside "&Drukuj", in the row of the pattern's buttons.
    auto* eksport = new QPushButton(QStringLiteral("&Export Excel"), this);
    eksport->setObjectName("BitBtn3");
    connect(eksport, &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    QPushButton* drukuj = Przycisk("BitBtn1");
    bool wstawiony = false;
    if (auto* glowny = layout())
        for (int i = 0; i < glowny->count() && !wstawiony; ++i)
            if (auto* rzad = qobject_cast<QBoxLayout*>(glowny->itemAt(i)->layout()))
                if (const int gdzie = rzad->indexOf(drukuj); gdzie >= 0) {
                    rzad->insertWidget(gdzie + 1, eksport);
                    wstawiony = true;
                }
    if (!wstawiony)
        Panel()->addWidget(eksport);

    // The pattern's "O&K" does nothing for a caller the dictionary does not serve; this list
    // closes then.
    if (QPushButton* ok = Przycisk("BitBtn6")) {
        ok->disconnect(this);
        connect(ok, &QPushButton::clicked, this, [this] { OK(); });
    }
}

std::unique_ptr<core::Edytor_Slownika> TForm13::Utworz_Edytor()
{
    return std::make_unique<TForm14>(Lista(), this);
}

void TForm13::OK()
{
    auto& stan = Lista().DM().Stan();
    zamkniety_ = false;
    if (Lista().Tabela().position() >= 0)
        core::Przekaz_Wybor(stan, core::Slownik::Rejestry_VAT, *this);
    // Served or not, "O&K" ends the pick: the list closes without the caller's focus step.
    if (!zamkniety_)
        Zamknij();
}

void TForm13::Zamknij()
{
    zamkniety_ = true;
    Okno_Listy_Slownika::Zamknij();
}

void TForm13::Eksport_Excel()
{
    core::Eksport_Excel(Lista().DM().Stan(), *Siatka(), 1, 1);
}

void TForm13::reject()
{
    Okno_Listy_Slownika::reject();
    // The protocol's closing step leaves the number for this dictionary; leaving without a pick
    // ends the caller's turn.
    Lista().DM().Stan().Nr_Wywolujacego = 0;
}

void Otworz_TForm13(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm13 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace vat
