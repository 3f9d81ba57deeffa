#include "core/tform12.h"

#include "core/tform11.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {
namespace {

QLabel* Etykieta(QWidget& okno, QLineEdit* pole)
{
    for (auto* l : okno.findChildren<QLabel*>())
        if (l->buddy() == pole)
            return l;
    return nullptr;
}

}  // namespace

TForm12::TForm12(Lista_Slownika& lista, QWidget* rodzic) : Edytor_Slownika(lista, rodzic)
{
    setObjectName("TForm12");

    // The street (ADR_1, "Adres(1)") above the city line (ADR_2, "Adres(2)").
    QLineEdit* ulica = Pole("ADR_1");
    QLineEdit* miasto = Pole("ADR_2");
    QLabel* etykieta_ulicy = Etykieta(*this, ulica);
    QLabel* etykieta_miasta = Etykieta(*this, miasto);
    for (auto* siatka : findChildren<QGridLayout*>()) {
        const int i = siatka->indexOf(ulica);
        const int j = siatka->indexOf(miasto);
        if (i < 0 || j < 0 || !etykieta_ulicy || !etykieta_miasta)
            continue;
        int rzad_ulicy, rzad_miasta, c, rs, cs;
        siatka->getItemPosition(i, &rzad_ulicy, &c, &rs, &cs);
        siatka->getItemPosition(j, &rzad_miasta, &c, &rs, &cs);
        for (QWidget* w : {static_cast<QWidget*>(ulica), static_cast<QWidget*>(miasto),
                           static_cast<QWidget*>(etykieta_ulicy), static_cast<QWidget*>(etykieta_miasta)})
            siatka->removeWidget(w);
        siatka->addWidget(etykieta_ulicy, rzad_miasta, 0);
        siatka->addWidget(ulica, rzad_miasta, 1);
        siatka->addWidget(etykieta_miasta, rzad_ulicy, 0);
        siatka->addWidget(miasto, rzad_ulicy, 1);
        setTabOrder(ulica, miasto);
    }

    QLineEdit* konto = Pole("KONTO");
    Normuj_Przy_Wyjsciu(konto);
    // Pressing OK leaves the account field: its normalisation comes first, also when OK is
    // pressed from the keyboard or by a test.
    connect(Przycisk_OK(), &QPushButton::pressed, konto, &QLineEdit::editingFinished);
}

}  // namespace core
