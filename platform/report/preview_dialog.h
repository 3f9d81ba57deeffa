#pragma once
// The print preview window of every report: pages as they will print, zoom and page moves,
// "Drukuj" through QPrintDialog, "Zapisz" in the three formats of the renderers (PDF, HTML, text).
//
//   PreviewDialog preview(report, parent);
//   preview.exec();
//
// Component names (objectName) for tests: "ReportPreview" (the window), "preview" (the page
// view), "print", "save", "zoomIn", "zoomOut", "firstPage", "previousPage", "nextPage",
// "lastPage", "close".
#include "platform/report/report.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;

namespace platform::report {

enum class SaveFormat { Pdf, Html, Text };

class PreviewDialog : public QDialog {
public:
    explicit PreviewDialog(const Report& report, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    // The file filters of the save dialog, in the order of SaveFormat:
    // "Adobe Acrobat (PDF) (*.pdf)", "Web Page (HTML) (*.html *.htm)", "Plain Text (TXT) (*.txt)".
    static QStringList file_filters();
    // The format a chosen filter names (by its place in file_filters()); Pdf for an unknown one.
    static SaveFormat format_of_filter(const QString& filter);

    // Writes the report to a file (what "Zapisz" does after its dialog); throws ReportError.
    void save(const std::filesystem::path& file, SaveFormat format) const;
    int page_count() const;
    QPrintPreviewWidget* preview_widget() const { return preview_; }

private:
    void print_dialog();
    void save_dialog();

    const Report& report_;
    std::unique_ptr<QPrinter> printer_;  // renders the preview (PDF engine: no print system needed)
    QPrintPreviewWidget* preview_ = nullptr;
};

}  // namespace platform::report
