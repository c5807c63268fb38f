// The six commands of the button row.

#include "frmEditor.h"

void frmEditor::cmdNew_Click() {}
void frmEditor::cmdLoad_Click() {}
void frmEditor::cmdSave_Click() {}
void frmEditor::cmdClear_Click() {}
void frmEditor::cmdUpdate_Click() {}
void frmEditor::cmdSet_Click() {}
