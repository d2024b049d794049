/*
 * Amplifier panel: a ModuleMainPanel built from the VCA control layout.
 */
#include "GuiVCA.h"

GuiVCA::GuiVCA()
    : ModuleMainPanel (EditorLayout::vcaControls, 240, 311, "TVA")
{
}

GuiVCA::~GuiVCA() = default;
