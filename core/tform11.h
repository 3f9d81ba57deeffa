#pragma once
// TForm11 "Kartoteka Kontrahentów": the contractors (contractors.h) in the window of the
// dictionary list pattern, with
//   - three searches: "Nazwa" (Edit2, "&Szukaj" BitBtn2), "NIP" (Edit4, "S&zukaj" BitBtn4) and
//     "konto" (Edit5, "Sz&ukaj" BitBtn5), each going on from the row after the current one;
//   - the order button (BitBtn7, "&Index wg Konta [F5]" and so on) and F5, cycling the order;
//   - the account range of the print ("Zakres Kont ", "od", "do"), print layouts, "&Drukuj",
//     "&Export Excel", and the contractors' own "E&xcel New" (contractors_export.h);
//   - "O&K" in picker mode, "&Wyjście".
// The "konto", "od" and "do" edits are normalised when left (Normuj_Konto_Kontrahenta). The Delete
// key never deletes while a search edit has the focus. Enter opens the editor TForm12 with the NIP
// check, a double-click without it.
//
// As a picker its "O&K" hands the current row to the caller's Wykonaj_Roz (callers 29, 38, 39,
// 42, 57, 58, 76, 77); for the registration (29) it opens on the account typed in the
// registration's contractor field, and when it closes the account check re-reads its
// dictionaries, so a contractor added in the picker passes at once.
#include "core/dictionary_list_window.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace core {

class Kartoteka_Kontrahentow;
class TDataModule1;

class TForm11 : public Okno_Listy_Slownika {
public:
    explicit TForm11(TDataModule1& dm, QWidget* rodzic = nullptr);

    Kartoteka_Kontrahentow& Kartoteka() { return *kartoteka_; }

    void Szukaj_Nazwy();
    void Szukaj_NIP();
    void Szukaj_Konta();
    void Zmien_Indeks();  // F5 and the order button
    void Eksport_Kontrahentow();  // "E&xcel New"

protected:
    std::unique_ptr<Edytor_Slownika> Utworz_Edytor() override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void Po_Szukaniu(bool znaleziono);

    Kartoteka_Kontrahentow* kartoteka_;
    QLineEdit* nazwa_ = nullptr;
    QLineEdit* nip_ = nullptr;
    QLineEdit* konto_ = nullptr;
    QPushButton* indeks_ = nullptr;
};

// Normalises the account typed into the edit when the edit is left (the list's "konto", "od" and
// "do", the editor's account field).
void Normuj_Przy_Wyjsciu(QLineEdit* pole);

// Opens TForm11 modally over `rodzic` and frees it when it closes (the dictionary menu's entry).
void Otworz_TForm11(TDataModule1& dm, QWidget* rodzic);

}  // namespace core
