/*
 * Builds the ledger menu from the table of Przyciski_Ksiegi and opens the chosen view over it. The
 * card and the trial balance are windows created here; the other views go through
 * Otworz_Widok_Ksiegi. All of them receive the same context k_, so what one view changes in its
 * state the next one sees.
 */
#include "ledger/tform37.h"

#include "core/modal_dialog.h"
#include "ledger/tform38.h"
#include "ledger/tform39.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace ledger {

TForm37::TForm37(Kontekst_Ksiegi& kontekst, QWidget* rodzic) : QDialog(rodzic), k_(kontekst)
{
    setObjectName(QStringLiteral("TForm37"));
    // The caption is built once, from the system month.
    setWindowTitle(QString::fromStdString(Tytul_Ksiegi(k_.stan)));
    auto* uklad = new QVBoxLayout(this);
    for (const Przycisk_Ksiegi& p : Przyciski_Ksiegi()) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis.data(), qsizetype(p.napis.size())), this);
        b->setObjectName(QString::fromUtf8(p.nazwa.data(), qsizetype(p.nazwa.size())));
        b->setAutoDefault(false);
        b->setMinimumSize(260, 34);
        uklad->addWidget(b);
        // An entry without a view is the exit button. It stays out of przyciski_, so Przycisk
        // cannot return it.
        if (!p.widok) {
            wyjscie_ = b;
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
            continue;
        }
        // A copy for the lambda in the default branch, which runs long after the loop's p is gone.
        const Widok_Ksiegi widok = *p.widok;
        przyciski_.emplace_back(widok, b);
        switch (widok) {
        case Widok_Ksiegi::Karta:
            connect(b, &QPushButton::clicked, this, [this] { Karta(); });
            break;
        case Widok_Ksiegi::Zestawienie:
            connect(b, &QPushButton::clicked, this, [this] { Zestawienie(); });
            break;
        case Widok_Ksiegi::Bilans:
            connect(b, &QPushButton::clicked, this, [this] { Bilans(); });
            break;
        case Widok_Ksiegi::BIP: {
            // Decided once, when the menu is built; a later change of the state does not bring the
            // button back.
            const bool jest = BIP_Widoczny(k_.stan);
            b->setVisible(jest);
            b->setEnabled(jest);
            connect(b, &QPushButton::clicked, this, [this] { Widok(Widok_Ksiegi::BIP); });
            break;
        }
        default:
            b->setEnabled(Widok_Dostepny(widok));
            connect(b, &QPushButton::clicked, this, [this, widok] { Widok(widok); });
            break;
        }
    }
    // Needs at least one entry with a view in the table.
    przyciski_.front().second->setFocus();
}

QPushButton* TForm37::Przycisk(Widok_Ksiegi widok) const
{
    for (const auto& [w, b] : przyciski_)
        if (w == widok)
            return b;
    // Reached for a view that has no button; a hidden BIP button is still found.
    return nullptr;
}

void TForm37::Karta()
{
    // Both values go into the shared state before TForm39 is built, since its constructor is
    // already given that state.
    k_.stan.Start_Karty = "N";
    k_.stan.Tryb_Karty = "T";
    TForm39 karta(k_, this);
    core::Pokaz_Modalnie(karta);
}

void TForm37::Zestawienie()
{
    TForm38 zestawienie(k_, this);
    core::Pokaz_Modalnie(zestawienie);
}

void TForm37::Bilans()
{
    if (Bilans_Dozwolony(k_))
        Otworz_Widok_Ksiegi(Widok_Ksiegi::Bilans, k_, this);
}

void TForm37::Widok(Widok_Ksiegi widok)
{
    Otworz_Widok_Ksiegi(widok, k_, this);
}

void Otworz_TForm37(core::TDataModule1& dm, QWidget* rodzic)
{
    Kontekst_Ksiegi kontekst = Kontekst_Ksiegi::Z_Modulu(dm);
    // Holds a reference to the context above, which must therefore outlive it.
    TForm37 okno(kontekst, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace ledger
