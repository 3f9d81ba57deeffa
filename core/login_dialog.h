#pragma once
// Okno_Logowania: the login dialog of the start-up. Shows the database it connects to, offers
// the last login name and asks for the password (masked). Reached through Zapytaj_O_Logowanie
// of the message service, so tests script it like any other box.
#include "core/message_service.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class Okno_Logowania : public QDialog {
    Q_OBJECT
public:
    // Controls (objectName): "Baza" (label with the database name), "Uzytkownik" and "Haslo"
    // (line edits), "OK" and "Anuluj" (buttons). Esc cancels.
    Okno_Logowania(const QString& baza, const QString& uzytkownik, QWidget* parent = nullptr);

    Dane_Logowania Dane() const;

private:
    QLabel* baza_;
    QLineEdit* uzytkownik_;
    QLineEdit* haslo_;
    QPushButton* ok_;
    QPushButton* anuluj_;
};

// The same dialog asking for an account that may rebuild the database's indices (an
// administrator's, or one granted that right); its name is pre-filled with "SYSDBA". What is
// typed serves one attachment and is never kept.
class Okno_Logowania_Administratora : public Okno_Logowania {
    Q_OBJECT
public:
    Okno_Logowania_Administratora(const QString& baza, const QString& uzytkownik, QWidget* parent = nullptr);
};

}  // namespace core
