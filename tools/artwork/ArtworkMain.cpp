/*
 * Generates the editor's PNG resources in one run. It makes the editor's look and feel the default
 * so captions use its typeface, then for densities 1 and 2 draws every picture with the Artwork
 * functions and saves each through writePicture. The knobs and faces tables pair each file name
 * with how its picture is drawn. A failed write is counted rather than stopping the run, and the
 * process exits with 1 if any file could not be written.
 */
#include "Artwork.h"
#include "ArtworkStyle.h"
#include "editor/TrivakLookNFeel.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// Draws every picture of the editor and writes the PNGs into a folder
// (default: ./resources). File names give the embedded resource names
// ("KnobBlue.png" becomes KnobBlue_png, "KnobBlue_2x.png" KnobBlue_2x_png).
// Given a second path, it also writes the 256-pixel application icon there.
//     artwork [folder [icon.png]]
namespace
{
    struct Knob
    {
        const char* file;
        Artwork::KnobLook look;
    };

    using Artwork::ArcColour;
    namespace Palette = Artwork::Palette;

    // Order matters: knobIcon draws knobs[1], the 40 px blue knob.
    const Knob knobs[] = {
        { "KnobBigBlue.png", { 80, false, Palette::blue, ArcColour::fixed, true } },
        { "KnobBlue.png", { 40, false, Palette::blue, ArcColour::fixed, false } },
        { "KnobBlueLight.png", { 40, false, Palette::lightBlue, ArcColour::fixed, false } },
        { "KnobCaki.png", { 40, false, Palette::khaki, ArcColour::fixed, false } },
        { "KnobGreen.png", { 44, false, Palette::green, ArcColour::fixed, false } },
        { "KnobGrey2Blue.png", { 40, false, Palette::blue, ArcColour::greyToAccent, false } },
        { "KnobOrange.png", { 40, false, Palette::orange, ArcColour::fixed, false } },
        { "KnobBlue0Grey.png", { 40, false, Palette::blue, ArcColour::greyAtRest, false } },
        { "KnobBigBlueBipolar.png", { 80, true, Palette::blue, ArcColour::fixed, true } },
        { "KnobBlueBipolar.png", { 40, true, Palette::blue, ArcColour::fixed, false } },
        { "KnobBlueLightBipolar.png", { 40, true, Palette::lightBlue, ArcColour::fixed, false } },
        { "KnobCakiBipolar.png", { 40, true, Palette::khaki, ArcColour::fixed, false } },
        { "KnobGreenBipolar.png", { 44, true, Palette::green, ArcColour::fixed, false } },
        { "KnobGrey2BlueBipolar.png", { 40, true, Palette::blue, ArcColour::greyToAccent, false } },
        { "KnobBlue0GreyCentered.png", { 40, true, Palette::lightBlue, ArcColour::greyAtRest, false } },
        { "KnobCaki0GreyCentered.png", { 40, true, Palette::khaki, ArcColour::greyAtRest, false } },
    };

    // A button drawn twice, released and pressed, at the given size with its caption.
    struct Face
    {
        const char* normalFile;
        const char* pressedFile;
        int width, height;
        const char* caption;
    };

    const Face faces[] = {
        { "init_sound__base.png", "init_sound_actif.png", 97, 20, "Init sound" },
        { "Load_sound__base.png", "Load_sound_actif.png", 97, 20, "Load sound" },
        { "Save_sound__base.png", "Save_sound_actif.png", 97, 20, "Save sound" },
        { "Save_sound_to__base.png", "Save_sound_to_actif.png", 98, 20, "Save sound to" },
        { "Copy__base.png", "Copy_Actif.png", 61, 21, "Copy" },
        { "paste__base.png", "paste_actif.png", 62, 21, "Paste" },
        { "init__base.png", "Init_actif_blanc.png", 61, 21, "Init" },
        { "Bouton_info.png", "Bouton_info_actif.png", 64, 28, "Infos" },
        { "Bouton_Close.png", "Bouton_Close_Actif.png", 64, 28, "Close" },
    };

    bool writePicture (const juce::File& folder, const juce::String& name, const juce::Image& image)
    {
        const auto file = folder.getChildFile (name);
        // The old file is removed first because FileOutputStream appends to an existing file.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;

        // A stream that failed to open and a failed PNG encode both report the path and return
        // false.
        if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return false;
        }

        return true;
    }

    juce::Image knobIcon()
    {
        Artwork::Canvas canvas (40, 40);
        auto& g = canvas.g;
        // knobs[1] at position 0.65, about two thirds of the way round.
        Artwork::drawKnob (g, knobs[1].look, { 0.0f, 0.0f, 40.0f, 40.0f }, 0.65f);
        return canvas.image;
    }
}

