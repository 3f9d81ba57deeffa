/*
 * Makes a line edit that only displays a value, owned by the parent widget.
 */
#include "settlements/settlement_field.h"

#include <QLineEdit>
#include <QPalette>

namespace settlements {

QLineEdit* Pole_Tylko_Do_Odczytu(const char* nazwa, QWidget* rodzic, int znakow)
{
    auto* p = new QLineEdit(rodzic);
    p->setObjectName(QString::fromUtf8(nazwa));
    p->setReadOnly(true);
    // Keeps Tab and mouse clicks from moving the focus here.
    p->setFocusPolicy(Qt::NoFocus);
    QPalette paleta = p->palette();
    paleta.setColor(QPalette::Base, QColor(Qt::yellow));
    paleta.setColor(QPalette::Text, QColor(Qt::black));
    p->setPalette(paleta);
    // The width of `znakow` zeros in the field's own font, plus 12 pixels.
    p->setMinimumWidth(p->fontMetrics().horizontalAdvance(QString(znakow, QChar('0'))) + 12);
    return p;
}

}  // namespace settlements
