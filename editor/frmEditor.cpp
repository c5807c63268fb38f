#include "frmEditor.h"

frmEditor::frmEditor(QWidget *parent)
    : QWidget(parent)
{}

void frmEditor::Form_Load() {}
