#pragma once
// TForm58: the settlement card window over Karta_Rozliczen (settlement_card.h), in settle mode
// ("Karta Analityczna Konta") or restore mode ("Przywrócenie Rozliczeń", Tryb_Przywracania).
//
// Controls (objectName): the account field Edit1 with its description Label6; the buttons BitBtn1
// "&Start", BitBtn3 "&Zapis [F8]", BitBtn9 "[F7]-&Przywrócenie", BitBtn4 "[F4]-&Przywróć", BitBtn6
// "[F5]-&Automat", BitBtn7 "[F6]-&Ręcznie", BitBtn5 "&Kontr [F9]", BitBtn2 "&Drukuj", BitBtn8
// "&Export Excel", BitBtn10 "E&xcel New" and BitBtn12 "&Wyjście"; the figures panel Panel1
// (Label11, Label12, Label5, Label13 for what is open; Label14, Label15, Label10, Label16 for what
// is settled on the card); the grid DBGrid1 with DBNavigator1; RadioGroup1 "Typ Wydruku",
// CheckBox3 "Podgląd wydruku" and ProgressBar1. Restore mode shows only the restore, the picker,
// the outputs and the exit, and no panel.
//
// The window sees every key before its controls; F4 to F9 act in both modes whatever buttons are
// shown. Its opening steps (the focus to Edit1, the load of Konto_Rozliczenia when
// Start_Rozliczenia is "T") run once, on the first showing, so a settling window, the picker or a
// message closing over the card never reloads it. Esc: the first press after the opening or a load
// puts the focus on Edit1, the second exits. The exit (the button, the second Esc, the close box)
// asks about unsaved card amounts; when the window closes, Start_Rozliczenia becomes "N" and the
// restore flag false, so the next card opens as its opener says. While a load, save or restore
// runs, the controls are disabled and Esc and the close box are ignored. The print and the exports
// (card_outputs.h) run the same way; the jump to a row's document sets the Esc count to 0.
#ifndef Q_MOC_RUN
#include "core/picker.h"
#include "settlements/settlement_card.h"
#include "settlements/settlements_menu.h"
#endif

#include <QDialog>

#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace settlements {

class TForm58 : public QDialog, public core::Wywolujacy_Wybieraka {
    Q_OBJECT
public:
    static constexpr int Numer = 58;

    explicit TForm58(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic = nullptr);
    ~TForm58() override;

    Karta_Rozliczen& Karta() { return karta_; }
    bool Tryb_Przywracania() const { return przywracanie_; }
    bool Trwa() const { return trwa_; }
    int Licznik_Esc() const { return licznik_esc_; }

    QLineEdit* Konto() const { return konto_; }
    QTableView* Siatka() const { return siatka_; }
    QLabel* Etykieta(const char* nazwa) const;
    QPushButton* Przycisk(const char* nazwa) const;
    QProgressBar* Pasek() const { return pasek_; }

    // The buttons' and keys' actions.
    void Start();
    void Zapis();                // F8
    void Przywroc_Rozliczenia();  // F7
    void Automat();              // F5, TForm59
    void Recznie();              // F6, TForm60
    void Przywroc();             // F4, TForm61
    void Kontrahent();           // F9
    // The outputs (card_outputs.h), in both modes.
    void Drukuj();
    void Eksport_Excel();
    void Eksport_Nowy();
    // A double-click or Enter in the grid: the current row's document, read-only in the
    // registration (nothing on a row without a document).
    void Go_To_Dziennik();
    void Esc();
    void Wyjscie();
    // Leaving Edit1: the account check, once per text.
    void Opusc_Konto();

    void Wykonaj_Roz() override;
    void Fokus_Po_Wyjsciu() override;

    // Neither Esc nor the close box may end the window under a running operation; the exit asks
    // about unsaved card amounts first.
    void done(int wynik) override;

signals:
    // Each progress report of a load, after the window has shown it.
    void postep(int pozycja);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    bool Klawisz(int klawisz);
    std::vector<QWidget*> Kontrolki() const;
    void Pokaz_Sprawdzenie();
    void Pokaz_Figury();
    void Po_Wczytaniu();
    void Wyczysc_Tryb();
    std::string Typ_Wydruku() const;

    Kontekst_Rozrachunkow& k_;
    Karta_Rozliczen karta_;
    bool przywracanie_ = false;
    bool trwa_ = false;
    bool pokazana_ = false;
    bool sprawdzanie_ = false;
    bool zamykanie_ = false;
    int licznik_esc_ = 0;

    QLineEdit* konto_ = nullptr;
    QLabel* opis_ = nullptr;
    QFrame* panel_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QWidget* typ_ = nullptr;
    std::vector<QRadioButton*> typy_;
    QCheckBox* podglad_ = nullptr;
    QProgressBar* pasek_ = nullptr;
    std::vector<QPushButton*> przyciski_;
};

}  // namespace settlements
