/*
 * Builds the parameters window from two tables, Strony_Parametrow() for the pages and
 * Pola_Parametrow() for the fields, and exchanges values with loading and saving as a map keyed by
 * field id. Edits are kept in edycje_, check boxes in pola_ and pages in strony_. The pages must
 * be built before values are loaded, because later steps look controls up by id. Saving is
 * possible only after a successful load. The version check and the KW export share eksport_trwa_,
 * so neither starts while the other runs, and reject() is ignored meanwhile.
 */
#include "core/tform8.h"

#include "core/contact_data.h"
#include "core/data_module.h"
#include "core/journal_register_rebuild.h"
#include "core/kw_export.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/settings.h"
#include "core/tform99.h"
#include "core/upper_case_edit.h"
#include "core/version_check.h"
#include "platform/net/background.h"
#include "platform/os/desktop_open.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace fs = std::filesystem;
namespace txt = platform::text;

namespace core {

namespace {

// Takes the length from the view, so the UTF-8 text need not end with a null character.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// These titles must match the entries of Strony_Parametrow() exactly: strony_ is keyed by title,
// and at() throws for a page that was not built.
const char* const Strona_Program = "O programie";
const char* const Strona_Bloki = "Aktywne Bloki";
const char* const Strona_JPK = "Dane do JPK";
const char* const Strona_KW = "Export do KW JQT";
const char* const Strona_Logo = "Logo+RB-28";

}  // namespace

TForm8::TForm8(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName("TForm8");
    setWindowTitle(QStringLiteral("Baza Danych Systemu"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // The first addTab on an empty tab widget already makes a page current. currentChanged is
    // therefore connected only at the end of the constructor, when strony_ is complete and the two
    // buttons used by Zmiana_Strony exist.
    for (const auto& tytul : Strony_Parametrow())
        PageControl1->addTab(Zbuduj_Strone(tytul), q(tytul));

    BitBtn2 = new QPushButton(QStringLiteral("O&K"), this);
    BitBtn2->setObjectName("BitBtn2");
    // Enter in an edit presses this button; the others give up autoDefault so that they do not
    // take the key over.
    BitBtn2->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("&Anuluj"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setAutoDefault(false);
    BitBtn5 = new QPushButton(QStringLiteral("Tworzenie Kartoteki Dzienników"), this);
    BitBtn5->setObjectName("BitBtn5");
    BitBtn5->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("Banki dla JPK_WB"), this);
    Button2->setObjectName("Button2");
    Button2->setAutoDefault(false);
    Status = new QLabel(this);
    Status->setObjectName("Status");

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(BitBtn5);
    przyciski->addWidget(Button2);
    przyciski->addStretch();
    przyciski->addWidget(BitBtn2);
    przyciski->addWidget(BitBtn1);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1);
    uklad->addLayout(przyciski);
    uklad->addWidget(Status);

    connect(BitBtn2, &QPushButton::clicked, this, &TForm8::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm8::BitBtn5Click);
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);

    // Loading: the row, the setup values, xml.ini, jpk.ini and kopia.ini. After a failed read
    // "O&K" stays off for good: it must never write values that were not loaded.
    wczytane_ = Wczytaj_Parametry(dm_);
    // The values go in whether or not the load succeeded; only saving depends on wczytane.
    Ustaw_Wartosci(wczytane_.wartosci);
    BitBtn2->setEnabled(wczytane_.wczytane);
    Ilosc_Podlaczen->setText(QStringLiteral("Ilość podlączeń do bazy: ") + QString::number(wczytane_.ile));
    // The path comes from the edit filled just above, so this has to follow Ustaw_Wartosci.
    // Without a logo file the picture stays empty.
    const auto logo = Plik_Logo(edycje_.at("LOGO")->text().toStdString(), dm_.Folder());
    if (logo)
        Pokaz_Logo(QString::fromStdString(logo->string()));

    // The page the window was built on first is "Export do KW JQT"; activation moves to
    // "O programie".
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm8::Zmiana_Strony);
    // Unless the page is already current, this move runs Zmiana_Strony, which hides BitBtn5 and
    // Button2 and reads the KW folders.
    PageControl1->setCurrentWidget(strony_.at(Strona_KW));
}

