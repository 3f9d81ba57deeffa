#pragma once
// One page of the parameter selection of the budget statements: a bank account of the budget
// ("1301") with its own group filter. The page holds the account's box, captioned with the
// trimmed account, and the boxes "Gr 0" .. "Gr 9", all ticked when the page is made; the window
// names them (its object names differ from one statement to the other).
//
// Grupa_Wybrana: a turnover row of that bank account counts only when the page's account box is
// ticked and the group digit of the row's account (the character at `grupa`) is ticked among the
// page's "Gr" boxes.
#include <QWidget>

#include <array>
#include <string>
#include <string_view>

class QCheckBox;

namespace budget_expenditures {

// What the computation reads of a page: plain values, so that it runs without a screen.
struct Wybor_Konta_Budzetowego {
    std::string konto;           // as FJ_STRU holds it (the caption is its trimmed text)
    bool zaznaczone = true;      // the account's box
    std::array<bool, 10> grupy;  // "Gr 0" .. "Gr 9"
    Wybor_Konta_Budzetowego() { grupy.fill(true); }
};

// `konto_wiersza` is the account of the turnover row, `grupa` the shared position of the group
// digit in it.
bool Grupa_Wybrana(const Wybor_Konta_Budzetowego& strona, std::string_view konto_wiersza, int grupa);

class Strona_Konta_Budzetowego : public QWidget {
    Q_OBJECT
public:
    // `nazwa_konta` names the account box, `nazwa_grupy` + digit each "Gr" box.
    Strona_Konta_Budzetowego(const std::string& konto, const QString& nazwa_konta, const QString& nazwa_grupy,
                             QWidget* rodzic = nullptr);

    const std::string& Konto() const { return konto_; }
    QCheckBox* Pole_Konta() const { return konto_pole_; }
    QCheckBox* Pole_Grupy(int cyfra) const { return grupy_.at(std::size_t(cyfra)); }
    Wybor_Konta_Budzetowego Wybor() const;

private:
    std::string konto_;
    QCheckBox* konto_pole_ = nullptr;
    std::array<QCheckBox*, 10> grupy_{};
};

}  // namespace budget_expenditures
