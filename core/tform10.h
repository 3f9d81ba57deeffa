#pragma once
// TForm10 "Korekta Zakladowego Układu Kalkulacyjnego": the editor of one position of a
// calculation layout: "Numer", "Pozycja" (whole numbers) and "Nazwa"; "O&K" and "&Anuluj".
// Everything else is the editor of the dictionary list pattern (dictionary_editor.h).
#include "core/dictionary_editor.h"

namespace core {

class TForm10 : public Edytor_Slownika {
public:
    explicit TForm10(Lista_Slownika& lista, QWidget* rodzic = nullptr);
};

}  // namespace core
