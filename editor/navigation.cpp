// Moving between rooms: the room scroll bar, the Go button and the direction pad.

#include "frmEditor.h"

void frmEditor::scrRoom_Change() {}
void frmEditor::cmdGo_Click() {}
void frmEditor::imgNorth_Click() {}
void frmEditor::imgSouth_Click() {}
void frmEditor::imgWest_Click() {}
void frmEditor::imgEast_Click() {}
void frmEditor::imgUp_Click() {}
void frmEditor::imgDown_Click() {}
void frmEditor::imgNorth_DblClick() {}
void frmEditor::imgSouth_DblClick() {}
void frmEditor::imgWest_DblClick() {}
void frmEditor::imgEast_DblClick() {}
void frmEditor::imgUp_DblClick() {}
void frmEditor::imgDown_DblClick() {}
