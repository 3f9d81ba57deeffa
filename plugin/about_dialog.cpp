/*
 * Builds a small modal box with a fixed product text, a block of build details and one button, all
 * in the constructor. The widgets have the dialog as parent, so Qt deletes them with it.
 */
#include "plugin/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

namespace equandel {

const char* const AboutText =
    "Kreator e-Quandel.\r\nWtyczka do programu Adobe Acrobat/Reader.\r\nwersja 4.3.0\r\n\r\n"
    "Kreator służy do pobrania dokumentu xml z formularza pdf,\r\npodpisania go i wysłania do systemu e-Quandel.";

namespace {

QString na_ekran(const char* t)
{
    QString s = QString::fromUtf8(t);
    // The constant uses CR LF line ends; the label gets plain LF so that no CR remains in the
    // displayed text.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

}  // namespace

AboutDialogProc::AboutDialogProc(QWidget* owner) : QDialog(owner)
{
    setObjectName("121");
    setWindowTitle(QStringLiteral("Kreator e-Quandel - informacje"));
    setModal(true);

    auto* tekst = new QLabel(na_ekran(AboutText), this);
    tekst->setObjectName("tekst");
    tekst->setTextFormat(Qt::PlainText);
    // What this build is: the module, its host interface, the compiler and the Qt it runs on.
    const QString budowa = QStringLiteral("Moduł: libequandel.so\nInterfejs hosta: wersja 2.0\n"
                                          "Kompilator: %1\nQt: %2")
                               .arg(QString::fromUtf8(__VERSION__), QString::fromUtf8(qVersion()));
    auto* o_budowie = new QLabel(budowa, this);
    o_budowie->setObjectName("budowa");
    o_budowie->setTextFormat(Qt::PlainText);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("IDCANCEL");
    ok->setDefault(true);
    // The button rejects, as Escape does, so exec() returns QDialog::Rejected either way.
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(ok);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(tekst);
    uklad->addWidget(o_budowie);
    uklad->addLayout(przyciski);
}

}  // namespace equandel
