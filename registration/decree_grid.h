#pragma once
// The grid of the decree table in the registration window: a model over the lines of a Dekret
// (columns "Lp", "Kwota", "Konto [WN]", "Konto [MA]", "Konto [VAT]") and the view that reports
// the cell events the window acts on: a cell posted, a cell left, a cell entered, the Insert key.
// The view knows nothing of accounts or documents; the window decides.
#ifndef Q_MOC_RUN
// moc of Qt 6.4 cannot parse <compare> (money.h); the model's declarations do not need it.
#include "registration/decree.h"
#endif

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace registration {

class Dekret;

// Model columns.
enum Kolumna_Siatki { K_Lp = 0, K_Kwota, K_Wn, K_Ma, K_VAT, K_Liczba };

class Model_Dekretu : public QAbstractTableModel {
    Q_OBJECT
public:
    // Posting a typed value: the row, the column and the text; false refuses it (the line keeps
    // its previous value).
    using Zatwierdzanie = std::function<bool(int wiersz, int kolumna, const QString& tekst)>;

    explicit Model_Dekretu(QObject* rodzic = nullptr);

    // The table shown (null: no table, the grid is empty). Called again after the lines changed
    // outside the grid.
    void Pokaz(Dekret* dekret);
    void Odswiez();
    void Odswiez_Wiersz(int wiersz);
    Dekret* Tabela() const { return dekret_; }
    // Whether the last typed value was refused.
    bool Odrzucono() const { return odrzucono_; }

    // Amounts in number format (w64 "T") instead of the currency format.
    void Ustaw_Format_Liczbowy(bool liczbowy) { liczbowy_ = liczbowy; }
    void Ustaw_Tylko_Odczyt(bool tylko) { tylko_odczyt_ = tylko; }
    void Ustaw_Zatwierdzanie(Zatwierdzanie z) { zatwierdz_ = std::move(z); }

    int rowCount(const QModelIndex& rodzic = {}) const override;
    int columnCount(const QModelIndex& rodzic = {}) const override;
    QVariant data(const QModelIndex& indeks, int rola = Qt::DisplayRole) const override;
    QVariant headerData(int sekcja, Qt::Orientation kierunek, int rola = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indeks) const override;
    bool setData(const QModelIndex& indeks, const QVariant& wartosc, int rola = Qt::EditRole) override;

private:
    Dekret* dekret_ = nullptr;
    bool liczbowy_ = false;
    bool tylko_odczyt_ = false;
    bool odrzucono_ = false;
    Zatwierdzanie zatwierdz_;
};

// The view. Keys pressed inside a cell editor (arrows, Insert) reach it as well, so the window
// sees them wherever the cursor is.
class Siatka_Dekretu : public QTableView {
    Q_OBJECT
public:
    explicit Siatka_Dekretu(QWidget* rodzic = nullptr);

    // True while the cursor moves up or down with the arrow keys (a posted amount of 0 then keeps
    // the line's accounts).
    bool Ruch_Strzalka() const { return strzalka_; }
    // A cell editor is open.
    bool Edytuje() const { return state() == QAbstractItemView::EditingState; }
    // Posts the cell being edited, if any (its checks run as for any posting).
    void Zatwierdz_Edycje();
    // Enter and Tab (Shift+Tab back): the cell being edited is posted and the cursor goes on through
    // "Kwota", "Konto [WN]", "Konto [MA]", "Konto [VAT]" and to the next line's "Kwota"; a refused
    // value keeps the cursor in its cell. Lines are never added: the last cell stays.
    void Nastepna_Komorka(bool wstecz);

    std::function<void(const QModelIndex& opuszczona)> Opuszczenie_Komorki;
    std::function<void(const QModelIndex& nowa)> Wejscie_W_Komorke;
    std::function<void()> Klawisz_Insert;

protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void currentChanged(const QModelIndex& nowa, const QModelIndex& poprzednia) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    friend class Delegat_Dekretu;
    bool strzalka_ = false;
};

// The cell editor: a line edit whose arrow and Insert keys go to the view.
class Delegat_Dekretu : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit Delegat_Dekretu(Siatka_Dekretu* siatka);
    QWidget* createEditor(QWidget* rodzic, const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override;

protected:
    // Enter and Tab in an editor move as in the view, before the base class closes the editor its
    // own way.
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    Siatka_Dekretu* siatka_;
};

}  // namespace registration
