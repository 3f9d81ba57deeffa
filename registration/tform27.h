#pragma once
// TForm27: the menu of one open journal. Opened modally by the journal choice while the journal
// is locked; shows the journal and the working month and opens the journal's windows. Its
// creation makes the working month writable; every way out puts the working month back to the
// system month.
#include "registration/journal_windows.h"

#include <QDialog>

class QLabel;
class QFrame;
class QPushButton;

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;

class TForm27 : public QDialog {
    Q_OBJECT
public:
    TForm27(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* parent = nullptr);
    ~TForm27() override;

    // Caption, month panel and the import/export buttons from the current state (on opening and
    // after the calendar and the currency rate window).
    void Aktywuj();

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void done(int wynik) override;

private:
    QPushButton* Przycisk(const char* nazwa, const char* napis);
    void Otworz(Okno_Dziennika okno, bool ukryj, bool aktywuj);
    void Przywroc_Miesiac();

    Kontekst_Rejestracji& k_;
    Lista_Dziennikow& lista_;
    QPushButton* BitBtn1;  // Rejestracja Dokumentów
    QPushButton* BitBtn2;  // Zestawienie Zbiorcze
    QPushButton* BitBtn3;  // Wydruk Dziennika za m-c
    QPushButton* BitBtn4;  // Zmiana Kalendarza
    QPushButton* BitBtn5;  // Import danych
    QPushButton* BitBtn6;  // Export danych
    QPushButton* BitBtn7;  // Wprowadź Kurs Waluty
    QPushButton* BitBtn8;  // Wyjście
    QFrame* Panel1;
    QLabel* Label1;  // "m-c MOX"
    QLabel* Label2;  // kind of month
    QLabel* Label3;  // system month
    QLabel* Label4;  // working month
};

}  // namespace registration
