#pragma once
// Showing a window modally: every window of MOXU other than the main window is created by its
// opener, shown with Pokaz_Modalnie and freed when it closes.
//
// Test mode: while a Przechwytywanie_Okien object lives, Pokaz_Modalnie does not run the window's
// own event loop; it hands the window to the test's handler, which looks at it, presses its
// buttons and returns the result the window would have ended with. So a test walks a chain of
// modal windows (menu, list, editor) without a screen and without waiting.
#include <functional>

class QDialog;

namespace core {

// Shows the window application-modal and returns when it is finished (accepted or rejected), not
// when it is merely hidden; or hands it to the test mode's handler. Returns the window's result.
int Pokaz_Modalnie(QDialog& okno);

class Przechwytywanie_Okien {
public:
    using Obsluga = std::function<int(QDialog& okno)>;
    explicit Przechwytywanie_Okien(Obsluga obsluga);
    ~Przechwytywanie_Okien();
    Przechwytywanie_Okien(const Przechwytywanie_Okien&) = delete;
    Przechwytywanie_Okien& operator=(const Przechwytywanie_Okien&) = delete;

    // How many windows were handed over so far.
    int Liczba_Okien() const { return liczba_; }

private:
    friend int Pokaz_Modalnie(QDialog&);
    Obsluga obsluga_;
    Przechwytywanie_Okien* poprzednie_;
    int liczba_ = 0;
};

}  // namespace core
