#pragma once
// Dialog 119, "Prezentacja dokumentu w postaci XML": the form's XML in a read-only field, "OK" and
// "Informacje" (the about box). The wizard's XML page uses the same procedure.
#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace equandel {

class XmlPageProc : public QDialog {
    Q_OBJECT
public:
    // `display_text`: UTF-8, lines ended by CR LF.
    explicit XmlPageProc(const std::string& display_text, QWidget* owner = nullptr);

private:
    QPlainTextEdit* pole_;
};

}  // namespace equandel