// Gives nullptr for an unknown title, while the at() lookups elsewhere in the class throw.
QWidget* TForm8::Strona(const std::string& tytul) const
{
    const auto it = strony_.find(tytul);
    return it == strony_.end() ? nullptr : it->second;
}

// Builds one page: first the fixed parts that belong to its title, then a row for each field whose
// strona equals the title. The page has no parent yet; addTab takes it over. Widgets used later by
// other methods, such as Image1 or Postep_KW, come into being here, so their pages must be on the
// list.
QWidget* TForm8::Zbuduj_Strone(const std::string& tytul)
{
    auto* strona = new QWidget;
    strona->setObjectName(q(tytul));
    strony_[tytul] = strona;
    auto* uklad = new QVBoxLayout(strona);

    if (tytul == Strona_Logo) {
        Image1 = new QLabel(strona);
        Image1->setObjectName("Image1");
        Image1->setFixedSize(160, 120);
        Image1->setFrameShape(QFrame::Box);
        Image1->setScaledContents(true);
        auto* wybierz = new QPushButton(QStringLiteral("&Wybierz Logo"), strona);
        wybierz->setObjectName("Wybierz_Logo");
        wybierz->setAutoDefault(false);
        connect(wybierz, &QPushButton::clicked, this, &TForm8::Wybierz_Logo);
        auto* gora = new QHBoxLayout;
        gora->addWidget(Image1);
        gora->addWidget(wybierz);
        gora->addStretch();
        uklad->addLayout(gora);
    }
    if (tytul == Strona_Program) {
        auto* wersja = new QLabel(QStringLiteral("wersja programu:"), strona);
        auto* numer = new QLabel(q(Wersja_Programu), strona);
        numer->setObjectName("Wersja");
        Ilosc_Podlaczen = new QLabel(strona);
        Ilosc_Podlaczen->setObjectName("Ilosc_Podlaczen");
        uklad->addWidget(wersja);
        uklad->addWidget(numer);
        uklad->addWidget(Ilosc_Podlaczen);
        auto* sprawdz = new QPushButton(QStringLiteral("Sprawdź, czy jest nowa wersja programu"), strona);
        sprawdz->setObjectName("Sprawdz_Wersje");
        sprawdz->setAutoDefault(false);
        Pobierz_Wersje = new QLabel(QStringLiteral("Pobierz nową wersję programu:"), strona);
        Pobierz_Wersje->setObjectName("Pobierz_Wersje");
        Pobierz_Wersje->setTextFormat(Qt::PlainText);
        Pobierz_Wersje->hide();
        // The download address, shown as a link; what the server sent is never read as markup.
        Link_Wersji = new QPushButton(strona);
        Link_Wersji->setObjectName("Link_Wersji");
        Link_Wersji->setFlat(true);
        Link_Wersji->setAutoDefault(false);
        Link_Wersji->setCursor(Qt::PointingHandCursor);
        Link_Wersji->setStyleSheet(QStringLiteral("QPushButton { color: blue; text-decoration: underline; }"));
        Link_Wersji->hide();
        Opis_Zmian = new QPushButton(QStringLiteral("Opis Zmian"), strona);
        Opis_Zmian->setObjectName("Opis_Zmian");
        Opis_Zmian->setAutoDefault(false);
        Opis_Zmian->hide();
        // The link and the description button stay hidden until a check succeeds. Their handlers
        // read adres_pobrania_ and adres_opisu_ at the click, so they use the addresses of the
        // latest successful check.
        connect(sprawdz, &QPushButton::clicked, this, &TForm8::Sprawdz_Wersje);
        connect(Link_Wersji, &QPushButton::clicked, this,
                [this] { platform::os::open_address_with_desktop(adres_pobrania_); });
        connect(Opis_Zmian, &QPushButton::clicked, this,
                [this] { platform::os::open_address_with_desktop(adres_opisu_); });
        uklad->addWidget(sprawdz);
        uklad->addWidget(Pobierz_Wersje);
        uklad->addWidget(Link_Wersji);
        uklad->addWidget(Opis_Zmian);
        // The contact panel: a line opens only when its address is set.
        Dane_Kontaktowe kontakt;
        try {
            kontakt = Czytaj_Dane_Kontaktowe(dm_.Folder());
        } catch (const std::exception&) {
            // An unreadable setup.ini offers no contact lines; the loading reports the file.
        }
        auto* panel = new QGroupBox(strona);
        panel->setObjectName("Panel_Kontaktu");
        auto* kontakty = new QVBoxLayout(panel);
        Kontakt_Email = new QPushButton(q(kontakt.email), panel);
        Kontakt_Email->setObjectName("Kontakt_Email");
        Kontakt_WWW = new QPushButton(q(kontakt.www), panel);
        Kontakt_WWW->setObjectName("Kontakt_WWW");
        for (auto* b : {Kontakt_Email, Kontakt_WWW}) {
            b->setFlat(true);
            b->setAutoDefault(false);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(QStringLiteral("QPushButton { color: blue; text-decoration: underline; }"));
            kontakty->addWidget(b);
        }
        Kontakt_Email->setVisible(!kontakt.email.empty());
        Kontakt_WWW->setVisible(!kontakt.www.empty());
        // Both handlers copy their address, because kontakt is gone once the page is built.
        connect(Kontakt_Email, &QPushButton::clicked, this,
                [e = kontakt.email] { platform::os::open_address_with_desktop("mailto:" + e); });
        connect(Kontakt_WWW, &QPushButton::clicked, this,
                [w = kontakt.www] { platform::os::open_address_with_desktop(w); });
        uklad->addWidget(panel);
    }
    if (tytul == Strona_KW) {
        auto* nr = new QLabel(strona);
        nr->setObjectName("Nr_KP_KW");
        // This number comes from the shared Setup, as does the one given to the export, not from
        // the nrkp edit: typing there changes neither.
        nr->setText(QStringLiteral("Nr KP/KM JQT --> ") + q(dm_.Stan().Setup.nrkp));
        uklad->addWidget(nr);
        uklad->addWidget(new QLabel(
            QStringLiteral("Naciśnięcie przycisku [START]  spowoduje stworzenie danych  dla potrzeb"), strona));
        uklad->addWidget(new QLabel(
            QStringLiteral("programu syntetycznego KW JQT. Powstanie lokalnie plik o nazwie :  dane") +
                q(dm_.Stan().Setup.nrkp) + QStringLiteral(".txt"),
            strona));
        auto* start = new QPushButton(QStringLiteral("&Start "), strona);
        start->setObjectName("Start_KW");
        start->setAutoDefault(false);
        Postep_KW = new QProgressBar(strona);
        Postep_KW->setObjectName("ProgressBar_KW");
        Postep_KW->setRange(0, 100);
        Postep_KW->hide();
        Status_KW = new QLabel(strona);
        Status_KW->setObjectName("Status_KW");
        auto* rzad = new QHBoxLayout;
        rzad->addWidget(start);
        rzad->addWidget(Postep_KW);
        uklad->addLayout(rzad);
        uklad->addWidget(Status_KW);
        connect(start, &QPushButton::clicked, this, &TForm8::Eksport_KW);
    }

    QGroupBox* rejestry = nullptr;
    QGroupBox* systemy = nullptr;
    if (tytul == Strona_Bloki) {
        rejestry = new QGroupBox(QStringLiteral("Rejestry"), strona);
        systemy = new QGroupBox(QStringLiteral("Systemy"), strona);
        new QVBoxLayout(rejestry);
        new QVBoxLayout(systemy);
        auto* obok = new QHBoxLayout;
        obok->addWidget(rejestry);
        obok->addWidget(systemy);
        uklad->addLayout(obok);
    }
    QWidget* ukryty_panel = nullptr;
    auto* formularz = new QFormLayout;
    uklad->addLayout(formularz);
    for (const auto& p : Pola_Parametrow()) {
        if (p.strona != tytul)
            continue;
        QWidget* gdzie = strona;
        // On this page an id that starts with R, and the id Stat, go to the registers box; other
        // ids go to the systems box. An id must not be empty, since front() reads its first
        // character.
        if (rejestry)
            gdzie = p.id.front() == 'R' || p.id == "Stat" ? rejestry : systemy;
        // The edit must exist although nobody sees it: Wartosci() passes its text to the save, and
        // Eksport_KW takes the export folder from it.
        if (p.id == "sciezkaKWExport") {
            // Carried along only: its panel is never shown.
            ukryty_panel = new QWidget(strona);
            ukryty_panel->setObjectName("Panel_KW_Export");
            new QFormLayout(ukryty_panel);
            // A widget hidden explicitly stays hidden when its page is shown later.
            ukryty_panel->hide();
            gdzie = ukryty_panel;
        }
        Dodaj_Kontrolke(gdzie, p);
        // Dodaj_Kontrolke has just stored the control in one of two maps, chosen by its kind, so
        // the lookup must go to the matching map or at() would throw.
        QWidget* kontrolka = p.rodzaj == Rodzaj_Parametru::Znacznik ? static_cast<QWidget*>(pola_.at(p.id))
                                                                     : static_cast<QWidget*>(edycje_.at(p.id));
        if (gdzie != strona) {
            // The hidden KW panel has a form layout and gets a labelled row. The two boxes have
            // plain vertical layouts, so the cast gives null and the control is added alone.
            if (auto* f = qobject_cast<QFormLayout*>(gdzie->layout()))
                f->addRow(q(p.etykieta), kontrolka);
            else
                gdzie->layout()->addWidget(kontrolka);
        } else if (p.rodzaj == Rodzaj_Parametru::Znacznik) {
            // A check box carries its own caption, so it takes the whole row without a label.
            formularz->addRow(kontrolka);
        } else {
            formularz->addRow(q(p.etykieta), kontrolka);
        }
        // The textChanged handler from Dodaj_Kontrolke writes to this label, so it must be created
        // before anything sets the text of the sftp edit.
        if (p.id == "sftp") {
            Opis_Sftp = new QLabel(strona);
            Opis_Sftp->setObjectName("Opis_Sftp");
            formularz->addRow(QString(), Opis_Sftp);
        }
    }
    if (ukryty_panel)
        uklad->addWidget(ukryty_panel);
    uklad->addStretch();
    return strona;
}

