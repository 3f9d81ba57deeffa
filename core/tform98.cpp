/*
 * Fills a read-only text window from a log in slices driven by the Qt event loop. BitBtn1 leads to
 * Pokaz_Logi, which drops the previous run, opens a reader with the current filters and hands over
 * to Wczytaj_Partie; that appends one batch and queues itself again until the reader reports its
 * end. These steps and done share czytnik_ and przebieg_: the reader is held only while a run is
 * loading, and the number tells a queued batch whether its run is still the current one.
 */
#include "core/tform98.h"

#include "core/message_service.h"
#include "platform/os/program_folder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace core {

TForm98::TForm98(QWidget* parent) : TForm98(platform::os::program_folder(), parent) {}

TForm98::TForm98(std::filesystem::path folder, QWidget* parent) : QDialog(parent), folder_(std::move(folder))
{
    setObjectName(QStringLiteral("Form98"));
    setWindowTitle(QStringLiteral("Logi Programu Księgowego MOXU"));
    resize(900, 600);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    QFont font = RichEdit1->font();
    font.setPointSize(10);
    RichEdit1->setFont(font);

    auto pole = [this](const char* nazwa, const char* opis) {
        auto* box = new QCheckBox(QString::fromUtf8(opis), this);
        box->setObjectName(QString::fromLatin1(nazwa));
        return box;
    };
    CheckBox1 = pole("CheckBox1", "Usunięcie pozycji");
    CheckBox2 = pole("CheckBox2", "Korekta pozycji");
    CheckBox3 = pole("CheckBox3", "Dodanie pozycji");
    CheckBox4 = pole("CheckBox4", "Uruchomienie programu");
    CheckBox5 = pole("CheckBox5", "Zamknięcie programu");

    BitBtn1 = new QPushButton(QStringLiteral("&Start"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press one
    // without the operator choosing it.
    BitBtn1->setAutoDefault(false);
    BitBtn12 = new QPushButton(QStringLiteral("&Wyjście"), this);
    BitBtn12->setObjectName(QStringLiteral("BitBtn12"));
    BitBtn12->setAutoDefault(false);

    auto* pola = new QHBoxLayout;
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        pola->addWidget(box);
    pola->addStretch();
    pola->addWidget(BitBtn1);
    pola->addWidget(BitBtn12);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(RichEdit1, 1);
    uklad->addLayout(pola);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm98::Pokaz_Logi);
    // QDialog::reject ends in done(), so this button and Esc both stop a running load.
    connect(BitBtn12, &QPushButton::clicked, this, &QDialog::reject);
}

TForm98::~TForm98() = default;

void TForm98::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RichEdit1->clear();
    BitBtn1->setFocus();
}

void TForm98::done(int result)
{
    // Leaving while a large log still loads stops the loading.
    czytnik_.reset();
    ++przebieg_;
    QDialog::done(result);
}

Filtry_Logu TForm98::Filtry() const
{
    // The flags are matched by position alone, so their order must stay the one Filtry_Logu
    // expects.
    return {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked(),
            CheckBox5->isChecked()};
}

void TForm98::Pokaz_Logi()
{
    RichEdit1->clear();
    czytnik_.reset();
    pokazane_ = 0;
    // Testing czytnik_ alone would not stop an old batch. Say run 3 has a batch queued when Start
    // is pressed again: run 4 opens its own reader, and the queued call finds a reader but 3 != 4,
    // so it returns instead of reading from run 4's file.
    const unsigned przebieg = ++przebieg_;
    const auto plik = Znajdz_Plik_Logu(folder_);
    auto czytnik = plik ? std::make_unique<core::Pokaz_Logi>(*plik, Filtry()) : nullptr;
    // A file that is found but cannot be opened is treated as a missing one. The signal is sent
    // here too, while a run cut short by done or by a new start sends none.
    if (!czytnik || !czytnik->Otworz()) {
        Pokaz_Informacje(Brak_Pliku_Logow);
        emit Logi_Wczytane();
        return;
    }
    // Only an opened reader is stored, so Wczytuje() stays false after a failed start. The first
    // batch runs directly, not through the timer.
    czytnik_ = std::move(czytnik);
    Wczytaj_Partie(przebieg);
}

void TForm98::Wczytaj_Partie(unsigned przebieg)
{
    if (!czytnik_ || przebieg != przebieg_)
        return;  // stopped by a new start or by closing
    const auto linie = czytnik_->Nastepna_Partia(Linii_W_Partii);
    QTextCursor kursor(RichEdit1->document());
    kursor.movePosition(QTextCursor::End);
    // One edit block holds back the layout work until the whole batch is in.
    kursor.beginEditBlock();
    for (const Linia_Logu& linia : linie) {
        QTextCharFormat format;
        if (const auto kolor = Kolor_Qt(linia.kolor))
            format.setForeground(*kolor);
        if (pokazane_++ > 0)
            kursor.insertBlock();
        kursor.insertText(QString::fromStdString(linia.tekst), format);
    }
    kursor.endEditBlock();
    if (czytnik_->Koniec()) {
        // Released before the signal, so a slot that asks Wczytuje() already gets false.
        czytnik_.reset();
        emit Logi_Wczytane();
        return;
    }
    // Back to the event loop before the next batch, so the window repaints and answers.
    QTimer::singleShot(0, this, [this, przebieg] { Wczytaj_Partie(przebieg); });
}

}  // namespace core
