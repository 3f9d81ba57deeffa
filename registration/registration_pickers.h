#pragma once
// How the registration reaches the dictionary windows it borrows as pickers (chart of accounts,
// calculation layouts, contractors, document types). Those windows live in core/ and need the
// data module; the program puts the openers here while the journals are open, and a picker with
// no opener (its window not built yet, or no data module, as in a jump to a document) leaves its
// button disabled.
#include "core/picker_protocol.h"

#include <functional>

class QWidget;

namespace core {
class TDataModule1;
}

namespace registration {

struct Wybieraki_Rejestracji {
    std::function<bool(core::Slownik)> dostepny;             // the dictionary window exists
    std::function<void(core::Slownik, QWidget*)> otworz;     // opens it modally over the window
};

// The pickers in use now (empty: none available).
const Wybieraki_Rejestracji& Wybieraki();

// Puts pickers in place for its lifetime; the previous ones come back at its end.
class Wybieraki_W_Uzyciu {
public:
    explicit Wybieraki_W_Uzyciu(Wybieraki_Rejestracji w);
    ~Wybieraki_W_Uzyciu();
    Wybieraki_W_Uzyciu(const Wybieraki_W_Uzyciu&) = delete;
    Wybieraki_W_Uzyciu& operator=(const Wybieraki_W_Uzyciu&) = delete;

private:
    Wybieraki_Rejestracji poprzednie_;
};

// The program's pickers: the dictionary windows registered in core (dictionary_menu.h), opened
// with the data module.
Wybieraki_Rejestracji Wybieraki_Z_Modulu(core::TDataModule1& dm);

}  // namespace registration
