/*
 * Builds one table that pairs each text of a room with its file key and caption, and reaches the
 * text itself through the member pointers kept there. A field with a null `text` belongs to an
 * exit, so FieldText goes through `direction` and `exitText` instead.
 */
#include "room_texts.h"

namespace Module {

namespace {

// "North loc", "North message": the exit panel's caption without its colon.
std::string ExitCaption(std::size_t direction, std::size_t part)
{
    std::string caption(Directions[direction].LabelPrefix);
    caption += ExitLabelSuffixes[part];
    caption.pop_back();
    return caption;
}

std::array<TextField, TextFieldCount> MakeTextFields()
{
    std::array<TextField, TextFieldCount> fields{{
        {"Title", "Title", &Room::Title},
        {"Exit", "Exits", &Room::Exit},
        {"Desc", "Description", &Room::Desc},
        {"BeforeExec", "TCL code on enter", &Room::BeforeExec},
        {"AfterExec", "TCL code on exit", &Room::AfterExec},
    }};
    // Exit texts follow the five above: part p of direction d lands at 5 + d * 4 + p, so direction
    // 1 starts at 9.
    std::size_t next = 5;
    for (std::size_t d = 0; d < DirectionCount; ++d) {
        for (std::size_t part = 0; part < ExitParts.size(); ++part)
            fields[next++] = {ExitKey(d, part), ExitCaption(d, part), nullptr, d, ExitParts[part]};
    }
    return fields;
}

} // namespace

const std::array<TextField, TextFieldCount> &TextFields()
{
    // Built on the first call and shared by later ones.
    static const std::array<TextField, TextFieldCount> fields = MakeTextFields();
    return fields;
}

const std::string &FieldText(const Room &room, const TextField &field)
{
    return field.text ? room.*field.text : room.Exits[field.direction].*field.exitText;
}

std::string &FieldText(Room &room, const TextField &field)
{
    return field.text ? room.*field.text : room.Exits[field.direction].*field.exitText;
}

} // namespace Module
