/*
 * Pitch panel: a ModuleMainPanel built from the pitch control layout.
 */
#include "GuiPitch.h"

GuiPitch::GuiPitch()
    : ModuleMainPanel (EditorLayout::pitchControls, 211, 284, "Pitch")
{
}

GuiPitch::~GuiPitch() = default;
