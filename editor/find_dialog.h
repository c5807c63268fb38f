#pragma once

// The dialogs of Find in area and Replace in area: the text, Match case and Whole word, and for a
// replace the text that replaces it.

#include "dialogs.h"

#include <functional>
#include <optional>

class QWidget;

namespace messages {

// Find next is the default button; `count` tells, as the user types, how many matches there are.
std::optional<FindRequest> AskFind(QWidget *parent, const FindRequest &last,
                                   const std::function<QString(const FindRequest &)> &count);
// Replace all is the default button.
std::optional<ReplaceRequest> AskReplace(QWidget *parent, const ReplaceRequest &last);

} // namespace messages
