/*
 * Adds only the object name to the inherited dictionary editor.
 */
#include "core/tform10.h"

namespace core {

TForm10::TForm10(Lista_Slownika& lista, QWidget* rodzic) : Edytor_Slownika(lista, rodzic)
{
    setObjectName("TForm10");
}

}  // namespace core
