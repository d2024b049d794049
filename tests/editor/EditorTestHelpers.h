#pragma once

#include "editor/EditorLayout.h"
#include "editor/GuiInfo.h"
#include "editor/GuiMain.h"
#include "editor/TrivakIIAudioProcessorEditor.h"
#include "processor/TrivakII.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>

namespace EditorTest
{
    // A real processor with its real editor, made the processor's active
    // editor as a host would, so that the engine's calls into it arrive.
    struct OpenEditor
    {
        OpenEditor()
        {
            editor.reset (dynamic_cast<TrivakIIAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        }

        ~OpenEditor()
        {
            editor.reset();
            // Requests the engine posted for the editor find it gone.
            runMessageLoop();
        }

        static void runMessageLoop()
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        GuiMain& main() { return editor->getMainPanel(); }

        juce::RangedAudioParameter& parameter (const juce::String& id)
        {
            auto* p = processor.valueTreeState->getParameter (id);

            if (p == nullptr)
                ADD_FAILURE() << "no parameter " << id;

            return *p;
        }

        float value (const juce::String& id) { return parameter (id).getValue(); }

        void set (const juce::String& id, float normalised)
        {
            parameter (id).setValueNotifyingHost (normalised);
        }

        TrivakII processor;
        std::unique_ptr<TrivakIIAudioProcessorEditor> editor;
    };

    // A click as the user makes it: the button's own click path, delivered
    // through the message loop.
    inline void click (juce::Component* component)
    {
        auto* button = dynamic_cast<juce::Button*> (component);
        ASSERT_NE (button, nullptr);
        button->triggerClick();
        OpenEditor::runMessageLoop();
    }

    // Gives a component a window of its own: JUCE makes accessibility
    // handlers, keyboard focus and mouse hit tests only for components in
    // a window. Without a window manager the X server rejects one of the
    // window properties JUCE sets; JUCE's own app and plug-in hosts ignore
    // such errors, but Xlib's default handler would end the test, so they
    // are ignored here too.
    inline void putOnScreen (juce::Component& component)
    {
        using Handler = int (*) (void*, void*);

        if (auto* xlib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_NOLOAD))
            if (auto* setHandler = reinterpret_cast<Handler (*) (Handler)> (dlsym (xlib, "XSetErrorHandler")))
                setHandler ([] (void*, void*) { return 0; });

        component.addToDesktop (0);
        component.setVisible (true);
    }

    inline juce::Rectangle<int> rectangleOf (const EditorLayout::Box& box)
    {
        return { box.x, box.y, box.width, box.height };
    }
}
