#pragma once
// TForm65 "Kartoteka Roczna VAT-7": the yearly VAT-7 card (vat7_card.h), the only place where
// its amounts are edited by hand, opened from the VAT menu.
//
// Controls (objectName): the grid "DBGrid1" (ROCZ hidden, "M-c" read-only on yellow, DANE19 ..
// DANE70 typed in place), the navigator "DBNavigator1" (first, prior, next, last, edit, post,
// cancel, refresh; no insert, no delete), "BitBtn1" "Zerowanie bieżącego m-ca" and "BitBtn2"
// "&Wyjście". A typed amount is written when its cell is left (only that column); a write that
// fails is shown and the typed value stays in the grid until "cancel" reads the row again.
// With the books closed (d2) the grid does not edit and the navigator only moves and refreshes.
#include <QDialog>

#include <memory>
#include <string>

class QPushButton;
class QTableView;

namespace core {
class TDataModule1;
struct Stan_Wspolny;
class Nawigator_Slownika;
}  // namespace core

namespace platform::db {
class Database;
}
namespace platform::memtable {
class TableModel;
}

namespace vat {

class Kartoteka_VAT7;

// "Kartoteka Roczna VAT-7 " padded with blanks to 75 characters, the system month's name, "20"
// and the year's two digits.
std::string Tytul_Kartoteki_VAT7(const core::Stan_Wspolny& stan);

class TForm65 : public QDialog {
public:
    // Reads the card; a failed read is shown and the grid stays empty.
    TForm65(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic = nullptr);
    ~TForm65() override;

    Kartoteka_VAT7& Kartoteka() { return *karta_; }
    QTableView* Siatka() const { return siatka_; }
    core::Nawigator_Slownika* Nawigator() const { return nawigator_; }

    void Nawigacja(int akcja);
    // "Zerowanie bieżącego m-ca": the current row's 52 amounts set to 0, no question asked.
    void Zeruj();
    // "&Wyjście" and Esc: a cell being typed is posted first; a failed post keeps the window.
    void Wyjdz();

protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    bool Zapisz_Komorke(int wiersz);
    bool Ksiegi_Zamkniete() const;

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    std::unique_ptr<Kartoteka_VAT7> karta_;
    QTableView* siatka_;
    platform::memtable::TableModel* model_;
    core::Nawigator_Slownika* nawigator_;
    QPushButton* zeruj_;
    QPushButton* wyjscie_;
    bool ustawiona_ = false;
    bool zapis_nieudany_ = false;
};

// The VAT menu's "Kartoteka Roczna VAT": TForm65 shown modally over `rodzic` and freed.
void Otworz_TForm65(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace vat
