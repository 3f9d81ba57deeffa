/*
 * Lets the operator connect to an FTP server and send the delivery, while Wysylanie_YBN does the
 * actual work. The window gives it callbacks for log lines, for directory listings and for running
 * network work off the UI thread. Connecting, sending and the timer's keep-alive share trwa_, so
 * only one of them runs at a time. The account is filled in from FTP.ini, and leaving the window
 * stops the timer and disconnects.
 */
#include "core/tform94.h"

#include "core/long_run.h"
#include "core/message_service.h"
#include "platform/crypto/password_protection.h"
#include "platform/net/background.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace core {

namespace {

// The length is passed explicitly, because a string_view need not end with a null character.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string s(const QString& t)
{
    return t.toStdString();
}

}  // namespace

TForm94::TForm94(Stan_Wspolny& stan, std::filesystem::path folder_programu, QWidget* parent) : Okno_Z_Przebiegiem(parent)
{
    setObjectName("TForm94");
    setWindowTitle(QStringLiteral("Klient FTP (Wysyłanie plików do YBN KG JQT)"));

    auto* grupa_serwera = new QGroupBox(QStringLiteral("Serwer"), this);
    Serwer = new QLineEdit(grupa_serwera);
    Serwer->setObjectName("Serwer");
    Login = new QLineEdit(this);
    Login->setObjectName("Login");
    Haslo = new QLineEdit(this);
    Haslo->setObjectName("Haslo");
    Haslo->setEchoMode(QLineEdit::Password);
    Zapamietaj_Haslo = new QCheckBox(QStringLiteral("Zapamiętaj hasło"), this);
    Zapamietaj_Haslo->setObjectName("Zapamietaj_Haslo");
    Zapamietaj_Haslo->setChecked(true);
    Polacz_Przycisk = new QPushButton(QStringLiteral("&Połącz"), this);
    Polacz_Przycisk->setObjectName("Polacz");
    Log = new QPlainTextEdit(this);
    Log->setObjectName("Log");
    Log->setReadOnly(true);
    Lista = new QListWidget(this);
    Lista->setObjectName("Lista");
    Sciezka = new QLineEdit(this);
    Sciezka->setObjectName("Sciezka");
    Sciezka->setReadOnly(true);
    auto* grupa_wysylania = new QGroupBox(QStringLiteral("Wysyłanie"), this);
    Wyslij_Przycisk = new QPushButton(QStringLiteral("&Wyślij"), grupa_wysylania);
    Wyslij_Przycisk->setObjectName("Wyslij");
    Tryb_Pasywny = new QCheckBox(QStringLiteral("Tryb pasywny"), grupa_wysylania);
    Tryb_Pasywny->setObjectName("Tryb_Pasywny");
    Tryb_Pasywny->setChecked(true);
    Wyjscie = new QPushButton(QStringLiteral("&Wyjście"), this);
    Wyjscie->setObjectName("Wyjscie");
    for (auto* b : {Polacz_Przycisk, Wyslij_Przycisk, Wyjscie})
        b->setAutoDefault(false);

    auto* serwer_uklad = new QVBoxLayout(grupa_serwera);
    serwer_uklad->addWidget(Serwer);
    auto* konto = new QFormLayout;
    konto->addRow(QStringLiteral("Login:"), Login);
    konto->addRow(QStringLiteral("Hasło:"), Haslo);
    auto* wysylanie_uklad = new QHBoxLayout(grupa_wysylania);
    wysylanie_uklad->addWidget(Wyslij_Przycisk);
    wysylanie_uklad->addWidget(Tryb_Pasywny);
    auto* lewa = new QVBoxLayout;
    lewa->addWidget(grupa_serwera);
    lewa->addLayout(konto);
    lewa->addWidget(Zapamietaj_Haslo);
    lewa->addWidget(Polacz_Przycisk);
    lewa->addWidget(grupa_wysylania);
    lewa->addStretch();
    lewa->addWidget(Wyjscie);
    auto* prawa = new QVBoxLayout;
    prawa->addWidget(Log);
    prawa->addWidget(Sciezka);
    prawa->addWidget(Lista);
    auto* uklad = new QHBoxLayout(this);
    uklad->addLayout(lewa);
    uklad->addLayout(prawa, 1);

    // The callbacks hold this window and write to its widgets, so the widgets must exist before
    // wysylanie_ is made and outlive it.
    Wysylanie_YBN::Zdarzenia z;
    z.log = [this](const std::string& linia) { Log->appendPlainText(q(linia)); };
    z.lista = [this](const platform::net::Ftp_Listing& l) {
        // Each listing replaces the previous one; names are not accumulated across folders.
        Lista->clear();
        for (const auto& nazwa : l.names)
            Lista->addItem(q(nazwa));
        Sciezka->setText(q(l.path));
    };
    z.wykonaj = [](const std::function<void()>& praca) { platform::net::run_off_ui_thread(praca); };
    // folder_programu is copied here, not moved, because FTP.ini is still read from it below.
    wysylanie_ = std::make_unique<Wysylanie_YBN>(stan, folder_programu, platform::crypto::default_key_file(),
                                                 std::move(z));

    connect(Polacz_Przycisk, &QPushButton::clicked, this, &TForm94::Polacz);
    connect(Wyslij_Przycisk, &QPushButton::clicked, this, &TForm94::Wyslij);
    connect(Wyjscie, &QPushButton::clicked, this, &TForm94::reject);
    // Connected only now, because the handler uses wysylanie_. The earlier setChecked(true) thus
    // never reached it, and the starting mode of wysylanie_ has to agree with the ticked box.
    connect(Tryb_Pasywny, &QCheckBox::toggled, this, [this](bool pasywny) {
        Tryb_Pasywny->setText(pasywny ? QStringLiteral("Tryb pasywny") : QStringLiteral("Tryb aktywny"));
        wysylanie_->Ustaw_Tryb_Pasywny(pasywny);
    });
    Zegar = new QTimer(this);
    Zegar->setObjectName("Zegar");
    Zegar->setInterval(60000);
    connect(Zegar, &QTimer::timeout, this, &TForm94::Podtrzymaj);
    // Runs from the start, connected or not; a tick without a connection returns at once in
    // Podtrzymaj.
    Zegar->start();

    // A missing FTP.ini is made empty at once; what it holds fills the three edits.
    try {
        Utworz_FTP_Ini(folder_programu);
        const Dane_FTP d = Czytaj_FTP_Ini(folder_programu, platform::crypto::default_key_file());
        Serwer->setText(q(d.serwer));
        Login->setText(q(d.login));
        Haslo->setText(q(d.haslo));
    } catch (const std::exception& e) {
        // An unreadable FTP.ini does not stop the window: it opens with the edits blank and the
        // account can be typed in.
        Pokaz_Blad(e.what());
    }
}

