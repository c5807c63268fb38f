#pragma once

// The dialog of "New room through this exit": the title the new room gets and the room it will
// be, the first without a title offered.

#include "dialogs.h"

#include <optional>

class QWidget;

namespace messages {

// Empty when the user cancels; the title is never empty.
std::optional<NewRoom> AskNewRoom(QWidget *parent, int suggested);

} // namespace messages
