#pragma once
// TForm29 "Rejestracja": the registration of the documents of the open journal in the working
// month, one at a time: the header, the decree grid with its sums and checks, the save with the
// turnover update, currency documents and the dictionary pickers. The journal menu opens it in
// normal mode, the jump to a document (Go_To_Dziennik) read-only in preview mode.
//
// The decisions live in plain classes beside it: registration_header.h (numbering, caption, header
// checks, types, contractor, reading), decree.h (the decree table, sums, account rules),
// document_save.h (the save), currency_lists.h and core/drugi_opis.h (the second description).
// What outlives one opening is kept in registration_state.h.
#include "core/picker.h"
#include "registration/registration_state.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QModelIndex;

namespace core {
class Drugi_Opis;
}

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;
class Dekret;
struct Sumy_Dekretu;
struct Listy_Walut;
struct Dokument_Zapisany;
struct Zapis_Ksiegowy;
struct Dane_Przelewu;
class Model_Dekretu;
class Siatka_Dekretu;

class TForm29 : public QDialog, public core::Wywolujacy_Wybieraka {
    Q_OBJECT
public:
    TForm29(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic = nullptr);
    ~TForm29() override;

    // ---- The registration's own operations -------------------------------------------------
    void Wyczysc_Naglowek();
    // Loads the document whose number and position stand in the fields (the document choosers
    // call it after raising Dokument_Wybrany).
    void Wczytaj_Dokument();
    // F8 and "&Zapis [F8]".
    void Zapisz();
    // "&Wyjście".
    void Wyjscie();

    // ---- Document choosers (tform29_choosers.cpp) -----------------------------------------
    // F4 / "[F4]-W&ykaz", F5 / the report button, F6 / "[F6]-&Szukaj": the chooser shown
    // modally; a picked document is then loaded.
    void Wykaz();
    void Raport();
    void Szukaj();
    // A chooser's pick: raises Dokument_Wybrany, sets the number and position and writes them
    // into their fields.
    void Wybrano_Dokument(int numdok, int numpoz);

    // ---- Transfers, invoice payment and copying (tform29_transfers.cpp) ---------------------
    // The transfer button: the bank line of the loaded document to its file.
    void Przelew();
    // "E&xport do Paczki": the transfer added to the package of the settlements.
    void Eksport_Do_Paczki();
    // F1 / "[F1]-K&opiuj" and "&Faktura": the copy and the invoice payment windows, while editing.
    void Kopiuj();
    void Faktura();
    // What those windows write. The invoice's header and entries (without the registration's
    // checks, under the loading flag); the payment's header after its second description.
    void Wpisz_Zaplate(const Dokument_Zapisany& faktura, const std::vector<Zapis_Ksiegowy>& zapisy);
    // One cell posted through the grid's own check and normalisation; false: refused.
    bool Wpisz_Komorke(int wiersz, int kolumna, const std::string& tekst);
    void Po_Kopii(bool pelna, int wiersz, int kolumna);

    // ---- Picker callbacks ------------------------------------------------------------------
    void Wykonaj_ZPK() override;
    void Wykonaj_ZPUK() override;
    void Wykonaj_Roz() override;
    void Wykonaj_Dok() override;
    // The expenditure classification's pick: "ROZDZ-PARAG-ANAL" into the Wn or Ma account of the
    // current line, without the account check.
    void Wykonaj_Wyd() override;
    void Fokus_Po_Wyjsciu() override;
    std::string Tekst_Pozycji(core::Slownik slownik) const override;

    // ---- What tests read -------------------------------------------------------------------
    // The decree table on screen (null while no number is confirmed).
    Dekret* Tabela() const { return dekret_.get(); }
    const Sumy_Dekretu& Sumy() const { return *sumy_; }
    const core::Drugi_Opis& Opis2() const { return *opis2_; }
    Siatka_Dekretu* Siatka() const { return siatka_; }
    QPushButton* Przycisk(const char* nazwa) const;
    QLineEdit* Pole(const char* nazwa) const;

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void done(int wynik) override;

private:
    void Zbuduj();
    void Otworz();
    bool Klawisz(QKeyEvent* z);
    void Wejscie_W_Pole(QWidget* w);
    void Opuszczenie_Pola(QWidget* w);
    void Enter(QWidget* w);
    void Esc();

    // Header.
    void Potwierdz_Numer(bool enterem);
    void Potwierdz_Pozycje();
    void Pokaz_Naglowek(const Dokument_Zapisany& d);
    void Zastosuj_Typ();
    void Numer_Z_Typu();
    void Sprawdz_Kontrahenta();
    void Sprawdz_Date_Dokumentu();
    void Sprawdz_Termin();
    void Sprawdz_Date_Terminu();
    void Zamknij_Dekret();
    void Ustaw_Edycje(bool edycja);
    void Zablokuj_Numery(bool zablokuj);
    void Wroc(QWidget* pole);  // the focus goes back to a field that was refused
    // The focus goes on to the next field of the document after a field was confirmed, unless the
    // field was left by a click: the cursor then stays where the operator clicked.
    void Przejdz_Do(QWidget* pole);

