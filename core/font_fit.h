#pragma once
// Windows whose controls stand at fixed places, measured for one font, are moved and widened here
// to the font the desktop really uses, so that no text is cut and no control covers another.
#include <QWidget>

class QTableView;

namespace core {

// Lays out again the fixed-position children of the window (and of its panels and group boxes
// without a layout of their own), once, after the window is built:
// - a label, button, check box or radio button is widened (and heightened) to its text, an edit
//   field, list box or number field to the height its font needs; nothing is ever made smaller;
// - a control that stood to the right of another on the same row keeps its place or moves right,
//   so that the gap between them stays as it was drawn; one that stood below another one that now
//   reaches over it moves down the same way;
// - a panel and, last, the window grow to hold what they hold, with the margin they had.
// Children placed by a Qt layout are left to it. Controls drawn over each other (one of them shown
// only at times) keep their relation.
void Dopasuj_Do_Czcionki(QWidget* okno);

// Keeps every column of the grid at least as wide as its title in the header's font, now and
// whenever its columns change (a new model, a reset, new titles); a wider column stays as it is.
void Naglowki_Na_Miare(QTableView* siatka);

}  // namespace core
