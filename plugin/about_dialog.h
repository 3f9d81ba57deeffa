#pragma once
// The about box (dialog 121, "Kreator e-Quandel - informacje"), opened by "Informacje".
#include <QDialog>

namespace equandel {

// The box's first text block, as the plug-in has always shown it.
extern const char* const AboutText;

class AboutDialogProc : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialogProc(QWidget* owner = nullptr);
};

}  // namespace equandel
