#include "core/tform26.h"

#include "core/data_module.h"
#include "core/dictionary_list.h"

#include <QLineEdit>

namespace core {

TForm26::TForm26(Lista_Slownika& lista, QWidget* rodzic) : Edytor_Slownika(lista, rodzic)
{
    setObjectName("TForm26");
    // The logic refuses a changed lock from these operators as well (Sprawdz_Uprawnienia).
    if (lista_.DM().Stan().Poziom_Dostepu != 0)
        Pole("BLOK")->setReadOnly(true);
}

void TForm26::reject()
{
    QDialog::reject();
}

}  // namespace core
