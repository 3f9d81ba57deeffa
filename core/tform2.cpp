/*
 * Builds the dictionary menu from the table given by Przyciski_Menu_Slownikow, one button per
 * entry. A click looks up the opener registered for the entry's window, hides the menu, runs the
 * opener and shows the menu again.
 */
#include "core/tform2.h"

#include "core/data_module.h"
#include "core/dictionary_menu.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TForm2::TForm2(TDataModule1& dm, QWidget* rodzic) : QDialog(rodzic), dm_(dm)
{
    setObjectName("TForm2");
    setWindowTitle(QString::fromStdString(Tytul_Menu_Slownikow(dm_.Stan())));
    auto* uklad = new QVBoxLayout(this);
    for (const auto& p : Przyciski_Menu_Slownikow()) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis.data(), qsizetype(p.napis.size())), this);
        b->setObjectName(QString::fromUtf8(p.nazwa.data(), qsizetype(p.nazwa.size())));
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        uklad->addWidget(b);
        // An entry without a window is the one that closes the menu.
        if (!p.okno) {
            connect(b, &QPushButton::clicked, this, [this] { reject(); });
            continue;
        }
        // The lambda runs long after the loop, so it keeps its own copy of the window id instead
        // of a reference to the table entry.
        const Okno_Slownika okno = *p.okno;
        b->setEnabled(Otwieracz_Slownika(okno) != nullptr);
        connect(b, &QPushButton::clicked, this, [this, okno] {
            const Otwieracz_Okna* otworz = Otwieracz_Slownika(okno);
            if (!otworz)
                return;
            hide();
            // Declared before the try block, so its destructor runs after the catch: an error
            // message appears first and the menu returns afterwards, whichever way the opener
            // ends.
            struct Pokaz_Znowu {
                QWidget* okno;
                ~Pokaz_Znowu() { okno->show(); }
            } pokaz{this};
            // A failure inside a dictionary is shown; the menu stays.
            try {
                (*otworz)(dm_, this);
            } catch (const std::exception& e) {
                Pokaz_Blad(e.what());
            }
        });
    }
}

QPushButton* TForm2::Przycisk(std::string_view nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa.data(), qsizetype(nazwa.size())));
}

void Otworz_TForm2(TDataModule1& dm, QWidget* rodzic)
{
    TForm2 okno(dm, rodzic);
    Pokaz_Modalnie(okno);
}

}  // namespace core
