/*
 * Each showing reads the rate file in folder_ into plik_ and puts its first line in the field;
 * OK() checks the typed rate and saves it through the same plik_. A save therefore depends on an
 * earlier read that succeeded, and leaving by any other way writes nothing.
 */
#include "registration/tform97.h"

#include "core/font_fit.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "platform/os/program_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace registration {

TForm97::TForm97(std::filesystem::path folder, QWidget* rodzic) : QDialog(rodzic), folder_(std::move(folder))
{
    setObjectName("TForm97");
    setWindowTitle("Kwota Kursu Waluty");
    resize(330, 120);
    auto* l = new QLabel(QString::fromUtf8("Wprowadź Kwotę Kursu Waluty :"), this);
    l->setObjectName("Label1");
    l->move(16, 20);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(220, 16, 80, 22);
    // A digit, any character as the separator, four digits; no blanks.
    Edit1->setInputMask("9X9999");
    BitBtn1 = new QPushButton("O&K", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(60, 70, 90, 28);
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton("&Anuluj", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(180, 70, 90, 28);
    BitBtn2->setAutoDefault(false);
    // Esc rejects the dialog as "&Anuluj" does: nothing is written.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { OK(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    core::Dopasuj_Do_Czcionki(this);  // drawn for a smaller font than the desktop's
}

void TForm97::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    Aktywuj();
}

void TForm97::Aktywuj()
{
    // Reading at each showing, not in the constructor, picks up a file changed in the meantime.
    // The result, including its error text, is kept for OK().
    plik_ = Czytaj_Plik_Kursu(folder_);
    if (!plik_.blad.empty())
        core::Pokaz_Blad(plik_.blad);
    Edit1->setText(QString::fromStdString(plik_.linia1));
    Edit1->setFocus();
    Edit1->selectAll();
}

void TForm97::OK()
{
    if (!plik_.blad.empty()) {
        // The file could not be read: writing would lose its other lines.
        reject();
        return;
    }
    // With an input mask, text() leaves out unfilled positions, so a half-typed rate arrives
    // shorter and goes to the check in that form.
    const std::string kurs = Edit1->text().toStdString();
    const std::string komunikat = Sprawdz_Wpisany_Kurs(kurs);
    if (!komunikat.empty()) {
        core::Pokaz_Informacje(komunikat);
        Edit1->setFocus();
        return;
    }
    try {
        // A failed write keeps the window open with the typed rate, so the operator can try again
        // or cancel.
        Zapisz_Kurs(plik_, kurs);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        Edit1->setFocus();
        return;
    }
    accept();
}

// The context and the journal list are not used: the dialog needs only the folder.
void Otworz_TForm97(Kontekst_Rejestracji&, Lista_Dziennikow&, QWidget* rodzic)
{
    TForm97 okno(platform::os::program_folder(), rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace registration
