// The declaration's controls of TForm63: the click handlers of its radio groups and the controls
// read as they stand (Pola_Deklaracji), which the JPK export checks before a JPK_V7M run.
#include "vat/tform63.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace vat {
namespace {

// The checked item of a radio group, 0-based (0 when none is checked).
int Pozycja(const QWidget* grupa)
{
    const auto pozycje = grupa->findChildren<QRadioButton*>();
    for (int i = 0; i < pozycje.size(); ++i)
        if (pozycje[i]->isChecked())
            return i;
    return 0;
}

}  // namespace

void TForm63::Polacz_Deklaracje()
{
    const std::pair<const char*, void (TForm63::*)()> grupy[] = {
        {"RadioGroup2", &TForm63::RadioGroup2Click},
        {"RadioGroup3", &TForm63::RadioGroup3Click},
        {"RadioGroup5", &TForm63::RadioGroup5Click},
    };
    for (const auto& [nazwa, obsluga] : grupy)
        for (QRadioButton* r : Kontrolka(nazwa)->findChildren<QRadioButton*>())
            connect(r, &QRadioButton::toggled, this, [this, obsluga](bool zaznaczony) {
                if (zaznaczony)
                    (this->*obsluga)();
            });
}

void TForm63::RadioGroup2Click()
{
    const bool zwrot = Pozycja(Kontrolka("RadioGroup2")) == 1;
    Kontrolka("RadioGroup3")->setVisible(zwrot);
    Kontrolka("RadioGroup4")->setVisible(zwrot && Pozycja(Kontrolka("RadioGroup3")) == 1);
}

void TForm63::RadioGroup3Click()
{
    Kontrolka("RadioGroup4")->setVisible(Pozycja(Kontrolka("RadioGroup3")) == 1);
}

void TForm63::RadioGroup5Click()
{
    const bool korekta = Pozycja(Kontrolka("RadioGroup5")) == 1;
    Kontrolka("Edit3")->setVisible(korekta);
    Kontrolka("Label7")->setVisible(korekta);
}

Pola_Deklaracji TForm63::Pola_Deklaracji_Okna() const
{
    Pola_Deklaracji p;
    p.checkbox5 = Pole("CheckBox5")->isChecked();
    p.edit2 = static_cast<QLineEdit*>(Kontrolka("Edit2"))->text().toStdString();
    p.radiogroup2 = Pozycja(Kontrolka("RadioGroup2"));
    p.radiogroup3 = Pozycja(Kontrolka("RadioGroup3"));
    p.radiogroup4 = Pozycja(Kontrolka("RadioGroup4"));
    p.radiogroup5 = Pozycja(Kontrolka("RadioGroup5"));
    p.edit3 = static_cast<QLineEdit*>(Kontrolka("Edit3"))->text().toStdString();
    return p;
}

}  // namespace vat
