/*
 * Builds the archive, checksum and semaphore files for the export named in the shared state and
 * shows where they are. The first showEvent starts Utworz, which works at most once per window. On
 * success the three paths go back into the shared Setup and into the labels. uruchomione_ records
 * that an attempt was made, wykonane_ that it succeeded.
 */
#include "core/tform92.h"

#include "core/headquarters_export.h"
#include "core/message_service.h"
#include "core/shared_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace core {

TForm92::TForm92(Stan_Wspolny& stan, std::filesystem::path folder_programu, QWidget* parent)
    : QDialog(parent), stan_(stan), folder_(std::move(folder_programu))
{
    setObjectName("TForm92");
    setWindowTitle(QStringLiteral("Tworzenie Archiwum ZIP + Suma Kontrolna"));
    auto* uklad = new QVBoxLayout(this);
    auto* opis = new QLabel(
        QStringLiteral("Procedury tworzenia archiwum ZIP, Sumy Kontrolnej dla tego Archiwum i Semafora do Archiwum "
                       "dla potrzeb KG JQT. Plik z archiwum ZIP wraz z plikiem z Sumą Kontrolną i Semaforem "
                       "powstanie w katalogu YBN, który znajduje się w katalogu, w którym został zinstalowany "
                       "program MOXO."),
        this);
    opis->setWordWrap(true);
    uklad->addWidget(opis);
    uklad->addWidget(new QLabel(QStringLiteral("Suma Kontrolna dla  pliku Archiwum ZIP"), this));
    Suma = new QLineEdit(this);
    Suma->setObjectName("Suma_Kontrolna");
    Suma->setReadOnly(true);
    uklad->addWidget(Suma);
    // Three pairs of a message and a path; they stay empty until Utworz succeeds.
    for (int i = 0; i < 6; ++i) {
        Wynik[i] = new QLabel(this);
        Wynik[i]->setObjectName(QStringLiteral("Wynik%1").arg(i + 1));
        // Plain text keeps Qt from reading markup into a path.
        Wynik[i]->setTextFormat(Qt::PlainText);
        uklad->addWidget(Wynik[i]);
    }
    uklad->addWidget(new QLabel(
        QStringLiteral("Celem wysłania powyższych plików po wyjściu z tego  ekranu naciśnij klawisz oznaczony nr 3"),
        this));
    auto* wyjscie = new QPushButton(QStringLiteral("Wyjście"), this);
    wyjscie->setObjectName("BitBtn1");
    connect(wyjscie, &QPushButton::clicked, this, &QDialog::reject);
    uklad->addWidget(wyjscie);
}

void TForm92::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!uruchomione_)
        Utworz();
}

// A repeated call returns the outcome of the first one. A failure is therefore not retried in the
// same window; it has to be opened anew.
bool TForm92::Utworz()
{
    if (uruchomione_)
        return wykonane_;
    // Set before the work, so an attempt that throws counts as well and a later showEvent does not
    // start it again.
    uruchomione_ = true;
    Archiwum_YBN a;
    try {
        a = Utworz_Archiwum_YBN(folder_, stan_.Nazwa_Eksportu_YBN);
    } catch (const std::exception& x) {
        Pokaz_Blad(x.what());
        return false;
    }
    // Reached only when all the work returned without an exception, so a failure leaves the paths
    // and the name of the previous archive in Setup.
    stan_.Setup.nazip = a.zip.string();
    stan_.Setup.namd5 = a.md5.string();
    stan_.Setup.nasem = a.sem.string();
    stan_.Setup.naarch = stan_.Nazwa_Eksportu_YBN;
    Suma->setText(QString::fromStdString(a.suma));
    if (stan_.Obro != "T")
        Odtworz_Dzwiek("notify.wav");
    Wynik[0]->setText(QStringLiteral("1. Plik z Archiwum ZIP został utworzony pomyślnie w katalogu"));
    Wynik[1]->setText(QString::fromStdString(a.zip.string()));
    Wynik[2]->setText(QStringLiteral("2. Plik z Sumą Kontrolną dla Archiwum ZIP został pomyślnie utworzony w katalogu"));
    Wynik[3]->setText(QString::fromStdString(a.md5.string()));
    Wynik[4]->setText(QStringLiteral("3. Plik z Semafora dla Archiwum ZIP został pomyślnie utworzony w katalogu"));
    Wynik[5]->setText(QString::fromStdString(a.sem.string()));
    wykonane_ = true;
    return true;
}

}  // namespace core
