/*
 * Builds a modal form of five line edits and hands out their contents on request. OK only accepts
 * the dialog: the two passwords are not compared here, and Dane() returns whatever was typed, for
 * the caller to check after the dialog closes.
 */
#include "core/first_admin_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

Okno_Pierwszego_Administratora::Okno_Pierwszego_Administratora(const QString& baza, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("Okno_Pierwszego_Administratora");
    setWindowTitle(QStringLiteral("Pierwszy administrator programu"));
    setModal(true);

    auto* opis = new QLabel(QStringLiteral("Baza danych %1 nie ma jeszcze żadnego użytkownika.\n"
                                           "Podaj dane administratora programu (pełne uprawnienia).")
                                .arg(baza),
                            this);
    opis->setObjectName("Opis");

    // Each edit has the dialog as its parent, which deletes it; the member pointers only borrow
    // it.
    auto pole = [this](const char* nazwa, bool haslo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nazwa);
        if (haslo)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    login_ = pole("Login", false);
    // The limit applies while typing, before Dane() trims, so blanks at either end use up some of
    // the 31 characters.
    login_->setMaxLength(31);
    imie_ = pole("Imie", false);
    nazwisko_ = pole("Nazwisko", false);
    haslo_ = pole("Haslo", true);
    haslo_powtorzone_ = pole("Haslo_Powtorzone", true);

    auto* przyciski = new QDialogButtonBox(this);
    // The role, not the caption, decides which signal the box emits: AcceptRole leads to accepted
    // and RejectRole to rejected.
    auto* ok = przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OK");
    ok->setDefault(true);
    auto* anuluj = przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    anuluj->setObjectName("Anuluj");
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pola = new QFormLayout;
    pola->addRow(QStringLiteral("Nazwa użytkownika:"), login_);
    pola->addRow(QStringLiteral("Imię:"), imie_);
    pola->addRow(QStringLiteral("Nazwisko:"), nazwisko_);
    pola->addRow(QStringLiteral("Hasło:"), haslo_);
    pola->addRow(QStringLiteral("Powtórz hasło:"), haslo_powtorzone_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(opis);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski);
    login_->setFocus();
}

Dane_Administratora Okno_Pierwszego_Administratora::Dane() const
{
    // Passwords are not trimmed, because a blank may belong to them: " anna " gives the login
    // "anna", but as a password it keeps both blanks. The values are matched by position, and
    // swapping two strings would still compile.
    return {login_->text().trimmed().toStdString(), imie_->text().trimmed().toStdString(),
            nazwisko_->text().trimmed().toStdString(), haslo_->text().toStdString(),
            haslo_powtorzone_->text().toStdString()};
}

}  // namespace core
