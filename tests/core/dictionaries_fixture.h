#pragma once
// A running program on a fresh embedded database holding a few rows in each dictionary of the
// chart of accounts (structures, chart, calculation layouts, document types, journals,
// contractors), the activity log in its program folder, and what the dictionary tests drive
// their windows with: the queue of modal windows, an editor step, a stand-in picker caller.
#include "core/data_module.h"
#include "core/dictionary_editor.h"
#include "core/dictionary_list.h"
#include "core/modal_dialog.h"
#include "core/picker.h"
#include "startup_fixture.h"

#include <QDialog>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tests {

inline const std::string Komunikat_Zamkniecia =
    "Uwaga , Program Ksiegowy MOXO został zamknięty w dniu 2024-12-31\rBrak możliwości zapisu !!!";

// Each window shown modally takes the next step queued here (see core/modal_dialog.h).
class Okna {
public:
    using Krok = std::function<int(QDialog&)>;
    Okna();
    Okna& Potem(Krok k);
    bool Wszystkie_Uzyte() const { return kroki_.empty(); }

private:
    std::deque<Krok> kroki_;
    core::Przechwytywanie_Okien przechwyc_;
};

template <class T>
T& Jako(QDialog& okno)
{
    auto* t = dynamic_cast<T*>(&okno);
    if (!t)
        throw std::runtime_error("unexpected window " + okno.objectName().toStdString());
    return *t;
}

// An editor step: types the values, presses OK (or "&Anuluj"); `zostal` tells whether the editor
// stayed open after OK with what was typed (it is then cancelled).
Okna::Krok Edytor(std::map<std::string, std::string> wpisz, bool ok = true, bool* zostal = nullptr);

// A caller of the pickers: records what each callback read and closes the picker.
struct Wywolujacy_Testowy : core::Wywolujacy_Wybieraka {
    std::vector<std::string> wybrane;   // "<callback> <values>"
    std::vector<std::string> pola = {"KONTO"};  // read by Wykonaj_ZPUK, ..._Roz, ..._Dok
    bool caly_klucz = false;            // read the stored 25-character text instead
    int fokus = 0;
    std::map<core::Slownik, std::string> teksty;  // Tekst_Pozycji

    void Czytaj(const char* metoda);
    void Wykonaj_ZPUK() override { Czytaj("Wykonaj_ZPUK"); }
    void Wykonaj_Roz() override { Czytaj("Wykonaj_Roz"); }
    void Wykonaj_Dok() override { Czytaj("Wykonaj_Dok"); }
    void Fokus_Po_Wyjsciu() override { ++fokus; }
    std::string Tekst_Pozycji(core::Slownik slownik) const override;
};

class Slowniki_Baza : public Start_Wbudowany {
protected:
    void SetUp() override;
    void TearDown() override;

    // The log lines written so far, and the lines these texts would make.
    std::vector<std::string> Log() const;
    std::vector<std::string> Linie(const std::vector<std::string>& teksty) const;
    bool Log_Istnieje() const;

    // Through the second connection: the first column of every row, and of the first row (empty
    // when there is none or it is null), as trimmed texts.
    std::vector<std::string> Kolumna(const std::string& sql);
    std::string Pole(const std::string& sql, const platform::db::Params& p = {});

    // Trimmed texts of the current row of a list.
    static std::string Biezace(const core::Lista_Slownika& l, const std::string& kolumna);

    std::unique_ptr<core::TDataModule1> dm;
};

}  // namespace tests
