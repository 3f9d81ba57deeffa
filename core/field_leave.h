#pragma once
// When a field counts as left: the focus went to another control of the same window. A message
// box, a popup or another window taking the screen for a while leaves nothing, so a field's check
// does not run again under its own message.
class QEvent;

namespace core {

bool Pole_Opuszczone(const QEvent* zdarzenie);

}  // namespace core
