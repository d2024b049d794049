/*
 * Filter panel: a ModuleMainPanel built from the VCF control layout.
 */
#include "GuiVCF.h"

GuiVCF::GuiVCF()
    : ModuleMainPanel (EditorLayout::vcfControls, 235, 309, "TVF")
{
}

GuiVCF::~GuiVCF() = default;
