#include "transfer.h"

#include "frmEditor.h"

namespace Module {

void ShowRoom(frmEditor &) {}
void ShowExit(frmEditor &) {}
void StoreRoom(frmEditor &) {}

} // namespace Module
