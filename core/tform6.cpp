/*
 * Leaves the work to Edytor_Slownika and sets only its object name.
 */
#include "core/tform6.h"

namespace core {

TForm6::TForm6(Lista_Slownika& lista, QWidget* rodzic) : Edytor_Slownika(lista, rodzic)
{
    setObjectName("TForm6");
}

}  // namespace core
