#pragma once
// Fields whose text is kept in capitals (account keys, codes, names of the transfer forms) are
// upper-cased as the operator types, by the system's one rule of capitals (platform::text::upper,
// Polish letters included), with the cursor left where it was.
class QLineEdit;

namespace core {

void Wielkie_Litery(QLineEdit* pole);

}  // namespace core