int main (int argc, char** argv)
{
    // Sets up JUCE's GUI support for the whole run; declared first, it is destroyed last, after
    // the look and feel.
    juce::ScopedJuceInitialiser_GUI juce;

    // The captions use the embedded typeface, exactly as the editor does.
    TrivakLookNFeel look (0);
    juce::LookAndFeel::setDefaultLookAndFeel (&look);

    // A relative argument is resolved against the working directory; getChildFile given an
    // absolute path returns that path.
    const auto folder = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                 : juce::File::getCurrentWorkingDirectory().getChildFile ("resources");
    folder.createDirectory();
    // ok gathers every result with &=, so all pictures are still tried after a failure and the
    // final result shows whether any failed.
    auto ok = true;

    // Every picture at the standard density, then at twice it for displays
    // and size factors above 1: "KnobBlue.png" and "KnobBlue_2x.png".
    for (const auto density : { 1, 2 })
    {
        // Set before drawing, so every picture in this pass is made at this density.
        Artwork::setDensity (density);

        const auto write = [&folder, density] (const juce::String& name, const juce::Image& image)
        {
            // At density 2 the suffix goes before the extension: 'Bouton_Mute_Actif.PNG' becomes
            // 'Bouton_Mute_Actif_2x.PNG'.
            return writePicture (folder, density == 1 ? name : name.upToLastOccurrenceOf (".", false, false) + "_2x"
                                                                   + name.fromLastOccurrenceOf (".", true, false), image);
        };

        for (const auto& knob : knobs)
            ok &= write (knob.file, Artwork::knobStrip (knob.look));

        for (const auto& face : faces)
        {
            ok &= write (face.normalFile, Artwork::buttonFace (face.width, face.height, face.caption, false));
            ok &= write (face.pressedFile, Artwork::buttonFace (face.width, face.height, face.caption, true));
        }

        ok &= write ("Bouton_Voice_to_Modulation.png", Artwork::buttonFace (97, 21, "Modulations", false));
        ok &= write ("Bouton_Modulation_to_Voice.png", Artwork::buttonFace (97, 21, "Voices", false));

        ok &= write ("GreenButton_B_Actif.png", Artwork::greenToggle (true));
        ok &= write ("GreenButton_B.png", Artwork::greenToggle (false));
        ok &= write ("Bouton_Mute_Inactif.PNG", Artwork::muteDot (false));
        ok &= write ("Bouton_Mute_Actif.PNG", Artwork::muteDot (true));
        ok &= write ("LinearKnobVolume.png", Artwork::volumeStrip());
        ok &= write ("Bouton_copy.png", Artwork::roundLetterButton ("C", false));
        ok &= write ("Bouton_copy_actif.png", Artwork::roundLetterButton ("C", true));
        ok &= write ("Boutons_paste.png", Artwork::roundLetterButton ("P", false));
        ok &= write ("Boutons_paste_actif.png", Artwork::roundLetterButton ("P", true));
        ok &= write ("Bouton_moins.png", Artwork::sizeButton (false));
        ok &= write ("Bouton_plus.png", Artwork::sizeButton (true));

        ok &= write ("MainHeader.png", Artwork::mainHeader());

        // Voice indices 0 to 3 give files numbered 1 to 4.
        for (int v = 0; v < 4; ++v)
            ok &= write ("Onglets_voice_" + juce::String (v + 1) + ".png", Artwork::voiceTabs (v));

        ok &= write ("Onglet_effects.png", Artwork::sideTabs (true));
        ok &= write ("Onglet_Setting.png", Artwork::sideTabs (false));
        ok &= write ("VoicePageBackground.png", Artwork::voicePageBackground());
        ok &= write ("ModulationPageBackground.png", Artwork::modulationPageBackground());
        ok &= write ("EffectsBackground.png", Artwork::effectsBackground());
        ok &= write ("SettingsBackground.png", Artwork::settingsBackground());
        ok &= write ("PortamentoLabel.png", Artwork::portamentoCaption());
        ok &= write ("InfoDiagram.png", Artwork::infoDiagram());
        ok &= write ("InfoWordmark.png", Artwork::wordmark());
        ok &= write ("InfoEmblem.png", Artwork::emblem());
        ok &= write ("InfoGroupIcon.png", Artwork::groupIcon());
        ok &= write ("InfoKnobIcon.png", knobIcon());
    }

    // Back to density 1 so the icon below is drawn at standard density.
    Artwork::setDensity (1);

    if (argc > 2)
    {
        // The icon path is split into folder and file name for writePicture; that folder is not
        // created here.
        const auto icon = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
        ok &= writePicture (icon.getParentDirectory(), icon.getFileName(), Artwork::emblem (256));
    }

    // The default must be cleared before the local look goes out of scope, or it would point at a
    // destroyed object.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    std::cout << (ok ? "artwork written to " : "artwork incomplete in ") << folder.getFullPathName() << "\n";
    // Exit code 0 only when every file was written.
    return ok ? 0 : 1;
}