// Creates a check box or an edit, depending on rodzaj, and stores it under the field's id; placing
// it in a layout is left to Zbuduj_Strone. Ids must be unique, because a second control of the
// same kind with the same id would replace the first in its map.
void TForm8::Dodaj_Kontrolke(QWidget* strona, const Pole_Parametru& p)
{
    if (p.rodzaj == Rodzaj_Parametru::Znacznik) {
        auto* c = new QCheckBox(q(p.etykieta), strona);
        c->setObjectName(q(p.id));
        pola_[p.id] = c;
        // Hidden but still in pola_, so its value is loaded and goes back with the save.
        if (p.id == "w64")
            c->hide();
        // toggled comes only when the state changes. A value loaded as off into a new, unticked
        // box would not set the caption, which is why Ustaw_Wartosci sets it once more.
        if (p.id == "plan")
            connect(c, &QCheckBox::toggled, this, [c](bool t) { c->setText(q(Tytul_Planu(t))); });
        return;
    }
    auto* e = new QLineEdit(strona);
    e->setObjectName(q(p.id));
    // With a limit of 0 or less the edit keeps Qt's own maximum of 32767 characters.
    if (p.limit > 0)
        e->setMaxLength(p.limit);
    e->setReadOnly(p.rodzaj == Rodzaj_Parametru::Odczyt);
    if (p.rodzaj == Rodzaj_Parametru::Wielkie)
        Wielkie_Litery(e);
    if (p.id == "nrkp")
        e->installEventFilter(this);
    if (p.id == "sftp")
        connect(e, &QLineEdit::textChanged, this,
                [this](const QString& t) { Opis_Sftp->setText(q(Opis_Standardu_Wysylki(t.toStdString()))); });
    edycje_[p.id] = e;
}

