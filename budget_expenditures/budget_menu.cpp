/*
 * Builds a menu dialog from a list of button descriptions and carries out the action of the one
 * pressed. The constructor turns each description into a button whose click calls Nacisnij(),
 * which may set the shared analysis mode and then opens a window through the budget registry,
 * opens the help document or closes the menu.
 */
#include "budget_expenditures/budget_menu.h"

#include "core/data_module.h"
#include "core/help_file.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace budget_expenditures {

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

std::string Tytul_Menu_Budzetu(std::string_view tytul, int miesiac_ksiegowy, int rok_ksiegowy)
{
    return platform::text::pad(tytul, 65) + core::Nazwa_Miesiaca(miesiac_ksiegowy) + "20" +
           core::Dwie_Cyfry(rok_ksiegowy);
}

Menu_Budzetu::Menu_Budzetu(core::TDataModule1& dm, std::string_view nazwa, const std::string& tytul,
                           std::vector<Przycisk_Menu_Budzetu> przyciski, QWidget* rodzic)
    : QDialog(rodzic), dm_(dm), przyciski_(std::move(przyciski))
{
    setObjectName(Q(nazwa));
    setWindowTitle(QString::fromStdString(tytul));
    auto* uklad = new QVBoxLayout(this);
    QPushButton* pierwszy = nullptr;
    for (std::size_t i = 0; i < przyciski_.size(); ++i) {
        const Przycisk_Menu_Budzetu& p = przyciski_[i];
        auto* b = new QPushButton(Q(p.napis), this);
        b->setObjectName(Q(p.nazwa));
        b->setAutoDefault(false);
        b->setMinimumSize(p.akcja == Przycisk_Menu_Budzetu::Akcja::Pomoc ? 40 : 280, 34);
        if (!p.podpowiedz.empty())
            b->setToolTip(Q(p.podpowiedz));
        b->setEnabled(p.akcja != Przycisk_Menu_Budzetu::Akcja::Nieczynny);
        uklad->addWidget(b);
        // The focus goes to the first enabled button, so a Nieczynny entry at the top is passed
        // over.
        if (!pierwszy && b->isEnabled())
            pierwszy = b;
        // The index is captured instead of the loop's reference; it stays valid because przyciski_
        // is not changed after construction.
        connect(b, &QPushButton::clicked, this, [this, i] { Nacisnij(przyciski_[i]); });
    }
    if (pierwszy)
        pierwszy->setFocus();
}

QPushButton* Menu_Budzetu::Przycisk(std::string_view nazwa) const
{
    return findChild<QPushButton*>(Q(nazwa));
}

void Menu_Budzetu::Nacisnij(const Przycisk_Menu_Budzetu& p)
{
    switch (p.akcja) {
    case Przycisk_Menu_Budzetu::Akcja::Okno:
        // The window reads the mode when it is created, so the mode is set first.
        if (!p.tryb.empty())
            dm_.Stan().Tryb_Analizy = p.tryb;
        // An entry without a window may still have set the mode above.
        if (p.okno)
            Otworz_Okno_Budzetu(*p.okno, dm_, this);
        break;
    case Przycisk_Menu_Budzetu::Akcja::Pomoc:
        core::Otworz_Plik_Pomocy("opis1.doc", dm_.Folder());
        break;
    case Przycisk_Menu_Budzetu::Akcja::Wyjscie:
        reject();
        break;
    // Its button is disabled, but a direct call of Nacisnij() can arrive here.
    case Przycisk_Menu_Budzetu::Akcja::Nieczynny:
        break;
    }
}

}  // namespace budget_expenditures
