#pragma once
// Dialog 119, "Prezentacja dokumentu w postaci XML": the form's XML in a read-only field, "OK" and
// "Informacje" (the about box). The wizard's XML page uses the same procedure.
#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace equandel {

class XmlPageProc : public QDialog {
    Q_OBJECT
public:
    // `display_text`: lines ended by CR LF.
    explicit XmlPageProc(const QString& display_text, QWidget* owner = nullptr);

private:
    QPlainTextEdit* pole_;
};

}  // namespace equandel