// Looks each id up among the edits first, then among the check boxes, and passes over an id that
// has no control. A box is ticked only for exactly "T"; "N", "t" or an empty value clear it.
// Controls whose ids are missing from w keep their state.
void TForm8::Ustaw_Wartosci(const Wartosci_Parametrow& w)
{
    for (const auto& [id, v] : w) {
        if (auto it = edycje_.find(id); it != edycje_.end())
            it->second->setText(q(v));
        else if (auto jt = pola_.find(id); jt != pola_.end())
            jt->second->setChecked(v == "T");
    }
    // The captions and labels that follow their controls, also after loading.
    pola_.at("plan")->setText(q(Tytul_Planu(pola_.at("plan")->isChecked())));
    Opis_Sftp->setText(q(Opis_Standardu_Wysylki(edycje_.at("sftp")->text().toStdString())));
}

// The reverse of Ustaw_Wartosci, but it covers every stored control, hidden and read-only ones
// included. A check box gives T or N, never an empty value.
Wartosci_Parametrow TForm8::Wartosci() const
{
    Wartosci_Parametrow w;
    for (const auto& [id, e] : edycje_)
        w[id] = e->text().toStdString();
    for (const auto& [id, c] : pola_)
        w[id] = std::string(1, c->isChecked() ? 'T' : 'N');
    return w;
}

