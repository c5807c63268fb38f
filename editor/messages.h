#pragma once

// The few messages the editor gives its user. Each is one box with one OK button: the editor never
// asks a question. Tests replace the box with a recorder and read back what the user was told.

#include <QString>

#include <functional>

class QWidget;

namespace messages {

enum class Kind { Information, Warning };

struct Message
{
    Kind kind = Kind::Information;
    QString text;    // the whole message in a few short lines
    QString details; // a long list the box shows on request; may be empty
};

// Shows `message` over `parent` and returns once the user has closed it.
void Tell(QWidget *parent, const Message &message);

// Tests put a function in place of the box; an empty function restores the box.
using Teller = std::function<void(const Message &)>;
void setTeller(Teller teller);

} // namespace messages
