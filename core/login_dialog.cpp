/*
 * Builds the login form in code and hands back what was typed. The caller runs the dialog and
 * reads Dane once it was accepted; the fields still hold their text after it closes. The controls
 * are children of the dialog, so Qt destroys them with it. The administrator's variant reuses the
 * whole form and changes only its object name and title.
 */
#include "core/login_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

Okno_Logowania::Okno_Logowania(const QString& baza, const QString& uzytkownik, QWidget* parent) : QDialog(parent)
{
    setObjectName("Okno_Logowania");
    setWindowTitle(QStringLiteral("Logowanie do bazy danych"));
    setModal(true);

    baza_ = new QLabel(baza, this);
    baza_->setObjectName("Baza");
    // The name cannot be edited, but it can be selected and copied.
    baza_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    uzytkownik_ = new QLineEdit(uzytkownik, this);
    uzytkownik_->setObjectName("Uzytkownik");
    uzytkownik_->setMaxLength(31);  // the engine's longest account name

    haslo_ = new QLineEdit(this);
    haslo_->setObjectName("Haslo");
    haslo_->setEchoMode(QLineEdit::Password);

    auto* przyciski = new QDialogButtonBox(this);
    ok_ = przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName("OK");
    // Enter in either field then presses OK.
    ok_->setDefault(true);
    anuluj_ = przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    anuluj_->setObjectName("Anuluj");
    // The box emits these signals by the role of the pressed button, so no button needs a
    // connection of its own.
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pola = new QFormLayout;
    pola->addRow(QStringLiteral("Baza danych:"), baza_);
    pola->addRow(QStringLiteral("Użytkownik:"), uzytkownik_);
    pola->addRow(QStringLiteral("Hasło:"), haslo_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski);

    // The name is usually the remembered one: start in the password.
    if (uzytkownik.isEmpty())
        uzytkownik_->setFocus();
    else
        haslo_->setFocus();
}

Dane_Logowania Okno_Logowania::Dane() const
{
    // Only the name is trimmed: " jan " gives "jan", while blanks in the password are kept as part
    // of it.
    return {uzytkownik_->text().trimmed().toStdString(), haslo_->text().toStdString()};
}

Okno_Logowania_Administratora::Okno_Logowania_Administratora(const QString& baza, const QString& uzytkownik,
                                                             QWidget* parent)
    : Okno_Logowania(baza, uzytkownik, parent)
{
    // The base constructor has already set its own name and title; these replace them.
    setObjectName("Okno_Logowania_Administratora");
    setWindowTitle(QStringLiteral("Logowanie administratora bazy danych"));
}

}  // namespace core
