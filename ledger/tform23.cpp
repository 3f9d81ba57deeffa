/*
 * Builds the editor of one opening-balance entry on top of the dictionary editor's own fields. A
 * click on a register button refills the drop-down list, and an item chosen there is turned into
 * an account number and put in the KONTO field. kartoteka_ remembers which register filled the
 * list, because an item can be read back only by the rules of its register. Leaving the field and
 * pressing OK share one check, Opusc_Konto, and OK goes on to the base class's save once that
 * check passes.
 */
#include "ledger/tform23.h"

#include "core/field_leave.h"
#include "core/message_service.h"
#include "platform/text/text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ledger {
namespace {

namespace text = platform::text;

struct Opis_Kartoteki {
    Kartoteka kartoteka;
    const char* napis;
};
// The order must follow the numeric values of Kartoteka, starting at 0: the buttons are stored in
// this order and later found by the enum's number.
constexpr Opis_Kartoteki Kartoteki[] = {
    {Kartoteka::Kontrahenci, "Kontrahentów"},
    {Kartoteka::Plan_Kont, "Zakł.Plan Kont"},
    {Kartoteka::Uklady, "Zakł.Ukł.Kalk."},
    {Kartoteka::Wydatki, "Klasyfik.Wydatk."},
};

}  // namespace

TForm23::TForm23(Bilans_Otwarcia& lista, QWidget* rodzic) : core::Edytor_Slownika(lista, rodzic), bo_(lista)
{
    setObjectName(QStringLiteral("TForm23"));
    auto* uklad = qobject_cast<QVBoxLayout*>(layout());

    // The three name lines under one caption.
    auto* nazwa = new QGroupBox(QStringLiteral("Nazwa konta"), this);
    nazwa->setObjectName(QStringLiteral("GroupBox1"));
    auto* uklad_nazwy = new QVBoxLayout(nazwa);
    for (const char* kolumna : {"NAZWA1", "NAZWA2", "NAZWA3"}) {
        QLineEdit* pole = Pole(kolumna);
        // The field moves into the group below, so the label bound to it as buddy would stay
        // behind in the old row; the group's caption replaces it.
        for (auto* etykieta : findChildren<QLabel*>())
            if (etykieta->buddy() == pole)
                etykieta->hide();
        uklad_nazwy->addWidget(pole);
    }

    auto* grupa = new QGroupBox(QStringLiteral("Kartoteki"), this);
    grupa->setObjectName(QStringLiteral("RadioGroup1"));
    auto* przyciski = new QButtonGroup(grupa);
    auto* uklad_grupy = new QHBoxLayout(grupa);
    for (const auto& k : Kartoteki) {
        auto* r = new QRadioButton(QString::fromUtf8(k.napis), grupa);
        przyciski->addButton(r, int(k.kartoteka));
        uklad_grupy->addWidget(r);
        kartoteki_.push_back(r);
    }
    kartoteki_.front()->setChecked(true);
    lista_kartoteki_ = new QComboBox(this);
    lista_kartoteki_->setObjectName(QStringLiteral("ComboBox1"));
    lista_kartoteki_->setEditable(false);
    connect(przyciski, &QButtonGroup::idClicked, this,
            [this](int id) { Wypelnij_Liste_Kartoteki(static_cast<Kartoteka>(id)); });
    connect(lista_kartoteki_, qOverload<int>(&QComboBox::activated), this, [this](int i) { Wybierz_Pozycje(i); });

    uklad->insertWidget(1, nazwa);
    uklad->insertWidget(2, grupa);
    uklad->insertWidget(3, lista_kartoteki_);

    // OK checks the account before the pattern's save.
    disconnect(Przycisk_OK(), &QPushButton::clicked, nullptr, nullptr);
    // The disconnect above dropped every receiver of the click, so the base class's save runs
    // through Zatwierdz and not beside it.
    connect(Przycisk_OK(), &QPushButton::clicked, this, [this] { Zatwierdz(); });
    Pole("KONTO")->installEventFilter(this);

    Wypelnij_Liste_Kartoteki(Kartoteka::Kontrahenci);
}

QRadioButton* TForm23::Kartoteka_Przycisk(Kartoteka k) const
{
    return kartoteki_.at(std::size_t(k));
}

// Also called directly from the constructor, hence the setChecked here. Checking a button in code
// does not emit idClicked, so this does not call itself again. A database error is reported and
// leaves the list with whatever was added before it.
void TForm23::Wypelnij_Liste_Kartoteki(Kartoteka k)
{
    kartoteka_ = k;
    kartoteki_.at(std::size_t(k))->setChecked(true);
    lista_kartoteki_->clear();
    try {
        for (const auto& pozycja : ledger::Wypelnij_Liste_Kartoteki(bo_.Kontekst().baza, k))
            lista_kartoteki_->addItem(QString::fromStdString(pozycja));
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    // A combo box makes its first added item current; -1 shows that nothing has been picked yet.
    lista_kartoteki_->setCurrentIndex(-1);
}

void TForm23::Wybierz_Pozycje(int indeks)
{
    if (indeks < 0 || indeks >= lista_kartoteki_->count())
        return;
    Pole("KONTO")->setText(
        QString::fromStdString(Konto_Z_Pozycji(kartoteka_, lista_kartoteki_->itemText(indeks).toStdString())));
}

// Returns true for a blank field, so that the user can leave it; Zatwierdz refuses the blank
// account before calling this.
bool TForm23::Opusc_Konto()
{
    QLineEdit* pole = Pole("KONTO");
    std::string konto = pole->text().toStdString();
    if (text::trim(konto).empty())
        return true;
    const bool dobre = Sprawdz_Konto_BO(bo_.DM(), konto);
    // Written back even after a refusal, since the check may have changed the text.
    pole->setText(QString::fromStdString(konto));
    if (!dobre)
        pole->setFocus(Qt::OtherFocusReason);
    return dobre;
}

void TForm23::Zatwierdz()
{
    QLineEdit* pole = Pole("KONTO");
    if (text::trim(pole->text().toStdString()).empty()) {
        core::Pokaz_Informacje(Komunikat_Pustego_Konta_BO);
        pole->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!Opusc_Konto())
        return;
    OK();
}

bool TForm23::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == Pole("KONTO") && zdarzenie->type() == QEvent::FocusOut) {
        // Leaving for another field of the editor; not the editor losing the screen to a message,
        // nor a press of its own buttons (OK checks the account itself, cancel drops it).
        QWidget* dokad = QApplication::focusWidget();
        if (core::Pole_Opuszczone(zdarzenie) && dokad != Przycisk_OK() && dokad != Przycisk_Anuluj())
            Opusc_Konto();
    }
    return core::Edytor_Slownika::eventFilter(obiekt, zdarzenie);
}

}  // namespace ledger
