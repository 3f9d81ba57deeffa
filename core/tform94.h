#pragma once
// "Klient FTP (Wysyłanie plików do YBN KG JQT)": the upload of the last headquarters delivery
// (core/headquarters_upload.h) with the account of FTP.ini (core/ftp_settings.h). Network calls
// run off the UI thread while the window, its controls disabled, keeps repainting; a timer keeps
// an idle connection open.
#include "core/run_dialog.h"
#include "core/headquarters_upload.h"

#include <QDialog>

#include <chrono>
#include <filesystem>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace core {

struct Stan_Wspolny;

class TForm94 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    TForm94(Stan_Wspolny& stan, std::filesystem::path folder_programu, QWidget* parent = nullptr);
    ~TForm94() override;

    void Polacz();   // "&Połącz"
    void Wyslij();   // "&Wyślij"
    // The interval of the NOOP that keeps an idle connection open (60 s unless a test shortens it).
    void Ustaw_Okres_Podtrzymania(std::chrono::milliseconds okres);
    bool Polaczony() const { return wysylanie_->Polaczony(); }

    void reject() override;

protected:

private:
    void Podtrzymaj();
    std::vector<QWidget*> Kontrolki() const;

    std::unique_ptr<Wysylanie_YBN> wysylanie_;
    QLineEdit* Serwer;
    QLineEdit* Login;
    QLineEdit* Haslo;
    QCheckBox* Zapamietaj_Haslo;
    QPushButton* Polacz_Przycisk;
    QPlainTextEdit* Log;
    QListWidget* Lista;
    QLineEdit* Sciezka;
    QPushButton* Wyslij_Przycisk;
    QCheckBox* Tryb_Pasywny;
    QPushButton* Wyjscie;
    QTimer* Zegar;
};

}  // namespace core
