/*
 * Oscillator panel: a ModuleMainPanel built from the VCO control layout.
 */
#include "GuiVCO.h"

GuiVCO::GuiVCO()
    : ModuleMainPanel (EditorLayout::vcoControls, 267, 283, "VCO")
{
}

GuiVCO::~GuiVCO() = default;
