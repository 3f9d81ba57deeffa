#pragma once
// The progress bars of the long loops of the ledger (statements, cards, the turnover rebuild)
// advance one step per record read and wrap from 100 to 1, so a bar keeps moving however many
// records there are.
namespace ledger {

class Licznik_Postepu {
public:
    // The next position of the bar: 1, 2, ..., 100, 1, 2, ...
    int Krok()
    {
        wartosc_ = wartosc_ >= 100 ? 1 : wartosc_ + 1;
        return wartosc_;
    }
    int Wartosc() const { return wartosc_; }
    void Zeruj() { wartosc_ = 0; }

private:
    int wartosc_ = 0;
};

}  // namespace ledger