    // Currency.
    void Pokaz_Walute(bool zaznaczona);
    void Zaznacz_Walute(bool zaznaczona);
    void Wybierz_Walute(int indeks);
    void Opusc_Opis2();
    void Pokaz_Opis2();
    void Pokaz_Stan_Opisu2();  // currency and transfer states from the second description

    // Decree grid.
    bool Zatwierdz_Komorke(int wiersz, int kolumna, const QString& tekst);
    void Opusc_Komorke(const QModelIndex& i);
    void Wejdz_W_Komorke(const QModelIndex& i);
    void Wejdz_W_Siatke();
    bool Ochrona_Rozliczonego(int wiersz, bool wn);
    void Licz_Sumy();
    void Pokaz_Sumy();
    void Ustaw_Zapis(bool aktywny);
    bool Zapytania_Gotowe();
    void Wpisz_Konto_Z_Wyboru(const std::string& konto);

    // Pickers.
    void Wybierz(core::Slownik slownik);
    void Ustaw_Przyciski_Wyboru(bool naglowek, bool siatka);

    // Account fills, number check, help documents, standard comments, JPK markings and print
    // (tform29_tools.cpp).
    void Zbuduj_Narzedzia();
    bool Klawisz_Narzedzi(QKeyEvent* z);
    bool Mozna_Uzupelniac();
    void Wpisz_Bez_Sprawdzenia(int wiersz, int kolumna, const std::string& konto);
    void Fokus_Na_Siatke();
    void Uzupelnij_Konto_Kontrahenta();
    void Uzupelnij_Klasyfikacje();
    void Linia_998();
    void Sprawdz_Numery();
    void Komentarze();
    void Wybierz_Komentarz();
    void Oznaczenia_JPK();
    void Drukuj();

    // Transfers (tform29_transfers.cpp).
    void Zbuduj_Przelewy();
    void Pokaz_Przelew();  // the transfer mark and the buttons that follow the document's state
    bool Dane_Przelewu_Dokumentu(Dane_Przelewu& d);

    void Dzwiek(const char* plik) const;
    void Po_Wyborze();  // after a chooser's modal run
    int Miesiac() const;
    bool Finansowy() const;

    Kontekst_Rejestracji& k_;
    Lista_Dziennikow& lista_;
    Stan_Rejestracji& st_;
    std::unique_ptr<Dekret> dekret_;
    std::unique_ptr<Sumy_Dekretu> sumy_;
    std::unique_ptr<core::Drugi_Opis> opis2_;
    std::unique_ptr<Listy_Walut> waluty_;
    long long numewi_ = 0;         // of the loaded document
    bool otwarte_ = false;         // the opening steps ran
    bool zamykanie_ = false;
    QWidget* fokus_ = nullptr;     // the field that last got the focus
    Qt::FocusReason powod_wyjscia_ = Qt::OtherFocusReason;  // how the field being left was left
    QString numer_przy_wejsciu_;   // the number field's text when it was entered
    QString pozycja_przy_wejsciu_;
    long long kwota_wejscia_ = 0;  // hundredths of the amount when its cell was entered
    int wiersz_wejscia_ = -1;

    // Header.
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit14, *Edit15, *Edit16;
    QLabel *Label_Pozycji, *Label_Dnia, *Label_Typu, *Label_Numewi, *Label_Kurs, *Label_Opisu;
    QPushButton* Autor;
    std::vector<QWidget*> grupa_numeru_, grupa_terminu_;
    QCheckBox* CheckBox1;  // currency box "Złotówki" / "Waluta"
    QComboBox* ComboBox1;  // currency list
    QComboBox* ComboBox2;  // rate list
    QCheckBox* CheckBox2;  // "Zrobiono przelew"
    // Grid and sums.
    Model_Dekretu* model_;
    Siatka_Dekretu* siatka_;
    QLabel *Suma_Wn, *Suma_Ma, *Suma_Roznica, *Suma_Poza_Wn, *Suma_Poza_Ma, *Suma_VAT;
    QProgressBar* ProgressBar1;
    QListWidget* ListBox1 = nullptr;  // standard comments
    std::vector<QPushButton*> przyciski_;
    QCheckBox* CheckBox3 = nullptr;  // "Przelew": the bank line file instead of VideoTel
    QCheckBox* CheckBox4 = nullptr;  // "Zeruj przelew"
    QSpinBox* SpinEdit1 = nullptr;   // the package number
};

// The journal menu's "Rejestracja Dokumentów" and the jump's modal step: TForm29 shown modally
// over `rodzic` and freed.
void Otworz_TForm29(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic);

}  // namespace registration
