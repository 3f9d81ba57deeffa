#pragma once
// The plug-in's toolbar "QZ:E-Quandel" and its three buttons, and the register button's command.
#include <cstddef>
#include <span>

namespace equandel {

inline constexpr const char* ToolbarName = "QZ:E-Quandel";
inline constexpr const char* ToolbarTitle = "E-Quandel";

// Creates the toolbar unless the host has it already (docking it then in the host's own and in the
// external window), decides the protected mode, and appends the three buttons.
void CreateToolbar();

// "Rejestr wysyłek": the register, through the broker in protected mode, directly otherwise.
void OnRegisterCommand(void* client);

// The pictures of the buttons (PNG), by their numbers 131, 132 and 134; empty for another.
std::span<const unsigned char> ButtonImage(int number);

}  // namespace equandel
