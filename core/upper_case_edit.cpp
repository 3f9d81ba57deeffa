/*
 * Replaces the text of a line edit with its capitals after each edit by the user.
 */
#include "core/upper_case_edit.h"

#include "platform/text/text.h"

#include <QLineEdit>

namespace core {

void Wielkie_Litery(QLineEdit* pole)
{
    // setText does not emit textEdited, so the replacement below does not call this handler again.
    QObject::connect(pole, &QLineEdit::textEdited, pole, [pole](const QString& tekst) {
        const QString wielkie = QString::fromStdString(platform::text::upper(tekst.toStdString()));
        if (wielkie == tekst)
            return;
        // setText moves the cursor to the end, which would disturb typing in the middle.
        const int kursor = pole->cursorPosition();
        pole->setText(wielkie);
        pole->setCursorPosition(kursor);
    });
}

}  // namespace core
