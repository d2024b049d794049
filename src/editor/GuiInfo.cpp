/*
 * Builds the help panel. The constructor creates the close button, the version label, one label
 * for each help text and the credits label, then loads the images and installs the panel's own
 * look and feel. paint draws the diagram, frame, headings with their underlines and the small
 * icons at fixed coordinates around those labels. The close button only hides the panel; GuiMain
 * keeps it and shows it again on request.
 */
#include "GuiInfo.h"

#include "EditorControls.h"
#include "EditorLayout.h"

namespace
{
    // One help paragraph and its box in panel coordinates.
    struct HelpText
    {
        EditorLayout::Box bounds;
        const char* text;
    };

    // Each entry becomes one label in texts, in this order.
    constexpr HelpText helpTexts[] = {
        { { 642, 124, 280, 144 }, "Groups allow you to synchronize the settings of modules of the same type. When modules are in the same group, any change to a parameter in one module will affect the other modules in the group.\nYou can link this way modules of the same voice (for example VCA LFO and VCF LFO) or separate voices (for example VCA LFO of voice 1 and VCA LFO of voice 2)." },
        { { 642, 286, 286, 84 }, "The copy/paste buttons of each module allow you to copy the parameters of a module to the same type of module of the current voice or another voice. Unlike the use of groups, the modules remain independent." },
        { { 642, 383, 286, 89 }, "Volume autoset function lowers the volume while you're playing to prevent clipping. While in use, you cannot adjust manually the volume. This is a good way to adjust a preset initial volume. When the preset is saved, the function is turned off." },
        { { 642, 496, 286, 59 }, "Metronome purpose is mainly for the standalone version. In the VST version, tempo is assigned to the host tempo and therefore connot be changed." },
        { { 642, 580, 286, 60 }, "Drag mouse vertically or horizontally (only horizontally for sliders) while pressing left button to adjust. Hold Ctrl key for fine tuning. Double-clic to reset value to its default." },
    };

    // Headings are painted, not components, so they take no focus and no clicks.
    struct Heading
    {
        const char* text;
        EditorLayout::Box box;
        EditorLayout::Box underline;
        float fontHeight;   // 0: the current font height
    };

    // Each heading's underline sits at the top of its help text box: Groups underlines at y 124,
    // where the first text box begins.
    constexpr Heading headings[] = {
        { "Groups", { 648, 100, 76, 30 }, { 649, 124, 272, 1 }, 0.0f },
        { "Copy/Paste", { 648, 262, 95, 30 }, { 649, 286, 272, 1 }, 0.0f },
        { "Volume autoset", { 648, 360, 124, 30 }, { 649, 384, 272, 1 }, 0.0f },
        { "Metronome", { 648, 472, 92, 30 }, { 649, 496, 272, 1 }, 16.0f },
        { "Parameters", { 649, 556, 92, 30 }, { 650, 580, 272, 1 }, 16.0f },
    };
}

GuiInfo::GuiInfo()
{
    close.setButtonText ("new button");
    close.setBounds (EditorControls::toRectangle (EditorLayout::infoClose));
    EditorControls::setImages (close, "Bouton_Close_png", "Bouton_Close_Actif_png", false);
    close.setTitle ("Close infos");
    // A click on close leaves keyboard focus where it was.
    close.setMouseClickGrabsKeyboardFocus (false);
    close.addListener (this);
    addAndMakeVisible (close);

    // Version label at fixed coordinates; its text is set after the look and feel is installed.
    version.setBounds (734, 37, 96, 24);
    version.setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
    version.setJustificationType (juce::Justification::centred);
    version.setEditable (false, false, false);
    version.setColour (juce::Label::textColourId, juce::Colour (0xffa4a4a4));
    version.setColour (juce::Label::backgroundColourId, juce::Colour (0x001a2023));
    addAndMakeVisible (version);

    for (const auto& help : helpTexts)
    {
        // Each label lives in a unique_ptr, so its address stays the same as texts grows.
        auto label = std::make_unique<juce::Label> ("new label", help.text);
        label->setBounds (EditorControls::toRectangle (help.bounds));
        // Our rounded face runs wider than a typical sans: 12 px keeps every
        // text inside its box.
        label->setFont (juce::Font (12.0f, juce::Font::bold));
        label->setJustificationType (juce::Justification::topLeft);
        label->setEditable (false, false, false);
        // Borders are top 1, left 5, bottom 1 and right 2 pixels.
        label->setBorderSize ({ 1, 5, 1, 2 });
        addAndMakeVisible (*label);
        texts.push_back (std::move (label));
    }

    credits.setText ("TRIVAK II by Quendrale\nsound design and code", juce::dontSendNotification);
    // Credits label at fixed coordinates in the lower right of the panel.
    credits.setBounds (848, 703, 145, 24);
    credits.setFont (juce::Font (12.0f, juce::Font::bold));
    credits.setJustificationType (juce::Justification::centred);
    credits.setEditable (false, false, false);
    credits.setColour (juce::Label::textColourId, juce::Colour (0xff8e989b));
    addAndMakeVisible (credits);

    // Artwork is loaded by resource name and drawn in paint.
    diagram = DensityImage ("InfoDiagram_png");
    emblem = DensityImage ("InfoEmblem_png");
    copyIcon = DensityImage ("Bouton_copy_png");
    pasteIcon = DensityImage ("Boutons_paste_png");
    groupIcon = DensityImage ("InfoGroupIcon_png");
    toggleIcon = DensityImage ("GreenButton_B_Actif_png");
    knobIcon = DensityImage ("InfoKnobIcon_png");
    wordmark = DensityImage ("InfoWordmark_png");

    // The panel owns its look and feel; the destructor detaches it before the member is destroyed.
    look = std::make_unique<TrivakLookNFeel> (0);
    setLookAndFeel (look.get());

    version.setText (EditorLayout::versionText, juce::dontSendNotification);
    setSize (EditorLayout::infoWidth, EditorLayout::infoHeight);
}

