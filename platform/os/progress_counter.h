#pragma once
// The progress bars of long loops (statements, cards, lists, the turnover rebuild) advance one
// step per record read and wrap from 100 to 1, so a bar keeps moving however many records there
// are.
namespace platform::os {

class Progress_Counter {
public:
    // The next position of the bar: 1, 2, ..., 100, 1, 2, ...
    int step()
    {
        value_ = value_ >= 100 ? 1 : value_ + 1;
        return value_;
    }
    int value() const { return value_; }
    void reset() { value_ = 0; }

private:
    int value_ = 0;
};

}  // namespace platform::os
