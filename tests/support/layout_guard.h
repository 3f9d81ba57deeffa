#pragma once
// The layout guard of the window smoke tests. A window laid out for one font clips its texts and
// piles its controls on each other under another; the guard finds that on the offscreen platform,
// which draws with the system's default font, as a user's desktop does.
//
//   okno.show();
//   tests::Sprawdz_Uklad_Okna(&okno);
//
// It walks the visible widgets of a shown window and fails the running test once per fault, naming
// the widget by its objectName (or class) and the path of its parents, when
//   - a label's, button's, check box's, radio button's or group box's text does not fit its widget
//     (the font's metrics against the contents rectangle),
//   - a header section's title does not fit its section,
//   - two sibling widgets overlap, or a widget reaches out of its parent and is cut by it.
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tests {

// The faults of the window's layout, one line each; empty when it reads well.
std::vector<std::string> Bledy_Ukladu(QWidget* okno);

// Fails the running GoogleTest test (non-fatally) with every fault of the window's layout.
void Sprawdz_Uklad_Okna(QWidget* okno);
template <class Okno>
void Sprawdz_Uklad_Okna(const std::unique_ptr<Okno>& okno)
{
    Sprawdz_Uklad_Okna(okno.get());
}

}  // namespace tests
