#pragma once
// The message service in test mode for a GoogleTest: a dialog left without a scripted answer
// fails the running test (and is answered No / Cancel, so nothing blocks).
#include "core/message_service.h"

#include <gtest/gtest.h>

namespace tests {

class Skrypt : public core::Skrypt_Komunikatow {
public:
    Skrypt() : core::Skrypt_Komunikatow([](const std::string& opis) { ADD_FAILURE() << opis; }) {}
};

}  // namespace tests
