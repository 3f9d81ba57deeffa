#pragma once
// The read-only fields of the settling windows: yellow, as the users know the fields they cannot
// type in, wide enough for `znakow` characters.
class QLineEdit;
class QWidget;

namespace settlements {

QLineEdit* Pole_Tylko_Do_Odczytu(const char* nazwa, QWidget* rodzic, int znakow);

}  // namespace settlements
