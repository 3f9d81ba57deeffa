#pragma once
// A dialog with long runs (see core::Przebieg_Okna): while its run flag `trwa_` is up, nothing
// ends it. Every way out of a QDialog (Esc, the close box, accept and reject) passes through
// done(), and a close event the dialog refuses stays ignored, so this one override is the guard.
#include <QDialog>

namespace core {

class Okno_Z_Przebiegiem : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void done(int wynik) override;

    bool trwa_ = false;
};

}  // namespace core
