#pragma once
// The frame shared by the trial balance TForm38 and the analytic card TForm39: a dialog that calls
// the four pickers (F9 contractors, F10 chart of accounts, F11 layouts, F12 expenses), runs its
// long work with a progress bar under Przebieg_Okna, and sees every key before its controls.
//
// What the frame does for both windows:
//   - the buttons BitBtn1 "&Start", BitBtn2 "&Drukuj", BitBtn3 "&Export Excel", BitBtn4
//     "E&xcel New" and the four picker buttons BitBtn5..BitBtn8 (each enabled only when its picker
//     is registered), wired to Start, Drukuj, Eksport_Excel, Eksport_Nowy and Wybierz;
//   - ProgressBar1 (0..100, hidden outside a run) and the postep signal of each report;
//   - the keys: the window's own (Klawisz) first, then F9..F12; Esc and the window's close are
//     ignored while a run is on, and activation follows each showing outside a run.
#ifndef Q_MOC_RUN
#include "core/run_dialog.h"
#include "core/picker.h"
#include "ledger/ledger_context.h"
#endif

#include <QDialog>

#include <functional>
#include <vector>

class QProgressBar;
class QPushButton;

namespace ledger {

class Okno_Z_Wybierakami : public core::Okno_Z_Przebiegiem, public core::Wywolujacy_Wybieraka {
    Q_OBJECT
public:
    ~Okno_Z_Wybierakami() override;

    bool Trwa() const { return trwa_; }

    // Activation: on each showing outside a run, and after each picker.
    virtual void Aktywuj() = 0;
    virtual void Start() = 0;
    virtual void Drukuj() = 0;
    virtual void Eksport_Excel() = 0;
    virtual void Eksport_Nowy() = 0;
    // The picker of that dictionary (nothing when none is registered or a run is on), then
    // activation again.
    void Wybierz(core::Slownik slownik);

    // Neither Esc nor a close may end the window under a running computation.
    void done(int wynik) override;

signals:
    // Each progress report of a long run, after the window has shown it.
    void postep(int pozycja);

protected:
    Okno_Z_Wybierakami(Kontekst_Ksiegi& kontekst, int numer, QWidget* rodzic);

    // The window's own keys; true when taken.
    virtual bool Klawisz(int klawisz) = 0;
    // The controls disabled during a run.
    virtual std::vector<QWidget*> Kontrolki() const = 0;
    // The window's own closing work, run by done outside a run.
    virtual void Przy_Zamknieciu() = 0;

    QPushButton* Przycisk(const char* napis, const char* nazwa);
    // BitBtn1..BitBtn8, in that order; `napis_kontr` is the caption of the contractors' button.
    void Utworz_Przyciski(const char* napis_kontr);
    // The four picker buttons alone, under the window's own names (contractors, chart of accounts,
    // layouts, expenses), for a window whose other buttons are its own.
    struct Nazwy_Wybierakow {
        const char* kontr;
        const char* zpk;
        const char* zuk;
        const char* budz;
    };
    void Utworz_Przyciski_Wybierakow(const char* napis_kontr, const Nazwy_Wybierakow& nazwy);
    void Utworz_Pasek();
    // A progress report: the bar, the signal, a repaint.
    void Pokaz_Postep(int pozycja);
    // `praca` under Przebieg_Okna; nothing while a run is on.
    void W_Przebiegu(const std::function<void()>& praca);
    // `praca` under Przebieg_Okna with the progress bar shown from 0 (the caller checks trwa_).
    void Z_Paskiem(const std::function<void()>& praca);

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

    Kontekst_Ksiegi& k_;

    QProgressBar* pasek_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* drukuj_ = nullptr;
    QPushButton* eksport_ = nullptr;
    QPushButton* eksport_nowy_ = nullptr;
    QPushButton* kontr_ = nullptr;
    QPushButton* zpk_ = nullptr;
    QPushButton* zuk_ = nullptr;
    QPushButton* budz_ = nullptr;

private:
    bool Klawisz_Okna(int klawisz);
    QPushButton* Przycisk_Wybieraka(const char* napis, const char* nazwa, core::Slownik slownik);

    int numer_;
};

}  // namespace ledger
