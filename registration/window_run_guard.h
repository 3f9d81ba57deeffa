#pragma once
// A long run of a window (the closing postings) keeps the user interface alive, so that its
// progress repaints, but nothing may start a second run inside it or close the window under it.
// While a Przebieg_Okna lives the given controls are disabled (those that were enabled come back
// at its end, whatever way the run ends) and the window's flag tells its Esc and close handlers
// to ignore the request. Odswiez() lets the event loop run once, for the repaint of a progress
// report. The general ledger keeps the same guard for its windows; the two become one when the
// guard moves below both.
#include <QPointer>
#include <QWidget>

#include <vector>

namespace registration {

class Przebieg_Okna {
public:
    Przebieg_Okna(bool& trwa, const std::vector<QWidget*>& kontrolki);
    ~Przebieg_Okna();
    Przebieg_Okna(const Przebieg_Okna&) = delete;
    Przebieg_Okna& operator=(const Przebieg_Okna&) = delete;

    static void Odswiez();

private:
    bool& trwa_;
    bool poprzednio_;
    std::vector<QPointer<QWidget>> wylaczone_;
};

}  // namespace registration
