/*
 * Shows one button per journal and carries the choice through to the journal's windows. A click
 * hands the button's letter to wybor_.Dziennik(), and the constructor gives wybor_ two callbacks,
 * one running the list TForm28 and one the menu TForm27, both modal over this hidden window. All
 * of them work on the same context k_ and the same lista_. Captions and button states come from
 * Aktywuj() on each showing.
 */
#include "registration/tform24.h"

#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "registration/registration_context.h"
#include "registration/tform27.h"
#include "registration/tform28.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace registration {

// wybor_ is built with a reference to lista_, so lista_ must stay declared before it in the class.
TForm24::TForm24(Kontekst_Rejestracji& kontekst, QWidget* parent)
    : QDialog(parent), k_(kontekst), wybor_(kontekst, lista_)
{
    setObjectName(QStringLiteral("TForm24"));
    setWindowTitle(QStringLiteral("Wybór Dzienników Księgowych"));
    auto* uklad = new QVBoxLayout(this);
    int numer = 0;
    for (const Przycisk_Dziennika& p : Przyciski_Dziennikow()) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis.data(), qsizetype(p.napis.size())), this);
        b->setObjectName(QStringLiteral("BitBtn%1").arg(++numer));
        b->setAutoDefault(false);
        b->setMinimumSize(260, 34);
        // No journal can be pressed until Aktywuj() has applied the switches at the first showing.
        b->setEnabled(false);
        const char litera = p.litera;
        connect(b, &QPushButton::clicked, this, [this, b, litera] {
            // A failure inside the journal's windows is shown; the choice stays open.
            try {
                wybor_.Dziennik(litera);
            } catch (const std::exception& e) {
                core::Pokaz_Blad(e.what());
            }
            if (isVisible())
                b->setFocus();
        });
        uklad->addWidget(b);
        przyciski_.push_back(b);
    }
    BitBtn10 = new QPushButton(QStringLiteral("&Wyjście"), this);
    BitBtn10->setObjectName(QStringLiteral("BitBtn10"));
    BitBtn10->setAutoDefault(false);
    BitBtn10->setMinimumHeight(34);
    connect(BitBtn10, &QPushButton::clicked, this, &QDialog::reject);
    uklad->addSpacing(12);
    uklad->addWidget(BitBtn10);

    // The modal steps: each hides this window while it runs and shows it again however it ends.
    auto ukryty = [this](auto&& krok) {
        hide();
        struct Pokaz_Znowu {
            TForm24* okno;
            ~Pokaz_Znowu() { okno->show(); }
        } pokaz{this};
        krok();
    };
    wybor_.pokaz_liste = [this, ukryty] {
        ukryty([this] {
            TForm28 lista(k_, lista_, this);
            core::Pokaz_Modalnie(lista);
        });
    };
    wybor_.pokaz_menu = [this, ukryty] {
        ukryty([this] {
            TForm27 menu(k_, lista_, this);
            core::Pokaz_Modalnie(menu);
        });
        Aktywuj();
    };
}

void TForm24::Aktywuj()
{
    setWindowTitle(QString::fromStdString(Tytul_Wyboru_Dziennika(k_.stan)));
    // Both sequences are matched by index alone; this works because the constructor filled
    // przyciski_ in the order of Przyciski_Dziennikow().
    for (std::size_t i = 0; i < przyciski_.size(); ++i)
        przyciski_[i]->setEnabled(Przycisk_Dziennika_Wlaczony(Przyciski_Dziennikow()[i], k_.stan));
    lista_.Ustaw_Format_Salda(k_.stan.Setup.w64);
    przyciski_.front()->setFocus();
}

void TForm24::showEvent(QShowEvent* zdarzenie)
{
    Aktywuj();
    QDialog::showEvent(zdarzenie);
}

void TForm24::done(int wynik)
{
    // Emptied on every result passed here, so nothing from this choice remains in the list after
    // closing.
    lista_.Wyczysc();
    QDialog::done(wynik);
}

// The window keeps a reference to the context, so the context is declared first and outlives it.
void Otworz_TForm24(core::TDataModule1& dm, QWidget* rodzic)
{
    Kontekst_Rejestracji kontekst = Kontekst_Rejestracji::Z_Modulu(dm);
    TForm24 okno(kontekst, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace registration