bool TForm8::eventFilter(QObject* obiekt, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // Only the text is rewritten here; the event then goes on, so the edit still completes its
        // own handling of the lost focus.
        if (auto* edycja = qobject_cast<QLineEdit*>(obiekt); edycja && edycja == edycje_.at("nrkp"))
            edycja->setText(q(Normuj_Nr_KP(edycja->text().toStdString())));
    }
    return QDialog::eventFilter(obiekt, e);
}

bool TForm8::event(QEvent* e)
{
    // This also happens when the window becomes active again after a message box or a file dialog,
    // so the user then returns to the "O programie" page.
    if (e->type() == QEvent::WindowActivate)
        Aktywuj();
    return QDialog::event(e);
}

void TForm8::Aktywuj()
{
    PageControl1->setCurrentWidget(strony_.at(Strona_Program));
    PageControl1->setFocus();
}

// BitBtn5 and Button2 stand outside the tabs, so each has to be shown and hidden by hand for its
// page. Index -1 gives a null page, which matches none of the three and hides both buttons. The KW
// folders are read each time their page becomes current.
void TForm8::Zmiana_Strony(int indeks)
{
    QWidget* strona = PageControl1->widget(indeks);
    BitBtn5->setVisible(strona == strony_.at(Strona_Bloki));
    Button2->setVisible(strona == strony_.at(Strona_JPK));
    if (strona == strony_.at(Strona_KW))
        Czytaj_Foldery_KW();
}

// Reads the page address afresh, asks for the version away from the UI thread and shows the result
// only if both steps succeed. A failure leaves the labels and addresses of an earlier check as
// they were.
void TForm8::Sprawdz_Wersje()
{
    if (eksport_trwa_)
        return;
    // The flag is shared with Eksport_KW. The guard is a local object, so each early return below
    // also ends the busy state.
    Przebieg_Okna przebieg(eksport_trwa_, {PageControl1, BitBtn1, BitBtn2});
    std::string www;
    try {
        www = Czytaj_Dane_Kontaktowe(dm_.Folder()).www;
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
        return;
    }
    if (platform::text::trim(www).empty()) {
        Pokaz_Blad(Komunikat_Brak_Adresu_Strony);
        return;
    }
    Wynik_Wersji wynik;
    std::string blad;
    // An exception must not leave the worker function, so its text is carried out in blad and
    // shown afterwards on the UI thread. wynik and blad are captured by reference and read right
    // after the call, so the call must not return before the work is done.
    platform::net::run_off_ui_thread([&] {
        try {
            // The prefix is needed because the label Pobierz_Wersje, a member of this class, hides
            // the function of the same name.
            wynik = core::Pobierz_Wersje(www, limit_czasu_wersji_);
        } catch (const std::exception& e) {
            blad = e.what();
        }
    });
    if (!blad.empty()) {
        Pokaz_Blad(blad);
        return;
    }
    Pokaz_Informacje(Komunikat_Wersji(wynik.v));
    adres_pobrania_ = wynik.adres_pobrania;
    adres_opisu_ = wynik.adres_opisu;
    Pobierz_Wersje->setText(q(Etykieta_Wersji(wynik.v)));
    Pobierz_Wersje->show();
    Link_Wersji->setText(q(adres_pobrania_));
    Link_Wersji->show();
    Opis_Zmian->show();
}

void TForm8::reject()
{
    // Esc or "&Anuluj" while an export or a check runs would destroy the window under it.
    if (eksport_trwa_)
        return;
    // The window's close box comes through reject() as well, so the same test covers it.
    QDialog::reject();
}