GuiInfo::~GuiInfo()
{
    // Runs before the look member is destroyed, so no child still points at it.
    setLookAndFeel (nullptr);
}

void GuiInfo::paint (juce::Graphics& g)
{
    const auto box = [] (const EditorLayout::Box& b) { return EditorControls::toRectangle (b); };

    // The whole panel is filled, since it covers the page area beneath.
    g.fillAll (juce::Colour (0xff2a3e44));
    g.setColour (juce::Colours::black);
    diagram.draw (g, box (EditorLayout::infoDiagram));

    g.setColour (juce::Colour (0xffe4dad2));
    // Five-pixel frame drawn inside the panel's edges.
    g.drawRect (0, 0, EditorLayout::infoWidth, EditorLayout::infoHeight, 5);

    g.setColour (juce::Colours::black);
    emblem.draw (g, { 938, 12, 49, 49 });

    // The dark band behind the last heading and its text.
    g.setColour (juce::Colour (0xff1a2023));
    // Drawn before the headings, so the Parameters heading and the help text sit on this band.
    g.fillRect (644, 564, 284, 68);

    for (const auto& heading : headings)
    {
        // Each heading starts from the font the previous one left in g. A zero height after a 16
        // would therefore keep 16, but the three zero entries come first and so keep the starting
        // height.
        auto font = g.getCurrentFont().boldened();

        if (heading.fontHeight > 0.0f)
            font.setHeight (heading.fontHeight);

        g.setFont (font);
        g.setColour (juce::Colour (0xffe3e3e3));
        // Text too long for its box ends in an ellipsis.
        g.drawText (heading.text, box (heading.box), juce::Justification::centredLeft, true);
        g.setColour (juce::Colours::white);
        g.fillRect (box (heading.underline));
    }

    g.setColour (juce::Colours::black);
    copyIcon.drawWithin (g, { 879.0f, 264.0f, 18.0f, 19.0f }, juce::RectanglePlacement::centred);
    pasteIcon.drawWithin (g, { 903.0f, 264.0f, 18.0f, 19.0f }, juce::RectanglePlacement::centred);
    // These icons are stretched to their boxes; the copy and paste icons above keep their
    // proportions.
    groupIcon.drawWithin (g, { 888.0f, 103.0f, 32.0f, 18.0f }, juce::RectanglePlacement::stretchToFit);
    toggleIcon.drawWithin (g, { 900.0f, 362.0f, 19.0f, 19.0f }, juce::RectanglePlacement::stretchToFit);
    toggleIcon.drawWithin (g, { 898.0f, 474.0f, 19.0f, 19.0f }, juce::RectanglePlacement::stretchToFit);
    knobIcon.drawWithin (g, { 890.0f, 552.0f, 30.0f, 30.0f }, juce::RectanglePlacement::stretchToFit);

    wordmark.draw (g, { 723, 14, 119, 22 });
}

void GuiInfo::buttonClicked (juce::Button* button)
{
    // The close button is the only button this panel listens to.
    if (button == &close)
        setVisible (false);
}
