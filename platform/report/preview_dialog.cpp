/*
 * Runs the preview window: one report is painted into a PDF-mode printer for viewing, and the
 * buttons print it or save it. The constructor prepares the printer, connects the paint signal and
 * then asks for the first painting, which comes back through Report::render(). Printing repeats
 * the rendering on a separate printer, while saving goes through the report's own writers.
 * Exceptions from painting, printing and saving end in a message box, so none leaves a slot for
 * Qt's event loop.
 */
#include "platform/report/preview_dialog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform::report {

// The report is held by reference, so the caller must keep it alive as long as the dialog exists.
PreviewDialog::PreviewDialog(const Report& report, QWidget* parent)
    : QDialog(parent), report_(report), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    printer_->setOutputFormat(QPrinter::PdfFormat);
    // The page size must be set before the first painting, because render() measures the device to
    // fit its font and split the pages.
    report_.apply_page_layout(*printer_);

    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("preview"));
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        try {
            report_.render(*printer);
        } catch (const std::exception& e) {
            QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
        }
    });

    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default, so without this Enter would press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button("print", QStringLiteral("&Drukuj"), [this] { print_dialog(); });
    button("save", QStringLiteral("&Zapisz"), [this] { save_dialog(); });
    bar->addSpacing(12);
    button("zoomIn", QStringLiteral("Powiększ"), [this] { preview_->zoomIn(); });
    button("zoomOut", QStringLiteral("Pomniejsz"), [this] { preview_->zoomOut(); });
    button("firstPage", QStringLiteral("|<"), [this] { preview_->setCurrentPage(1); });
    // Pages count from 1, and both moves are clamped: on page 1 of 3 this stays at 1, and the next
    // button stays at 3 on page 3.
    button("previousPage", QStringLiteral("<"),
           [this] { preview_->setCurrentPage(std::max(1, preview_->currentPage() - 1)); });
    button("nextPage", QStringLiteral(">"),
           [this] { preview_->setCurrentPage(std::min(preview_->pageCount(), preview_->currentPage() + 1)); });
    button("lastPage", QStringLiteral(">|"), [this] { preview_->setCurrentPage(preview_->pageCount()); });
    bar->addStretch(1);
    button("close", QStringLiteral("&Wyjście"), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);
    resize(900, 1000);
    // Comes last because it emits paintRequested at once, so the slot and the window title must
    // already be in place.
    preview_->updatePreview();
}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs to delete it.
PreviewDialog::~PreviewDialog() = default;

QStringList PreviewDialog::file_filters()
{
    return {QStringLiteral("Adobe Acrobat (PDF) (*.pdf)"), QStringLiteral("Web Page (HTML) (*.html *.htm)"),
            QStringLiteral("Plain Text (TXT) (*.txt)")};
}

SaveFormat PreviewDialog::format_of_filter(const QString& filter)
{
    const int i = int(file_filters().indexOf(filter));
    return i == 1 ? SaveFormat::Html : i == 2 ? SaveFormat::Text : SaveFormat::Pdf;
}

void PreviewDialog::save(const std::filesystem::path& file, SaveFormat format) const
{
    switch (format) {
    case SaveFormat::Pdf: report_.write_pdf(file); break;
    case SaveFormat::Html: report_.write_html(file); break;
    case SaveFormat::Text: report_.write_text(file); break;
    }
}

int PreviewDialog::page_count() const
{
    return preview_->pageCount();
}

void PreviewDialog::print_dialog()
{
    // A printer of its own keeps the user's choices away from the preview. Rendering after the
    // dialog lets the pages follow the paper chosen there.
    QPrinter printer(QPrinter::HighResolution);
    report_.apply_page_layout(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        report_.render(printer);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
}

void PreviewDialog::save_dialog()
{
    // Goes in as the preselected filter and comes back as the chosen one.
    QString selected = file_filters().front();
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz wydruk"), QString(),
                                                      file_filters().join(QStringLiteral(";;")), &selected);
    if (name.isEmpty())
        return;
    SaveFormat format = format_of_filter(selected);
    QString file = name;
    const QString suffix = QFileInfo(file).suffix().toLower();
    // With the text filter "raport" becomes "raport.txt"; a name that already has a suffix is
    // kept.
    if (suffix.isEmpty())
        file += format == SaveFormat::Pdf ? ".pdf" : format == SaveFormat::Html ? ".html" : ".txt";
    try {
        save(file.toStdString(), format);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
}

}  // namespace platform::report
