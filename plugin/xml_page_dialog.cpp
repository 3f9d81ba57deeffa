/*
 * Builds a modal dialog that shows a given text unwrapped in a read-only field, with one button
 * that accepts the dialog and one that opens the about box over it. All the work is done in the
 * constructor. The widgets belong to the dialog through Qt's parent links and are deleted with it.
 */
#include "plugin/xml_page_dialog.h"

#include "plugin/about_dialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace equandel {

XmlPageProc::XmlPageProc(const QString& display_text, QWidget* owner) : QDialog(owner)
{
    setObjectName("119");
    setWindowTitle(QStringLiteral("Prezentacja dokumentu w postaci XML"));
    setModal(true);

    pole_ = new QPlainTextEdit(this);
    pole_->setObjectName("1020");
    pole_->setReadOnly(true);
    pole_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pole_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The field ends its lines itself.
    QString tekst = display_text;
    // "a\r\nb" becomes "a\nb"; a CR standing alone is left as it is.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pole_->setPlainText(tekst);

    auto* informacje = new QPushButton(QStringLiteral("Informacje"), this);
    informacje->setObjectName("1053");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("IDOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(informacje, &QPushButton::clicked, this, [this] {
        // The box can live on the stack because exec() returns only after it is closed.
        AboutDialogProc o(this);
        o.exec();
    });

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(informacje);
    przyciski->addStretch(1);
    przyciski->addWidget(ok);
    auto* uklad = new QVBoxLayout(this);
    // The stretch of 1 gives the spare height to the text field, so the button row keeps its own
    // height when the dialog grows.
    uklad->addWidget(pole_, 1);
    uklad->addLayout(przyciski);
    resize(640, 480);
}

}  // namespace equandel
