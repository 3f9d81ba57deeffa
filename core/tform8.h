#pragma once
// "Baza Danych Systemu": the system parameters and the settings pages (core/system_parameters.h)
// on ten pages, with the journal register rebuild, the bank accounts for JPK_WB and the logo
// chooser. Every control of Pola_Parametrow() carries its field id as objectName; the window
// only moves values between the controls and the logic.
#include "core/system_parameters.h"

#include <QDialog>

#include <chrono>
#include <string>

#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace core {

class TDataModule1;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    TForm8(TDataModule1& dm, QWidget* parent = nullptr);

    // What the controls hold, by field id.
    Wartosci_Parametrow Wartosci() const;

    void BitBtn2Click();    // "O&K"
    void BitBtn5Click();    // "Tworzenie Kartoteki Dzienników"
    void Button2Click();    // "Banki dla JPK_WB"
    void Wybierz_Logo();    // "&Wybierz Logo"
    void Eksport_KW();      // "&Start " of "Export do KW JQT"
    void Sprawdz_Wersje();  // "Sprawdź, czy jest nowa wersja programu"
    // The whole time the version check may take (30 s unless a test shortens it).
    void Ustaw_Limit_Czasu_Wersji(std::chrono::milliseconds limit) { limit_czasu_wersji_ = limit; }
    void reject() override;
    // Focus on the page control and "O programie" the active page (every activation).
    void Aktywuj();

    QTabWidget* Strony() const { return PageControl1; }
    QWidget* Strona(const std::string& tytul) const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obiekt, QEvent* e) override;

private:
    QWidget* Zbuduj_Strone(const std::string& tytul);
    void Dodaj_Kontrolke(QWidget* strona, const Pole_Parametru& p);
    void Ustaw_Wartosci(const Wartosci_Parametrow& w);
    void Pokaz_Logo(const QString& plik);
    void Zmiana_Strony(int indeks);
    void Czytaj_Foldery_KW();

    TDataModule1& dm_;
    Wczytane_Parametry wczytane_;
    std::map<std::string, QLineEdit*> edycje_;
    std::map<std::string, QCheckBox*> pola_;
    std::map<std::string, QWidget*> strony_;
    QTabWidget* PageControl1;
    QProgressBar* Postep_KW = nullptr;
    QLabel* Status_KW = nullptr;
    bool eksport_trwa_ = false;  // the KW export or the version check runs
    QLabel* Pobierz_Wersje = nullptr;
    QPushButton* Link_Wersji = nullptr;
    QPushButton* Opis_Zmian = nullptr;
    std::string adres_pobrania_, adres_opisu_;
    std::chrono::milliseconds limit_czasu_wersji_{30000};
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn5;
    QPushButton* Button2;
    QLabel* Status;
    QLabel* Image1;
    QLabel* Opis_Sftp;
    QLabel* Ilosc_Podlaczen;
    QPushButton* Kontakt_Email;
    QPushButton* Kontakt_WWW;
};

}  // namespace core
