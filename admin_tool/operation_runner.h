#pragma once
// The run rules of every operation of Sturno's tabs.
//
// Wykonawca_Operacji::Wykonaj runs one operation: the wait cursor is set; every button and edit of
// every tab is disabled and a close request of the window is ignored until the end
// (core::Przebieg_Okna); the connection is opened (reopened after a close); the body runs in one
// transaction of its own, committed at its end. A failure rolls the transaction back and is shown
// by the general error handler, so nothing of a failed operation is ever committed later and no
// success follows it. The cursor and the controls come back whatever way the run ends.
//
// The body reports status texts and the position of a progress bar through Postep_Operacji; the
// window shows each at once (its labels and bars repaint before the body goes on), and tests read
// them without a screen.
#include "admin_tool/main_dm.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform::db {
class Transaction;
struct TransactionOptions;
}

namespace admin_tool {

class Postep_Operacji {
public:
    std::function<void(const std::string&)> na_status;  // a status label of the tab
    std::function<void(int)> na_postep;                 // a progress bar (position 0..100)

    // Hands the report on and lets the window repaint before the operation goes on.
    void Status(const std::string& tekst);
    void Postep(int pozycja);
};

class Wykonawca_Operacji {
public:
    using Kontrolki = std::function<std::vector<QWidget*>()>;
    using Tresc = std::function<void(platform::db::Transaction&, Postep_Operacji&)>;

    // kontrolki: the controls a run disables, asked at each run (the window's every button and
    // edit); none without it.
    explicit Wykonawca_Operacji(TMainDm& dm, Kontrolki kontrolki = {});

    // One operation; true when its transaction was committed, false when it failed (shown).
    bool Wykonaj(const Tresc& tresc);
    // The same in a transaction of other parameters (a read-only snapshot for an export).
    bool Wykonaj(const Tresc& tresc, const platform::db::TransactionOptions& opcje);
    // The guard alone (cursor, controls, the close refused, errors shown), for runs without a
    // transaction of their own (the service runs).
    bool Wykonaj_Pod_Oslona(const std::function<void()>& cialo);

    bool Trwa() const { return trwa_; }
    Postep_Operacji& Postep() { return postep_; }
    TMainDm& Dm() { return dm_; }

private:
    TMainDm& dm_;
    Kontrolki kontrolki_;
    bool trwa_ = false;
    Postep_Operacji postep_;
};

}  // namespace admin_tool