// Also covers a window destroyed without reject. The child widgets are deleted later, by the base
// class, so log lines written during the disconnect still have their target.
TForm94::~TForm94()
{
    wysylanie_->Rozlacz();
}

// The log, the path and the listing are left out: they are the outputs that a run fills.
std::vector<QWidget*> TForm94::Kontrolki() const
{
    return {Serwer, Login, Haslo, Zapamietaj_Haslo, Polacz_Przycisk, Wyslij_Przycisk, Tryb_Pasywny, Wyjscie};
}

// Changing the interval of a running timer restarts its count. The period has to fit in an int of
// milliseconds.
void TForm94::Ustaw_Okres_Podtrzymania(std::chrono::milliseconds okres)
{
    Zegar->setInterval(int(okres.count()));
}

void TForm94::Polacz()
{
    if (trwa_)
        return;
    Przebieg_Okna przebieg(trwa_, Kontrolki());
    // The edits are read here, on the UI thread, into a plain structure, since Qt widgets must not
    // be touched from another thread.
    Dane_FTP d{s(Serwer->text()), s(Login->text()), s(Haslo->text())};
    wysylanie_->Polacz(d, Zapamietaj_Haslo->isChecked());
}

void TForm94::Wyslij()
{
    if (trwa_)
        return;
    Przebieg_Okna przebieg(trwa_, Kontrolki());
    wysylanie_->Wyslij();
}

void TForm94::Podtrzymaj()
{
    // Never between the commands of a transfer: the session runs one call at a time.
    if (trwa_ || !wysylanie_->Polaczony())
        return;
    // The keep-alive counts as a run too, so a click on connect, send or exit during it is
    // ignored.
    Przebieg_Okna przebieg(trwa_, Kontrolki());
    wysylanie_->Podtrzymaj();
}

// Refused during a run, so the connection is not closed under a transfer in progress.
void TForm94::reject()
{
    if (trwa_)
        return;
    // The timer stops before the disconnect, so no tick can reach a closing session. The
    // destructor disconnects once more, so Rozlacz has to accept a second call.
    Zegar->stop();
    wysylanie_->Rozlacz();
    QDialog::reject();
}


}  // namespace core
