/*
 * Passes list and parent to Edytor_Slownika, adding only an object name.
 */
#include "core/tform5.h"

namespace core {

TForm5::TForm5(Lista_Slownika& lista, QWidget* rodzic) : Edytor_Slownika(lista, rodzic)
{
    setObjectName("TForm5");
}

}  // namespace core
