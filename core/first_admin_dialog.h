#pragma once
// Okno_Pierwszego_Administratora: asked once, at the first start of an embedded installation
// whose security database holds no operator yet. The data are checked by
// Sprawdz_Dane_Administratora (the message service asks again after a refusal).
#include "core/message_service.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace core {

class Okno_Pierwszego_Administratora : public QDialog {
    Q_OBJECT
public:
    // Controls (objectName): "Login", "Imie", "Nazwisko", "Haslo", "Haslo_Powtorzone" (line
    // edits, the passwords masked), "OK" and "Anuluj" (buttons). Esc cancels.
    explicit Okno_Pierwszego_Administratora(const QString& baza, QWidget* parent = nullptr);

    Dane_Administratora Dane() const;

private:
    QLineEdit* login_;
    QLineEdit* imie_;
    QLineEdit* nazwisko_;
    QLineEdit* haslo_;
    QLineEdit* haslo_powtorzone_;
};

}  // namespace core
