/*
 * Builds the contractors' list on top of the general list window and routes its buttons and keys
 * to one Kartoteka_Kontrahentow. The base class receives ownership of that object, while
 * kartoteka_ is a plain pointer to it for searching, reordering and export. Focus events on the
 * three search edits keep Szukanie_Aktywne up to date, and the Delete key is routed by that flag.
 * Sprawdz_NIP is raised just while the base class handles Enter.
 */
#include "core/tform11.h"

#include "core/contractors.h"
#include "core/contractors_export.h"
#include "core/data_module.h"
#include "core/modal_dialog.h"
#include "core/tform12.h"
#include "platform/memtable/table_model.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mt = platform::memtable;

namespace core {
namespace {

// Passes ownership on to the base class constructor and leaves the window a typed pointer. That
// pointer is written before the window's own members are initialised, so kartoteka_ must have no
// default initialiser in the class: a nullptr there would run after the base constructor and wipe
// the address.
std::unique_ptr<Lista_Slownika> Nowa_Kartoteka(TDataModule1& dm, Kartoteka_Kontrahentow** kartoteka)
{
    auto k = std::make_unique<Kartoteka_Kontrahentow>(dm);
    *kartoteka = k.get();
    return k;
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

void Normuj_Przy_Wyjsciu(QLineEdit* pole)
{
    // setText does not emit editingFinished, so the handler cannot trigger itself. With pole as
    // the context, the connection ends when the edit is destroyed.
    QObject::connect(pole, &QLineEdit::editingFinished, pole, [pole] {
        const QString znormowane = Q(Normuj_Konto_Kontrahenta(pole->text().toStdString()));
        if (znormowane != pole->text())
            pole->setText(znormowane);
    });
}

TForm11::TForm11(TDataModule1& dm, QWidget* rodzic) : Okno_Listy_Slownika(Nowa_Kartoteka(dm, &kartoteka_), rodzic)
{
    setObjectName("TForm11");

    // The grid shows ADR_1 ("Adres(2)") before ADR_2 ("Adres(1)"); the data set keeps ADR_2
    // first, as "E&xcel New" writes it.
    if (const auto* model = dynamic_cast<const mt::TableModel*>(Siatka()->model())) {
        const auto& t = kartoteka_->Tabela();
        QHeaderView* naglowek = Siatka()->horizontalHeader();
        const int adr_1 = model->model_column(t.column_index("ADR_1"));
        const int adr_2 = model->model_column(t.column_index("ADR_2"));
        // moveSection takes visual positions, while adr_1 and adr_2 are model columns. With ADR_2
        // shown at 3 and ADR_1 at 4, section 4 moves to 3 and ADR_2 slides to 4; the model's own
        // column numbers do not change.
        naglowek->moveSection(naglowek->visualIndex(adr_1), naglowek->visualIndex(adr_2));
    }

    auto* szukania = new QVBoxLayout;
    auto szukanie = [this, szukania](const char* etykieta, const char* pole, int dlugosc, const char* przycisk,
                           const char* napis, void (TForm11::*akcja)()) {
        auto* e = new QLineEdit(this);
        e->setObjectName(pole);
        e->setMaxLength(dlugosc);
        e->installEventFilter(this);
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(przycisk);
        // A focused auto-default button takes Enter as a click; with this off, Enter goes on to
        // keyPressEvent.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, akcja] { (this->*akcja)(); });
        auto* rzad = new QHBoxLayout;
        rzad->addWidget(new QLabel(QString::fromUtf8(etykieta), this));
        rzad->addWidget(e);
        rzad->addWidget(b);
        szukania->addLayout(rzad);
        return e;
    };
    nazwa_ = szukanie("Nazwa", "Edit2", 60, "BitBtn2", "&Szukaj", &TForm11::Szukaj_Nazwy);
    nip_ = szukanie("NIP", "Edit4", 13, "BitBtn4", "S&zukaj", &TForm11::Szukaj_NIP);
    konto_ = szukanie("konto", "Edit5", 25, "BitBtn5", "Sz&ukaj", &TForm11::Szukaj_Konta);
    Normuj_Przy_Wyjsciu(konto_);
    // These two edits are not created here but found by object name, and a missing one is skipped.
    for (const char* zakres : {"Edit3", "Edit1"})
        if (auto* e = findChild<QLineEdit*>(zakres))
            Normuj_Przy_Wyjsciu(e);

    indeks_ = new QPushButton(Q(kartoteka_->Napis_Indeksu()), this);
    indeks_->setObjectName("BitBtn7");
    indeks_->setAutoDefault(false);
    connect(indeks_, &QPushButton::clicked, this, [this] { Zmien_Indeks(); });
    szukania->addWidget(indeks_);
    Panel()->insertLayout(0, szukania);

    // "E&xcel New" is the contractors' own.
    if (auto* b = Przycisk("BitBtn9")) {
        // The null slot removes every connection from this button's clicked signal to this window;
        // otherwise an export connected by the base class would run as well.
        disconnect(b, &QPushButton::clicked, this, nullptr);
        connect(b, &QPushButton::clicked, this, [this] { Eksport_Kontrahentow(); });
    }

    const Stan_Wspolny& stan = dm.Stan();
    if (Pokaz_OK(stan) && stan.Nr_Wywolujacego == Numer_Rejestracji)
        kartoteka_->Ustaw_Na_Koncie(Tekst_Pozycji(stan, Slownik::Kontrahenci));
}

void TForm11::Po_Szukaniu(bool znaleziono)
{
    if (znaleziono)
        Siatka()->setFocus();
}

void TForm11::Szukaj_Nazwy()
{
    Po_Szukaniu(kartoteka_->Szukaj_Nazwy(nazwa_->text().toStdString()));
}

void TForm11::Szukaj_NIP()
{
    Po_Szukaniu(kartoteka_->Szukaj_NIP(nip_->text().toStdString()));
}

void TForm11::Szukaj_Konta()
{
    Po_Szukaniu(kartoteka_->Szukaj_Konta(konto_->text().toStdString()));
}

void TForm11::Zmien_Indeks()
{
    kartoteka_->Zmien_Indeks();
    indeks_->setText(Q(kartoteka_->Napis_Indeksu()));
}

void TForm11::Eksport_Kontrahentow()
{
    const auto* podglad = findChild<QCheckBox*>("CheckBox3");
    // The core:: prefix is needed because the member of the same name hides the free function. A
    // missing CheckBox3 counts as unchecked.
    core::Eksport_Kontrahentow(*kartoteka_, podglad && podglad->isChecked(), this);
    Siatka()->setFocus();
}

void TForm11::keyPressEvent(QKeyEvent* zdarzenie)
{
    switch (zdarzenie->key()) {
    case Qt::Key_F5:
        Zmien_Indeks();
        return;
    case Qt::Key_Delete:
        if (kartoteka_->Szukanie_Aktywne) {
            QDialog::keyPressEvent(zdarzenie);  // the key edits the search text
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Only the editor opened with Enter checks the NIP.
        kartoteka_->Sprawdz_NIP = true;
        // The destructor clears the flag on a normal return and also when the base call throws, so
        // the NIP check cannot leak into a later double-click.
        struct Koniec {
            bool& flaga;
            ~Koniec() { flaga = false; }
        } koniec{kartoteka_->Sprawdz_NIP};
        Okno_Listy_Slownika::keyPressEvent(zdarzenie);
        return;
    }
    default: break;
    }
    Okno_Listy_Slownika::keyPressEvent(zdarzenie);
}

bool TForm11::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // When focus moves from one search edit to another, FocusOut arrives before FocusIn, so the
    // flag ends up true. The events are observed, not consumed: the edits still need them.
    if (obiekt == nazwa_ || obiekt == nip_ || obiekt == konto_) {
        if (zdarzenie->type() == QEvent::FocusIn)
            kartoteka_->Szukanie_Aktywne = true;
        else if (zdarzenie->type() == QEvent::FocusOut)
            kartoteka_->Szukanie_Aktywne = false;
    }
    return Okno_Listy_Slownika::eventFilter(obiekt, zdarzenie);
}

std::unique_ptr<Edytor_Slownika> TForm11::Utworz_Edytor()
{
    return std::make_unique<TForm12>(Lista(), this);
}

void Otworz_TForm11(TDataModule1& dm, QWidget* rodzic)
{
    TForm11 okno(dm, rodzic);
    Pokaz_Modalnie(okno);
}

}  // namespace core
