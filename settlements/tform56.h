#pragma once
// TForm56 "Wykaz Zapisów": the listing of entries on settlement accounts over Wykaz_Zapisow
// (entries_listing.h), opened from the settlements menu's "Wydruk Zapisów na Kartach".
//
// Controls (objectName): the account field Edit1 (first "201"; labels "KONTO", "styntetyczne",
// "np. 201") with the description Label6; the buttons BitBtn1 "&Start", BitBtn3 "&ZPK [F10]",
// BitBtn2 "&Drukuj", BitBtn4 "&Export Excel", BitBtn9 "E&xcel New" and BitBtn12 "&Wyjście";
// RadioGroup1 "Typ Wydruku" ("Portret ciągły", "Pejzaż pojedynczy", the second chosen), CheckBox3
// "Podgląd wydruku", ProgressBar1, the grid DBGrid1 (the listing's 21 columns, rows selected
// whole) with DBNavigator1.
//
// Each activation puts the display mode to "0" and the focus on Edit1. Leaving Edit1 checks the
// prefix (Sprawdz_Konto_Prefiksu); "&Start" lists whatever prefix the field holds. F10 and
// "&ZPK [F10]" open the chart of accounts as a picker (caller 56). Esc and "&Wyjście" close the
// window. While the listing is built, printed or exported the controls are disabled and Esc and
// the close box are ignored.
#ifndef Q_MOC_RUN
#include "core/run_dialog.h"
#include "core/picker.h"
#include "settlements/entries_listing.h"
#include "settlements/settlements_menu.h"
#endif

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace settlements {

class TForm56 : public core::Okno_Z_Przebiegiem, public core::Wywolujacy_Wybieraka {
    Q_OBJECT
public:
    static constexpr int Numer = 56;

    explicit TForm56(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic = nullptr);
    ~TForm56() override;

    Wykaz_Zapisow& Wykaz() { return wykaz_; }
    bool Trwa() const { return trwa_; }
    QLineEdit* Konto() const { return konto_; }
    QLabel* Opis() const { return opis_; }
    QTableView* Siatka() const { return siatka_; }
    QProgressBar* Pasek() const { return pasek_; }
    QPushButton* Przycisk(const char* nazwa) const;
    // "Typ Wydruku": 0 "Portret ciągły", 1 "Pejzaż pojedynczy".
    void Ustaw_Typ_Wydruku(int i);

    void Aktywuj();
    void Opusc_Konto();
    void Start();
    void ZPK();  // F10
    void Drukuj();
    void Eksport_Excel();
    void Eksport_Nowy();
    void Zamknij_Wykaz();  // Esc, "&Wyjście"

    void Wykonaj_ZPK() override;
    void Fokus_Po_Wyjsciu() override;

    // Neither Esc nor the close box may end the window under a running operation.

signals:
    // Each progress report of "&Start", after the window has shown it.
    void postep(int pozycja);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    bool Klawisz(int klawisz);
    std::vector<QWidget*> Kontrolki() const;
    void Odswiez_Siatke();

    Kontekst_Rozrachunkow& k_;
    Wykaz_Zapisow wykaz_;
    bool sprawdzanie_ = false;

    QLineEdit* konto_ = nullptr;
    QLabel* opis_ = nullptr;
    QTableView* siatka_ = nullptr;
    QWidget* nawigator_ = nullptr;
    QWidget* typ_ = nullptr;
    std::vector<QRadioButton*> typy_;
    QCheckBox* podglad_ = nullptr;
    QProgressBar* pasek_ = nullptr;
    std::vector<QPushButton*> przyciski_;
};

void Otworz_TForm56(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic);

}  // namespace settlements