void TForm8::Eksport_KW()
{
    if (eksport_trwa_)
        return;
    Przebieg_Okna przebieg(eksport_trwa_, {PageControl1, BitBtn1, BitBtn2});
    platform::os::Progress_Counter licznik;
    Postep_KW->setValue(0);
    Postep_KW->show();
    Zlecenie_Eksportu_KW z;
    // Both folders come from the edits, so a change not yet saved already counts, while the number
    // and obro come from the shared state.
    z.folder_kw = edycje_.at("sciezkaKW")->text().toStdString();
    z.folder_kw_export = edycje_.at("sciezkaKWExport")->text().toStdString();
    z.nrkp = dm_.Stan().Setup.nrkp;
    z.obro = dm_.Stan().Obro;
    z.folder_programu = dm_.Folder();
    // The prefix picks the free function instead of this method. The export runs inside the click
    // handler; its callback moves the bar one step and lets the window refresh.
    const bool zrobiony = core::Eksport_KW(dm_.IBDatabase1(), z, [&] {
        Postep_KW->setValue(licznik.step());
        Przebieg_Okna::Odswiez();
    });
    Postep_KW->hide();
    Postep_KW->setValue(0);
    if (zrobiony)
        Status_KW->clear();
}

// Both folders are read before the first edit is touched, so after a failed read the two edits
// keep their text.
void TForm8::Czytaj_Foldery_KW()
{
    try {
        const auto kw = Czytaj_Kopia_Ini(dm_.Folder());
        edycje_.at("sciezkaKW")->setText(q(kw.sciezkaKW));
        edycje_.at("sciezkaKWExport")->setText(q(kw.sciezkaKWExport));
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
    }
}

// A picture that cannot be loaded empties the frame; the previous logo would no longer match the
// chosen path.
void TForm8::Pokaz_Logo(const QString& plik)
{
    QPixmap obraz;
    if (obraz.load(plik))
        Image1->setPixmap(obraz);
    else
        Image1->clear();
}

void TForm8::Wybierz_Logo()
{
    const fs::path domyslny = Mapuj_Sciezke("c:\\moxo", dm_.Folder());
    std::error_code ec;
    // With an error code the test gives false for a folder that is missing or cannot be reached,
    // and does not throw. The dialog then starts in the program's folder.
    const std::string start = fs::is_directory(domyslny, ec) ? domyslny.string() : dm_.Folder().string();
    const auto plik = Wybierz_Plik_Do_Otwarcia("Wybierz Logo", start, {"Mapy bitowe (*.bmp)"});
    if (!plik)
        return;
    // The length is measured on the absolute path, the form that is stored. A path of 80
    // characters passes; one of 81 is refused, and the old picture and path stay.
    const std::string pelna = fs::absolute(*plik, ec).string();
    // LOGO holds 80 characters: a longer path would make the whole save fail.
    if (txt::length(pelna) > 80) {
        Pokaz_Informacje(Komunikat_Dlugiej_Sciezki_Logo);
        return;
    }
    Pokaz_Logo(q(pelna));
    // Only the edit changes here; the path is stored with the other values when "O&K" is pressed.
    edycje_.at("LOGO")->setText(q(pelna));
}

void TForm8::BitBtn2Click()
{
    // The button is already off after a failed load; the test makes a direct call harmless to the
    // stored values too.
    if (!wczytane_.wczytane)
        return;
    // The unit number is normalised as when its edit is left, also when Enter saved from it.
    auto* nrkp = edycje_.at("nrkp");
    nrkp->setText(q(Normuj_Nr_KP(nrkp->text().toStdString())));
    // A successful save closes the window as accepted and a refusal closes it as cancelled. After
    // an error it stays open with the typed values, so the user can try again.
    switch (Zapisz_Parametry(dm_, Wartosci())) {
    case Wynik_Zapisu_Parametrow::Zapisano:
        accept();
        break;
    case Wynik_Zapisu_Parametrow::Odmowa:
        reject();
        break;
    case Wynik_Zapisu_Parametrow::Blad:
        break;
    }
}

void TForm8::BitBtn5Click()
{
    // Emptied first, so that a message seen after the click belongs to this rebuild and not to an
    // earlier one.
    Status->clear();
    if (Przebuduj_Kartoteke_Dziennikow(dm_))
        Status->setText(q(Komunikat_Przebudowy));
}

void TForm8::Button2Click()
{
    // The window lives only for this call. Aktywuj then returns to the first page without relying
    // on an activation event.
    TForm99 okno(dm_.Folder(), this);
    Pokaz_Modalnie(okno);
    Aktywuj();
}

}  // namespace core
